/*
 * Plays a person's input into small windows and compares the events that come out, then checks the
 * controls, the tree and the process-wide services by direct calls. Many tests start from a shown
 * window that records its events; the large table of input cases runs each row on a window of its
 * own. Where time, random numbers or dialog answers matter, a scripted desktop takes the place of
 * the default one. The toolkit is shared by the whole process, so tests that install services,
 * pumps or timers reset it before they end.
 */
#include "platform/toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/tree_view.h"
#include "platform/toolkit/widget_window.h"

namespace tessera::platform::toolkit {

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace
// below. A failed comparison then shows the id, kind and value rather than raw bytes.
void PrintTo(const WidgetEvent& event, std::ostream* out) {
    *out << "{" << event.controlId << ", " << event.kind << ", " << event.value << "}";
}

namespace {

// A shown window whose handler records every event.
struct RecordingWindow {
    // The handler holds a pointer to this object, so a recording must stay where it was built; a
    // copy or move would leave events going to the old place. The window is shown because a hidden
    // one takes no input.
    RecordingWindow() : window(nullptr, kWindowStyleDialog | kWindowStyleResizable) {
        window.SetEventHandler([this](const WidgetEvent& event) {
            events.push_back(event);
            return 1;
        });
        window.Show(true);
    }
    ~RecordingWindow() { ResetToolkit(); }
    WidgetWindow window;
    std::vector<WidgetEvent> events;
};

struct InputCase {
    const char* name;
    // Makes the control(s) on the window and does the input; the events that must follow.
    std::function<void(WidgetWindow&, ScriptedInput&)> act;
    std::vector<WidgetEvent> expected;
};

TEST(ToolkitInput, ScriptedInputRaisesTheEventKindsTheEditorHandles) {
    const std::vector<InputCase> cases = {
        {"button click",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetButton>(10, 0);
             in.Click(10);
         },
         {{10, kEventClick, 0}}},
        {"check box",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetCheckBox>(12, 0);
             in.Click(12);
             in.Click(12);
         },
         {{12, kEventChanged, 1}, {12, kEventChanged, 0}}},
        {"radio group",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetRadioButton>(12, 1);
             auto* second = w.Create<WidgetRadioButton>(13, 1);
             in.Click(12);
             in.Click(12);  // already checked: nothing
             in.Click(13);
             // Checking 13 clears 12 silently: the expected list holds no event for the button
             // that lost its mark.
             EXPECT_EQ(w.FindControl(12)->GetValue(), 0);
             EXPECT_EQ(second->GetValue(), 1);
         },
         {{12, kEventChanged, 1}, {13, kEventChanged, 1}}},
        {"typing and leaving an edit",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetEdit>(12, 0);
             // Two characters make two change events, and the value is 0 in both; a handler that
             // wants the text has to ask the edit.
             in.Type(12, "ab");
             in.LeaveFocus();
         },
         {{12, kEventChanged, 0}, {12, kEventChanged, 0}, {12, kEventFocusLost, 0}}},
        {"list select and activate",
         [](WidgetWindow& w, ScriptedInput& in) {
             auto* list = w.Create<WidgetListBox>(12, 0);
             list->AddItem("a");
             list->AddItem("b");
             in.Select(12, 1);
             in.Select(12, 1);  // the same row again: no change
             in.Select(12, 5);  // no such row
             // Activating a row that is not selected selects it first, so a change to row 0 comes
             // before the activation.
             in.Activate(12, 0);
         },
         {{12, kEventChanged, 1}, {12, kEventChanged, 0}, {12, kEventItemActivated, 0}}},
        {"list view row",
         [](WidgetWindow& w, ScriptedInput& in) {
             auto* view = w.Create<WidgetListView>(12, 0);
             view->AddColumn("Name", 80);
             view->AddColumn("Type", 80);
             view->AddRow({"x"});
             // As with the list box, the row's selection is reported ahead of its activation. The
             // column event carries the column's index, and with two columns index 2 names none.
             in.Activate(12, 0);
             in.ClickColumn(12, 1);
             in.ClickColumn(12, 2);  // no such column
             in.PressKey(12, kKeyDelete);
         },
         {{12, kEventChanged, 0},
          {12, kEventItemActivated, 0},
          {12, kEventColumnClicked, 1},
          {12, kEventKeyPressed, kKeyDelete}}},
        {"spin steps report the position",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetSpin>(13, 0)->SetRange(0, 1);
             in.Spin(13, 1);
             in.Spin(13, 1);  // at the bound: nothing
             in.Spin(13, -1);
         },
         {{13, kEventChanged, 1}, {13, kEventChanged, 0}}},
        {"slider, scroll bar and splitter",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetSlider>(12, 0);
             w.Create<WidgetScrollBar>(13, 0)->SetRange(0, 4);
             w.Create<WidgetSplitter>(14, 1)->SetRange(50, 300);
             in.MoveTo(12, 40);
             // Out-of-range targets are pulled to the nearest bound before reporting: 9 becomes 4
             // on the scroll bar and 400 becomes 300 on the splitter. The move to 10 would end at
             // 50, where the splitter already stands, so it is silent.
             in.MoveTo(13, 9);
             in.MoveTo(14, 10);  // already at its lowest place
             in.MoveTo(14, 400);
         },
         {{12, kEventChanged, 40}, {13, kEventChanged, 4}, {14, kEventChanged, 300}}},
        {"tab control",
         [](WidgetWindow& w, ScriptedInput& in) {
             auto* tabs = w.Create<WidgetTabControl>(12, 0);
             tabs->AddItem("One");
             tabs->AddItem("Two");
             in.Select(12, 1);
         },
         {{12, kEventChanged, 1}}},
        {"window close box, activation and resize",
         [](WidgetWindow&, ScriptedInput& in) {
             in.CloseBox();
             in.ActivateWindow();
             in.Resize(300, 200);
         },
         {{kWindowEventId, kEventCloseBox, 0},
          {kWindowEventId, kEventWindowActivated, 0},
          {kWindowEventId, kEventResized, 0}}},
        {"menu, context menu and toolbar commands",
         [](WidgetWindow& w, ScriptedInput& in) {
             auto menu = std::make_unique<WidgetMenu>();
             menu->InsertItem(-1, "Open", 7);
             menu->InsertItem(-1, "Nothing", 0);
             w.SetMenu(std::move(menu));
             auto popup = std::make_unique<WidgetMenu>();
             popup->InsertItem(-1, "Delete", 9);
             w.Create<WidgetButton>(12, 0)->SetContextMenu(std::move(popup));
             w.Create<WidgetToolbar>(13, 0)->AddButton(21, "New", "Make a new map");
             // Menu, context menu and toolbar share one sender id and put the command in the
             // value, so a handler cannot tell from the event which of them was used. The entry
             // with command 0 stays silent.
             in.Menu(7);
             in.Menu(0);  // a greyed entry
             in.ContextMenu(12, 9);
             in.Toolbar(13, 21);
         },
         {{kMenuEventId, kEventClick, 7}, {kMenuEventId, kEventClick, 9}, {kMenuEventId, kEventClick, 21}}},
        {"tree select, open, edit and activate",
         [](WidgetWindow& w, ScriptedInput& in) {
             auto* tree = w.Create<WidgetTreeView>(12, 0);
             const TreeNode root = tree->Insert(kNoNode, kInsertLast, "root", 0, 0);
             tree->Insert(root, kInsertLast, "child", 0, 0);
             // The events name the node by its handle, and the expected 1 is the handle of the
             // first node inserted. Toggling twice opens the node and closes it again, with a
             // different kind each time.
             in.SelectNode(12, root);
             in.ToggleNode(12, root);
             in.ToggleNode(12, root);
             in.EditLabel(12, root, "renamed");
             in.ActivateNode(12, root);
             EXPECT_EQ(tree->NodeText(root), "renamed");
         },
         {{12, kEventChanged, 1},
          {12, kEventExpanded, 1},
          {12, kEventCollapsed, 1},
          {12, kEventLabelEdited, 1},
          {12, kEventNodeActivated, 1}}},
        {"greyed and hidden controls ignore input",
         [](WidgetWindow& w, ScriptedInput& in) {
             w.Create<WidgetButton>(10, 0)->SetEnabled(false);
             w.Create<WidgetButton>(11, 0)->SetVisible(false);
             in.Click(10);
             in.Click(11);
         },
         {}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per row keeps ids and events of one case out of the next, so rows may reuse
        // ids such as 12.
        RecordingWindow recording;
        ScriptedInput input;
        c.act(recording.window, input);
        EXPECT_EQ(recording.events, c.expected);
    }
}

