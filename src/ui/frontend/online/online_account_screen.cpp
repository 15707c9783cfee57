/*
 * Runs one screen with four panels, where clicks, Enter and Escape in the boxes, service answers
 * and closed messages all arrive as handler codes in OnScreenEvent. A request takes one path:
 * check the boxes, send, Lock, register the answer's handler, set the pending flag; the matching
 * On... method undoes those steps and reports through Tell. Tell only opens a popup, so what
 * follows is stored beforehand in focused_, returnAfterMessage_ or leaveAfterMessage_ and read
 * when kMessageClosed arrives. mode_ names the visible panel and decides what Cancel, kSubmit and
 * BoxOf mean. The screen is left through CloseToRow.
 */
#include "ui/frontend/online/online_account_screen.h"

#include "base/option_store.h"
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
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/online/service_text_popup.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_account_names;
using frontend::AccountBox;
using platform::objects::Event;

// A null box reads as empty text, so the checks see it as a field not filled in.
std::string TextOf(const EditBoxFrame* const box) {
    return box != nullptr ? box->GetText() : std::string();
}

// The user option whose value a login hands the provider: the network port setting.
constexpr int kProviderNumberOption = 37;

// Sends nothing when there is no option store or the option cannot be read, which leaves the
// session's present number in place.
void HandProviderNumber() {
    std::int32_t number = 0;
    if (OptionStore* const options = GetOptionStore();
        options != nullptr && options->GetNumber(kProviderNumberOption, number))
        NetSetProviderNumber(static_cast<std::uint32_t>(number));
}

}  // namespace

OnlineAccountScreen::OnlineAccountScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

// Lists the events this screen registers for; the destructor and CloseToRow walk it, so a newly
// handled event must be added here or its handler would outlive the screen.
constexpr std::uint32_t kAnswerEvents[] = {online_event::kConnectionLost, online_event::kLoggedIn,
                                           online_event::kAccountCreated, online_event::kPasswordChanged};

OnlineAccountScreen::~OnlineAccountScreen() {
    for (const std::uint32_t code : kAnswerEvents) NetUnregisterHandler(code, this, 0);
    FrameRegistry::Unregister(this);
}

