#pragma once
// The dialog that edits one variable of the map's triggers for the variables dialog: its name, its
// type (a variable type of the trigger data), whether it is an array, and its initial value, which
// a parameter dialog without trigger set edits (so only presets and literal values). OK is offered
// once a type is chosen and the name does not start with a digit; the name's other rules are
// checked at OK. The opener stores the result into its working copy of the variables.

#include <optional>
#include <string>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/triggers/trigger_variables.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetEdit;
class WidgetLink;
}  // namespace platform::toolkit

class TriggerParamDialog;
class TriggerParameter;
class VariableRecords;

inline constexpr int kVariableNameEditId = 12;
inline constexpr int kVariableTypeComboId = 13;
inline constexpr int kVariableValueLinkId = 14;
inline constexpr int kVariableResetButtonId = 15;
inline constexpr int kVariableArrayCheckId = 16;

class TriggerVariableDialog final : public DialogBase {
  public:
    // previousName: the variable's name when an existing one is edited.
    TriggerVariableDialog(platform::toolkit::WidgetWindow& owner, const VariableRecords& working,
                          std::optional<std::string> previousName);
    ~TriggerVariableDialog() override;

    void Load(const TriggerVariable& variable);
    void Store(TriggerVariable& variable) const;

    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    platform::toolkit::WidgetComboBox& TypeCombo() const { return *types_; }
    platform::toolkit::WidgetCheckBox& ArrayCheck() const { return *array_; }
    platform::toolkit::WidgetLink& ValueLink() const { return *link_; }
    // The initial value link's text colour: blue once the value is set, red otherwise.
    std::uint32_t ValueLinkColour() const;
    const TriggerParameter* InitialValue() const { return value_.get(); }
    // The open initial value dialog, null when none.
    TriggerParamDialog* ValueDialog() const { return valueDialog_; }
    void OpenValueDialog();

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;

  private:
    void FillTypes();
    void OnTypeChanged();
    void UpdateValueLink();
    void UpdateOk();
    int SelectedType() const;
    bool TypeOffersValue(int type);

    platform::toolkit::WidgetEdit* name_ = nullptr;
    platform::toolkit::WidgetComboBox* types_ = nullptr;
    platform::toolkit::WidgetLink* link_ = nullptr;
    platform::toolkit::WidgetButton* reset_ = nullptr;
    platform::toolkit::WidgetCheckBox* array_ = nullptr;
    const VariableRecords& working_;
    std::optional<std::string> previousName_;
    TriggerParamDialog* valueDialog_ = nullptr;
    std::unique_ptr<TriggerParameter> value_;
    std::vector<int> typeList_;
};

}  // namespace tessera
