/*
 * Summons a fixed number of units in front of an owner, either when a spell takes effect or when
 * an ability's phase runs. Both entry points read counts and life from the level's values and hand
 * them to SummonUnitsInFront, which creates, marks and announces the units one at a time. The life
 * decides both the creation flags and whether a unit gets the buff whose expiry event ends it.
 */
#include "sim/abilities/classes/summons/ability_aifg_summon_units.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/summons/summon_in_front.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

constexpr Real kLeastLife = 0.001f;
constexpr std::uint32_t kPermanentCreation = 0x500;
constexpr std::uint32_t kSummonCreation = 2;
constexpr std::uint32_t kUnitFlagSummoned = 0x2000;
constexpr std::uint32_t kUnitFlagHigh = 0x80000000u;
constexpr std::int32_t kFirstCountSlot = 1;
constexpr std::int32_t kSecondCountSlot = 2;
constexpr std::int32_t kLifeSlot = 5;

// Treats a life closer to zero than 0.001 as none: 0.0005 gives a permanent unit, while 0.001 and
// -5 both count as timed.
bool IsTimed(const Real life) {
    return life >= kLeastLife || life <= -kLeastLife;
}

}  // namespace

void BuffBFig::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kExpiryEvent) {
        BuffBTLF::DeliverEvent(event);
        return;
    }
    EndTimedLifeAndUnit(*this, event);
}

void SummonUnitsInFront(Ability& ability, Unit& owner, const TypeCode type, const std::int32_t count,
                        const Real life) {
    // Forms with a single type pass the placeholder on their second call, which ends here before
    // anything is created.
    if (type == kNoSummonType) return;
    const bool timed = IsTimed(life);
    // A timed unit is created with flags 2, a permanent one with 0x500 | 2 = 0x502.
    const std::uint32_t flags = (timed ? 0u : kPermanentCreation) | kSummonCreation;
    UnitServices& units = GetUnitServices();
    for (std::int32_t made = 0; made < count; ++made) {
        Unit* const unit = SummonInFront(owner, type, flags);
        // One failed creation gives up the rest of the count; units already made stay as they are.
        if (unit == nullptr) return;
        GetAbilityServices().AttachAbilityEffectToUnit(ability, *unit);
        // The extra flag depends on the timed life being given, whereas the unit flag below is set
        // on permanent units too.
        if (timed && GiveTimedLife(*unit, BuffBFig::kTypeCode, life, true))
            unit->extraFlags |= BuffBFig::kExtraFlagSummoned;
        unit->unitFlags |= kUnitFlagSummoned;
        units.PostUsudEvent(owner, *unit);
    }
}

void AbilityAIfg::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // The bonus is added before the timed test, so it can turn a level life of zero into a limited
    // one. Both types share the result.
    const Real life = LevelValue(kLifeSlot) + durationBonus.Value();
    SummonUnitsInFront(*this, *owner, FirstType(), static_cast<std::int32_t>(LevelValue(kFirstCountSlot)),
                       life);
    SummonUnitsInFront(*this, *owner, SecondType(), static_cast<std::int32_t>(LevelValue(kSecondCountSlot)),
                       life);
}

void AbilityAsod::RunPhase() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || disableCount > 0 || !AbilityCostCheck(nullptr)) return;
    if ((owner->unitFlags & (kUnitFlagNoHero | kUnitFlagHigh)) != 0 ||
        (owner->Flags() & kAgentFlagOutOfWorld) != 0)
        return;
    // The cast drops any fraction, so a level value of 2.9 gives two units.
    const auto count = static_cast<std::int32_t>(LevelValue(kFirstCountSlot));
    if (count <= 0) return;
    SummonUnitsInFront(*this, *owner, SpawnedType(), count, LevelValue(kLifeSlot));
}

TESSERA_BIND_CLASS(BuffBFig, "BFig")
TESSERA_BIND_CLASS(AbilityAIfg, "AIfg")
TESSERA_BIND_CLASS(AbilityAIff, "AIff")
TESSERA_BIND_CLASS(AbilityAIfd, "AIfd")
TESSERA_BIND_CLASS(AbilityAIfr, "AIfr")
TESSERA_BIND_CLASS(AbilityAIfu, "AIfu")
TESSERA_BIND_CLASS(AbilityAIfh, "AIfh")
TESSERA_BIND_CLASS(AbilityAIfs, "AIfs")
TESSERA_BIND_CLASS(AbilityAsod, "Asod")
TESSERA_BIND_CLASS(AbilityAspd, "Aspd")
TESSERA_BIND_CLASS(AbilityAssp, "Assp")

}  // namespace tessera
