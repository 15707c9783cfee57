/*
 * Checks ReadPathMapBytes on inputs built in memory, with the expected cell words worked out by
 * hand. Two helpers assemble a flag map or an image; a test reads the bytes into a freshly sized
 * PathGrid and compares the returned PathMapResult and the cells. The helpers do not check that
 * sizes and contents agree, so the same code builds good input and headers that claim more than
 * follows. The grid is resized before the read, because the map is laid onto cells that already
 * exist.
 */
#include "pathing/path_map_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "pathing/path_grid.h"

namespace tessera {
namespace {

std::vector<std::uint8_t> FlagMap(std::uint32_t width, std::uint32_t height,
                                  const std::vector<std::uint8_t>& cells) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t v) {
        // Low byte first on whatever host runs the test: 0x4D503551 comes out as 51 35 50 4D, the
        // letters Q5PM.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(kPathMapMagic);
    put(1);
    put(width);
    put(height);
    bytes.insert(bytes.end(), cells.begin(), cells.end());
    return bytes;
}

// A 32-bit image of w x h pixels (blue, green, red, alpha each).
std::vector<std::uint8_t> Image(std::uint16_t w, std::uint16_t h, std::uint8_t descriptor,
                                const std::vector<std::uint8_t>& bgra) {
    // Zeros in the 18-byte header mean no image id and no colour map, so the pixels follow it
    // directly.
    std::vector<std::uint8_t> bytes(18, 0);
    bytes[2] = 2;
    // Only the low byte of each side is stored and the high bytes 13 and 15 stay 0, so sides go up
    // to 255.
    bytes[12] = static_cast<std::uint8_t>(w);
    bytes[14] = static_cast<std::uint8_t>(h);
    bytes[16] = 32;
    bytes[17] = static_cast<std::uint8_t>(descriptor | 8);  // 8 alpha bits
    bytes.insert(bytes.end(), bgra.begin(), bgra.end());
    return bytes;
}

TEST(PathMapReader, MagicIsTheFourLettersAsStored) {
    const std::vector<std::uint8_t> bytes = FlagMap(0, 0, {});
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "Q5PM");
}

TEST(PathMapReader, FlagBytesSetTheirCellBits) {
    struct Case {
        std::uint8_t byte;
        std::uint32_t bits;
    } const cases[] = {
        {0x00, 0},
        {0x01, 0},  // not a path-map bit
        {0x02, 0x13000000u},
        {0x04, 0x05000000u},
        {0x06, 0x13000000u | 0x05000000u},
        {0x08, 0x09000000u},
        {0x10, 0},
        {0x20, 0x20000000u},
        {0xFF, 0x13000000u | 0x05000000u | 0x09000000u | 0x20000000u},
    };
    // The masks share bits, so they have to be OR-ed: 0x06 gives 0x17000000, where adding would
    // give 0x18000000.
    for (const Case& c : cases) {
        PathGrid grid;
        grid.Resize(2, 2, 0);
        *grid.CellWord(1, 0) = 0x00000042u;  // what was there stays
        const std::vector<std::uint8_t> bytes = FlagMap(2, 1, {0, c.byte});
        ASSERT_EQ(ReadPathMapBytes(grid, bytes.data(), bytes.size()), PathMapResult::kLoaded);
        EXPECT_EQ(grid.CellWordAt(1, 0), c.bits | 0x42u) << "byte " << int(c.byte);
        EXPECT_EQ(grid.CellWordAt(0, 0), 0u);
    }
}

TEST(PathMapReader, FlagMapLargerThanTheGridIsClipped) {
    PathGrid grid;
    grid.Resize(2, 2, 0);
    // 3 x 3 map: row r, column c holds 0x02 only where c == 2 or r == 2 (outside the grid).
    const std::vector<std::uint8_t> bytes = FlagMap(3, 3, {4, 0, 2, 0, 4, 2, 2, 2, 2});
    ASSERT_EQ(ReadPathMapBytes(grid, bytes.data(), bytes.size()), PathMapResult::kLoaded);
    // Cells lie row by row with the map's own width: cells[4] is row 1, column 1. Stepping by the
    // grid's width of 2 instead would put cells[2], a 0x02, at column 0 of row 1.
    EXPECT_EQ(grid.CellWordAt(0, 0), kPathMapByte04);
    EXPECT_EQ(grid.CellWordAt(1, 1), kPathMapByte04);
    EXPECT_EQ(grid.CellWordAt(1, 0), 0u);
    EXPECT_EQ(grid.CellWordAt(0, 1), 0u);
}

