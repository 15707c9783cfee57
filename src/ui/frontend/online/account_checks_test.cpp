/*
 * Pins the message, the focus and the emptied boxes that follow from typed account data and from
 * the service's answers. Statuses are written as plain numbers, so renumbering the status values
 * makes these tests fail. Messages are compared by their text, not by pointer.
 */
#include "ui/frontend/online/account_checks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessera::frontend {
namespace {

namespace strings = account_strings;

struct NewAccountCase {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* message;
    AccountBox focus;
    bool emptied;
};

TEST(AccountChecks, NewAccountRefusalsComeInTheirOrder) {
    // Several rows break more than one rule to pin the order: "alice" with two empty boxes is told
    // about the password, not the confirmation. The last row passes with a name and a password of
    // exactly three characters, the minimum.
    const NewAccountCase cases[] = {
        {"", "secret", "secret", strings::kNameEmpty, AccountBox::kName, false},
        {"alice", "", "", strings::kPasswordEmpty, AccountBox::kPassword, false},
        {"alice", "secret", "", strings::kConfirmationEmpty, AccountBox::kConfirmation, false},
        // The comparison is exact: case counts.
        {"alice", "secret", "Secret", strings::kPasswordsDiffer, AccountBox::kPassword, true},
        // Equal name and password is told before the short name.
        {"al", "al", "al", strings::kNameIsPassword, AccountBox::kPassword, true},
        {"al", "secret", "secret", strings::kNameShort, AccountBox::kName, false},
        {"alice", "se", "se", strings::kPasswordShort, AccountBox::kPassword, true},
        {"bob", "abc", "abc", nullptr, AccountBox::kNone, false},
    };
    for (const NewAccountCase& c : cases) {
        // Names the row in a failure message, since the expectations below are shared by the whole
        // table.
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.confirmation);
        const AccountCheck check = CheckNewAccount(c.name, c.password, c.confirmation);
        // A null message becomes an empty text on both sides, because a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(check.message == nullptr ? std::string() : check.message,
                  c.message == nullptr ? std::string() : c.message);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.emptyPasswords, c.emptied);
    }
}

TEST(AccountChecks, PasswordChangeChecksTheNewPassword) {
    // The new password and its confirmation are good here, so only the missing old password can
    // decide the focus.
    EXPECT_EQ(CheckPasswordChange("alice", "", "newpass", "newpass").focus, AccountBox::kOldPassword);
    const AccountCheck differ = CheckPasswordChange("alice", "old", "newpass", "other");
    EXPECT_STREQ(differ.message, strings::kPasswordsDiffer);
    EXPECT_EQ(differ.focus, AccountBox::kNewPassword);
    EXPECT_TRUE(differ.emptyPasswords);
    // Name, new password and confirmation are all "alice": they agree with each other, so the
    // check for equality with the name is reached.
    EXPECT_STREQ(CheckPasswordChange("alice", "old", "alice", "alice").message, strings::kNameIsPassword);
    EXPECT_STREQ(CheckPasswordChange("alice", "old", "ab", "ab").message, strings::kPasswordShort);
    // An old password of two characters is the service's to judge.
    EXPECT_TRUE(CheckPasswordChange("alice", "ab", "newpass", "newpass").ok());
}

TEST(AccountChecks, LogInAnswers) {
    // Success and waiting both come without a message and differ only in the last column. Status
    // 99 stands for any number without a case of its own.
    const struct {
        std::uint32_t status;
        const char* message;
        bool keepName;
        bool waiting;
    } cases[] = {
        {1, nullptr, true, false},
        {12, nullptr, true, true},
        {14, strings::kBadRequest, false, false},
        {23, strings::kNoSuchAccount, false, false},
        {24, strings::kAccountInUse, false, false},
        {25, strings::kTooManyAttempts, false, false},
        {26, strings::kWrongPassword, true, false},
        {99, strings::kFailed, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const LogInAnswer answer = AnswerToLogIn(c.status);
        EXPECT_EQ(answer.message == nullptr ? std::string() : answer.message,
                  c.message == nullptr ? std::string() : c.message);
        EXPECT_EQ(answer.keepName, c.keepName);
        EXPECT_EQ(answer.waiting, c.waiting);
    }
}

TEST(AccountChecks, CreateAnswersHaveAMessageEach) {
    EXPECT_STREQ(AnswerToCreateAccount(1), strings::kAccountCreated);
    // Walks the whole run of refusals, so a string added or moved within the table shows up: 28
    // has to give entry 0 and 34 entry 6.
    for (std::uint32_t status = 28; status <= 34; ++status)
        EXPECT_STREQ(AnswerToCreateAccount(status), strings::kCreateRefusals[status - 28]) << status;
    // The neighbours on both sides of the run, 35 and 27, must not index the table.
    EXPECT_STREQ(AnswerToCreateAccount(35), strings::kFailed);
    EXPECT_STREQ(AnswerToCreateAccount(27), strings::kFailed);
    // A wrong password leads back to the old password box, an unknown account to the name.
    EXPECT_EQ(AnswerToPasswordChange(26).focus, AccountBox::kOldPassword);
    EXPECT_EQ(AnswerToPasswordChange(23).focus, AccountBox::kName);
}

}  // namespace
}  // namespace tessera::frontend
