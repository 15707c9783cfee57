// A map's units part as a game starts with it: arbitrary bytes are read whole or refused whole,
// and a refused part leaves no record behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "world/placed/placed_unit_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    tessera::platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    std::vector<tessera::PlacedUnitRecord> records;
    if (!tessera::ReadPlacedUnitRecords(stream, records) && !records.empty()) std::abort();
    return 0;
}
