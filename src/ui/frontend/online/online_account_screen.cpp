#include "ui/frontend/online/online_account_screen.h"

#include "base/step_trace.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/support/registry.h"
#include "protocol/online_status.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_account_names;
using frontend::AccountBox;
using platform::objects::Event;

std::string TextOf(const EditBoxFrame* const box) {
    return box != nullptr ? box->GetText() : std::string();
}

}  // namespace

OnlineAccountScreen::OnlineAccountScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

OnlineAccountScreen::~OnlineAccountScreen() {
    for (const std::uint32_t code :
         {online_event::kConnectionLost, online_event::kLoggedIn, online_event::kAccountCreated})
        NetUnregisterHandler(code, this, 0);
    FrameRegistry::Unregister(this);
}

bool OnlineAccountScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    loginPanel_ = FindNamedFrame<LayoutFrame>(names::kLoginPanel, context);
    createPanel_ = FindNamedFrame<LayoutFrame>(names::kCreatePanel, context);
    name_ = FindNamedFrame<EditBoxFrame>(names::kNameBox, context);
    password_ = FindNamedFrame<EditBoxFrame>(names::kPasswordBox, context);
    create_[0] = FindNamedFrame<EditBoxFrame>(names::kCreateNameBox, context);
    create_[1] = FindNamedFrame<EditBoxFrame>(names::kCreatePasswordBox, context);
    create_[2] = FindNamedFrame<EditBoxFrame>(names::kCreateConfirmBox, context);
    logIn_ = FindNamedFrame<ControlFrame>(names::kLogInButton, context);
    newAccount_ = FindNamedFrame<ControlFrame>(names::kNewAccountButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    createOk_ = FindNamedFrame<ControlFrame>(names::kCreateOkButton, context);
    createCancel_ = FindNamedFrame<ControlFrame>(names::kCreateCancelButton, context);
    if (loginPanel_ == nullptr || createPanel_ == nullptr || name_ == nullptr || password_ == nullptr ||
        create_[0] == nullptr || create_[1] == nullptr || create_[2] == nullptr || logIn_ == nullptr ||
        newAccount_ == nullptr || back_ == nullptr || createOk_ == nullptr || createCancel_ == nullptr)
        return false;
    const struct {
        ControlFrame* button;
        std::int32_t handler;
    } buttons[] = {{logIn_, kLogIn},
                   {newAccount_, kNewAccount},
                   {back_, kCancel},
                   {createOk_, kSubmit},
                   {createCancel_, kCancel}};
    for (const auto& [button, handler] : buttons) {
        button->SetHandler(kControlClickEvent, this, handler, true);
        button->SetEnabled(true);
    }
    // Enter in a box goes on to the next one; in the last of its panel it sends the panel.
    const struct {
        EditBoxFrame* box;
        std::int32_t enter;
        bool concealed;
    } boxes[] = {{name_, kNextBox, false},
                 {password_, kLogIn, true},
                 {create_[0], kNextBox, false},
                 {create_[1], kNextBox, true},
                 {create_[2], kSubmit, true}};
    for (const auto& [box, enter, concealed] : boxes) {
        box->SetMaxLength(static_cast<std::int32_t>(frontend::kMaxAccountText));
        box->SetConcealed(concealed, concealed);
        box->SetHandler(kEditEnterEvent, this, enter, true);
        box->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    }
    frontend::OnlineState& state = frontend::GetOnlineState();
    if (auto* const server = FindNamedFrame<TextFrame>(names::kServerText, context))
        server->SetText(state.Server().c_str());
    if (auto* const notes = FindNamedFrame<TextFrame>(names::kCreateNotes, context))
        notes->SetText(state.ServiceText(1).c_str());
    char last[64] = {};
    if (platform::support::RegistryGetText(names::kSettingsSection, names::kLastAccountValue, last,
                                           sizeof last))
        name_->SetText(std::string(last).substr(0, frontend::kMaxAccountText).c_str(), false);
    createPanel_->Hide();
    loginPanel_->Show();
    NetRegisterHandler(online_event::kConnectionLost, kConnectionLost, this, 0);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    Focus(name_->GetText().empty() ? name_ : password_);
    return true;
}

