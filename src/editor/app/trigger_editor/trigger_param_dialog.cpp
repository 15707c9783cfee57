/*
 * Builds the dialog that gives a trigger parameter its value from one of up to four sources: a
 * preset, a variable, a function call or a directly entered value. The factory at the end chooses
 * a subclass by the type's class and calls BuildRows, which creates the rows that apply and a
 * radio button for each. Those buttons hold the chosen source, and IsValid and GetValue read only
 * that row. Input in a row goes through SelectSource, and UpdateOk then enables or disables OK.
 * The subclasses supply the value row.
 */
#include "editor/app/trigger_editor/trigger_param_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/trigger_editor/trigger_code_param_dialog.h"
#include "editor/app/trigger_editor/trigger_function_sentence.h"
#include "editor/app/trigger_editor/trigger_object_param_dialog.h"
#include "editor/app/trigger_editor/trigger_variables_dialog.h"
#include "editor/app/value_field.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_strings.h"
#include "world/undo_action.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace trigger_names;

constexpr int kInitialHeight = 200;
constexpr int kRowLeft = 90;
constexpr int kRowStep = 25;
constexpr int kRadioWidth = 70;
constexpr int kControlHeight = 20;
// Room kept under the last row for the dialog's buttons and margin; it is part of the minimum
// height.
constexpr int kBelowRows = 90;
constexpr int kSentenceHeight = 90;
constexpr int kFunctionRowHeight = 120;
constexpr int kPickButtonWidth = 80;
// Indexed by the pick kind, so the order must stay that of kPickTypes in PickKindOfType.
constexpr const char* kPickButtonKeys[] = {"PARAM_DIALOG_PICK_UNIT", "PARAM_DIALOG_PICK_ITEM",
                                           "PARAM_DIALOG_PICK_DESTRUCTABLE", "PARAM_DIALOG_PICK_REGION",
                                           "PARAM_DIALOG_PICK_CAMERA"};
// The boolean row's own pair of radio buttons is a group apart from the source buttons.
constexpr std::uint32_t kValueRadioGroup = 1;
// Given to the first radio button created in a group; the buttons that follow it are created
// without it.
constexpr std::uint32_t kFirstOfGroup = 0x10000;
constexpr std::size_t kLineTextLimit = 249;
// Indexed by row, so a change to the row constants has to be made here too.
constexpr const char* kRowLabelKeys[kParamRowCount] = {"PARAM_DIALOG_PRESET", "PARAM_DIALOG_VARIABLE",
                                                       "PARAM_DIALOG_FUNCTION", "PARAM_DIALOG_VALUE"};

const TriggerDataTable* Table() {
    return GetTriggerDataTable();
}

}  // namespace

// The position in kPickTypes is the kind number that the map pick's start and describe use:
// "region" gives 3. A type that cannot be picked in the map gives -1, and the dialog then has no
// pick button.
int PickKindOfType(const std::string_view typeName) {
    // The types of the unit layer's units and items, destructables, regions and cameras.
    constexpr std::string_view kPickTypes[] = {"unit", "item", "destructable", "region", "camera"};
    for (int kind = 0; kind < static_cast<int>(std::size(kPickTypes)); ++kind)
        if (typeName == kPickTypes[kind]) return kind;
    return -1;
}

// n must be a valid type index of the table; BuildVariableRow tests typeIndex_ before it asks.
bool IsVariableType(const TriggerDataTable& table, const int n) {
    return table.GetTypeFirstNumber(n) != 0;
}

// The type name is cut to kParameterTypeSize - 1 characters, and the kind and pick kind are
// derived from the cut name, so typeName_ has to be initialized before them. Only the window, its
// first size and its title are made here; the dialog has no rows until BuildRows has run.
TriggerParamDialog::TriggerParamDialog(const std::string_view typeName, tk::WidgetWindow& owner,
                                       TriggerSet* const set, const std::uint32_t options)
    : DialogBase(owner),
      typeName_(typeName.substr(0, kParameterTypeSize - 1)),
      kind_(TriggerParameter::ClassOfType(typeName_)),
      set_(set),
      options_(options),
      pickKind_(PickKindOfType(typeName_)) {
    Window().Resize(kParamDialogMinWidth, kInitialHeight, 0);
    const TriggerDataTable* const table = Table();
    // A typeIndex_ of -1 marks a type the table does not know, or a missing table. Such a dialog
    // gets the general title and no presets of its own type.
    if (table == nullptr || !table->FindType(typeName_.c_str(), typeIndex_)) typeIndex_ = -1;
    Window().SetTitle(typeIndex_ >= 0 ? std::string(table->GetTypeText(typeIndex_))
                                      : ResolveMenuText("PARAM_DIALOG_TITLE"));
}

TriggerParamDialog::~TriggerParamDialog() {
    // Its close callback must not reach this dialog once it is gone.
    if (variablesDialog_ != nullptr) {
        variablesDialog_->SetCloseCallback(nullptr);
        variablesDialog_->SetAuxCallback(nullptr);
        variablesDialog_->EndDialog();
    }
}

