#pragma once
// The running game's interface root: the root frame that owns the world view, the game camera,
// the containers of the panels, the input modes and the faders that show and hide the interface.
// It exists once, from the game's start to its end; game code reaches it only through the
// facade (game_ui_facade.h), whose functions do nothing while there is none.
//
// Refresh requests only set flags; the root refreshes once per frame in its update.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "object/object_handle.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frames/pointer_hold.h"
#include "ui/frames/root_frame.h"
#include "ui/game/command/screen_filter.h"
#include "ui/game/command/session_handlers.h"
#include "ui/game/dialogs/game_dialogs.h"
#include "ui/game/frame_fader.h"
#include "ui/game/input/camera_drag_mode.h"
#include "ui/game/input/chat_entry_box.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/game_input.h"
#include "ui/game/input/selection_controller.h"
#include "ui/game/input/signal_mode.h"
#include "ui/game/input/standard_input_mode.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/input_mode.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/modal/modal_frame_mode.h"
#include "ui/game/panels/chat_commands.h"
#include "ui/game/panels/edge_scroll_frame.h"
#include "ui/game/panels/game_panels.h"
#include "ui/game/placement/placement_mode.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/game_view.h"
#include "ui/game/world/ground_drag_scroll.h"
#include "ui/game/world/hover_bars.h"
#include "ui/game/world/world_frame.h"

namespace tessera {

class ChatTargetPanel;
class FrameCreation;
class TransmissionFrame;
class DirectMessage;
class MessageFrame;
struct OrderErrorMessage;
class Unit;

// The fade completions the root hears from its faders.
inline constexpr std::uint32_t kLowerFadeDone = 24;
inline constexpr std::uint32_t kConsoleFadeDone = 25;
inline constexpr std::uint32_t kCinematicFadeDone = 26;

class GameUI final : public RootFrame, public platform::objects::EventListener, public WorldViewHost {
  public:
    enum InterfaceState : std::int32_t { kNone = 0, kHiding = 1, kShowing = 2, kHidden = 3, kShown = 4 };
    // Fades at or below this many seconds switch at once.
    static constexpr float kFadeThreshold = 0.01f;


    // --- Refresh (flags; the next update does the work). ---
    void RequestRefresh(std::uint32_t bits);
    void Refresh();
    void MarkQueuePanelDirty() { queuePanelDirty_ = 1; }
    void MarkCommandCardDirty() { commandCardDirty_ = 1; }
    void MarkSelectionControllerDirty() { selectionControllerDirty_ = 1; }
    int RefreshCount() const { return refreshCount_; }
    // The per-frame update: refreshes, the camera's listener, the faders.
    void Update(float seconds);

    // The input modes, the selection controller (and its host) and the command card.
    GameInput& input() { return input_; }
    const GameInput& input() const { return input_; }
    // The game menu, the log, the alliance and end-of-game dialogs, the replay panel.
    GameDialogs& dialogs() { return dialogs_; }
    const GameDialogs& dialogs() const { return dialogs_; }
    // The running game's map, as the game was started with it ("" when not known).
    const std::string& mapPath() const { return mapPath_; }
    void SetMapPath(std::string path) { mapPath_ = std::move(path); }
    // The cinematic modes' transmission; null without its definition.
    TransmissionFrame* transmission() const;
    // Who the chat lines go to; null without its definition.
    ChatTargetPanel* chatTargetPanel() const { return chatTargetPanel_.Get(); }
    ScreenFilter& screenFilter() { return screenFilter_; }
    SessionHandlers& sessionHandlers() { return *sessionHandlers_; }
    // A pause command stands on the display: the real-time clock is held.
    bool pausedByCommand() const {
        return sessionHandlers_ != nullptr && sessionHandlers_->pausedByCommand();
    }
    ChatEntryBox* chatBox() const { return chatBox_.Get(); }

    // --- Game messages. ---
    // A refusal's text in the unit message line and its sound; only while input is on. For
    // every number but 3 the value is the race of the text and sound variants.
    void ShowOrderError(std::int32_t status, std::int32_t value = 0, std::int32_t race = 0);
    // Message 171 or 172 with its sound.
    void ShowSpecialMessage(std::int32_t number, std::int32_t race);
    // Clears the unit message line, then shows the text.
    void AddUnitMessage(const char* text, float duration, std::uint32_t colour);
    // Clears the top message line, then shows the text.
    void AddTopMessage(const char* text, float duration, std::uint32_t colour);
    // An event line: the prefix of its kind (1 a speaker's line), the name in the event colour
    // when one is given, then the text; shown in the event lines when show is set.
    void AddEventLine(const char* name, const char* text, float duration, bool speakerPrefix, bool show);
    // The resource bar's text of the upkeep level at the top, with its sound: not while the
    // notices are held, input is off or the local player only watches.
    void ShowUpkeepMessage(int level);
    // Holds the upkeep notices (non-zero hold) or lets them go again; with notify a level that
    // changed while they were held is shown then.
    void SetGameUIActiveValue(std::int32_t hold, bool notify);
    // The hint line while an order is aimed, just above the unit message line: it stays until it is
    // replaced; an empty text clears it.
    void SetHintText(const char* text, std::uint32_t colour);
    const std::string& hintText() const { return hintText_; }
    MessageFrame* hintLine() const { return hintLine_.Get(); }
    MessageFrame* unitMessages() const { return unitMessages_.Get(); }
    MessageFrame* topMessages() const { return topMessages_.Get(); }
    MessageFrame* eventMessages() const { return eventMessages_.Get(); }

