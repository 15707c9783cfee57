/*
 * Runs the login as a chain of network answers. Open asks the connection to check the account,
 * OnChecked moves the dialog to its password step or its error, Submit sends the password, and
 * OnLoginAnswer ends the login, asks again or shows the error. Network events and the dialog's own
 * input all come in through OnEvent, told apart by handler number. holder_ keeps the frame while
 * dialog_ is a plain pointer to the same frame; both stay set after Close, until the next Open
 * replaces them.
 */
#include "ui/frontend/menus/online_login_row.h"

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "protocol/online_status.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_layout.h"
#include "ui/frontend/online/account_checks.h"
#include "ui/frontend/online/account_dialog.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/screen_lookups.h"

namespace tessera {
namespace {

using platform::objects::Event;
using protocol::OnlineStatus;
using protocol::StatusCode;

constexpr std::uint32_t kShadeColour = 0xAA000000u;
constexpr FramePoint kCentre = 4;

std::string Text(const char* const name) {
    return ScreenText(name);
}

}  // namespace

// The network handlers were registered with this object's plain pointer, so they go before
// anything else is torn down.
OnlineLoginRow::~OnlineLoginRow() {
    Unregister();
    if (holder_ != nullptr) holder_->Close(true);
    if (shade_ != nullptr) shade_->Close(true);
}

// Close hides the dialog but keeps it, so the pointer alone doesn't tell whether the login is
// open.
bool OnlineLoginRow::open() const {
    return dialog_ != nullptr && dialog_->IsVisible();
}

void OnlineLoginRow::Unregister() {
    for (const std::uint32_t code :
         {online_event::kLoginProgress, online_event::kLoginChecked, online_event::kLoggedIn})
        NetUnregisterHandler(code, this, 0);
}

// The shade is made the first time it is shown and kept for later logins. Hiding it before that
// creates nothing.
void OnlineLoginRow::ShowShade(const bool shown) {
    if (shade_ == nullptr) {
        if (!shown) return;
        shade_ = platform::objects::RefPtr<FileFrame>::Adopt(FileFrame::Create(&screen_, 0, 0));
        SetFrameAllPoints(*shade_, screen_, true);
        shade_->SetBlendMode(2);
        shade_->SetColor(kShadeColour);
    }
    SetFrameShown(shade_.Get(), shown);
}

std::uint32_t OnlineLoginRow::Open(const std::string& account) {
    // Both limits are allowed lengths. A refusal here or for a missing connection returns before
    // the old dialog or any handler is touched.
    if (account.size() < frontend::kMinAccountText || account.size() > frontend::kMaxAccountText)
        return StatusCode(OnlineStatus::kBadRequest);
    NetOnlineConnection* const connection = NetGetOnlineConnection();
    if (connection == nullptr) return StatusCode(OnlineStatus::kNotConnected);
    // A fresh dialog each time: it starts in its progress mode.
    if (holder_ != nullptr) holder_->Close(true);
    holder_ = CreateFrameFromDefinition(kDialogDefinition, &screen_, 0, 0);
    dialog_ = dynamic_cast<AccountDialog*>(holder_.Get());
    if (dialog_ == nullptr) {
        if (holder_ != nullptr) holder_->Close(true);
        holder_ = nullptr;
        return StatusCode(OnlineStatus::kFailed);
    }
    // Both handlers are in place before the check is asked for; if the connection refuses the
    // request, Close takes them off again.
    NetRegisterHandler(online_event::kLoginProgress, kCheckProgress, this, 0);
    NetRegisterHandler(online_event::kLoginChecked, kCheckEnded, this, 0);
    if (connection->OnlineCheckAccount(account) == 0) {
        Close();
        return StatusCode(OnlineStatus::kNotConnected);
    }
    account_ = account;
    errorString_ = nullptr;
    loggingIn_ = false;
    // Drops the anchors the definition gave, so the dialog hangs by its centre on the screen's
    // centre alone.
    ClearFramePoints(*dialog_, false);
    SetFramePoint(*dialog_, kCentre, screen_, kCentre, 0.0f, 0.0f, true);
    dialog_->RegisterHandler(kDialogAcceptEvent, this, kAccepted);
    // The password box is optional. Enter in it counts as the accept button and Escape as a
    // cancel.
    if (EditBoxFrame* const box = dialog_->passwordBox()) {
        box->SetHandler(kEditEnterEvent, this, kAccepted, true);
        box->SetHandler(kEditEscapeEvent, this, kCancelled, true);
    }
    dialog_->SetProgress(0.0f);
    ShowShade(true);
    dialog_->Show();
    return StatusCode(OnlineStatus::kOk);
}

void OnlineLoginRow::Close() {
    Unregister();
    loggingIn_ = false;
    if (dialog_ != nullptr) dialog_->Hide();
    ShowShade(false);
}

// Closes first, so the handlers are gone and open() is false by the time the callback runs.
void OnlineLoginRow::Finish(const bool loggedIn, const char* const messageString) {
    Close();
    if (finished_) finished_(loggedIn, messageString);
}

// The check has one final answer, so its two handlers end here whatever the status. On success the
// dialog stays open and waits for the password.
void OnlineLoginRow::OnChecked(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kLoginProgress, this, 0);
    NetUnregisterHandler(online_event::kLoginChecked, this, 0);
    TraceStep("OnlineLoginRow::AccountChecked");
    if (status == StatusCode(OnlineStatus::kOk)) {
        dialog_->SetMode(AccountDialog::kStepMode);
        dialog_->SetSecondText(
            frontend::WithName(Text(frontend::account_strings::kLoginPasswordFormat), account_));
        return;
    }
    dialog_->SetValue(static_cast<std::int32_t>(status));
    dialog_->SetMode(AccountDialog::kErrorMode);
    const frontend::LogInAnswer answer = frontend::AnswerToLogIn(status);
    // Keeps the string's name and not its text, because Finish later passes that name to the menu.
    // A status without a message of its own falls back to the general failure.
    errorString_ = answer.message != nullptr ? answer.message : frontend::account_strings::kFailed;
    dialog_->SetSecondText(Text(errorString_));
}

