/*
 * Shows the bound document's trigger set in two trees with edits and check boxes, and changes it
 * with undo. Maps tie category-tree nodes to Trigger and TriggerCategory pointers, so RebuildTree
 * or Reselect must renew them when triggers come, go or move. ShowSelectedTrigger sets
 * shownTrigger_ and fills the right side; item nodes hold indexes into that trigger, so
 * ChangeItems refills their tree after adding, removing or moving items. Commands pass through
 * HandleCommand to the base class and are carried out in HandleModuleCommand, while the dialogs
 * and item drags push undo steps of their own.
 */
#include "editor/app/trigger_editor/trigger_editor_window.h"

#include <functional>

#include "base/desktop_messages.h"
#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/app/palettes/tree_path_memory.h"
#include "editor/app/trigger_editor/function_dialog.h"
#include "editor/app/trigger_editor/trigger_param_dialog.h"
#include "editor/app/trigger_editor/trigger_variables_dialog.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/undo_list.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_item.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_undo_actions.h"
#include "platform/support/debug_log.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/range_controls.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace cmd = trigger_editor_commands;

// OnEvent tells the controls apart by these ids, so no two may be equal.
constexpr int kCategoryTreeId = 11;
constexpr int kDescriptionEditId = 12;
constexpr int kItemsTreeId = 13;
constexpr int kEnabledCheckId = 14;
constexpr int kInitiallyOnCheckId = 15;
constexpr int kPreviewButtonId = 16;
constexpr int kCustomTextEditId = 17;
constexpr int kMapInitCheckId = 18;
constexpr int kSplitterId = 19;
constexpr std::size_t kDescriptionLimit = 640;
constexpr std::uint32_t kDescriptionStyle = 0x30004;
constexpr std::uint32_t kCustomTextStyle = 0x30006;
constexpr int kToolbarBand = kTriggerEditorToolbarBand;
constexpr std::int32_t kItemKindKeys = 3;
// The longest name a tree label gives.
constexpr std::size_t kLabelLimit = 260;
// The items tree's icons: the trigger, a kind's group, an item.
constexpr int kGroupIcon = 1;
// The icon also marks what a node's data means: an item's index here, a kind under kGroupIcon.
// Code that reads the data tests the icon first, or a group of kind 1 would pass for item 1.
constexpr int kItemIcon = 2;
// The position is the item kind: 0 for events, 1 for conditions, 2 for actions. FillItemsTree
// stores the same number in the group's node, so the order here has to follow the kind values.
constexpr const char* kItemGroupKeys[kItemKindKeys] = {"TRIGGER_EDITOR_EVENTS", "TRIGGER_EDITOR_CONDITIONS",
                                                       "TRIGGER_EDITOR_ACTIONS"};

std::string Text(const char* key) {
    return ResolveMenuText(key);
}

void Place(tk::Control& control, const LayoutBox& box) {
    control.SetPosition(box.x, box.y);
    control.SetSize(box.width, box.height);
}

}  // namespace

TriggerEditorWindow::TriggerEditorWindow(InputDispatcher& dispatcher) : ModuleWindow(dispatcher) {
    tk::WidgetWindow& w = Window();
    w.SetTitle(Text("TRIGGER_EDITOR_TITLE"));
    BuildMenus(TriggerEditorMenuRows(), {});
    CreateToolbar(NotesWindowToolbarEntries());
    categoryTree_ = w.Create<tk::WidgetTreeView>(kCategoryTreeId, 0u);
    itemsTree_ = w.Create<tk::WidgetTreeView>(kItemsTreeId, 0u);
    descriptionEdit_ = w.Create<tk::WidgetEdit>(kDescriptionEditId, kDescriptionStyle);
    descriptionEdit_->SetTextLimit(kDescriptionLimit);
    customTextEdit_ = w.Create<tk::WidgetEdit>(kCustomTextEditId, kCustomTextStyle);
    enabledCheck_ = w.Create<tk::WidgetCheckBox>(kEnabledCheckId, 0u);
    enabledCheck_->SetText(Text("TRIGGER_EDITOR_ENABLED"));
    initiallyOnCheck_ = w.Create<tk::WidgetCheckBox>(kInitiallyOnCheckId, 0u);
    initiallyOnCheck_->SetText(Text("TRIGGER_EDITOR_INITIALLY_ON"));
    mapInitCheck_ = w.Create<tk::WidgetCheckBox>(kMapInitCheckId, 0u);
    mapInitCheck_->SetText(Text("TRIGGER_EDITOR_MAP_INIT"));
    previewButton_ = w.Create<tk::WidgetButton>(kPreviewButtonId, 0u);
    previewButton_->SetText(Text("TRIGGER_EDITOR_PREVIEW"));
    splitter_ = w.Create<tk::WidgetSplitter>(kSplitterId, 1u);
    descriptionLabel_ = CreateLabel(w, 0, 0, 200, Text("TRIGGER_EDITOR_DESCRIPTION").c_str(), 0);
    itemsLabel_ = CreateLabel(w, 0, 0, 200, Text("TRIGGER_EDITOR_ITEMS").c_str(), 0);
    categoryTree_->SetDragCallback([this](const tk::TreeDrag& drag) { return OnCategoryDrag(drag); });
    itemsTree_->SetDragCallback([this](const tk::TreeDrag& drag) { return OnItemDrag(drag); });
    // The tree calls this in two ways: a null text asks whether the node may be edited, and any
    // other text is the name typed. The root is in neither map, so its label cannot be edited.
    categoryTree_->SetLabelEditQuery([this](const tk::TreeNode node, const std::string* const text) {
        if (text == nullptr) return categoryNodes_.count(node) > 0 || triggerNodes_.count(node) > 0;
        return FinishRename(node, *text);
    });
    splitterPosition_ = GetEditorPrefInt(kTriggerEditorSplitterPref, false);
    SetPlacementWindow(kTriggerEditorPlacementSlot, this);
    RestoreWindowPlacement(kTriggerEditorPlacementSlot);
    // Layout and OnEvent return at once until this is set, because they use controls created
    // above. A resize from restoring the placement is therefore not laid out, and the next line
    // does it.
    ready_ = true;
    Layout();
    // Forced, since with no trigger selected an unforced call could see no change and leave the
    // right side's controls visible.
    ShowSelectedTrigger(true);
}

TriggerEditorWindow::~TriggerEditorWindow() {
    // Both dialogs hold callbacks that capture this window, so they are ended while it still
    // exists.
    CancelItemDialog();
    CancelVariablesDialog();
    // The slot is cleared only if it still names this window; another window registered there
    // since stays.
    if (GetPlacementWindow(kTriggerEditorPlacementSlot) == this)
        SetPlacementWindow(kTriggerEditorPlacementSlot, nullptr);
}

// Looked up on every call and not stored, so it follows a change of workspace or document. It is
// null without either, which callers have to test.
TriggerSet* TriggerEditorWindow::Set() const {
    EditorWorkspace* const workspace = Workspace();
    MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr;
    return document != nullptr ? GetTriggerSet(document->Triggers()) : nullptr;
}

