/*
 * Listens to the session's commands and network events and shows their effect in the game
 * interface: the paused display, chat lines, and the lag and wait dialogs. Install registers this
 * object with a handler number for each action or event, and OnEvent switches on that number. Keys
 * and focus changes mostly take the long way round: they send a command, and the display changes
 * only when that command comes back through OnEvent. Poll must be called with the interface's
 * clock, because the wait dialog opens after a delay.
 */
#include "ui/game/command/session_handlers.h"

#include <algorithm>
#include <cstdio>

#include "base/game_text.h"
#include "base/step_trace.h"
#include "gfx/text/text_tokens.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "platform/support/debug_log.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/command/online_notice.h"
#include "ui/game/dialogs/chat_target_panel.h"
#include "ui/game/dialogs/wait_notice.h"
#include "ui/game/dialogs/waiting_players_dialog.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/menu_frame_parts.h"
#include "ui/game/player_colours.h"

namespace tessera {
namespace {

namespace ev = session_handler_event;

using namespace session_handler;

// Ties an action to the number OnEvent receives for it and to the session record it is heard on.
// The record is needed again to unregister.
struct CommandRegistration {
    std::uint8_t action;
    std::int32_t handler;
    int record;
};

// Install and Remove both walk this table, so an entry added here is registered and unregistered
// together, but it also needs its case in OnEvent.
constexpr CommandRegistration kCommands[] = {
    {action::kPause, kPause, kGameRecord},
    {action::kResume, kResume, kGameRecord},
    {action::kSetSpeed, kSetSpeed, kGameRecord},
    {action::kRaiseSpeed, kFaster, kGameRecord},
    {action::kLowerSpeed, kSlower, kGameRecord},
    {action::kRaiseTimeMultiplier, kReplayFaster, kReplayRecord},
    {action::kLowerTimeMultiplier, kReplaySlower, kReplayRecord},
};

struct EventRegistration {
    std::uint32_t code;
    std::int32_t handler;
};

// The online notice is not listed, because it is registered only when the session's provider is
// the online one.
constexpr EventRegistration kEvents[] = {
    {ev::kLagList, kLagList},
    {ev::kLagEnded, kLagEnded},
    {ev::kLagPlayerBack, kLagPlayerBack},
    {ev::kWaitBegin, kWaitBegin},
    {ev::kWaitNotice, kWaitNotice},
    {ev::kWaitEnd, kWaitEnd},
    {ev::kWaitShow, kWaitShow},
    {ev::kWaitHide, kWaitHide},
    {ev::kPlayerLeft, kPlayerLeft},
    {ev::kTimedPauseEnded, kTimedPauseEnd},
};

// The pause and resume notices of a network game (%s the player's coloured name, %d the pauses
// the player has left).
constexpr const char* kPausedKey = "GAME_PAUSED_BY";
constexpr const char* kResumedKey = "GAME_RESUMED_BY";
// Counted in bytes of the bare name, before the colour code and the closing "|r" are added, so the
// cut never falls inside them.
constexpr std::size_t kColouredNameLimit = 28;
constexpr float kNoticeSeconds = 10.0f;
// A player has this many pauses in a network game.
constexpr std::uint32_t kPausesPerPlayer = 3;
// The slots a session event may name.
constexpr std::uint8_t kSlotLimit = 11;
// The payloads of the focus commands: a pause the focus made, a resume it made.
constexpr std::uint8_t kFocusPausePayload = 1;
constexpr std::uint8_t kFocusResumePayload = 2;

bool SendByteCommand(const std::uint8_t actionId, const std::uint8_t value) {
    CommandMessage command(actionId);
    if (BytePayload* const payload = command.PayloadAs<BytePayload>()) payload->value = value;
    return SendCommand(command);
}

const SessionMessage* AsSessionMessage(const platform::objects::Event* event) {
    return dynamic_cast<const SessionMessage*>(event);
}

// The player of the event's slot; none for a slot past the table.
std::uint8_t PlayerOfEventSlot(const platform::objects::Event* event) {
    // An event that is not a session message, or a null one, casts to null and so gives no player.
    // Slots 0 to 11 pass the check, as the limit itself is allowed.
    const SessionMessage* const message = AsSessionMessage(event);
    if (message == nullptr || message->slot > kSlotLimit) return kNoPlayerRef;
    return NetGetPlayerOfSlot(message->slot, kGameRecord);
}

std::string ColouredName(const std::uint8_t player) {
    std::string name = GetPlayerName(player);
    if (name.size() > kColouredNameLimit) name.resize(kColouredNameLimit);
    char colour[16] = {};
    text::FormatColorCode(colour, sizeof colour, GetPlayerColor(player));
    return std::string(colour) + name + "|r";
}

}  // namespace

SessionHandlers::SessionHandlers(GameUI& ui) : ui_(ui), waitNotice_(std::make_unique<WaitNotice>(ui)) {}

// The registrations hold a pointer to this object, so they must be gone before it is.
SessionHandlers::~SessionHandlers() {
    Remove();
}

void SessionHandlers::Install() {
    // A second call does nothing, so no listener is registered twice.
    if (installed_) return;
    for (const CommandRegistration& c : kCommands)
        RegisterCommandListener(c.action, c.handler, this, c.record);
    for (const EventRegistration& e : kEvents) NetRegisterHandler(e.code, e.handler, this, kGameRecord);
    const NetSession* const session = GetNetSession();
    // The answer is kept for Remove, which must undo what was registered here even if the session
    // has changed or ended by then.
    noticesHeard_ = session != nullptr && session->ProviderCode() == net_names::kProviderOnline;
    if (noticesHeard_) NetRegisterHandler(ev::kOnlineNotice, kOnlineNotice, this, kGameRecord);
    installed_ = true;
}

void SessionHandlers::Remove() {
    if (!installed_) return;
    for (const CommandRegistration& c : kCommands) UnregisterCommandListener(c.action, this, c.record);
    for (const EventRegistration& e : kEvents) NetUnregisterHandler(e.code, this, kGameRecord);
    if (noticesHeard_) NetUnregisterHandler(ev::kOnlineNotice, this, kGameRecord);
    noticesHeard_ = false;
    installed_ = false;
}

std::uint32_t SessionHandlers::speedIndex() const {
    const NetSession* const session = GetNetSession();
    // Without a session the speed index is taken to be 1.
    return session != nullptr ? session->GameSpeed() : 1;
}

// Returns 1 for an event it has dealt with and 0 for a null event or an unknown number. A known
// number counts as dealt with even when the event turns out to be of the wrong type or is ignored.
int SessionHandlers::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event == nullptr) return 0;
    const CommandMessage* const command = AsCommandMessage(event);
    switch (value) {
        case kPause:
        case kResume:
            if (command != nullptr) SetPaused(value == kPause, command->player, true, false, false);
            return 1;
        case kSetSpeed:
        case kFaster:
        case kSlower: {
            // A missing payload counts as value 0. The faster and slower commands do not use the
            // value.
            const BytePayload* const payload =
                command != nullptr ? command->PayloadAs<BytePayload>() : nullptr;
            OnSpeedCommand(value, payload != nullptr ? payload->value : 0);
            return 1;
        }
        case kReplayFaster:
        case kReplaySlower:
            OnReplaySpeed(value == kReplayFaster);
            return 1;
        case kTimedPauseEnd: {
            const auto* const notice = dynamic_cast<const SessionNotice*>(event);
            // No player is named here, so SetPaused skips its checks against the pausing player
            // and writes no chat line.
            if (notice != nullptr && notice->values[1] != 0) SetPaused(false, kNoPlayer, true, false, false);
            return 1;
        }
        case kPlayerLeft: {
            const std::uint8_t player = PlayerOfEventSlot(event);
            if (player != kNoPlayerRef && player == NetGetPausingPlayer(kGameRecord)) {
                SetPaused(false, player, true, false, false);
            }
            return 1;
        }
        case kLagList:
            OnLagList(*event);
            return 1;
        case kOnlineNotice:
            OnOnlineNotice(*event);
            return 1;
        case kLagEnded:
            ShowLagDialog(false);
            return 1;
        case kLagPlayerBack: {
            const std::uint8_t player = PlayerOfEventSlot(event);
            // An unknown player or the local one was never put on the list by OnLagList, so there
            // is nothing to take off.
            if (player == kNoPlayerRef || player == NetGetLocalPlayer(kGameRecord)) return 1;
            std::erase_if(lagging_, [player](const LaggingPlayer& p) { return p.player == player; });
            if (lagDialog_ != nullptr && lagShown_) lagDialog_->RemovePlayer(player);
            return 1;
        }
        case kWaitBegin:
            // A wait that ends within the delay never shows its dialog.
            waitDueAt_ = ui_.Now() + kWaitDialogDelaySeconds;
            return 1;
        case kWaitNotice:
            return 1;
        case kWaitEnd:
            // A due time of 0 or more means the wait is still inside its delay, so clearing it is
            // enough. A negative one means that Poll has already opened the dialog or that no wait
            // was pending, and the dialog is told to hide.
            if (waitDueAt_ >= 0.0f) {
                waitDueAt_ = -1.0f;
            } else {
                ShowWaitDialog(false);
            }
            return 1;
        // These two act at once and leave the due time alone.
        case kWaitShow:
        case kWaitHide:
            ShowWaitDialog(value == kWaitShow);
            return 1;
        default:
            return 0;
    }
}

