/*
 * Checks the layout frame's rectangle rules, state bits, scaling and cursor confinement on small
 * frame trees under the fixture's root. Rectangles are given as bottom, left, top, right in
 * interface units, and the root's right edge lies at 0.8. Changes to points or scale only queue a
 * layout, so tests that need the new rectangle call ResolvePendingLayouts first.
 */
#include "ui/frames/layout_frame.h"

#include <gtest/gtest.h>

#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

class LayoutFrameTest : public testing::FrameFixture {};

TEST_F(LayoutFrameTest, RectanglesAreFittedToTheRoot) {
    struct Case {
        const char* what;
        UIRect rect;
        bool keepInside;
        bool valid;
        UIRect expected;
    };
    // The second and third cases share one rectangle that passes the right edge by 0.05. Without
    // the state bit its right side is cut to 0.8 and it gets narrower; with the bit it moves left
    // by 0.05, to 0.7 and 0.8, and keeps its width of 0.1.
    const Case cases[] = {
        {"inside", {0.1f, 0.1f, 0.2f, 0.2f}, false, true, {0.1f, 0.1f, 0.2f, 0.2f}},
        {"clipped", {0.1f, 0.75f, 0.2f, 0.85f}, false, true, {0.1f, 0.75f, 0.2f, 0.8f}},
        {"moved flush right", {0.1f, 0.75f, 0.2f, 0.85f}, true, true, {0.1f, 0.7f, 0.2f, 0.8f}},
        {"moved up", {-0.05f, 0.1f, 0.05f, 0.2f}, true, true, {0.0f, 0.1f, 0.1f, 0.2f}},
        {"wholly outside", {0.1f, 0.9f, 0.2f, 1.0f}, false, false, {}},
    };
    for (const Case& c : cases) {
        const auto frame = testing::TracingFramePtr::Adopt(new testing::TracingFrame(root_.Get(), c.what, 0));
        // Adopt counts no reference of its own, so the AddRef below supplies the one that this
        // pointer gives back.
        frame->AddRef();
        if (c.keepInside) frame->SetStateBits(kLayoutKeepInsideRoot);
        // FitToRoot changes the rectangle in place, so it works on a copy and SetRect still gets
        // the unfitted one.
        UIRect rect = c.rect;
        EXPECT_EQ(frame->FitToRoot(rect), c.valid) << c.what;
        EXPECT_EQ(frame->SetRect(c.rect), c.valid) << c.what;
        if (!c.valid) {
            EXPECT_FALSE(frame->IsRectValid()) << c.what;
            continue;
        }
        ASSERT_TRUE(frame->GetRect(rect)) << c.what;
        EXPECT_NEAR(rect.bottom, c.expected.bottom, 1e-6f) << c.what;
        EXPECT_NEAR(rect.left, c.expected.left, 1e-6f) << c.what;
        EXPECT_NEAR(rect.top, c.expected.top, 1e-6f) << c.what;
        EXPECT_NEAR(rect.right, c.expected.right, 1e-6f) << c.what;
    }
}

TEST_F(LayoutFrameTest, AFrameInsideAnOwnSpaceIsNeverFitted) {
    const auto space = Make(root_.Get(), "space", {0.1f, 0.1f, 0.2f, 0.2f});
    space->SetOwnStyle(kFrameStyleOwnSpace);
    space->AddStyle(kFrameStyleOwnSpace);
    const auto inner = testing::TracingFramePtr::Adopt(new testing::TracingFrame(space.Get(), "inner", 0));
    inner->AddRef();
    // This lies wholly outside the root, so a fitted frame would refuse it and become invalid.
    const UIRect far{2.0f, 2.0f, 3.0f, 3.0f};
    EXPECT_TRUE(inner->SetRect(far));
    UIRect rect;
    ASSERT_TRUE(inner->GetRect(rect));
    EXPECT_EQ(rect, far);
    // The point is (y, x). Only the space's bottom left corner at 0.1, 0.1 is added, giving 0.11
    // and 0.12; the inner frame's own position at 2, 2 plays no part.
    float point[2] = {0.01f, 0.02f};
    EXPECT_TRUE(inner->MapPointToParent(point)) << "the walk stops at the own space";
    EXPECT_NEAR(point[0], 0.11f, 1e-6f);
    EXPECT_NEAR(point[1], 0.12f, 1e-6f);
}

