#include "ui/game/game_ui.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "gfx/text/default_fonts.h"
#include "gfx/text/text_tokens.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/support/debug_log.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sound/sound_manager.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/layered_object.h"
#include "ui/frames/message_frame.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/game_flag_commands.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/dialogs/alliance_dialog.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/dialogs/end_game_dialog_mode.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/dialogs/script_dialog_view.h"
#include "ui/game/dialogs/transmission_frame.h"
#include "ui/game/dialogs/transmission_saved_part.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/input/chat_messages.h"
#include "ui/game/menu/game_menu_keys.h"
#include "ui/game/menu/log_dialog_mode.h"
#include "ui/game/minimap/minimap_presses.h"
#include "ui/game/panels/hosted_panels.h"
#include "ui/game/panels/in_game_frame_classes.h"
#include "ui/game/panels/order_errors.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/queue_panel.h"
#include "ui/game/world/camera_saved_part.h"
#include "ui/game/world/world_events.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
namespace support = platform::support;

// The root of the interface that lives; the interface owns it, this only points at it.
GameUI*& CurrentRoot() {
    static GameUI* root = nullptr;
    return root;
}

// The unit message line just above the console band, left of the middle.
constexpr float kUnitMessageX = 0.06f;
constexpr float kUnitMessageY = 0.16f;
constexpr float kUnitMessageWidth = 0.5f;
constexpr float kUnitMessageHeight = 0.04f;
constexpr std::uint32_t kUnitMessageColour = 0xFFFED312u;
constexpr float kMessageSeconds = 5.0f;
// The aiming hint just under the unit message line.
constexpr float kHintLineY = 0.135f;
constexpr float kHintLineHeight = 0.025f;
// Chat lines above the unit message line.
constexpr float kChatMessageY = 0.21f;
constexpr float kChatMessageHeight = 0.1f;
constexpr std::size_t kChatLineLimit = 159;
constexpr const char* kChatSound = "InterfaceChime";
// The upkeep notices at the top, right of the middle.
constexpr float kTopMessageX = 0.2f;
constexpr float kTopMessageY = 0.5f;
constexpr float kTopMessageWidth = 0.4f;
constexpr const char* kUpkeepSound = "UpkeepNotice";
// Event lines above the chat lines.
constexpr float kEventMessageY = 0.32f;
constexpr std::size_t kEventLineLimit = 1024;
constexpr const char* kEventPrefix = "";
constexpr const char* kSpeakerPrefix = "";
constexpr std::uint32_t kEventNameColour = 0xFFCCAC12u;
constexpr const char* kChatHiddenKey = "CHAT_PLAYER_HIDDEN";
constexpr const char* kChatShownKey = "CHAT_PLAYER_SHOWN";
// The game keeps no description text yet.
constexpr const char* kNoDescriptionText = "No description.";

// The window layer's middle button drags the ground.

// The session's handler number of received chat.
constexpr std::int32_t kChatHandler = 1;
// The window's activation: a handler number of the root's own.
constexpr std::int32_t kWindowHandler = 40;

// A frame over the whole root that the mouse passes through to the world view below; its panels
// take the mouse themselves.
// The named definition's frame under the root; a missing one is logged and an empty frame over
// the root stands in, so that the game goes on.
RefPtr<LayoutFrame> MakeFromDefinition(GameUI& root, const char* name) {
    RefPtr<LayoutFrame> frame = CreateFrameFromDefinition(name, &root, 0, 0);
    if (frame != nullptr) return frame;
    support::DebugLog(support::LogLevel::kWarning,
                      "in-game interface: no frame definition %s; an empty frame stands in", name);
    frame = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(&root, 0, 0));
    SetFrameAllPoints(*frame, root, true);
    return frame;
}

RefPtr<LayoutFrame> MakeContainer(GameUI& root) {
    auto frame = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(&root, 0, 0));
    frame->SetOwnStyle(frame->ownStyle() | kFrameStyleMouseTransparent);
    frame->AddStyle(kFrameStyleMouseTransparent);
    SetFrameAllPoints(*frame, root, true);
    return frame;
}

}  // namespace