TEST(ToolkitInput, AHiddenWindowTakesNoInputAndANotifyHandlerTakesTheControlsEvents) {
    RecordingWindow recording;
    auto* button = recording.window.Create<WidgetButton>(10, 0);
    std::vector<WidgetEvent> redirected;
    // The control's own handler replaces the window's. It answers 0 here, and the window still
    // hears nothing, so the answer does not pass the event on.
    button->SetNotifyHandler([&](const WidgetEvent& event) {
        redirected.push_back(event);
        return 0;
    });
    ScriptedInput input(&recording.window);
    input.Click(10);
    EXPECT_TRUE(recording.events.empty());
    EXPECT_EQ(redirected, (std::vector<WidgetEvent>{{10, kEventClick, 0}}));
    recording.window.Show(false);
    input.Click(10);
    input.CloseBox();
    EXPECT_EQ(redirected.size(), 1u);
    EXPECT_TRUE(recording.events.empty());
}

TEST(ToolkitInput, AHandlerMayDestroyTheWindowThatReportedToIt) {
    auto window = std::make_unique<WidgetWindow>(nullptr, kWindowStyleDialog);
    window->Create<WidgetButton>(10, 0);
    window->Show(true);
    // The handler destroys the window, its button and the handler's own owner while the click is
    // still being delivered, so the delivery must not touch them afterwards. The lambda itself
    // uses no capture after the reset.
    window->SetEventHandler([&](const WidgetEvent&) {
        window.reset();
        return 1;
    });
    ScriptedInput input;
    EXPECT_TRUE(input.Click(10));
    EXPECT_EQ(window, nullptr);
    // Destroying the window must also take it off the toolkit's list, or this lookup would follow
    // a dangling pointer.
    EXPECT_EQ(GetToolkit().ActiveWindow(), nullptr);
    ResetToolkit();
}

