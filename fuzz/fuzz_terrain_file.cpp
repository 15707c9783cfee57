// Terrain files: arbitrary bytes read as a terrain. A file that is taken is written as version 11,
// which must read back and write to the same bytes; a refused one must leave the terrain as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/game_text.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"

namespace {

tessera::Terrain& FuzzTerrain() {
    static tessera::Terrain terrain;
    return terrain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::platform::objects::MemoryStream;
    tessera::Terrain& terrain = FuzzTerrain();
    // Unknown tile codes are warned about once each; the fuzzer makes millions of them.
    tessera::ClearWarnOnceSet();
    const std::size_t before = terrain.Grid().CellCount();
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    if (terrain.ReadStream(in) == 0) {
        if (terrain.Grid().CellCount() != before) std::abort();
        return 0;
    }
    MemoryStream first;
    if (terrain.WriteStream(first) == 0) std::abort();
    MemoryStream reread(first.Data(), first.Length());
    if (terrain.ReadStream(reread) == 0) std::abort();
    MemoryStream second;
    terrain.WriteStream(second);
    if (second.Length() != first.Length() || std::memcmp(second.Data(), first.Data(), first.Length()) != 0) {
        std::abort();
    }
    return 0;
}
