/*
 * Runs the campaign screen: a list of campaigns, the missions of one of them, and the steps that
 * fade and animate between the two, play a movie or host a mission. Clicks, the Escape key, timers
 * and finished fades all arrive as numbers in OnScreenEvent. A choice stores its target in
 * members, locks input through SetBusy and starts a timer or a fade; PreDraw polls these, and
 * their events run the next step. A change of panel ends in ShowPanelFor, whose finished fade-in
 * unlocks input again. Progress lives in the current profile of the store, while the value of
 * which panel was shown outlives the screen object, so a return from a game or movie lands in the
 * same campaign.
 */
#include "ui/frontend/campaign/campaign_screen.h"

#include <cstdio>

#include "base/game_constants.h"
#include "base/key_value_file.h"
#include "model/scene_camera_elements.h"
#include "model/scene_model_instance.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/campaign/campaign_mission_result.h"
#include "ui/frontend/campaign/campaign_names.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_audio.h"
#include "ui/frontend/movies/front_end_movies.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = campaign_names;
namespace keys = frontend::campaign_keys;
using frontend::GetCampaignProgressStore;
using platform::objects::Event;

constexpr std::size_t kTextSize = 512;
constexpr FramePoint kPointTop = 1;
// The backdrop is seen through its model's camera and drawn in both passes, as the menus' scene.
constexpr int kBackdropCamera = 0;
constexpr std::uint32_t kBackdropStateBits = 1 | 2;
constexpr std::uint32_t kQueueBehind = 1;
// A mission start or a campaign change waits in these steps while sounds fade, at most 5 seconds.
constexpr float kSoundWaitSeconds = 0.1f;
constexpr int kMaxSoundWaits = 50;

// Kept outside the class because the screen is deleted when the front end switches rows. It holds
// a campaign index or one of the markers for the list and for a screen that was left;
// LoadFromDefinition picks its way in by it.
int gCampaignShown = kCampaignScreenLeft;

std::string DefinitionText(const char* const name) {
    return DefinitionTextOr(name, name, kTextSize);
}

// The index is used unchecked, so callers must pass 0 to 4.
std::string CampaignFrameName(const char* const pattern, const int campaign) {
    return frontend::WithName(pattern, keys::kSections[campaign]);
}

}  // namespace

int GetCampaignShown() {
    return gCampaignShown;
}

// The value itself is stored in every case, but only a real campaign index reaches the profile and
// its file. Showing the list or leaving therefore keeps the campaign played last. Choose relies on
// the Save here for changes its callers made to the profile just before.
void SetCampaignShown(const int value) {
    gCampaignShown = value;
    frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    if (profile != nullptr && value >= 0 && value < frontend::kCampaignCount) {
        profile->SetCurrentCampaign(value);
        GetCampaignProgressStore().Save();
    }
}

CampaignScreen::CampaignScreen(Frame* const parent) : FrontEndScreen(parent, kTokenSinglePlayer) {
    file_ = CreateKeyValueStore();
    file_->Load(keys::kFileName);
}

// Leave has unregistered the screen already when it went out the usual way; this covers a screen
// destroyed without passing through Leave.
CampaignScreen::~CampaignScreen() {
    FrameRegistry::Unregister(this);
}