    // --- Chat. ---
    // A chat line of the player: the name in the player's chat colour, then the text.
    void ShowChatLine(int player, const std::string& text, float duration);
    // A player's chat line for the usual time.
    void ShowPlayerChatLine(int player, const char* text);
    // A chat message the session delivered; 1 when it was shown.
    int ReceiveChat(const DirectMessage& message);
    // A chat command of the chat box's text; true when it used the text up.
    bool RunChatCommand(const char* text);
    const ChatMutes& chatMutes() const { return chatMutes_; }
    MessageFrame* chatMessages() const { return chatMessages_.Get(); }
    // A white line of the system (its text carries its own colours) among the chat lines.
    void AddChatSystemLine(const char* text, float duration);
    std::int32_t lastOrderError() const { return lastOrderError_; }
    int orderErrorCount() const { return orderErrorCount_; }
    std::uint32_t NowMs() const { return static_cast<std::uint32_t>(clock_() * 1000.0f); }
    // The interface's clock in seconds (the faders', the camera's and the panels' repeat windows).
    float Now() const { return clock_(); }

    // --- Shown and hidden, input on and off. ---
    void SetInterfaceShown(bool show, float fadeTime);
    void SetInputEnabled(bool enable, bool hideModels, bool restoreStandard);
    bool inputEnabled() const { return inputEnabled_ != 0; }
    // A frame the game waits on, centred on the world view at the offset: the interface holds
    // until the frame posts one of its closing events. Null only lets the last one go; replays
    // show none.
    void ShowScriptDialog(LayoutFrame* frame, float x, float y);
    InterfaceState interfaceState() const { return interfaceState_; }
    bool CanOpenChat() const;

    // --- Docked frames. ---
    void PushDockedFrame(LayoutFrame* frame);
    void RemoveDockedFrame(LayoutFrame* frame);
    bool IsFrameDocked(const LayoutFrame* frame) const;
    void SetDockedHeader(LayoutFrame* frame);
    LayoutFrame* GetDockedHeader() const { return dockedHeader_.Get(); }
    const std::vector<platform::objects::RefPtr<LayoutFrame>>& dockedFrames() const { return dockedFrames_; }

    // --- Members. ---
    // The camera (and its host), the world view, the hover bars, the ground drag, the observed
    // widget.
    GameView& view() { return view_; }
    const GameView& view() const { return view_; }
    // The console's panels: the resource bar, the menu bar, the idle workers' button, the minimap.
    GamePanels& panels() { return panels_; }
    const GamePanels& panels() const { return panels_; }
    LayoutFrame* consoleFrame() const { return consoleFrame_.Get(); }
    LayoutFrame* screenLayers() const { return screenLayers_.Get(); }
    LayoutFrame* lowerContainer() const { return lowerContainer_.Get(); }
    LayoutFrame* upperContainer() const { return upperContainer_.Get(); }
    EdgeScrollFrame* edgeScroll() const { return edgeScroll_.Get(); }
    // The menu bar's actions that reached the root, the last first (the game menu and the
    // dialogs open here once they exist).
    std::uint32_t lastMenuBarAction() const { return lastMenuBarAction_; }
    const std::array<std::int32_t, 9>& menuKeys() const { return menuKeys_; }
    void SetOption34(std::int32_t value) { cachedOption34_ = value; }
    std::int32_t option34() const { return cachedOption34_; }
    // The attack warnings' throttle: until when each kind (0 to 3) and all kinds (4) stay quiet,
    // and the unit ping's.
    struct WarningThrottle {
        std::array<float, 5> until{};
        float pingUntil = 0.0f;
    };
    WarningThrottle& warnings() { return warnings_; }

    // --- Events: the world view's, the key events and the fader completions. ---
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;
    int OnChildEvent(FrameEvent& event) override;
    void OnKeyDown(FrameKeyEvent& event) override;
    void OnKey65(FrameKeyEvent& event) override;
    void OnKey66(FrameKeyEvent& event) override;
    void OnKey67(FrameKeyEvent& event) override;
    // The root's part of each frame pass: its update, then the root frame's.
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;

    // --- WorldViewHost. ---
    bool IsStandardModeCurrent() const override { return input_.IsStandardModeCurrent(); }
    bool IsReplayWatched() const override;
    bool IsTargetingModeCurrent() const override { return input_.IsTargetingModeCurrent(); }
    bool IsDragSelectModeCurrent() const override { return input_.IsDragSelectModeCurrent(); }
    bool IsPlacementModeCurrent() const override { return input_.IsPlacementModeCurrent(); }
    void GetAimedOrder(std::uint32_t& targetFlags, OrderId& order, ObjectHandle& item) const override;
    void DrawWorldOverlay() override;

