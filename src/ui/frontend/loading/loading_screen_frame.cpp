/*
 * Puts the loading flow, the progress values and the planned player list onto frames.
 * LoadFromDefinition binds the children, picks the mode, creates the flow and then registers for
 * events, so the other methods can rely on the children once a flow exists. Session events, keys,
 * clicks and drawn frames feed the flow, and ShowState then turns its state into the status text
 * and the bar. The loader reaches the screen through gCurrent, where each reported step also draws
 * a frame. Release undoes the registrations and is shared by Close and the destructor.
 */
#include "ui/frontend/loading/loading_screen_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ini_registry.h"
#include "base/loading_refresh.h"
#include "base/standard_colors.h"
#include "game/game.h"
#include "game/player.h"
#include "model/scene_model_instance.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "platform/objects/clock.h"
#include "platform/support/debug_log.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/loading/loading_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/maps/map_preview.h"
#include "ui/frontend/screen_names.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

namespace names = loading_names;
using platform::objects::Event;
using platform::objects::RefPtr;

constexpr std::uint32_t kEventPlayerLoaded = 0x4009007b;
constexpr std::uint32_t kEventLoadingFinished = 0x4009007e;
// Has to equal the size of the slot array that PlanLoadingPlayerList takes, or the call does not
// compile.
constexpr int kPlayerSlots = 12;
constexpr std::size_t kTextSize = 260;
// The player list's rows overlap a little; headings are one text line.
constexpr float kRowOverlap = 0.002f;
constexpr FramePoint kPointTopLeft = 0;
constexpr FramePoint kPointLeft = 3;
constexpr FramePoint kPointRight = 5;
constexpr float kNumberGap = 0.003125f;
// Where a row's name starts, from the row's left edge, when the row shows no number.
constexpr float kNameInset = 0.024f;
// What each loader step adds to the bar: the world's load has about this many steps.
constexpr float kStepAmount = 0.1f;

// Does not own the screen. LoadFromDefinition sets it, and Release clears it only if it still
// points at the screen being released, so a newer screen keeps its place.
LoadingScreenFrame* gCurrent = nullptr;

std::string DefinitionText(const char* const name) {
    char text[kTextSize];
    // The buffer is read only when the lookup reports success; otherwise it was possibly never
    // written.
    return GetDefinitionString(name, text, sizeof text) != 0 ? text : "";
}

// The session runs the game once every machine has said so.
void TellSessionLoadingFinished(const int record) {
    NetFinishLoading(record);
}

// The pattern with its "%d" made the number; the pattern is data, so it never reaches a format
// function and any other '%' stays as it is.
std::string WithNumber(const std::string& pattern, const int number) {
    // Only the first "%d" is replaced: "Force %d" with 2 becomes "Force 2", and a pattern without
    // one comes back unchanged.
    const std::size_t at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// The name the game's setup gave the player, else its session name, else its number.
std::string RowName(const Player& player, const int p, const int record) {
    if (!player.Name().empty()) return player.Name();
    const auto slot = static_cast<std::uint8_t>(p);
    const char* const name = NetGetPlayerName(slot, record);
    if (name != nullptr && name[0] != '\0' && NetGetSlotOfPlayer(slot, record) != 0) return name;
    // Players count from 0 in the code and from 1 on the screen, so player 0 without a name is
    // shown as "1".
    return std::to_string(p + 1);
}

class LoaderSteps final : public WorldLoadingSteps {
  public:
    // Ten steps of 0.1 bring the total to about 1; the end of loading makes up whatever is left.
    void StepDone() override { ReportLoadingProgress(kStepAmount); }
};

// The flow's start and its finish are both read here, so their difference is the loading time in
// seconds.
float ClockSeconds() {
    return static_cast<float>(platform::objects::GetClockMs()) * 0.001f;
}

RefPtr<SceneModelInstance> ModelFromIni(const char* const key) {
    RefPtr<SceneModelInstance> instance = SceneModelInstance::Create(true);
    // A key without an entry gives an empty path, so the caller still gets an instance.
    const char* const path = GetIniRegistry().Lookup(key, screen_names::kIniSection);
    instance->SetModel(path != nullptr ? path : "", GetAnimTokenTable(), nullptr, nullptr, 0);
    return instance;
}

}  // namespace

// --- player rows ---

