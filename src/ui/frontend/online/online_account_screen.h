#pragma once
// The online service's account screen, shown once the main menu has connected: the player logs
// in with an account name and password, reads the service's account terms (New Account shows them
// with a button that goes on to the create panel), creates an account or changes a password on
// panels of their own. A login sends the player on to the service's chat; Back (or Escape) leaves
// the service for the main menu, and so does a lost connection once its message is closed. The
// last account name is kept in the user's settings.

#include <cstdint>
#include <string>

#include "ui/frontend/control_lock.h"
#include "ui/frontend/front_end_screen.h"
#include "ui/frontend/online/account_checks.h"

namespace tessera {

class ControlFrame;
class EditBoxFrame;
class TextFrame;

namespace online_account_names {
inline constexpr const char* kLoginPanel = "AccountLoginPanel";
inline constexpr const char* kNameBox = "AccountNameBox";
inline constexpr const char* kPasswordBox = "AccountPasswordBox";
inline constexpr const char* kLogInButton = "AccountLogInButton";
inline constexpr const char* kNewAccountButton = "AccountNewButton";
inline constexpr const char* kBackButton = "AccountBackButton";
inline constexpr const char* kServerText = "AccountServerText";
inline constexpr const char* kCreatePanel = "AccountCreatePanel";
inline constexpr const char* kCreateNameBox = "AccountCreateNameBox";
inline constexpr const char* kCreatePasswordBox = "AccountCreatePasswordBox";
inline constexpr const char* kCreateConfirmBox = "AccountCreateConfirmBox";
inline constexpr const char* kCreateOkButton = "AccountCreateOkButton";
inline constexpr const char* kCreateCancelButton = "AccountCreateCancelButton";
inline constexpr const char* kCreateNotes = "AccountCreateNotes";
inline constexpr const char* kTermsButton = "AccountTermsButton";
inline constexpr const char* kChangePasswordButton = "AccountChangePasswordButton";
// The text panel: the service's account terms; New Account shows it with its create button.
inline constexpr const char* kTextPanel = "AccountTextPanel";
inline constexpr const char* kTextLines = "AccountTextLines";
inline constexpr const char* kTextCreateButton = "AccountTextCreateButton";
inline constexpr const char* kTextCreateNote = "AccountTextCreateNote";
inline constexpr const char* kTextBackButton = "AccountTextBackButton";
// The change-password panel.
inline constexpr const char* kPasswordPanel = "AccountPasswordPanel";
inline constexpr const char* kPasswordNameBox = "AccountPasswordNameBox";
inline constexpr const char* kOldPasswordBox = "AccountOldPasswordBox";
inline constexpr const char* kNewPasswordBox = "AccountNewPasswordBox";
inline constexpr const char* kNewConfirmBox = "AccountNewConfirmBox";
inline constexpr const char* kPasswordOkButton = "AccountPasswordOkButton";
inline constexpr const char* kPasswordCancelButton = "AccountPasswordCancelButton";
inline constexpr const char* kConnectionLostString = "OnlineConnectionLost";
// Where the last account name is kept.
inline constexpr const char* kSettingsSection = "Online";
inline constexpr const char* kLastAccountValue = "LastAccount";
}  // namespace online_account_names

class OnlineAccountScreen final : public FrontEndScreen {
  public:
    enum Handler : std::int32_t {
        kTerms = kFirstScreenHandler + 0,
        kNewAccount = kFirstScreenHandler + 1,
        kChangePassword = kFirstScreenHandler + 2,
        kLogIn = kFirstScreenHandler + 3,
        kLoggedIn = kFirstScreenHandler + 4,
        kCreatePanel = kFirstScreenHandler + 5,
        kTextBack = kFirstScreenHandler + 6,
        kAccountCreated = kFirstScreenHandler + 7,
        kPasswordChanged = kFirstScreenHandler + 8,
        kMessageClosed = kFirstScreenHandler + 9,
        kNextBox = kFirstScreenHandler + 10,
        kCancelKey = kFirstScreenHandler + 11,
        kSubmit = kFirstScreenHandler + 12,
        kCancel = kFirstScreenHandler + 13,
        kConnectionLost = kFirstScreenHandler + 14,
    };
    enum class Mode : std::uint8_t { kLogIn = 1, kText = 2, kChangePassword = 3, kCreate = 4 };

    explicit OnlineAccountScreen(Frame* parent);
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    void OnKeyDown(FrameKeyEvent& event) override;

    Mode mode() const { return mode_; }
    bool loggingIn() const { return loggingIn_; }
    EditBoxFrame* nameBox() const { return name_; }
    EditBoxFrame* passwordBox() const { return password_; }
    EditBoxFrame* focusedBox() const { return focused_; }
    // The panels' boxes for the create panel: name, password, confirmation.
    EditBoxFrame* createBox(int index) const { return create_[index]; }
    // The change panel's boxes: name, old password, new password, confirmation.
    EditBoxFrame* changeBox(int index) const { return change_[index]; }
    // The text panel shows its create button (New Account) or not (the terms alone).
    bool textOffersCreate() const { return textOffersCreate_; }

  protected:
    ~OnlineAccountScreen() override;
    int OnScreenEvent(std::int32_t value, platform::objects::Event* event) override;

  private:
    void LogIn();
    void OnLoggedIn(std::uint32_t status);
    void SubmitNewAccount();
    void OnAccountCreated(std::uint32_t status);
    void SubmitPasswordChange();
    void OnPasswordChanged(std::uint32_t status);
    void ShowText(bool offerCreate);
    void ShowPanel(Mode mode);
    void Cancel();
    void CloseToRow(int row);
    void Lock();
    void Unlock();
    void Focus(EditBoxFrame* box);
    void Tell(const char* stringName, bool success);
    EditBoxFrame* BoxOf(frontend::AccountBox box) const;

    LayoutFrame* loginPanel_ = nullptr;
    LayoutFrame* createPanel_ = nullptr;
    LayoutFrame* textPanel_ = nullptr;
    LayoutFrame* passwordPanel_ = nullptr;
    EditBoxFrame* name_ = nullptr;
    EditBoxFrame* password_ = nullptr;
    EditBoxFrame* create_[3] = {};
    EditBoxFrame* change_[4] = {};
    ControlFrame* logIn_ = nullptr;
    ControlFrame* newAccount_ = nullptr;
    ControlFrame* back_ = nullptr;
    ControlFrame* createOk_ = nullptr;
    ControlFrame* createCancel_ = nullptr;
    ControlFrame* terms_ = nullptr;
    ControlFrame* changePassword_ = nullptr;
    ControlFrame* textCreate_ = nullptr;
    Frame* textCreateNote_ = nullptr;
    ControlFrame* textBack_ = nullptr;
    ControlFrame* passwordOk_ = nullptr;
    ControlFrame* passwordCancel_ = nullptr;
    EditBoxFrame* focused_ = nullptr;
    ControlLock lock_;
    Mode mode_ = Mode::kLogIn;
    bool loggingIn_ = false;
    bool creating_ = false;
    bool changing_ = false;
    bool textOffersCreate_ = false;
    // The message shown tells of a created account or a changed password (back to the login
    // panel when closed) or of the lost connection (back to the main menu).
    bool returnAfterMessage_ = false;
    bool leaveAfterMessage_ = false;
};

}  // namespace tessera
