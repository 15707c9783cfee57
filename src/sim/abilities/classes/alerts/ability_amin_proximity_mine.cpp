/*
 * Arms a mine after a delay, then kills its owner when a suitable unit comes near. Loading the
 * data starts armTimer, whose event registers proximityWatch on the owner's position; reports from
 * that watch must pass SetsOff before the owner's life is set to zero. Both events arrive in
 * DeliverEvent, and AminStop undoes both stages, whichever one the mine has reached.
 */
#include "sim/abilities/classes/alerts/ability_amin_proximity_mine.h"

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

constexpr std::int32_t kArmDelaySlot = 1;
constexpr std::int32_t kRadiusSlot = 8;

}  // namespace

void AbilityAmin::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    // Radius and delay are both read from entry 0, so a higher level changes neither.
    triggerRadius.SetValue(LevelTriple(kRadiusSlot)[0].Value());
    armTimer.Start(LevelTriple(kArmDelaySlot)[0].Value(), kArmedEvent, this, false, false);
}

Unit* AbilityAmin::AminPlace(Real x, Real y) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    Real facing = kRealZero;
    Unit* const mine = CreateUnit(owner->ownerIndex, kMineType, x, y, facing, kCreateCountFinished, 1, -1);
    if (mine != nullptr) PostUsudEvent(*owner, mine);
    return mine;
}

bool AbilityAmin::SetsOff(const Unit& unit) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || &unit == owner || unit.IsDead()) return false;
    if (UnitOwnerHasRelationB(*owner, unit) || (unit.unitFlags & kUnitFlagIgnoredByMines) != 0) return false;
    const std::int32_t moveKind = GetUnitTypeMoveType(unit.typeRecord);
    return moveKind == kMoveKindFoot || moveKind == kMoveKindHorse;
}

void AbilityAmin::DeliverEvent(platform::objects::Event& event) {
    Unit* const owner = OwnerUnitOfAbility();
    switch (event.code) {
        case kArmedEvent:
            if (owner == nullptr) return;
            // An earlier watch is dropped first, so a repeated armed event leaves one registration
            // reporting here, not two.
            if (proximityWatch) proximityWatch->UnregisterAll();
            proximityWatch = nullptr;
            owner->position.CreatePositionListenerRef(proximityWatch,
                                                      static_cast<std::int32_t>(kUnitNearEvent), nullptr,
                                                      this, triggerRadius.Value(), 0);
            return;
        case kUnitNearEvent:
            if (const Unit* const unit = ReportedUnit(event);
                owner != nullptr && unit != nullptr && SetsOff(*unit)) {
                // The tag goes on before the life reaches zero, so whatever the death sets going
                // already finds it on the unit.
                AddUnitAnimTag(*owner, kBlastAnimTag);
                owner->SetLife(kRealZero);
            }
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAmin::AminStop() {
    // Without the cancel, an arming still pending could register a new watch after the ability has
    // been stopped.
    armTimer.Cancel();
    if (proximityWatch) proximityWatch->UnregisterAll();
    proximityWatch = nullptr;
    AbilityDisableAndStop();
}

TESSERA_BIND_CLASS(AbilityAmin, "Amin")

}  // namespace tessera
