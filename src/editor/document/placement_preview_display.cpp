/*
 * Keeps one placed-object record, ground outline and tint for each of the brush's previews, and
 * answers the terrain's pathing queries from the brush itself. Settle drives the rest: it rebuilds
 * the list when it no longer fits the brush or editor, copies each preview's pose into its record,
 * lets the editor adjust and judge it, and writes the result back to the preview. UpdateView and
 * the draw methods then work from that state and return at once while nothing is visible. The
 * brush and editor are held as plain pointers between calls, so Clear has to run before either is
 * destroyed.
 */
#include "editor/document/placement_preview_display.h"

#include <cmath>

#include "base/standard_colors.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/placement_brush.h"
#include "model/model_draw_queue.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "world/editing/terrain_outline.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/sequence_picking.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"
#include "world/world_names.h"

namespace tessera {

namespace {

// Standard colours of a footprint: white where the spot is free, red where it is not.
constexpr int kFreeFootprintColour = 1;
constexpr int kRefusedFootprintColour = 2;
// Players 0 to 15 have colours; a placeholder of another owner keeps the plain tint.
constexpr std::int32_t kPlaceholderPlayers = 16;

}  // namespace

// The pathing cells a footprint covers and what it says of them.
struct FootprintMark {
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Part of the comparison below, so a cell that becomes blocked under a footprint that has not
    // moved still causes a redraw.
    std::vector<std::uint8_t> blocked;
    friend bool operator==(const FootprintMark&, const FootprintMark&) = default;
};

// Each colour channel is averaged with 255 and then multiplied into the tint, with integer
// division dropping the fraction. An owner channel of 64 lightens to (64 + 255) / 2 = 159, and a
// tint channel of 128 becomes 128 * 159 / 255 = 79. The owner's alpha is not read.
std::uint32_t TintedByOwner(const std::uint32_t tint, const std::uint32_t ownerArgb) {
    std::uint32_t result = tint & 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t lightened = ((ownerArgb >> shift & 0xFFu) + 0xFFu) / 2u;
        result |= ((tint >> shift & 0xFFu) * lightened / 0xFFu) << shift;
    }
    return result;
}

struct PlacementPreviewDisplay::Shown {
    PlacedObject record;
    std::unique_ptr<TerrainOutline> outline;
    std::uint32_t tint = 0;
    // Set by the first load attempt whether or not a model came back, so a type without one is not
    // loaded again on every draw. A new variation resets it.
    bool modelTried = false;
    // The cells last marked for redraw. They have to be remembered because the preview itself
    // knows just its current place when it moves on.
    FootprintMark marked;
};

// The terrain is kept by reference and used again in the destructor, so it must outlive this
// display.
PlacementPreviewDisplay::PlacementPreviewDisplay(Terrain& terrain) : terrain_(terrain) {
    terrain_.Pathing().SetPathingBlockerSource(this);
}

// Marks the covered cells so they are redrawn without the previews, then withdraws the pointer the
// terrain would otherwise keep to a destroyed object.
PlacementPreviewDisplay::~PlacementPreviewDisplay() {
    UnmarkAll();
    terrain_.Pathing().SetPathingBlockerSource(nullptr);
}

// On false both outputs keep the caller's values, because the brush fills locals that are copied
// out only for a covered cell.
bool PlacementPreviewDisplay::QueryBlocker(const std::int32_t col, const std::int32_t row,
                                           std::uint8_t& value, bool& blocker) {
    if (brush_ == nullptr || !visible_) return false;
    std::uint8_t flags = 0;
    bool blocked = false;
    if (!brush_->GetFootprintCell(col, row, flags, blocked)) return false;
    value = flags;
    blocker = blocked;
    return true;
}

// Marks the cells being left as well as those being entered; cells in both are simply marked
// twice. An empty mark covers no cells, so passing one marks just what the preview leaves behind.
void PlacementPreviewDisplay::MarkFootprint(Shown& shown, const FootprintMark& now) {
    // A resting preview ends here, so settling it again does not redraw its cells.
    if (shown.marked == now) return;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const auto mark = [&](const FootprintMark& cells) {
        if (!terrain_.Pathing().HasPathingGrid()) return;
        for (std::int32_t j = 0; j < cells.height; ++j) {
            for (std::int32_t i = 0; i < cells.width; ++i) {
                // The half puts the point in the middle of the cell, where rounding cannot tip it
                // into a neighbour: origin 10 with i = 2 gives 12.5 cells from the map's edge.
                const float x =
                    bounds.minX + (static_cast<float>(cells.originX + i) + 0.5f) * world_names::kPathCellSize;
                const float y =
                    bounds.minY + (static_cast<float>(cells.originY + j) + 0.5f) * world_names::kPathCellSize;
                terrain_.MarkCellChangedAt({x, y, 0.0f}, kChangePathingChanged);
            }
        }
    };
    mark(shown.marked);
    mark(now);
    shown.marked = now;
}

