/*
 * Edits a comma-separated field value as a list of entries, in one base class that owns the list
 * logic and small subclasses that know one entry type. SetText splits the value into entries_,
 * which is the real data; the list box only mirrors it by row number, and GetText joins it again.
 * Adding or editing opens an entry dialog made by the subclass, and its close callback reads the
 * result and stores it at the row kept in editing_. After each change the box, the selection and
 * the button states are brought back in line, in that order, because the buttons are judged from
 * the box.
 */
#include "editor/object_editor/list_value_editor.h"

#include <algorithm>

#include "base/text_utilities.h"
#include "editor/app/menu_builder.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/object_editor/input_dialogs.h"
#include "editor/object_editor/object_type_dialog.h"
#include "editor/object_editor/type_pickers.h"
#include "editor/object_editor/value_editor_kinds.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace names = object_data_names;

constexpr int kEntryText = 260;
constexpr int kDefaultTextEntryLimit = 32;
constexpr const char* kButtonKeys[5] = {"LIST_EDITOR_ADD", "LIST_EDITOR_EDIT", "LIST_EDITOR_REMOVE",
                                        "LIST_EDITOR_UP", "LIST_EDITOR_DOWN"};
struct ButtonPlace {
    int x, y, width;
};
// Both rows span the list box exactly, from 5 to 290: three buttons of 95 above, then two of 142
// with a gap of 1. The order must match kButtonKeys and the ids from kListAddId on.
constexpr ButtonPlace kButtonPlaces[5] = {
    {5, 200, 95}, {100, 200, 95}, {195, 200, 95}, {5, 220, 142}, {148, 220, 142}};

std::string Formatted(const char* key, const std::string& caption) {
    const std::string format = ResolveMenuText(key);
    // The caption is spliced in by hand, so a text without the mark is used unchanged. "Add %s"
    // with "Unit" has its mark at 4 and gives "Add Unit".
    const std::size_t mark = format.find("%s");
    return mark == std::string::npos ? format : format.substr(0, mark) + caption + format.substr(mark + 2);
}

std::string TableName(const ObjectDataTable* const table, const std::string& entry) {
    char text[kFieldTextSize] = {};
    if (table != nullptr) table->GetName(CodeFromString(entry.c_str()), text, sizeof text);
    // An entry that the table cannot name, or any entry when there is no table, is shown as its
    // raw code, so the row is never blank for it.
    return text[0] != '\0' ? std::string(text) : entry;
}

std::string CodeText(const TypeCode code) {
    char text[kTypeCodeTextSize];
    CodeToString(code, text);
    return text;
}

std::string TypeDisplayName(const int type) {
    std::string key = std::string("VALUE_TYPE_") + names::kValueTypeNames[type];
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ResolveMenuText(key.c_str());
}

// Entries are unit or item codes; the flag picks the caption, the name table and the mode of the
// type dialog together, so these must stay in step.
class ObjectListValueEditor final : public ListValueEditor {
  public:
    ObjectListValueEditor(const TypeCode field, const TypeCode objectCode, tk::WidgetWindow& owner,
                          const bool items)
        : ListValueEditor(field, objectCode, owner), items_(items) {}

  protected:
    std::string GetCaption() const override {
        return TypeDisplayName(items_ ? names::kItemByValueType : names::kUnitByValueType);
    }
    std::string FormatEntry(const std::string& entry) const override {
        return items_ ? TableName(GetItemDataTable(), entry) : TableName(GetUnitDataTable(), entry);
    }
    DialogBase* CreateEntryDialog(const std::string* entry) override {
        auto* const dialog = new ObjectTypeDialog(Window(), ObjectTypeDialog::kListOnly, false, items_);
        dialog->Window().SetTitle(
            ResolveMenuText(items_ ? "ITEM_LIST_ENTRY_TITLE" : "UNIT_LIST_ENTRY_TITLE"));
        // A new entry starts without a preset result; an existing one starts on its own code.
        if (entry != nullptr) dialog->SetResult(CodeFromString(entry->c_str()));
        PlaceWindowBeside(dialog->Window(), Window(), 1);
        return dialog;
    }
    bool ReadEntryDialog(std::string* entry) override {
        // The cast holds because the open dialog was made by CreateEntryDialog of this same class.
        // Each subclass must keep these two methods paired.
        const TypeCode code = static_cast<ObjectTypeDialog*>(EntryDialog())->GetResult();
        // False makes the close handler return 0, so the dialog stays open until something is
        // chosen.
        if (code == 0) return false;
        *entry = CodeText(code);
        return true;
    }

