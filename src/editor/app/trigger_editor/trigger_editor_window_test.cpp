// The trigger editor over the demo map, opened from the main window: its trees, the switches of
// the shown trigger, which of its commands are possible, and its splitter.
#include "editor/app/trigger_editor/trigger_editor_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/trigger_editor/function_dialog.h"
#include "editor/app/trigger_editor/trigger_function_sentence.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"
#include "editor/app/trigger_editor/trigger_variable_dialog.h"
#include "editor/app/trigger_editor/trigger_variables_dialog.h"
#include "editor/app/window_placement.h"
#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/tool_record.h"
#include "editor/document/undo_list.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/message_box.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = trigger_editor_commands;

// Drives the trigger editor through its commands, trees and nested dialogs, then checks the
// trigger set, the state of the windows and, in two cases, the script inside a saved map. A case
// opens the editor, sends command ids through the main window's dispatcher or plays user input on
// widgets, and reads the outcome back from both the editor and the set. Undo and redo take the
// same route, after which triggers are often looked up again instead of read through older
// pointers. Message boxes go to a static responder that has the fixture as its context, collects
// their texts and returns the preset answer.
class TriggerEditorWindowTest : public testing_support::ModuleWindowTest {
  protected:
    // The 2 passed here is the value the first test expects from GetActiveModuleWindow() once the
    // editor is open, so the two have to change together.
    TriggerEditorWindow& OpenEditor() { return OpenModule<TriggerEditorWindow>(cmd::kOwnWindow, 2); }
    // Reads only the enabled half of the state; tests that need the checked half call
    // GetCommandState() themselves.
    static bool Enabled(const TriggerEditorWindow& editor, const std::int32_t command) {
        return editor.GetCommandState(command).enabled;
    }
    // From here on every message box is collected and answered with the button (0 yes, 1 no).
    void AnswerMessages(const int button) {
        // A later call only changes the reply. It does not clear messages_, so boxes collected
        // earlier still count in tests that compare its size.
        answer_ = button;
        // The responder is a plain function pointer with a context pointer, which is why Record is
        // static and gets the fixture passed beside it.
        platform::app::SetMessageBoxResponder(&TriggerEditorWindowTest::Record, this);
    }
    // Goes through the dispatcher rather than calling the editor, so a test covers the routing of
    // the command as well as its effect. The module undo and redo ids are sent the same way.
    void Send(const std::int32_t command) { main_->Dispatcher().SendCommand(command); }

    std::vector<std::string> messages_;
    int answer_ = 0;

  private:
    // The context is the fixture given to SetMessageBoxResponder(). A null text is stored as an
    // empty string, because a std::string must not be built from a null pointer; the box still
    // counts in messages_.
    static int Record(void* const context, int, const char* const text, const char*) {
        auto* const test = static_cast<TriggerEditorWindowTest*>(context);
        test->messages_.emplace_back(text != nullptr ? text : "");
        return test->answer_;
    }
};

TEST_F(TriggerEditorWindowTest, TheDemoMapsFirstTriggerIsShownUnderItsCategories) {
    TriggerEditorWindow& editor = OpenEditor();
    EXPECT_EQ(main_->GetActiveModuleWindow(), 2);
    TriggerSet* const set = editor.Set();
    ASSERT_NE(set, nullptr);
    // The root holds every category; each holds its triggers.
    const tk::WidgetTreeView& tree = editor.CategoryTree();
    // Asking for the children of kNoNode gives the nodes of the top level, here and in the items
    // tree.
    const std::vector<tk::TreeNode> roots = tree.Children(tk::kNoNode);
    // These are ASSERTs because the following lines index into the lists; a mere EXPECT would go
    // on and read past an empty one.
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(tree.ChildCount(roots[0]), set->CategoryCount());
    const tk::TreeNode first = tree.Children(roots[0])[0];
    EXPECT_EQ(tree.NodeText(first), set->CategoryAt(0)->Name());
    EXPECT_EQ(tree.ChildCount(first), set->CategoryAt(0)->TriggerCount());

    // Opening the editor already selects and shows a trigger without any user action. Many tests
    // rely on this by calling ShownTrigger() or GetSelectedTrigger() straight after OpenEditor().
    Trigger* const shown = editor.ShownTrigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, set->CategoryAt(0)->TriggerAt(0));
    // The items tree: the trigger, then its events, conditions and actions under three groups.
    const tk::WidgetTreeView& items = editor.ItemsTree();
    EXPECT_TRUE(items.IsVisible());
    const tk::TreeNode root = items.Children(tk::kNoNode)[0];
    EXPECT_EQ(items.NodeText(root), shown->Name());
    // The three groups stand in the order of the item kind constants; later tests use
    // kTriggerEvent and kTriggerAction as indices into this list.
    ASSERT_EQ(items.ChildCount(root), 3);
    // Summing the groups and comparing with ItemCount() catches an item left out or listed twice,
    // without fixing how many items of each kind the demo trigger has.
    int listed = 0;
    for (const tk::TreeNode group : items.Children(root)) listed += items.ChildCount(group);
    EXPECT_EQ(listed, shown->ItemCount());
}

TEST_F(TriggerEditorWindowTest, CommandsNeedWhatTheyWorkOn) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.GetSelectedTrigger();
    ASSERT_NE(trigger, nullptr);
    // The table below describes a trigger made of items. A custom text trigger shows
    // kConvertToText as checked, which would break the expectation further down.
    ASSERT_FALSE(trigger->IsCustomText());
    // Each row is tried twice, with a trigger selected and then with its category. A true in both
    // columns checks that the command survives the change of selection, a false in the second that
    // it is withdrawn.
    struct Case {
        std::int32_t command;
        bool onTrigger;
        bool onCategory;
    } cases[] = {
        {cmd::kNewCategory, true, true},
        {cmd::kNewTrigger, true, true},
        {cmd::kNewEvent, true, false},
        {cmd::kNewAction, true, false},
        {cmd::kVariables, true, true},
        {cmd::kConvertToText, true, false},
        {cmd::kTriggerEnabled, true, false},
        {cmd::kTriggerInitiallyOn, true, false},
        {cmd::kCopy, true, true},
    };
    // The command id is streamed because a failure in the loop reports the same source line for
    // whichever row broke.
    for (const Case& c : cases) EXPECT_EQ(Enabled(editor, c.command), c.onTrigger) << c.command;
    EXPECT_TRUE(editor.GetCommandState(cmd::kTriggerEnabled).checked);
    // The command speaks of being on while the trigger stores being off, hence the negation:
    // IsInitiallyOff() false has to show as checked.
    EXPECT_EQ(editor.GetCommandState(cmd::kTriggerInitiallyOn).checked, !trigger->IsInitiallyOff());
    EXPECT_FALSE(editor.GetCommandState(cmd::kConvertToText).checked);
    EXPECT_TRUE(editor.GetCommandState(cmd::kOwnWindow).checked);

    // The category selected: the trigger's own commands go.
    tk::WidgetTreeView& tree = editor.CategoryTree();
    // The current node is the selected trigger's, so its parent is the node of its category.
    // UserSelect() acts as the user's own selection, so the editor reacts to it and stops showing
    // the trigger.
    tree.UserSelect(tree.Parent(tree.CurrentNode()));
    ASSERT_NE(editor.GetSelectedCategory(), nullptr);
    EXPECT_EQ(editor.ShownTrigger(), nullptr);
    for (const Case& c : cases) EXPECT_EQ(Enabled(editor, c.command), c.onCategory) << c.command;
    // Nothing selected: a new trigger has no category to go to.
    tree.UserSelect(tree.Children(tk::kNoNode)[0]);
    // The root is a real node but stands for neither a trigger nor a category. A category can
    // still be added, as it needs nothing to sit in.
    EXPECT_FALSE(Enabled(editor, cmd::kNewTrigger));
    EXPECT_TRUE(Enabled(editor, cmd::kNewCategory));
}

TEST_F(TriggerEditorWindowTest, TheEnabledSwitchTogglesTheShownTrigger) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    // One command serves both directions, so the state before it decides the result: the demo
    // trigger starts enabled, the first send turns it off and the second turns it on again.
    main_->Dispatcher().SendCommand(cmd::kTriggerEnabled);
    EXPECT_FALSE(trigger->IsEnabled());
    EXPECT_FALSE(editor.GetCommandState(cmd::kTriggerEnabled).checked);
    main_->Dispatcher().SendCommand(cmd::kTriggerEnabled);
    EXPECT_TRUE(trigger->IsEnabled());
}