// Null when the current node is a category, the root or no node at all, as only trigger nodes are
// in this map.
Trigger* TriggerEditorWindow::GetSelectedTrigger() const {
    const auto found = triggerNodes_.find(categoryTree_->CurrentNode());
    return found != triggerNodes_.end() ? found->second : nullptr;
}

TriggerCategory* TriggerEditorWindow::GetSelectedCategory() const {
    const auto found = categoryNodes_.find(categoryTree_->CurrentNode());
    return found != categoryNodes_.end() ? found->second : nullptr;
}

// The index dates from the last FillItemsTree, so after items are added, removed or moved the tree
// must be refilled before this is called. The range test keeps an index past the end from being
// used.
TriggerItem* TriggerEditorWindow::GetSelectedItem() const {
    const tk::TreeNode node = itemsTree_->CurrentNode();
    if (shownTrigger_ == nullptr || node == tk::kNoNode || itemsTree_->NodeIcon(node) != kItemIcon)
        return nullptr;
    const std::intptr_t index = itemsTree_->NodeData(node);
    return index >= 0 && index < shownTrigger_->ItemCount() ? shownTrigger_->GetItem(static_cast<int>(index))
                                                            : nullptr;
}

// The focus decides what would move: an item while the items tree has it, otherwise the selected
// category or trigger.
bool TriggerEditorWindow::CanMove(const bool up) const {
    const TriggerSet* const set = Set();
    if (set == nullptr) return false;
    if (Window().FocusedControl() == itemsTree_) {
        // An item moves among the items of its kind.
        const TriggerItem* const item = GetSelectedItem();
        if (item == nullptr) return false;
        // With three items of the kind, position 2 can go up (2 > 0) but not down (3 < 3 fails).
        const int position = shownTrigger_->PositionInKind(item);
        return up ? position > 0 : position + 1 < shownTrigger_->CountItems(item->GetKind(), false);
    }
    if (const TriggerCategory* const category = GetSelectedCategory()) {
        const int index = set->IndexOfCategory(category);
        return up ? index > 0 : index + 1 < set->CategoryCount();
    }
    const Trigger* const trigger = GetSelectedTrigger();
    if (trigger == nullptr || trigger->Category() == nullptr) return false;
    // A trigger moves on into the next category, so only the ends of the whole tree stop it.
    const TriggerCategory* const category = trigger->Category();
    const int categoryIndex = set->IndexOfCategory(category);
    const int index = category->IndexOfTrigger(*trigger);
    // The first trigger of the second category has index 0 but category index 1, so it can still
    // go up, into the first category. MoveSelection relies on this test when it picks the
    // neighbouring category.
    return up ? index > 0 || categoryIndex > 0
              : index + 1 < category->TriggerCount() || categoryIndex + 1 < set->CategoryCount();
}

bool TriggerEditorWindow::CategoryTreeFocused() const {
    return Window().FocusedControl() == categoryTree_;
}

// In each result the first value tells whether the command can be used and the second whether it
// is ticked.
CommandState TriggerEditorWindow::GetCommandState(const std::int32_t command) const {
    const bool bound = Set() != nullptr;
    const Trigger* const trigger = GetSelectedTrigger();
    const bool selection = trigger != nullptr || GetSelectedCategory() != nullptr;
    const bool itemsFocused = Window().FocusedControl() == itemsTree_;
    switch (command) {
        case cmd::kOwnWindow:
            return {true, true, true};
        case cmd::kNewCategory:
        case cmd::kVariables:
        case cmd::kResetTriggers:
            return {bound, false, true};
        case cmd::kNewTrigger:
            return {selection, false, true};
        case cmd::kNewEvent:
        case cmd::kNewEvent + 1:
        case cmd::kNewAction:
            // One item dialog at a time, and none for a custom-text trigger, whose items tree is
            // hidden.
            return {itemDialog_ == nullptr && trigger != nullptr && !trigger->IsCustomText(), false, true};
        case cmd::kRename:
            return {CategoryTreeFocused() && selection, false, true};
        case cmd::kPaste:
            // Items paste into the shown trigger, categories and triggers into the category tree.
            return {itemsFocused == (clipboard_.GetContentKind() == TriggerClipboard::kItems) &&
                        clipboard_.CanPaste(Set(), GetSelectedCategory(), trigger),
                    false, true};
        case cmd::kCopy:
            return {itemsFocused ? GetSelectedItem() != nullptr : selection, false, true};
        case cmd::kCut:
            // Items are copied, not cut.
            return {!itemsFocused && selection, false, true};
        case cmd::kDelete:
            // In the category tree a trigger or category; in the items tree an item.
            return {itemsFocused ? GetSelectedItem() != nullptr : selection, false, true};
        case cmd::kSelectAll:
            return {Window().CanEditCommand(tk::EditCommand::kSelectAll), false, true};
        case cmd::kMoveUp:
        case cmd::kMoveDown:
            return {CanMove(command == cmd::kMoveUp), false, true};
        case cmd::kConvertToText:
            // Once converted, a trigger shows this command ticked but unusable, since the command
            // works in one direction.
            return {trigger != nullptr && !trigger->IsCustomText(),
                    trigger != nullptr && trigger->IsCustomText(), true};
        case cmd::kItemEnabled: {
            const TriggerItem* const item = trigger != nullptr && itemsFocused ? GetSelectedItem() : nullptr;
            return {item != nullptr, item != nullptr && item->IsEnabled(), true};
        }
        case cmd::kTriggerEnabled:
            return {trigger != nullptr, trigger != nullptr && trigger->IsEnabled(), true};
        case cmd::kTriggerInitiallyOn:
            // The trigger keeps the opposite flag, initially off, so the tick is its negation.
            return {trigger != nullptr, trigger != nullptr && !trigger->IsInitiallyOff(), true};
        default:
            return ModuleWindow::GetCommandState(command);
    }
}

// Drops every trigger and category pointer that the window keeps for its trees; it has to run
// before an action that may destroy those objects. With shownTrigger_ null first, OnEvent takes no
// edit while the trees are being emptied.
void TriggerEditorWindow::ForgetTriggers() {
    shownTrigger_ = nullptr;
    categoryTree_->DeleteAll();
    itemsTree_->DeleteAll();
    triggerNodes_.clear();
    categoryNodes_.clear();
    rootNode_ = tk::kNoNode;
}

void TriggerEditorWindow::RebuildTree() {
    // The categories the user had opened and the trigger that was current stay so.
    TreePathMemory memory;
    // Has to come before ForgetTriggers, which empties the tree that is read here.
    memory.Save(*categoryTree_);
    ForgetTriggers();
    TriggerSet* const set = Set();
    if (set != nullptr) {
        rootNode_ = categoryTree_->Insert(tk::kNoNode, tk::kInsertLast, Text("TRIGGER_EDITOR_ROOT"), 0, 0);
        for (int c = 0; c < set->CategoryCount(); ++c) {
            TriggerCategory* const category = set->CategoryAt(c);
            const tk::TreeNode node =
                categoryTree_->Insert(rootNode_, tk::kInsertLast, category->Name(), 1, 0);
            categoryNodes_[node] = category;
            for (int t = 0; t < category->TriggerCount(); ++t) {
                Trigger* const trigger = category->TriggerAt(t);
                triggerNodes_[categoryTree_->Insert(node, tk::kInsertLast, trigger->Name(), 2, 0)] = trigger;
            }
        }
        categoryTree_->Expand(rootNode_, true);
        memory.Restore(*categoryTree_);
    }
    // Forced, because ForgetTriggers has already made shownTrigger_ null: with nothing selected,
    // an unforced call would return early and leave the old trigger's text on show.
    ShowSelectedTrigger(true);
}

