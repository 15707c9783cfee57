/*
 * Checks buttons and check boxes by sending mouse and key events through the frame fixture, or by
 * setting bits directly, and then reading the state bits, focus, logged events, animation tokens
 * and visible parts. Place gives each control the same rectangle, so the tests share 0.2, 0.15 as
 * a point on the control and 0.5, 0.5 as a point off it. EventLog subscribes like any other
 * handler and keeps what it heard in order. The model loading test swaps in its own loader and
 * must take it back again.
 */
#include "ui/frames/control_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/model_instance_stand_in.h"
#include "ui/frames/anim_name_tables.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Records the code and value of every control event it is registered for.
struct EventLog : platform::objects::EventListener {
    // Drag events are copies of mouse events, not ControlEvents, so they are logged with -1 in
    // place of a value.
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        const auto* const control = dynamic_cast<ControlEvent*>(event);
        seen.emplace_back(event->code, control != nullptr ? control->value : -1);
        return 1;
    }
    int Count(std::uint32_t code) const {
        int count = 0;
        for (const auto& [seenCode, value] : seen) count += seenCode == code ? 1 : 0;
        return count;
    }
    std::vector<std::pair<std::uint32_t, std::int32_t>> seen;
};

// Refuses each click, so a click event from it shows that the sender did not heed OnClick's
// answer.
class RefusingButton : public ButtonFrame {
  public:
    using ButtonFrame::ButtonFrame;
    bool OnClick(const FrameMouseEvent&) override { return false; }
};

constexpr UIRect kPlace{0.1f, 0.1f, 0.2f, 0.3f};

class ControlFrameTest : public testing::FrameFixture {
  protected:
    // Takes over one reference from the caller, so the control must arrive with one. The layout is
    // resolved at once because the mouse events that follow need a finished rectangle to hit.
    template <typename Control>
    RefPtr<Control> Place(Control* control) {
        auto held = RefPtr<Control>::Adopt(control);
        SetFrameAbsolutePoint(*held, 0, kPlace.left, kPlace.top, false);
        SetFrameAbsolutePoint(*held, 8, kPlace.right, kPlace.bottom, true);
        ResolvePendingLayouts();
        return held;
    }
    RefPtr<ButtonFrame> Button() { return Place(ButtonFrame::Create(root_.Get(), 0, 0)); }
    static void Press(float x, float y, std::uint32_t button = 1) {
        Send(Mouse(kMouseDownEvent, x, y, button, button));
    }
    static void Release(float x, float y, std::uint32_t button = 1) { Send(Mouse(kMouseUpEvent, x, y, button, 0)); }

    EventLog log_;
};