TEST_F(TriggerEditorWindowTest, TheEnabledSwitchIsOneUndoStepAndTheTreeFollowsTheUndo) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    // A copy of the name is the key for finding the trigger after the undo; the pointer taken
    // above is not used again from there on.
    const std::string name = trigger->Name();
    Send(cmd::kTriggerEnabled);
    ASSERT_FALSE(trigger->IsEnabled());
    Send(command_ids::kCommandModuleUndo);
    // Enabling again ran the trigger's checks: the demo trigger compiles.
    TriggerSet* const set = editor.Set();
    const int index = set->FindTriggerByName(name);
    // FindTriggerByName() gives -1 for an unknown name, so the index is checked before TriggerAt()
    // uses it.
    ASSERT_GE(index, 0);
    EXPECT_TRUE(set->TriggerAt(index)->IsEnabled());
    ASSERT_NE(editor.ShownTrigger(), nullptr);
    EXPECT_EQ(editor.ShownTrigger()->Name(), name);
    EXPECT_TRUE(editor.GetCommandState(cmd::kTriggerEnabled).checked);
    Send(command_ids::kCommandModuleRedo);
    EXPECT_FALSE(set->TriggerAt(set->FindTriggerByName(name))->IsEnabled());

    // The boxes themselves: a click is the command, and the box shows the result.
    constexpr int kEnabledBox = 14;
    constexpr int kInitiallyOnBox = 15;
    // The boxes are found by control id, so the two constants have to match the ids the editor
    // gives them.
    auto* const enabledBox = editor.Window().FindControl(kEnabledBox);
    ASSERT_NE(enabledBox, nullptr);
    // The redo above left the trigger disabled, so this click has to end with it enabled and the
    // box checked.
    enabledBox->UserClick();
    EXPECT_TRUE(editor.ShownTrigger()->IsEnabled());
    EXPECT_EQ(enabledBox->GetValue(), tk::kChecked);
    // The starting value is read, not assumed: the click has to flip it, whatever it is, and a
    // single undo has to bring it back.
    const bool off = editor.ShownTrigger()->IsInitiallyOff();
    editor.Window().FindControl(kInitiallyOnBox)->UserClick();
    EXPECT_EQ(editor.ShownTrigger()->IsInitiallyOff(), !off);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->IsInitiallyOff(), off);
}

TEST_F(TriggerEditorWindowTest, AnItemsSwitchNeedsAnItemAndItsChangeUndoes) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    tk::WidgetTreeView& items = editor.ItemsTree();
    const tk::TreeNode root = items.Children(tk::kNoNode)[0];
    tk::TreeNode group = tk::kNoNode;
    // The loop does not stop at a match, so it ends with the last group that has items. Which kind
    // that is does not matter, only that the group is not empty.
    for (const tk::TreeNode candidate : items.Children(root))
        if (items.ChildCount(candidate) > 0) group = candidate;
    ASSERT_NE(group, tk::kNoNode) << "the demo trigger has items";
    // Commands such as kMoveUp and kPaste work on the tree that has the focus, so the focus is set
    // before their state is read.
    items.SetFocus();
    items.UserSelect(group);
    // A group node is a heading and no item, so there is nothing for the item's switch to act on.
    EXPECT_FALSE(Enabled(editor, cmd::kItemEnabled));
    items.UserSelect(items.Children(group)[0]);
    const TriggerItem* const item = editor.GetSelectedItem();
    ASSERT_NE(item, nullptr);
    // The index is used to reach the item after the command and after the undo, so the test does
    // not depend on the item pointer staying valid.
    const int index = trigger->IndexOfItem(item);
    ASSERT_TRUE(item->IsEnabled());
    EXPECT_TRUE(Enabled(editor, cmd::kItemEnabled));
    EXPECT_TRUE(editor.GetCommandState(cmd::kItemEnabled).checked);
    // The items tree has the focus: the first item of its kind moves down only.
    EXPECT_FALSE(Enabled(editor, cmd::kMoveUp));
    Send(cmd::kItemEnabled);
    EXPECT_FALSE(trigger->GetItem(index)->IsEnabled());
    EXPECT_FALSE(editor.GetCommandState(cmd::kItemEnabled).checked);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_TRUE(editor.ShownTrigger()->GetItem(index)->IsEnabled());
}

TEST_F(TriggerEditorWindowTest, ItemsMoveAmongTheirKindAndAreDeletedAsUndoableChanges) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_GE(trigger->CountItems(kTriggerAction, false), 2) << "the demo trigger has actions";
    // The moves are followed by display text, so the checks can tell the two actions apart only as
    // long as their texts differ.
    const std::string firstAction = trigger->GetItemOfKind(kTriggerAction, 0)->GetDisplayText();
    const std::string secondAction = trigger->GetItemOfKind(kTriggerAction, 1)->GetDisplayText();
    const int count = trigger->ItemCount();
    tk::WidgetTreeView& items = editor.ItemsTree();
    // The kind constant doubles as the index of the group under the trigger's root node, so
    // kTriggerAction picks the group of the actions.
    const tk::TreeNode actions = items.Children(items.Children(tk::kNoNode)[0])[kTriggerAction];
    items.SetFocus();
    items.UserSelect(items.Children(actions)[0]);
    EXPECT_FALSE(Enabled(editor, cmd::kMoveUp));
    ASSERT_TRUE(Enabled(editor, cmd::kMoveDown));
    // With the actions A, B the move gives B, A and the selection stays on A, now at 1. The delete
    // then removes A and leaves B first. The first undo brings A back to give B, A, the second
    // undoes the move and gives A, B.
    Send(cmd::kMoveDown);
    Trigger* const shown = editor.ShownTrigger();
    EXPECT_EQ(shown->GetItemOfKind(kTriggerAction, 1)->GetDisplayText(), firstAction);
    EXPECT_EQ(editor.GetSelectedItem(), shown->GetItemOfKind(kTriggerAction, 1));
    Send(cmd::kDelete);
    EXPECT_EQ(editor.ShownTrigger()->ItemCount(), count - 1);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, 0)->GetDisplayText(), secondAction);
    // A deletion has to leave some other item selected, so that a following command still has
    // something to work on.
    ASSERT_NE(editor.GetSelectedItem(), nullptr);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->ItemCount(), count);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, 0)->GetDisplayText(), firstAction);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, 1)->GetDisplayText(), secondAction);
}

TEST_F(TriggerEditorWindowTest, AConvertedTriggerIsACustomTextThatCompilesAndTheUndoBringsItsItemsBack) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    const int items = trigger->ItemCount();
    // Taken before the conversion, because the event goes away with the other items. Afterwards
    // the same fact is held by IsRunOnMapInit().
    const bool atMapStart = trigger->HasMapInitEvent();
    // The conversion asks first. Answered with no, it has to leave the trigger as it was, made of
    // items.
    AnswerMessages(1);
    Send(cmd::kConvertToText);
    EXPECT_FALSE(trigger->IsCustomText());

    AnswerMessages(0);
    Send(cmd::kConvertToText);
    ASSERT_TRUE(trigger->IsCustomText());
    // The items are not kept beside the text, so the undo has to restore them from its own record;
    // the count taken at the start is compared with what comes back.
    EXPECT_EQ(trigger->ItemCount(), 0);
    EXPECT_EQ(trigger->IsRunOnMapInit(), atMapStart);
    EXPECT_TRUE(trigger->CheckCustomText());
    EXPECT_TRUE(set->CheckTrigger(*trigger));
    EXPECT_TRUE(editor.GetCommandState(cmd::kConvertToText).checked);
    EXPECT_FALSE(editor.ItemsTree().IsVisible());
    Send(command_ids::kCommandModuleUndo);
    Trigger* const shown = editor.ShownTrigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->IsCustomText());
    EXPECT_EQ(shown->ItemCount(), items);
    EXPECT_TRUE(editor.ItemsTree().IsVisible());
}