void PlacementPreviewDisplay::UnmarkAll() {
    for (const auto& shown : shown_) MarkFootprint(*shown, FootprintMark{});
}

// The cells are unmarked while the list still knows them. Resetting built_ makes the next Settle
// rebuild, even for the same brush generation and editor.
void PlacementPreviewDisplay::Clear() {
    UnmarkAll();
    brush_ = nullptr;
    shown_.clear();
    built_ = false;
    visible_ = false;
    editor_ = nullptr;
}

void PlacementPreviewDisplay::Rebuild(PlacementBrush& brush, PlacedLayerEditor& editor,
                                      const std::int32_t player) {
    // Must come before the list is emptied, since the old cells are known only to its entries.
    UnmarkAll();
    shown_.clear();
    editor_ = &editor;
    generation_ = brush.Generation();
    built_ = true;
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) {
        auto shown = std::make_unique<Shown>();
        PlacementKey key;
        key.code = brush.Description().type;
        key.variation = brush.Preview(i)->Variation();
        shown->record = editor.MakePreview(key, player);
        // A preview stands: it shows no birth.
        shown->record.animationState = kAnimStand;
        shown->outline = std::make_unique<TerrainOutline>(terrain_);
        // The footprint comes from the record, not the brush, so the preview must receive it here
        // before Settle turns and places it.
        brush.MutablePreview(i)->SetFootprintSize(shown->record.footprintWidth,
                                                  shown->record.footprintHeight);
        brush.MutablePreview(i)->SetFootprintValues(shown->record.footprint);
        shown_.push_back(std::move(shown));
    }
}

void PlacementPreviewDisplay::Settle(PlacementBrush& brush, PlacedLayerEditor& editor,
                                     const std::int32_t player) {
    // The count check also keeps the loop below valid, since it uses one index for both the shown
    // list and the brush's previews.
    if (!built_ || editor_ != &editor || generation_ != brush.Generation() ||
        static_cast<std::int32_t>(shown_.size()) != brush.GetPreviewCount())
        Rebuild(brush, editor, player);
    visible_ = brush.GroundHit();
    brush_ = &brush;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const FootprintGrid grid{bounds.minX, bounds.minY, world_names::kPathCellSize};
    std::vector<std::uint8_t> blocked;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        BrushPreview* const preview = brush.MutablePreview(static_cast<std::int32_t>(i));
        Shown& shown = *shown_[i];
        // A reference into the record, so whatever SettlePreview changes in the record's key is
        // what the preview is given afterwards.
        PlacementKey& key = shown.record.key;
        if (key.variation != preview->Variation()) {
            // Another roll of the same type: the variation's own model.
            shown.record.ReleaseModels();
            shown.modelTried = false;
            key.variation = preview->Variation();
        }
        const Vector3& at = preview->Position();
        key.x = at.x;
        key.y = at.y;
        key.z = at.z;
        key.facing = preview->Facing();
        key.scaleX = preview->Scale()[0];
        key.scaleY = preview->Scale()[1];
        key.scaleZ = preview->Scale()[2];
        // Off the ground the pose is still copied but no rules run. The tint and outline keep
        // their last values, which do not show because drawing checks visible_ first.
        if (!visible_) {
            MarkFootprint(shown, FootprintMark{});
            continue;
        }
        const bool valid = editor.SettlePreview(shown.record, blocked);
        preview->Settle({key.x, key.y, key.z}, key.facing, valid, blocked);
        // Follows the settling so that the origin and turned size read below belong to the final
        // position and facing, not to the one the brush asked for.
        preview->PlaceFootprint(grid);
        shown.tint = preview->Tint();
        if (IsRandomPlaceholderCode(key.code) && player >= 0 && player < kPlaceholderPlayers)
            shown.tint = TintedByOwner(shown.tint, GetPlayerColor(player, kOpaqueAlphaLevel));
        const TurnedFootprint& turned = preview->Footprint();
        MarkFootprint(shown, {preview->FootprintOriginX(), preview->FootprintOriginY(), turned.width,
                              turned.height, blocked});
        // A type without a footprint has a zero size here: its model can still show, but it gets
        // no outline.
        shown.outline->SetVisible(turned.width > 0 && turned.height > 0);
        if (!shown.outline->IsVisible()) continue;
        const float x0 = bounds.minX + static_cast<float>(preview->FootprintOriginX()) * grid.cell;
        const float y0 = bounds.minY + static_cast<float>(preview->FootprintOriginY()) * grid.cell;
        // The initialiser takes Y before X for each corner. A footprint with origin column 10 and
        // width 4 runs from 10 to 14 cells past the map's minimum X.
        const WorldRect rect{y0, x0, y0 + static_cast<float>(turned.height) * grid.cell,
                             x0 + static_cast<float>(turned.width) * grid.cell};
        const WorldRect& was = shown.outline->Rect();
        if (was.minX != rect.minX || was.minY != rect.minY || was.maxX != rect.maxX || was.maxY != rect.maxY)
            shown.outline->SetRect(rect);
        // Set outside the rectangle check, because a spot can become free or refused while the
        // outline stays where it is.
        shown.outline->SetColour(valid ? kFreeFootprintColour : kRefusedFootprintColour);
    }
}

