/*
 * Tests the interface root as a whole: its lifetime, refresh requests, the stack of input modes,
 * showing and hiding with fades, docked frames, camera input, and what stands in for frame
 * definitions that are not found. The fixture opens a new interface before a test and closes it
 * afterwards, checking that no root stays behind. The mode tests use a mode that writes its
 * entries and leaves to a shared log, so the order of the calls can be compared. Fades advance
 * only when a test moves the clock and updates the root itself.
 */
#include "ui/game/game_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/input_events.h"
#include "platform/support/debug_log.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/pending_layouts.h"
#include "ui/game/game_test_clock.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/game_ui_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

using testing::TestClock;
// A reference and not a copy: writing to it moves the shared test time.
float& gNow = testing::TestNow();

// The log lives as long as the program, so SetUp has to empty it or a test would see the entries
// of the one before.
std::vector<std::string>& ModeLog() {
    static std::vector<std::string> log;
    return log;
}

// A mode that logs each call and can refuse to be entered. A refused entry is logged too, so the
// log shows what was tried and not only what succeeded.
class LoggingMode final : public InputMode {
  public:
    // Takes the first `accepted` entries and refuses every later one.
    LoggingMode(std::string name, bool refuses = false, int accepted = 0)
        : name_(std::move(name)), refuses_(refuses), accepted_(accepted) {}
    bool Enter() override {
        ModeLog().push_back("enter " + name_);
        // With refuses set and accepted 1, the first call compares 1 > 0 and accepts, leaving 0;
        // the second compares 0 > 0 and refuses. A mode that does not refuse never touches the
        // count.
        return !refuses_ || accepted_-- > 0;
    }
    void Leave() override { ModeLog().push_back("leave " + name_); }

  private:
    // Private, so that a test cannot put the mode on its stack or delete it; it ends through its
    // reference count, which is why the tests hold it in a RefPtr.
    ~LoggingMode() override = default;
    std::string name_;
    bool refuses_;
    int accepted_;
};

class GameUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the interface is opened, so the root is built at the same time in each test.
        gNow = 50.0f;
        ModeLog().clear();
        root = interface.Open();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(GetGameUI(), root);
    }
    void TearDown() override {
        // Closed here and not left to the member's destructor, so that the absence of a root can
        // still be checked.
        interface.Close();
        EXPECT_EQ(GetGameUI(), nullptr);
    }
    RefPtr<LayoutFrame> MakeFrame() { return RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(root, 0, 0)); }
    // Moves the clock before each update, in steps of 0.05 seconds. The loop includes its end
    // value, so the time covered is slightly longer than asked.
    void RunFades(float seconds) {
        for (float t = 0.0f; t <= seconds; t += 0.05f) {
            gNow += 0.05f;
            root->Update(0.05f);
        }
    }
    testing::TestGameInterface interface;
    GameUI* root = nullptr;
};

// The interface owns the one root: a second one is refused while it lives and the root stays
// current; after its end nothing is current, and the next interface builds a fresh root that is
// current at once.
TEST_F(GameUITest, ASecondInterfaceIsRefusedAndAnEndedOneIsReplaced) {
    EXPECT_EQ(GameInterface::Open(&TestClock), nullptr);
    EXPECT_EQ(GetGameUI(), root);
    interface.End();
    EXPECT_EQ(GetGameUI(), nullptr);
    // The old pointer died with the interface, so the member must be set again before anything
    // uses it.
    root = interface.Open();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GetGameUI(), root);
    EXPECT_NE(root->view().worldView(), nullptr);
}

TEST_F(GameUITest, TwoRefreshRequestsGiveOneRefresh) {
    // The test compares with the count at its start, so refreshes from opening the interface do
    // not matter.
    const int before = root->RefreshCount();
    root->RequestRefresh(0);
    RequestUIRefresh(0);
    root->Update(0.0f);
    EXPECT_EQ(root->RefreshCount(), before + 1);
    // The second update finds no request left and must not refresh again.
    root->Update(0.0f);
    EXPECT_EQ(root->RefreshCount(), before + 1);
}

