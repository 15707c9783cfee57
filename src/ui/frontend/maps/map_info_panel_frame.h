#pragma once
// The map information panel: a map's name, suggested players, number of human seats, size,
// tileset, description and preview picture, read from the map files. Screens give it a path; it
// reads the map once no new path came for 200 ms, so that scrolling a list does not open every
// map on the way.

#include <array>
#include <cstdint>
#include <string>

#include "ui/frames/layout_frame.h"
#include "ui/frontend/maps/map_info_panel.h"

namespace tessera {

class ModelFrame;
class TextFrame;

class MapInfoPanelFrame final : public LayoutFrame {
  public:
    explicit MapInfoPanelFrame(Frame* parent);

    // Takes the fourteen children by name; fails without one.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // An empty path changes nothing; a saved game's file shows the map it was saved on.
    void SetMapPath(const char* path);
    void SetHidePreview(bool hide) { hidePreview_ = hide; }
    void Clear();
    // Reads the map now (the throttle's due load).
    void Load();

    const std::string& mapPath() const { return throttle_.Path(); }
    bool loadPending() const { return throttle_.Pending(); }
    // The panel's clock, in milliseconds; tests set their own.
    void SetClock(std::uint32_t (*clock)()) { clock_ = clock; }

  protected:
    ~MapInfoPanelFrame() override = default;

  private:
    enum Child : std::size_t {
        kTypeIcon, kNameBackdrop, kPlayerCount, kName, kPreview, kFirstLine, kPlayersLabel, kSizeLabel,
        kTilesetLabel, kDescriptionLabel, kPlayers, kSize, kTileset, kDescription, kChildCount
    };
    TextFrame* Text(Child child) const;
    void SetTexts(const std::string& name, const std::string& count, const std::string& players,
                  const std::string& size, const std::string& tileset, const std::string& description);

    std::array<LayoutFrame*, kChildCount> children_{};
    frontend::MapLoadThrottle throttle_;
    bool hidePreview_ = false;
    std::uint32_t (*clock_)();
};

}  // namespace tessera
