#pragma once
// Hosting a saved game on the local network: the saved games are listed with the map of the one
// selected. Create checks that the saved game reads and that its map is there and unchanged,
// then hosts it on the TCP provider in the saved-game mode (the saved setup's places, speed and
// settings) under the game list's player name; once the session has created it the lobby shows,
// and after the game the front end returns to this screen.

#include <cstdint>
#include <string>

#include "ui/frontend/file_load_screen.h"
#include "ui/frontend/lan/game_created_watch.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {

namespace frontend {
struct HostedGameRequest;
}

// The network game of the saved file hosted for the player: kStarted with the request filled
// (the saved-game mode, the game named for the player), or why the file cannot be hosted.
SavedGameLoad MakeSavedLanGameRequest(const std::string& path, const std::string& playerName,
                                      frontend::HostedGameRequest& out);

class LanSavedGameHostScreen final : public FileLoadScreen {
  public:
    static constexpr std::int32_t kCreate = kAction;
    static constexpr std::int32_t kGameCreated = kFirstFileScreenHandler;

    explicit LanSavedGameHostScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Hosts the selected saved game; false without one (a popup), when it no longer reads (the
    // list is read again, no popup), when its map is missing or was changed (a popup) or when the
    // provider refuses (a popup, the provider reset).
    bool Create();

  protected:
    ~LanSavedGameHostScreen() override;

  private:
    bool RunAction() override { return Create(); }
    void ShowSelection() override { ShowSelectedSavedGameMap(); }
    int OnFileScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void Refuse(const char* stringName);
    void Fail(const char* stringName);

    frontend::GameCreatedWatch watch_;
};

}  // namespace tessera
