/*
 * Summons a unit in front of the caster and limits its life with a buff. Loading turns the row's
 * texts into one unit type per level, and the cast uses the type of the current level. The buff
 * class comes from a virtual method, so the derived spell shares the whole cast and changes only
 * the buff. When that buff expires, its event handler ends the unit as well.
 */
#include "sim/abilities/classes/summons/ability_ahwe_ward_in_front.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/summons/summon_in_front.h"
#include "sim/abilities/classes/summons/timed_life_end.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

namespace {

// The ward is made as a unit of the caster's player and counted apart.
constexpr std::uint32_t kWardCreation = 1 | 2;
constexpr std::int32_t kLifeSlot = 5;

void EndWithUnit(BuffBTLF& buff, platform::objects::Event& event) {
    if (event.code != Buff::kExpiryEvent) {
        // The qualified call goes straight to the base handler; a virtual one would come back here
        // through the buff's own override and never end.
        buff.BuffBTLF::DeliverEvent(event);
        return;
    }
    EndTimedLifeAndUnit(buff, event);
}

}  // namespace

void BuffBHwe::DeliverEvent(platform::objects::Event& event) {
    EndWithUnit(*this, event);
}

void BuffBEst::DeliverEvent(platform::objects::Event& event) {
    EndWithUnit(*this, event);
}

void AbilityAHwe::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    for (std::int32_t n = 0; n < kLevels; ++n) {
        const char* const text = row.GetString(ability_columns::kDataA[static_cast<std::size_t>(n)]);
        // A missing text is stored as 0, the same value SummonedType returns for a level outside 0
        // to 2.
        summonedTypes[n] = text != nullptr ? CodeFromString(text) : 0;
    }
}

TypeCode AbilityAHwe::SummonedType() const {
    return level >= 0 && level < kLevels ? summonedTypes[level] : 0;
}

void AbilityAHwe::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    Unit* const ward = SummonInFront(*caster, SummonedType(), kWardCreation);
    if (ward == nullptr) return;
    // A level value of 40 with a bonus of 5 gives the ward 45. The life is set before the event is
    // posted.
    GiveTimedLife(*ward, TimedLifeClass(), LevelValue(kLifeSlot) + durationBonus.Value());
    GetUnitServices().PostUsudEvent(*caster, *ward);
}

TESSERA_BIND_CLASS(BuffBHwe, "BHwe")
TESSERA_BIND_CLASS(BuffBEst, "BEst")
TESSERA_BIND_CLASS(AbilityAHwe, "AHwe")
TESSERA_BIND_CLASS(AbilityAEst, "AEst")

}  // namespace tessera
