#pragma once
// The value editors of the list value types: a comma-separated text of unit, item, upgrade or
// ability codes, or of free texts. A list box shows the entries by name; five buttons add, edit,
// remove and move them. Each entry is edited in a dialog of its own beside the editor (an object
// type dialog, an upgrade or ability picker, a text input dialog).

#include <string>
#include <vector>

#include "editor/object_editor/value_editor_dialog.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetListBox;
}  // namespace platform::toolkit

inline constexpr int kListAddId = 13;
inline constexpr int kListEditId = 14;
inline constexpr int kListRemoveId = 15;
inline constexpr int kListUpId = 16;
inline constexpr int kListDownId = 17;

// A new list editor of the field's list type.
ValueEditorDialog* MakeListValueEditor(TypeCode field, TypeCode objectCode,
                                       platform::toolkit::WidgetWindow& owner);

class ListValueEditor : public ValueEditorDialog {
  public:
    ListValueEditor(TypeCode field, TypeCode objectCode, platform::toolkit::WidgetWindow& owner);
    ~ListValueEditor() override;

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    bool IsValid() const override { return true; }
    void FocusInput() override;

    void AddEntry();
    void EditEntry();
    void RemoveEntry();
    void MoveEntryUp();
    void MoveEntryDown();
    void UpdateButtons();
    // The open entry dialog's close: accepted without a choice keeps it open (0).
    int OnEntryDialogClosed(int accepted);

    const std::vector<std::string>& Entries() const { return entries_; }
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    platform::toolkit::WidgetButton& Button(int id) const;
    DialogBase* EntryDialog() const { return entryDialog_; }
    // 0 or less: no limit.
    int MaximumEntries() const { return maximum_; }

  protected:
    ContentSize BuildContent() override;
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;

    // The kind of one entry, for the button texts.
    virtual std::string GetCaption() const = 0;
    virtual std::string FormatEntry(const std::string& entry) const = 0;
    // A new hidden dialog editing the entry (null: a new one).
    virtual DialogBase* CreateEntryDialog(const std::string* entry) = 0;
    // False when the dialog holds no choice.
    virtual bool ReadEntryDialog(std::string* entry) = 0;

  private:
    void OpenEntryDialog(const std::string* entry);
    void ShowEntries();
    void SelectRow(int row);

    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<platform::toolkit::WidgetButton*> buttons_;
    int maximum_ = 0;
    DialogBase* entryDialog_ = nullptr;
    int editing_ = -1;
    std::vector<std::string> entries_;
};

}  // namespace tessera