// The index counts through the whole set, not within a category. No set or an index out of range
// leaves the selection as it is.
void TriggerEditorWindow::SelectTriggerByIndex(const int index) {
    TriggerSet* const set = Set();
    if (set == nullptr || index < 0 || index >= set->TriggerCount()) return;
    const Trigger* const wanted = set->TriggerAt(index);
    for (const auto& [node, trigger] : triggerNodes_) {
        if (trigger != wanted) continue;
        categoryTree_->Expand(categoryTree_->Parent(node), true);
        categoryTree_->Select(node);
        // Not forced: if a change event from Select has already shown this trigger, it is not
        // filled in a second time.
        ShowSelectedTrigger(false);
        return;
    }
}

// Goes through the items once per kind, so they may be mixed in the trigger. Each node stores the
// index in the whole trigger, not the position in its kind: for event, action, event the event
// nodes hold 0 and 2 and the action node holds 1.
void TriggerEditorWindow::FillItemsTree(const Trigger& trigger) {
    itemsTree_->SetRedraw(false);
    itemsTree_->DeleteAll();
    const tk::TreeNode root = itemsTree_->Insert(tk::kNoNode, tk::kInsertLast, trigger.Name(), 0, 0);
    for (std::int32_t kind = 0; kind < kItemKindKeys; ++kind) {
        const tk::TreeNode group =
            itemsTree_->Insert(root, tk::kInsertLast, Text(kItemGroupKeys[kind]), kGroupIcon, kind);
        for (int i = 0; i < trigger.ItemCount(); ++i) {
            const TriggerItem& item = *trigger.GetItem(i);
            if (item.GetKind() == kind)
                itemsTree_->Insert(group, tk::kInsertLast, item.GetDisplayText(), kItemIcon, i);
        }
        itemsTree_->Expand(group, true);
    }
    itemsTree_->Expand(root, true);
    itemsTree_->SetRedraw(true);
}

// Makes the right side match the category tree's current node. Callers pass forced when the same
// trigger's contents have changed, because an unforced call stops if the trigger is the one
// already shown.
void TriggerEditorWindow::ShowSelectedTrigger(const bool forced) {
    if (!selectionUpdates_) return;
    Trigger* const trigger = GetSelectedTrigger();
    if (!forced && trigger == shownTrigger_) return;
    shownTrigger_ = trigger;
    const bool shown = trigger != nullptr;
    const bool custom = shown && trigger->IsCustomText();
    for (tk::Control* const control :
         std::initializer_list<tk::Control*>{descriptionLabel_, descriptionEdit_, itemsLabel_, enabledCheck_})
        control->SetVisible(shown);
    itemsTree_->SetVisible(shown && !custom);
    initiallyOnCheck_->SetVisible(shown && !custom);
    customTextEdit_->SetVisible(custom);
    mapInitCheck_->SetVisible(custom);
    previewButton_->SetVisible(false);
    if (!shown) return;
    // While this is set OnEvent ignores change events from the edits and boxes, so filling them is
    // not mistaken for the user's typing. Both ways out below have to clear it again, or later
    // edits would be lost.
    filling_ = true;
    descriptionEdit_->SetText(trigger->Description());
    enabledCheck_->SetValue(trigger->IsEnabled() ? tk::kChecked : tk::kUnchecked);
    if (custom) {
        const char* const text = trigger->GetCustomText();
        // A trigger may have no custom text at all; the edit then shows an empty one.
        customTextEdit_->SetText(text != nullptr ? text : "");
        mapInitCheck_->SetValue(trigger->RunOnMapInitFlag() ? tk::kChecked : tk::kUnchecked);
        filling_ = false;
        return;
    }
    initiallyOnCheck_->SetValue(trigger->IsInitiallyOff() ? tk::kUnchecked : tk::kChecked);
    filling_ = false;
    FillItemsTree(*trigger);
    platform::support::DebugLog(platform::support::LogLevel::kInfo,
                                "editor: the trigger editor shows %s (%d items)", trigger->Name().c_str(),
                                trigger->ItemCount());
}

// Rebuilds the tree first, which makes all earlier nodes invalid, then finds the object's new node
// by its pointer. A trigger that is found wins over the category; if neither is found, what
// RebuildTree restored stays selected.
void TriggerEditorWindow::Reselect(const Trigger* const trigger, const TriggerCategory* const category) {
    RebuildTree();
    for (const auto& [node, listed] : triggerNodes_) {
        if (listed != trigger) continue;
        categoryTree_->Expand(categoryTree_->Parent(node), true);
        categoryTree_->Select(node);
        ShowSelectedTrigger(true);
        return;
    }
    for (const auto& [node, listed] : categoryNodes_) {
        if (listed != category) continue;
        categoryTree_->Select(node);
        ShowSelectedTrigger(true);
        return;
    }
}

// Picks what to select before deleting, while the indexes still hold: for a category the one
// before it, or for the first one the second, and for a trigger the category it is in. Deleting
// the only category leaves no neighbour.
bool TriggerEditorWindow::DeleteSelection() {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    Trigger* const trigger = GetSelectedTrigger();
    TriggerCategory* const category = GetSelectedCategory();
    std::unique_ptr<UndoAction> deleted;
    const TriggerCategory* neighbour = nullptr;
    if (category != nullptr) {
        const int index = set->IndexOfCategory(category);
        neighbour = index > 0                  ? set->CategoryAt(index - 1)
                    : set->CategoryCount() > 1 ? set->CategoryAt(1)
                                               : nullptr;
        deleted = set->DeleteCategoryWithUndo(category);
    } else if (trigger != nullptr) {
        neighbour = trigger->Category();
        deleted = set->DeleteTriggerWithUndo(trigger);
    }
    // Ends here when nothing is selected or no action came back, before anything is recorded or
    // rebuilt.
    if (deleted == nullptr) return false;
    PushUndo(std::move(deleted));
    // The clipboard is checked against the set as it stands after the deletion.
    clipboard_.Revalidate(*set);
    Reselect(nullptr, neighbour);
    return true;
}

