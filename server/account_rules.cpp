/*
 * Compares names through a key that turns ASCII capitals into small letters, and checks a new name
 * and password pair one rule at a time. The order of the checks decides which status a client
 * sees.
 */
#include "account_rules.h"

#include "storage.h"

namespace tessera::online {

using protocol::OnlineStatus;

std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

OnlineStatus CheckAccountFields(const std::string& name, const std::string& password) {
    // Compared through the key, so "Bob1" with "bOB1" is refused too; "ab" with "AB" gives this
    // status, not the length one.
    if (NameKey(name) == NameKey(password)) return OnlineStatus::kNameEqualsPassword;
    if (name.size() < kMinAccountField) return OnlineStatus::kNameTooShort;
    if (name.size() > kMaxAccountField) return OnlineStatus::kNameTooLong;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != '.') return OnlineStatus::kNameBadCharacters;
    }
    if (password.size() < kMinAccountField) return OnlineStatus::kPasswordTooShort;
    if (password.size() > kMaxAccountField) return OnlineStatus::kPasswordTooLong;
    return OnlineStatus::kOk;
}

}  // namespace tessera::online
