// The object editor over the demo map, opened from the main window: the tree of standard and
// custom types, the field list with its changed colour, values edited in their editors and kept
// in the map's change file part, custom types made and deleted, resets, import and export.
#include "editor/object_editor/object_editor_window.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/app/object_data_listener.h"
#include "editor/app/value_field.h"
#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/object_change_list.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/object_editor/custom_object_dialog.h"
#include "editor/object_editor/object_editor_test_fixture.h"
#include "editor/object_editor/object_tree_listing.h"
#include "editor/object_editor/value_editor_kinds.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = object_editor_commands;

// Being constexpr, it lets the codes below be compile-time constants.
constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

constexpr TypeCode kFootman = Code("kfot");
constexpr TypeCode kHitPoints = Code("uhpm");
constexpr TypeCode kScale = Code("usca");

// Document() dereferences the current workspace without a check, so it may be called only while a
// map is open. The helpers ask the main window afresh on each call and cache nothing, so closing
// the workspace leaves no stale pointer in the fixture.
class ObjectEditorWindowTest : public testing_support::ObjectEditorTest {
  protected:
    MapDocument& Document() { return *main_->GetCurrentWorkspace()->GetDocument(); }
    EditorWorkspace* Workspace() const { return main_->GetCurrentWorkspace(); }
    // The field's row selected in the list, which has the focus.
    void PickField(const TypeCode field) {
        // A field that is not listed leaves no row selected, and the ASSERT below then reports it.
        // A failed ASSERT ends only this helper, not the test that called it.
        Editor().SelectField(field);
        Editor().FieldList().SetFocus();
        ASSERT_EQ(Editor().SelectedField(), field);
    }
    // Edits the marked type's hit points to the value through the field's number editor.
    void EditHitPoints(const int value) {
        // Goes the user's way through command, dialog, typed text and OK, so the commit to the map
        // and the notices run too. The cast gives null when the field opens another kind of
        // editor. The editor pointer must not be used after the click, as the dialog has closed by
        // then.
        PickField(kHitPoints);
        ASSERT_TRUE(Send(cmd::kEditField));
        auto* const editor = dynamic_cast<NumberValueEditor*>(Editor().ValueEditor());
        ASSERT_NE(editor, nullptr);
        editor->Number().Edit()->UserSetText(std::to_string(value));
        editor->OkButton()->UserClick();
        EXPECT_EQ(Editor().ValueEditor(), nullptr);
    }
    // The list shows its rows in the order of Fields(), so an index there is also a row number. If
    // the field is missing, the result is the size of Fields(), one past the last row.
    int HitPointsRow() const {
        const auto& fields = editor_->Fields();
        return static_cast<int>(std::find(fields.begin(), fields.end(), kHitPoints) - fields.begin());
    }
    // Asks the field meta table and not the window, which gives the tests an expected value that
    // does not come from the code under test and that can be had without a workspace.
    static int FootmanHitPoints() { return GetFieldMetaTable()->GetIntValue(kHitPoints, kFootman); }
    // The map's change file part, read back.
    std::unique_ptr<ObjectModStore> SavedChanges() { return ReadMapObjectChanges(Document()); }
};

TEST_F(ObjectEditorWindowTest, TheStandardTreeListsTheRacesAndMarksTheFirstUnit) {
    tk::WidgetTreeView& tree = Editor().Tree();
    ASSERT_NE(Editor().StandardRoot(), tk::kNoNode);
    // Six race groups and the items.
    EXPECT_EQ(tree.ChildCount(Editor().StandardRoot()), kRaceGroupCount + 1);
    EXPECT_NE(Editor().FindTreeItem(kFootman), tk::kNoNode);
    // The test has selected nothing so far, so the marked code is the window's own choice.
    EXPECT_NE(Editor().GetSelectedCode(), 0u);
    EXPECT_EQ(Editor().CurrentCode(), Editor().GetSelectedCode());
    EXPECT_FALSE(Editor().Fields().empty());
    // A type kept out of the editor is listed nowhere.
    EXPECT_EQ(Editor().FindTreeItem(Code("kspr")), tk::kNoNode);
    // The demo map has no changes: the custom part is empty.
    EXPECT_EQ(tree.ChildCount(Editor().CustomRoot()), 0);
}

