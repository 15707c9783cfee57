/*
 * Checks how a map's picture is scaled, centred, written and read back, and how its marker icons
 * are stored and placed. The scaling tests feed numbered rows to ScaleIntoImage, so a nonzero
 * pixel means painted and its value names the source row. The writer tests create maps, save or
 * export files from them and read those files back. The icon tests work on bytes in memory and on
 * plain coordinates. The expected numbers follow one rule: the map's longer side fills the square
 * and the shorter one is centred in it.
 */
#include "editor/document/map_preview_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/tga_reader.h"
#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/map_document.h"
#include "editor/document/preview_icons.h"
#include "gfx/images/kvg_texture.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using platform::objects::MemoryStream;
namespace doc = document_names;

// A picture whose pixel value is its row number plus one (never 0, so painted pixels show).
std::vector<std::uint32_t> RowNumbered(const int width, const int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint32_t>(y + 1);
    return pixels;
}

// Both ends are inclusive, and both stay -1 when nothing is painted.
struct Span {
    int first = -1;
    int last = -1;
};

// The rows (or columns) that hold painted pixels.
Span PaintedRows(const std::vector<std::uint32_t>& image, const int width, const int height,
                 const bool columns) {
    Span span;
    const int lines = columns ? width : height;
    for (int line = 0; line < lines; ++line) {
        bool painted = false;
        for (int k = 0; k < (columns ? height : width) && !painted; ++k)
            painted = image[static_cast<std::size_t>(columns ? k * width + line : line * width + k)] != 0;
        if (!painted) continue;
        // The first painted line sets the start once and each later one moves the end, so the
        // result is the outer extent and gaps inside it do not show.
        if (span.first < 0) span.first = line;
        span.last = line;
    }
    return span;
}

TEST(MapPreviewScale, TheMapKeepsItsProportionsCentredInTheSquare) {
    struct Case {
        int width, height;
        Span rows, columns;
    };
    // A 128 x 64 map doubles to 256 x 128, which leaves (256 - 128) / 2 = 64 empty rows above it,
    // so rows 64 to 191 are painted. A 256 x 16 map keeps its size and starts at (256 - 16) / 2 =
    // 120. The 96 x 96 map has no whole scale factor and must still reach row and column 255.
    for (const Case& c : {Case{128, 64, {64, 191}, {0, 255}}, Case{64, 128, {0, 255}, {64, 191}},
                          Case{96, 96, {0, 255}, {0, 255}}, Case{256, 16, {120, 135}, {0, 255}}}) {
        std::vector<std::uint32_t> image;
        ScaleIntoImage(RowNumbered(c.width, c.height), c.width, c.height, image, 256, 256, {});
        ASSERT_EQ(image.size(), 256u * 256u);
        const Span rows = PaintedRows(image, 256, 256, false);
        const Span columns = PaintedRows(image, 256, 256, true);
        EXPECT_EQ(rows.first, c.rows.first) << c.width << " x " << c.height;
        EXPECT_EQ(rows.last, c.rows.last) << c.width << " x " << c.height;
        EXPECT_EQ(columns.first, c.columns.first) << c.width << " x " << c.height;
        EXPECT_EQ(columns.last, c.columns.last) << c.width << " x " << c.height;
    }
}

TEST(MapPreviewScale, TheMapsNorthEdgeComesFirst) {
    // Source rows run from the map's south edge: the last source row is the picture's first.
    std::vector<std::uint32_t> image;
    ScaleIntoImage(RowNumbered(4, 4), 4, 4, image, 8, 8, {});
    EXPECT_EQ(image[0], 4u);
    // The first pixel of the last of the 8 rows; it comes from source row 0, whose value is 1.
    EXPECT_EQ(image[7 * 8], 1u);
}

class MapPreviewWriterTest : public testing_support::DemoDocumentTest {};

