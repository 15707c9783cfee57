/*
 * Shows the user variables of a trigger set in a sortable three-column list and lets the user add,
 * edit and delete them. Edits collect in records_, and Apply carries them into the set. rows_ maps
 * each list row to an index in records_, so RebuildRows refills the list and rows_ together after
 * a change of records or sort order. Adding and editing go through a separate edit dialog, whose
 * close callback hands the result to TakeEdited. Until Apply the set is consulted only to word
 * initial values and to ask before changes that reach existing triggers.
 */
#include "editor/app/trigger_editor/trigger_variables_dialog.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/menu_builder.h"
#include "editor/app/trigger_editor/trigger_variable_dialog.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_parameter.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 520;
constexpr int kHeight = 360;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 20;
constexpr int kMargin = 10;
constexpr int kNameColumnWidth = 180;
constexpr int kTypeColumnWidth = 130;
constexpr int kValueColumnWidth = 170;
constexpr std::size_t kValueTextSize = 260;

// FindType fills type before GetTypeText reads it, since the condition is evaluated first. With no
// table, or a type the table does not list, the unknown text stands in. The array suffix is added
// in either case.
std::string TypeText(const TriggerVariable& variable) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int type = -1;
    std::string text = table != nullptr && table->FindType(variable.type.c_str(), type)
                           ? std::string(table->GetTypeText(type))
                           : ResolveMenuText("VARIABLES_DIALOG_UNKNOWN_TYPE");
    if (variable.isArray) text += " " + ResolveMenuText("VARIABLES_DIALOG_ARRAY");
    return text;
}

// The type is tested before the missing value, so a variable with an unknown type and no value
// shows the unknown-type text.
std::string ValueText(const TriggerVariable& variable, TriggerSet& set) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    int type = -1;
    if (table == nullptr || !table->FindType(variable.type.c_str(), type))
        return ResolveMenuText("VARIABLES_DIALOG_UNKNOWN_TYPE");
    if (!variable.hasInitialValue) return ResolveMenuText("VARIABLES_DIALOG_NO_VALUE");
    TriggerParameter value(&set, variable.type);
    value.SetText(variable.initialValue, true);
    // An initial value that names a function is kept as the bare name (the script calls it
    // without arguments); it shows as that call would in a sentence.
    if (value.ValueKind() == kValueCall && value.Call() == nullptr) {
        auto call = std::make_unique<TriggerItem>(kTriggerCall, &set);
        call->SetName(variable.initialValue);
        call->ApplyDefaults();
        // The call goes into the temporary parameter only; the variable's stored text stays the
        // bare name.
        value.TakeCall(std::move(call));
    }
    // At most 259 chars are shown, so a text of 300 loses its last 41; a shorter one passes whole.
    return value.GetDisplayText(true).substr(0, kValueTextSize - 1);
}

}  // namespace

// Fill comes last because it needs everything before it: RebuildRows writes to list_ in the order
// of sortMode_, and UpdateButtons touches edit_ and delete_.
TriggerVariablesDialog::TriggerVariablesDialog(tk::WidgetWindow& owner, TriggerSet& set)
    : DialogBase(owner), set_(set) {
    Window().Resize(kWidth, kHeight, 0);
    // Centred on its owner.
    Window().SetPosition(std::max(0, owner.X() + (owner.ClientWidth() - kWidth) / 2),
                         std::max(0, owner.Y() + (owner.ClientHeight() - kHeight) / 2));
    Window().SetTitle(ResolveMenuText("VARIABLES_DIALOG_TITLE"));
    CreateButtons(true);
    list_ = Window().Create<tk::WidgetListView>(kVariablesListId, 0u);
    list_->SetPosition(kMargin, kMargin);
    // Room is left for the button column and a strip below: 520 - 30 - 80 = 410 wide and 360 - 50
    // - 20 = 290 high. The list thus ends at x = 420, 10 short of the buttons at 430.
    list_->SetSize(kWidth - 3 * kMargin - kButtonWidth, kHeight - 5 * kMargin - kButtonHeight);
    list_->AddColumn(ResolveMenuText("VARIABLES_DIALOG_COLUMN_NAME"), kNameColumnWidth);
    list_->AddColumn(ResolveMenuText("VARIABLES_DIALOG_COLUMN_TYPE"), kTypeColumnWidth);
    list_->AddColumn(ResolveMenuText("VARIABLES_DIALOG_COLUMN_VALUE"), kValueColumnWidth);
    // Stacks the buttons down the right edge in steps of 30: rows 0, 1 and 2 sit at y = 10, 40 and
    // 70.
    const auto button = [this](const int id, const int row, const char* key) {
        tk::WidgetButton* const made = Window().Create<tk::WidgetButton>(id, 0u);
        made->SetPosition(kWidth - kMargin - kButtonWidth, kMargin + row * (kButtonHeight + kMargin));
        made->SetSize(kButtonWidth, kButtonHeight);
        made->SetText(ResolveMenuText(key));
        return made;
    };
    new_ = button(kVariablesNewButtonId, 0, "VARIABLES_DIALOG_NEW");
    edit_ = button(kVariablesEditButtonId, 1, "VARIABLES_DIALOG_EDIT");
    delete_ = button(kVariablesDeleteButtonId, 2, "VARIABLES_DIALOG_DELETE");
    const int stored = GetEditorPrefInt(kVariablesSortPref, false);
    // A stored number outside the modes falls to the nearest one: 7 sorts by value, -3 by name.
    sortMode_ = stored > 1 ? kSortByValue : stored < 1 ? kSortByName : kSortByType;
    Fill();
}

