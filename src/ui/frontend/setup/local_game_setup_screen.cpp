/*
 * Runs the setup screen of a local game, from choosing a map to launching. A selected path rests
 * in the pending preview until PreDraw finds it due; BuildPreview then fills a setup model of its
 * own, which the slot panel edits. Create copies that model's slots into choices_ and asks the
 * loopback host for the game, and the host's ready call writes the copy into the live setup before
 * leaving for the launch row. Page changes run as a chain of steps, driven by a fader and a timer
 * that PreDraw polls. Both hosting and page changes hold the screen through SetBusy, so they
 * cannot overlap.
 */
#include "ui/frontend/setup/local_game_setup_screen.h"

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "platform/app/application.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/local_setup_names.h"
#include "ui/frontend/setup/setup_slot_panel.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace frontend {
namespace {

// The preview's own session: this machine alone sets up the slots, as the host of a loopback
// game does, and nothing is sent anywhere.
class PreviewSetupSession final : public SetupSession {
  public:
    static constexpr std::uint8_t kLocalSlot = 1;
    bool MayEdit(int) override { return true; }
    bool IsHost(int) override { return true; }
    void StoreGameData(std::span<const std::uint8_t>, int) override {}
    void SetGroupSize(std::uint32_t) override {}
    void RefusePlayer(std::uint8_t, std::uint32_t) override {}
    void KickPlayer(std::uint8_t, std::uint32_t) override {}
    void ReportSetupError(std::uint32_t) override {}
    void SendToHost(std::uint8_t, std::uint8_t, int) override {}
    std::uint8_t LocalSlot(int) override { return kLocalSlot; }
    std::vector<std::uint8_t> LocalSessionInfo(int) override { return {}; }
    // Player and slot numbers are the same here, so player 1 sits in slot 1, the local slot.
    std::uint8_t SlotOfPlayer(std::uint8_t player, int) override { return player; }
    // Empty for every slot: the screen gives the slot panel its own name function in
    // LoadFromDefinition.
    std::string NameOfSlot(std::uint8_t, int) override { return {}; }
    std::uint32_t TickCount() override { return 0; }
    void Subscribe(platform::objects::EventListener&, const SessionSubscription&, int) override {}
    void Unsubscribe(platform::objects::EventListener&, const SessionSubscription&, int) override {}
    // The preview is not fed by path: BuildPreview reads the map's players itself and hands them
    // to the model.
    bool ApplyMapPath(const char*, int, GameDescription&, MapPlayers&) override { return false; }
    std::uint32_t MapKind(const char*) override { return 0; }
    void LeaveGame(std::uint32_t, int) override {}
};

bool IsHuman(const SetupSlotRecord& r) {
    return r.state == kSlotOccupied && r.controller == kControllerHuman;
}

}  // namespace

// The wait must exceed kRestMs: a path selected at 1000 is still held at 1300 and handed out at
// 1301. The unsigned subtraction stays right when the clock wraps: selected at 0xFFFFFF00 and
// asked at 0x40, the difference is 0x140, or 320, so the path is due.
std::string PendingMapPreview::TakeDue(const std::uint32_t now) {
    if (path_.empty() || now - selectedAt_ <= kRestMs) return {};
    return Take();
}

// Hands a path out once. A moved-from string has an unspecified value, so the clear is what makes
// pending() surely false afterwards.
std::string PendingMapPreview::Take() {
    std::string path = std::move(path_);
    path_.clear();
    return path;
}

