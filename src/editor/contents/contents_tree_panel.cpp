/*
 * Shows one map listing as a tree view and runs the entry commands on its selection. Change
 * notices set a flag, and Update later builds the listing again and passes it to Populate when it
 * differs from what is shown. The entries under root_ hold their own tree items, so finding an
 * entry by item and carrying items over to a new listing both depend on root_ and the view staying
 * in step. records_ serves as scratch space for that carrying over. Activating a leaf leaves a
 * pending command that the next Update runs before it looks at changes.
 */
#include "editor/contents/contents_tree_panel.h"

#include <algorithm>
#include <vector>

#include "base/text_utilities.h"
#include "editor/app/palettes/tree_path_memory.h"
#include "editor/contents/contents_tables.h"
#include "editor/contents/contents_window.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/triggers/trigger_set.h"
#include "platform/app/application.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr std::uint32_t kTreeStyle = 0x20000;
// The icons the tree shows for groups without an icon of their own.
constexpr int kFolderIcon = 1;
constexpr int kEntryIcon = 3;

// Decides both whether the view may open a label for editing and whether the finished edit is
// accepted, so the two cannot disagree.
bool CanRename(const std::int32_t kind) {
    return kind == kEntryRegion || kind == kEntryCamera || kind == kEntryTrigger || kind == kEntryVariable ||
           kind == kEntrySound;
}

// Wider than CanRename: placed units, placed items, drop items and placed destructables can be
// located, edited and deleted but have no name to edit here. Groups and other kinds fall to false,
// which makes RunCommand return at once.
bool HasCommands(const std::int32_t kind) {
    switch (kind) {
        case kEntryPlacedUnit:
        case kEntryPlacedItem:
        case kEntryDropItem:
        case kEntryPlacedDestructable:
        case kEntryRegion:
        case kEntryCamera:
        case kEntryTrigger:
        case kEntryVariable:
        case kEntrySound:
            return true;
        default:
            return false;
    }
}

// Depth-first search that counts the starting entry as depth 0 and never returns it. A negative
// limit means no limit; with limit 2, children and grandchildren are searched and anything lower
// is cut off.
const ContentsEntry* FindIn(const ContentsEntry& entry, const std::int32_t kind, const std::int32_t id,
                            const int depth, const int limit) {
    if (limit >= 0 && depth > limit) return nullptr;
    if (entry.kind == kind && entry.id == id && depth > 0) return &entry;
    for (const ContentsEntry& child : entry.children)
        if (const ContentsEntry* found = FindIn(child, kind, id, depth + 1, limit)) return found;
    return nullptr;
}

// Unlike FindIn this can return the starting entry itself, since the root has a tree item too.
const ContentsEntry* FindByItem(const ContentsEntry& entry, const tk::TreeNode item) {
    if (entry.item == item) return &entry;
    for (const ContentsEntry& child : entry.children)
        if (const ContentsEntry* found = FindByItem(child, item)) return found;
    return nullptr;
}

}  // namespace

// The tree starts hidden and appears when the panel becomes active. The parent window creates it
// and the panel keeps a plain pointer, which the destructor hands back through DestroyChild.
ContentsTreePanel::ContentsTreePanel(ContentsWindow* const owner, tk::WidgetWindow& parent,
                                     const int controlId, const int listing)
    : ContentsPanel(owner, parent, controlId),
      listing_(listing),
      clock_([] { return platform::app::GetTimeMs(); }) {
    tree_ = parent.Create<tk::WidgetTreeView>(controlId, kTreeStyle);
    // The query captures this panel, so the tree must not outlive it. An item without an entry in
    // root_ refuses editing.
    tree_->SetLabelEditQuery([this](const tk::TreeNode node, const std::string* /*newText*/) {
        const ContentsEntry* const entry = FindEntryByItem(node);
        return entry != nullptr && CanRename(entry->kind);
    });
    tree_->SetVisible(false);
    auto menu = std::make_unique<tk::WidgetMenu>();
    for (const MenuRow& row : ContentsPopupRows()) {
        for (const MenuEntry& entry : row.entries) {
            // A command of 0 in the menu table marks a separator, so no real popup command can use
            // that number.
            if (entry.command == 0) {
                menu->InsertSeparator(-1);
            } else {
                menu->InsertItem(-1, ResolveMenuText(entry.text), entry.command);
            }
        }
    }
    tree_->SetContextMenu(std::move(menu));
}