// Finds and wires the frames, then chooses how to enter. A missing required frame answers false
// before the screen is registered for keys and before SetBusy, which uses the buttons and slots
// without checking them.
bool CampaignScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    NetResetProvider();
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    campaignPanel_ = FindNamedFrame<LayoutFrame>(names::kCampaignPanel, context);
    missionPanel_ = FindNamedFrame<LayoutFrame>(names::kMissionPanel, context);
    title_ = FindNamedFrame<TextFrame>(names::kTitleText, context);
    description_ = FindNamedFrame<TextFrame>(names::kDescriptionText, context);
    difficulty_ = FindNamedFrame<PopupMenuFrame>(names::kDifficultyPopup, context);
    backdrop_ = FindNamedFrame<ModelFrame>(names::kBackdropFrame, context);
    model_ = FindNamedFrame<ModelFrame>(names::kModelFrame, context);
    auto* const slotArea = FindNamedFrame<LayoutFrame>(names::kMissionSlotArea, context);
    if (back_ == nullptr || campaignPanel_ == nullptr || missionPanel_ == nullptr || title_ == nullptr ||
        description_ == nullptr || difficulty_ == nullptr || slotArea == nullptr || backdrop_ == nullptr ||
        model_ == nullptr)
        return false;
    // Behind the panels, and clicks pass through it.
    backdrop_->SetOwnStyle(kFrameStyleMouseTransparent);
    backdrop_->AddStyle(kFrameStyleMouseTransparent);
    backdrop_->Hide();
    model_->SetOwnStyle(kFrameStyleMouseTransparent);
    model_->AddStyle(kFrameStyleMouseTransparent);
    modelInstance_ = ModelFromIniKey(names::kModelKey, screen_names::kIniSection, GetAnimTokenTable());
    model_->SetModel(modelInstance_.Get(), kBackdropCamera);
    back_->SetHandler(kControlClickEvent, this, kBackHandler, true);
    for (int c = 0; c < frontend::kCampaignCount; ++c) {
        campaignButtons_[c] =
            FindNamedFrame<ControlFrame>(CampaignFrameName(names::kCampaignButtonPattern, c), context);
        campaignFrames_[c] =
            FindNamedFrame<LayoutFrame>(CampaignFrameName(names::kCampaignFramePattern, c), context);
        if (campaignButtons_[c] == nullptr || campaignFrames_[c] == nullptr) return false;
        // The campaign index is packed into the event number, and OnScreenEvent subtracts
        // kFirstCampaignHandler to get it back.
        campaignButtons_[c]->SetHandler(kControlClickEvent, this, kFirstCampaignHandler + c, true);
        // The label is optional: without it, or without a name in the campaign file, the screen
        // still loads.
        if (auto* const label =
                FindNamedFrame<TextFrame>(CampaignFrameName(names::kCampaignLabelPattern, c), context)) {
            char text[kTextSize];
            if (file_->GetText(keys::kSections[c], keys::kNameKey, text, sizeof text)) label->SetText(text);
        }
    }
    // Each slot hangs below the one before by that one's height: with a height of 0.05 the offsets
    // are 0, -0.05 and -0.10.
    float y = 0.0f;
    for (int n = 0; n < frontend::kMissionSlots; ++n) {
        Slot& slot = slots_[static_cast<std::size_t>(n)];
        // The slot number serves as the lookup context, so the same frame names can be found once
        // per slot below.
        slot.frame = CreateFrameFromDefinition(names::kMissionSlotDefinition, slotArea, 0, n);
        slot.mission = FindNamedFrame<ControlFrame>(names::kMissionButton, n);
        slot.movie = FindNamedFrame<ControlFrame>(names::kMovieButton, n);
        slot.title = FindNamedFrame<TextFrame>(names::kMissionTitle, n);
        slot.subtitle = FindNamedFrame<TextFrame>(names::kMissionSubtitle, n);
        if (slot.frame.Get() == nullptr || slot.mission == nullptr || slot.movie == nullptr ||
            slot.title == nullptr || slot.subtitle == nullptr)
            return false;
        // Both buttons of a slot raise the same event. ShowMissions lets one of them show at a
        // time, and StartSlot decides by the entry's kind whether a map or a movie starts.
        slot.mission->SetHandler(kControlClickEvent, this, kFirstMissionHandler + n, true);
        slot.movie->SetHandler(kControlClickEvent, this, kFirstMissionHandler + n, true);
        SetFramePoint(*slot.frame, kPointTop, *slotArea, kPointTop, 0.0f, y, true);
        y -= slot.frame->GetHeight();
        slot.frame->Hide();
    }
    MenuFrame* const items = difficulty_->GetMenuPart();
    items->ClearItems();
    items->AddItem(DefinitionText(names::kDifficultyStrings[0]).c_str(), 0);
    items->AddItem(DefinitionText(names::kDifficultyStrings[1]).c_str(), 1);
    const frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    // Item 1 is selected for difficulty 2; any other value, or no profile, selects item 0.
    difficulty_->SelectItem(profile != nullptr && profile->GetDifficulty() == 2 ? 1 : 0, false);
    campaignPanel_->Hide();
    missionPanel_->Hide();
    FrameRegistry::Register(this, kKeyEscape);
    // The pillars sink and stay out of sight: the campaigns show scenes of their own.
    const std::uint32_t sink = kTokenDeath;
    const std::uint32_t away[2] = {kTokenStand, kTokenAlternate};
    Enter({&sink, 1}, away);
    for (int c = 0; c < frontend::kCampaignCount; ++c)
        SetFrameShown(campaignFrames_[c], profile != nullptr && profile->IsEnabled(c));
    const int current = profile != nullptr ? profile->GetCurrentCampaign() : 0;
    if (gCampaignShown == kCampaignScreenLeft) {
        Choose(current, kCampaignListShown);
    } else {
        // Back from a mission or a movie: straight into the campaign, its crest standing.
        PlayModel(kTokenStand);
        // Both panels are hidden, so there is nothing to fade out and Choose is not used. Its
        // members are set by hand, and the very short timer leaves Transition to a later PreDraw
        // instead of running it inside the load, where it could already start a movie or a
        // mission.
        chosen_ = current;
        shown_ = gCampaignShown;
        SetBusy(true);
        timer_.Start(0.001f, kCampaignAnimated);
    }
    return true;
}

