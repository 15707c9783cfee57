// Terrain files: arbitrary bytes read as a terrain. A file that is taken is written as version 11,
// which must read back and write to the same bytes; a refused one must leave the terrain as it was.
// Each input is read into a terrain of its own, and a refused one again over a flat ground made
// once, which it must leave as it was: nothing of an earlier input changes the result, and what an
// input allocates is freed before the next (the fuzzer looks for leaks after an input whose
// allocations are not all freed, over the whole heap).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/game_text.h"
#include "base/message_log.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"

namespace {

using tessera::Terrain;
using tessera::platform::objects::MemoryStream;

// The ground a refused input is read over, made on first use.
Terrain& Ground() {
    static Terrain terrain;
    if (terrain.Grid().CellCount() == 0) {
        Terrain::GridParams ground;
        ground.width = ground.height = 32;
        terrain.SetUpGrid(ground);
    }
    return terrain;
}

int Read(Terrain& terrain, const std::uint8_t* data, std::size_t size) {
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    return terrain.ReadStream(in);
}

void ReadAndWriteAgain(const std::uint8_t* data, std::size_t size) {
    Terrain terrain;
    if (Read(terrain, data, size) == 0) {
        Terrain& ground = Ground();
        const std::size_t before = ground.Grid().CellCount();
        if (terrain.Grid().CellCount() != 0 || Read(ground, data, size) != 0 ||
            ground.Grid().CellCount() != before)
            std::abort();
        return;
    }
    MemoryStream first;
    if (terrain.WriteStream(first) == 0) std::abort();
    Terrain reread;
    if (Read(reread, first.Data(), first.Length()) == 0) std::abort();
    MemoryStream second;
    reread.WriteStream(second);
    if (second.Length() != first.Length() || std::memcmp(second.Data(), first.Data(), first.Length()) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Lines would wait for a console that never comes.
    tessera::SetMessageLogEnabled(0);
    Ground();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAndWriteAgain(data, size);
    // Unknown tile codes are warned about once each; the fuzzer makes millions of them.
    tessera::ClearWarnOnceSet();
    return 0;
}
