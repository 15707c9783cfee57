#pragma once
// Watching a replay from the single-player menu: the replays folder is listed, with the last
// game's replay first, beside the map and player count of the one selected. Start checks the
// file and plays it back; a replay of another build is played only when the player says so.
// After the replay the front end returns to the single-player menu.

#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/front_end_screen.h"

namespace tessera {

class ControlFrame;
class MapInfoPanelFrame;
class TextFrame;

namespace frontend {
class FileListFrame;
}

class ReplayLoadScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kStart = kFirstScreenHandler,
        kBack,
        kSelected,
    };

    explicit ReplayLoadScreen(Frame* parent);
    // Fails without the list or map areas, the player count or one of the buttons.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Plays the selected replay (at the next frame); false when there is none, it does not read, its map is
    // missing or it cannot start (each a popup), or when it waits for the answer to the build question.
    bool Start();
    frontend::FileListFrame* list() const { return list_; }
    TextFrame* playerCount() const { return playerCount_; }

  protected:
    ~ReplayLoadScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowSelection();
    bool Play(const std::string& path);
    void Leave(int row);

    frontend::FileListFrame* list_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    TextFrame* playerCount_ = nullptr;
    ControlFrame* start_ = nullptr;
    ControlFrame* back_ = nullptr;
    // The replay of another build the question is about.
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
};

}  // namespace tessera
