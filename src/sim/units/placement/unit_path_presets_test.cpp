/*
 * Applies each preset to the same pair of starting words and compares both words afterwards.
 */
#include "sim/units/placement/unit_path_presets.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/units/search/search_test_fixture.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using UnitPathPresetsTest = testing::SearchTest;

TEST_F(UnitPathPresetsTest, EachPresetChangesOnlyItsBitsOfBothWords) {
    struct Case {
        void (*preset)(Unit&);
        const char* name;
        std::uint32_t entry;
        std::uint32_t second;
    };
    // From a = 0x13 and b = 0x3 (0x1 in each is no preset's and must stay).
    const Case cases[] = {
        {&SetUnitPathFlagsPresetA, "A", 0x01, 0x11},
        {&SetUnitPathFlagsPresetB, "B", 0x13, 0x13},
        {&SetUnitPathFlagsPresetC, "C", 0x03, 0x03},
    };
    // Preset A traced: 0x13 without 0x12 leaves 0x01, and 0x3 without 0x2 but with 0x10 gives
    // 0x11.
    for (const Case& c : cases) {
        Unit* const unit = Spawn(c.name, "hpea", 0, 16, 16, 8);
        ASSERT_NE(unit, nullptr);
        // Every case has its own unit and the same start, so no preset builds on the result of
        // another.
        unit->position.ApplyTwo(0x13, 0x3);
        ASSERT_EQ(unit->position.GetCollisionMask(), 0x13u);
        ASSERT_EQ(unit->position.GetOccupancyMask(), 0x3u);
        c.preset(*unit);
        EXPECT_EQ(unit->position.GetCollisionMask(), c.entry) << c.name;
        EXPECT_EQ(unit->position.GetOccupancyMask(), c.second) << c.name;
    }
}

}  // namespace
}  // namespace tessera
