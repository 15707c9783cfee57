// The minimap picture's refresh: the map area restored from the terrain picture, 500 unit
// squares stamped, the tint grid and the fog written into the alpha of a 128 x 128 cell map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ui/game/minimap/minimap_image.h"
#include "ui/game/minimap/minimap_layout.h"

namespace tessera {
namespace {

void BM_MinimapRefreshWithFogAnd500Blips(benchmark::State& state) {
    const MinimapLayout layout({0.0f, 0.0f, 16384.0f, 16384.0f}, {0, 0, 128, 128}, 0.114f, 0.114f);
    MinimapImage image;
    image.SetTerrain(std::vector<std::uint32_t>(kMinimapSize * kMinimapSize, 0xFF336633u));
    const std::uint8_t alphas[3] = {0, 128, 255};
    // A fog of seen, explored and unknown bands, and a tinted corner.
    const auto level = [](const std::int32_t cx, const std::int32_t cy) { return (cx / 16 + cy / 16) % 3; };
    const auto tinted = [](const std::int32_t cx, const std::int32_t cy) { return cx < 32 && cy < 32; };
    for (auto _ : state) {
        image.RestoreMapArea(layout, true);
        image.ApplyCellTint(layout, tinted, 0xFFFFA040u);
        for (int i = 0; i < 500; ++i) {
            int column = 0;
            int row = 0;
            layout.PixelOfCell(1 + (i * 37) % 126, 1 + (i * 61) % 126, column, row);
            image.FillSquare(column, row, i % 10 == 0 ? 8 : 4, 0xFFFF0000u);
        }
        image.ApplyFog(layout, level, alphas);
        benchmark::DoNotOptimize(image.pixels().data());
    }
}
BENCHMARK(BM_MinimapRefreshWithFogAnd500Blips);

}  // namespace
}  // namespace tessera