void OnlineLoginRow::Submit() {
    // A second accept while an answer is outstanding must not send the password again.
    if (loggingIn_) return;
    const std::string password = dialog_->password();
    // An empty password never reaches the connection; the dialog stays in its step mode and says
    // why.
    if (password.empty()) {
        dialog_->SetSecondText(Text(frontend::account_strings::kPasswordEmpty));
        dialog_->ClearPassword();
        return;
    }
    NetOnlineConnection* const connection = NetGetOnlineConnection();
    NetRegisterHandler(online_event::kLoggedIn, kLoggedIn, this, 0);
    if (connection == nullptr || connection->OnlineLogIn(account_, password) == 0) {
        Finish(false, frontend::account_strings::kFailed);
        return;
    }
    loggingIn_ = true;
}

// The handler comes off after each answer, and Submit registers it again for the next try.
void OnlineLoginRow::OnLoginAnswer(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kLoggedIn, this, 0);
    if (!loggingIn_) return;
    loggingIn_ = false;
    TraceStep("OnlineLoginRow::LoginAnswered");
    if (status == StatusCode(OnlineStatus::kOk)) {
        frontend::GetOnlineState().SetAccountName(account_);
        Finish(true, nullptr);
        return;
    }
    const frontend::LogInAnswer answer = frontend::AnswerToLogIn(status);
    // A wrong password is asked again; the account stays the one the service named.
    if (answer.keepName) {
        dialog_->SetSecondText(Text(answer.message));
        dialog_->ClearPassword();
        return;
    }
    errorString_ = answer.message != nullptr ? answer.message : frontend::account_strings::kFailed;
    dialog_->SetValue(static_cast<std::int32_t>(status));
    dialog_->SetMode(AccountDialog::kErrorMode);
    dialog_->SetSecondText(Text(errorString_));
}

int OnlineLoginRow::OnEvent(const std::int32_t value, Event* const event) {
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kCheckProgress:
            // The status carries a percentage here: 40 becomes 0.4 for the dialog.
            if (online != nullptr && dialog_ != nullptr)
                dialog_->SetProgress(static_cast<float>(online->status) * kProgressScale);
            return 1;
        case kCheckEnded:
            if (online != nullptr && dialog_ != nullptr) OnChecked(online->status);
            return 1;
        case kLoggedIn:
            if (online != nullptr && dialog_ != nullptr) OnLoginAnswer(online->status);
            return 1;
        case kAccepted:
            // Guards the mode lookup below, since dialog_ may be null or hidden. What accepting
            // means depends on the mode: send the password, acknowledge the error, or give up the
            // check.
            if (!open()) return 1;
            switch (dialog_->mode()) {
                case AccountDialog::kStepMode:
                    Submit();
                    return 1;
                case AccountDialog::kErrorMode:
                    Finish(false, errorString_);
                    return 1;
                default:
                    // Still checking: the button gives the connection up.
                    Finish(false, nullptr);
                    return 1;
            }
        case kCancelled:
            // A shown error is told all the same; any other step is given up without a word.
            if (open()) Finish(false, dialog_->mode() == AccountDialog::kErrorMode ? errorString_ : nullptr);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
