#pragma once
// One page of the object properties dialog: the controls of one group of fields of the edited
// records, which object codes it is meant for, and the dialog's protocol: does it apply, build the
// controls, do two records agree, show a record (or mark the values mixed), is there a value,
// store it. The dialog runs the protocol; each page fills it in.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/type_code.h"
#include "editor/document/unit_properties.h"
#include "platform/toolkit/widget_event.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

class ObjectPropertiesDialog;
class ValueField;

struct ObjectChangeList;

namespace platform::toolkit {
class Control;
}

// Where a page builds its controls: its top-left corner, the dialog's page area and the distinct
// codes of the selection.
struct PageLayout {
    int x = 0;
    int y = 0;
    int areaTop = 0;
    int areaLeft = 0;
    int areaBottom = 0;
    int areaRight = 0;
    std::vector<TypeCode> codes;
};

// The dialog's layout section of every page.
inline constexpr const char* kPropertiesLayout = "ObjectProperties";

class PropertyPage {
  public:
    PropertyPage(ObjectPropertiesDialog& dialog, int idBase);
    virtual ~PropertyPage() = default;
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;

    virtual bool AppliesTo(TypeCode /*code*/) const { return false; }
    // The height the controls take.
    virtual int CreateControls(const PageLayout& /*layout*/) { return 0; }
    virtual void DestroyControls() {}
    virtual void UpdateVisibility() {}
    virtual void OnControlEvent(const platform::toolkit::WidgetEvent& /*event*/) {}
    virtual bool SameValues(const PlacedObjectProperties& /*a*/, const PlacedObjectProperties& /*b*/) const {
        return true;
    }
    virtual void MarkMixed() {}
    virtual bool HasValue() const { return true; }
    virtual void Store(PlacedObjectProperties& /*record*/) const {}
    // After the dialog rebuilt itself because object types changed.
    virtual void OnDataChanged(const ObjectChangeList& /*changes*/) {}

    int CreateAndShow(const PageLayout& layout);
    void RemoveControls();
    void SetShown(bool shown);
    // A copy of the record, then OnRecordLoaded and ShowValues.
    void LoadRecord(const PlacedObjectProperties& record);
    virtual void ShowValues() {}

    bool HasControls() const { return controlsCreated_; }
    bool IsShown() const { return shown_; }
    int IdBase() const { return idBase_; }
    const PlacedObjectProperties& Record() const { return record_; }

  protected:
    virtual void OnRecordLoaded() {}
    // Visible while the page is shown and, when conditional, the condition holds.
    void ShowControl(platform::toolkit::Control* control, bool conditional = false,
                     bool condition = true) const;
    void ShowValueField(ValueField* field, bool conditional = false, bool condition = true) const;
    // Removes the control from the window and clears the pointer.
    template <typename ControlType>
    void Destroy(ControlType*& control) {
        if (control != nullptr) window_.DestroyChild(control);
        control = nullptr;
    }

    ObjectPropertiesDialog& dialog_;
    platform::toolkit::WidgetWindow& window_;
    PlacedObjectProperties record_;

  private:
    int idBase_;
    bool controlsCreated_ = false;
    bool shown_ = false;
};

}  // namespace tessera
