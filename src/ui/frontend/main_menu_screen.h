#pragma once
// The front end's first screen: the ways into a game. A single-player game on the fixed map (or
// the map named on the command line) is hosted on the loopback provider; the screen waits for
// the session to say the game is created and its start request ended, then leaves toward the
// launch row, where the game start takes over. The command line's map starts from the first
// showing only: it is taken when read, so a return to the menu does not start it again.

#include <cstdint>
#include <string>

#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/gateway_list.h"
#include "ui/frontend/loopback_game_host.h"
#include "ui/frontend/menus/last_replay_row.h"

namespace tessera {

class ControlFrame;

class MainMenuScreen final : public FrontEndScreen, public frontend::LoopbackGameHost::Client {
  public:
    static constexpr std::int32_t kSinglePlayerHandler = kFirstScreenHandler + 5;
    static constexpr std::int32_t kLocalNetworkHandler = kFirstScreenHandler + 3;
    static constexpr std::int32_t kOptionsHandler = kFirstScreenHandler + 4;
    static constexpr std::int32_t kLastReplayHandler = kFirstScreenHandler + 7;
    static constexpr std::int32_t kQuitHandler = kFirstScreenHandler + 12;

    static constexpr const char* kSinglePlayerButtonName = "SinglePlayerButton";
    static constexpr const char* kQuitButtonName = "QuitButton";
    static constexpr const char* kLocalNetworkButtonName = "LocalNetworkButton";
    static constexpr const char* kOptionsButtonName = "OptionsButton";
    static constexpr const char* kLastReplayButtonName = "LastReplayButton";

    explicit MainMenuScreen(Frame* parent);
    // Binds the buttons and shows the screen; fails without Quit (a menu without Single Player
    // offers Quit alone).
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    // Hosts a single-player game on the map. False (a message popup says why, the buttons stay
    // usable) when the map cannot be opened or the provider cannot host it.
    bool StartSinglePlayer(const std::string& mapPath, std::uint32_t gameFlags, std::uint32_t settings);
    bool busy() const { return busy_ > 0; }
    LastReplayRow& lastReplay() { return lastReplay_; }
    // The online service's servers: the list the user's settings keep, or the data's when that
    // one is newer.
    const frontend::GatewayList& gateways() const { return gateways_; }

  protected:
    ~MainMenuScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;

  private:
    void LeaveMenu(int row);
    void BeginBusy();
    void EndBusy();
    void RunCommandLineStart();
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;
    void ShowFailure(const char* stringName);

    ControlFrame* singlePlayer_ = nullptr;
    ControlFrame* quit_ = nullptr;
    ControlFrame* localNetwork_ = nullptr;
    ControlFrame* options_ = nullptr;
    ControlFrame* lastReplayButton_ = nullptr;
    bool savedEnabled_[5] = {};
    int busy_ = 0;
    frontend::LoopbackGameHost host_{*this};
    LastReplayRow lastReplay_{*this};
    frontend::GatewayList gateways_;
};

// The command line's map could not start a game: taken (and cleared) by the start-up, which
// then ends with an error naming the map.
bool TakeCommandLineStartFailure();
// A file named on the command line is a replay by its extension.
bool IsReplayFileName(const std::string& file);

}  // namespace tessera