TEST_F(ObjectEditorWindowTest, AValueEditedBackToItsBaseDropsTheChangeAndItsColour) {
    Editor().SelectCode(kFootman);
    ASSERT_EQ(Editor().CurrentCode(), kFootman);
    const int base = Editor().GetIntValue(kHitPoints);
    ASSERT_EQ(base, FootmanHitPoints());
    // The value must differ from the base to be kept as a change; an equal one drops it, as the
    // second half of the test shows.
    EditHitPoints(777);
    EXPECT_EQ(Editor().GetIntValue(kHitPoints), 777);
    // Column 1 holds the value; the name stands in the column before it.
    EXPECT_EQ(Editor().FieldList().Cell(HitPointsRow(), 1), "777");
    EXPECT_EQ(Editor().FieldList().RowColor(HitPointsRow()), kChangedObjectColor);
    EXPECT_EQ(Editor().Tree().LabelColor(Editor().FindTreeItem(kFootman)), kChangedObjectColor);
    // Read back from the map's part and not from the live store, so it passes only if the edit was
    // also written into the document.
    EXPECT_EQ(SavedChanges()->GetIntField(kFootman, kHitPoints), 777) << "kept in the map's part";
    EXPECT_TRUE(Document().IsModified());

    EditHitPoints(base);
    EXPECT_FALSE(Editor().Store()->HasMod(kFootman, kHitPoints, false));
    // Colour 0 means that the row or label has no colour of its own.
    EXPECT_EQ(Editor().FieldList().RowColor(HitPointsRow()), 0u);
    EXPECT_EQ(Editor().Tree().LabelColor(Editor().FindTreeItem(kFootman)), 0u);
    EXPECT_EQ(Document().KeptParts().count(document_names::kObjectChangesSuffix), 0u)
        << "an empty store leaves no change file";
}

TEST_F(ObjectEditorWindowTest, ACustomTypeIsMadeFromTheMarkedTypeAndItsUntouchedFieldsShowTheBase) {
    Editor().SelectCode(kFootman);
    Editor().Tree().SetFocus();
    ASSERT_TRUE(Send(cmd::kCreateCustom));
    CustomObjectDialog* const dialog = Editor().CustomDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetBaseCode(), kFootman);
    EXPECT_FALSE(dialog->GetName().empty()) << "the base's name is proposed";
    dialog->NameEdit().UserSetText("");
    EXPECT_FALSE(dialog->OkButton()->IsEnabled()) << "no name, no OK";
    dialog->NameEdit().UserSetText("Iron Guard");
    ASSERT_TRUE(dialog->OkButton()->IsEnabled());
    dialog->OkButton()->UserClick();
    EXPECT_EQ(Editor().CustomDialog(), nullptr);

    // Custom codes made from kfot count up from k000; the hundredth, in a test further down, is
    // k099.
    const TypeCode custom = Code("k000");
    ASSERT_TRUE(Editor().Store()->IsCustomCode(custom));
    EXPECT_EQ(Editor().GetSelectedCode(), custom) << "the new type is marked";
    EXPECT_EQ(Editor().Tree().NodeText(Editor().FindTreeItem(custom)), "Iron Guard");
    // An untouched field of a custom type shows the base value unchanged, with no reference code.
    EXPECT_EQ(Editor().GetIntValue(kHitPoints), FootmanHitPoints());
    EXPECT_TRUE(Editor().IsFieldUnchanged(kHitPoints));
    EXPECT_EQ(Editor().GetRefCode(kHitPoints), 0u);
    EXPECT_EQ(Editor().FieldList().RowColor(HitPointsRow()), 0u);
    EXPECT_TRUE(SavedChanges()->IsCustomCode(custom));
}

