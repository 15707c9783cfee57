#pragma once
// The small modeless dialog in which the object editor edits one field of one object type. The
// field's value type picks the class (value_editor_kinds.h): a number, a text, a check box, a
// choice of named values, a group of check boxes, a list of object types, or one of the list
// editors (list_value_editor.h). The caller puts the current value in and takes the result out in
// the field's storage kind (integer, float, Real as a float, or text).

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetStatic;
}

class FieldMetaTable;

// Room a dialog's input controls need, in pixels.
struct ContentSize {
    int width = 0;
    int height = 0;
};

// The dialog's smallest size, and what an editor without an input answers for a float.
inline constexpr int kValueEditorMinWidth = 165;
inline constexpr int kValueEditorMinHeight = 80;
inline constexpr float kNoFloatValue = 0.0f;
// The input controls' first id.
inline constexpr int kValueInputId = 12;

class ValueEditorDialog : public DialogBase {
  public:
    // The editor of the field's value type, laid out, hidden; null for a field of no table.
    static ValueEditorDialog* Create(TypeCode field, TypeCode objectCode,
                                     platform::toolkit::WidgetWindow& owner);

    ValueEditorDialog(TypeCode field, TypeCode objectCode, platform::toolkit::WidgetWindow& owner);
    ~ValueEditorDialog() override;

    virtual void SetInt(std::int32_t /*value*/) {}
    virtual void SetFloat(float /*value*/) {}
    virtual void SetText(const std::string& /*text*/) {}
    virtual void SetRefCode(TypeCode /*code*/) {}
    virtual std::int32_t GetInt() const { return 0; }
    virtual float GetFloat() const { return kNoFloatValue; }
    virtual std::string GetText() const { return {}; }
    virtual TypeCode GetRefCode() const { return 0; }
    virtual void FocusInput() {}
    // A typed value is taken (and clamped) before the result is read.
    virtual void CommitInput() {}
    // Whether OK may be pressed; an editor without an input never allows it.
    virtual bool IsValid() const { return false; }

    // The inputs built, the window sized around the label and them, centred on its owner, with OK
    // and Cancel.
    void FinishLayout();
    void UpdateOkButton();

    TypeCode Field() const { return field_; }
    TypeCode ObjectCode() const { return objectCode_; }
    int ValueType() const { return valueType_; }
    int LabelWidth() const { return labelWidth_; }
    platform::toolkit::WidgetStatic& NameLabel() const { return *label_; }

  protected:
    // Creates the inputs right of or below the label; the room they need.
    virtual ContentSize BuildContent() { return {}; }
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;
    FieldMetaTable& Meta() const { return meta_; }

  private:
    TypeCode field_;
    TypeCode objectCode_;
    int valueType_;
    FieldMetaTable& meta_;
    platform::toolkit::WidgetStatic* label_ = nullptr;
    int labelWidth_ = 0;
};

// The texts a label of this many characters takes, in pixels (the editor's font).
int TextPixelWidth(const std::string& text);
// The window centred over its owner's client area.
void CenterWindowOnOwner(platform::toolkit::WidgetWindow& window);
// The window beside its neighbour: on its right (side 1) or left.
void PlaceWindowBeside(platform::toolkit::WidgetWindow& window,
                       const platform::toolkit::WidgetWindow& neighbour, int side);

}  // namespace tessera
