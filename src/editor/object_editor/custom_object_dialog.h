#pragma once
// Asks for what a new custom object type needs: the type it is based on (a unit or item type of
// a type list) and its name. OK stays greyed until both are given.

#include <memory>
#include <string>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetEdit;
}

class ObjectTypeList;

class CustomObjectDialog final : public DialogBase {
  public:
    // Hidden: the opener proposes base and name, shows it and focuses the name.
    explicit CustomObjectDialog(platform::toolkit::WidgetWindow& owner);
    ~CustomObjectDialog() override;

    void FocusName();
    void SetBaseCode(TypeCode code);
    // 0 when no type is selected.
    TypeCode GetBaseCode() const;
    void SetName(const std::string& name);
    std::string GetName() const;
    void UpdateOkButton();

    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    ObjectTypeList& Types() const { return *types_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    platform::toolkit::WidgetEdit* name_ = nullptr;
    std::unique_ptr<ObjectTypeList> types_;
};

}  // namespace tessera