// Runs once, after construction. Each row builder takes the row's top and answers the y below it,
// or the same y when the row does not apply, so an absent row takes no room. With just a preset
// and a variable row, y runs 10, 35, 60 and the minimum height is 60 + 90 = 150. The radio buttons
// come in a second pass because a button is made only for a row whose control exists.
void TriggerParamDialog::BuildRows() {
    int y = 10;
    for (int row = 0; row < kParamRowCount; ++row) {
        rowTops_[row] = y;
        if (row == kPresetRow) y = BuildPresetRow(y);
        if (row == kVariableRow) y = BuildVariableRow(y);
        if (row == kFunctionRow) y = BuildFunctionRow(y);
        if (row == kValueRow && HasValueRow()) {
            y = BuildValueRow(y);
            valueRowHeight_ = y - rowTops_[row];
        }
    }
    bool first = true;
    for (int row = 0; row < kParamRowCount; ++row) {
        const bool exists = row == kPresetRow     ? presets_ != nullptr
                            : row == kVariableRow ? variables_ != nullptr
                            : row == kFunctionRow ? functions_ != nullptr
                            : row == kValueRow    ? HasValueRow()
                                                  : false;
        if (!exists) continue;
        // The group flag goes to the first button that exists, which need not be row 0, as a type
        // may have no presets.
        radios_[row] =
            Window().Create<tk::WidgetRadioButton>(kParamSourceRadioId + row, first ? kFirstOfGroup : 0u);
        first = false;
        radios_[row]->SetPosition(10, rowTops_[row]);
        radios_[row]->SetSize(kRadioWidth, kControlHeight);
        radios_[row]->SetText(ResolveMenuText(kRowLabelKeys[row]) + ":");
    }
    Window().SetMinimumSize(kParamDialogMinWidth, y + kBelowRows);
    // The size stored in the preferences counts only where it is larger than what the rows need.
    Window().Resize(std::max(kParamDialogMinWidth, GetEditorPrefInt(kParamDialogWidthPref, false)),
                    std::max(y + kBelowRows, GetEditorPrefInt(kParamDialogHeightPref, false)), 0);
    CreateButtons(true);
    constructing_ = false;
    // This first layout is not a resize by the user, so it must not write the size to the
    // preferences. constructing_ has to be cleared before it, since Layout returns at once while
    // that is set.
    storeSize_ = false;
    Layout();
    storeSize_ = true;
    // Row -1 selects the last row that exists, so a dialog with a value row opens on it.
    SelectSource(-1, true);
}

// presetList_ translates a combo entry into a table index: a type index for the type name kind,
// else the number of a preset of this type. GetValue and SetValue go through it, so the combo must
// be filled in the same order. Without entries no combo is made and the row is absent.
int TriggerParamDialog::BuildPresetRow(const int y) {
    const TriggerDataTable* const table = Table();
    if (table == nullptr) return y;
    std::vector<std::string> texts;
    if (kind_ == kTypeTypeName) {
        for (int type = 0; type < table->GetTypeCount(); ++type) {
            if (table->GetTypeSecondNumber(type) == 0) continue;
            presetList_.push_back(type);
            texts.emplace_back(table->GetTypeText(type));
        }
    } else if (typeIndex_ >= 0) {
        for (int i = 0; i < table->GetPresetCount(typeIndex_); ++i) {
            presetList_.push_back(i);
            texts.emplace_back(table->GetPresetSecondText(typeIndex_, i));
        }
    }
    if (presetList_.empty()) return y;
    presets_ = Window().Create<tk::WidgetComboBox>(kParamPresetComboId, 0u);
    presets_->SetPosition(kRowLeft, y);
    for (const std::string& text : texts) presets_->AddItem(text);
    return y + kRowStep;
}

// The row is absent without a trigger set, and for a type that is not a variable type as long as
// the set has no variable of it. Variable references and variable names get the row in any case,
// even when the list turns out empty.
int TriggerParamDialog::BuildVariableRow(const int y) {
    if (set_ == nullptr) return y;
    const bool alwaysRow = kind_ == kTypeVariableReference || kind_ == kTypeVariableName;
    if (!alwaysRow) {
        // The table may be dereferenced here because the constructor leaves typeIndex_ at -1 when
        // there is none.
        const bool variableType = typeIndex_ >= 0 && IsVariableType(*Table(), typeIndex_);
        if (!variableType && set_->Variables().FindOfType(typeName_, 0) < 0) return y;
    }
    variables_ = Window().Create<tk::WidgetComboBox>(kParamVariableComboId, 0u);
    variables_->SetPosition(kRowLeft, y);
    variables_->SetSize(pickKind_ >= 0 ? 234 : 255, kControlHeight);
    int variablesLeft = 350;
    if (pickKind_ >= 0) {
        pickButton_ = Window().Create<tk::WidgetButton>(kParamPickButtonId, 0u);
        pickButton_->SetPosition(329, y + 1);
        pickButton_->SetSize(kPickButtonWidth, kControlHeight);
        pickButton_->SetText(ResolveMenuText(kPickButtonKeys[pickKind_]));
        // The pick button ends at 329 + 80 = 409, so 414 leaves a gap of 5. Layout computes both
        // positions anew from the window's width.
        variablesLeft = kPickButtonWidth + 334;
    }
    variablesButton_ = Window().Create<tk::WidgetButton>(kParamVariablesButtonId, 0u);
    variablesButton_->SetPosition(variablesLeft, y + 1);
    variablesButton_->SetSize(80, kControlHeight);
    variablesButton_->SetText(ResolveMenuText("PARAM_DIALOG_VARIABLES"));
    FillVariables();
    return y + kRowStep;
}

