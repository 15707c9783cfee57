#pragma once
// A read-only stream over a byte range of a file, for the archive layer to mount an archive file
// (the whole of it, or the archive that sits inside a signed file, before its trailer). Small reads
// come from a block read ahead.

#include <cstdint>

struct PHYSFS_Io;

namespace tessera::platform::support {

// Null when the file cannot be opened or the range lies outside it. The stream owns its file
// handle and is freed by its destroy operation (the mount layer calls it on unmount).
PHYSFS_Io* OpenFileRangeIo(const char* path, std::uint64_t start, std::uint64_t length);

}  // namespace tessera::platform::support