TEST_F(GameUITest, TheStandardModeIsCurrentAndSettingItAgainChangesNothing) {
    InputMode* const standard = root->input().standardMode();
    EXPECT_TRUE(root->input().IsCurrentInputMode(standard));
    root->input().SetInputMode(standard, true);
    EXPECT_TRUE(root->input().IsCurrentInputMode(standard));
    // Nothing was pushed: had the standard mode been stacked under itself, this would not be null.
    EXPECT_EQ(root->input().GetStackedInputMode(), nullptr);
}

TEST_F(GameUITest, ARefusingModeLeavesTheModeBelowCurrent) {
    const RefPtr<LoggingMode> first(new LoggingMode("first"));
    const RefPtr<LoggingMode> refusing(new LoggingMode("refusing", true));
    root->input().SetInputMode(first.Get(), true);
    // After a pushing call the previous mode is current again.
    root->input().SetInputMode(refusing.Get(), true);
    EXPECT_TRUE(root->input().IsCurrentInputMode(first.Get()));
    // The refused mode gets no leave, as it never became current, and the first mode is entered a
    // second time to become current again.
    EXPECT_EQ(ModeLog(),
              (std::vector<std::string>{"enter first", "leave first", "enter refusing", "enter first"}));
    // After a non-pushing call the mode on top of the stack becomes current: the standard one.
    root->input().SetInputMode(refusing.Get(), false);
    EXPECT_TRUE(root->input().IsCurrentInputMode(root->input().standardMode()));
    EXPECT_EQ(root->input().GetStackedInputMode(), nullptr);
}

TEST_F(GameUITest, APopIntoAModeThatNowRefusesGoesOnDownOnce) {
    // Accepts the push and refuses when the pop comes back to it.
    const RefPtr<LoggingMode> fickle(new LoggingMode("fickle", true, 1));
    const RefPtr<LoggingMode> top(new LoggingMode("top"));
    root->input().SetInputMode(fickle.Get(), true);
    root->input().SetInputMode(top.Get(), true);
    ModeLog().clear();
    // The fickle mode is taken off the stack before it is asked, so its refusal pops the one below.
    root->input().PopInputMode();
    EXPECT_TRUE(root->input().IsCurrentInputMode(root->input().standardMode()));
    EXPECT_EQ(ModeLog(), (std::vector<std::string>{"leave top", "enter fickle"}));
    EXPECT_EQ(root->input().GetStackedInputMode(), nullptr);
}

TEST_F(GameUITest, RefusingModesAllTheWayDownEndWithNoMode) {
    const RefPtr<LoggingMode> refusing(new LoggingMode("refusing", true));
    root->input().SetInputMode(nullptr, true);
    // A stack of the same refusing mode: each pop enters it once, then the stack is empty.
    const RefPtr<LoggingMode> a(new LoggingMode("a"));
    root->input().SetInputMode(a.Get(), true);
    root->input().SetInputMode(refusing.Get(), true);
    // The refusal has put this mode back, so the pops below start from it.
    EXPECT_TRUE(root->input().IsCurrentInputMode(a.Get()));
    root->input().PopInputMode();
    root->input().PopInputMode();
    EXPECT_EQ(root->input().CurrentInputMode(), nullptr);
}

TEST_F(GameUITest, ShowAndHideStepThroughTheirStates) {
    // The first state is expected right after the call, the second once the fade time has passed.
    struct Case {
        bool show;
        float fade;
        std::vector<GameUI::InterfaceState> states;
    };
    const Case cases[] = {
        {true, 0.5f, {GameUI::kShowing, GameUI::kShown}},
        {false, 0.5f, {GameUI::kHiding, GameUI::kHidden}},
        {true, 0.0f, {GameUI::kShown, GameUI::kShown}},
        {false, 0.01f, {GameUI::kHidden, GameUI::kHidden}},
    };
    // The cases share one root and build on each other: the third starts from the interface the
    // second has hidden. The last one's 0.01 seconds is too short for a fade, so kHidden is there
    // at once.
    for (const Case& c : cases) {
        root->SetInterfaceShown(c.show, c.fade);
        EXPECT_EQ(root->interfaceState(), c.states[0]) << c.show << " " << c.fade;
        // The extra 0.2 seconds leaves room for the fade to end within the run.
        RunFades(c.fade + 0.2f);
        EXPECT_EQ(root->interfaceState(), c.states[1]) << c.show << " " << c.fade;
        EXPECT_EQ(root->inputEnabled(), c.show);
        EXPECT_EQ(root->consoleFrame()->alpha(), c.show ? 255 : 0);
    }
}

