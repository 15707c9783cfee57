/*
 * Installs dialog services that record every panel made and every wait cursor switch, then checks
 * nesting, text lines, progress display and the disabled state. The panel handed to the code is a
 * forwarder; the texts and percent it receives land in a headless panel owned by the fixture,
 * which can be read after EndWaitPanel has destroyed the forwarder. The wait panel state is shared
 * by the whole process, so the fixture resets it on both sides of each test. The last test does
 * without the fixture and covers the fallback to headless panels.
 */
#include "base/editor_support/wait_panels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/desktop_test_support.h"
#include "base/editor_support/dialog_services.h"

namespace tessera {
namespace {

// Records the panels made, with a shared view of each so the test can read it after it is gone.
class WaitPanelsTest : public testing_support::DesktopTest {
  protected:
    struct Made {
        int style = 0;
        bool destroyed = false;
        HeadlessDialogPanel* panel = nullptr;
    };
    class TrackedPanel : public DialogPanelBase {
      public:
        // Neither pointer is owned. Both must outlive the panel, because the destructor still
        // writes through made_.
        TrackedPanel(Made* made, HeadlessDialogPanel* view) : made_(made), view_(view) {}
        ~TrackedPanel() override { made_->destroyed = true; }
        void SetLine1(const char* text) override { view_->SetLine1(text); }
        void SetLine2(const char* text) override { view_->SetLine2(text); }
        void SetTitle(const char* text) override { view_->SetTitle(text); }
        void SetProgressMode(const bool on) override { view_->SetProgressMode(on); }
        void SetProgressPercent(const int percent) override { view_->SetProgressPercent(percent); }

      private:
        Made* made_;
        HeadlessDialogPanel* view_;
    };

    void SetUp() override {
        DesktopTest::SetUp();
        Strings("[Strings]\nSTRINGREF_LOADING=Loading map\nSTRINGREF_TERRAIN=Terrain\n");
        // Comes before the recording hooks are installed, so closing a panel left from earlier
        // does not add a switch to cursor_.
        ResetWaitPanels();
        DialogServicePort::Install(hooks_);
    }
    void TearDown() override {
        // Some tests end with a panel open. It has to be destroyed while made_ and views_ still
        // exist, since its destructor writes to its record; the hooks are then taken out before
        // hooks_ goes away.
        ResetWaitPanels();
        ResetDialogServiceHooks();
        DesktopTest::TearDown();
    }
    // The newest panel made; at least one must exist, as back() on an empty vector is undefined.
    const HeadlessDialogPanel& Panel() const { return *views_.back(); }

    // Every panel made is tracked; the wait cursor's switches are kept in order.
    class TrackingServices final : public DialogServiceHooks {
      public:
        explicit TrackingServices(WaitPanelsTest& test) : test_(test) {}
        std::unique_ptr<DialogPanelBase> CreatePanel(const int style) const override {
            // The view comes first because the record takes its address. Both vectors hold
            // unique_ptrs, so the addresses given to the panel stay valid when the vectors grow.
            test_.views_.push_back(std::make_unique<HeadlessDialogPanel>(style));
            test_.made_.push_back(std::make_unique<Made>(Made{style, false, test_.views_.back().get()}));
            return std::make_unique<TrackedPanel>(test_.made_.back().get(), test_.views_.back().get());
        }
        void SetWaitCursor(const bool on) const override { test_.cursor_.push_back(on); }

      private:
        // A reference lets the const hook functions append to the fixture's vectors.
        WaitPanelsTest& test_;
    };