TEST(ToolkitInput, EnterAndEscapePressTheDefaultAndCancelButtons) {
    RecordingWindow recording;
    recording.window.Create<WidgetButton>(10, 0)->SetDefault();
    recording.window.Create<WidgetButton>(11, 0)->SetCancel();
    ScriptedInput input;
    input.PressEnter();
    input.PressEscape();
    EXPECT_EQ(recording.events, (std::vector<WidgetEvent>{{10, kEventClick, 0}, {11, kEventClick, 0}}));
    // The window remembers its default button, so destroying that button has to clear the memory;
    // the Enter that follows then presses nothing and the count stays 2.
    recording.window.DestroyChild(recording.window.FindControl(10));
    EXPECT_EQ(recording.window.DefaultButton(), nullptr);
    input.PressEnter();
    EXPECT_EQ(recording.events.size(), 2u);
}

TEST(ToolkitEdit, TheCharacterFilterKeepsOnlyItsClasses) {
    struct FilterCase {
        int classes;
        const char* typed;
        const char* kept;
    };
    // A refused character is skipped and the rest still goes in, so digits alone turn -12.5a into
    // 125. A mask of 0 lets everything through even with the filter on. The last row drops the
    // space, the sign, the point and a byte beyond ASCII.
    const FilterCase cases[] = {
        {kCharDigits, "-12.5a", "125"},
        {kCharDigits | kCharSign, "-12.5a", "-125"},
        {kCharDigits | kCharSign | kCharDecimalPoint, "-12.5a", "-12.5"},
        {0, "-12.5a", "-12.5a"},
        {kCharLetters | kCharDigits | kCharUnderscore, "a_Z 9-.\xe9", "a_Z9"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.classes);
        RecordingWindow recording;
        auto* edit = recording.window.Create<WidgetEdit>(12, 0);
        edit->EnableCharFilter(true);
        edit->SetCharFilter(c.classes);
        ScriptedInput().Type(12, c.typed);
        EXPECT_EQ(edit->Text(), c.kept);
    }
}

