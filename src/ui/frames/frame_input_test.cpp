/*
 * Tests the routing by sending frame events straight to the dispatcher and comparing the log the
 * tracing frames write. FrameInputTest covers hit testing, hover, press, capture and frame names;
 * KeyRoutingTest adds a dialog with two tab stops and a hot key to check who gets a key first. The
 * log keeps the order of notifications, so the tests clear it between steps to see just the
 * entries of the next one. Key numbers in the log are decimal: 83 is 'S' and 515 is Tab (0x203).
 */
#include "ui/frames/frame_input.h"

#include <gtest/gtest.h>

#include "base/message_log.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using testing::FrameLog;
using Strings = std::vector<std::string>;

class FrameInputTest : public testing::FrameFixture {};

// The points are chosen by overlap: (0.15, 0.15) lies in low alone, (0.22, 0.22) in low and high,
// and (0.27, 0.27) in low, high and inner.
TEST_F(FrameInputTest, TheHitTestTakesTheTopmostChildAndSkipsTransparentFrames) {
    const auto low = Make(root_.Get(), "low", {0.1f, 0.1f, 0.3f, 0.3f}, 0);
    const auto high = Make(root_.Get(), "high", {0.2f, 0.2f, 0.4f, 0.4f}, 5);
    const auto inner = Make(high.Get(), "inner", {0.25f, 0.25f, 0.3f, 0.3f});
    const auto at = [this](float x, float y) { return FindFrameAt(*root_, Mouse(kMouseMoveEvent, x, y)); };
    EXPECT_EQ(at(0.15f, 0.15f), low.Get());
    EXPECT_EQ(at(0.22f, 0.22f), high.Get()) << "the higher order value is tested first";
    EXPECT_EQ(at(0.27f, 0.27f), inner.Get());
    high->AddStyle(kFrameStyleMouseTransparent);
    EXPECT_EQ(at(0.22f, 0.22f), low.Get()) << "a mouse-transparent frame is passed over";
    EXPECT_EQ(at(0.27f, 0.27f), inner.Get()) << "its children still take hits";
    // Hiding differs from transparency: the search stops at a hidden frame, so inner is gone as
    // well and low is hit.
    high->Hide();
    EXPECT_EQ(at(0.27f, 0.27f), low.Get());
}

TEST_F(FrameInputTest, AnOwnSpaceFrameIsNeverTheHitButItsChildrenAreInItsOwnUnits) {
    const auto space = testing::TracingFramePtr::Adopt(new testing::TracingFrame(root_.Get(), "space", 0));
    space->AddRef();
    space->SetOwnStyle(kFrameStyleOwnSpace);
    space->AddStyle(kFrameStyleOwnSpace);
    // The two opposite corners place the frame from (0.4, 0.3) to (0.6, 0.5), so its own units
    // start at (0.4, 0.3).
    SetFrameAbsolutePoint(*space, 0, 0.4f, 0.5f, false);
    SetFrameAbsolutePoint(*space, 8, 0.6f, 0.3f, true);
    ResolvePendingLayouts();
    const auto child = Make(space.Get(), "child", {0.0f, 0.0f, 0.05f, 0.05f});
    EXPECT_EQ(FindFrameAt(*root_, Mouse(kMouseMoveEvent, 0.42f, 0.32f)), child.Get()) << "(0.02, 0.02) inside";
    // In the frame's units this is (0.15, 0.15), beyond the child's 0.05. The own-space frame does
    // not answer for itself, so the root behind it does.
    EXPECT_EQ(FindFrameAt(*root_, Mouse(kMouseMoveEvent, 0.55f, 0.45f)), root_.Get());
}

