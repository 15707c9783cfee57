#pragma once
// Hosting a saved game on the local network: the saved games are listed with the map of the one
// selected. Create checks that the saved game reads and that its map is there and unchanged,
// then hosts it on the TCP provider in the saved-game mode (the saved setup's places, speed and
// settings) under the game list's player name; once the session has created it the lobby shows,
// and after the game the front end returns to this screen.

#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/lan/game_created_watch.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {

class ControlFrame;
class MapInfoPanelFrame;

namespace frontend {
class FileListFrame;
struct HostedGameRequest;
}  // namespace frontend

// The network game of the saved file hosted for the player: kStarted with the request filled
// (the saved-game mode, the game named for the player), or why the file cannot be hosted.
SavedGameLoad MakeSavedLanGameRequest(const std::string& path, const std::string& playerName,
                                      frontend::HostedGameRequest& out);

class LanSavedGameHostScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kCreate = kFirstScreenHandler,
        kBack,
        kSelected,
        kGameCreated,
    };

    explicit LanSavedGameHostScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Hosts the selected saved game; false without one (a popup), when it no longer reads (the
    // list is read again, no popup), when its map is missing or was changed (a popup) or when the
    // provider refuses (a popup, the provider reset).
    bool Create();
    bool busy() const { return lock_.locked(); }
    frontend::FileListFrame* list() const { return list_; }

  protected:
    ~LanSavedGameHostScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void ShowSelection();
    void Refuse(const char* stringName);
    void Fail(const char* stringName);
    void Leave(int row);

    frontend::FileListFrame* list_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    ControlFrame* create_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlLock lock_;
    frontend::GameCreatedWatch watch_;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
};

}  // namespace tessera