TEST(ToolkitEdit, TheLimitCutsTypedPastedAndSetTexts) {
    RecordingWindow recording;
    auto* edit = recording.window.Create<WidgetEdit>(12, 0);
    edit->SetTextLimit(3);
    ScriptedInput input;
    input.Type(12, "12345");
    EXPECT_EQ(edit->Text(), "123");
    edit->SetText("abcdef");
    EXPECT_EQ(edit->Text(), "abc");
    GetToolkit().SetClipboardText("xyz");
    // The selected b frees its own place: two characters remain, so the limit of 3 leaves room for
    // the x alone. The paste reaches this edit because the typing above gave it the focus.
    edit->Select(1, 2);
    recording.window.DoEditCommand(EditCommand::kPaste);
    EXPECT_EQ(edit->Text(), "axc");  // room for one character
}

TEST(ToolkitEdit, EditCommandsWorkOnTheFocusedEditOnly) {
    RecordingWindow recording;
    auto* edit = recording.window.Create<WidgetEdit>(12, 0);
    WidgetWindow& window = recording.window;
    EXPECT_FALSE(window.CanEditCommand(EditCommand::kSelectAll));
    ScriptedInput().Type(12, "hello");
    EXPECT_FALSE(window.CanEditCommand(EditCommand::kCopy));
    window.DoEditCommand(EditCommand::kSelectAll);
    ASSERT_TRUE(window.CanEditCommand(EditCommand::kCut));
    window.DoEditCommand(EditCommand::kCut);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(GetToolkit().ClipboardText(), "hello");
    window.DoEditCommand(EditCommand::kPaste);
    // A first paste that stayed selected would be replaced by the second, leaving a single hello.
    window.DoEditCommand(EditCommand::kPaste);
    EXPECT_EQ(edit->Text(), "hellohello");
    window.SetFocus();
    EXPECT_FALSE(window.CanEditCommand(EditCommand::kPaste));
}

TEST(ToolkitControls, ValuesStayInsideWhatTheControlCanShow) {
    RecordingWindow recording;
    WidgetWindow& window = recording.window;
    auto* check = window.Create<WidgetCheckBox>(12, 0);
    check->SetValue(kUndetermined);
    EXPECT_EQ(check->GetValue(), kUnchecked);  // a two-state box has no third state
    check->SetThreeState(true);
    check->SetValue(kUndetermined);
    EXPECT_FALSE(check->IsDetermined());
    EXPECT_TRUE(recording.events.empty());  // set from code: nothing reported
    ScriptedInput().Click(12);
    EXPECT_EQ(check->GetValue(), kUnchecked);

    auto* list = window.Create<WidgetComboBox>(13, 0);
    list->AddItem("a", 5);
    list->AddItem("b", 6);
    list->SetValue(1);
    // The selection follows its item: b moves from row 1 to row 0 and stays selected. A row past
    // the end reads as data 0, and selecting one clears the selection.
    list->RemoveItem(0);
    EXPECT_EQ(list->GetValue(), 0);
    EXPECT_EQ(list->ItemData(0), 6);
    EXPECT_EQ(list->ItemData(4), 0);
    list->SetValue(7);
    EXPECT_EQ(list->GetValue(), kNoSelection);

    auto* bar = window.Create<WidgetProgressBar>(kNoControlId, 0);
    // The upper bound starts at 100, so 150 is cut to it. The reversed bounds are then put in
    // order, -10 to 10, and the current 100 is pulled down to 10.
    bar->SetValue(150);
    EXPECT_EQ(bar->GetValue(), 100);
    bar->SetRange(10, -10);
    EXPECT_EQ(bar->Minimum(), -10);
    EXPECT_EQ(bar->GetValue(), 10);
}

TEST(ToolkitControls, SixteenBitIdsAreSignExtended) {
    RecordingWindow recording;
    // The low 16 bits count and are read as signed: 0xFFFF becomes -1, while 0x10010 loses its
    // high part and stays 0x10.
    EXPECT_EQ(recording.window.Create<WidgetButton>(0xFFFF, 0)->Id(), -1);
    EXPECT_EQ(recording.window.Create<WidgetButton>(0x10010, 0)->Id(), 0x10);
}