TriggerVariablesDialog::~TriggerVariablesDialog() {
    // Its close callback must not reach this dialog once it is gone.
    if (editDialog_ != nullptr) {
        editDialog_->SetCloseCallback(nullptr);
        editDialog_->SetAuxCallback(nullptr);
        editDialog_->EndDialog();
    }
}

// Starts over from the set, dropping edits not yet applied. With no variables nothing is selected,
// and UpdateButtons still runs to disable Edit and Delete.
void TriggerVariablesDialog::Fill() {
    records_.Fill(set_.Variables());
    RebuildRows();
    if (!rows_.empty()) SelectRecord(rows_.front());
    UpdateButtons();
}

void TriggerVariablesDialog::Apply(CompoundUndoAction* const compound) {
    records_.Apply(set_, compound);
}

// Turns the list's selected row into an index in records_, or -1 when no row is selected or the
// row lies beyond rows_.
int TriggerVariablesDialog::SelectedRecord() const {
    const int row = list_->SelectedRow();
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : -1;
}

// A record that has no row, such as a deleted one or -1, clears both selection and focus.
void TriggerVariablesDialog::SelectRecord(const int record) {
    const auto found = std::find(rows_.begin(), rows_.end(), record);
    const int row = found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
    list_->SetSelectedRow(row);
    list_->SetFocusRow(row);
    if (row >= 0) list_->EnsureVisible(row);
    UpdateButtons();
}

// The index in the set's list and the index in records_ differ once the set holds variables that
// are not user-defined, hence the search. A variable without a record leaves the selection alone.
void TriggerVariablesDialog::SelectVariable(const int variableIndex) {
    const std::vector<VariableRecord>& records = records_.Records();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].variableIndex == variableIndex) SelectRecord(static_cast<int>(i));
}

// Selection and focus are remembered as record indexes, read through the old rows_ before it is
// replaced. With rows_ {0, 1, 2} and row 0 selected, a new order {2, 0, 1} moves the selection to
// row 1. A record deleted meanwhile has no row, so its selection becomes -1.
void TriggerVariablesDialog::RebuildRows() {
    // The same records stay selected and focused whatever their new rows.
    const int selected = SelectedRecord();
    const int focusRow = list_->FocusRow();
    const int focused = focusRow >= 0 && focusRow < static_cast<int>(rows_.size())
                            ? rows_[static_cast<std::size_t>(focusRow)]
                            : -1;
    list_->DeleteAllRows();
    rows_ = records_.Rows(sortMode_);
    for (const int record : rows_) {
        const TriggerVariable& variable = records_.Records()[static_cast<std::size_t>(record)].variable;
        list_->AddRow({variable.name, TypeText(variable), ValueText(variable, set_)}, record);
    }
    const auto rowOf = [this](const int record) {
        const auto found = std::find(rows_.begin(), rows_.end(), record);
        return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
    };
    list_->SetSelectedRow(rowOf(selected));
    list_->SetFocusRow(rowOf(focused));
}

void TriggerVariablesDialog::UpdateButtons() {
    const bool selected = SelectedRecord() >= 0;
    edit_->SetEnabled(selected);
    delete_->SetEnabled(selected);
}

