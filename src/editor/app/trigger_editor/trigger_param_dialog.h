#pragma once
// The dialog that gives one parameter of a trigger item its value. Each source that the
// parameter's type allows has a row led by a radio button: a preset of the type, a variable of the
// map's triggers, a call of a function that returns the type (shown as its own sentence, whose
// links open nested dialogs for the call's values) or a literal value typed in (the value row of
// the class CreateTriggerParamDialog picks from the type). OK is enabled only while the checked row
// holds a complete value; the opener reads GetSource, GetValue and, for a call, FunctionItem in its
// close callback. Without a trigger set (an initial value of a variable) only presets and values
// are offered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/app/dialog_base.h"
#include "editor/app/trigger_editor/trigger_map_pick.h"
#include "editor/app/trigger_editor/trigger_undo_sink.h"

namespace tessera {

namespace platform::toolkit {
class WidgetComboBox;
class WidgetEdit;
class WidgetRadioButton;
class WidgetStatic;
}  // namespace platform::toolkit

class TriggerFunctionSentence;
class TriggerItem;
class TriggerSet;
class TriggerVariablesDialog;
class ValueField;

// The colours of a parameter's link: red while it has no value, blue once it has one.
inline constexpr std::uint32_t kUnsetLinkColour = 0xffff0000u;
inline constexpr std::uint32_t kSetLinkColour = 0xff0000ffu;
// Every parameter link's second colour, shown under the pointer.
inline constexpr std::uint32_t kLinkSecondColour = 0xffff00ffu;
inline constexpr std::uint32_t LinkColour(bool set) {
    return set ? kSetLinkColour : kUnsetLinkColour;
}

class TriggerDataTable;
// Whether variables can be made of the table's type n: its first number. (The second says whether
// the type is listed among the presets of a type-name parameter.)
bool IsVariableType(const TriggerDataTable& table, int n);

// The opener's options.
inline constexpr std::uint32_t kParamInEvent = 0x1;
inline constexpr std::uint32_t kParamMapString = 0x2;

// The pick kind of a type whose values are objects picked in the map (0 unit, 1 item, 2
// destructable, 3 region, 4 camera), -1 for any other type.
int PickKindOfType(std::string_view typeName);

enum TriggerParamRow : int { kPresetRow = 0, kVariableRow = 1, kFunctionRow = 2, kValueRow = 3 };
inline constexpr int kParamRowCount = 4;
inline constexpr int kParamSourceRadioId = 12;
inline constexpr int kParamPresetComboId = 16;
inline constexpr int kParamVariableComboId = 17;
inline constexpr int kParamPickButtonId = 18;
inline constexpr int kParamVariablesButtonId = 19;
inline constexpr int kParamFunctionComboId = 20;
inline constexpr int kParamSentenceIdBase = 21;
inline constexpr int kParamValueFirstId = 61;
inline constexpr int kParamValueSecondId = 62;
inline constexpr int kParamDialogMinWidth = 450;
inline constexpr int kParamDialogWidthPref = 32;
inline constexpr int kParamDialogHeightPref = 33;

class TriggerParamDialog : public DialogBase {
  public:
    TriggerParamDialog(std::string_view typeName, platform::toolkit::WidgetWindow& owner, TriggerSet* set,
                       std::uint32_t options);
    ~TriggerParamDialog() override;

    // Creates the rows, sizes the window and checks the default source (the last row).
    void BuildRows();
    // The first row whose radio button is checked, -1 when none.
    int GetSource() const;
    bool HasRows() const;
    // Checks the row's button (the last existing row for -1, or when only one row exists).
    void SelectSource(int row, bool withFocus);
    bool IsValid() const;
    // The chosen row's value text: a preset's script value, a variable's name, the typed value.
    std::string GetValue();
    void SetValue(int source, std::string_view text);
    // Shows a copy of a call (a parameter whose source is the function row); null drops the call.
    void SetFunctionItem(const TriggerItem* item);
    // The call the function row holds, null without the row.
    const TriggerItem* FunctionItem() const { return functionItem_.get(); }

