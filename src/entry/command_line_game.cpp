#include "entry/command_line_game.h"

#include <string>

#include "entry/command_line_network_game.h"
#include "entry/game_start.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/screen_manager.h"

namespace tessera {

bool RunCommandLineGame() {
    // The main menu took the map and has begun its game, or said why it cannot.
    if (TakeCommandLineStartFailure()) return false;
    // A network game named with -host or -join, which the command line never names beside a map.
    if (!RunCommandLineNetworkGame()) return false;
    const FrontEndStartValues values = GetFrontEndStartValues();
    if (!values.set || values.text.empty()) return true;
    // Taken once: a return to the menu does not start the map again.
    ResetFrontEndStartValues();
    const std::string& file = values.text;
    if (IsReplayFileName(file)) return StartReplayGame(file.c_str());
    // A relative name is found under the data folder by the archive layer.
    return StartSinglePlayerGame(file.c_str());
}

}  // namespace tessera
