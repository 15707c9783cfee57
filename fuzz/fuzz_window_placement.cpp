// A stored window placement of the editor's settings: version 0 and five little-endian words read
// from at most 1024 bytes. What a restore applies is always a usable rectangle on the work area.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "editor/app/window_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::platform::app::WindowRect;
    static constexpr WindowRect kScreen{0, 0, 1024, 768};
    const std::span<const std::uint8_t> bytes(data, size);
    const auto placement = tessera::DecodePlacement(bytes);
    if (placement) {
        // What was read is what the writer makes of it.
        const std::vector<std::uint8_t> again = tessera::EncodePlacement(*placement);
        if (size < again.size() || !std::equal(again.begin(), again.end(), data)) std::abort();
    } else if (size >= tessera::kPlacementValueSize && data[0] == 0 && data[1] == 0 && data[2] == 0 &&
               data[3] == 0) {
        std::abort();
    }
    for (int slot = 0; slot < tessera::kPlacementSlotCount; ++slot) {
        const WindowRect rect = tessera::ChooseRestoredPlacement(slot, placement, kScreen).rect;
        const bool onScreen = rect.left < kScreen.right && kScreen.left < rect.right &&
                              rect.top < kScreen.bottom && kScreen.top < rect.bottom;
        if (rect.Width() <= 0 || rect.Height() <= 0 || !onScreen) std::abort();
    }
    return 0;
}
