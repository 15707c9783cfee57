// The parameter dialog and the variable dialog over the demo map's triggers: which rows exist and
// which one is checked, when OK is offered, the number limits, texts kept in the map strings, and
// the variable dialog's name rules and value link.
#include "editor/app/trigger_editor/trigger_param_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/app/editor_command_ids.h"
#include "editor/app/module_window_test_fixture.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/trigger_editor/function_dialog.h"
#include "editor/app/trigger_editor/trigger_code_param_dialog.h"
#include "editor/app/trigger_editor/trigger_editor_window.h"
#include "editor/app/trigger_editor/trigger_function_sentence.h"
#include "editor/app/trigger_editor/trigger_object_param_dialog.h"
#include "editor/app/trigger_editor/trigger_variable_dialog.h"
#include "editor/app/trigger_editor/variable_records.h"
#include "editor/app/value_field.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/message_box.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = trigger_editor_commands;

class TriggerParamDialogTest : public testing_support::ModuleWindowTest {
  protected:
    void SetUp() override {
        ModuleWindowTest::SetUp();
        editor_ = &OpenModule<TriggerEditorWindow>(cmd::kOwnWindow, 2);
        platform::app::SetMessageBoxResponder(&TriggerParamDialogTest::Record, this);
    }
    // A dialog of the type over the demo map's triggers (or, without set, none); ended afterwards.
    TriggerParamDialog& Open(const char* type, TriggerSet* set, std::uint32_t options = 0) {
        TriggerParamDialog* const dialog = CreateTriggerParamDialog(type, editor_->Window(), set, options);
        dialog->Window().Show(true);
        open_.push_back(dialog);
        return *dialog;
    }
    void TearDown() override {
        for (TriggerParamDialog* dialog : open_) dialog->EndDialog();
        ModuleWindowTest::TearDown();
    }
    static int CheckedRows(const TriggerParamDialog& dialog) {
        int checked = 0;
        for (int row = 0; row < kParamRowCount; ++row)
            if (dialog.SourceButton(row) != nullptr && dialog.SourceButton(row)->GetValue() != 0) ++checked;
        return checked;
    }
    static bool OkOn(TriggerParamDialog& dialog) { return dialog.OkButton()->IsEnabled(); }

    TriggerEditorWindow* editor_ = nullptr;
    std::vector<TriggerParamDialog*> open_;
    std::vector<std::string> messages_;

  private:
    static int Record(void* const context, int, const char* const text, const char*) {
        static_cast<TriggerParamDialogTest*>(context)->messages_.emplace_back(text != nullptr ? text : "");
        return 0;
    }
};

TEST_F(TriggerParamDialogTest, OneRowIsCheckedAtATimeAndOkNeedsACompleteValue) {
    // The truth value: its presets and its own row; without the set no variables.
    TriggerParamDialog& boolean = Open("boolean", nullptr);
    ASSERT_NE(boolean.SourceButton(kPresetRow), nullptr);
    EXPECT_EQ(boolean.SourceButton(kVariableRow), nullptr);
    ASSERT_NE(boolean.SourceButton(kValueRow), nullptr);
    EXPECT_EQ(boolean.GetSource(), kValueRow) << "the last row is the default";
    struct Case {
        int source;
        const char* text;
        int shown;
        bool ok;
        const char* value;
    } cases[] = {
        {kPresetRow, "true", kPresetRow, true, "true"},
        {kPresetRow, "maybe", kPresetRow, false, ""},
        {kValueRow, "true", kValueRow, true, "true"},
        {kValueRow, "maybe", kValueRow, true, "false"},
        {-1, "", kValueRow, true, "false"},
    };
    for (const Case& c : cases) {
        boolean.SetValue(c.source, c.text);
        EXPECT_EQ(CheckedRows(boolean), 1) << c.source << " " << c.text;
        EXPECT_EQ(boolean.GetSource(), c.shown) << c.text;
        EXPECT_EQ(OkOn(boolean), c.ok) << c.source << " " << c.text;
        EXPECT_EQ(boolean.GetValue(), c.value) << c.source << " " << c.text;
    }
    // A click on another source's button leaves only that one checked.
    boolean.SourceButton(kPresetRow)->UserClick();
    EXPECT_EQ(CheckedRows(boolean), 1);
    EXPECT_EQ(boolean.GetSource(), kPresetRow);

    // One row only: it is checked whatever source is asked for.
    TriggerParamDialog& integer = Open("integer", nullptr);
    EXPECT_TRUE(integer.HasRows());
    integer.SetValue(kPresetRow, "7");
    EXPECT_EQ(integer.GetSource(), kValueRow);
    EXPECT_EQ(CheckedRows(integer), 1);

    // A type that offers nothing gets no row, and OK never comes on.
    TriggerParamDialog& nothing = Open("nothing", nullptr);
    EXPECT_FALSE(nothing.HasRows());
    nothing.SetValue(kValueRow, "x");
    EXPECT_EQ(nothing.GetSource(), -1);
    EXPECT_FALSE(OkOn(nothing));
}

