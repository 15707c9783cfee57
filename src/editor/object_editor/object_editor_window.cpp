/*
 * Builds a module window with a tree of object types on the left, a splitter, and a list of the
 * marked type's fields on the right. Marking a tree node sets the current code, which refills the
 * list; opening a row starts a value editor, and its close callback writes to the map's object
 * store. Readers ask that store first and fall back to the field table, so an edited value hides
 * the standard one. A written value then recolours its row and tree item, is committed, and is
 * announced through the main window if there is one. The standard part of the tree is built once
 * in the constructor, while the custom part is rebuilt when the workspace changes.
 */
#include "editor/object_editor/object_editor_window.h"

#include <algorithm>
#include <array>

#include "base/editor_support/editor_preferences.h"
#include "base/text_utilities.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/menu_builder.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/object_change_list.h"
#include "editor/object_editor/custom_object_dialog.h"
#include "editor/object_editor/object_tree_listing.h"
#include "editor/object_editor/value_editor_dialog.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = object_editor_commands;

// OnEvent tells the three controls apart by these ids, so they must stay distinct.
constexpr int kTreeId = 11;
constexpr int kListId = 12;
constexpr int kSplitterId = 13;
// Height taken off the top of the client area for the toolbar. Layout and both placement methods
// must use the same value.
constexpr int kToolbarBand = 28;
// The two minimums bound the splitter: its range runs from kTreeMinimum to the client width less
// kRightMinimum.
constexpr int kTreeMinimum = 20;
constexpr int kRightMinimum = 25;
constexpr int kDefaultTreeWidth = 250;
constexpr int kDefaultNameColumn = 200;
constexpr int kFolderIcon = 0;
constexpr int kObjectIcon = 1;
// Group items carry no code.
constexpr std::intptr_t kNoCode = 0;

constexpr const char* kSep = kMenuSeparator;
constexpr MenuEntry kFileEntries[] = {
    {"MENU_SAVE_MAP", 27},
    {"MENU_TEST_MAP", 32},
    {kSep, 0},
    {"MENU_OBJECT_IMPORT", cmd::kImport},
    {"MENU_OBJECT_EXPORT", cmd::kExport},
    {kSep, 0},
    {"MENU_HIDE_WINDOW", 213},
};
constexpr MenuEntry kEditEntries[] = {
    {"MENU_OBJECT_CREATE", cmd::kCreateCustom},  {"MENU_OBJECT_RENAME", cmd::kRenameCustom},
    {"MENU_OBJECT_DELETE", cmd::kDeleteCustom},  {kSep, 0},
    {"MENU_OBJECT_EDIT_FIELD", cmd::kEditField}, {"MENU_OBJECT_RESET_FIELD", cmd::kResetField},
    {"MENU_OBJECT_RESET", cmd::kResetObject},    {"MENU_OBJECT_RESET_ALL", cmd::kResetAll},
};
constexpr MenuEntry kModuleEntries[] = {
    {"MENU_MAIN_WINDOW", 207}, {"MENU_OBJECT_EDITOR", 208}, {"MENU_TRIGGER_EDITOR", 209},
    {"MENU_NOTES", 210},       {"MENU_SOUND_EDITOR", 211},  {"MENU_CONTENTS", 212},
};
constexpr std::array kMenuRows{
    MenuRow{"MENU_FILE", -1, kFileEntries},
    MenuRow{"MENU_EDIT", -1, kEditEntries},
    MenuRow{"MENU_MODULE", -1, kModuleEntries},
    MenuRow{"MENU_WINDOW", -1, {}},
};
constexpr ToolbarEntry kToolbar[] = {
    {"MENU_SAVE_MAP", 27},
    {kSep, 0},
    {"MENU_OBJECT_CREATE", cmd::kCreateCustom},
    {"MENU_OBJECT_DELETE", cmd::kDeleteCustom},
    {"MENU_OBJECT_RESET", cmd::kResetObject},
    {kSep, 0},
    {"MENU_OBJECT_IMPORT", cmd::kImport},
    {"MENU_OBJECT_EXPORT", cmd::kExport},
    {"MENU_OBJECT_EDITOR", 208},
};
constexpr MenuEntry kTreeMenu[] = {
    {"MENU_OBJECT_CREATE", cmd::kCreateCustom}, {"MENU_OBJECT_RENAME", cmd::kRenameCustom},
    {"MENU_OBJECT_DELETE", cmd::kDeleteCustom}, {kSep, 0},
    {"MENU_OBJECT_RESET", cmd::kResetObject},
};
constexpr MenuEntry kListMenu[] = {
    {"MENU_OBJECT_EDIT_FIELD", cmd::kEditField},
    {"MENU_OBJECT_RESET_FIELD", cmd::kResetField},
};
// Indexed by the group number that is also passed to ListStandardUnits and ListCustomUnits, so the
// order of the keys decides which heading the listed types appear under.
constexpr const char* kGroupKeys[kRaceGroupCount] = {"OBJECT_EDITOR_GROUP_0", "OBJECT_EDITOR_GROUP_1",
                                                     "OBJECT_EDITOR_GROUP_2", "OBJECT_EDITOR_GROUP_3",
                                                     "OBJECT_EDITOR_GROUP_4", "OBJECT_EDITOR_GROUP_5"};
