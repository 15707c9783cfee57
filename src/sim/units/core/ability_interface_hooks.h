#pragma once
// The six interface hooks of a unit's abilities, which the in-game interface's panels run for the
// units of the local selection that the local player controls. Each walks the unit's ability list
// from its head and calls its hook on every ability; hooks 1 and 2 pass bit 0x1 of the unit's
// status word and pass over an ability that both its disable count and its second count keep
// off. While the interface holds the hooks back (UnitInterfaceHooks::abilityHooksDeferred), the
// first hook walks nothing and hands the unit's command 0xD000B to the interface instead.
//
// These run on one machine for what its player sees; an ability's hooks must leave the game's
// state alone.

#include <cstdint>

namespace tessera {

class Unit;

// The order the first hook hands over while the interface holds the hooks back.
inline constexpr std::uint32_t kDeferredHookOrder = 0xD000B;

void RunAbilityInterfaceHook1(Unit& unit);
void RunAbilityInterfaceHook2(Unit& unit);
void RunAbilityInterfaceHook3(Unit& unit);
void RunAbilityInterfaceHook4(Unit& unit);
void RunAbilityInterfaceHook5(Unit& unit);
void RunAbilityInterfaceHook6(Unit& unit);

}  // namespace tessera
