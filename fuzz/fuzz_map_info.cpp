// Map information files of every version: arbitrary bytes read at each depth. A file read in full
// is written as the current version, which must read back and write to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/objects/memory_stream.h"
#include "world/map/map_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::MapInfo;
    using tessera::platform::objects::MemoryStream;
    for (int depth = 0; depth < 3; ++depth) {
        MemoryStream in(data, static_cast<std::uint32_t>(size));
        auto info = std::make_unique<MapInfo>();
        MapInfo::Read(in, *info, depth);
    }
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    auto info = std::make_unique<MapInfo>();
    if (MapInfo::Read(in, *info, 3) == 0) return 0;
    MemoryStream first;
    MapInfo::Write(first, *info);
    MemoryStream reread(first.Data(), first.Length());
    auto again = std::make_unique<MapInfo>();
    if (MapInfo::Read(reread, *again, 3) == 0) std::abort();
    MemoryStream second;
    MapInfo::Write(second, *again);
    if (second.Length() != first.Length() || std::memcmp(second.Data(), first.Data(), first.Length()) != 0) {
        std::abort();
    }
    return 0;
}
