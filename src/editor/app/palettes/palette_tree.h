#pragma once
// The palette tree: every choice a map maker can paint or place, in three sections (terrain: the
// map's tiles, blight and the two special tiles, the cliff types with their operations, the
// terrain brushes; units: per player, the neutral owners and the items; doodads: the doodad groups
// and destructable categories). Each entry carries a choice record. Picking an entry hands its
// record to the tool palettes; a palette's changed choice selects the first entry whose record
// matches it, and with no match the tree shows the folder of the entry that was selected, so that
// no entry stays selected. Sections are built only while the tree is shown: a rebuild asked for
// while it is hidden waits until it shows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "editor/app/palettes/palette_choice.h"
#include "platform/toolkit/tree_view.h"

namespace tessera {

namespace platform::toolkit {
class WidgetWindow;
}
class BrushState;
class EditorWorkspace;
class ToolPaletteSet;

// The special tile entries' codes: blight, and the two that clear the tile choice.
inline constexpr std::int32_t kBlightTileCode = 0x424C4947;
inline constexpr std::int32_t kNoTileCode = 0x4E4F5448;
inline constexpr std::int32_t kNoTileRestoreCode = 0x4E4F5452;
// An entry's value4 for the second listing of a destructable of field 29.
inline constexpr std::int32_t kDestructableSecondListing = 1;

// The folders a player's or a neutral owner's types are listed in, in this order.
enum class UnitTreeCategory : int { kHeroes = 0, kUnits = 1, kBuildings = 2 };
UnitTreeCategory UnitCategoryOf(TypeCode code);

class PaletteTree {
  public:
    // Node data of a folder; an entry's is its record's index.
    static constexpr std::intptr_t kFolderData = -1;
    enum Section { kTerrainSection, kUnitsSection, kDoodadsSection, kSectionCount };

    PaletteTree(platform::toolkit::WidgetWindow& window, int controlId);
    ~PaletteTree();
    PaletteTree(const PaletteTree&) = delete;
    PaletteTree& operator=(const PaletteTree&) = delete;

    void SetWorkspace(EditorWorkspace* workspace);
    void SetBrushState(BrushState* brush) { brush_ = brush; }
    void SetPaletteSet(ToolPaletteSet* palettes) { palettes_ = palettes; }
    // Heard after a picked entry went to the palettes (the main window's way to the world view).
    void SetChoiceListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // Showing builds the sections whose rebuild waited.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // A tree that has the keyboard gives it back to the main window, whose shortcuts then work.
    void HandOverFocus();
    void Place(int x, int y, int width, int height);

    // Keeping the user's view: the selected choice, open folders and scroll survive.
    void RebuildAll();
    void RebuildUnits();
    bool RebuildPending(Section section) const { return pending_[section]; }

    // False (record untouched) unless an entry of a kind is selected; brush words are not copied.
    bool GetSelectedChoice(ChoiceRecord& out) const;
    // The first entry in table order whose record matches the choice, else no choice (1); nothing
    // while the tree itself pushes a choice out.
    void SelectChoice(const ChoiceRecord& choice);
    // 1: the selected entry's choice is remembered and its folder selected instead; 0: the entry
    // of the remembered choice is selected again.
    void SetNoChoice(bool noChoice);
    const ChoiceRecord& RememberedChoice() const { return remembered_; }

    platform::toolkit::WidgetTreeView& Control() const { return *tree_; }
    platform::toolkit::TreeNode SectionRoot(Section section) const { return roots_[section]; }
    // The record of an entry node; null for a folder or no node.
    const ChoiceRecord* EntryChoice(platform::toolkit::TreeNode node) const;
    // The entries whose record (as the pattern) matches the choice, in table order.
    std::vector<platform::toolkit::TreeNode> EntriesMatching(const ChoiceRecord& choice) const;
    // Every entry in use with its record, in table order.
    std::vector<std::pair<platform::toolkit::TreeNode, ChoiceRecord>> Entries() const;

    // Building blocks of the sections. A text that starts with the string table's reference prefix
    // is looked up there.
    platform::toolkit::TreeNode AddFolder(platform::toolkit::TreeNode parent,
                                          platform::toolkit::TreeNode after, std::string_view text);
    platform::toolkit::TreeNode AddEntry(
        platform::toolkit::TreeNode parent, std::string_view text, const ChoiceRecord& record,
        std::shared_ptr<const platform::toolkit::ToolkitImage> icon = nullptr);
    // The section's entries free their records (for reuse) and its nodes go.
    void RemoveSection(platform::toolkit::TreeNode& root);

  private:
    struct Entry {
        bool inUse = false;
        platform::toolkit::TreeNode node = platform::toolkit::kNoNode;
        ChoiceRecord choice;
    };

    void Rebuild(bool terrain, bool units, bool doodads);
    void BuildTerrain();
    void BuildUnits();
    void BuildDoodads();
    void AddUnitFolder(platform::toolkit::TreeNode root, std::string_view label, std::int32_t owner,
                       std::int32_t race);
    // True when the tree is hidden (the section's rebuild then waits).
    bool Defer(Section section);
    void SelectQuietly(platform::toolkit::TreeNode node);
    void OnSelectionChanged();
    void FreeEntriesUnder(platform::toolkit::TreeNode node);

    platform::toolkit::WidgetWindow& window_;
    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    EditorWorkspace* workspace_ = nullptr;
    BrushState* brush_ = nullptr;
    ToolPaletteSet* palettes_ = nullptr;
    std::function<void()> listener_;
    bool sync_ = true;
    bool busy_ = false;
    bool pending_[kSectionCount] = {};
    ChoiceRecord remembered_;
    platform::toolkit::TreeNode roots_[kSectionCount] = {};
    std::vector<Entry> entries_;
};

}  // namespace tessera
