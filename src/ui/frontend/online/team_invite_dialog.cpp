/*
 * Fetches the online contact list and offers its names as a check list of players to invite.
 * RequestList starts the request and AwaitList registers the relay for the answer; the relay then
 * passes a list to ListArrived or reports a failure. Either outcome stops the listening and starts
 * a cool-down, which PreDraw counts down through Advance until the refresh button works again. The
 * flags waiting_ and listening_ keep late lists and double registrations out.
 */
#include "ui/frontend/online/team_invite_dialog.h"

#include "net/net_session.h"
#include "net/online_connection.h"
#include "ui/frames/control_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {
namespace {

namespace names = team_invite_names;

}  // namespace

bool TeamInviteDialog::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    refresh_ = dynamic_cast<ControlFrame*>(FindChild(names::kRefreshButton, context));
    accept_ = dynamic_cast<ControlFrame*>(FindChild(names::kAcceptButton, context));
    cancel_ = dynamic_cast<ControlFrame*>(FindChild(names::kCancelButton, context));
    list_ = CreateUnderArea<NameCheckList>("NameCheckList", names::kListArea, context, listHolder_);
    // A child that is missing or of another type comes out of the cast as null, so both cases fail
    // the load here, before any control is used.
    if (refresh_ == nullptr || accept_ == nullptr || cancel_ == nullptr || list_ == nullptr) return false;
    accept_->SetEnabled(false);
    if (auto* const tip = dynamic_cast<TooltipButtonFrame*>(refresh_))
        tip->SetTooltipText(ScreenText(names::kRefreshTip, 64).c_str());
    refresh_->SetHandler(kControlClickEvent, &relay_, kRefresh, true);
    refresh_->SetEnabled(false);
    list_->SetLimit(kMostInvited);
    SetAcceptButton(accept_);
    SetCancelButton(cancel_);
    // Comes last because AwaitList uses the list and both buttons unchecked. Its result is
    // ignored: the dialog still loads when no request could be started.
    RequestList();
    return true;
}

void TeamInviteDialog::StopListening() {
    if (!listening_) return;
    listening_ = false;
    NetUnregisterHandler(online_event::kAnswer, &relay_, 0);
}

void TeamInviteDialog::Detach() {
    StopListening();
    // A negative value means no countdown is running, so Advance does nothing.
    coolDown_ = -1.0f;
    DialogFrame::Detach();
}

bool TeamInviteDialog::RequestList() {
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // Zero covers both a missing connection and a request that did not start; neither changes the
    // list or the buttons.
    const std::uint32_t number = online != nullptr ? online->OnlineStartContacts() : 0;
    if (number == 0) {
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kNotConnectedString).c_str(), 0, nullptr, 0, 4,
                         true);
        return false;
    }
    AwaitList(number);
    return true;
}

void TeamInviteDialog::AwaitList(const std::uint32_t request) {
    list_->ClearNames();
    refresh_->SetEnabled(false);
    accept_->SetEnabled(false);
    coolDown_ = -1.0f;
    request_ = request;
    waiting_ = true;
    // A repeated request while still listening keeps the existing registration instead of adding a
    // second one.
    if (!listening_) NetRegisterHandler(online_event::kAnswer, kListEvent, &relay_, 0);
    listening_ = true;
}

void TeamInviteDialog::ListArrived(const protocol::ContactList& list) {
    // A list that comes when none is awaited is dropped, so names are not added twice to the same
    // list.
    if (!waiting_) return;
    waiting_ = false;
    StopListening();
    for (const protocol::ContactEntry& contact : list.contacts) list_->AddName(contact.name, false);
    accept_->SetEnabled(list_->ItemCount() > 0);
    coolDown_ = kCoolDownSeconds;
}

void TeamInviteDialog::Advance(const float seconds) {
    if (coolDown_ < 0.0f) return;
    coolDown_ -= seconds;
    // The button comes back once, on the frame that takes the count below zero: with 0.5 left, a
    // step of 0.6 gives -0.1 and enables it, and later frames return early.
    if (coolDown_ < 0.0f) refresh_->SetEnabled(true);
}

bool TeamInviteDialog::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    Advance(elapsedSeconds);
    return DialogFrame::PreDraw(elapsedSeconds, depth, clip);
}

std::vector<std::string> TeamInviteDialog::CollectTicked() const {
    return list_ != nullptr ? list_->CollectTicked() : std::vector<std::string>();
}

int TeamInviteDialog::Relay::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value == kRefresh) {
        dialog_.RequestList();
        return 1;
    }
    const OnlineEvent* const online = OnlineEventOf(event);
    if (online == nullptr || !online->message) return 1;
    // The request's answer says whether the list comes; the list itself follows unasked.
    if (const auto* const list = std::get_if<protocol::ContactList>(&*online->message)) {
        // Matched by type alone, not by request number, since the list is a message separate from
        // the answer.
        dialog_.ListArrived(*list);
    } else if (online->requestNumber == dialog_.request_ &&
               online->status != protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        // Only a failed answer to the latest request ends the wait; an OK answer falls through and
        // leaves the relay listening for the list. The cool-down is started here too, as otherwise
        // refresh would stay disabled.
        dialog_.waiting_ = false;
        dialog_.StopListening();
        dialog_.coolDown_ = kCoolDownSeconds;
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kListFailedString).c_str(), 0, nullptr, 0, 4,
                         true);
    }
    return 1;
}

}  // namespace tessera
