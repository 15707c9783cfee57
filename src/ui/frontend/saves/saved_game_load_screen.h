#pragma once
// Continuing a saved game from the single-player menu: the saved games are listed with the map
// of the one selected, and Start hosts the selected file on the loopback provider, as a saved
// game continues. After the game the front end returns to the single-player menu.

#include <cstdint>

#include "ui/frontend/file_load_screen.h"
#include "ui/frontend/start/loopback_game_host.h"

namespace tessera {

class SavedGameLoadScreen final : public FileLoadScreen, public frontend::LoopbackGameHost::Client {
  public:
    static constexpr std::int32_t kStart = kAction;

    explicit SavedGameLoadScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;

    // Hosts the selected saved game; false when there is none (a popup), when its file has gone
    // (the list is read again, no popup), or when its header or map does not read (a popup).
    bool Start();

  protected:
    ~SavedGameLoadScreen() override = default;
    void FinishLeaving(int row) override;

  private:
    bool RunAction() override { return Start(); }
    void ShowSelection() override { ShowSelectedSavedGameMap(); }
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;

    frontend::LoopbackGameHost host_{*this};
};

}  // namespace tessera
