#pragma once
// Continuing a saved game from the single-player menu: the saved games are listed with the map
// of the one selected, and Start hosts the selected file on the loopback provider, as a saved
// game continues. After the game the front end returns to the single-player menu.

#include <cstdint>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/start/loopback_game_host.h"

namespace tessera {

class ControlFrame;
class MapInfoPanelFrame;

namespace frontend {
class FileListFrame;
}

class SavedGameLoadScreen final : public FrontEndScreen, public frontend::LoopbackGameHost::Client {
  public:
    enum Handler : std::int32_t {
        kStart = kFirstScreenHandler,
        kBack,
        kSelected,
    };

    explicit SavedGameLoadScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Hosts the selected saved game; false when there is none (a popup), when its file has gone
    // (the list is read again, no popup), or when its header or map does not read (a popup).
    bool Start();
    bool busy() const { return lock_.locked(); }
    frontend::FileListFrame* list() const { return list_; }

  protected:
    ~SavedGameLoadScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;

  private:
    void ShowSelection();
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;
    void Leave(int row);

    frontend::FileListFrame* list_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    ControlFrame* start_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlLock lock_;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    frontend::LoopbackGameHost host_{*this};
};

}  // namespace tessera
