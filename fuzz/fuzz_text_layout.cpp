// Layout of arbitrary bytes with the demo font: the first four bytes choose the flags, the box
// width and the letter spacing, the rest is the text. Layout, measuring, fitting and breaking must
// stay inside the text and always end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"

namespace {

using namespace tessera::text;

TextFont* DemoFont() {
    static TextFont* font = [] {
        StartTextEngine();
        TextFont* made = nullptr;
        CreateTextFont("data/fonts/DejaVuSans.ttf", &made, 0.03f, 0);
        return made;
    }();
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextFont* const font = DemoFont();
    if (font == nullptr || size < 4) return 0;
    // Every layout flag but world text, whose units are not pixels.
    const std::uint32_t flags = (data[0] | data[1] << 8) & 0x1F5Fu;
    const float boxWidth = static_cast<float>(data[2]) / 128.0f;
    const float letterSpacing = static_cast<float>(static_cast<std::int8_t>(data[3])) / 32.0f;
    const std::size_t length = size - 4;
    auto text = std::make_unique<char[]>(length + 1);
    std::memcpy(text.get(), data + 4, length);
    text[length] = '\0';

    const float position[3] = {0.1f, 0.1f, 0.0f};
    TextBlock* block = nullptr;
    CreateTextBlock(font, text.get(), 0.03f, position, boxWidth, 0.5f, 0.002f, &block, data[0] % 3, data[1] % 3, flags,
                    nullptr, letterSpacing);
    const float offset[2] = {0.002f, -0.002f};
    EnableTextShadow(block, offset, 0xFF000000u);
    DrawTextBlock(block);
    DestroyTextBlock(&block);

    const int count = static_cast<int>(length);
    float width = 0.0f;
    MeasureText(font, text.get(), count, 0.03f, &width, letterSpacing, flags);
    FitText(font, text.get(), 0.03f, boxWidth, count, &width, letterSpacing, flags);
    GetTextHeight(font, text.get(), 0.03f, boxWidth, letterSpacing, flags);
    int offsets[8];
    BreakTextLines(font, text.get(), count + 1, 0.03f, boxWidth, offsets, 8, letterSpacing, flags);
    return 0;
}
