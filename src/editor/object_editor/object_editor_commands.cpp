// The object editor's commands: custom types made, renamed and deleted, changes reset by field,
// object or map, and the change file imported and exported; and their state in the menus.
#include <algorithm>
#include <string>

#include "editor/app/menu_builder.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/object_change_list.h"
#include "editor/object_editor/custom_object_dialog.h"
#include "editor/object_editor/object_editor_window.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = object_editor_commands;

constexpr const char* kChangeExtension = object_data_names::kChangeFileExtension;

// Copies the codes out, so the list outlasts a later clear or load of the store.
std::vector<TypeCode> ChangedCodes(const ObjectModStore& store) {
    std::vector<TypeCode> codes;
    for (int i = 0; i < store.GetChangedCount(); ++i) codes.push_back(store.GetChangedCodeAt(i));
    return codes;
}

std::vector<TypeCode> CustomCodes(const ObjectModStore& store) {
    std::vector<TypeCode> codes;
    // Count and lookup get the same -1, so the index runs over the same set in both.
    for (int i = 0; i < store.CountCustom(-1); ++i) codes.push_back(store.GetCustomCodeAt(i, -1));
    return codes;
}

tk::FileDialogAsk ChangeFileAsk(const bool save) {
    tk::FileDialogAsk ask;
    ask.save = save;
    ask.title = ResolveMenuText(save ? "OBJECT_EDITOR_EXPORT_TITLE" : "OBJECT_EDITOR_IMPORT_TITLE");
    ask.filters.emplace_back(ResolveMenuText("OBJECT_EDITOR_CHANGE_FILES"),
                             std::string("*") + kChangeExtension);
    // The filter uses the whole extension after the star, while the default extension leaves out
    // its first character.
    ask.defaultExtension = kChangeExtension + 1;
    return ask;
}

// The store reads and writes a change file by its name without the extension.
std::string WithoutExtension(const std::string& path) {
    const std::size_t length = std::string(kChangeExtension).size();
    // The path must be longer than the extension, so a path that is nothing but the extension
    // stays whole. With an extension of four characters, a matching path of ten keeps its first
    // six.
    if (path.size() > length && path.compare(path.size() - length, length, kChangeExtension) == 0)
        return path.substr(0, path.size() - length);
    return path;
}

}  // namespace

CommandState ObjectEditorWindow::GetCommandState(const std::int32_t command) const {
    if (command == cmd::kOwnWindow) return {true, true, true};
    // The commands answered here are taken as one range from kCreateCustom to kResetField. A new
    // command needs a number inside it, or the question goes to the base class.
    if (command < cmd::kCreateCustom || command > cmd::kResetField)
        return ModuleWindow::GetCommandState(command);
    // Without a store none of these commands can act, and the cases below use the store without
    // testing it again.
    if (Store() == nullptr) return {false, false, true};
    const TypeCode marked = GetSelectedCode();
    switch (command) {
        case cmd::kCreateCustom:
        case cmd::kImport:
            return {true, false, true};
        case cmd::kRenameCustom:
        case cmd::kDeleteCustom:
            // Renaming and deleting apply to the object marked in the tree, so the tree must have
            // the focus and the object must be a custom one.
            return {TreeFocused() && marked != 0 && Store()->IsCustomCode(marked), false, true};
        case cmd::kResetObject:
            return {marked != 0 && Store()->HasAnyMod(marked), false, true};
        case cmd::kResetAll:
            return {Store()->GetChangedCount() > 0, false, true};
        case cmd::kExport:
            return {HasObjectData(), false, true};
        default:
            // Commands without a case above, kResetField among them, act on a field and need a
            // selected row in the focused field list.
            return {ListFocused() && list_->SelectedRow() >= 0, false, true};
    }
}

// True means that the command is known here, even if its method then declined to act, for example
// after a cancelled question. The undo action is left unnamed, so nothing is recorded in it.
bool ObjectEditorWindow::HandleModuleCommand(const std::int32_t command, const InputRecord*,
                                             CompoundUndoAction&) {
    switch (command) {
        case cmd::kCreateCustom:
            CreateCustomObject();
            return true;
        case cmd::kRenameCustom:
            RenameCustomObject();
            return true;
        case cmd::kDeleteCustom:
            DeleteCustomObject();
            return true;
        case cmd::kResetObject:
            ResetSelectedObject();
            return true;
        case cmd::kResetAll:
            ResetAllObjects();
            return true;
        case cmd::kImport:
            ImportObjectData();
            return true;
        case cmd::kExport:
            ExportObjectData();
            return true;
        case cmd::kEditField:
            EditSelectedField();
            return true;
        case cmd::kResetField:
            ResetSelectedField();
            return true;
        default:
            return false;
    }
}

