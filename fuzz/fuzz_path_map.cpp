// Path maps: arbitrary bytes read as a flag map or an image into a small grid, then the TGA reader
// alone over the same bytes. Neither may read past the bytes nor allocate beyond what they hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/tga_reader.h"
#include "pathing/path_grid.h"
#include "pathing/path_map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::PathGrid grid;
    grid.Resize(16, 16, 0);
    tessera::ReadPathMapBytes(grid, data, size);
    tessera::TgaReadState state;
    if (tessera::TgaReadHeader(state, data, size)) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state.width) *
                                         static_cast<std::size_t>(state.height) * 4);
        tessera::TgaReadPixels(state, pixels.data(), pixels.size(), 0);
        tessera::TgaRelease(state);
    }
    return 0;
}
