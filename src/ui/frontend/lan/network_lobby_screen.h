#pragma once
// The lobby of a network game between its creation or join and its start: the player slots of
// the game's setup model, the map and the settings, the game's name and a chat. The host starts
// the game when the slots allow it; every participant then sees a countdown in the chat (the
// host tells the others it began), near its end nobody can leave and the slots are frozen, and
// at its end the host asks the session to start. Leaving tells the session to leave the game,
// whose left event brings back the row the opening screen chose.

#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/lan/lobby_rules.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class GameSettingsSummary;
class MapInfoPanelFrame;
class SetupSlotPanel;
class TextAreaFrame;
class TextFrame;

class NetworkLobbyScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kStart = kFirstScreenHandler,
        kLeave,
        kSendChat,
        kEscape,
        kChatReceived,
        kCountdownBegun,
        kPlayerJoined,
        kPlayerLeft,
        kSetupChanged,
    };
    // The direct player messages of the lobby: a chat line, and the host's word that the
    // countdown began.
    static constexpr std::uint8_t kChatMessage = 16;
    static constexpr std::uint8_t kCountdownMessage = 20;

    explicit NetworkLobbyScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // The host's Start: false (a popup says why) when the slots refuse it or this is no host.
    bool RequestStart();
    // Sends the line to every other player and shows it; false when nothing is left to send.
    bool SendChat(const std::string& line);
    // A line in the chat area, as it was shown.
    const std::string& lastChatLine() const { return lastLine_; }
    bool counting() const { return counting_; }
    bool leaveLocked() const { return leaveLocked_; }
    SetupSlotPanel* slotPanel() const { return slotPanel_; }
    // One step of the countdown, as the step's time passing runs it.
    void StepCountdown();

  protected:
    ~NetworkLobbyScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;

  private:
    void Register(bool on);
    void BeginCountdown();
    void AppendLine(const std::string& line);
    void OnChat(platform::objects::Event* event);
    void OnPlayerNotice(platform::objects::Event* event, bool joined);
    void RefreshPanels();
    void Leave();
    std::string PlayerName(std::uint8_t player) const;

    int record_ = 0;
    SetupSlotPanel* slotPanel_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsSummary* settings_ = nullptr;
    TextAreaFrame* chat_ = nullptr;
    EditBoxFrame* entry_ = nullptr;
    TextFrame* gameName_ = nullptr;
    LayoutFrame* hostFrame_ = nullptr;
    ControlFrame* start_ = nullptr;
    ControlFrame* leave_ = nullptr;
    platform::objects::RefPtr<LayoutFrame> slotFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
    frontend::LobbyCountdown countdown_;
    bool counting_ = false;
    bool leaveLocked_ = false;
    bool registered_ = false;
    std::uint32_t nextStepMs_ = 0;
    std::string lastLine_;
};

}  // namespace tessera
