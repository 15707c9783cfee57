#pragma once
// Texts the in-game dialogs share.

#include <cstddef>
#include <string>

namespace tessera {

// The longest name a dialog row shows, terminator included.
inline constexpr std::size_t kDialogNameLimit = 64;

// The name of a player without one: the named definition string with the player's number (slot
// + 1) where "%d" stands, or after it when it has none; cut to kDialogNameLimit.
std::string FormatDefaultName(const char* formatName, int slot);

}  // namespace tessera