// Indexed by kind in the same way as kGroupKeys is by group; reordering the keys would put types
// under the wrong heading.
constexpr const char* kKindKeys[kUnitKindCount] = {"OBJECT_EDITOR_KIND_UNITS", "OBJECT_EDITOR_KIND_BUILDINGS",
                                                   "OBJECT_EDITOR_KIND_HEROES", "OBJECT_EDITOR_KIND_SPECIAL"};

std::string Text(const char* key) {
    return ResolveMenuText(key);
}

std::unique_ptr<tk::WidgetMenu> PopupMenu(const InputDispatcher& dispatcher,
                                          const std::span<const MenuEntry> entries) {
    auto menu = std::make_unique<tk::WidgetMenu>();
    for (const MenuEntry& entry : entries) AddMenuItem(*menu, -1, entry.text, entry.command, dispatcher);
    return menu;
}

// Returns the field's sort group or its display name. The buffer starts zeroed, so a lookup that
// writes nothing yields an empty string.
std::string Field(const FieldMetaTable& meta, const TypeCode field, const bool sortGroup) {
    char text[kFieldTextSize] = {};
    if (sortGroup) {
        meta.GetSortGroup(field, text, sizeof text);
    } else {
        meta.GetDisplayName(field, text, sizeof text);
    }
    return text;
}

}  // namespace

// The tree minimum is applied last and so wins when both limits can't be met. In a client width of
// 800, a wanted 790 becomes 775 and a wanted 5 becomes 20; in a width of 30, a wanted 250 is first
// cut to 5, then raised to 20.
int ClampObjectTreeWidth(const int wanted, const int clientWidth) {
    return std::max(std::min(wanted, clientWidth - kRightMinimum), kTreeMinimum);
}

// Lists what an import touched, from the codes before and after it. Codes changed before stay
// listed even if the new data no longer changes them, since their shown values may differ now.
// With old changed A, B, old custom X, Y, new changed B, C and new custom X, the result is changed
// A, B, C, X and removed Y.
ObjectChangeList MakeImportChangeList(const std::vector<TypeCode>& oldChanged,
                                      const std::vector<TypeCode>& oldCustom,
                                      const std::vector<TypeCode>& newChanged,
                                      const std::vector<TypeCode>& newCustom) {
    ObjectChangeList list;
    list.changed = oldChanged;
    const auto listed = [&list](const TypeCode code) {
        return std::find(list.changed.begin(), list.changed.end(), code) != list.changed.end();
    };
    for (const TypeCode code : newChanged) {
        if (!listed(code)) list.changed.push_back(code);
    }
    list.changed.insert(list.changed.end(), newCustom.begin(), newCustom.end());
    // Must follow the insertion of the new custom codes: a custom type present both before and
    // after is then found in the list and is not reported as removed.
    for (const TypeCode code : oldCustom) {
        if (!listed(code)) list.removed.push_back(code);
    }
    return list;
}

// Creates the controls first, then restores the placement, and only then lays out and fills the
// standard tree. The custom tree isn't built here; it comes with OnWorkspaceChanged.
ObjectEditorWindow::ObjectEditorWindow(InputDispatcher& dispatcher) : ModuleWindow(dispatcher) {
    tk::WidgetWindow& w = Window();
    meta_ = GetFieldMetaTable();
    w.SetTitle(Text("OBJECT_EDITOR_TITLE"));
    BuildMenus(kMenuRows, {});
    CreateToolbar(kToolbar);
    tree_ = w.Create<tk::WidgetTreeView>(kTreeId, 0u);
    tree_->SetContextMenu(PopupMenu(dispatcher, kTreeMenu));
    splitter_ = w.Create<tk::WidgetSplitter>(kSplitterId, 0u);
    list_ = w.Create<tk::WidgetListView>(kListId, 0u);
    list_->SetContextMenu(PopupMenu(dispatcher, kListMenu));
    treeWidth_ = GetEditorPrefInt(kObjectEditorTreeWidthPref, false);
    // A stored width of zero or less counts as not set, so 0 gives 250. The name column below
    // follows the same rule.
    if (treeWidth_ <= 0) treeWidth_ = kDefaultTreeWidth;
    int nameColumn = GetEditorPrefInt(kObjectEditorNameColumnPref, false);
    if (nameColumn <= 0) nameColumn = kDefaultNameColumn;
    list_->AddColumn(Text("OBJECT_EDITOR_COLUMN_FIELD"), nameColumn);
    list_->AddColumn(Text("OBJECT_EDITOR_COLUMN_VALUE"), kDefaultNameColumn);
    SetPlacementWindow(kObjectEditorPlacementSlot, this);
    RestoreWindowPlacement(kObjectEditorPlacementSlot);
    // Until this is set, Layout and OnEvent return at once, so events raised while the controls
    // are created or the placement is restored can't reach half-built state.
    ready_ = true;
    Layout();
    BuildStandardTree();
}

