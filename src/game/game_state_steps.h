#pragma once
// The game-state subsystem's steps in the start and stop orders, and its notification entry.
// The stop steps end a running game.

#include <cstdint>

namespace tessera {

// Before the loop, after the device exists.
void GameStateInitStep();
// Start callback, after the interface strings.
void GameStateStartStep();
// Start callback, in the finishing steps after the first screen.
void GameStateFinishStartStep();
// Stop callback: the two first steps, the step that stops the running game, and the late step
// after the type registry is gone.
void GameStateStopStepA();
void GameStateStopStepB();
void GameStateStopGameStep();
void GameStateFinalStopStep();

// Hands a library notification to the current game object; false without one.
bool NotifyCurrentGame(std::uintptr_t value1, std::uintptr_t value2);

}  // namespace tessera