  private:
    bool items_;
};

// Entries are upgrade codes, chosen in an upgrade picker.
class UpgradeListValueEditor final : public ListValueEditor {
  public:
    using ListValueEditor::ListValueEditor;

  protected:
    std::string GetCaption() const override { return ResolveMenuText("UPGRADE_LIST_CAPTION"); }
    std::string FormatEntry(const std::string& entry) const override {
        const UpgradeDataTable* const table = GetUpgradeTypeDataTable();
        char text[kFieldTextSize] = {};
        // GetName of the upgrade table takes one more argument than the call in TableName, so the
        // fallback to the raw code is repeated here.
        if (table != nullptr) table->GetName(CodeFromString(entry.c_str()), 0, text, sizeof text);
        return text[0] != '\0' ? std::string(text) : entry;
    }
    DialogBase* CreateEntryDialog(const std::string* entry) override {
        auto* const dialog = new UpgradePickerDialog(Window());
        if (entry != nullptr) dialog->SelectUpgrade(CodeFromString(entry->c_str()));
        PlaceWindowBeside(dialog->Window(), Window(), 1);
        return dialog;
    }
    bool ReadEntryDialog(std::string* entry) override {
        const TypeCode code = static_cast<UpgradePickerDialog*>(EntryDialog())->GetSelectedCode();
        if (code == 0) return false;
        *entry = CodeText(code);
        return true;
    }
};

// Entries are ability codes; the flag separates hero abilities from the others in both the caption
// and the picker.
class AbilityListValueEditor final : public ListValueEditor {
  public:
    AbilityListValueEditor(const TypeCode field, const TypeCode objectCode, tk::WidgetWindow& owner,
                           const bool hero)
        : ListValueEditor(field, objectCode, owner), hero_(hero) {}

  protected:
    std::string GetCaption() const override {
        return ResolveMenuText(hero_ ? "HERO_ABILITY_LIST_CAPTION" : "ABILITY_LIST_CAPTION");
    }
    std::string FormatEntry(const std::string& entry) const override {
        return TableName(GetAbilityDataTable(), entry);
    }
    DialogBase* CreateEntryDialog(const std::string* entry) override {
        auto* const dialog = new AbilityPickerDialog(Window());
        dialog->List().SetIncludeAll(true);
        // The two switches are always opposite, so the picker is set to one category and never to
        // both. This is done before the current ability is selected.
        dialog->List().SetCategories(hero_, !hero_);
        if (entry != nullptr) dialog->SelectAbility(CodeFromString(entry->c_str()));
        PlaceWindowBeside(dialog->Window(), Window(), 1);
        return dialog;
    }
    bool ReadEntryDialog(std::string* entry) override {
        const TypeCode code = static_cast<AbilityPickerDialog*>(EntryDialog())->GetSelectedCode();
        if (code == 0) return false;
        *entry = CodeText(code);
        return true;
    }

  private:
    bool hero_;
};

// Entries are free texts, so they are shown as they are and typed rather than picked.
class TextListValueEditor final : public ListValueEditor {
  public:
    using ListValueEditor::ListValueEditor;

  protected:
    std::string GetCaption() const override { return TypeDisplayName(4); }
    std::string FormatEntry(const std::string& entry) const override { return entry; }
    DialogBase* CreateEntryDialog(const std::string* entry) override {
        // For this kind the field's maximum limits the length of one text, not the number of
        // entries; without a positive maximum the limit is 32.
        const int limit = Meta().GetMaxInt(Field(), ObjectCode());
        auto* const dialog = new TextInputDialog(
            Window(), nullptr, static_cast<std::size_t>(limit > 0 ? limit : kDefaultTextEntryLimit),
            entry != nullptr ? entry->c_str() : nullptr);
        // An empty text cannot be told from no entry in a comma list, so OK is greyed for it. That
        // is why ReadEntryDialog can accept whatever the dialog holds.
        dialog->SetAllowEmpty(false);
        // The text dialog shows itself in its constructor. It is hidden again because
        // OpenEntryDialog shows it once the close callback is installed.
        dialog->Window().Show(false);
        return dialog;
    }
    bool ReadEntryDialog(std::string* entry) override {
        *entry = static_cast<TextInputDialog*>(EntryDialog())->GetText();
        return true;
    }
};

}  // namespace