TEST_F(TriggerEditorWindowTest, ACopiedItemPastesAfterTheSelectionOnceForEveryPaste) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    const int actions = trigger->CountItems(kTriggerAction, false);
    ASSERT_GE(actions, 2);
    const std::string copied = trigger->GetItemOfKind(kTriggerAction, 0)->GetDisplayText();
    const std::string second = trigger->GetItemOfKind(kTriggerAction, 1)->GetDisplayText();
    tk::WidgetTreeView& items = editor.ItemsTree();
    const tk::TreeNode group = items.Children(items.Children(tk::kNoNode)[0])[kTriggerAction];
    items.SetFocus();
    // Nothing has been copied yet, so paste is off although the right tree has the focus.
    EXPECT_FALSE(Enabled(editor, cmd::kPaste));
    items.UserSelect(items.Children(group)[0]);
    ASSERT_TRUE(Enabled(editor, cmd::kCopy));
    // A single item can be copied but not cut, so the two commands differ for the same selection.
    EXPECT_FALSE(Enabled(editor, cmd::kCut));
    Send(cmd::kCopy);
    EXPECT_EQ(editor.Clipboard().GetContentKind(), TriggerClipboard::kItems);
    ASSERT_TRUE(Enabled(editor, cmd::kPaste));
    // Starting from A, B with A selected, the two pastes give A, A, A, B: the copied text fills
    // the places 0 to 2 and the former second action ends at 3.
    Send(cmd::kPaste);
    Send(cmd::kPaste);
    const Trigger* const shown = editor.ShownTrigger();
    ASSERT_EQ(shown->CountItems(kTriggerAction, false), actions + 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown->GetItemOfKind(kTriggerAction, i)->GetDisplayText(), copied) << i;
    EXPECT_EQ(shown->GetItemOfKind(kTriggerAction, 3)->GetDisplayText(), second);
    // The category tree does not take items.
    editor.CategoryTree().SetFocus();
    EXPECT_FALSE(Enabled(editor, cmd::kPaste));
    // Each paste is an undo step of its own, so one undo takes back one of the two and leaves
    // actions + 1.
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->CountItems(kTriggerAction, false), actions + 1);
}

TEST_F(TriggerEditorWindowTest, AnItemDraggedGoesBesideAnItemOfItsKindOrFirstUnderItsGroup) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    const int actions = trigger->CountItems(kTriggerAction, false);
    // With at least three actions, a move to the far end differs from a mere swap of neighbours.
    ASSERT_GE(actions, 3);
    const std::string first = trigger->GetItemOfKind(kTriggerAction, 0)->GetDisplayText();
    const std::string last = trigger->GetItemOfKind(kTriggerAction, actions - 1)->GetDisplayText();
    tk::WidgetTreeView& items = editor.ItemsTree();
    // A function rather than a stored list, so the nodes are asked for again after each drop and
    // the test does not depend on node handles surviving a change of the tree.
    const auto groups = [&items] { return items.Children(items.Children(tk::kNoNode)[0]); };
    // The first action over the lower half of the last one: after it.
    items.UserBeginDrag(items.Children(groups()[kTriggerAction])[0]);
    // The second argument is the height within the target's row. kTreeRowHeight - 1 is its lowest
    // pixel and so in the lower half, which means after the target.
    items.UserDrop(items.Children(groups()[kTriggerAction]).back(), tk::kTreeRowHeight - 1);
    // With A, B, C the first drop gives B, C, A. Dropping A on the group node then gives A, B, C
    // again, so C is back at the end.
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, actions - 1)->GetDisplayText(), first);
    // The last action (the one moved) onto the actions' group: first again.
    items.UserBeginDrag(items.Children(groups()[kTriggerAction]).back());
    items.UserDrop(groups()[kTriggerAction], 0);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, 0)->GetDisplayText(), first);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, actions - 1)->GetDisplayText(), last);
    // Onto the events' group nothing moves; the group node is not dragged.
    items.UserBeginDrag(items.Children(groups()[kTriggerAction])[0]);
    items.UserDrop(groups()[kTriggerEvent], 0);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, 0)->GetDisplayText(), first);
    EXPECT_FALSE(items.UserBeginDrag(groups()[kTriggerEvent]));
    // The drop on the events' group left no undo step. This undo therefore takes back the second
    // move, and the first action is at the end once more.
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->GetItemOfKind(kTriggerAction, actions - 1)->GetDisplayText(), first);
}

TEST_F(TriggerEditorWindowTest, ANewActionChosenInTheFunctionDialogComesAfterTheSelectedAction) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    const int actions = trigger->CountItems(kTriggerAction, false);
    tk::WidgetTreeView& items = editor.ItemsTree();
    const tk::TreeNode group = items.Children(items.Children(tk::kNoNode)[0])[kTriggerAction];
    items.SetFocus();
    // The new action goes behind the selected one, so with the first selected it is expected at
    // index 1, and it becomes the selection itself.
    items.UserSelect(items.Children(group)[0]);
    Send(cmd::kNewAction);
    FunctionDialog* const dialog = editor.ItemDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Enabled(editor, cmd::kNewAction)) << "one dialog at a time";
    EXPECT_GE(dialog->Window().ClientWidth(), kFunctionDialogMinWidth);
    EXPECT_GE(dialog->Window().ClientHeight(), kFunctionDialogMinHeight);
    // The first function whose defaults fill every value.
    int row = 0;
    // Some functions have values without a default and cannot be accepted as they first appear.
    // The loop stops at the first that can; if there is none, row ends equal to Count(), which the
    // assertion below catches.
    for (; row < dialog->FunctionList().Count(); ++row) {
        dialog->FunctionList().UserSelect(row);
        if (dialog->CanAccept()) break;
    }
    ASSERT_LT(row, dialog->FunctionList().Count()) << "the demo data has an action that takes its defaults";
    // Copied because the OK click ends the dialog, and the text is still needed to compare with
    // the action that was inserted.
    const std::string sentence = dialog->SentenceText();
    EXPECT_EQ(sentence, dialog->Item().GetDisplayText());
    ASSERT_NE(dialog->OkButton(), nullptr);
    EXPECT_TRUE(dialog->OkButton()->IsEnabled());
    dialog->OkButton()->UserClick();
    EXPECT_EQ(editor.ItemDialog(), nullptr);
    const Trigger* const shown = editor.ShownTrigger();
    ASSERT_EQ(shown->CountItems(kTriggerAction, false), actions + 1);
    EXPECT_EQ(shown->GetItemOfKind(kTriggerAction, 1)->GetDisplayText(), sentence);
    EXPECT_EQ(editor.GetSelectedItem(), shown->GetItemOfKind(kTriggerAction, 1));
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(editor.ShownTrigger()->CountItems(kTriggerAction, false), actions);

    // Cancelled, nothing comes.
    Send(cmd::kNewEvent);
    ASSERT_NE(editor.ItemDialog(), nullptr);
    // Cancelling drops the dialog together with the item it was building; the trigger is not
    // touched.
    editor.CancelItemDialog();
    EXPECT_EQ(editor.ItemDialog(), nullptr);
    EXPECT_EQ(editor.ShownTrigger()->CountItems(kTriggerAction, false), actions);
}

