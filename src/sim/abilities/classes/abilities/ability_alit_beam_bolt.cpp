/*
 * Strikes a unit with a beam and keeps hold of at most one beam at a time through currentBeam.
 * AlitCast puts the cost and target checks in front of AlitStrike, which ends the old beam,
 * creates and starts the new one, and stores its handle last. Removal goes through the same
 * release step before the base class's own removal.
 */
#include "sim/abilities/classes/abilities/ability_alit_beam_bolt.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/beam_missiles.h"
#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

constexpr std::int32_t kDamageSlot = 1;

}  // namespace

void AbilityAlit::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    // Taken from the first entry once at load, while the damage is looked up through LevelValue at
    // each strike.
    beamValue.SetValue(dataB[0].Value());
}

bool AbilityAlit::AlitCast(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    // Both checks come before the strike, so a refused cast leaves the present beam running.
    if (owner == nullptr || !AbilityCostCheck(nullptr)) return false;
    if (CheckTargetAllowed(target, targetFlags, owner, -1) != 0) return false;
    return AlitStrike(target);
}

bool AbilityAlit::AlitStrike(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    // currentBeam holds one handle, so the old beam must be ended before that handle is
    // overwritten, or it could no longer be reached from here. If creating the new beam then
    // fails, the ability is left without one.
    AlitReleaseBeam();
    auto* const beam = dynamic_cast<TimedChainObject*>(CreateAgent(TimedChainObject::kTypeCode));
    if (beam == nullptr) return false;
    BeamLaunchRecord record;
    record.source = owner;
    record.target = &target;
    record.damage = LevelValue(kDamageSlot);
    beam->MlitStart(record, beamValue.Value());
    GetAbilityServices().AttachAbilityEffectToUnit(*this, target);
    SetToLiveAgent(currentBeam, beam);
    return true;
}

TimedChainObject* AbilityAlit::CurrentBeam() const {
    // Null when the handle leads to no agent or to one of another type, so callers must test the
    // result.
    return dynamic_cast<TimedChainObject*>(ResolveHandle(currentBeam.Handle()));
}

void AbilityAlit::AlitReleaseBeam() {
    if (TimedChainObject* const beam = CurrentBeam()) beam->MlitEnd();
    SetToLiveAgent(currentBeam, nullptr);
}

void AbilityAlit::OnRemoval() {
    AlitReleaseBeam();
    Ability::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAlit, "Alit")

}  // namespace tessera
