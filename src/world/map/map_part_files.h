#pragma once
// Shared pieces of the map part readers: finding a part through the data archives, cutting a
// name's extension, and checking a stored count against the bytes left before anything is
// allocated for it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/desktop_files.h"

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

// The callback's result, or 0 when baseName + extension cannot be loaded. The name is looked up in
// the open data archives first (an opened map archive among them), then as a plain path; the
// callback reads the whole part from a stream.
int LoadMapPart(const char* baseName, const char* extension, StreamFileCallback read, void* user);

// Writes the bytes whole to path (a temporary file, then a rename); on failure shows the message
// of a file that cannot be opened, naming the path, and returns 0.
int WriteMapPartFile(const char* path, const void* data, std::size_t size);

// name without its extension: the last '.' after the last separator ('\\' or '/') cuts it.
std::string RemoveExtension(const char* name);

// True when count items of at least minItemBytes each can still lie in the stream; otherwise the
// stream is put into its overrun state and false returned, so a bad count never allocates.
bool CountFits(platform::objects::MemoryStream& stream, std::uint64_t count, std::uint32_t minItemBytes);

// Reads a signed count; a negative one, or one that cannot fit, fails the stream and gives false.
bool ReadCount(platform::objects::MemoryStream& stream, std::uint32_t minItemBytes, std::uint32_t& count);

}  // namespace tessera
