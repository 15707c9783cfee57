// The value editors on fields of their own: the letter field keeps one upper-case character, a
// flag group stands in columns of eight, a choice matches stored texts, a list editor keeps to its
// maximum, and the object type dialog answers random-level codes.
#include "editor/object_editor/value_editor_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/app/editor_test_fixture.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/value_field.h"
#include "editor/object_editor/input_dialogs.h"
#include "editor/object_editor/list_value_editor.h"
#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/type_pickers.h"
#include "objectdata/object_data_fixture.h"
#include "objectdata/object_data_names.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = object_data_names;

// Constexpr, so the four-letter codes in the expectations can be formed at compile time.
constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Builds the entries V00=kind0,Kind 0 up to V16=kind16,Kind 16. Seventeen is the smallest count
// that needs a third column of eight, as 8 + 8 leaves one over. The keys are padded to two digits
// but the values are not, so kind1 is a prefix of kind10 to kind16, which the flag test relies on.
std::string SeventeenTargets() {
    std::string text = "[targetList]\nNumValues=17\n";
    for (int n = 0; n < 17; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "V%02d=kind%d,Kind %d\n", n, n, n);
        text += line;
    }
    return text;
}

// Holds one editor at a time in dialog_, and TearDown ends it. A test that creates a dialog with
// new never sets dialog_, so it has to end that dialog itself.
class ValueEditorTest : public testing::StandardDataTest {
  protected:
    void SetUp() override {
        StandardDataTest::SetUp();
        // Each row sets up one case: ulvl ranges from 1 to 50, utra holds at most 4 entries, and
        // ushr and ulng sit on either side of the 120 character limit. Only urac fills the last
        // column, editorFlag, and its choice is the one expected to offer a none row. Cells count
        // from the left, so the empty strings in the middle of a row must stay.
        WriteTable(names::kFieldMetaFile,
                   {{"fieldId", "field", "source", "index", "displayName", "sortGroup", "type", "minValue",
                     "maxValue", "forHeroes", "forUnits", "forBuildings", "forItems", "alsoFor",
                     "caseSensitive", "mapString", "editorFlag"},
                    {"ulvl", "level", "unitBalance", "", "Level", "stats", "int", "1", "50", "1", "1", "1"},
                    {"uchr", "Hotkey", "profile", "0", "Hot key", "text", "char", "", "", "1", "1", "1"},
                    {"utar", "targetedAs", "unitUi", "", "Targeted as", "combat", "targetList"},
                    {"urac", "race", "unitData", "", "Race", "stats", "raceName", "", "", "", "", "", "", "",
                     "", "", "1"},
                    {"utra", "trains", "unitAbilities", "", "Trains", "techtree", "unitList", "", "4"},
                    {"ulng", "Tip", "profile", "0", "Tip", "text", "string", "", "121"},
                    {"ushr", "Tag", "profile", "0", "Tag", "text", "string", "", "120"}});
        // The game text of its own: a target list of seventeen kinds.
        ReleaseStringTable();
        LoadStringTable();
        AddText(testing_support::kEditorLayoutFixture);
        // Rkrg has two levels, and its Name holds one name per level, separated by a comma. The
        // upgrade test finds the second name in the row of level index 1.
        AddText(SeventeenTargets() + "[raceName]\nNumValues=2\nV00=kindred,The Kindred\nV01=beasts,Beasts\n" +
                "[Rkrg]\nLevels=2\nName=Iron Blades,Steel Blades\nEffect=Rabc\nEffect1=Rdef\n");
        owner_ = std::make_unique<tk::WidgetWindow>(nullptr, 0u);
        owner_->Resize(800, 600, 0);
    }
    void TearDown() override {
        // The dialog was created on owner_, so it ends before the owner goes, and the toolkit is
        // reset after both. A test that ends dialog_ itself must open another one before it
        // finishes, or this line would end the same dialog twice.
        if (dialog_ != nullptr) dialog_->EndDialog();
        owner_.reset();
        tk::ResetToolkit();
        StandardDataTest::TearDown();
    }
    // The field's value type decides which class is created. The template argument only states
    // which class the test expects, and the cast checks it.
    template <typename Editor>
    Editor& Open(const char* field) {
        dialog_ = ValueEditorDialog::Create(Code(field), Code("kfot"), *owner_);
        auto* const editor = dynamic_cast<Editor*>(dialog_);
        EXPECT_NE(editor, nullptr) << field;
        dialog_->Window().Show(true);
        return *editor;
    }