// Called for each phase of a drag; 0 refuses the node or the place and 1 accepts it. The set is
// changed in the drop phase alone, and the others only show where the drop would go.
int TriggerEditorWindow::OnCategoryDrag(const tk::TreeDrag& drag) {
    TriggerSet* const set = Set();
    if (set == nullptr) return 0;
    if (drag.phase == tk::kDragBegin) return drag.dragged != rootNode_ ? 1 : 0;
    // Both marks are cleared on every call and set again further down for a place that is
    // accepted, so a refused one shows neither.
    categoryTree_->SetDropHighlight(tk::kNoNode);
    categoryTree_->SetInsertMark(tk::kNoNode, false);
    const auto categoryOf = [this](const tk::TreeNode node) {
        const auto found = categoryNodes_.find(node);
        return found != categoryNodes_.end() ? found->second : nullptr;
    };
    const auto triggerOf = [this](const tk::TreeNode node) {
        const auto found = triggerNodes_.find(node);
        return found != triggerNodes_.end() ? found->second : nullptr;
    };
    // The upper half of the target's row.
    const bool upper = 2 * drag.y < tk::kTreeRowHeight;
    const bool drop = drag.phase == tk::kDragDrop;
    if (TriggerCategory* const moved = categoryOf(drag.dragged)) {
        TriggerCategory* target = categoryOf(drag.target);
        // Over an expanded category the drop goes before it, whichever half.
        bool after = target != nullptr && !upper && !categoryTree_->IsExpanded(drag.target);
        // Over a trigger, the dragged category would go after the category that holds it.
        if (target == nullptr && triggerOf(drag.target) != nullptr) {
            target = triggerOf(drag.target)->Category();
            after = true;
        }
        // Over the root it would go before the first category, as after is still false here.
        if (target == nullptr && drag.target == rootNode_ && set->CategoryCount() > 0)
            target = set->CategoryAt(0);
        if (target == nullptr || target == moved) return 0;
        categoryTree_->SetInsertMark(drag.target, after);
        if (!drop) return 1;
        set->MoveCategory(moved, target, after);
        set->SetModified(true);
        Reselect(nullptr, moved);
        return 1;
    }
    Trigger* const moved = triggerOf(drag.dragged);
    if (moved == nullptr) return 0;
    // Made before the move so that it can note the old place; when the phase is not a drop or the
    // target is refused it is simply discarded.
    auto action = std::make_unique<TriggerMoveUndoAction>(*set, *moved);
    if (TriggerCategory* const target = categoryOf(drag.target)) {
        categoryTree_->SetDropHighlight(drag.target);
        if (!drop) return 1;
        // False puts the trigger at the front of the category, true at its end.
        set->MoveTriggerToCategory(moved, target, false);
    } else if (Trigger* const neighbour = triggerOf(drag.target)) {
        if (neighbour == moved) return 0;
        categoryTree_->SetInsertMark(drag.target, !upper);
        if (!drop) return 1;
        set->MoveTrigger(moved, neighbour, !upper);
    } else {
        return 0;
    }
    set->SetModified(true);
    // The new place can be recorded only now, after the move, and the step is pushed complete.
    action->RecordAfter(*moved);
    PushUndo(std::move(action));
    Reselect(moved, nullptr);
    return 1;
}

// Switches the trigger and gathers its own change and those of other triggers' items in the
// caller's compound, so one undo takes back all of it. If the trigger refuses the change, the
// compound is left alone.
bool TriggerEditorWindow::ToggleTriggerEnabled(Trigger& trigger, CompoundUndoAction& undo) {
    TriggerSet& set = trigger.Set();
    // The trigger's state before, as one change with the items of others that a disabling
    // turns off.
    auto before = std::make_unique<TriggerPropertiesUndoAction>(set, trigger);
    auto others = std::make_unique<CompoundUndoAction>();
    const bool changed = trigger.SetEnabled(!trigger.IsEnabled(), true, others.get());
    if (changed) {
        before->RecordAfter(trigger);
        undo.Add(std::move(before));
        undo.Add(std::move(others));
        undo.SetKind(kUndoTriggerChanged);
    }
    // Runs after a refusal too: the user's click has already changed the check box, and this sets
    // it back to the trigger's real state.
    ShowSelectedTrigger(true);
    return changed;
}

bool TriggerEditorWindow::ToggleItemEnabled(Trigger& trigger, TriggerItem& item, CompoundUndoAction& undo) {
    const bool wanted = !item.IsEnabled();
    auto action = std::make_unique<TriggerItemUndoAction>(trigger.Set(), trigger, item);
    item.SetEnabled(wanted);
    // The item may keep its old state, so the result is read back; in that case nothing is marked
    // as modified and no step is added.
    if (item.IsEnabled() != wanted) return false;
    trigger.SetModified(true);
    trigger.Set().SetModified(true);
    action->RecordAfter(trigger, item);
    undo.Add(std::move(action));
    // The item is the one at the tree's current node, so changing that node's text is enough and
    // the selection survives, which a refill would not ensure.
    const tk::TreeNode node = itemsTree_->CurrentNode();
    itemsTree_->SetNodeText(node, item.GetDisplayText());
    return true;
}

bool TriggerEditorWindow::ToggleInitiallyOn(Trigger& trigger, CompoundUndoAction& undo) {
    auto action = std::make_unique<TriggerPropertiesUndoAction>(trigger.Set(), trigger);
    trigger.SetInitiallyOff(!trigger.IsInitiallyOff());
    trigger.Set().SetModified(true);
    action->RecordAfter(trigger);
    undo.Add(std::move(action));
    ShowSelectedTrigger(true);
    return true;
}

// Comes straight from a check box event and not from a command, so there is no compound to add to
// and the step is pushed here.
void TriggerEditorWindow::SetRunOnMapInit(Trigger& trigger, const bool on) {
    auto action = std::make_unique<TriggerPropertiesUndoAction>(trigger.Set(), trigger);
    trigger.SetRunOnMapInit(on);
    trigger.Set().SetModified(true);
    action->RecordAfter(trigger);
    PushUndo(std::move(action));
}

// Sends a check box click down the same path as the menu command. The command toggles the trigger,
// not the box, so when it reports 0 the box is filled again from the trigger.
void TriggerEditorWindow::RunSwitchCommand(const std::int32_t command) {
    std::unique_ptr<UndoAction> unused;
    if (ModuleWindow::HandleCommand(command, nullptr, unused) == 0) ShowSelectedTrigger(true);
}

bool TriggerEditorWindow::NewCategory(CompoundUndoAction& undo) {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    const Trigger* const selected = GetSelectedTrigger();
    // A selected category is the reference itself, a selected trigger lends its own; with neither,
    // the new category stays where AddCategory put it.
    TriggerCategory* const reference = GetSelectedCategory() != nullptr ? GetSelectedCategory()
                                       : selected != nullptr            ? selected->Category()
                                                                        : nullptr;
    TriggerCategory* const category = set->AddCategory();
    if (reference != nullptr) set->MoveCategory(category, reference, true);
    category->SetName(Text("TRIGGER_EDITOR_NEW_CATEGORY"), true);
    set->SetModified(true);
    // Made last, after the category has its place and name, with null standing for the state
    // before it existed.
    undo.Add(std::make_unique<TriggerCategoryUndoAction>(*set, nullptr, category));
    Reselect(nullptr, category);
    categoryTree_->SetFocus();
    categoryTree_->StartLabelEdit(categoryTree_->CurrentNode());
    return true;
}

