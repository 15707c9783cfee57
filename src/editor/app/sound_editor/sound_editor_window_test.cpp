// The sound editor over the demo map, opened from the main window: the standard sounds in their
// folders, definitions added under free names, and the list's order commands.
#include "editor/app/sound_editor/sound_editor_window.h"
#include "editor/app/sound_editor/sound_properties_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/game_text.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/window_placement.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/triggers/trigger_set.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = sound_editor_commands;

TEST(SoundEditorNamesTest, ANameIsTheFilesIdentifierFormAfterThePrefixes) {
    // The space and the hyphen both turn into underscores. Null triggers mean no name is taken, so
    // the bare stem comes back.
    EXPECT_EQ(MakeSoundDefinitionName("Sound\\Interface\\Quest Log-Open.wav", nullptr),
              "gg_snd_Quest_Log_Open");
    EXPECT_EQ(MakeSoundDefinitionName("chime.flac", nullptr), "gg_snd_chime");
    // Within the name's size, its zero included.
    EXPECT_EQ(MakeSoundDefinitionName(std::string(300, 'a') + ".wav", nullptr).size(), kSoundNameSize - 1);
}

TEST(SoundEditorNamesTest, TheTreeKeepsFiftyPixelsAndLeavesTheListFifty) {
    // In order: a width that fits is kept, 10 is raised to 50, 480 is cut to 500 - 50 = 450, and
    // at width 90 the upper bound of 40 loses to the lower one of 50.
    const struct {
        int wanted, width, expected;
    } cases[] = {{200, 500, 200}, {10, 500, 50}, {480, 500, 450}, {200, 90, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampSoundEditorTreeWidth(c.wanted, c.width), c.expected) << c.wanted << " in " << c.width;
}

// Drives the editor as a user would, through focus, selection and commands, and checks the
// document and the list against each other.
class SoundEditorWindowTest : public testing_support::ModuleWindowTest {
  protected:
    SoundEditorWindow& OpenEditor() {
        return OpenModule<SoundEditorWindow>(command_ids::kCommandShowSoundEditor, 4);
    }
    // Reads the document through the main window, so the checks do not rely on what the editor
    // believes it stored.
    SoundDefinitions& Sounds() { return main_->GetCurrentWorkspace()->GetDocument()->Sounds(); }
    void Send(const std::int32_t command) { main_->Dispatcher().SendCommand(command); }
    // The first standard sound of the tree.
    static tk::TreeNode FirstLeaf(const tk::WidgetTreeView& tree, const tk::TreeNode node) {
        // Searches depth first. Starting from kNoNode it covers the roots, and data of -1 marks a
        // folder to descend into.
        for (const tk::TreeNode child : tree.Children(node)) {
            if (tree.NodeData(child) != -1) return child;
            const tk::TreeNode found = FirstLeaf(tree, child);
            if (found != tk::kNoNode) return found;
        }
        return tk::kNoNode;
    }
    // The tree's first standard sound added the given number of times; false without one.
    bool AddFirstStandardSound(SoundEditorWindow& editor, const int times) {
        tk::WidgetTreeView& tree = editor.SoundTree();
        const tk::TreeNode leaf = FirstLeaf(tree, tk::kNoNode);
        if (leaf == tk::kNoNode) return false;
        tree.SetFocus();
        tree.UserSelect(leaf);
        for (int i = 0; i < times; ++i) {
            // Each add ends by giving the list the focus, so the tree must get it back or the next
            // command would be closed.
            tree.SetFocus();
            Send(cmd::kAddStandardSound);
        }
        return true;
    }
};

TEST_F(SoundEditorWindowTest, TheSameStandardSoundAddedAgainIsNumberedFromOne) {
    SoundEditorWindow& editor = OpenEditor();
    tk::WidgetTreeView& tree = editor.SoundTree();
    const tk::TreeNode leaf = FirstLeaf(tree, tk::kNoNode);
    ASSERT_NE(leaf, tk::kNoNode) << "the demo data has standard sounds";
    // The map may bring its own sounds, so the checks below count from here and not from zero.
    const int before = Sounds().GetCount();
    EXPECT_EQ(editor.SoundList().RowCount(), before);
    tree.SetFocus();
    // Focus alone is not enough: no sound is selected in the tree yet.
    EXPECT_FALSE(editor.GetCommandState(cmd::kAddStandardSound).enabled);
    tree.UserSelect(leaf);
    ASSERT_TRUE(editor.GetCommandState(cmd::kAddStandardSound).enabled);
    for (int i = 0; i < 3; ++i) {
        tree.SetFocus();
        Send(cmd::kAddStandardSound);
    }
    ASSERT_EQ(Sounds().GetCount(), before + 3);
    ASSERT_EQ(editor.SoundList().RowCount(), before + 3);
    const std::string first = Sounds().Get(before).name;
    // An rfind from position 0 that returns 0 means the name starts with the prefix.
    EXPECT_EQ(first.rfind("gg_snd_", 0), 0U) << first;
    // The numbers appear only if each added definition counts as a trigger variable by the next
    // add, since that is what MakeSoundDefinitionName asks about.
    EXPECT_EQ(Sounds().Get(before + 1).name, first + "1");
    EXPECT_EQ(Sounds().Get(before + 2).name, first + "2");
    // The first column drops the folder, so it equals the text of the tree's leaf.
    EXPECT_EQ(editor.SoundList().Cell(before + 2, 0), tree.NodeText(leaf));
    EXPECT_EQ(editor.SoundList().SelectedRow(), before + 2);
}

TEST_F(SoundEditorWindowTest, RowsMoveWithinTheListAndTheEndsStay) {
    SoundEditorWindow& editor = OpenEditor();
    // Two added sounds make sure there is a pair to swap, whatever the map holds.
    ASSERT_TRUE(AddFirstStandardSound(editor, 2));
    const int count = Sounds().GetCount();
    ASSERT_GE(count, 2);
    tk::WidgetListView& list = editor.SoundList();
    list.SetFocus();
    list.UserSelect(0);
    EXPECT_FALSE(editor.GetCommandState(cmd::kMoveUp).enabled);
    const std::string top = Sounds().Get(0).name;
    // Sent although it is closed: the order must hold even when a command arrives anyway.
    Send(cmd::kMoveUp);
    EXPECT_EQ(Sounds().Get(0).name, top);
    Send(cmd::kMoveDown);
    // The sound from row 0 is now in row 1, and the selection went with it.
    EXPECT_EQ(Sounds().Get(1).name, top);
    EXPECT_EQ(list.SelectedRow(), 1);
    // A swap rewrites just two rows, so this checks that the cells followed the document.
    EXPECT_EQ(list.Cell(1, 1), Sounds().GetDisplayName(1));
    list.UserSelect(count - 1);
    EXPECT_FALSE(editor.GetCommandState(cmd::kMoveDown).enabled);
    Send(cmd::kRemove);
    EXPECT_EQ(Sounds().GetCount(), count - 1);
    EXPECT_EQ(list.RowCount(), count - 1);
    // The removed row was count - 1, the last one, so the selection falls back to the new last
    // row, count - 2.
    EXPECT_EQ(list.SelectedRow(), count - 2);
}

TEST_F(SoundEditorWindowTest, ADoubleClickedRowsPropertiesStoreTheEditedSound) {
    SoundEditorWindow& editor = OpenEditor();
    ASSERT_TRUE(AddFirstStandardSound(editor, 1));
    const int row = Sounds().GetCount() - 1;
    // A copy, because the stored definition is about to change.
    const SoundDefinition before = Sounds().Get(row);
    // Raises the activation event that OnEvent turns into OpenProperties.
    editor.SoundList().UserActivate(row);
    SoundPropertiesDialog* const dialog = editor.PropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(editor.OpenProperties(row), nullptr) << "one at a time";
    // The dialog shows the name without its prefix, which is why a plain "HornCall" typed below is
    // stored as "gg_snd_HornCall".
    EXPECT_EQ("gg_snd_" + dialog->NameEdit().Text(), before.name);
    dialog->NameEdit().UserSetText("HornCall");
    dialog->OkButton()->UserClick();
    // Null again only after the close callback has run to its end, so the update was accepted.
    EXPECT_EQ(editor.PropertiesDialog(), nullptr);
    // Only the name differs from the earlier copy, so the comparison also proves that the dialog
    // hands the other settings back unchanged.
    SoundDefinition expected = before;
    expected.name = "gg_snd_HornCall";
    EXPECT_TRUE(IsEqual(Sounds().Get(row), expected)) << Sounds().Get(row).name;
    EXPECT_EQ(editor.SoundList().Cell(row, 1), "HornCall");
}

}  // namespace
}  // namespace tessera
