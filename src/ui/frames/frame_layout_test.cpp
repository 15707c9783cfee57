/*
 * Checks the edges computed from anchors and sizes, the order and the retry limit of the pending
 * queue, and the links between layouts when they move, form cycles or are destroyed. Tests build
 * layouts on the stack or in a vector, run update passes by hand and compare rectangles or the
 * queue's contents. Rectangle literals are in the order bottom, left, top, right, with y growing
 * upwards. The queue is shared, so the fixture empties it after each test.
 */
#include "ui/frames/frame_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/frames/pending_layouts.h"

namespace tessera {
namespace {

// A layout that may claim its own coordinate space.
class TestLayout final : public FrameLayout {
  public:
    bool HasOwnSpace() const override { return ownSpace; }
    bool ownSpace = false;
};

class FrameLayoutTest : public ::testing::Test {
  protected:
    void TearDown() override { ClearPendingLayouts(); }

    // A layout with a fixed rectangle.
    static void Place(FrameLayout& layout, const UIRect& rect) {
        // Two opposite corners fix all four edges without a size: point 0 gives left and top,
        // point 8 right and bottom. Nothing is queued, as the rectangle is resolved on the spot.
        SetFrameAbsolutePoint(layout, 0, rect.left, rect.top, false);
        SetFrameAbsolutePoint(layout, 8, rect.right, rect.bottom, false);
        ASSERT_TRUE(layout.Resolve());
    }
    static UIRect RectOf(const FrameLayout& layout) {
        UIRect rect;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(layout.GetRect(rect));
        return rect;
    }
    static void ExpectRect(const FrameLayout& layout, const UIRect& expected) {
        const UIRect rect = RectOf(layout);
        EXPECT_NEAR(rect.bottom, expected.bottom, 1e-6f);
        EXPECT_NEAR(rect.left, expected.left, 1e-6f);
        EXPECT_NEAR(rect.top, expected.top, 1e-6f);
        EXPECT_NEAR(rect.right, expected.right, 1e-6f);
    }
};

TEST_F(FrameLayoutTest, AnchorsAndSizesGiveTheEdges) {
    struct Case {
        const char* name;
        std::vector<std::pair<FramePoint, std::pair<float, float>>> anchors;
        float width;
        float height;
        UIRect expected;
    };
    // Each case leaves some edges to be derived, except the second, where the corners win over a
    // size of 9. In the fourth, left 0.1 and centre 0.3 give right as 2 * 0.3 - 0.1 = 0.5 with no
    // width, while the height of 0.2 spreads around the centre at 0.3.
    const Case cases[] = {
        {"centre with a size", {{4, {0.4f, 0.3f}}}, 0.2f, 0.1f, {0.25f, 0.3f, 0.35f, 0.5f}},
        {"two corners, sizes ignored", {{0, {0.1f, 0.5f}}, {8, {0.3f, 0.2f}}}, 9.0f, 9.0f, {0.2f, 0.1f, 0.5f, 0.3f}},
        {"right edge with a width", {{2, {0.6f, 0.5f}}}, 0.2f, 0.1f, {0.4f, 0.4f, 0.5f, 0.6f}},
        {"left edge and centre", {{3, {0.1f, 0.3f}}, {4, {0.3f, 0.3f}}}, 0.0f, 0.2f, {0.2f, 0.1f, 0.4f, 0.5f}},
        {"bottom-left with a size", {{6, {0.1f, 0.1f}}}, 0.3f, 0.2f, {0.1f, 0.1f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLayout layout;
        for (const auto& [point, xy] : c.anchors) SetFrameAbsolutePoint(layout, point, xy.first, xy.second, false);
        SetFrameWidth(layout, c.width);
        SetFrameHeight(layout, c.height);
        ASSERT_TRUE(layout.Resolve());
        ExpectRect(layout, c.expected);
        // The size setters queued the layout, and calling Resolve directly does not take it off
        // the queue.
        ClearPendingLayouts();
    }
}

// A top-left corner and a width leave the bottom unknown, so each update uses up one attempt: 5
// are left after the first, 1 after the fifth, and the sixth drops the layout.
TEST_F(FrameLayoutTest, ALayoutThatCannotResolveLeavesTheQueueAfterSixUpdates) {
    TestLayout layout;
    SetFrameAbsolutePoint(layout, 0, 0.1f, 0.5f, true);
    SetFrameWidth(layout, 0.2f);
    for (int update = 1; update <= 5; ++update) {
        ResolvePendingLayouts();
        EXPECT_EQ(PendingLayoutCount(), 1u) << "after update " << update;
        EXPECT_EQ(layout.pendingAttempts(), kPendingLayoutAttempts - update);
    }
    ResolvePendingLayouts();
    EXPECT_EQ(PendingLayoutCount(), 0u);
    EXPECT_FALSE(layout.IsRectValid()) << "no height: the bottom stays unset";

    // Setting the height queues the layout again, and now it resolves: bottom is 0.5 - 0.1 = 0.4
    // and right is 0.1 + 0.2 = 0.3.
    SetFrameHeight(layout, 0.1f);
    ResolvePendingLayouts();
    ExpectRect(layout, {0.4f, 0.1f, 0.5f, 0.3f});
    EXPECT_EQ(PendingLayoutCount(), 0u);
}

TEST_F(FrameLayoutTest, ALayoutIsQueuedAheadOfTheLastQueuedLayoutAnchoredToIt) {
    TestLayout x;
    TestLayout a;
    TestLayout b;
    TestLayout other;
    SetFramePoint(a, 0, x, 0, 0, 0, true);
    SetFrameWidth(other, 1.0f);
    SetFramePoint(b, 0, x, 8, 0, 0, true);
    QueueFrameLayout(x, false);
    // Before x is queued the order is a, other, b. Both a and b are anchored to x, but x goes
    // directly ahead of b, the last of them, and so stays behind a.
    EXPECT_EQ(PendingLayoutOrder(), (std::vector<const FrameLayout*>{&a, &other, &x, &b}));

    // The scale is already 1, so this returns early; the explicit queueing after it is what meets
    // a layout already in the queue.
    a.SetScale(1.0f);
    QueueFrameLayout(a, false);
    EXPECT_EQ(PendingLayoutOrder().front(), &a) << "a queued layout keeps its place";
    EXPECT_EQ(a.pendingAttempts(), kPendingLayoutAttempts);
}

TEST_F(FrameLayoutTest, AMovedRectangleQueuesItsDependantsInTheSamePass) {
    TestLayout parent;
    Place(parent, {0.0f, 0.0f, 0.6f, 0.8f});
    TestLayout child;
    SetFramePoint(child, 4, parent, 4, 0.01f, -0.02f, false);
    SetFrameWidth(child, 0.2f);
    SetFrameHeight(child, 0.2f);
    TestLayout grandchild;
    SetFramePoint(grandchild, 0, child, 8, 0, 0, false);
    SetFramePoint(grandchild, 8, child, 8, 0.1f, -0.1f, true);
    ResolvePendingLayouts();
    // The parent's centre is (0.4, 0.3), so the child's is (0.41, 0.28), with 0.1 to each side.
    // The grandchild hangs from the child's bottom-right corner at (0.51, 0.18).
    ExpectRect(child, {0.18f, 0.31f, 0.38f, 0.51f});
    ExpectRect(grandchild, {0.08f, 0.51f, 0.18f, 0.61f});

    // Resizing the parent reaches the grandchild through the child in one pass.
    SetFrameAbsolutePoint(parent, 8, 0.4f, 0.0f, true);
    ResolvePendingLayouts();
    // The parent's right edge went from 0.8 to 0.4, which moves its centre and everything below it
    // left by 0.2; the vertical edges of the result stay the same.
    ExpectRect(child, {0.18f, 0.11f, 0.38f, 0.31f});
    ExpectRect(grandchild, {0.08f, 0.31f, 0.18f, 0.41f});
    EXPECT_EQ(PendingLayoutCount(), 0u);

    // Less than the tolerance on every edge queues nobody.
    parent.SetRect({0.0f, 0.0f, 0.6f, 0.4f + kLayoutTolerance / 4});
    // The right edge differs by a quarter of the tolerance from the stored 0.4, and the width by
    // as much, so no bit is set.
    EXPECT_EQ(PendingLayoutCount(), 0u);
}

TEST_F(FrameLayoutTest, AnchorsToAnOwnSpaceLayoutMeasureFromItsOrigin) {
    TestLayout space;
    space.ownSpace = true;
    Place(space, {0.2f, 0.3f, 0.5f, 0.7f});
    TestLayout inside;
    SetFramePoint(inside, 0, space, 0, 0, 0, false);
    SetFrameWidth(inside, 0.1f);
    SetFrameHeight(inside, 0.1f);
    ASSERT_TRUE(inside.Resolve());
    // Seen from its own origin the space runs from 0 to 0.4 across and from 0 to 0.3 upwards, so
    // its top-left corner is (0, 0.3) and not (0.3, 0.5).
    ExpectRect(inside, {0.2f, 0.0f, 0.3f, 0.1f});
}

TEST_F(FrameLayoutTest, MutualAnchorsEndWhetherOrNotTheyCanResolve) {
    {
        TestLayout a;
        TestLayout b;
        SetFramePoint(a, 0, b, 0, 0, 0, true);
        SetFramePoint(b, 0, a, 0, 0, 0, true);
        // Each anchor needs the other layout's rectangle, and neither exists, so both run out of
        // attempts.
        for (int update = 0; update < 6; ++update) ResolvePendingLayouts();
        EXPECT_EQ(PendingLayoutCount(), 0u) << "neither has a rectangle to start from";
    }
    // Two layouts that keep pushing each other: each pass does bounded work.
    TestLayout a;
    TestLayout b;
    Place(a, {0.0f, 0.0f, 0.1f, 0.1f});
    Place(b, {0.0f, 0.0f, 0.1f, 0.1f});
    SetFramePoint(a, 0, b, 0, 0.01f, 0, false);
    SetFramePoint(a, 8, b, 8, 0.01f, 0, false);
    SetFramePoint(b, 0, a, 0, 0.01f, 0, false);
    SetFramePoint(b, 8, a, 8, 0.01f, 0, true);
    ResolvePendingLayouts();
    // Every resolve puts one layout 0.01 to the right of the other, so the distance travelled
    // counts the resolves: at most the limit for each of the two layouts, plus some room for
    // rounding.
    EXPECT_LE(RectOf(a).left, 2 * kMaxLayoutResolvesPerPass * 0.01f + 1e-4f);
    ClearPendingLayouts();
}

// The anchor reads the layout's own stored rectangle, which does not exist yet, and so gives
// unset. The edges and centres then ask one another, and the guard bits end that recursion.
TEST_F(FrameLayoutTest, TheGuardBitsTurnASelfReferenceIntoUnset) {
    TestLayout layout;
    SetFramePoint(layout, 0, layout, 8, 0, 0, true);
    for (int update = 0; update < 6; ++update) ResolvePendingLayouts();
    EXPECT_EQ(PendingLayoutCount(), 0u);
    EXPECT_TRUE(layout.DependsOn(layout));
}

TEST_F(FrameLayoutTest, DependsOnWalksLongChainsAndCycles) {
    constexpr int kCount = 20000;
    std::vector<std::unique_ptr<TestLayout>> chain;
    chain.push_back(std::make_unique<TestLayout>());
    for (int i = 1; i < kCount; ++i) {
        chain.push_back(std::make_unique<TestLayout>());
        SetFramePoint(*chain[i], 0, *chain[i - 1], 0, 0, 0, false);
    }
    EXPECT_TRUE(chain.back()->DependsOn(*chain.front()));
    EXPECT_FALSE(chain.front()->DependsOn(*chain.back()));
    // Closes the chain into a ring. The search for an unrelated layout now ends just because each
    // layout is visited once.
    SetFramePoint(*chain.front(), 8, *chain.back(), 8, 0, 0, false);
    TestLayout outside;
    EXPECT_FALSE(chain[kCount / 2]->DependsOn(outside));
    // Destroy from the far end so the teardown is one step each.
    while (!chain.empty()) chain.pop_back();
}

TEST_F(FrameLayoutTest, ALongChainFollowsItsHeadInOnePass) {
    constexpr int kCount = 20000;
    std::vector<std::unique_ptr<TestLayout>> chain;
    chain.push_back(std::make_unique<TestLayout>());
    Place(*chain.front(), {0.0f, 0.0f, 0.01f, 0.01f});
    for (int i = 1; i < kCount; ++i) {
        chain.push_back(std::make_unique<TestLayout>());
        SetFramePoint(*chain[i], 0, *chain[i - 1], 0, 0, 0, false);
        SetFramePoint(*chain[i], 8, *chain[i - 1], 8, 0, 0, true);
    }
    ResolvePendingLayouts();
    EXPECT_EQ(PendingLayoutCount(), 0u);
    // The first corner is set without queueing; the second queues the head once for both.
    SetFrameAbsolutePoint(*chain.front(), 0, 0.5f, 0.01f, false);
    SetFrameAbsolutePoint(*chain.front(), 8, 0.51f, 0.0f, true);
    ResolvePendingLayouts();
    // Each link copies both corners of the one before, so the last layout ends up exactly where
    // the head is, 20000 links away.
    ExpectRect(*chain.back(), {0.0f, 0.5f, 0.01f, 0.51f});
    EXPECT_EQ(PendingLayoutCount(), 0u);
    // A target destroyed before its dependant queues that dependant, which must then leave the
    // queue in its own destructor.
    chain.clear();
    EXPECT_EQ(PendingLayoutCount(), 0u);
}

TEST_F(FrameLayoutTest, ADestroyedTargetLeavesNoAnchorBehind) {
    auto target = std::make_unique<TestLayout>();
    Place(*target, {0.1f, 0.1f, 0.2f, 0.2f});
    TestLayout dependant;
    SetFrameAllPoints(dependant, *target, true);
    // Replacing one of the two anchors keeps the dependant registered for the other.
    SetFrameAbsolutePoint(dependant, 0, 0.0f, 0.3f, true);
    ASSERT_EQ(target->dependants().size(), 1u);
    ResolvePendingLayouts();
    // Left and top come from the new absolute corner (0, 0.3), right and bottom still from the
    // target's corner (0.2, 0.1).
    ExpectRect(dependant, {0.1f, 0.0f, 0.3f, 0.2f});

    // Destroying the target removes just the anchor that refers to it; the absolute one stays.
    target.reset();
    EXPECT_EQ(dependant.Anchor(8), nullptr);
    EXPECT_NE(dependant.Anchor(0), nullptr);
    EXPECT_EQ(PendingLayoutOrder(), (std::vector<const FrameLayout*>{&dependant}))
        << "the dependant is queued to resolve again";
    // One more pass runs without the target. A single corner and no size cannot give a rectangle,
    // but the pass must not reach the destroyed layout.
    ResolvePendingLayouts();
}

TEST_F(FrameLayoutTest, ContainsPointIncludesTheEdges) {
    TestLayout layout;
    EXPECT_FALSE(layout.ContainsPoint(0, 0)) << "no rectangle yet";
    Place(layout, {0.1f, 0.2f, 0.3f, 0.4f});
    // Exactly the bottom-left corner, then the top-right one; the last point is 0.01 beyond the
    // right edge.
    EXPECT_TRUE(layout.ContainsPoint(0.2f, 0.1f));
    EXPECT_TRUE(layout.ContainsPoint(0.4f, 0.3f));
    EXPECT_FALSE(layout.ContainsPoint(0.41f, 0.2f));
}

TEST_F(FrameLayoutTest, AScaleChangeInvalidatesAndQueues) {
    TestLayout layout;
    SetFrameAbsolutePoint(layout, 4, 0.4f, 0.3f, false);
    SetFrameWidth(layout, 0.2f);
    SetFrameHeight(layout, 0.1f);
    ResolvePendingLayouts();
    layout.SetScale(2.0f);
    EXPECT_FALSE(layout.IsRectValid());
    ResolvePendingLayouts();
    // The absolute centre (0.4, 0.3) is not scaled, while the size doubles to 0.4 by 0.2 and
    // spreads evenly around it.
    ExpectRect(layout, {0.2f, 0.2f, 0.4f, 0.6f});
}

}  // namespace
}  // namespace tessera
