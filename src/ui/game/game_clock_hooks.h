#pragma once
// The in-game interface's hooks on the session clock: the simulation step event steps the
// simulation, the real-time event advances the real-time clock unless the interface holds it
// (a pause the player asked for). The game's start turns them on and its end off
// (entry/game_start.h).

namespace tessera {

// Registers (on) or removes (off) the three clock callbacks on the game's connection record.
// Turning them on twice registers them once.
void RegisterGameClockCallbacks(bool on);

}  // namespace tessera