bool LoadingPlayerRow::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // The order of the names fixes the meaning of the indexes: 0 number, 1 name, 2 race, 3 the
    // loaded mark. A missing child and one that is no LayoutFrame both come out of the cast as
    // null and fail the row.
    for (std::size_t n = 0; n < children_.size(); ++n) {
        children_[n] = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kPlayerRowChildren[n], context));
        if (children_[n] == nullptr) {
            platform::support::DebugLog(platform::support::LogLevel::kWarning, "%s lacks its child %s",
                                        name() != nullptr ? name() : "a frame", names::kLoadingChildren[n]);
            return false;
        }
    }
    // The mark stays hidden until SetLoaded(true).
    children_[3]->Hide();
    return true;
}

// Moves the name as well as setting the number: with a number the name is anchored to the number's
// right edge, without one to the row's own left edge. The name's old points are cleared first, so
// only one of the two anchors applies.
void LoadingPlayerRow::SetNumber(const std::uint32_t number) {
    auto* const text = dynamic_cast<TextFrame*>(children_[0]);
    LayoutFrame& name = *children_[1];
    ClearFramePoints(name, true);
    if (number == 0) {
        children_[0]->Hide();
        SetFramePoint(name, kPointLeft, *this, kPointLeft, kNameInset, 0.0f, true);
        return;
    }
    if (text != nullptr) text->SetTextFromInt(static_cast<std::int32_t>(number));
    children_[0]->Show();
    SetFramePoint(name, kPointLeft, *children_[0], kPointRight, kNumberGap, 0.0f, true);
}

// Loading the row only asks for a LayoutFrame here, so a name child that is no text frame leaves
// the call without effect; the race and the colour work the same way.
void LoadingPlayerRow::SetName(const char* const name) {
    if (auto* const text = dynamic_cast<TextFrame*>(children_[1])) text->SetText(name);
}

void LoadingPlayerRow::SetRace(const char* const race) {
    if (auto* const text = dynamic_cast<TextFrame*>(children_[2])) text->SetText(race);
}

void LoadingPlayerRow::SetNameColour(const std::uint32_t colour) {
    if (auto* const text = dynamic_cast<TextFrame*>(children_[1])) text->SetColor(colour);
}

void LoadingPlayerRow::SetLoaded(const bool loaded) {
    if (loaded) {
        children_[3]->Show();
    } else {
        children_[3]->Hide();
    }
}

// --- the screen ---

LoadingScreenFrame::LoadingScreenFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

LoadingScreenFrame::~LoadingScreenFrame() {
    // Close may have come first; Release then finds registered_ false and its lists empty.
    Release();
}

TextFrame* LoadingScreenFrame::Text(const Child child) const {
    return dynamic_cast<TextFrame*>(children_[child]);
}

// A failed check returns before the flow exists and before anything is registered, so event and
// input methods on such a screen do nothing with it. The names in kLoadingChildren must stand in
// the order of the Child enum, since the loop stores them by position.
bool LoadingScreenFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t n = 0; n < kChildCount; ++n) {
        children_[n] = dynamic_cast<LayoutFrame*>(GetFrameByName(names::kLoadingChildren[n], context));
        if (children_[n] == nullptr) return false;
    }
    auto* const bar = dynamic_cast<ModelFrame*>(children_[kProgressBar]);
    auto* const background = dynamic_cast<ModelFrame*>(children_[kBackground]);
    // Checked once here because SetUpPlayerList, ShowState and PreDraw later use static_cast on
    // the bar and the preview.
    if (bar == nullptr || background == nullptr || dynamic_cast<ModelFrame*>(children_[kMapPreview]) == nullptr)
        return false;
    bar->SetModel(ModelFromIni(names::kProgressBarModelKey).Get(), kNoModelCamera);
    background->SetModel(ModelFromIni(names::kBackgroundModelKey).Get(), kNoModelCamera);

    record_ = NetGetActiveRecord();
    const std::string& mapPath = frontend::ProviderGameMapPath();
    MapInfo info;
    const bool readable = !mapPath.empty() && GetCachedMapInfo(mapPath.c_str(), &info, nullptr, nullptr, nullptr) != 0;
    // An unreadable map takes player-list mode, whatever the untouched info holds.
    descriptionMode_ = readable && info.screenA.index >= 0;
    const bool network = NetIsRemoteGame();
    float readingTime = 0.0f;
    if (descriptionMode_) {
        SetUpDescription(info);
        // strlen counts bytes, so a character stored in several bytes adds more than one to the
        // reading time.
        readingTime = frontend::LoadingReadingTime(std::strlen(info.screenA.title) + std::strlen(info.screenA.subtitle) +
                                                   std::strlen(info.screenA.text));
    } else {
        SetUpPlayerList(mapPath.c_str(), readable ? &info : nullptr);
    }
    // The callback holds this frame's pointer; the frame owns the flow, so the flow goes no later
    // than the frame.
    flow_ = std::make_unique<frontend::LoadingScreenFlow>(descriptionMode_, network, readingTime, ClockSeconds(),
                                                          [this] { TellSessionLoadingFinished(record_); });
    progress_.Reset();
    // Must precede the ReportLoadingProgress call below, which does nothing without a current
    // screen.
    gCurrent = this;
    NetRegisterHandler(kEventLoadingFinished, kLoadingFinishedHandler, this, record_);
    // Only player-list mode has rows to mark. The record passed here is 0, not record_, and
    // Release has to unregister with the same values.
    if (!descriptionMode_) NetRegisterHandler(kEventPlayerLoaded, kPlayerLoadedHandler, this, 0);
    registered_ = true;
    FrameRegistry::Register(this, kKeyEnter);
    // shownState_ starts as kIdle, so this first call sees a change to kLoading and sets up the
    // text and the bar.
    ShowState();
    // Drawn once before the game's start takes the loop.
    ReportLoadingProgress(0.0f);
    return true;
}