    std::unique_ptr<tk::WidgetWindow> owner_;
    ValueEditorDialog* dialog_ = nullptr;
};

TEST_F(ValueEditorTest, TheLetterFieldKeepsOneCharacterAndHandsItBackInUpperCase) {
    auto& editor = Open<TextValueEditor>("uchr");
    EXPECT_EQ(editor.Edit().TextLimit(), 1u);
    editor.Edit().UserSetText("q");
    // The typed q is lower case, so the upper case must come from the editor and not from the
    // input.
    EXPECT_EQ(editor.GetText(), "Q");
    EXPECT_TRUE(editor.OkButton()->IsEnabled());
    editor.Edit().UserSetText("");
    EXPECT_FALSE(editor.OkButton()->IsEnabled()) << "an empty letter is no value";
}

TEST_F(ValueEditorTest, ATextOfMoreThan120CharactersGetsTheTallBox) {
    EXPECT_EQ(Open<TextValueEditor>("ushr").Edit().Bounds().height, 20);
    // Open overwrites dialog_ and TearDown ends only the last dialog, so the first one is ended
    // here.
    dialog_->EndDialog();
    EXPECT_EQ(Open<TextValueEditor>("ulng").Edit().Bounds().height, 70);
}

TEST_F(ValueEditorTest, SeventeenFlagsStandInThreeColumnsOfEightEightAndOne) {
    auto& editor = Open<FlagsValueEditor>("utar");
    ASSERT_EQ(editor.BoxCount(), 17);
    // Box i stands in column i / 8, so boxes 0, 8 and 16 head the three columns, while 7 and 15
    // are the last boxes of the first two.
    const int x0 = editor.Box(0).Bounds().x;
    const int x1 = editor.Box(8).Bounds().x;
    const int x2 = editor.Box(16).Bounds().x;
    EXPECT_EQ(editor.Box(7).Bounds().x, x0);
    EXPECT_EQ(editor.Box(15).Bounds().x, x1);
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    EXPECT_EQ(editor.Box(16).Bounds().y, editor.Box(0).Bounds().y) << "the third column starts at the top";
    // The stored texts of the checked boxes, in box order; none checked is the none marker. An
    // entry is checked by its whole text: kind1 is not part of kind12.
    editor.SetText("kind3,KIND12");
    // KIND12 comes back as kind12: case is ignored when matching, and the answer uses the spelling
    // of the named value. Were parts of a text matched, kind1 would show up here too.
    EXPECT_EQ(editor.GetText(), "kind3,kind12");
    editor.SetText("");
    EXPECT_EQ(editor.GetText(), names::kNoneText);
}

TEST_F(ValueEditorTest, TheDialogIsNeverNarrowerThan165NorLowerThan80) {
    Open<NumberValueEditor>("ulvl");
    // The minimum applies to the client area, so the window's frame does not count towards it.
    EXPECT_GE(dialog_->Window().ClientWidth(), kValueEditorMinWidth);
    EXPECT_GE(dialog_->Window().ClientHeight(), kValueEditorMinHeight);
}

TEST_F(ValueEditorTest, AChoiceSelectsTheRowOfTheStoredTextAndMayBeNone) {
    auto& editor = Open<ChoiceValueEditor>("urac");
    editor.SetText("beasts");
    EXPECT_EQ(editor.GetText(), "beasts");
    EXPECT_TRUE(editor.OkButton()->IsEnabled());
    editor.SetText(names::kNoneText);
    EXPECT_EQ(editor.Combo().GetValue(), 0) << "the none row goes first for a field that may be empty";
    // None is answered as an empty text here, whereas the flag editor answers with the none
    // marker.
    EXPECT_EQ(editor.GetText(), "");
    editor.SetText("nobody");
    // An unknown text is not taken for none: no row is selected, and without a row the editor has
    // no valid value.
    EXPECT_EQ(editor.Combo().GetValue(), -1);
    EXPECT_FALSE(editor.OkButton()->IsEnabled());
}

TEST_F(ValueEditorTest, ANumberOutsideTheRangeGreysOkAndIsClampedOnCommit) {
    auto& editor = Open<NumberValueEditor>("ulvl");
    editor.SetInt(3);
    EXPECT_TRUE(editor.OkButton()->IsEnabled());
    // Typing does not correct the number. 99 stays in the field and only disables OK, until
    // CommitInput brings it down to the maximum of 50.
    editor.Number().Edit()->UserSetText("99");
    EXPECT_FALSE(editor.OkButton()->IsEnabled());
    editor.CommitInput();
    EXPECT_EQ(editor.GetInt(), 50);
}