// Offers the calls whose result type is exactly typeName_, and within an event only those with a
// kind value other than 0. functionList_ holds the table index behind each combo entry. When no
// call fits, neither the combo nor the sentence nor the function item is created, which is why the
// other methods test each of them for null.
int TriggerParamDialog::BuildFunctionRow(const int y) {
    const TriggerDataTable* const table = Table();
    if (set_ == nullptr || table == nullptr) return y;
    constexpr int calls = TriggerDataTable::kCallKind;
    const bool inEvent = (options_ & kParamInEvent) != 0;
    std::vector<std::string> texts;
    for (int n = 0; n < table->GetFunctionCount(calls); ++n) {
        const char* const result = table->GetFunctionResultType(calls, n);
        if (result == nullptr || typeName_ != result) continue;
        if (inEvent && table->GetFunctionKindValue(calls, n) == 0) continue;
        char prefix[256] = {};
        table->GetCategoryPrefix(table->GetEntryWord(calls, n), prefix, sizeof prefix);
        functionList_.push_back(n);
        texts.push_back(std::string(prefix) + table->GetFunctionDisplayName(calls, n));
    }
    if (functionList_.empty()) return y;
    functions_ = Window().Create<tk::WidgetComboBox>(kParamFunctionComboId, 0u);
    functions_->SetPosition(kRowLeft, y);
    functions_->SetSize(kParamDialogMinWidth - 100, kControlHeight);
    for (const std::string& text : texts) functions_->AddItem(text);
    functions_->SetValue(0);
    sentenceTop_ = y + kRowStep;
    sentence_ = std::make_unique<TriggerFunctionSentence>(
        Window(), kParamSentenceIdBase,
        SentenceRect{sentenceTop_, kRowLeft, sentenceTop_ + kSentenceHeight, 430}, set_,
        options_ & kParamInEvent);
    // Setting a parameter inside the sentence also makes the function the chosen source, and OK
    // then depends on whether the function's parameters are now complete.
    sentence_->SetChangeCallback([this] {
        SelectSource(kFunctionRow, true);
        UpdateOk();
    });
    // The item must exist before OnFunctionChosen, which does nothing without one. BuildRows
    // creates the OK button later, so the UpdateOk reached from here has to manage without it.
    functionItem_ = std::make_unique<TriggerItem>(kTriggerCall, set_);
    OnFunctionChosen();
    // The combo's 25 and the sentence's 90 leave 5 of the 120 as a gap.
    return y + kFunctionRowHeight;
}

// Gives the existing item the name of the chosen call and then its defaults; the name comes first
// because the defaults belong to the named function. Nothing happens before the item exists or
// while no entry is chosen.
void TriggerParamDialog::OnFunctionChosen() {
    const TriggerDataTable* const table = Table();
    const int entry = functions_ != nullptr ? functions_->GetValue() : -1;
    if (functionItem_ == nullptr || table == nullptr || entry < 0) return;
    const int n = functionList_[static_cast<std::size_t>(entry)];
    functionItem_->SetName(table->GetFunctionName(TriggerDataTable::kCallKind, n));
    functionItem_->ApplyDefaults();
    ShowFunctionItem();
}

// Shows a duplicate of the item, so edits in this dialog do not reach the caller's own item. Null
// leaves the dialog without a function item, and the function row then does not count as valid.
void TriggerParamDialog::SetFunctionItem(const TriggerItem* const item) {
    // The sentence does not own its item and still points to the old one after this reset. Nothing
    // may rebuild it until ShowFunctionItem has handed it the new pointer.
    functionItem_.reset();
    if (item != nullptr) functionItem_ = item->Duplicate(true, nullptr);
    ShowFunctionItem();
    UpdateOk();
}

// Brings the combo and the sentence in line with functionItem_. It sets the combo directly and
// does not call OnFunctionChosen, which would apply the defaults over parameters that are already
// set.
void TriggerParamDialog::ShowFunctionItem() {
    const TriggerDataTable* const table = Table();
    if (functions_ != nullptr && functionItem_ != nullptr && table != nullptr) {
        int entry = 0;
        for (std::size_t i = 0; i < functionList_.size(); ++i)
            if (functionItem_->GetName() ==
                table->GetFunctionName(TriggerDataTable::kCallKind, functionList_[i]))
                entry = static_cast<int>(i);
        functions_->SetValue(entry);
    }
    if (sentence_ != nullptr) {
        sentence_->SetItem(functionItem_.get());
        sentence_->Rebuild();
    }
    UpdateOk();
}

