#pragma once
// The bodies of the computer players' natives that their own work needs now: sleeping, threads,
// the player's index, the command stack, guard posts, the main town and the captains. Every other
// native of the table compiles with the stub until its work is built.

#include <span>

#include "script/script_native_table.h"

namespace tessera {

class AIPlayer;

std::span<const ScriptNativeBodyEntry> ComputerNativeBodies();
// The computer player of the running thread; null outside a computer player's run.
AIPlayer* NativeComputerPlayer();

}  // namespace tessera
