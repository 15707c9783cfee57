/*
 * Fills a game list's detail frames from a description, or empties them. The frame pointers are
 * used unchecked, so complete() must hold before either method is called.
 */
#include "ui/frontend/lan/game_detail_frames.h"

#include <algorithm>

#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/text_fitting.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_settings_panel.h"

namespace tessera {

void GameDetailFrames::Clear() const {
    map->Clear();
    settings->Hide();
    host->SetText("");
    speed->SetText("");
}

void GameDetailFrames::Show(const frontend::GameDescription& description) const {
    // A saved game sets no map below, so without this the map of the game shown before would stay.
    Clear();
    char name[frontend::kHostNameBytes + 1] = {};
    StripTextMarkup(description.hostName.data(), frontend::kHostNameBytes, name, sizeof name);
    host->SetText(name);
    // Indexes above 3 show the last speed's name: 7 reads entry 3, never past it.
    speed->SetText(
        ScreenText(lan_names::kSpeedStrings[std::min<std::uint32_t>(description.speedIndex, 3)]).c_str());
    if ((description.gameFlags & frontend::kGameFlagSavedGame) == 0)
        map->SetMapPath(description.mapPath.data());
    settings->Show(description.settings);
}

}  // namespace tessera
