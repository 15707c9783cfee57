#include "game/game_state_steps.h"

#include "base/step_trace.h"

namespace tessera {

void GameStateInitStep() {
    TraceStep("GameStateInitStep");
}
void GameStateStartStep() {
    TraceStep("GameStateStartStep");
}
void GameStateFinishStartStep() {
    TraceStep("GameStateFinishStartStep");
}
void GameStateStopStepA() {
    TraceStep("GameStateStopStepA");
}
void GameStateStopStepB() {
    TraceStep("GameStateStopStepB");
}
void GameStateStopGameStep() {
    TraceStep("GameStateStopGameStep");
}
void GameStateFinalStopStep() {
    TraceStep("GameStateFinalStopStep");
}

// No game object exists before the game state is built: the notification is dropped.
bool NotifyCurrentGame(std::uintptr_t /*value1*/, std::uintptr_t /*value2*/) {
    return false;
}

}  // namespace tessera
