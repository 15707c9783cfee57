/*
 * Checks the effect cell against a small weather table written for each test: sharing and counting
 * of emitters, the even split of the rates, the bounds, and what happens to live particles when an
 * effect is switched off. The expected numbers follow from the two rows that the fixture writes,
 * so a change to those rows changes them too.
 */
#include "world/effects/effect_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/weather_data_table.h"

namespace tessera {
namespace {

constexpr TypeCode kRain = CodeFromString("RAhr");
constexpr TypeCode kSnow = CodeFromString("SNls");

namespace names = object_data_names;

// Two weather rows: rain at 120 particles a second, snow at 40, each 100 above the ground.
class EffectCellTest : public testing::ObjectDataTest {
  protected:
    // The rows are written before the table is fetched, so that the emitters find them. The codes
    // in the rows must match kRain and kSnow.
    void SetUp() override {
        ObjectDataTest::SetUp();
        std::vector<std::string> header = {names::kWeatherKeyColumn};
        header.insert(header.end(), std::begin(names::kWeatherColumns), std::end(names::kWeatherColumns));
        const auto row = [&header](const char* code, const char* rate) {
            std::vector<std::string> cells(header.size());
            cells[0] = code;
            // The key takes cell 0, so column n of kWeatherColumns sits at 1 + n.
            cells[1 + 4] = "2";     // lifespan
            cells[1 + 5] = rate;    // emission
            cells[1 + 11] = "100";  // height
            return cells;
        };
        WriteTable(names::kWeatherFile, {header, row("RAhr", "120"), row("SNls", "40")});
        table_ = GetWeatherDataTable();
        ASSERT_NE(table_, nullptr);
    }
    const WeatherDataTable* table_ = nullptr;
};

TEST_F(EffectCellTest, TheEmittersGeometryAndCategoryComeFromTheRectangleAndTheCode) {
    EnvironmentEffectEmitter emitter(kRain, table_);
    // Unequal sides reveal swapped axes, which a square would hide: the centre must come out at
    // half of 1024 and half of 512.
    emitter.SetRect({0.0f, 0.0f, 512.0f, 1024.0f});
    EXPECT_FLOAT_EQ(emitter.Particles().GetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(emitter.Particles().GetLength(), 512.0f);
    EXPECT_FLOAT_EQ(emitter.Transform().m[12], 512.0f);
    EXPECT_FLOAT_EQ(emitter.Transform().m[13], 256.0f);
    // CategoryOf is called without an emitter, and the last two codes have no row in the table.
    for (const auto& [code, category] :
         {std::pair{kRain, 0}, std::pair{kSnow, 1}, std::pair{CodeFromString("WOlw"), 2},
          std::pair{CodeFromString("XAbc"), -1}})
        EXPECT_EQ(EnvironmentEffectEmitter::CategoryOf(code), category);
}

// The count goes 1, 2, 1, 0, and the emitter must survive the first removal because one user is
// left.
TEST_F(EffectCellTest, EffectsOfOneCodeShareAnEmitterThatGoesWithItsLastUser) {
    EffectCell cell({0.0f, 0.0f, 512.0f, 512.0f}, 0.0f, 0, table_);
    cell.AddEffect(kRain);
    cell.AddEffect(kRain);
    ASSERT_EQ(cell.EmitterCount(), 1u);
    EXPECT_EQ(cell.EmitterAt(0).Users(), 2);
    cell.RemoveEffect(kRain);
    ASSERT_EQ(cell.EmitterCount(), 1u);
    // A code the cell does not hold changes nothing.
    cell.RemoveEffect(kSnow);
    // Switching on a code that is not in the cell must not create an emitter for it.
    cell.SetEffectEmitting(kSnow, true);
    ASSERT_EQ(cell.EmitterCount(), 1u);
    cell.RemoveEffect(kRain);
    EXPECT_EQ(cell.EmitterCount(), 0u);
}

// With both on, each scale is 1/2: rain runs at 120 / 2 = 60 and snow at 40 / 2 = 20. Switching
// snow off brings the rain's scale back to 1, hence 120.
TEST_F(EffectCellTest, TwoActiveEmittersEachRunAtHalfTheirRowsRatesAndOneAloneAtItsFullRate) {
    EffectCell cell({0.0f, 0.0f, 512.0f, 512.0f}, 0.0f, 0, table_);
    cell.SetVisible(true);
    cell.AddEffect(kRain);
    cell.AddEffect(kSnow);
    cell.SetEffectEmitting(kRain, true);
    cell.SetEffectEmitting(kSnow, true);
    // The emitters are looked up by code, so the test does not depend on their order. The
    // references stay good because no emitter is removed afterwards.
    const EnvironmentEffectEmitter& rain = cell.EmitterAt(static_cast<std::size_t>(cell.FindEmitter(kRain)));
    const EnvironmentEffectEmitter& snow = cell.EmitterAt(static_cast<std::size_t>(cell.FindEmitter(kSnow)));
    EXPECT_FLOAT_EQ(rain.Rate(), 60.0f);
    EXPECT_FLOAT_EQ(snow.Rate(), 20.0f);
    cell.SetEffectEmitting(kSnow, false);
    EXPECT_FLOAT_EQ(rain.Rate(), 120.0f);
    // The bounds reach up to the height of the emitters that are on.
    Vector3 low;
    Vector3 high;
    cell.GetBounds(low, high);
    // Only rain is still on; its height of 100 exceeds the minimum top of 1.
    EXPECT_FLOAT_EQ(high.z, 100.0f);
    EXPECT_LT(low.z, 0.0f);
}

TEST_F(EffectCellTest, SwitchingAnEffectOffOutOfViewClearsItsParticlesAtOnce) {
    EffectCell cell({0.0f, 0.0f, 512.0f, 512.0f}, 0.0f, 0, table_);
    cell.SetVisible(true);
    cell.AddEffect(kRain);
    cell.SetEffectEmitting(kRain, true);
    // Ten steps of 0.05 make half a second, well inside the lifespan of 2, so particles are still
    // alive before the switch.
    for (int i = 0; i < 10; ++i) cell.UpdateEmitters(0.05f);
    const EnvironmentEffectEmitter& rain = cell.EmitterAt(0);
    ASSERT_GT(rain.LiveCount(), 0u);
    // The cell must be hidden first, because SetEffectEmitting clears particles only when it finds
    // the cell out of view.
    cell.SetVisible(false);
    cell.SetEffectEmitting(kRain, false);
    EXPECT_EQ(rain.LiveCount(), 0u);
}

// A switched-on weather keeps falling: every step spawns more, not the first alone, until the
// effect is switched off.
TEST_F(EffectCellTest, ASwitchedOnEffectKeepsEmittingStepAfterStep) {
    // The cell stays visible throughout, so the final switch-off stops the spawning without
    // clearing the live particles.
    EffectCell cell({0.0f, 0.0f, 512.0f, 512.0f}, 0.0f, 0, table_);
    cell.SetVisible(true);
    cell.AddEffect(kRain);
    cell.SetEffectEmitting(kRain, true);
    const EnvironmentEffectEmitter& rain = cell.EmitterAt(0);
    cell.UpdateEmitters(0.05f);
    const std::size_t first = rain.LiveCount();
    ASSERT_GT(first, 0u);
    // With the first step this makes 20 steps, about twenty times the first count; asking for ten
    // times leaves room for rounding.
    for (int i = 0; i < 19; ++i) cell.UpdateEmitters(0.05f);
    EXPECT_TRUE(rain.IsEmitting());
    EXPECT_GE(rain.LiveCount(), 10 * first) << "a second of rain, within the particles' lifespan";
    cell.SetEffectEmitting(kRain, false);
    const std::size_t atStop = rain.LiveCount();
    for (int i = 0; i < 5; ++i) cell.UpdateEmitters(0.05f);
    EXPECT_LE(rain.LiveCount(), atStop) << "none spawned once switched off";
}

}  // namespace
}  // namespace tessera
