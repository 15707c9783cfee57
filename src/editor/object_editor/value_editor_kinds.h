#pragma once
// The value editors of the plain value types: a number field, a text, a check box, a choice of
// named values, a group of check boxes, a list of object types. MakeValueEditor picks the class
// of a field's value type, list editors included.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/object_editor/value_editor_dialog.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetComboBox;
class WidgetEdit;
}  // namespace platform::toolkit

class ObjectTypeList;
class ValueField;

enum class ValueEditorKind {
    kNone,
    kNumber,
    kText,
    kCheck,
    kChoice,
    kFlags,
    kObject,
    kUnitList,
    kItemList,
    kUpgradeList,
    kAbilityList,
    kHeroAbilityList,
    kTextList,
};
// The class of a value type (the field metadata's type index); kNone for an unknown one.
ValueEditorKind ValueEditorKindOf(int valueType);
// A new editor of the field's class, not yet laid out.
ValueEditorDialog* MakeValueEditor(TypeCode field, TypeCode objectCode,
                                   platform::toolkit::WidgetWindow& owner);

// Check boxes stand in columns of this many; each column sits past the widest label before it.
inline constexpr int kFlagsPerColumn = 8;
struct FlagBoxPlace {
    int x = 0;
    int y = 0;
};
// Where each box of labels this wide goes; and the room all of them need.
std::vector<FlagBoxPlace> LayOutFlagBoxes(const std::vector<int>& labelWidths, ContentSize* room);

class NumberValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    ~NumberValueEditor() override;
    void SetInt(std::int32_t value) override;
    void SetFloat(float value) override;
    std::int32_t GetInt() const override;
    float GetFloat() const override;
    void FocusInput() override;
    void CommitInput() override;
    bool IsValid() const override;
    ValueField& Number() const { return *field_; }

  protected:
    ContentSize BuildContent() override;

  private:
    std::unique_ptr<ValueField> field_;
};

class TextValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void FocusInput() override;
    bool IsValid() const override;
    platform::toolkit::WidgetEdit& Edit() const { return *edit_; }

  protected:
    ContentSize BuildContent() override;

  private:
    platform::toolkit::WidgetEdit* edit_ = nullptr;
};

class CheckValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    void SetInt(std::int32_t value) override;
    std::int32_t GetInt() const override;
    void FocusInput() override;
    bool IsValid() const override;
    platform::toolkit::WidgetCheckBox& Box() const { return *box_; }

  protected:
    ContentSize BuildContent() override;

  private:
    platform::toolkit::WidgetCheckBox* box_ = nullptr;
};

class ChoiceValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    void SetText(const std::string& text) override;
    void SetInt(std::int32_t value) override;
    std::string GetText() const override;
    std::int32_t GetInt() const override;
    void FocusInput() override;
    bool IsValid() const override;
    platform::toolkit::WidgetComboBox& Combo() const { return *combo_; }

  protected:
    ContentSize BuildContent() override;

  private:
    std::string StoredText(int row) const;

    platform::toolkit::WidgetComboBox* combo_ = nullptr;
    // The named value of each row; -1 the none row.
    std::vector<int> entries_;
};

class FlagsValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void FocusInput() override;
    bool IsValid() const override { return true; }
    int BoxCount() const { return static_cast<int>(boxes_.size()); }
    platform::toolkit::WidgetCheckBox& Box(int i) const { return *boxes_[static_cast<std::size_t>(i)].first; }

  protected:
    ContentSize BuildContent() override;

  private:
    // Each box with its named value.
    std::vector<std::pair<platform::toolkit::WidgetCheckBox*, int>> boxes_;
};

class ObjectValueEditor final : public ValueEditorDialog {
  public:
    using ValueEditorDialog::ValueEditorDialog;
    ~ObjectValueEditor() override;
    void SetRefCode(TypeCode code) override;
    TypeCode GetRefCode() const override;
    std::string GetText() const override;
    void FocusInput() override;
    void CommitInput() override { UpdateOkButton(); }
    bool IsValid() const override { return GetRefCode() != 0; }
    ObjectTypeList& Types() const { return *types_; }

  protected:
    ContentSize BuildContent() override;

  private:
    std::unique_ptr<ObjectTypeList> types_;
};

// The named values of a value type in the order the editors show them: sorted by their labels
// (empty labels last) when the type asks for it.
std::vector<int> OrderedNamedValues(const FieldMetaTable& meta, int valueType);

}  // namespace tessera
