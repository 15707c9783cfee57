/*
 * Checks the picture reader on files that WriteBannerPicture builds in memory. The writer accepts
 * sizes that Open refuses, so it supplies bad headers as well as good ones. Other broken files are
 * made by changing, adding or cutting bytes of a good file at known offsets.
 */
#include "ui/frontend/online/banner_picture.h"

#include <gtest/gtest.h>

namespace tessera::frontend {
namespace {

BannerFrameData Filled(const std::uint16_t width, const std::uint16_t height, const std::uint32_t pixel,
                       const std::uint16_t delay) {
    return {delay, std::vector<std::uint32_t>(std::size_t{width} * height, pixel)};
}

TEST(BannerPicture, SizeLimits) {
    const struct {
        std::uint16_t width;
        std::uint16_t height;
        bool opens;
    } cases[] = {{468, 60, true}, {469, 60, false}, {468, 61, false},
                 {1, 1, true},    {0, 10, false},   {10, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto bytes =
            WriteBannerPicture(c.width, c.height, {Filled(c.width, c.height, 0xff112233u, 10)});
        BannerPicture picture;
        EXPECT_EQ(picture.Open(bytes), c.opens);
    }
}

TEST(BannerPicture, FramesComeWithTheirDelaysIntoRowsOfTheCallersWidth) {
    // The odd pixel at index 4 splits the frame into runs of 4, 1 and 1, and the first of them
    // crosses the end of row 0.
    BannerFrameData first = Filled(3, 2, 0xff000001u, 100);
    first.pixels[4] = 0xff0000ffu;  // row 1, column 1
    const auto bytes = WriteBannerPicture(3, 2, {first, Filled(3, 2, 0xff000002u, 250)});
    BannerPicture picture;
    ASSERT_TRUE(picture.Open(bytes));
    // Wider than the picture, so row 1, column 1 belongs at word 9; rows packed by the picture's
    // own width would put it at word 4.
    constexpr std::size_t kRow = 8;
    std::vector<std::uint32_t> buffer(kRow * 2, 0xdeadbeefu);
    std::uint32_t delay = 0;
    ASSERT_EQ(picture.DecodeNext(buffer, kRow, delay), BannerStep::kContinue);
    EXPECT_EQ(delay, 100u);
    EXPECT_EQ(buffer[0], 0xff000001u);
    EXPECT_EQ(buffer[kRow + 1], 0xff0000ffu);
    // Columns past the picture are not the picture's.
    EXPECT_EQ(buffer[3], 0xdeadbeefu);
    EXPECT_EQ(buffer[kRow + 3], 0xdeadbeefu);
    ASSERT_EQ(picture.DecodeNext(buffer, kRow, delay), BannerStep::kLastFrame);
    EXPECT_EQ(delay, 250u);
    EXPECT_EQ(buffer[kRow + 1], 0xff000002u);
    // The picture closed itself on its last frame, so a further call is an error and leaves the
    // buffer alone.
    EXPECT_EQ(picture.DecodeNext(buffer, kRow, delay), BannerStep::kError);
    EXPECT_EQ(buffer[kRow + 1], 0xff000002u);
}

TEST(BannerPicture, ABrokenFrameKeepsTheLastGoodOne) {
    // Each frame is a single run, so the file takes 12 + 2 x (2 + 5) = 26 bytes.
    const auto whole = WriteBannerPicture(4, 1, {Filled(4, 1, 7, 5), Filled(4, 1, 9, 5)});
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut in the second frame", {whole.begin(), whole.end() - 2}},
        {"bytes after the last frame",
         [&] {
             auto b = whole;
             b.push_back(0);
             return b;
         }()},
        {"a run past the frame's end",
         [&] {
             auto b = whole;
             // The last five bytes are the second frame's only run, with its length byte in front.
             b[b.size() - 5] = 4;  // five pixels in a four-pixel frame
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BannerPicture picture;
        ASSERT_TRUE(picture.Open(c.bytes));
        std::vector<std::uint32_t> buffer(4, 0);
        std::uint32_t delay = 0;
        // All three faults lie in or after the second frame, so the header and the first frame
        // still read.
        ASSERT_EQ(picture.DecodeNext(buffer, 4, delay), BannerStep::kContinue);
        EXPECT_EQ(picture.DecodeNext(buffer, 4, delay), BannerStep::kError);
        EXPECT_EQ(buffer, std::vector<std::uint32_t>(4, 7));
        EXPECT_EQ(picture.DecodeNext(buffer, 4, delay), BannerStep::kError);
    }
}

TEST(BannerPicture, RefusesHeadersAndBuffersThatDoNotFit) {
    auto bytes = WriteBannerPicture(2, 2, {Filled(2, 2, 1, 1)});
    BannerPicture picture;
    // One byte short of the 12-byte header.
    EXPECT_FALSE(picture.Open(std::span(bytes).first(11)));
    auto noFrames = bytes;
    // The low byte of the frame count; its high byte is 0 already for a file of one frame.
    noFrames[10] = 0;
    EXPECT_FALSE(picture.Open(noFrames));
    auto otherVersion = bytes;
    otherVersion[4] = 2;
    EXPECT_FALSE(picture.Open(otherVersion));
    ASSERT_TRUE(picture.Open(bytes));
    // Rows of 2 need 2 + 2 = 4 words, one more than there are. The refusal keeps the picture open,
    // so the next check tests the row width and not a closed picture.
    std::vector<std::uint32_t> small(3);
    std::uint32_t delay = 0;
    EXPECT_EQ(picture.DecodeNext(small, 2, delay), BannerStep::kError);
    std::vector<std::uint32_t> narrow(8);
    EXPECT_EQ(picture.DecodeNext(narrow, 1, delay), BannerStep::kError);
}

}  // namespace
}  // namespace tessera::frontend
