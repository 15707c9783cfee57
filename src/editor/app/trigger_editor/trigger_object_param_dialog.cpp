/*
 * Lets the user give a trigger parameter a unit or item type by choosing it in an object type
 * list, and carries the choice as the type's code written as text. The base dialog calls these
 * overrides to build, place, check, read and fill the value row. Code 0 from the list stands for
 * no choice and reads as an empty text. BuildValueRow creates the list, so the other overrides
 * need it to have run first.
 */
#include "editor/app/trigger_editor/trigger_object_param_dialog.h"

#include "base/type_code.h"
#include "editor/app/palettes/object_type_list.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

constexpr int kListLeft = 30;
constexpr int kRowBelowLabel = 20;
constexpr int kRowHeight = 290;

}  // namespace

TriggerObjectParamDialog::TriggerObjectParamDialog(const bool items, const std::string_view typeName,
                                                   platform::toolkit::WidgetWindow& owner,
                                                   TriggerSet* const set, const std::uint32_t options)
    : TriggerParamDialog(typeName, owner, set, options), items_(items) {}

// Defined here because the header only declares ObjectTypeList, and deleting list_ needs the
// complete type.
TriggerObjectParamDialog::~TriggerObjectParamDialog() = default;

int TriggerObjectParamDialog::BuildValueRow(const int y) {
    list_ = std::make_unique<ObjectTypeList>(Window(), kParamValueSecondId, kParamValueFirstId, items_);
    if (items_) {
        list_->SelectRace(kItemsRaceValue);
        list_->RaceSelector().SetVisible(false);
    } else {
        list_->Refill();
    }
    // A parameter without a value starts with no type chosen, so OK waits for one.
    list_->SelectNothing();
    // A selection reported while the base moves the focus is ignored, so it cannot select a source
    // from inside that change.
    list_->SetSelectionCallback([this] {
        if (!ChangingSource()) SelectSource(kValueRow, false);
    });
    LayoutValueRow(y);
    return y + kRowHeight;
}

void TriggerObjectParamDialog::LayoutValueRow(const int y) {
    list_->Place(kListLeft, y + kRowBelowLabel, Window().ClientWidth() - kListLeft - 5,
                 kObjectListTotalHeight);
    // An item list stays on the race value chosen in BuildValueRow, so its selector is hidden
    // again after each placement.
    if (items_) list_->RaceSelector().SetVisible(false);
}

void TriggerObjectParamDialog::RefreshLists(std::uint32_t) {
    // The chosen type stays chosen when it is still there.
    const TypeCode code = list_->SelectedCode();
    list_->Refill();
    if (code != 0) {
        list_->SelectType(code);
    } else {
        list_->SelectNothing();
    }
}

void TriggerObjectParamDialog::FocusValueRow() {
    list_->List().SetFocus();
}

bool TriggerObjectParamDialog::IsValueValid() const {
    return list_->SelectedCode() != 0;
}

std::string TriggerObjectParamDialog::GetValueText() {
    const TypeCode code = list_->SelectedCode();
    if (code == 0) return {};
    char text[kTypeCodeTextSize] = {};
    CodeToString(code, text);
    return text;
}

void TriggerObjectParamDialog::SetValueText(const std::string_view text) {
    if (text.empty()) return;
    // Only the first four characters count: "hfooXY" selects hfoo.
    const std::string value(text.substr(0, 4));
    list_->SelectType(CodeFromString(value.c_str()));
}

}  // namespace tessera
