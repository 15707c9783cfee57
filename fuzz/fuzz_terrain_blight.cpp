// The blight part of a saved game: arbitrary bytes read into a 32 x 32 terrain. Reading only ever
// adds the blight tile, and a part of another size changes nothing.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes a seed with the part's own writer and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "terrain_fuzz_support.h"
#include "world/terrain/terrain.h"

namespace {

constexpr std::uint8_t kBlightTile = 1;

tessera::Terrain& FuzzTerrain() {
    tessera::Terrain& terrain = tessera::fuzzing::FuzzTerrain();
    terrain.Blight().SetBlightTile(kBlightTile);
    return terrain;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return 0;
    tessera::Terrain& terrain = FuzzTerrain();
    for (std::int32_t i = 0; i < 33; i += 4) terrain.Grid().GetCellAt(i, i)->SetTileIndex(kBlightTile);
    tessera::platform::objects::MemoryStream out;
    terrain.Blight().WriteBlightPart(out);
    std::ofstream(std::string(folder) + "/blight_32x32.part", std::ios::binary)
        .write(reinterpret_cast<const char*>(out.Data()), out.Length());
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Terrain& terrain = FuzzTerrain();
    std::vector<std::uint8_t> before;
    for (const tessera::TerrainCell& cell : terrain.Grid().Cells()) before.push_back(cell.TileIndex());
    for (std::size_t i = 0; i < before.size(); i += 2)
        terrain.Grid().CellAt(static_cast<std::int32_t>(i))->SetTileIndex(0);
    for (std::size_t i = 0; i < before.size(); i += 2) before[i] = 0;
    tessera::platform::objects::MemoryStream in(data, static_cast<std::uint32_t>(size));
    const int read = terrain.Blight().ReadBlightPart(in);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint8_t now = terrain.Grid().Cells()[i].TileIndex();
        if (read == 0 && now != before[i]) std::abort();
        if (now != before[i] && now != kBlightTile) std::abort();
    }
    return 0;
}
