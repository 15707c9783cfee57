/*
 * Checks the weather grid against a flat 32 by 32 terrain, a small weather table and a sound port
 * that records its calls. The tests cover cell counts, shared particles, id reuse, switching,
 * saving and visibility. They read the grid through its const accessors, while sound calls are
 * gathered in a global list that SetUp empties before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objectdata/object_data_names.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_sounds.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::TerrainTest;

constexpr TypeCode kRain = CodeFromString("RAhr");
// A different code from kRain but of the same kind, which the sharing test relies on.
constexpr TypeCode kRainLight = CodeFromString("RLlr");
constexpr TypeCode kSnow = CodeFromString("SNls");

struct SoundCall {
    std::string sound;
    int on;
    float x;
    float width;
};
// Global because the recorder is const and shared by the tests, so it cannot store the calls in
// itself.
std::vector<SoundCall> gSounds;
struct SoundRecording final : WorldSounds {
    void WeatherSound(const char* sound, const std::int32_t on, const float x, float, const float width,
                      float) const override {
        gSounds.push_back({sound, on, x, width});
    }
};

class WeatherTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = &NewTerrain();
        gSounds.clear();
        // One row has a sound, one a minus sign and one an empty name, which covers the branches
        // of UpdateSound.
        WriteTable(object_data_names::kWeatherFile, {{"weatherId", "displayName", "ambientSound"},
                                                     {"RAhr", "Rain", "RainLoop"},
                                                     {"RLlr", "Light rain", "-"},
                                                     {"SNls", "Snow", ""}});
        SetUpFlat(*terrain_, 32, 32);
        WorldSoundPort::Install(kRecording);
    }
    void TearDown() override {
        // The recorder is taken out before the base fixture is torn down.
        WorldSoundPort::TakeBack();
        TerrainTest::TearDown();
    }
    static inline const SoundRecording kRecording;
    const WeatherCell& CellAt(const WeatherGrid& grid, const std::int32_t col, const std::int32_t row) const {
        return grid.Cells()[static_cast<std::size_t>(col + row * grid.Columns())];
    }

    Terrain* terrain_ = nullptr;
};

TEST_F(WeatherTest, CellsCoverTheMapInSquaresOf512) {
    struct Case {
        float extent;
        std::int32_t cells;
    };
    // Multiples of 512 gain a cell: 1024 / 512 is 2, plus 1 makes 3, while 1000 is cut to 1 and
    // makes 2. A zero extent still gives one cell.
    for (const Case& c :
         {Case{1024.0f, 3}, Case{1000.0f, 2}, Case{512.0f, 2}, Case{100.0f, 1}, Case{0.0f, 1}})
        EXPECT_EQ(WeatherGrid::CellsAcross(c.extent), c.cells) << c.extent;
    // A 32-cell side is 4,096 units: 9 columns, the last outside the map.
    const WeatherGrid grid(*terrain_);
    EXPECT_EQ(grid.Columns(), 9);
    EXPECT_EQ(grid.Rows(), 9);
    EXPECT_EQ(CellAt(grid, 1, 0).area.minX, terrain_->Grid().Bounds().minX + 512.0f);
}

TEST_F(WeatherTest, RecordsOfOneKindShareTheParticlesOfACell) {
    WeatherGrid& grid = terrain_->GetWeatherGrid();
    const WorldRect& b = terrain_->Grid().Bounds();
    // The y values come first, and 100 units keep the rectangle inside cell (0, 0).
    const WorldRect corner{b.minY, b.minX, b.minY + 100.0f, b.minX + 100.0f};
    const std::int32_t a = grid.AddRecord(corner, kRain);
    const std::int32_t c = grid.AddRecord(corner, kRainLight);
    ASSERT_EQ(CellAt(grid, 0, 0).particles.size(), 1u);
    // One entry with two references shows that the cell matched by kind rather than by code.
    EXPECT_EQ(CellAt(grid, 0, 0).particles[0].references, 2);
    grid.RemoveRecord(a);
    EXPECT_EQ(CellAt(grid, 0, 0).particles.size(), 1u);
    grid.RemoveRecord(c);
    EXPECT_TRUE(CellAt(grid, 0, 0).particles.empty());
    // The second removal of the same id finds no record.
    EXPECT_EQ(grid.RemoveRecord(c), -1) << "an unknown id";
}

TEST_F(WeatherTest, RemovingMovesTheLastRecordIntoTheGapAndFreesItsId) {
    WeatherGrid& grid = terrain_->GetWeatherGrid();
    const WorldRect area{0.0f, 0.0f, 100.0f, 100.0f};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid.AddRecord(area, kSnow), i);
    grid.RemoveRecord(1);
    ASSERT_EQ(grid.Records().size(), 2u);
    // Record 2 has moved from position 2 to position 1 and kept its id.
    EXPECT_EQ(grid.Records()[1].id, 2);
    EXPECT_EQ(grid.NextFreeId(), 1);
    EXPECT_EQ(grid.AddRecord(area, kSnow), 1);
}

TEST_F(WeatherTest, EnablingSwitchesTheParticlesAndTheAmbientSound) {
    WeatherGrid& grid = terrain_->GetWeatherGrid();
    const WorldRect outside{-99999.0f, -99999.0f, 99999.0f, 99999.0f};
    const std::int32_t rain = grid.AddRecord(outside, kRain);
    const std::int32_t light = grid.AddRecord(outside, kRainLight);
    EXPECT_EQ(grid.Records()[0].area.minX, terrain_->Grid().Bounds().minX) << "clamped to the bounds";
    // The clamped maximum lies 4096 units in, and 4096 / 512 is index 8, so the extra outer row
    // and column are attached too.
    EXPECT_EQ(grid.Records()[0].cells.size(), grid.Cells().size());
    grid.SetRecordEnabled(light, true);
    EXPECT_TRUE(gSounds.empty()) << "a minus sign means no sound";
    grid.SetRecordEnabled(rain, true);
    ASSERT_EQ(gSounds.size(), 1u);
    EXPECT_EQ(gSounds[0].sound, "RainLoop");
    EXPECT_EQ(gSounds[0].on, 1);
    EXPECT_EQ(gSounds[0].width, terrain_->Grid().Bounds().maxX - terrain_->Grid().Bounds().minX);
    EXPECT_TRUE(CellAt(grid, 2, 2).particles[0].on);
    grid.SetEnabled(false);
    // Only the rain reports a stop; the light rain is enabled as well but has no sound to end.
    ASSERT_EQ(gSounds.size(), 2u);
    EXPECT_EQ(gSounds[1].on, 0);
}

TEST_F(WeatherTest, SavedRecordsKeepTheirIdsAndStateAndATakenIdIsRefused) {
    WeatherGrid& grid = terrain_->GetWeatherGrid();
    const WorldRect area{0.0f, 0.0f, 600.0f, 600.0f};
    grid.AddRecord(area, kRain);
    const std::int32_t snow = grid.AddRecord(area, kSnow);
    // Leaves only id 1, so loading must restore that id instead of the 0 that AddRecord would
    // choose in an empty grid.
    grid.RemoveRecord(0);
    grid.SetRecordEnabled(snow, true);
    MemoryStream saved;
    grid.Save(saved);

    Terrain other;
    SetUpFlat(other, 32, 32);
    WeatherGrid& loaded = other.GetWeatherGrid();
    MemoryStream in(saved.Data(), saved.Length());
    ASSERT_TRUE(loaded.Load(in));
    ASSERT_EQ(loaded.Records().size(), 1u);
    EXPECT_EQ(loaded.Records()[0].id, 1);
    EXPECT_TRUE(loaded.Records()[0].enabled);
    EXPECT_EQ(loaded.Records()[0].code, grid.Records()[0].code);
    EXPECT_EQ(loaded.Records()[0].cells, grid.Records()[0].cells);

    MemoryStream again(saved.Data(), saved.Length());
    // The refused block also leaves the record count unchanged.
    EXPECT_FALSE(loaded.Load(again)) << "id 1 is in use";
    EXPECT_EQ(loaded.Records().size(), 1u);
    // One byte short of a whole record: 27 bytes remain where 28 are needed, so the count check
    // refuses it.
    MemoryStream cut(saved.Data(), saved.Length() - 1);
    // A new grid has no id 1, so the refusal can only come from the cut data.
    WeatherGrid fresh(other);
    EXPECT_FALSE(fresh.Load(cut));
    EXPECT_TRUE(fresh.Records().empty());
}

TEST_F(WeatherTest, OnlyCellsOverVisibleUnmaskedGroundAreShown) {
    WeatherGrid& grid = terrain_->GetWeatherGrid();
    const WorldRect& b = terrain_->Grid().Bounds();
    terrain_->Update(testing::BoxView({b.minX, b.minY, -5000}, {b.minX + 400.0f, b.minY + 400.0f, 5000}));
    grid.CollectVisibleCells();
    grid.CullHiddenCells();
    ASSERT_FALSE(grid.VisibleCells().empty());
    // Columns 0 to 2 start at 0, 512 and 1024 units and pass; column 3 starts at 1536 and would
    // fail.
    for (const std::size_t i : grid.VisibleCells()) EXPECT_LT(grid.Cells()[i].area.minX, b.minX + 1100.0f);
    EXPECT_LT(grid.VisibleCells().size(), grid.Cells().size());
}

}  // namespace
}  // namespace tessera
