#include "sim/units/core/simulation_step.h"

#include "game/game.h"
#include "object/type_registry.h"
#include "sim/units/combat/player_defeat.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {

namespace {

UnitFogAnswers& StepFogAnswers() {
    static UnitFogAnswers answers;
    return answers;
}

}  // namespace

void StepSimulation(const Real elapsed) {
    // Dawn and dusk reach the units' listeners before their timers run in this step.
    if (Game* const game = GetGame()) game->AdvanceTimeOfDay(elapsed);
    AdvanceFirstClock(elapsed);
    // The script sees the clock's events of this step, and what it makes is seen in its sight pass.
    SimulationScriptStepPort::Get().Step(elapsed);
    // The stamping leaves each unit's point for the ghost pass.
    UnitFogAnswers& answers = StepFogAnswers();
    answers.Begin();
    StampSightSources(&answers);
    // Between the halves of the sight pass: the seen masks still name who saw each unit until now.
    // The ghost pass asks the fog at every unit on the grid; the seen masks take those answers.
    StepWidgetGhosts(&answers);
    UpdateUnitSeenMasks(&answers);
    // Last: the results see every death of the step.
    DecideStepResults();
}

void StepRealTime(const Real elapsed) {
    AdvanceSecondClock(elapsed);
}

}  // namespace tessera
