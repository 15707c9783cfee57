/*
 * A tree of terrain, units and doodads is built from the open map and the object tables, and
 * selecting a leaf hands its choice to the palettes. Leaves store an index into entries_, where
 * their ChoiceRecord lives, while folders carry kFolderData. Sections asked for while the tree is
 * hidden are marked in pending_ and built when it is shown. Two flags keep selections from
 * echoing: sync_ off silences changes the program makes, and busy_ drops calls that come back
 * while a user's selection is being handed on.
 */
#include "editor/app/palettes/palette_tree.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/game_text.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/app/palettes/object_type_list.h"
#include "editor/app/palettes/palette_panel.h"
#include "editor/app/palettes/palette_tree_icons.h"
#include "editor/app/palettes/tool_palette_set.h"
#include "editor/app/palettes/tree_path_memory.h"
#include "editor/app/palettes/unit_palette_panel.h"
#include "editor/app/views/tile_preview.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/placement_type_lists.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/item_data_table.h"
#include "objectdata/tile_data_tables.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/widget_window.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::uint32_t kTreeStyle = 0x180000u;
constexpr int kPlayerCount = 12;
constexpr int kCliffOperationCount = 8;
constexpr int kTerrainBrushCount = 5;
constexpr std::int32_t kNeutralRace = 5;
// A tile type whose class field is 0 is marked in its label.
constexpr int kUnbuildableTileClass = 0;

// The view need not end in a zero byte, so it is copied before it goes to a function taking a C
// string.
std::string Resolved(const std::string_view text) {
    const std::string owned(text);
    char buffer[kGameTextSize] = {};
    ResolveStringReference(owned.c_str(), buffer, sizeof buffer);
    return buffer;
}

// With no table, or no name in it, the label falls back to the code written as text.
template <typename Table>
std::string NameOf(const Table* const table, const TypeCode code) {
    char text[kGameTextSize] = {};
    if (table != nullptr) table->GetName(code, text, sizeof text);
    if (text[0] == '\0') CodeToString(code, text);
    return text;
}

// The type's icon from its table's icon path.
template <typename Table>
std::shared_ptr<const tk::ToolkitImage> TypeIcon(const Table* const table, const TypeCode code) {
    if (table == nullptr) return nullptr;
    char path[kGameTextSize] = {};
    table->GetIconPath(code, path, sizeof path);
    return LoadTreeIcon(path);
}

// The item groups: levels 0 to 10, then the random items of any level.
constexpr int kItemLevelGroups = 11;

ChoiceRecord RecordOfKind(const std::int32_t kind) {
    ChoiceRecord record;
    record.kind = kind;
    return record;
}

// Pairs compare by name and then by code, so types sharing a name keep a fixed order between
// rebuilds.
std::vector<std::pair<std::string, TypeCode>> SortedByName(const std::vector<TypeCode>& codes,
                                                           const bool items) {
    std::vector<std::pair<std::string, TypeCode>> rows;
    for (const TypeCode code : codes)
        rows.emplace_back(items ? NameOf(GetItemDataTable(), code) : NameOf(GetUnitDataTable(), code), code);
    std::stable_sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

PaletteTree::PaletteTree(tk::WidgetWindow& window, const int controlId) : window_(window) {
    tree_ = window_.Create<tk::WidgetTreeView>(controlId, kTreeStyle);
    // The handler answers 1 for the two events it deals with, key presses and selection changes,
    // and 0 for the rest.
    tree_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind == tk::kEventKeyPressed) {
            HandOverFocus();
            return 1;
        }
        if (event.kind != tk::kEventChanged) return 0;
        OnSelectionChanged();
        return 1;
    });
    // Starting hidden means that builds requested before the first SetVisible(true) are only noted
    // as pending.
    tree_->SetVisible(false);
}

PaletteTree::~PaletteTree() {
    // The tree's handler holds this object's pointer, so the control must not outlive it.
    window_.DestroyChild(tree_);
}

void PaletteTree::SetWorkspace(EditorWorkspace* const workspace) {
    workspace_ = workspace;
    Rebuild(true, true, true);
}

void PaletteTree::SetVisible(const bool visible) {
    // Visibility comes first because Defer asks for it; in the other order the pending sections
    // would just be deferred again. Hiding builds nothing.
    tree_->SetVisible(visible);
    if (visible) Rebuild(pending_[kTerrainSection], pending_[kUnitsSection], pending_[kDoodadsSection]);
}

