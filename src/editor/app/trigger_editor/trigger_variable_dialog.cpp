/*
 * Edits one trigger variable through a small form and writes the result into a variable record the
 * caller passes in. Choosing a type builds a fresh, empty value object, and the link opens a
 * second dialog whose callback fills that object. Each control event leads to a refresh of the OK
 * button, the value link or both, so what is enabled follows the present name, type and array
 * tick. Name clashes are checked against the caller's working records, which are only read here.
 */
#include "editor/app/trigger_editor/trigger_variable_dialog.h"

#include <cctype>
#include <string_view>

#include "base/desktop_messages.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"
#include "editor/app/trigger_editor/variable_records.h"
#include "editor/document/identifier_names.h"
#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_parameter.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/trigger_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace trigger_names;

// The field column ends at 110 + 250 = 360, leaving 20 of the width free on the right.
constexpr int kWidth = 380;
constexpr int kHeight = 200;
constexpr int kLabelWidth = 90;
constexpr int kFieldLeft = 110;
constexpr int kFieldWidth = 250;
constexpr std::size_t kNameLimit = 30;
constexpr int kNameCharClasses = tk::kCharLetters | tk::kCharDigits | tk::kCharUnderscore;
constexpr std::size_t kNameReadSize = 260;
constexpr std::size_t kValueReadSize = 260;

// The key names a text used as the format, and the second argument fills its first place.
void Message(const char* key, const std::string& text) {
    ShowFormattedMessage(ResolveMenuText(key).c_str(), text.c_str(), "");
}

}  // namespace

// The working records are held by reference, so they must outlive the dialog.
TriggerVariableDialog::TriggerVariableDialog(tk::WidgetWindow& owner, const VariableRecords& working,
                                             std::optional<std::string> previousName)
    : DialogBase(owner), working_(working), previousName_(std::move(previousName)) {
    Window().Resize(kWidth, kHeight, 0);
    Window().SetTitle(ResolveMenuText("VARIABLE_DIALOG_TITLE"));
    CreateButtons(true);
    CreateLabel(Window(), 10, 12, kLabelWidth, ResolveMenuText("VARIABLE_DIALOG_NAME").c_str(), 3);
    CreateLabel(Window(), 10, 42, kLabelWidth, ResolveMenuText("VARIABLE_DIALOG_TYPE").c_str(), 3);
    CreateLabel(Window(), 10, 102, kLabelWidth, ResolveMenuText("VARIABLE_DIALOG_VALUE").c_str(), 3);
    name_ = Window().Create<tk::WidgetEdit>(kVariableNameEditId, 0u);
    name_->SetPosition(kFieldLeft, 10);
    name_->SetSize(kFieldWidth, 20);
    name_->SetTextLimit(kNameLimit);
    name_->EnableCharFilter(true);
    name_->SetCharFilter(kNameCharClasses);
    types_ = Window().Create<tk::WidgetComboBox>(kVariableTypeComboId, 0u);
    types_->SetPosition(kFieldLeft, 40);
    types_->SetSize(kFieldWidth, 20);
    array_ = Window().Create<tk::WidgetCheckBox>(kVariableArrayCheckId, 0u);
    array_->SetPosition(kFieldLeft, 70);
    array_->SetSize(kFieldWidth, 20);
    array_->SetText(ResolveMenuText("VARIABLE_DIALOG_ARRAY"));
    link_ = Window().Create<tk::WidgetLink>(kVariableValueLinkId, 0u);
    link_->SetPosition(kFieldLeft, 102);
    // The link gives up 90 of the field width to the reset button: it ends at 110 + 160 = 270, and
    // the button starts at 110 + 250 - 80 = 280.
    link_->SetSize(kFieldWidth - 90, 18);
    link_->SetTextColour(LinkColour(false));
    link_->SetSecondColour(kLinkSecondColour);
    reset_ = Window().Create<tk::WidgetButton>(kVariableResetButtonId, 0u);
    reset_->SetPosition(kFieldLeft + kFieldWidth - 80, 100);
    reset_->SetSize(80, 20);
    reset_->SetText(ResolveMenuText("VARIABLE_DIALOG_RESET"));
    // Must follow the creation of all controls, since it ends in OnTypeChanged, which uses the
    // link, the reset button and the name field.
    FillTypes();
    name_->SetFocus();
}