GameUI::GameUI(const FrameFader::Clock clock)
    : clock_(clock != nullptr ? clock : &FaderClockSeconds),
      lowerFader_(clock_),
      cinematicFader_(clock_),
      upperFader_(clock_),
      consoleFader_(clock_) {}

void GameUI::Build() {
    TraceStep("GameUI");
    RegisterInGameFrameClasses();

    view_.Build();
    for (std::size_t i = 0; i < menuKeys_.size(); ++i) {
        menuKeys_[i] = GetGameConstInt(game_ui_names::kInterfaceSection, game_ui_names::kMenuKeys[i], 0);
    }

    upperContainer_ = MakeContainer(*this);
    upperContainer_->SetStateBits(0x12);
    consoleFrame_ = MakeFromDefinition(*this, game_ui_names::kConsoleDefinition);
    // Its own parts take the mouse; the console's area lets it through to the world.
    consoleFrame_->SetOwnStyle(consoleFrame_->ownStyle() | kFrameStyleMouseTransparent);
    consoleFrame_->AddStyle(kFrameStyleMouseTransparent);
    screenLayers_ = MakeLayeredHost(*this, game_ui_names::kScreenLayersDefinition);
    edgeScroll_ = HostedPanel<EdgeScrollFrame>(screenLayers_.Get(), game_ui_names::kEdgeScrollDefinition);
    // The camera scrolls at the screen's edges even without the demo's definition.
    if (edgeScroll_ == nullptr)
        edgeScroll_ = RefPtr<EdgeScrollFrame>::Adopt(static_cast<EdgeScrollFrame*>(
            static_cast<Frame*>(CreateInGameFrame<EdgeScrollFrame>(this, 0, 0))));
    SetFrameAllPoints(*edgeScroll_, *this, true);
    AttachSelectionArea(*this, *consoleFrame_);
    lowerContainer_ = MakeContainer(*this);
    lowerContainer_->SetStateBits(0x12);
    panels_.Build(*this, *consoleFrame_);
    BuildMessageFrames();
    cinematicFrame_ = MakeFromDefinition(*this, game_ui_names::kCinematicDefinition);
    SetFramePoint(*cinematicFrame_, 7, *this, 7, 0.0f, 0.0f, true);
    cinematicFrame_->SetAlpha(0, true);
    cinematicFrame_->Hide();

    input_.Build();
    view_.hoverBars().Create(*this);
    RegisterMessageListener(kChatMessageId, kChatHandler, this, kGameRecord);
    sessionHandlers_ = std::make_unique<SessionHandlers>(*this);
    sessionHandlers_->Install();
    // The window's focus comes to the root.
    RegisterHandler(kWindowFrameEvent, this, kWindowHandler);
    view_.worldView()->RegisterHandler(kWorldObjectHoverEvent, &view_.hoverBars(), 0);
    InstallCommandCardPanel(*this);
    dialogs_.Build(*this);
    chatTargetPanel_ = CreateChatTargetPanel(*this);
    chatBox_ = InstallChatEntryBox(*this);
    // The selected unit's gathering point shows in this root's world view.
    view_.worldView()->rallyDisplay().CreateModels();
    view_.worldView()->orderConfirmation().CreateModel();
    AttachCamera(true);
    input_.SetInputMode(input_.standardMode(), true);
    view_.camera().SetInputDisabled(false);
}

void GameUI::OnMenuBarAction(const std::uint32_t action) {
    if (inputEnabled_ == 0) return;
    lastMenuBarAction_ = action;
    // The open menu holds the screen: the bar's buttons wait for it to close.
    InGameMenu* const menu = dialogs_.inGameMenu();
    if (menu == nullptr || input_.IsCurrentInputMode(menu)) return;
    if (action == kMenuBarGameMenu) {
        input_.SetInputMode(menu, true);
        menu->OpenMain();
        return;
    }
    if (action == kMenuBarQuests && GetQuestDialogMode() != nullptr) {
        GetQuestDialogMode()->Open();
        return;
    }
    if (action == kMenuBarLog && dialogs_.logDialogMode() != nullptr) {
        dialogs_.logDialogMode()->Open();
        return;
    }
    if (action == kMenuBarAllies && dialogs_.allianceDialogMode() != nullptr)
        dialogs_.allianceDialogMode()->Open();
}