void PaletteTree::HandOverFocus() {
    // The focus moves only when the tree has it, so another control is not robbed of it.
    if (tree_->HasFocus()) window_.SetFocus();
}

bool PaletteTree::IsVisible() const {
    return tree_->IsVisible();
}

void PaletteTree::Place(const int x, const int y, const int width, const int height) {
    tree_->SetPosition(x, y);
    tree_->SetSize(std::max(0, width), std::max(0, height));
}

void PaletteTree::RebuildAll() {
    Rebuild(true, true, true);
}

void PaletteTree::RebuildUnits() {
    Rebuild(false, true, false);
}

// Rebuilding a section deletes its nodes, so old node handles cannot be used to find the selection
// again. The open folders are carried over by TreePathMemory and the selection by its choice, both
// taken before anything is deleted.
void PaletteTree::Rebuild(const bool terrain, const bool units, const bool doodads) {
    if (!terrain && !units && !doodads) return;
    ChoiceRecord kept;
    const bool hadChoice = GetSelectedChoice(kept);
    TreePathMemory memory;
    memory.Save(*tree_);
    tree_->SetRedraw(false);
    if (terrain) BuildTerrain();
    if (units) BuildUnits();
    if (doodads) BuildDoodads();
    const bool wasSync = sync_;
    // Restoring must not look like a user's selection, or OnSelectionChanged would apply the
    // choice to the palettes again.
    sync_ = false;
    memory.Restore(*tree_);
    if (hadChoice) {
        // The choice is looked up by content among the new entries. If its type is gone from the
        // map, the selection stays as the path memory left it.
        const std::vector<tk::TreeNode> matching = EntriesMatching(kept);
        if (!matching.empty()) tree_->Select(matching.front());
    }
    // The former value is put back instead of true, so a caller that had already silenced the tree
    // stays silent.
    sync_ = wasSync;
    tree_->SetRedraw(true);
}

// True means the caller must stop: the tree is hidden and the section is marked for later. Until
// it is shown, the old nodes and entries remain, so Entries() can still report the former state.
bool PaletteTree::Defer(const Section section) {
    if (!tree_->IsVisible()) {
        pending_[section] = true;
        return true;
    }
    pending_[section] = false;
    return false;
}

// --- building blocks ----------------------------------------------------------------------------

tk::TreeNode PaletteTree::AddFolder(const tk::TreeNode parent, const tk::TreeNode after,
                                    const std::string_view text) {
    return tree_->Insert(parent, after, Resolved(text), 0, kFolderData);
}

tk::TreeNode PaletteTree::AddEntry(const tk::TreeNode parent, const std::string_view text,
                                   const ChoiceRecord& record, std::shared_ptr<const tk::ToolkitImage> icon) {
    const tk::TreeNode node = tree_->Insert(parent, tk::kInsertLast, text, 0, kFolderData);
    // Leaving here keeps a failed insertion from taking up an entry.
    if (node == tk::kNoNode) return node;
    tree_->SetNodeImage(node, std::move(icon));
    // A freed record is taken again before the table grows.
    auto free =
        std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.inUse; });
    // A new slot goes at the end, and insert returns a fresh iterator because growth may have
    // moved the table.
    if (free == entries_.end()) free = entries_.insert(entries_.end(), Entry{});
    free->inUse = true;
    free->node = node;
    free->choice = record;
    // The node keeps an index and not a pointer, which stays right when the table moves. A leaf
    // that takes over the freed slot 1 stores 1.
    tree_->SetNodeData(node, static_cast<std::intptr_t>(free - entries_.begin()));
    return node;
}

// Empties the slots of the node and its whole subtree so that AddEntry can reuse them. This has to
// happen before the nodes are deleted, since the indices are read from the nodes themselves.
void PaletteTree::FreeEntriesUnder(const tk::TreeNode node) {
    const std::intptr_t data = tree_->NodeData(node);
    if (data >= 0 && data < static_cast<std::intptr_t>(entries_.size()))
        entries_[static_cast<std::size_t>(data)] = Entry{};
    for (const tk::TreeNode child : tree_->Children(node)) FreeEntriesUnder(child);
}

