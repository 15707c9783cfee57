// The camera file of a map: arbitrary bytes read into a camera layer that already holds one
// camera. A file that is refused leaves the layer as it was; one that reads writes bytes that
// read back (into a fresh layer) to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document/parts/camera_layer.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "platform/support/debug_log.h"

namespace {

std::vector<std::uint8_t> Written(const tessera::CameraLayer& layer) {
    tessera::platform::objects::MemoryStream stream;
    layer.WriteCameraStream(stream);
    return tessera::testing::StreamBytes(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size > 0xFFFFFFFFu) return 0;
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    CameraLayer layer(nullptr, nullptr);
    layer.AddCamera(false);
    const auto before = Written(layer);
    platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    if (!layer.ReadCameraStream(stream)) {
        if (Written(layer) != before || layer.Count() != 1) std::abort();
        return 0;
    }
    if (layer.Count() != layer.CameraCount()) std::abort();
    const auto first = Written(layer);
    CameraLayer again(nullptr, nullptr);
    platform::objects::MemoryStream reread(first.data(), static_cast<std::uint32_t>(first.size()));
    if (!again.ReadCameraStream(reread) || Written(again) != first) std::abort();
    return 0;
}