// A value typed into a parameter's dialog reaches the saved map's script.
TEST_F(TriggerEditorWindowTest, AParameterFilledInItsDialogIsInTheSavedMapsScript) {
    TriggerEditorWindow& editor = OpenEditor();
    ASSERT_NE(editor.ShownTrigger(), nullptr);
    Send(cmd::kNewAction);
    FunctionDialog* const dialog = editor.ItemDialog();
    ASSERT_NE(dialog, nullptr);
    // Selecting a row makes the dialog's item a call of that function, so the search can go by the
    // function's name in Item() and does not depend on the text shown in the list.
    int row = 0;
    for (; row < dialog->FunctionList().Count(); ++row) {
        dialog->FunctionList().UserSelect(row);
        if (dialog->Item().GetName() == "DisplayText") break;
    }
    ASSERT_LT(row, dialog->FunctionList().Count());
    // The sentence's links: one per value, red until the value is set.
    TriggerFunctionSentence& sentence = dialog->Sentence();
    // Link i belongs to parameter i. Parameter 0 starts with a default and shows as set, while
    // parameter 1 has none and shows as unset until its dialog is accepted.
    ASSERT_EQ(sentence.LinkCount(), 3);
    EXPECT_EQ(sentence.LinkColour(0), kSetLinkColour) << sentence.Link(0).Text();
    EXPECT_EQ(sentence.LinkColour(1), kUnsetLinkColour) << sentence.Link(1).Text();
    sentence.Link(1).UserClick();
    auto* const text = dynamic_cast<TriggerStringParamDialog*>(dialog->ParameterDialog());
    ASSERT_NE(text, nullptr);
    sentence.Link(2).UserClick();
    EXPECT_EQ(dialog->ParameterDialog(), text) << "one value dialog at a time";
    // The source is switched to the value row first, so that the parameter takes the typed text
    // and not one of the dialog's other sources.
    text->SourceButton(kValueRow)->UserClick();
    text->Edit()->UserSetText("The ford is held");
    ASSERT_TRUE(text->OkButton()->IsEnabled());
    text->OkButton()->UserClick();
    EXPECT_EQ(dialog->ParameterDialog(), nullptr);
    // The value dialog's OK changes only the item that the function dialog is building. The
    // trigger gets it with the function dialog's own OK further down.
    EXPECT_EQ(dialog->Item().Parameter(1)->Value(), "The ford is held");
    EXPECT_NE(dialog->SentenceText().find("The ford is held"), std::string::npos);
    EXPECT_EQ(sentence.Link(1).Text(), "The ford is held");
    EXPECT_EQ(sentence.LinkColour(1), kSetLinkColour);
    // The time takes its limits from the trigger data (none below 0 for a real).
    ASSERT_NE(dialog->EditParameter(2), nullptr);
    dialog->ParameterDialog()->SetValue(kValueRow, "12.5");
    dialog->ParameterDialog()->OkButton()->UserClick();
    // A real is brought into a fixed form with two decimals: 12.5 was entered and 12.50 is stored.
    EXPECT_EQ(dialog->Item().Parameter(2)->Value(), "12.50");
    ASSERT_TRUE(dialog->OkButton()->IsEnabled());
    dialog->OkButton()->UserClick();

    EditorWorkspace* const workspace = main_->GetCurrentWorkspace();
    ASSERT_NE(workspace, nullptr);
    MapDocument& document = *workspace->GetDocument();
    // The map's own script goes, so that the editor writes one from its triggers.
    document.DropKeptPart(document_names::kScriptSuffix);
    const platform::support::TestTempDir folder;
    // The script writer is reached through an installed port. It is in place only around this one
    // save, so that it is not left behind for other tests.
    MapScriptMakerPort::Install(DocumentScriptWriter());
    // The result is kept and asserted later, because a failing ASSERT returns at once and would
    // skip TakeBack() and leave the writer installed.
    const bool saved = workspace->SaveMapAs((folder / "held.tmap").c_str());
    MapScriptMakerPort::TakeBack();
    // Read before ForgetLastMapScriptWrite() discards the record. Both calls come ahead of the
    // assertions, so a failing test does not hand its record on to the next one.
    const bool firstCheckFailed = LastMapScriptWrite().firstCheckFailed;
    ForgetLastMapScriptWrite();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(firstCheckFailed);
    // The script part was dropped before the save, so finding it among the kept parts again shows
    // that the save wrote a new one.
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    ASSERT_NE(script, document.KeptParts().end());
    // The quotes are part of the search, so the text has to stand in the script as a string
    // literal.
    EXPECT_NE(script->second.find("\"The ford is held\""), std::string::npos);
}

// A call as a value: its own sentence opens a nested dialog for the call's values, OK waits for
// them, and the call reaches the item and the saved map's script.
TEST_F(TriggerEditorWindowTest, ACallFilledInItsNestedDialogBecomesTheParametersValue) {
    TriggerEditorWindow& editor = OpenEditor();
    ASSERT_NE(editor.ShownTrigger(), nullptr);
    Send(cmd::kNewAction);
    FunctionDialog* const dialog = editor.ItemDialog();
    ASSERT_NE(dialog, nullptr);
    int row = 0;
    for (; row < dialog->FunctionList().Count(); ++row) {
        dialog->FunctionList().UserSelect(row);
        if (dialog->Item().GetName() == "AddGold") break;
    }
    ASSERT_LT(row, dialog->FunctionList().Count());
    TriggerFunctionSentence& sentence = dialog->Sentence();
    ASSERT_EQ(sentence.LinkCount(), 2);
    // The player is filled from a preset first, which leaves the amount as the only value still to
    // be set when the nested call is tried.
    sentence.Link(0).UserClick();
    ASSERT_NE(dialog->ParameterDialog(), nullptr);
    dialog->ParameterDialog()->SetValue(kPresetRow, "PlayerOf(0)");
    dialog->ParameterDialog()->OkButton()->UserClick();
    sentence.Link(1).UserClick();
    TriggerParamDialog* const amount = dialog->ParameterDialog();
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(amount->FunctionCombo(), nullptr);
    ASSERT_NE(amount->SourceButton(kFunctionRow), nullptr);
    // The entry is searched by its shown text, case sensitively, and the first match is taken. Its
    // index is kept because the reopened dialog has to show the same entry.
    int gold = 0;
    for (; gold < amount->FunctionCombo()->Count(); ++gold)
        if (amount->FunctionCombo()->ItemText(gold).find("gold") != std::string::npos) break;
    ASSERT_LT(gold, amount->FunctionCombo()->Count());
    amount->FunctionCombo()->UserSelect(gold);
    // Choosing a function in the combo also moves the source to the function row, so no click on
    // the row's own button is needed.
    EXPECT_EQ(amount->GetSource(), kFunctionRow);
    ASSERT_NE(amount->FunctionItem(), nullptr);
    EXPECT_EQ(amount->FunctionItem()->GetName(), "PlayerGold");
    EXPECT_FALSE(amount->OkButton()->IsEnabled()) << "the call's player is not set";
    // The chosen call has its own sentence inside the amount's dialog, with a link for each of its
    // values. Editing therefore nests three deep: the function dialog, the amount's dialog and the
    // player's dialog.
    TriggerFunctionSentence* const call = amount->Sentence();
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->LinkCount(), 1);
    EXPECT_EQ(call->LinkColour(0), kUnsetLinkColour);
    call->Link(0).UserClick();
    TriggerParamDialog* const player = call->ParameterDialog();
    ASSERT_NE(player, nullptr);
    player->SetValue(kPresetRow, "PlayerOf(1)");
    player->OkButton()->UserClick();
    EXPECT_EQ(call->LinkColour(0), kSetLinkColour);
    // Filling a value of the call must not move the amount's source away from the function row.
    EXPECT_EQ(amount->GetSource(), kFunctionRow);
    ASSERT_TRUE(amount->OkButton()->IsEnabled());
    amount->OkButton()->UserClick();
    EXPECT_EQ(dialog->ParameterDialog(), nullptr);
    // The reference is read again after the dialog has been reopened and cancelled below, so the
    // parameter object itself has to stay in place through that.
    const TriggerParameter& value = *dialog->Item().Parameter(1);
    EXPECT_EQ(value.ValueKind(), kValueCall);
    ASSERT_NE(value.Call(), nullptr);
    EXPECT_EQ(value.Call()->GetName(), "PlayerGold");
    EXPECT_EQ(value.Call()->Parameter(0)->Value(), "PlayerOf(1)");
    EXPECT_EQ(sentence.LinkColour(1), kSetLinkColour);

    // Opened again, the dialog shows the call on its own row; a cancel keeps it.
    sentence.Link(1).UserClick();
    TriggerParamDialog* const again = dialog->ParameterDialog();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSource(), kFunctionRow);
    EXPECT_EQ(again->FunctionCombo()->GetValue(), gold);
    ASSERT_NE(again->FunctionItem(), nullptr);
    EXPECT_EQ(again->FunctionItem()->Parameter(0)->Value(), "PlayerOf(1)");
    EXPECT_TRUE(again->OkButton()->IsEnabled());
    again->CancelButton()->UserClick();
    ASSERT_NE(value.Call(), nullptr);
    ASSERT_TRUE(dialog->OkButton()->IsEnabled());
    dialog->OkButton()->UserClick();

    EditorWorkspace* const workspace = main_->GetCurrentWorkspace();
    ASSERT_NE(workspace, nullptr);
    MapDocument& document = *workspace->GetDocument();
    // Dropped so that the save writes a script from the triggers. As in the test before, the port
    // is taken back and the write record forgotten before the result is asserted.
    document.DropKeptPart(document_names::kScriptSuffix);
    const platform::support::TestTempDir folder;
    MapScriptMakerPort::Install(DocumentScriptWriter());
    const bool saved = workspace->SaveMapAs((folder / "gold.tmap").c_str());
    MapScriptMakerPort::TakeBack();
    ForgetLastMapScriptWrite();
    ASSERT_TRUE(saved);
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    ASSERT_NE(script, document.KeptParts().end());
    EXPECT_NE(script->second.find("PlayerOf(1)"), std::string::npos) << script->second;
}