TEST_F(FrameInputTest, TheHoveredFrameFollowsTheUpdatePassAndACaptureOverridesPressedAndHovered) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto b = Make(root_.Get(), "b", {0.3f, 0.3f, 0.4f, 0.4f});
    const auto c = Make(root_.Get(), "c", {0.45f, 0.45f, 0.5f, 0.5f});
    MoveTo(0.15f, 0.15f);
    EXPECT_EQ(FrameLog(), (Strings{"a enter"}));
    UpdateFrames(0.0f);
    EXPECT_EQ(FrameLog(), (Strings{"a enter"})) << "the same frame again: no notification";
    FrameLog().clear();

    Send(Mouse(kMouseDownEvent, 0.15f, 0.15f, 1, 1));
    EXPECT_EQ(GetFrameRoles().pressed, a.Get());
    MoveTo(0.35f, 0.35f);
    // The move goes to the pressed frame a, and the update pass then moves the hover to b. A press
    // holds the events but not the hover.
    EXPECT_EQ(FrameLog(), (Strings{"a down", "a move", "a leave", "b enter"})) << "the pressed frame keeps the mouse";
    FrameLog().clear();
    SetMouseCapture(c.Get());
    Send(Mouse(kMouseMoveEvent, 0.35f, 0.35f));
    // No button is held after this, so the press of a ends although c, the capturing frame,
    // received the event.
    Send(Mouse(kMouseUpEvent, 0.35f, 0.35f, 1, 0));
    EXPECT_EQ(FrameLog(), (Strings{"c move", "c up"})) << "the capture beats pressed and hovered";
    EXPECT_EQ(GetFrameRoles().pressed, nullptr) << "the last button up ends the press";
    ReleaseMouseCapture(b.Get());
    EXPECT_EQ(GetMouseTarget(), c.Get()) << "only the capturing frame releases it";
    ReleaseMouseCapture(c.Get());
    // With capture and press both gone, the frame still hovered is the target again.
    EXPECT_EQ(GetMouseTarget(), b.Get());
}

TEST_F(FrameInputTest, APressWithoutAMoveFirstGoesToTheFrameUnderThePress) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto b = Make(root_.Get(), "b", {0.3f, 0.3f, 0.4f, 0.4f});
    MoveTo(0.15f, 0.15f);
    FrameLog().clear();
    // The pointer jumped to b with no move event in between.
    Send(Mouse(kMouseDownEvent, 0.35f, 0.35f, 1, 1));
    // The press does its own hit test, so leave and enter come before the down without an update
    // pass.
    EXPECT_EQ(FrameLog(), (Strings{"a leave", "b enter", "b down"}));
    EXPECT_EQ(GetFrameRoles().pressed, b.Get());
    UpdateFrames(0.0f);
    EXPECT_EQ(GetFrameRoles().hovered, b.Get()) << "the update pass hit-tests the press's point";
    Send(Mouse(kMouseUpEvent, 0.35f, 0.35f, 1, 0));
    FrameLog().clear();
    Send(Mouse(kMouseDownEvent, 0.15f, 0.15f, 1, 1));
    // Button 2 arrives with both held (3). 3 & ~2 is not 0, so the press is dropped before its hit
    // test and the hover stays on a.
    Send(Mouse(kMouseDownEvent, 0.35f, 0.35f, 2, 3));
    EXPECT_EQ(FrameLog(), (Strings{"b leave", "a enter", "a down"})) << "a second button moves nothing";
}

TEST_F(FrameInputTest, ASecondButtonIsIgnoredAndButtonsCanBeSwitchedOff) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    MoveTo(0.15f, 0.15f);
    FrameLog().clear();
    Send(Mouse(kMouseDownEvent, 0.15f, 0.15f, 1, 1));
    Send(Mouse(kMouseDownEvent, 0.15f, 0.15f, 2, 3));
    // An up is not filtered by other held buttons: a hears it, but the held mask 1 keeps the press
    // alive.
    Send(Mouse(kMouseUpEvent, 0.15f, 0.15f, 2, 1));
    EXPECT_EQ(FrameLog(), (Strings{"a down", "a up"}));
    EXPECT_EQ(GetFrameRoles().pressed, a.Get()) << "the first button still holds";
    FrameLog().clear();
    // This up would be the last one and end the press; with the button bit off it is dropped and
    // leaves no entry.
    SetInputEnable(0);
    Send(Mouse(kMouseUpEvent, 0.15f, 0.15f, 1, 0));
    Send(Mouse(kMouseMoveEvent, 0.16f, 0.16f));
    EXPECT_EQ(FrameLog(), (Strings{"a move"})) << "moves pass without the button bit";
    float position[3];
    GetMousePosition(position);
    EXPECT_FLOAT_EQ(position[0], 0.16f);
    EXPECT_FLOAT_EQ(position[2], 499.999f);
}

