/*
 * Checks the path from definition text to a live frame tree: which names make nothing, how anchors
 * and name contexts resolve, when focus links are made and what a refusal leaves behind. The tests
 * load definitions, build them mostly through Build under root_, and then inspect the frame, its
 * parent or the name registry. Frames that serve as anchor targets are built before the frames
 * that refer to them.
 */
#include "ui/frames/frame_from_definition.h"

#include <gtest/gtest.h>

#include "base/message_log.h"
#include "ui/frames/definition_frames_test_support.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/named_layouts.h"

namespace tessera {
namespace {

// Refuses when the value from its creator record is 7 and accepts any other, so one class covers
// both outcomes.
class RefusingFrame : public LayoutFrame {
  public:
    using LayoutFrame::LayoutFrame;
    bool LoadFromDefinition(std::int32_t, std::uint32_t value) override { return value != 7; }
};
// Follows the creators' contract: one reference for the caller, handed over as a Frame pointer.
void* MakeRefusing(void* const parent, const std::int32_t id, const std::int32_t order) {
    auto* const frame = new RefusingFrame(static_cast<Frame*>(parent), id, order);
    frame->AddRef();
    return static_cast<Frame*>(frame);
}

class FramesFromDefinitions : public testing::DefinitionFramesFixture<testing::FrameFixture> {
  protected:
    LayoutFramePtr Build(const char* name, const std::int32_t context = 0) {
        return CreateFrameFromDefinition(name, root_.Get(), 0, context);
    }
    // Counts the points that have an anchor, so a test can show that no extra ones were set.
    static int AnchorCount(const FrameLayout& layout) {
        int count = 0;
        for (int point = 0; point < kFramePointCount; ++point) count += layout.Anchor(point) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(FramesFromDefinitions, UnknownNamesAndDefinitionsThatAreNotFramesMakeNothing) {
    Load("Define \"Layered\" \"Look\" { }\nDefine \"Frame\" \"Plain\" { }\n");
    // Compared again after the failed builds, to show that they left no name registered.
    const std::size_t named = NamedFrameCount();
    EXPECT_EQ(Build("Missing"), nullptr);
    EXPECT_EQ(Build("Look"), nullptr);
    EXPECT_EQ(Build(nullptr), nullptr);
    EXPECT_EQ(NamedFrameCount(), named);
    EXPECT_NE(Build("Plain"), nullptr);
}

TEST_F(FramesFromDefinitions, AnchorsAllPointsAndSizeAreAppliedAsWritten) {
    Load("Define \"Frame\" \"Loose\" { Width 0.1, }\n"
         "Define \"Frame\" \"Filled\" { AllPoints, }\n"
         "Define \"Frame\" \"Both\" { AllPoints, Anchor North, \"Filled\", South, 0.01, 0.02, }\n");
    const LayoutFramePtr loose = Build("Loose");
    ASSERT_NE(loose, nullptr);
    // A width alone sets no anchor.
    EXPECT_EQ(AnchorCount(*loose), 0);
    const LayoutFramePtr filled = Build("Filled");
    ASSERT_NE(filled, nullptr);
    EXPECT_NE(filled->Anchor(0), nullptr);
    EXPECT_NE(filled->Anchor(8), nullptr);
    // Anchors given: the all-points mark is not used.
    const LayoutFramePtr both = Build("Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(AnchorCount(*both), 1);
    ASSERT_NE(both->Anchor(1), nullptr);
    EXPECT_EQ(both->Anchor(1)->GetRelativeTo(), static_cast<FrameLayout*>(filled.Get()));
}

TEST_F(FramesFromDefinitions, NamesRegisterInTheCallersContextWhileTargetsResolveInTheScopedOne) {
    Load("Define \"Frame\" \"Target\" { }\n"
         "Define \"Frame\" \"Global\" { Anchor Centre, \"Target\", Centre, 0, 0, }\n"
         "Define \"Frame\" \"Scoped\" { LocalNames, Anchor Centre, \"Target\", Centre, 0, 0, }\n");
    // Two frames share the name "Target", one in context 0 and one in context 5. Both later frames
    // are built in context 5, yet "Global" finds its target in 0, while LocalNames makes "Scoped"
    // find the one in 5.
    const LayoutFramePtr inZero = Build("Target", 0);
    const LayoutFramePtr inFive = Build("Target", 5);
    const LayoutFramePtr global = Build("Global", 5);
    const LayoutFramePtr scoped = Build("Scoped", 5);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(scoped, nullptr);
    EXPECT_EQ(GetFrameByName("Global", 5), global.Get());
    EXPECT_EQ(GetFrameByName("Global", 0), nullptr);
    EXPECT_EQ(global->Anchor(4)->GetRelativeTo(), static_cast<FrameLayout*>(inZero.Get()));
    EXPECT_EQ(scoped->Anchor(4)->GetRelativeTo(), static_cast<FrameLayout*>(inFive.Get()));
}

TEST_F(FramesFromDefinitions, AnAnchorTargetMayBeANamedLayoutObject) {
    FrameLayout slot;
    NamedLayoutObjects::Register(3, "Slot", &slot, 0);
    Load("Define \"Frame\" \"Docked\" { Anchor Centre, \"Slot\", Centre, 0, 0, }\n");
    const LayoutFramePtr docked = Build("Docked");
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(docked->Anchor(4), nullptr);
    EXPECT_EQ(docked->Anchor(4)->GetRelativeTo(), &slot);
    // The slot is a local object, but root_ still holds the docked frame after the test. Its
    // anchors must go before the slot does, or the frame would keep a dangling target.
    ClearFramePoints(*docked, false);
}

TEST_F(FramesFromDefinitions, ChildrenAreBuiltUnderTheirParentAndAMissingTargetIsOnlySkipped) {
    // "Inner" has one anchor to an unknown name and one to its parent. The second resolves because
    // the parent's name is registered before its children are built, leaving one anchor in all.
    Load("Define \"Frame\" \"Dialog\" {\n"
         "  Define \"Frame\" \"Inner\" { Anchor Centre, \"Nowhere\", Centre, 0, 0, Anchor North, \"Dialog\", North, 0, 0, }\n"
         "  Define \"Layered\" \"Look\" { }\n"
         "}\n");
    const LayoutFramePtr dialog = Build("Dialog");
    ASSERT_NE(dialog, nullptr);
    // Only "Inner" counts: the "Layered" child is not a frame definition.
    ASSERT_EQ(dialog->children().size(), 1u);
    auto* const inner = dynamic_cast<LayoutFrame*>(GetFrameByName("Inner", 0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parent(), dialog.Get());
    EXPECT_EQ(AnchorCount(*inner), 1);
}

TEST_F(FramesFromDefinitions, ALinkToALaterSiblingResolvesOnceItExists) {
    // "Third" does not exist when "First" is built, so the link has to wait. "Second" stands
    // between them, so that reaching "Third" shows the link and not sibling order.
    Load("Define \"Frame\" \"Form\" { FocusGroup,\n"
         "  Define \"Frame\" \"First\" { FocusCycle, NextFocus \"Third\", }\n"
         "  Define \"Frame\" \"Second\" { FocusCycle, }\n"
         "  Define \"Frame\" \"Third\" { FocusCycle, }\n"
         "}\n");
    const LayoutFramePtr form = Build("Form");
    ASSERT_NE(form, nullptr);
    // Building leaves no focus scope open; the form pushes its own when asked.
    EXPECT_EQ(FocusScopeDepth(), 0u);
    form->PushFocusScope();
    EXPECT_EQ(NextTabStop(*GetFrameByName("First", 0)), GetFrameByName("Third", 0));
    form->PopFocusScope();
}

TEST_F(FramesFromDefinitions, ARefusedFrameIsDiscardedAndItsParentStays) {
    // The last number of each record reaches LoadFromDefinition: 7 refuses and 1 accepts.
    const CreatorRecord records[] = {{"Refused", MakeRefusing, 7}, {"Accepted", MakeRefusing, 1}, {"Lonely", MakeRefusing, 7}};
    ASSERT_TRUE(RegisterFrameCreators(records, 3));
    Load("Define \"Frame\" \"Holder\" { Define \"Frame\" \"Refused\" { } Define \"Frame\" \"Accepted\" { } }\n"
         "Define \"Frame\" \"Lonely\" { }\n");
    const LayoutFramePtr holder = Build("Holder");
    ASSERT_NE(holder, nullptr);
    // The refused child is gone from its parent's children, while its accepted sibling stays.
    ASSERT_EQ(holder->children().size(), 1u);
    EXPECT_NE(dynamic_cast<RefusingFrame*>(holder->children()[0].Get()), nullptr);
    EXPECT_EQ(GetFrameByName("Refused", 0), nullptr);
    // The same refusal without a parent and in another context: the caller gets null.
    EXPECT_EQ(CreateFrameFromDefinition("Lonely", nullptr, 0, 3), nullptr);
}

}  // namespace
}  // namespace tessera