// Refills the combo and variableList_ together: entry k of the combo is the variable
// variableList_[k] of the set. It has to run after each change to the set's variables, or the
// stored indices no longer fit.
void TriggerParamDialog::FillVariables() {
    if (variables_ == nullptr) return;
    const TriggerVariableList& list = set_->Variables();
    // The selection is remembered by its index in the set, since filtering and sorting can move
    // its combo entry. A disabled combo shows just the message below, which has no counterpart in
    // variableList_, so it counts as no selection.
    const int kept = variables_->IsEnabled() && variables_->GetValue() >= 0
                         ? variableList_[static_cast<std::size_t>(variables_->GetValue())]
                         : -1;
    // Inside an event the user's own variables are left out, except for the kinds tested here.
    const bool inEvent =
        (options_ & kParamInEvent) != 0 && kind_ != kTypeVariableName && kind_ != 21 && kind_ != 22;
    // A variable name parameter lists the variables of type real, not those of its own type name.
    const std::string wanted = kind_ == kTypeVariableName ? kTypeClassNames[kTypeReal] : typeName_;
    variableList_.clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        const bool user = list.IsUserDefined(i);
        if (inEvent && user) continue;
        // A variable reference accepts a user variable of any type; the other kinds need a
        // matching type.
        const bool offered = kind_ == kTypeVariableReference ? user : list.GetRecord(i).type == wanted;
        if (offered) variableList_.push_back(i);
    }
    // User variables come first, then the rest. Within each group unnamed variables go last and
    // the names are compared case-sensitively, so "Zone" stands before "area".
    std::stable_sort(variableList_.begin(), variableList_.end(), [&](const int a, const int b) {
        if (list.IsUserDefined(a) != list.IsUserDefined(b)) return list.IsUserDefined(a);
        const std::string& x = list.GetName(a);
        const std::string& y = list.GetName(b);
        if (x.empty() != y.empty()) return y.empty();
        return x < y;
    });
    variables_->Clear();
    for (const int i : variableList_) variables_->AddItem(list.GetName(i));
    // With nothing to offer, a disabled combo shows a message as entry 0. Reading variableList_ at
    // that entry would be out of range, so IsValid and GetValue test IsEnabled before they use the
    // entry. In an event the variables button is hidden as well, because a new user variable could
    // not be chosen there.
    if (variableList_.empty()) {
        variables_->AddItem(
            ResolveMenuText(inEvent ? "PARAM_DIALOG_NO_EVENT_VARIABLE" : "PARAM_DIALOG_NO_VARIABLE"));
        variables_->SetValue(0);
        variables_->SetEnabled(false);
        if (variablesButton_ != nullptr) variablesButton_->SetVisible(!inEvent);
        return;
    }
    variables_->SetEnabled(true);
    if (variablesButton_ != nullptr) variablesButton_->SetVisible(true);
    // When nothing was kept, -1 is not found in the list and the first variable is selected; the
    // same happens when the kept one is no longer offered.
    const auto found = std::find(variableList_.begin(), variableList_.end(), kept);
    variables_->SetValue(found != variableList_.end() ? static_cast<int>(found - variableList_.begin()) : 0);
}

int TriggerParamDialog::GetSource() const {
    for (int row = 0; row < kParamRowCount; ++row)
        if (radios_[row] != nullptr && radios_[row]->GetValue() != 0) return row;
    return -1;
}

bool TriggerParamDialog::HasRows() const {
    return std::any_of(std::begin(radios_), std::end(radios_), [](const auto* r) { return r != nullptr; });
}

// Clears the buttons and sets one. A negative row, or any row in a dialog that has just one,
// selects the last existing row: asking for the preset row in a dialog with only a value row
// selects the value row. If several rows exist and the wanted one is not among them, no button
// stays set, GetSource answers -1 and OK is disabled.
void TriggerParamDialog::SelectSource(const int row, const bool withFocus) {
    int existing = 0;
    int last = -1;
    for (int r = 0; r < kParamRowCount; ++r) {
        if (radios_[r] == nullptr) continue;
        ++existing;
        last = r;
        radios_[r]->SetValue(0);
    }
    const int chosen = (row < 0 || existing == 1) ? last : row;
    if (chosen >= 0 && chosen < kParamRowCount && radios_[chosen] != nullptr) radios_[chosen]->SetValue(1);
    OnSourceChanged(withFocus);
}

// Moves the focus only when the source really differs from the last one, so further input in the
// same row does not disturb the focus. Callers pass false when the user is already working in a
// control of the row.
void TriggerParamDialog::OnSourceChanged(const bool withFocus) {
    const int source = GetSource();
    if (source != source_) {
        source_ = source;
        if (withFocus) {
            // Moving the focus can make a list report a selection; the flag lets a value row tell
            // that from a choice by the user.
            changingSource_ = true;
            if (source == kPresetRow) presets_->SetFocus();
            if (source == kVariableRow) variables_->SetFocus();
            if (source == kFunctionRow) functions_->SetFocus();
            if (source == kValueRow) FocusValueRow();
            changingSource_ = false;
        }
    }
    UpdateOk();
}

void TriggerParamDialog::UpdateOk() {
    if (OkButton() != nullptr) OkButton()->SetEnabled(IsValid());
}

// Looks only at the chosen source, so an unfinished entry in another row does not hold back OK. A
// function needs a value for each of its parameters, and one without parameters is valid at once.
bool TriggerParamDialog::IsValid() const {
    switch (GetSource()) {
        case kPresetRow:
            return presets_->GetValue() >= 0;
        case kVariableRow:
            return variables_->IsEnabled() && variables_->GetValue() >= 0;
        case kFunctionRow: {
            if (functionItem_ == nullptr) return false;
            for (int i = 0; i < functionItem_->ParameterCount(); ++i)
                if (!functionItem_->Parameter(i)->HasValue(true)) return false;
            return true;
        }
        case kValueRow:
            return IsValueValid();
        default:
            return false;
    }
}

