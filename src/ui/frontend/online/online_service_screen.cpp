/*
 * Runs the online service's frame, which shows one sub-screen at a time and takes the connection's
 * events for them. Loading registers the handlers, asks for the chat and shows the entry
 * sub-screen; the network's events and the popups' answers then arrive in OnScreenEvent. Each way
 * out goes through LeaveTo, which closes the service before it switches the row. What has to
 * outlast this frame, such as the chat flags and the sub-screen to come back to, is kept in the
 * shared OnlineState.
 */
#include "ui/frontend/online/online_service_screen.h"

#include <algorithm>
#include <utility>

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "protocol/online_status.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_screen_frame.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_service_names;
using platform::objects::Event;
using platform::objects::RefPtr;

// Leaving for a row other than the lobby plays these on background frame 0, the main menu's
// scene queued behind them.
constexpr std::uint32_t kLeaveTokens[2] = {3, 4};
constexpr std::uint32_t kMenuToken = 2;
constexpr std::uint32_t kQueueBehind = 1;

// Whether the front end came back to this row because the host refused the player; the word is
// taken with the answer.
bool TakeRefusedJoin() {
    // Both the row and the type of the transfer block must match, so a block meant for another row
    // or of another kind stays where it is. A missing block makes the cast give null and counts as
    // no refusal.
    ScreenManager* const manager = GetScreenManager();
    if (manager->transferRow() != manager->currentRow() ||
        dynamic_cast<frontend::RefusedJoinTransfer*>(manager->transferBlock()) == nullptr)
        return false;
    manager->ClearTransfer();
    return true;
}

}  // namespace

void OnlineScreenFrame::LeaveServiceTo(const int row) {
    if (serviceFrame_ == nullptr) {
        LeaveToRow(row);
        return;
    }
    // Has to come before the leave, because CloseService clears shownDefinition_ and moves
    // entryScreen on.
    if (row == kLobbyRow) serviceFrame_->ReturnHereIfTheGameEndsFirst();
    serviceFrame_->LeaveToRow(row);
}

bool OnlineScreenFrame::leavingService() const {
    return serviceFrame_ != nullptr ? serviceFrame_->leaving() : leaving();
}

// Ends a leave begun with LeaveToRow: the sub-screens are closed here, not when the leave is asked
// for.
void OnlineServiceScreen::FinishLeaving(const int row) {
    LeaveTo(row);
}

void OnlineServiceScreen::ReturnHereIfTheGameEndsFirst() {
    SetReturnScreenRow(GetScreenManager()->currentRow());
    // The sub-screen is stored as its index in kSubScreens. A definition that isn't in that table
    // gives 0, the default sub-screen.
    const auto shown = std::find(names::kSubScreens.begin(), names::kSubScreens.end(), shownDefinition_);
    frontend::GetOnlineState().entryScreen =
        shown != names::kSubScreens.end() ? static_cast<int>(shown - names::kSubScreens.begin()) : 0;
}

OnlineServiceScreen::OnlineServiceScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

OnlineServiceScreen::~OnlineServiceScreen() {
    // The handlers were registered with this object as their receiver, so none may be left once it
    // is gone.
    UnregisterEvents();
    for (RefPtr<LayoutFrame>* const holder : {&currentHolder_, &defaultHolder_})
        if (*holder != nullptr) (*holder)->Close(true);
}

void OnlineServiceScreen::OnClose() {
    UnregisterEvents();
    FrontEndScreen::OnClose();
}

void OnlineServiceScreen::UnregisterEvents() {
    for (const std::uint32_t code :
         {online_event::kChatEntered, online_event::kConnected, online_event::kConnectionLost})
        NetUnregisterHandler(code, this, 0);
}

bool OnlineServiceScreen::LoadFromDefinition(const std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    // Taken before the connection is checked, so the refusal is used up even when this entry ends
    // in the lost popup.
    const bool refused = TakeRefusedJoin();
    // Reset whether or not the player was refused, so an old value can't steer a later entry.
    const int lobbyEntry =
        frontend::HasOnlineState() ? std::exchange(frontend::GetOnlineState().lobbyEntryScreen, 0) : 0;
    // The frame only holds the sub-screens; they enter and leave with their own animations.
    Show();
    if (!frontend::HasOnlineState() || !frontend::GetOnlineState().Connected()) {
        // No sub-screen is made on this path. The popup's answer arrives as kLostAnswered and
        // leads to the main menu.
        ShowLost(kLostAnswered, 0);
        return true;
    }
    NetRegisterHandler(online_event::kConnected, kConnected, this, 0);
    NetRegisterHandler(online_event::kConnectionLost, kConnectionLost, this, 0);
    SetNotices(true);
    // The result isn't needed: if the request can't be sent a popup says so, and the sub-screen is
    // shown all the same.
    EnterChat();
    // The entry screen serves one entry: a later one starts on the default again.
    int entry = std::exchange(frontend::GetOnlineState().entryScreen, 0);
    // Joining from sub-screen 2 stores entryScreen 2, and CloseService turns that into
    // lobbyEntryScreen 2 and entryScreen 0. A refusal then gives entry 2 here, while a normal
    // return stays at 0. An entryScreen other than 0 wins over both.
    if (refused && entry == 0) entry = lobbyEntry;
    ShowSubScreen(entry >= 0 && entry < static_cast<int>(names::kSubScreens.size()) ? entry : 0);
    return true;
}