TEST_F(ValueEditorTest, AUnitListWithAMaximumOfFourGreysAddAtTheFourthEntry) {
    auto& editor = Open<ListValueEditor>("utra");
    // The 4 comes from the maxValue column of the utra row.
    ASSERT_EQ(editor.MaximumEntries(), 4);
    // Three entries leave room for one more. The same type may be listed twice, so kfot counts as
    // two entries.
    editor.SetText("kfot,Kpal,kfot");
    EXPECT_TRUE(editor.Button(kListAddId).IsEnabled());
    EXPECT_FALSE(editor.Button(kListEditId).IsEnabled()) << "nothing selected";
    // Added after the selected last row through the entry dialog.
    editor.List().SetValue(2);
    // Row 2 is the last of the three, so the new entry lands in row 3. The entry dialog stays open
    // until it is accepted or cancelled, and the list changes only on acceptance.
    editor.AddEntry();
    auto* const types = dynamic_cast<ObjectTypeDialog*>(editor.EntryDialog());
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(types->Window().IsShown());
    ASSERT_TRUE(types->SetResult(Code("nwlf")));
    types->OkButton()->UserClick();
    EXPECT_EQ(editor.EntryDialog(), nullptr);
    EXPECT_EQ(editor.GetText(), "kfot,Kpal,kfot,nwlf");
    EXPECT_FALSE(editor.Button(kListAddId).IsEnabled());
    // Removes the entry just added, which shows that the new row had become the selected one.
    // Three entries are left, so Add is enabled again and the selection falls back to row 2.
    editor.RemoveEntry();
    EXPECT_TRUE(editor.Button(kListAddId).IsEnabled());
    EXPECT_EQ(editor.List().GetValue(), 2) << "the new last row";
    editor.List().SetValue(0);
    // Swaps rows 0 and 1, turning kfot,Kpal,kfot into Kpal,kfot,kfot.
    editor.MoveEntryDown();
    EXPECT_EQ(editor.GetText(), "Kpal,kfot,kfot");
}

TEST_F(ValueEditorTest, AnEntryDialogAcceptedWithoutAChoiceStaysOpen) {
    auto& editor = Open<ListValueEditor>("utra");
    editor.AddEntry();
    auto* const types = dynamic_cast<ObjectTypeDialog*>(editor.EntryDialog());
    ASSERT_NE(types, nullptr);
    // With nothing selected there is no code to hand over, so the click on OK must neither close
    // the dialog nor add an entry. Cancel still closes it.
    types->Types().SelectNothing();
    types->OkButton()->UserClick();
    EXPECT_EQ(editor.EntryDialog(), types);
    EXPECT_TRUE(editor.Entries().empty());
    types->CancelButton()->UserClick();
    EXPECT_EQ(editor.EntryDialog(), nullptr);
}

TEST_F(ValueEditorTest, AnUpgradeIsListedOnceOrOncePerLevelAndOneOfNoRaceNever) {
    auto* const picker = new UpgradePickerDialog(*owner_);
    UpgradeList& list = picker->List();
    // Each item pairs an upgrade's code with a level index counted from 0. In the initial state
    // only level 0 is listed.
    const std::vector<std::pair<TypeCode, int>> once{{Code("Rkrg"), 0}};
    EXPECT_EQ(list.Items(), once);
    list.SetOneLevelOnly(false);
    const std::vector<std::pair<TypeCode, int>> levels{{Code("Rkrg"), 0}, {Code("Rkrg"), 1}};
    EXPECT_EQ(list.Items(), levels);
    EXPECT_EQ(list.List().ItemText(1), "Steel Blades");
    list.SelectUpgrade(Code("Rkrg"), 1);
    EXPECT_EQ(list.GetSelectedLevel(), 1);
    // Goes through every race entry while all levels are listed, so an upgrade without a race
    // cannot turn up under some other entry unnoticed.
    for (int race = 0; race < kUpgradeRaceEntries; ++race) {
        list.SelectRace(race);
        for (const auto& [code, level] : list.Items()) EXPECT_NE(code, Code("Rnon")) << race;
    }
    picker->EndDialog();
}