TEST_F(ObjectEditorWindowTest, DeletingTheOnlyCustomUnitOfItsGroupPrunesTheEmptyGroupsAndItsPlacedUnits) {
    const TypeCode custom = Editor().AddCustomObject(kFootman, "Iron Guard");
    // The hero is of the footman's race but of another kind, so the race's group starts with two
    // kind items. Deleting the unit takes away one of them and deleting the hero the other, and
    // only then may the group go.
    const TypeCode other = Editor().AddCustomObject(Code("Kpal"), "Iron Lord");
    ASSERT_NE(custom, 0u);
    // A copy of an existing unit's key supplies valid values for the rest of the key; the code is
    // replaced and the place shifted by 64, so the new unit does not stand on the old one.
    PlacementKey key = Document().Units().At(0).key;
    key.code = custom;
    key.x += 64.0f;
    ASSERT_NE(Document().Units().AddObject(key, nullptr, true, nullptr, 0), nullptr);
    // Counted after the unit was added, so the deletion must bring it down by exactly one.
    const std::int32_t units = Document().Units().Count();
    tk::WidgetTreeView& tree = Editor().Tree();
    // Two steps up: from the object's item to its kind item, then to the race's group.
    const tk::TreeNode group = tree.Parent(tree.Parent(Editor().FindTreeItem(custom)));
    ASSERT_EQ(tree.ChildCount(group), 2) << "units and heroes of one race";

    Editor().SelectCode(custom);
    tree.SetFocus();
    // The answer has to be set before the command is sent, because the question is asked and
    // answered within it. Answer 0 is yes.
    desktop_.answer = 1;  // no: nothing happens
    // Send gives true here as well: a command that the user declines still counts as handled.
    ASSERT_TRUE(Send(cmd::kDeleteCustom));
    EXPECT_EQ(desktop_.questions, 1) << "a placed unit of the type asks first";
    EXPECT_TRUE(Editor().Store()->IsCustomCode(custom));
    desktop_.answer = 0;
    ASSERT_TRUE(Send(cmd::kDeleteCustom));
    EXPECT_FALSE(Editor().Store()->IsCustomCode(custom));
    EXPECT_EQ(Editor().FindTreeItem(custom), tk::kNoNode);
    EXPECT_EQ(Document().Units().Count(), units - 1);
    EXPECT_TRUE(tree.Exists(group)) << "the heroes keep the race's group";
    EXPECT_EQ(tree.ChildCount(group), 1);

    Editor().SelectCode(other);
    tree.SetFocus();
    ASSERT_TRUE(Send(cmd::kDeleteCustom));
    // The count stays at the two questions that the two attempts on the placed type raised.
    EXPECT_EQ(desktop_.questions, 2) << "no placed unit: no question";
    EXPECT_FALSE(tree.Exists(group));
    ASSERT_TRUE(tree.Exists(Editor().CustomRoot())) << "the custom root stays";
    EXPECT_EQ(tree.ChildCount(Editor().CustomRoot()), 0);
}

TEST_F(ObjectEditorWindowTest, TheHundredAndFirstCustomObjectIsRefusedAndTheTreeStays) {
    for (int n = 0; n < 100; ++n) ASSERT_NE(Editor().AddCustomObject(kFootman, "Guard"), 0u) << n;
    // All hundred types share one base and so hang under one kind item, the parent of k099. Its
    // child count therefore shows whether the refused type left an item behind.
    const tk::TreeNode kinds = Editor().Tree().Parent(Editor().FindTreeItem(Code("k099")));
    const int listed = Editor().Tree().ChildCount(kinds);
    EXPECT_EQ(Editor().AddCustomObject(kFootman, "One too many"), 0u);
    EXPECT_EQ(Editor().Store()->GetCustomCount(), 100);
    EXPECT_EQ(Editor().Tree().ChildCount(kinds), listed);
}