void SessionHandlers::OnOnlineNotice(const platform::objects::Event& event) {
    const SessionMessage* const message = AsSessionMessage(&event);
    OnlineNoticeMessage notice;
    // The session hands the message's bytes on unread; a notice that does not read whole is
    // dropped.
    if (message == nullptr || !ReadOnlineNoticeMessage(message->rest, notice)) return;
    const std::string line = OnlineNoticeText(notice.kind, notice.name, notice.text);
    // An empty line means that there is nothing to show for this notice.
    if (line.empty()) return;
    ui_.AddChatSystemLine(line.c_str(), kNoticeSeconds);
    // The chat line goes after its ten seconds, so the text is also added to the chat panel when
    // there is one.
    if (ChatTargetPanel* const panel = ui_.chatTargetPanel()) panel->AppendSystemLine(line.c_str());
}

void SessionHandlers::Poll(const float now) {
    waitNotice_->Poll(now);
    // A negative due time means no dialog is pending.
    if (waitDueAt_ < 0.0f || now < waitDueAt_) return;
    // Cleared before the dialog opens, so it opens once per wait and a later kWaitEnd takes the
    // branch that hides it.
    waitDueAt_ = -1.0f;
    ShowWaitDialog(true);
}

// --- Pause ----------------------------------------------------------------------------------------