// Answers the length of the animation, which callers hand to the timer. Without a model it is 0,
// so the step that follows still comes.
float CampaignScreen::PlayModel(const std::uint32_t token) {
    if (modelInstance_.Get() == nullptr) return 0.0f;
    return modelInstance_->PlayAnimationTokens(&token, 1, 0);
}

// Fades out whichever panel missionsShown_ names, together with the Back button. A notify of 0
// means that no event follows, as when a timer drives the next step. With no fade time the event
// is raised inside this call, so callers must have set chosen_, shown_ and the busy state before
// it.
void CampaignScreen::FadeOutShown(const std::int32_t notify) {
    panelsOut_ = true;
    LayoutFrame* const panel = missionsShown_ ? missionPanel_ : campaignPanel_;
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        panel->SetAlpha(0, true);
        back_->SetAlpha(0, true);
        if (notify != 0) OnScreenEvent(notify, nullptr);
        return;
    }
    panelOut_.FadeOut(panel, fade, this, notify);
    // Passes 0 so that the pair of fades reports once, through the panel.
    backOut_.FadeOut(back_, fade, this, 0);
}

// Brings in the missions for 0 to 4 and the list for any other value, then fades the panel from
// clear to opaque. Input stays locked until kPanelFadedIn, which comes at once when there is no
// fade time.
void CampaignScreen::ShowPanelFor(const int shown) {
    panelsOut_ = false;
    back_->Show();
    if (shown < 0 || shown >= frontend::kCampaignCount) {
        ShowCampaignList();
    } else {
        ShowMissions(shown);
    }
    // Read only now, since the calls above change missionsShown_; without a profile ShowMissions
    // falls back to the list.
    LayoutFrame* const panel = missionsShown_ ? missionPanel_ : campaignPanel_;
    panel->SetAlpha(0, true);
    back_->SetAlpha(0, true);
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        panel->SetAlpha(255, true);
        back_->SetAlpha(255, true);
        OnScreenEvent(kPanelFadedIn, nullptr);
        return;
    }
    panelIn_.FadeIn(panel, fade, this, kPanelFadedIn);
    backIn_.FadeIn(back_, fade, this, 0);
}

// The first argument says whose scene stands behind the panels, the second which panel is to show.
// Choose(2, 2) opens the missions of campaign 2, while Choose(2, kCampaignListShown) shows the
// list before that campaign's scene. All members are set before any fade starts, because a fade of
// no length runs the following steps within this call.
void CampaignScreen::Choose(const int campaign, const int shown) {
    SetCampaignShown(shown);
    chosen_ = campaign;
    shown_ = shown;
    SetBusy(true);
    const frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    // A waiting start map is started by Transition, so opening such a campaign takes the longer
    // way even when its scene is already up.
    if (campaign == backdropCampaign_ &&
        (shown == kCampaignListShown || profile == nullptr || !profile->HasStartMap(campaign))) {
        // The campaign's scene stays: only the panels change.
        FadeOutShown(kPanelFadedOut);
        return;
    }
    const float margin = GetGameConstFloat(screen_names::kConstSection, names::kAnimationMarginKey);
    // The timer carries this way on, so the fade below is told to report nothing; two events would
    // run the next step twice.
    timer_.Start(PlayModel(kTokenBirth) + margin, kCampaignAnimated);
    FadeOutShown(0);
    ClearScreenAmbience(true);
}