TEST_F(TriggerEditorWindowTest, MovesCrossIntoTheNeighbourCategoryStopAtTheEndsAndUndo) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    // A move across categories needs a neighbour, so one is added if the demo map has a single
    // category. The set is changed directly here and not by an editor command, which is why the
    // tree has to be rebuilt by hand.
    if (set->CategoryCount() == 1) {
        TriggerCategory* const added = set->AddCategory();
        set->MoveCategory(added, set->CategoryAt(1), true);
        editor.RebuildTree();
    }
    TriggerCategory* const first = set->CategoryAt(0);
    TriggerCategory* const second = set->CategoryAt(1);
    editor.CategoryTree().SetFocus();
    // FindTrigger() gives the index within the whole set, which is what SelectTriggerByIndex()
    // takes; it is not the trigger's place in its category.
    editor.SelectTriggerByIndex(set->FindTrigger(*first->TriggerAt(0)));
    // The first trigger of the first category has no place above it, neither in its category nor
    // in one before.
    EXPECT_FALSE(Enabled(editor, cmd::kMoveUp));
    Trigger* const trigger = first->TriggerAt(first->TriggerCount() - 1);
    const int count = first->TriggerCount();
    editor.SelectTriggerByIndex(set->FindTrigger(*trigger));
    ASSERT_TRUE(Enabled(editor, cmd::kMoveDown));
    // With three triggers in the first category, the last one goes from place 2 there to place 0
    // of the second. Moving up from there takes it back to the end of the first, count - 1 = 2.
    Send(cmd::kMoveDown);
    EXPECT_EQ(trigger->Category(), second);
    EXPECT_EQ(second->IndexOfTrigger(*trigger), 0);
    EXPECT_EQ(editor.GetSelectedTrigger(), trigger);
    Send(cmd::kMoveUp);
    EXPECT_EQ(trigger->Category(), first);
    EXPECT_EQ(first->IndexOfTrigger(*trigger), count - 1);
    // The checks go on through the same trigger pointer, so undoing a move has to carry that very
    // object back and not put a copy in its place.
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(trigger->Category(), second);
    EXPECT_EQ(second->IndexOfTrigger(*trigger), 0);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(trigger->Category(), first);
    EXPECT_EQ(first->IndexOfTrigger(*trigger), count - 1);
    // A category stops at the ends of the list.
    editor.CategoryTree().UserSelect(editor.CategoryTree().Parent(editor.CategoryTree().CurrentNode()));
    ASSERT_EQ(editor.GetSelectedCategory(), first);
    EXPECT_FALSE(Enabled(editor, cmd::kMoveUp));
    EXPECT_TRUE(Enabled(editor, cmd::kMoveDown));
}

TEST_F(TriggerEditorWindowTest, ResettingAsksThenTakesTheDefaultTriggersAndForgetsTheUndoSteps) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    // If the demo map already held the default triggers, IsDefault() after the reset would prove
    // nothing.
    ASSERT_FALSE(set->IsDefault());
    AnswerMessages(1);
    const int count = set->TriggerCount();
    Send(cmd::kResetTriggers);
    EXPECT_EQ(set->TriggerCount(), count);
    // Exactly one box: the question was asked, and the answer no left the set alone.
    EXPECT_EQ(messages_.size(), 1U);

    AnswerMessages(0);
    // The deletion gives the undo list a step to lose. Without it, the disabled undo after the
    // reset would hold anyway.
    Send(cmd::kDelete);
    ASSERT_EQ(set->TriggerCount(), count - 1);
    ASSERT_TRUE(Enabled(editor, command_ids::kCommandModuleUndo));
    Send(cmd::kResetTriggers);
    EXPECT_TRUE(set->IsDefault());
    // Default contents are still a change to this map, so the set has to count as modified.
    EXPECT_TRUE(set->IsModified());
    EXPECT_FALSE(Enabled(editor, command_ids::kCommandModuleUndo));
    // The tree shows the defaults, their first trigger open.
    const tk::WidgetTreeView& tree = editor.CategoryTree();
    EXPECT_EQ(tree.ChildCount(tree.Children(tk::kNoNode)[0]), set->CategoryCount());
    ASSERT_GT(set->CategoryCount(), 0);
    ASSERT_GT(set->CategoryAt(0)->TriggerCount(), 0);
    EXPECT_EQ(editor.ShownTrigger(), set->CategoryAt(0)->TriggerAt(0));
}

TEST_F(TriggerEditorWindowTest, ANewTriggerComesAfterTheSelectionAndItsLabelEditIsChecked) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    TriggerSet* const set = editor.Set();
    tk::WidgetTreeView& tree = editor.CategoryTree();
    tree.SetFocus();
    Trigger* const first = editor.GetSelectedTrigger();
    ASSERT_NE(first, nullptr);
    const int count = set->TriggerCount();
    Send(cmd::kNewTrigger);
    ASSERT_EQ(set->TriggerCount(), count + 1);
    Trigger* const added = editor.GetSelectedTrigger();
    ASSERT_NE(added, first);
    EXPECT_EQ(added->Category(), first->Category());
    EXPECT_EQ(first->Category()->IndexOfTrigger(*added), first->Category()->IndexOfTrigger(*first) + 1);
    // The new node goes straight into label editing, so that the user can type a name at once.
    EXPECT_EQ(tree.EditedNode(), tree.CurrentNode());
    const std::string defaultName = added->Name();

    // Refused names leave the label and the name as they were, each after its message.
    for (const std::string& refused : {std::string("   "), std::string("9 lives"), first->Name()}) {
        // Cleared for each name, so each has to bring exactly one message of its own. The three
        // are a blank name, one that starts with a digit and one that another trigger already has.
        messages_.clear();
        tree.UserStartLabelEdit(tree.CurrentNode());
        // The true ends the edit as accepted by the user, so keeping the old name is the work of
        // the editor's check and not of a cancelled edit.
        tree.UserEndLabelEdit(refused, true);
        EXPECT_EQ(added->Name(), defaultName) << refused;
        EXPECT_EQ(tree.NodeText(tree.CurrentNode()), defaultName) << refused;
        EXPECT_EQ(messages_.size(), 1U) << refused;
    }
    tree.UserStartLabelEdit(tree.CurrentNode());
    tree.UserEndLabelEdit("Gate opens", true);
    EXPECT_EQ(added->Name(), "Gate opens");
    EXPECT_EQ(tree.NodeText(tree.CurrentNode()), "Gate opens");
    // The rename, then the addition, undo.
    Send(command_ids::kCommandModuleUndo);
    // The refused names left no undo steps: the first undo takes back the rename, and the very
    // next one already removes the trigger.
    EXPECT_EQ(set->FindTriggerByName("Gate opens"), -1);
    EXPECT_GE(set->FindTriggerByName(defaultName), 0);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->TriggerCount(), count);
    EXPECT_EQ(set->FindTriggerByName(defaultName), -1);
}

TEST_F(TriggerEditorWindowTest, ANewCategoryComesAfterTheSelectedTriggersCategoryAndItsRenameUndoes) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    TriggerSet* const set = editor.Set();
    tk::WidgetTreeView& tree = editor.CategoryTree();
    tree.SetFocus();
    const int categories = set->CategoryCount();
    Send(cmd::kNewCategory);
    ASSERT_EQ(set->CategoryCount(), categories + 1);
    TriggerCategory* const added = editor.GetSelectedCategory();
    ASSERT_NE(added, nullptr);
    // A trigger was selected, not a category, so the place comes from the category that trigger is
    // in. That one is at 0, which puts the new one at 1.
    EXPECT_EQ(set->IndexOfCategory(added), 1);
    EXPECT_EQ(tree.EditedNode(), tree.CurrentNode());
    const std::string defaultName = added->Name();
    EXPECT_FALSE(defaultName.empty());
    // No UserStartLabelEdit() is needed, because the command has already opened the edit, as
    // checked just before.
    tree.UserEndLabelEdit("Later waves", true);
    EXPECT_EQ(added->Name(), "Later waves");
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->CategoryAt(1)->Name(), defaultName);
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->CategoryCount(), categories);
}

