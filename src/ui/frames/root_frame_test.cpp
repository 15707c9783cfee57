/*
 * Checks the root frame together with the state that frames share: the current root, the queued
 * layouts, the message pool and the parentless frames. The fixture activates a new root for each
 * test and resolves its layout, so its rectangle can be read at once. The teardown then clears the
 * shared state, so that one test's frames, input and messages do not reach the next. A test that
 * makes further frames has to resolve the layouts again before it reads their rectangles.
 */
#include "ui/frames/root_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"
#include "ui/frames/frame_tree.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class RootFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = RefPtr<RootFrame>::Adopt(RootFrame::Create());
        root_->Activate();
        root_->SetAsRoot(true);
        ResolvePendingLayouts();
    }
    void TearDown() override {
        // The current-root role ends before the reference is dropped, so the role is not left
        // naming a root this test has let go.
        ClearCurrentRootFrame();
        root_ = nullptr;
        ClearPendingLayouts();
        CloseAllFrames();
        ResetFrameInput();
        ResetFrameUpdate();
        MessageFrame::FreeMessagePool();
    }
    RefPtr<RootFrame> root_;
};

// Counts the ticks and keeps the last elapsed time. The cast is unchecked, so this listener may be
// registered for kRootTickEvent only.
struct TickCounter : platform::objects::EventListener {
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        ++count;
        elapsed = static_cast<RootTickEvent*>(event)->elapsedSeconds;
        return 1;
    }
    int count = 0;
    float elapsed = 0.0f;
};

TEST_F(RootFrameTest, CoversTheScreenAndIsTheCurrentRoot) {
    UIRect rect;
    ASSERT_TRUE(root_->GetRect(rect));
    EXPECT_EQ(rect, (UIRect{0.0f, 0.0f, kInterfaceHeight, kInterfaceWidth}));
    EXPECT_EQ(GetCurrentRootFrameObject(), root_.Get());
    EXPECT_TRUE(root_->style() & kFrameStyleClipsChildren);
    EXPECT_TRUE(root_->HasStateBits(kLayoutWholeRectHits));
}

TEST_F(RootFrameTest, TheMessagesOnTheScreenPassToTheNextRoot) {
    root_->GetMessageFrame()->AddMessage("Game saved", 5.0f, nullptr, 0xFFFFFFFFu, false);
    root_->Detach();
    // Detach has moved the one message into the pool, which belongs to the class and not to a
    // frame, so it outlives the old root's message frame.
    EXPECT_EQ(MessageFrame::MessagePoolSize(), 1u);
    const auto next = RefPtr<RootFrame>::Adopt(RootFrame::Create());
    next->Activate();
    EXPECT_EQ(next->GetMessageFrame()->DisplayedTexts(), std::vector<std::string>{"Game saved"});
    // Making the new message frame took the message out of the pool, so a later root would not
    // show it a second time.
    EXPECT_EQ(MessageFrame::MessagePoolSize(), 0u);
    // The fixture knows only root_, so this second root is detached by the test itself.
    next->Detach();
}

TEST_F(RootFrameTest, LayersAppearOnlyWhenAskedAndOnce) {
    for (int index = 0; index < kRootLayerCount; ++index) EXPECT_EQ(root_->GetLayer(index, false), nullptr);
    EXPECT_TRUE(root_->children().empty());
    LayerFrame* const layer = root_->GetLayer(2, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(root_->GetLayer(2, true), layer);
    EXPECT_EQ(root_->children().size(), 1u);
    EXPECT_EQ(layer->orderValue(), kRootLayerOrders[2]);
    EXPECT_TRUE(layer->style() & kFrameStyleMouseTransparent);
    // The indices 4 and -1 lie just outside 0 to 3, so no layer is made even though creation is
    // asked for.
    EXPECT_EQ(root_->GetLayer(4, true), nullptr);
    EXPECT_EQ(root_->GetLayer(-1, true), nullptr);

    // The layer was made after the fixture had resolved the layouts, so they are resolved again
    // before its rectangle is read.
    ResolvePendingLayouts();
    UIRect rootRect, layerRect;
    ASSERT_TRUE(root_->GetRect(rootRect));
    ASSERT_TRUE(layer->GetRect(layerRect));
    EXPECT_EQ(layerRect, rootRect);
}

TEST_F(RootFrameTest, ALayerAdoptsAFrameOnceAndReleasesOnlyWhatItAdopted) {
    LayerFrame* const layer = root_->GetLayer(0, true);
    const auto tip = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    const auto stranger = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(nullptr, 0, 0));
    // Taken while both frames are still parentless. The last check expects the same number, which
    // shows that a released frame is listed again, and only once.
    const std::size_t parentless = ParentlessFrameCount();

    layer->AdoptFrame(*tip);
    // Adopting the same frame again must add neither a second entry nor a second child.
    layer->AdoptFrame(*tip);
    EXPECT_EQ(layer->AdoptedCount(), 1u);
    EXPECT_EQ(tip->parent(), layer);
    EXPECT_EQ(layer->children().size(), 1u);

    // This frame was never adopted, so releasing it must leave both the layer's count and the
    // frame's parent alone.
    layer->ReleaseFrame(*stranger);
    EXPECT_EQ(layer->AdoptedCount(), 1u);
    EXPECT_EQ(stranger->parent(), nullptr);

    layer->ReleaseFrame(*tip);
    EXPECT_EQ(layer->AdoptedCount(), 0u);
    EXPECT_EQ(tip->parent(), nullptr);
    EXPECT_TRUE(layer->children().empty());
    EXPECT_TRUE(IsParentlessFrame(*tip));
    EXPECT_EQ(ParentlessFrameCount(), parentless);
}