// Runs once the crest's animation is over and sounds have settled. It either leaves the screen,
// hands over to an opening movie or a start map, or brings a panel back in.
void CampaignScreen::Transition() {
    if (chosen_ == kCampaignScreenLeft) {
        HideBackdrop();
        if (ScreenManager* const screens = FindScreenManager()) {
            const std::uint32_t birth = kTokenBirth;
            for (const int frame : {1, 2}) screens->PlayBackgroundAnimation(frame, &birth, 1, 0, nullptr, 0);
        }
        campaignPanel_->Hide();
        missionPanel_->Hide();
        back_->Hide();
        missionsShown_ = false;
        // Leaving waits for this animation; the timer's event then calls Leave.
        timer_.Start(PlayModel(kTokenDeath), kLeaveAnimatedHandler);
        return;
    }
    const int shown = shown_;
    // No panel shows now: a start that fails brings it in, once.
    panelsOut_ = true;
    frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    if (profile != nullptr && shown >= 0 && shown < frontend::kCampaignCount) {
        // The opening movie plays once: the front end comes back to this campaign after it. One
        // that cannot be played counts as seen too (a message said so).
        if (file_->FindValue(keys::kSections[shown], keys::kOpeningKey) != nullptr &&
            !profile->IsOpeningSeen(shown)) {
            StoreDifficulty();
            // Marked and saved before the movie starts, because coming back from it runs
            // Transition again for the same campaign and would otherwise play it over and over.
            profile->SetOpeningSeen(shown, true);
            GetCampaignProgressStore().Save();
            if (frontend::PlayMovieFromFrontEnd(CampaignFrameName(keys::kOpeningMovieFormat, shown))) return;
        }
        if (profile->HasStartMap(shown)) {
            // Cleared and saved before the start, so the map is started by itself once, whether or
            // not the start succeeds.
            profile->Store(shown, false);
            GetCampaignProgressStore().Save();
            char map[kTextSize];
            if (file_->GetText(keys::kSections[shown], keys::kStartMapKey, map, sizeof map) &&
                StartMission(map, profile->GetDifficulty()))
                return;
        }
    }
    // A missing map leaves panelsOut_ set, and the panel is brought back here. A host that failed
    // at once has gone through OnHostedGameFailed, where ComeBack cleared the flag, and a second
    // fade-in is avoided.
    if (panelsOut_) ComeBack();
}

void CampaignScreen::ShowBackdrop(const int campaign) {
    if (campaign < 0 || campaign >= frontend::kCampaignCount) return;
    // The scene already up is kept, so its birth animation does not start over. The ambience is
    // not touched on this way out, which is why ComeBack sets it itself.
    if (campaign == backdropCampaign_) return;
    backdropCampaign_ = campaign;
    if (ScreenManager* const screens = FindScreenManager()) screens->ShowBackgroundFrames(0, false);
    const char* const section = keys::kSections[campaign];
    const platform::objects::RefPtr<SceneModelInstance> instance =
        ModelFromIniKey(frontend::WithName(keys::kBackdropModelFormat, section).c_str(),
                        screen_names::kIniSection, GetAnimTokenTable());
    backdrop_->SetModel(instance.Get(), kBackdropCamera);
    backdrop_->SetForcedStateBits(kBackdropStateBits);
    const platform::objects::RefPtr<SceneFog> fog =
        BackdropFog(frontend::WithName(keys::kBackdropFogFormat, section).c_str());
    backdrop_->SetSceneObject(fog.Get(), kBackdropFogSlot);
    const std::uint32_t birth = kTokenBirth;
    const std::uint32_t stand = kTokenStand;
    // The stand animation is queued behind the birth, so the scene rises once and then stays.
    instance->PlayAnimationTokens(&birth, 1, 0);
    instance->PlayAnimationTokens(&stand, 1, kQueueBehind);
    instance->Advance(0.0f);
    backdrop_->Show();
    SetScreenAmbience(keys::kAmbiences[campaign]);
}

void CampaignScreen::HideBackdrop() {
    // Forgetting the campaign matters as much as hiding the frame: with the old index kept,
    // ShowBackdrop would take the scene for shown and return early.
    backdropCampaign_ = -1;
    backdrop_->Hide();
    backdrop_->SetModel(nullptr, kNoModelCamera);
    if (ScreenManager* const screens = FindScreenManager())
        screens->ShowBackgroundFrames(kAllBackgroundFrames, true);
}