TEST(RandomLevelCodeTest, TheCodeIsYYTheKindLetterAndTheLevelCharacter) {
    EXPECT_EQ(RandomLevelCode(kRandomItem, 4), Code("YYI4"));
    // The level character is '0' plus the level. In ASCII '0' is 48, so level 10 gives 58, which
    // is the colon.
    EXPECT_EQ(RandomLevelCode(kRandomUnit, 10), Code("YYU:")) << "level 10 follows '9'";
    EXPECT_EQ(RandomLevelCode(kRandomBuilding, 0), Code("YYB0"));
    // Level 10 is the highest with a code; 11 answers 0, which stands for no type.
    EXPECT_EQ(RandomLevelCode(kRandomItem, 11), 0u);
    // Both start at -1, a value no valid code gives, so the checks below prove that the parser
    // wrote them.
    std::int32_t kind = -1;
    int level = -1;
    ASSERT_TRUE(ParseRandomLevelCode(Code("YYU:"), &kind, &level));
    EXPECT_EQ(kind, kRandomUnit);
    EXPECT_EQ(level, 10);
    // The parser takes null for results the caller does not need. X is no kind letter, and kfot
    // lacks the YY prefix.
    EXPECT_FALSE(ParseRandomLevelCode(Code("YYX1"), nullptr, nullptr));
    EXPECT_FALSE(ParseRandomLevelCode(Code("kfot"), nullptr, nullptr));
}

TEST_F(ValueEditorTest, TheRandomFormAnswersTheCodeOfItsKindAndLevel) {
    auto* const dialog = new ObjectTypeDialog(*owner_, ObjectTypeDialog::kWithRandom, true);
    dialog->Window().Show(true);
    dialog->SetRandomKind(kRandomItem);
    // Row 4 stands for level 4, as the rows begin at level 0.
    dialog->LevelSelector()->UserSelect(4);
    EXPECT_EQ(dialog->GetResult(), Code("YYI4"));
    dialog->SetResult(0);
    EXPECT_EQ(dialog->GetResult(), 0u) << "none";
    // Setting an ordinary type after a random one must switch the form back, or the result would
    // still be a random code.
    dialog->SetResult(Code("kfot"));
    EXPECT_EQ(dialog->GetResult(), Code("kfot"));
    dialog->WeightField()->SetText("150");
    // Reading the typed 150 and setting it again passes it through the field's range, which ends
    // at 100.
    dialog->WeightField()->SetValue(dialog->WeightField()->GetRealValue());
    EXPECT_EQ(dialog->GetWeight(), 100);
    dialog->EndDialog();
    auto* const plain = new ObjectTypeDialog(*owner_, ObjectTypeDialog::kListOnly, false);
    // A refused code leaves the result as it was, here 0.
    EXPECT_FALSE(plain->SetResult(Code("YYI4"))) << "a form without the random choice finds no such type";
    EXPECT_EQ(plain->GetResult(), 0u);
    plain->EndDialog();
}

TEST_F(ValueEditorTest, ATextDialogWithoutEmptyTextGreysOkUntilATextIsTyped) {
    auto* const dialog = new TextInputDialog(*owner_, nullptr, 32, "start");
    EXPECT_EQ(dialog->Edit().SelectionBegin(), 0u);
    // The word start has five characters, so a selection from 0 to 5 covers it and the first key
    // typed replaces it.
    EXPECT_EQ(dialog->Edit().SelectionEnd(), 5u) << "the initial text is selected";
    dialog->SetAllowEmpty(false);
    dialog->Edit().UserSetText("");
    EXPECT_FALSE(dialog->OkButton()->IsEnabled());
    dialog->Edit().UserSetText("x");
    EXPECT_TRUE(dialog->OkButton()->IsEnabled());
    dialog->EndDialog();
}

TEST_F(ValueEditorTest, ThePickersCategoriesFollowTheHeroAndUnitSwitches) {
    auto* const picker = new AbilityPickerDialog(*owner_);
    AbilityList& list = picker->List();
    list.SetIncludeAll(true);
    EXPECT_EQ(list.Categories(), (std::vector<int>{0, 1, 2}));
    // Switching the first group off removes category 0 and leaves 1 and 2. The selector must
    // follow, with one row for each category left.
    list.SetCategories(false, true);
    EXPECT_EQ(list.Categories(), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.CategorySelector().Count(), 2);
    picker->EndDialog();
}

}  // namespace
}  // namespace tessera