OnlineScreenFrame* OnlineServiceScreen::MakeSubScreen(const std::string& definition,
                                                      RefPtr<LayoutFrame>& holder) {
    holder = CreateFrameFromDefinition(definition.c_str(), this, 0, 0);
    auto* const screen = dynamic_cast<OnlineScreenFrame*>(holder.Get());
    // Covers a definition that made no frame and one that made a frame of another type; the latter
    // is closed so that it doesn't stay under this parent. The returned pointer owns nothing: the
    // holder keeps the frame.
    if (screen == nullptr) {
        if (holder != nullptr) holder->Close(true);
        holder = nullptr;
        return nullptr;
    }
    screen->SetServiceFrame(this);
    SetFrameAllPoints(*screen, *this, true);
    return screen;
}

bool OnlineServiceScreen::ShowSubScreen(const int index) {
    if (index < 0 || index >= static_cast<int>(names::kSubScreens.size()))
        return ShowSubScreen(std::string());
    return ShowSubScreen(std::string(names::kSubScreens[static_cast<std::size_t>(index)]));
}

// False means that the wanted sub-screen could not be made. The default one may still be on view
// then, so a caller can't take false for an empty frame.
bool OnlineServiceScreen::ShowSubScreen(const std::string& definition) {
    // A sub-screen put away in the middle of its entry (Back before its fade-in ended) never
    // turns the keys on again; the next one starts with them on, as a new screen row does.
    SetScreenKeyInput(true);
    if (current_ != nullptr) {
        // Deactivated while it is still shown, as OnlineScreenFrame promises its sub-screens.
        current_->Deactivate();
        current_->Hide();
        // The default sub-screen is only hidden and is used again later; the others are closed and
        // made anew each time.
        if (current_ != defaultScreen_ && currentHolder_ != nullptr) {
            currentHolder_->Close(true);
            currentHolder_ = nullptr;
        }
        current_ = nullptr;
    }
    bool shown = true;
    // The default's own name is treated like an empty one, so a second copy of it is never put
    // into currentHolder_.
    if (!definition.empty() && definition != names::kSubScreens[0]) {
        current_ = MakeSubScreen(definition, currentHolder_);
        shown = current_ != nullptr;
    }
    if (current_ == nullptr) {
        // Made at its first use, so an entry on another sub-screen doesn't build it.
        if (defaultScreen_ == nullptr) defaultScreen_ = MakeSubScreen(names::kSubScreens[0], defaultHolder_);
        if (defaultScreen_ == nullptr) return false;
        defaultScreen_->Show();
        current_ = defaultScreen_;
    }
    // Records what is really shown: after a fallback this is the default's name, not the one asked
    // for. ReturnHereIfTheGameEndsFirst looks it up.
    shownDefinition_ = current_ == defaultScreen_ ? std::string(names::kSubScreens[0]) : definition;
    TraceStep("OnlineServiceScreen::SubScreenShown");
    current_->Activate();
    return shown;
}

void OnlineServiceScreen::LeaveTo(const int row) {
    targetRow_ = row;
    // Comes before SwitchTo because CloseService stores the current row as the one to return to,
    // and that must still be the service's row.
    CloseService(row == kLobbyRow);
    if (row != kLobbyRow) {
        ScreenManager* const manager = GetScreenManager();
        manager->PlayBackgroundAnimation(0, kLeaveTokens, 2, 0, nullptr, 0);
        manager->PlayBackgroundAnimation(0, &kMenuToken, 1, kQueueBehind, nullptr, 0);
    }
    GetScreenManager()->SwitchTo(row, 0);
}

void OnlineServiceScreen::CloseService(const bool toLobby) {
    if (current_ != nullptr) {
        current_->Deactivate();
        current_->Hide();
    }
    // Also drops a loss that was noted but not yet shown.
    SetNotices(false);
    UnregisterEvents();
    // The lobby brings the player back to the service after the game, before the backdrop in
    // its alternative stance; any other way out shows the plain one.
    if (toLobby) SetReturnScreenRow(GetScreenManager()->currentRow());
    // The lobby took over: after its game, or a leave of it, the service starts on its default
    // sub-screen; only a refusal there brings the player back to where he joined from.
    if (toLobby) {
        frontend::OnlineState& state = frontend::GetOnlineState();
        // Moves the index instead of copying it, so entryScreen is back at 0 for an ordinary
        // return.
        state.lobbyEntryScreen = std::exchange(state.entryScreen, 0);
    }
    SetAlternativeBackdrop(toLobby);
    if (defaultScreen_ != nullptr) defaultScreen_->Hide();
    // The plain pointers are cleared before the holders let go of the frames they point to.
    current_ = nullptr;
    shownDefinition_.clear();
    defaultScreen_ = nullptr;
    for (RefPtr<LayoutFrame>* const holder : {&currentHolder_, &defaultHolder_})
        if (*holder != nullptr) {
            (*holder)->Close(true);
            *holder = nullptr;
        }
}