ValueEditorDialog* MakeListValueEditor(const TypeCode field, const TypeCode objectCode,
                                       tk::WidgetWindow& owner) {
    // The kind comes from the field's value type. Every kind without a case of its own gets the
    // text editor, so a new list kind needs a case here.
    switch (ValueEditorKindOf(GetFieldMetaTable()->GetValueType(field))) {
        case ValueEditorKind::kUnitList:
            return new ObjectListValueEditor(field, objectCode, owner, false);
        case ValueEditorKind::kItemList:
            return new ObjectListValueEditor(field, objectCode, owner, true);
        case ValueEditorKind::kUpgradeList:
            return new UpgradeListValueEditor(field, objectCode, owner);
        case ValueEditorKind::kAbilityList:
            return new AbilityListValueEditor(field, objectCode, owner, false);
        case ValueEditorKind::kHeroAbilityList:
            return new AbilityListValueEditor(field, objectCode, owner, true);
        default:
            return new TextListValueEditor(field, objectCode, owner);
    }
}

ListValueEditor::ListValueEditor(const TypeCode field, const TypeCode objectCode, tk::WidgetWindow& owner)
    : ValueEditorDialog(field, objectCode, owner) {
    // A text list has no entry limit, since its field maximum is already used as the length of
    // each text. For the code lists the maximum counts entries.
    maximum_ = ValueEditorKindOf(ValueType()) == ValueEditorKind::kTextList
                   ? 0
                   : Meta().GetMaxInt(field, objectCode);
}

ListValueEditor::~ListValueEditor() {
    // The entry dialog must not call back into an editor that is gone.
    if (entryDialog_ != nullptr) {
        // The member is cleared before the dialog is ended, so nothing run by EndDialog finds it
        // through this editor.
        DialogBase* const dialog = entryDialog_;
        entryDialog_ = nullptr;
        dialog->SetCloseCallback(nullptr);
        dialog->EndDialog();
    }
}

// Calls the virtual GetCaption, so it must not run from a base class constructor, where the
// subclass part does not exist yet.
ContentSize ListValueEditor::BuildContent() {
    list_ = Window().Create<tk::WidgetListBox>(kValueInputId, 0u);
    list_->SetPosition(5, 22);
    list_->SetSize(285, 178);
    const std::string caption = GetCaption();
    for (int i = 0; i < 5; ++i) {
        // Ids run on from kListAddId in the order of the tables, and Button depends on it to find
        // a button by its id.
        auto* const button = Window().Create<tk::WidgetButton>(kListAddId + i, 0u);
        button->SetPosition(kButtonPlaces[i].x, kButtonPlaces[i].y);
        button->SetSize(kButtonPlaces[i].width, 20);
        button->SetText(Formatted(kButtonKeys[i], caption));
        buttons_.push_back(button);
    }
    // Needs the list and all five buttons to exist.
    UpdateButtons();
    return {300, 298};
}

tk::WidgetButton& ListValueEditor::Button(const int id) const {
    // Ids 13 to 17 map to indexes 0 to 4; any other id would read outside the vector.
    return *buttons_[static_cast<std::size_t>(id - kListAddId)];
}

void ListValueEditor::SetText(const std::string& text) {
    // Entries are cleared first so that the old value does not remain in front of the new one.
    entries_.clear();
    SplitCommaList(text.c_str(), entries_);
    ShowEntries();
    UpdateButtons();
}

std::string ListValueEditor::GetText() const {
    std::string text;
    for (const std::string& entry : entries_) {
        if (!text.empty()) text += ',';
        text += entry;
    }
    // The joined text is held to kFieldTextSize - 1 characters, which leaves room for the
    // terminator in a field text buffer.
    return text.substr(0, kFieldTextSize - 1);
}

void ListValueEditor::FocusInput() {
    list_->SetFocus();
}

void ListValueEditor::UpdateButtons() {
    // The selected row is -1 when nothing is selected. With three rows, row 0 greys "up" and row 2
    // greys "down".
    const int s = list_->GetValue();
    const int n = list_->Count();
    Button(kListEditId).SetEnabled(s != -1);
    Button(kListRemoveId).SetEnabled(s != -1);
    Button(kListUpId).SetEnabled(s > 0);
    // The test for -1 is needed here, because -1 is also less than n - 1 when the list has rows.
    Button(kListDownId).SetEnabled(s != -1 && s < n - 1);
    // A maximum below 1 means no limit; otherwise adding stops once the box holds that many rows.
    Button(kListAddId).SetEnabled(maximum_ < 1 || n < maximum_);
}

void ListValueEditor::SelectRow(const int row) {
    list_->SetValue(row);
}

void ListValueEditor::ShowEntries() {
    // The box has no insert or replace: it is filled again, row i always showing entry i.
    list_->Clear();
    for (const std::string& each : entries_) list_->AddItem(FormatEntry(each));
}

