/*
 * Turns typed account data, and later the service's status number, into a message, a box to focus
 * and what to keep or empty. The checks return at the first broken rule, so their order decides
 * which message is shown when several are broken. Nothing is stored between calls, and a status
 * without a case of its own gives the general failure message.
 */
#include "ui/frontend/online/account_checks.h"

#include "protocol/online_status.h"

namespace tessera::frontend {

namespace strings = account_strings;
using protocol::OnlineStatus;
using protocol::StatusCode;

AccountCheck CheckNewAccount(const std::string& name, const std::string& password,
                             const std::string& confirmation) {
    if (name.empty()) return {strings::kNameEmpty, AccountBox::kName};
    if (password.empty()) return {strings::kPasswordEmpty, AccountBox::kPassword};
    // Told apart from a difference: otherwise an empty confirmation would reach the comparison
    // below and empty the password boxes as well.
    if (confirmation.empty()) return {strings::kConfirmationEmpty, AccountBox::kConfirmation};
    if (password != confirmation) return {strings::kPasswordsDiffer, AccountBox::kPassword, true};
    // Before the lengths: a short name that is also the password is told as the equality.
    if (name == password) return {strings::kNameIsPassword, AccountBox::kPassword, true};
    if (name.size() < kMinAccountText) return {strings::kNameShort, AccountBox::kName};
    // Sizes are in bytes and the minimum itself passes: "abc" is accepted, "se" is not.
    if (password.size() < kMinAccountText) return {strings::kPasswordShort, AccountBox::kPassword, true};
    return {};
}

// The old password only has to be present, and the name is not measured here; length and equality
// rules apply to the new password.
AccountCheck CheckPasswordChange(const std::string& name, const std::string& oldPassword,
                                 const std::string& newPassword, const std::string& confirmation) {
    if (name.empty()) return {strings::kNameEmpty, AccountBox::kName};
    if (oldPassword.empty()) return {strings::kOldPasswordEmpty, AccountBox::kOldPassword};
    if (newPassword.empty()) return {strings::kNewPasswordEmpty, AccountBox::kNewPassword};
    if (confirmation.empty()) return {strings::kConfirmationEmpty, AccountBox::kConfirmation};
    if (newPassword != confirmation) return {strings::kPasswordsDiffer, AccountBox::kNewPassword, true};
    if (name == newPassword) return {strings::kNameIsPassword, AccountBox::kNewPassword, true};
    if (newPassword.size() < kMinAccountText)
        return {strings::kPasswordShort, AccountBox::kNewPassword, true};
    return {};
}

LogInAnswer AnswerToLogIn(const std::uint32_t status) {
    switch (static_cast<OnlineStatus>(status)) {
        case OnlineStatus::kOk:
            return {nullptr, true, false};
        // Keeps the name like a success, but waiting tells the caller that the answer is still to
        // come.
        case OnlineStatus::kPending:
            return {nullptr, true, true};
        case OnlineStatus::kBadRequest:
            return {strings::kBadRequest, false, false};
        case OnlineStatus::kNoSuchAccount:
            return {strings::kNoSuchAccount, false, false};
        case OnlineStatus::kAccountInUse:
            return {strings::kAccountInUse, false, false};
        case OnlineStatus::kTooManyAttempts:
            return {strings::kTooManyAttempts, false, false};
        // The one refusal that keeps the name, so only the password has to be typed again.
        case OnlineStatus::kWrongPassword:
            return {strings::kWrongPassword, true, false};
        default:
            return {strings::kFailed, false, false};
    }
}

const char* AnswerToCreateAccount(const std::uint32_t status) {
    if (status == StatusCode(OnlineStatus::kOk)) return strings::kAccountCreated;
    if (status == StatusCode(OnlineStatus::kPending)) return strings::kPending;
    if (status == StatusCode(OnlineStatus::kBadRequest)) return strings::kBadRequest;
    const std::uint32_t first = StatusCode(OnlineStatus::kNameTaken);
    // The lower bound is tested first because the subtraction is unsigned. Status 28 gives entry 0
    // and 34 gives entry 6; 35 is past the table and falls through to the general failure.
    if (status >= first && status < first + std::size(strings::kCreateRefusals))
        return strings::kCreateRefusals[status - first];
    return strings::kFailed;
}

// Success carries a message as well, so ok() is false for every answer from here and cannot be
// used to recognise a changed password.
AccountCheck AnswerToPasswordChange(const std::uint32_t status) {
    switch (static_cast<OnlineStatus>(status)) {
        case OnlineStatus::kOk:
            return {strings::kPasswordChanged, AccountBox::kName};
        case OnlineStatus::kPending:
            return {strings::kPending, AccountBox::kName};
        case OnlineStatus::kBadRequest:
            return {strings::kBadRequest, AccountBox::kName};
        case OnlineStatus::kNoSuchAccount:
            return {strings::kNoSuchAccount, AccountBox::kName};
        case OnlineStatus::kAccountInUse:
            return {strings::kAccountInUse, AccountBox::kName};
        case OnlineStatus::kTooManyAttempts:
            return {strings::kTooManyAttempts, AccountBox::kName};
        case OnlineStatus::kWrongPassword:
            return {strings::kWrongPassword, AccountBox::kOldPassword};
        default:
            // An unlisted status points at no particular box.
            return {strings::kFailed, AccountBox::kNone};
    }
}

}  // namespace tessera::frontend
