/*
 * Checks frame ordering, visibility, inheritance, closing and events through a subclass that
 * writes its notifications to one shared log, so a test can compare the exact order of calls and
 * not only the final state. Destructors write to that log too, which makes the moment of
 * destruction visible. Closing a frame puts a reference on the deferred list, and
 * DrainDeferredReleases gives it up, so tests look at the log on both sides of the drain.
 */
#include "ui/frames/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/frames/frame_font.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A frame that logs its notifications under its name.
class LoggingFrame final : public Frame {
  public:
    // The private constructor makes this the way to create a logging frame; the handle returned
    // owns one reference, besides the one a parent holds.
    static RefPtr<LoggingFrame> Make(Frame* parent, std::string name, const std::int32_t order = 0) {
        return RefPtr<LoggingFrame>::Adopt(new LoggingFrame(parent, std::move(name), order));
    }
    void OnShow() override { Log().push_back(name_ + " show"); }
    void OnHide() override { Log().push_back(name_ + " hide"); }
    void OnClose() override { Log().push_back(name_ + " close"); }
    void OnAlphaChanged() override { Log().push_back(name_ + " alpha"); }
    // The base handler still runs, so logging does not replace what Frame does on leave; the other
    // overrides only log.
    void OnMouseLeave() override {
        Log().push_back(name_ + " leave");
        Frame::OnMouseLeave();
    }
    const std::string& name() const { return name_; }

  private:
    LoggingFrame(Frame* parent, std::string name, const std::int32_t order)
        : Frame(parent, 0, order), name_(std::move(name)) {
        // This is the reference that Adopt in Make takes over without adding its own.
        AddRef();
    }
    ~LoggingFrame() override { Log().push_back(name_ + " destroyed"); }
    std::string name_;
};

// A font with a settable height. One test also uses it as a cursor object, where only its identity
// counts.
class FixedFont final : public FrameFont {
  public:
    explicit FixedFont(const float height) : height_(height) {}
    float HeightUI() const override { return height_; }

  private:
    float height_;
};

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { Log().clear(); }
    void TearDown() override {
        // Closing comes before the clear because it logs close and destroyed lines that would
        // otherwise reach the next test.
        CloseAllFrames();
        Log().clear();
    }

    // The cast holds only while the parent's children are all LoggingFrame objects.
    static std::vector<std::string> Names(const Frame& parent) {
        std::vector<std::string> names;
        for (const FramePtr& child : parent.children()) {
            names.push_back(static_cast<const LoggingFrame&>(*child).name());
        }
        return names;
    }
};

TEST_F(FrameTest, ChildrenAreOrderedByValueAndEqualValuesKeepTheirInsertionOrder) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    EXPECT_TRUE(IsParentlessFrame(*root));
    const auto a = LoggingFrame::Make(root.Get(), "a", 5);
    const auto b = LoggingFrame::Make(root.Get(), "b", 5);
    const auto c = LoggingFrame::Make(root.Get(), "c", 1);
    // c was added last but has order 1, so it precedes a and b, which share order 5 and stay in
    // the order they were added.
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"c", "a", "b"}));
    const std::int32_t references = a->RefCount();
    root->AddChild(*a);
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(a->RefCount(), references) << "a second add takes no reference";

    const auto other = LoggingFrame::Make(nullptr, "other");
    c->SetParent(other.Get(), true, true);
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c->parent(), other.Get());
}

TEST_F(FrameTest, AChildCreatedUnderAHiddenParentStartsParentHidden) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    root->Hide();
    const auto child = LoggingFrame::Make(root.Get(), "child");
    // The whole flag word is compared, which shows that the child's own hidden flag is not set.
    // That is why showing the root alone makes it visible.
    EXPECT_EQ(child->flags(), kFrameParentHidden | kFrameViewportValid | kFrameClipValid);
    EXPECT_FALSE(child->IsVisible());
    root->Show();
    EXPECT_TRUE(child->IsVisible());
}

TEST_F(FrameTest, VisibilityFollowsTheAncestorsAndNotifiesOnlyRealChanges) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    const auto middle = LoggingFrame::Make(root.Get(), "middle");
    const auto leaf = LoggingFrame::Make(middle.Get(), "leaf");
    root->Hide();
    // Hiding notifies the descendants before the frame itself: middle, leaf, then root.
    EXPECT_EQ(Log(), (std::vector<std::string>{"middle hide", "leaf hide", "root hide"}));
    EXPECT_TRUE((leaf->flags() & kFrameParentHidden) != 0);

    // Hidden under a hidden parent: the flag only.
    Log().clear();
    middle->Hide();
    EXPECT_TRUE(Log().empty());
    root->Show();
    // The root's show clears the parent-hidden flag of middle but goes no deeper, since middle is
    // hidden in its own right; neither middle nor leaf is notified.
    EXPECT_EQ(Log(), (std::vector<std::string>{"root show"}));
    EXPECT_EQ(middle->flags() & kFrameParentHidden, 0u);
    EXPECT_NE(leaf->flags() & kFrameParentHidden, 0u) << "the still hidden middle keeps its children hidden";

    Log().clear();
    middle->Show();
    // Showing runs the other way round from hiding: the frame first, then its children.
    EXPECT_EQ(Log(), (std::vector<std::string>{"middle show", "leaf show"}));
}

