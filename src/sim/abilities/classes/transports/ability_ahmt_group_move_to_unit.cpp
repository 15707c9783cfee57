#include "sim/abilities/classes/transports/ability_ahmt_group_move_to_unit.h"

#include <algorithm>
#include <vector>

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/transports/transport_choice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {

namespace {

constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;

struct Search {
    TransportGathering gathering;
    const Unit* caster = nullptr;
    Vector3 at;
};

std::int32_t OnFound(Unit& unit, void* context) {
    auto& search = *static_cast<Search*>(context);
    if (&unit != search.caster)
        search.gathering.Consider(unit, *search.caster, search.at.x, search.at.y, search.at.z);
    return 1;
}

// The unit goes to the free spot nearest its point plus the offset, on the level.
void PlaceWithOffset(Unit& unit, const Vector3& offset, const std::int32_t level) {
    const Vector3 stood = unit.GetPositionRef()->GetPosition();
    Real x = stood.x + offset.x;
    Real y = stood.y + offset.y;
    PlaceUnitAtPoint(unit, x, y, 1, true, level);
}

}  // namespace

void AbilityAHmt::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    castBackswing.SetValue(row.GetReal(ability_columns::kDataB[0]));
    flags &= ~kFlagMoving;
}

std::int32_t AbilityAHmt::CompanionCount() const {
    return std::max(static_cast<std::int32_t>(LevelValue(kCountSlot)) - 1, 0);
}

std::int32_t AbilityAHmt::CheckUnitTarget(Agent& target) {
    const Unit* const caster = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(&target);
    if (caster == nullptr || unit == nullptr) return 0;
    if (CanTransport(*caster, *caster) == kTransportCannotMove) return kStatusCasterCannotMove;
    if (unit != caster && !IsUnitAllyOf(*caster, *unit)) return kStatusNotFriendly;
    return 0;
}

void AbilityAHmt::SpellEffect() {
    Unit* const target = AsUnit(CastTarget());
    if (target == nullptr || OwnerUnitOfAbility() == nullptr) return;
    SetToLiveAgent(destinationUnit, target);
    flags |= kFlagMoving;
}

void AbilityAHmt::MoveGroup(Unit& caster, const Unit& destination) {
    Search search;
    search.caster = &caster;
    search.at = caster.GetPositionRef()->GetPosition();
    UnitSearch area;
    area.radius = LevelValue(kAreaSlot);
    area.x = search.at.x;
    area.y = search.at.y;
    area.abilityWord = targetFlags;
    area.owner = &caster;
    GetUnitServices().FindUnits(area, OnFound, &search);
    KeepFirstChosen(search.gathering.candidates, static_cast<std::size_t>(CompanionCount()));

    const Vector3 from = search.at;
    const Vector3 to = destination.GetPositionRef()->GetPosition();
    const std::int32_t level = GetTerrainLevelAtPoint(to.x, to.y);
    PlaceWithOffset(caster, {to.x - from.x, to.y - from.y, kRealZero}, level);
    const Vector3 arrived = caster.GetPositionRef()->GetPosition();
    const Vector3 moved{arrived.x - from.x, arrived.y - from.y, kRealZero};
    for (const TransportCandidate& chosen : search.gathering.candidates) {
        PlaceWithOffset(*chosen.unit, moved, level);
        IssueStopOrder(*chosen.unit, true);
    }
}

void AbilityAHmt::AbilityCastEnded(const bool reachedEnd) {
    if (reachedEnd && (flags & kFlagMoving) != 0) {
        Unit* const caster = OwnerUnitOfAbility();
        const Unit* const destination = AsUnit(ResolveHandle(destinationUnit.Handle()));
        if (caster != nullptr && CanTransport(*caster, *caster) == 0 && destination != nullptr &&
            !destination->IsDead())
            MoveGroup(*caster, *destination);
    }
    EndTransport();
    AbilityAAsm::AbilityCastEnded(reachedEnd);
}

void AbilityAHmt::OnCastInterrupted() {
    EndTransport();
    AbilityAAsm::OnCastInterrupted();
}

void AbilityAHmt::OnRemoval() {
    EndTransport();
    AbilityAAsm::OnRemoval();
}

void AbilityAHmt::EndTransport() {
    destinationUnit.Set(nullptr, 0);
    flags &= ~kFlagMoving;
}

TESSERA_BIND_CLASS(AbilityAHmt, "AHmt")

}  // namespace tessera