void ListValueEditor::AddEntry() {
    // The add button is the only way in, and it is greyed at the maximum.
    if (maximum_ >= 1 && list_->Count() >= maximum_) return;
    // -1 tells the close handler to insert a new entry instead of replacing one.
    editing_ = -1;
    OpenEntryDialog(nullptr);
}

void ListValueEditor::EditEntry() {
    const int s = list_->GetValue();
    if (s == -1) return;
    // The row is remembered now, since the selection may move while the dialog is open.
    editing_ = s;
    OpenEntryDialog(&entries_[static_cast<std::size_t>(s)]);
}

void ListValueEditor::OpenEntryDialog(const std::string* const entry) {
    // One entry dialog at a time: while one is open, another request opens nothing.
    if (entryDialog_ != nullptr) return;
    entryDialog_ = CreateEntryDialog(entry);
    if (entryDialog_ == nullptr) return;
    // The callback is set before the dialog is shown, so no close by the user can be missed.
    entryDialog_->SetCloseCallback([this](const int accepted) { return OnEntryDialogClosed(accepted); });
    entryDialog_->Window().Show(true);
}

int ListValueEditor::OnEntryDialogClosed(const int accepted) {
    // On cancel the entries stay as they are and only the record of the open dialog is dropped.
    if (accepted == 0) {
        entryDialog_ = nullptr;
        editing_ = -1;
        return 1;
    }
    std::string entry;
    // Read while entryDialog_ is still set, because the subclass reaches its dialog through it.
    // When there is no choice, nothing has been changed yet and the dialog can go on.
    if (!ReadEntryDialog(&entry)) return 0;
    entry = entry.substr(0, kEntryText - 1);
    if (editing_ == -1) {
        // A new entry goes below the selected row: with row 1 selected it becomes row 2. With no
        // selection, -1 + 1 puts it at the front.
        const int p = list_->GetValue() + 1;
        entries_.insert(entries_.begin() + p, entry);
        ShowEntries();
        SelectRow(p);
    } else {
        entries_[static_cast<std::size_t>(editing_)] = entry;
        // Filling the box again loses the selection, so it is set afterwards.
        ShowEntries();
        SelectRow(editing_);
    }
    UpdateButtons();
    entryDialog_ = nullptr;
    editing_ = -1;
    return 1;
}

void ListValueEditor::RemoveEntry() {
    const int s = list_->GetValue();
    if (s == -1) return;
    entries_.erase(entries_.begin() + s);
    list_->RemoveItem(s);
    // The next entry moves into the selected row. Removing row 2 of three selects row 1, and
    // removing the only entry gives -1, no selection.
    SelectRow(std::min(s, list_->Count() - 1));
    UpdateButtons();
}

void ListValueEditor::MoveEntryUp() {
    const int s = list_->GetValue();
    // Covers both no selection (-1) and the first row (0), neither of which has a row above to
    // swap with.
    if (s < 1) return;
    std::swap(entries_[static_cast<std::size_t>(s)], entries_[static_cast<std::size_t>(s - 1)]);
    ShowEntries();
    // The selection follows the moved entry, so pressing the button again moves the same one
    // further.
    SelectRow(s - 1);
    UpdateButtons();
}

void ListValueEditor::MoveEntryDown() {
    const int s = list_->GetValue();
    // The last row has nothing below it: with three rows, s = 2 gives 3 >= 3 and stops.
    if (s == -1 || s + 1 >= list_->Count()) return;
    std::swap(entries_[static_cast<std::size_t>(s)], entries_[static_cast<std::size_t>(s + 1)]);
    ShowEntries();
    SelectRow(s + 1);
    UpdateButtons();
}

int ListValueEditor::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind == tk::kEventClick) {
        switch (event.controlId) {
            case kListAddId:
                AddEntry();
                break;
            case kListEditId:
                EditEntry();
                break;
            case kListRemoveId:
                RemoveEntry();
                break;
            case kListUpId:
                MoveEntryUp();
                break;
            case kListDownId:
                MoveEntryDown();
                break;
            default:
                break;
        }
    } else if (event.controlId == kValueInputId) {
        // Activating a row does the same as the edit button.
        if (event.kind == tk::kEventItemActivated) EditEntry();
        // A new selection changes which of the buttons make sense.
        if (event.kind == tk::kEventChanged) UpdateButtons();
    }
    // The base class gets every event too, including the ones handled above.
    return ValueEditorDialog::OnControlEvent(event);
}

}  // namespace tessera