void ObjectEditorWindow::ResetSelectedField() {
    const TypeCode field = SelectedField();
    if (field == 0 || Store() == nullptr) return;
    // Only an existing change is removed, but the row, the tree colour and the listeners are
    // refreshed either way.
    if (Store()->HasMod(current_, field, true)) Store()->RemoveMod(current_, field);
    RefreshSelectedRow();
    RecolourMarkedItem();
    NotifyCodeChanged(current_);
}

void ObjectEditorWindow::ResetSelectedObject() {
    const TypeCode code = GetSelectedCode();
    // The question comes last in the condition, so the user is asked only when there is an object
    // to reset.
    if (code == 0 || Store() == nullptr || !Ask("OBJECT_EDITOR_RESET_QUESTION")) return;
    Store()->ResetObject(code);
    ShowSelectedObject(true);
    NotifyCodeChanged(code);
}

void ObjectEditorWindow::ResetAllObjects() {
    if (Store() == nullptr || !Ask("OBJECT_EDITOR_RESET_ALL_QUESTION")) return;
    ObjectChangeList changes;
    // The codes are taken before the store is cleared; afterwards it could no longer say which
    // objects the listeners must update.
    changes.changed = ChangedCodes(*Store());
    Store()->ClearChanged();
    FillFieldList(current_);
    // Every object may have lost its changed state, so both parts of the tree are coloured again,
    // not just the marked item.
    RecolourPart(standard_);
    RecolourPart(custom_);
    Notify(changes);
}

void ObjectEditorWindow::CreateCustomObject() {
    // A set pointer means that the dialog is already open; the close handler sets it back to null.
    if (customDialog_ != nullptr) return;
    customDialog_ = new CustomObjectDialog(Window());
    // Returns 1 even if no object could be added, so the dialog closes after every OK or cancel.
    customDialog_->SetCloseCallback([this](const int accepted) {
        OnCustomObjectDialogClosed(accepted);
        return 1;
    });
    customDialog_->SetAuxCallback([this] {
        tree_->SetFocus();
        UpdateMenuState();
    });
    const TypeCode marked = GetSelectedCode();
    if (marked != 0 && Store() != nullptr) {
        // The dialog proposes the base of the marked object rather than the object itself, so
        // marking a custom type suggests the type it was made from.
        const TypeCode base = Store()->GetBaseCode(marked);
        customDialog_->SetBaseCode(base);
        char name[kFieldTextSize] = {};
        const ItemDataTable* const items = GetItemDataTable();
        // The item table is asked first, and a code it does not have is looked up as a unit. If
        // neither table exists the proposed name is empty.
        if (items != nullptr && items->HasType(base, false)) {
            items->GetName(base, name, sizeof name);
        } else if (const UnitDataTable* const units = GetUnitDataTable()) {
            units->GetName(base, name, sizeof name);
        }
        customDialog_->SetName(name);
    }
    customDialog_->Window().Show(true);
    customDialog_->FocusName();
}

void ObjectEditorWindow::OnCustomObjectDialogClosed(const int accepted) {
    CustomObjectDialog* const dialog = customDialog_;
    // Cleared on every path, so the dialog can be opened again; the local pointer keeps it
    // reachable for reading the base and the name.
    customDialog_ = nullptr;
    if (accepted == 0 || dialog == nullptr) return;
    const TypeCode code = AddCustomObject(dialog->GetBaseCode(), dialog->GetName());
    if (code != 0) SelectCode(code);
}

// Returns the new code, or 0 when there is no store, no base or no room. The caller selects the
// new object only for a code other than 0.
TypeCode ObjectEditorWindow::AddCustomObject(const TypeCode base, const std::string& name) {
    if (Store() == nullptr || base == 0) return 0;
    const TypeCode code = Store()->AddCustom(base);
    // A full store adds nothing and leaves the tree as it is.
    if (code == 0) return 0;
    // The name is set before the tree is built again and the listeners are told, so both find the
    // new type already named. It is cut to leave room for the terminator.
    Store()->SetStringField(code, kNameField, name.substr(0, kFieldTextSize - 1).c_str());
    BuildCustomTree();
    NotifyCodeChanged(code);
    return code;
}

// Renaming is an edit of the name field: its row is selected and the usual field editor opens on
// it.
void ObjectEditorWindow::RenameCustomObject() {
    if (GetSelectedCode() == 0) return;
    SelectField(kNameField);
    // If the name row could not be selected, another field may still be the selected one, and it
    // must not be edited instead.
    if (SelectedField() == kNameField) EditSelectedField();
}