GameUI::~GameUI() {
    if (sessionHandlers_ != nullptr) sessionHandlers_->Remove();
    AttachCamera(false);
    UnregisterMessageListener(kChatMessageId, this, kGameRecord);
    platform::objects::GetSubscriptionTable().DropListener(&view_.hoverBars());
    dockedFrames_.clear();
    dockedHeader_ = nullptr;
    view_.Release();
}

void GameUI::CloseGame() {
    TraceStep("GameUI::Close");
    UnregisterMessageListener(kChatMessageId, this, kGameRecord);
    if (sessionHandlers_ != nullptr) sessionHandlers_->Remove();
    platform::objects::GetSubscriptionTable().Remove(this, kWindowFrameEvent, this);
    StopFades();
    AttachCamera(false);
    input_.LeaveAllModes();
    view_.hoverBars().Destroy();
    Detach();
    Close(false);
    // Without the interface no camera hears the game.
    SetListenerMode(-1);
}

void GameUI::AttachCamera(const bool attach) {
    if (!view_.AttachCamera(attach)) return;
    if (edgeScroll_ != nullptr) {
        if (attach) {
            edgeScroll_->Start(view_.cameraIfMade());
        } else {
            edgeScroll_->Stop();
        }
    }
}

// --- Refresh ------------------------------------------------------------------------------------

void GameUI::RequestRefresh(const std::uint32_t bits) {
    refreshPending_ = 1;
    refreshMask_ |= bits;
}

void GameUI::Refresh() {
    ++refreshCount_;
    // The selection may have changed: an order being aimed that it can no longer give is dropped.
    if (IsTargetingModeCurrent()) input_.targetingMode().Revalidate();
    // The panels show the selection as it now is: the command card fills again below.
    commandCardDirty_ = 1;
    // The command card closes its newest submenu for a non-zero mask once it exists.
    refreshMask_ = 0;
}

void GameUI::Update(const float seconds) {
    // What the simulation told the view outside a step (a load, the view's own selection changes,
    // anything while the game is paused) shows in this frame, not after the next step.
    if (Game* const game = GetGame()) game->Events().DrainAll();
    // Cleared after the refresh, so that a request made while it runs is absorbed by it.
    if (refreshPending_ != 0) {
        Refresh();
        refreshPending_ = 0;
    }
    // The command card refreshes here; the queue panel and the selection controller will once
    // they refresh themselves. Their requests are spent either way.
    queuePanelDirty_ = 0;
    if (commandCardDirty_ != 0 && input_.commandCardIfMade() != nullptr) {
        input_.commandCard().Refresh(input_.commandReporter(),
                                     IsTargetingModeCurrent() || IsPlacementModeCurrent());
    }
    commandCardDirty_ = 0;
    view_.Update();
    selectionControllerDirty_ = 0;
    for (FrameFader* const fader : {&consoleFader_, &lowerFader_, &upperFader_, &cinematicFader_})
        fader->Poll();
    screenFilter_.Advance(seconds);
    if (sessionHandlers_ != nullptr) sessionHandlers_->Poll(clock_());
    WatchUpkeep();
    view_.AddFrameTime(seconds);
}

bool GameUI::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Update(elapsedSeconds);
    return RootFrame::PreDraw(elapsedSeconds, depth, clip);
}

// --- Events -------------------------------------------------------------------------------------

int GameUI::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    if (value == kChatHandler) {
        const DirectMessage* const chat = AsDirectMessage(event);
        return chat != nullptr && chat->actionId == kChatMessageId ? ReceiveChat(*chat) : 0;
    }
    if (value == kWindowHandler && event->code == kWindowFrameEvent) {
        return sessionHandlers_ != nullptr ? sessionHandlers_->OnActivation(event->data != 0) : 0;
    }
    if (inputEnabled_ == 0 || input_.CurrentInputMode() == nullptr) return 0;
    const RefPtr<InputMode> mode(input_.CurrentInputMode());
    if (mode->HandleEvent(*event) != 0) return 1;
    // The modes that do not take the minimap's presses themselves get the interface's own answer.
    if (const auto* const click = dynamic_cast<const MinimapClickEvent*>(event))
        return ApplyMinimapClick(*this, *click);
    return 0;
}

