/*
 * Runs one interface hook over a unit's ability list through one of two walkers. WalkUsable
 * filters the abilities and hands each the unit's status bit, while WalkAll calls every ability
 * without an argument. Only the first hook asks the installed interface hooks whether it should
 * run at all.
 */
#include "sim/units/core/ability_interface_hooks.h"

#include "sim/units/core/ability_list.h"
#include "sim/units/core/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_interface_hooks.h"

namespace tessera {
namespace {

constexpr std::uint32_t kStatusHookBit = 0x1;

// Hooks 1 and 2 reach the abilities that are not switched off twice over.
template <typename Call>
void WalkUsable(Unit& unit, Call&& call) {
    // Read once before the walk, so every ability gets the same 0 or 1 even if a hook changes the
    // status word.
    const auto status = static_cast<std::int32_t>(unit.statusWord & kStatusHookBit);
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        // Counts of 1 and 1 skip the ability; 1 and 0 still call it.
        if (ops.AbilityDisableCount() <= 0 || ops.AbilitySecondCount() <= 0) call(ops, status);
        // True keeps the walk going, past a skipped ability too.
        return true;
    });
}

template <typename Call>
void WalkAll(Unit& unit, Call&& call) {
    ForEachAbility(unit, [&](UnitOwnedAgent&, AbilityOperations& ops) {
        call(ops);
        return true;
    });
}

}  // namespace

void RunAbilityInterfaceHook1(Unit& unit) {
    const UnitInterfaceHooks& hooks = GetUnitInterfaceHooks();
    if (hooks.abilityHooksDeferred != nullptr && hooks.abilityHooksDeferred()) {
        // The return below applies even when no hand-over is installed: the abilities are then not
        // called and nothing is sent.
        if (hooks.handOverUnitCommand != nullptr) hooks.handOverUnitCommand(unit, kDeferredHookOrder);
        return;
    }
    WalkUsable(unit, [](AbilityOperations& ops, const std::int32_t status) { ops.InterfaceHook1(status); });
}

void RunAbilityInterfaceHook2(Unit& unit) {
    WalkUsable(unit, [](AbilityOperations& ops, const std::int32_t status) { ops.InterfaceHook2(status); });
}

void RunAbilityInterfaceHook3(Unit& unit) {
    WalkAll(unit, [](AbilityOperations& ops) { ops.InterfaceHook3(); });
}

void RunAbilityInterfaceHook4(Unit& unit) {
    WalkAll(unit, [](AbilityOperations& ops) { ops.InterfaceHook4(); });
}

void RunAbilityInterfaceHook5(Unit& unit) {
    WalkAll(unit, [](AbilityOperations& ops) { ops.InterfaceHook5(); });
}

void RunAbilityInterfaceHook6(Unit& unit) {
    WalkAll(unit, [](AbilityOperations& ops) { ops.InterfaceHook6(); });
}

}  // namespace tessera
