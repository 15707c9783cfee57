/*
 * Checks the tile list through a real Terrain: replacing and undoing the list, the remapping of
 * cliffs, the brush, the limit of fifteen tiles, the whole-map commands, the choice of tileset,
 * variations, ground effects and tile colours. Most tests start from SetUpFlat, which gives a flat
 * map whose default list is dirt, rock, ice and mud at indices 0 to 3. Tests that need other data
 * release the loaded tables, write their own and only then create the terrain they examine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "objectdata/object_data_names.h"
#include "platform/app/message_box.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/test_temp_dir.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::kDirt;
using testing::kIce;
using testing::kMud;
using testing::kRock;
using testing::TerrainTest;

// The texts of the message boxes shown while it lives.
class ShownMessages {
  public:
    // The object passes its own address as the context, so it must stay in place while it is
    // registered; the destructor takes the responder away again.
    ShownMessages() { platform::app::SetMessageBoxResponder(Record, this); }
    ~ShownMessages() { platform::app::SetMessageBoxResponder(nullptr, nullptr); }
    std::vector<std::string> texts;

  private:
    // Static because the responder is a plain function; the object comes back through the context
    // pointer.
    static int Record(void* context, int /*style*/, const char* text, const char* /*caption*/) {
        static_cast<ShownMessages*>(context)->texts.emplace_back(text);
        return 0;
    }
};

int CountTile(const Terrain& terrain, const std::uint8_t tile) {
    int count = 0;
    for (const TerrainCell& cell : terrain.Grid().Cells()) count += cell.TileIndex() == tile ? 1 : 0;
    return count;
}

TEST_F(TerrainTest, TheSameListChangesNothingAndAnotherOrderRemapsEveryCell) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EditPoint(terrain, 3, 3, [](TerrainCell& c) { c.SetTileIndex(1); });  // rock
    std::vector<TypeCode> codes;
    terrain.TileList().GetTileCodes(codes);
    ASSERT_EQ(codes, (std::vector<TypeCode>{kDirt, kRock, kIce, kMud}));
    // Setting up the map may already have raised the list bit, so it is cleared for the zero below
    // to mean something.
    terrain.TileList().ClearEditorNotifications(~0u);

    CompoundUndoAction undo;
    EXPECT_EQ(terrain.TileList().SetTileList(codes, &undo), 0);
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(terrain.TileList().EditorNotifications(), 0u);

    // Ice is dropped and the rest change places: rock goes from 1 to 0 and dirt from 0 to 1.
    EXPECT_EQ(terrain.TileList().SetTileList({kRock, kDirt, kMud}, &undo), 1);
    EXPECT_EQ(undo.Count(), 1u);
    EXPECT_EQ(terrain.TileList().EditorNotifications() & 1u, 1u);
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->TileIndex(), 0) << "rock moved to the front";
    EXPECT_EQ(terrain.Grid().GetCellAt(4, 4)->TileIndex(), 1) << "dirt";
    // Three tiles remain, so an index of 3 or more would be a cell left with its old number.
    for (const TerrainCell& cell : terrain.Grid().Cells()) ASSERT_LT(cell.TileIndex(), 3);

    // Undo puts back the old codes and remaps again, which takes rock from 0 to 1 and dirt from 1
    // to 0.
    undo.Undo();
    terrain.TileList().GetTileCodes(codes);
    EXPECT_EQ(codes, (std::vector<TypeCode>{kDirt, kRock, kIce, kMud}));
    EXPECT_EQ(terrain.Grid().GetCellAt(3, 3)->TileIndex(), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(4, 4)->TileIndex(), 0);
}

