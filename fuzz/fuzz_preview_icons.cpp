// The preview icon file of a map (the markers over its preview picture): arbitrary bytes read into
// a marker list. A file reads when it holds its two words and every record its count names; the
// list then writes back to the same bytes, the version word aside (it is written as 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/document/preview_icons.h"
#include "platform/objects/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size > 0xFFFFFFFFu) return 0;
    platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    std::vector<PreviewIconEntry> icons(3);
    const int read = PreviewIcons::ReadStream(stream, icons);
    std::int32_t count = -1;
    if (size >= 8) std::memcpy(&count, data + 4, 4);
    const bool whole =
        size >= 8 && count >= 0 && std::uint64_t{static_cast<std::uint32_t>(count)} * 16 <= size - 8;
    if (read != (whole ? 1 : 0)) std::abort();
    if (!whole) {
        if (!icons.empty()) std::abort();
        return 0;
    }
    if (icons.size() != static_cast<std::size_t>(count)) std::abort();
    platform::objects::MemoryStream written;
    PreviewIcons::WriteStream(written, icons);
    if (written.Length() != 8 + 16 * icons.size()) std::abort();
    if (std::memcmp(written.Data() + 4, data + 4, written.Length() - 4) != 0) std::abort();
    return 0;
}
