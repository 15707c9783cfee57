#pragma once
// The trigger editor: a module window over the triggers of the current map. Left, the tree of
// categories and their triggers; right of the splitter, the selected trigger's switches, its
// description and its events, conditions and actions (or its custom script text). The splitter's
// place is editor preference 20; the window keeps its place in placement slot 1.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "editor/app/module_window.h"
#include "editor/app/trigger_editor/trigger_clipboard.h"
#include "editor/app/trigger_editor/trigger_editor_layout.h"
#include "editor/app/trigger_editor/trigger_map_pick.h"
#include "editor/app/window_placement.h"
#include "editor/triggers/trigger_item.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetEdit;
class WidgetSplitter;
class WidgetStatic;
class WidgetButton;
}  // namespace platform::toolkit

class FunctionDialog;
class Trigger;
class TriggerCategory;
class TriggerItem;
class TriggerSet;
class TriggerVariablesDialog;

// The window's commands.
namespace trigger_editor_commands {
inline constexpr std::int32_t kOwnWindow = 209;
inline constexpr std::int32_t kNewCategory = 216;
inline constexpr std::int32_t kNewTrigger = 217;
inline constexpr std::int32_t kNewEvent = 218;
inline constexpr std::int32_t kNewAction = 220;
inline constexpr std::int32_t kRename = 221;
inline constexpr std::int32_t kVariables = 222;
inline constexpr std::int32_t kResetTriggers = 223;
inline constexpr std::int32_t kCopy = 224;
inline constexpr std::int32_t kPaste = 225;
inline constexpr std::int32_t kCut = 226;
inline constexpr std::int32_t kDelete = 227;
inline constexpr std::int32_t kSelectAll = 228;
inline constexpr std::int32_t kMoveUp = 229;
inline constexpr std::int32_t kMoveDown = 230;
inline constexpr std::int32_t kConvertToText = 231;
inline constexpr std::int32_t kItemEnabled = 232;
inline constexpr std::int32_t kTriggerEnabled = 233;
inline constexpr std::int32_t kTriggerInitiallyOn = 234;
}  // namespace trigger_editor_commands

inline constexpr int kTriggerEditorPlacementSlot = 1;
inline constexpr int kTriggerEditorSplitterPref = 20;

class TriggerEditorWindow final : public ModuleWindow, private PlacedWindow {
  public:
    explicit TriggerEditorWindow(InputDispatcher& dispatcher);
    ~TriggerEditorWindow() override;

    // Undo and redo replace triggers: the trees are rebuilt over what they leave.
    int HandleCommand(std::int32_t command, void* data, std::unique_ptr<UndoAction>& undo) override;
    int GetUndoSlot() const override { return 2; }
    int GetWorkspaceMenuIndex() const override { return 4; }
    int GetWorkspaceMenuStart() const override { return 0; }
    CommandState GetCommandState(std::int32_t command) const override;

    // The current map's triggers, or null.
    TriggerSet* Set() const;
    Trigger* GetSelectedTrigger() const;
    TriggerCategory* GetSelectedCategory() const;
    // The item under the items tree's current node, or null (a group node, the root).
    TriggerItem* GetSelectedItem() const;
    Trigger* ShownTrigger() const { return shownTrigger_; }
    // Selects the trigger (its index in the set's list) and shows it.
    void SelectTriggerByIndex(int index);
    const TriggerEditorLayout& CurrentLayout() const { return layout_; }
    platform::toolkit::WidgetTreeView& CategoryTree() const { return *categoryTree_; }
    platform::toolkit::WidgetTreeView& ItemsTree() const { return *itemsTree_; }
    // Moves the splitter as a person drags it.
    void MoveSplitter(int x);
    // Rebuilds both trees from the set.
    void RebuildTree();
    const TriggerClipboard& Clipboard() const { return clipboard_; }
    // The open dialog of a new item, or null; ending it adds nothing.
    FunctionDialog* ItemDialog() const { return itemDialog_; }
    void CancelItemDialog();
    // The open variables dialog, or null. Opening raises an open one; OK applies its changes as
    // one undo step; a change of map ends it without applying.
    TriggerVariablesDialog* VariablesDialog() const { return variablesDialog_; }
    bool OpenVariablesDialog();
    void CancelVariablesDialog();
    // The main window's pick mode and the workspace's selection, for the parameter dialogs.
    TriggerMapPick MapPick();

  protected:
    bool HandleModuleCommand(std::int32_t command, const InputRecord* record,
                             CompoundUndoAction& undo) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    // An open item dialog's lists of types are filled again.
    void OnObjectDataChanged(const ObjectChangeList& changes) override;
    // The open item dialog's parameter dialogs take a click in the map of their kind.
    bool TakeMapPick(const std::function<void()>& endPick) override;
    void Layout() override;
    int OnEvent(const platform::toolkit::WidgetEvent& event) override;