// Answers the stored form, not the displayed one: the type's name or the preset's first text, the
// variable's name, the function's name or the value row's text. For a function the parameters are
// not included; they stay in functionItem_. It is not const because the value row of a text may
// write to the map strings, so IsValid is the way to test the input. Without a choice the text is
// empty.
std::string TriggerParamDialog::GetValue() {
    const TriggerDataTable* const table = Table();
    switch (GetSource()) {
        case kPresetRow: {
            const int entry = presets_->GetValue();
            if (entry < 0 || table == nullptr) return {};
            const int index = presetList_[static_cast<std::size_t>(entry)];
            return kind_ == kTypeTypeName ? table->GetTypeEntry(index).name
                                          : std::string(table->GetPresetFirstText(typeIndex_, index));
        }
        case kVariableRow: {
            const int entry = variables_->GetValue();
            if (entry < 0 || !variables_->IsEnabled()) return {};
            return set_->Variables().GetName(variableList_[static_cast<std::size_t>(entry)]);
        }
        case kFunctionRow:
            return functionItem_ != nullptr ? functionItem_->GetName() : std::string();
        case kValueRow:
            return GetValueText();
        default:
            return {};
    }
}

// Selects the source first and then the matching entry in its row. A preset or variable that is
// not listed sets the combo to -1, and OK stays disabled until the user chooses. For the function
// row this only selects the source; the function itself arrives through SetFunctionItem.
void TriggerParamDialog::SetValue(const int source, const std::string_view text) {
    SelectSource(source, true);
    const TriggerDataTable* const table = Table();
    const std::string value(text);
    if (source == kPresetRow && presets_ != nullptr && table != nullptr) {
        int found = -1;
        for (std::size_t i = 0; i < presetList_.size(); ++i) {
            const int index = presetList_[i];
            const std::string candidate = kind_ == kTypeTypeName
                                              ? table->GetTypeEntry(index).name
                                              : table->GetPresetFirstText(typeIndex_, index);
            if (candidate == value) found = static_cast<int>(i);
        }
        presets_->SetValue(found);
    }
    if (source == kVariableRow && variables_ != nullptr) {
        const int index = set_->Variables().Find(value);
        const auto found = std::find(variableList_.begin(), variableList_.end(), index);
        variables_->SetValue(index >= 0 && found != variableList_.end()
                                 ? static_cast<int>(found - variableList_.begin())
                                 : -1);
    }
    if (source == kValueRow) SetValueText(text);
    UpdateOk();
}

// Returns during construction, because a resize can be reported before the rows and buttons exist.
void TriggerParamDialog::Layout() {
    if (constructing_) return;
    LayoutButtons();
    const int width = Window().ClientWidth();
    const int height = Window().ClientHeight();
    if (presets_ != nullptr) presets_->SetSize(width - 100, kControlHeight);
    // The pick button stands between the variable combo and the variables button.
    const int pickRoom = pickButton_ != nullptr ? kPickButtonWidth + 10 : 5;
    if (variables_ != nullptr) variables_->SetSize(width - 100 - pickRoom - 80, kControlHeight);
    if (pickButton_ != nullptr) pickButton_->SetPosition(width - 85 - pickRoom, pickButton_->Bounds().y);
    if (variablesButton_ != nullptr) variablesButton_->SetPosition(width - 90, variablesButton_->Bounds().y);
    if (functions_ != nullptr) functions_->SetSize(width - 100, kControlHeight);
    // The sentence takes the height left over. With a height of 400 and a value row of 20 it ends
    // at 345, which is 5 above the value row's top at 350.
    if (sentence_ != nullptr)
        sentence_->SetRect(SentenceRect{sentenceTop_, kRowLeft, height - valueRowHeight_ - 35, width - 10});
    if (HasValueRow()) {
        // Without a preset or variable row the value row stands at the top. Otherwise it keeps its
        // distance from the bottom edge as the window grows.
        const bool alone = presets_ == nullptr && variables_ == nullptr;
        const int y = alone ? 5 : height - valueRowHeight_ - 30;
        if (radios_[kValueRow] != nullptr) radios_[kValueRow]->SetPosition(10, y);
        LayoutValueRow(y);
    }
    if (storeSize_) {
        SetEditorPrefInt(kParamDialogWidthPref, width);
        SetEditorPrefInt(kParamDialogHeightPref, height);
    }
}

// Call it after BuildRows, since the sentence does not exist before and would not get the sink.
// The sentence is given the member, as the argument has already been moved from.
void TriggerParamDialog::SetUndoSink(TriggerUndoSink sink) {
    undoSink_ = std::move(sink);
    if (sentence_ != nullptr) sentence_->SetUndoSink(undoSink_);
}

void TriggerParamDialog::SetMapPick(TriggerMapPick pick) {
    mapPick_ = std::move(pick);
    if (sentence_ != nullptr) sentence_->SetMapPick(mapPick_);
}

void TriggerParamDialog::StartPick() {
    if (pickKind_ >= 0 && mapPick_.start) mapPick_.start(pickKind_);
}

// The sentence is asked first, so a pick goes to the innermost open dialog, and this one tries
// only when none of those took it. Null means not taken: the window is hidden, the type cannot be
// picked, or the selected object is of another kind, for example an item while a unit is wanted.
TriggerParamDialog* TriggerParamDialog::TakePick() {
    if (sentence_ != nullptr) {
        if (TriggerParamDialog* const taker = sentence_->TakePick()) return taker;
    }
    if (!Window().IsShown() || set_ == nullptr || variables_ == nullptr || pickKind_ < 0 ||
        !mapPick_.describe)
        return nullptr;
    std::string name;
    if (mapPick_.describe(name) != pickKind_) return nullptr;
    // Placed objects have their variables only while the triggers use them.
    if (set_->Variables().Find(name) < 0) set_->Variables().Add(name, typeName_, false, true);
    // The variable must be in the set and in the combo before SetValue looks for its name.
    FillVariables();
    SetValue(kVariableRow, name);
    // The next activation of the window sees this and puts the focus on OK.
    picked_ = true;
    return this;
}

