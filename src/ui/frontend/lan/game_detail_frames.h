#pragma once
// The frames a game list shows its selected game in: the host, the speed's name, the map and the
// settings.

namespace tessera {

class GameSettingsSummary;
class MapInfoPanelFrame;
class TextFrame;

namespace frontend {
struct GameDescription;
}

struct GameDetailFrames {
    TextFrame* host = nullptr;
    TextFrame* speed = nullptr;
    MapInfoPanelFrame* map = nullptr;
    GameSettingsSummary* settings = nullptr;

    bool complete() const { return host && speed && map && settings; }
    void Clear() const;
    // The host without its markup; a saved game's map is not shown (its path names the host's file).
    void Show(const frontend::GameDescription& description) const;
};

}  // namespace tessera
