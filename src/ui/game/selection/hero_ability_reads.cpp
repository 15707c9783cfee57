/*
 * Reads single fields of a unit's hero ability, found through one shared lookup by type code.
 */
#include "ui/game/selection/hero_ability_reads.h"

#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

const AbilityAHer* HeroAbilityOf(const Unit& unit) {
    // The cast turns both a missing ability and one of another class into null, which the readers
    // answer with 0.
    return dynamic_cast<const AbilityAHer*>(FindAbility(unit, AbilityAHer::kTypeCode));
}

}  // namespace

std::int32_t HeroPrimaryAttribute(const Unit& unit) {
    const AbilityAHer* const hero = HeroAbilityOf(unit);
    return hero != nullptr ? hero->primaryAttribute : 0;
}

std::int32_t HeroUnspentSkillPoints(const Unit& unit) {
    const AbilityAHer* const hero = HeroAbilityOf(unit);
    return hero != nullptr ? hero->skillPoints : 0;
}

}  // namespace tessera