ObjectEditorWindow::~ObjectEditorWindow() {
    CloseDialogs();
    // Another window may have taken the slot since, so it is cleared only while it still points
    // here.
    if (GetPlacementWindow(kObjectEditorPlacementSlot) == this)
        SetPlacementWindow(kObjectEditorPlacementSlot, nullptr);
}

void ObjectEditorWindow::CloseDialogs() {
    // Their close callbacks must not reach a window or store that is going.
    if (valueEditor_ != nullptr) {
        // The member is cleared before EndDialog runs, so code reached from there sees no open
        // editor. Dropping both callbacks first also means that closing this way stores no value.
        ValueEditorDialog* const dialog = valueEditor_;
        valueEditor_ = nullptr;
        dialog->SetCloseCallback(nullptr);
        dialog->SetAuxCallback(nullptr);
        dialog->EndDialog();
    }
    if (customDialog_ != nullptr) {
        CustomObjectDialog* const dialog = customDialog_;
        customDialog_ = nullptr;
        dialog->SetCloseCallback(nullptr);
        dialog->SetAuxCallback(nullptr);
        dialog->EndDialog();
    }
}

MapDocument* ObjectEditorWindow::Document() const {
    EditorWorkspace* const workspace = Workspace();
    return workspace != nullptr ? workspace->GetDocument() : nullptr;
}

// Looked up on each call and not kept, so it follows a change of document. Null without a
// workspace or document, which callers must check.
ObjectModStore* ObjectEditorWindow::Store() const {
    MapDocument* const document = Document();
    return document != nullptr ? &document->ObjectChanges().Store() : nullptr;
}

void ObjectEditorWindow::BindStore() {
    // The main window attaches the current map's changes; a window bound on its own does it too.
    if (MapDocument* const document = Document()) document->ObjectChanges().AttachToTables();
}

void ObjectEditorWindow::CommitStore() {
    MapDocument* const document = Document();
    if (document == nullptr) return;
    document->ObjectChanges().Commit();
    if (Main() != nullptr) Main()->UpdateTitle();
}

bool ObjectEditorWindow::TreeFocused() const {
    return Window().FocusedControl() == tree_;
}

bool ObjectEditorWindow::ListFocused() const {
    return Window().FocusedControl() == list_;
}

// Answer 0 is the first button, so only that one counts as yes.
bool ObjectEditorWindow::Ask(const char* const key) const {
    return tk::GetToolkit().ShowMessageBox(1, Text(key), Text("OBJECT_EDITOR_TITLE")) == 0;
}

// --- the tree -----------------------------------------------------------------------------------

void ObjectEditorWindow::ClearPart(TreePart& part) {
    if (part.root != tk::kNoNode) tree_->Delete(part.root);
    // The reset also forgets the recorded group, kind and object nodes, which would otherwise
    // refer to items of the deleted branch.
    part = TreePart{};
}

// The code is stored as the node's data, where GetSelectedCode reads it back, and recorded in the
// part so that it can be found by code. The node is inserted with an empty text because labelling
// needs the finished node.
void ObjectEditorWindow::InsertObject(TreePart& part, const tk::TreeNode parent, const TypeCode code) {
    const tk::TreeNode node =
        tree_->Insert(parent, tk::kInsertLast, "", kObjectIcon, static_cast<std::intptr_t>(code));
    part.objects.emplace_back(code, node);
    LabelTreeItem(code, node);
}

