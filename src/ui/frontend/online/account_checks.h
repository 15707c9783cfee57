#pragma once
// What the account screen checks before it asks the service, and what it does with the service's
// answers: which message it shows (a definition string's name), which box takes the focus and
// which boxes are emptied. The service checks the same rules again; these only save a trip.

#include <cstdint>
#include <string>

namespace tessera::frontend {

inline constexpr std::size_t kMinAccountText = 3;
inline constexpr std::size_t kMaxAccountText = 15;

enum class AccountBox : std::uint8_t { kNone, kName, kPassword, kConfirmation, kOldPassword, kNewPassword };

struct AccountCheck {
    // Null when the panel may be sent.
    const char* message = nullptr;
    AccountBox focus = AccountBox::kNone;
    // The password boxes (the new password and its confirmation on the change panel) are emptied.
    bool emptyPasswords = false;
    bool ok() const { return message == nullptr; }
};

AccountCheck CheckNewAccount(const std::string& name, const std::string& password,
                             const std::string& confirmation);
AccountCheck CheckPasswordChange(const std::string& name, const std::string& oldPassword,
                                 const std::string& newPassword, const std::string& confirmation);

struct LogInAnswer {
    // Null for success, and for status 12, which keeps the screen waiting without a message.
    const char* message = nullptr;
    // The account name stays (a wrong password: status 26) and the password box takes the focus;
    // otherwise the name is emptied and takes the focus.
    bool keepName = false;
    bool waiting = false;
};
LogInAnswer AnswerToLogIn(std::uint32_t status);
// The message of a create-account answer (the success message for status 1).
const char* AnswerToCreateAccount(std::uint32_t status);
// The message of a password-change answer and the box that takes the focus.
AccountCheck AnswerToPasswordChange(std::uint32_t status);

namespace account_strings {
inline constexpr const char* kNameEmpty = "OnlineNameEmpty";
inline constexpr const char* kPasswordEmpty = "OnlinePasswordEmpty";
inline constexpr const char* kConfirmationEmpty = "OnlineConfirmationEmpty";
inline constexpr const char* kOldPasswordEmpty = "OnlineOldPasswordEmpty";
inline constexpr const char* kNewPasswordEmpty = "OnlineNewPasswordEmpty";
inline constexpr const char* kPasswordsDiffer = "OnlinePasswordsDiffer";
inline constexpr const char* kNameIsPassword = "OnlineNameIsPassword";
inline constexpr const char* kNameShort = "OnlineNameShort";
inline constexpr const char* kPasswordShort = "OnlinePasswordShort";
inline constexpr const char* kBadRequest = "OnlineBadRequest";
inline constexpr const char* kNoSuchAccount = "OnlineNoSuchAccount";
inline constexpr const char* kAccountInUse = "OnlineAccountInUse";
inline constexpr const char* kTooManyAttempts = "OnlineTooManyAttempts";
inline constexpr const char* kWrongPassword = "OnlineWrongPassword";
inline constexpr const char* kFailed = "OnlineFailed";
inline constexpr const char* kAccountCreated = "OnlineAccountCreated";
inline constexpr const char* kPasswordChanged = "OnlinePasswordChanged";
inline constexpr const char* kPending = "OnlinePending";
// The login dialog's question: the account's name in its "%s".
inline constexpr const char* kLoginPasswordFormat = "OnlineLoginPasswordFormat";
// Create-account refusals 28 to 34, in order.
inline constexpr const char* kCreateRefusals[7] = {
    "OnlineNameTaken",       "OnlineNameTooShort",       "OnlineNameTooLong",      "OnlinePasswordTooShort",
    "OnlinePasswordTooLong", "OnlineNameEqualsPassword", "OnlineNameBadCharacters"};
}  // namespace account_strings

}  // namespace tessera::frontend
