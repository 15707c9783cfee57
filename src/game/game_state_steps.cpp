#include "game/game_state_steps.h"

#include "base/step_trace.h"
#include "game/game.h"

namespace tessera {

// A game is made when one starts (StartGame), not at start-up: the first steps only mark their
// place in the orders.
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
// The running game ends with the screens, while the object model it names still exists.
void GameStateStopGameStep() {
    TraceStep("GameStateStopGameStep");
    EndGame();
}
// Nothing of a game outlives the stop order, whichever way it ended.
void GameStateFinalStopStep() {
    TraceStep("GameStateFinalStopStep");
    EndGame();
}

// The game takes no action on library notifications yet: they are answered as received while a
// game runs and dropped without one.
bool NotifyCurrentGame(std::uintptr_t /*value1*/, std::uintptr_t /*value2*/) {
    return GetGame() != nullptr;
}

}  // namespace tessera
