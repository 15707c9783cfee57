// The movie window's subtitle font: arbitrary bytes read as its outline font file (at a pixel
// height the input's length chooses), a line measured and drawn into a small picture at the top,
// in the middle and partly above and below it. A file the outline-font library refuses gives no
// font, which measures nothing and draws nothing; a font it takes draws only inside the picture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/movie/subtitle_font.h"
#include "scratch_file.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 24;
// Letters the seed font has, a space, one it has not, and code points past the last plane.
constexpr std::u32string_view kLine = U"Ab g\u00e9\U0001F600\U0010FFFF";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tessera::movie::SubtitleFont;
    const std::string& path = tessera::fuzzing::ScratchFilePath("fuzz.ttf");
    if (!tessera::fuzzing::WriteScratchFile(path, data, size)) return 0;

    const int pixelHeight = 1 + static_cast<int>(size % 48);
    const SubtitleFont font(path, pixelHeight);
    // The picture lies in a larger block whose margins must stay as they were.
    constexpr std::size_t kMargin = 256;
    constexpr std::uint8_t kUnused = 0x5A;
    const std::size_t pictureBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;
    std::vector<std::uint8_t> block(pictureBytes + 2 * kMargin, kUnused);
    std::uint8_t* const picture = block.data() + kMargin;
    std::fill(picture, picture + pictureBytes, 0);
    if (font.empty()) {
        if (font.Measure(kLine) != 0) std::abort();
    } else {
        font.Measure(kLine);
    }
    for (const int top : {-pixelHeight / 2, 0, kHeight / 2, kHeight - pixelHeight / 2}) {
        font.DrawCentered(kLine, top, picture, kWidth, kHeight);
        font.DrawCentered(kLine.substr(0, 1), top, picture, kWidth, kHeight);
    }
    for (std::size_t at = 0; at < kMargin; ++at) {
        if (block[at] != kUnused || block[kMargin + pictureBytes + at] != kUnused) std::abort();
    }
    if (font.empty()) {
        for (std::size_t at = 0; at < pictureBytes; ++at) {
            if (picture[at] != 0) std::abort();
        }
    }
    return 0;
}
