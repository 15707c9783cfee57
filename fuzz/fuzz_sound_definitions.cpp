// The sound definition file of a map: arbitrary bytes read into a list that already holds one
// sound. A file that is refused leaves the list as it was; one that reads writes bytes that read
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/document/parts/sound_definitions.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "platform/support/debug_log.h"

namespace {

std::vector<std::uint8_t> Written(tessera::SoundDefinitions& sounds) {
    tessera::platform::objects::MemoryStream stream;
    sounds.WriteStream(stream);
    return tessera::testing::StreamBytes(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    if (size > 0xFFFFFFFFu) return 0;
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kError);
    SoundDefinitions sounds(nullptr, nullptr, nullptr);
    SoundDefinition kept;
    kept.name = "gg_snd_Kept";
    kept.file = "kept.wav";
    sounds.Add(kept);
    const auto before = Written(sounds);
    platform::objects::MemoryStream stream(data, static_cast<std::uint32_t>(size));
    if (!sounds.ReadStream(stream)) {
        if (Written(sounds) != before) std::abort();
        return 0;
    }
    const auto first = Written(sounds);
    SoundDefinitions again(nullptr, nullptr, nullptr);
    platform::objects::MemoryStream reread(first.data(), static_cast<std::uint32_t>(first.size()));
    if (!again.ReadStream(reread) || Written(again) != first) std::abort();
    return 0;
}