    // Ends the root: the camera lets go of its scene, the listeners go.
    void CloseGame();

  protected:
    ~GameUI() override;
    // Made only by a GameInterface, which makes it the current root before its tree is built. The
    // clock drives the faders and the camera's repeat windows (tests give their own).
    explicit GameUI(FrameFader::Clock clock);
    friend class GameInterface;
    // The root frame's tree: the world view and camera, the panels, the input modes, the dialogs.
    void Build();

  private:
    friend class GameInput;
    // The input part's switches: a modal mode is about to enter (the camera's rotation preset
    // goes back and the chat box closes), and a mode (or none) has become current.
    void ModalModeEntering(const InputMode& mode);
    void InputModeEntered(const InputMode* mode);
    void AttachCamera(bool attach);
    void ForwardKey(FrameKeyEvent& event);
    void StopFades();
    void StartFades(bool show, float seconds);
    void SetShownAtOnce(bool shown);
    void AnchorDocked(std::size_t index);
    void AnchorHeader();
    void BuildMessageFrames();
    void WatchUpkeep();
    void ShowRefusal(const OrderErrorMessage& message);
    void OnMenuBarAction(std::uint32_t action);

    FrameFader::Clock clock_;
    InterfaceState interfaceState_ = kNone;
    std::int32_t inputEnabled_ = 1;
    std::int32_t cachedOption34_ = 1;
    std::int32_t refreshPending_ = 0;
    std::int32_t selectionControllerDirty_ = 0;
    std::int32_t queuePanelDirty_ = 0;
    std::int32_t commandCardDirty_ = 0;
    std::uint32_t refreshMask_ = 0;
    int refreshCount_ = 0;
    GameInput input_{*this};
    GameDialogs dialogs_;
    platform::objects::RefPtr<ChatTargetPanel> chatTargetPanel_;
    std::string mapPath_;
    ScreenFilter screenFilter_;
    std::unique_ptr<SessionHandlers> sessionHandlers_;
    platform::objects::RefPtr<ChatEntryBox> chatBox_;
    std::int32_t lastOrderError_ = 0;
    int orderErrorCount_ = 0;
    GameView view_{*this};
    platform::objects::RefPtr<LayoutFrame> upperContainer_;
    platform::objects::RefPtr<LayoutFrame> lowerContainer_;
    platform::objects::RefPtr<LayoutFrame> consoleFrame_;
    platform::objects::RefPtr<LayoutFrame> cinematicFrame_;
    // The layered host that made the edge scrolling.
    platform::objects::RefPtr<LayoutFrame> screenLayers_;
    platform::objects::RefPtr<EdgeScrollFrame> edgeScroll_;
    GamePanels panels_;
    platform::objects::RefPtr<MessageFrame> hintLine_;
    std::string hintText_;
    platform::objects::RefPtr<MessageFrame> unitMessages_;
    platform::objects::RefPtr<MessageFrame> chatMessages_;
    platform::objects::RefPtr<MessageFrame> topMessages_;
    platform::objects::RefPtr<MessageFrame> eventMessages_;
    std::int32_t upkeepHold_ = 0;
    int upkeepLevelAtHold_ = 0;
    // The level the bar showed at the last frame; -1 before the first.
    int upkeepLevelSeen_ = -1;
    ChatMutes chatMutes_;
    std::uint32_t lastMenuBarAction_ = 0;
    std::vector<platform::objects::RefPtr<LayoutFrame>> dockedFrames_;
    platform::objects::RefPtr<LayoutFrame> dockedHeader_;
    std::array<std::int32_t, 9> menuKeys_{};
    FrameFader lowerFader_;
    FrameFader cinematicFader_;
    FrameFader upperFader_;
    FrameFader consoleFader_;
    WarningThrottle warnings_;
};

// The in-game interface of one game, from its start to its end: it alone makes the root, and
// owns it; while it lives its root is the current one (GetGameUI). Its end closes the root and
// drops its tree. One lives at a time.
class GameInterface {
  public:
    // Null while another one lives. The clock is the root's (null: the frame clock).
    static std::unique_ptr<GameInterface> Open(FrameFader::Clock clock = nullptr);
    ~GameInterface();
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    GameUI& root() const { return *root_; }

  private:
    GameInterface() = default;
    platform::objects::RefPtr<GameUI> root_;
};

// The root of the interface that lives; null outside one (no game, or a game running without its
// interface). It never makes one.
GameUI* GetGameUI();
// The game's start: the interface is made and its root becomes the current root, its camera looks
// at the local player's start location of the map, and the units' and combat rules' calls reach
// the facade. Null when no game runs or an interface already lives.
std::unique_ptr<GameInterface> StartGameInterface(const char* mapPath);
// The game's end: the interface goes and the interface's own root is current again.
void EndGameInterface(std::unique_ptr<GameInterface> interface);
// 1 allows quitting: without an active in-game interface always.
int HandleQuitRequestInGame(void* context);
// The frame creation of the in-game interface's frame classes.
FrameCreation& InGameFrameCreation();

}  // namespace tessera