int GameUI::OnChildEvent(FrameEvent& event) {
    switch (event.code) {
        case kCinematicFadeDone:
            interfaceState_ = interfaceState_ == kShowing ? kShown : kHidden;
            if (cinematicFrame_ != nullptr && cinematicFrame_->alpha() != 255) cinematicFrame_->Hide();
            return 1;
        case kLowerFadeDone:
        case kConsoleFadeDone: {
            // A faded-out frame is hidden as well, so that it takes no mouse.
            LayoutFrame* const frame =
                event.code == kLowerFadeDone ? lowerContainer_.Get() : consoleFrame_.Get();
            if (frame != nullptr && frame->alpha() == 0) frame->Hide();
            return 1;
        }
        case kMenuBarGameMenu:
        case kMenuBarAllies:
        case kMenuBarQuests:
        case kMenuBarLog:
            if (event.frame != panels_.menuBar()) return 0;
            OnMenuBarAction(event.code);
            return 1;
        default:
            return 0;
    }
}

void GameUI::ForwardKey(FrameKeyEvent& event) {
    if (inputEnabled_ == 0) return;
    // The camera first; a key it does not use goes to the root's listeners, then to the mode.
    if (view_.cameraAttached() && view_.cameraIfMade() != nullptr && view_.camera().HandleEvent(event) != 0)
        return;
    if (FireEvent(event) != 0) return;
    if (input_.CurrentInputMode() != nullptr) {
        const RefPtr<InputMode> mode(input_.CurrentInputMode());
        mode->HandleEvent(event);
    }
}

void GameUI::OnKeyDown(FrameKeyEvent& event) {
    if (OpenChatOnKey(*this, chatBox_.Get(), event)) return;
    if (event.key == kKeyPause && inputEnabled_ != 0 && sessionHandlers_ != nullptr &&
        !view_.ModeBlocksEdgeScroll() && sessionHandlers_->OnPauseKey())
        return;
    if (HandleGameMenuKey(*this, event)) return;
    if (!view_.ModeBlocksEdgeScroll()) {
        if (HandleMinimapKey(*this, event.key)) return;
    }
    ForwardKey(event);
}

void GameUI::OnKey65(FrameKeyEvent& event) {
    ForwardKey(event);
}

void GameUI::OnKey66(FrameKeyEvent& event) {
    ForwardKey(event);
}

void GameUI::OnKey67(FrameKeyEvent& event) {
    // A modal mode keeps the typed characters; otherwise the speed keys come first.
    if (view_.ModeBlocksEdgeScroll()) return;
    if (sessionHandlers_ != nullptr && sessionHandlers_->OnCharacter(event.key) != 0) return;
    ForwardKey(event);
}

TransmissionFrame* GameUI::transmission() const {
    return dynamic_cast<TransmissionFrame*>(cinematicFrame_.Get());
}

bool GameUI::IsReplayWatched() const {
    return NetIsReplayRecordActive();
}

void GameUI::GetAimedOrder(std::uint32_t& targetFlags, OrderId& order, ObjectHandle& item) const {
    const TargetingMode* const targeting = input_.targetingModeIfMade();
    targetFlags = targeting->targetFlags();
    order = targeting->order();
    item = targeting->item();
}

void GameUI::DrawWorldOverlay() {
    if (IsPlacementModeCurrent()) {
        input_.placementMode().Update();
        input_.placementMode().DrawFootprint();
    }
    if (SelectionController* const controller = input_.selectionControllerIfMade()) controller->Draw();
    // Over everything the world shows.
    screenFilter_.Draw();
}

void GameUI::ShowOrderError(const std::int32_t status, const std::int32_t value, const std::int32_t race) {
    lastOrderError_ = status;
    ++orderErrorCount_;
    if (inputEnabled_ == 0) return;
    OrderErrorMessage message;
    // The game keeps no race per player: the local race is the neutral variant.
    if (ResolveOrderError(status, value, race, 0, message)) ShowRefusal(message);
}