void OnlineAccountScreen::Focus(EditBoxFrame* const box) {
    if (box == nullptr) return;
    focused_ = box;
    SetFocus(box, true, 0, nullptr);
}

EditBoxFrame* OnlineAccountScreen::BoxOf(const AccountBox box) const {
    const bool creating = mode_ == Mode::kCreate;
    switch (box) {
        case AccountBox::kName:
            return creating ? create_[0] : name_;
        case AccountBox::kPassword:
            return creating ? create_[1] : password_;
        case AccountBox::kConfirmation:
            return create_[2];
        default:
            return nullptr;
    }
}

void OnlineAccountScreen::Lock() {
    // Cancel stays usable: it forgets a request the service does not answer.
    lock_.Lock({logIn_, newAccount_, createOk_, name_, password_, create_[0], create_[1], create_[2]});
}

void OnlineAccountScreen::Unlock() {
    lock_.Unlock();
}

void OnlineAccountScreen::Tell(const char* const stringName, const bool success) {
    ShowMessagePopup(success ? 0 : kPopupLayoutOk, ScreenText(stringName).c_str(), kMessageClosed, this, 0, 0,
                     false);
}

void OnlineAccountScreen::LogIn() {
    if (loggingIn_ || mode_ != Mode::kLogIn || leaving()) return;
    if (name_->GetText().empty()) {
        focused_ = name_;
        Tell(frontend::account_strings::kNameEmpty, false);
        return;
    }
    if (password_->GetText().empty()) {
        focused_ = password_;
        Tell(frontend::account_strings::kPasswordEmpty, false);
        return;
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number =
        online != nullptr ? online->OnlineLogIn(name_->GetText(), password_->GetText()) : 0;
    // The box is emptied at once: the password is never kept longer than the request needs.
    password_->SetText("", false);
    if (number == 0) {
        focused_ = name_;
        leaveAfterMessage_ = true;
        Tell(names::kConnectionLostString, false);
        return;
    }
    Lock();
    NetRegisterHandler(online_event::kLoggedIn, kLoggedIn, this, 0);
    loggingIn_ = true;
}

void OnlineAccountScreen::OnLoggedIn(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kLoggedIn, this, 0);
    if (!loggingIn_) return;
    loggingIn_ = false;
    const frontend::LogInAnswer answer = frontend::AnswerToLogIn(status);
    TraceStep("OnlineAccountScreen::LoginAnswered");
    if (status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        frontend::GetOnlineState().SetAccountName(name_->GetText());
        CloseToRow(kOnlineServiceRow);
        return;
    }
    // Waiting: the controls stay off until Cancel.
    if (answer.waiting) return;
    Unlock();
    if (answer.keepName) {
        focused_ = password_;
    } else {
        name_->SetText("", false);
        focused_ = name_;
    }
    Tell(answer.message, false);
}

void OnlineAccountScreen::SubmitNewAccount() {
    if (mode_ != Mode::kCreate || creating_ || leaving()) return;
    const frontend::AccountCheck check =
        frontend::CheckNewAccount(TextOf(create_[0]), TextOf(create_[1]), TextOf(create_[2]));
    if (!check.ok()) {
        if (check.emptyPasswords) {
            create_[1]->SetText("", false);
            create_[2]->SetText("", false);
        }
        focused_ = BoxOf(check.focus);
        Tell(check.message, false);
        return;
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    if (online == nullptr || online->OnlineCreateAccount(TextOf(create_[0]), TextOf(create_[1])) == 0) {
        leaveAfterMessage_ = true;
        Tell(names::kConnectionLostString, false);
        return;
    }
    Lock();
    NetRegisterHandler(online_event::kAccountCreated, kAccountCreated, this, 0);
    creating_ = true;
}

void OnlineAccountScreen::OnAccountCreated(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kAccountCreated, this, 0);
    if (!creating_ || mode_ != Mode::kCreate) return;
    creating_ = false;
    Unlock();
    TraceStep("OnlineAccountScreen::CreateAnswered");
    const char* const message = frontend::AnswerToCreateAccount(status);
    if (status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        name_->SetText(create_[0]->GetText().c_str(), false);
        password_->SetText("", false);
        for (EditBoxFrame* const box : create_) box->SetText("", false);
        returnAfterMessage_ = true;
        Tell(message, true);
        return;
    }
    focused_ = create_[0];
    Tell(message, false);
}

