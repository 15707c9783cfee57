// A map's countdown window in a running game on the demo data: made from its definition as its
// own class under the console, it shows the time its timer has left as the timer runs down, and
// nothing once it is unbound or its timer is gone.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/panels/timer_window.h"

namespace tessera {
namespace {

struct TestTimer {
    ObjectHandle handle;
    Real seconds = 0;
    bool live = true;
};
TestTimer& Timer() {
    static TestTimer timer;
    return timer;
}

class TestTimers final : public TimerRemainingSource {
  public:
    bool Remaining(const ObjectHandle& handle, Real& seconds) const override {
        if (handle != Timer().handle || !Timer().live) return false;
        seconds = Timer().seconds;
        return true;
    }
};
TestTimers gTestTimers;

class TimerWindowTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void SetUp() override {
        testing::GameInterfaceTest::SetUp();
        // After the start, which installs the map script's timers.
        ASSERT_FALSE(TimerRemainingPort::IsDefault()) << "the game's start installs the script's timers";
        TimerRemainingPort::Install(gTestTimers);
    }
    void TearDown() override {
        TimerRemainingPort::TakeBack();
        Timer() = {};
        testing::GameInterfaceTest::TearDown();
        ClearDefinitionRegistry();
    }
};

TEST_F(TimerWindowTest, ABoundWindowFollowsItsTimerDownAndShowsNothingOnceUnbound) {
    ASSERT_NE(root_->consoleFrame(), nullptr);
    const platform::objects::RefPtr<LayoutFrame> made =
        CreateFrameFromDefinition(timer_window_names::kDefinition, root_->consoleFrame(), 0, 0);
    auto* const window = dynamic_cast<TimerWindow*>(made.Get());
    ASSERT_NE(window, nullptr) << "the definition makes the window's own class";
    window->SetTitle("Reinforcements");
    EXPECT_EQ(window->GetTitleText(), "Reinforcements");

    Unit* const stand_in = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(stand_in, nullptr);
    Timer().handle = stand_in->Handle();
    Timer().seconds = 3725.0f;
    window->SetTimer(Timer().handle);
    EXPECT_EQ(window->GetTimeText(), "1:02:05");
    Timer().seconds = 61.0f;
    Run(10);
    EXPECT_EQ(window->GetTimeText(), "0:01:01") << "read again while bound";

    Timer().live = false;
    Run(10);
    EXPECT_EQ(window->GetTimeText(), "") << "a timer that is gone shows no time";
    EXPECT_TRUE(window->bound());

    Timer().live = true;
    window->SetTimer(kNoHandle);
    Run(10);
    EXPECT_FALSE(window->bound());
    EXPECT_EQ(window->GetTimeText(), "");
}

}  // namespace
}  // namespace tessera