TEST_F(TerrainTest, CliffTypesFollowTheTilesByTheirClassText) {
    // The loaded tables are dropped first so that the cliff file written next is the one in use.
    ReleaseObjectDataTables();
    WriteTable(object_data_names::kCliffFile,
               {{"cliffId", "modelDir", "rampModelDir", "textureDir", "textureFile", "displayName",
                 "groundTile", "upperTile", "cliffClass"},
                {"CAsh", "A", "A", "c", "a", "Ash", "Adrt", "_", "rock"},
                {"CIce", "I", "I", "c", "i", "Ice", "Aice", "_", "ice"},
                {"CMud", "M", "M", "c", "m", "Mud", "Amud", "_", "rock"}});
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    ASSERT_EQ(terrain.TileList().SetTileList({kDirt, kIce}, nullptr), 1);
    // Only the ash and ice cliffs stand on listed ground tiles; the mud cliff's tile is not in the
    // list, so its type is left out.
    ASSERT_EQ(terrain.Cliffs().Types().size(), 2u);
    EditPoint(terrain, 1, 1, [](TerrainCell& c) { c.layer = 0x00; });  // the ash cliff
    // The cliff index sits in the upper four bits of layer, so 0x10 is index 1.
    EditPoint(terrain, 2, 2, [](TerrainCell& c) { c.layer = 0x10; });  // the ice cliff

    // Ash becomes mud (both "rock"), ice stays ice.
    ASSERT_EQ(terrain.TileList().SetTileList({kMud, kIce}, nullptr), 1);
    ASSERT_EQ(terrain.Cliffs().Types().size(), 2u);
    // Ice comes before mud in the cliff table and so gets index 0, although the tile list names
    // mud first.
    EXPECT_EQ(terrain.Cliffs().Types()[0].code, CodeFromString("CIce"));
    EXPECT_EQ(terrain.Cliffs().Types()[1].code, CodeFromString("CMud"));
    // The old ash type at index 0 has the class "rock", and the first new type of that class is
    // the mud cliff at index 1.
    EXPECT_EQ(terrain.Grid().GetCellAt(1, 1)->CliffIndex(), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->CliffIndex(), 0);

    // No new cliff type is "ice": its cells take the first.
    ASSERT_EQ(terrain.TileList().SetTileList({kMud}, nullptr), 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->CliffIndex(), 0);
    EXPECT_EQ(terrain.Grid().GetCellAt(1, 1)->CliffIndex(), 0);
}

TEST_F(TerrainTest, TheBrushShapeDecidesWhichCellsItPaints) {
    // A brush of size n reaches n - 1 points from the centre. Size 3 square covers 5 by 5 = 25,
    // while size 3 round keeps the points within distance 2, which are 13. Size 4 round keeps
    // those within distance 3, which are 29.
    const struct {
        int size;
        bool square;
        int painted;
    } cases[] = {{1, false, 1}, {2, false, 5}, {3, false, 13}, {3, true, 25}, {4, false, 29}};
    for (const auto& c : cases) {
        // Each case gets a new terrain, so the cells painted by one brush are not counted for the
        // next.
        Terrain terrain;
        SetUpFlat(terrain, 32, 32);
        const TerrainCell& centre = *terrain.Grid().GetCellAt(10, 10);
        terrain.TileList().PaintTiles(kIce, 0, c.size, c.square, {centre.WorldX(), centre.WorldY(), 0.0f},
                                      nullptr, false);
        // Index 2 is ice in the default list, and the flat map has none before the stroke.
        EXPECT_EQ(CountTile(terrain, 2), c.painted) << c.size << (c.square ? " square" : " round");
    }
}

