#include "base/tga_writer.h"

#include <gtest/gtest.h>

#include "base/tga_reader.h"

namespace tessera {
namespace {

TEST(TgaWriter, WhatItWritesReadsBackTopRowFirst) {
    const std::vector<std::uint8_t> pixels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    const std::vector<std::uint8_t> bytes = EncodeTga32(3, 2, pixels.data());
    TgaReadState state;
    ASSERT_TRUE(TgaReadHeader(state, bytes.data(), bytes.size()));
    EXPECT_EQ(state.width, 3);
    EXPECT_EQ(state.height, 2);
    EXPECT_EQ(state.bitsPerPixel, 32);
    EXPECT_EQ(state.descriptor & 0x0F, 8);  // 8 alpha bits
    EXPECT_NE(state.descriptor & kTgaTopLeftOrigin, 0);
    std::vector<std::uint8_t> read(pixels.size());
    ASSERT_TRUE(TgaReadPixels(state, read.data(), read.size(), 0));
    EXPECT_EQ(read, pixels);
}

TEST(TgaWriter, RefusesSizesTheHeaderCannotHold) {
    const std::uint8_t pixel[4] = {};
    EXPECT_TRUE(EncodeTga32(0, 1, pixel).empty());
    EXPECT_TRUE(EncodeTga32(1, -1, pixel).empty());
    EXPECT_TRUE(EncodeTga32(65536, 1, pixel).empty());
    EXPECT_TRUE(EncodeTga32(1, 1, nullptr).empty());
}

}  // namespace
}  // namespace tessera
