// The flying height: bounds, locks that hold the unit at its lower bound, moves at a rate with
// their time and listener, and the height each kind of mover reports.
#include "sim/units/placement/unit_flying_height.h"

#include <gtest/gtest.h>

#include <utility>

#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/placement/movement_flags.h"

namespace tessera {
namespace {

// A flyer of the fixture: wanted height 300 within [100, 300].
struct FlyingHeightTest : testing::UnitCreationTest {
    void SetUp() override {
        UnitCreationTest::SetUp();
        Real x = 0, y = 0, facing = 0;
        flyer = CreateUnit(0, CodeFromString("ulst"), x, y, facing, 0, 0, 0);
        ASSERT_NE(flyer, nullptr);
        made.push_back(flyer);
    }
    Unit* flyer = nullptr;
};

TEST_F(FlyingHeightTest, LocksHoldTheLowerBoundUntilTheLastIsReleased) {
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 300.0f);
    EXPECT_EQ(LockUnitFlyHeight(*flyer, 0), 0.0f);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 100.0f);
    LockUnitFlyHeight(*flyer, 0);
    UnlockUnitFlyHeight(*flyer, 0);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 100.0f) << "one lock is left";
    // A new height while locked is only kept.
    EXPECT_EQ(SetUnitFlyHeight(*flyer, 250, 0, false), 0.0f);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 100.0f);
    UnlockUnitFlyHeight(*flyer, 0);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 250.0f);
    EXPECT_EQ(UnlockUnitFlyHeight(*flyer, 0), 0.0f) << "no lock left to release";
    EXPECT_EQ(flyer->heightLockCount, 0);
}

// Held down, a flyer counts and paths as a walker; a change of type (its event) keeps that.
TEST_F(FlyingHeightTest, AHeldDownFlyerCountsAndPathsAsAWalker) {
    const std::uint32_t typeBits = flyer->classBits;
    ASSERT_NE(typeBits & 0x4u, 0u) << "a flying type";
    const auto masks = [&] {
        return std::pair{flyer->position.GetCollisionMask(), flyer->position.GetOccupancyMask()};
    };
    const auto flying = masks();
    LockUnitFlyHeight(*flyer, 0);
    EXPECT_EQ(flyer->classBits, (typeBits & ~0x4u) | 0x2u);
    const auto walking = std::pair{static_cast<std::uint32_t>(PathFlagsForMoveType(1, true)),
                                   static_cast<std::uint32_t>(PathFlagsForMoveType(1, false))};
    EXPECT_EQ(masks(), walking);
    flyer->classBits = typeBits;
    UnitTypeChangeEvent changed(flyer->typeRecord, flyer->typeRecord);
    flyer->DeliverEvent(changed);
    EXPECT_EQ(flyer->classBits, (typeBits & ~0x4u) | 0x2u) << "still held down after the change";
    UnlockUnitFlyHeight(*flyer, 0);
    EXPECT_EQ(flyer->classBits, typeBits);
    EXPECT_EQ(masks(), flying);
}

TEST_F(FlyingHeightTest, AMoveAtARateTakesItsTimeAndListensForItsEnd) {
    EXPECT_EQ(SetUnitFlyHeight(*flyer, 200, 50, false), 2.0f) << "100 down at 50 a second";
    EXPECT_TRUE(flyer->heightRampRef) << "a listener for the end";
    EXPECT_EQ(flyer->flyHeightRamp.GetRate(), -50.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetMinimum(), 200.0f);
    EXPECT_EQ(GetUnitFlyHeightLimit(*flyer), 200.0f) << "falling towards 200";
    EXPECT_EQ(SetUnitFlyHeight(*flyer, 300, 0, false), 0.0f) << "a rate of 0 moves at once";
    EXPECT_EQ(GetUnitFlyHeightLimit(*flyer), 300.0f) << "at rest";
    EXPECT_EQ(flyer->flyHeightRamp.GetRate(), 0.0f) << "the fall towards 200 stopped where it stood";
    EXPECT_FALSE(flyer->heightRampRef) << "the earlier listener dropped";
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 300.0f);
    // Beyond the upper bound only when asked to extend it.
    SetUnitFlyHeight(*flyer, 500, 0, false);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 300.0f);
    SetUnitFlyHeight(*flyer, 500, 0, true);
    EXPECT_EQ(flyer->flyHeightMember.Maximum(), 500.0f);
    EXPECT_EQ(GetUnitFlyHeight(*flyer), 500.0f);
}

TEST_F(FlyingHeightTest, BoundsMoveTheWantedHeightAndTheRamp) {
    SetUnitFlyHeightUpper(*flyer, 200);
    EXPECT_EQ(flyer->flyHeightMember.Maximum(), 200.0f);
    EXPECT_EQ(flyer->flyHeightMember.Value(), 200.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetMaximum(), 200.0f);
    SetUnitFlyHeightLower(*flyer, 150);
    EXPECT_EQ(flyer->flyHeightMember.Minimum(), 150.0f);
    EXPECT_EQ(flyer->flyHeightRamp.GetMinimum(), 150.0f);
    // A walker reports no height unless it has one of its own.
    Real x = 0, y = 0, facing = 0;
    Unit* const walker = CreateUnit(0, CodeFromString("hpea"), x, y, facing, 0, 0, 0);
    ASSERT_NE(walker, nullptr);
    made.push_back(walker);
    EXPECT_EQ(GetUnitFlyHeight(*walker), 0.0f);
    EXPECT_EQ(GetUnitFlyHeightLimit(*walker), 0.0f);
}

}  // namespace
}  // namespace tessera
