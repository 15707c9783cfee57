/*
 * Moves units while holding them to a terrain level, and answers whether a unit can move at all.
 * PlaceUnitAtPoint limits a structure's search to cells of one level and carries its footprint
 * along. RebindUnitToLevel sets the lasting cell filter on a unit's position. Both end by
 * refreshing the cached world position.
 */
#include "sim/units/unit_level_placement.h"

#include <cstdint>

#include "object/moving_point_ref.h"
#include "sim/units/ability_operations.h"
#include "sim/units/terrain_levels.h"
#include "sim/units/unit.h"
#include "sim/units/unit_ground_placement.h"
#include "sim/units/unit_owned_agent.h"
#include "sim/units/unit_queries.h"
#include "sim/units/widget_footprint.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// The level rides in the filter's data word, so the filter needs nothing that could go stale.
bool SameCellLevelTest(const std::int32_t column, const std::int32_t row, void* data) {
    // The pointer value is itself the level and must not be dereferenced.
    return GetCellLevel(column, row) == static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
}

}  // namespace

bool UnitCanMove(const Unit& unit, const bool respectHold, const bool checkSleep) {
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    // A unit without a move ability gives null here, and the answer is then false.
    const AbilityOperations* const ops = move != nullptr ? move->AsAbility() : nullptr;
    return ops != nullptr && ops->CanMoveNow(respectHold, checkSleep);
}

bool KeepLevelPlacementTest(const std::int32_t column, const std::int32_t row, void* context) {
    const auto* const placement = static_cast<const UnitPlacementContext*>(context);
    return placement != nullptr && GetCellLevel(column, row) == placement->level;
}

void PlaceUnitAtPoint(Unit& unit, Real& x, Real& y, const bool searchUseBody, const std::int32_t level,
                      CellFilterFunction test, void* testContext) {
    const bool structure = IsUnitStructure(unit);
    // Lives on this stack frame, so the test may use it only during the MoveWidgetTo call below.
    UnitPlacementContext placement;
    if (structure) {
        placement.typeCode = unit.typeRecord;
        placement.owner = unit.OwnerPlayerIndex();
        placement.level = level != -1 ? level : GetTerrainLevelAtPoint(x, y);
        // A test from the caller wins and keeps its own context; the level test is only the
        // default for structures.
        if (test == nullptr) {
            test = KeepLevelPlacementTest;
            testContext = &placement;
        }
    }
    const bool stamped = unit.footprintBlocker != nullptr;
    // The footprint is taken up at the old position before the move and put down after it, so its
    // cells follow the unit.
    if (stamped) {
        ClearWidgetFootprintCells(unit);
        LiftWidgetFootprint(unit, true);
    }
    // x and y are references, and the caller gets back the place actually found.
    MoveWidgetTo(unit, x, y, true, searchUseBody, level, test, testContext, 0, nullptr);
    GetUnitWorldPosition(unit, true);
    if (stamped) PlaceWidgetFootprint(unit, true);
}

Vector3 RebindUnitToLevel(Unit& unit) {
    MovingPointRef& position = *unit.GetPositionRef();
    if (IsUnitStructure(unit)) {
        // A null filter removes the restriction, so a unit that has become a structure loses its
        // earlier one.
        position.EngineOpWithData(nullptr, nullptr);
    } else {
        const std::int32_t level = GetWidgetTerrainLevel(unit);
        // The level is fixed at the time of this call; after a change of level the unit has to be
        // bound again.
        position.EngineOpWithData(SameCellLevelTest,
                                  reinterpret_cast<void*>(static_cast<std::intptr_t>(level)));
    }
    return GetUnitWorldPosition(unit, true);
}

}  // namespace tessera