void LoadingScreenFrame::SetUpDescription(const MapInfo& info) {
    children_[kDescriptionPanel]->Show();
    children_[kPlayerPanel]->Hide();
    if (TextFrame* const title = Text(kMapTitle)) title->SetText(info.screenA.title);
    if (TextFrame* const subtitle = Text(kMapSubtitle)) subtitle->SetText(info.screenA.subtitle);
    if (TextFrame* const text = Text(kLoadingText)) text->SetText(info.screenA.text);
}

void LoadingScreenFrame::SetUpPlayerList(const char* const mapPath, const MapInfo* const info) {
    children_[kPlayerPanel]->Show();
    children_[kDescriptionPanel]->Hide();
    children_[kDescriptionOnly]->Hide();
    ShowMapPreview(*static_cast<ModelFrame*>(children_[kMapPreview]), mapPath, 1, 0);
    // The map's facts in a panel of their own inside the place kept for them.
    mapInformation_ = CreateFrameFromDefinition(names::kPanelDefinition, children_[kMapInformation], 0, 0);
    if (auto* const panel = dynamic_cast<MapInfoPanelFrame*>(mapInformation_.Get())) {
        SetFrameAllPoints(*panel, *children_[kMapInformation], true);
        panel->SetMapPath(mapPath);
        panel->Load();
    }
    // Without map facts the name and the list stay empty; OnGameLoaded tries the list again.
    if (info == nullptr) return;
    if (TextFrame* const name = Text(kMapName)) name->SetText(info->name);
    BuildPlayerList(*info);
}

// Offsets run downwards from the list's top and so are negative: a heading 0.02 high placed at 0
// returns -0.02 for the next line. If the frame cannot be made, the offset comes back unchanged
// and no gap is left.
float LoadingScreenFrame::AddHeading(const char* const text, const float offset) {
    const RefPtr<TextFrame> heading = RefPtr<TextFrame>::Adopt(TextFrame::Create(children_[kPlayerList], 0, 0));
    if (heading == nullptr) return offset;
    heading->SetText(text);
    SetFramePoint(*heading, kPointTopLeft, *children_[kPlayerList], kPointTopLeft, 0.0f, offset, true);
    headings_.push_back(heading);
    return offset - heading->GetHeight();
}

