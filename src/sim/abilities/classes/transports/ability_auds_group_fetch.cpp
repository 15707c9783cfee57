/*
 * Takes units out of the world at the effect and gives them back at the cast's end. GatherAround
 * does the search for both the order check and SpellEffect, which keeps the chosen units in slots
 * and raises kFlagFetching. From then on either Deliver sends them to the caster or
 * ReturnWhereTheyStood releases them in place. Both empty the slots and lower the flag, so a later
 * interruption or removal finds nothing left to release.
 */
#include "sim/abilities/classes/transports/ability_auds_group_fetch.h"

#include <algorithm>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/transports/missile_muds_unit_carrier.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

namespace {

// Carries the gathering and its fixed inputs through the void pointer that FindUnits hands to
// OnFound.
struct Search {
    TransportGathering gathering;
    const Unit* caster = nullptr;
    Real x = kRealZero;
    Real y = kRealZero;
};

std::int32_t OnFound(Unit& unit, void* context) {
    auto& search = *static_cast<Search*>(context);
    // The caster may stand inside the area itself and must not be fetched to its own side.
    if (&unit != search.caster)
        search.gathering.Consider(unit, *search.caster, search.x, search.y, kRealZero);
    return 1;
}

TransportGathering GatherAround(const AbilityAUds& spell, const Unit& caster, const Real x, const Real y) {
    Search search;
    search.caster = &caster;
    search.x = x;
    search.y = y;
    UnitSearch area;
    area.radius = spell.LevelValue(7);
    area.x = x;
    area.y = y;
    area.abilityWord = spell.targetFlags;
    area.owner = const_cast<Unit*>(&caster);
    GetUnitServices().FindUnits(area, OnFound, &search);
    // A member of a local is not moved implicitly on return, so without std::move the gathering
    // would be copied.
    return std::move(search.gathering);
}

}  // namespace

void AbilityAUds::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    castBackswing.SetValue(row.GetReal(ability_columns::kDataB[0]));
}

std::int32_t AbilityAUds::CarriedCount() const {
    // A dataA of 2.7 gives 2, 25 gives 20 and a negative value gives 0. The upper bound also
    // protects the slots array, which SpellEffect fills without a test of its own.
    return std::clamp(static_cast<std::int32_t>(LevelValue(1)), 0, kMostCarried);
}

std::int32_t AbilityAUds::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    // Other orders that pass the base check need no unit near the point.
    if (orderId != GetCastOrderId()) return 0;
    const Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return 0;
    return GatherAround(*this, *caster, x, y).bestRefusal;
}

Unit* AbilityAUds::CarriedUnit(const std::int32_t slot) const {
    return AsUnit(ResolveHandle(slots[slot].Handle()));
}

void AbilityAUds::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    // A second effect during a fetch would overwrite the slots and lose the links to units still
    // hidden.
    if (caster == nullptr || CastTarget() != nullptr || (flags & kFlagFetching) != 0) return;
    TransportGathering gathering = GatherAround(*this, *caster, targetX.Value(), targetY.Value());
    KeepFirstChosen(gathering.candidates, static_cast<std::size_t>(CarriedCount()));
    slotCount = 0;
    for (const TransportCandidate& chosen : gathering.candidates) {
        Unit& unit = *chosen.unit;
        SetToLiveAgent(slots[slotCount++], &unit);
        // Each hold taken here is undone in ReleaseCarried, in the opposite order; a hold added to
        // one needs its counterpart in the other. The marker makes CanTransport answer
        // kTransportInTransit, so another fetch passes the unit over.
        ChangeAbilityDisableCount(unit, 1, false, true);
        IncUnitHideCounter(unit, true);
        SetBuffsPaused(unit, true);
        if (auto* const marker = dynamic_cast<Ability*>(CreateAgent(kInTransitCode))) {
            marker->AttachAbilityToOwner(unit);
            AddAbilityAndNotify(unit, *marker);
        }
    }
    // With nobody chosen the flag stays down, and the end of the cast has nothing to deliver.
    if (slotCount > 0) flags |= kFlagFetching;
}

void AbilityAUds::ReleaseCarried(Unit& unit) {
    RemoveAbility(unit, FindAbility(unit, kInTransitCode, false, false, true, true));
    SetBuffsPaused(unit, false);
    DecUnitHideCounter(unit, true);
    ChangeAbilityDisableCount(unit, 1, false, false);
}

// Each unit keeps its place relative to the target point, now around the caster, on the
// caster's level; it flies there in its missile, which puts it down at the nearest free spot.
void AbilityAUds::Deliver() {
    const Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    // With the caster at (1400, 1400) and the point at (500, 500) both offsets are 900, so a unit
    // that stood at (460, 500) is sent to (1360, 1400).
    const Real offsetX = at.x - targetX.Value();
    const Real offsetY = at.y - targetY.Value();
    const std::int32_t level = GetTerrainLevelAtPoint(at.x, at.y);
    for (std::int32_t slot = 0; slot < slotCount && slot < kMostCarried; ++slot) {
        Unit* const unit = CarriedUnit(slot);
        // The link is dropped once the unit is resolved, so the slot is empty even when the unit
        // has died.
        slots[slot].Set(nullptr, 0);
        if (unit == nullptr) continue;
        const Vector3 stood = unit->GetPositionRef()->GetPosition();
        auto* const missile = dynamic_cast<MissileMUds*>(CreateAgent(MissileMUds::kTypeCode));
        if (missile != nullptr) {
            missile->LaunchCarried(*unit, stood.x + offsetX, stood.y + offsetY, level);
            // The unit stays hidden and disabled while it flies, so ReleaseCarried is not called
            // on this path.
            continue;
        }
        // Without a missile the unit is put down at once.
        Real x = stood.x + offsetX;
        Real y = stood.y + offsetY;
        // Placed while still hidden, so it does not show at its old spot first.
        PlaceUnitAtPoint(*unit, x, y, 1, true, level);
        ReleaseCarried(*unit);
        IssueStopOrder(*unit, true);
    }
    slotCount = 0;
    flags &= ~kFlagFetching;
}

void AbilityAUds::ReturnWhereTheyStood() {
    for (std::int32_t slot = 0; slot < slotCount && slot < kMostCarried; ++slot) {
        Unit* const unit = CarriedUnit(slot);
        slots[slot].Set(nullptr, 0);
        // Nothing has moved the unit since it was hidden, so releasing it is enough to show it at
        // its old place.
        if (unit != nullptr) ReleaseCarried(*unit);
    }
    slotCount = 0;
    flags &= ~kFlagFetching;
}

void AbilityAUds::AbilityCastEnded(const bool reachedEnd) {
    // An unfinished cast delivers nobody; units still in the slots are let go through
    // OnCastInterrupted or OnRemoval.
    if (reachedEnd && (flags & kFlagFetching) != 0) Deliver();
    AbilityAAsm::AbilityCastEnded(reachedEnd);
}

void AbilityAUds::OnCastInterrupted() {
    AbilityAAsm::OnCastInterrupted();
    if ((flags & kFlagFetching) != 0) ReturnWhereTheyStood();
}

void AbilityAUds::OnRemoval() {
    if ((flags & kFlagFetching) != 0) ReturnWhereTheyStood();
    AbilityAAsm::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAUds, "AUds")

}  // namespace tessera