TEST_F(TerrainTest, PaintingATileClearsBlightAndTheBoundaryBrushLeavesTilesAlone) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EditPoint(terrain, 10, 10, [](TerrainCell& c) {
        c.SetFlag(kCellBlight, true);
        // 0xE3 has the upper three bits set and tile variation 3, so a stroke that overwrote the
        // whole byte would show.
        c.variation = 0xE3;
    });
    // This refers to the cell in the grid, so the checks below see each stroke and the undo
    // without fetching it again.
    const TerrainCell& centre = *terrain.Grid().GetCellAt(10, 10);
    const Vector3 at{centre.WorldX(), centre.WorldY(), 0.0f};
    CompoundUndoAction undo;
    terrain.TileList().PaintTiles(kRock, 7, 1, true, at, &undo, false);
    EXPECT_EQ(centre.TileIndex(), 1);
    EXPECT_FALSE(centre.Has(kCellBlight));
    EXPECT_EQ(centre.variation, 0xE7) << "the cliff variation bits stay";

    // The boundary brush is placed half a cell back and sets (or, inverted, clears) the flag only.
    const Vector3 boundaryAt{at.x + 64.0f, at.y + 64.0f, 0.0f};
    // The variation 3 passed here must have no effect, because the boundary stroke changes nothing
    // but the flag.
    terrain.TileList().PaintTiles(world_names::kNoGroundTile, 3, 1, true, boundaryAt, &undo, false);
    EXPECT_TRUE(centre.Has(kCellBoundary));
    EXPECT_EQ(centre.TileIndex(), 1);
    EXPECT_EQ(centre.variation, 0xE7);
    terrain.TileList().PaintTiles(world_names::kNoGroundTile, 3, 1, true, boundaryAt, &undo, true);
    EXPECT_FALSE(centre.Has(kCellBoundary));

    // One undo takes back all three strokes, since they were recorded in the same compound action.
    undo.Undo();
    EXPECT_TRUE(centre.Has(kCellBlight));
    EXPECT_EQ(centre.TileIndex(), 0);
}

// A tile whose texture does not load is not added; a terrain file's one keeps its place (and its
// code) with a plain texture, so the file's later tile indices still hold.
TEST_F(TerrainTest, ATileWithoutItsTextureIsNotAddedButAFileKeepsItsPlace) {
    // A file of dirt, rock and mud, with a point of mud.
    Terrain source;
    SetUpFlat(source, 32, 32);
    source.TileList().SetTileList({kDirt, kRock}, nullptr);
    ASSERT_EQ(source.TileList().FindTile(kMud, true), 2) << "a list of its own, stored in the file";
    // Index 2 only means mud while rock keeps its place before it, which is what the loaded copy
    // has to show.
    EditPoint(source, 3, 3, [](TerrainCell& c) { c.SetTileIndex(2); });
    platform::objects::MemoryStream file;
    ASSERT_EQ(source.WriteStream(file), 1);

    // Rock's texture is gone.
    ReleaseObjectDataTables();
    // Rock stays in the table but names an image that was not written, so the code is known and
    // only its texture fails to load.
    WriteTable(object_data_names::kTileFile, {{"tileId", "textureDir", "textureFile"},
                                              {"Adrt", "tiles", "dirt"},
                                              {"Arck", "tiles", "gone"},
                                              {"Amud", "tiles", "mud"}});
    Terrain terrain;
    terrain.TileList().SetTileList({kDirt}, nullptr);
    EXPECT_EQ(terrain.TileList().AddTile(kRock), 0);
    EXPECT_EQ(terrain.TileList().Tiles().size(), 1u) << "nothing appended";
    EXPECT_EQ(terrain.TileList().FindTile(kRock, false), -1);
    // Even when asked to add, the search reports -1, because the failed load left the size of the
    // list unchanged.
    EXPECT_EQ(terrain.TileList().FindTile(kRock, true), -1);
    EXPECT_EQ(terrain.TileList().AddTile(kMud), 1);
    // Mud takes index 1, not 2, as the failed rock left no gap.
    EXPECT_EQ(terrain.TileList().FindTile(kMud, false), 1);

    Terrain loaded;
    platform::objects::MemoryStream in(file.Data(), file.Length());
    ASSERT_EQ(loaded.ReadStream(in), 1);
    std::vector<TypeCode> codes;
    loaded.TileList().GetTileCodes(codes);
    EXPECT_EQ(codes, (std::vector<TypeCode>{kDirt, kRock, kMud})) << "the file's list, saved again as it came";
    EXPECT_EQ(loaded.Grid().GetCellAt(3, 3)->TileIndex(), 2) << "still mud";
}