// Group headings are added even when they have no types, or when the unit table is absent; kind
// headings appear only above at least one type. Redraw and the wait cursor are switched around the
// whole fill and must be restored together at its end.
void ObjectEditorWindow::BuildStandardTree() {
    tk::GetToolkit().SetWaitCursor(true);
    tree_->SetRedraw(false);
    ClearPart(standard_);
    standard_.root =
        tree_->Insert(tk::kNoNode, tk::kInsertFirst, Text("OBJECT_EDITOR_STANDARD"), kFolderIcon, kNoCode);
    const UnitDataTable* const units = GetUnitDataTable();
    for (int group = 0; group < kRaceGroupCount; ++group) {
        const tk::TreeNode groupNode =
            tree_->Insert(standard_.root, tk::kInsertLast, Text(kGroupKeys[group]), kFolderIcon, kNoCode);
        standard_.groups[group] = groupNode;
        for (int kind = 0; kind < kUnitKindCount && units != nullptr; ++kind) {
            const std::vector<TypeCode> codes = ListStandardUnits(*units, group, kind);
            // Keeps the kinds map free of empty headings, which the choice of the first marked
            // type below builds on.
            if (codes.empty()) continue;
            const tk::TreeNode kindNode =
                tree_->Insert(groupNode, tk::kInsertLast, Text(kKindKeys[kind]), kFolderIcon, kNoCode);
            standard_.kinds[{group, kind}] = kindNode;
            for (const TypeCode code : codes) InsertObject(standard_, kindNode, code);
        }
    }
    standard_.itemsGroup =
        tree_->Insert(standard_.root, tk::kInsertLast, Text("OBJECT_EDITOR_ITEMS"), kFolderIcon, kNoCode);
    if (const ItemDataTable* const items = GetItemDataTable()) {
        for (const TypeCode code : ListStandardItems(*items))
            InsertObject(standard_, standard_.itemsGroup, code);
    }
    ExpandPart(standard_);
    tree_->SetRedraw(true);
    tk::GetToolkit().SetWaitCursor(false);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the object editor lists %zu standard types",
                                standard_.objects.size());
    // The first kind of the first group opens with its first type marked.
    if (!standard_.kinds.empty()) {
        const tk::TreeNode first = standard_.kinds.begin()->second;
        tree_->Expand(first, true);
        if (!tree_->Children(first).empty()) {
            tree_->Select(tree_->Children(first).front());
            ShowSelectedObject(false);
        }
    }
}

// Replaces the whole custom branch, so node handles taken from it earlier are void afterwards.
// Without a store the old branch is still removed and nothing is put in its place. With one, the
// root heading is inserted even if there are no custom types.
void ObjectEditorWindow::BuildCustomTree() {
    tree_->SetRedraw(false);
    ClearPart(custom_);
    if (Store() == nullptr) {
        // Redraw was switched off above, so the early exit has to switch it on again.
        tree_->SetRedraw(true);
        return;
    }
    custom_.root =
        tree_->Insert(tk::kNoNode, tk::kInsertLast, Text("OBJECT_EDITOR_CUSTOM"), kFolderIcon, kNoCode);
    const UnitDataTable* const units = GetUnitDataTable();
    for (int group = 0; group < kRaceGroupCount && units != nullptr; ++group) {
        for (int kind = 0; kind < kUnitKindCount; ++kind) {
            const std::vector<TypeCode> codes = ListCustomUnits(Store(), *units, group, kind);
            if (codes.empty()) continue;
            // A group shows only once it has a custom type.
            if (custom_.groups.count(group) == 0) {
                custom_.groups[group] = tree_->Insert(custom_.root, tk::kInsertLast, Text(kGroupKeys[group]),
                                                      kFolderIcon, kNoCode);
            }
            const tk::TreeNode kindNode = tree_->Insert(custom_.groups[group], tk::kInsertLast,
                                                        Text(kKindKeys[kind]), kFolderIcon, kNoCode);
            custom_.kinds[{group, kind}] = kindNode;
            for (const TypeCode code : codes) InsertObject(custom_, kindNode, code);
        }
    }
    const std::vector<TypeCode> items = ListCustomItems(Store());
    if (!items.empty()) {
        custom_.itemsGroup =
            tree_->Insert(custom_.root, tk::kInsertLast, Text("OBJECT_EDITOR_ITEMS"), kFolderIcon, kNoCode);
        for (const TypeCode code : items) InsertObject(custom_, custom_.itemsGroup, code);
    }
    ExpandPart(custom_);
    tree_->SetRedraw(true);
}

// Opens the root and the group headings only; kind headings and the items heading are left as they
// were inserted. A part without a root, such as a cleared one, is skipped.
void ObjectEditorWindow::ExpandPart(const TreePart& part) {
    if (part.root == tk::kNoNode) return;
    tree_->Expand(part.root, true);
    for (const auto& [group, node] : part.groups) tree_->Expand(node, true);
}