// Returns false if a required frame is missing, before any handler is set, so the later methods
// can use these pointers without null tests. The server text and the create notes are optional and
// are looked up separately further down.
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
    textPanel_ = FindNamedFrame<LayoutFrame>(names::kTextPanel, context);
    auto* const textLines = FindNamedFrame<TextAreaFrame>(names::kTextLines, context);
    terms_ = FindNamedFrame<ControlFrame>(names::kTermsButton, context);
    changePassword_ = FindNamedFrame<ControlFrame>(names::kChangePasswordButton, context);
    textCreate_ = FindNamedFrame<ControlFrame>(names::kTextCreateButton, context);
    textCreateNote_ = FindNamedFrame<Frame>(names::kTextCreateNote, context);
    textBack_ = FindNamedFrame<ControlFrame>(names::kTextBackButton, context);
    passwordPanel_ = FindNamedFrame<LayoutFrame>(names::kPasswordPanel, context);
    change_[0] = FindNamedFrame<EditBoxFrame>(names::kPasswordNameBox, context);
    change_[1] = FindNamedFrame<EditBoxFrame>(names::kOldPasswordBox, context);
    change_[2] = FindNamedFrame<EditBoxFrame>(names::kNewPasswordBox, context);
    change_[3] = FindNamedFrame<EditBoxFrame>(names::kNewConfirmBox, context);
    passwordOk_ = FindNamedFrame<ControlFrame>(names::kPasswordOkButton, context);
    passwordCancel_ = FindNamedFrame<ControlFrame>(names::kPasswordCancelButton, context);
    for (const Frame* const part : std::initializer_list<const Frame*>{
             loginPanel_, createPanel_,   name_,       password_,       create_[0],  create_[1],
             create_[2],  logIn_,         newAccount_, back_,           createOk_,   createCancel_,
             textPanel_,  textLines,      terms_,      changePassword_, textCreate_, textCreateNote_,
             textBack_,   passwordPanel_, change_[0],  change_[1],      change_[2],  change_[3],
             passwordOk_, passwordCancel_})
        if (part == nullptr) return false;
    // Three buttons share kCancel and two share kSubmit; the visible panel, held in mode_, tells
    // them apart when the event arrives.
    const struct {
        ControlFrame* button;
        std::int32_t handler;
    } buttons[] = {{logIn_, kLogIn},
                   {newAccount_, kNewAccount},
                   {back_, kCancel},
                   {createOk_, kSubmit},
                   {createCancel_, kCancel},
                   {terms_, kTerms},
                   {changePassword_, kChangePassword},
                   {textCreate_, kCreatePanel},
                   {textBack_, kTextBack},
                   {passwordOk_, kSubmit},
                   {passwordCancel_, kCancel}};
    for (const auto& [button, handler] : buttons) {
        button->SetHandler(kControlClickEvent, this, handler, true);
        button->SetEnabled(true);
    }
    // Enter in a box goes on to the next one; in the last of its panel it sends the panel.
    const struct {
        EditBoxFrame* box;
        std::int32_t enter;
        bool concealed;
    } boxes[] = {{name_, kNextBox, false},     {password_, kLogIn, true},    {create_[0], kNextBox, false},
                 {create_[1], kNextBox, true}, {create_[2], kSubmit, true},  {change_[0], kNextBox, false},
                 {change_[1], kNextBox, true}, {change_[2], kNextBox, true}, {change_[3], kSubmit, true}};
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
    for (const std::string& line : frontend::SplitTextLines(state.ServiceText(0)))
        textLines->AppendLine(line.c_str());
    // The remembered name is cut to the same limit the boxes were given above.
    char last[64] = {};
    if (platform::support::RegistryGetText(names::kSettingsSection, names::kLastAccountValue, last,
                                           sizeof last))
        name_->SetText(std::string(last).substr(0, frontend::kMaxAccountText).c_str(), false);
    createPanel_->Hide();
    textPanel_->Hide();
    passwordPanel_->Hide();
    loginPanel_->Show();
    // The lost connection is listened for as long as the screen is open, while the three answer
    // events are registered only once their request has been sent.
    NetRegisterHandler(online_event::kConnectionLost, kConnectionLost, this, 0);
    // Escape can come in two ways, from an edit box as kEditEscapeEvent or from this registration
    // through OnKeyDown; both end in kCancelKey.
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    // With a remembered name only the password is left to type, so typing starts there.
    Focus(name_->GetText().empty() ? name_ : password_);
    return true;
}

// Keeps focused_ in step with the keyboard focus, which kNextBox and kMessageClosed rely on. A
// null box changes neither, so closing a message over a panel without boxes is harmless.
void OnlineAccountScreen::Focus(EditBoxFrame* const box) {
    if (box == nullptr) return;
    focused_ = box;
    SetFocus(box, true, 0, nullptr);
}

// Turns the field named by a check into the box of the visible panel, so the result depends on
// mode_ at the time of the call. For example, kConfirmation gives change_[3] on the change panel
// and create_[2] otherwise. A value without a box gives null.
EditBoxFrame* OnlineAccountScreen::BoxOf(const AccountBox box) const {
    const bool creating = mode_ == Mode::kCreate;
    const bool changing = mode_ == Mode::kChangePassword;
    switch (box) {
        case AccountBox::kName:
            return creating ? create_[0] : changing ? change_[0] : name_;
        case AccountBox::kPassword:
            return creating ? create_[1] : password_;
        case AccountBox::kConfirmation:
            return changing ? change_[3] : create_[2];
        case AccountBox::kOldPassword:
            return change_[1];
        case AccountBox::kNewPassword:
            return change_[2];
        default:
            return nullptr;
    }
}

// Besides stopping a second request, this keeps the name boxes as they were sent: OnLoggedIn and
// OnAccountCreated read the name from the box when the answer comes.
void OnlineAccountScreen::Lock() {
    // Cancel stays usable: it forgets a request the service does not answer.
    lock_.Lock({logIn_, newAccount_, terms_, changePassword_, createOk_, passwordOk_, name_, password_,
                create_[0], create_[1], create_[2], change_[0], change_[1], change_[2], change_[3]});
}

// Cancel and a lost connection call this without knowing whether a request had locked anything.
void OnlineAccountScreen::Unlock() {
    lock_.Unlock();
}