// Nothing is changed when the slot counts differ, so a refused list leaves the live setup whole.
bool ApplySlotChoices(const SetupSlotList& choices, GameSetupModel& live) {
    if (choices.records.size() != live.SlotCount()) return false;
    for (std::uint32_t s = 0; s < live.SlotCount(); ++s) {
        const SetupSlotRecord& wanted = choices.records[s];
        // There are three cases. With a person in the seat on both sides, the live state stays and
        // team, colour and race carry over. With a person on neither side, the state carries over
        // too. With a person on one side alone, the slot is passed over, so a choice can neither
        // unseat a live person nor invent one.
        const bool liveHuman = IsHuman(live.List().records[s]);
        // The seats of people stay as the live game seated them; only their choices carry over.
        if (liveHuman != IsHuman(wanted)) {
            if (liveHuman || IsHuman(wanted)) continue;
        }
        if (!liveHuman) live.SetSlotState(s, wanted.state, wanted.controller);
        // A seat that is not to be occupied gets its state and no more; team, colour and race are
        // copied for occupied seats.
        if (wanted.state != kSlotOccupied) continue;
        live.SetTeam(s, wanted.team);
        // A record without a colour holds kNoColour, which is no colour to set; the live slot then
        // keeps the one it has.
        if (wanted.colour < kNoColour) live.SetColour(s, wanted.colour);
        live.SetRace(s, wanted.race);
    }
    return true;
}

}  // namespace frontend

namespace {

namespace names = local_setup_names;
using platform::objects::Event;

constexpr int kLiveRecord = 0;
// A page change plays on the right pillar only.
constexpr int kPagePillar = 2;
constexpr std::uint32_t kQueueBehind = 1;
constexpr std::size_t kTextSize = 260;
// Settings a local game does not offer: the observers' choice and the fourth check box.
constexpr int kDisabledSettings[] = {5, 3};

std::string DefinitionText(const char* const name, const char* const fallback) {
    return DefinitionTextOr(name, fallback, kTextSize);
}

// A missing profile and a profile with an empty name both fall back to the default text, cut to 15
// characters; a shorter text passes whole.
std::string LocalHostName() {
    const frontend::CampaignProgress* const profile = frontend::GetCampaignProgressStore().Current();
    if (profile != nullptr && !profile->GetName().empty()) return profile->GetName();
    return DefinitionText(names::kDefaultHostString, names::kDefaultHostName).substr(0, 15);
}

}  // namespace

LocalGameSetupScreen::LocalGameSetupScreen(Frame* const parent) : FrontEndScreen(parent, kTokenAttack) {
    // The pillars sink together before the next screen.
    SetLeaveFrames(kAllBackgroundFrames);
}

// The body runs before the members are destroyed, so the panel lets go of the model while it still
// exists. The panel is null when loading failed to create it. preview_ is declared after
// previewSession_ and so goes first, which keeps the session alive for the model that refers to
// it.
LocalGameSetupScreen::~LocalGameSetupScreen() {
    FrameRegistry::Unregister(this);
    if (slotPanel_ != nullptr) slotPanel_->Attach(nullptr);
}