TEST_F(MapPreviewWriterTest, ASavedPreviewOfAWideMapFillsTheMiddleRows) {
    MapCreationRecord record;
    record.width = 128;
    record.height = 64;
    record.tileset = CodeFromString("Ashe");
    record.cliffLevel = 2;
    MapDocument document(record);
    const platform::support::TestTempDir dir;
    const std::string name = dir / "map_preview.kvg";
    ASSERT_TRUE(SavePreviewImage(document, name.c_str(), false));
    KvgTexture reader;
    ASSERT_TRUE(reader.Open(name.c_str(), 0));
    ASSERT_EQ(reader.Width(), 256u);
    ASSERT_EQ(reader.Height(), 256u);
    std::vector<std::uint32_t> pixels(256 * 256);
    int pitch = 0;
    ASSERT_TRUE(reader.DecodeLevel(kKvgFormat32, 0, reinterpret_cast<std::uint8_t*>(pixels.data()), &pitch));
    // Samples the middle column and masks off the alpha, so only the colour is judged.
    const auto colour = [&](const int row) {
        return pixels[static_cast<std::size_t>(row * 256 + 128)] & 0xFFFFFFu;
    };
    // Each channel may reach 15, so the check does not ask for exact black.
    const auto dark = [](const std::uint32_t c) {
        return (c & 0xff) < 16 && ((c >> 8) & 0xff) < 16 && ((c >> 16) & 0xff) < 16;
    };
    // The map covers rows 64 to 191. The samples keep at least 8 rows away from the edges at 64
    // and 192, so the check does not depend on the exact border.
    for (const int row : {8, 48, 208, 248}) EXPECT_TRUE(dark(colour(row))) << row;
    for (const int row : {72, 128, 184}) EXPECT_FALSE(dark(colour(row))) << row;
}

TEST(PreviewExportBlend, AnOpaqueOverlayReplacesTheColourAndAClearOneLeavesTheBase) {
    // Pixels hold their alpha in the top byte. Only the overlay's alpha weighs the mix: in the
    // first case the base's 0x80 does not stop the overlay from replacing the colour in full.
    struct Case {
        std::uint32_t base;
        std::uint32_t over;
        std::uint32_t blended;
    } cases[] = {
        {0x80102030u, 0xFFA0B0C0u, 0x80A0B0C0u},  // the base's alpha stays
        {0x80102030u, 0x00A0B0C0u, 0x80102030u},
        {0xFF000000u, 0x80FF0000u, 0xFF800000u},  // 255 * 128 / 255 with the fraction dropped
    };
    for (const Case& c : cases) EXPECT_EQ(BlendExportPixel(c.base, c.over), c.blended) << std::hex << c.over;
}

TEST_F(MapPreviewWriterTest, AnExportedPictureOfATallMapFillsTheMiddleColumns) {
    MapCreationRecord record;
    record.width = 64;
    record.height = 128;
    record.tileset = CodeFromString("Ashe");
    record.cliffLevel = 2;
    MapDocument document(record);
    const platform::support::TestTempDir dir;
    PreviewExportOptions options;
    options.fileName = dir / "picture.tga";
    options.size = 256;
    options.flags = doc::kPreviewMinimapFlags;
    ASSERT_TRUE(ExportPreviewImage(document, options));
    TgaImage image;
    ASSERT_TRUE(TgaReadHeader(image, options.fileName.c_str()));
    ASSERT_TRUE(TgaReadPixels(image, 0));
    ASSERT_EQ(image.Width(), 256u);
    ASSERT_EQ(image.Height(), 256u);
    // Three bytes a pixel without alpha, which the offset computed in the lambda below relies on.
    ASSERT_EQ(image.Depth(), 24);
    const std::uint8_t* const pixels = TgaGetPixels(image);
    ASSERT_NE(pixels, nullptr);
    const auto lit = [&](const int column) {
        // Row 128 crosses the middle of the picture. Column 64 starts at byte (128 * 256 + 64) * 3
        // = 98496.
        const std::uint8_t* const p = pixels + (128 * 256 + column) * 3;
        return p[0] + p[1] + p[2] > 0;
    };
    // Columns 63 and 192 lie just outside the map and 64 and 191 just inside, so here the exact
    // border is checked.
    for (const int column : {0, 63, 192, 255}) EXPECT_FALSE(lit(column)) << column;
    for (const int column : {64, 128, 191}) EXPECT_TRUE(lit(column)) << column;
    TgaClose(image);

    // A name beyond the limit writes nothing.
    options.fileName = dir / (std::string(PreviewExportOptions::kMaxFileName, 'p') + ".tga");
    // The name part alone already has kMaxFileName characters, so the path is over the limit
    // whatever the folder's length.
    EXPECT_FALSE(ExportPreviewImage(document, options));
    // A short name again, so the size of 0 is the only reason left to refuse, and the last check
    // looks for this file.
    options.fileName = dir / "nothing.tga";
    options.size = 0;
    EXPECT_FALSE(ExportPreviewImage(document, options));
    EXPECT_FALSE(std::filesystem::exists(options.fileName));
}

