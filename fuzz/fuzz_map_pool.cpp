// A ladder map pool as the online service sends it: the reader takes only a pool that ends at
// its size, and a pool taken writes back to the same bytes' meaning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ui/frontend/online/online_service_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    OnlineState state;
    if (!state.LoadMapPool(std::span<const std::uint8_t>(data, size))) return 0;
    MapPool again;
    if (!ReadMapPool(WriteMapPool(state.Pool()), again) || !(again == state.Pool())) std::abort();
    for (std::uint32_t slot = 0; slot < kKindSlotCount; ++slot) {
        const std::uint32_t index = state.GetGameTypeIndex(slot);
        if (index != kNoGameType && index >= state.Pool().gameTypes.size()) std::abort();
    }
    return 0;
}