bool LocalGameSetupScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    cancel_ = FindNamedFrame<ControlFrame>(names::kCancelButton, context);
    pages_[0] = FindNamedFrame<LayoutFrame>(names::kMapPage, context);
    pages_[1] = FindNamedFrame<LayoutFrame>(names::kSettingsPage, context);
    pageButtons_[0] = FindNamedFrame<ControlFrame>(names::kMapPageButton, context);
    pageButtons_[1] = FindNamedFrame<ControlFrame>(names::kSettingsPageButton, context);
    mapList_ = CreateUnderArea<frontend::FileListFrame>(names::kMapListDefinition, names::kMapListArea,
                                                        context, mapListFrame_);
    slotPanel_ = CreateUnderArea<SetupSlotPanel>(names::kSlotPanelDefinition, names::kSlotPanelArea, context,
                                                 slotPanelFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(names::kMapInfoDefinition, names::kMapInfoArea, context,
                                                  mapInfoFrame_);
    settingsPanel_ = CreateUnderArea<GameSettingsPanel>(names::kSettingsDefinition, names::kSettingsArea,
                                                        context, settingsFrame_);
    // The other methods use these pointers without testing them, so one missing part fails the
    // load here, before any handler or key is registered.
    if (create_ == nullptr || cancel_ == nullptr || pages_[0] == nullptr || pages_[1] == nullptr ||
        pageButtons_[0] == nullptr || pageButtons_[1] == nullptr || mapList_ == nullptr ||
        slotPanel_ == nullptr || mapInfo_ == nullptr || settingsPanel_ == nullptr)
        return false;
    NetResetProvider();
    create_->SetHandler(kControlClickEvent, this, kCreate, true);
    cancel_->SetHandler(kControlClickEvent, this, kCancel, true);
    // Each page's button shows the other page.
    pageButtons_[0]->SetHandler(kControlClickEvent, this, kShowSettingsPage, true);
    pageButtons_[1]->SetHandler(kControlClickEvent, this, kShowMapPage, true);
    for (const int setting : kDisabledSettings) settingsPanel_->EnableSetting(setting, false);
    slotPanel_->SetLocalPlayer(true, frontend::PreviewSetupSession::kLocalSlot);
    // The one person of a local game is this machine's player.
    slotPanel_->SetSlotNames([](const std::uint8_t slot) {
        return slot == frontend::PreviewSetupSession::kLocalSlot ? LocalHostName() : std::string();
    });
    // There is no model to show yet; BuildPreview shows the panel once it has attached one.
    slotPanel_->Hide();
    pages_[1]->Hide();
    pages_[0]->Show();
    page_ = 0;
    FrameRegistry::Register(this, kKeyEscape);
    // The screen shows once the pillars have risen.
    const std::uint32_t birth[2] = {kTokenAttack, kTokenBirth};
    const std::uint32_t stand[2] = {kTokenAttack, kTokenStand};
    Enter(birth, stand, true);
    // The list gets two of this screen's event values: kMapSelected leads to OnMapSelected, and
    // kCreate takes the same path as the create button.
    frontend::StartFileList(*mapList_, 0, *this, kMapSelected, kCreate);
    return true;
}

// The info panel follows the selection at once, while the preview waits. Each selection replaces
// the path and restarts the wait, so moving quickly down the list builds a preview just for the
// map where it stops.
void LocalGameSetupScreen::OnMapSelected() {
    if (mapList_->IsFileSelected()) {
        const std::string path = mapList_->GetSelectedPath();
        mapInfo_->SetMapPath(path.c_str());
        pending_.Select(path, platform::app::GetTimeMs());
        return;
    }
    mapInfo_->Clear();
    pending_.Clear();
    slotPanel_->Hide();
}

// Order matters: the panel points at the model and the model refers to the session, so each is let
// go before what it depends on.
void LocalGameSetupScreen::ReleasePreview() {
    slotPanel_->Attach(nullptr);
    preview_.reset();
    previewSession_.reset();
    previewPath_.clear();
}

// A map that does not open leaves the earlier preview and previewPath_ as they were, which is why
// Create compares paths before using the slots. A successful build starts from the map's own
// slots, so edits made on the previous preview are gone.
void LocalGameSetupScreen::BuildPreview(const std::string& path) {
    if (!MapFileOpens(path)) return;
    const frontend::MapPlayers players = frontend::ReadMapPlayers(path.c_str());
    ReleasePreview();
    previewSession_ = std::make_unique<frontend::PreviewSetupSession>();
    preview_ = std::make_unique<frontend::GameSetupModel>(*previewSession_, kLiveRecord);
    preview_->SetMode(frontend::kModeLocalLobby);
    preview_->SetMapPlayers(players);
    // The slots are filled before the panel is attached, so the panel's first refresh already
    // finds the map's seats. The settings flags are those of this moment.
    preview_->InitSlots(false, true, false, settingsPanel_->GetFlags());
    previewPath_ = path;
    slotPanel_->Attach(preview_.get());
    slotPanel_->Refresh();
    slotPanel_->Show();
}

// Drawing is the screen's clock: the resting selection, the page fade and the pillar timer advance
// from here. TakeDue gives a path up when it answers it, so a map is built once and not on each
// draw.
bool LocalGameSetupScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    const std::string due = pending_.TakeDue(platform::app::GetTimeMs());
    if (!due.empty()) BuildPreview(due);
    pageFader_.Poll();
    if (const std::int32_t step = pageTimer_.Poll(); step != ScreenTimer::kNone) OnPageStep(step);
    return FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
}