// At most one variables dialog is open at a time: while the pointer is set, a further click only
// brings that window to the front. The aux callback clears the pointer.
void TriggerParamDialog::EditVariables() {
    if (set_ == nullptr) return;
    if (variablesDialog_ != nullptr) {
        variablesDialog_->Window().Activate();
        return;
    }
    variablesDialog_ = new TriggerVariablesDialog(Window(), *set_);
    variablesDialog_->SetCloseCallback([this](const int accepted) {
        if (accepted != 0 && variablesDialog_ != nullptr) {
            // With an undo sink the changes are gathered into one compound action, so they are
            // undone together; without a sink they are applied with no undo record.
            if (undoSink_) {
                auto undo = std::make_unique<CompoundUndoAction>();
                variablesDialog_->Apply(undo.get());
                undoSink_(std::move(undo));
            } else {
                variablesDialog_->Apply(nullptr);
            }
            // The refill must follow Apply to see the new variables. The variable row becomes the
            // source only if the combo now has something to choose, which its enabled state tells.
            FillVariables();
            if (variables_ != nullptr && variables_->IsEnabled()) SelectSource(kVariableRow, true);
            picked_ = true;
        }
        return 1;
    });
    variablesDialog_->SetAuxCallback([this] { variablesDialog_ = nullptr; });
    variablesDialog_->Window().Show(true);
    variablesDialog_->Window().Activate();
}

// Call it after the set itself has been renamed; if the set does not know newName, nothing
// happens. The refill remembers the selection by index, so a renamed variable that keeps its place
// stays selected under its new name. The function item's own references are changed before the
// sentence is built again from them, and the sentence then passes the rename on to the dialogs it
// has open.
void TriggerParamDialog::RenameVariable(const std::string_view oldName, const std::string_view newName) {
    if (set_ == nullptr || set_->Variables().Find(newName) < 0) return;
    if (variables_ != nullptr) FillVariables();
    if (functionItem_ != nullptr && functionItem_->RenameVariableReferences(oldName, newName, false) &&
        sentence_ != nullptr)
        sentence_->Rebuild();
    if (sentence_ != nullptr) sentence_->RenameVariable(oldName, newName);
}

void TriggerParamDialog::RefreshLists(const std::uint32_t word) {
    if (sentence_ != nullptr) sentence_->RefreshLists(word);
}

// Using a control makes its row the source, so the user need not click the radio button first. The
// tests are independent of each other, and the base class handles the event last, after OK has
// been brought up to date.
int TriggerParamDialog::OnControlEvent(const tk::WidgetEvent& event) {
    const int id = event.controlId;
    if (id >= kParamSourceRadioId && id < kParamSourceRadioId + kParamRowCount) OnSourceChanged(true);
    if (id == kParamPresetComboId && event.kind == tk::kEventChanged) SelectSource(kPresetRow, true);
    if (id == kParamVariableComboId && event.kind == tk::kEventChanged) SelectSource(kVariableRow, true);
    if (id == kParamVariablesButtonId && event.kind == tk::kEventClick) EditVariables();
    if (id == kParamPickButtonId && event.kind == tk::kEventClick) StartPick();
    if (id == tk::kNoControlId && event.kind == tk::kEventWindowActivated) {
        // Coming back to the dialog leaves the main window's pick; a pick just taken waits for OK.
        if (mapPick_.end) mapPick_.end();
        if (picked_ && OkButton() != nullptr) OkButton()->SetFocus();
        // Cleared at each activation, so only the first one after a pick moves the focus to OK.
        picked_ = false;
    }
    if (id == kParamFunctionComboId && event.kind == tk::kEventChanged) {
        SelectSource(kFunctionRow, true);
        OnFunctionChosen();
    }
    if (id == tk::kNoControlId && event.kind == tk::kEventResized) Layout();
    // Clicks and changes from ids of kParamValueFirstId and up choose the value row. The focus is
    // left alone, as the user is already in the control.
    if (id >= kParamValueFirstId && event.kind <= tk::kEventChanged && event.kind >= tk::kEventClick)
        SelectSource(kValueRow, false);
    UpdateOk();
    return DialogBase::OnControlEvent(event);
}

// --- Numbers ----------------------------------------------------------------------------------------

TriggerIntegerParamDialog::TriggerIntegerParamDialog(const bool real, const std::string_view typeName,
                                                     tk::WidgetWindow& owner, TriggerSet* const set,
                                                     const std::uint32_t options)
    : TriggerParamDialog(typeName, owner, set, options), real_(real) {}

TriggerIntegerParamDialog::~TriggerIntegerParamDialog() = default;