// Needs a selected trigger or category to know where the new one belongs. It goes right after the
// selected trigger, or to the front of the selected category.
bool TriggerEditorWindow::NewTrigger(CompoundUndoAction& undo) {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    Trigger* const reference = GetSelectedTrigger();
    TriggerCategory* const category = GetSelectedCategory() != nullptr ? GetSelectedCategory()
                                      : reference != nullptr           ? reference->Category()
                                                                       : nullptr;
    if (category == nullptr) return false;
    Trigger* const trigger = set->AddTrigger(nullptr);
    if (reference != nullptr) {
        set->MoveTrigger(trigger, reference, true);
    } else {
        set->MoveTriggerToCategory(trigger, category, false);
    }
    set->SetModified(true);
    undo.Add(std::make_unique<TriggerUndoAction>(*set, nullptr, trigger));
    undo.SetKind(kUndoTriggerAdded);
    // The new trigger needs a node before its label can be edited, so the tree is rebuilt and the
    // node selected first.
    Reselect(trigger, nullptr);
    categoryTree_->SetFocus();
    categoryTree_->StartLabelEdit(categoryTree_->CurrentNode());
    return true;
}

// Receives the typed text from the label edit query; returning false refuses it. The name is cut
// to kLabelLimit characters first.
bool TriggerEditorWindow::FinishRename(const tk::TreeNode node, const std::string& text) {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    const std::string name = text.substr(0, kLabelLimit);
    // An empty text has no such character either, so this catches it along with a name made of
    // spaces.
    if (name.find_first_not_of(' ') == std::string::npos) {
        ShowMessageText(Text("TRIGGER_EDITOR_NAME_EMPTY").c_str(), nullptr);
        return false;
    }
    if (const auto category = categoryNodes_.find(node); category != categoryNodes_.end()) {
        // Takes the old name when it is built, so it has to come before SetName; RecordAfter then
        // adds the new one.
        auto action = std::make_unique<TriggerCategoryUndoAction>(*set, category->second, nullptr);
        category->second->SetName(name, true);
        action->RecordAfter(*category->second);
        PushUndo(std::move(action));
        return true;
    }
    const auto trigger = triggerNodes_.find(node);
    if (trigger == triggerNodes_.end()) return false;
    // The set checks the name, says why it refuses one and records the rename.
    if (!set->RenameTrigger(set->FindTrigger(*trigger->second), name, GetUndoList())) return false;
    // The items tree's root shows the trigger's name, so it needs a refill although the trigger is
    // the same.
    if (trigger->second == shownTrigger_) ShowSelectedTrigger(true);
    return true;
}

bool TriggerEditorWindow::ResetTriggers() {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    // A result of 0 means that the user declined, and nothing has been touched yet.
    if (ShowMessageTextStyled(Text("TRIGGER_EDITOR_RESET_QUESTION").c_str(), nullptr, true) == 0)
        return false;
    // The undo steps name triggers that are about to go.
    if (UndoList* const list = GetUndoList()) list->Clear();
    clipboard_.Clear();
    // From here until RebuildTree the node maps and shownTrigger_ belong to the set's former
    // contents, so nothing may look through them in between.
    set->Reset(true);
    RebuildTree();
    SelectFirstTrigger();
    return true;
}

// Expects the focus in the category tree, which HandleModuleCommand checks. CanMove then tests the
// category or trigger and not an item, so the neighbour used below exists.
bool TriggerEditorWindow::MoveSelection(const bool up, CompoundUndoAction& undo) {
    TriggerSet* const set = Set();
    if (set == nullptr || !CanMove(up)) return false;
    if (TriggerCategory* const category = GetSelectedCategory()) {
        const int index = set->IndexOfCategory(category);
        // Down means behind the next one: in A, B, C, moving A down puts it after B and gives B,
        // A, C.
        set->MoveCategory(category, set->CategoryAt(up ? index - 1 : index + 1), !up);
        set->SetModified(true);
        Reselect(nullptr, category);
        return true;
    }
    // Not null here: CanMove has passed and no category is selected, so a trigger with a category
    // is.
    Trigger* const trigger = GetSelectedTrigger();
    auto action = std::make_unique<TriggerMoveUndoAction>(*set, *trigger);
    TriggerCategory* const category = trigger->Category();
    const int index = category->IndexOfTrigger(*trigger);
    const int categoryIndex = set->IndexOfCategory(category);
    if (up && index > 0) {
        set->MoveTrigger(trigger, category->TriggerAt(index - 1), false);
    } else if (!up && index + 1 < category->TriggerCount()) {
        set->MoveTrigger(trigger, category->TriggerAt(index + 1), true);
    } else {
        // Past the end of its category: to the end of the previous one, the front of the next.
        set->MoveTriggerToCategory(trigger, set->CategoryAt(up ? categoryIndex - 1 : categoryIndex + 1), up);
    }
    set->SetModified(true);
    action->RecordAfter(*trigger);
    undo.Add(std::move(action));
    Reselect(trigger, nullptr);
    return true;
}

// The shown trigger's items change as one undoable change of the trigger; the items tree is
// refilled and, with an item left, that item selected.
bool TriggerEditorWindow::ChangeItems(CompoundUndoAction& undo,
                                      const std::function<const TriggerItem*()>& change) {
    Trigger* const trigger = shownTrigger_;
    if (trigger == nullptr) return false;
    // The whole trigger is copied before the change runs, because the undo action is given the old
    // and the new state together afterwards.
    const std::unique_ptr<Trigger> before = trigger->Duplicate(true, nullptr);
    const TriggerItem* const selected = change();
    trigger->SetModified(true);
    trigger->Set().SetModified(true);
    undo.Add(std::make_unique<TriggerUndoAction>(trigger->Set(), before.get(), trigger));
    FillItemsTree(*trigger);
    itemsTree_->SetFocus();
    // The refill has replaced all nodes, so the item is found again by its index. With no item the
    // value is -1, which matches no node, and nothing gets selected.
    const int index = selected != nullptr ? trigger->IndexOfItem(selected) : -1;
    // Child 0 of the top level is the trigger's node, its children are the kind groups and theirs
    // the items. Only the items are compared, since a group's data is a kind and could equal the
    // index.
    for (const tk::TreeNode group : itemsTree_->Children(itemsTree_->Children(tk::kNoNode)[0]))
        for (const tk::TreeNode node : itemsTree_->Children(group))
            if (itemsTree_->NodeData(node) == index) itemsTree_->Select(node);
    return true;
}

bool TriggerEditorWindow::DeleteSelectedItem(CompoundUndoAction& undo) {
    TriggerItem* const item = GetSelectedItem();
    if (item == nullptr) return false;
    return ChangeItems(undo, [this, item]() -> const TriggerItem* {
        // The neighbour of the same kind takes the selection: the next one, else the previous.
        const std::int32_t kind = item->GetKind();
        // Removing position 1 of three selects the item at 2; removing the one at 2, the last,
        // selects the one at 1.
        const int position = shownTrigger_->PositionInKind(item);
        const TriggerItem* next = shownTrigger_->GetItemOfKind(kind, position + 1);
        if (next == nullptr && position > 0) next = shownTrigger_->GetItemOfKind(kind, position - 1);
        // Comes last because the lines above still read the item and its position.
        shownTrigger_->RemoveItem(item);
        return next;
    });
}