void GameUI::ShowRefusal(const OrderErrorMessage& message) {
    AddUnitMessage(message.text, kMessageSeconds, kUnitMessageColour);
    if (message.sound[0] != '\0') PlaySoundByName(message.sound);
}

void GameUI::ShowSpecialMessage(const std::int32_t number, const std::int32_t race) {
    if (inputEnabled_ == 0) return;
    OrderErrorMessage message;
    if (ResolveSpecialMessage(number, race, message)) ShowRefusal(message);
}

void GameUI::AddUnitMessage(const char* const text, const float duration, const std::uint32_t colour) {
    if (unitMessages_ == nullptr || text == nullptr) return;
    unitMessages_->ClearAll();
    unitMessages_->AddMessage(text, duration, nullptr, colour, false);
}

namespace {

// A line frame of the root at the interface point, the mouse passing through it.
RefPtr<MessageFrame> MakeMessageFrame(GameUI& root, const float x, const float y, const float width,
                                      const float height) {
    RefPtr<MessageFrame> frame =
        RefPtr<MessageFrame>::Adopt(MessageFrame::Create(&root, 0, kRootMessageOrder));
    SetFrameWidth(*frame, width);
    SetFrameHeight(*frame, height);
    SetFramePoint(*frame, 6, root, 6, x, y, true);
    frame->AddStyle(frame->ownStyle() | kFrameStyleMouseTransparent);
    frame->SetFont(GetDefaultFontPath(0).c_str(), kRootMessageFontHeight, 0);
    return frame;
}

}  // namespace

void GameUI::BuildMessageFrames() {
    unitMessages_ =
        MakeMessageFrame(*this, kUnitMessageX, kUnitMessageY, kUnitMessageWidth, kUnitMessageHeight);
    chatMessages_ =
        MakeMessageFrame(*this, kUnitMessageX, kChatMessageY, kUnitMessageWidth, kChatMessageHeight);
    topMessages_ = MakeMessageFrame(*this, kTopMessageX, kTopMessageY, kTopMessageWidth, kUnitMessageHeight);
    eventMessages_ =
        MakeMessageFrame(*this, kUnitMessageX, kEventMessageY, kUnitMessageWidth, kChatMessageHeight);
    hintLine_ = MakeMessageFrame(*this, kUnitMessageX, kHintLineY, kUnitMessageWidth, kHintLineHeight);
}

void GameUI::SetHintText(const char* const text, const std::uint32_t colour) {
    hintText_ = text != nullptr ? text : "";
    if (hintLine_ == nullptr) return;
    hintLine_->ClearAll();
    if (!hintText_.empty()) hintLine_->AddMessage(hintText_.c_str(), 0.0f, nullptr, colour, false);
}

void GameUI::AddTopMessage(const char* const text, const float duration, const std::uint32_t colour) {
    if (topMessages_ == nullptr || text == nullptr) return;
    topMessages_->ClearAll();
    topMessages_->AddMessage(text, duration, nullptr, colour, false);
}

void GameUI::AddEventLine(const char* const name, const char* const text, const float duration,
                          const bool speakerPrefix, const bool show) {
    std::string line = speakerPrefix ? kSpeakerPrefix : kEventPrefix;
    if (name != nullptr && name[0] != '\0') {
        char colour[16] = {};
        text::FormatColorCode(colour, sizeof colour, kEventNameColour);
        line += std::string(colour) + name + "|r: ";
    }
    if (text != nullptr) line += text;
    if (line.size() > kEventLineLimit) line.resize(kEventLineLimit);
    if (show && eventMessages_ != nullptr)
        eventMessages_->AddMessage(line.c_str(), duration, nullptr, 0xFFFFFFFFu, false);
    // Shown or not, the line is kept in the message log.
    dialogs_.AddLogLine(line.c_str());
}

void GameUI::ShowUpkeepMessage(const int level) {
    if (upkeepHold_ != 0 || inputEnabled_ == 0) return;
    const Game* const game = GetGame();
    if (game == nullptr || IsObserverNumber(static_cast<int>(game->LocalPlayerIndex()))) return;
    char text[kGameTextSize] = {};
    ResourceBar::GetUpkeepText(level, text, sizeof text);
    AddTopMessage(text, kMessageSeconds, kUnitMessageColour);
    PlaySoundByName(kUpkeepSound);
}