void PaletteTree::RemoveSection(tk::TreeNode& root) {
    if (root == tk::kNoNode) return;
    // A root the tree no longer knows is just forgotten, and its handle is reset either way.
    if (tree_->Exists(root)) {
        FreeEntriesUnder(root);
        tree_->Delete(root);
    }
    root = tk::kNoNode;
}

// Null for no node, a deleted node, a folder or a freed slot. The pointer leads into entries_, so
// it must not be kept across AddEntry, which may move the table, or across a section's removal.
const ChoiceRecord* PaletteTree::EntryChoice(const tk::TreeNode node) const {
    if (node == tk::kNoNode || !tree_->Exists(node)) return nullptr;
    const std::intptr_t data = tree_->NodeData(node);
    if (data < 0 || data >= static_cast<std::intptr_t>(entries_.size())) return nullptr;
    const Entry& entry = entries_[static_cast<std::size_t>(data)];
    return entry.inUse ? &entry.choice : nullptr;
}

// The entry is the pattern and the given choice may hold more: a choice with both a tile and a
// height operation matches the tile's entry and the brush's entry. Results come in slot order,
// which can differ from the tree's order once slots have been reused.
std::vector<tk::TreeNode> PaletteTree::EntriesMatching(const ChoiceRecord& choice) const {
    std::vector<tk::TreeNode> nodes;
    for (const Entry& entry : entries_) {
        if (entry.inUse && entry.choice.Matches(choice)) nodes.push_back(entry.node);
    }
    return nodes;
}

std::vector<std::pair<tk::TreeNode, ChoiceRecord>> PaletteTree::Entries() const {
    std::vector<std::pair<tk::TreeNode, ChoiceRecord>> entries;
    for (const Entry& entry : entries_) {
        if (entry.inUse) entries.emplace_back(entry.node, entry.choice);
    }
    return entries;
}

// --- sections -----------------------------------------------------------------------------------

void PaletteTree::BuildTerrain() {
    if (Defer(kTerrainSection)) return;
    // The old section goes before the document is looked up, so closing the map empties the tree.
    RemoveSection(roots_[kTerrainSection]);
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    const tk::TreeNode root = AddFolder(tk::kNoNode, tk::kInsertFirst, PaletteText("PALETTE_TREE_TERRAIN"));
    roots_[kTerrainSection] = root;
    const tk::TreeNode tiles = AddFolder(root, tk::kInsertLast, PaletteText("PALETTE_TREE_TILES"));
    // One record serves the whole folder; only values[0], the tile code, changes between entries.
    ChoiceRecord record = RecordOfKind(kChoiceTerrain);
    std::vector<TypeCode> codes;
    document->GetTerrain().TileList().GetTileCodes(codes);
    const TileDataTable* const tileTable = GetTileDataTable();
    for (const TypeCode code : codes) {
        std::string label = NameOf(tileTable, code);
        if (tileTable != nullptr && tileTable->GetIntField3(code) == kUnbuildableTileClass)
            label += " " + PaletteText("PALETTE_TREE_TILE_UNBUILDABLE");
        record.values[0] = static_cast<std::int32_t>(code);
        char texture[kGameTextSize] = {};
        if (tileTable != nullptr) tileTable->GetTexturePath(code, texture, sizeof texture);
        AddEntry(tiles, label, record, TreeIconOf(GroundCellPicture(texture).get()));
    }
    // Three special codes follow the map's own tiles. Only blight gets a picture, and the other
    // two pass a null icon.
    for (const auto& [key, code] :
         {std::pair{"PALETTE_TREE_BLIGHT", kBlightTileCode}, std::pair{"PALETTE_TREE_NO_TILE", kNoTileCode},
          std::pair{"PALETTE_TREE_NO_TILE_RESTORE", kNoTileRestoreCode}}) {
        record.values[0] = code;
        std::shared_ptr<const tk::ToolkitImage> icon;
        if (code == kBlightTileCode) {
            const Terrain& terrain = document->GetTerrain();
            char blight[kGameTextSize] = {};
            // The blight texture depends on the map's tileset; without a tile table the path stays
            // empty.
            if (terrain.TileTable() != nullptr)
                terrain.TileTable()->GetTilesetText(terrain.TileList().TilesetLetter(), blight,
                                                    sizeof blight);
            icon = TreeIconOf(GroundCellPicture(blight).get());
        }
        AddEntry(tiles, PaletteText(key), record, std::move(icon));
    }
    const CliffDataTable* const cliffTable = GetCliffDataTable();
    std::vector<TypeCode> cliffs = document->GetTerrain().Cliffs().Codes();
    // Sorting a copy by code makes the folder order independent of the order in the map's list.
    std::sort(cliffs.begin(), cliffs.end());
    for (const TypeCode cliff : cliffs) {
        const tk::TreeNode folder = AddFolder(root, tk::kInsertLast, NameOf(cliffTable, cliff));
        ChoiceRecord operation = RecordOfKind(kChoiceTerrain);
        // The cliff code stays fixed for the folder while values[1] runs from 0 to 7. Both are
        // needed, because TerrainToolOfChoice drops an operation without a code: the entry for
        // operation 3 gives secondValue 3 and thirdValue the cliff code.
        operation.values[2] = static_cast<std::int32_t>(cliff);
        for (int n = 0; n < kCliffOperationCount; ++n) {
            operation.values[1] = n;
            AddEntry(folder, PaletteText(("PALETTE_TREE_CLIFF_" + std::to_string(n)).c_str()), operation);
        }
    }
    const tk::TreeNode brushes = AddFolder(root, tk::kInsertLast, PaletteText("PALETTE_TREE_BRUSHES"));
    // Here values[3] alone is set, 0 to 4, which is enough for TerrainToolOfChoice to give the
    // terrain tool.
    ChoiceRecord brush = RecordOfKind(kChoiceTerrain);
    for (int n = 0; n < kTerrainBrushCount; ++n) {
        brush.values[3] = n;
        AddEntry(brushes, PaletteText(("PALETTE_TERRAIN_BRUSH_" + std::to_string(n)).c_str()), brush);
    }
}