ContentsTreePanel::~ContentsTreePanel() {
    Parent().DestroyChild(tree_);
}

// Either pointer can stay unset: without a workspace there is no document, and without a document
// the trigger set is not asked for.
ListingSources ContentsTreePanel::Sources() const {
    ListingSources sources;
    if (Workspace() != nullptr) sources.document = Workspace()->GetDocument();
    if (sources.document != nullptr) sources.triggers = GetTriggerSet(sources.document->Triggers());
    return sources;
}

void ContentsTreePanel::OnActiveChanged() {
    tree_->SetVisible(IsActive());
}

void ContentsTreePanel::OnAreaChanged() {
    tree_->SetPosition(Area().left, Area().top);
    tree_->SetSize(Area().right - Area().left, Area().bottom - Area().top);
}

// Builds data only and leaves the view alone. Clearing the children also drops the tree items they
// hold, so a caller that wants to reuse items must record them first, as Update does.
void ContentsTreePanel::RebuildEntries() {
    root_.children.clear();
    root_.label = ContentsText(kFallbackNameKey);
    root_.count = -1;
    ++builds_;
    const ListingSources sources = Sources();
    if (sources.document == nullptr) {
        // The index gets null sources as well, so that it is not left as built for an earlier
        // document.
        index_.Build(nullptr, nullptr, 0);
        return;
    }
    BuildContentsListing(listing_, sources, index_, root_);
}

// The full path: nothing is recorded, so Populate finds no item to reuse and inserts each entry
// afresh. It neither waits for the interval nor clears changed_, so a change noted earlier still
// leads to an Update check.
void ContentsTreePanel::Rebuild() {
    tk::GetToolkit().SetWaitCursor(true);
    tree_->DeleteAll();
    records_.clear();
    RebuildEntries();
    root_.item = tk::kNoNode;
    Populate();
    // The view was emptied before Populate saved its state, so there is no expansion to restore
    // and the root is opened here.
    if (root_.item != tk::kNoNode) tree_->Expand(root_.item, true);
    tk::GetToolkit().SetWaitCursor(false);
}

void ContentsTreePanel::Update() {
    if (pendingCommand_ >= 0) {
        const std::int32_t command = pendingCommand_;
        // Cleared before the command runs, so an Update called from within RunCommand cannot run
        // the same command again.
        pendingCommand_ = -1;
        RunCommand(command, nullptr);
    }
    const std::uint32_t now = clock_();
    // Unsigned subtraction keeps the interval right when the clock wraps: with lastRebuild_ at
    // 4294966796 and now at 600 the difference is 1100, which is over 1000. A change that comes
    // too early keeps its flag and is picked up by a later call.
    if (!changed_ || now - lastRebuild_ <= kContentsRebuildInterval) return;
    lastRebuild_ = now;
    changed_ = false;
    // The copy keeps the entries together with their tree items, and the records are taken from
    // root_ while it still has them; RebuildEntries then clears it.
    ContentsEntry shown = root_;
    records_.clear();
    RecordItems(root_, 0, 0);
    RebuildEntries();
    if (SameContents(root_, shown)) {
        // Nothing visible changed, so the old entries go back in place. Keeping the new ones would
        // lose the link between entries and the items in the view.
        root_ = std::move(shown);
        return;
    }
    Populate();
}

// Each hash takes in the parent's hash, so a record stands for an entry at its place in the tree.
// PlaceEntry must compute hashes the same way, starting from 0 at the root, or no item would be
// matched again.
void ContentsTreePanel::RecordItems(const ContentsEntry& entry, const std::uint32_t parentHash,
                                    const int depth) {
    const std::uint32_t hash = ContentsEntryHash(entry, parentHash);
    if (entry.item != tk::kNoNode) records_.emplace(hash, ItemRecord{entry.item, depth, false});
    for (const ContentsEntry& child : entry.children) RecordItems(child, hash, depth + 1);
}