TEST_F(TriggerEditorWindowTest, DeletingTheCutTriggerEmptiesTheClipboardAndTheDeletionUndoes) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    // The last trigger of the first category, whose variable no other trigger uses.
    TriggerCategory* const category = set->CategoryAt(0);
    const int count = set->TriggerCount();
    editor.SelectTriggerByIndex(set->FindTrigger(*category->TriggerAt(category->TriggerCount() - 1)));
    // Copied while the trigger is still there; after the deletion the name is what the test
    // searches by.
    const std::string name = editor.GetSelectedTrigger()->Name();
    // Cutting takes nothing out of the set by itself. The count goes down by one only with the
    // delete that follows, so until then the clipboard holds a trigger that is still in its place.
    main_->Dispatcher().SendCommand(cmd::kCut);
    EXPECT_EQ(editor.Clipboard().GetContentKind(), TriggerClipboard::kTrigger);
    EXPECT_TRUE(editor.GetCommandState(cmd::kPaste).enabled);
    main_->Dispatcher().SendCommand(cmd::kDelete);
    EXPECT_EQ(set->TriggerCount(), count - 1);
    EXPECT_EQ(set->FindTriggerByName(name), -1);
    // The deleted trigger is the one that was cut, so the clipboard has to let go of it. Otherwise
    // paste would be offered for a trigger that has left the set.
    EXPECT_EQ(editor.Clipboard().GetContentKind(), TriggerClipboard::kEmpty);
    EXPECT_FALSE(editor.GetCommandState(cmd::kPaste).enabled);
    main_->Dispatcher().SendCommand(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->TriggerCount(), count);
    EXPECT_GE(set->FindTriggerByName(name), 0);
}

TEST_F(TriggerEditorWindowTest, DragsInTheCategoryTreeMoveCategoriesAndTriggers) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    // Three categories: the demo's, and two new ones behind it.
    TriggerCategory* const demo = set->CategoryAt(0);
    TriggerCategory* const second = set->AddCategory();
    second->SetName("Second", false);
    set->MoveCategory(second, demo, true);
    TriggerCategory* const third = set->AddCategory();
    third->SetName("Third", false);
    // The true puts the category behind the one named, which gives the starting order demo,
    // Second, Third at 0, 1, 2.
    set->MoveCategory(third, second, true);
    editor.RebuildTree();
    tk::WidgetTreeView& tree = editor.CategoryTree();
    // Finds the node by the category's name on each call, as the drops change the tree. The names
    // have to differ for this to work; a category that is not shown gives kNoNode.
    const auto node = [&](const TriggerCategory* category) {
        for (const tk::TreeNode n : tree.Children(tree.Children(tk::kNoNode)[0]))
            if (tree.NodeText(n) == category->Name()) return n;
        return tk::kNoNode;
    };
    // Two pixels short of the row's height and so in the lower half. The drops at height 1 further
    // down land in the upper half.
    const int lower = tk::kTreeRowHeight - 2;
    // The rebuild kept the demo's category open as it was.
    EXPECT_TRUE(tree.IsExpanded(node(demo)));
    tree.Expand(node(demo), false);

    // Over the lower half of a collapsed category: after it.
    ASSERT_FALSE(tree.IsExpanded(node(second)));
    ASSERT_TRUE(tree.UserBeginDrag(node(third)));
    tree.UserDrop(node(demo), lower);
    // The order demo, Second, Third has become demo, Third, Second.
    EXPECT_EQ(set->IndexOfCategory(third), 1);
    // Over the lower half of an expanded category: before it.
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(node(second)));
    tree.UserDrop(node(demo), lower);
    // The order demo, Third, Second has become Second, demo, Third, which pushes the demo's
    // category to 1.
    EXPECT_EQ(set->IndexOfCategory(second), 0);
    EXPECT_EQ(set->IndexOfCategory(demo), 1);

    // A trigger dropped on a category goes into it; on a trigger's upper half, before that one.
    Trigger* const first = demo->TriggerAt(0);
    Trigger* const last = demo->TriggerAt(demo->TriggerCount() - 1);
    // Looks only under the demo's category, so a trigger that has moved to another one gives
    // kNoNode.
    const auto triggerNode = [&](const Trigger* trigger) {
        for (const tk::TreeNode n : tree.Children(node(demo)))
            if (tree.NodeText(n) == trigger->Name()) return n;
        return tk::kNoNode;
    };
    // Expanded before each drag of a trigger, so the test does not rely on what the drop before it
    // left open.
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(triggerNode(last)));
    tree.UserDrop(triggerNode(first), 1);
    EXPECT_EQ(demo->TriggerAt(0), last);
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(triggerNode(first)));
    tree.UserDrop(node(third), 1);
    EXPECT_EQ(first->Category(), third);
    // The selection goes with the dragged trigger into its new category.
    EXPECT_EQ(editor.GetSelectedTrigger(), first);
    // The root cannot be dragged.
    EXPECT_FALSE(tree.UserBeginDrag(tree.Children(tk::kNoNode)[0]));
}

// The Variables command opens one variables dialog; a variable made in it and renamed there
// reaches the set on OK with the item that uses it, and the whole change is one undo step.
TEST_F(TriggerEditorWindowTest, VariablesMadeAndRenamedInTheirDialogAreOneUndoStep) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(0);
    TriggerSet* const set = editor.Set();
    ASSERT_NE(set, nullptr);
    // Added before the dialog opens, because the dialog works on its own records of the variables
    // and hands them to the set only on OK.
    set->Variables().Add("Count", "integer", true, false);
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    const std::string triggerName = trigger->Name();
    TriggerItem item(kTriggerAction, set);
    item.SetName("SetVariable");
    item.ApplyDefaults();
    // The trigger holds the copy that is returned, so the values are set through assign; changing
    // item from here on would not reach the trigger.
    TriggerItem& assign = *trigger->InsertItemCopy(item, true, nullptr);
    assign.Parameter(0)->SetText("Count", true);
    // The type expected of the second operand follows the variable named in the first, so it is
    // refreshed between the two: Count is an integer, and the 5 is then set against that type.
    assign.RefreshOperandTypes(true);
    assign.Parameter(1)->SetText("5", true);

    Send(cmd::kVariables);
    TriggerVariablesDialog* const dialog = editor.VariablesDialog();
    ASSERT_NE(dialog, nullptr);
    Send(cmd::kVariables);
    EXPECT_EQ(editor.VariablesDialog(), dialog) << "an open dialog is raised, not opened again";
    tk::WidgetListView& list = dialog->List();
    // Takes the list as an argument because a second dialog's list is searched with it later. It
    // goes by the name in column 0 and gives -1 for a name not listed; rows are asked for anew as
    // changes to the list can move them.
    const auto rowOf = [](const tk::WidgetListView& rows, const char* name) {
        for (int row = 0; row < rows.RowCount(); ++row)
            if (rows.Cell(row, 0) == name) return row;
        return -1;
    };
    // The rename of Count leaves this number alone and Bonus adds one to it, so it is expected
    // again at the end, when Bonus is deleted in the second dialog.
    const int before = list.RowCount();
    ASSERT_GE(rowOf(list, "Count"), 0);
    EXPECT_EQ(list.Cell(rowOf(list, "Count"), 2), "(none)");

    // A new one, through the edit dialog's fields.
    dialog->Window().FindControl(kVariablesNewButtonId)->UserClick();
    TriggerVariableDialog* const made = dialog->EditDialog();
    ASSERT_NE(made, nullptr);
    tk::WidgetComboBox& types = made->TypeCombo();
    // The combo lists display names, not script types: Whole number stands for integer and Number
    // for real.
    for (int i = 0; i < types.Count(); ++i)
        if (types.ItemText(i) == "Whole number") types.UserSelect(i);
    made->NameEdit().UserSetText("Bonus");
    made->OkButton()->UserClick();
    ASSERT_EQ(dialog->EditDialog(), nullptr);
    ASSERT_EQ(list.RowCount(), before + 1);
    EXPECT_EQ(list.Cell(list.SelectedRow(), 0), "Bonus");

    // The used one renamed.
    list.UserSelect(rowOf(list, "Count"));
    dialog->Window().FindControl(kVariablesEditButtonId)->UserClick();
    ASSERT_NE(dialog->EditDialog(), nullptr);
    dialog->EditDialog()->NameEdit().UserSetText("Total");
    dialog->EditDialog()->OkButton()->UserClick();
    EXPECT_GE(rowOf(list, "Total"), 0);
    EXPECT_EQ(rowOf(list, "Count"), -1);
    EXPECT_EQ(set->Variables().Find("Total"), -1) << "nothing changes before OK";

    dialog->OkButton()->UserClick();
    EXPECT_EQ(editor.VariablesDialog(), nullptr);
    EXPECT_GE(set->Variables().Find("Bonus"), 0);
    EXPECT_EQ(set->Variables().Find("Count"), -1);
    // Found by name on each call, so the checks hold for whichever trigger object the undo or redo
    // leaves in the set.
    const auto shown = [&] { return set->TriggerAt(set->FindTriggerByName(triggerName)); };
    EXPECT_TRUE(shown()->UsesVariable("Total", true));

    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->Variables().Find("Bonus"), -1);
    // Count was put into the set directly and not by an editor command, so the undo goes back to
    // it and does not remove it.
    EXPECT_GE(set->Variables().Find("Count"), 0);
    EXPECT_TRUE(shown()->UsesVariable("Count", true));
    Send(command_ids::kCommandModuleRedo);
    EXPECT_GE(set->Variables().Find("Bonus"), 0);
    EXPECT_TRUE(shown()->UsesVariable("Total", true));

    // Cancel applies nothing; a deletion then asks nothing of an unused variable.
    Send(cmd::kVariables);
    ASSERT_NE(editor.VariablesDialog(), nullptr);
    // The new dialog has its own list. The earlier reference belongs to the dialog that its OK
    // closed and must not be used any more.
    tk::WidgetListView& again = editor.VariablesDialog()->List();
    again.UserSelect(rowOf(again, "Bonus"));
    editor.VariablesDialog()->Window().FindControl(kVariablesDeleteButtonId)->UserClick();
    EXPECT_EQ(rowOf(again, "Bonus"), -1);
    EXPECT_EQ(again.RowCount(), before);
    // messages_ is not cleared anywhere in this test, so this covers all of it: renaming the
    // variable in use brought up no box either.
    EXPECT_TRUE(messages_.empty());
    editor.VariablesDialog()->CancelButton()->UserClick();
    EXPECT_EQ(editor.VariablesDialog(), nullptr);
    EXPECT_GE(set->Variables().Find("Bonus"), 0);
}

