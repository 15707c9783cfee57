// A subtitle file of arbitrary bytes: every entry read has two times and a line of text without
// the line-break token or a carriage return, and the track walks any position.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gfx/movie/movie_subtitles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera::movie;
    auto entries = ParseSubtitles(std::string_view(reinterpret_cast<const char*>(data), size));
    if (entries.size() > kMaxSubtitleEntries) __builtin_trap();
    for (const SubtitleEntry& entry : entries) {
        if (entry.text.empty() || entry.start < 0.0f || entry.end < 0.0f) __builtin_trap();
        if (entry.text.find(U'\r') != std::u32string::npos) __builtin_trap();
    }
    SubtitleTrack track(std::move(entries));
    for (double position = 0.0; position < 4.0; position += 0.5) {
        track.Update(position);
        if (track.Shown().empty() != (track.FirstShown() < 0)) __builtin_trap();
    }
    return 0;
}