void LocalGameSetupScreen::SetBusy(const bool on) {
    ControlFrame* const controls[5] = {create_, cancel_, pageButtons_[0], pageButtons_[1], mapList_};
    // The guard protects savedEnabled_. A second hold would record the controls as disabled and
    // they would stay so after release. A release without a hold, as when Create finds the map
    // file missing, would restore states that were not saved for it.
    if (on == busy_) return;
    busy_ = on;
    for (std::size_t i = 0; i < 5; ++i) {
        if (on) {
            // Each control's own state is kept, so one that was already disabled before the hold
            // is still disabled after it.
            savedEnabled_[i] = controls[i]->IsEnabled();
            controls[i]->SetEnabled(false);
        } else {
            controls[i]->SetEnabled(savedEnabled_[i]);
        }
    }
    slotPanel_->EnableAllRows(!on);
    // Enabling treats all rows alike; the refresh then brings the panel back in line with the
    // preview's slots.
    if (!on && preview_ != nullptr) slotPanel_->Refresh();
    SetScreenKeyInput(!on);
}

bool LocalGameSetupScreen::Create() {
    if (busy_ || leaving()) return false;
    if (!mapList_->IsFileSelected()) {
        ShowMessagePopup(kPopupLayoutOk, DefinitionText(names::kNoMapString, names::kNoMapString).c_str(), 0,
                         nullptr, 0, 4, true);
        return false;
    }
    // Create does not wait for the rest time. Taking the path also stops PreDraw from building the
    // same preview again and losing the slot choices.
    if (pending_.pending()) BuildPreview(pending_.Take());
    const std::string path = mapList_->GetSelectedPath();
    if (!MapFileOpens(path)) {
        OnHostedGameFailed(names::kMapMissingString);
        return false;
    }
    // A preview of this very map is kept, with the player's edits. It is rebuilt when there is
    // none or when it belongs to another map, for instance when the newly selected file did not
    // open as its turn came and the older preview stayed.
    if (preview_ == nullptr || previewPath_ != path) BuildPreview(path);
    // Hosting finishes later, through the client calls, so the choices are kept in a member until
    // then. Without a preview the list is empty, and its count will not match a live setup that
    // has slots.
    choices_ = preview_ != nullptr ? preview_->List() : frontend::SetupSlotList{};
    frontend::HostedGameRequest request;
    request.name = DefinitionText(names::kGameNameString, names::kDefaultGameName).substr(0, 31);
    request.mapPath = path;
    request.gameFlags = 1;
    request.settings = settingsPanel_->GetFlags();
    request.hostName = LocalHostName();
    // Held before the host is asked, so a second Create stops at the busy test and a failure has a
    // hold to release.
    SetBusy(true);
    if (!host_.Host(request)) {
        // The provider refused it after all: the screen is usable again.
        OnHostedGameFailed(names::kConnectFailedString);
        return false;
    }
    return true;
}

void LocalGameSetupScreen::OnHostedGameReady() {
    // The game was set up on the map as the map says; the preview's choices replace that now,
    // before the launch turns the setup into the game's players.
    if (frontend::GameSetupModel* const live = frontend::GetSetupModel()) {
        // The answer is not needed: on a count mismatch the live setup stays as the map gave it,
        // and the game still launches. The screen is left without releasing the busy hold, so no
        // control comes back on the way out.
        frontend::ApplySlotChoices(choices_, *live);
        live->Publish();
    }
    SetReturnScreenRow(kLocalSetupRow);
    Leave(kGameLaunchRow);
}

// Serves both the host's failure call and Create's own early refusals, where the screen may not be
// held. The string's name doubles as the text when no definition gives one.
void LocalGameSetupScreen::OnHostedGameFailed(const char* const stringName) {
    SetBusy(false);
    ShowMessagePopup(kPopupLayoutOk, DefinitionText(stringName, stringName).c_str(), 0, nullptr, 0, 4, true);
}