void GameUI::SetGameUIActiveValue(const std::int32_t hold, const bool notify) {
    if (hold == upkeepHold_) return;
    upkeepHold_ = hold;
    const ResourceBar* const bar = panels_.resourceBar();
    const int level = bar != nullptr ? bar->UpkeepLevel() : 0;
    if (hold != 0) {
        upkeepLevelAtHold_ = level;
    } else if (level != upkeepLevelAtHold_ && notify) {
        ShowUpkeepMessage(level);
    }
}

void GameUI::WatchUpkeep() {
    const ResourceBar* const bar = panels_.resourceBar();
    if (bar == nullptr) return;
    const int level = bar->UpkeepLevel();
    // The level a game starts with is no news.
    if (upkeepLevelSeen_ >= 0 && level != upkeepLevelSeen_) ShowUpkeepMessage(level);
    upkeepLevelSeen_ = level;
}

// --- Chat ---------------------------------------------------------------------------------------

void GameUI::ShowChatLine(const int player, const std::string& text, const float duration) {
    if (inputEnabled_ == 0 || chatMessages_ == nullptr) return;
    char colour[16] = {};
    text::FormatColorCode(colour, sizeof colour, ChatColorFor(false, GetPlayerColor(player)));
    std::string line = std::string(colour) + GetPlayerName(player) + "|r: " + text;
    if (line.size() > kChatLineLimit) line.resize(kChatLineLimit);
    chatMessages_->AddMessage(line.c_str(), duration, nullptr, 0xFFFFFFFFu, false);
    dialogs_.AddLogLine(line.c_str());
}

int GameUI::ReceiveChat(const DirectMessage& message) {
    const int sender = message.player;
    // Observers talk among themselves: a player hears none of them.
    const Game* const game = GetGame();
    const bool localObserves =
        game != nullptr && IsObserverNumber(static_cast<int>(game->LocalPlayerIndex()));
    if (IsObserverNumber(sender) && !localObserves) return 0;
    if (chatMutes_.IsHidden(sender)) return 0;
    const std::string text = ReceivedChatText(message.text);
    // The panel keeps only what passed the mutes and the observers' rule.
    if (chatTargetPanel_ != nullptr) chatTargetPanel_->AppendLine(sender, text.c_str());
    PlaySoundByName(kChatSound);
    tessera::ShowChatLine(sender, text.c_str());
    return 1;
}

void GameUI::ShowPlayerChatLine(const int player, const char* const text) {
    ShowChatLine(player, text != nullptr ? text : "", kMessageSeconds);
}

bool GameUI::RunChatCommand(const char* const text) {
    if (text == nullptr) return false;
    const ChatCommandResult result = RunChatCommandText(
        text, [](const int player) { return GetPlayerName(player); }, chatMutes_, false);
    if (inputEnabled_ == 0 || chatMessages_ == nullptr) return result.consumed;
    if (result.kind == ChatCommandKind::kDescription) {
        chatMessages_->AddMessage(kNoDescriptionText, kMessageSeconds, nullptr, 0xFFFFFFFFu, false);
    } else if (result.player < kChatPlayers) {
        char format[kGameTextSize] = {};
        const char* const key = result.kind == ChatCommandKind::kHide ? kChatHiddenKey : kChatShownKey;
        StringTable::GetString(key, format, sizeof format);
        std::string line = format;
        const std::size_t at = line.find("%s");
        if (at != std::string::npos) line.replace(at, 2, GetPlayerName(result.player));
        chatMessages_->AddMessage(line.c_str(), kMessageSeconds, nullptr, 0xFFFFFFFFu, false);
    }
    return result.consumed;
}

void GameUI::AddChatSystemLine(const char* const text, const float duration) {
    if (chatMessages_ == nullptr || text == nullptr) return;
    chatMessages_->AddMessage(text, duration, nullptr, 0xFFFFFFFFu, false);
}

