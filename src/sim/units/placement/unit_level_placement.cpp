/*
 * Moves units while keeping the cell level they belong to, and answers whether a unit can move at
 * all. PlaceUnitAtPoint wraps a single MoveWidgetTo call: a structure is hidden and unregistered
 * first, a stamped footprint is lifted, and both are undone once the position is refreshed.
 * KeepLevelPlacementTest is the cell test that call gets for a structure when the caller brings
 * none. RebindUnitToLevel and RestoreUnitLevelBinding work on the position's own cell filter
 * instead, which stays with the unit after the call.
 */
#include "sim/units/placement/unit_level_placement.h"

#include <cstdint>

#include "object/classes/visible_model.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget_footprint.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

constexpr TypeCode kAmbtCode = CodeFromString("Ambt");

// The level rides in the filter's data word, so the filter needs nothing that could go stale.
bool SameCellLevelTest(const std::int32_t column, const std::int32_t row, void* data) {
    return GetCellLevel(column, row) == static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
}

}  // namespace

// The answer is false at the first missing link: no move ability, an agent that is not a
// UnitOwnedAgent, or one whose AsAbility gives null.
bool UnitCanMove(const Unit& unit, const bool respectHold, const bool checkSleep) {
    Agent* const agent = UnitMoveAbility(unit);
    // The class test of the type registry: far cheaper than a cast, and run for every candidate of
    // every target search.
    auto* const move = agent != nullptr && IsA(agent->GetTypeCode(), UnitOwnedAgent::kTypeCode)
                           ? static_cast<UnitOwnedAgent*>(agent)
                           : nullptr;
    const AbilityOperations* const ops = move != nullptr ? move->AsAbility() : nullptr;
    return ops != nullptr && ops->CanMoveNow(respectHold, checkSleep);
}

bool KeepLevelPlacementTest(const std::int32_t column, const std::int32_t row, void* context) {
    const auto* const placement = static_cast<const UnitPlacementContext*>(context);
    if (placement == nullptr) return false;
    // The test is handed mutable copies of the cell's point, while the level below is read from
    // the column and row themselves.
    const Vector2 at = GridToWorldPoint({static_cast<Real>(column), static_cast<Real>(row)});
    Real x = at.x;
    Real y = at.y;
    SpawnPositionTest test;
    test.player = placement->owner;
    if (FindSpawnPosition(placement->typeCode, x, y, test) != placement_status::kAccepted) return false;
    return GetCellLevel(column, row) == placement->level;
}

void PlaceUnitAtPoint(Unit& unit, Real& x, Real& y, const std::int32_t mode, const bool searchUseBody,
                      const std::int32_t level, CellFilterFunction test, void* testContext) {
    WidgetPlacementSteps& steps = GetWidgetPlacementSteps();
    const bool structure = IsUnitStructure(unit);
    UnitPlacementContext placement;
    if (structure) {
        steps.HideForMove(unit, mode, 0, 1);
        steps.SetWorldRegistration(unit, false);
        placement.typeCode = unit.typeRecord;
        placement.owner = unit.OwnerPlayerIndex();
        // Resolved before the move, from the point asked for: with -1 and a point on a level 1
        // cell, the search keeps to level 1.
        placement.level = level != -1 ? level : GetTerrainLevelAtPoint(x, y);
        if (test == nullptr) {
            test = KeepLevelPlacementTest;
            // The context lives on this stack frame, so the test may use it only during the
            // MoveWidgetTo call. A caller's own test replaces the level rule altogether.
            testContext = &placement;
        }
    }
    // Noted before the footprint is lifted, so that only a unit that had one stamped gets it
    // stamped again.
    const bool stamped = unit.footprintBlocker != nullptr;
    if (stamped) {
        ClearWidgetFootprintCells(unit);
        LiftWidgetFootprint(unit, true);
    }
    MoveWidgetTo(unit, x, y, true, searchUseBody, level, test, testContext, 0, nullptr);

    // The change is told on both sides of the position refresh, and the world registration follows
    // once the refreshed position is in.
    steps.PositionChanged(unit);
    GetUnitWorldPosition(unit, true);
    steps.PositionChanged(unit);
    steps.UpdateWorldRegistration(unit);
    if (stamped) PlaceWidgetFootprint(unit, true);
    if (unit.GetModel() != nullptr) UpdateUnitInWorldView(unit);

    if (structure) {
        steps.ShowAfterMove(unit, 1, 1, 1);
        steps.SetWorldRegistration(unit, true);
        CreateTypeSplat(unit);
        if (ModelInstance* const model = unit.GetModel();
            model != nullptr && UnitMoveAbility(unit) == nullptr) {
            model->SetPosition(GetUnitViewPosition(unit).point);
            model->SetRotation(UnitModelMatrix(unit));
        }
    }
    // The abilities come last, when the unit already stands, and is registered, at its new place.
    if (Agent* const attack = UnitAttackAbility(unit)) steps.ReevaluateAttack(*attack);
    if (Agent* const ambt = FindAbility(unit, kAmbtCode)) steps.UpdateAfterMove(*ambt);
}

Vector3 RebindUnitToLevel(Unit& unit) {
    MovingPointRef& position = *unit.GetPositionRef();
    if (IsUnitStructure(unit)) {
        position.EngineOpWithData(nullptr, nullptr);
    } else {
        const std::int32_t level = GetWidgetTerrainLevel(unit);
        // The level itself is packed into the pointer, which is never dereferenced: level 1
        // travels as the pointer value 1 and SameCellLevelTest casts it back.
        position.EngineOpWithData(SameCellLevelTest,
                                  reinterpret_cast<void*>(static_cast<std::intptr_t>(level)));
    }
    return GetUnitWorldPosition(unit, true);
}

void RestoreUnitLevelBinding(Unit& unit) {
    // The saved filter keeps the level it was bound to: the unit may have walked on since.
    if (PathBody* const body = unit.position.ResolveBody()) body->RestoreCellFilter(SameCellLevelTest);
}

}  // namespace tessera
