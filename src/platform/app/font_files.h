#pragma once

#include <cstddef>

namespace tessera::platform::app {

// Resolves a font file name to a path to open: the name itself when it is an existing absolute
// path; else, in the base directory, the name (separators '\' or '/') and then its last component
// in the "fonts" folder; else the last component in the system's font folders. Names match
// without regard to letter case. Returns 1 when found; otherwise the name is copied unchanged and
// 0 returned. The output is always terminated; a path that does not fit counts as not found.
int ResolveFontFile(const char* fileName, char* output, std::size_t size);

}  // namespace tessera::platform::app