void SessionHandlers::SetPaused(const bool paused, const std::uint8_t player, const bool display,
                                const bool resumeValue, const bool latch) {
    pausedByCommand_ = paused && display;
    // Only a caller that asks for the latch changes this hold. While it is set, the next line
    // turns away every resume, so releasing it takes a call with paused false and latch true.
    if (latch) pauseHeldB_ = paused;
    if (!paused && pauseHeldB_) return;
    if (player != kNoPlayer) {
        // The session applied the command before its listeners hear it: the pause stands when the
        // player holds it now; a resume is shown only over a pause that was shown.
        if (paused && NetGetPausingPlayer(kGameRecord) != player) {
            // Takes back the mark set at the top, because the session did not grant this player
            // the pause.
            pausedByCommand_ = false;
            return;
        }
        if (!paused && NetGetPausingPlayer(kGameRecord) != kNoPlayerRef) return;
    }
    if (display) SetDisplayPaused(paused, resumeValue);
    // The chat line is for network games and needs a player to name.
    if (player != kNoPlayer && NetIsRemoteGame()) ShowPauseLine(paused, player);
}

void SessionHandlers::SetDisplayPaused(const bool paused, const bool resumeValue) {
    // A resume drops both holds before the check for an unchanged display, so they are cleared
    // even when the display was not paused.
    if (!paused) {
        pauseHeldA_ = false;
        pauseHeldB_ = false;
    }
    // A resume of a display that was not paused (the focus coming back) changes nothing.
    if (paused == displayPaused_) return;
    displayPaused_ = paused;
    if (WorldFrame* const view = ui_.view().worldView()) {
        // The lock is set only by a resume that asks for it. A pause, or a resume with resumeValue
        // false, takes it off.
        view->SetPressLock(!paused && resumeValue);
        if (paused) view->ClearHover();
    }
    // Edge scrolling is stopped during a pause so the camera does not drift, and it needs the
    // camera again to start.
    if (EdgeScrollFrame* const edge = ui_.edgeScroll()) {
        if (paused) {
            edge->Stop();
        } else {
            edge->Start(&ui_.view().camera());
        }
    }
    ui_.input().commandCard().SetEnabled(!paused);
    ui_.RequestRefresh(0);
    // The roads wait on this rather than on the picture: a loaded machine may draw nothing for a
    // while as the game still runs.
    TraceStep(paused ? "GameDisplayPaused" : "GameDisplayResumed");
}

