#pragma once
// The object editor: a module window that lists every unit and item type of the current map in a
// tree (the standard types of the data tables, then the map's custom types, by race group and
// kind), shows the fields of the marked type with their values, and edits them in value editor
// dialogs. Edits go into the map's change store and back into the map's change file part, and each
// is announced to the rest of the editor. A type with a change, and a field changed on its own,
// show in the changed colour. Its edits make no undo step. The tree's width is editor preference
// 21 and the name column's 22; the window keeps its place in placement slot 4.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "editor/app/module_window.h"
#include "editor/app/window_placement.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

namespace platform::toolkit {
class WidgetListView;
class WidgetSplitter;
}  // namespace platform::toolkit

class CustomObjectDialog;
class FieldMetaTable;
class MapDocument;
class ObjectModStore;
class ValueEditorDialog;
struct ObjectChangeList;

namespace object_editor_commands {
inline constexpr std::int32_t kOwnWindow = 208;
inline constexpr std::int32_t kCreateCustom = 235;
inline constexpr std::int32_t kRenameCustom = 236;
inline constexpr std::int32_t kDeleteCustom = 237;
inline constexpr std::int32_t kResetObject = 238;
inline constexpr std::int32_t kResetAll = 239;
inline constexpr std::int32_t kImport = 240;
inline constexpr std::int32_t kExport = 241;
inline constexpr std::int32_t kEditField = 242;
inline constexpr std::int32_t kResetField = 243;
}  // namespace object_editor_commands

inline constexpr std::uint32_t kChangedObjectColor = 0xFF800080u;
inline constexpr int kObjectEditorPlacementSlot = 4;
inline constexpr int kObjectEditorTreeWidthPref = 21;
inline constexpr int kObjectEditorNameColumnPref = 22;
// The name field every custom type gets from its creation.
inline constexpr TypeCode kNameField = CodeFromString("unam");

// The tree's width within the client area: at most W - 25, at least 20 (the lower bound wins).
int ClampObjectTreeWidth(int wanted, int clientWidth);
// The change notice of an import: the old changed codes, the new changed ones not yet listed, the
// new custom codes; removed are the old custom codes not among those.
ObjectChangeList MakeImportChangeList(const std::vector<TypeCode>& oldChanged,
                                      const std::vector<TypeCode>& oldCustom,
                                      const std::vector<TypeCode>& newChanged,
                                      const std::vector<TypeCode>& newCustom);

class ObjectEditorWindow final : public ModuleWindow, private PlacedWindow {
  public:
    explicit ObjectEditorWindow(InputDispatcher& dispatcher);
    ~ObjectEditorWindow() override;

