#pragma once
// The panel of tabs 1 to 9: one listing of the current map as a tree. It keeps the tree view in
// step with the map without rebuilding the view: at most once a second after a change it builds
// the listing again, compares it with the one shown, and when they differ keeps the tree items of
// unchanged entries, inserts those of new entries at their sorted place and deletes the rest,
// with the expansion and selection kept. On the selected entry it offers locate, show in its own
// tab, edit, delete and rename.

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "editor/contents/contents_entry.h"
#include "editor/contents/contents_listings.h"
#include "editor/contents/contents_panel.h"
#include "editor/contents/trigger_reference_index.h"

namespace tessera {

namespace platform::toolkit {
class WidgetTreeView;
}

// How long after a rebuild further changes wait to be gathered into the next one.
inline constexpr std::uint32_t kContentsRebuildInterval = 1000;

class ContentsTreePanel final : public ContentsPanel {
  public:
    using Clock = std::function<std::uint32_t()>;

    ContentsTreePanel(ContentsWindow* owner, platform::toolkit::WidgetWindow& parent, int controlId,
                      int listing);
    ~ContentsTreePanel() override;

    void HandleEvent(const platform::toolkit::WidgetEvent& event) override;
    void Rebuild() override;
    void Update() override;
    void MarkChanged() override { changed_ = true; }
    bool IsCommandEnabled(std::int32_t command) const override;
    void RunCommand(std::int32_t command, CompoundUndoAction* undo) override;
    bool SelectEntry(std::int32_t kind, std::int32_t id) override;

    // The millisecond clock the rebuilds are spaced by (tests give their own).
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    int Listing() const { return listing_; }
    const ContentsEntry& Root() const { return root_; }
    platform::toolkit::WidgetTreeView& Tree() const { return *tree_; }
    // How many times the listing was built (by a rebuild or an update), and how many of those
    // changed the view.
    int BuildCount() const { return builds_; }
    int PopulateCount() const { return populates_; }
    const ContentsEntry* FindEntryByItem(platform::toolkit::TreeNode item) const;
    // The first entry of the kind and id, depth first from the root; a limit leaves out deeper ones.
    const ContentsEntry* FindEntry(std::int32_t kind, std::int32_t id, int depthLimit = -1) const;
    // The selected entry; null for none or a group.
    const ContentsEntry* GetSelectedEntry() const;

  protected:
    void OnActiveChanged() override;
    void OnAreaChanged() override;

  private:
    struct ItemRecord {
        platform::toolkit::TreeNode item = platform::toolkit::kNoNode;
        int depth = 0;
        bool kept = false;
    };

    ListingSources Sources() const;
    void RebuildEntries();
    void Populate();
    void PlaceEntry(ContentsEntry& entry, platform::toolkit::TreeNode parent, std::uint32_t parentHash,
                    int depth);
    void RecordItems(const ContentsEntry& entry, std::uint32_t parentHash, int depth);
    bool Rename(const ContentsEntry& entry, const std::string& text);
    void Locate(const ContentsEntry& entry, bool edit);
    void Delete(const ContentsEntry& entry, CompoundUndoAction* undo);
    void ShowInOwnTab(const ContentsEntry& entry);

    int listing_;
    platform::toolkit::WidgetTreeView* tree_ = nullptr;
    ContentsEntry root_;
    std::unordered_multimap<std::uint32_t, ItemRecord> records_;
    bool changed_ = false;
    std::uint32_t lastRebuild_ = 0;
    std::int32_t pendingCommand_ = -1;
    TriggerReferenceIndex index_;
    Clock clock_;
    int builds_ = 0;
    int populates_ = 0;
};

}  // namespace tessera
