/*
 * Checks the TGA writer mostly by reading its output back with the reader and comparing pixels.
 * Small images with known runs pin the packet bytes, the row and 128-pixel limits, and the case
 * where encoding gains nothing. The remaining tests cover refused input, failed writes to disk and
 * the direct 32-bit encoder.
 */
#include "base/tga_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 32-bit image of width x height pixels; pixel i is (i, i, i, 255) when distinct, else one colour.
Bytes Pixels(const int count, const bool distinct) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<std::uint8_t>(distinct ? i : 7);
        // The second byte carries the index above 255, so pixel 256 is (0, 1, 0, 255) and differs
        // from pixel 0.
        const auto w = static_cast<std::uint8_t>(distinct ? i >> 8 : 7);
        out.insert(out.end(), {v, w, 0, 255});
    }
    return out;
}

TEST(TgaWriter, RunLengthRoundTripsThroughTheReader) {
    // Runs, single pixels and a run that a row end cuts.
    Bytes pixels;
    // In rows of four: 1 1 1 2, 3 3 4 5, 5 5 5 6. The packets take 5 + 5, 5 + 9 and 5 + 5 bytes,
    // 34 in place of 48. The four 5s give one raw pixel and a run of three.
    const std::uint32_t colours[] = {1, 1, 1, 2, 3, 3, 4, 5, 5, 5, 5, 6};
    for (const std::uint32_t c : colours) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c), 0, 0, 255});
    TgaImage image;
    ASSERT_TRUE(TgaSetImage(image, pixels.data(), 4, 3, 32, 8, false, true));
    ASSERT_TRUE(TgaCompress(image));
    EXPECT_EQ(image.ImageType(), kTgaRunLengthTrueColour);
    EXPECT_LT(image.size, pixels.size());
    const Bytes file = TgaFileBytes(image);
    ASSERT_EQ(file.size(), 18 + image.size + kTgaFooterSize);
    // The range stops one byte short of the end to leave out the signature's terminating zero.
    EXPECT_EQ(std::string(file.end() - 18, file.end() - 1), "TRUEVISION-XFILE.");

    TgaImage back;
    ASSERT_TRUE(TgaReadHeader(back, file.data(), file.size()));
    ASSERT_TRUE(TgaReadPixels(back, 0));
    EXPECT_EQ(back.pixels, pixels);
    EXPECT_TRUE(back.TopFirst());
}

TEST(TgaWriter, PacketsFollowTheRowsAndTheirLimits) {
    // One colour: one run packet per 128 pixels of each row (200 wide: 128 + 72).
    TgaImage flat;
    const Bytes same = Pixels(200 * 2, false);
    ASSERT_TRUE(TgaSetImage(flat, same.data(), 200, 2, 32, 8, false, false));
    ASSERT_TRUE(TgaCompress(flat));
    // Two packets on each of two rows, each one header byte and one 4-byte pixel.
    ASSERT_EQ(flat.size, 4u * 5u);
    EXPECT_EQ(flat.pixels[0], 0x80 | 127);
    EXPECT_EQ(flat.pixels[5], 0x80 | 71);
    // The second row starts with a full run again although its colour continues the first row's.
    EXPECT_EQ(flat.pixels[10], 0x80 | 127);

    // All different: no gain, the image stays uncompressed.
    TgaImage varied;
    // Raw packets of 128, 128 and 44 pixels would need 1203 bytes against 1200.
    const Bytes distinct = Pixels(300, true);
    ASSERT_TRUE(TgaSetImage(varied, distinct.data(), 300, 1, 32, 8, false, false));
    ASSERT_TRUE(TgaCompress(varied));
    EXPECT_EQ(varied.ImageType(), kTgaTrueColour);
    EXPECT_EQ(varied.pixels, distinct);

    // 129 distinct pixels then a long run: the 129th opens a second raw packet.
    Bytes mixed = Pixels(129, true);
    const Bytes tail = Pixels(400, false);
    mixed.insert(mixed.end(), tail.begin(), tail.end());
    TgaImage image;
    ASSERT_TRUE(TgaSetImage(image, mixed.data(), 529, 1, 32, 8, false, false));
    ASSERT_TRUE(TgaCompress(image));
    ASSERT_EQ(image.ImageType(), kTgaRunLengthTrueColour);
    EXPECT_EQ(image.pixels[0], 127);
    // The first raw packet fills bytes 0 to 512, so the next header is at 513; its 0 stands for
    // one pixel. The 400 equal pixels follow as runs of 128, 128, 128 and 16.
    EXPECT_EQ(image.pixels[1 + 128 * 4], 0);
    TgaImage back;
    const Bytes file = TgaFileBytes(image);
    ASSERT_TRUE(TgaReadHeader(back, file.data(), file.size()));
    ASSERT_TRUE(TgaReadPixels(back, 0));
    EXPECT_EQ(back.pixels, mixed);

    // The image is run-length encoded by now, so a second call must refuse it.
    EXPECT_FALSE(TgaCompress(image));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorStillEncoded);
    TgaImage none;
    EXPECT_FALSE(TgaCompress(none));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorNothingToWrite);
}

TEST(TgaWriter, AFailedWriteLeavesNoFile) {
    const platform::support::TestTempDir folder;
    const Bytes pixels = Pixels(4, true);
    TgaImage image;
    ASSERT_TRUE(TgaSetImage(image, pixels.data(), 2, 2, 32, 8, false, true));
    // The parent folders do not exist, so the write fails on the path, not on the image.
    const std::string bad = folder / "no/such/folder/out.tga";
    EXPECT_FALSE(TgaWriteFile(image, bad.c_str()));
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Without pixels there are no file bytes, and the write stops before a file is created.
    TgaImage empty;
    EXPECT_FALSE(TgaWriteFile(empty, (folder / "empty.tga").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.tga"));

    const std::string good = folder / "out.tga";
    ASSERT_TRUE(TgaWriteFile(image, good.c_str()));
    TgaImage back;
    ASSERT_TRUE(TgaReadHeader(back, good.c_str()));
    ASSERT_TRUE(TgaReadPixels(back, 0));
    EXPECT_EQ(back.pixels, pixels);
}

TEST(TgaWriter, Encode32WritesATopFirstImageTheReaderReads) {
    const Bytes pixels = Pixels(6, true);
    const Bytes file = EncodeTga32(3, 2, pixels.data());
    TgaImage image;
    ASSERT_TRUE(TgaReadHeader(image, file.data(), file.size()));
    ASSERT_TRUE(TgaReadPixels(image, 0));
    EXPECT_TRUE(image.TopFirst());
    EXPECT_EQ(image.pixels, pixels);
    EXPECT_TRUE(EncodeTga32(0, 2, pixels.data()).empty());
    // The width exceeds 65535 and is refused before any pixel is read; the buffer holds only six.
    EXPECT_TRUE(EncodeTga32(70000, 1, pixels.data()).empty());
}

}  // namespace
}  // namespace tessera