// Returns without waiting for the player; the popup's closing comes back as kMessageClosed.
// Callers must therefore set focused_ and the after-message flags before calling.
void OnlineAccountScreen::Tell(const char* const stringName, const bool success) {
    ShowMessagePopup(success ? 0 : kPopupLayoutOk, ScreenText(stringName).c_str(), kMessageClosed, this, 0, 0,
                     false);
}

// Does nothing while a login is pending, on another panel or once the screen is leaving, since
// Enter and the button both lead here.
void OnlineAccountScreen::LogIn() {
    if (loggingIn_ || mode_ != Mode::kLogIn || leaving()) return;
    if (name_->GetText().empty()) {
        // Only the member is set, not the keyboard focus, because the popup opens next;
        // kMessageClosed then passes focused_ to Focus.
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
    // Zero covers both a missing connection and a request that was not sent. No answer will come
    // for it, so nothing is locked or registered.
    if (number == 0) {
        focused_ = name_;
        leaveAfterMessage_ = true;
        Tell(names::kConnectionLostString, false);
        return;
    }
    Lock();
    NetRegisterHandler(online_event::kLoggedIn, kLoggedIn, this, 0);
    // OnLoggedIn drops an answer that finds this flag unset.
    loggingIn_ = true;
}

// Has three outcomes: success leaves for the service, a waiting answer keeps the panel locked, and
// a refusal unlocks it and shows a message.
void OnlineAccountScreen::OnLoggedIn(const std::uint32_t status) {
    // Each request takes a single answer, so the handler goes first, whatever the status; the next
    // LogIn registers it again.
    NetUnregisterHandler(online_event::kLoggedIn, this, 0);
    if (!loggingIn_) return;
    loggingIn_ = false;
    const frontend::LogInAnswer answer = frontend::AnswerToLogIn(status);
    TraceStep("OnlineAccountScreen::LoginAnswered");
    if (status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        // The name is stored before closing. CloseToRow keeps the online state for this row, so
        // the name is still there after the screen has gone.
        frontend::GetOnlineState().SetAccountName(name_->GetText());
        HandProviderNumber();
        CloseToRow(kOnlineServiceRow);
        return;
    }
    // Waiting: the controls stay off until Cancel.
    if (answer.waiting) return;
    Unlock();
    // LogIn has already emptied the password box, so a kept name needs only the password again,
    // while a rejected name is cleared and both are retyped.
    if (answer.keepName) {
        focused_ = password_;
    } else {
        name_->SetText("", false);
        focused_ = name_;
    }
    Tell(answer.message, false);
}

// Unlike a login, the boxes keep their text while the request is out; they are emptied on success
// or by Cancel, and a refusal leaves them for correction.
void OnlineAccountScreen::SubmitNewAccount() {
    if (mode_ != Mode::kCreate || creating_ || leaving()) return;
    const frontend::AccountCheck check =
        frontend::CheckNewAccount(TextOf(create_[0]), TextOf(create_[1]), TextOf(create_[2]));
    if (!check.ok()) {
        if (check.emptyPasswords) {
            create_[1]->SetText("", false);
            create_[2]->SetText("", false);
        }
        // If the check names no box this becomes null, and closing the message then leaves the
        // focus alone.
        focused_ = BoxOf(check.focus);
        Tell(check.message, false);
        return;
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    // A missing connection and an unsent request end alike: the message is shown and its closing
    // leads to the main menu.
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
    // An answer that comes after the request was cancelled, or on another panel, is ignored.
    if (!creating_ || mode_ != Mode::kCreate) return;
    creating_ = false;
    Unlock();
    TraceStep("OnlineAccountScreen::CreateAnswered");
    const char* const message = frontend::AnswerToCreateAccount(status);
    if (status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        // The new name must be copied to the login panel before the loop below empties the create
        // boxes.
        name_->SetText(create_[0]->GetText().c_str(), false);
        password_->SetText("", false);
        for (EditBoxFrame* const box : create_) box->SetText("", false);
        // The panel stays up behind the message; kMessageClosed switches to the login panel, where
        // only the password is left to enter.
        returnAfterMessage_ = true;
        Tell(message, true);
        return;
    }
    focused_ = create_[0];
    Tell(message, false);
}

// Follows the same steps as SubmitNewAccount, but empties its password boxes as soon as the
// request is made, whether or not it was sent. The name stays in its box for another try.
void OnlineAccountScreen::SubmitPasswordChange() {
    if (mode_ != Mode::kChangePassword || changing_ || leaving()) return;
    const frontend::AccountCheck check = frontend::CheckPasswordChange(
        TextOf(change_[0]), TextOf(change_[1]), TextOf(change_[2]), TextOf(change_[3]));
    if (!check.ok()) {
        if (check.emptyPasswords) {
            change_[2]->SetText("", false);
            change_[3]->SetText("", false);
        }
        focused_ = BoxOf(check.focus);
        Tell(check.message, false);
        return;
    }
    NetOnlineConnection* const online = NetGetOnlineConnection();
    const std::uint32_t number =
        online != nullptr
            ? online->OnlineChangePassword(TextOf(change_[0]), TextOf(change_[1]), TextOf(change_[2]))
            : 0;
    // The passwords are not kept past the request.
    for (EditBoxFrame* const box : {change_[1], change_[2], change_[3]}) box->SetText("", false);
    if (number == 0) {
        leaveAfterMessage_ = true;
        Tell(names::kConnectionLostString, false);
        return;
    }
    Lock();
    NetRegisterHandler(online_event::kPasswordChanged, kPasswordChanged, this, 0);
    changing_ = true;
}

// On success the name box is emptied as well and the login panel returns after the message; on a
// refusal the panel stays and the passwords must be typed again.
void OnlineAccountScreen::OnPasswordChanged(const std::uint32_t status) {
    NetUnregisterHandler(online_event::kPasswordChanged, this, 0);
    if (!changing_ || mode_ != Mode::kChangePassword) return;
    changing_ = false;
    Unlock();
    TraceStep("OnlineAccountScreen::PasswordChangeAnswered");
    const frontend::AccountCheck answer = frontend::AnswerToPasswordChange(status);
    if (status == protocol::StatusCode(protocol::OnlineStatus::kOk)) {
        change_[0]->SetText("", false);
        returnAfterMessage_ = true;
        Tell(answer.message, true);
        return;
    }
    // An answer that points at no box keeps the earlier focused_, so the focus returns to where
    // the player was.
    if (EditBoxFrame* const box = BoxOf(answer.focus)) focused_ = box;
    Tell(answer.message, false);
}

void OnlineAccountScreen::ShowText(const bool offerCreate) {
    // Must be set before ShowPanel, which reads it to choose the button that gets the focus.
    textOffersCreate_ = offerCreate;
    SetFrameShown(textCreate_, offerCreate);
    SetFrameShown(textCreateNote_, offerCreate);
    ShowPanel(Mode::kText);
}

// Shows the one panel that matches mode and hides the other three, then places the focus. mode_ is
// overwritten first, so a caller that needs the old panel must read it before calling.
void OnlineAccountScreen::ShowPanel(const Mode mode) {
    mode_ = mode;
    SetFrameShown(loginPanel_, mode == Mode::kLogIn);
    SetFrameShown(textPanel_, mode == Mode::kText);
    SetFrameShown(passwordPanel_, mode == Mode::kChangePassword);
    SetFrameShown(createPanel_, mode == Mode::kCreate);
    switch (mode) {
        case Mode::kCreate:
            Focus(create_[0]);
            return;
        case Mode::kChangePassword:
            Focus(change_[0]);
            return;
        case Mode::kText:
            // This panel has no edit box. With null here kNextBox matches nothing and a closed
            // message does not pull the focus to a hidden box.
            focused_ = nullptr;
            SetFocus(textOffersCreate_ ? textCreate_ : textBack_, true, 0, nullptr);
            return;
        default:
            // Goes to the name only if both boxes are empty; a name with no password, as after
            // creating an account, goes to the password.
            Focus(password_->GetText().empty() && name_->GetText().empty() ? name_ : password_);
            return;
    }
}

// On the login panel this leaves the service; on the others it returns to the login panel.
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
    // Clearing the flags and removing the handlers makes the screen forget a pending request, so a
    // late answer cannot act on the login panel.
    creating_ = false;
    changing_ = false;
    NetUnregisterHandler(online_event::kAccountCreated, this, 0);
    NetUnregisterHandler(online_event::kPasswordChanged, this, 0);
    // The boxes are emptied while mode_ still names the panel being left; after ShowPanel neither
    // test would hold.
    if (mode_ == Mode::kCreate)
        for (EditBoxFrame* const box : create_) box->SetText("", false);
    if (mode_ == Mode::kChangePassword)
        for (EditBoxFrame* const box : change_) box->SetText("", false);
    ShowPanel(Mode::kLogIn);
    // Overrides ShowPanel's choice, which would pick the password box when a name is already
    // filled in.
    Focus(name_);
}

// The leaving() test keeps the steps below from running twice. The name box is saved as it stands,
// even when empty, in which case the next visit starts on the name box.
void OnlineAccountScreen::CloseToRow(const int row) {
    if (leaving()) return;
    for (const std::uint32_t code : kAnswerEvents) NetUnregisterHandler(code, this, 0);
    platform::support::RegistrySetText(names::kSettingsSection, names::kLastAccountValue,
                                       name_->GetText().c_str());
    FrameRegistry::Unregister(this);
    // Only the way back to the main menu ends the service session; the other row keeps the
    // provider and the online state.
    if (row == kMainMenuRow) {
        NetResetProvider();
        frontend::ReleaseOnlineState();
    }
    LeaveToRow(row);
}

void OnlineAccountScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || leaving()) return;
    // Passes no event, which is enough because the kCancelKey case reads none.
    OnScreenEvent(kCancelKey, nullptr);
}