// The dialog opens a focus scope, the stops and the hot key are entered between its begin and end,
// and the push puts the scope in force for the tests.
class KeyRoutingTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        SetInputEnable(kInputKeys | kInputMouseButtons);
        dialog_ = Make(root_.Get(), "dialog", {0.1f, 0.1f, 0.5f, 0.7f});
        first_ = Make(dialog_.Get(), "first", {0.2f, 0.2f, 0.25f, 0.3f});
        second_ = Make(dialog_.Get(), "second", {0.3f, 0.2f, 0.35f, 0.3f});
        dialog_->BeginFocusScope();
        AddToTabOrder(*first_);
        AddToTabOrder(*second_);
        BindHotKey(second_.Get(), 'S');
        dialog_->EndFocusScope();
        dialog_->PushFocusScope();
        // Drops what the set-up itself logged, so that each test starts from an empty log.
        FrameLog().clear();
    }
    testing::TracingFramePtr dialog_;
    testing::TracingFramePtr first_;
    testing::TracingFramePtr second_;
};

TEST_F(KeyRoutingTest, HotKeysAndTabComeBeforeTheKeyTarget) {
    Key(kKeyDownEvent, 'S');
    EXPECT_EQ(FrameLog(), (Strings{"second hot key"}));
    FrameLog().clear();
    Key(kKeyDownEvent, kKeyTab);
    EXPECT_EQ(GetFocusFrame(), first_.Get()) << "Tab without a focus takes the first stop";
    Key(kKeyDownEvent, kKeyTab);
    EXPECT_EQ(GetFocusFrame(), second_.Get());
    Key(kKeyDownEvent, 'X');
    // The log shows the focus being lost but not taken, so the first Tab left no entry. 'X' is 88
    // and goes to the focus frame.
    EXPECT_EQ(FrameLog(), (Strings{"first lost focus", "second key 88"}));
}

TEST_F(KeyRoutingTest, TakesAllKeysBeatsHotKeysAndTab) {
    SetFocus(first_.Get(), true, 0, nullptr);
    // Set after the focus, because only the head of the key chain is asked whether it takes all
    // keys.
    first_->takesAllKeys = true;
    Key(kKeyDownEvent, 'S');
    Key(kKeyDownEvent, kKeyTab);
    EXPECT_EQ(FrameLog(), (Strings{"first key 83", "first key 515"}));
    EXPECT_EQ(GetFocusFrame(), first_.Get());
}

TEST_F(KeyRoutingTest, ModifierOneMutesHotKeysAndPlainKeysNeedModifierTwo) {
    Key(kKeyDownEvent, kKeyModifier1);
    // The modifier's own down event reaches the root as a key and would otherwise stand in the
    // next comparison.
    FrameLog().clear();
    Key(kKeyDownEvent, 'S');
    EXPECT_EQ(FrameLog(), (Strings{"root key 83"})) << "no hot key while modifier 1 is held";
    // The up event clears the held bit; without it hot keys would stay muted for the rest of the
    // test.
    Key(kKeyUpEvent, kKeyModifier1);
    FrameLog().clear();

    SetFocus(first_.Get(), true, 0, nullptr);
    first_->wantsPlainKeys = true;
    Key(kKeyDownEvent, 'S');
    EXPECT_EQ(FrameLog(), (Strings{"first key 83"})) << "a frame that wants plain keys gets them";
    FrameLog().clear();
    Key(kKeyDownEvent, kKeyModifier2);
    Key(kKeyDownEvent, 'S');
    // Modifier 2's own press goes to the frame as key 2, and only the 'S' that follows it becomes
    // a hot key.
    EXPECT_EQ(FrameLog(), (Strings{"first key 2", "second hot key"}));
}

TEST_F(KeyRoutingTest, TheRegistryAndTheKeyCaptureTakeKeysBeforeTheFocus) {
    SetFocus(first_.Get(), true, 0, nullptr);
    // The binding sends 'Q' (81) to the dialog although first has the focus.
    FrameRegistry::Register(dialog_.Get(), 'Q');
    Key(kKeyDownEvent, 'Q');
    SetKeyCapture(second_.Get());
    EXPECT_EQ(FrameRegistry::Find('Z'), second_.Get()) << "the capture answers every key";
    second_->Close(true);
    EXPECT_EQ(FrameRegistry::Find('Z'), nullptr) << "closing drops the capture";
    EXPECT_EQ(LookupHotKey('S'), nullptr) << "and the hot key";
    EXPECT_EQ(FrameLog(), (Strings{"dialog key 81"}));
    FrameRegistry::Register(first_.Get(), 'Q');
    EXPECT_EQ(FrameRegistry::Find('Q'), first_.Get()) << "a new binding moves the key";
}

