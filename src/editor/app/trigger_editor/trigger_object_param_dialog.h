#pragma once
// The value row of a unit type or item type parameter: the palette's list of placeable types (the
// items alone for an item type), whose selected type's four-character code is the value. Choosing
// a type checks the value row.

#include <memory>
#include <string>
#include <string_view>

#include "editor/app/trigger_editor/trigger_param_dialog.h"

namespace tessera {

class ObjectTypeList;

inline constexpr int kObjectListTotalHeight = 250;

class TriggerObjectParamDialog final : public TriggerParamDialog {
  public:
    TriggerObjectParamDialog(bool items, std::string_view typeName, platform::toolkit::WidgetWindow& owner,
                             TriggerSet* set, std::uint32_t options);
    ~TriggerObjectParamDialog() override;
    ObjectTypeList& List() const { return *list_; }

  protected:
    bool HasValueRow() const override { return true; }
    int BuildValueRow(int y) override;
    void FocusValueRow() override;
    bool IsValueValid() const override;
    std::string GetValueText() override;
    void SetValueText(std::string_view text) override;
    void LayoutValueRow(int y) override;

  public:
    void RefreshLists(std::uint32_t word) override;

  private:
    bool items_ = false;
    std::unique_ptr<ObjectTypeList> list_;
};

}  // namespace tessera