void SessionHandlers::ShowPauseLine(const bool paused, const std::uint8_t player) {
    char format[kGameTextSize] = {};
    StringTable::GetString(paused ? kPausedKey : kResumedKey, format, sizeof format);
    const std::string name = ColouredName(player);
    std::string line = format;
    // A placeholder that the format lacks is simply skipped, so a string without the count still
    // makes a line.
    if (const std::size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, name);
    if (const std::size_t at = line.find("%d"); at != std::string::npos) {
        const std::uint32_t used = NetGetPauseCount(player, kGameRecord);
        // With one pause used the line says 2. A count of 3 or more gives 0, since the unsigned
        // subtraction would otherwise wrap to a huge number.
        line.replace(at, 2, std::to_string(used < kPausesPerPlayer ? kPausesPerPlayer - used : 0));
    }
    ui_.AddChatSystemLine(line.c_str(), kNoticeSeconds);
}

// --- Speed ----------------------------------------------------------------------------------------

void SessionHandlers::OnSpeedCommand(const std::int32_t handler, const std::uint8_t value) {
    // A network game keeps the speed it was made with; a replay plays the speed it recorded.
    if (NetIsRemoteGame() && !NetIsReplayRecordActive()) return;
    std::uint32_t index = speedIndex();
    if (handler == kSetSpeed) {
        // A value from the command is held to the highest index, so it cannot name a speed that
        // does not exist.
        index = std::min<std::uint32_t>(value, kMaxSpeedIndex);
    } else if (handler == kFaster) {
        if (index < kMaxSpeedIndex) ++index;
    } else if (index > 0) {
        --index;
    }
    // Compared before the new speed is set, because speedIndex reads the session. The speed is set
    // in either case, but a command that changes nothing, such as faster at the top speed, writes
    // no line.
    const bool changed = index != speedIndex();
    NetSetGameSpeed(index);
    if (changed) ShowSpeedLine(index);
}

void SessionHandlers::ShowSpeedLine(const std::uint32_t index) {
    namespace names = game_menu_names;
    // An index past the table gets the string for an unknown speed instead of reading beyond its
    // end.
    const char* const speed =
        index < std::size(names::kSpeedStrings) ? names::kSpeedStrings[index] : names::kSpeedUnknownString;
    const std::string line = MenuString(names::kSpeedChangedString, MenuString(speed).c_str());
    ui_.AddChatSystemLine(line.c_str(), kNoticeSeconds);
}

