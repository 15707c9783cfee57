#pragma once
// A look at a zip file's central directory before the mount layer reads it.

#include <optional>
#include <string>

namespace tessera::platform::support {

// The name of the first entry the directory marks as a symbolic link; nothing when there is none
// (or no directory is found: the mount layer then judges the file). The mount layer resolves a
// link by allocating the size its entry declares, so one damaged entry could ask for gigabytes;
// data archives hold no links.
std::optional<std::string> FindZipSymbolicLink(const char* path);

}  // namespace tessera::platform::support