bool TriggerEditorWindow::MoveSelectedItem(const bool up, CompoundUndoAction& undo) {
    TriggerItem* const item = GetSelectedItem();
    if (item == nullptr || !CanMove(up)) return false;
    return ChangeItems(undo, [this, item, up]() -> const TriggerItem* {
        const int position = shownTrigger_->PositionInKind(item);
        // CanMove has confirmed that there is an item on that side, given that the items tree has
        // the focus. The neighbour is the next one of the same kind, so items of other kinds lying
        // between are passed over.
        const TriggerItem* const neighbour =
            shownTrigger_->GetItemOfKind(item->GetKind(), up ? position - 1 : position + 1);
        shownTrigger_->MoveItem(item, neighbour, !up);
        return item;
    });
}

bool TriggerEditorWindow::CopySelectedItems() {
    std::vector<const TriggerItem*> items;
    if (shownTrigger_ != nullptr) {
        for (const tk::TreeNode node : itemsTree_->SelectedNodes()) {
            // The selection may include the trigger's node or a group, which have no item to copy.
            if (itemsTree_->NodeIcon(node) != kItemIcon) continue;
            const std::intptr_t index = itemsTree_->NodeData(node);
            if (index >= 0 && index < shownTrigger_->ItemCount())
                items.push_back(shownTrigger_->GetItem(static_cast<int>(index)));
        }
    }
    if (items.empty()) return false;
    // HandleModuleCommand calls this only with a set, so Set() is not null here.
    clipboard_.CopyItems(*Set(), items);
    return true;
}

bool TriggerEditorWindow::PasteItems(CompoundUndoAction& undo) {
    Trigger* const trigger = shownTrigger_;
    if (trigger == nullptr || !clipboard_.CanPaste(Set(), nullptr, trigger)) return false;
    // Both are read before ChangeItems runs, since its refill replaces the nodes that they come
    // from.
    const TriggerItem* const selected = GetSelectedItem();
    // A group node names its kind: the first pasted item of that kind goes first.
    const std::int32_t groupKind = SelectedGroupKind();
    return ChangeItems(undo, [&]() -> const TriggerItem* {
        // Each copy goes behind the one before it if their kinds match: pasting A and B with S
        // selected, all of one kind, gives S, A, B.
        const TriggerItem* previous = nullptr;
        for (const auto& copy : clipboard_.Items())
            previous = InsertItemAfterSelection(*trigger, *copy, previous, selected, groupKind);
        return previous;
    });
}

TriggerItem* TriggerEditorWindow::InsertItemAfterSelection(Trigger& trigger, const TriggerItem& source,
                                                           const TriggerItem* const previous,
                                                           const TriggerItem* const selected,
                                                           const std::int32_t groupKind) {
    const std::int32_t kind = source.GetKind();
    // After the item added before it, else after the selected item of its kind, else first under
    // its selected group, else after the last item of its kind.
    const TriggerItem* reference = previous != nullptr && previous->GetKind() == kind   ? previous
                                   : selected != nullptr && selected->GetKind() == kind ? selected
                                                                                        : nullptr;
    // Counted before the copy is inserted, or the copy itself would be found as the last of its
    // kind.
    const int count = trigger.CountItems(kind, false);
    if (reference == nullptr && groupKind != kind && count > 0)
        reference = trigger.GetItemOfKind(kind, count - 1);
    // New map strings for the copy's texts: the source's may change or go.
    TriggerItem* const added = trigger.InsertItemCopy(source, false, &trigger.Set());
    // Without a reference the copy keeps the place that InsertItemCopy gave it; this happens under
    // a selected group of its kind, or when it is the first of that kind.
    if (reference != nullptr) trigger.MoveItem(added, reference, true);
    return added;
}

// Gives -1 for an item, the trigger's node or no node, and no kind has that number.
std::int32_t TriggerEditorWindow::SelectedGroupKind() const {
    const tk::TreeNode node = itemsTree_->CurrentNode();
    return node != tk::kNoNode && itemsTree_->NodeIcon(node) == kGroupIcon
               ? static_cast<std::int32_t>(itemsTree_->NodeData(node))
               : -1;
}

// Only opens the dialog; the item is added later, in the close callback. Refuses a second dialog,
// a missing trigger and a custom-text one.
bool TriggerEditorWindow::OpenItemDialog(const TriggerItemKind kind) {
    Trigger* const trigger = shownTrigger_;
    if (itemDialog_ != nullptr || trigger == nullptr || trigger->IsCustomText()) return false;
    itemDialog_ = new FunctionDialog(Window(), kind, trigger->Set());
    itemDialog_->SetCloseCallback([this](const int accepted) {
        // A result other than 0 means that the dialog was accepted.
        if (accepted != 0 && shownTrigger_ != nullptr && itemDialog_ != nullptr) {
            const TriggerItem* const selected = GetSelectedItem();
            const std::int32_t groupKind = SelectedGroupKind();
            // Refers to the item inside the dialog, so the copy has to be made here, while the
            // dialog still exists.
            const TriggerItem& source = itemDialog_->Item();
            auto undo = std::make_unique<CompoundUndoAction>();
            ChangeItems(*undo, [&]() -> const TriggerItem* {
                return InsertItemAfterSelection(*shownTrigger_, source, nullptr, selected, groupKind);
            });
            undo->SetKind(kUndoItemAdded);
            // The command that opened the dialog finished long before, so its compound is gone and
            // the step is pushed directly.
            PushUndo(std::move(undo));
            UpdateMenuState();
        }
        return 1;
    });
    // Clearing the pointer is what allows the next dialog to open.
    itemDialog_->SetAuxCallback([this] { itemDialog_ = nullptr; });
    // The variables window opened from a parameter is one undo step of this window.
    itemDialog_->SetUndoSink([this](std::unique_ptr<UndoAction> action) {
        PushUndo(std::move(action));
        UpdateMenuState();
    });
    itemDialog_->SetMapPick(MapPick());
    itemDialog_->Window().Show(true);
    return true;
}

// The callbacks ask for the main window and the workspace when they are called, not when they are
// made, so either may be missing by then. Without a workspace the description is -1.
TriggerMapPick TriggerEditorWindow::MapPick() {
    TriggerMapPick pick;
    pick.start = [this](const int kind) {
        if (Main() != nullptr) Main()->StartPickMode(kind);
    };
    pick.end = [this] {
        if (Main() != nullptr) Main()->EndPickMode();
    };
    pick.describe = [this](std::string& variableName) {
        EditorWorkspace* const workspace = Workspace();
        return workspace != nullptr ? workspace->DescribeSelection(variableName) : -1;
    };
    return pick;
}

bool TriggerEditorWindow::TakeMapPick(const std::function<void()>& endPick) {
    // A null result means that no open parameter dialog took the pick; endPick is then not called
    // and the mode goes on.
    TriggerParamDialog* const taker = itemDialog_ != nullptr ? itemDialog_->TakePick() : nullptr;
    if (taker == nullptr) return false;
    endPick();
    // The dialogs come back over this window, the one that took the pick in front.
    itemDialog_->Window().Activate();
    taker->Window().Activate();
    return true;
}

void TriggerEditorWindow::CancelItemDialog() {
    if (itemDialog_ != nullptr) itemDialog_->EndDialog();
}