// Returns 1 for every code, unknown ones included. Only the three answer cases need the event, for
// its status; without an online event they do nothing and the request stays pending.
int OnlineAccountScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    const OnlineEvent* const online = OnlineEventOf(event);
    switch (value) {
        case kLogIn:
            LogIn();
            return 1;
        case kLoggedIn:
            if (online != nullptr) OnLoggedIn(online->status);
            return 1;
        case kTerms:
            if (!loggingIn_) ShowText(false);
            return 1;
        case kNewAccount:
            if (loggingIn_) return 1;
            // Clears a half-typed password before the login panel is hidden, so it is not waiting
            // there on return.
            password_->SetText("", false);
            ShowText(true);
            return 1;
        case kChangePassword:
            if (!loggingIn_) ShowPanel(Mode::kChangePassword);
            return 1;
        case kCreatePanel:
            // The create panel opens only from the text panel, so the player passes the terms
            // first.
            if (mode_ == Mode::kText) ShowPanel(Mode::kCreate);
            return 1;
        case kTextBack:
            if (mode_ == Mode::kText) Cancel();
            return 1;
        case kPasswordChanged:
            if (online != nullptr) OnPasswordChanged(online->status);
            return 1;
        case kAccountCreated:
            if (online != nullptr) OnAccountCreated(online->status);
            return 1;
        case kNextBox: {
            // The boxes in their order; the last of each panel sends it instead.
            EditBoxFrame* const order[] = {name_,      password_,  create_[0], create_[1], create_[2],
                                           change_[0], change_[1], change_[2], change_[3]};
            // Indexes 1 and 4 end the login and create panels, and the bound stops before 8, the
            // end of the change panel. From create_[1], i is 3 and the focus moves to create_[2];
            // from there, i is 4 and nothing moves.
            for (std::size_t i = 0; i + 1 < std::size(order); ++i)
                if (order[i] == focused_ && i != 1 && i != 4) {
                    Focus(order[i + 1]);
                    // Focus has just changed focused_, so without this break the next pass would
                    // match the new box and run on to the last one of the panel.
                    break;
                }
            return 1;
        }
        case kCancelKey:
            PlayInterfaceSoundA();
            Cancel();
            return 1;
        case kSubmit:
            if (mode_ == Mode::kChangePassword) {
                SubmitPasswordChange();
            } else {
                // Any other mode also comes here and is turned away by the mode test in
                // SubmitNewAccount.
                SubmitNewAccount();
            }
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
            // Reading and clearing in one step makes a flag count for one message. Leaving is
            // tested first, so it wins when the connection is lost while a success message is
            // waiting to be closed.
            if (std::exchange(leaveAfterMessage_, false)) {
                CloseToRow(kMainMenuRow);
            } else if (std::exchange(returnAfterMessage_, false)) {
                // A new account logs in next; a changed password's owner names the account.
                const bool changed = mode_ == Mode::kChangePassword;
                // This sets mode_ to kLogIn, so the panel being left had to be noted before it.
                ShowPanel(Mode::kLogIn);
                Focus(changed ? name_ : password_);
            } else {
                // After a refused check or answer, this returns to the box chosen before Tell was
                // called.
                Focus(focused_);
            }
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