void LoadingScreenFrame::BuildPlayerList(const MapInfo& info) {
    Game* const game = GetGame();
    // rows_ and headings_ stay empty here, which lets OnGameLoaded build the list later.
    if (game == nullptr) return;
    std::array<frontend::LoadingListSlot, kPlayerSlots> slots{};
    for (int p = 0; p < kPlayerSlots; ++p) {
        const Player& player = *game->GetPlayer(p);
        slots[p].listed =
            player.GetPlayingState() != PlayingState::kEmpty &&
            (player.GetController() == Controller::kUser || player.GetController() == Controller::kComputer);
        slots[p].playing = player.GetPlayingState() == PlayingState::kPlaying;
        slots[p].observer = player.IsObserver();
    }
    std::vector<std::uint32_t> forces;
    for (const MapForce& force : info.forces) forces.push_back(force.playerMask);
    float offset = 0.0f;
    for (const frontend::LoadingListLine& line : frontend::PlanLoadingPlayerList(slots, forces)) {
        if (line.kind == frontend::LoadingListLine::kForceHeading) {
            // The heading is cut to 63 bytes.
            const std::string heading =
                WithNumber(DefinitionText(names::kForceFormatString), line.number).substr(0, 63);
            offset = AddHeading(heading.c_str(), offset);
            continue;
        }
        if (line.kind == frontend::LoadingListLine::kObserverHeading) {
            offset = AddHeading(DefinitionText(names::kObserverHeadingString).c_str(), offset);
            continue;
        }
        const int p = line.number;
        const Player& player = *game->GetPlayer(p);
        const LayoutFramePtr made =
            CreateFrameFromDefinition(names::kPlayerRowDefinition, children_[kPlayerList], 0, p + 1);
        auto* const row = dynamic_cast<LoadingPlayerRow*>(made.Get());
        // A row that could not be made takes no room, as the offset has not moved yet.
        if (row == nullptr) continue;
        row->player = static_cast<std::uint8_t>(p);
        // The number the player's session entry holds; none for a computer.
        std::uint32_t number = 0;
        // The condition is evaluated before number is read, so the value passed on is the one the
        // call has just stored.
        row->SetNumber(NetGetPlayerValue(static_cast<std::uint8_t>(p), number, record_) ? number : 0);
        row->SetName(RowName(player, p, record_).c_str());
        if (player.IsObserver()) {
            row->SetRace(DefinitionText(names::kObserverRaceString).c_str());
        } else {
            row->SetRace(DefinitionText(frontend::LoadingRaceStringName(player.Race())).c_str());
            row->SetNameColour(GetPlayerColor(player.Colour(), kOpaqueAlphaLevel));
        }
        // The computer has nothing to load.
        row->SetLoaded(player.GetController() == Controller::kComputer);
        SetFramePoint(*row, kPointTopLeft, *children_[kPlayerList], kPointTopLeft, 0.0f, offset, true);
        // A row 0.02 high moves the offset by 0.018, so the next row starts 0.002 above this one's
        // lower edge.
        offset -= row->GetHeight() - kRowOverlap;
        rows_.emplace_back(row);
    }
    // The offset is zero or below after the lines, so its negative is the height they take: three
    // rows of 0.02 end at -0.054 and give 0.054.
    SetFrameHeight(*children_[kPlayerList], -offset);
}

frontend::LoadingState LoadingScreenFrame::state() const {
    // Before the flow exists the answer equals shownState_'s first value, so ShowState has nothing
    // to do.
    return flow_ != nullptr ? flow_->State() : frontend::LoadingState::kIdle;
}

// Called after each event, key, click and drawn frame; the comparison keeps the text and the bar
// from being set again while the state stands still.
void LoadingScreenFrame::ShowState() {
    const frontend::LoadingState now = state();
    if (now == shownState_) return;
    shownState_ = now;
    const char* text = nullptr;
    if (now == frontend::LoadingState::kLoading) text = names::kLoadingString;
    if (now == frontend::LoadingState::kWaitingForUser) text = names::kPressKeyString;
    // A game that is not remote has nobody to wait for, so its status text becomes empty.
    if (now == frontend::LoadingState::kWaitingForOthers && NetIsRemoteGame()) text = names::kWaitingString;
    if (TextFrame* const status = Text(kStatusText)) status->SetText(text != nullptr ? DefinitionText(text).c_str() : "");
    auto* const bar = dynamic_cast<SceneModelInstance*>(static_cast<ModelFrame*>(children_[kProgressBar])->GetModelFrameInstance());
    if (bar == nullptr) return;
    if (now == frontend::LoadingState::kLoading) {
        const std::uint32_t birth = kTokenBirth;
        // PreDraw scales the shown progress by this length, so it has to be known before the bar
        // can move.
        barLength_ = bar->PlayAnimationTokens(&birth, 1, 0);
        bar->SetFrozenAdvance(true);
    } else {
        // Loaded: the bar stands full.
        bar->SetAnimationTimeSeconds(barLength_);
    }
}

void LoadingScreenFrame::MarkLoadedRows() {
    if (flow_ == nullptr || descriptionMode_) return;
    // Taking the list also consumes it, so a report is applied once; a player without a row
    // matches nothing.
    for (const std::uint8_t player : flow_->TakeNewlyLoaded()) {
        for (const auto& row : rows_) {
            if (row->player == player) row->SetLoaded(true);
        }
    }
}

