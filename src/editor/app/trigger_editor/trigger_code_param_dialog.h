#pragma once
// The value row of a destructable, doodad, upgrade or ability parameter: a selector (the
// destructable category, the doodad group, the upgrade's race or the ability's category) with the
// list of its types from the editor's tables below it; the chosen type's four-character code is the
// value. Choosing a type, or another selector entry, checks the value row.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/type_code.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"

namespace tessera {

namespace platform::toolkit {
class WidgetListBox;
}

// One kind's selector and list.
class TypeCodeChoice {
  public:
    virtual ~TypeCodeChoice() = default;
    virtual void Place(int x, int y, int width, int height) = 0;
    // Switches the selector to the code's entry first; nothing selected when the list lacks it.
    virtual void Select(TypeCode code) = 0;
    virtual TypeCode SelectedCode() const = 0;
    virtual void Refill() = 0;
    virtual void OnControlEvent(const platform::toolkit::WidgetEvent& event) = 0;
    virtual platform::toolkit::WidgetComboBox& Selector() const = 0;
    virtual platform::toolkit::WidgetListBox& List() const = 0;
};

class TriggerCodeParamDialog final : public TriggerParamDialog {
  public:
    // kind: one of the type kinds 10 to 13.
    TriggerCodeParamDialog(std::int32_t kind, std::string_view typeName,
                           platform::toolkit::WidgetWindow& owner, TriggerSet* set, std::uint32_t options);
    ~TriggerCodeParamDialog() override;
    const TypeCodeChoice& Choice() const { return *choice_; }
    void RefreshLists(std::uint32_t word) override;

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    bool HasValueRow() const override { return true; }
    int BuildValueRow(int y) override;
    void FocusValueRow() override;
    bool IsValueValid() const override;
    std::string GetValueText() override;
    void SetValueText(std::string_view text) override;
    void LayoutValueRow(int y) override;

  private:
    std::int32_t codeKind_;
    std::unique_ptr<TypeCodeChoice> choice_;
};

}  // namespace tessera
