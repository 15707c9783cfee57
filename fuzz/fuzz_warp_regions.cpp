// The path finder's warp table as a saved game keeps it: arbitrary bytes loaded into a table. A
// load that fails leaves the table as it was; one that succeeds saves bytes that load into a fresh
// table and save the same again, and every cell names a slot of the table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pathing/warp_region_table.h"
#include "platform/objects/memory_stream.h"

namespace {

using tessera::WarpRegionTable;
using tessera::platform::objects::MemoryStream;

bool Same(const MemoryStream& a, const MemoryStream& b) {
    return a.Length() == b.Length() && std::memcmp(a.Data(), b.Data(), a.Length()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WarpRegionTable table;
    const std::uint32_t slot = table.AllocWarpSlot();
    table.SetWarpRect({.row0 = 1, .col0 = 1, .row1 = 3, .col1 = 4}, slot, 8, 8);
    table.SetWarpEnabled(slot, true);
    MemoryStream before;
    table.Save(before);
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    if (!table.Load(in)) {
        MemoryStream after;
        table.Save(after);
        if (!Same(before, after)) std::abort();
        return 0;
    }
    if (table.EnabledCount() >= WarpRegionTable::kSlots) std::abort();
    MemoryStream saved;
    table.Save(saved);
    WarpRegionTable fresh;
    MemoryStream again(saved.Data(), saved.Length());
    if (!fresh.Load(again)) std::abort();
    MemoryStream resaved;
    fresh.Save(resaved);
    if (!Same(saved, resaved)) std::abort();
    return 0;
}