void CampaignScreen::ShowCampaignList() {
    missionPanel_->Hide();
    campaignPanel_->Show();
    // This flag decides which panel the next fade works on and whether Back returns to the list or
    // leaves the screen.
    missionsShown_ = false;
}

void CampaignScreen::ShowMissions(const int campaign) {
    const frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    if (profile == nullptr) {
        ShowCampaignList();
        return;
    }
    // Kept in a member because StartSlot reads the kind and name of the clicked slot from it after
    // the animation.
    missions_ = frontend::FillCampaignMissions(*file_, campaign, *profile);
    title_->SetText(missions_.title.c_str());
    description_->SetText(missions_.description.c_str());
    for (int n = 0; n < frontend::kMissionSlots; ++n) {
        Slot& slot = slots_[static_cast<std::size_t>(n)];
        const frontend::MissionEntry& entry = missions_.slots[static_cast<std::size_t>(n)];
        SetFrameShown(slot.frame.Get(), entry.kind != frontend::MissionKind::kEmpty);
        SetFrameShown(slot.mission, entry.kind == frontend::MissionKind::kMap);
        SetFrameShown(slot.movie, entry.kind == frontend::MissionKind::kMovie);
        slot.title->SetText(entry.title.c_str());
        slot.subtitle->SetText(entry.subtitle.c_str());
    }
    campaignPanel_->Hide();
    missionPanel_->Show();
    missionsShown_ = true;
}

// Campaign 0 opens without a question, and so does any campaign once the profile is confirmed.
// Otherwise the index waits in waitingCampaign_, since the popup's answer comes later as an event
// that carries no campaign.
void CampaignScreen::AskOrChoose(const int campaign) {
    frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    if (campaign == 0 || (profile != nullptr && profile->IsConfirmed())) {
        if (profile != nullptr) profile->SetCurrentCampaign(campaign);
        Choose(campaign, campaign);
        return;
    }
    waitingCampaign_ = campaign;
    ShowMessagePopup(kPopupLayoutTwo, DefinitionText(names::kConfirmString).c_str(), kConfirmAnswer, this, 2,
                     4, true);
}

// Takes the popup's choice over into the profile just before a movie or mission starts; until then
// it lives in the popup alone. The value is returned too, so a mission can start without a
// profile.
int CampaignScreen::StoreDifficulty() {
    const int difficulty = frontend::DifficultyOfPopupItem(difficulty_->selectedIndex());
    if (frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current()) {
        profile->SetDifficulty(difficulty);
        GetCampaignProgressStore().Save();
    }
    return difficulty;
}

// False means that nothing was started, an empty slot included, and StartSelected then brings the
// missions back.
bool CampaignScreen::StartSlot(const int slot) {
    if (slot < 0 || slot >= frontend::kMissionSlots) return false;
    const int difficulty = StoreDifficulty();
    const frontend::MissionEntry& entry = missions_.slots[static_cast<std::size_t>(slot)];
    if (entry.kind == frontend::MissionKind::kMap) return StartMission(entry.name, difficulty);
    return entry.kind == frontend::MissionKind::kMovie && frontend::PlayMovieFromFrontEnd(entry.name);
}

// True means that hosting has begun, not that the game is ready: the outcome arrives through
// OnHostedGameReady or OnHostedGameFailed. On false a message has been shown, unless the screen
// was already leaving.
bool CampaignScreen::StartMission(const std::string& mapName, const int difficulty) {
    if (leaving()) return false;
    const std::string path = frontend::WithName(kMapFolderFormat, mapName).substr(0, 259);
    if (!MapFileOpens(path)) {
        ShowMessagePopup(kPopupLayoutOk, DefinitionText(names::kMapMissingString).c_str(), 0, nullptr, 0, 4,
                         true);
        return false;
    }
    const frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
    frontend::HostedGameRequest request;
    request.name = DefinitionText(names::kGameNameString).substr(0, 31);
    request.mapPath = path;
    request.gameFlags = 1;
    request.speed = 2;
    request.settings = frontend::CampaignSettingsFlags(difficulty);
    // A profile's name is used whole, as the store takes at most 15 characters; only the fallback
    // text is cut.
    request.hostName = profile != nullptr && !profile->GetName().empty()
                           ? profile->GetName()
                           : DefinitionText(names::kHostNameString).substr(0, 15);
    lastSettings_ = request.settings;
    // Looked up before hosting and kept for OnHostedGameReady, which no longer has the map's name.
    // It is -1 for a map that is not among the campaign's missions.
    hostedMission_ = MissionOfMap(mapName);
    SetBusy(true);
    if (!host_.Host(request)) {
        OnHostedGameFailed(names::kConnectFailedString);
        return false;
    }
    return true;
}