UnitTreeCategory UnitCategoryOf(const TypeCode code) {
    // Heroes are tested first, so a hero code is not looked up as a building. Without a unit table
    // other codes count as plain units.
    if (IsHeroCode(code)) return UnitTreeCategory::kHeroes;
    const UnitDataTable* const units = GetUnitDataTable();
    return units != nullptr && units->IsBuilding(code) ? UnitTreeCategory::kBuildings
                                                       : UnitTreeCategory::kUnits;
}

void PaletteTree::AddUnitFolder(const tk::TreeNode root, const std::string_view label,
                                const std::int32_t owner, const std::int32_t race) {
    const tk::TreeNode folder = AddFolder(root, tk::kInsertLast, label);
    ChoiceRecord record = RecordOfKind(kChoiceUnit);
    // The owner is the same for the whole folder and ends up as the tool's secondValue, so one
    // type under two owners makes two distinct entries.
    record.values[1] = owner;
    const bool items = race == kItemsRaceValue;
    const std::vector<std::pair<std::string, TypeCode>> sorted =
        SortedByName(PlaceableTypesOfRace(race), items);
    if (items) {
        // One folder a level class (the items' level field), then the random items.
        const ItemDataTable* const table = GetItemDataTable();
        // Twelve passes over the sorted list: groups 0 to 10 are levels and group 11 is the random
        // items. The names therefore stay sorted within each folder.
        for (int group = 0; group <= kItemLevelGroups; ++group) {
            tk::TreeNode level = tk::kNoNode;
            for (const auto& [name, code] : sorted) {
                const bool random = code == kRandomItemCode;
                const int itemLevel = table != nullptr ? table->GetIntField2(code) : 0;
                // The random code is skipped until group 11, and there the other codes are
                // skipped. An item of level 3 gets its entry in group 3 alone; one with a level
                // outside 0 to 10 gets none.
                if (group == kItemLevelGroups ? !random : random || itemLevel != group) continue;
                // The folder is made at its first item, so a level without items shows no folder.
                if (level == tk::kNoNode) {
                    level = AddFolder(folder, tk::kInsertLast,
                                      group == kItemLevelGroups ? PaletteText("PALETTE_TREE_RANDOM_ITEMS")
                                                                : PaletteText("PALETTE_TREE_ITEM_LEVEL") +
                                                                      " " + std::to_string(group));
                }
                record.values[0] = static_cast<std::int32_t>(code);
                AddEntry(level, name, record, TypeIcon(table, code));
            }
        }
        return;
    }
    // Heroes, units and buildings each in a folder of their own, when the owner has any.
    constexpr const char* kCategoryKeys[] = {"PALETTE_TREE_HEROES", "PALETTE_TREE_UNIT_TYPES",
                                             "PALETTE_TREE_BUILDINGS"};
    // The category's value indexes kCategoryKeys, so the keys have to stay in the order of the
    // enum's values.
    for (const UnitTreeCategory category :
         {UnitTreeCategory::kHeroes, UnitTreeCategory::kUnits, UnitTreeCategory::kBuildings}) {
        tk::TreeNode group = tk::kNoNode;
        for (const auto& [name, code] : sorted) {
            if (UnitCategoryOf(code) != category) continue;
            if (group == tk::kNoNode)
                group = AddFolder(folder, tk::kInsertLast,
                                  PaletteText(kCategoryKeys[static_cast<int>(category)]));
            record.values[0] = static_cast<std::int32_t>(code);
            AddEntry(group, name, record, TypeIcon(GetUnitDataTable(), code));
        }
    }
}