void SessionHandlers::OnReplaySpeed(const bool faster) {
    const auto multiplier = static_cast<std::int32_t>(NetGetTimeMultiplier());
    // The multiplier moves one step at a time and stays between 1 and kMaxTimeMultiplier. At
    // either end the command has no effect.
    if (faster && multiplier < kMaxTimeMultiplier) NetSetTimeMultiplier(multiplier + 1);
    if (!faster && multiplier > 1) NetSetTimeMultiplier(multiplier - 1);
}

int SessionHandlers::OnCharacter(const std::uint32_t character) {
    // The unshifted and shifted signs that share a key on common layouts count alike, so Shift
    // does not matter.
    const bool faster = character == '+' || character == '=';
    const bool slower = character == '-' || character == '_';
    if (!faster && !slower) return 0;
    if (NetIsReplayRecordActive()) {
        const std::uint32_t multiplier = NetGetTimeMultiplier();
        if (faster && multiplier < static_cast<std::uint32_t>(kMaxTimeMultiplier)) {
            SendCommand(CommandMessage(action::kRaiseTimeMultiplier));
        }
        if (slower) {
            if (multiplier > 1) SendCommand(CommandMessage(action::kLowerTimeMultiplier));
            return 1;
        }
    }
    // In a network game the key is used up without sending a command, matching OnSpeedCommand,
    // which would ignore it outside a replay.
    if (NetIsRemoteGame()) return 1;
    const std::uint32_t index = speedIndex();
    // The limits are tested here to spare a useless command. OnSpeedCommand tests them again,
    // because the speed may have changed by the time the command arrives.
    if (faster && index < kMaxSpeedIndex) SendCommand(CommandMessage(action::kRaiseSpeed));
    if (slower && index > 0) SendCommand(CommandMessage(action::kLowerSpeed));
    return 1;
}

// --- Focus ----------------------------------------------------------------------------------------

int SessionHandlers::OnActivation(const bool active) {
    // The hover is cleared on losing and on regaining the focus, while the cursor is released only
    // on losing it.
    if (WorldFrame* const view = ui_.view().worldView()) {
        view->ClearHover();
        if (!active) view->SetCursorLocked(false);
    }
    // Losing the focus must not stop a game for the other players, so a network game neither
    // pauses nor resumes here.
    if (NetIsRemoteGame()) return 0;
    if (NetIsReplayRecordActive()) {
        // The freeze can only be toggled, so its present state is checked first. Without that
        // check, a second loss of focus would set the clock running again.
        if (active && !pauseHeldA_ && !pauseHeldB_ && NetIsClockFrozen()) NetToggleClockFreeze();
        if (!active && !NetIsClockFrozen()) NetToggleClockFreeze();
        return 1;
    }
    if (active) {
        // A pause the player made with the key, or a latched one, outlasts the focus change:
        // pausing by key, leaving the window and coming back sends no resume.
        if (!pauseHeldA_ && !pauseHeldB_) SendByteCommand(action::kResume, kFocusResumePayload);
    } else {
        SendByteCommand(action::kPause, kFocusPausePayload);
    }
    return 1;
}

// Returns false in a replay, where the key is left to others, and true once the key has been used
// up, even if no command was sent.
bool SessionHandlers::OnPauseKey() {
    if (NetIsReplayRecordActive()) return false;
    const bool paused = NetGetPausingPlayer(kGameRecord) != kNoPlayerRef;
    // A player who may not pause in a network game gets no command. A resume is not held back by
    // this test.
    if (!paused && NetIsRemoteGame() && !NetCanPlayerPause(NetGetLocalPlayer(kGameRecord), kGameRecord))
        return true;
    // Remembers that the pause came from the key, so that OnActivation does not undo it when the
    // focus returns.
    pauseHeldA_ = !paused;
    SendCommand(CommandMessage(paused ? action::kResume : action::kPause));
    return true;
}