// The item table is asked first, and any code it doesn't know is looked up as a unit. With neither
// table the label becomes empty. The colour is refreshed too, so relabelling is enough after a
// change of data.
void ObjectEditorWindow::LabelTreeItem(const TypeCode code, const tk::TreeNode node) {
    char name[kFieldTextSize] = {};
    const ItemDataTable* const items = GetItemDataTable();
    if (items != nullptr && items->HasType(code, true)) {
        items->GetName(code, name, sizeof name);
    } else if (const UnitDataTable* const units = GetUnitDataTable()) {
        units->GetName(code, name, sizeof name);
    }
    tree_->SetNodeText(node, name);
    ColourTreeItem(code, node);
}

// Colour 0 is set for a type without modifications, which undoes the mark once its last
// modification is gone.
void ObjectEditorWindow::ColourTreeItem(const TypeCode code, const tk::TreeNode node) {
    const bool changed = Store() != nullptr && Store()->HasAnyMod(code);
    tree_->SetLabelColor(node, changed ? kChangedObjectColor : 0);
}

void ObjectEditorWindow::RelabelPart(const TreePart& part) {
    for (const auto& [code, node] : part.objects) LabelTreeItem(code, node);
}

void ObjectEditorWindow::RecolourPart(const TreePart& part) {
    for (const auto& [code, node] : part.objects) ColourTreeItem(code, node);
}

// A code without a tree node, for example one whose type was removed, is passed over.
void ObjectEditorWindow::RelabelCode(const TypeCode code) {
    const tk::TreeNode node = FindTreeItem(code);
    if (node != tk::kNoNode) LabelTreeItem(code, node);
}

// Searches the custom part before the standard one and skips recorded nodes that the tree no
// longer has. Returns kNoNode when nothing matches.
tk::TreeNode ObjectEditorWindow::FindTreeItem(const TypeCode code) const {
    for (const TreePart* const part : {&custom_, &standard_}) {
        for (const auto& [listed, node] : part->objects) {
            if (listed == code && tree_->Exists(node)) return node;
        }
    }
    return tk::kNoNode;
}

// Returns 0 both when no node is marked and when a heading is, because headings carry kNoCode.
// Callers can't tell the two apart and treat both as no object.
TypeCode ObjectEditorWindow::GetSelectedCode() const {
    const tk::TreeNode node = tree_->CurrentNode();
    return node != tk::kNoNode ? static_cast<TypeCode>(tree_->NodeData(node)) : 0;
}

// Expands every ancestor before selecting, so the node isn't hidden inside a closed heading. An
// unknown code leaves the selection as it is.
void ObjectEditorWindow::SelectCode(const TypeCode code) {
    const tk::TreeNode node = FindTreeItem(code);
    if (node == tk::kNoNode) return;
    for (tk::TreeNode parent = tree_->Parent(node); parent != tk::kNoNode; parent = tree_->Parent(parent))
        tree_->Expand(parent, true);
    tree_->Select(node);
    ShowSelectedObject(false);
}

// Does nothing if the code is already shown, so a direct call and the tree's own change event for
// one selection fill the list once. Pass force when the data may have changed under the same code.
void ObjectEditorWindow::ShowSelectedObject(const bool force) {
    const TypeCode code = GetSelectedCode();
    if (code == current_ && !force) return;
    // Must be set before the list is filled: the value getters behind each row read current_, not
    // the code passed to FillFieldList.
    current_ = code;
    FillFieldList(code);
    RecolourMarkedItem();
}

void ObjectEditorWindow::RecolourMarkedItem() {
    const tk::TreeNode node = tree_->CurrentNode();
    // Headings have no type behind them and keep their colour.
    if (node != tk::kNoNode && tree_->NodeData(node) != kNoCode)
        ColourTreeItem(static_cast<TypeCode>(tree_->NodeData(node)), node);
}

bool ObjectEditorWindow::HasObjectData() const {
    return Store() != nullptr && (Store()->GetChangedCount() > 0 || Store()->GetCustomCount() > 0);
}

// Refreshes everything after the data was replaced as a whole. Standard types keep their nodes and
// get new labels, while the custom branch is built anew.
void ObjectEditorWindow::Rebuild() {
    // Taken by code before the rebuild, since the marked node may be in the custom branch that is
    // about to be deleted.
    const TypeCode marked = GetSelectedCode();
    tk::GetToolkit().SetWaitCursor(true);
    RelabelPart(standard_);
    BuildCustomTree();
    if (marked != 0 && FindTreeItem(marked) != tk::kNoNode) {
        tree_->Select(FindTreeItem(marked));
    } else if (FindTreeItem(marked) == tk::kNoNode) {
        // Reached when the marked type is gone, or when a heading or nothing was marked; the
        // selection is then cleared.
        tree_->Select(tk::kNoNode);
    }
    // Forced because the same code may now have other values.
    ShowSelectedObject(true);
    tk::GetToolkit().SetWaitCursor(false);
}

