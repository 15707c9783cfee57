#pragma once
// The front end's first screen: the ways into a game. A single-player game on the fixed map (or
// the map named on the command line) is hosted on the loopback provider; the screen waits for
// the session to say the game is created and its start request ended, then leaves toward the
// launch row, where the game start takes over. The command line's map starts from the first
// showing only: it is taken when read, so a return to the menu does not start it again.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/menus/last_replay_row.h"
#include "ui/frontend/menus/online_login_row.h"
#include "ui/frontend/menus/screen_timer.h"
#include "ui/frontend/online/gateway_list.h"
#include "ui/frontend/start/loopback_game_host.h"
#include "ui/game/frame_fader.h"

namespace tessera {

class ControlFrame;
namespace frontend {
class ListBoxFrame;
}

class MainMenuScreen final : public FrontEndScreen, public frontend::LoopbackGameHost::Client {
  public:
    static constexpr std::int32_t kSinglePlayerHandler = kFirstScreenHandler + 5;
    static constexpr std::int32_t kLocalNetworkHandler = kFirstScreenHandler + 3;
    static constexpr std::int32_t kOptionsHandler = kFirstScreenHandler + 4;
    static constexpr std::int32_t kLastReplayHandler = kFirstScreenHandler + 7;
    static constexpr std::int32_t kQuitHandler = kFirstScreenHandler + 12;
    // The gateway list: its button (and the list's OK) opens or closes it, its animation's
    // timer, its panel's fades, its selection and its cancel.
    static constexpr std::int32_t kGatewayButtonHandler = kFirstScreenHandler + 2;
    static constexpr std::int32_t kGatewayOpenedHandler = kFirstScreenHandler + 13;
    static constexpr std::int32_t kGatewayClosedHandler = kFirstScreenHandler + 14;
    static constexpr std::int32_t kGatewayFadedOutHandler = kFirstScreenHandler + 15;
    static constexpr std::int32_t kGatewaySelectionHandler = kFirstScreenHandler + 16;
    static constexpr std::int32_t kGatewayOkHandler = kFirstScreenHandler + 17;
    static constexpr std::int32_t kGatewayCancelHandler = kFirstScreenHandler + 18;
    static constexpr std::int32_t kGatewayFadedInHandler = kFirstScreenHandler + 25;
    // The online service: the button, the connect result and each file it sends after it.
    static constexpr std::int32_t kOnlineHandler = kFirstScreenHandler + 1;
    static constexpr std::int32_t kOnlineConnectedHandler = kFirstScreenHandler + 26;
    static constexpr std::int32_t kOnlineFileHandler = kFirstScreenHandler + 30;

    static constexpr const char* kSinglePlayerButtonName = "SinglePlayerButton";
    static constexpr const char* kQuitButtonName = "QuitButton";
    static constexpr const char* kLocalNetworkButtonName = "LocalNetworkButton";
    static constexpr const char* kOptionsButtonName = "OptionsButton";
    static constexpr const char* kLastReplayButtonName = "LastReplayButton";
    static constexpr const char* kOnlineButtonName = "OnlineButton";
    static constexpr const char* kGatewayButtonName = "GatewayButton";
    static constexpr const char* kGatewayPanelName = "GatewayPanel";
    static constexpr const char* kGatewayListArea = "GatewayListArea";
    static constexpr const char* kGatewayListDefinition = "GatewayListBox";
    static constexpr const char* kGatewayOkName = "GatewayOkButton";
    static constexpr const char* kGatewayCancelName = "GatewayCancelButton";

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
    OnlineLoginRow& onlineLogin() { return onlineLogin_; }
    // The online service's servers: the list the user's settings keep, or the data's when that
    // one is newer.
    const frontend::GatewayList& gateways() const { return gateways_; }
    // The gateway list's panel is open (or opening); the menu's level: 0 main, 1 gateway list.
    bool gatewayListOpen() const { return gatewayOpen_; }
    int menuLevel() const { return levels_.back(); }
    frontend::ListBoxFrame* gatewayList() const { return gatewayList_; }
    ControlFrame* gatewayButton() const { return gateway_; }

  protected:
    ~MainMenuScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

  private:
    void LeaveMenu(int row);
    void BeginBusy();
    void EndBusy();
    void RunCommandLineStart();
    // Connects to the chosen server (the one of the closest time zone without a choice).
    void StartOnline();
    void OnOnlineConnected(const platform::objects::Event* event);
    void OnOnlineFile(const platform::objects::Event* event);
    // Asks for the files the online screens read (after the hello, or after the login dialog).
    void FetchOnlineFiles();
    void OnOnlineLoginFinished(bool loggedIn, const char* messageString);
    void AbandonOnline(const char* stringName);
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;
    void ShowFailure(const char* stringName);
    void ShowFailureText(const std::string& text);
    // The gateway button, panel, list and its buttons; false when the definition has a part of
    // them but not all (a menu without the button offers no list).
    bool LoadGatewayList(std::int32_t context);
    void OpenGatewayList();
    void CloseGatewayList();
    void UpdateGatewayTooltip();
    void FadeGatewayPanel(bool in, std::int32_t notify);
    float PlayGatewayAnimation(std::uint32_t lastToken, std::uint32_t flags);

    ControlFrame* singlePlayer_ = nullptr;
    ControlFrame* quit_ = nullptr;
    ControlFrame* localNetwork_ = nullptr;
    ControlFrame* options_ = nullptr;
    ControlFrame* lastReplayButton_ = nullptr;
    ControlFrame* online_ = nullptr;
    ControlFrame* gateway_ = nullptr;
    ControlFrame* gatewayOk_ = nullptr;
    ControlFrame* gatewayCancel_ = nullptr;
    LayoutFrame* gatewayPanel_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> gatewayListHolder_;
    frontend::ListBoxFrame* gatewayList_ = nullptr;
    // The controls disabled together while the screen is busy, and their states before.
    std::vector<ControlFrame*> group_;
    std::vector<bool> savedEnabled_;
    FrameFader gatewayFader_;
    ScreenTimer gatewayTimer_;
    std::int32_t savedGateway_ = -1;
    bool gatewayOpen_ = false;
    // The command line's game is being hosted: a failure ends the program.
    bool hostingCommandLineGame_ = false;
    std::vector<int> levels_{0};
    // The files the service still sends before the account screen: request number to kind.
    std::vector<std::pair<std::uint32_t, std::uint8_t>> onlineDownloads_;
    bool connectingOnline_ = false;
    // The login dialog logged the account in: the files lead to the service, not the account screen.
    bool loggedInOnline_ = false;
    int busy_ = 0;
    frontend::LoopbackGameHost host_{*this};
    LastReplayRow lastReplay_{*this};
    OnlineLoginRow onlineLogin_{*this, [this](const bool loggedIn, const char* const messageString) {
                                    OnOnlineLoginFinished(loggedIn, messageString);
                                }};
    frontend::GatewayList gateways_;
};

// The creator of the gateway list's definition.
void RegisterMainMenuFrames();
// The command line's map could not start a game: taken (and cleared) by the start-up, which
// then ends with an error naming the map.
bool TakeCommandLineStartFailure();
// A file named on the command line is a replay by its extension.
bool IsReplayFileName(const std::string& file);

}  // namespace tessera