// --- Lag and wait dialogs -------------------------------------------------------------------------

namespace {

constexpr std::int32_t kLagDialogOrder = 700;
constexpr FramePoint kCentrePoint = 4;
constexpr float kLagDialogRaise = 0.05f;

}  // namespace

void SessionHandlers::OnLagList(const platform::objects::Event& event) {
    const SessionMessage* const message = AsSessionMessage(&event);
    if (message == nullptr) return;
    const std::uint8_t local = NetGetLocalPlayer(kGameRecord);
    std::vector<LaggingPlayer> players;
    for (const SlotValue& entry : message->list) {
        // The limit counts the players kept so far, not the entries read, so skipped slots take up
        // no room.
        if (players.size() >= kLagListLimit) break;
        if (entry.slot > kSlotLimit) continue;
        const std::uint8_t player = NetGetPlayerOfSlot(entry.slot, kGameRecord);
        if (player == kNoPlayerRef || player == local) continue;
        players.push_back({player, entry.value});
    }
    // Only the local player lags: nobody to wait for.
    if (players.empty()) return;
    // This call only marks the dialog as open and logs it. FillLagDialog shows the frame, after
    // the new list has replaced the old one.
    ShowLagDialog(true);
    lagging_ = std::move(players);
    FillLagDialog();
}

void SessionHandlers::FillLagDialog() {
    // The dialog is made on the first lag and then kept: closing only hides it, and the next lag
    // fills it again.
    if (lagDialog_ == nullptr) {
        auto made = CreateFrameFromDefinition(waiting_dialog_names::kDefinition, &ui_, kLagDialogOrder, 0);
        lagDialog_ =
            platform::objects::RefPtr<WaitingPlayersDialog>(dynamic_cast<WaitingPlayersDialog*>(made.Get()));
        // If the definition gives no frame, or one of another type, the wrong frame is closed and
        // the pointer stays null, so the next lag list tries again.
        if (lagDialog_ == nullptr) {
            if (made != nullptr) made->Close(true);
            return;
        }
        ClearFramePoints(*lagDialog_, false);
        SetFramePoint(*lagDialog_, kCentrePoint, ui_, kCentrePoint, 0.0f, kLagDialogRaise, true);
    }
    // Rows of an earlier list go first, or players who have caught up would still be shown.
    lagDialog_->HideAllRows();
    std::uint32_t longest = 0;
    for (const LaggingPlayer& lagging : lagging_) {
        lagDialog_->AddPlayer(lagging.player);
        longest = std::max(longest, lagging.waitingMs);
    }
    // The dialog shows the longest wait in whole seconds, cut off: waits of 2500 and 7900 ms give
    // 7.
    lagDialog_->SetSeconds(longest / 1000);
    lagDialog_->EnableDropButton(false);
    lagDialog_->Show();
}

void SessionHandlers::ShowLagDialog(const bool on) {
    // A repeated call with the same state returns here, so the log gets one line per change and
    // not one per lag list.
    if (on == lagShown_) return;
    lagShown_ = on;
    if (!on) {
        // The next lag starts from an empty list. The frame itself is only hidden, as it is
        // reused.
        lagging_.clear();
        if (lagDialog_ != nullptr) lagDialog_->Hide();
    }
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "in-game interface: the lag dialog %s",
                                on ? "opens" : "closes");
}

void SessionHandlers::ShowWaitDialog(const bool on) {
    // kWaitShow, kWaitHide, kWaitEnd and Poll can all end up here, and a request for the state
    // already shown must not reach the notice again.
    if (on == waitShown_) return;
    waitShown_ = on;
    waitNotice_->Show(on, ui_.Now());
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "in-game interface: the wait dialog %s",
                                on ? "opens" : "closes");
}

}  // namespace tessera
