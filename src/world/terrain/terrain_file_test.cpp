/*
 * Checks that terrain data survives reading and writing, and that damaged input is refused.
 * Fixture bytes go through Read into a Terrain, whose grid and lists are then inspected or turned
 * back into bytes by Write and compared. Many cases first patch a few bytes at offsets worked out
 * from the file layout, so a change of fixture or record layout must be carried into those
 * numbers. The blight case sends its own part through memory in the same way, and the last case
 * goes through real files with Save and Load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/world_rect.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::TerrainTest;
using testing_support::Bytes;
using testing_support::MapFixture;

// Hands back ReadStream's own result, 1 for taken and 0 for refused, without asserting on it, so a
// case can expect either.
int Read(Terrain& terrain, const Bytes& bytes) {
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return terrain.ReadStream(stream);
}

Bytes Write(Terrain& terrain) {
    MemoryStream stream;
    // An EXPECT rather than an ASSERT, because a fatal assertion may not stand in a function that
    // returns a value. The call also clears the terrain's modified mark, as WriteStream does at
    // its end.
    EXPECT_EQ(terrain.WriteStream(stream), 1);
    return testing_support::StreamBytes(stream);
}

// Offsets in the version 11 fixture: three tiles and two cliff types.
constexpr std::size_t kTileCountAt = 13;
// The tile codes start at 17, behind their count, and take 4 bytes each: 17 + 12 = 29.
constexpr std::size_t kCliffCountAt = 17 + 4 * 3;
// Two counts of 4 bytes and five codes lie between 13 and the grid's size: 21 + 12 + 8 = 41. The
// rows follow at 45.
constexpr std::size_t kColumnsAt = 21 + 4 * 3 + 4 * 2;
constexpr std::size_t kRowsAt = kColumnsAt + 4;
// The origin's two floats stand at 49 and 53, so the first point record begins at 57. Versions
// before 11 have no origin here.
constexpr std::size_t kOriginXAt = kColumnsAt + 8;

// Copies the bytes instead of storing through a pointer, since offsets such as 13 are not aligned
// for a 32-bit value. The caller must leave four bytes from the offset on; nothing checks it.
void PutU32(Bytes& bytes, const std::size_t at, const std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

TEST_F(TerrainTest, AVersion11FileWritesBackItsOwnBytes) {
    const Bytes file = MapFixture("terrain_v11.terrain");
    Terrain terrain;
    ASSERT_EQ(Read(terrain, file), 1);
    EXPECT_EQ(Write(terrain), file);
    // The read and the write each clear the mark, so neither counts as an edit.
    EXPECT_FALSE(terrain.IsModified());

    // The file stores points, the grid counts cells: 9 columns of points make a width of 8.
    EXPECT_EQ(terrain.Grid().Width(), 8);
    EXPECT_EQ(terrain.Grid().Height(), 8);
    EXPECT_EQ(terrain.Grid().Chunks().size(), 4u) << "an 8 x 8 grid makes 2 x 2 chunks";
    // Chunks are numbered along a row first, so number 1 is the right neighbour of number 0 and
    // still in the bottom range of rows, 0 to 4.
    const ChunkCellRange range = terrain.Grid().GetChunkCellRange(terrain.Grid().Chunks()[1]);
    EXPECT_EQ(range.col0, 4);
    EXPECT_EQ(range.col1, 8);
    EXPECT_EQ(range.row0, 0);
    EXPECT_EQ(range.row1, 4);
    // Eight cells of 128 units span 1024, so a left edge at -512 puts the middle of the map at 0.
    EXPECT_EQ(terrain.Grid().Bounds().minX, -512.0f);
    ASSERT_EQ(terrain.TileList().Tiles().size(), 3u);
    EXPECT_EQ(terrain.TileList().Tiles()[2].code, testing::kIce);
    ASSERT_EQ(terrain.Cliffs().Types().size(), 2u);
    EXPECT_EQ(terrain.Cliffs().Types()[1].code, testing::kBogCliff);
    const TerrainCell& blighted = *terrain.Grid().GetCellAt(2, 1);
    EXPECT_EQ(blighted.RawHeight(), 8000u);
    EXPECT_EQ(blighted.variation, 200);
    EXPECT_TRUE(blighted.Has(kCellBlight));
    // This flag travels in bit 0x4000 of the water word, beside the water level, and not with the
    // other flags in the tile byte.
    EXPECT_TRUE(terrain.Grid().GetCellAt(8, 8)->Has(kCellOutsideInset));
    EXPECT_TRUE(terrain.Grid().GetCellAt(1, 7)->Has(kCellWater));
    EXPECT_EQ(terrain.Grid().GetCellAt(1, 7)->RawWater(), 8400u);
    EXPECT_EQ(terrain.Grid().GetCellAt(5, 5)->Level(), 3);
    EXPECT_EQ(terrain.Grid().GetCellAt(5, 5)->CliffIndex(), 1);
    // Points are numbered row by row with 9 to a row, so (3, 3) is number 30.
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->Number(), 3u + 3u * 9u);
}

// Records before version 11 carry their own position (a packed word from version 8, world x and y
// before): each is taken as it stands, not worked out from the first.
TEST_F(TerrainTest, OlderRecordsKeepTheirOwnPositions) {
    const struct Case {
        // The offsets follow from the header and RecordBytes. Version 10 has 1 + 1 bytes before
        // the packed word, version 8 has 4 + 4. Version 5 has neither tileset letter, custom flag
        // nor cliff list, so its records begin at 32 instead of 49.
        int version;
        std::size_t firstRecordAt;
        std::size_t recordBytes;
        std::size_t positionAt;
    } cases[] = {{10, 49, 13, 2}, {8, 49, 21, 8}, {5, 32, 31, 8}};
    for (const Case& c : cases) {
        Bytes bytes = MapFixture("terrain_v" + std::to_string(c.version) + ".terrain");
        Terrain plain;
        ASSERT_EQ(Read(plain, bytes), 1) << c.version;
        const std::uint32_t x = plain.Grid().Cells()[1].XIndex();
        // Point 1 is moved and not point 0, because the check that the grid fits its position
        // fields looks at the first point alone for these versions.
        const std::size_t at = c.firstRecordAt + c.recordBytes + c.positionAt;
        if (c.version >= 8) {
            std::uint32_t word = 0;
            std::memcpy(&word, bytes.data() + at, 4);
            // The x index fills the top nine bits of the word. Checking it first proves that the
            // offset is right before the bytes are changed.
            ASSERT_EQ(word >> 23, x) << c.version;
            // The mask keeps the lower 23 bits, the height among them, so that nothing but x
            // differs.
            PutU32(bytes, at, (word & 0x007FFFFFu) | ((x + 5) << 23));
        } else {
            float worldX = 0.0f;
            std::memcpy(&worldX, bytes.data() + at, 4);
            ASSERT_EQ(WorldToIndex(worldX), x) << c.version;
            // Five cells of 128 units, the same step as the 5 added to the packed index above.
            worldX += 5 * 128.0f;
            std::memcpy(bytes.data() + at, &worldX, 4);
        }
        Terrain moved;
        ASSERT_EQ(Read(moved, bytes), 1) << c.version;
        EXPECT_EQ(moved.Grid().Cells()[1].XIndex(), x + 5) << c.version;
        // The point after the moved one stays put, which shows that positions are not counted on
        // from the point before.
        EXPECT_EQ(moved.Grid().Cells()[2].XIndex(), plain.Grid().Cells()[2].XIndex()) << c.version;
    }
}

TEST_F(TerrainTest, OlderVersionsReadTheSameGrid) {
    Terrain reference;
    ASSERT_EQ(Read(reference, MapFixture("terrain_v11.terrain")), 1);
    // The versions take different ways through the reader: 10 has short records, 8 a packed word
    // with wide tile fields, 6 float positions, 5 no tileset letter, and 3 neither flags nor
    // water.
    for (const int version : {10, 8, 6, 5, 3}) {
        Terrain terrain;
        ASSERT_EQ(Read(terrain, MapFixture("terrain_v" + std::to_string(version) + ".terrain")), 1)
            << version;
        ASSERT_EQ(terrain.Grid().CellCount(), reference.Grid().CellCount());
        EXPECT_EQ(terrain.TileList().TilesetLetter(), 'A')
            << "chosen by the tiles when the file has no letter";
        // Before version 7 the file has no cliff list. The read starts from an empty one, and the
        // two types come from remapping the old cliff numbers.
        EXPECT_EQ(terrain.Cliffs().Types().size(), 2u) << version;
        for (std::size_t i = 0; i < terrain.Grid().CellCount(); ++i) {
            const TerrainCell& a = terrain.Grid().Cells()[i];
            const TerrainCell& b = reference.Grid().Cells()[i];
            ASSERT_EQ(a.heightWord, b.heightWord) << version << " point " << i;
            ASSERT_EQ(a.TileIndex(), b.TileIndex()) << version << " point " << i;
            ASSERT_EQ(a.variation, b.variation) << version << " point " << i;
            // The layer byte joins the level and the cliff index, which older records keep in two
            // separate bytes, so one comparison covers both.
            ASSERT_EQ(a.layer, b.layer) << version << " point " << i;
            // Versions 3 and 4 keep no water, version 3 no flags.
            if (version >= 5) {
                ASSERT_EQ(a.RawWater(), b.RawWater()) << version << " point " << i;
                ASSERT_EQ(a.flags, b.flags) << version << " point " << i;
            }
        }
    }
}

TEST_F(TerrainTest, RefusedFilesLeaveTheTerrainAsItWas) {
    const Bytes good = MapFixture("terrain_v11.terrain");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } mutations[] = {
        {"version 2", 4, 2},
        {"version 12", 4, 12},
        {"no columns", kColumnsAt, 1},
        {"a side that is no whole chunk", kColumnsAt, 8},
        {"a side of 512 cells", kColumnsAt, 513},
        {"a huge side", kRowsAt, 0xFFFFFFFFu},
        {"more cells than bytes", kRowsAt, 13},
        {"16 tiles", kTileCountAt, 16},
        {"16 cliff types", kCliffCountAt, 16},
        {"an origin outside the world", kOriginXAt, std::bit_cast<std::uint32_t>(40000.0f)},
        {"an origin that is no number", kOriginXAt, std::bit_cast<std::uint32_t>(nan)},
    };
    Terrain terrain;
    // Width 32 and level 4 differ from the fixture's width 8 and level 3 at (5, 5), so a read that
    // took over part of a refused file would show.
    SetUpFlat(terrain, 32, 32, 4);
    for (const auto& m : mutations) {
        Bytes bad = good;
        PutU32(bad, m.at, m.value);
        EXPECT_EQ(Read(terrain, bad), 0) << m.what;
        EXPECT_EQ(terrain.Grid().Width(), 32) << m.what;
        EXPECT_EQ(terrain.Grid().GetCellAt(5, 5)->Level(), 4) << m.what;
    }
    Bytes magic = good;
    magic[3] = 'X';
    EXPECT_EQ(Read(terrain, magic), 0);
    // The cuts fall inside the magic, inside the first tile code (which starts at 17), and one
    // byte before the end of the last record.
    for (const std::size_t cut : {std::size_t{3}, std::size_t{20}, good.size() - 1}) {
        EXPECT_EQ(Read(terrain, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut))), 0)
            << cut;
    }
    // An older file whose first point stands where the grid would run past the last position: it
    // could be read, but what it is saved as could not.
    for (const int version : {8, 5}) {
        Bytes late = MapFixture("terrain_v" + std::to_string(version) + ".terrain");
        const std::size_t firstRecordAt = version == 8 ? 49 : 32;
        const std::size_t at = firstRecordAt + 8;
        if (version == 8) {
            std::uint32_t word = 0;
            std::memcpy(&word, late.data() + at, 4);
            // With 9 columns, a first index of 505 puts the last point at 505 + 8 = 513, past the
            // limit of 511.
            PutU32(late, at, (word & 0x007FFFFFu) | (505u << 23));
        } else {
            const float x = IndexToWorld(505);
            std::memcpy(late.data() + at, &x, 4);
        }
        EXPECT_EQ(Read(terrain, late), 0) << version;
        EXPECT_EQ(terrain.Grid().Width(), 32) << version;
    }
    EXPECT_EQ(Read(terrain, MapFixture("terrain_v2.terrain")), 0);
    EXPECT_EQ(Read(terrain, MapFixture("terrain_v12.terrain")), 0);
    EXPECT_EQ(terrain.Grid().Width(), 32);
}

TEST_F(TerrainTest, UnknownTilesKeepTheirPlaceAndBadIndicesBecomeTileZero) {
    Bytes file = MapFixture("terrain_v11.terrain");
    // The second tile code is one the table lacks; point (0, 0) names tile 9.
    std::memcpy(file.data() + kTileCountAt + 8, "Zzzz", 4);
    // The first record follows the origin's two floats. Its byte 4 comes after the height and
    // water words and holds the tile index in the low four bits and flags in the high four, which
    // are kept here.
    const std::size_t firstRecord = kOriginXAt + 8;
    file[firstRecord + 4] = static_cast<std::uint8_t>((file[firstRecord + 4] & 0xF0) | 9);
    Terrain terrain;
    ASSERT_EQ(Read(terrain, file), 1);
    ASSERT_EQ(terrain.TileList().Tiles().size(), 3u);
    EXPECT_EQ(terrain.TileList().Tiles()[1].code, 0u) << "a placeholder";
    EXPECT_EQ(terrain.TileList().Tiles()[2].code, testing::kIce) << "later tiles keep their index";
    // Index 9 is checked against the finished list of three, placeholder included, and falls back
    // to 0. The check has to wait until the list is built.
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0)->TileIndex(), 0);
    EXPECT_TRUE(std::any_of(Warnings().begin(), Warnings().end(),
                            [](const std::string& w) { return w.find("Zzzz") != std::string::npos; }));
}

TEST_F(TerrainTest, TheDefaultTileListServesAFileWithoutItsOwn) {
    Bytes file = MapFixture("terrain_v6.terrain");
    // Clearing the lowest byte makes the flag zero. The file's own codes are still read, as the
    // grid lies behind them, but the list is then filled from the tile table by tileset.
    file[9] = 0;  // the custom flag (int32 after the letter at 8)
    Terrain terrain;
    ASSERT_EQ(Read(terrain, file), 1);
    ASSERT_EQ(terrain.TileList().Tiles().size(), 4u) << "tileset A's four tiles";
    EXPECT_EQ(terrain.TileList().Tiles()[3].code, testing::kMud);
    EXPECT_FALSE(terrain.TileList().HasCustomTiles());
}

// The list goes from three entries to two, so the points' cliff indices have to be rewritten along
// with it: 2 becomes 0, and 1 stays 1.
TEST_F(TerrainTest, DuplicateCliffTypesMergeIntoTheFirst) {
    Terrain terrain;
    ASSERT_EQ(Read(terrain, MapFixture("terrain_cliffs_aba.terrain")), 1);
    ASSERT_EQ(terrain.Cliffs().Types().size(), 2u);
    EXPECT_EQ(terrain.Cliffs().Types()[0].code, testing::kAshCliff);
    EXPECT_EQ(terrain.Cliffs().Types()[1].code, testing::kBogCliff);
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->CliffIndex(), 0) << "entry 2 was the first's code";
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 4)->CliffIndex(), kNoCliff) << "beyond the list";
    EXPECT_EQ(terrain.Grid().GetCellAt(5, 5)->CliffIndex(), 1);
}

// Levels far out of step, as a damaged map has them: the read brings every corner within two
// levels of its neighbours (one pass over the grid leaves some here), so that what it saved reads
// back as it was and saves the same bytes again.
TEST_F(TerrainTest, LevelsOutOfStepAreBroughtInStepSoASavedReadReadsBackTheSame) {
    constexpr const char* kLevels[9] = {
        "00000ff00", "000000fff", "00000000f", "00f0ff000", "00000ff00",
        "f000000f0", "000000f00", "00f00f00f", "0000f0000",
    };
    constexpr std::size_t kPointsAt = kOriginXAt + 8;
    constexpr std::size_t kRecordBytes = 7;
    Bytes file = MapFixture("terrain_v11.terrain");
    for (std::size_t y = 0; y < 9; ++y) {
        for (std::size_t x = 0; x < 9; ++x) {
            // The layer is the last of a record's 7 bytes. Point (1, 1) is record 10, so its layer
            // is at 57 + 70 + 6 = 133. The high four bits hold the cliff index and are left alone.
            std::uint8_t& layer = file[kPointsAt + (y * 9 + x) * kRecordBytes + 6];
            layer = static_cast<std::uint8_t>((layer & 0xF0) | (kLevels[y][x] == 'f' ? 15 : 0));
        }
    }
    Terrain terrain;
    ASSERT_EQ(Read(terrain, file), 1);
    const TerrainGrid& grid = terrain.Grid();
    for (std::int32_t y = 0; y <= 8; ++y) {
        for (std::int32_t x = 0; x <= 8; ++x) {
            // Four of the eight directions are enough: each pair of neighbours is met once, from
            // one of its two corners.
            for (const auto& [dx, dy] : {std::pair{1, -1}, {1, 0}, {1, 1}, {0, 1}}) {
                const TerrainCell* const next = grid.GetCellAt(x + dx, y + dy);
                if (next == nullptr) continue;
                EXPECT_LE(std::abs(grid.GetCellAt(x, y)->Level() - next->Level()), 2)
                    << "corner (" << x << ", " << y << ") and the next at (" << dx << ", " << dy << ")";
            }
        }
    }
    const Bytes saved = Write(terrain);
    // A fresh terrain takes the saved bytes. If the first read had left a step too large, this one
    // would level it and the two saves would differ.
    Terrain again;
    ASSERT_EQ(Read(again, saved), 1);
    EXPECT_EQ(Write(again), saved);
}

TEST_F(TerrainTest, OldCliffNumbersMapOnceAndStrayOnesNameNone) {
    // Old numbers swapped against the list order: CAsh was number 1, CBog number 0.
    ReleaseObjectDataTables();
    // The last column carries the old numbers. The list still comes out in the order of the rows,
    // CAsh first, which is why number and index disagree here.
    WriteTable(object_data_names::kCliffFile,
               {{"cliffId", "modelDir", "rampModelDir", "textureDir", "textureFile", "displayName",
                 "groundTile", "upperTile", "cliffClass", "sortOrder"},
                {"CAsh", "AshCliff", "AshRamp", "cliffs", "ash", "Ash Cliff", "Adrt", "Arck", "cliff", "1"},
                {"CBog", "BogCliff", "BogRamp", "cliffs", "bog", "Bog Cliff", "NOTH", "_", "cliff", "0"}});
    Bytes file = MapFixture("terrain_v5.terrain");
    // Version 5 records are 31 bytes from offset 32; the cliff number is byte 21. Point (1, 0)
    // gets a number no cliff type has.
    file[32 + 31 + 21] = 7;
    Terrain terrain;
    ASSERT_EQ(Read(terrain, file), 1);
    ASSERT_EQ(terrain.Cliffs().Types().size(), 2u);
    EXPECT_EQ(terrain.Cliffs().Types()[0].code, testing::kAshCliff);
    EXPECT_EQ(terrain.Cliffs().Types()[1].code, testing::kBogCliff);
    // Number 1 became CAsh (index 0) and stays so, although CBog's old number is 0.
    EXPECT_EQ(terrain.Grid().GetCellAt(5, 5)->CliffIndex(), 0);
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->CliffIndex(), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(1, 0)->CliffIndex(), kNoCliff);
}

TEST_F(TerrainTest, TheSavedBlightPartRestoresTheBlightAndOnlyAddsTheTile) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Blight().SetBlightTile(2);
    // Two different points: (3, 3) shows the blight tile without being blighted, (6, 6) has both.
    // The saved part must tell them apart.
    terrain.Grid().GetCellAt(3, 3)->SetTileIndex(2);
    terrain.Grid().GetCellAt(6, 6)->SetTileIndex(2);
    terrain.Grid().GetCellAt(6, 6)->SetFlag(kCellBlight, true);
    const Real minX = terrain.Grid().Bounds().minX;
    const Real minY = terrain.Grid().Bounds().minY;
    // The points (6, 6) and (7, 6) are player 2's.
    terrain.Blight().SetPlayerBitsInArea(WorldRect{minY + 768, minX + 768, minY + 768, minX + 896}, 0x4,
                                         true);
    MemoryStream saved;
    ASSERT_EQ(terrain.Blight().WriteBlightPart(saved), 1);
    // Eight bytes of header, the version at 0 and the number of points at 4, then 1089 bytes and
    // 1089 words of two bytes: 3275 in all.
    ASSERT_EQ(saved.Length(), 8u + 33u * 33u * 3u) << "a byte and a players' word per point";
    EXPECT_EQ(saved.Data()[8 + 3 + 3 * 33], 1) << "shows the blight tile only";
    EXPECT_EQ(saved.Data()[8 + 6 + 6 * 33], 255) << "blighted";
    EXPECT_EQ(saved.Data()[8 + 4 + 3 * 33], 0);

    // Another game state: the blight moved from (3, 3) to (4, 3), and (6, 6) lost its blight.
    // Nothing is restored from a saved part yet.
    EXPECT_FALSE(terrain.Blight().RestoredFromSave());
    terrain.Grid().GetCellAt(3, 3)->SetTileIndex(0);
    terrain.Grid().GetCellAt(4, 3)->SetTileIndex(2);
    terrain.Grid().GetCellAt(4, 3)->SetFlag(kCellBlight, true);
    terrain.Grid().GetCellAt(6, 6)->SetTileIndex(0);
    terrain.Grid().GetCellAt(6, 6)->SetFlag(kCellBlight, false);
    terrain.Blight().SetPlayerBitsInArea(WorldRect{minY, minX, minY + 4096, minX + 4096}, 0xFFFF, false);
    ASSERT_EQ(terrain.Blight().PlayerBitsAt(6, 6), 0);
    // Cleared so that the marks found further down can come from nothing but the read.
    for (TerrainChunk& chunk : terrain.Grid().Chunks()) chunk.changeMask = 0;
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_EQ(terrain.Blight().ReadBlightPart(in), 1);
    EXPECT_TRUE(terrain.Blight().RestoredFromSave());
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->TileIndex(), 2);
    EXPECT_FALSE(terrain.Grid().GetCellAt(3, 3)->Has(kCellBlight));
    EXPECT_EQ(terrain.Grid().GetCellAt(4, 3)->TileIndex(), 2) << "a zero byte takes no tile away";
    EXPECT_EQ(terrain.Blight().IsBlighted(4, 3), 0) << "blight the saved game had not is gone";
    EXPECT_EQ(terrain.Grid().GetCellAt(6, 6)->TileIndex(), 2);
    EXPECT_EQ(terrain.Blight().IsBlighted(6, 6), 1) << "the blight itself comes back, not only its tile";
    EXPECT_EQ(terrain.Blight().PlayerBitsAt(6, 6), 0x4) << "and whose it is";
    EXPECT_EQ(terrain.Blight().PlayerBitsAt(7, 6), 0x4);
    EXPECT_EQ(terrain.Blight().PlayerBitsAt(8, 6), 0);
    // Half a cell past point 6 on both axes, so the site lies between points and the query has to
    // look at those around it.
    const Vector3 site{terrain.Grid().Bounds().minX + 6.5f * 128.0f,
                       terrain.Grid().Bounds().minY + 6.5f * 128.0f, 0.0f};
    EXPECT_EQ(terrain.Blight().IsBlightNearPoint(site), 1) << "building placement sees the loaded blight";
    std::uint16_t changed = 0;
    for (const TerrainChunk& chunk : terrain.Grid().Chunks()) changed |= chunk.changeMask;
    // Point (3, 3) got its tile back and lies in chunk 0, whose cells run from 0 to 4.
    EXPECT_EQ(terrain.Grid().Chunks()[0].changeMask & kChangeTiles, kChangeTiles);
    EXPECT_EQ(changed & kChangeBlight, kChangeBlight) << "the blight overlay is drawn again";
    EXPECT_EQ(changed & kChangeEverything, 0) << "only tile and blight data is refreshed";

    // A part that version 1 wrote (the points' bytes only) loads with no player's bits.
    Bytes first(saved.Data(), saved.Data() + 8 + 33 * 33);
    PutU32(first, 0, 1);
    MemoryStream firstIn(first.data(), static_cast<std::uint32_t>(first.size()));
    ASSERT_EQ(terrain.Blight().ReadBlightPart(firstIn), 1);
    EXPECT_EQ(terrain.Blight().IsBlighted(6, 6), 1);
    EXPECT_EQ(terrain.Blight().PlayerBitsAt(6, 6), 0);
    // A version 2 part cut short of its words changes nothing.
    Bytes cut(saved.Data(), saved.Data() + saved.Length() - 1);
    MemoryStream cutIn(cut.data(), static_cast<std::uint32_t>(cut.size()));
    EXPECT_EQ(terrain.Blight().ReadBlightPart(cutIn), 0);

    // A part that version 0 wrote: 255 for every cell that showed the blight tile, nothing more.
    Bytes old(saved.Data(), saved.Data() + saved.Length());
    // The version word decides how the same bytes are understood: the 255 at (6, 6) meant blight a
    // moment ago and now means just the tile.
    PutU32(old, 0, 0);
    terrain.Grid().GetCellAt(6, 6)->SetTileIndex(0);
    terrain.Grid().GetCellAt(6, 6)->SetFlag(kCellBlight, false);
    terrain.Grid().GetCellAt(4, 3)->SetFlag(kCellBlight, true);
    MemoryStream oldIn(old.data(), static_cast<std::uint32_t>(old.size()));
    ASSERT_EQ(terrain.Blight().ReadBlightPart(oldIn), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(6, 6)->TileIndex(), 2);
    EXPECT_EQ(terrain.Blight().IsBlighted(6, 6), 0);
    EXPECT_EQ(terrain.Blight().IsBlighted(4, 3), 1) << "the older form keeps no blight to restore";
    EXPECT_FALSE(terrain.Blight().RestoredFromSave()) << "so the blight sources paint theirs again";

    // A part of another grid, or of a later version, changes nothing.
    terrain.Grid().GetCellAt(3, 3)->SetTileIndex(0);
    // One point too few at offset 4, then version 3 at offset 0.
    for (const auto& [offset, value] : {std::pair{4u, 33u * 33u - 1}, std::pair{0u, 3u}}) {
        Bytes other(saved.Data(), saved.Data() + saved.Length());
        PutU32(other, offset, value);
        MemoryStream wrong(other.data(), static_cast<std::uint32_t>(other.size()));
        EXPECT_EQ(terrain.Blight().ReadBlightPart(wrong), 0) << offset;
        EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->TileIndex(), 0) << offset;
    }
}

TEST_F(TerrainTest, ATerrainIsSavedWholeAndLoadedByItsMapName) {
    Terrain terrain;
    ASSERT_EQ(Read(terrain, MapFixture("terrain_v11.terrain")), 1);
    // Set by hand, because the read has just cleared it and the check after Save would otherwise
    // prove nothing.
    terrain.SetModified(true);
    // One baked shadow texel: the flag-byte file beside the terrain file keeps it.
    std::vector<std::uint8_t> baked(terrain.Shadows().ShadowMap().size(), 0);
    baked[5] = 0xFF;
    ASSERT_EQ(terrain.Shadows().ReadFlagBytes(baked.data(), baked.size()), 1);
    const std::string base = dir_.path() + "/map";
    ASSERT_NE(terrain.Save(base.c_str()), 0);
    EXPECT_FALSE(terrain.IsModified());
    Terrain loaded;
    // Load reads the terrain before the shadow bytes. The other order would lose them, since
    // reading the terrain resets the shadow map.
    ASSERT_NE(loaded.Load(base.c_str()), 0);
    EXPECT_EQ(Write(loaded), MapFixture("terrain_v11.terrain"));
    std::vector<std::uint8_t> flagBytes;
    loaded.Shadows().WriteFlagBytes(flagBytes);
    EXPECT_EQ(flagBytes, baked);
}

}  // namespace
}  // namespace tessera