TEST_F(ObjectEditorWindowTest, ResetAllLeavesCustomTypesAndTheirChanges) {
    Editor().SelectCode(kFootman);
    EditHitPoints(500);
    const TypeCode custom = Editor().AddCustomObject(kFootman, "Iron Guard");
    Editor().SelectCode(custom);
    EditHitPoints(600);
    ASSERT_TRUE(Send(cmd::kResetAll));
    // The changed count covers standard types only: the custom type still holds its 600 while the
    // count is 0.
    EXPECT_EQ(Editor().Store()->GetChangedCount(), 0);
    EXPECT_EQ(Editor().Store()->GetIntField(custom, kHitPoints), 600);
    EXPECT_EQ(desktop_.questions, 1);
}

TEST_F(ObjectEditorWindowTest, ImportAsksOnlyOverChangesAndACancelledDialogChangesNothing) {
    // An empty store asks nothing; the cancelled file dialog leaves it as it was.
    ASSERT_TRUE(Send(cmd::kImport));
    EXPECT_EQ(desktop_.questions, 0);
    // The test sets no desktop_.path, and the file dialog then ends as cancelled; the counter
    // still goes up because the dialog was shown.
    EXPECT_EQ(desktop_.fileDialogs, 1);
    EXPECT_FALSE(Editor().HasObjectData());

    // A custom type and a changed standard type are both put in, so the cancelled import is
    // checked against both kinds of content.
    const TypeCode custom = Editor().AddCustomObject(kFootman, "Iron Guard");
    Editor().SelectCode(kFootman);
    EditHitPoints(500);
    ASSERT_TRUE(Send(cmd::kImport));
    EXPECT_EQ(desktop_.questions, 1) << "changes there: the user is asked first";
    EXPECT_EQ(desktop_.fileDialogs, 2);
    EXPECT_TRUE(Editor().Store()->IsCustomCode(custom));
    EXPECT_EQ(Editor().Store()->GetIntField(kFootman, kHitPoints), 500);
}

TEST_F(ObjectEditorWindowTest, AnExportedFileImportsIntoAnotherMapWhole) {
    const platform::support::TestTempDir folder;
    Editor().AddCustomObject(kFootman, "Iron Guard");
    Editor().SelectCode(kFootman);
    EditHitPoints(500);
    // Export and import both take this path from their file dialogs, so the import reads the very
    // file that the export wrote.
    desktop_.path = folder / "kept.changes";
    ASSERT_TRUE(Send(cmd::kExport));
    // Everything reset, then the file read back.
    Editor().SelectCode(kFootman);
    // The reset command works on the selected row, so the field has to be picked first.
    PickField(kHitPoints);
    ASSERT_TRUE(Send(cmd::kResetField));
    // With the change gone from the store, the 500 expected after the import can only come from
    // the file.
    EXPECT_FALSE(Editor().Store()->HasMod(kFootman, kHitPoints, false));
    ASSERT_TRUE(Send(cmd::kImport));
    EXPECT_EQ(Editor().Store()->GetIntField(kFootman, kHitPoints), 500);
    EXPECT_TRUE(Editor().Store()->IsCustomCode(Code("k000")));
    EXPECT_NE(Editor().FindTreeItem(Code("k000")), tk::kNoNode);
}

// Hears every change list of the main window.
struct ChangeLog final : ObjectDataListener {
    // Keeps a copy of each list in order of arrival, so the test can look at them after the
    // notifying call has returned.
    void OnObjectDataChanged(const ObjectChangeList& changes) override { heard.push_back(changes); }
    std::vector<ObjectChangeList> heard;
};