TEST(ToolkitControls, AListViewKeepsItsSelectionOnTheSameRowWhenRowsGo) {
    RecordingWindow recording;
    auto* view = recording.window.Create<WidgetListView>(12, 0);
    for (const char* name : {"a", "b", "c"}) view->AddRow({name, "1"});
    view->SetSelectedRow(2);
    view->SetFocusRow(0);
    // Row 2 moves up to 1 and keeps the selection, while the focus, which sat on the deleted row,
    // goes to -1.
    view->DeleteRow(0);
    EXPECT_EQ(view->SelectedRow(), 1);
    EXPECT_EQ(view->FocusRow(), -1);
    EXPECT_EQ(view->Cell(1, 0), "c");
    EXPECT_EQ(view->Cell(1, 5), "");
    view->EnsureVisible(1);
    EXPECT_EQ(view->TakeScrollTarget(), 1);
    EXPECT_EQ(view->TakeScrollTarget(), -1);
}

TEST(ToolkitControls, AListBoxOfSeveralSelectedRowsTogglesWithTheExtendKey) {
    RecordingWindow recording;
    auto* list = recording.window.Create<WidgetListBox>(12, kListBoxMultipleSelection);
    for (const char* name : {"a", "b", "c"}) list->AddItem(name);
    list->UserSelect(0);
    list->UserToggleRow(2);
    EXPECT_EQ(list->SelectedRows(), (std::vector<int>{0, 2}));
    list->UserToggleRow(0);
    EXPECT_EQ(list->SelectedRows(), (std::vector<int>{2}));
    // A plain click leaves its row alone selected, and reports even on the row clicked last.
    list->SelectAllRows();
    const std::size_t before = recording.events.size();
    list->UserSelect(2);
    EXPECT_EQ(list->SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(recording.events.size(), before + 1);
    list->Clear();
    EXPECT_TRUE(list->SelectedRows().empty());
    // Without the style one row at most.
    auto* single = recording.window.Create<WidgetListBox>(13, 0);
    for (const char* name : {"a", "b"}) single->AddItem(name);
    single->UserSelect(0);
    // The toggle moves the selection instead of adding to it.
    single->UserToggleRow(1);
    EXPECT_EQ(single->SelectedRows(), (std::vector<int>{1}));
}

struct TreeFixture : ::testing::Test {
    RecordingWindow recording;
    // Members are built in order of declaration, so the recording has to come before the tree that
    // is created on its window.
    WidgetTreeView* tree = recording.window.Create<WidgetTreeView>(12, 0);
};

TEST_F(TreeFixture, NodesGoFirstLastOrAfterASiblingAndDeletingForgetsTheSubtree) {
    const TreeNode a = tree->Insert(kNoNode, kInsertLast, "a", 0, 1);
    const TreeNode c = tree->Insert(kNoNode, kInsertLast, "c", 0, 3);
    // The second argument may name a sibling, and the new node goes right after it: b lands
    // between a and c although c was already there.
    const TreeNode b = tree->Insert(kNoNode, a, "b", 0, 2);
    const TreeNode first = tree->Insert(kNoNode, kInsertFirst, "first", 0, 0);
    EXPECT_EQ(tree->Children(kNoNode), (std::vector<TreeNode>{first, a, b, c}));
    EXPECT_EQ(tree->Insert(999, kInsertLast, "orphan", 0, 0), kNoNode);

    const TreeNode child = tree->Insert(b, kInsertLast, "child", 0, 9);
    tree->Select(child);
    tree->Select(c, true);
    EXPECT_EQ(tree->SelectedNodes(), (std::vector<TreeNode>{child, c}));
    EXPECT_FALSE(tree->NodeRect(child).has_value());  // b is closed
    tree->Expand(b, true);
    ASSERT_TRUE(tree->NodeRect(child).has_value());
    // Rows above the child are first, a and b, so it starts three row heights down.
    EXPECT_EQ(tree->NodeRect(child)->y, 3 * kTreeRowHeight);

    // Deleting b takes its child along, also out of the selection; the old handle then reads as
    // data 0 instead of 9.
    tree->Delete(b);
    EXPECT_FALSE(tree->Exists(child));
    EXPECT_EQ(tree->SelectedNodes(), (std::vector<TreeNode>{c}));
    EXPECT_EQ(tree->CurrentNode(), c);
    EXPECT_EQ(tree->NodeData(child), 0);
    EXPECT_EQ(tree->ChildCount(kNoNode), 3);
}

TEST_F(TreeFixture, ARefusedDragAtPhaseZeroGoesNoFurther) {
    const TreeNode a = tree->Insert(kNoNode, kInsertLast, "a", 0, 0);
    const TreeNode b = tree->Insert(kNoNode, kInsertLast, "b", 0, 0);
    std::vector<TreeDrag> phases;
    int answer = 0;
    tree->SetDragCallback([&](const TreeDrag& drag) {
        phases.push_back(drag);
        return answer;
    });
    ScriptedInput input;
    EXPECT_FALSE(input.Drag(12, a, b, 5));
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0].phase, kDragBegin);
    EXPECT_EQ(tree->DraggedNode(), kNoNode);

    phases.clear();
    answer = 1;
    EXPECT_TRUE(input.Drag(12, a, b, 5));
    ASSERT_EQ(phases.size(), 3u);
    // An accepted drag calls back three times, with phases 0, 1 and 2, and the last carries the
    // drop target and the y passed in.
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(phases[static_cast<std::size_t>(phase)].phase, phase);
        EXPECT_EQ(phases[static_cast<std::size_t>(phase)].dragged, a);
    }
    EXPECT_EQ(phases[2].target, b);
    EXPECT_EQ(phases[2].y, 5);
    EXPECT_EQ(tree->DraggedNode(), kNoNode);
}

