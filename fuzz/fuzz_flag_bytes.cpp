// The flag-byte file of a map (its baked shadows), read into a 32 x 32 terrain through a file
// beside a map name. Only a file of exactly one byte per shadow texel is taken, and then every
// nonzero byte is a baked shadow with its shade.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/support/test_temp_dir.h"
#include "terrain_fuzz_support.h"
#include "world/terrain/terrain.h"

namespace {

// One folder per fuzzing process, removed with it.
const std::string& MapPath() {
    static const tessera::platform::support::TestTempDir folder;
    static const std::string path = folder / "fuzz.map";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Terrain& terrain = tessera::fuzzing::FuzzTerrain();
    const std::string file =
        MapPath().substr(0, MapPath().size() - 4) + tessera::world_names::kFlagBytesExtension;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const int read = terrain.Shadows().LoadFlagBytes(MapPath().c_str());
    const std::vector<std::uint8_t>& map = terrain.Shadows().ShadowMap();
    if (read != (size == map.size() ? 1 : 0)) std::abort();
    for (std::size_t i = 0; i < map.size(); ++i) {
        const bool baked = read != 0 && data[i] != 0;
        if (((map[i] & 1) != 0) != baked || (map[i] >> 5) != (baked ? 3 : 0)) std::abort();
    }
    return 0;
}