bool TriggerEditorWindow::OpenVariablesDialog() {
    TriggerSet* const set = Set();
    if (set == nullptr) return false;
    // One variables window at a time: a second request brings the open one forward and still
    // counts as done.
    if (variablesDialog_ != nullptr) {
        variablesDialog_->Window().Activate();
        return true;
    }
    variablesDialog_ = new TriggerVariablesDialog(Window(), *set);
    // A variable renamed or removed elsewhere (a region's, a camera's) would make the window's
    // records stale: it ends without applying.
    variablesWatcher_ =
        std::make_shared<const TriggerSet::VariableWatcher>([this] { CancelVariablesDialog(); });
    set->WatchVariables(variablesWatcher_);
    variablesDialog_->SetCloseCallback([this](const int accepted) {
        // Its own changes are no reason to end it.
        variablesWatcher_.reset();
        if (accepted != 0 && variablesDialog_ != nullptr) {
            auto undo = std::make_unique<CompoundUndoAction>();
            // Apply puts its changes in one compound, so a single undo takes back everything done
            // in the window.
            variablesDialog_->Apply(undo.get());
            PushUndo(std::move(undo));
            // Renames reach the shown items' sentences.
            ShowSelectedTrigger(true);
            UpdateMenuState();
        }
        return 1;
    });
    // Resets the watcher as well, so it cannot outlast the dialog whichever way that ends.
    variablesDialog_->SetAuxCallback([this] {
        variablesDialog_ = nullptr;
        variablesWatcher_.reset();
    });
    variablesDialog_->Window().Show(true);
    variablesDialog_->Window().Activate();
    return true;
}

void TriggerEditorWindow::CancelVariablesDialog() {
    if (variablesDialog_ != nullptr) variablesDialog_->EndDialog();
}

// Undo and redo can destroy or recreate triggers, so while this window is active their pointers
// are dropped before the base class runs the step and the trees are built again after it. Other
// commands go straight through.
int TriggerEditorWindow::HandleCommand(const std::int32_t command, void* const data,
                                       std::unique_ptr<UndoAction>& undo) {
    const bool undoing = IsActive() && (command == command_ids::kCommandModuleUndo ||
                                        command == command_ids::kCommandModuleRedo);
    const Trigger* const selected = undoing ? GetSelectedTrigger() : nullptr;
    // The name is copied because the trigger itself may not survive the step.
    const std::string name = selected != nullptr ? selected->Name() : std::string();
    if (undoing) ForgetTriggers();
    const int handled = ModuleWindow::HandleCommand(command, data, undo);
    if (!undoing) return handled;
    TriggerSet* const set = Set();
    // A trigger that the step removed or renamed is not found under the old name, which gives -1
    // and selects the first trigger instead.
    const int index = set != nullptr && !name.empty() ? set->FindTriggerByName(name) : -1;
    RebuildTree();
    if (index >= 0) {
        SelectTriggerByIndex(index);
    } else {
        SelectFirstTrigger();
    }
    UpdateMenuState();
    return handled;
}

// Items can be dragged only among those of their kind. Like OnCategoryDrag it returns 0 to refuse
// and 1 to accept, and it changes the trigger in the drop phase alone.
int TriggerEditorWindow::OnItemDrag(const tk::TreeDrag& drag) {
    Trigger* const trigger = shownTrigger_;
    const auto itemOf = [this, trigger](const tk::TreeNode node) -> TriggerItem* {
        if (trigger == nullptr || node == tk::kNoNode || itemsTree_->NodeIcon(node) != kItemIcon)
            return nullptr;
        const std::intptr_t index = itemsTree_->NodeData(node);
        return index >= 0 && index < trigger->ItemCount() ? trigger->GetItem(static_cast<int>(index))
                                                          : nullptr;
    };
    TriggerItem* const moved = itemOf(drag.dragged);
    if (moved == nullptr) return 0;
    // Comes after the test for an item, so groups and the trigger's node cannot be picked up.
    if (drag.phase == tk::kDragBegin) return 1;
    itemsTree_->SetInsertMark(tk::kNoNode, false);
    // Onto an item of the same kind: before it over its upper half, else after it; onto the
    // group of the item's kind: before the first item of that kind.
    const TriggerItem* neighbour = itemOf(drag.target);
    bool after = 2 * drag.y >= tk::kTreeRowHeight;
    if (neighbour == nullptr && drag.target != tk::kNoNode &&
        itemsTree_->NodeIcon(drag.target) == kGroupIcon &&
        itemsTree_->NodeData(drag.target) == moved->GetKind()) {
        // Null if the kind has no items, but the dragged one is of that kind, so there is at least
        // one.
        neighbour = trigger->GetItemOfKind(moved->GetKind(), 0);
        after = false;
    }
    // Also refuses the item's own row, and its group when it is already the first there.
    if (neighbour == nullptr || neighbour == moved || neighbour->GetKind() != moved->GetKind()) return 0;
    itemsTree_->SetInsertMark(drag.target, after);
    if (drag.phase != tk::kDragDrop) return 1;
    auto undo = std::make_unique<CompoundUndoAction>();
    ChangeItems(*undo, [trigger, moved, neighbour, after]() -> const TriggerItem* {
        trigger->MoveItem(moved, neighbour, after);
        return moved;
    });
    PushUndo(std::move(undo));
    UpdateMenuState();
    return 1;
}

// Runs one command and tells whether it took effect. Steps added to the compound belong to the
// command; calls that push their own step or open a dialog leave it empty.
bool TriggerEditorWindow::HandleModuleCommand(const std::int32_t command, const InputRecord*,
                                              CompoundUndoAction& undo) {
    Trigger* const trigger = GetSelectedTrigger();
    TriggerSet* const set = Set();
    switch (command) {
        case cmd::kCopy:
        case cmd::kCut:
            // The focus decides what Copy means. Past this test the items tree must not have the
            // focus, which also turns Cut away for items.
            if (set != nullptr && command == cmd::kCopy && Window().FocusedControl() == itemsTree_)
                return CopySelectedItems();
            if (set == nullptr || (trigger == nullptr && GetSelectedCategory() == nullptr) ||
                Window().FocusedControl() == itemsTree_)
                return false;
            if (command == cmd::kCopy) {
                clipboard_.Copy(*set, GetSelectedCategory(), trigger);
            } else {
                clipboard_.Cut(*set, GetSelectedCategory(), trigger);
            }
            return true;
        case cmd::kPaste: {
            if (set == nullptr) return false;
            // What was copied decides here, not the focus; GetCommandState has the two agree
            // before it offers the command.
            if (clipboard_.GetContentKind() == TriggerClipboard::kItems) return PasteItems(undo);
            TriggerCategory* const pasted = clipboard_.Paste(*set, GetSelectedCategory(), trigger);
            if (pasted == nullptr) return false;
            Reselect(nullptr, pasted);
            return true;
        }
        case cmd::kDelete:
            if (Window().FocusedControl() == itemsTree_) return DeleteSelectedItem(undo);
            return DeleteSelection();
        case cmd::kTriggerEnabled:
            return trigger != nullptr && ToggleTriggerEnabled(*trigger, undo);
        case cmd::kItemEnabled: {
            TriggerItem* const item = trigger != nullptr ? GetSelectedItem() : nullptr;
            return item != nullptr && ToggleItemEnabled(*trigger, *item, undo);
        }
        case cmd::kResetTriggers:
            return ResetTriggers();
        case cmd::kVariables:
            return OpenVariablesDialog();
        case cmd::kConvertToText: {
            if (trigger == nullptr || trigger->IsCustomText()) return false;
            // Built before the conversion so that it holds the trigger as it was; if the
            // conversion is refused it is dropped with nothing recorded.
            auto action = std::make_unique<TriggerConversionUndoAction>(*set, *trigger);
            if (!trigger->ConvertToCustomText(true)) return false;
            undo.Add(std::move(action));
            ShowSelectedTrigger(true);
            return true;
        }
        case cmd::kMoveUp:
        case cmd::kMoveDown:
            if (Window().FocusedControl() == itemsTree_)
                return MoveSelectedItem(command == cmd::kMoveUp, undo);
            return CategoryTreeFocused() && MoveSelection(command == cmd::kMoveUp, undo);
        case cmd::kTriggerInitiallyOn:
            return trigger != nullptr && ToggleInitiallyOn(*trigger, undo);
        case cmd::kNewCategory:
            return NewCategory(undo);
        case cmd::kNewEvent:
        case cmd::kNewEvent + 1:
        case cmd::kNewAction:
            // The item comes, with its own undo step, when the dialog closes with OK.
            return OpenItemDialog(static_cast<TriggerItemKind>(command - cmd::kNewEvent));
        case cmd::kNewTrigger:
            return NewTrigger(undo);
        // Only starts the edit. The name comes back through the label edit query to FinishRename,
        // which records the change.
        case cmd::kRename: {
            const tk::TreeNode node = categoryTree_->CurrentNode();
            return CategoryTreeFocused() && node != rootNode_ && categoryTree_->StartLabelEdit(node);
        }
        default:
            return false;
    }
}

