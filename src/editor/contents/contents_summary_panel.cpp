/*
 * Fills the summary tab from the open map, in two steps. BuildRows decides which rows exist and
 * creates a label and a value widget for each, then FillRows asks ValueText for every row's
 * current text. Rebuild does both, while Update builds again only if a player row has appeared or
 * become obsolete. The rows exist only for a map that was open when they were built, and ValueText
 * relies on a document being there. Table positions shift as player rows come and go, so rows are
 * looked up by kind.
 */
#include "editor/contents/contents_summary_panel.h"

#include <cstdio>

#include "editor/contents/contents_tables.h"
#include "editor/dialogs/controls/editor_table.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/toolkit/text_controls.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kLabelWidth = 200;
constexpr int kRowHeight = 16;
constexpr int kLabelX = 5;
constexpr int kValueX = 200;
constexpr int kCellY = 2;
constexpr std::size_t kTooltipLimit = 1023;
// The map information's flag of a map whose tileset has tiles of its own choice.
constexpr std::uint32_t kCustomTilesFlag = 0x8;

// Indexed by row kind, so the order must match SummaryRowKind. The player key stands 14 times, for
// kinds 6 to 19, and each of those labels is completed with the player's name.
constexpr const char* kLabelKeys[kSummaryRowKinds] = {
    "CONTENTS_SUMMARY_NAME",          "CONTENTS_SUMMARY_SIZE",     "CONTENTS_SUMMARY_SIZE_CLASS",
    "CONTENTS_SUMMARY_TILESET",       "CONTENTS_SUMMARY_CHECKS",   "CONTENTS_SUMMARY_UNITS",
    "CONTENTS_SUMMARY_PLAYER",        "CONTENTS_SUMMARY_PLAYER",   "CONTENTS_SUMMARY_PLAYER",
    "CONTENTS_SUMMARY_PLAYER",        "CONTENTS_SUMMARY_PLAYER",   "CONTENTS_SUMMARY_PLAYER",
    "CONTENTS_SUMMARY_PLAYER",        "CONTENTS_SUMMARY_PLAYER",   "CONTENTS_SUMMARY_PLAYER",
    "CONTENTS_SUMMARY_PLAYER",        "CONTENTS_SUMMARY_PLAYER",   "CONTENTS_SUMMARY_PLAYER",
    "CONTENTS_SUMMARY_PLAYER",        "CONTENTS_SUMMARY_PLAYER",   "CONTENTS_SUMMARY_ITEMS",
    "CONTENTS_SUMMARY_DESTRUCTABLES", "CONTENTS_SUMMARY_DOODADS",  "CONTENTS_SUMMARY_REGIONS",
    "CONTENTS_SUMMARY_CAMERAS",       "CONTENTS_SUMMARY_TRIGGERS", "CONTENTS_SUMMARY_VARIABLES",
    "CONTENTS_SUMMARY_SOUNDS"};
constexpr const char* kChecksPassKey = "CONTENTS_CHECKS_PASS";
constexpr const char* kChecksFailKey = "CONTENTS_CHECKS_FAIL";
constexpr const char* kChecksHeadingKey = "CONTENTS_CHECKS_HEADING";
constexpr const char* kCustomTilesKey = "CONTENTS_CUSTOM_TILES";
// The size classes by playable area, smallest first, with the largest area each takes.
constexpr const char* kSizeClassKeys[5] = {"CONTENTS_SIZE_TINY", "CONTENTS_SIZE_SMALL",
                                           "CONTENTS_SIZE_MEDIUM", "CONTENTS_SIZE_LARGE",
                                           "CONTENTS_SIZE_HUGE"};
// Each limit belongs to its own class: an area of exactly 4096 is still tiny, 4097 is small. Areas
// above 36864 go to the fifth class, which is why there is one limit fewer than there are keys.
constexpr int kSizeClassAreas[4] = {64 * 64, 128 * 128, 160 * 160, 192 * 192};

