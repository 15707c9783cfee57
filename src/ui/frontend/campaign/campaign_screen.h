#pragma once
// The campaign screen: the five campaigns as buttons (those the profile does not offer hidden),
// and for the chosen one its title, description and list of missions and movies. A mission
// starts as a game on the loopback provider at the difficulty of the screen's popup; after it the
// front end comes back here, to the same campaign's missions.

#include <array>
#include <cstdint>
#include <string>

#include "platform/objects/ref_object.h"
#include "ui/frontend/campaign/campaign_missions.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/menus/screen_timer.h"
#include "ui/frontend/start/loopback_game_host.h"
#include "ui/game/frame_fader.h"

namespace tessera {

class ControlFrame;
class KeyValueStore;
class ModelFrame;
class PopupMenuFrame;
class SceneModelInstance;
class TextFrame;

// The campaign whose missions the screen shows when entered: 0..4, 5 the campaign list, 6 when
// the screen was left (its next entry shows the list). With a current profile 0..4 also become
// the profile's current campaign.
inline constexpr int kCampaignListShown = 5;
inline constexpr int kCampaignScreenLeft = 6;
int GetCampaignShown();
void SetCampaignShown(int value);

class CampaignScreen final : public FrontEndScreen, public frontend::LoopbackGameHost::Client {
  public:
    enum Handler : std::int32_t {
        kBackHandler = kFirstScreenHandler,
        kConfirmAnswer,
        kFirstCampaignHandler,
        kFirstMissionHandler = kFirstCampaignHandler + frontend::kCampaignCount,
        kLastMissionHandler = kFirstMissionHandler + frontend::kMissionSlots - 1,
        // The crest's Birth before a mission starts, before the campaign changes; the panel's fade
        // out and in; the crest's Death before the screen is left.
        kMissionAnimated,
        kCampaignAnimated,
        kPanelFadedOut,
        kPanelFadedIn,
        kLeaveAnimatedHandler,
    };
    static constexpr const char* kMapFolderFormat = "campaign\\%s";

    explicit CampaignScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // Shows campaign c's missions (0..4) or the campaign list (5), or leaves (6, 6): the shown
    // panel fades out, the crest plays its Birth when the campaign changes, then the campaign's
    // scene and its panel come in. Controls and keys are held until the panel has faded in.
    void Choose(int campaign, int shown);
    // As a click on the mission slot: the crest's Birth plays, then the slot's entry starts.
    void SelectMission(int slot);
    // A transition runs: controls are disabled and keys are off.
    bool busy() const { return busy_; }
    // Starts the mission slot's entry at once: a map hosts its game, a movie plays from the front
    // end (the screen comes back after it).
    bool StartSlot(int slot);
    // Hosts the mission's map at the difficulty; false (a popup says why) when it cannot.
    bool StartMission(const std::string& mapName, int difficulty);
    bool missionsShown() const { return missionsShown_; }
    // The campaign whose backdrop shows; -1 before one is chosen and after the screen is left.
    int backdropCampaign() const { return backdropCampaign_; }
    ModelFrame* backdrop() const { return backdrop_; }
    int shownCampaign() const { return shown_; }
    const frontend::CampaignMissions& missions() const { return missions_; }
    PopupMenuFrame* difficultyPopup() const { return difficulty_; }
    // The difficulty the popup stands for, stored into the profile too.
    int StoreDifficulty();
    std::uint32_t lastSettings() const { return lastSettings_; }

  protected:
    ~CampaignScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;
    void FinishLeaving(int row) override;

  private:
    void AskOrChoose(int campaign);
    // The crest plays the token; answers its length in seconds.
    float PlayModel(std::uint32_t token);
    void FadeOutShown(std::int32_t notify);
    // The Back button and the panel for the shown value come in; the fade-in's end frees the screen.
    void ShowPanelFor(int shown);
    // After the crest's Birth: leave, play the opening, start the start map, or bring the campaign in.
    void Transition();
    void StartSelected();
    // The campaign's scene, ambience and shown panel come (back) in with the crest's Death.
    void ComeBack();
    void ShowCampaignList();
    void ShowMissions(int campaign);
    // The number of the shown campaign's mission that plays the map; -1 when none does.
    int MissionOfMap(const std::string& mapName) const;
    void OnHostedGameReady() override;
    void OnHostedGameFailed(const char* stringName) override;
    void SetBusy(bool on);
    // True when the step is put off for a moment while sounds are busy.
    bool WaitForSounds(std::int32_t handler);
    void Leave(int row);
    // The campaign's backdrop with its fog and ambience replaces the menus' scene; nothing when it
    // shows already.
    void ShowBackdrop(int campaign);
    // The menus' scene comes back.
    void HideBackdrop();

    platform::objects::RefPtr<KeyValueStore> file_;
    ControlFrame* back_ = nullptr;
    LayoutFrame* campaignPanel_ = nullptr;
    LayoutFrame* missionPanel_ = nullptr;
    TextFrame* title_ = nullptr;
    TextFrame* description_ = nullptr;
    PopupMenuFrame* difficulty_ = nullptr;
    ModelFrame* backdrop_ = nullptr;
    ModelFrame* model_ = nullptr;
    platform::objects::RefPtr<SceneModelInstance> modelInstance_;
    FrameFader panelOut_;
    FrameFader backOut_;
    FrameFader panelIn_;
    FrameFader backIn_;
    ScreenTimer timer_;
    int chosen_ = 0;
    int selected_ = -1;
    // The shown panel has faded out for a change or a start.
    bool panelsOut_ = false;
    int backdropCampaign_ = -1;
    // The row's own audio comes after the screen is made: the campaign's ambience goes on again.
    bool ambienceAfterEntry_ = true;
    std::array<ControlFrame*, frontend::kCampaignCount> campaignButtons_{};
    std::array<LayoutFrame*, frontend::kCampaignCount> campaignFrames_{};
    struct Slot {
        platform::objects::RefPtr<LayoutFrame> frame;
        ControlFrame* mission = nullptr;
        ControlFrame* movie = nullptr;
        TextFrame* title = nullptr;
        TextFrame* subtitle = nullptr;
    };
    std::array<Slot, frontend::kMissionSlots> slots_{};
    frontend::CampaignMissions missions_;
    bool missionsShown_ = false;
    int shown_ = kCampaignListShown;
    int waitingCampaign_ = -1;
    bool busy_ = false;
    std::uint32_t lastSettings_ = 0;
    int hostedMission_ = -1;
    int soundWaits_ = 0;
    frontend::LoopbackGameHost host_{*this};
};

}  // namespace tessera