TriggerVariableDialog::~TriggerVariableDialog() {
    // Its close callback must not reach this dialog once it is gone.
    if (valueDialog_ != nullptr) {
        valueDialog_->SetCloseCallback(nullptr);
        valueDialog_->EndDialog();
    }
}

// Keeps typeList_ in step with the combo box: the entry at position i stands for type
// typeList_[i]. Without a data table both stay empty.
void TriggerVariableDialog::FillTypes() {
    types_->Clear();
    typeList_.clear();
    const TriggerDataTable* const table = GetTriggerDataTable();
    for (int type = 0; table != nullptr && type < table->GetTypeCount(); ++type) {
        if (!IsVariableType(*table, type)) continue;
        types_->AddItem(table->GetTypeText(type));
        typeList_.push_back(type);
    }
    types_->SetValue(-1);
    OnTypeChanged();
}

// Maps the combo entry to a type index. If only types 1 and 4 are variable types, typeList_ is {1,
// 4}: entry 1 gives 4, and entry -1 gives -1. A result of 0 or more therefore implies that a data
// table was there when the list was filled.
int TriggerVariableDialog::SelectedType() const {
    const int entry = types_->GetValue();
    return entry >= 0 && entry < static_cast<int>(typeList_.size())
               ? typeList_[static_cast<std::size_t>(entry)]
               : -1;
}

// A value belongs to its type, so the old one is dropped even if the same type is chosen again.
// With no type, value_ stays null, which the other methods take as "nothing to edit".
void TriggerVariableDialog::OnTypeChanged() {
    const int type = SelectedType();
    link_->SetEnabled(type >= 0);
    value_.reset();
    if (type >= 0)
        value_ = std::make_unique<TriggerParameter>(nullptr, GetTriggerDataTable()->GetTypeEntry(type).name);
    UpdateValueLink();
    UpdateOk();
}

// Finds out whether the type has anything to pick by creating its parameter dialog, asking it for
// rows and ending it without showing it. The answer is read before EndDialog, so the probe is not
// touched afterwards.
bool TriggerVariableDialog::TypeOffersValue(const int type) {
    if (type < 0) return false;
    TriggerParamDialog* const probe =
        CreateTriggerParamDialog(GetTriggerDataTable()->GetTypeEntry(type).name, Window(), nullptr, 0);
    if (probe == nullptr) return false;
    const bool rows = probe->HasRows();
    probe->SetCloseCallback(nullptr);
    probe->EndDialog();
    return rows;
}

std::uint32_t TriggerVariableDialog::ValueLinkColour() const {
    return link_->TextColour();
}

// Shows one of four states: no type (link hidden), array (link disabled), value set (reset
// enabled), or no value yet (link enabled only if the type offers one).
void TriggerVariableDialog::UpdateValueLink() {
    if (value_ == nullptr) {
        link_->SetVisible(false);
        reset_->SetEnabled(false);
        return;
    }
    link_->SetVisible(true);
    // Undoes the disabling that an earlier call may have left behind.
    link_->SetEnabled(true);
    reset_->SetEnabled(false);
    // Ticking the array box only hides the value; value_ is kept, so unticking brings it back.
    if (array_->GetValue() != 0) {
        link_->SetText(ResolveMenuText("VARIABLE_DIALOG_NO_VALUE"));
        link_->SetEnabled(false);
        return;
    }
    if (value_->HasValue(true)) {
        link_->SetTextColour(LinkColour(true));
        link_->SetText(value_->GetDisplayText(true));
        reset_->SetEnabled(true);
    } else {
        link_->SetTextColour(LinkColour(false));
        link_->SetText(ResolveMenuText("VARIABLE_DIALOG_NO_VALUE"));
        // The probe builds a whole dialog, so it runs only when there is no value to show.
        if (!TypeOffersValue(SelectedType())) link_->SetEnabled(false);
    }
    link_->Redraw();
}

void TriggerVariableDialog::UpdateOk() {
    const std::string& name = name_->Text();
    // The cast is needed because isdigit is undefined for negative char values. "2fast" keeps OK
    // disabled, while "fast2" and "_2" pass.
    const bool named = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) == 0;
    if (OkButton() != nullptr) OkButton()->SetEnabled(SelectedType() >= 0 && named);
}

