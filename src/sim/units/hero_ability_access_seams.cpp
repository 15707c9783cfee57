// The defaults of the hero ability's access, until the ability framework registers its own: no
// values are kept and changes go nowhere.

#include "object/classes/service_slot.h"
#include "sim/units/hero_ability_access.h"

namespace tessera {

HeroAbilityAccess& GetHeroAbilityAccess() {
    return ServiceSlot<HeroAbilityAccess>::Get();
}

void SetHeroAbilityAccess(HeroAbilityAccess* access) {
    ServiceSlot<HeroAbilityAccess>::Set(access);
}

bool HeroAbilityAccess::Read(const Agent& /*hero*/, HeroValues& /*out*/) {
    return false;
}

void HeroAbilityAccess::ChangeAttribute(Agent& /*hero*/, int /*attribute*/, std::int32_t /*delta*/,
                                        std::int32_t /*flag*/) {}

void HeroAbilityAccess::AddExperience(Agent& /*hero*/, std::int32_t /*amount*/, bool /*showEffect*/,
                                      bool /*quiet*/, bool /*scaled*/) {}

void HeroAbilityAccess::SetXpSuspended(Agent& /*hero*/, std::int32_t /*value*/) {}

void HeroAbilityAccess::LearnSkill(Agent& /*hero*/, TypeCode /*skill*/) {}

std::int32_t HeroAbilityAccess::AbilityLevel(const Agent& /*ability*/) {
    return 0;
}

Real HeroAbilityAccess::MoveSpeedBonus(const Agent& /*hero*/) {
    return 0;
}

}  // namespace tessera
