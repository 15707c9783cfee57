/*
 * Checks tab order, hot keys, focus and the scope stack through the frames' own calls. The fixture
 * puts four frames, A to D, under the root and opens a scope on it, so that the tab stops and hot
 * keys have a place to go. A test that needs another starting point ends that scope first.
 */
#include "ui/frames/focus_scopes.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

class FocusScopeTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        for (const char* name : {"A", "B", "C", "D"}) frames_.push_back(Make(root_.Get(), name, {0, 0, 0.1f, 0.1f}));
        root_->BeginFocusScope();
    }
    std::string Order() const {
        std::string order;
        // NextTabStop wraps at the end, so the walk stops when it meets the first stop again; with
        // no stop at all the string stays empty.
        for (Frame* frame = FirstTabStop(); frame != nullptr;) {
            order += static_cast<testing::TracingFrame*>(frame)->label;
            frame = NextTabStop(*frame);
            if (frame == FirstTabStop()) break;
        }
        return order;
    }
    Frame& F(const int i) { return *frames_[static_cast<std::size_t>(i)]; }
    std::vector<testing::TracingFramePtr> frames_;
};

TEST_F(FocusScopeTest, LinkFramesPutsTheSecondDirectlyAfterTheFirst) {
    struct Case {
        std::vector<int> listed;
        int first;
        int second;
        const char* order;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, 0, 3, "ADBC"},
        {{0, 1, 2, 3}, 3, 0, "DABC"},  // the second comes earlier: the first moves before it
        {{}, 0, 1, "AB"},
        {{0, 2}, 0, 1, "ABC"},
        {{1, 2}, 0, 2, "BAC"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty order; without the restart the frames of the previous
        // case would still be listed.
        root_->EndFocusScope();
        root_->BeginFocusScope();
        for (const int i : c.listed) AddToTabOrder(F(i));
        LinkFrames(F(c.first), F(c.second));
        EXPECT_EQ(Order(), c.order);
        LinkFrames(F(c.first), F(c.second));
        EXPECT_EQ(Order(), c.order) << "a second link changes nothing";
    }
}

TEST_F(FocusScopeTest, TabStopsWrapAndSkipHiddenFrames) {
    for (int i = 0; i < 4; ++i) AddToTabOrder(F(i));
    EXPECT_EQ(NextTabStop(F(3)), &F(0));
    EXPECT_EQ(PrevTabStop(F(0)), &F(3));
    F(1).Hide();
    EXPECT_EQ(NextTabStop(F(0)), &F(2));
    // The index counts from 1 and hidden B keeps its place, so C stays at 3 although the walk
    // passes over B.
    EXPECT_EQ(F(2).focusLinks().tabIndex, 3);
}

TEST_F(FocusScopeTest, ATakenOverHotKeyIsNotGivenBack) {
    BindHotKey(&F(0), 'K');
    BindHotKey(&F(1), 'K');
    EXPECT_EQ(LookupHotKey('K'), &F(1));
    UnbindHotKey(F(1));
    EXPECT_EQ(LookupHotKey('K'), nullptr);
    EXPECT_EQ(F(0).focusLinks().hotKey, 'K') << "the old frame keeps its code but is not found";
}

TEST_F(FocusScopeTest, PushingDropsTheFocusAndAClosedOwnerPopsItsScope) {
    AddToTabOrder(F(0));
    // The scope from SetUp leaves the stack first, so the depths below count two pushes: 1 for the
    // root, 2 with F(1).
    root_->EndFocusScope();
    root_->PushFocusScope();
    SetFocus(&F(0), true, 0, nullptr);
    ASSERT_EQ(GetFocusFrame(), &F(0));
    F(1).BeginFocusScope();
    EXPECT_EQ(GetFocusFrame(), nullptr);
    EXPECT_EQ(FocusScopeDepth(), 2u);
    F(1).Close(true);
    EXPECT_EQ(FocusScopeDepth(), 1u);
    F(2).PopFocusScope();
    EXPECT_EQ(FocusScopeDepth(), 1u) << "a frame that never pushed pops nothing";
    root_->PopFocusScope();
    EXPECT_EQ(FocusScopeDepth(), 0u);
    EXPECT_EQ(root_->focusLinks().ownTabs.size(), 1u) << "the tab order went back to its owner";
    // A pop at depth 0 is allowed, and without a scope there is no first tab stop.
    PopFocusScope(nullptr, nullptr);
    EXPECT_EQ(FirstTabStop(), nullptr);
}

}  // namespace
}  // namespace tessera
