#pragma once
// The local player's view of the game's script dialogs: after each simulation step the dialog
// the game state shows to the local player is shown through the interface's script dialog frame
// (the interface held by its modal frame mode until a click or a close), and a dialog no longer
// shown to him is closed. The frame's agent reads the game state's dialog.
//
// A click hides the frame on this machine. No command of the stream carries a dialog's click,
// so the game state does not hear it yet (ScriptDialogs::Click is what such a command will
// apply); the view remembers the dialog as answered until the game state changes it or shows it
// anew.

#include <cstdint>

namespace tessera {

class Game;
class GameUI;
class ScriptDialogFrame;

// The frame shows the dialog that the game shows to the root's local player (nothing while a
// replay is watched).
void ShowLocalScriptDialog(GameUI& root, const Game& game);
// ShowLocalScriptDialog on the running game's root, when both exist.
void ShowLocalScriptDialog();
// Lets go of the frame and the view's state (the interface's end).
void ReleaseLocalScriptDialog();

// The frame and the id of the dialog it shows (0 for none), for the tests.
ScriptDialogFrame* LocalScriptDialogFrame();
std::uint32_t LocalScriptDialogShown();

}  // namespace tessera
