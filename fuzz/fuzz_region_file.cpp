// The region file of a map: arbitrary bytes read into a region layer that already holds one
// region. A file that is refused leaves the layer's bytes as they were; one that reads writes
// bytes that read back (into a fresh layer) to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document/parts/region_layer.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "platform/support/debug_log.h"

namespace {

std::vector<std::uint8_t> Written(tessera::RegionLayer& layer) {
    tessera::platform::objects::MemoryStream stream;
    layer.WriteStream(stream);
    return tessera::testing::StreamBytes(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size > 0xFFFFFFFFu) return 0;
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    RegionLayer layer(-1024.0f, -1024.0f, nullptr, nullptr);
    layer.CreateRegion(false).SetRect({1, 2, 3, 4});
    const auto before = Written(layer);
    platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    if (!layer.ReadStream(stream)) {
        if (Written(layer) != before) std::abort();
        return 0;
    }
    const auto first = Written(layer);
    RegionLayer again(-1024.0f, -1024.0f, nullptr, nullptr);
    platform::objects::MemoryStream reread(first.data(), static_cast<std::uint32_t>(first.size()));
    if (!again.ReadStream(reread) || Written(again) != first) std::abort();
    return 0;
}