// The order matters. Dialogs close first, so an edit begun on the former map can't be stored in
// the new one. The store is then attached to the tables before Rebuild reads names from them.
void ObjectEditorWindow::OnWorkspaceChanged(EditorWorkspace*) {
    CloseDialogs();
    BindStore();
    Rebuild();
    tree_->SetFocus();
}

void ObjectEditorWindow::OnShown() {
    RelabelPart(standard_);
    RelabelPart(custom_);
}

// Only updates labels and colours of nodes that exist; it neither adds nor removes nodes.
void ObjectEditorWindow::OnObjectDataChanged(const ObjectChangeList& changes) {
    for (const TypeCode code : changes.changed) RelabelCode(code);
}

void ObjectEditorWindow::NotifyCodeChanged(const TypeCode code) {
    ObjectChangeList changes;
    changes.changed.push_back(code);
    Notify(changes);
}

// Commits before telling others, so that listeners find the change already in the document.
// Without a main window, this window handles the notice itself.
void ObjectEditorWindow::Notify(const ObjectChangeList& changes) {
    CommitStore();
    if (Main() != nullptr) {
        Main()->NotifyObjectDataChanged(changes);
    } else {
        OnObjectDataChanged(changes);
    }
}

// --- the field list -----------------------------------------------------------------------------

std::int32_t ObjectEditorWindow::GetIntValue(const TypeCode field) const {
    // A modification in the store wins over the field table. The same order holds in the other
    // getters; with neither source the result is 0.
    if (Store() != nullptr && Store()->HasMod(current_, field, true))
        return Store()->GetIntField(current_, field);
    return meta_ != nullptr ? meta_->GetIntValue(field, current_) : 0;
}

float ObjectEditorWindow::GetFloatValue(const TypeCode field) const {
    if (Store() != nullptr && Store()->HasMod(current_, field, true))
        return Store()->GetFloatField(current_, field);
    return meta_ != nullptr ? meta_->GetFloatValue(field, current_) : 0.0f;
}

// Narrows to float, so the formatting and the value editor handle this kind of value the same way
// as plain floats.
float ObjectEditorWindow::GetRealValue(const TypeCode field) const {
    if (Store() != nullptr && Store()->HasMod(current_, field, true))
        return static_cast<float>(Store()->GetRealField(current_, field));
    return meta_ != nullptr ? static_cast<float>(meta_->GetRealValue(field, current_)) : 0.0f;
}

std::string ObjectEditorWindow::GetStringValue(const TypeCode field) const {
    char text[kFieldTextSize] = {};
    if (Store() != nullptr && Store()->HasMod(current_, field, true)) {
        Store()->GetStringField(current_, field, text, sizeof text);
    } else if (meta_ != nullptr) {
        meta_->GetStringValue(field, current_, text, sizeof text);
    }
    return text;
}

// Falls back to the current object's own code when the field has no modification.
TypeCode ObjectEditorWindow::GetRefCode(const TypeCode field) const {
    if (Store() != nullptr && Store()->HasMod(current_, field, true))
        return Store()->GetModCode(current_, field);
    return current_;
}

// Without a store nothing can have been modified, so each field counts as unchanged. Decides the
// row colour in ShowFieldRow.
bool ObjectEditorWindow::IsFieldUnchanged(const TypeCode field) const {
    return Store() == nullptr || !Store()->HasMod(current_, field, false);
}

