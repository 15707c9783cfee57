#pragma once
// The local network's games: while it is shown the screen listens for the games other hosts
// announce and lists them, shows the selected game's host, speed, map and settings, and joins it
// under the name typed in its name box (kept as the network player name). Create leads to the
// create-game screen; a join that the host answers leads to the lobby, and after the game the
// front end comes back here.

#include <cstdint>
#include <memory>
#include <string>

#include "net/lan_discovery.h"
#include "platform/objects/ref_object.h"
#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/lan/lan_game_rows.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class GameSettingsSummary;
class MapInfoPanelFrame;
class TextFrame;

namespace frontend {
class ListBoxFrame;
}

// The registrations of the frames the local network's screens make by name.
void RegisterLanFrames();
// The UDP port games are announced on: option 37 when it names a port, else the default.
std::uint16_t LanDiscoveryPort();
// The network player name of option 43, and storing it (cut to 15 characters).
std::string LanPlayerName();
void SetLanPlayerName(const std::string& name);

class LanGameListScreen final : public FrontEndScreen, private LanGameBrowser::Listener {
  public:
    enum Handler : std::int32_t {
        kCreate = kFirstScreenHandler,
        kLoad,
        kJoin,
        kBack,
        kSelectionChanged,
        kJoinAnswered,
        kConnectFailed,
    };

    explicit LanGameListScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // Joins the selected game; false (a popup says why) when there is no name, no selected game,
    // the game is full or its description does not read.
    bool Join();
    const frontend::LanGameRows& rows() const { return rows_; }
    bool listing() const { return browser_.running(); }
    bool joining() const { return joining_; }
    // What the browser heard: for tests that feed the list without a network.
    LanGameBrowser& browser() { return browser_; }
    frontend::ListBoxFrame* list() const { return list_; }

  protected:
    ~LanGameListScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void OnGameAnnounced(const LanListedGame& game) override;
    void OnGameChanged(const LanListedGame& game) override;
    void OnGameGone(const LanListedGame& game) override;
    std::string TypedName() const;
    void SetListing(bool on);
    void RebuildList();
    void ShowDetails();
    void ClearDetails();
    void Refuse(const char* stringName);
    void SetBusy(bool on);
    void StopJoinWatch();
    void JoinFailed();
    void Leave(int row);

    LanGameBrowser browser_{*this};
    frontend::LanGameRows rows_;
    EditBoxFrame* nameBox_ = nullptr;
    frontend::ListBoxFrame* list_ = nullptr;
    TextFrame* hostText_ = nullptr;
    TextFrame* speedText_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsSummary* settings_ = nullptr;
    ControlFrame* buttons_[4] = {};
    ControlLock lock_;
    bool joining_ = false;
    bool rebuilding_ = false;
    platform::objects::RefPtr<LayoutFrame> listFrame_;
    platform::objects::RefPtr<LayoutFrame> mapFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
};

}  // namespace tessera