    // Where the variables window's changes go as one undo step; passed on to the call's sentence.
    void SetUndoSink(TriggerUndoSink sink);
    // The variables window over the set's variables (nothing without a set); its OK applies the
    // changes, refills the variable row and selects it.
    void EditVariables();
    TriggerVariablesDialog* VariablesDialog() const { return variablesDialog_; }
    platform::toolkit::WidgetButton* VariablesButton() const { return variablesButton_; }
    // How a pick in the map starts and is read; passed on to the call's sentence.
    void SetMapPick(TriggerMapPick pick);
    // Button 18: the main window's pick of the type's kind.
    void StartPick();
    // A click in the map ended: the dialog that took the picked object (this one or one opened
    // from its call), null when the object is not of this dialog's kind. The object's generated
    // variable is added when missing and chosen in the variable row.
    TriggerParamDialog* TakePick();
    int PickKind() const { return pickKind_; }
    platform::toolkit::WidgetButton* PickButton() const { return pickButton_; }
    // A variable of the set was renamed elsewhere: the variable row and the call follow.
    void RenameVariable(std::string_view oldName, std::string_view newName);
    // The map's object data changed: lists of types are filled again.
    virtual void RefreshLists(std::uint32_t word);
    // True while a newly chosen source's control takes the focus: its lists' selection reports
    // are not choices then.
    bool ChangingSource() const { return changingSource_; }

    // The limits the trigger data gives the parameter (rows without limits ignore them).
    virtual void SetMinimum(float /*minimum*/) {}
    virtual void SetMaximum(float /*maximum*/) {}

    const std::string& TypeName() const { return typeName_; }
    std::int32_t TypeKind() const { return kind_; }
    platform::toolkit::WidgetRadioButton* SourceButton(int row) const { return radios_[row]; }
    platform::toolkit::WidgetComboBox* PresetCombo() const { return presets_; }
    platform::toolkit::WidgetComboBox* VariableCombo() const { return variables_; }
    platform::toolkit::WidgetComboBox* FunctionCombo() const { return functions_; }
    TriggerFunctionSentence* Sentence() const { return sentence_.get(); }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    TriggerSet* Set() const { return set_; }
    std::uint32_t Options() const { return options_; }

    // The value row, supplied by the classes of the literal kinds.
    virtual bool HasValueRow() const { return false; }
    // Answers the y below the row.
    virtual int BuildValueRow(int y) { return y; }
    virtual void FocusValueRow() {}
    virtual bool IsValueValid() const { return false; }
    virtual std::string GetValueText() { return {}; }
    virtual void SetValueText(std::string_view /*text*/) {}
    virtual void LayoutValueRow(int /*y*/) {}

    void UpdateOk();

  private:
    int BuildPresetRow(int y);
    int BuildVariableRow(int y);
    int BuildFunctionRow(int y);
    void FillVariables();
    // The call takes the chosen entry's function with its default values.
    void OnFunctionChosen();
    void ShowFunctionItem();
    void OnSourceChanged(bool withFocus);
    void Layout();

    std::string typeName_;
    std::int32_t kind_ = -1;
    int typeIndex_ = -1;
    TriggerSet* set_ = nullptr;
    std::uint32_t options_ = 0;
    platform::toolkit::WidgetRadioButton* radios_[kParamRowCount] = {};
    int rowTops_[kParamRowCount] = {};
    platform::toolkit::WidgetComboBox* presets_ = nullptr;
    platform::toolkit::WidgetComboBox* variables_ = nullptr;
    platform::toolkit::WidgetButton* variablesButton_ = nullptr;
    platform::toolkit::WidgetButton* pickButton_ = nullptr;
    int pickKind_ = -1;
    TriggerMapPick mapPick_;
    // Set when a pick or the variables window filled the variable row: the next activation
    // gives OK the focus.
    bool picked_ = false;
    // Owns itself; cleared when it is gone.
    TriggerVariablesDialog* variablesDialog_ = nullptr;
    TriggerUndoSink undoSink_;
    bool changingSource_ = false;
    platform::toolkit::WidgetComboBox* functions_ = nullptr;
    std::unique_ptr<TriggerItem> functionItem_;
    std::unique_ptr<TriggerFunctionSentence> sentence_;
    int sentenceTop_ = 0;
    // The type (kind 16) or preset index behind each preset entry, the variable index behind each
    // variable entry.
    std::vector<int> presetList_;
    std::vector<int> variableList_;
    // The call list's entry behind each function entry.
    std::vector<int> functionList_;
    int source_ = -1;
    bool constructing_ = true;
    bool storeSize_ = false;
    int valueRowHeight_ = 0;
};

// A whole number; SetMinimum and SetMaximum truncate toward zero.
class TriggerIntegerParamDialog : public TriggerParamDialog {
  public:
    using TriggerParamDialog::TriggerParamDialog;
    ~TriggerIntegerParamDialog() override;
    void SetMinimum(float minimum) override;
    void SetMaximum(float maximum) override;
    ValueField& Field() const { return *field_; }
    const std::string& LimitsText() const;