// A region parameter's pick button leaves for the map: the main window's pick of regions runs,
// a click that selects nothing of the kind leaves it waiting, and a click on a region ends it
// with the region's variable chosen in the parameter's dialog, which comes back in front.
TEST_F(TriggerEditorWindowTest, ARegionPickedInTheMapBecomesTheParametersVariable) {
    TriggerEditorWindow& editor = OpenEditor();
    EditorWorkspace& workspace = *main_->GetCurrentWorkspace();
    RegionLayer& regions = workspace.GetDocument()->Regions();
    // The count before the creation is the index the new region gets, since it is added at the
    // end.
    const std::int32_t index = regions.CountRegions(true);
    regions.CreateRegion(true).SetRect({2, 2, 6, 6});
    regions.RenameRegion(index, "Ford");
    // Read after the rename, so that it is the name in force when the region is picked.
    const std::string variable = regions.GetVariableName(index);
    ASSERT_FALSE(variable.empty());

    Send(cmd::kNewEvent);
    FunctionDialog* const dialog = editor.ItemDialog();
    ASSERT_NE(dialog, nullptr);
    for (int row = 0; row < dialog->FunctionList().Count(); ++row) {
        dialog->FunctionList().UserSelect(row);
        if (dialog->Item().GetName() == "UnitEntersRegion") break;
    }
    ASSERT_EQ(dialog->Item().GetName(), "UnitEntersRegion");
    ASSERT_GE(dialog->Sentence().LinkCount(), 1);
    dialog->Sentence().Link(0).UserClick();
    TriggerParamDialog* const parameter = dialog->ParameterDialog();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->PickKind(), kPickedRegion);
    ASSERT_NE(parameter->PickButton(), nullptr);
    // The sum comes to a gap of 5 between the buttons: if the pick button ends at 100, the
    // variables button has to start at 105.
    EXPECT_EQ(parameter->PickButton()->Bounds().x + parameter->PickButton()->Bounds().width + 10,
              parameter->VariablesButton()->Bounds().x + 5)
        << "the pick button stands just left of the variables button";

    // The pick hands over to the main window but does not end the dialogs: parameter and dialog
    // are used again once the pick is done.
    parameter->PickButton()->UserClick();
    EXPECT_TRUE(main_->IsPickMode());
    EXPECT_EQ(workspace.GetEditMode(), kEditModeRegions);
    EXPECT_EQ(tk::GetToolkit().ActiveWindow(), &main_->Window());
    // Stands for letting go of the mouse in the map. The pick looks at the region editor's
    // selection at that moment, and the test sets that selection itself, so the same release at 0,
    // 0 ends the pick only the second time.
    const auto release = [&workspace] {
        std::unique_ptr<CompoundUndoAction> undo;
        workspace.ApplyTool(0.0f, 0.0f, kToolRelease, ToolRecord{}, &undo);
    };
    release();
    EXPECT_TRUE(main_->IsPickMode()) << "nothing picked yet";

    workspace.RegionEditor()->SelectItem(index, false, true);
    release();
    EXPECT_FALSE(main_->IsPickMode());
    EXPECT_EQ(tk::GetToolkit().ActiveWindow(), &parameter->Window());
    EXPECT_EQ(parameter->GetSource(), kVariableRow);
    EXPECT_EQ(parameter->GetValue(), variable);
    // The region's variable has to be in the set as well, or the parameter would name a variable
    // the set does not know.
    EXPECT_GE(editor.Set()->Variables().Find(variable), 0);
    ASSERT_TRUE(parameter->OkButton()->IsEnabled());
    parameter->OkButton()->UserClick();
    EXPECT_EQ(dialog->Item().Parameter(0)->Value(), variable);
}

// The list's own input: a column header click sorts by that column (kept in the preference), the
// Delete key deletes the selected variable; a new type for a used variable is asked about, and a
// call as an initial value shows as that call.
TEST_F(TriggerEditorWindowTest, TheVariablesListSortsByItsColumnsDeletesByKeyAndAsksBeforeARetype) {
    TriggerEditorWindow& editor = OpenEditor();
    AnswerMessages(1);
    TriggerSet* const set = editor.Set();
    ASSERT_NE(set, nullptr);
    // Alpha is left without an initial value and Zulu gets 3, so the sort by value has one of each
    // to put in order.
    set->Variables().Add("Alpha", "real", true, false);
    set->Variables().Add("Zulu", "integer", true, false);
    set->Variables().SetInitialValue(set->Variables().Find("Zulu"), "3");
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    TriggerItem item(kTriggerAction, set);
    item.SetName("SetVariable");
    item.ApplyDefaults();
    // Unlike in the renaming test, the item is filled in before it is inserted, and the copy has
    // to go in enabled.
    item.Parameter(0)->SetText("Zulu", true);
    item.RefreshOperandTypes(true);
    item.Parameter(1)->SetText("5", true);
    ASSERT_TRUE(trigger->InsertItemCopy(item, true, nullptr)->IsEnabled());

    Send(cmd::kVariables);
    TriggerVariablesDialog* const dialog = editor.VariablesDialog();
    ASSERT_NE(dialog, nullptr);
    tk::WidgetListView& list = dialog->List();
    const auto rowOf = [&list](const char* name) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.Cell(row, 0) == name) return row;
        return -1;
    };
    ASSERT_GE(rowOf("ReinforcementTimer"), 0);
    EXPECT_EQ(list.Cell(rowOf("ReinforcementTimer"), 2), "(A new timer)");

    // Plays input on the dialog's controls by their ids, so the header click and the key press run
    // through the window's own handling.
    tk::ScriptedInput input(&dialog->Window());
    ASSERT_TRUE(input.ClickColumn(kVariablesListId, 2));
    EXPECT_EQ(dialog->SortMode(), kSortByValue);
    // The preference is written at the click itself; the dialog is still open here.
    EXPECT_EQ(GetEditorPrefInt(kVariablesSortPref, false), kSortByValue);
    // Variables without a value come first.
    EXPECT_LT(rowOf("Alpha"), rowOf("Zulu"));
    ASSERT_TRUE(input.ClickColumn(kVariablesListId, 0));
    EXPECT_EQ(dialog->SortMode(), kSortByName);
    // Alpha comes first among the demo map's variables too, so the name order has replaced the
    // order by value.
    EXPECT_EQ(list.Cell(0, 0), "Alpha");

    // A used variable's new type is refused when the user says no.
    list.UserSelect(rowOf("Zulu"));
    dialog->Window().FindControl(kVariablesEditButtonId)->UserClick();
    ASSERT_NE(dialog->EditDialog(), nullptr);
    tk::WidgetComboBox& types = dialog->EditDialog()->TypeCombo();
    for (int i = 0; i < types.Count(); ++i)
        if (types.ItemText(i) == "Number") types.UserSelect(i);
    dialog->EditDialog()->OkButton()->UserClick();
    // Opening the dialog, sorting and selecting asked nothing; the only box is the question about
    // the type.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Change its type"), std::string::npos) << messages_[0];
    EXPECT_EQ(list.Cell(rowOf("Zulu"), 1), "Whole number");

    // Said yes, OK disables and clears what used it.
    AnswerMessages(0);
    list.UserSelect(rowOf("Zulu"));
    dialog->Window().FindControl(kVariablesEditButtonId)->UserClick();
    ASSERT_NE(dialog->EditDialog(), nullptr);
    // Each edit opens a new dialog, so its combo is fetched again and the earlier reference is
    // left alone.
    tk::WidgetComboBox& again = dialog->EditDialog()->TypeCombo();
    for (int i = 0; i < again.Count(); ++i)
        if (again.ItemText(i) == "Number") again.UserSelect(i);
    dialog->EditDialog()->OkButton()->UserClick();
    // The list shows the agreed type at once, while the set is checked for it only after the OK
    // below.
    EXPECT_EQ(list.Cell(rowOf("Zulu"), 1), "Number");

    list.UserSelect(rowOf("Alpha"));
    ASSERT_TRUE(input.PressKey(kVariablesListId, tk::kKeyDelete));
    EXPECT_EQ(rowOf("Alpha"), -1);
    // This rests on the sort by name chosen above and on DenQuest being the next name after Alpha
    // in the demo map.
    EXPECT_EQ(list.Cell(list.SelectedRow(), 0), "DenQuest") << "the next row takes the selection";

    dialog->OkButton()->UserClick();
    EXPECT_EQ(set->Variables().Find("Alpha"), -1);
    // Looked up only now, since an index from before the OK need not hold once Alpha has gone.
    const int zulu = set->Variables().Find("Zulu");
    ASSERT_GE(zulu, 0);
    EXPECT_EQ(set->Variables().GetType(zulu), "real");
    // The item's first parameter named Zulu before; with the retype agreed to, that use has been
    // cleared.
    EXPECT_FALSE(trigger->UsesVariable("Zulu", true));
}

