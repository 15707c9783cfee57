/*
 * Runs the TGA reader on small files built byte by byte in memory, and once on a file written to
 * disk. Tga joins a Header, a palette and a data block without checking that they agree, so one
 * helper makes both good and broken files. The first test sends a table of Cases through
 * TgaReadHeader and TgaReadPixels; the others cover header refusals, the size cap, the alpha and
 * origin conversions and opening by path. Results are checked through the pixels, the header
 * accessors and the last-error code, which some tests zero before the call they check.
 */
#include "base/tga_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/support/errors.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The defaults describe a 2 x 2 true-colour image of 24 bits with its bottom row first, so a test
// names only the fields that matter to it.
struct Header {
    std::uint8_t type = kTgaTrueColour;
    std::uint8_t depth = 24;
    std::uint8_t descriptor = 0;
    std::uint16_t width = 2;
    std::uint16_t height = 2;
    std::uint8_t colourMapType = 0;
    std::uint16_t firstEntry = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t entryBits = 0;
    std::uint8_t idLength = 0;
};

// The palette is appended as given, whatever mapLength says; the test of a palette longer than its
// file depends on that.
Bytes Tga(const Header& h, const Bytes& palette, const Bytes& data) {
    Bytes bytes(18, 0);
    bytes[0] = h.idLength;
    bytes[1] = h.colourMapType;
    bytes[2] = h.type;
    // Only the low byte is written and byte 4 stays 0, so firstEntry must be below 256.
    bytes[3] = static_cast<std::uint8_t>(h.firstEntry);
    bytes[5] = static_cast<std::uint8_t>(h.mapLength);
    bytes[6] = static_cast<std::uint8_t>(h.mapLength >> 8);
    bytes[7] = h.entryBits;
    bytes[12] = static_cast<std::uint8_t>(h.width);
    bytes[13] = static_cast<std::uint8_t>(h.width >> 8);
    bytes[14] = static_cast<std::uint8_t>(h.height);
    bytes[15] = static_cast<std::uint8_t>(h.height >> 8);
    bytes[16] = h.depth;
    bytes[17] = h.descriptor;
    // The ID is filler that differs from the pixel values used here, so reading from the wrong
    // offset would show up in the result.
    bytes.insert(bytes.end(), h.idLength, 0xEE);
    bytes.insert(bytes.end(), palette.begin(), palette.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

const Bytes kPalette = {1, 2, 3, 10, 20, 30, 100, 110, 120};  // entries 5, 6, 7 (first entry 5)

// An `error` of 0 means the read must succeed; otherwise `pixels` and `depth` are not looked at.
struct Case {
    const char* what;
    Bytes file;
    int flags;
    // Expected pixels and depth on success; else the error code.
    Bytes pixels;
    int depth;
    std::uint32_t error;
};

TEST(TgaReader, FixturesGiveTheirPixelsOrTheirErrorCode) {
    // Four one-byte indices into kPalette. With first entry 5, index 7 selects the third entry:
    // 100, 110, 120.
    const Header cm{.type = kTgaColourMapped, .depth = 8, .colourMapType = 1, .firstEntry = 5, .mapLength = 3,
                    .entryBits = 24};
    // Depth 8 with 8 alpha bits. ParseHeader clears the claim only at depth 24, so it reaches
    // ExpandColourMap.
    Header cmAlpha = cm;
    cmAlpha.descriptor = 8;
    cmAlpha.width = 1;
    cmAlpha.height = 1;
    Header cmRle = cm;
    cmRle.type = kTgaRunLengthColourMapped;
    // The three overrun cases each stop at a different check. 0x84 asks for 5 pixels where 4 are
    // left; 0x03 needs 4 x 3 = 12 bytes where 3 remain; 0x81 fills 2 of 4 pixels and then finds no
    // next packet. Each has 4 data bytes, enough to pass the reader's early bound of 128 pixels
    // per possible packet.
    const std::vector<Case> cases = {
        {"24-bit raw, opaque alpha added", Tga({}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), kTgaAddOpaqueAlpha,
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}, 32, 0},
        {"32-bit raw with 8 alpha bits kept",
         Tga({.depth = 32, .descriptor = 8, .width = 1, .height = 1}, {}, {1, 2, 3, 4}), kTgaAddOpaqueAlpha,
         {1, 2, 3, 4}, 32, 0},
        {"an image ID is skipped", Tga({.width = 1, .height = 1, .idLength = 3}, {}, {7, 8, 9}), 0, {7, 8, 9}, 24, 0},
        {"colour-mapped expanded", Tga(cm, kPalette, {5, 7, 6, 5}), kTgaExpandColourMap,
         {1, 2, 3, 100, 110, 120, 10, 20, 30, 1, 2, 3}, 24, 0},
        // A 24-bit palette holds no alpha: 8 alpha bits become opaque ones, not bytes past the entry.
        {"colour-mapped claiming 8 alpha bits", Tga(cmAlpha, kPalette, {7}), kTgaExpandColourMap,
         {100, 110, 120, 255}, 32, 0},
        {"colour-mapped kept as indices", Tga(cm, kPalette, {5, 7, 6, 5}), 0, {5, 7, 6, 5}, 8, 0},
        {"run-length colour-mapped", Tga(cmRle, kPalette, {0x83, 6}), kTgaExpandColourMap | kTgaAddOpaqueAlpha,
         {10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}, 32, 0},
        {"run-length true colour: a run then a raw packet",
         Tga({.type = kTgaRunLengthTrueColour}, {}, {0x81, 1, 1, 1, 0x01, 2, 2, 2, 3, 3, 3}), 0,
         {1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3}, 24, 0},
        {"a run past the last pixel", Tga({.type = kTgaRunLengthTrueColour}, {}, {0x84, 1, 1, 1}), 0, {}, 0,
         kTgaErrorRunOverflow},
        {"a raw packet past the file's end", Tga({.type = kTgaRunLengthTrueColour}, {}, {0x03, 1, 1, 1}), 0, {}, 0,
         kTgaErrorRunOverflow},
        {"packets end before the image", Tga({.type = kTgaRunLengthTrueColour}, {}, {0x81, 1, 1, 1}), 0, {}, 0,
         kTgaErrorRunOverflow},
        {"palette index outside the map", Tga(cm, kPalette, {5, 8, 6, 5}), kTgaExpandColourMap, {}, 0,
         kTgaErrorNoColourMap},
        {"palette index below the first entry", Tga(cm, kPalette, {4, 5, 6, 5}), kTgaExpandColourMap, {}, 0,
         kTgaErrorNoColourMap},
        {"colour-mapped type without a map", Tga({.type = kTgaColourMapped, .depth = 8}, {}, {0, 0, 0, 0}), 0, {}, 0,
         kTgaErrorNoColourMap},
        {"type 0", Tga({.type = 0}, {}, {}), 0, {}, 0, kTgaErrorNoImageData},
        {"greyscale", Tga({.type = 3, .depth = 8}, {}, {0, 0, 0, 0}), 0, {}, 0, kTgaErrorGreyscale},
        {"greyscale run-length", Tga({.type = 11, .depth = 8}, {}, {0x83, 0}), 0, {}, 0, kTgaErrorGreyscale},
        {"unknown type", Tga({.type = 7}, {}, {}), 0, {}, 0, kTgaErrorBadType},
        {"16-bit true colour", Tga({.depth = 16}, {}, Bytes(8, 0)), 0, {}, 0, kTgaError16Bit},
        {"32 bits without alpha bits", Tga({.depth = 32}, {}, Bytes(16, 0)), 0, {}, 0, kTgaErrorColourBits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgaImage image;
        // Opening succeeds even for the types that are refused, because the header step does not
        // look at the image type.
        ASSERT_TRUE(TgaReadHeader(image, c.file.data(), c.file.size()));
        // Cleared after the header step, so a code found below was set by TgaReadPixels.
        platform::support::SetLastErrorCode(0);
        const bool read = TgaReadPixels(image, c.flags);
        if (c.error != 0) {
            EXPECT_FALSE(read);
            EXPECT_EQ(platform::support::GetLastErrorCode(), c.error);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(image.pixels, c.pixels);
        EXPECT_EQ(image.Depth(), c.depth);
        // Run-length files must come out with their uncompressed type, or the later conversions
        // would refuse them as still encoded.
        EXPECT_LT(image.ImageType(), kTgaRunLengthColourMapped);
    }
}

TEST(TgaReader, HeaderRefusalsAndWarnings) {
    TgaImage image;
    // One image serves for the whole sequence, as each TgaReadHeader closes it before reading.
    Bytes badMap = Tga({}, {}, Bytes(12, 0));
    badMap[1] = 2;
    EXPECT_FALSE(TgaReadHeader(image, badMap.data(), badMap.size()));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorColourMapType);
    // Only 24-bit palettes are read.
    const Bytes map16 = Tga({.type = kTgaColourMapped, .depth = 8, .colourMapType = 1, .mapLength = 2, .entryBits = 16},
                            {0, 0, 0, 0}, Bytes(4, 0));
    // The entry size is refused before the palette's length is worked out.
    EXPECT_FALSE(TgaReadHeader(image, map16.data(), map16.size()));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorBadType);
    // A palette longer than the file.
    const Bytes cut = Tga({.type = kTgaColourMapped, .depth = 8, .colourMapType = 1, .mapLength = 300, .entryBits = 24},
                          {1, 2, 3}, {});
    // 300 entries need 900 bytes and the file has 3. No code is checked, only the refusal.
    EXPECT_FALSE(TgaReadHeader(image, cut.data(), cut.size()));
    // 17 bytes are one short of a header.
    EXPECT_FALSE(TgaReadHeader(image, cut.data(), 17));
    // A 24-bit file claiming 8 alpha bits reads as 24-bit, with the warning.
    platform::support::SetLastErrorCode(0);
    const Bytes claims = Tga({.descriptor = 8, .width = 1, .height = 1}, {}, {1, 2, 3});
    ASSERT_TRUE(TgaReadHeader(image, claims.data(), claims.size()));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaWarningAlphaCleared);
    // The claim is gone from the header, so the read below counts 24 colour bits and takes three
    // bytes per pixel.
    EXPECT_EQ(image.AlphaBits(), 0);
    ASSERT_TRUE(TgaReadPixels(image, 0));
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3}));

    // A fresh image also has type 0; the code shows that the open check comes before the type
    // check.
    TgaImage closed;
    EXPECT_FALSE(TgaReadPixels(closed, 0));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorNotOpen);
}