TEST_F(TreeFixture, TheLabelQueryCanRefuseAnEditOrItsNewText) {
    const TreeNode a = tree->Insert(kNoNode, kInsertLast, "a", 0, 0);
    bool allowStart = false;
    // The query has two uses: a null text asks whether editing may start, and a text asks whether
    // it may be kept.
    tree->SetLabelEditQuery(
        [&](TreeNode, const std::string* text) { return text == nullptr ? allowStart : *text != ""; });
    ScriptedInput input;
    EXPECT_FALSE(input.EditLabel(12, a, "b"));
    allowStart = true;
    // True means that the editing took place, not that its text was kept: the empty text is
    // refused and the label stays a. The refusal also raises no event, so one is expected at the
    // end.
    EXPECT_TRUE(input.EditLabel(12, a, ""));
    EXPECT_EQ(tree->NodeText(a), "a");
    EXPECT_TRUE(input.EditLabel(12, a, "b"));
    EXPECT_EQ(tree->NodeText(a), "b");
    EXPECT_EQ(recording.events,
              (std::vector<WidgetEvent>{{12, kEventLabelEdited, static_cast<std::int32_t>(a)}}));
}

// Services whose answers and time a test sets.
struct ScriptedDesktop final : DesktopServices {
    int ShowMessageBox(int style, std::string_view text, std::string_view) override {
        asked.emplace_back(text);
        return style == 3 ? 2 : 1;
    }
    bool ShowFileDialog(const FileDialogAsk& ask, std::string* chosen) override {
        *chosen = ask.startFolder + "/picked.map";
        return true;
    }
    std::uint32_t NowMilliseconds() override { return now; }
    std::int32_t NextRandom() override { return draws++; }
    std::vector<std::string> asked;
    std::uint32_t now = 1000;
    std::int32_t draws = 7;
};

TEST(ToolkitDesktop, MessageBoxesFileDialogsTimeAndRandomNumbersComeFromTheInstalledServices) {
    ScriptedDesktop desktop;
    Toolkit& toolkit = GetToolkit();
    EXPECT_FALSE(toolkit.ShowFileDialog({}, nullptr));  // the default cancels
    toolkit.SetDesktopServices(&desktop);
    EXPECT_EQ(toolkit.ShowMessageBox(3, "Save changes?", "Editor"), 2);
    EXPECT_EQ(desktop.asked, (std::vector<std::string>{"Save changes?"}));
    std::string chosen;
    FileDialogAsk ask;
    ask.startFolder = "/maps";
    EXPECT_TRUE(toolkit.ShowFileDialog(ask, &chosen));
    EXPECT_EQ(chosen, "/maps/picked.map");
    EXPECT_EQ(toolkit.NowMilliseconds(), 1000u);
    EXPECT_EQ(toolkit.RandomInRange(10, 15), 12);
    EXPECT_EQ(toolkit.RandomInRange(10, 10), 10);
    EXPECT_EQ(desktop.draws, 8);  // an empty range draws nothing
    // The toolkit holds a plain pointer to the local desktop, so it must be forgotten before the
    // desktop goes.
    ResetToolkit();
}

