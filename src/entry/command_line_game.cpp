#include "entry/command_line_game.h"

#include <string>

#include "entry/game_start.h"
#include "ui/frontend/screen_manager.h"

namespace tessera {

bool RunCommandLineGame() {
    const FrontEndStartValues values = GetFrontEndStartValues();
    if (!values.set || values.text.empty()) return true;
    // Taken once: a return to the menu does not start the map again.
    ResetFrontEndStartValues();
    // A relative name is found under the data folder by the archive layer.
    return StartSinglePlayerGame(values.text.c_str());
}

}  // namespace tessera