TEST_F(TerrainTest, TheListHoldsFifteenTilesAndTheBrushPaintsNoSixteenth) {
    ReleaseObjectDataTables();
    std::vector<std::vector<std::string>> rows = {
        {"tileId", "textureDir", "textureFile", "displayName", "buildClass"}};
    for (int n = 0; n < 16; ++n) {
        // The codes run from Aaxx to Apxx, as 'a' + 15 is 'p'; the last one is the tile that finds
        // no room.
        const std::string code = std::string("A") + static_cast<char>('a' + n) + "xx";
        rows.push_back({code, "tiles", code, code, "1"});
        WriteTileTexture("tiles", code);
    }
    WriteTable(object_data_names::kTileFile, rows);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // Sixteen tiles are in the table, yet the list stops at fifteen and leaves out the last row.
    ASSERT_EQ(terrain.TileList().Tiles().size(), 15u);

    // Created after the setup, so only messages from the two attempts below are collected.
    ShownMessages messages;
    const TerrainCell& centre = *terrain.Grid().GetCellAt(5, 5);
    const TypeCode sixteenth = CodeFromString("Apxx");
    EXPECT_EQ(terrain.TileList().FindTile(sixteenth, true), -1);
    terrain.TileList().PaintTiles(sixteenth, 0, 2, true, {centre.WorldX(), centre.WorldY(), 0.0f}, nullptr,
                                  false);
    EXPECT_EQ(terrain.TileList().Tiles().size(), 15u);
    EXPECT_EQ(centre.TileIndex(), 0) << "no cell is painted as having no tile";
    // Both FindTile and PaintTiles ran into the full list, but fullShown_ let only the first of
    // them speak.
    ASSERT_EQ(messages.texts.size(), 1u) << "shown once until the list shrinks";
    EXPECT_NE(messages.texts[0].find(world_names::kTileListFullKey), std::string::npos);
}

TEST_F(TerrainTest, WholeMapTileCommandsWrapAndMark) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EditPoint(terrain, 2, 2, [](TerrainCell& c) { c.SetTileIndex(3); });
    // This cell has to come through both rotations and the replacement still without a tile, or
    // the boundary command at the end would not find it.
    EditPoint(terrain, 4, 4, [](TerrainCell& c) { c.SetTileIndex(kNoTile); });
    terrain.TileList().RotateTileIndices(-1);
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0)->TileIndex(), 3) << "0 - 1 wraps to count - 1";
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->TileIndex(), 2);
    terrain.TileList().RotateTileIndices(1);
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0)->TileIndex(), 0);
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->TileIndex(), 3);
    terrain.TileList().ReplaceTileIndex(3, 1);
    EXPECT_EQ(terrain.Grid().GetCellAt(2, 2)->TileIndex(), 1);

    // The commands above already marked the terrain as modified, so the mark is cleared to show
    // that the next one sets it by itself.
    terrain.SetModified(false);
    terrain.TileList().MarkNoTileCellsAsBoundary();
    EXPECT_TRUE(terrain.Grid().GetCellAt(4, 4)->Has(kCellBoundary));
    EXPECT_FALSE(terrain.Grid().GetCellAt(2, 2)->Has(kCellBoundary));
    EXPECT_TRUE(terrain.IsModified());
}

TEST_F(TerrainTest, TheTilesetWithMostTilesWinsAndTiesGoToTheFirst) {
    ReleaseObjectDataTables();
    AddText("[Tilesets]\nB=Bog\n");
    WriteTable(object_data_names::kTileFile, {{"tileId", "textureDir", "textureFile"},
                                              {"Bmud", "t", "m"},
                                              {"Adrt", "t", "d"},
                                              {"Bgrs", "t", "g"},
                                              {"Arck", "t", "r"}});
    for (const char* const name : {"m", "d", "g", "r"}) WriteTileTexture("t", name);
    // One tile of each tileset is a tie and goes to A, the first. Bmud with Bgrs is exactly B's
    // default list in table order, so it is not custom. Two A tiles beat one B tile, but Arck
    // before Adrt is not the default order. The empty list also goes to A, and counts as custom
    // because A's defaults are not empty.
    const struct {
        std::vector<TypeCode> tiles;
        char letter;
        int custom;
    } cases[] = {
        {{CodeFromString("Adrt"), CodeFromString("Bmud")}, 'A', 1},
        {{CodeFromString("Bmud"), CodeFromString("Bgrs")}, 'B', 0},
        {{CodeFromString("Arck"), CodeFromString("Bgrs"), CodeFromString("Adrt")}, 'A', 1},
        {{}, 'A', 1},
    };
    for (const auto& c : cases) {
        Terrain terrain;
        terrain.TileList().SetTileList(c.tiles, nullptr);
        // Works on a new terrain without a letter; with one already set, ChooseTileset would
        // return at once.
        terrain.TileList().ChooseTileset();
        EXPECT_EQ(terrain.TileList().TilesetLetter(), c.letter) << c.tiles.size();
        EXPECT_EQ(terrain.TileList().HasCustomTiles(), c.custom != 0) << c.tiles.size();
    }
}