// The window's records would go stale when a variable is renamed or removed elsewhere (a region's,
// a camera's, a trigger's own): it ends without applying.
TEST_F(TriggerEditorWindowTest, TheVariablesWindowEndsWhenAVariableIsRenamedOrRemovedElsewhere) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    ASSERT_NE(set, nullptr);
    // One variable of a region's type to rename and one of a camera's type to remove, so both
    // kinds of outside change are tried.
    set->Variables().Add("gg_rct_Spare", "rect", false, false);
    set->Variables().Add("gg_cam_Spare", "camerasetup", false, false);

    Send(cmd::kVariables);
    ASSERT_NE(editor.VariablesDialog(), nullptr);
    // An edit dialog is opened on top first, so the end of the variables window has to cope with
    // its child dialog being open.
    editor.VariablesDialog()->Window().FindControl(kVariablesNewButtonId)->UserClick();
    ASSERT_NE(editor.VariablesDialog()->EditDialog(), nullptr);
    // Goes through the set's DocumentTriggers type for the rename with two arguments. A
    // static_cast does no check at run time, so it relies on the editor's set being of that type.
    static_cast<DocumentTriggers*>(set)->RenameVariable("gg_rct_Spare", "gg_rct_Kept");
    EXPECT_EQ(editor.VariablesDialog(), nullptr);
    EXPECT_GE(set->Variables().Find("gg_rct_Kept"), 0);

    Send(cmd::kVariables);
    ASSERT_NE(editor.VariablesDialog(), nullptr);
    set->RemoveVariable("gg_cam_Spare");
    EXPECT_EQ(editor.VariablesDialog(), nullptr);

    // Once it has ended, renames reach nothing of it; its own OK does not end it early.
    set->RenameVariable("gg_rct_Kept", "gg_rct_Spare", false);
    Send(cmd::kVariables);
    ASSERT_NE(editor.VariablesDialog(), nullptr);
    editor.VariablesDialog()->OkButton()->UserClick();
    EXPECT_EQ(editor.VariablesDialog(), nullptr);
}

// A parameter's variables button opens the variables window over the map's variables; a variable
// made there is offered and chosen in the parameter's variable row, and it is an undo step of the
// trigger editor.
TEST_F(TriggerEditorWindowTest, AVariableMadeFromAParametersDialogIsChosenAndUndoes) {
    TriggerEditorWindow& editor = OpenEditor();
    ASSERT_NE(editor.ShownTrigger(), nullptr);
    TriggerSet* const set = editor.Set();
    Send(cmd::kNewAction);
    FunctionDialog* const dialog = editor.ItemDialog();
    ASSERT_NE(dialog, nullptr);
    // The name is tested before each further selection, so the loop stops with DisplayText
    // selected. Running off the end leaves another name, which the assertion after it catches.
    for (int row = 0; row < dialog->FunctionList().Count() && dialog->Item().GetName() != "DisplayText";
         ++row)
        dialog->FunctionList().UserSelect(row);
    ASSERT_EQ(dialog->Item().GetName(), "DisplayText");
    TriggerParamDialog* const time = dialog->EditParameter(2);
    ASSERT_NE(time, nullptr);
    ASSERT_NE(time->VariablesButton(), nullptr);
    EXPECT_TRUE(time->VariablesButton()->IsVisible());
    EXPECT_EQ(time->VariablesButton()->Id(), kParamVariablesButtonId);
    time->VariablesButton()->UserClick();
    TriggerVariablesDialog* const variables = time->VariablesDialog();
    ASSERT_NE(variables, nullptr);
    variables->NewVariable();
    TriggerVariableDialog* const made = variables->EditDialog();
    ASSERT_NE(made, nullptr);
    tk::WidgetComboBox& types = made->TypeCombo();
    // The type has to fit the parameter: the time is a real, and Number is the display name of
    // that type.
    for (int i = 0; i < types.Count(); ++i)
        if (types.ItemText(i) == "Number") types.UserSelect(i);
    made->NameEdit().UserSetText("Delay");
    made->OkButton()->UserClick();
    variables->OkButton()->UserClick();
    EXPECT_EQ(time->VariablesDialog(), nullptr);
    // The variable reaches the set with the variables dialog's OK, while the action that asked for
    // it is still being built.
    EXPECT_GE(set->Variables().Find("Delay"), 0);
    EXPECT_EQ(time->GetSource(), kVariableRow);
    tk::WidgetComboBox& offered = *time->VariableCombo();
    bool listed = false;
    for (int i = 0; i < offered.Count(); ++i) listed = listed || offered.ItemText(i) == "Delay";
    EXPECT_TRUE(listed);

    // Cancelling drops the new action but not the variable, which is already in the set with an
    // undo step of its own.
    editor.CancelItemDialog();
    // The undo command is meant for the active module window, so the editor is brought to the
    // front before it is sent.
    editor.Activate();
    Send(command_ids::kCommandModuleUndo);
    EXPECT_EQ(set->Variables().Find("Delay"), -1);
    Send(command_ids::kCommandModuleRedo);
    EXPECT_GE(set->Variables().Find("Delay"), 0);
}

TEST_F(TriggerEditorWindowTest, TheSplitterStaysInItsRangeAndItsPlaceIsKept) {
    TriggerEditorWindow& editor = OpenEditor();
    const int width = editor.Window().ClientWidth();
    // A width above 100 keeps the two ends of the splitter's range, 20 and width - 25, well apart.
    ASSERT_GT(width, 100);
    editor.MoveSplitter(3);
    EXPECT_EQ(editor.CurrentLayout().splitter, 20);
    // The preference holds the place after it was brought into range, 20, and not the 3 that was
    // asked for.
    EXPECT_EQ(GetEditorPrefInt(kTriggerEditorSplitterPref, false), 20);
    editor.MoveSplitter(width + 50);
    // With a width of 400, asking for 450 gives 375.
    EXPECT_EQ(editor.CurrentLayout().splitter, width - 25);
    editor.MoveSplitter(150);
    EXPECT_EQ(editor.CurrentLayout().categoryTree.width, 150);
    // The items tree starts 10 to the right of the splitter's place: 150 + 10 = 160.
    EXPECT_EQ(editor.CurrentLayout().itemsTree.x, 160);
    // A new window starts where the last one left it.
    main_.reset();
    // Without the reset before it, the new window would be built while the old one still existed.
    // With the old one gone, the splitter's place can come only from the stored preference.
    main_ = std::make_unique<EditorMainWindow>();
    main_->Window().Show(true);
    // The editor is opened anew, because the reference taken at the start went with the old main
    // window.
    EXPECT_EQ(OpenEditor().CurrentLayout().splitter, 150);
}

}  // namespace
}  // namespace tessera
