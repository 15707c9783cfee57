/*
 * Declares two dialogs that each own one type list and pass selection through to it. A caller
 * constructs one on an owner window, preselects a code, and reads the selected code back from the
 * list. The dialogs keep no copy of the code, so an answer reflects the list at the moment of the
 * call.
 */
#pragma once
// The small dialogs that wrap the upgrade and ability lists for the list value editors.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"
#include "editor/app/type_choice_lists.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetListBox;
}  // namespace platform::toolkit

class UpgradePickerDialog final : public DialogBase {
  public:
    explicit UpgradePickerDialog(platform::toolkit::WidgetWindow& owner);
    ~UpgradePickerDialog() override;
    void SelectUpgrade(TypeCode code) { list_->SelectUpgrade(code, 0); }
    TypeCode GetSelectedCode() const { return list_->GetSelectedCode(); }
    UpgradeList& List() const { return *list_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    // Set at the end of the constructor and kept until destruction; the inline accessors
    // dereference it without a test, and the reference from List() must not outlive the dialog.
    std::unique_ptr<UpgradeList> list_;
};

class AbilityPickerDialog final : public DialogBase {
  public:
    explicit AbilityPickerDialog(platform::toolkit::WidgetWindow& owner);
    ~AbilityPickerDialog() override;
    void SelectAbility(TypeCode code) { list_->SelectAbility(code); }
    TypeCode GetSelectedCode() const { return list_->GetSelectedCode(); }
    AbilityList& List() const { return *list_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    std::unique_ptr<AbilityList> list_;
};

}  // namespace tessera