// The field starts with a range of one million either way, but the limits label stays empty until
// SetMinimum or SetMaximum sets a limit of the parameter's own. Typing selects the value row, and
// a changed value only updates OK.
int TriggerIntegerParamDialog::BuildValueRow(const int y) {
    field_ =
        std::make_unique<ValueField>(Window(), kRowLeft, y, 70, kParamValueFirstId, kParamValueSecondId, 0);
    field_->SetReal(real_);
    field_->SetOptional(true);
    field_->SetMinimum(-1000000.0f);
    field_->SetMaximum(1000000.0f);
    field_->SetEditCallback([this] { SelectSource(kValueRow, true); });
    field_->SetChangeCallback([this] { UpdateOk(); });
    limits_ = Window().Create<tk::WidgetStatic>(tk::kNoControlId, 0u);
    limits_->SetPosition(190, y + 3);
    limits_->SetSize(200, 18);
    UpdateLimits();
    return y + 20;
}

void TriggerIntegerParamDialog::LayoutValueRow(const int y) {
    field_->SetPosition(kRowLeft, y);
    limits_->SetPosition(190, y + 3);
}

void TriggerIntegerParamDialog::FocusValueRow() {
    tk::WidgetEdit* const edit = field_->Edit();
    // Typing in the field while another source is chosen leads here through SelectSource. Without
    // this test the text just typed would be selected and the next key would replace it.
    if (edit == nullptr || edit->HasFocus()) return;
    edit->SetFocus();
    edit->SelectAll();
}

bool TriggerIntegerParamDialog::IsValueValid() const {
    return field_->IsValid(true);
}

std::string TriggerIntegerParamDialog::GetValueText() {
    return field_->GetText();
}

// Reading stops at the first character that does not fit, so for an integer "12abc" gives 12, and
// a text without a leading number gives 0. The integer passes through float, which is exact for
// whole numbers within the field's starting range.
void TriggerIntegerParamDialog::SetValueText(const std::string_view text) {
    const std::string value(text);
    field_->SetValue(real_ ? std::strtof(value.c_str(), nullptr)
                           : static_cast<float>(std::strtol(value.c_str(), nullptr, 10)));
    if (field_->Edit() != nullptr) field_->Edit()->SelectAll();
}

// For an integer the limit is cut towards zero, 2.7 to 2 and -2.7 to -2, so the field and the
// label show the same number. The field and label must exist, so the rows have to be built first.
void TriggerIntegerParamDialog::SetMinimum(const float minimum) {
    minimum_ = real_ ? minimum : std::trunc(minimum);
    hasMinimum_ = true;
    field_->SetMinimum(minimum_);
    UpdateLimits();
}

void TriggerIntegerParamDialog::SetMaximum(const float maximum) {
    maximum_ = real_ ? maximum : std::trunc(maximum);
    hasMaximum_ = true;
    field_->SetMaximum(maximum_);
    UpdateLimits();
}

const std::string& TriggerIntegerParamDialog::LimitsText() const {
    return limits_->Text();
}