TEST_F(MapPreviewWriterTest, AMapWithoutMarkersWritesAnEightByteIconFile) {
    MapCreationRecord record;
    record.width = 64;
    record.height = 64;
    MapDocument document(record);
    const platform::support::TestTempDir dir;
    const std::string base = dir / "map";
    ASSERT_TRUE(SavePreviewIcons(document, base.c_str()));
    // Eight bytes are the header alone, the version and the count, with no 16-byte record after
    // it. The caller passes the name without its ".icons" ending.
    EXPECT_EQ(testing_support::ReadWhole(base + ".icons"), std::string(8, '\0'));
}

TEST(PreviewIconFile, ReadsEveryVersionAlikeAndRefusesACountBeyondTheFile) {
    const std::vector<PreviewIconEntry> icons = {{kIconGoldMine, 10, 20, kUntintedIconColour},
                                                 {kIconStartLocation, 128, 192, 0xFF0000FFu}};
    MemoryStream written;
    ASSERT_EQ(PreviewIcons::WriteStream(written, icons), 1);
    std::string bytes(reinterpret_cast<const char*>(written.Data()), written.Length());
    // An 8-byte header and two records of 16 bytes make 40 bytes.
    ASSERT_EQ(bytes.size(), 8u + 16u * icons.size());
    bytes[0] = 5;  // version 5
    {
        MemoryStream reader(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        std::vector<PreviewIconEntry> read;
        ASSERT_EQ(PreviewIcons::ReadStream(reader, read), 1);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[1].kind, kIconStartLocation);
        EXPECT_EQ(read[1].x, 128);
        EXPECT_EQ(read[1].y, 192);
        EXPECT_EQ(read[1].colour, 0xFF0000FFu);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string tooMany = bytes;
    // Byte 4 is the low byte of the count. Three records would need 8 + 3 * 16 = 56 bytes, but
    // only 40 are there.
    tooMany[4] = 3;
    // Thirty bytes hold the header, the first record and 6 bytes of the second; four bytes hold
    // the version alone.
    for (const Case& c : {Case{"a count beyond the bytes", tooMany},
                          Case{"a cut record", bytes.substr(0, 30)}, Case{"no count", bytes.substr(0, 4)}}) {
        MemoryStream reader(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        // Starts out filled, so finding it empty afterwards shows that a failed read clears the
        // list and leaves no partial result.
        std::vector<PreviewIconEntry> read = icons;
        EXPECT_EQ(PreviewIcons::ReadStream(reader, read), 0) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
}

TEST(PreviewIconPlaces, AWideMapsMarkersLieInTheMiddleRows) {
    // A 128 x 64 cell map in a 256 x 256 picture: rows 64 to 192.
    const WorldRect world{-4096.0f, -8192.0f, 4096.0f, 8192.0f};
    // Both rectangles give the vertical bound before the horizontal one: the world's y runs from
    // -4096 to 4096 and its x from -8192 to 8192, while the image spans rows 64 to 192 and columns
    // 0 to 256.
    const WorldRect image{64.0f, 0.0f, 192.0f, 256.0f};
    struct Case {
        float x, y;
        std::int32_t column, row;
    };
    // Rows grow downwards while y grows northwards, so the south edge at y -4096 lands on row 192
    // and the north edge on row 64. For the centre, x gives 8192 / 16384 * 256 = 128 and y gives
    // 64 + 4096 / 8192 * 128 = 128. The bounds are edges and not pixel indices, so the east edge
    // gives column 256, one past the last pixel.
    for (const Case& c :
         {Case{-8192.0f, -4096.0f, 0, 192}, Case{0.0f, 0.0f, 128, 128}, Case{8192.0f, 4096.0f, 256, 64}}) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        MapPointToImage(world, c.x, c.y, image, x, y);
        EXPECT_EQ(x, c.column) << c.x << "," << c.y;
        EXPECT_EQ(y, c.row) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tessera