std::string Format(const char* format, const std::string& a) {
    char buffer[3000] = {};
    std::snprintf(buffer, sizeof buffer, format, a.c_str());
    return buffer;
}

std::string CountText(const int count) {
    return std::to_string(count);
}

}  // namespace

// Maps a row kind to the owner number stored in units, or -1 for rows that belong to no player.
// Kind 9 gives 9 - 6 = 3, but the last two kinds break the run: 18 gives 12 and 19 gives 15, so
// subtracting alone would not do.
int PlayerOfSummaryRow(const int kind) {
    if (kind >= kSummaryFirstPlayer && kind < kSummaryFirstPlayer + 12) return kind - kSummaryFirstPlayer;
    if (kind == kSummaryLastPlayer - 1) return 12;
    if (kind == kSummaryLastPlayer) return 15;
    return -1;
}

ContentsSummaryPanel::ContentsSummaryPanel(ContentsWindow* const owner, tk::WidgetWindow& parent,
                                           const int controlId)
    : ContentsPanel(owner, parent, controlId), table_(std::make_unique<EditorTable>(parent, controlId)) {
    // A panel starts inactive, so the table stays hidden until OnActiveChanged shows it.
    table_->Show(false);
}

ContentsSummaryPanel::~ContentsSummaryPanel() {
    // The cells were created through the parent window and are held here as plain pointers, so the
    // table lets go of them before it is destroyed itself.
    table_->RemoveAllCells();
}

void ContentsSummaryPanel::OnActiveChanged() {
    table_->Show(IsActive());
}

void ContentsSummaryPanel::OnAreaChanged() {
    // SetArea stores the new area before calling this, so ValueWidth already gives the new width.
    // Labels keep their fixed width and need no change.
    for (const Row& row : rows_) row.value->SetSize(ValueWidth(), kRowHeight);
    table_->SetPosition(Area().left, Area().top);
    table_->SetSize(Area().right - Area().left, Area().bottom - Area().top);
}

// Without a document BuildRows leaves no rows, so FillRows does nothing and ValueText is not
// reached.
void ContentsSummaryPanel::Rebuild() {
    BuildRows();
    FillRows();
}

void ContentsSummaryPanel::Update() {
    if (Workspace() == nullptr || Workspace()->GetDocument() == nullptr) return;
    // Rows of players come and go with their units.
    for (int kind = kSummaryFirstPlayer; kind <= kSummaryLastPlayer; ++kind) {
        // A row must exist exactly when its player has units. If player 3 gets a first unit,
        // FindRow(9) is still -1 while the count is 1, and the rows are built anew. One mismatch
        // is enough, because BuildRows settles all the player rows together.
        const bool shown = FindRow(kind) >= 0;
        const bool hasUnits = CountUnits(PlayerOfSummaryRow(kind)) > 0;
        if (shown != hasUnits) {
            BuildRows();
            break;
        }
    }
    FillRows();
}

void ContentsSummaryPanel::BuildRows() {
    // Redrawing is off while the cells are replaced, and both ways out of this method must turn it
    // on again.
    table_->SetCellsRedraw(false, false);
    table_->RemoveAllCells();
    table_->ClearRows();
    rows_.clear();
    // The checks row gets a new value widget. If the remembered tooltip were kept, FillRow could
    // find it equal to the new one and leave the new widget without it.
    tooltip_.clear();
    MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
    if (document == nullptr) {
        table_->SetCellsRedraw(true, true);
        return;
    }
    for (int kind = 0; kind < kSummaryRowKinds; ++kind) {
        const int player = PlayerOfSummaryRow(kind);
        // Leaving rows out makes the table index differ from the kind: if only player 0 has units,
        // kinds 0 to 6 take rows 0 to 6 and the items row, kind 20, takes row 7.
        if (player >= 0 && CountUnits(player) <= 0) continue;
        std::string label = ContentsText(kLabelKeys[kind]);
        if (player >= 0) label = Format(label.c_str(), document->GetPlayerName(player));
        Row row;
        row.kind = kind;
        row.label = Parent().Create<tk::WidgetStatic>(-1, 0u);
        row.label->SetSize(kLabelWidth, kRowHeight);
        row.label->SetText(label);
        row.value = Parent().Create<tk::WidgetStatic>(-1, 0u);
        row.value->SetSize(ValueWidth(), kRowHeight);
        const int index = table_->AppendRow();
        table_->AddCell(*row.label, index, kLabelX, kCellY);
        table_->AddCell(*row.value, index, kValueX, kCellY);
        // Rows are stored in the order they are appended to the table, so that one index can serve
        // for both.
        rows_.push_back(row);
    }
    table_->SetCellsRedraw(true, true);
}