// All questions come before the first change, so declining leaves units, store and tree untouched.
// Then the placed units go, then the type, then its tree item, and the listeners hear of it last.
void ObjectEditorWindow::DeleteCustomObject() {
    const TypeCode code = GetSelectedCode();
    MapDocument* const document = Document();
    if (code == 0 || Store() == nullptr || document == nullptr || !Store()->IsCustomCode(code)) return;
    // Placed units of the type go with it, when the user agrees.
    UnitLayer& units = document->Units();
    int placed = 0;
    for (std::int32_t i = 0; i < units.Count(); ++i) placed += units.At(i).key.code == code ? 1 : 0;
    if (placed > 0) {
        const std::string question = ResolveMenuText(placed == 1 ? "OBJECT_EDITOR_REMOVE_PLACED_ONE"
                                                                 : "OBJECT_EDITOR_REMOVE_PLACED_SEVERAL");
        const std::size_t mark = question.find("%d");
        // The count replaces the mark: "Remove %d units?" with three placed becomes "Remove 3
        // units?". A text without the mark is shown unchanged.
        const std::string text =
            mark == std::string::npos
                ? question
                : question.substr(0, mark) + std::to_string(placed) + question.substr(mark + 2);
        // Only the answer 0 goes on; any other answer ends the command.
        if (tk::GetToolkit().ShowMessageBox(1, text, ResolveMenuText("OBJECT_EDITOR_TITLE")) != 0) return;
        // Runs backwards so that a removal does not shift the units still to be checked. Going
        // forwards, removing unit 1 could move unit 2 into its place and skip it.
        for (std::int32_t i = units.Count() - 1; i >= 0; --i) {
            if (units.At(i).key.code == code) units.RemoveAt(i);
        }
        units.SetModified(true);
    }
    Store()->RemoveCustom(code);
    // Redrawing stays off until the tree and the node maps agree again.
    tree_->SetRedraw(false);
    // The item goes with every group above it that it alone fills; the custom root stays.
    tk::TreeNode doomed = tree_->CurrentNode();
    // Climbs while the node is its parent's only child. If the parent has one child and the
    // grandparent three, the parent is deleted and the grandparent keeps two.
    for (;;) {
        const tk::TreeNode parent = tree_->Parent(doomed);
        if (parent == tk::kNoNode || parent == custom_.root || tree_->ChildCount(parent) > 1) break;
        doomed = parent;
    }
    tree_->Delete(doomed);
    // The maps hold tree nodes, and those of the deleted branch no longer exist. This has to
    // follow the delete, since it asks the tree which nodes are left.
    std::erase_if(custom_.objects, [this](const auto& entry) { return !tree_->Exists(entry.second); });
    std::erase_if(custom_.kinds, [this](const auto& entry) { return !tree_->Exists(entry.second); });
    std::erase_if(custom_.groups, [this](const auto& entry) { return !tree_->Exists(entry.second); });
    if (custom_.itemsGroup != tk::kNoNode && !tree_->Exists(custom_.itemsGroup))
        custom_.itemsGroup = tk::kNoNode;
    tree_->SetRedraw(true);
    ShowSelectedObject(true);
    ObjectChangeList changes;
    // Reported as removed, not changed, because the code no longer stands for a type in the store.
    changes.removed.push_back(code);
    Notify(changes);
}

void ObjectEditorWindow::ImportObjectData() {
    if (Store() == nullptr) return;
    // An import replaces the present changes, so the question is asked only when there are some.
    if (HasObjectData() && !Ask("OBJECT_EDITOR_REPLACE_QUESTION")) return;
    std::string path;
    if (!tk::GetToolkit().ShowFileDialog(ChangeFileAsk(false), &path) || path.empty()) return;
    // Both lists must be taken before the load, which overwrites the store they are compared with.
    const std::vector<TypeCode> oldChanged = ChangedCodes(*Store());
    const std::vector<TypeCode> oldCustom = CustomCodes(*Store());
    // A file that does not read leaves the store as it was.
    if (Store()->Load(WithoutExtension(path).c_str()) == 0) {
        tk::GetToolkit().ShowMessageBox(0, ResolveMenuText("OBJECT_EDITOR_IMPORT_FAILED") + "\n" + path,
                                        ResolveMenuText("OBJECT_EDITOR_TITLE"));
        return;
    }
    // Old and new codes go in together, so objects that only the former data touched can be
    // reported as well.
    const ObjectChangeList changes =
        MakeImportChangeList(oldChanged, oldCustom, ChangedCodes(*Store()), CustomCodes(*Store()));
    // The window is rebuilt from the new store before other listeners react to the change.
    Rebuild();
    Notify(changes);
}

void ObjectEditorWindow::ExportObjectData() {
    if (Store() == nullptr) return;
    std::string path;
    if (!tk::GetToolkit().ShowFileDialog(ChangeFileAsk(true), &path) || path.empty()) return;
    // A result of 0 means that the file was not written; the user is told with the path as chosen,
    // extension included.
    if (Store()->Save(WithoutExtension(path).c_str()) == 0) {
        tk::GetToolkit().ShowMessageBox(0, ResolveMenuText("OBJECT_EDITOR_EXPORT_FAILED") + "\n" + path,
                                        ResolveMenuText("OBJECT_EDITOR_TITLE"));
    }
}

}  // namespace tessera
