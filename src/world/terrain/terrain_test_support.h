#pragma once
// For the terrain's tests: a small tile table (tileset A), the terrain's game constants, and
// helpers that make flat grids, view volumes of boxes and edits of single grid points.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/editor_mode.h"
#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/type_code.h"
#include "gfx/tga_fixture.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera::testing {

// The tiles of tileset A: dirt allows every kind; rock refuses walking (field 5), ice refuses
// flying (field 6), mud refuses building (field 3).
inline constexpr TypeCode kDirt = CodeFromString("Adrt");
inline constexpr TypeCode kRock = CodeFromString("Arck");
inline constexpr TypeCode kIce = CodeFromString("Aice");
inline constexpr TypeCode kMud = CodeFromString("Amud");
inline constexpr TypeCode kAshCliff = CodeFromString("CAsh");
inline constexpr TypeCode kBogCliff = CodeFromString("CBog");

class TerrainTest : public ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        // Tables another test made from its own files must not answer for these.
        ReleaseObjectDataTables();
        ASSERT_NE(CreateGameContext(), nullptr);
        AddText("[Tilesets]\nA=Ash\n");
        WriteTable(object_data_names::kTileFile,
                   {{"tileId", "textureDir", "textureFile", "displayName", "buildClass", "footprints",
                     "walkable", "flyable", "blightPriority"},
                    {"Adrt", "tiles", "dirt", "Dirt", "1", "1", "1", "1", "1"},
                    {"Arck", "tiles", "rock", "Rock", "1", "1", "0", "1", "1"},
                    {"Aice", "tiles", "ice", "Ice", "1", "1", "1", "0", "1"},
                    {"Amud", "tiles", "mud", "Mud", "0", "1", "1", "1", "1"}});
        for (const char* const name : {"dirt", "rock", "ice", "mud"}) WriteTileTexture("tiles", name);
        // Cliff models are found by name: AshCliff\\AshCliff<letters><variation>.mdl.
        WriteTable(
            object_data_names::kCliffFile,
            {{"cliffId", "modelDir", "rampModelDir", "textureDir", "textureFile", "displayName", "groundTile",
              "upperTile", "cliffClass", "sortOrder"},
             {"CAsh", "AshCliff", "AshRamp", "cliffs", "ash", "Ash Cliff", "Adrt", "Arck", "cliff", "0"},
             {"CBog", "BogCliff", "BogRamp", "cliffs", "bog", "Bog Cliff", "NOTH", "_", "cliff", "1"}});
        WriteConstants(kTerrainConstants);
    }
    // The water type of tileset A: its surface offset (in layers), two frames at 4 a second, a
    // texture repeat of two cells, a scroll of one repeat a second along u (wrapping between -1 and
    // 1) and two along v (bouncing), a bob of 8 a second between -4 and 4, and a colour ramp from
    // colour 1 (shallow) to colour 4 (deep). The tables are read afresh.
    void WriteWaterTable(const std::string& heightOffset = "0", const std::string& repeat = "2",
                         const std::string& frameRate = "4") {
        ReleaseObjectDataTables();
        WriteTable(object_data_names::kWaterFile,
                   {{"waterId",   "heightOffset", "textureName", "frameCount", "frameRate", "startFrame",
                     "blendMode", "textureMode",  "repeat",      "minU",       "minV",      "minHeight",
                     "maxU",      "maxV",         "maxHeight",   "speedU",     "speedV",    "speedHeight",
                     "bounceU",   "bounceV",      "alpha1",      "red1",       "green1",    "blue1",
                     "alpha2",    "red2",         "green2",      "blue2",      "alpha3",    "red3",
                     "green3",    "blue3",        "alpha4",      "red4",       "green4",    "blue4"},
                    {"Awtr", heightOffset, "water\\a", "2",   frameRate, "0",   "1",   "1",   repeat,
                     "-256", "-256",       "-4",       "256", "256",     "4",   "256", "512", "8",
                     "0",    "1",          "255",      "0",   "0",       "100", "255", "0",   "0",
                     "150",  "255",        "0",        "0",   "200",     "255", "0",   "0",   "250"}});
    }
    // A tile texture of the folder and name: a tile whose texture does not load is not added.
    void WriteTileTexture(const std::string& folder, const std::string& name) {
        WriteFile(folder + "/" + name + ".tga", MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFF808080u)));
    }
    // An (empty) model file: the model stand-in makes its shape from the name.
    void WriteModel(const std::string& name) { WriteFile(name, "model"); }
    void TearDown() override {
        newTerrain_.reset();
        ReleaseWorldFacade();
        ReleaseGameConstants();
        DestroyGameContext();
        SetEditorModeFlag(0);
        ObjectDataTest::TearDown();
    }

    // Replaces the constants of the world file (the others stay empty) and loads them.
    void WriteConstants(const std::string& worldText) {
        ReleaseGameConstants();
        for (const char* const file : fixed_names::kGameConstantFiles) {
            const std::string name = file;
            WriteFile(name, name.find("world") != std::string::npos ? worldText : "");
        }
        ASSERT_EQ(LoadGameConstants(), fixed_names::kGameConstantFileCount);
    }

    // A flat grid of tileset A, every point dirt on level baseLevel.
    static void SetUpFlat(Terrain& terrain, const std::int32_t width, const std::int32_t height,
                          const std::uint8_t baseLevel = 0, const std::int32_t waterOffset = 0) {
        Terrain::GridParams params;
        params.width = width;
        params.height = height;
        params.tileset = 'A';
        params.defaultTile = 0;
        params.baseLevel = baseLevel;
        params.waterOffset = waterOffset;
        terrain.SetUpGrid(params);
    }

    // A cliff of the ash type along row 11: rows 12 and up stand one level higher, and the one
    // model of that corner pattern exists. Returns the chunk of squares 0..3, 8..11.
    TerrainChunk& MakeRowCliff(Terrain& terrain) {
        WriteModel("AshCliff\\AshCliffBBAA0.mdl");
        for (std::int32_t y = 12; y <= terrain.Grid().Height(); ++y) {
            for (std::int32_t x = 0; x <= terrain.Grid().Width(); ++x)
                terrain.Grid().GetCellAt(x, y)->SetLevel(1);
        }
        EXPECT_EQ(terrain.Cliffs().FindOrAdd(kAshCliff, true), 0);
        return terrain.Grid().Chunks()[0 + 2 * 8];
    }

    // Changes one grid point through an edit (as the editor's brushes do).
    template <typename Change>
    static void EditPoint(Terrain& terrain, const std::int32_t col, const std::int32_t row, Change change) {
        TerrainCell record = *terrain.Grid().GetCellAt(col, row);
        change(record);
        terrain.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, nullptr,
                                kChangeEverything);
    }

    // A terrain made now, after the test's tables (one made with the fixture would keep the
    // tables of before); the fixture owns it until the test ends.
    Terrain& NewTerrain() {
        newTerrain_ = std::make_unique<Terrain>();
        return *newTerrain_;
    }
    std::unique_ptr<Terrain> newTerrain_;

    static constexpr const char* kTerrainConstants =
        "[Terrain]\n"
        "MaxSlopeAngle=45\n"
        "MaxHeight=1664\n"
        "MinHeight=-1024\n"
        "DeepWaterDepth=64\n"
        "SurfaceSpreadRadius=1\n"
        "SurfaceHalvings=1\n"
        "WaterMinimumDepth=0\n"
        "WaterMiddleDepth=64\n"
        "WaterMaximumDepth=256\n";
};

}  // namespace tessera::testing

namespace tessera::testing_support {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tessera::testing_support

namespace tessera::testing {

// A view volume of the box [minimum, maximum] with its six planes facing outwards.
inline ViewVolume BoxView(const Vector3& minimum, const Vector3& maximum) {
    return BoxViewVolume(minimum, maximum);
}

}  // namespace tessera::testing
