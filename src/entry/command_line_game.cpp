#include "entry/command_line_game.h"

#include <string>
#include <strings.h>

#include "entry/game_start.h"
#include "net/net_names.h"
#include "ui/frontend/screen_manager.h"

namespace tessera {

bool RunCommandLineGame() {
    const FrontEndStartValues values = GetFrontEndStartValues();
    if (!values.set || values.text.empty()) return true;
    // Taken once: a return to the menu does not start the map again.
    ResetFrontEndStartValues();
    const std::string& file = values.text;
    const std::size_t extension = std::char_traits<char>::length(net_names::kReplayExtension);
    if (file.size() > extension &&
        strcasecmp(file.c_str() + file.size() - extension, net_names::kReplayExtension) == 0)
        return StartReplayGame(file.c_str());
    // A relative name is found under the data folder by the archive layer.
    return StartSinglePlayerGame(file.c_str());
}

}  // namespace tessera