void LocalGameSetupScreen::ShowPage(const int page) {
    if (page == page_ || page < 0 || page > 1 || busy_ || leaving()) return;
    SetBusy(true);
    SetScreenKeyInput(false);
    // page_ changes at the start, so page() answers the new page while the old one is still
    // fading; previousPage_ tells the first step which page to hide.
    previousPage_ = page_;
    page_ = page;
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        // With no fade time the step is run directly, so the rest of the chain is the same with or
        // without fading.
        OnScreenEvent(kPageFadedOut, nullptr);
        return;
    }
    pageFader_.FadeOut(pages_[previousPage_], fade, this, kPageFadedOut);
}

float LocalGameSetupScreen::PlayPageAnimation(const bool firstHalf) {
    const std::uint32_t sink[3] = {kTokenAttack, kTokenMorph, kTokenAlternate};
    const std::uint32_t rise[2] = {kTokenAttack, kTokenMorph};
    const std::uint32_t stand[2] = {kTokenAttack, kTokenStand};
    ScreenManager* const manager = GetScreenManager();
    if (firstHalf) return manager->PlayBackgroundAnimation(kPagePillar, sink, 3, 0, nullptr, 0);
    // The answer is the length of the rise alone. The standing animation is queued behind it and
    // its length is dropped, so the new page starts to appear as the pillar arrives.
    const float length = manager->PlayBackgroundAnimation(kPagePillar, rise, 2, 0, nullptr, 0);
    manager->PlayBackgroundAnimation(kPagePillar, stand, 2, kQueueBehind, nullptr, 0);
    return length;
}

// Each step starts the next one's wait: old page hidden and pillar sinking, pillar rising, new
// page fading in, then release. The default case is the end of the chain and gives the controls
// and keys back, so a step that did not lead there would leave the screen held.
void LocalGameSetupScreen::OnPageStep(const std::int32_t step) {
    switch (step) {
        case kPageFadedOut:
            pages_[previousPage_]->Hide();
            pageTimer_.Start(PlayPageAnimation(true), kPageHalfway);
            return;
        case kPageHalfway:
            pageTimer_.Start(PlayPageAnimation(false), kPageAnimated);
            return;
        case kPageAnimated: {
            LayoutFrame* const shown = pages_[page_];
            // Made transparent before it is shown, so the page does not flash at full strength
            // ahead of its fade.
            shown->SetAlpha(0, true);
            shown->Show();
            const float fade = GetFrontEndFadeTime();
            if (fade <= 0.0f) {
                shown->SetAlpha(255, true);
                OnPageStep(kPageFadedIn);
                return;
            }
            pageFader_.FadeIn(shown, fade, this, kPageFadedIn);
            return;
        }
        default:
            SetBusy(false);
            SetScreenKeyInput(true);
            return;
    }
}

// The first leave wins; later ones do nothing. Clearing the pending path keeps PreDraw from
// building a preview while the pillars sink, and unregistering ends the Escape key's registration
// early.
void LocalGameSetupScreen::Leave(const int row) {
    if (leaving()) return;
    pending_.Clear();
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

void LocalGameSetupScreen::FinishLeaving(const int row) {
    // The game start switches to the launch row itself.
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

void LocalGameSetupScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy_ || leaving()) return;
    PlayInterfaceSoundA();
    // Escape takes the cancel button's path. The null event is fine because OnScreenEvent does not
    // read it.
    OnScreenEvent(kCancel, nullptr);
}

int LocalGameSetupScreen::OnScreenEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kMapSelected:
            OnMapSelected();
            return 1;
        case kShowMapPage:
            ShowPage(0);
            return 1;
        case kShowSettingsPage:
            ShowPage(1);
            return 1;
        case kPageFadedOut:
        case kPageHalfway:
        case kPageAnimated:
        case kPageFadedIn:
            OnPageStep(value);
            return 1;
        case kCreate:
            Create();
            return 1;
        case kCancel:
            // While a game is being hosted or a page is changing, cancel is swallowed, so the
            // preview is not dropped and the screen not left halfway through.
            if (busy_) return 1;
            pending_.Clear();
            ReleasePreview();
            Leave(kSinglePlayerRow);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