void PlacementPreviewDisplay::UpdateView(const ViewVolume& view) {
    if (!visible_) return;
    for (const auto& shown : shown_) {
        if (shown->outline->IsVisible()) shown->outline->UpdateVisibility(view);
    }
}

void PlacementPreviewDisplay::DrawModels(const float elapsedSeconds) {
    if (!visible_ || editor_ == nullptr) return;
    const float ms = elapsedSeconds * 1000.0f;
    // Zero, negative, infinite and NaN times all advance by 0, as converting such a float to an
    // unsigned integer could be undefined. Fractions are dropped: 0.0167 seconds advances 16 ms.
    const auto milliseconds = ms > 0.0f && std::isfinite(ms) ? static_cast<std::uint32_t>(ms) : 0u;
    bool queued = false;
    for (const auto& shown : shown_) {
        PlacedObject& record = shown->record;
        if (record.model == nullptr && !shown->modelTried) {
            shown->modelTried = true;
            editor_->Layer().LoadModel(record, false);
            editor_->Layer().UpdateTransform(record);
            // A unit to be placed stands as a placed one does.
            if (record.model != nullptr && editor_->LayerKind() == kLayerKindUnits) {
                const UnitDataTable* const units = GetUnitDataTable();
                const bool canRoot = units != nullptr && units->HasAbilityAroo(record.key.code);
                PickUnitStandSequence(*record.model, false, {}, canRoot);
            }
        }
        if (record.model == nullptr) continue;
        // The tint's alpha makes the preview see-through; its colour tints it.
        record.model->SetColour(shown->tint | 0xFF000000u);
        // The tint is split in two: 0x60FF0000 gives the opaque colour 0xFFFF0000 above and an
        // alpha of 0x60 here.
        record.model->SetAlpha(static_cast<std::uint8_t>(shown->tint >> 24));
        record.model->Advance(milliseconds);
        record.model->Draw(record.transform, 1.0f, PlacedDrawParams{}, PlacedDrawParams{});
        record.model->Update();
        queued = true;
    }
    // One flush serves all the previews, and none happens when no model was drawn.
    if (queued) FlushModelDrawQueues();
}

void PlacementPreviewDisplay::DrawFootprints() const {
    if (!visible_) return;
    for (const auto& shown : shown_) {
        if (shown->outline->IsVisible()) shown->outline->Draw();
    }
}

const PlacedObject* PlacementPreviewDisplay::Record(const std::size_t index) const {
    return index < shown_.size() ? &shown_[index]->record : nullptr;
}

const TerrainOutline* PlacementPreviewDisplay::Footprint(const std::size_t index) const {
    return index < shown_.size() ? shown_[index]->outline.get() : nullptr;
}

// A preview also has tint 0 until its first visible Settle, so 0 alone does not show that the
// index is out of range.
std::uint32_t PlacementPreviewDisplay::Tint(const std::size_t index) const {
    return index < shown_.size() ? shown_[index]->tint : 0u;
}

}  // namespace tessera