  private:
    WindowPlacement GetPlacement() const override;
    void ApplyPlacement(const WindowPlacement& placement) override;
    void ShowSelectedTrigger(bool forced);
    // Both trees emptied and no trigger shown: an undo may destroy any trigger.
    void ForgetTriggers();
    void FillItemsTree(const Trigger& trigger);
    bool CategoryTreeFocused() const;
    // Rebuilds the tree and selects the trigger, else the category.
    void Reselect(const Trigger* trigger, const TriggerCategory* category);
    bool DeleteSelection();
    // The switches' commands: each change goes through the trigger's own checks and is undone
    // as a change of the trigger.
    bool ToggleTriggerEnabled(Trigger& trigger, CompoundUndoAction& undo);
    bool ToggleItemEnabled(Trigger& trigger, TriggerItem& item, CompoundUndoAction& undo);
    // After a yes: the undo list is emptied and the set takes the default triggers, keeping the
    // generated variables of regions, cameras and sounds.
    bool ResetTriggers();
    bool CanMove(bool up) const;
    // A new category after the selected one (or the selected trigger's), its label in edit.
    bool NewCategory(CompoundUndoAction& undo);
    // A new trigger after the selected one, else first in the selected category, its label in edit.
    bool NewTrigger(CompoundUndoAction& undo);
    // A label edit of the category tree ends: false (the old label stays) after a message when
    // the name is blank, not a trigger name or taken.
    bool FinishRename(platform::toolkit::TreeNode node, const std::string& text);
    bool ToggleInitiallyOn(Trigger& trigger, CompoundUndoAction& undo);
    void SetRunOnMapInit(Trigger& trigger, bool on);
    // A switch clicked: its command as one undo step.
    void RunSwitchCommand(std::int32_t command);
    bool MoveSelection(bool up, CompoundUndoAction& undo);
    bool ChangeItems(CompoundUndoAction& undo, const std::function<const TriggerItem*()>& change);
    bool DeleteSelectedItem(CompoundUndoAction& undo);
    bool CopySelectedItems();
    // The clipboard's items into the shown trigger, after the selection, as one change.
    bool PasteItems(CompoundUndoAction& undo);
    TriggerItem* InsertItemAfterSelection(Trigger& trigger, const TriggerItem& source,
                                          const TriggerItem* previous, const TriggerItem* selected,
                                          std::int32_t groupKind);
    // The kind of the items tree's selected group node, or -1.
    std::int32_t SelectedGroupKind() const;
    bool OpenItemDialog(TriggerItemKind kind);
    bool MoveSelectedItem(bool up, CompoundUndoAction& undo);
    // The first category's first trigger, expanded and shown.
    void SelectFirstTrigger();
    // A drag in the category tree: its phases show where a drop goes and the drop moves there.
    int OnCategoryDrag(const platform::toolkit::TreeDrag& drag);
    // A drag in the items tree moves an item among the items of its kind.
    int OnItemDrag(const platform::toolkit::TreeDrag& drag);

    platform::toolkit::WidgetTreeView* categoryTree_ = nullptr;
    platform::toolkit::WidgetTreeView* itemsTree_ = nullptr;
    platform::toolkit::WidgetEdit* descriptionEdit_ = nullptr;
    platform::toolkit::WidgetEdit* customTextEdit_ = nullptr;
    platform::toolkit::WidgetCheckBox* enabledCheck_ = nullptr;
    platform::toolkit::WidgetCheckBox* initiallyOnCheck_ = nullptr;
    platform::toolkit::WidgetCheckBox* mapInitCheck_ = nullptr;
    platform::toolkit::WidgetButton* previewButton_ = nullptr;
    platform::toolkit::WidgetSplitter* splitter_ = nullptr;
    platform::toolkit::WidgetStatic* descriptionLabel_ = nullptr;
    platform::toolkit::WidgetStatic* itemsLabel_ = nullptr;
    platform::toolkit::TreeNode rootNode_ = platform::toolkit::kNoNode;
    // What each node of the category tree stands for.
    std::map<platform::toolkit::TreeNode, Trigger*> triggerNodes_;
    std::map<platform::toolkit::TreeNode, TriggerCategory*> categoryNodes_;
    Trigger* shownTrigger_ = nullptr;
    TriggerClipboard clipboard_;
    // Owns itself; cleared when it is gone.
    FunctionDialog* itemDialog_ = nullptr;
    // Owns itself; cleared when it is gone.
    TriggerVariablesDialog* variablesDialog_ = nullptr;
    // Held while the variables window is open; the trigger set tells it of renames and removals.
    std::shared_ptr<const std::function<void()>> variablesWatcher_;
    TriggerEditorLayout layout_;
    int splitterPosition_ = 0;
    bool selectionUpdates_ = true;
    bool ready_ = false;
    // While the shown trigger's fields are filled, their change events are not edits.
    bool filling_ = false;
};

}  // namespace tessera
