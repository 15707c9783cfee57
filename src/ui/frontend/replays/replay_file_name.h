#pragma once
// The file a replay is saved under: the name the user typed, shortened by whole characters to fit
// the name's bytes, refused when it could name anything but one file in the replay folder.

#include <cstddef>
#include <string>

namespace tessera::frontend {

inline constexpr std::size_t kReplayNameBytes = 40;

// The typed name made a file name (without extension) by the rules of a saved game's name, but
// limited in bytes; empty when it is refused.
std::string ReplayFileNameOf(const std::string& typed, std::size_t maxBytes = kReplayNameBytes);
// The folder's text with its first "%s" made the name; the text is data, so it never reaches a
// format function.
std::string WithName(const std::string& pattern, const std::string& name);

}  // namespace tessera::frontend
