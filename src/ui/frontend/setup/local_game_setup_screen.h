#pragma once
// The local game setup: a map from the map list, the player slots of that map (who plays each
// seat: the player, a computer, nobody) and the game settings, then Create hosts the game on the
// loopback provider. The slots are set up on a preview of the map's setup, built once the map
// selection has rested for 300 milliseconds (or at once by Create); when the session has made the
// game, the preview's choices become the game's setup before it starts. After the game the front
// end returns here.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/menus/screen_timer.h"
#include "ui/frontend/setup/setup_session.h"
#include "ui/frontend/setup/setup_slot_list.h"
#include "ui/frontend/start/loopback_game_host.h"

namespace tessera {

class ControlFrame;
class GameSettingsPanel;
class MapInfoPanelFrame;
class SetupSlotPanel;

namespace frontend {
class FileListFrame;
class GameSetupModel;

// The wait before a selected map's preview is built.
class PendingMapPreview {
  public:
    static constexpr std::uint32_t kRestMs = 300;
    void Select(std::string path, std::uint32_t now) {
        path_ = std::move(path);
        selectedAt_ = now;
    }
    void Clear() { path_.clear(); }
    bool pending() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // The path once the selection has rested long enough (and no longer pending); else empty.
    std::string TakeDue(std::uint32_t now);
    // The path at once, waited or not.
    std::string Take();

  private:
    std::string path_;
    std::uint32_t selectedAt_ = 0;
};

// The choices made on a preview become the live setup model's: every slot but the local
// player's takes the preview's state, team, colour and race. False when the two lists are not of
// one map (different slot counts).
bool ApplySlotChoices(const SetupSlotList& choices, GameSetupModel& live);

}  // namespace frontend

class LocalGameSetupScreen final : public FrontEndScreen, public frontend::LoopbackGameHost::Client {
  public:
    enum Handler : std::int32_t {
        kMapSelected = kFirstScreenHandler,
        kShowMapPage,
        kShowSettingsPage,
        kCreate,
        kCancel,
        // A page change: the old page has faded out, the pillar's two halves have played, the new
        // page has faded in.
        kPageFadedOut,
        kPageHalfway,
        kPageAnimated,
        kPageFadedIn,
    };

    explicit LocalGameSetupScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // Hosts the selected map with the preview's slots; false (a popup says why) when no map is
    // selected or the map cannot be opened or hosted.
    bool Create();
    // The shown page fades out, the right pillar sinks and rises, the page fades in; controls and
    // keys are held meanwhile. Nothing for the page shown, or while the screen is busy.
    void ShowPage(int page);
    int page() const { return page_; }
    bool busy() const { return busy_; }
    frontend::FileListFrame* mapList() const { return mapList_; }
    SetupSlotPanel* slotPanel() const { return slotPanel_; }
    GameSettingsPanel* settingsPanel() const { return settingsPanel_; }
    frontend::GameSetupModel* previewModel() const { return preview_.get(); }
    const frontend::PendingMapPreview& pendingMap() const { return pending_; }

  protected:
    ~LocalGameSetupScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;

  private:
    void OnMapSelected();
    void BuildPreview(const std::string& path);
    void ReleasePreview();
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;
    void SetBusy(bool on);
    // The right pillar's half of a page change; answers its length in seconds.
    float PlayPageAnimation(bool firstHalf);
    void OnPageStep(std::int32_t step);
    void Leave(int row);

    frontend::PendingMapPreview pending_;
    std::unique_ptr<frontend::SetupSession> previewSession_;
    std::unique_ptr<frontend::GameSetupModel> preview_;
    std::string previewPath_;
    platform::objects::RefPtr<LayoutFrame> mapListFrame_;
    platform::objects::RefPtr<LayoutFrame> slotPanelFrame_;
    platform::objects::RefPtr<LayoutFrame> mapInfoFrame_;
    platform::objects::RefPtr<LayoutFrame> settingsFrame_;
    frontend::FileListFrame* mapList_ = nullptr;
    SetupSlotPanel* slotPanel_ = nullptr;
    MapInfoPanelFrame* mapInfo_ = nullptr;
    GameSettingsPanel* settingsPanel_ = nullptr;
    LayoutFrame* pages_[2] = {};
    ControlFrame* pageButtons_[2] = {};
    ControlFrame* create_ = nullptr;
    ControlFrame* cancel_ = nullptr;
    int page_ = 0;
    int previousPage_ = 0;
    FrameFader pageFader_;
    ScreenTimer pageTimer_;
    bool busy_ = false;
    bool savedEnabled_[5] = {};
    frontend::SetupSlotList choices_;
    frontend::LoopbackGameHost host_{*this};
};

}  // namespace tessera
