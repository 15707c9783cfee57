#pragma once
// One simulation step of the running game, in a fixed order that every participant keeps: the time
// of day, the first clock (its timer queue and the world engine's queues: orders, timers,
// movement), then the map's script (what it heard in the clock's work, its threads and timers),
// then the sight sources are stamped (the fog follows where units now stand), then the
// ghost pass (what players stopped seeing leaves its ghosts), then the units' seen masks follow the
// new fog, and last the players' results (who has been defeated, who has won). The session
// clock's step event drives it; nothing here reads the local view.

#include "base/port.h"
#include "base/real.h"

namespace tessera {

// The map's script's part of the step (src/mapscript): the game's start installs it; the default
// runs nothing.
class SimulationScriptStep {
  public:
    virtual ~SimulationScriptStep() = default;
    virtual void Step(Real /*elapsed*/) {}
};
using SimulationScriptStepPort = Port<SimulationScriptStep>;

// One step of `elapsed` game seconds. Without a game only the clock advances.
void StepSimulation(Real elapsed);
// The real-time clock (the second clock) by `elapsed` seconds of real time.
void StepRealTime(Real elapsed);

}  // namespace tessera