void PaletteTree::BuildUnits() {
    if (Defer(kUnitsSection)) return;
    RemoveSection(roots_[kUnitsSection]);
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    // Placing the section after terrain keeps the order when units alone are rebuilt; without a
    // terrain section it goes first.
    const tk::TreeNode after =
        roots_[kTerrainSection] != tk::kNoNode ? roots_[kTerrainSection] : tk::kInsertFirst;
    const tk::TreeNode root = AddFolder(tk::kNoNode, after, PaletteText("PALETTE_TREE_UNITS"));
    roots_[kUnitsSection] = root;
    for (const MapPlayer& player : document->GetPlayers()) {
        // Players numbered outside 0 to 11 get no folder.
        if (player.number < 0 || player.number >= kPlayerCount) continue;
        // An unnamed player is labelled counting from one: number 0 shows as "Player 1".
        const std::string name =
            player.name[0] != '\0' ? Resolved(player.name) : "Player " + std::to_string(player.number + 1);
        // The map's race field is one higher than the race the type lists take, so 1 asks for race
        // 0.
        AddUnitFolder(root, name, player.number, player.race - 1);
    }
    // Both neutral folders list the same types and differ in the owner their entries carry.
    AddUnitFolder(root, PaletteText("PALETTE_OWNER_NEUTRAL_PASSIVE"), kOwnerNeutralPassive, kNeutralRace);
    AddUnitFolder(root, PaletteText("PALETTE_OWNER_NEUTRAL_HOSTILE"), kOwnerNeutralHostile, kNeutralRace);
    AddUnitFolder(root, PaletteText("PALETTE_OWNER_ITEMS"), kOwnerItems, kItemsRaceValue);
}

void PaletteTree::BuildDoodads() {
    if (Defer(kDoodadsSection)) return;
    RemoveSection(roots_[kDoodadsSection]);
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document == nullptr) return;
    const tk::TreeNode root = AddFolder(tk::kNoNode, tk::kInsertLast, PaletteText("PALETTE_TREE_DOODADS"));
    roots_[kDoodadsSection] = root;
    const DoodadDataTable* const doodads = GetDoodadDataTable();
    const DestructableDataTable* const destructables = GetDestructableDataTable();
    std::vector<std::int32_t> groups;
    BuildDoodadGroupList(groups);
    for (const std::int32_t group : groups) {
        // Groups of -2 and below stand for destructable categories, counted downwards: -2 is
        // category 0 and -5 is category 3.
        const bool destructable = group <= -2;
        char name[kGameTextSize] = {};
        if (destructable && destructables != nullptr) {
            destructables->GetCategoryName(-2 - group, name, sizeof name);
        } else if (!destructable && doodads != nullptr) {
            doodads->GetGroupName(group, name, sizeof name);
        }
        const tk::TreeNode folder = AddFolder(root, tk::kInsertLast, name);
        DoodadTypeFilter filter;
        filter.group = group;
        filter.sort = true;
        // The types are filtered by the map's tileset, so the lists depend on the open map.
        filter.tileset = document->GetTerrain().TileList().TilesetLetter();
        std::vector<TypeCode> codes;
        BuildDoodadTypeList(filter, codes);
        ChoiceRecord record = RecordOfKind(kChoiceDoodad);
        for (const TypeCode code : codes) {
            const std::string label = destructable ? NameOf(destructables, code) : NameOf(doodads, code);
            record.values[0] = static_cast<std::int32_t>(code);
            // Must be set again for each type, because the second listing below changes the same
            // record and its value would otherwise carry over to the next type.
            record.values[4] = 0;
            AddEntry(folder, label, record);
            // Such a destructable is offered a second time, in its other form.
            if (destructable && destructables != nullptr && destructables->GetIntField29(code) != 0) {
                // The two entries of a type differ in this word alone, which ToolOfChoice passes
                // on as fourthValue.
                record.values[4] = kDestructableSecondListing;
                AddEntry(folder, label + " " + PaletteText("PALETTE_TREE_DESTRUCTABLE_SECOND"), record);
            }
        }
    }
}