TEST_F(TriggerParamDialogTest, NumbersKeepTheirLimitsAndAnEmptyFieldIsNotComplete) {
    auto& integer = static_cast<TriggerIntegerParamDialog&>(Open("integer", editor_->Set()));
    integer.SetValue(kValueRow, "12");
    EXPECT_TRUE(OkOn(integer));
    EXPECT_EQ(integer.GetValue(), "12");
    EXPECT_EQ(integer.LimitsText(), "");
    integer.SetMaximum(40.7f);
    EXPECT_EQ(integer.Field().Maximum(), 40.0f);
    EXPECT_EQ(integer.LimitsText().find(','), std::string::npos)
        << "only the maximum: " << integer.LimitsText();
    EXPECT_NE(integer.LimitsText().find("40"), std::string::npos);
    integer.SetMinimum(2.9f);
    EXPECT_EQ(integer.Field().Minimum(), 2.0f);
    EXPECT_NE(integer.LimitsText().find("2, "), std::string::npos) << integer.LimitsText();
    EXPECT_EQ(integer.LimitsText().find("2.9"), std::string::npos);
    integer.Field().Edit()->UserSetText("");
    EXPECT_FALSE(OkOn(integer)) << "an empty number";
    integer.Field().Edit()->UserSetText("1");
    EXPECT_FALSE(OkOn(integer)) << "below the minimum";
    integer.Field().Edit()->UserSetText("3");
    EXPECT_TRUE(OkOn(integer));

    auto& real = static_cast<TriggerIntegerParamDialog&>(Open("real", nullptr));
    real.SetMinimum(0.5f);
    EXPECT_EQ(real.Field().Minimum(), 0.5f);
}

TEST_F(TriggerParamDialogTest, AMapTextIsKeptInTheMapStringsUnderOneReference) {
    TriggerSet* const set = editor_->Set();
    ASSERT_NE(set->Strings(), nullptr);
    MapStrings& strings = *set->Strings();
    auto& plain = static_cast<TriggerStringParamDialog&>(Open("maptext", set));
    ASSERT_TRUE(plain.InMapStringMode());
    EXPECT_EQ(plain.Edit()->Style(), 0x30004u) << "several lines";
    plain.SetValue(kValueRow, "Hold the ford");
    const std::string reference = plain.GetValue();
    const std::int32_t id = MapStrings::ParseReference(reference.c_str());
    ASSERT_GE(id, 0) << reference;
    EXPECT_STREQ(strings.GetText(id), "Hold the ford");

    // Shown again: the text, not the reference; OK keeps the id and stores the edited text.
    auto& again = static_cast<TriggerStringParamDialog&>(Open("maptext", set));
    again.SetValue(kValueRow, reference);
    EXPECT_EQ(again.Edit()->Text(), "Hold the ford");
    // (The toolkit's typing keeps to one line; the row takes what the edit holds.)
    again.Edit()->SetText("Hold the ford\r\nuntil dawn");
    EXPECT_EQ(again.GetValue(), reference);
    EXPECT_STREQ(strings.GetText(id), "Hold the ford\r\nuntil dawn");

    // A plain text row cuts to one line of 249 characters.
    auto& line = static_cast<TriggerStringParamDialog&>(Open("text", set));
    EXPECT_FALSE(line.InMapStringMode());
    line.SetValue(kValueRow, "a\nb" + std::string(300, 'c'));
    EXPECT_EQ(line.Edit()->Text(), "ab" + std::string(247, 'c'));
    EXPECT_EQ(line.GetValue(), "ab" + std::string(247, 'c'));
}