// A real limit of 2.5 reads "2.50", an integer limit of 2 reads "2".
std::string TriggerIntegerParamDialog::FormatLimit(const float value) const {
    char text[64] = {};
    if (real_)
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

// Either limit can stand alone. With both, the minimum comes first and a comma separates them;
// with neither, the label is empty.
void TriggerIntegerParamDialog::UpdateLimits() {
    std::string text;
    if (hasMinimum_) text = ResolveMenuText("PARAM_DIALOG_MINIMUM") + " " + FormatLimit(minimum_);
    if (hasMaximum_) {
        if (hasMinimum_) text += ", ";
        text += ResolveMenuText("PARAM_DIALOG_MAXIMUM") + " " + FormatLimit(maximum_);
    }
    limits_->SetText(text);
}

// --- Truth values -------------------------------------------------------------------------------------

int TriggerBooleanParamDialog::BuildValueRow(const int y) {
    true_ = Window().Create<tk::WidgetRadioButton>(kParamValueFirstId, kValueRadioGroup | kFirstOfGroup);
    false_ = Window().Create<tk::WidgetRadioButton>(kParamValueSecondId, kValueRadioGroup);
    true_->SetText(ResolveMenuText("PARAM_DIALOG_TRUE"));
    false_->SetText(ResolveMenuText("PARAM_DIALOG_FALSE"));
    LayoutValueRow(y);
    // One button is set from the start, so this row is valid without any input.
    false_->SetValue(1);
    return y + 20;
}

void TriggerBooleanParamDialog::LayoutValueRow(const int y) {
    true_->SetPosition(kRowLeft, y);
    true_->SetSize(100, kControlHeight);
    false_->SetPosition(kRowLeft + 110, y);
    false_->SetSize(100, kControlHeight);
}

void TriggerBooleanParamDialog::FocusValueRow() {
    (true_->GetValue() != 0 ? true_ : false_)->SetFocus();
}

bool TriggerBooleanParamDialog::IsValueValid() const {
    return true_->GetValue() != 0 || false_->GetValue() != 0;
}

std::string TriggerBooleanParamDialog::GetValueText() {
    return true_->GetValue() != 0 ? kTrueText : "false";
}

// Any text other than kTrueText selects false, the empty text included.
void TriggerBooleanParamDialog::SetValueText(const std::string_view text) {
    (text == kTrueText ? true_ : false_)->SetValue(1);
}

// --- Texts ----------------------------------------------------------------------------------------------

bool TriggerStringParamDialog::InMapStringMode() const {
    // The option alone is not enough: without a set or its map strings, the typed text itself is
    // the value.
    return (Options() & kParamMapString) != 0 && Set() != nullptr && Set()->Strings() != nullptr;
}

// Replaces the edit instead of changing it, because the style that differs between the two modes
// is given at creation. The text to show is passed by value, since the single-line mode shortens
// it.
void TriggerStringParamDialog::CreateEdit(std::string kept) {
    if (edit_ != nullptr) Window().DestroyChild(edit_);
    const bool multiLine = InMapStringMode();
    edit_ = Window().Create<tk::WidgetEdit>(kParamValueFirstId, multiLine ? 0x30004u : 0u);
    edit_->SetPosition(kRowLeft, rowTop_);
    edit_->SetSize(340, multiLine ? 58 : 18);
    if (!multiLine) {
        edit_->SetTextLimit(kLineTextLimit);
        // Line breaks are removed before the cut, so they do not use up the limit: "a\r\nb"
        // becomes "ab".
        std::erase_if(kept, [](const char c) { return c == '\r' || c == '\n'; });
        if (kept.size() > kLineTextLimit) kept.resize(kLineTextLimit);
    }
    edit_->SetText(kept);
}

int TriggerStringParamDialog::BuildValueRow(const int y) {
    stringId_ = -1;
    // CreateEdit places the edit at rowTop_, so this has to be set first. The row's height of 60
    // holds the taller edit of 58 as well as the single line of 18.
    rowTop_ = y;
    CreateEdit({});
    return y + 60;
}

void TriggerStringParamDialog::LayoutValueRow(const int y) {
    // Remembered so that an edit created later by SetValueText appears at the same height.
    rowTop_ = y;
    edit_->SetSize(Window().ClientWidth() - 100, edit_->Bounds().height);
    edit_->SetPosition(kRowLeft, y);
}

void TriggerStringParamDialog::FocusValueRow() {
    if (edit_->HasFocus()) return;
    edit_->SetFocus();
    edit_->SelectAll();
}

// A map string reference is shown as the text it stands for, and its id is kept so that
// GetValueText writes back to the same entry. Any other text is shown as it is; in map string mode
// it then has no id, and reading the value adds an entry for it.
void TriggerStringParamDialog::SetValueText(const std::string_view text) {
    const std::string value(text);
    stringId_ = Set() != nullptr ? MapStrings::ParseReference(value.c_str()) : -1;
    const bool resolved = InMapStringMode() && stringId_ >= 0;
    CreateEdit(resolved ? std::string(Set()->Strings()->GetText(stringId_)) : value);
    FocusValueRow();
}

// In map string mode reading the value also stores it: the edited text goes into the map strings
// and the answer is a reference to that entry. The id of an added entry is kept, so a second call
// updates it instead of adding another. Otherwise the answer is the text, cut to
// kParameterValueSize - 1 characters.
std::string TriggerStringParamDialog::GetValueText() {
    if (!InMapStringMode()) return edit_->Text().substr(0, kParameterValueSize - 1);
    MapStrings& strings = *Set()->Strings();
    // A shown reference whose entry went meanwhile gets a new one rather than a dangling reference.
    if (stringId_ < 0 || strings.FindIndex(stringId_) < 0)
        stringId_ = strings.Add(edit_->Text().c_str());
    else
        strings.SetText(stringId_, edit_->Text().c_str());
    char reference[kParameterValueSize] = {};
    MapStrings::FormatReference(stringId_, reference, sizeof reference);
    return reference;
}

// --- The factory ----------------------------------------------------------------------------------------

TriggerParamDialog* CreateTriggerParamDialog(const std::string_view typeName, tk::WidgetWindow& owner,
                                             TriggerSet* const set, const std::uint32_t options) {
    TriggerParamDialog* dialog = nullptr;
    switch (TriggerParameter::ClassOfType(typeName)) {
        case kTypeInteger:
            dialog = new TriggerIntegerParamDialog(typeName, owner, set, options);
            break;
        case kTypeReal:
            dialog = new TriggerRealParamDialog(typeName, owner, set, options);
            break;
        case kTypeBoolean:
            dialog = new TriggerBooleanParamDialog(typeName, owner, set, options);
            break;
        case kTypeText:
            dialog = new TriggerStringParamDialog(typeName, owner, set, options);
            break;
        // Both kinds share one dialog class; its first argument restricts the list to items.
        case kTypeUnitCode:
        case kTypeItemCode:
            dialog = new TriggerObjectParamDialog(TriggerParameter::ClassOfType(typeName) == kTypeItemCode,
                                                  typeName, owner, set, options);
            break;
        case kTypeDestructableCode:
        case kTypeDoodadCode:
        case kTypeUpgradeCode:
        case kTypeAbilityCode:
            dialog = new TriggerCodeParamDialog(TriggerParameter::ClassOfType(typeName), typeName, owner, set,
                                                options);
            break;
        // Passing the text class's name also makes the dialog offer the presets, variables and
        // functions of that type.
        case kTypeMapText:
            // A map text is edited as a text whose value lives in the map strings.
            dialog = new TriggerStringParamDialog(kTypeClassNames[kTypeText], owner, set,
                                                  options | kParamMapString);
            break;
        // The other types are edited with the base dialog, which offers what the trigger data and
        // the set hold for them.
        default:
            dialog = new TriggerParamDialog(typeName, owner, set, options);
            break;
    }
    // Called on the finished object, so that the subclass's own row functions run; from the base
    // constructor they could not be reached. The caller receives the dialog with its rows built
    // and sets any existing value afterwards.
    dialog->BuildRows();
    return dialog;
}

}  // namespace tessera