void ObjectEditorWindow::FillFieldList(const TypeCode code) {
    // Remembered before the rows go, so that the next object opens on the same field. It is
    // overwritten only by a real selection: going from a unit to a heading and on to another unit
    // still brings the field back.
    if (const TypeCode selected = SelectedField(); selected != 0) keptField_ = selected;
    list_->SetRedraw(false);
    list_->DeleteAllRows();
    fields_.clear();
    const UnitDataTable* const units = GetUnitDataTable();
    const ItemDataTable* const items = GetItemDataTable();
    // A heading or a missing table leaves the list empty, with redraw switched on again.
    if (code == 0 || meta_ == nullptr || units == nullptr || items == nullptr) {
        list_->SetRedraw(true);
        return;
    }
    // Item is decided first and rules out the other classes. A plain unit is whatever is none of
    // the three; a code that is both hero and building has to pass both tests.
    const bool isItem = items->HasType(code, true);
    const bool hero = !isItem && IsHeroCode(code);
    const bool building = !isItem && units->IsBuilding(code);
    const bool plainUnit = !isItem && !hero && !building;
    const TypeCode base = Store() != nullptr ? Store()->GetBaseCode(code) : code;
    for (int row = 0; row < meta_->GetRowCount(); ++row) {
        const TypeCode field = meta_->GetCodeAt(row);
        if (field == 0) continue;
        bool applies = true;
        if (isItem && !meta_->AppliesToItems(field)) applies = false;
        if (building && !meta_->AppliesToBuildings(field)) applies = false;
        if (hero && !meta_->AppliesToHeroes(field)) applies = false;
        // A field that fails its class test can still be let in if it lists this very code. For a
        // plain unit, a field that doesn't apply to units is shown only when ListsCode says so;
        // one that applies to units skips that check.
        if (!applies || (plainUnit && !meta_->AppliesToUnits(field))) applies = meta_->ListsCode(field, code);
        // The row is looked up by the base code, so a custom type is tested through the type it is
        // based on.
        if (applies && meta_->SourceHasRow(field, base)) fields_.push_back(field);
    }
    // Orders by sort group, then by display name within the group. Being stable, it leaves fields
    // that tie on both in the order of the field table.
    std::stable_sort(fields_.begin(), fields_.end(), [this](const TypeCode a, const TypeCode b) {
        const int byGroup =
            CompareTextEmptyLast(Field(*meta_, a, true).c_str(), Field(*meta_, b, true).c_str(), true);
        if (byGroup != 0) return byGroup < 0;
        return CompareTextEmptyLast(Field(*meta_, a, false).c_str(), Field(*meta_, b, false).c_str(), true) <
               0;
    });
    // Rows are added in the order of fields_, so a row number is also an index into it.
    // ShowFieldRow and SelectedField depend on this, and the list must not be sorted on its own.
    for (std::size_t row = 0; row < fields_.size(); ++row) {
        list_->AddRow({Field(*meta_, fields_[row], false), ""}, static_cast<std::intptr_t>(fields_[row]));
        ShowFieldRow(static_cast<int>(row));
    }
    list_->SetRedraw(true);
    // If the new object lacks the kept field, no row is selected, but keptField_ stays for the
    // next object.
    SelectField(keptField_);
}

void ObjectEditorWindow::ShowFieldRow(const int row) {
    // A row of -1, which stands for no selection, ends here, so RefreshSelectedRow needs no check
    // of its own.
    if (row < 0 || row >= static_cast<int>(fields_.size()) || meta_ == nullptr) return;
    const TypeCode field = fields_[static_cast<std::size_t>(row)];
    char text[kFieldTextSize] = {};
    // Kind 0 is an integer, 1 a float, 2 a real and the rest text. EditSelectedField and
    // OnValueEditorClosed switch on the same numbers, so a new kind has to be added in all three.
    switch (FieldMetaTable::GetValueKind(meta_->GetValueType(field))) {
        case 0:
            meta_->FormatIntValue(field, GetIntValue(field), text, sizeof text);
            break;
        case 1:
            FieldMetaTable::FormatFloatValue(field, GetFloatValue(field), text, sizeof text);
            break;
        case 2:
            FieldMetaTable::FormatFloatValue(field, GetRealValue(field), text, sizeof text);
            break;
        default:
            meta_->FormatValueText(field, GetStringValue(field).c_str(), GetRefCode(field), text,
                                   sizeof text);
            break;
    }
    list_->SetCell(row, 1, text);
    list_->SetRowColor(row, IsFieldUnchanged(field) ? 0 : kChangedObjectColor);
}

void ObjectEditorWindow::RefreshSelectedRow() {
    ShowFieldRow(list_->SelectedRow());
}

// A field of 0, or one not listed for this object, clears the selection.
void ObjectEditorWindow::SelectField(const TypeCode field) {
    const auto found = std::find(fields_.begin(), fields_.end(), field);
    if (field == 0 || found == fields_.end()) {
        list_->SetSelectedRow(-1);
        return;
    }
    const int row = static_cast<int>(found - fields_.begin());
    list_->SetSelectedRow(row);
    list_->SetFocusRow(row);
    list_->EnsureVisible(row);
}

TypeCode ObjectEditorWindow::SelectedField() const {
    const int row = list_->SelectedRow();
    return row >= 0 && row < static_cast<int>(fields_.size()) ? fields_[static_cast<std::size_t>(row)] : 0;
}