TEST_F(TriggerParamDialogTest, AVariableRowOffersTheSetsVariablesOfTheType) {
    TriggerSet* const set = editor_->Set();
    set->Variables().Add("Score", "integer", true, false);
    set->Variables().Add("Lives", "integer", true, false);
    TriggerParamDialog& dialog = Open("integer", set);
    tk::WidgetComboBox* const combo = dialog.VariableCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(combo->Count(), 2);
    dialog.SetValue(kVariableRow, "Score");
    EXPECT_EQ(dialog.GetSource(), kVariableRow);
    EXPECT_TRUE(OkOn(dialog));
    EXPECT_EQ(dialog.GetValue(), "Score");
    dialog.SetValue(kVariableRow, "Gone");
    EXPECT_FALSE(OkOn(dialog)) << "a variable that is not listed";
    // In an event the user's variables are not offered.
    TriggerParamDialog& inEvent = Open("integer", set, kParamInEvent);
    ASSERT_NE(inEvent.VariableCombo(), nullptr);
    for (int i = 0; i < inEvent.VariableCombo()->Count(); ++i)
        EXPECT_NE(inEvent.VariableCombo()->ItemText(i), "Score");
}

TEST_F(TriggerParamDialogTest, ASentenceWrapsItsWordsAndACancelledValueChangesNothing) {
    TriggerItem item(kTriggerAction, editor_->Set());
    item.SetName("DisplayText");
    item.ApplyDefaults();
    int changes = 0;
    // Narrow: the words wrap onto rows 18 apart, each row starting again at the left.
    TriggerFunctionSentence sentence(editor_->Window(), 100, SentenceRect{10, 20, 200, 140}, editor_->Set(),
                                     0);
    sentence.SetItem(&item);
    sentence.SetChangeCallback([&] { ++changes; });
    sentence.Rebuild();
    ASSERT_EQ(sentence.LinkCount(), 3);
    EXPECT_EQ(sentence.Link(0).Id(), 100);
    EXPECT_EQ(sentence.Link(2).Id(), 102);
    // "Show " fits the first row (top + 5), the player's value does not: it starts the second row.
    const int firstRow = sentence.Link(0).Bounds().y;
    EXPECT_EQ(firstRow, 15 + kSentenceRowHeight);
    EXPECT_EQ(sentence.Link(0).Bounds().x, 25);
    const int lastRow = sentence.Link(2).Bounds().y;
    EXPECT_GT(lastRow, firstRow);
    EXPECT_EQ((lastRow - firstRow) % kSentenceRowHeight, 0);
    for (int i = 0; i < sentence.LinkCount(); ++i) {
        const auto& box = sentence.Link(i).Bounds();
        EXPECT_GE(box.x, 25);
        EXPECT_LE(box.x + box.width, 140 - 5 + 2 + 7 * 20) << "a word longer than the row stands alone";
    }

    sentence.Link(1).UserClick();
    TriggerParamDialog* const dialog = sentence.ParameterDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->SetValue(kValueRow, "never shown");
    dialog->CancelButton()->UserClick();
    EXPECT_EQ(sentence.ParameterDialog(), nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(item.Parameter(1)->HasValue(false));
    EXPECT_EQ(sentence.LinkColour(1), kUnsetLinkColour);
}

// A condition or an action as a value is edited in the item dialog of its kind, not in a value
// dialog; its OK stores a copy of the item, a second click replaces an open item dialog.
TEST_F(TriggerParamDialogTest, AConditionValueIsEditedInTheItemDialogOfItsKind) {
    TriggerItem item(kTriggerAction, editor_->Set());
    item.SetName("DisplayText");
    item.ApplyDefaults();
    item.SetParameterType(1, trigger_names::kTypeClassNames[trigger_names::kTypeConditionFunction], false);
    int changes = 0;
    TriggerFunctionSentence sentence(editor_->Window(), 100, SentenceRect{10, 20, 200, 400}, editor_->Set(),
                                     0);
    sentence.SetItem(&item);
    sentence.SetChangeCallback([&] { ++changes; });
    sentence.Rebuild();
    ASSERT_EQ(sentence.LinkCount(), 3);
    EXPECT_EQ(sentence.LinkColour(1), kUnsetLinkColour);
    sentence.Link(1).UserClick();
    EXPECT_EQ(sentence.ParameterDialog(), nullptr);
    FunctionDialog* const first = sentence.ItemDialog();
    ASSERT_NE(first, nullptr);
    sentence.Link(1).UserClick();
    FunctionDialog* const conditions = sentence.ItemDialog();
    ASSERT_NE(conditions, nullptr);
    EXPECT_EQ(conditions->Item().GetKind(), kTriggerCondition);
    int row = 0;
    for (; row < conditions->FunctionList().Count(); ++row) {
        conditions->FunctionList().UserSelect(row);
        if (conditions->Item().GetName() == "CompareBooleans") break;
    }
    ASSERT_LT(row, conditions->FunctionList().Count());
    ASSERT_TRUE(conditions->OkButton()->IsEnabled());
    conditions->OkButton()->UserClick();
    EXPECT_EQ(sentence.ItemDialog(), nullptr);
    EXPECT_EQ(changes, 1);
    const TriggerParameter& value = *item.Parameter(1);
    EXPECT_EQ(value.ValueKind(), kValueCall);
    ASSERT_NE(value.Call(), nullptr);
    EXPECT_EQ(value.Call()->GetKind(), kTriggerCondition);
    EXPECT_EQ(value.Call()->GetName(), "CompareBooleans");
    EXPECT_EQ(sentence.LinkColour(1), kSetLinkColour);

    // Opened again it shows the held condition; a cancel keeps it.
    sentence.Link(1).UserClick();
    ASSERT_NE(sentence.ItemDialog(), nullptr);
    EXPECT_EQ(sentence.ItemDialog()->FunctionList().GetValue(), row);
    EXPECT_EQ(sentence.ItemDialog()->Item().GetName(), "CompareBooleans");
    sentence.ItemDialog()->CancelButton()->UserClick();
    EXPECT_EQ(sentence.ItemDialog(), nullptr);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(value.Call(), nullptr);
}

// The function row offers the calls that return the type (in an event only those an event may
// use), and a call with a value missing is not complete.
TEST_F(TriggerParamDialogTest, TheFunctionRowOffersTheCallsOfTheTypeAndWaitsForTheirValues) {
    TriggerSet* const set = editor_->Set();
    TriggerParamDialog& integer = Open("integer", set);
    ASSERT_NE(integer.FunctionCombo(), nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < integer.FunctionCombo()->Count(); ++i)
        offered.push_back(integer.FunctionCombo()->ItemText(i));
    EXPECT_EQ(offered.size(), 3u);
    TriggerParamDialog& inEvent = Open("integer", set, kParamInEvent);
    ASSERT_NE(inEvent.FunctionCombo(), nullptr);
    EXPECT_EQ(inEvent.FunctionCombo()->Count(), 1) << "only the random number may stand in an event";
    EXPECT_EQ(Open("unitcode", set).FunctionCombo(), nullptr) << "no call returns a unit type";
    EXPECT_EQ(Open("integer", nullptr).FunctionCombo(), nullptr) << "no calls without a trigger set";

    // The first call (a random number) comes with its defaults, so it is complete.
    integer.SelectSource(kFunctionRow, true);
    ASSERT_NE(integer.FunctionItem(), nullptr);
    EXPECT_TRUE(OkOn(integer)) << integer.FunctionItem()->GetName();
    EXPECT_EQ(integer.GetValue(), integer.FunctionItem()->GetName());
    for (int i = 0; i < integer.FunctionCombo()->Count(); ++i) {
        integer.FunctionCombo()->UserSelect(i);
        if (integer.FunctionItem()->GetName() == "PlayerNumber") break;
    }
    ASSERT_EQ(integer.FunctionItem()->GetName(), "PlayerNumber");
    EXPECT_EQ(integer.GetSource(), kFunctionRow);
    EXPECT_FALSE(OkOn(integer)) << "the player is not set";
    // A held call is shown as a copy: the dialog's edits do not reach it.
    TriggerItem held(kTriggerCall, set);
    held.SetName("PlayerNumber");
    held.Parameter(0)->SetValue(kValuePreset, "PlayerOf(0)");
    integer.SetFunctionItem(&held);
    EXPECT_TRUE(OkOn(integer));
    EXPECT_NE(integer.FunctionItem(), &held);
    integer.SetFunctionItem(nullptr);
    EXPECT_FALSE(OkOn(integer));
}

// A value naming an array variable shows its index as a link of its own between marks; an index
// that is itself an indexed array shows a second level, and each level's dialog sets that level.
TEST_F(TriggerParamDialogTest, AnArrayVariablesIndexesAreLinksOfTheirOwnLevels) {
    TriggerSet* const set = editor_->Set();
    const int scores = set->Variables().Add("Scores", "integer", true, false);
    ASSERT_GE(scores, 0);
    set->Variables().SetArray(scores, true);
    TriggerItem item(kTriggerAction, set);
    item.SetName("AddGold");
    item.ApplyDefaults();
    TriggerFunctionSentence sentence(editor_->Window(), 100, SentenceRect{10, 20, 200, 600}, set, 0);
    sentence.SetItem(&item);
    sentence.Rebuild();
    ASSERT_EQ(sentence.LinkCount(), 2);
    EXPECT_EQ(sentence.IndexLinkCount(1), 0);

    ASSERT_NE(sentence.OnParameterClicked(1), nullptr);
    sentence.ParameterDialog()->SetValue(kVariableRow, "Scores");
    ASSERT_TRUE(sentence.ParameterDialog()->OkButton()->IsEnabled());
    sentence.ParameterDialog()->OkButton()->UserClick();
    ASSERT_EQ(sentence.IndexLinkCount(1), 1);
    EXPECT_EQ(sentence.Link(1).Text(), "Scores");
    EXPECT_EQ(sentence.IndexLink(1, 0).Id(), 100 + kIndexIdOffset + kIndexLevels * 1);
    EXPECT_EQ(sentence.IndexLink(1, 0).TextColour(), kUnsetLinkColour);
    EXPECT_GT(sentence.IndexLink(1, 0).Bounds().x, sentence.Link(1).Bounds().x);

    // The index is again the array, indexed by 3.
    sentence.IndexLink(1, 0).UserClick();
    TriggerParamDialog* const level0 = sentence.ParameterDialog();
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(level0->TypeName(), "integer");
    level0->SetValue(kVariableRow, "Scores");
    level0->OkButton()->UserClick();
    ASSERT_EQ(sentence.IndexLinkCount(1), 2);
    ASSERT_NE(sentence.OnIndexClicked(1, 1), nullptr);
    sentence.ParameterDialog()->SetValue(kValueRow, "3");
    sentence.ParameterDialog()->OkButton()->UserClick();
    EXPECT_EQ(sentence.IndexLink(1, 0).Text(), "Scores");
    EXPECT_EQ(sentence.IndexLink(1, 1).Text(), "3");
    EXPECT_EQ(sentence.IndexLink(1, 1).TextColour(), kSetLinkColour);
    EXPECT_EQ(item.Parameter(1)->GetDisplayText(true), "Scores[Scores[3]]");
    EXPECT_TRUE(item.Parameter(1)->HasValue(true));
    EXPECT_EQ(sentence.OnIndexClicked(1, 2), nullptr) << "no third level";
}

// A unit type is picked from the palette's list of types (an item type from the items alone);
// the value is the type's four-character code, and a shown code selects its type again.
TEST_F(TriggerParamDialogTest, AUnitTypeIsChosenFromTheListOfTypesAndReadsAsItsCode) {
    TriggerItem item(kTriggerAction, editor_->Set());
    item.SetName("CreateUnit");
    item.ApplyDefaults();
    TriggerFunctionSentence sentence(editor_->Window(), 100, SentenceRect{10, 20, 200, 600}, editor_->Set(),
                                     0);
    sentence.SetItem(&item);
    sentence.Rebuild();
    ASSERT_GE(sentence.LinkCount(), 2);
    auto* const units = dynamic_cast<TriggerObjectParamDialog*>(sentence.OnParameterClicked(1));
    ASSERT_NE(units, nullptr);
    tk::WidgetListBox& list = units->List().List();
    ASSERT_GE(list.Count(), 2);
    EXPECT_FALSE(item.Parameter(1)->HasValue(false));
    EXPECT_FALSE(OkOn(*units)) << "no type chosen";
    list.UserSelect(1);
    const int row = 1;
    EXPECT_EQ(units->GetSource(), kValueRow);
    ASSERT_TRUE(OkOn(*units));
    const std::string code = units->GetValue();
    ASSERT_EQ(code.size(), 4u);
    units->OkButton()->UserClick();
    EXPECT_EQ(item.Parameter(1)->Value(), code);
    EXPECT_EQ(sentence.LinkColour(1), kSetLinkColour);
    // Opened again, the code's type is selected.
    auto* const again = dynamic_cast<TriggerObjectParamDialog*>(sentence.OnParameterClicked(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->List().List().GetValue(), row);
    again->CancelButton()->UserClick();

    auto& items = dynamic_cast<TriggerObjectParamDialog&>(Open("itemcode", editor_->Set()));
    EXPECT_EQ(items.List().CurrentRace(), kItemsRaceValue);
    EXPECT_FALSE(items.List().RaceSelector().IsVisible());
    EXPECT_FALSE(OkOn(items)) << "no item chosen";
}

// Destructable, doodad, upgrade and ability values are chosen in a selector and its list of the
// editor's tables: nothing is chosen at first, a chosen type checks the value row and reads as its
// code, and a shown code switches the selector to its entry and selects it.
TEST_F(TriggerParamDialogTest, DestructableDoodadUpgradeAndAbilityValuesAreChosenFromTheirTables) {
    struct Case {
        const char* type;
        const char* what;
    };
    for (const Case& c : {Case{"destructablecode", "destructable"}, Case{"doodadcode", "doodad"},
                          Case{"upgradecode", "upgrade"}, Case{"abilitycode", "ability"}}) {
        SCOPED_TRACE(c.what);
        auto* const dialog = dynamic_cast<TriggerCodeParamDialog*>(&Open(c.type, editor_->Set()));
        ASSERT_NE(dialog, nullptr);
        const TypeCodeChoice& choice = dialog->Choice();
        tk::WidgetComboBox& selector = choice.Selector();
        tk::WidgetListBox& list = choice.List();
        ASSERT_GE(selector.Count(), 1);
        EXPECT_FALSE(OkOn(*dialog)) << "no type chosen";
        // The last selector entry with types, and its last type.
        int entry = selector.Count() - 1;
        for (; entry >= 0; --entry) {
            selector.UserSelect(entry);
            if (list.Count() > 0) break;
        }
        ASSERT_GE(entry, 0) << "no " << c.what << " in the tables";
        dialog->SelectSource(kPresetRow, false);
        list.UserSelect(list.Count() - 1);
        EXPECT_EQ(dialog->GetSource(), kValueRow);
        ASSERT_TRUE(OkOn(*dialog));
        const std::string code = dialog->GetValue();
        ASSERT_EQ(code.size(), 4u);
        EXPECT_EQ(CodeFromString(code.c_str()), static_cast<TypeCode>(list.ItemData(list.Count() - 1)));

        auto* const shown = dynamic_cast<TriggerCodeParamDialog*>(&Open(c.type, editor_->Set()));
        ASSERT_NE(shown, nullptr);
        shown->SetValue(kValueRow, code);
        EXPECT_EQ(shown->Choice().Selector().GetValue(), entry);
        EXPECT_EQ(shown->Choice().SelectedCode(), CodeFromString(code.c_str()));
        EXPECT_TRUE(OkOn(*shown));
        shown->SetValue(kValueRow, "");
        EXPECT_EQ(shown->Choice().SelectedCode(), CodeFromString(code.c_str()))
            << "an empty text changes nothing";
    }
}

class TriggerVariableDialogTest : public TriggerParamDialogTest {
  protected:
    // The dialog on the working list; its close answer lands in closed_ (-1 while it is open).
    TriggerVariableDialog& OpenVariable(std::optional<std::string> previous) {
        auto* const dialog = new TriggerVariableDialog(editor_->Window(), working_, std::move(previous));
        dialog->SetCloseCallback([this, dialog](const int accepted) {
            closed_ = accepted;
            std::erase(variables_, dialog);
            return 1;
        });
        dialog->Window().Show(true);
        variables_.push_back(dialog);
        closed_ = -1;
        return *dialog;
    }
    void TearDown() override {
        while (!variables_.empty()) variables_.back()->EndDialog();
        TriggerParamDialogTest::TearDown();
    }
    // Selects the combo entry of the type's display text.
    static void ChooseType(TriggerVariableDialog& dialog, const char* display) {
        tk::WidgetComboBox& types = dialog.TypeCombo();
        for (int i = 0; i < types.Count(); ++i)
            if (types.ItemText(i) == display) types.UserSelect(i);
    }

    VariableRecords working_;
    std::vector<TriggerVariableDialog*> variables_;
    int closed_ = -1;
};

TEST_F(TriggerVariableDialogTest, TheNameRulesAreCheckedAsTypedAndAtOk) {
    TriggerVariableList list;
    list.Add("Score", "integer", true, false);
    list.Add("Lost", "integer", true, false);
    working_.Fill(list);
    working_.Delete(1, nullptr);
    struct Case {
        const char* previous;
        const char* name;
        bool okOffered;
        int closed;
    } cases[] = {
        {nullptr, "9lives", false, -1}, {nullptr, "lives_", true, -1}, {nullptr, "gg_lives", true, -1},
        {nullptr, "Score", true, -1},   {"Score", "Score", true, 1},   {nullptr, "Lost", true, 1},
        {nullptr, "Lives", true, 1},
    };
    for (const Case& c : cases) {
        messages_.clear();
        TriggerVariableDialog& dialog =
            OpenVariable(c.previous != nullptr ? std::optional<std::string>(c.previous) : std::nullopt);
        ChooseType(dialog, "Whole number");
        dialog.NameEdit().UserSetText(c.name);
        EXPECT_EQ(dialog.OkButton()->IsEnabled(), c.okOffered) << c.name;
        if (c.okOffered) dialog.OkButton()->UserClick();
        EXPECT_EQ(closed_, c.closed) << c.name;
        EXPECT_EQ(messages_.size(), c.closed < 0 && c.okOffered ? 1u : 0u) << c.name;
        if (closed_ < 0) dialog.EndDialog();
    }
}

TEST_F(TriggerVariableDialogTest, TheValueLinkIsRedUntilSetAndAnArrayStoresNoValue) {
    TriggerVariableDialog& dialog = OpenVariable(std::nullopt);
    EXPECT_FALSE(dialog.ValueLink().IsVisible()) << "no type yet";
    EXPECT_FALSE(dialog.OkButton()->IsEnabled());
    ChooseType(dialog, "Whole number");
    dialog.NameEdit().UserSetText("Lives");
    EXPECT_TRUE(dialog.ValueLink().IsEnabled());
    // Red while unset, blue once set: the colours a map maker sees.
    EXPECT_EQ(dialog.ValueLinkColour(), 0xffff0000u);
    dialog.ValueLink().UserClick();
    TriggerParamDialog* const value = dialog.ValueDialog();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->VariableCombo(), nullptr) << "an initial value names no variable";
    value->SetValue(kValueRow, "3");
    value->OkButton()->UserClick();
    EXPECT_EQ(dialog.ValueDialog(), nullptr);
    EXPECT_EQ(dialog.ValueLinkColour(), 0xff0000ffu);
    EXPECT_EQ(dialog.ValueLink().Text(), "3");

    TriggerVariable stored;
    dialog.Store(stored);
    EXPECT_EQ(stored.name, "Lives");
    EXPECT_EQ(stored.type, "integer");
    EXPECT_TRUE(stored.hasInitialValue);
    EXPECT_EQ(stored.initialValue, "3");
    dialog.ArrayCheck().UserClick();
    EXPECT_FALSE(dialog.ValueLink().IsEnabled());
    dialog.Store(stored);
    EXPECT_TRUE(stored.isArray);
    EXPECT_FALSE(stored.hasInitialValue);
    EXPECT_EQ(stored.initialValue, "");
    // Unchecked again, the kept value shows; another type starts it over.
    dialog.ArrayCheck().UserClick();
    EXPECT_EQ(dialog.ValueLink().Text(), "3");
    ChooseType(dialog, "Number");
    EXPECT_EQ(dialog.ValueLinkColour(), kUnsetLinkColour);

    // A stored variable loads back with its value.
    TriggerVariableDialog& loaded = OpenVariable(std::string("Lives"));
    loaded.Load(TriggerVariable{true, false, true, "integer", "Lives", "3"});
    EXPECT_EQ(loaded.NameEdit().Text(), "Lives");
    EXPECT_EQ(loaded.ValueLink().Text(), "3");
    EXPECT_EQ(loaded.ValueLinkColour(), kSetLinkColour);
}

}  // namespace
}  // namespace tessera