TEST_F(GameUITest, HidingSwitchesInputOffAndShowingRestoresTheStandardMode) {
    root->SetInterfaceShown(false, 0.0f);
    EXPECT_EQ(root->input().CurrentInputMode(), nullptr);
    EXPECT_FALSE(root->view().InputActive());
    EXPECT_TRUE(root->view().worldView()->cursorLocked());
    root->SetInterfaceShown(true, 0.0f);
    EXPECT_TRUE(root->input().IsCurrentInputMode(root->input().standardMode()));
    EXPECT_TRUE(root->view().InputActive());
    EXPECT_FALSE(root->view().worldView()->cursorLocked());
}

TEST_F(GameUITest, DockingTwiceIsDockingOnceAndRemovingTheFirstReanchorsTheNext) {
    // The test's own references keep the frames alive, so the first can still be examined after
    // its removal.
    const RefPtr<LayoutFrame> first = MakeFrame();
    const RefPtr<LayoutFrame> second = MakeFrame();
    root->PushDockedFrame(first.Get());
    root->PushDockedFrame(first.Get());
    root->PushDockedFrame(second.Get());
    // Three pushes give two entries, as the repeated one is ignored.
    ASSERT_EQ(root->dockedFrames().size(), 2u);
    EXPECT_TRUE(second->HasAnchorRelativeTo(*first));
    root->RemoveDockedFrame(first.Get());
    ASSERT_EQ(root->dockedFrames().size(), 1u);
    EXPECT_FALSE(root->IsFrameDocked(first.Get()));
    EXPECT_FALSE(first->IsVisible());
    EXPECT_TRUE(second->HasAnchorRelativeTo(*root->view().worldView()));
    // Checked as well because a new anchor added beside the old one would pass the line above.
    EXPECT_FALSE(second->HasAnchorRelativeTo(*first));
}

TEST_F(GameUITest, TheCameraHearsTheRootsKeysAndTheWorldViewsWheel) {
    FrameKeyEvent down(kKeyDownEvent, platform::app::kInterfaceKeyPageUp);
    root->OnKeyDown(down);
    EXPECT_EQ(root->view().camera().ZoomLevel(), 1);
    FrameMouseEvent wheel(kMouseWheelEvent);
    // A negative wheel value takes back the step the key made, from 1 to 0.
    wheel.wheel = -120;
    root->view().worldView()->OnMouseCD(wheel);
    EXPECT_EQ(root->view().camera().ZoomLevel(), 0);
    // Hidden, the interface passes no keys on.
    root->SetInterfaceShown(false, 0.0f);
    // The same key event raised the level above, so an unchanged 0 shows that it was not passed
    // on.
    root->OnKeyDown(down);
    EXPECT_EQ(root->view().camera().ZoomLevel(), 0);
}

TEST_F(GameUITest, MissingDefinitionsAreLoggedAndEmptyFramesStandIn) {
    // The interface is opened again because the fixture's own opening logged its warnings before
    // the capture began.
    interface.End();
    const auto level = platform::support::GetDebugLogLevel();
    platform::support::SetDebugLogLevel(platform::support::LogLevel::kWarning);
    ::testing::internal::CaptureStderr();
    root = interface.Open();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Restored ahead of the checks, so that a failing one cannot leave the changed level to later
    // tests.
    platform::support::SetDebugLogLevel(level);
    EXPECT_NE(log.find("no frame definition GameConsole"), std::string::npos) << log;
    EXPECT_NE(log.find("no frame definition TransmissionFrame"), std::string::npos) << log;
    EXPECT_NE(log.find("no frame definition ResourceBar"), std::string::npos) << log;
    EXPECT_NE(log.find("no frame definition MenuButtonBar"), std::string::npos) << log;
    ASSERT_NE(root->consoleFrame(), nullptr);
    EXPECT_EQ(root->panels().resourceBar(), nullptr) << "a panel without its definition is left out";
    EXPECT_EQ(root->panels().menuBar(), nullptr);
    root->SetInterfaceShown(false, 0.5f);
    RunFades(0.7f);
    EXPECT_EQ(root->interfaceState(), GameUI::kHidden);
}

}  // namespace
}  // namespace tessera
