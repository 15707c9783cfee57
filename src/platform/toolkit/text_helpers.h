#pragma once
// Path and file helpers of the toolkit that the editor's document code uses (the character
// boundary of a text position is support::Utf8BoundaryAtOrBefore).

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera::platform::toolkit {

// The last component of a folder path ('/' or '\\' separated; trailing separators ignored).
std::string_view LastPathComponent(std::string_view path);
// Removes the last component and the separator before it, in place; a path of one component
// becomes empty.
void RemoveLastPathComponent(std::string& path);
// Copies the plain file whole (written beside the target and renamed over it, so a failed copy
// leaves an old target as it was). False when the source cannot be read or the target
// cannot be written.
bool CopyFileWhole(const std::string& from, const std::string& to);

}  // namespace tessera::platform::toolkit
