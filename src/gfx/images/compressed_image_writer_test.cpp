/*
 * Checks the writer by reading its files back with KvgTexture, so writer and reader are held to
 * the same format. The tests cover the pixels within the codec's loss, the number of levels
 * stored, and an existing file left alone after a refusal. Each test writes into a temporary
 * directory of its own.
 */
#include "gfx/images/compressed_image_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/images/kvg_texture.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using platform::support::TestTempDir;

// A picture of four flat quarters: the codec is lossy, but flat areas come back close.
std::vector<std::uint32_t> Quarters(const int width, const int height) {
    // The index below is 0 or 2 for the top or bottom half, plus 0 or 1 for left or right. Pixel
    // (56, 8) of a 64 x 32 picture thus gets entry 1, 0xFFC04020.
    const std::uint32_t colours[4] = {0xFF2040C0u, 0xFFC04020u, 0xFF20C040u, 0xFF808080u};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] =
                colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
    return pixels;
}

// Allows blue, green and red to differ by up to 12 each. The loop stops before the top byte, since
// the writer stores no alpha.
bool Near(const std::uint32_t a, const std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 12)
            return false;
    return true;
}

TEST(CompressedImageWriter, TheTextureReaderDecodesWhatWasWritten) {
    const TestTempDir dir;
    const std::vector<std::uint32_t> pixels = Quarters(64, 32);
    CompressedImageRequest request;
    request.fileName = dir / "map_preview.kvg";
    request.width = 64;
    request.height = 32;
    request.pixels = pixels.data();
    ASSERT_TRUE(WriteCompressedImage(request));

    KvgTexture reader;
    ASSERT_TRUE(reader.Open(request.fileName.c_str(), 0));
    EXPECT_EQ(reader.Width(), 64u);
    EXPECT_EQ(reader.Height(), 32u);
    EXPECT_NE(reader.Compression(), kKvgPaletteKind);
    EXPECT_EQ(reader.LevelCount(), 1);
    std::vector<std::uint32_t> decoded(pixels.size());
    int pitch = 0;
    ASSERT_TRUE(reader.DecodeLevel(kKvgFormat32, 0, reinterpret_cast<std::uint8_t*>(decoded.data()), &pitch));
    // One point inside each quarter, at least 8 pixels away from the borders between colours,
    // where a lossy codec strays most.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 8}, {56, 8}, {8, 24}, {56, 24}}) {
        const std::size_t at = static_cast<std::size_t>(y * 64 + x);
        EXPECT_TRUE(Near(decoded[at], pixels[at])) << x << "," << y << ": " << std::hex << decoded[at];
    }
}

TEST(CompressedImageWriter, StoresTheImageAloneOrItsWholeChain) {
    const TestTempDir dir;
    const std::vector<std::uint32_t> pixels = Quarters(16, 8);
    struct Case {
        std::int32_t asked;
        int stored;
    };
    // A count far above the 5 levels that exist is accepted and gives the same chain as 2. The
    // cases share one file name, so the later ones also replace an existing file.
    for (const Case c : {Case{1, 1}, Case{2, 5}, Case{40, 5}}) {
        CompressedImageRequest request;
        request.fileName = dir / "levels.kvg";
        request.width = 16;
        request.height = 8;
        request.pixels = pixels.data();
        request.levelCount = c.asked;
        ASSERT_TRUE(WriteCompressedImage(request)) << c.asked;
        KvgTexture reader;
        ASSERT_TRUE(reader.Open(request.fileName.c_str(), 0));
        EXPECT_EQ(reader.LevelCount(), c.stored) << c.asked;
    }
}

TEST(CompressedImageWriter, RefusesBadRequestsWithoutTouchingTheFile) {
    const TestTempDir dir;
    // Known contents, so that a refusal that had truncated or replaced the file would show.
    const std::string path = dir.Write("old.kvg", "old");
    const std::vector<std::uint32_t> pixels = Quarters(8, 8);
    struct Case {
        const char* what;
        std::int32_t width, height, levels, quality;
        bool withPixels;
    };
    // Each case breaks one rule and keeps the other values good, so no other check can be the
    // cause of the refusal.
    const std::vector<Case> cases = {
        {"no width", 0, 8, 1, 40, true},   {"a side beyond the format's", 40000, 8, 1, 40, true},
        {"no pixels", 8, 8, 1, 40, false}, {"no level", 8, 8, 0, 40, true},
        {"quality 0", 8, 8, 1, 0, true},   {"quality above 100", 8, 8, 1, 101, true},
    };
    for (const Case& c : cases) {
        CompressedImageRequest request;
        request.fileName = path;
        request.width = c.width;
        request.height = c.height;
        request.levelCount = c.levels;
        request.quality = c.quality;
        request.pixels = c.withPixels ? pixels.data() : nullptr;
        EXPECT_FALSE(WriteCompressedImage(request)) << c.what;
    }
    char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(platform::support::LoadFile(path.c_str(), &data, &size));
    EXPECT_EQ(std::string(data, size), "old");
    // The loaded buffer belongs to the caller, and the string compared above was a copy.
    platform::support::FreeFileData(data);
}

}  // namespace
}  // namespace tessera
