#pragma once
// The rules an account name and password follow: each of 3 to 15 characters, the name of letters,
// digits and the marks - _ . only, and the name never equal to the password.

#include <string>

#include "protocol/online_status.h"

namespace tessera::online {

inline constexpr std::size_t kMinAccountField = 3;
inline constexpr std::size_t kMaxAccountField = 15;

// kOk, or the status that names the first rule broken (the equality rule comes first).
protocol::OnlineStatus CheckAccountFields(const std::string& name, const std::string& password);

}  // namespace tessera::online
