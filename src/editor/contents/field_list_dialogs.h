#pragma once
// The main window's small bulk-edit dialogs: a fixed-size window with a column of labelled edit
// fields read back as text, integer or four-character type code. Each kind only sets its title and
// fields and offers getters; the main window's close handling carries out the edit.

#include <cstdint>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "editor/app/dialog_base.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetEdit;
}  // namespace platform::toolkit

inline constexpr int kFieldListWidth = 340;
inline constexpr int kFieldListHeight = 300;
inline constexpr int kFieldRowStep = 20;
// The edit control's character classes that leave digits, a sign and a decimal point.
inline constexpr int kNumericCharFilter = 14;

class FieldListDialog : public DialogBase {
  public:
    FieldListDialog();
    ~FieldListDialog() override;

    // The next field: its label and edit one row below the last; numeric fields take digits, a
    // sign and a decimal point only.
    void AddField(const char* label, const char* initial, bool numeric);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    platform::toolkit::WidgetEdit& Field(int n) const { return *fields_[static_cast<std::size_t>(n)]; }
    std::string GetFieldText(int n) const;
    // An empty field reads -1; otherwise the text's integer value.
    std::int32_t GetFieldInt(int n) const;
    // An empty field reads 0; otherwise the first four characters as a type code.
    TypeCode GetFieldCode(int n) const;

  private:
    std::vector<platform::toolkit::WidgetEdit*> fields_;
};

class LayerShiftDialog final : public FieldListDialog {
  public:
    LayerShiftDialog();
    std::int32_t GetOffset() const { return GetFieldInt(0); }
};

class CliffReplaceDialog final : public FieldListDialog {
  public:
    CliffReplaceDialog();
    TypeCode GetFromCode() const { return GetFieldCode(0); }
    TypeCode GetToCode() const { return GetFieldCode(1); }
};

class DoodadReplaceDialog final : public FieldListDialog {
  public:
    static constexpr int kSelectedOnlyId = 14;
    DoodadReplaceDialog();
    TypeCode GetFromCode() const { return GetFieldCode(0); }
    TypeCode GetToCode() const { return GetFieldCode(1); }
    bool GetSelectedOnly() const;
    platform::toolkit::WidgetCheckBox& SelectedOnlyBox() const { return *selectedOnly_; }

  private:
    platform::toolkit::WidgetCheckBox* selectedOnly_ = nullptr;
};

class TileShiftDialog final : public FieldListDialog {
  public:
    TileShiftDialog();
    std::int32_t GetOffset() const { return GetFieldInt(0); }
};

class TileReplaceDialog final : public FieldListDialog {
  public:
    TileReplaceDialog();
    std::int32_t GetFrom() const { return GetFieldInt(0); }
    std::int32_t GetTo() const { return GetFieldInt(1); }
};

}  // namespace tessera
