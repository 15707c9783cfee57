/*
 * Loads a map part into memory and hands it to a reader callback, writes parts back, and guards
 * stored counts. Readers call ReadCount, or CountFits for a count they already hold, before sizing
 * a list; a bad count leaves the stream failed, so later checks see it too.
 */
#include "world/map/map_part_files.h"

#include <string>

#include "base/desktop_messages.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/files.h"

namespace tessera {

using platform::objects::MemoryStream;

int LoadMapPart(const char* baseName, const char* extension, const StreamFileCallback read, void* user) {
    if (baseName == nullptr || read == nullptr) return 0;
    const std::string name = std::string(baseName) + (extension != nullptr ? extension : "");
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(name.c_str(), &data, &size)) return 0;
    // The stream takes a 32-bit length, so a larger file would be cut by the cast below.
    if (size > UINT32_MAX) {
        platform::support::FreeFileData(data);
        return 0;
    }
    int result = 0;
    {
        // The inner scope ends the stream's life before the buffer it was given is freed.
        MemoryStream stream(data, static_cast<std::uint32_t>(size));
        result = read(stream, 0, user);
    }
    platform::support::FreeFileData(data);
    return result;
}

int WriteMapPartFile(const char* path, const void* data, const std::size_t size) {
    if (path == nullptr) return 0;
    if (platform::support::WriteFileWhole(path, data, size)) return 1;
    ShowFormattedMessage(kOpenFileFailedFormat, kOpenFileFailedKey, path);
    return 0;
}

std::string RemoveExtension(const char* name) {
    if (name == nullptr) return {};
    const std::string text(name);
    const std::size_t separator = text.find_last_of("\\/");
    const std::size_t dot = text.rfind('.');
    // A dot in a folder name does not count: "a.b/map" stays whole, while "a.b/map.x" becomes
    // "a.b/map".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return text;
    return text.substr(0, dot);
}

bool CountFits(MemoryStream& stream, const std::uint64_t count, const std::uint32_t minItemBytes) {
    // The product is formed in 64 bits, so a 31-bit count from ReadCount cannot wrap around and
    // seem to fit.
    if (!stream.Failed() && count * minItemBytes <= stream.Remaining()) return true;
    stream.MarkFailed();
    return false;
}

bool ReadCount(MemoryStream& stream, const std::uint32_t minItemBytes, std::uint32_t& count) {
    const std::int32_t stored = stream.ReadInt32();
    if (stream.Failed() || stored < 0) {
        stream.MarkFailed();
        return false;
    }
    count = static_cast<std::uint32_t>(stored);
    return CountFits(stream, count, minItemBytes);
}

}  // namespace tessera
