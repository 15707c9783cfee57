// A gateway list as the settings keep it (first byte 0) or as the online service sends it (its
// key/value text): a list is taken only whole, and one taken writes back to a form that reads
// again to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "ui/frontend/online/gateway_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::frontend;
    if (size == 0) return 0;
    GatewayList list;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const bool taken = data[0] == 0 ? list.ReadStoredForm(rest)
                                    : list.LoadFromMemory(reinterpret_cast<const char*>(rest.data()), rest.size());
    if (!taken) return 0;
    if (!list.IsValid() || list.GetCount() == 0) std::abort();
    const std::vector<std::uint8_t> stored = list.WriteStoredForm();
    GatewayList again;
    if (!again.ReadStoredForm(stored) || again.WriteStoredForm() != stored) std::abort();
    return 0;
}
