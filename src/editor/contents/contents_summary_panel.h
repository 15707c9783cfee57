#pragma once
// The contents window's first tab: a two-column table of the map's facts (name, playable size,
// size class, tileset, whether it passes the map checks) and counts (units in all and per player,
// items, destructables, doodads, regions, cameras, triggers, variables, sounds). It recounts on
// every update, touches a value only when its text changes, and makes its rows again only when
// the set of players with units changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/contents/contents_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetStatic;
}

class EditorTable;

enum SummaryRowKind : int {
    kSummaryName = 0,
    kSummarySize = 1,
    kSummarySizeClass = 2,
    kSummaryTileset = 3,
    kSummaryRequirements = 4,
    kSummaryAllUnits = 5,
    // 6 to 17: players 0 to 11; 18 player 12; 19 player 15.
    kSummaryFirstPlayer = 6,
    kSummaryLastPlayer = 19,
    kSummaryItems = 20,
    kSummaryDestructables = 21,
    kSummaryDoodads = 22,
    kSummaryRegions = 23,
    kSummaryCameras = 24,
    kSummaryTriggers = 25,
    kSummaryVariables = 26,
    kSummarySounds = 27,
};
inline constexpr int kSummaryRowKinds = 28;
// CountUnits' selectors besides a player number.
inline constexpr int kCountAllUnits = -1;
inline constexpr int kCountItems = -2;

// The player of a per-player row kind.
int PlayerOfSummaryRow(int kind);

class ContentsSummaryPanel final : public ContentsPanel {
  public:
    ContentsSummaryPanel(ContentsWindow* owner, platform::toolkit::WidgetWindow& parent, int controlId);
    ~ContentsSummaryPanel() override;

    void Rebuild() override;
    void Update() override;

    void BuildRows();
    void FillRows();
    void FillRow(int index);
    int FindRow(int kind) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int RowKind(int index) const { return rows_[static_cast<std::size_t>(index)].kind; }
    const std::string& RowLabel(int index) const;
    const std::string& RowValue(int index) const;
    const std::string& RowTooltip(int index) const;
    int CountUnits(int selector) const;
    int CountDoodads(bool destructable) const;
    EditorTable& Table() const { return *table_; }

  protected:
    void OnActiveChanged() override;
    void OnAreaChanged() override;

  private:
    struct Row {
        int kind = 0;
        platform::toolkit::WidgetStatic* label = nullptr;
        platform::toolkit::WidgetStatic* value = nullptr;
    };
    std::string ValueText(int kind, std::string* tooltip) const;
    int ValueWidth() const { return Area().right - Area().left - 223; }

    std::unique_ptr<EditorTable> table_;
    std::vector<Row> rows_;
    std::string tooltip_;
};

}  // namespace tessera
