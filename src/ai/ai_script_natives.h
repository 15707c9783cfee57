#pragma once
// The bodies of the computer players' natives: each finds the computer player of the running
// thread, converts its arguments, calls one operation of that player and converts the answer back.
// Without a running computer player each answers 0 (the own player index -1). The threads, command
// stack, guard posts, towns and captains are bound here; the economy's in
// ai_script_natives_economy.cpp, the flags and targets in ai_script_natives_state.cpp. A native
// whose work is not built compiles with the stub and answers 0.

#include <cstdint>
#include <span>

#include "script/script_native_table.h"

namespace tessera {

class AIPlayer;
class Unit;

// Every body of the computer players' natives, by name.
std::span<const ScriptNativeBodyEntry> ComputerNativeBodies();
std::span<const ScriptNativeBodyEntry> EconomyNativeBodies();
std::span<const ScriptNativeBodyEntry> StateNativeBodies();
// The computer player of the running thread; null outside a computer player's run.
AIPlayer* NativeComputerPlayer();
// The live unit a unit argument names; null for 0, a stale handle or another kind of object.
Unit* ComputerArgumentUnit(const ScriptNativeCall& call, std::uint32_t index);
// The player index a player argument names; -1 for none.
std::int32_t ComputerArgumentPlayer(const ScriptNativeCall& call, std::uint32_t index);
// The unit as the script's handle number; 0 for none.
void ReturnComputerUnit(ScriptNativeCall& call, const Unit* unit);

}  // namespace tessera