TEST(TgaReader, HugeSidesAreRefusedWithoutAllocating) {
    // 65535 x 65535 x 4 is 16 GiB: over the cap, for raw data and for a run that would fill it.
    for (const std::uint8_t type : {kTgaTrueColour, kTgaRunLengthTrueColour}) {
        // 32 bits less 8 alpha bits pass the colour check, so it is the size that gets the image
        // refused. For the run-length type the cap is tested before any packet is read.
        const Bytes file = Tga({.type = type, .depth = 32, .descriptor = 8, .width = 0xFFFF, .height = 0xFFFF}, {},
                               {0xFF, 1, 2, 3, 4});
        TgaImage image;
        ASSERT_TRUE(TgaReadHeader(image, file.data(), file.size()));
        EXPECT_FALSE(TgaReadPixels(image, 0));
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(TgaReader, BottomUpTwentyFourBitBecomesTopDownOpaqueThirtyTwo) {
    // Rows in the file: bottom (1,1,1 2,2,2) first, then top (3,3,3 4,4,4).
    const Bytes file = Tga({}, {}, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
    TgaImage image;
    ASSERT_TRUE(TgaReadHeader(image, file.data(), file.size()));
    ASSERT_TRUE(TgaReadPixels(image, 0));
    // The 24-bit pixels have no alpha to drop, so each simply gains a 255.
    ASSERT_TRUE(TgaSetAlphaChannel(image, nullptr));
    // The default descriptor has bit 5 clear, so asking for top-first really swaps the rows.
    ASSERT_TRUE(TgaSetOrigin(image, true));
    ASSERT_NE(TgaGetPixels32(image), nullptr);
    EXPECT_EQ(image.pixels, (Bytes{3, 3, 3, 255, 4, 4, 4, 255, 1, 1, 1, 255, 2, 2, 2, 255}));
    EXPECT_TRUE(image.TopFirst());
    EXPECT_EQ(image.AlphaBits(), 8);

    // The alpha channel is replaced by a plane.
    const std::uint8_t plane[4] = {9, 8, 7, 6};
    // The second call takes the other path: the old alpha byte is dropped and the plane's written
    // in its place. The rows are already swapped, so plane[0] belongs to the first pixel of the
    // top row.
    ASSERT_TRUE(TgaSetAlphaChannel(image, plane));
    EXPECT_EQ(image.pixels[3], 9);
    // Byte 15 is the alpha of the fourth pixel: 3 x 4 + 3.
    EXPECT_EQ(image.pixels[15], 6);
    EXPECT_EQ(image.Depth(), 32);
}

TEST(TgaReader, ConversionsRefuseEncodedOrMissingPixels) {
    TgaImage empty;
    EXPECT_FALSE(TgaSetAlphaChannel(empty, nullptr));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorNoPixels);
    EXPECT_EQ(TgaGetPixels(empty), nullptr);

    // Pixels of an image that claims a 16-bit alpha width cannot lose it.
    const Bytes file = Tga({.depth = 32, .descriptor = 8, .width = 1, .height = 1}, {}, {1, 2, 3, 4});
    TgaImage image;
    ASSERT_TRUE(TgaReadHeader(image, file.data(), file.size()));
    ASSERT_TRUE(TgaReadPixels(image, 0));
    // Set by hand, because a successful read leaves an uncompressed type behind.
    image.header[2] = kTgaRunLengthTrueColour;
    // The image is bottom-first, so this asks for a real change; asking for the order it already
    // has would return true before the type is checked.
    EXPECT_FALSE(TgaSetOrigin(image, true));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorStillEncoded);
    EXPECT_FALSE(TgaSetAlphaChannel(image, nullptr));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorStillEncoded);
    // The type is put back first, or the still-encoded refusal would hide the one tested next.
    image.header[2] = kTgaTrueColour;
    // The low four bits now declare 4 alpha bits; only 0 and 8 are accepted.
    image.header[17] = 4;
    EXPECT_FALSE(TgaSetAlphaChannel(image, nullptr));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaErrorAlphaNot8);
    // 32 bits that say 0 alpha bits are taken as 8, with the warning.
    image.header[17] = 0;
    ASSERT_TRUE(TgaSetAlphaChannel(image, nullptr));
    EXPECT_EQ(platform::support::GetLastErrorCode(), kTgaWarningAlphaAssumed);
    // The fourth byte, 4, was taken as alpha and replaced by 255, while the three colour bytes are
    // untouched.
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 255}));
}

TEST(TgaReader, OpensFilesByPath) {
    const platform::support::TestTempDir folder;
    // The file is 21 bytes: the header and one pixel.
    const Bytes file = Tga({.width = 1, .height = 1}, {}, {5, 6, 7});
    const std::string path = folder.Write("one.tga", std::string(file.begin(), file.end()));
    TgaImage image;
    ASSERT_TRUE(TgaReadHeader(image, path.c_str()));
    ASSERT_TRUE(TgaReadPixels(image, kTgaAddOpaqueAlpha));
    EXPECT_EQ(image.pixels, (Bytes{5, 6, 7, 255}));
    // With no ID and no palette the pixels follow the header directly, and adding alpha does not
    // move that offset.
    EXPECT_EQ(TgaPixelDataOffset(image), 18u);
    TgaClose(image);
    EXPECT_FALSE(image.open);
    EXPECT_FALSE(TgaReadHeader(image, (folder / "missing.tga").c_str()));
}

}  // namespace
}  // namespace tessera
