#pragma once
// What the region, camera, sound and imported-file parts share: their files are read whole
// through the open archives and written whole beside the map's part base name, and their readers
// take bounded texts.

#include <cstdint>
#include <optional>
#include <string>

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

// The part's bytes, or nothing when baseName + suffix is not there.
std::optional<std::string> LoadPartBytes(const char* baseName, const char* suffix);
// Writes the stream's bytes whole (a temporary file, then a rename): false after the message of a
// file that cannot be opened.
bool SavePartStream(const std::string& baseName, const char* suffix,
                    const platform::objects::MemoryStream& stream);
// A zero-terminated text of which at most size - 1 characters are kept; false once the stream
// failed (a text that runs to the end without its terminator among them).
bool ReadBoundedText(platform::objects::MemoryStream& stream, std::uint32_t size, std::string& out);
// The string table's text of the key (the key itself, with a warning, when it has none).
std::string TextOfKey(const char* key);
// The refusal of a damaged part in the error log: the part and what is wrong with it.
void ReportDamagedPart(const char* suffix, const char* problem);

}  // namespace tessera
