/*
 * Passes the simulation's script step on to StepMapScript for the current game, and does nothing
 * without one; a single stateless object serves every caller.
 */
#include "mapscript/map_script_hooks.h"

#include "game/game.h"
#include "mapscript/map_script_runner.h"
#include "sim/units/core/simulation_step.h"

namespace tessera {
namespace {

class RunningGameScriptStep final : public SimulationScriptStep {
  public:
    void Step(const Real elapsed) override {
        if (Game* const game = GetGame()) StepMapScript(*game, elapsed);
    }
};

}  // namespace

SimulationScriptStep& MapScriptStep() {
    static RunningGameScriptStep step;
    return step;
}

}  // namespace tessera