// Opens the editor for the selected row and returns at once; the result arrives later in
// OnValueEditorClosed. A second call while an editor is open does nothing.
void ObjectEditorWindow::EditSelectedField() {
    if (Workspace() == nullptr || valueEditor_ != nullptr || SelectedField() == 0 || meta_ == nullptr) return;
    editedField_ = SelectedField();
    valueEditor_ = ValueEditorDialog::Create(editedField_, current_, Window());
    if (valueEditor_ == nullptr) return;
    // Both callbacks hold this window's pointer, which is why CloseDialogs removes them before the
    // window goes.
    valueEditor_->SetCloseCallback([this](const int accepted) {
        OnValueEditorClosed(accepted);
        return 1;
    });
    valueEditor_->SetAuxCallback([this] {
        list_->SetFocus();
        UpdateMenuState();
    });
    // The editor gets the effective value, modified or standard, before it is shown.
    switch (FieldMetaTable::GetValueKind(meta_->GetValueType(editedField_))) {
        case 0:
            valueEditor_->SetInt(GetIntValue(editedField_));
            break;
        case 1:
            valueEditor_->SetFloat(GetFloatValue(editedField_));
            break;
        case 2:
            valueEditor_->SetFloat(GetRealValue(editedField_));
            break;
        default:
            valueEditor_->SetText(GetStringValue(editedField_));
            break;
    }
    valueEditor_->SetRefCode(GetRefCode(editedField_));
    valueEditor_->Window().Show(true);
    valueEditor_->FocusInput();
}

// Runs for accepting and cancelling alike; with accepted 0 the members are reset and nothing is
// stored.
void ObjectEditorWindow::OnValueEditorClosed(const int accepted) {
    ValueEditorDialog* const editor = valueEditor_;
    const TypeCode field = editedField_;
    // Cleared before anything is stored or announced, so that CloseDialogs, if reached from the
    // notice, doesn't end this dialog a second time.
    valueEditor_ = nullptr;
    editedField_ = 0;
    if (accepted == 0 || editor == nullptr || Store() == nullptr || meta_ == nullptr) return;
    const TypeCode code = current_;
    switch (FieldMetaTable::GetValueKind(meta_->GetValueType(field))) {
        case 0:
            Store()->SetIntField(code, field, editor->GetInt());
            break;
        case 1:
            Store()->SetFloatField(code, field, editor->GetFloat());
            break;
        case 2:
            Store()->SetRealField(code, field, editor->GetFloat());
            break;
        default:
            // Cut to one less than the buffer size, leaving room for the terminator when
            // GetStringValue reads the text back into a buffer of kFieldTextSize.
            Store()->SetStringField(code, field, editor->GetText().substr(0, kFieldTextSize - 1).c_str());
            break;
    }
    Store()->SetModCode(code, field, editor->GetRefCode());
    // Row and tree item are redrawn from the store, so this has to come after the writes above.
    RefreshSelectedRow();
    RecolourMarkedItem();
    NotifyCodeChanged(code);
}

// --- layout and events --------------------------------------------------------------------------

void ObjectEditorWindow::Layout() {
    if (!ready_ || Toolbar() == nullptr) return;
    const tk::WidgetWindow& w = Window();
    const int width = w.ClientWidth();
    const int height = w.ClientHeight() - kToolbarBand;
    // The wanted width stays as the user left it; a window too narrow for it shows less.
    const int treeWidth = ClampObjectTreeWidth(treeWidth_, width);
    // The range is set before the value, so the new position is judged against the current window
    // width.
    splitter_->SetRange(kTreeMinimum, width - kRightMinimum);
    splitter_->SetValue(treeWidth);
    LayoutTreeSplitterList(*tree_, *splitter_, *list_, kToolbarBand, treeWidth, width, height);
    LayoutToolbar();
}

int ObjectEditorWindow::OnEvent(const tk::WidgetEvent& event) {
    if (!ready_) return 0;
    if (event.controlId == kTreeId && event.kind == tk::kEventChanged) ShowSelectedObject(false);
    if (event.controlId == kListId && event.kind == tk::kEventItemActivated) EditSelectedField();
    if (event.controlId == kSplitterId && event.kind == tk::kEventChanged) {
        // Only a moved splitter changes and saves the wanted width. Narrowing the window shows
        // less without touching it, so widening brings the tree back to its former size.
        treeWidth_ = ClampObjectTreeWidth(event.value, Window().ClientWidth());
        SetEditorPrefInt(kObjectEditorTreeWidthPref, treeWidth_);
        Layout();
    }
    // Once the window is ready, the base class gets the event too, including those handled above.
    return ModuleWindow::OnEvent(event);
}

WindowPlacement ObjectEditorWindow::GetPlacement() const {
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

// Counterpart of GetPlacement; both pass the same toolbar band, so a saved placement is restored
// by the measure it was taken with.
void ObjectEditorWindow::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

}  // namespace tessera