TEST_F(ControlFrameTest, AClickNeedsThePressAndTheReleaseOverTheControl) {
    struct Case {
        const char* name;
        std::uint32_t behaviour;
        std::uint32_t button;
        bool leaveBeforeRelease;
        int clicksAfterPress;
        int clicksAfterRelease;
    };
    // The first row stores button 1 on the press and clicks on the release. In the second, leaving
    // clears the under-mouse bit, so the release only resets the held button. In the third the
    // press clicks and holds nothing, so the count stays at 1. In the last, button 2 fails the
    // accepted mask 1 and the press is ignored.
    const Case cases[] = {
        {"press and release inside", 0, 1, false, 0, 1},
        {"press, leave, release", 0, 1, true, 0, 0},
        {"click on the press", kControlClickOnPress, 1, false, 1, 1},
        {"a button the control does not take", 0, 2, false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        log_.seen.clear();
        const auto button = Button();
        button->SetBehaviourBits(test.behaviour);
        button->SetHandler(kControlClickEvent, &log_, 0, true);
        // Entering first sets the under-mouse bit, without which the release would not click.
        MoveTo(0.2f, 0.15f);
        Press(0.2f, 0.15f, test.button);
        EXPECT_EQ(button->HasStateBits(kControlPushed), test.button == 1);
        EXPECT_EQ(log_.Count(kControlClickEvent), test.clicksAfterPress);
        if (test.leaveBeforeRelease) MoveTo(0.5f, 0.5f);
        Release(test.leaveBeforeRelease ? 0.5f : 0.2f, test.leaveBeforeRelease ? 0.5f : 0.15f, test.button);
        // This holds for the release at 0.5, 0.5 too: the control that was pressed still gets the
        // button-up.
        EXPECT_FALSE(button->HasStateBits(kControlPushed));
        EXPECT_EQ(log_.Count(kControlClickEvent), test.clicksAfterRelease);
        EXPECT_EQ(button->heldButton(), 0);
        // Clears the place for the next case, whose button sits on the same rectangle and needs
        // its own mouse enter.
        button->Close(true);
        MoveTo(0.5f, 0.5f);
    }
}

TEST_F(ControlFrameTest, ADisabledControlIsNotHitAndNeverPushesOrClicks) {
    const auto button = Button();
    button->SetHandler(kControlClickEvent, &log_, 0, true);
    button->SetEnabled(false);
    FrameMouseEvent press = Mouse(kMouseDownEvent, 0.2f, 0.15f, 1, 1);
    EXPECT_FALSE(button->HitTest(press));
    // Called directly, past the hit test that has just refused the event, to show that OnMouseDown
    // checks the enabled bit on its own.
    button->OnMouseDown(press);
    EXPECT_FALSE(button->HasStateBits(kControlPushed));
    EXPECT_EQ(button->heldButton(), 0);
    FrameMouseEvent release = Mouse(kMouseUpEvent, 0.2f, 0.15f, 1, 0);
    button->OnMouseUp(release);
    EXPECT_EQ(log_.Count(kControlClickEvent), 0);
}

TEST_F(ControlFrameTest, FocusFollowsThePressAndLeavesWithTheEnabledState) {
    const auto button = Button();
    MoveTo(0.2f, 0.15f);
    Press(0.2f, 0.15f);
    EXPECT_EQ(GetFocusFrame(), button.Get());
    EXPECT_TRUE(button->HasStateBits(kControlFocused));
    // Clearing the enabled bit makes OnStateBitsChanged drop the focus, which in turn clears the
    // focused bit.
    button->SetEnabled(false);
    EXPECT_EQ(GetFocusFrame(), nullptr);
    EXPECT_FALSE(button->HasStateBits(kControlFocused));
}

TEST_F(ControlFrameTest, ANeverFocusControlStaysOutOfTheFocusOnAPress) {
    const auto button = Button();
    button->SetBehaviourBits(kControlNeverFocus);
    MoveTo(0.2f, 0.15f);
    Press(0.2f, 0.15f);
    // The behaviour bars only the focus; the press itself still counts.
    EXPECT_TRUE(button->HasStateBits(kControlPushed));
    EXPECT_NE(GetFocusFrame(), button.Get());
    EXPECT_FALSE(button->HasStateBits(kControlFocused));
}

TEST_F(ControlFrameTest, TheReleaseAndDragHandlersOwnTheirBehaviourBits) {
    const auto button = Button();
    // A second listener, so that removing the first can be told apart from removing the last. It
    // is unsubscribed before it goes out of scope.
    EventLog other;
    button->SetHandler(kControlDragEvent, &log_, 0, true);
    button->SetHandler(kControlDragEvent, &other, 0, true);
    EXPECT_TRUE(button->HasBehaviourBits(kControlDraggable));
    button->SetHandler(kControlDragEvent, &log_, 0, false);
    EXPECT_TRUE(button->HasBehaviourBits(kControlDraggable)) << "one handler remains";
    button->SetHandler(kControlDragEvent, &other, 0, false);
    EXPECT_FALSE(button->HasBehaviourBits(kControlDraggable));

    // The drag behaviour has to be off by now, because OnMouseUp on a draggable control returns
    // before it sends a release event.
    button->SetHandler(kControlReleaseEvent, &log_, 0, true);
    EXPECT_TRUE(button->HasBehaviourBits(kControlSendRelease));
    MoveTo(0.2f, 0.15f);
    Press(0.2f, 0.15f);
    Release(0.2f, 0.15f);
    EXPECT_EQ(log_.Count(kControlReleaseEvent), 1);
}

TEST_F(ControlFrameTest, ADragStartsOnThePressAndReportsEachMoveAndTheRelease) {
    const auto button = Button();
    button->SetHandler(kControlDragEvent, &log_, 0, true);
    button->SetHandler(kControlClickEvent, &log_, 0, true);
    MoveTo(0.2f, 0.15f);
    Press(0.2f, 0.15f);
    EXPECT_TRUE(button->HasStateBits(kControlDragging));
    // The press only sets the dragging bit; nothing is reported until the mouse moves.
    EXPECT_EQ(log_.Count(kControlDragEvent), 0);
    Send(Mouse(kMouseMoveEvent, 0.22f, 0.16f, 0, 1));
    Release(0.22f, 0.16f);
    // One event for the move and one for the release make 2. The click handler stays silent
    // because a drag press never stores a held button.
    EXPECT_EQ(log_.Count(kControlDragEvent), 2);
    EXPECT_EQ(log_.Count(kControlClickEvent), 0);
    EXPECT_FALSE(button->HasStateBits(kControlDragging));
}

TEST_F(ControlFrameTest, SpaceOnAFocusedButtonClicksEvenWhenOnClickRefuses) {
    auto* const made = new RefusingButton(root_.Get(), 0, 0);
    // Place adopts a reference, and a control made with plain new has none to give, unlike one
    // from Create; without this the count would fall short by one.
    made->AddRef();
    const auto button = Place(made);
    button->SetHandler(kControlClickEvent, &log_, 0, true);
    SetFocus(button.Get(), true, 0, nullptr);
    Key(kKeyDownEvent, kKeySpace);
    // The mouse path would send nothing here, as OnMouseUp fires a click only when OnClick answers
    // true.
    EXPECT_EQ(log_.Count(kControlClickEvent), 1);
    FrameKeyEvent other(kKeyDownEvent, 'a');
    EXPECT_EQ(button->OnChildEvent(other), 1) << "a button swallows every key-down";
}

TEST_F(ControlFrameTest, ACheckBoxReportsOneThenZeroAndNeverClicks) {
    const auto box = Place(CheckBoxFrame::Create(root_.Get(), 0, 0));
    box->SetHandler(kControlClickEvent, &log_, 0, true);
    box->SetCheckHandler(&log_, 0, true);
    MoveTo(0.2f, 0.15f);
    // Two full clicks take the checked bit from 0 to 1 and back to 0.
    for (int i = 0; i < 2; ++i) {
        Press(0.2f, 0.15f);
        Release(0.2f, 0.15f);
    }
    // The whole log is compared, and the click handler writes to the same log, so a stray click
    // event would show up as an extra entry.
    EXPECT_EQ(log_.seen, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kCheckChangedEvent, 1},
                                                                              {kCheckChangedEvent, 0}}));
    EXPECT_NE(GetFocusFrame(), box.Get()) << "a check box never takes the focus";
    FrameKeyEvent other(kKeyDownEvent, 'a');
    EXPECT_EQ(box->OnChildEvent(other), 0);
    FrameKeyEvent space(kKeyDownEvent, kKeySpace);
    EXPECT_EQ(box->OnChildEvent(space), 1);
    // The two clicks left the box unchecked, so this one space checks it.
    EXPECT_TRUE(box->IsChecked());
}