void ContentsSummaryPanel::FillRows() {
    for (int i = 0; i < RowCount(); ++i) FillRow(i);
}

void ContentsSummaryPanel::FillRow(const int index) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    std::string tooltip;
    const std::string text = ValueText(row.kind, &tooltip);
    if (row.value->Text() != text) row.value->SetText(text);
    // ValueText writes a tooltip for the checks row alone, and tooltip_ remembers just that one.
    if (row.kind != kSummaryRequirements) return;
    // The cut must come before the comparison, since tooltip_ holds the cut text. Otherwise a
    // report of 1500 characters would differ on every update and be set again each time.
    if (tooltip.size() > kTooltipLimit) tooltip.resize(kTooltipLimit);
    if (tooltip != tooltip_) {
        tooltip_ = tooltip;
        row.value->SetTooltip(tooltip_);
    }
}

int ContentsSummaryPanel::FindRow(const int kind) const {
    for (int i = 0; i < RowCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)].kind == kind) return i;
    return -1;
}

// Here and in the two methods below, the index is a position among the built rows, not a kind, and
// is not range-checked. A result of FindRow must be tested for -1 first.
const std::string& ContentsSummaryPanel::RowLabel(const int index) const {
    return rows_[static_cast<std::size_t>(index)].label->Text();
}

const std::string& ContentsSummaryPanel::RowValue(const int index) const {
    return rows_[static_cast<std::size_t>(index)].value->Text();
}

const std::string& ContentsSummaryPanel::RowTooltip(const int index) const {
    return rows_[static_cast<std::size_t>(index)].value->Tooltip();
}

// Counts in one pass over the unit layer, which holds items as well as units. The selector is an
// owner number from 0 up, or one of the two negative constants. Without a document the count is 0.
int ContentsSummaryPanel::CountUnits(const int selector) const {
    MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
    if (document == nullptr) return 0;
    const UnitLayer& units = document->Units();
    int count = 0;
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacedObject& object = units.At(i);
        // Slots with a zero code and temporary objects are left out of every count.
        if (object.key.code == 0 || (object.flags & kPlacedTemporary) != 0) continue;
        if ((object.flags & kPlacedItem) != 0) {
            // Items are settled in this branch whatever their owner, so they add to neither the
            // total of units nor a player's count. The total takes units of any owner, so one
            // owned by a player without a row kind still counts there.
            if (selector == kCountItems) ++count;
        } else if (selector == kCountAllUnits || (selector >= 0 && object.settings.owner == selector)) {
            ++count;
        }
    }
    return count;
}

int ContentsSummaryPanel::CountDoodads(const bool destructable) const {
    MapDocument* const document = Workspace() != nullptr ? Workspace()->GetDocument() : nullptr;
    if (document == nullptr) return 0;
    const DoodadLayer& doodads = document->Doodads();
    int count = 0;
    for (std::int32_t i = 0; i < doodads.Count(); ++i) {
        const PlacedObject& object = doodads.At(i);
        if (object.key.code == 0 || (object.flags & kPlacedTemporary) != 0) continue;
        // On this layer the item flag tells destructables from doodads, so each counted object
        // falls under exactly one of the two summary rows.
        if (((object.flags & kPlacedItem) != 0) == destructable) ++count;
    }
    return count;
}