TEST(PathMapReader, SizesThatDoNotFitTheBytesAreRefusedUntouched) {
    // The two huge maps would look right if their product wrapped at 32 bits: 0xFFFFFFFF squared
    // leaves 1, just the one byte supplied, and 0x10000 squared leaves 0. The contents are 0xFF,
    // so a partial read would leave marks in the grid.
    const std::vector<std::vector<std::uint8_t>> bad = {
        FlagMap(3, 3, std::vector<std::uint8_t>(8, 0xFF)),    // one byte short
        FlagMap(0xFFFFFFFFu, 0xFFFFFFFFu, {0xFF}),            // product overflows 32 bits
        FlagMap(0x10000u, 0x10000u, {0xFF}),                  // product is exactly 2^32
        Image(4, 4, 0, std::vector<std::uint8_t>(63, 0xFF)),  // image one byte short
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        PathGrid grid;
        grid.Resize(4, 4, 0);
        EXPECT_EQ(ReadPathMapBytes(grid, bad[i].data(), bad[i].size()), PathMapResult::kBadSize) << i;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) EXPECT_EQ(grid.CellWordAt(c, r), 0u) << i;
        }
    }
    PathGrid grid;
    grid.Resize(1, 1, 0);
    // No cells at all: loaded at once, even with a huge other side.
    const std::vector<std::uint8_t> empty = FlagMap(0, 0xFFFFFFFFu, {});
    EXPECT_EQ(ReadPathMapBytes(grid, empty.data(), empty.size()), PathMapResult::kLoaded);
    std::vector<std::uint8_t> header = FlagMap(1, 1, {});
    // Ten bytes hold the magic and the version but break off inside the width.
    header.resize(10);
    EXPECT_EQ(ReadPathMapBytes(grid, header.data(), header.size()), PathMapResult::kTooShort);
    EXPECT_EQ(ReadPathMapBytes(grid, "Q5", 2), PathMapResult::kTooShort);
    EXPECT_EQ(ReadPathMapBytes(grid, "not a path map at all", 21), PathMapResult::kNotAnImage);
    EXPECT_STRNE(PathMapResultText(PathMapResult::kBadSize), PathMapResultText(PathMapResult::kNotAnImage));
}

TEST(PathMapReader, ImageChannelsSetBitsAndTheOriginBitFlipsRows) {
    // Two rows of one pixel: first row red only, second row blue + alpha.
    const std::vector<std::uint8_t> pixels = {0, 0, 9, 0, /**/ 1, 0, 0, 1};
    const std::uint32_t first = kPathMapRed;
    const std::uint32_t second = kPathMapBlue | kPathMapAlpha;
    for (const bool topFirst : {false, true}) {
        PathGrid grid;
        grid.Resize(1, 2, 0);
        // Bit 0x20 of the descriptor says that the first stored row is the top one. The channel
        // values 9 and 1 show that small values already set the full bits.
        const std::vector<std::uint8_t> bytes = Image(1, 2, topFirst ? 0x20 : 0, pixels);
        ASSERT_EQ(ReadPathMapBytes(grid, bytes.data(), bytes.size()), PathMapResult::kLoaded);
        EXPECT_EQ(grid.CellWordAt(0, 0), topFirst ? second : first) << topFirst;
        EXPECT_EQ(grid.CellWordAt(0, 1), topFirst ? first : second) << topFirst;
    }
    PathGrid grid;
    grid.Resize(1, 1, 0);
    const std::vector<std::uint8_t> green = Image(1, 1, 0, {0, 5, 0, 0});
    ASSERT_EQ(ReadPathMapBytes(grid, green.data(), green.size()), PathMapResult::kLoaded);
    EXPECT_EQ(grid.CellWordAt(0, 0), kPathMapGreen);
}

}  // namespace
}  // namespace tessera