// --- choices ------------------------------------------------------------------------------------

bool PaletteTree::GetSelectedChoice(ChoiceRecord& out) const {
    // A folder or an empty selection gives false and leaves the output untouched.
    const ChoiceRecord* const choice = EntryChoice(tree_->CurrentNode());
    if (choice == nullptr || choice->kind == kChoiceNone) return false;
    out.kind = choice->kind;
    for (std::size_t i = 0; i < choice->values.size(); ++i) {
        // Only set fields are copied, so the output keeps its own values elsewhere; callers
        // wanting the entry's choice alone pass a fresh record. The brush words are not written.
        if (choice->values[i] != kChoiceValueUnset) out.values[i] = choice->values[i];
    }
    for (std::size_t i = 0; i < choice->reals.size(); ++i) {
        if (choice->reals[i] != kChoiceRealUnset) out.reals[i] = choice->reals[i];
    }
    return true;
}

// Selects without OnSelectionChanged acting on it, then restores the former sync_ so that nested
// use stays silent.
void PaletteTree::SelectQuietly(const tk::TreeNode node) {
    const bool wasSync = sync_;
    sync_ = false;
    tree_->Select(node);
    sync_ = wasSync;
}

void PaletteTree::SelectChoice(const ChoiceRecord& choice) {
    // While a user's selection is being handed on, the tree is its source, so a choice reported
    // back must not move the selection.
    if (busy_) return;
    for (const Entry& entry : entries_) {
        if (entry.inUse && entry.choice.Matches(choice)) {
            SelectQuietly(entry.node);
            return;
        }
    }
    // With no matching entry the selection leaves its leaf, so the tree does not show a choice
    // that is no longer in force.
    SetNoChoice(true);
}

void PaletteTree::SetNoChoice(const bool noChoice) {
    if (busy_) return;
    if (!noChoice) {
        // The remembered choice is searched by content, since its node may have been rebuilt in
        // the meantime.
        const std::vector<tk::TreeNode> matching = EntriesMatching(remembered_);
        if (remembered_.kind != kChoiceNone && !matching.empty()) SelectQuietly(matching.front());
        return;
    }
    // Reset first because GetSelectedChoice merges into its argument and writes nothing when a
    // folder is selected; old values would survive otherwise.
    remembered_ = ChoiceRecord{};
    GetSelectedChoice(remembered_);
    const tk::TreeNode current = tree_->CurrentNode();
    const ChoiceRecord* const choice = EntryChoice(current);
    // Moving to the parent folder drops the choice but keeps the user's place in the tree.
    if (choice != nullptr && choice->kind != kChoiceNone) SelectQuietly(tree_->Parent(current));
}

void PaletteTree::OnSelectionChanged() {
    // Changes made by Rebuild or SelectQuietly end here.
    if (!sync_) return;
    busy_ = true;
    ChoiceRecord choice;
    const bool chosen = GetSelectedChoice(choice);
    // After the hand-over: the page the palettes switch to reports its own (empty) choice first.
    if (chosen && palettes_ != nullptr) palettes_->ApplyChoice(choice, 1);
    // Selecting a folder skips the palettes but still tells the brush state that nothing is
    // chosen.
    if (brush_ != nullptr) brush_->SetNoChoice(!chosen);
    if (listener_) listener_();
    // Cleared after the listener, so calls the listener makes back into SelectChoice or
    // SetNoChoice are dropped as well.
    busy_ = false;
}

}  // namespace tessera
