/*
 * Exercises the tile and cliff tables on a tiny game directory that the fixture fills before each
 * test. The tables, the tileset text and two textures are written there, and the tests get the
 * tables from the shared getters and compare their answers with those rows. The rows are picked so
 * that most lookups have a near miss beside them: a tile whose letter has no tileset, a cliff
 * without tiles, a texture that is not there.
 */
#include "objectdata/tile_data_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// An uncompressed 24-bit image of the size, all black.
std::string Tga(const int width, const int height) {
    // The header takes 18 bytes, and the size is stored low byte first: 16 x 8 puts 16, 0, 8, 0 at
    // offsets 12 to 15. Three bytes per pixel follow, 384 for that image.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    bytes.append(static_cast<std::size_t>(width * height * 3), '\0');
    return bytes;
}

class TileAndCliffTest : public testing::ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        // Five rows, which is the count CollectTilesOfTileset returns whatever it finds. Agrs and
        // Bgrs share class 2, and the rows after Adrt stop before the replacement column, so Adrt
        // alone lists replacements.
        WriteTable("terrain\\tile_data",
                   {{"tileId", "textureDir", "textureFile", "displayName", "buildClass", "footprints",
                     "walkable", "flyable", "blightPriority", "replacements"},
                    {"Adrt", "tiles\\ash", "dirt", "Ash dirt", "1", "1", "", "", "", "Bgrs,Agrs"},
                    {"Agrs", "tiles\\ash", "grass", "Ash grass", "2", "1"},
                    {"Bgrs", "tiles\\bog", "grass", "Bog grass", "2", "0"},
                    {"Bmud", "tiles\\bog", "mud", "Bog mud", "3", "0"},
                    {"Zodd", "tiles\\odd", "odd", "Odd", "9"}});
        // The three cliffs cover the cases of GetTileCode: a first tile with "_" as the second,
        // two real tiles, and no tile at all.
        WriteTable("terrain\\cliff_data",
                   {{"cliffId", "modelDir", "rampModelDir", "textureDir", "textureFile", "displayName",
                     "groundTile", "upperTile"},
                    {"CAsh", "AshCliff", "AshRamp", "cliffs", "ash", "Ash cliff", "Adrt", "_"},
                    {"CBog", "BogCliff", "", "cliffs", "bog", "Bog cliff", "Bmud", "Bgrs"},
                    {"CNon", "", "", "", "", "Nothing", "_", ""}});
        // A carries a name and a text as two values of its key; B's name is a reference that has
        // to be resolved through the strings section.
        AddText(
            "[Tilesets]\nA=Ashen Plains,The plains of "
            "ash\nB=STRINGREF_BOG\n[Strings]\nSTRINGREF_BOG=Bogland\n");
        // One texture is wider than high and one is square. Bmud gets none, which gives the tests
        // a size that cannot load.
        WriteFile("tiles/ash/dirt.tga", Tga(16, 8));
        WriteFile("tiles/ash/grass.tga", Tga(8, 8));
    }
};

TEST_F(TileAndCliffTest, TilesetsComeFromTheGameTextAndGroupTheTiles) {
    TileDataTable& tiles = *GetTileDataTable();
    ASSERT_EQ(tiles.GetTilesetCount(), 2);
    char name[64];
    tiles.GetTilesetName(1, name, sizeof name);
    EXPECT_STREQ(name, "Bogland");
    EXPECT_EQ(tiles.GetTilesetLetter(0), 'A');
    EXPECT_EQ(tiles.GetTilesetIndex('B'), 1);
    EXPECT_EQ(tiles.GetTileTilesetIndex(Code("Zodd")), -1);
    tiles.GetTilesetText('A', name, sizeof name);
    EXPECT_STREQ(name, "The plains of ash");
    std::vector<TypeCode> found;
    // The result is the table's row count, 5, not the number of tiles found, which is 2.
    EXPECT_EQ(tiles.CollectTilesOfTileset(1, found), 5);
    EXPECT_EQ(found, (std::vector<TypeCode>{Code("Bgrs"), Code("Bmud")}));
    EXPECT_EQ(tiles.CollectTilesOfTileset(-1, found), 5);  // a tile of no tileset is never collected
    // Zodd's own tileset index is -1 too, so merely comparing indices would have collected it. The
    // vector held two tiles before the call, so this also shows that it is cleared.
    EXPECT_TRUE(found.empty());
    tiles.GetName(Code("Bmud"), name, sizeof name);
    EXPECT_STREQ(name, "Bog mud");
}