// Works out one row's text from the document as it is now, with nothing cached. The workspace and
// document must exist: Update tests for them, and Rebuild gets here only through rows just built
// from them. The tooltip must not be null for the checks row.
std::string ContentsSummaryPanel::ValueText(const int kind, std::string* const tooltip) const {
    MapDocument& document = *Workspace()->GetDocument();
    const TriggerSet* const triggers = GetTriggerSet(document.Triggers());
    const int player = PlayerOfSummaryRow(kind);
    if (player >= 0) return CountText(CountUnits(player));
    switch (kind) {
        case kSummaryName:
        case kSummarySize:
        case kSummarySizeClass:
        case kSummaryTileset: {
            MapInfo info;
            document.FillMapInfo(info);
            if (kind == kSummaryName) {
                // The name is resolved in a local buffer, so the map information keeps the
                // reference and the row shows the resolved text.
                char name[260] = {};
                std::snprintf(name, sizeof name, "%s", info.name);
                document.Strings().ResolveReference(name, sizeof name);
                return name;
            }
            if (kind == kSummarySize)
                return std::to_string(info.playableWidth) + " x " + std::to_string(info.playableHeight);
            if (kind == kSummarySizeClass) {
                // A playable size of 96 x 96 gives 9216, which is above 4096 but not above 16384,
                // so the loop stops at 1 and the map is small. At most the index reaches 4, the
                // last key.
                const int area = info.playableWidth * info.playableHeight;
                int size = 0;
                while (size < 4 && area > kSizeClassAreas[size]) ++size;
                return ContentsText(kSizeClassKeys[size]);
            }
            // The name stays empty if there is no tile table or it does not know the tileset
            // letter.
            char tileset[260] = {};
            if (const TileDataTable* const tiles = GetTileDataTable()) {
                const int index = tiles->GetTilesetIndex(static_cast<char>(info.tilesetLetter));
                if (index >= 0) tiles->GetTilesetName(index, tileset, sizeof tileset);
            }
            std::string text = tileset;
            if ((info.flags & kCustomTilesFlag) != 0) text += ", " + ContentsText(kCustomTilesKey);
            return text;
        }
        case kSummaryRequirements: {
            std::string failed;
            // The checks run on every fill of this row. A pass clears the tooltip, and a failure
            // puts the reported text under a heading line.
            if (document.RunMapChecks(&failed)) {
                tooltip->clear();
                return ContentsText(kChecksPassKey);
            }
            *tooltip = ContentsText(kChecksHeadingKey) + "\n" + failed;
            return ContentsText(kChecksFailKey);
        }
        case kSummaryAllUnits:
            return CountText(CountUnits(kCountAllUnits));
        case kSummaryItems:
            return CountText(CountUnits(kCountItems));
        case kSummaryDestructables:
            return CountText(CountDoodads(true));
        case kSummaryDoodads:
            return CountText(CountDoodads(false));
        case kSummaryRegions: {
            // Only regions that exist and are not floating count, so the row can show fewer than
            // CountRegions returns.
            int count = 0;
            const RegionLayer& regions = document.Regions();
            for (std::int32_t i = 0; i < regions.CountRegions(true); ++i)
                if (regions.GetRegion(i) != nullptr && !regions.GetRegion(i)->IsFloating()) ++count;
            return CountText(count);
        }
        case kSummaryCameras:
            return CountText(document.Cameras().CameraCount());
        case kSummaryTriggers:
            return CountText(triggers != nullptr ? triggers->TriggerCount() : 0);
        case kSummaryVariables: {
            // Variables that are not user-defined are passed over, and a map without a trigger set
            // shows 0.
            int count = 0;
            if (triggers != nullptr)
                for (int v = 0; v < triggers->Variables().GetCount(); ++v)
                    if (triggers->Variables().IsUserDefined(v)) ++count;
            return CountText(count);
        }
        case kSummarySounds:
            return CountText(document.Sounds().GetCount());
        default:
            return {};
    }
}

}  // namespace tessera
