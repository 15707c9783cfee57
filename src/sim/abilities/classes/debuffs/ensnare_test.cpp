// The net's hold on a unit of a small world: its look ends half a second before the hold, a second
// net only renews the time, and how fast a held flier comes down.

#include <gtest/gtest.h>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

struct EnsnareTest : testing::AbilityWorldTest {
    // The search asks for the code of BuffBens, yet the buff it finds in the test below reports
    // that of BuffBeng; null when the unit carries none.
    BuffBens* Held(const Unit& unit) const {
        return dynamic_cast<BuffBens*>(FindAbility(unit, BuffBens::kTypeCode, true, false, true, true));
    }
};

TEST_F(EnsnareTest, TheLookEndsHalfASecondBeforeTheHoldAndASecondNetOnlyRenews) {
    Unit* const unit = PlacedUnit({500, 500}, 1);
    EnsnareUnit(*unit, 0, {.duration = 4, .fallTime = 1, .minimumHeight = 0, .minimumRange = 0});
    BuffBens* const held = Held(*unit);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetTypeCode(), BuffBeng::kTypeCode);
    EXPECT_FLOAT_EQ(held->expiryTimer.GetRemaining(), 4.0f);
    // The look ends at 4 - 0.5 = 3.5 s.
    EXPECT_FLOAT_EQ(held->ensnareEndTimer.GetRemaining(), 3.5f);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*unit, 0));
    EXPECT_TRUE(IsUnitSharedWith(*unit, 0));

    EnsnareUnit(*unit, 0, {.duration = 6, .fallTime = 1, .minimumHeight = 0, .minimumRange = 0});
    // The same object is still there, and its times are set anew, not added up: 6 and 5.5, where a
    // sum would give 10.
    EXPECT_EQ(Held(*unit), held);
    EXPECT_FLOAT_EQ(held->expiryTimer.GetRemaining(), 6.0f);
    EXPECT_FLOAT_EQ(held->ensnareEndTimer.GetRemaining(), 5.5f);

    // One removal after two nets must end both the detection and the sharing, so a renewal may not
    // leave a second grant behind.
    RemoveAbility(*unit, held);
    EXPECT_EQ(Held(*unit), nullptr);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*unit, 0));
    EXPECT_FALSE(IsUnitSharedWith(*unit, 0));
}

// The rate is the height above the least one divided by the fall time: (150 - 50) / 2 = 50. At or
// below the least height it is 0, and a fall time of 0 also gives 0 instead of a division by zero.
TEST(EnsnareFallRateTest, AFlierReachesTheLeastHeightInTheFallTime) {
    const struct {
        Real height;
        Real minimumHeight;
        Real fallTime;
        Real rate;
    } cases[] = {
        {0, 0, 1, 0}, {150, 150, 1, 0}, {100, 150, 1, 0}, {150, 50, 2, 50}, {300, 0, 1, 300}, {300, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << ", least " << c.minimumHeight);
        EXPECT_EQ(BuffBens::FallRate(c.height, c.minimumHeight, c.fallTime), c.rate);
    }
}

}  // namespace
}  // namespace tessera