TEST_F(TileAndCliffTest, TextureSizesAreLoadedOncePerCode) {
    TileDataTable& tiles = *GetTileDataTable();
    char path[64];
    tiles.GetTexturePath(Code("Adrt"), path, sizeof path);
    EXPECT_STREQ(path, "tiles\\ash\\dirt.tga");
    // This call also fills the cache for Adrt, so it has to come before the file is removed below.
    EXPECT_EQ(tiles.GetTextureLayout(Code("Adrt")), 2);  // wider than high
    EXPECT_EQ(tiles.GetTextureLayout(Code("Agrs")), 1);
    std::filesystem::remove(dir_ / "tiles/ash/dirt.tga");
    const TileDataTable::TextureInfo again = tiles.GetTextureInfo(Code("Adrt"));
    EXPECT_EQ(again.width, 16);  // from the cache: the file is gone
    EXPECT_EQ(again.height, 8);
    const TileDataTable::TextureInfo none = tiles.GetTextureInfo(Code("Bmud"));
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST_F(TileAndCliffTest, ReplacementsPreferTheTileItsListThenItsClass) {
    const TileDataTable& tiles = *GetTileDataTable();
    std::vector<TypeCode> codes;
    tiles.GetReplacementCodes(Code("Adrt"), codes);
    EXPECT_EQ(codes, (std::vector<TypeCode>{Code("Bgrs"), Code("Agrs")}));
    const std::vector<TypeCode> list = {Code("Bmud"), Code("Agrs"), Code("Bgrs"), Code("Adrt")};
    // The tile itself at index 3 wins, although both of its replacements stand earlier in the
    // list.
    EXPECT_EQ(tiles.PickReplacement(Code("Adrt"), list), 3);
    // Not in the list: its replacements in their order, not the list's.
    EXPECT_EQ(tiles.PickReplacement(Code("Adrt"), {Code("Bmud"), Code("Agrs"), Code("Bgrs")}), 2);
    // The pick can be random, so it is repeated to give a wrong choice several chances to show.
    for (int i = 0; i < 8; ++i) {
        // Agrs lists no replacement; the tiles of its class are Bgrs and Agrs.
        const int pick = tiles.PickReplacement(Code("Agrs"), {Code("Bmud"), Code("Bgrs"), Code("Zodd")});
        // Bgrs at index 1 is the one entry of class 2, so the random choice among the class has a
        // single outcome.
        EXPECT_EQ(pick, 1);
        const int any = tiles.PickReplacement(Code("Bmud"), {Code("Zodd"), Code("Agrs")});
        // Nothing in the list shares Bmud's class 3, so either index is right and just the range
        // can be checked.
        EXPECT_TRUE(any == 0 || any == 1);
    }
    // 0 is no usable index here; a caller has to test for an empty list itself.
    EXPECT_EQ(tiles.PickReplacement(Code("Bmud"), {}), 0);
}

TEST_F(TileAndCliffTest, CliffsNameTheirTilesAndModels) {
    const CliffDataTable& cliffs = *GetCliffDataTable();
    EXPECT_EQ(cliffs.GetTileCode(Code("CAsh"), true), Code("Adrt"));
    EXPECT_EQ(cliffs.GetTileCode(Code("CAsh"), false), Code("Adrt"));  // "_": back to the first tile
    EXPECT_EQ(cliffs.GetTileCode(Code("CBog"), false), Code("Bgrs"));
    EXPECT_EQ(cliffs.GetTileCode(Code("CNon"), true), 0u);
    EXPECT_EQ(cliffs.GetTileCode(Code("CNon"), false), 0u);
    char path[64];
    cliffs.GetModelPath0(Code("CAsh"), path, sizeof path);
    // The directory's name is used again as the start of the file name.
    EXPECT_STREQ(path, "AshCliff\\AshCliff");
    cliffs.GetTexturePath(Code("CBog"), path, sizeof path);
    EXPECT_STREQ(path, "cliffs\\bog.tga");
    std::vector<TypeCode> found;
    EXPECT_EQ(cliffs.CollectCliffsForTiles({Code("Bmud"), Code("Bgrs")}, found), 3);
    // CBog is found through Bmud, its first tile. Bgrs, its second, adds nothing.
    EXPECT_EQ(found, std::vector<TypeCode>{Code("CBog")});
    EXPECT_EQ(cliffs.FindCliffForTile(Code("Adrt")), Code("CAsh"));
    EXPECT_EQ(cliffs.FindCliffForTile(Code("Bgrs")), 0u);  // only the first tile counts
}

}  // namespace
}  // namespace tessera