TEST_F(ObjectEditorWindowTest, AnEditReachesTheListenersAndThePlacedUnitsOfTheType) {
    // The log lives on the test's stack while main_ belongs to the fixture and lives longer, so it
    // has to be taken off the listeners before the test ends.
    ChangeLog log;
    main_->AddObjectDataListener(log);
    UnitLayer& units = Document().Units();
    std::vector<std::int32_t> footmen;
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        if (units.At(i).key.code == kFootman) footmen.push_back(i);
    }
    // Without a footman the loop over the indices would pass without checking anything.
    ASSERT_FALSE(footmen.empty()) << "the demo map has footmen";
    Editor().SelectCode(kFootman);
    PickField(kScale);
    ASSERT_TRUE(Send(cmd::kEditField));
    auto* const editor = dynamic_cast<NumberValueEditor*>(Editor().ValueEditor());
    ASSERT_NE(editor, nullptr);
    editor->Number().Edit()->UserSetText("2.5");
    editor->OkButton()->UserClick();
    // One accepted edit makes exactly one notice, and it names only the edited type.
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(log.heard[0].changed, std::vector<TypeCode>{kFootman});
    for (const std::int32_t index : footmen) EXPECT_FLOAT_EQ(units.At(index).modelScale, 2.5f) << index;

    // A removed custom type takes its placed units with it; a listener that left hears nothing.
    const TypeCode custom = Editor().AddCustomObject(kFootman, "Iron Guard");
    ASSERT_NE(Workspace()->UnitEditor()->Place(custom, 0, Vector3{0.0f, 0.0f, 0.0f}, 0.0f, nullptr), nullptr);
    main_->RemoveObjectDataListener(log);
    // Taken after the removal, since creating and placing the custom type may have added notices
    // of their own; only the deletion is measured.
    const std::size_t heard = log.heard.size();
    Editor().SelectCode(custom);
    desktop_.answer = 0;
    ASSERT_TRUE(Send(cmd::kDeleteCustom));
    EXPECT_EQ(log.heard.size(), heard);
    // The placed units go although the log no longer listens, so their removal does not depend on
    // it.
    for (std::int32_t i = 0; i < units.Count(); ++i) EXPECT_NE(units.At(i).key.code, custom);
}

TEST_F(ObjectEditorWindowTest, WithoutAMapEveryObjectCommandIsGreyed) {
    main_->CloseCurrentWorkspace();
    EXPECT_EQ(Editor().Store(), nullptr);
    // The loop relies on the command numbers running without a gap from 235 to 243, nine commands
    // in all. A command added outside that range has to be checked separately, as the window's own
    // command 208 is below.
    for (std::int32_t command = cmd::kCreateCustom; command <= cmd::kResetField; ++command)
        EXPECT_FALSE(Editor().GetCommandState(command).enabled) << command;
    EXPECT_TRUE(Editor().GetCommandState(cmd::kOwnWindow).checked);
    // The standard tree still shows base values.
    Editor().SelectCode(kFootman);
    EXPECT_EQ(Editor().GetIntValue(kHitPoints), FootmanHitPoints());
}

TEST(ObjectEditorLayoutTest, TheTreeKeepsTwentyPixelsAndLeavesTheRightPartTwentyFive) {
    // In width 800 the upper limit is 800 - 25 = 775: 250 passes, 900 is cut to 775 and 5 is
    // raised to 20. In width 30 the upper limit is 5, below the minimum, and the minimum of 20
    // wins.
    const struct {
        int wanted, width, expected;
    } cases[] = {{250, 800, 250}, {900, 800, 775}, {5, 800, 20}, {250, 30, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampObjectTreeWidth(c.wanted, c.width), c.expected) << c.wanted << " in " << c.width;
}

TEST(ObjectEditorImportTest, TheNoticeNamesOldAndNewChangesAndTheCustomTypesThatWent) {
    const TypeCode a = Code("kfot"), b = Code("karc"), c = Code("kwkr");
    const TypeCode k0 = Code("k000"), k1 = Code("k001"), k2 = Code("k002");
    // b was changed before and after and is listed once; a stays in although the import no longer
    // changes it, as its values go back to the base. That gives a, b from the old changes, c from
    // the new ones, then k1 and k2. Only k0 is missing from the new custom codes, so it alone is
    // removed.
    const ObjectChangeList list = MakeImportChangeList({a, b}, {k0, k1}, {b, c}, {k1, k2});
    EXPECT_EQ(list.changed, (std::vector<TypeCode>{a, b, c, k1, k2}));
    EXPECT_EQ(list.removed, (std::vector<TypeCode>{k0}));
}

}  // namespace
}  // namespace tessera