void OnlineAccountScreen::ShowPanel(const Mode mode) {
    mode_ = mode;
    SetFrameShown(loginPanel_, mode == Mode::kLogIn);
    SetFrameShown(createPanel_, mode == Mode::kCreate);
    if (mode == Mode::kCreate) {
        Focus(create_[0]);
    } else {
        Focus(password_->GetText().empty() && name_->GetText().empty() ? name_ : password_);
    }
}

void OnlineAccountScreen::Cancel() {
    if (leaving()) return;
    Unlock();
    if (mode_ == Mode::kLogIn) {
        // A login still under way is forgotten.
        loggingIn_ = false;
        NetUnregisterHandler(online_event::kLoggedIn, this, 0);
        CloseToRow(kMainMenuRow);
        return;
    }
    creating_ = false;
    NetUnregisterHandler(online_event::kAccountCreated, this, 0);
    for (EditBoxFrame* const box : create_) box->SetText("", false);
    ShowPanel(Mode::kLogIn);
    Focus(name_);
}

void OnlineAccountScreen::CloseToRow(const int row) {
    if (leaving()) return;
    for (const std::uint32_t code :
         {online_event::kConnectionLost, online_event::kLoggedIn, online_event::kAccountCreated})
        NetUnregisterHandler(code, this, 0);
    platform::support::RegistrySetText(names::kSettingsSection, names::kLastAccountValue,
                                       name_->GetText().c_str());
    FrameRegistry::Unregister(this);
    if (row == kMainMenuRow) {
        NetResetProvider();
        frontend::ReleaseOnlineState();
    }
    LeaveToRow(row);
}

void OnlineAccountScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || leaving()) return;
    OnScreenEvent(kCancelKey, nullptr);
}

int OnlineAccountScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kLogIn:
            LogIn();
            return 1;
        case kLoggedIn:
            if (online != nullptr) OnLoggedIn(online->status);
            return 1;
        case kNewAccount:
            if (!loggingIn_) ShowPanel(Mode::kCreate);
            return 1;
        case kAccountCreated:
            if (online != nullptr) OnAccountCreated(online->status);
            return 1;
        case kNextBox: {
            EditBoxFrame* const order[] = {name_, password_, create_[0], create_[1], create_[2]};
            for (std::size_t i = 0; i + 1 < std::size(order); ++i)
                if (order[i] == focused_ && i != 1) {
                    Focus(order[i + 1]);
                    break;
                }
            return 1;
        }
        case kCancelKey:
            PlayInterfaceSoundA();
            Cancel();
            return 1;
        case kSubmit:
            SubmitNewAccount();
            return 1;
        case kCancel:
            Cancel();
            return 1;
        case kConnectionLost:
            Unlock();
            leaveAfterMessage_ = true;
            Tell(names::kConnectionLostString, false);
            return 1;
        case kMessageClosed:
            if (std::exchange(leaveAfterMessage_, false)) {
                CloseToRow(kMainMenuRow);
            } else if (std::exchange(returnAfterMessage_, false)) {
                ShowPanel(Mode::kLogIn);
                Focus(password_);
            } else {
                Focus(focused_);
            }
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