void TriggerEditorWindow::OnObjectDataChanged(const ObjectChangeList&) {
    if (itemDialog_ != nullptr) itemDialog_->RefreshLists(0);
}

void TriggerEditorWindow::OnWorkspaceChanged(EditorWorkspace*) {
    // Both dialogs were opened on the former workspace's set, so they are ended before the trees
    // are filled from the new one.
    CancelItemDialog();
    CancelVariablesDialog();
    RebuildTree();
    SelectFirstTrigger();
}

// Looks only into the first category: if that is empty nothing is selected, even when later ones
// have triggers. FindTrigger turns the trigger into the set-wide index that SelectTriggerByIndex
// expects.
void TriggerEditorWindow::SelectFirstTrigger() {
    TriggerSet* const set = Set();
    if (set == nullptr || set->CategoryCount() == 0 || set->CategoryAt(0)->TriggerCount() == 0) return;
    SelectTriggerByIndex(set->FindTrigger(*set->CategoryAt(0)->TriggerAt(0)));
}

// Takes x as it comes, since Layout limits it and writes the limited value back.
void TriggerEditorWindow::MoveSplitter(const int x) {
    splitterPosition_ = x;
    Layout();
}

void TriggerEditorWindow::Layout() {
    if (!ready_ || Toolbar() == nullptr) return;
    const tk::WidgetWindow& w = Window();
    // A splitter never placed (preference 20 unset) starts a third across, where trigger names
    // can be read.
    if (splitterPosition_ <= 0) splitterPosition_ = w.ClientWidth() / 3;
    // At a client width of 900 an unplaced splitter starts at 300 and may range from 20 to 875.
    layout_ = ComputeTriggerEditorLayout(w.ClientWidth(), w.ClientHeight(), splitterPosition_);
    splitterPosition_ = layout_.splitter;
    splitter_->SetRange(layout_.splitterMinimum, layout_.splitterMaximum);
    splitter_->SetValue(layout_.splitter);
    // Saved in its limited form on every layout, so making the window narrow can also move the
    // stored position.
    SetEditorPrefInt(kTriggerEditorSplitterPref, layout_.splitter);
    Place(*categoryTree_, layout_.categoryTree);
    Place(*splitter_, layout_.splitterBox);
    Place(*enabledCheck_, layout_.enabledCheck);
    Place(*initiallyOnCheck_, layout_.initiallyOnCheck);
    // Shares its place with the box above; ShowSelectedTrigger never shows both, as one is for
    // custom text and the other for items.
    Place(*mapInitCheck_, layout_.initiallyOnCheck);
    Place(*descriptionLabel_, layout_.descriptionLabel);
    Place(*descriptionEdit_, layout_.descriptionEdit);
    Place(*itemsLabel_, layout_.itemsLabel);
    Place(*previewButton_, layout_.previewButton);
    Place(*itemsTree_, layout_.itemsTree);
    // Takes the items tree's place, and only one of the two is visible at a time.
    Place(*customTextEdit_, layout_.itemsTree);
    LayoutToolbar();
}

// Returns 1 for what it handles itself and leaves the rest to the base class.
int TriggerEditorWindow::OnEvent(const tk::WidgetEvent& event) {
    if (!ready_) return 0;
    if (event.controlId == kCategoryTreeId && event.kind == tk::kEventChanged) {
        ShowSelectedTrigger(false);
        return 1;
    }
    if (event.controlId == kSplitterId && event.kind == tk::kEventChanged) {
        MoveSplitter(event.value);
        return 1;
    }
    // Counts as the user's edit only with a trigger on show and outside ShowSelectedTrigger's
    // filling.
    const bool edit = event.kind == tk::kEventChanged && shownTrigger_ != nullptr && !filling_;
    if (edit && event.controlId == kDescriptionEditId) {
        shownTrigger_->SetDescription(descriptionEdit_->Text());
        // The set is marked only if the trigger counts as modified after the new description.
        if (shownTrigger_->IsModified()) shownTrigger_->Set().SetModified(true);
        return 1;
    }
    if (edit && event.controlId == kCustomTextEditId && shownTrigger_->IsCustomText()) {
        const std::string& text = customTextEdit_->Text();
        shownTrigger_->SetCustomText(text.c_str(), text.size());
        shownTrigger_->Set().SetModified(true);
        return 1;
    }
    if (edit && event.controlId == kEnabledCheckId) {
        RunSwitchCommand(cmd::kTriggerEnabled);
        return 1;
    }
    if (edit && event.controlId == kInitiallyOnCheckId) {
        RunSwitchCommand(cmd::kTriggerInitiallyOn);
        return 1;
    }
    if (edit && event.controlId == kMapInitCheckId) {
        // Uses the box's new value directly, where the two boxes above run a command that toggles
        // the trigger.
        SetRunOnMapInit(*shownTrigger_, mapInitCheck_->GetValue() == tk::kChecked);
        return 1;
    }
    // The resize is also passed on to the base class, so there is no return here.
    if (event.kind == tk::kEventResized) Layout();
    return ModuleWindow::OnEvent(event);
}

WindowPlacement TriggerEditorWindow::GetPlacement() const {
    return ModuleWindowPlacement(Window(), kToolbarBand);
}

// Passes the same toolbar band as GetPlacement, so a placement is applied on the terms on which it
// was taken.
void TriggerEditorWindow::ApplyPlacement(const WindowPlacement& placement) {
    ApplyModuleWindowPlacement(Window(), placement, kToolbarBand);
}

}  // namespace tessera