// One value dialog at a time: a further click does nothing while valueDialog_ is set. The result
// arrives later through the callback, not on return.
void TriggerVariableDialog::OpenValueDialog() {
    const int type = SelectedType();
    if (valueDialog_ != nullptr || value_ == nullptr || type < 0) return;
    valueDialog_ =
        CreateTriggerParamDialog(GetTriggerDataTable()->GetTypeEntry(type).name, Window(), nullptr, 0);
    if (valueDialog_ == nullptr) return;
    // The dialog's source and value are read before the pointer is cleared. Clearing it lets the
    // link open a new dialog and keeps the destructor from ending one already closed. On cancel
    // value_ is unchanged.
    valueDialog_->SetCloseCallback([this](const int accepted) {
        if (accepted != 0 && value_ != nullptr)
            value_->SetValue(valueDialog_->GetSource(),
                             valueDialog_->GetValue().substr(0, kValueReadSize - 1));
        valueDialog_ = nullptr;
        UpdateValueLink();
        return 1;
    });
    valueDialog_->SetValue(value_->ValueKind(), value_->Value());
    valueDialog_->Window().Show(true);
    valueDialog_->Window().Activate();
}

int TriggerVariableDialog::OnControlEvent(const tk::WidgetEvent& event) {
    switch (event.controlId) {
        case kVariableNameEditId:
            UpdateOk();
            break;
        case kVariableTypeComboId:
            OnTypeChanged();
            break;
        case kVariableValueLinkId:
            OpenValueDialog();
            break;
        case kVariableResetButtonId:
            // Reset reuses the type change: the type stays, and its value starts again empty.
            OnTypeChanged();
            break;
        case kVariableArrayCheckId:
            UpdateValueLink();
            break;
        default:
            break;
    }
    return DialogBase::OnControlEvent(event);
}

// Returns 1 when the name is accepted and 0 after showing a message.
int TriggerVariableDialog::OnOk() {
    const std::string name = name_->Text().substr(0, kNameReadSize - 1);
    if (!IsValidIdentifier(name, false)) {
        Message("VARIABLE_DIALOG_INVALID_NAME", name);
        return 0;
    }
    const std::string_view reserved = kGlobalNamePrefix;
    // A name shorter than the prefix gives a shorter view, so it cannot match and nothing is read
    // past its end.
    if (std::string_view(name).substr(0, reserved.size()) == reserved) {
        Message("VARIABLE_DIALOG_RESERVED_PREFIX", std::string(reserved));
        return 0;
    }
    // An edited variable may keep its own name, which the lookup below could report as taken. The
    // two checks above still apply to it.
    if (previousName_ && name == *previousName_) return 1;
    if (working_.IsNameTaken(name)) {
        Message("VARIABLE_DIALOG_NAME_TAKEN", name);
        return 0;
    }
    return 1;
}

// The type must be set before the value, because OnTypeChanged discards value_.
void TriggerVariableDialog::Load(const TriggerVariable& variable) {
    name_->SetText(variable.name);
    int type = -1;
    const TriggerDataTable* const table = GetTriggerDataTable();
    // Stays -1 when the type is unknown or not in the list; the form then shows no type, and OK is
    // disabled.
    int entry = -1;
    if (table != nullptr && table->FindType(variable.type.c_str(), type))
        for (std::size_t i = 0; i < typeList_.size(); ++i)
            if (typeList_[i] == type) entry = static_cast<int>(i);
    types_->SetValue(entry);
    OnTypeChanged();
    array_->SetValue(variable.isArray ? 1 : 0);
    if (value_ != nullptr && variable.hasInitialValue) value_->SetText(variable.initialValue, true);
    UpdateOk();
    // Needed again here: the refresh inside OnTypeChanged ran before the array tick and the
    // initial value were set.
    UpdateValueLink();
    name_->SelectAll();
}

// Without a chosen type, the record's own type is left as it was.
void TriggerVariableDialog::Store(TriggerVariable& variable) const {
    variable.name = name_->Text().substr(0, kVariableNameSize);
    const int type = SelectedType();
    if (type >= 0) variable.type = GetTriggerDataTable()->GetTypeEntry(type).name;
    variable.isArray = array_->GetValue() != 0;
    // An array is stored without an initial value, even if value_ still holds one from before the
    // box was ticked.
    if (variable.isArray || value_ == nullptr) {
        variable.hasInitialValue = false;
        variable.initialValue.clear();
        return;
    }
    variable.hasInitialValue = value_->HasValue(true);
    variable.initialValue = variable.hasInitialValue ? value_->Value() : std::string();
}

}  // namespace tessera