TEST_F(RootFrameTest, DetachEndsTheRootRoleAndDropsTheExtras) {
    // The extra reference keeps the layer alive past Detach, so the null expected below shows that
    // the root emptied its own slot.
    RefPtr<LayerFrame> layer(root_->GetLayer(1, true));
    ASSERT_NE(root_->GetModelFrame(true), nullptr);
    MessageFrame* const messages = root_->GetMessageFrame();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(root_->GetMessageFrame(), messages);
    EXPECT_EQ(messages->orderValue(), kRootMessageOrder);
    EXPECT_TRUE(messages->style() & kFrameStyleMouseTransparent);
    root_->Detach();
    EXPECT_EQ(GetCurrentRootFrameObject(), nullptr);
    // Asked without creation, because a true here would make a new layer and hide whether the old
    // one was dropped.
    EXPECT_EQ(root_->GetLayer(1, false), nullptr);
    EXPECT_EQ(root_->GetModelFrame(false), nullptr);
}

TEST_F(RootFrameTest, TheTickIsFiredOnlyWhileAHandlerIsRegistered) {
    TickCounter counter;
    UpdateFrames(0.25f);
    EXPECT_EQ(counter.count, 0);
    root_->RegisterHandler(kRootTickEvent, &counter, 0);
    UpdateFrames(0.25f);
    EXPECT_EQ(counter.count, 1);
    EXPECT_FLOAT_EQ(counter.elapsed, 0.25f);
    // With the listener removed, the third pass leaves the count at 1. It also takes the local
    // counter out of the table before it goes out of scope.
    platform::objects::GetSubscriptionTable().Remove(root_.Get(), kRootTickEvent, &counter);
    UpdateFrames(0.25f);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(RootFrameTest, TheCursorModelFrameIsAboveEverythingAndMouseTransparent) {
    RootModelFrame* const cursor = root_->GetModelFrame(true);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(root_->GetModelFrame(false), cursor);
    EXPECT_EQ(cursor->orderValue(), kRootModelOrder);
    EXPECT_TRUE(cursor->style() & kFrameStyleMouseTransparent);
    // Without a model there is nothing to place.
    EXPECT_FALSE(cursor->PreDraw(0.0f, 0.0f, UIRect{}));
}

// Runs without the fixture, so there is no root at all, and ShowCursorModel has to return before
// it asks for a model frame.
TEST(RootFrameCursor, NothingHappensWithoutACurrentRoot) {
    ClearCurrentRootFrame();
    ShowCursorModel(nullptr);
    EXPECT_EQ(GetCurrentRootFrameObject(), nullptr);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(RootFrameTest, ATooltipShowsOnTheFirstLayerWhileTheMouseIsOverItsFrame) {
    const auto owner = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(root_.Get(), 0, 0));
    const auto tip = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(owner.Get(), 0, 0));
    owner->SetTooltip(tip.Get());
    EXPECT_FALSE(tip->IsVisible());
    owner->OnMouseEnter();
    // Asked without creation: the layer must already exist, made when the mouse entered the owner.
    LayerFrame* const layer = root_->GetLayer(0, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsAdopted(*tip));
    EXPECT_EQ(tip->parent(), layer);
    EXPECT_TRUE(tip->IsVisible());
    owner->OnMouseLeave();
    EXPECT_FALSE(layer->IsAdopted(*tip));
    // The tip returns to the owner it had before the layer adopted it, instead of becoming
    // parentless.
    EXPECT_EQ(tip->parent(), owner.Get());
    EXPECT_FALSE(tip->IsVisible());
}

}  // namespace
}  // namespace tessera