void ContentsTreePanel::Populate() {
    ++populates_;
    tree_->SetRedraw(false);
    // Saved before any item is inserted or deleted and restored after the last deletion, while
    // redraw is off, so the steps in between are not drawn.
    TreePathMemory memory;
    memory.Save(*tree_);
    PlaceEntry(root_, tk::kNoNode, 0, 0);
    // Items of vanished entries go, deepest first, so no item is deleted twice.
    std::vector<ItemRecord> stale;
    for (const auto& [hash, record] : records_)
        if (!record.kept) stale.push_back(record);
    std::sort(stale.begin(), stale.end(),
              [](const ItemRecord& a, const ItemRecord& b) { return a.depth > b.depth; });
    for (const ItemRecord& record : stale)
        if (tree_->Exists(record.item)) tree_->Delete(record.item);
    records_.clear();
    memory.Restore(*tree_);
    tree_->SetRedraw(true);
    tree_->Redraw();
}

// Finds or inserts the item of one entry, then does the same for its children with that item as
// parent. Parents must come first because a child's match and its insertion both need the parent's
// item.
void ContentsTreePanel::PlaceEntry(ContentsEntry& entry, const tk::TreeNode parent,
                                   const std::uint32_t parentHash, const int depth) {
    const std::uint32_t hash = ContentsEntryHash(entry, parentHash);
    entry.item = tk::kNoNode;
    const auto [first, last] = records_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // Setting kept claims the record, so two siblings with the same hash get an item each
        // instead of sharing one. The parent must match too: below a newly inserted parent old
        // items are not reused, and they are deleted as stale.
        if (!it->second.kept && tree_->Exists(it->second.item) && tree_->Parent(it->second.item) == parent) {
            it->second.kept = true;
            entry.item = it->second.item;
            break;
        }
    }
    if (entry.item == tk::kNoNode) {
        // At its label's place among the siblings.
        tk::TreeNode after = tk::kInsertLast;
        const std::vector<tk::TreeNode> siblings =
            parent == tk::kNoNode ? std::vector<tk::TreeNode>{} : tree_->Children(parent);
        tk::TreeNode previous = tk::kInsertFirst;
        for (const tk::TreeNode sibling : siblings) {
            // With siblings Archer and Knight, a new Footman passes Archer, stops at Knight and
            // goes in after Archer. A label before the first sibling keeps kInsertFirst, and one
            // that no sibling follows keeps kInsertLast. Reused items are not moved.
            if (CompareTextEmptyLast(tree_->NodeText(sibling).c_str(), entry.label.c_str(), false) > 0) {
                after = previous;
                break;
            }
            previous = sibling;
        }
        entry.item =
            tree_->Insert(parent, after, "", entry.kind == kEntryGroup ? kFolderIcon : kEntryIcon, 0);
    }
    tree_->SetNodeData(entry.item, entry.id);
    const std::string text = EntryDisplayText(entry.label, entry.count);
    // A new item has an empty text and gets its label here; a reused one is written only when its
    // label or count changed.
    if (tree_->NodeText(entry.item) != text) tree_->SetNodeText(entry.item, text);
    for (ContentsEntry& child : entry.children) PlaceEntry(child, entry.item, hash, depth + 1);
}

const ContentsEntry* ContentsTreePanel::FindEntryByItem(const tk::TreeNode item) const {
    // Entries that have not been placed may hold kNoNode, so searching for it could return an
    // unrelated entry.
    if (item == tk::kNoNode) return nullptr;
    return FindByItem(root_, item);
}

const ContentsEntry* ContentsTreePanel::FindEntry(const std::int32_t kind, const std::int32_t id,
                                                  const int depthLimit) const {
    return FindIn(root_, kind, id, 0, depthLimit);
}

const ContentsEntry* ContentsTreePanel::GetSelectedEntry() const {
    const ContentsEntry* const entry = FindEntryByItem(tree_->CurrentNode());
    return entry != nullptr && entry->kind != kEntryGroup ? entry : nullptr;
}

bool ContentsTreePanel::SelectEntry(const std::int32_t kind, const std::int32_t id) {
    // A trigger is looked for in its category, not below a trigger that uses it.
    const ContentsEntry* const entry = FindEntry(kind, id, kind == kEntryTrigger ? 2 : -1);
    if (entry == nullptr || entry->item == tk::kNoNode) return false;
    tree_->Select(entry->item);
    return true;
}

