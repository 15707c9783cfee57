/*
 * Checks linear value references by creating a value under a fresh agent, moving the engine's
 * first clock by known amounts and comparing the reads with hand-worked numbers. The cases cover
 * clamping, base shifts, a paused clock, angle wrapping and a handle whose object has been
 * released.
 */
#include "object/linear_value_ref.h"

#include <gtest/gtest.h>

#include "base/real_math.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "pathing/linear_value.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;

struct LinearValueTest : RegistryTest {
    void SetUp() override {
        RegistryTest::SetUp();
        owner = CreateAgent(Probe::kTypeCode);
        ASSERT_NE(owner, nullptr);
    }
    Agent* owner = nullptr;
};

TEST_F(LinearValueTest, AValueIsReadAtALaterTimeWithinItsBounds) {
    LinearValueRef value;
    ASSERT_TRUE(value.Create(owner, 10, 2, 0, 100));
    EXPECT_EQ(value.GetValue(), 10);
    AdvanceFirstClock(3);
    EXPECT_EQ(value.GetValue(), 16);
    // A bound limits only what is read: the raw value stays 10 + 2 x 3 = 16 and shows again once
    // the maximum is raised.
    value.SetMaximum(12);
    EXPECT_EQ(value.GetValue(), 12);
    value.SetMaximum(100);
    EXPECT_EQ(value.GetValue(), 16);
    value.SetMinimum(50);
    EXPECT_EQ(value.GetValue(), 50);
    value.SetRange(0, 100);
    // The value keeps rising with time: 2 per unit.
    AdvanceFirstClock(2);
    EXPECT_EQ(value.GetValue(), 20);
    EXPECT_EQ(value.GetMinimum(), 0);
    EXPECT_EQ(value.GetMaximum(), 100);
}

TEST_F(LinearValueTest, SetValueShiftsTheBaseSoTheNextReadGivesIt) {
    LinearValueRef value;
    ASSERT_TRUE(value.Create(owner, 10, 2, 0, 100));
    AdvanceFirstClock(3);
    // The raw value is 16 here, so the base moves by 20 - 16 = 4, from 10 to 14.
    value.SetValue(20);
    EXPECT_EQ(value.GetValue(), 20);
    EXPECT_EQ(value.ResolveValue()->base, 14);
    // A value set above the maximum reads as the maximum.
    value.SetValue(150);
    EXPECT_EQ(value.GetValue(), 100);
    // A paused clock freezes the value.
    PauseFirstClock();
    // The raw value is 150, so the shift is -120; a shift from the clamped 100 would read 80.
    value.SetValue(30);
    AdvanceFirstClock(5);
    EXPECT_EQ(value.GetValue(), 30);
    ResumeFirstClock();
}

TEST_F(LinearValueTest, AnglesAreWrapped) {
    LinearValueRef value;
    // The bounds are wider than a full turn, so clamping cannot disturb the wrapped angles.
    ASSERT_TRUE(value.Create(owner, 0, 0, -100, 100));
    value.SetAngle(-1);
    EXPECT_FLOAT_EQ(value.GetValue(), kRealTwoPi - 1);
    Real out = 0;
    EXPECT_FLOAT_EQ(value.GetAngleRef(out), kRealTwoPi - 1);
    EXPECT_EQ(&value.SetAngleRef(7), &value);
    EXPECT_FLOAT_EQ(value.GetAngle(), 7 - kRealTwoPi);
}

TEST_F(LinearValueTest, AStaleReferenceReadsZeroAndSetRangeDoesNothing) {
    LinearValueRef value;
    ASSERT_TRUE(value.Create(owner, 10, 0, 0, 100));
    // The object goes away while the reference still holds its handle, which makes the reference
    // stale.
    GetTypeRegistry()->Engine()->ReleaseObject(value.ResolveValue());
    EXPECT_EQ(value.ResolveValue(), nullptr);
    EXPECT_EQ(value.GetValue(), 0);
    value.SetRange(1, 2);
    value.SetValue(5);
    EXPECT_EQ(value.GetMaximum(), 0);
}

}  // namespace
}  // namespace tessera