TEST_F(FrameTest, AnUnchangedAlphaStopsAtTheFrame) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    const auto child = LoggingFrame::Make(root.Get(), "child");
    child->SetAlpha(100, false);
    Log().clear();
    // The root's alpha is 255 already, so without the second argument the call ends there and the
    // child keeps 100. Passing true pushes the value down regardless, and the child goes from 100
    // to 255.
    root->SetAlpha(255, false);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(child->alpha(), 100);
    root->SetAlpha(255, true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root alpha", "child alpha"}));
    EXPECT_EQ(child->alpha(), 255);
}

TEST_F(FrameTest, FontsAndHeightsAreInherited) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    const auto child = LoggingFrame::Make(root.Get(), "child");
    EXPECT_EQ(child->GetFontHeight(), kDefaultFontHeightUI);
    EXPECT_EQ(child->GetFont(), nullptr);
    // The child has neither font nor height of its own, so it takes the root's font and 0.02 from
    // it; once it has its own height, 0.03 wins over the inherited one.
    const RefPtr<FixedFont> font(new FixedFont(0.02f));
    root->SetFontObject(font.Get());
    EXPECT_EQ(child->GetFont(), font.Get());
    EXPECT_EQ(child->GetFontHeight(), 0.02f) << "the nearest font's height";
    child->SetFontHeight(0.03f);
    EXPECT_EQ(child->GetFontHeight(), 0.03f);

    const RefPtr<FixedFont> cursor(new FixedFont(0.0f));
    EXPECT_EQ(child->GetCursorModel(), nullptr);
    root->SetCursorModel(cursor.Get());
    EXPECT_EQ(child->GetCursorModel(), cursor.Get());
}

TEST_F(FrameTest, ClosingAParentClosesEveryDescendantOnceAndReleasesAfterTheUpdate) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    {
        const auto child = LoggingFrame::Make(root.Get(), "child");
        // The returned handle is dropped at the end of the statement, leaving the parent's child
        // list to keep the frame alive. The same goes for "second", and for "child" once the block
        // ends.
        LoggingFrame::Make(child.Get(), "grandchild");
        LoggingFrame::Make(root.Get(), "second", 1);
    }
    root->Close(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root close", "child close", "grandchild close", "second close"}));
    EXPECT_TRUE(root->children().empty());
    EXPECT_FALSE(IsParentlessFrame(*root));
    // One deferred reference for each closed frame: root, child, grandchild and second. The drain
    // destroys three of them, as the local handle still holds root.
    EXPECT_EQ(DeferredReleaseCount(), 4u);
    Log().clear();
    DrainDeferredReleases();
    EXPECT_EQ(Log().size(), 3u) << "the three frames nobody else holds are destroyed";
    EXPECT_EQ(root->RefCount(), 1);
}

TEST_F(FrameTest, AClosedFrameStaysAliveUntilTheNextDrain) {
    LoggingFrame* raw = nullptr;
    {
        const auto frame = LoggingFrame::Make(nullptr, "alone");
        raw = frame.Get();
        frame->Close(true);
    }
    // The raw pointer may be read here only because the deferred reference keeps the frame alive.
    // After the drain it dangles, so the last check reads the log instead.
    EXPECT_EQ(raw->RefCount(), 1) << "held by the deferred list only";
    EXPECT_TRUE(Log() == (std::vector<std::string>{"alone close"}));
    DrainDeferredReleases();
    EXPECT_EQ(Log().back(), "alone destroyed");
}

TEST_F(FrameTest, ClosingAHoveredFrameLeavesItOnceAndClosesItsTooltip) {
    const auto root = LoggingFrame::Make(nullptr, "root");
    const auto tip = LoggingFrame::Make(root.Get(), "tip");
    root->SetTooltip(tip.Get());
    EXPECT_FALSE(tip->IsVisible()) << "a tooltip waits hidden";
    EXPECT_NE(tip->style() & kFrameStyleMouseTransparent, 0u);
    // No input pass runs in this test, so the hovered role and the enter call are made by hand.
    GetFrameRoles().hovered = root.Get();
    root->OnMouseEnter();
    EXPECT_TRUE(tip->IsVisible());
    Log().clear();
    root->Close(true);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "root leave"), 1);
    // The tip was made as a child of root and is its tooltip as well, so the count guards against
    // closing it once by each route.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "tip close"), 1);
    EXPECT_EQ(GetFrameRoles().hovered, nullptr);
    EXPECT_EQ(root->tooltip(), nullptr);
}

// Handlers registered on a frame hear the events it fires; children pass theirs up.
class Recorder final : public platform::objects::EventListener {
  public:
    // Keeps the number given at registration with the event's frame. The cast requires that the
    // recorder is registered only for events that are FrameEvent objects.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override {
        seen.push_back({value, static_cast<FrameEvent*>(event)->frame});
        return 1;
    }
    std::vector<std::pair<std::int32_t, Frame*>> seen;
};

TEST_F(FrameTest, ClosingFiresTheClosedEventAndDropsTheHandlers) {
    const auto frame = LoggingFrame::Make(nullptr, "frame");
    Recorder recorder;
    frame->RegisterHandler(kFrameClosedEvent, &recorder, 7);
    frame->Close(true);
    ASSERT_EQ(recorder.seen.size(), 1u);
    // The 7 passed to RegisterHandler comes back as the value, which ties the call to that
    // registration.
    EXPECT_EQ(recorder.seen[0], (std::pair<std::int32_t, Frame*>{7, frame.Get()}));
    FrameEvent again(kFrameClosedEvent);
    EXPECT_EQ(frame->FireEvent(again), 0) << "no handler is left";
}

}  // namespace
}  // namespace tessera