TEST_F(KeyRoutingTest, TabWithNoOtherVisibleStopClearsTheFocusAndTheLockHoldsIt) {
    SetFocus(first_.Get(), true, 0, nullptr);
    second_->Hide();
    // The focus is on first and second is hidden, so no next stop is found: the focus is cleared
    // and Tab still counts as used.
    Key(kKeyDownEvent, kKeyTab);
    EXPECT_EQ(GetFocusFrame(), nullptr);
    EXPECT_EQ(FrameLog(), (Strings{"first lost focus"})) << "consumed: nobody gets the key";
    FrameLog().clear();
    SetFocusLock(1);
    // The stop first is found and Tab is used up, but the lock turns SetFocus away. The log stays
    // empty for this step.
    Key(kKeyDownEvent, kKeyTab);
    EXPECT_EQ(GetFocusFrame(), nullptr);
    SetFocusLock(0);
    first_->Hide();
    Key(kKeyDownEvent, kKeyTab);
    // With both stops hidden there is no first stop, so Tab is not used and the root gets it.
    EXPECT_EQ(FrameLog(), (Strings{"root key 515"})) << "no stop at all: Tab falls through";
}

TEST_F(KeyRoutingTest, APushedDialogScopeHidesTheScopeBehindIt) {
    const auto other = Make(root_.Get(), "other", {0.5f, 0.5f, 0.55f, 0.55f});
    other->BeginFocusScope();
    BindHotKey(other.Get(), 'O');
    other->EndFocusScope();
    other->PushFocusScope();
    Key(kKeyDownEvent, 'S');
    // The lookup finds no 'S' while the scope of other is on top, so the key falls to the root.
    // The pop brings the dialog's hot key back.
    EXPECT_EQ(FrameLog(), (Strings{"root key 83"}));
    other->PopFocusScope();
    Key(kKeyDownEvent, 'S');
    EXPECT_EQ(FrameLog(), (Strings{"root key 83", "second hot key"}));
    // The dialog's own scope is the one that remains.
    EXPECT_EQ(FocusScopeDepth(), 1u);
}

TEST_F(FrameInputTest, ADuplicateNameWarnsOnceAndTheNewerFrameWins) {
    struct Sink final : ConsoleFrameSink {
        void AddLine(const char* text, float, std::uint32_t) override { lines.emplace_back(text); }
        void ClearLines() override {}
        std::vector<std::string> lines;
    } sink;
    ResetMessageLog();
    ConsoleFramePort::Install(sink);
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto b = Make(root_.Get(), "b", {0.1f, 0.1f, 0.2f, 0.2f});
    a->SetName("Panel", 0);
    EXPECT_TRUE(sink.lines.empty());
    b->SetName("PANEL", 0);
    // Taken back before the first ASSERT: a failed one returns at once, and the port would be left
    // with a sink that no longer exists.
    ConsoleFramePort::TakeBack();
    ASSERT_EQ(sink.lines.size(), 1u);
    // The warning spells the name as the newer frame gave it, although it clashed with "Panel".
    EXPECT_NE(sink.lines[0].find("PANEL"), std::string::npos);
    EXPECT_EQ(GetFrameByName("panel", 0), b.Get()) << "names compare without case";
    EXPECT_EQ(GetFrameByName("Panel", 1), nullptr);
    a->SetName("", 0);
    EXPECT_EQ(GetFrameByName("Panel", 0), b.Get()) << "an empty name keeps the old";
    // The entry is removed by name, so closing a takes it away even though the name led to b by
    // then.
    a->Close(true);
    EXPECT_EQ(GetFrameByName("Panel", 0), nullptr) << "the close removes the name whatever it names now";
    EXPECT_EQ(GetFrameByName("x", 7), nullptr);
    // The failed lookups above must not have left entries behind, and the close took out the last
    // real one.
    EXPECT_EQ(NamedFrameCount(), 0u) << "a lookup creates nothing";
}

}  // namespace
}  // namespace tessera
