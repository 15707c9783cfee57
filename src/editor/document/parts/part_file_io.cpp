/*
 * Moves whole part files between the map's storage and memory, and gives the part readers their
 * text and error helpers. Loading copies the bytes out of a callback's stream, and saving hands a
 * finished stream on in one call.
 */
#include "editor/document/parts/part_file_io.h"

#include <vector>

#include "base/desktop_files.h"
#include "base/game_text.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/errors.h"
#include "world/map/map_part_files.h"
#include "world/world_names.h"

namespace tessera {

using platform::objects::MemoryStream;

std::optional<std::string> LoadPartBytes(const char* const baseName, const char* const suffix) {
    std::string bytes;
    // The lambda captures nothing, so the string travels through the user pointer. A part that
    // exists but is empty yields an empty string, not nullopt.
    const int found = LoadMapPart(
        baseName, suffix,
        [](MemoryStream& stream, int, void* user) {
            static_cast<std::string*>(user)->assign(reinterpret_cast<const char*>(stream.Data()),
                                                    stream.Length());
            return 1;
        },
        &bytes);
    if (found == 0) return std::nullopt;
    return bytes;
}

bool SavePartStream(const std::string& baseName, const char* const suffix, const MemoryStream& stream) {
    return WriteMapPartFile((baseName + suffix).c_str(), stream.Data(), stream.Length()) != 0;
}

// The size must be at least 1, to leave room for the terminator. On failure out still receives
// whatever was read, so callers must test the result.
bool ReadBoundedText(MemoryStream& stream, const std::uint32_t size, std::string& out) {
    std::vector<char> buffer(size, '\0');
    const bool read = stream.ReadText(buffer.data(), size);
    out.assign(buffer.data());
    return read && !stream.Failed();
}

std::string TextOfKey(const char* const key) {
    char text[256];
    StringTable::GetString(key, text, sizeof text);
    return text;
}

void ReportDamagedPart(const char* const suffix, const char* const problem) {
    platform::support::ReportLibraryWarning(world_names::kMapPartDamagedError, "the %s part is refused: %s",
                                            suffix, problem);
}

}  // namespace tessera