// Locks the screen and remembers the slot while the crest animates. The start itself follows in
// StartSelected, after kMissionAnimated and any wait for sounds.
void CampaignScreen::SelectMission(const int slot) {
    if (busy_ || leaving() || slot < 0 || slot >= frontend::kMissionSlots) return;
    selected_ = slot;
    StopScreenAmbience(false);
    SetBusy(true);
    timer_.Start(PlayModel(kTokenBirth), kMissionAnimated);
    FadeOutShown(0);
}

void CampaignScreen::StartSelected() {
    // A failed host has brought the missions back already.
    if (!StartSlot(selected_) && panelsOut_) ComeBack();
}

void CampaignScreen::ComeBack() {
    ShowBackdrop(chosen_);
    // SelectMission has stopped the ambience, and ShowBackdrop sets none when the scene is still
    // up, so it is started again here.
    if (backdropCampaign_ >= 0) SetScreenAmbience(keys::kAmbiences[backdropCampaign_]);
    // Must come before ShowPanelFor: without a fade time that call unlocks input itself, and
    // locking after it would leave the screen stuck.
    SetBusy(true);
    ShowPanelFor(shown_);
    PlayModel(kTokenDeath);
}

// Finds the mission by comparing the map's name, letter case included, with the map keys of the
// campaign shown. It looks at no more entries than there are slots, and the first match wins.
int CampaignScreen::MissionOfMap(const std::string& mapName) const {
    if (shown_ < 0 || shown_ >= frontend::kCampaignCount) return -1;
    const char* const section = keys::kSections[shown_];
    std::int32_t count = 0;
    file_->GetInt(section, keys::kMissionCountKey, count);
    for (int j = 0; j < count && j < frontend::kMissionSlots; ++j) {
        char key[64];
        std::snprintf(key, sizeof key, keys::kMissionMapFormat, j);
        char map[kTextSize];
        if (file_->GetText(section, key, map, sizeof map) && mapName == map) return j;
    }
    return -1;
}

void CampaignScreen::OnHostedGameReady() {
    // The mission's opponents are the map's computer players: they take their seats before the
    // launch turns the setup into the game's players.
    if (frontend::GameSetupModel* const live = frontend::GetSetupModel()) {
        for (std::uint32_t slot = 0; slot < live->SlotCount(); ++slot) {
            if (live->DefaultController(slot) == frontend::kControllerComputer)
                live->SetSlotState(slot, frontend::kSlotOccupied, frontend::kControllerComputer);
        }
    }
    // A start map outside the mission list has index -1 and is not noted.
    if (hostedMission_ >= 0) frontend::NoteCampaignMissionStarted(shown_, hostedMission_);
    // Set before leaving, so that the way back from the game leads to this row; the campaign to
    // open then comes from the value kept by SetCampaignShown.
    SetReturnScreenRow(kCampaignRow);
    Leave(kGameLaunchRow);
}