void ContentsTreePanel::HandleEvent(const tk::WidgetEvent& event) {
    if (event.controlId != ControlId()) return;
    switch (event.kind) {
        case tk::kEventItemActivated: {
            const tk::TreeNode node = tree_->CurrentNode();
            // The command is stored instead of run, and acts on whatever is selected when Update
            // comes to it. With no current node it is stored as well, and RunCommand then returns
            // for lack of a selection.
            if (node == tk::kNoNode || tree_->ChildCount(node) == 0) pendingCommand_ = kCommandEditEntry;
            break;
        }
        case tk::kEventNodeActivated: {
            // A group opens and closes; a leaf is edited at the next update.
            const ContentsEntry* const entry = FindEntryByItem(static_cast<tk::TreeNode>(event.value));
            if (entry != nullptr && entry->children.empty()) pendingCommand_ = kCommandEditEntry;
            break;
        }
        case tk::kEventLabelEdited: {
            const ContentsEntry* const entry = FindEntryByItem(static_cast<tk::TreeNode>(event.value));
            if (entry == nullptr) break;
            const std::string text = tree_->NodeText(entry->item);
            // Copied before Rename runs, so a refused edit can put the old text back, with its
            // count.
            const std::string old = entry->label;
            if (!CanRename(entry->kind) || !Rename(*entry, text)) {
                tree_->SetNodeText(entry->item, EntryDisplayText(old, entry->count));
            } else {
                // The lookup returns a const pointer, but root_ itself is not const, so the entry
                // may be written. The label is cut to kEntryLabelSize - 1 characters, and changed_
                // makes a later Update compare it with the map.
                auto* const renamed = const_cast<ContentsEntry*>(entry);
                renamed->label = text.substr(0, kEntryLabelSize - 1);
                changed_ = true;
            }
            break;
        }
        default:
            break;
    }
}

bool ContentsTreePanel::IsCommandEnabled(const std::int32_t command) const {
    if (Workspace() == nullptr) return false;
    const ContentsEntry* const entry = GetSelectedEntry();
    if (entry == nullptr) return false;
    switch (command) {
        case kCommandLocateEntry:
        case kCommandShowEntryInTab:
        case kCommandEditEntry:
            return HasCommands(entry->kind);
        case kCommandDeleteEntry:
            // Delete also needs the keyboard focus in the tree, unlike the other entry commands.
            return HasCommands(entry->kind) && tree_->HasFocus();
        case kCommandRenameEntry:
            return CanRename(entry->kind);
        default:
            return false;
    }
}

void ContentsTreePanel::RunCommand(const std::int32_t command, CompoundUndoAction* const undo) {
    const ContentsEntry* const selected = GetSelectedEntry();
    if (selected == nullptr || Workspace() == nullptr || !HasCommands(selected->kind)) return;
    // A copy, because the selected entry lives in root_ and the Update after a delete can replace
    // root_ while the command is still running.
    const ContentsEntry entry = *selected;
    switch (command) {
        case kCommandLocateEntry:
            Locate(entry, false);
            break;
        case kCommandShowEntryInTab:
            ShowInOwnTab(entry);
            break;
        case kCommandEditEntry:
            Locate(entry, true);
            break;
        case kCommandDeleteEntry:
            Delete(entry, undo);
            // Resetting the time and setting the flag lets Update rebuild now instead of waiting
            // out the interval, so the deleted entry does not linger in the tree.
            lastRebuild_ = 0;
            changed_ = true;
            Update();
            break;
        case kCommandRenameEntry:
            if (CanRename(entry.kind)) tree_->StartLabelEdit(entry.item);
            break;
        default:
            break;
    }
}

void ContentsTreePanel::ShowInOwnTab(const ContentsEntry& entry) {
    ContentsWindow* const owner = Owner();
    const int tab = TabOfEntryKind(entry.kind);
    if (owner == nullptr || tab < 0) return;
    // The tab must change first, since the owner's SelectEntry goes to whichever panel is current.
    owner->ShowTab(tab);
    // A drop item shows as its item type.
    if (entry.kind == kEntryDropItem) {
        owner->SelectEntry(kEntryItemType, entry.id);
    } else {
        owner->SelectEntry(entry.kind, entry.id);
    }
}

}  // namespace tessera
