#pragma once
// What the game installs of the map script host while a game runs: its part of the simulation
// step, and the reader of its timers for the countdown windows.

namespace tessera {

class SimulationScriptStep;

// The step of the running game's script (StepMapScript).
SimulationScriptStep& MapScriptStep();

}  // namespace tessera