TEST_F(TerrainTest, TileVariationsFollowTheirWeights) {
    WriteConstants(std::string(kTerrainConstants) + "TileVariationWeight7=5\n");
    Terrain terrain;
    // Variation 7 is the only one with a weight, so each draw must give it and the result does not
    // depend on chance.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(terrain.TileList().PickTileVariation(), 7);
    WriteConstants(kTerrainConstants);
    Terrain unweighted;
    EXPECT_EQ(unweighted.TileList().PickTileVariation(), 0) << "no weight at all gives variation 0";
}

TEST_F(TerrainTest, GroundEffectsShowOnTilesThatTakeThemAndNeverOnBlight) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EXPECT_EQ(terrain.TileList().TileAcceptsGroundEffect(3, 3), 1);
    // The tile stays the same and only the flag changes, so the 0 that follows comes from the
    // blight alone.
    EditPoint(terrain, 3, 3, [](TerrainCell& c) { c.SetFlag(kCellBlight, true); });
    EXPECT_EQ(terrain.TileList().TileAcceptsGroundEffect(3, 3), 0);
    // The list has four entries, so index 9 names none and must be turned away before the list is
    // read.
    EditPoint(terrain, 4, 4, [](TerrainCell& c) { c.SetTileIndex(9); });
    EXPECT_EQ(terrain.TileList().TileAcceptsGroundEffect(4, 4), 0) << "beyond the list";
    EXPECT_EQ(terrain.TileList().TileAcceptsGroundEffectAt({-99999.0f, 0.0f, 0.0f}), 0);
    const TerrainCell& cell = *terrain.Grid().GetCellAt(5, 5);
    EXPECT_EQ(
        terrain.TileList().TileAcceptsGroundEffectAt({cell.WorldX() + 10.0f, cell.WorldY() + 10.0f, 0.0f}),
        1);
}

// A tile's first colour is the mean of its first tile image; a texture whose file changed before
// its pixels were read has none, and gives the texture's average instead of reading past them.
TEST(TileColourTest, TheFirstTileGivesTheColourAndAFileChangedSinceGivesTheAverage) {
    const platform::support::TestTempDir folder;
    // The first tile image of an 8 by 8 texture is 8 / 4 = 2 pixels each way. All pixels are
    // equal, so the mean is exactly that colour.
    const std::string path =
        folder.Write("tile.tga", testing::MakeTga(8, 8, std::vector<std::uint32_t>(64, 0xFF204060u)));
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 0, 1, 0);
    // A second texture of the same file, whose pixels are not asked for until the file has been
    // replaced.
    const TextureRef stale = LoadTextureByName(path.c_str(), nullptr, 0, 1, 0);
    ASSERT_TRUE(texture && stale);
    EXPECT_EQ(TerrainTileList::FirstTileColour(texture.Get(), false), 0xFF204060u);
    // The new file has 4 by 4 = 16 pixels, fewer than the 64 that the stale texture's size calls
    // for, so FirstTileColour must fall back to the average.
    folder.Write("tile.tga", testing::MakeTga(4, 4, std::vector<std::uint32_t>(16, 0xFF102030u)));
    EXPECT_EQ(TerrainTileList::FirstTileColour(stale.Get(), false), GetTextureAverageColor(stale.Get()));
}

}  // namespace
}  // namespace tessera