// --- The interface's life -----------------------------------------------------------------------

std::unique_ptr<GameInterface> GameInterface::Open(const FrameFader::Clock clock) {
    GameUI*& current = CurrentRoot();
    if (current != nullptr) return nullptr;
    std::unique_ptr<GameInterface> interface(new GameInterface());
    interface->root_.Reset(new GameUI(clock));
    // The root is current before its tree is built: the panels and modes made in the build ask
    // for it.
    current = interface->root_.Get();
    interface->root_->Build();
    return interface;
}

GameInterface::~GameInterface() {
    TraceStep("GameInterface::End");
    GameUI*& current = CurrentRoot();
    if (current == root_.Get()) current = nullptr;
    root_->CloseGame();
    root_ = nullptr;
    // The tree goes now, not at the next frame pass: a game can end where none follows.
    DrainDeferredReleases();
}

GameUI* GetGameUI() {
    return CurrentRoot();
}

namespace {

// The map's units, or a loaded game's, were made before the interface: they go into the unit
// lists and the camera's tracked units as their making would have put them.
void ListUnitsMadeBeforeTheInterface() {
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void*) {
            auto& unit = static_cast<Unit&>(*agent);
            if (unit.IsDead()) return 1;
            if (IsUnitListed(unit)) ShowUnitInterfaceRefresh({unit.Handle(), UnitShownPart::kListPanel, 0});
            if (MayCameraFollowUnit(unit))
                ShowUnitInterfaceRefresh({unit.Handle(), UnitShownPart::kCameraTracking, 0});
            return 1;
        },
        nullptr, false);
}

}  // namespace

std::unique_ptr<GameInterface> StartGameInterface(const char* const mapPath) {
    // The interface stands over a running game; without one nothing is made.
    const Game* const game = GetGame();
    if (game == nullptr) return nullptr;
    std::unique_ptr<GameInterface> interface = GameInterface::Open();
    if (interface == nullptr) return nullptr;
    GameUI* const root = &interface->root();
    root->SetMapPath(mapPath != nullptr ? mapPath : "");
    // The camera starts over the local player's start location.
    std::vector<MapPlayer> players;
    if (mapPath != nullptr && GetCachedMapInfo(mapPath, nullptr, &players, nullptr, nullptr) != 0) {
        for (const MapPlayer& player : players) {
            if (player.number != static_cast<std::int32_t>(game->LocalPlayerIndex())) continue;
            const Vector3 start = root->view().camera().ClampToBounds({player.startX, player.startY, 0.0f});
            root->view().camera().SetHomePoint(start.x, start.y);
        }
    }
    // A loaded game's camera looks where the saved one did.
    TakeSavedCamera(root->view().camera());
    if (TransmissionFrame* const transmission = root->transmission()) TakeSavedTransmission(*transmission);
    ListUnitsMadeBeforeTheInterface();
    RegisterGameFlagCommands();
    root->Activate();
    root->SetAsRoot(true);
    root->SetInterfaceShown(true, 0.0f);
    return interface;
}

void EndGameInterface(std::unique_ptr<GameInterface> interface) {
    UnregisterGameFlagCommands();
    ReleaseLocalScriptDialog();
    if (interface == nullptr) return;
    interface.reset();
    if (RootFrame* const interfaceRoot = GetInterfaceRoot()) {
        interfaceRoot->Activate();
        interfaceRoot->SetAsRoot(true);
    }
}

int HandleQuitRequestInGame(void* /*context*/) {
    TraceStep("HandleQuitRequestInGame");
    // The menu's quit confirmation asks first; without one quitting is allowed.
    GameUI* const root = GetGameUI();
    InGameMenu* const menu = root != nullptr ? root->dialogs().inGameMenu() : nullptr;
    if (menu == nullptr || !menu->HasQuitConfirmation()) return 1;
    if (!root->input().IsCurrentInputMode(menu)) root->input().SetInputMode(menu, true);
    menu->OpenQuitConfirm();
    return 0;
}

// No in-game frame class is made by name yet: the built-in creation handles every type.
FrameCreation& InGameFrameCreation() {
    static FrameCreation creation;
    return creation;
}

}  // namespace tessera