    // The constructor only binds the reference and does not touch the vectors, which are
    // constructed after it.
    TrackingServices hooks_{*this};
    std::vector<std::unique_ptr<HeadlessDialogPanel>> views_;
    std::vector<std::unique_ptr<Made>> made_;
    std::vector<bool> cursor_;
};

TEST_F(WaitPanelsTest, NestedPanelsCloseAtTheOutermostEnd) {
    // Two begins give depth 2 with one panel; the first end brings it to 1, the second to 0, where
    // the panel is destroyed.
    BeginWaitPanel(3);
    BeginWaitPanel(9);  // the existing panel is kept; its style stays the first one
    ASSERT_EQ(made_.size(), 1u);
    EXPECT_EQ(made_[0]->style, 3);
    EXPECT_TRUE(IsWaitCursorOn());

    EndWaitPanel();
    EXPECT_FALSE(made_[0]->destroyed);  // still shown
    EXPECT_EQ(GetWaitPanelDepth(), 1);
    EXPECT_TRUE(IsWaitCursorOn());

    EndWaitPanel();
    EXPECT_TRUE(made_[0]->destroyed);
    EXPECT_FALSE(IsWaitCursorOn());
    EXPECT_EQ(cursor_.back(), false);

    EndWaitPanel();  // unbalanced: nothing happens, the count stays at 0
    EXPECT_EQ(GetWaitPanelDepth(), 0);
    BeginWaitPanel(1);
    EXPECT_EQ(made_.size(), 2u);  // a new panel for the next use
    EXPECT_EQ(GetWaitPanelDepth(), 1);
}

TEST_F(WaitPanelsTest, TextsAreResolvedIntoTheTwoLines) {
    // Without a panel the text is dropped, not kept for the next one.
    SetWaitPanelText("before any panel");
    BeginWaitPanel(0);
    SetWaitPanelText("STRINGREF_LOADING");
    SetWaitPanelDetail("STRINGREF_TERRAIN");
    EXPECT_EQ(Panel().line1(), "Loading map");
    EXPECT_EQ(Panel().line2(), "Terrain");
    // Setting the lines does not switch to the progress display; LoadingProgress does.
    EXPECT_FALSE(Panel().progressMode());
}

TEST_F(WaitPanelsTest, LoadingProgressShowsTitlePercentAndDetail) {
    LoadingProgress("STRINGREF_LOADING", 10, "x");  // no panel: nothing
    EXPECT_TRUE(made_.empty());

    BeginWaitPanel(0);
    SetWaitPanelDetail("first detail");
    struct Case {
        const char* title;
        int percent;
        const char* detail;
        const char* expectedTitle;
        int expectedPercent;
        const char* expectedDetail;
    };
    // The rows run in order on one panel and build on each other: the first keeps the detail set
    // above, the last keeps the title of the row before it. The percent is clamped to 0 to 100, so
    // 140 is shown as 100.
    const Case cases[] = {
        {"STRINGREF_LOADING", 25, "", "Loading map", 25, "first detail"},  // empty detail: kept
        {"Saving", 50, "STRINGREF_TERRAIN", "Saving", 50, "Terrain"},
        {"Saving", 75, nullptr, "Saving", 75, ""},  // no detail: shown empty
        {"Saving", 140, "end", "Saving", 100, "end"},
        {nullptr, 60, "next", "Saving", 60, "next"},  // no title: kept
    };
    for (const Case& c : cases) {
        LoadingProgress(c.title, c.percent, c.detail);
        EXPECT_TRUE(Panel().progressMode());
        EXPECT_EQ(Panel().title(), c.expectedTitle);
        EXPECT_EQ(Panel().percent(), c.expectedPercent);
        EXPECT_EQ(Panel().line2(), c.expectedDetail) << c.percent;
    }
}

TEST_F(WaitPanelsTest, DisabledPanelsDoNothing) {
    EnableWaitPanels(0);
    // Returns before it makes a panel, switches the cursor or counts, hence the three empty
    // results below.
    BeginWaitPanel(0);
    SetWaitPanelText("x");
    LoadingProgress("t", 5, "d");
    EXPECT_TRUE(made_.empty());
    EXPECT_EQ(GetWaitPanelDepth(), 0);
    EXPECT_TRUE(cursor_.empty());

    // A panel shown before panels were switched off still closes with its last end.
    EnableWaitPanels(1);
    BeginWaitPanel(0);
    EnableWaitPanels(0);
    SetWaitPanelText("ignored");
    EXPECT_EQ(Panel().line1(), "");
    // Ending looks at the depth and not at the enabled flag, so 1 goes to 0 and the panel closes.
    EndWaitPanel();
    EXPECT_TRUE(made_[0]->destroyed);
    EXPECT_FALSE(IsWaitCursorOn());
}

TEST(DialogServicesTest, WithoutToolkitPanelsAreHeadless) {
    ResetDialogServiceHooks();
    auto panel = CreateDialogPanel(4);
    auto* headless = dynamic_cast<HeadlessDialogPanel*>(panel.get());
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->style(), 4);

    // A toolkit that fails to make its panels.
    class FailingServices final : public DialogServiceHooks {
        // A null result makes CreateDialogPanel fall back to a headless panel.
        std::unique_ptr<DialogPanelBase> CreatePanel(int) const override { return nullptr; }
    };
    const FailingServices hooks;
    DialogServicePort::Install(hooks);
    EXPECT_NE(dynamic_cast<HeadlessDialogPanel*>(CreateDialogPanel(1).get()), nullptr);
    SetWaitCursor(true);
    EXPECT_TRUE(IsWaitCursorOn());
    // The installed hooks are a local object, so they must be taken out before the test returns.
    // The reset is also expected to turn the wait cursor off.
    ResetDialogServiceHooks();
    EXPECT_FALSE(IsWaitCursorOn());
}

}  // namespace
}  // namespace tessera