TEST_F(LayoutFrameTest, StateBitsKeepTheirForcedBitsAndPreDrawNeedsAValidRectangle) {
    const auto frame = testing::TracingFramePtr::Adopt(new testing::TracingFrame(root_.Get(), "f", 0));
    frame->AddRef();
    frame->SetForcedStateBits(kLayoutWholeRectHits);
    // Clearing removes both bits and then puts the forced ones back, so 0x02 survives a call that
    // names it.
    frame->ClearStateBits(kLayoutWholeRectHits | kLayoutKeepInsideRoot);
    EXPECT_TRUE(frame->HasStateBits(kLayoutWholeRectHits));
    const UIRect clip{0.1f, 0.1f, 0.2f, 0.2f};
    // No rectangle has been set yet, so PreDraw must fail before it stores the depth or the clip.
    EXPECT_FALSE(frame->PreDraw(0.0f, -0.5f, clip));
    EXPECT_EQ(frame->storedDepth(), 0.0f) << "an invalid rectangle stores nothing";
    ASSERT_TRUE(frame->SetRect(clip));
    EXPECT_TRUE(frame->PreDraw(0.0f, -0.5f, clip));
    EXPECT_EQ(frame->storedDepth(), -0.5f);
    EXPECT_EQ(frame->storedClip(), clip);
}

TEST_F(LayoutFrameTest, AScaleChangeReachesEveryDescendantOnce) {
    const auto parent = Make(root_.Get(), "parent", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto child = Make(parent.Get(), "child", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto grandchild = Make(child.Get(), "grandchild", {0.1f, 0.1f, 0.2f, 0.2f});
    parent->SetScale(2.0f);
    EXPECT_EQ(grandchild->scale(), 2.0f);
    EXPECT_FALSE(grandchild->IsRectValid()) << "queued again";
    // The rectangles have to be valid again here, or the last check could not tell an ignored
    // change from one still waiting.
    ResolvePendingLayouts();
    parent->SetScale(2.0f + kLayoutTolerance / 2);
    EXPECT_TRUE(grandchild->IsRectValid()) << "a change within the tolerance does nothing";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(LayoutFrameTest, AConfinedCursorFollowsTheRectangleUntilTheLayoutGoes) {
    namespace app = platform::app;
    auto owned = std::make_unique<app::HeadlessWindowSystem>();
    // The window system is handed over below, so this plain pointer is good only until another
    // system is set at the end.
    app::HeadlessWindowSystem* const system = owned.get();
    app::SetWindowSystem(std::move(owned));
    const app::WindowHandle window = system->CreateWindow({.width = 800, .height = 600});
    app::SetAppWindow(window);
    const auto frame = Make(root_.Get(), "f", {0.0f, 0.0f, 0.3f, 0.4f});
    // Drops the calls made during setup, so the list compared below holds only those that follow.
    system->ClearCalls();
    frame->ConfineCursor(true);
    // Point 8 is the bottom right corner, so the right edge goes from 0.4 to 0.8 while the bottom
    // stays at 0.
    SetFrameAbsolutePoint(*frame, 8, 0.8f, 0.0f, true);
    ResolvePendingLayouts();
    frame->Detach();
    EXPECT_FALSE(frame->cursorConfined());
    // Screen pixels of the client area, which the headless system puts at (100, 100).
    EXPECT_EQ(system->Calls(), (std::vector<std::string>{"ClipCursor(100, 400, 500, 700)", "ClipCursor(100, 400, 900, 700)",
                                                         "ClipCursor(none)"}));
    // The window and the window system are shared by the whole process, so both are reset for the
    // tests that follow.
    app::SetAppWindow(nullptr);
    app::SetWindowSystem(nullptr);
}

}  // namespace
}  // namespace tessera
