// The trigger editor over the demo map, opened from the main window: its trees, the switches of
// the shown trigger, which of its commands are possible, and its splitter.
#include "editor/app/trigger_editor/trigger_editor_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/window_placement.h"
#include "editor/document/document_test_fixture.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = trigger_editor_commands;

class TriggerEditorWindowTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        InstallDocumentTriggers();
        InstallDesktopBridges();
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
    }
    void TearDown() override {
        main_.reset();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        RemoveDesktopBridges();
        tk::ResetToolkit();
        RemoveDocumentTriggers();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    TriggerEditorWindow& OpenEditor() {
        EXPECT_TRUE(main_->OpenMapFile(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
        main_->Dispatcher().SendCommand(cmd::kOwnWindow);
        auto* const editor = dynamic_cast<TriggerEditorWindow*>(main_->GetModuleWindow(2, false));
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    static bool Enabled(const TriggerEditorWindow& editor, const std::int32_t command) {
        return editor.GetCommandState(command).enabled;
    }

    std::unique_ptr<EditorMainWindow> main_;
};

TEST_F(TriggerEditorWindowTest, TheDemoMapsFirstTriggerIsShownUnderItsCategories) {
    TriggerEditorWindow& editor = OpenEditor();
    EXPECT_EQ(main_->GetActiveModuleWindow(), 2);
    TriggerSet* const set = editor.Set();
    ASSERT_NE(set, nullptr);
    // The root holds every category; each holds its triggers.
    const tk::WidgetTreeView& tree = editor.CategoryTree();
    const std::vector<tk::TreeNode> roots = tree.Children(tk::kNoNode);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(tree.ChildCount(roots[0]), set->CategoryCount());
    const tk::TreeNode first = tree.Children(roots[0])[0];
    EXPECT_EQ(tree.NodeText(first), set->CategoryAt(0)->Name());
    EXPECT_EQ(tree.ChildCount(first), set->CategoryAt(0)->TriggerCount());

    Trigger* const shown = editor.ShownTrigger();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, set->CategoryAt(0)->TriggerAt(0));
    // The items tree: the trigger, then its events, conditions and actions under three groups.
    const tk::WidgetTreeView& items = editor.ItemsTree();
    EXPECT_TRUE(items.IsVisible());
    const tk::TreeNode root = items.Children(tk::kNoNode)[0];
    EXPECT_EQ(items.NodeText(root), shown->Name());
    ASSERT_EQ(items.ChildCount(root), 3);
    int listed = 0;
    for (const tk::TreeNode group : items.Children(root)) listed += items.ChildCount(group);
    EXPECT_EQ(listed, shown->ItemCount());
}

TEST_F(TriggerEditorWindowTest, CommandsNeedWhatTheyWorkOn) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.GetSelectedTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_FALSE(trigger->IsCustomText());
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
    for (const Case& c : cases) EXPECT_EQ(Enabled(editor, c.command), c.onTrigger) << c.command;
    EXPECT_TRUE(editor.GetCommandState(cmd::kTriggerEnabled).checked);
    EXPECT_EQ(editor.GetCommandState(cmd::kTriggerInitiallyOn).checked, !trigger->IsInitiallyOff());
    EXPECT_FALSE(editor.GetCommandState(cmd::kConvertToText).checked);
    EXPECT_TRUE(editor.GetCommandState(cmd::kOwnWindow).checked);

    // The category selected: the trigger's own commands go.
    tk::WidgetTreeView& tree = editor.CategoryTree();
    tree.UserSelect(tree.Parent(tree.CurrentNode()));
    ASSERT_NE(editor.GetSelectedCategory(), nullptr);
    EXPECT_EQ(editor.ShownTrigger(), nullptr);
    for (const Case& c : cases) EXPECT_EQ(Enabled(editor, c.command), c.onCategory) << c.command;
    // Nothing selected: a new trigger has no category to go to.
    tree.UserSelect(tree.Children(tk::kNoNode)[0]);
    EXPECT_FALSE(Enabled(editor, cmd::kNewTrigger));
    EXPECT_TRUE(Enabled(editor, cmd::kNewCategory));
}

TEST_F(TriggerEditorWindowTest, TheEnabledSwitchTogglesTheShownTrigger) {
    TriggerEditorWindow& editor = OpenEditor();
    Trigger* const trigger = editor.ShownTrigger();
    ASSERT_NE(trigger, nullptr);
    main_->Dispatcher().SendCommand(cmd::kTriggerEnabled);
    EXPECT_FALSE(trigger->IsEnabled());
    EXPECT_FALSE(editor.GetCommandState(cmd::kTriggerEnabled).checked);
    main_->Dispatcher().SendCommand(cmd::kTriggerEnabled);
    EXPECT_TRUE(trigger->IsEnabled());
}

TEST_F(TriggerEditorWindowTest, DeletingTheCutTriggerEmptiesTheClipboardAndTheDeletionUndoes) {
    TriggerEditorWindow& editor = OpenEditor();
    TriggerSet* const set = editor.Set();
    // The last trigger of the first category, whose variable no other trigger uses.
    TriggerCategory* const category = set->CategoryAt(0);
    const int count = set->TriggerCount();
    editor.SelectTriggerByIndex(set->FindTrigger(*category->TriggerAt(category->TriggerCount() - 1)));
    const std::string name = editor.GetSelectedTrigger()->Name();
    main_->Dispatcher().SendCommand(cmd::kCut);
    EXPECT_EQ(editor.Clipboard().GetContentKind(), TriggerClipboard::kTrigger);
    EXPECT_TRUE(editor.GetCommandState(cmd::kPaste).enabled);
    main_->Dispatcher().SendCommand(cmd::kDelete);
    EXPECT_EQ(set->TriggerCount(), count - 1);
    EXPECT_EQ(set->FindTriggerByName(name), -1);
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
    set->MoveCategory(third, second, true);
    editor.RebuildTree();
    tk::WidgetTreeView& tree = editor.CategoryTree();
    const auto node = [&](const TriggerCategory* category) {
        for (const tk::TreeNode n : tree.Children(tree.Children(tk::kNoNode)[0]))
            if (tree.NodeText(n) == category->Name()) return n;
        return tk::kNoNode;
    };
    const int lower = tk::kTreeRowHeight - 2;

    // Over the lower half of a collapsed category: after it.
    ASSERT_FALSE(tree.IsExpanded(node(second)));
    ASSERT_TRUE(tree.UserBeginDrag(node(third)));
    tree.UserDrop(node(demo), lower);
    EXPECT_EQ(set->IndexOfCategory(third), 1);
    // Over the lower half of an expanded category: before it.
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(node(second)));
    tree.UserDrop(node(demo), lower);
    EXPECT_EQ(set->IndexOfCategory(second), 0);
    EXPECT_EQ(set->IndexOfCategory(demo), 1);

    // A trigger dropped on a category goes into it; on a trigger's upper half, before that one.
    Trigger* const first = demo->TriggerAt(0);
    Trigger* const last = demo->TriggerAt(demo->TriggerCount() - 1);
    const auto triggerNode = [&](const Trigger* trigger) {
        for (const tk::TreeNode n : tree.Children(node(demo)))
            if (tree.NodeText(n) == trigger->Name()) return n;
        return tk::kNoNode;
    };
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(triggerNode(last)));
    tree.UserDrop(triggerNode(first), 1);
    EXPECT_EQ(demo->TriggerAt(0), last);
    tree.Expand(node(demo), true);
    ASSERT_TRUE(tree.UserBeginDrag(triggerNode(first)));
    tree.UserDrop(node(third), 1);
    EXPECT_EQ(first->Category(), third);
    EXPECT_EQ(editor.GetSelectedTrigger(), first);
    // The root cannot be dragged.
    EXPECT_FALSE(tree.UserBeginDrag(tree.Children(tk::kNoNode)[0]));
}

TEST_F(TriggerEditorWindowTest, TheSplitterStaysInItsRangeAndItsPlaceIsKept) {
    TriggerEditorWindow& editor = OpenEditor();
    const int width = editor.Window().ClientWidth();
    ASSERT_GT(width, 100);
    editor.MoveSplitter(3);
    EXPECT_EQ(editor.CurrentLayout().splitter, 20);
    EXPECT_EQ(GetEditorPrefInt(kTriggerEditorSplitterPref, false), 20);
    editor.MoveSplitter(width + 50);
    EXPECT_EQ(editor.CurrentLayout().splitter, width - 25);
    editor.MoveSplitter(150);
    EXPECT_EQ(editor.CurrentLayout().categoryTree.width, 150);
    EXPECT_EQ(editor.CurrentLayout().itemsTree.x, 160);
    // A new window starts where the last one left it.
    main_.reset();
    main_ = std::make_unique<EditorMainWindow>();
    main_->Window().Show(true);
    EXPECT_EQ(OpenEditor().CurrentLayout().splitter, 150);
}

}  // namespace
}  // namespace tessera