// Follows one button through added bits. Pushed alone gives the down token, and the keep-up
// behaviour turns that into up. The highlight token then joins it, and disabling replaces the
// highlight with the disabled token while up stays.
TEST_F(ControlFrameTest, TheStateChoosesTheAnimationTokens) {
    const auto button = Button();
    button->SetStateBits(kControlPushed);
    EXPECT_EQ(button->AnimationTokens(), (std::vector<std::uint32_t>{kAnimDown}));
    button->SetBehaviourBits(kControlKeepUpWhilePushed);
    EXPECT_EQ(button->AnimationTokens(), (std::vector<std::uint32_t>{kAnimUp}));
    button->SetBehaviourBits(kControlShowHighlight);
    button->SetStateBits(kControlFocused | kControlUnderMouse);
    EXPECT_EQ(button->AnimationTokens(), (std::vector<std::uint32_t>{kAnimUp, kAnimHighlighted}));
    button->SetEnabled(false);
    EXPECT_EQ(button->AnimationTokens(), (std::vector<std::uint32_t>{kAnimUp, kAnimDisabled}));

    const auto box = Place(CheckBoxFrame::Create(root_.Get(), 0, 0));
    // A checked box plays kAnimUp, the token its table lists under "checked". The pushed token
    // comes second and gives way to the disabled one below.
    box->SetStateBits(kControlChecked | kControlPushed);
    EXPECT_EQ(box->AnimationTokens(), (std::vector<std::uint32_t>{kAnimUp, kAnimCheckPushed}));
    box->SetEnabled(false);
    EXPECT_EQ(box->AnimationTokens(), (std::vector<std::uint32_t>{kAnimUp, kAnimDisabled}));
}

