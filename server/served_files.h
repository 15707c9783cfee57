#pragma once
// Files the service hands out by path: only regular files inside its files folder, named by a
// relative path without empty, "." or ".." parts, and no larger than a message carries.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::online {

bool IsServablePath(const std::string& path);
// False when the path is not servable, the file is missing, is no regular file inside the folder
// (a link out of it included) or is too large.
bool ReadServedFile(const std::string& folder, const std::string& path, std::vector<std::uint8_t>& bytes);
// The whole file, at most maxBytes; false when it is missing or larger.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

}  // namespace tessera::online