    int GetUndoSlot() const override { return 1; }
    int GetWorkspaceMenuIndex() const override { return 3; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;
    void OnObjectDataChanged(const ObjectChangeList& changes) override;

    // --- the tree ---
    platform::toolkit::WidgetTreeView& Tree() const { return *tree_; }
    platform::toolkit::WidgetListView& FieldList() const { return *list_; }
    platform::toolkit::TreeNode StandardRoot() const { return standard_.root; }
    platform::toolkit::TreeNode CustomRoot() const { return custom_.root; }
    // The custom part first, then the standard part; kNoNode when the code is listed nowhere.
    platform::toolkit::TreeNode FindTreeItem(TypeCode code) const;
    // The marked item's code, 0 for none (a group item carries none).
    TypeCode GetSelectedCode() const;
    // Marks the code's item (and shows its fields); nothing when it has none.
    void SelectCode(TypeCode code);
    void ShowSelectedObject(bool force);
    TypeCode CurrentCode() const { return current_; }
    // A store with a changed standard object or a custom object.
    bool HasObjectData() const;
    // The current map's change store; null without a workspace.
    ObjectModStore* Store() const;

    // --- the fields of the current object ---
    const std::vector<TypeCode>& Fields() const { return fields_; }
    std::int32_t GetIntValue(TypeCode field) const;
    float GetFloatValue(TypeCode field) const;
    float GetRealValue(TypeCode field) const;
    std::string GetStringValue(TypeCode field) const;
    // The change's reference code (0 without one) for a changed field; otherwise the object's code.
    TypeCode GetRefCode(TypeCode field) const;
    // No store, or no change of the field's own (a custom type's untouched field included).
    bool IsFieldUnchanged(TypeCode field) const;
    void FillFieldList(TypeCode code);
    // The row of the field selected and shown; none selected when the field is not listed.
    void SelectField(TypeCode field);
    TypeCode SelectedField() const;
    void EditSelectedField();
    ValueEditorDialog* ValueEditor() const { return valueEditor_; }
    CustomObjectDialog* CustomDialog() const { return customDialog_; }

    // --- the commands (object_editor_commands.cpp) ---
    void CreateCustomObject();
    // The new code, 0 when the store refused it (100 custom objects) or there is none.
    TypeCode AddCustomObject(TypeCode base, const std::string& name);
    void RenameCustomObject();
    void DeleteCustomObject();
    void ResetSelectedObject();
    void ResetAllObjects();
    void ImportObjectData();
    void ExportObjectData();
    void ResetSelectedField();

  protected:
    bool HandleModuleCommand(std::int32_t command, const InputRecord* record,
                             CompoundUndoAction& undo) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    void OnShown() override;
    void Layout() override;
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    // One part of the tree: its root, the group and kind items, the items group, the object items.
    struct TreePart {
        platform::toolkit::TreeNode root = platform::toolkit::kNoNode;
        std::map<int, platform::toolkit::TreeNode> groups;
        std::map<std::pair<int, int>, platform::toolkit::TreeNode> kinds;
        platform::toolkit::TreeNode itemsGroup = platform::toolkit::kNoNode;
        // In insertion order.
        std::vector<std::pair<TypeCode, platform::toolkit::TreeNode>> objects;
    };

    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;
    MapDocument* Document() const;
    // The workspace's map's changes attached to the unit and item tables.
    void BindStore();
    // The store's contents written back into the map; announced as changed codes.
    void CommitStore();
    void BuildStandardTree();
    void BuildCustomTree();
    void ClearPart(TreePart& part);
    void ExpandPart(const TreePart& part);
    void InsertObject(TreePart& part, platform::toolkit::TreeNode parent, TypeCode code);
    void LabelTreeItem(TypeCode code, platform::toolkit::TreeNode node);
    void ColourTreeItem(TypeCode code, platform::toolkit::TreeNode node);
    void RelabelPart(const TreePart& part);
    void RecolourPart(const TreePart& part);
    void RelabelCode(TypeCode code);
    void Rebuild();
    void ShowFieldRow(int row);
    void RefreshSelectedRow();
    void RecolourMarkedItem();
    void NotifyCodeChanged(TypeCode code);
    void Notify(const ObjectChangeList& changes);
    void OnValueEditorClosed(int accepted);
    void OnCustomObjectDialogClosed(int accepted);
    void CloseDialogs();
    bool TreeFocused() const;
    bool ListFocused() const;
    // The question answered yes.
    bool Ask(const char* key) const;

    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    platform::toolkit::WidgetListView* list_ = nullptr;
    platform::toolkit::WidgetSplitter* splitter_ = nullptr;
    FieldMetaTable* meta_ = nullptr;
    int treeWidth_ = 0;
    TreePart standard_;
    TreePart custom_;
    TypeCode current_ = 0;
    std::vector<TypeCode> fields_;
    TypeCode keptField_ = 0;
    ValueEditorDialog* valueEditor_ = nullptr;
    TypeCode editedField_ = 0;
    CustomObjectDialog* customDialog_ = nullptr;
    bool ready_ = false;
};

}  // namespace tessera
