// Path maps: arbitrary bytes read as a flag map or an image into a small grid. The reader may not
// read past the bytes nor allocate beyond what they hold (the TGA reader has a target of its own).
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes flag-map seeds with the map editor's path map writer
// and exits, so the seeds follow the format the editor writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/editor_mode.h"
#include "pathing/path_grid.h"
#include "pathing/path_map_reader.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"

namespace {

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    tessera::SetEditorModeFlag(1);
    const struct {
        const char* name;
        std::int32_t width, height;
    } maps[] = {{"editor_32x32.pathmap", 32, 32}, {"editor_64x32.pathmap", 64, 32}};
    for (const auto& map : maps) {
        tessera::Terrain terrain;
        tessera::Terrain::GridParams params;
        params.width = map.width;
        params.height = map.height;
        terrain.SetUpGrid(params);
        // A few blockers of each kind over the ground's own refusals.
        for (std::int32_t i = 0; i < terrain.Pathing().PathingWidth(); i += 3) {
            terrain.Pathing().SetPathingLayerByte(i, i % terrain.Pathing().PathingHeight(), 1,
                                                  static_cast<std::uint8_t>(i & 0x3F));
            terrain.Pathing().ChangeBlockerCount(i, (i * 7) % terrain.Pathing().PathingHeight(), 2, 0x04,
                                                 true);
        }
        tessera::platform::objects::MemoryStream out;
        terrain.Pathing().WritePathMap(out);
        std::ofstream file(std::string(folder) + "/" + map.name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
    }
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::PathGrid grid;
    grid.Resize(16, 16, 0);
    tessera::ReadPathMapBytes(grid, data, size);
    return 0;
}
