#pragma once
// How the map script runs inside the simulation: one step at a time, after the first clock, on
// every machine alike. A step advances the script's clock, tells the players who left and the
// times that passed, wakes the threads whose time came, then hands the events that wait to the
// triggers that wait for them, in the order the simulation told them: a trigger that is on and
// whose conditions all hold runs its actions on a thread registered with the game, at once.
//
// Every run takes at most the engine's budget of a run; all runs of one step together stop
// being started once kStepAllowance is spent (what waits goes on in the next step). A run whose
// budget ran out goes on kOutOfStepsDelay later, one that sleeps after its time.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Game;
struct ScriptEventRecord;

// What the natives of the run under way answer about its event (the unit that died, the player
// who chatted, ...); an empty record outside runs.
const ScriptEventRecord& CurrentScriptEvent();

// Whether every condition of the trigger holds now (each run to its end for its answer; one that
// does not finish counts as false). A trigger without conditions holds.
bool TriggerConditionsHold(Game& game, std::uint32_t trigger, const ScriptEventRecord& event);
// The trigger's actions for the event, one after the other on a new thread registered with the
// game, run now; false when the trigger has none or no thread could be made.
bool StartTriggerActions(Game& game, std::uint32_t trigger, const ScriptEventRecord& event);
// The routine (by name or reference) on a new registered thread, run now: the map's
// configuration and main routines. False when there is no such routine or no thread.
bool StartScriptRoutine(Game& game, std::uint32_t routine);

// One step of `elapsed` game seconds (nothing without a script).
void StepMapScript(Game& game, Real elapsed);

}  // namespace tessera