// The event may be null: the cast then gives null too, and the finished branch does not read it,
// which OnGameLoaded relies on.
int LoadingScreenFrame::OnEvent(const std::int32_t value, Event* const event) {
    if (flow_ == nullptr) return 0;
    if (value == kPlayerLoadedHandler) {
        const auto* const message = dynamic_cast<const SessionMessage*>(event);
        if (message != nullptr) flow_->AddLoadedPlayer(NetGetPlayerOfSlot(message->slot, 0));
        MarkLoadedRows();
    } else if (value == kLoadingFinishedHandler) {
        NetUnregisterHandler(kEventLoadingFinished, this, record_);
        // Brings the total to 1: from 0.7 it adds 0.3. It goes to the progress directly and not
        // through ReportLoadingProgress, so no extra frame is drawn here.
        progress_.Report(1.0f - progress_.Total());
        flow_->OnLoadingFinished(ClockSeconds());
    }
    ShowState();
    return 1;
}

bool LoadingScreenFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (flow_ != nullptr && flow_->TimerSeconds() > 0.0f) {
        // Time counts only while the flow has a timer, which is set once loading is over. Finish
        // puts the timer back to 0, so this block stops by itself.
        waited_ += elapsedSeconds;
        if (waited_ >= flow_->TimerSeconds()) flow_->OnTimer();
    }
    ShowState();
    // The bar takes one step for each frame drawn, not for time passed. After loading it is left
    // alone, since ShowState has already set it to its full length.
    if (state() == frontend::LoadingState::kLoading) {
        auto* const frame = static_cast<ModelFrame*>(children_[kProgressBar]);
        if (auto* const bar = dynamic_cast<SceneModelInstance*>(frame->GetModelFrameInstance()))
            bar->SetAnimationTimeSeconds(progress_.Advance(barLength_));
    }
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

void LoadingScreenFrame::OnKeyDown(FrameKeyEvent& event) {
    if (flow_ != nullptr) flow_->OnKey(static_cast<int>(event.key));
    ShowState();
}

void LoadingScreenFrame::OnMouseDown(FrameMouseEvent& /*event*/) {
    // The flow ignores the key value when click is set, so 0 is only a filler.
    if (flow_ != nullptr) flow_->OnKey(0, true);
    ShowState();
}

void LoadingScreenFrame::OnGameLoaded() {
    MapInfo info;
    const std::string& mapPath = frontend::ProviderGameMapPath();
    // Builds the list only if nothing was built when the screen came up; a second pass would add
    // each player twice.
    if (!descriptionMode_ && rows_.empty() && headings_.empty() && !mapPath.empty() &&
        GetCachedMapInfo(mapPath.c_str(), &info, nullptr, nullptr, nullptr) != 0)
        BuildPlayerList(info);
    OnEvent(kLoadingFinishedHandler, nullptr);
}

void LoadingScreenFrame::Close(const bool detach) {
    // Runs first, so the handlers and child frames are let go before the base class closes the
    // frame.
    Release();
    LayoutFrame::Close(detach);
}

void LoadingScreenFrame::Release() {
    if (gCurrent == this) gCurrent = nullptr;
    if (registered_) {
        NetUnregisterHandler(kEventLoadingFinished, this, record_);
        NetUnregisterHandler(kEventPlayerLoaded, this, 0);
        registered_ = false;
    }
    FrameRegistry::Unregister(this);
    rows_.clear();
    headings_.clear();
    mapInformation_ = nullptr;
}

void ReportLoadingProgress(const float amount) {
    LoadingScreenFrame* const screen = gCurrent;
    if (screen == nullptr) return;
    // An amount of 0 leaves the total as it is but still draws a frame.
    screen->progress().Report(amount);
    // The loader holds the loop: one frame is drawn from here so the screen keeps moving.
    RefreshLoadingScreen(0);
}

WorldLoadingSteps& LoadingScreenSteps() {
    // The object has no state and looks up the current screen at each step, so one instance serves
    // every load.
    static LoaderSteps steps;
    return steps;
}

LoadingScreenFrame* GetCurrentLoadingScreen() {
    return gCurrent;
}

void RegisterLoadingScreenFrames() {
    // Has to be registered before a loading screen is created from its definition, since the bar,
    // the background and the preview must come out as model frames. The array is static, so it
    // outlives the call.
    static const CreatorRecord records[] = {
        {names::kPlayerRowDefinition, CreateScreenFrame<LoadingPlayerRow>, 0},
        {names::kProgressBarName, CreateScreenFrame<FittedModelFrame>, 0},
        {names::kLoadingPreviewName, CreateScreenFrame<FittedModelFrame>, 0},
        {names::kLoadingChildren[0], CreateScreenFrame<FittedModelFrame>, 0},
        {names::kPanelPreviewName, CreateScreenFrame<FittedModelFrame>, 0},
    };
    RegisterFrameCreators(records, static_cast<int>(std::size(records)));
}

}  // namespace tessera
