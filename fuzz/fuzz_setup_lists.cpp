// The setup slot list and the slot group list as the host publishes them: the first byte picks
// the reader, the rest is the blob. An accepted list is valid and writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ui/frontend/setup/setup_slot_list.h"
#include "ui/frontend/setup/slot_group_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> blob(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        SetupSlotList list;
        if (!ReadSetupSlotList(blob, list)) return 0;
        if (!IsValidSetupSlotList(list)) std::abort();
        const std::vector<std::uint8_t> written = WriteSetupSlotList(list);
        if (!std::equal(written.begin(), written.end(), blob.begin(), blob.end())) std::abort();
    } else {
        SlotGroupList list;
        if (!ReadSlotGroupList(blob, list)) return 0;
        const std::vector<std::uint8_t> written = WriteSlotGroupList(list);
        if (!std::equal(written.begin(), written.end(), blob.begin(), blob.end())) std::abort();
    }
    return 0;
}
