#include "base/tga_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

// An image of w x h pixels whose pixel i has bytes (i, i + 1, i + 2[, i + 3]).
std::vector<std::uint8_t> Tga(std::uint8_t type, std::uint8_t bits, std::uint16_t w, std::uint16_t h,
                              std::uint8_t idLength = 0, std::uint8_t descriptor = 0) {
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[0] = idLength;
    bytes[2] = type;
    bytes[12] = static_cast<std::uint8_t>(w);
    bytes[13] = static_cast<std::uint8_t>(w >> 8);
    bytes[14] = static_cast<std::uint8_t>(h);
    bytes[15] = static_cast<std::uint8_t>(h >> 8);
    bytes[16] = bits;
    bytes[17] = descriptor;
    bytes.insert(bytes.end(), idLength, 0xEE);
    for (int i = 0; i < w * h; ++i) {
        for (int b = 0; b < bits / 8; ++b) bytes.push_back(static_cast<std::uint8_t>(i * 4 + b));
    }
    return bytes;
}

TEST(TgaReader, ReadsBothDepthsAsFourBytesPerPixel) {
    for (const std::uint8_t bits : {std::uint8_t{24}, std::uint8_t{32}}) {
        const std::vector<std::uint8_t> bytes = Tga(2, bits, 2, 1, 3, kTgaTopLeftOrigin);
        TgaReadState state;
        ASSERT_TRUE(TgaReadHeader(state, bytes.data(), bytes.size())) << int(bits);
        EXPECT_EQ(state.width, 2);
        EXPECT_EQ(state.height, 1);
        EXPECT_EQ(state.bitsPerPixel, bits);
        EXPECT_EQ(state.descriptor, kTgaTopLeftOrigin);
        std::vector<std::uint8_t> pixels(8);
        ASSERT_TRUE(TgaReadPixels(state, pixels.data(), pixels.size(), 0xFF));
        const std::vector<std::uint8_t> expected =
            bits == 32 ? std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}
                       : std::vector<std::uint8_t>{0, 1, 2, 0xFF, 4, 5, 6, 0xFF};
        EXPECT_EQ(pixels, expected) << "the image id is skipped; 24-bit pixels get the alpha asked for";
        EXPECT_FALSE(TgaReadPixels(state, pixels.data(), 7, 0xFF)) << "a buffer one byte short";
        EXPECT_EQ(state.error, TgaError::kSmallBuffer);
        TgaRelease(state);
        EXPECT_FALSE(TgaReadPixels(state, pixels.data(), pixels.size(), 0xFF));
    }
}

TEST(TgaReader, RefusesWhatItCannotRead) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        TgaError error;
    };
    std::vector<std::uint8_t> cut = Tga(2, 32, 4, 4);
    cut.pop_back();
    std::vector<std::uint8_t> lyingId = Tga(2, 32, 1, 1);
    lyingId[0] = 200;  // an id field longer than the file
    std::vector<std::uint8_t> mapped = Tga(2, 24, 1, 1);
    mapped[1] = 1;
    mapped[5] = 0xFF;  // a colour map of 65535 entries...
    mapped[6] = 0xFF;
    mapped[7] = 24;  // ...of 3 bytes, which is not there
    const Case cases[] = {
        {"empty", {}, TgaError::kCutShort},
        {"header cut", std::vector<std::uint8_t>(17, 0), TgaError::kCutShort},
        {"run-length", Tga(10, 32, 1, 1), TgaError::kUnsupported},
        {"colour-mapped", Tga(1, 32, 1, 1), TgaError::kUnsupported},
        {"16-bit", Tga(2, 16, 1, 1), TgaError::kUnsupported},
        {"no pixels", Tga(2, 32, 0, 5), TgaError::kNoPixels},
        {"last byte missing", cut, TgaError::kSizeMismatch},
        {"id past the end", lyingId, TgaError::kSizeMismatch},
        {"colour map past the end", mapped, TgaError::kSizeMismatch},
    };
    for (const Case& c : cases) {
        TgaReadState state;
        EXPECT_FALSE(TgaReadHeader(state, c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(state.error, c.error) << c.name << ": " << TgaErrorText(state.error);
        EXPECT_EQ(state.data, nullptr) << c.name;
    }
}

}  // namespace
}  // namespace tessera
