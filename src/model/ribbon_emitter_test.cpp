// Ribbon emitters on a test clock.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ribbon_emitter.h"

namespace tessera {
namespace {

// Milliseconds, moved only by the tests, so each frame's time step is exact.
std::uint32_t gNow = 0;
std::uint32_t TestClock() {
    return gNow;
}

// Runs each test on the fake clock and gives it the helpers to build an emitter and step it frame
// by frame.
class Ribbons : public ::testing::Test {
  protected:
    void SetUp() override {
        // Well above zero: a new emitter's last time is 0, so its first frame spans over 100
        // seconds and restarts any ribbon with a shorter lifetime.
        gNow = 100000;
        SetRibbonClock(&TestClock);
    }
    // The clock is global, so it goes back to the application's for whatever runs next.
    void TearDown() override { SetRibbonClock(nullptr); }

    // One layer with the whole texture as its only cell, so u runs from 0 to 1 over the lifetime.
    static RibbonEmitter Make(float rate, float lifetime) {
        RibbonEmitter r;
        r.Init(rate, lifetime, 0xFFFFFFFFu, {TextureBlendState{}}, {0}, {0}, 0, 0, 1, 1, 1, 1);
        return r;
    }
    // The node at x, moved along +x; direction along z (the band's height), tangent along x.
    static Matrix4 At(float x) {
        Matrix4 m = Matrix4::Identity();
        m.m[4] = 0, m.m[5] = 0, m.m[6] = 1;
        m.m[8] = 1, m.m[9] = 0, m.m[10] = 0;
        m.m[12] = x;
        return m;
    }
    // The placement goes in before the update, which draws the curve up to it.
    static void Frame(RibbonEmitter& r, float x, std::uint32_t ms) {
        gNow += ms;
        r.SetNodeMatrix(At(x));
        r.Update();
    }
};

TEST_F(Ribbons, TheRingHoldsALifetimeOfSegmentsPlusSpareSlotsWithinSixteenBitIndices) {
    EXPECT_EQ(Make(20, 1).RingSize(), 20 + kRibbonSpareSlots);
    EXPECT_EQ(Make(2.5f, 1.5f).RingSize(), 5 + kRibbonSpareSlots) << "ceil(ceil(2.5) * 1.5)";
    EXPECT_EQ(Make(10, 0).RingSize(), 1 + kRibbonSpareSlots) << "the lifetime is raised to its minimum";
    const RibbonEmitter huge = Make(1e9f, 1e3f);
    EXPECT_EQ(huge.RingSize(), kRibbonMaxSlots);
    EXPECT_LE(2 * huge.RingSize(), 65536);
    // Its frames write at most one ring of slots.
    RibbonEmitter fast = Make(1e9f, 1e3f);
    // This lifetime of 1000 seconds outlasts the 102 seconds measured here, so there is no restart
    // and the first frame already fills the ring.
    Frame(fast, 0, 2000);
    Frame(fast, 10, 100);
    // A full ring holds one segment fewer than its slots, because head_ meeting tail_ would read
    // as empty.
    EXPECT_EQ(fast.StripRange()[1], 2 * (kRibbonMaxSlots - 1) + 2);
}

TEST_F(Ribbons, AFrameWritesFloorOfEMinusOnePlusOneSlotsAndRefreshesTheHead) {
    RibbonEmitter r = Make(20, 1);
    Frame(r, 0, 2000);  // the first update restarts: the clock was far behind
    EXPECT_EQ(r.Head(), 0);
    // The slots land at t = 0.5 and t = 1, so x is 5 and 10, and their ages end at about 0.05 and
    // 0.
    Frame(r, 10, 100);  // e = 0.1 * 20 = 2
    EXPECT_EQ(r.Head(), 2);
    EXPECT_EQ(r.Tail(), 0);
    EXPECT_FLOAT_EQ(r.SlotVertex(r.Head(), false).x, 10.0f) << "the head sits at the current placement";
    EXPECT_FLOAT_EQ(r.SlotVertex(r.Head(), true).z, 10.0f) << "height above";
    EXPECT_FLOAT_EQ(r.SlotVertex(r.Head(), false).z, -10.0f) << "height below";
    // The new slots lie between the placements, the older nearer the previous one and older.
    EXPECT_LT(r.SlotVertex(0, false).x, r.SlotVertex(1, false).x);
    EXPECT_GT(r.Age(0), r.Age(1));
    EXPECT_EQ(r.StripRange()[1], 2 * 2 + 2);
}

TEST_F(Ribbons, AFrameLongerThanTheLifetimeEmptiesTheRibbonAndRestartsItAtTheNode) {
    RibbonEmitter r = Make(20, 0.5f);
    Frame(r, 0, 2000);
    // Each frame adds two slots, and after 0.4 seconds none has reached the lifetime of 0.5.
    for (int i = 1; i <= 4; ++i) Frame(r, static_cast<float>(i), 100);
    ASSERT_GT(r.StripRange()[1], 2);
    // 0.6 seconds exceeds the lifetime, so this frame restarts at x = 50 and emits nothing.
    Frame(r, 50, 600);
    EXPECT_EQ(r.Head(), 0);
    EXPECT_EQ(r.Tail(), 0);
    EXPECT_EQ(r.StripRange()[1], 0);
    // The first new slot lies halfway from 50 to 51, at 50.5; a curve still starting at 4 would
    // put it near 27.
    Frame(r, 51, 100);
    EXPECT_GT(r.SlotVertex(0, false).x, 49.0f) << "the band starts again at the current placement, not back at 4";
}

TEST_F(Ribbons, TheStripWrapsAroundTheRingWithoutASeam) {
    RibbonEmitter r = Make(10, 0.5f);
    const std::int32_t n = r.RingSize();
    Frame(r, 0, 2000);
    // The ring has 7 slots and gains one a frame, so the head is back at 0 on frame 7 and past it
    // on frame 8. The limit of 40 only stops the loop if that never happens.
    for (int i = 1; i <= 40 && !(r.Head() < r.Tail() && r.Head() > 0); ++i) Frame(r, static_cast<float>(i), 100);
    ASSERT_LT(r.Head(), r.Tail()) << "the live slots run over the end of the ring";
    const auto [first, count] = r.StripRange();
    ASSERT_LE(first + count, 4 * n);
    const std::vector<std::uint16_t>& indices = r.Indices();
    // Neighbouring entries must name neighbouring vertices, also where 13 is followed by 0.
    for (std::int32_t k = 1; k < count; ++k) {
        const int a = indices[static_cast<std::size_t>(first + k - 1)];
        const int b = indices[static_cast<std::size_t>(first + k)];
        EXPECT_EQ(b, (a + 1) % (2 * n)) << "entry " << first + k;
    }
    EXPECT_EQ(indices[static_cast<std::size_t>(first + count - 1)], 2 * r.Head() + 1) << "ends at the head";
}

TEST_F(Ribbons, GravityLiftsASlotByGravityTimesItsAgeSquaredAndHiddenRibbonsOnlyAge) {
    RibbonEmitter r = Make(10, 2);
    r.SetGravity(3);
    Frame(r, 0, 5000);
    Frame(r, 0, 100);
    // Taken after the slot's first update, since the lift is checked as a change between two ages:
    // about 0 to 0.5 here, which is 3 * 0.25 = 0.75.
    const float start = r.SlotVertex(0, true).z;
    const float startAge = r.Age(0);
    for (int i = 0; i < 5; ++i) Frame(r, 0, 100);
    const float age = r.Age(0);
    EXPECT_NEAR(r.SlotVertex(0, true).z - start, 3 * (age * age - startAge * startAge), 1e-3f);

    const std::int32_t head = r.Head();
    r.SetVisible(false);
    // Steps the clock without a placement, as Frame would also move the node.
    gNow += 100;
    r.Update();
    EXPECT_EQ(r.Head(), head) << "hidden: no new slots";
    EXPECT_NEAR(r.Age(0), age + 0.1f, 1e-5f);
}

TEST_F(Ribbons, TheTextureSlotPicksACellOfTheRectangle) {
    RibbonEmitter r;
    // Two rows and four columns over the unit square make cells 0.25 wide and 0.5 high.
    r.Init(10, 1, 0xFF000000u, {TextureBlendState{}}, {0}, {0}, 0, 0, 1, 1, 2, 4);
    r.SetTextureSlot(5);
    EXPECT_FLOAT_EQ(r.CellRect()[1], 0.25f);  // left u: column 1
    EXPECT_FLOAT_EQ(r.CellRect()[0], 0.5f);   // top v: row 1
    EXPECT_FLOAT_EQ(r.CellRect()[3], 0.5f);
    EXPECT_FLOAT_EQ(r.CellRect()[2], 1.0f);
    // Colour and alpha are set one after the other to show that each leaves the other's bits
    // alone; 0.5 becomes the byte 0x80.
    r.SetColor(1, 0, 0);
    r.SetAlpha(0.5f);
    EXPECT_EQ(r.GetColor(), 0x80FF0000u);
}

}  // namespace
}  // namespace tessera