// Choosing the current column again sorts the same way; there is no reversed order.
void TriggerVariablesDialog::SetSortMode(const int column) {
    sortMode_ = std::clamp(column, static_cast<int>(kSortByName), static_cast<int>(kSortByValue));
    SetEditorPrefInt(kVariablesSortPref, sortMode_);
    RebuildRows();
}

void TriggerVariablesDialog::NewVariable() {
    OpenEditDialog(-1);
}

void TriggerVariablesDialog::EditSelected() {
    const int record = SelectedRecord();
    if (record >= 0) OpenEditDialog(record);
}

// A negative record asks for a new variable. While an edit dialog is open, a further request is
// ignored.
void TriggerVariablesDialog::OpenEditDialog(const int record) {
    if (editDialog_ != nullptr) return;
    const bool editing = record >= 0;
    const TriggerVariable* const variable =
        editing ? &records_.Records()[static_cast<std::size_t>(record)].variable : nullptr;
    editDialog_ = new TriggerVariableDialog(
        Window(), records_, editing ? std::optional<std::string>(variable->name) : std::nullopt);
    if (editing) editDialog_->Load(*variable);
    // The record is captured as an index, not a pointer: adding may move the vector's storage,
    // while deleting only marks, so indexes hold until the next Fill.
    editDialog_->SetCloseCallback([this, record](const int accepted) {
        if (accepted != 0 && editDialog_ != nullptr) {
            // Starting from the record as it is now keeps whatever Store does not write.
            TriggerVariable edited = record >= 0
                                         ? records_.Records()[static_cast<std::size_t>(record)].variable
                                         : TriggerVariable{};
            editDialog_->Store(edited);
            TakeEdited(record, edited);
        }
        return 1;
    });
    // Clearing the pointer is what lets OpenEditDialog open another dialog.
    editDialog_->SetAuxCallback([this] { editDialog_ = nullptr; });
    editDialog_->Window().Show(true);
    editDialog_->Window().Activate();
}

void TriggerVariablesDialog::TakeEdited(const int record, const TriggerVariable& variable) {
    int taken = record;
    if (record < 0) {
        taken = records_.Add(variable);
    } else {
        const VariableRecord& before = records_.Records()[static_cast<std::size_t>(record)];
        // A new type would leave the triggers' references to the variable wrong: they are
        // disabled and cleared on OK, so the user agrees first.
        const bool retyped =
            before.variable.type != variable.type || before.variable.isArray != variable.isArray;
        // A variable added in this dialog has index -1 and is unknown to the set, so nothing is
        // asked. The question uses the set's name for it: after Count became Total here, the
        // triggers still say Count until Apply. A refusal drops the whole edit, its new name and
        // value included.
        if (retyped && before.variableIndex >= 0 &&
            !set_.ConfirmVariableRetype(set_.Variables().GetRecord(before.variableIndex).name))
            return;
        records_.Change(record, variable);
    }
    RebuildRows();
    SelectRecord(taken);
}

// rows_ still lists the deleted record until RebuildRows, so the neighbour is picked first. With
// rows_ {4, 1, 3}, deleting row 1 selects record 3, deleting row 2 selects record 1, and deleting
// a sole row selects nothing.
void TriggerVariablesDialog::DeleteSelected() {
    const int record = SelectedRecord();
    if (record < 0) return;
    const int row = list_->SelectedRow();
    if (!records_.Delete(record, &set_)) return;
    // The next row takes the selection, the previous one when the last row went.
    const int next = row + 1 < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row + 1)]
                     : row > 0                                ? rows_[static_cast<std::size_t>(row - 1)]
                                                              : -1;
    RebuildRows();
    SelectRecord(next);
}

// The base class gets every event, including those handled here.
int TriggerVariablesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    switch (event.controlId) {
        case kVariablesNewButtonId:
            if (event.kind == tk::kEventClick) NewVariable();
            break;
        case kVariablesEditButtonId:
            if (event.kind == tk::kEventClick) EditSelected();
            break;
        case kVariablesDeleteButtonId:
            if (event.kind == tk::kEventClick) DeleteSelected();
            break;
        case kVariablesListId:
            if (event.kind == tk::kEventItemActivated) EditSelected();
            if (event.kind == tk::kEventChanged) UpdateButtons();
            if (event.kind == tk::kEventKeyPressed && event.value == tk::kKeyDelete) DeleteSelected();
            // The columns are the sort modes: name, type, initial value.
            if (event.kind == tk::kEventColumnClicked) SetSortMode(event.value);
            break;
        default:
            break;
    }
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
