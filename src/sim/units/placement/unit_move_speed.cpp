/*
 * Sets the speed of a unit's moving point from its move ability, writes its path masks again and
 * then brings its ghost state up to date. UpdateUnitMoveSpeed ends in UpdateUnitGhostState, which
 * can also be called alone.
 */
#include "sim/units/placement/unit_move_speed.h"

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

constexpr TypeCode kGhostAbility = CodeFromString("Agho");
constexpr TypeCode kTreeDwellerAbility = CodeFromString("Awha");
constexpr std::uint32_t kFlagInsideTree = 0x200;

AbilityOperations* OperationsOf(Agent* agent) {
    auto* const owned = dynamic_cast<UnitOwnedAgent*>(agent);
    return owned != nullptr ? owned->AsAbility() : nullptr;
}

}  // namespace

void UpdateUnitMoveSpeed(Unit& unit) {
    const AbilityOperations* const move = OperationsOf(UnitMoveAbility(unit));
    Real speed = move != nullptr ? move->CurrentMoveSpeed() : kRealZero;
    // Without a move ability the speed is 0 and becomes 20; a speed of 150 stays as it is.
    if (!(speed > kMinimumUnitMoveSpeed)) speed = kMinimumUnitMoveSpeed;
    unit.position.SetSpeed(speed);
    unit.position.ApplyTwo(unit.position.GetCollisionMask(), unit.position.GetOccupancyMask());
    UpdateUnitGhostState(unit);
}

void UpdateUnitGhostState(Unit& unit) {
    if (UnitOwnedAgent* const ghost = FindAbility(unit, kGhostAbility)) {
        if (AbilityOperations* const ops = ghost->AsAbility()) ops->UpdateGhostState();
        // The ghost ability settles the matter even when it has no operations to run; the "Awha"
        // ability is then not looked at.
        return;
    }
    const UnitOwnedAgent* const dweller = FindAbility(unit, kTreeDwellerAbility);
    if (dweller != nullptr && (dweller->Flags() & kFlagInsideTree) != 0) RefreshUnitAppearance(unit);
}

}  // namespace tessera