namespace {

void ShowChatPopup(const char* const text) {
    // Names no handler and no receiver, unlike ShowLost, so closing this popup sends nothing back
    // to this screen.
    ShowMessagePopup(kPopupLayoutOk, ScreenText(text).c_str(), 0, nullptr, 0, 0, true);
}

}  // namespace

// True means that the request is on its way or was sent before, not that the service has agreed.
bool OnlineServiceScreen::EnterChat() {
    frontend::OnlineState& state = frontend::GetOnlineState();
    if (state.chatEntered) return true;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // The account's own name and status: the service keeps both.
    if (online == nullptr || online->OnlineEnterChat("", "") == 0) {
        ShowChatPopup(names::kNotConnectedString);
        return false;
    }
    NetRegisterHandler(online_event::kChatEntered, kChatEntered, this, 0);
    // Set when the request goes out, so another entry doesn't send a second one; ChatEntered takes
    // it back if the answer is bad.
    state.chatEntered = true;
    return true;
}

void OnlineServiceScreen::ChatEntered(const Event* const event) {
    // One request has one answer, so the handler goes first, whatever the answer says.
    NetUnregisterHandler(online_event::kChatEntered, this, 0);
    frontend::OnlineState& state = frontend::GetOnlineState();
    const OnlineEvent* const online = OnlineEventOf(event);
    const auto* const entered = online != nullptr && online->message
                                    ? std::get_if<protocol::ChatEntered>(&*online->message)
                                    : nullptr;
    // An answer counts only with the right message type and status kOk. If entered is not null
    // then online isn't either, which is why the status can be read here.
    if (entered == nullptr || online->status != protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        // Not in the chat: the next entry of the service frame asks again.
        state.chatEntered = false;
        const bool refused =
            online != nullptr && online->status == protocol::StatusCode(protocol::OnlineStatus::kUnavailable);
        // An event without online data gets the general failure text, as does any status other
        // than kUnavailable.
        ShowChatPopup(refused ? names::kEnterChatRefusedString : names::kEnterChatFailedString);
        return;
    }
    state.SetOwnName(entered->ownName);
    state.SetLoginText(entered->statusText);
    state.SetAccountName(entered->accountName);
}

bool OnlineServiceScreen::LeaveChat() {
    frontend::OnlineState& state = frontend::GetOnlineState();
    if (!state.chatEntered && !state.channelJoined) return true;
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // When the request can't be sent both flags stay as they are, so a later call tries again.
    if (online == nullptr || online->OnlineLeaveChat() == 0) {
        ShowChatPopup(names::kNotConnectedString);
        return false;
    }
    // An answer to the entry that is still under way would otherwise reach ChatEntered after the
    // player has left.
    NetUnregisterHandler(online_event::kChatEntered, this, 0);
    state.chatEntered = false;
    state.channelJoined = false;
    return true;
}

// The handler decides what the popup's answer does: kPassOn tells the shown sub-screen, while
// kLostAnswered drops the connection's state and goes to the main menu.
void OnlineServiceScreen::ShowLost(const std::int32_t handler, const std::uint32_t reason) {
    const char* const text = reason == protocol::StatusCode(protocol::OnlineStatus::kFlooded)
                                 ? names::kConnectionFloodedString
                                 : names::kConnectionLostString;
    ShowMessagePopup(MessagePopupFrame::kLockedLayout, ScreenText(text).c_str(), handler, this, 0, 4, true);
}

void OnlineServiceScreen::SetNotices(const bool on) {
    if (on == noticesOn_) return;
    noticesOn_ = on;
    // A loss that came while notices were off is shown now, without its reason, as only a flag was
    // kept.
    if (on && noticePending_) ShowLost(kLostAnswered, 0);
    noticePending_ = false;
}

int OnlineServiceScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kPassOn:
            if (current_ != nullptr) current_->OnServiceNoticeAnswered();
            return 1;
        case kLostAnswered:
            NetResetProvider();
            // The state can go before LeaveTo because CloseService touches it only on the way to
            // the lobby.
            frontend::ReleaseOnlineState();
            LeaveTo(kMainMenuRow);
            return 1;
        case kConnected:
            return 1;
        case kChatEntered:
            ChatEntered(event);
            return 1;
        case kConnectionLost: {
            // Stops further reports, so one lost connection doesn't raise a second popup.
            UnregisterEvents();
            if (!noticesOn_) {
                noticePending_ = true;
                return 1;
            }
            const OnlineEvent* const online = OnlineEventOf(event);
            ShowLost(kPassOn, online != nullptr ? online->status : 0);
            return 1;
        }
        default:
            return 0;
    }
}

}  // namespace tessera