// The table each load was given, by file name.
std::vector<std::pair<std::string, const StringIntTable*>>& Loads() {
    // Static, so it outlives a single test; the test that uses it clears it first.
    static std::vector<std::pair<std::string, const StringIntTable*>> loads;
    return loads;
}

class RecordingLoads final : public ModelFrameLoading {
  public:
    // Notes the request and loads nothing. The name is copied into a string, but the table pointer
    // is kept as it is, so that tables can be compared by identity.
    void Load(ModelInstance&, const char* const fileName, const StringIntTable* const animNames) override {
        Loads().emplace_back(fileName, animNames);
    }
};

TEST_F(ControlFrameTest, EachControlClassLoadsItsModelWithItsOwnAnimationWords) {
    Loads().clear();
    InstallStandInModelServices();
    RecordingLoads recording;
    // Must be in place before the first SetControlFile call below, or that load would not be
    // recorded.
    ModelFrameLoadPort::Install(recording);
    const auto button = Button();
    const auto other = Button();
    const auto box = Place(CheckBoxFrame::Create(root_.Get(), 0, 0));
    button->SetControlFile("button.mdl");
    other->SetControlFile("other.mdl");
    box->SetControlFile("box.mdl");
    const auto plain = RefPtr<ModelFrame>::Adopt(ModelFrame::Create(root_.Get(), 0, 0));
    plain->SetModelByName("plain.mdl", kNoModelCamera);
    // Undone before the assertions: a failing ASSERT returns from the test at once and would leave
    // the port pointing to a local object that is gone.
    ModelFrameLoadPort::TakeBack();
    RemoveStandInModelServices();
    // The entries follow the order of the calls above: button, other button, check box, plain
    // frame.
    ASSERT_EQ(Loads().size(), 4u);
    const StringIntTable* const buttons = Loads()[0].second;
    const StringIntTable* const boxes = Loads()[2].second;
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(Loads()[1].second, buttons) << "one table per class";
    EXPECT_NE(boxes, buttons);
    EXPECT_EQ(Loads()[3].second, nullptr) << "a plain model frame keeps the game's words";

    // A word missing from a table gives -1, as "up" does for the check box. "Disabled" with a
    // capital finds the entry listed in lower case, so the lookup ignores case.
    const struct {
        const StringIntTable* table;
        const char* word;
        std::int32_t token;
    } cases[] = {
        {buttons, "highlight", kAnimHighlighted}, {buttons, "Disabled", kAnimDisabled},
        {buttons, "up", kAnimUp},                 {buttons, "down", kAnimDown},
        {buttons, "pushed", -1},                  {boxes, "highlight", kAnimHighlighted},
        {boxes, "checked", kAnimUp},              {boxes, "pushed", kAnimCheckPushed},
        {boxes, "up", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table->Find(c.word), c.token) << c.word;

    // The frame layer's stop lets the tables go; a later load makes them again.
    const RefPtr<StringIntTable> kept(const_cast<StringIntTable*>(buttons));
    ReleaseAnimNameTables();
    // The reference in kept holds the old table alive, so the new one can't land at the same
    // address and spoil this comparison.
    EXPECT_NE(button->GetAnimNameTable(), buttons);
    EXPECT_EQ(button->GetAnimNameTable()->Find("up"), static_cast<std::int32_t>(kAnimUp));
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(ControlFrameTest, StateBackdropsFollowTheStateAndGoWithTheirBehaviour) {
    const auto button = Button();
    // Made before the behaviour is on, so it stays hidden until a state calls for it.
    BackdropFrame* const pushed = button->GetStateBackdrop(true, 1);
    EXPECT_EQ(button->GetStateBackdrop(false, 4), nullptr);
    button->SetBehaviourBits(kControlStateBackdrops);
    BackdropFrame* const normal = button->GetStateBackdrop(false, 0);
    ASSERT_NE(normal, nullptr);  // made when the behaviour came on
    EXPECT_EQ(button->currentBackdrop(), normal);
    EXPECT_TRUE(normal->IsVisible());
    EXPECT_FALSE(pushed->IsVisible());
    button->SetStateBits(kControlPushed);
    EXPECT_EQ(button->currentBackdrop(), pushed);
    EXPECT_FALSE(normal->IsVisible());
    // Disabled and pushed has no backdrop of its own: the pushed one stays.
    button->SetEnabled(false);
    // Disabled and pushed asks for index 2 + 1 = 3, which is empty, so nothing is switched.
    EXPECT_EQ(button->currentBackdrop(), pushed);

    // Closes both backdrops and drops their slots, so normal and pushed must not be used after
    // this.
    button->ClearBehaviourBits(kControlStateBackdrops);
    EXPECT_EQ(button->currentBackdrop(), nullptr);
    EXPECT_EQ(button->GetStateBackdrop(false, 0), nullptr);
    EXPECT_EQ(button->GetStateBackdrop(false, 1), nullptr);
    button->SetBehaviourBits(kControlStateBackdrops);
    EXPECT_NE(button->GetStateBackdrop(false, 0), nullptr);
    // Only state 0 comes back by itself; the pushed backdrop was made on request and would have to
    // be requested again.
    EXPECT_EQ(button->GetStateBackdrop(false, 1), nullptr);
}

TEST_F(ControlFrameTest, HighlightsShowWithTheFocusAndUnderTheMouse) {
    const auto button = Button();
    button->SetBehaviourBits(kControlFocusHighlight | kControlMouseOverHighlight);
    FileFrame* const focus = button->GetHighlightFrame(0);
    FileFrame* const mouse = button->GetHighlightFrame(1);
    EXPECT_EQ(button->GetHighlightFrame(2), nullptr);
    EXPECT_FALSE(focus->IsVisible());
    button->SetStateBits(kControlFocused | kControlUnderMouse);
    EXPECT_TRUE(focus->IsVisible());
    EXPECT_TRUE(mouse->IsVisible());
    // Only the mouse highlight is checked afterwards. The focused bit was set by hand without
    // SetFocus, so disabling has no held focus to drop and does not clear that bit.
    button->SetEnabled(false);
    EXPECT_FALSE(mouse->IsVisible());
}

TEST_F(ControlFrameTest, ACheckBoxWithoutAModelShowsTheMarkOfItsState) {
    const auto box = Place(CheckBoxFrame::Create(root_.Get(), 0, 0));
    // Both marks are fetched before any state changes, so the test sees them start hidden and then
    // swap: checked shows the first, and disabling hides it in favour of the second.
    FileFrame* const mark = box->GetCheckMark(true);
    FileFrame* const grey = box->GetCheckMark(false);
    EXPECT_FALSE(mark->IsVisible());
    box->SetStateBits(kControlChecked);
    EXPECT_TRUE(mark->IsVisible());
    EXPECT_FALSE(grey->IsVisible());
    box->SetEnabled(false);
    EXPECT_FALSE(mark->IsVisible());
    EXPECT_TRUE(grey->IsVisible());
}

}  // namespace
}  // namespace tessera