void CampaignScreen::OnHostedGameFailed(const char* const stringName) {
    // Started from the faded-out missions: they come back, and the screen is free once they have.
    if (panelsOut_) {
        ComeBack();
    } else {
        SetBusy(false);
    }
    ShowMessagePopup(kPopupLayoutOk, DefinitionText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

// True tells the caller to stop, because the same event will come again after 0.1 seconds. The
// count goes back to 0 when the wait ends, so the next step has its full 50 tries.
bool CampaignScreen::WaitForSounds(const std::int32_t handler) {
    // A sound that never settles must not hold the screen for ever.
    if (soundWaits_ < kMaxSoundWaits && IsSoundBusy()) {
        ++soundWaits_;
        timer_.Start(kSoundWaitSeconds, handler);
        return true;
    }
    soundWaits_ = 0;
    return false;
}

// Locks or frees the buttons and the keys together. The event handlers check busy_ as well, so a
// click or key that still gets through does not start a second step.
void CampaignScreen::SetBusy(const bool on) {
    busy_ = on;
    back_->SetEnabled(!on);
    for (ControlFrame* const button : campaignButtons_) button->SetEnabled(!on);
    for (Slot& slot : slots_) {
        slot.mission->SetEnabled(!on);
        slot.movie->SetEnabled(!on);
    }
    SetScreenKeyInput(!on);
}

// The guard lets the screen leave once; a second call, even with another row, does nothing. Keys
// are given up first, so Escape cannot reach a screen on its way out.
void CampaignScreen::Leave(const int row) {
    if (leaving()) return;
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

// For a game launch the base class's last step is skipped, so the row is not finished from here.
void CampaignScreen::FinishLeaving(const int row) {
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

// Moves the screen's steps on, so a waiting transition advances as the screen is drawn. The result
// is held in a local because the timer's event may delete the screen, and no member may be read
// after it.
bool CampaignScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (ambienceAfterEntry_ && backdropCampaign_ >= 0) SetScreenAmbience(keys::kAmbiences[backdropCampaign_]);
    ambienceAfterEntry_ = false;
    const bool drawn = FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
    panelOut_.Poll();
    backOut_.Poll();
    panelIn_.Poll();
    backIn_.Poll();
    // Last: leaving switches rows, which deletes the screen.
    if (const std::int32_t value = timer_.Poll(); value != ScreenTimer::kNone) OnScreenEvent(value, nullptr);
    return drawn;
}

int CampaignScreen::OnEvent(const std::int32_t value, Event* const event) {
    // The screen's own fade-in does not give keys back while a transition holds them.
    if (value == kEnterFaded && busy_) return 1;
    return FrontEndScreen::OnEvent(value, event);
}

// Escape takes the same way as the Back button: from the missions to the list, from the list out
// of the screen.
void CampaignScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy_ || leaving()) return;
    PlayInterfaceSoundA();
    OnScreenEvent(kBackHandler, nullptr);
}

// Turns every event into the next step. Events that come from the player are dropped while the
// screen is busy; the timer and fade events are not, since they arrive during that very state and
// are what ends it. Campaign and mission events are ranges, so kFirstMissionHandler + 2 means slot
// 2.
int CampaignScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    if (value >= kFirstCampaignHandler && value < kFirstMissionHandler) {
        if (busy_) return 1;
        PlayInterfaceSoundA();
        AskOrChoose(value - kFirstCampaignHandler);
        return 1;
    }
    if (value >= kFirstMissionHandler && value <= kLastMissionHandler) {
        if (busy_) return 1;
        PlayInterfaceSoundA();
        SelectMission(value - kFirstMissionHandler);
        return 1;
    }
    switch (value) {
        case kBackHandler:
            if (busy_) return 1;
            if (missionsShown_) {
                const frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current();
                Choose(profile != nullptr ? profile->GetCurrentCampaign() : 0, kCampaignListShown);
                return 1;
            }
            Choose(kCampaignScreenLeft, kCampaignScreenLeft);
            return 1;
        case kConfirmAnswer:
            // Only the answer 1 goes on; any other leaves the list as it was, with the question to
            // be asked again next time.
            if (event == nullptr || event->data != 1 || waitingCampaign_ < 0) return 1;
            if (frontend::CampaignProgress* const profile = GetCampaignProgressStore().Current()) {
                // Set before Choose, whose call to SetCampaignShown writes the profile to the
                // file.
                profile->SetConfirmed(true);
                profile->SetCurrentCampaign(waitingCampaign_);
            }
            Choose(waitingCampaign_, waitingCampaign_);
            return 1;
        case kMissionAnimated:
            // Passes its own event number, so each repeat of the timer comes back to this case
            // until the sounds are done.
            if (WaitForSounds(kMissionAnimated)) return 1;
            StartSelected();
            return 1;
        case kCampaignAnimated:
            if (WaitForSounds(kCampaignAnimated)) return 1;
            Transition();
            return 1;
        case kPanelFadedOut:
            ShowPanelFor(shown_);
            return 1;
        case kPanelFadedIn:
            SetBusy(false);
            return 1;
        case kLeaveAnimatedHandler:
            Leave(kSinglePlayerRow);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