TEST(ToolkitTimers, ARepeatingTimerDeliversItsCodeOncePerDueTimeOnTheInjectedClock) {
    ScriptedDesktop desktop;
    Toolkit& toolkit = GetToolkit();
    // The clock goes in before the timer starts, since the due time is set from it: 1000 + 100.
    toolkit.SetDesktopServices(&desktop);
    std::vector<std::uint32_t> delivered;
    const int timer =
        toolkit.StartTimer(FourCharCode("Tqvo"), 100, [&](std::uint32_t code) { delivered.push_back(code); });
    toolkit.RunDueTimers();
    EXPECT_TRUE(delivered.empty());
    desktop.now = 1100;
    toolkit.RunDueTimers();
    desktop.now = 1750;  // late: once, not six times
    toolkit.RunDueTimers();
    // The late delivery at 1750 set the next time to 1850, so a second call at the same moment
    // brings nothing.
    toolkit.RunDueTimers();
    EXPECT_EQ(delivered, (std::vector<std::uint32_t>{0x6F767154u, 0x6F767154u}));
    toolkit.StopTimer(timer);
    desktop.now = 5000;
    toolkit.RunDueTimers();
    EXPECT_EQ(delivered.size(), 2u);
    ResetToolkit();
}

TEST(ToolkitEvents, ProcessEventsRunsQueuedInputThenThePumpAndEndsWithoutEither) {
    Toolkit& toolkit = GetToolkit();
    EXPECT_FALSE(toolkit.ProcessEvents());
    std::vector<int> order;
    toolkit.QueueInput([&] { order.push_back(1); });
    toolkit.QueueInput([&] { order.push_back(2); });
    int frames = 0;
    toolkit.SetFramePump([&] {
        // The action reads frames when it runs, after the increment below, so the first frame adds
        // 11 and not 10.
        toolkit.QueueInput([&] { order.push_back(10 + frames); });
        return ++frames < 2;
    });
    EXPECT_TRUE(toolkit.ProcessEvents());
    EXPECT_TRUE(toolkit.ProcessEvents());
    EXPECT_TRUE(toolkit.ProcessEvents());   // one frame and what it queued
    // This frame also queued an action, but a pump that answers false ends the call before the
    // queue is run, so order gets no 12.
    EXPECT_FALSE(toolkit.ProcessEvents());  // the pump says no more can come
    EXPECT_EQ(order, (std::vector<int>{1, 2, 11}));
    ResetToolkit();
}

TEST(ToolkitTexts, StandardTextsKeepNineteenCharacters) {
    Toolkit& toolkit = GetToolkit();
    toolkit.SetStandardText(0, "A text of more than nineteen characters");
    // One past the last index: the text is dropped, and reading that index gives an empty text.
    toolkit.SetStandardText(kStandardTextCount, "out of range");
    EXPECT_EQ(toolkit.StandardText(0), "A text of more than");
    EXPECT_EQ(toolkit.StandardText(kStandardTextCount), "");
    ResetToolkit();
}

TEST(ToolkitWindows, TheFrontmostShownWindowIsTheActiveOne) {
    WidgetWindow first(nullptr, 0);
    WidgetWindow second(&first, 0);
    // Windows start hidden, and a hidden one is never active.
    EXPECT_EQ(GetToolkit().ActiveWindow(), nullptr);
    first.Show(true);
    second.Show(true);
    EXPECT_EQ(GetToolkit().ActiveWindow(), &second);
    first.Activate();
    EXPECT_EQ(GetToolkit().ActiveWindow(), &first);
    first.Show(false);
    EXPECT_EQ(GetToolkit().ActiveWindow(), &second);
    second.SetMinimumSize(100, 50);
    // The minimum holds against the program's own resizing too: 10 by 10 becomes 100 by 50.
    second.Resize(10, 10, 1);
    EXPECT_EQ(second.ClientWidth(), 100);
    EXPECT_EQ(second.ClientHeight(), 50);
}

}  // namespace
}  // namespace tessera::platform::toolkit