  protected:
    explicit TriggerIntegerParamDialog(bool real, std::string_view typeName,
                                       platform::toolkit::WidgetWindow& owner, TriggerSet* set,
                                       std::uint32_t options);
    bool HasValueRow() const override { return true; }
    int BuildValueRow(int y) override;
    void FocusValueRow() override;
    bool IsValueValid() const override;
    std::string GetValueText() override;
    void SetValueText(std::string_view text) override;
    void LayoutValueRow(int y) override;

  private:
    void UpdateLimits();
    std::string FormatLimit(float value) const;

    bool real_ = false;
    std::unique_ptr<ValueField> field_;
    platform::toolkit::WidgetStatic* limits_ = nullptr;
    bool hasMinimum_ = false;
    bool hasMaximum_ = false;
    float minimum_ = 0.0f;
    float maximum_ = 0.0f;
};

// A real number, limits kept as they are.
class TriggerRealParamDialog final : public TriggerIntegerParamDialog {
  public:
    TriggerRealParamDialog(std::string_view typeName, platform::toolkit::WidgetWindow& owner, TriggerSet* set,
                           std::uint32_t options)
        : TriggerIntegerParamDialog(true, typeName, owner, set, options) {}
};

// True or false; a value that is neither literal shows false.
class TriggerBooleanParamDialog final : public TriggerParamDialog {
  public:
    using TriggerParamDialog::TriggerParamDialog;
    platform::toolkit::WidgetRadioButton* TrueButton() const { return true_; }
    platform::toolkit::WidgetRadioButton* FalseButton() const { return false_; }

  protected:
    bool HasValueRow() const override { return true; }
    int BuildValueRow(int y) override;
    void FocusValueRow() override;
    bool IsValueValid() const override;
    std::string GetValueText() override;
    void SetValueText(std::string_view text) override;
    void LayoutValueRow(int y) override;

  private:
    platform::toolkit::WidgetRadioButton* true_ = nullptr;
    platform::toolkit::WidgetRadioButton* false_ = nullptr;
};

// A text. In map-string mode (the option, with a trigger set that has map strings) the edit holds
// several lines and the value is a reference to the map string that keeps the text.
class TriggerStringParamDialog final : public TriggerParamDialog {
  public:
    using TriggerParamDialog::TriggerParamDialog;
    platform::toolkit::WidgetEdit* Edit() const { return edit_; }
    bool InMapStringMode() const;

  protected:
    bool HasValueRow() const override { return true; }
    int BuildValueRow(int y) override;
    void FocusValueRow() override;
    bool IsValueValid() const override { return true; }
    std::string GetValueText() override;
    void SetValueText(std::string_view text) override;
    void LayoutValueRow(int y) override;

  private:
    // A new edit of the mode, showing the text (cut to one line outside map-string mode).
    void CreateEdit(std::string kept);

    int rowTop_ = 0;
    platform::toolkit::WidgetEdit* edit_ = nullptr;
    std::int32_t stringId_ = -1;
};

// The class of the type's kind with its rows built, hidden; the opener owns it as any dialog.
TriggerParamDialog* CreateTriggerParamDialog(std::string_view typeName,
                                             platform::toolkit::WidgetWindow& owner, TriggerSet* set,
                                             std::uint32_t options);

}  // namespace tessera
