// The spatial side of placed objects: transform and tilt, standing height, pathing footprints,
// overlap tests, rectangles and picking, ground marks and colour.
#include <algorithm>
#include <cmath>

#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/real_math.h"
#include "gfx/textures.h"
#include "platform/support/text.h"
#include "world/placed/footprint_turn.h"
#include "world/placed/placed_object_layer.h"
#include "world/world_names.h"
#include "world/world_type_data.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;

constexpr std::size_t kNameSize = 260;
// The marked colour, and the alpha of temporary records.
constexpr std::uint32_t kMarkedColour = 0xFFFF0000u;
constexpr std::uint32_t kTemporaryAlpha = 96;
constexpr std::uint32_t kOpaqueAlpha = 255;
// The terrain's visibility state in which a point shows no ground marks.
constexpr int kPointUnexplored = 1;
// The pathing layer of temporary footprints keeps the cell-flag bit on top of the value.
constexpr std::uint8_t kTemporaryCellFlagBit = 0x80;

// Height sampling for standing height and tilt goes through here, so both read the terrain with
// the same kPlacementHeightParts selection.
float HeightAt(const PlacedObjectTerrain& terrain, const float x, const float y) {
    return terrain.GetCellHeight(x, y, names::kPlacementHeightParts);
}

// The footprint value of an image pixel (0xAARRGGBB): one pathing bit per colour channel.
std::uint32_t FootprintValue(const std::uint32_t pixel) {
    // A channel counts as soon as it is non-zero, however dark, and alpha is ignored. 0xFF800001
    // gives the red and blue bits; 0xFF000000 gives 0, a cell that blocks nothing.
    std::uint32_t value = 0;
    if (((pixel >> 16) & 0xFF) != 0) value |= names::kFootprintRedBit;
    if (((pixel >> 8) & 0xFF) != 0) value |= names::kFootprintGreenBit;
    if ((pixel & 0xFF) != 0) value |= names::kFootprintBlueBit;
    return value;
}

// Each channel of a times b over 255, alpha replaced.
std::uint32_t Modulate(const std::uint32_t a, const std::uint32_t b, const std::uint32_t alpha) {
    // A channel of 255 leaves the other factor unchanged, and the integer division rounds down:
    // 0x80 times 0x40 is 8192, over 255 gives 32. The largest product, 65025, divides back to 255,
    // so a channel cannot spill into its neighbour.
    std::uint32_t out = alpha << 24;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t channel = ((a >> shift) & 0xFF) * ((b >> shift) & 0xFF) / 255;
        out |= channel << shift;
    }
    return out;
}

// The square of the radius around the record's position.
WorldRect RadiusRect(const PlacedObject& record) {
    // WorldRect is filled in the order minY, minX, maxY, maxX, with y before x. Swapping the pairs
    // still compiles and gives a wrong rectangle.
    const float r = record.radius;
    return {record.key.y - r, record.key.x - r, record.key.y + r, record.key.x + r};
}

// Cell of a world point when the layer has no terrain: cells of kPathCellSize from the origin.
void PlainWorldToCell(const float x, const float y, std::int32_t& cellX, std::int32_t& cellY) {
    // The floor matters left of and below the origin: a bare cast truncates towards zero, so -0.5
    // cells would land in cell 0 instead of cell -1.
    cellX = static_cast<std::int32_t>(std::floor(x / names::kPathCellSize));
    cellY = static_cast<std::int32_t>(std::floor(y / names::kPathCellSize));
}

Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A vector of no length, or one whose length is NaN, becomes straight up. The negated comparison
// is what catches NaN, and callers can rely on never dividing by zero here.
Vector3 Normalised(const Vector3& v) {
    const float length = RealSqrt(Dot(v, v));
    if (!(length > 0.0f)) return {0.0f, 0.0f, 1.0f};
    return {v.x / length, v.y / length, v.z / length};
}

// The matrix works on row vectors: the first three rows are the object's scaled axes and the last
// row is its position. UpdateTransform multiplies in the matching order.
void SetRows(Matrix4& m, const Vector3& x, const Vector3& y, const Vector3& z, const Vector3& scale,
             const PlacementKey& key) {
    m.Set(x.x * scale.x, x.y * scale.x, x.z * scale.x, 0, y.x * scale.y, y.y * scale.y, y.z * scale.y, 0,
          z.x * scale.z, z.y * scale.z, z.z * scale.z, 0, key.x, key.y, key.z, 1);
}

}  // namespace

// --- transform and height ---------------------------------------------------------------------

void PlacedObjectLayer::UpdateTransform(PlacedObject& record) {
    // The record's own matrix has to be built first, because every attachment matrix is derived
    // from it. After a change to position, facing or scale this must run again, or attachments
    // (and the click target that picking tests) stay at the old place.
    BuildTransform(record, record.transform);
    for (PlacedObjectAttachment& attachment : record.attachments) {
        Matrix4 local;
        local.Set(attachment.scale.x, 0, 0, 0, 0, attachment.scale.y, 0, 0, 0, 0, attachment.scale.z, 0,
                  attachment.offset.x, attachment.offset.y, attachment.offset.z, 1);
        // The attachment's local matrix stands on the left, so its scale and offset apply first
        // and the record's turn, scale and position after them. An offset is therefore measured in
        // the record's own scaled axes.
        MultiplyMatrix4(local, record.transform, attachment.transform);
    }
}

// Turns the object by its facing and then leans it towards the ground under three sample points,
// each lean capped by the record's limits. The axes are kept perpendicular, and the scale goes in
// last, in SetRows.
void PlacedObjectLayer::BuildTilt(const PlacedObject& record, Matrix4& matrix) const {
    const PlacementKey& key = record.key;
    // A model scale of zero or below counts as 1, so the matrix does not collapse or mirror
    // because of it.
    const float s = record.modelScale > 0.0f ? record.modelScale : 1.0f;
    const Vector3 scale{key.scaleX * s, key.scaleY * s, key.scaleZ * s};
    const float cosF = RealCos(key.facing);
    const float sinF = RealSin(key.facing);
    const Vector3 forward{cosF, sinF, 0.0f};
    const Vector3 side{-sinF, cosF, 0.0f};
    float maxPitch = 0.0f;
    float maxRoll = 0.0f;
    float distance = 0.0f;
    TiltLimits(record, maxPitch, maxRoll, distance);
    // With both limits near zero, or without terrain to sample, the object stands upright. Both
    // limits must be zero or above when the code goes on, since std::clamp needs a lower bound
    // that is not greater than the upper one.
    if ((maxPitch < names::kPlacementEpsilon && maxRoll < names::kPlacementEpsilon) || terrain_ == nullptr) {
        SetRows(matrix, forward, side, {0.0f, 0.0f, 1.0f}, scale, key);
        return;
    }
    if (distance < names::kPlacementEpsilon) distance = names::kDefaultTiltSampleDistance;
    // The ground plane through a point behind the object and two to either side of its front.
    auto sample = [&](const float angle, const float sign) {
        const float x = key.x + sign * distance * RealCos(angle);
        const float y = key.y + sign * distance * RealSin(angle);
        return Vector3{x, y, HeightAt(*terrain_, x, y)};
    };
    // For facing 0 and distance d the first point lies at (-d, 0), and the other two lie at
    // distance d on either side of the facing direction. Three points always define one plane, so
    // no fitting is needed.
    const Vector3 behind = sample(key.facing, -1.0f);
    const Vector3 left = sample(key.facing + names::kTiltSampleAngle, 1.0f);
    const Vector3 right = sample(key.facing - names::kTiltSampleAngle, 1.0f);
    Vector3 normal = Normalised(Cross(Subtract(right, behind), Subtract(left, behind)));
    // Which way the cross product points depends on the winding of the samples, so a downward
    // normal is flipped. The lean formulas below expect one that points up.
    if (normal.z < 0.0f) normal = {-normal.x, -normal.y, -normal.z};
    // Keeping the z part above zero holds both angles strictly between minus and plus a quarter
    // turn, even on a vertical face.
    const float nz = std::max(normal.z, names::kPlacementEpsilon);
    // Ground that rises one for one along the facing has a normal of about 0.71 against the
    // forward axis and 0.71 up, so the angle is 45 degrees; with a limit of 30 degrees the object
    // leans 30. Rising ground gives a positive pitch, which lifts the front.
    const float pitch = std::clamp(RealAtan2(-Dot(normal, forward), nz), -maxPitch, maxPitch);
    const float roll = std::clamp(RealAtan2(-Dot(normal, side), nz), -maxRoll, maxRoll);
    const Vector3 x{forward.x * RealCos(pitch), forward.y * RealCos(pitch), RealSin(pitch)};
    const Vector3 y0{side.x * RealCos(roll), side.y * RealCos(roll), RealSin(roll)};
    // The two axes are leaned separately, so they are no longer perpendicular when pitch and roll
    // are both non-zero. At 45 degrees each their dot product is 0.5; taking that share of x out
    // of y0 restores the right angle, and the cross product then yields the third axis. Without
    // this step the model would be sheared.
    const float along = Dot(y0, x);
    const Vector3 y = Normalised({y0.x - along * x.x, y0.y - along * x.y, y0.z - along * x.z});
    SetRows(matrix, x, y, Cross(x, y), scale, key);
}

// Samples the ground on a ring around the object, at angles relative to its facing so that the
// points turn with it. Two, three or four samples are known layouts; any other count, zero
// included, reads the single point under the centre. Without terrain the present height is kept.
float PlacedObjectLayer::GroundHeight(const PlacedObject& record) const {
    const PlacementKey& key = record.key;
    if (terrain_ == nullptr) return key.z;
    const int count = HeightSampleCount(record);
    const float radius = HeightSampleRadius(record);
    float angles[4] = {};
    switch (count) {
        case 2:
            angles[0] = key.facing;
            angles[1] = key.facing + names::kHeightSampleAngleA;
            break;
        case 3:
            angles[0] = key.facing + names::kHeightSampleAngleA;
            angles[1] = key.facing + names::kHeightSampleAngleB;
            angles[2] = key.facing - names::kHeightSampleAngleB;
            break;
        case 4:
            angles[0] = key.facing;
            angles[1] = key.facing + names::kHeightSampleAngleA;
            angles[2] = key.facing + names::kHeightSampleAngleC;
            angles[3] = key.facing - names::kHeightSampleAngleC;
            break;
        default:
            return HeightAt(*terrain_, key.x, key.y);
    }
    // The layer chooses between the highest sample and the mean: heights 10, 20 and 60 give 60 or
    // 30.
    const bool highest = UseHighestSample(record);
    float result = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float h =
            HeightAt(*terrain_, key.x + radius * RealCos(angles[i]), key.y + radius * RealSin(angles[i]));
        // The first sample replaces the starting zero when the highest is wanted. Otherwise ground
        // below zero would always come out as 0.
        result = highest ? (i == 0 ? h : std::max(result, h)) : result + h;
    }
    return highest ? result : result / static_cast<float>(count);
}

// Returns 1 only when the height really changed, which RefreshHeights uses to decide whether an
// undo entry is needed. Records with an explicit height are never moved.
int PlacedObjectLayer::UpdateHeight(PlacedObject& record) {
    if ((record.flags & kPlacedExplicitHeight) != 0) return 0;
    float z = 0.0f;
    // The surface lookup runs only for records flagged as standing on one. If it finds nothing
    // there, the record falls back to the ground.
    if ((record.flags & kPlacedOnRaisedSurface) == 0 || terrain_ == nullptr ||
        !terrain_->FindRaisedSurfaceAt(record.key.x, record.key.y, z)) {
        z = GroundHeight(record);
    }
    // Written as a negated comparison so that a NaN height also counts as no change and never
    // reaches the key.
    if (!(std::fabs(z - record.key.z) >= names::kPlacementEpsilon)) return 0;
    record.key.z = z;
    UpdateTransform(record);
    return 1;
}

// Settles records on the ground again, for instance after the terrain inside rect has changed; a
// null rect means all of them. Each record that moves gets its own entry in the undo action, if
// one is given.
void PlacedObjectLayer::RefreshHeights(CompoundUndoAction* undo, const WorldRect* rect) {
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        if ((record.flags & kPlacedExplicitHeight) != 0) continue;
        if (rect != nullptr) {
            float maxPitch = 0.0f;
            float maxRoll = 0.0f;
            float distance = 0.0f;
            TiltLimits(record, maxPitch, maxRoll, distance);
            // A record outside the rectangle may still sample ground inside it, so the rectangle
            // grows by the farthest sample. With a radius of 64 and minX 1000, a record at x 950
            // samples up to 1014 and has to be included.
            const float widen = std::max(HeightSampleRadius(record), distance);
            const WorldRect wide{rect->minY - widen, rect->minX - widen, rect->maxY + widen,
                                 rect->maxX + widen};
            if (!wide.Contains(record.key.x, record.key.y)) continue;
        }
        // The new height is worked out on a copy, so that MakeUndo can see the old state and the
        // new one side by side.
        PlacedObject copy = record;
        if (UpdateHeight(copy) == 0) continue;
        if (undo != nullptr) undo->Add(MakeUndo(&record, &copy));
        // The move has to come after MakeUndo, which reads the copy; a moved-from copy may have
        // lost its attachments and footprint.
        record = std::move(copy);
    }
}

// --- footprints -------------------------------------------------------------------------------

void PlacedObjectLayer::LoadFootprint(PlacedObject& record) {
    // The old footprint goes first, so that every early return below leaves the record without one
    // rather than with the cells of a former image.
    FreeFootprint(record);
    char name[kNameSize] = {};
    if (record.key.code == 0 || !FootprintImage(record, name, sizeof name) || name[0] == '\0') return;
    const TextureRef loaded = LoadTextureByBaseName(name);
    const auto* image = dynamic_cast<const Texture*>(loaded.Get());
    // The cast gives null both when nothing was loaded and when the loaded object is not a
    // Texture. Both end in the same warning, as does an empty image.
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) {
        char line[kNameSize];
        support::StrPrintF(line, sizeof line, names::kFootprintFailedFormat, name);
        WarnOnce(line, 1);
        return;
    }
    record.footprintWidth = image->width();
    record.footprintHeight = image->height();
    record.footprint.clear();
    // Values keep the image's own pixel order. Turning by the facing happens later, in
    // FootprintCells, so a turned record needs no reload.
    for (const std::uint32_t pixel : image->pixels()) record.footprint.push_back(FootprintValue(pixel));
    const auto& values = record.footprint;
    record.footprintUniform =
        std::all_of(values.begin(), values.end(), [&](std::uint32_t v) { return v == values[0]; });
}

// Only clears the record's own data and leaves the terrain alone. An applied footprint has to be
// taken off with ApplyFootprint first, because that method needs these sizes and values to find
// the cells it wrote.
void PlacedObjectLayer::FreeFootprint(PlacedObject& record) {
    record.footprintWidth = 0;
    record.footprintHeight = 0;
    record.footprintUniform = 0;
    record.footprint.clear();
}

// Rounds the facing to the nearest of four quarter turns, 0 to 3. A facing of 0.9 quarter turns
// gives floor(1.4) = 1; one of 3.6 gives floor(4.1) = 4, which the remainder brings back to 0.
// Negative facings are first wrapped into one full turn, and a facing that is not finite counts as
// 0, since casting it to int would be undefined.
int PlacedObjectLayer::FootprintQuadrant(const PlacedObject& record) {
    float facing = record.key.facing;
    if (!std::isfinite(facing)) facing = 0.0f;
    facing = std::fmod(facing, names::kFullTurn);
    if (facing < 0.0f) facing += names::kFullTurn;
    const int quadrant = static_cast<int>(std::floor(facing / names::kQuarterTurn + 0.5f)) % 4;
    return quadrant < 0 ? quadrant + 4 : quadrant;
}

// Centred exactly on the record and not snapped to cells, unlike FootprintCells. At an odd quarter
// turn the sides swap, so a 4 by 2 image covers 2 by 4 cells. A record without a footprint gets an
// empty rectangle.
WorldRect PlacedObjectLayer::FootprintRect(const PlacedObject& record) {
    if (!record.HasFootprint()) return {};
    std::int32_t width = record.footprintWidth;
    std::int32_t height = record.footprintHeight;
    if (FootprintQuadrant(record) % 2 != 0) std::swap(width, height);
    const float halfX = static_cast<float>(width) * names::kPathCellSize * 0.5f;
    const float halfY = static_cast<float>(height) * names::kPathCellSize * 0.5f;
    return {record.key.y - halfY, record.key.x - halfX, record.key.y + halfY, record.key.x + halfX};
}

void PlacedObjectLayer::FootprintCells(const PlacedObject& record, PathingCellBox& cells,
                                       std::vector<std::uint32_t>* values) const {
    // Both outputs are reset before the early return, so a caller that reuses its buffers never
    // sees the cells of an earlier record.
    cells = PathingCellBox{};
    if (values != nullptr) values->clear();
    if (!record.HasFootprint()) return;
    const int quadrant = FootprintQuadrant(record);
    const std::int32_t w = record.footprintWidth;
    const std::int32_t h = record.footprintHeight;
    const std::int32_t cellsW = quadrant % 2 != 0 ? h : w;
    const std::int32_t cellsH = quadrant % 2 != 0 ? w : h;
    // The first cell's centre for an odd size, the lower corner for an even one.
    float x = record.key.x - static_cast<float>(cellsW) * names::kPathCellSize * 0.5f;
    float y = record.key.y - static_cast<float>(cellsH) * names::kPathCellSize * 0.5f;
    // Half a cell makes odd sizes round to the nearest cell. With width 3 and the record at 1.3
    // cells, the corner is -0.2 and would fall into cell -1; shifted to 0.3 it gives cells 0 to 2.
    // An even width of 2 at 1.0 starts at exactly 0 and covers cells 0 and 1.
    if (cellsW % 2 != 0) x += names::kPathCellSize * 0.5f;
    if (cellsH % 2 != 0) y += names::kPathCellSize * 0.5f;
    if (terrain_ != nullptr) {
        terrain_->WorldToCell(x, y, cells.minX, cells.minY);
    } else {
        PlainWorldToCell(x, y, cells.minX, cells.minY);
    }
    // Both ends of the box are inclusive, hence the minus one.
    cells.maxX = cells.minX + cellsW - 1;
    cells.maxY = cells.minY + cellsH - 1;
    if (values == nullptr) return;
    // Values run row by row over the turned box, while the lookup below gets the unturned image
    // sizes. ApplyFootprint and PairOverlaps index them the same way, as dy times the box width
    // plus dx.
    values->resize(static_cast<std::size_t>(cellsW) * static_cast<std::size_t>(cellsH));
    for (std::int32_t dy = 0; dy < cellsH; ++dy) {
        for (std::int32_t dx = 0; dx < cellsW; ++dx) {
            (*values)[static_cast<std::size_t>(dy * cellsW + dx)] =
                record.footprint[FootprintImageIndex(dx, dy, quadrant, w, h)];
        }
    }
}

// Writes the footprint into the terrain's pathing layers or takes it out again. Taking it off
// recomputes the cells from the record, so position, facing and footprint must be the same as when
// it was put on: take it off, change the record, then put it on.
void PlacedObjectLayer::ApplyFootprint(PlacedObject& record, const bool on) {
    if (GetEditorModeFlag() == 0 || terrain_ == nullptr) return;
    if ((record.flags & kPlacedNoFootprint) != 0 || !record.HasFootprint()) return;
    // This test also stops removal, so temporary footprints have to be taken off while
    // tempFootprintShown_ is still set.
    if (record.IsTemporary() && !tempFootprintShown_) return;
    if (!FootprintApplies(record)) return;
    // The flag makes repeated calls harmless: a second "on" or "off" in a row does nothing.
    if (((record.flags & kPlacedFootprintApplied) != 0) == on) return;
    if (on) {
        record.flags |= kPlacedFootprintApplied;
    } else {
        record.flags &= ~kPlacedFootprintApplied;
    }
    PathingCellBox cells;
    std::vector<std::uint32_t> values;
    FootprintCells(record, cells, &values);
    const int kind = record.IsTemporary() ? kTemporaryPathingLayer : FootprintValueKind(record);
    const bool mark = FootprintMark(record);
    const std::int32_t width = cells.Width();
    for (std::int32_t dy = 0; dy < cells.Height(); ++dy) {
        for (std::int32_t dx = 0; dx < width; ++dx) {
            const std::size_t at = static_cast<std::size_t>(dy * width + dx);
            const auto value = static_cast<std::uint8_t>(values[at]);
            const std::int32_t cx = cells.minX + dx;
            const std::int32_t cy = cells.minY + dy;
            // Cells with value 0 leave the terrain as it is, so the empty corners of an image do
            // not wipe out a neighbour. Cells beyond the map's edge are skipped, which lets a
            // footprint hang over it.
            if (value == 0 || cx < 0 || cy < 0 || cx >= terrain_->PathingWidth() ||
                cy >= terrain_->PathingHeight()) {
                continue;
            }
            if (kind == kTemporaryPathingLayer) {
                // cellFlags follows the same cell order as the values. It may be shorter or empty,
                // in which case the remaining cells count as unflagged.
                const bool flagged = at < record.cellFlags.size() && record.cellFlags[at] != 0;
                const auto byte = static_cast<std::uint8_t>(value | (flagged ? kTemporaryCellFlagBit : 0));
                // The temporary layer is written as whole bytes, so taking a footprint off writes
                // 0 over whatever the cell held. The other layers only have the given bits set or
                // cleared.
                terrain_->WritePathingLayer8Byte(cx, cy, on ? byte : 0);
            } else {
                terrain_->SetPathingLayerBits(kind, cx, cy, value, on);
            }
            if (mark) terrain_->SetPathingLayerBits(kFootprintMarkLayer, cx, cy, kFootprintMarkBit, on);
            float wx = 0.0f;
            float wy = 0.0f;
            terrain_->CellToWorld(cx, cy, wx, wy);
            terrain_->InvalidateAround(wx, wy, kInvalidatePathing);
        }
    }
}

// Takes the footprint off, judges the place anew and puts the footprint back, so the check runs
// while the record's own cells are cleared. A quiet refresh skips the check and leaves
// kPlacedMarked as it was.
void PlacedObjectLayer::RefreshFootprint(PlacedObject& record, const bool quiet) {
    ApplyFootprint(record, false);
    if (!quiet) {
        // While this flag is set, PairOverlaps reports no overlap for any pair that includes this
        // record. It must be cleared straight after the check, or the record would stay invisible
        // to later overlap tests.
        record.flags |= kPlacedUpdating;
        const bool fits = PlacementCheck(record.key, record);
        record.flags &= ~kPlacedUpdating;
        if (fits) {
            record.flags &= ~kPlacedMarked;
        } else {
            // This only sets the flag; the model turns to the marked colour when UpdateColour next
            // runs.
            record.flags |= kPlacedMarked;
        }
    }
    ApplyFootprint(record, true);
}

void PlacedObjectLayer::RefreshFootprintsIn(const WorldRect& rect) {
    for (PlacedObject& record : objects_) {
        // The test is widened, so a record without a footprint counts when its centre lies within
        // its radius of the rectangle.
        if (MeetsRect(record, rect, true)) RefreshFootprint(record, false);
    }
}

void PlacedObjectLayer::RefreshAllFootprints() {
    for (PlacedObject& record : objects_) RefreshFootprint(record, false);
}

// --- overlap ----------------------------------------------------------------------------------

int PlacedObjectLayer::PairOverlaps(const PlacedObject& a, const PlacedObject& b, const std::uint32_t options,
                                    std::vector<std::uint8_t>* mask) const {
    // Goes from cheap tests to costly ones: flags and layer rules, then distances, then
    // rectangles, and a cell-by-cell comparison only at the end. The mask, if given, describes the
    // cells of a, so the order of the two records matters.
    if ((a.flags & kPlacedUpdating) != 0 || (b.flags & kPlacedUpdating) != 0) return 0;
    // Each record is judged by the rules of the layer that owns it, since the two may come from
    // different layers. A record without an owner is judged by this layer.
    const PlacedObjectLayer& layerA = a.ownerLayer != nullptr ? *a.ownerLayer : *this;
    const PlacedObjectLayer& layerB = b.ownerLayer != nullptr ? *b.ownerLayer : *this;
    if (!layerA.AcceptsAsSolid(a) || !layerB.AcceptsAsSolid(b)) return 0;
    if (layerA.SolidityClass(a) != layerB.SolidityClass(b)) return 0;
    for (const PlacedObject* r : {&a, &b}) {
        // A record with neither a footprint nor a radius takes up no room and cannot overlap
        // anything.
        if (!r->HasFootprint() && r->radius < names::kPlacementEpsilon) return 0;
    }
    const float dx = a.key.x - b.key.x;
    const float dy = a.key.y - b.key.y;
    // The round test compares centres against one fixed distance and ignores radii and footprints.
    // It decides the result alone, so the mask is not touched on this path.
    if ((options & kOverlapRound) != 0 && layerA.RecordsAreRound() && layerB.RecordsAreRound()) {
        return RealSqrt(dx * dx + dy * dy) < names::kPathCellSize * names::kRoundOverlapFactor ? 1 : 0;
    }
    if ((!a.HasFootprint() && layerA.Kind() == kLayerKindUnits) ||
        (!b.HasFootprint() && layerB.Kind() == kLayerKindUnits)) {
        return 0;
    }
    const WorldRect rectA = a.HasFootprint() ? FootprintRect(a) : RadiusRect(a);
    const WorldRect rectB = b.HasFootprint() ? FootprintRect(b) : RadiusRect(b);
    if (!rectA.Meets(rectB)) return 0;
    if (!a.HasFootprint() && !b.HasFootprint()) {
        // Two records without footprints are compared as spheres, height included. With radii of
        // 32 each and a height difference of 70, they do not overlap even at the same x and y,
        // because 70 is more than 64.
        const float dz = a.key.z - b.key.z;
        return RealSqrt(dx * dx + dy * dy + dz * dz) <= a.radius + b.radius ? 1 : 0;
    }

    // A record without a footprint covers every cell of its square.
    struct Cover {
        PathingCellBox cells;
        std::vector<std::uint32_t> values;
        bool whole = false;
    };
    auto coverOf = [&](const PlacedObject& r, const WorldRect& rect) {
        Cover cover;
        if (r.HasFootprint()) {
            layerA.FootprintCells(r, cover.cells, &cover.values);
            return cover;
        }
        cover.whole = true;
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        if (terrain_ != nullptr) {
            terrain_->WorldToCell(rect.minX, rect.minY, cover.cells.minX, cover.cells.minY);
            terrain_->WorldToCell(rect.maxX, rect.maxY, x1, y1);
        } else {
            PlainWorldToCell(rect.minX, rect.minY, cover.cells.minX, cover.cells.minY);
            PlainWorldToCell(rect.maxX, rect.maxY, x1, y1);
        }
        cover.cells.maxX = x1;
        cover.cells.maxY = y1;
        return cover;
    };
    const Cover coverA = coverOf(a, rectA);
    const Cover coverB = coverOf(b, rectB);
    auto covers = [](const Cover& cover, const std::int32_t x, const std::int32_t y) {
        if (x < cover.cells.minX || x > cover.cells.maxX || y < cover.cells.minY || y > cover.cells.maxY)
            return false;
        if (cover.whole) return true;
        const std::size_t at =
            static_cast<std::size_t>((y - cover.cells.minY) * cover.cells.Width() + (x - cover.cells.minX));
        // Lying inside the box is not enough: a cell of value 0 is a hole in the footprint, and
        // another record may stand there.
        return cover.values[at] != 0;
    };
    // Only the cells common to both boxes are visited. Columns 2 to 5 and 4 to 8 leave 4 and 5; if
    // the boxes do not meet, the start lies past the end and the loops do not run.
    const std::int32_t x0 = std::max(coverA.cells.minX, coverB.cells.minX);
    const std::int32_t x1 = std::min(coverA.cells.maxX, coverB.cells.maxX);
    const std::int32_t y0 = std::max(coverA.cells.minY, coverB.cells.minY);
    const std::int32_t y1 = std::min(coverA.cells.maxY, coverB.cells.maxY);
    int overlap = 0;
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            if (!covers(coverA, x, y) || !covers(coverB, x, y)) continue;
            overlap = 1;
            // Without a mask one shared cell settles the answer. With a mask the scan goes on,
            // because every shared cell has to be marked.
            if (mask == nullptr) return 1;
            if (a.HasFootprint()) {
                const std::size_t at = static_cast<std::size_t>(
                    (y - coverA.cells.minY) * coverA.cells.Width() + (x - coverA.cells.minX));
                if (at < mask->size()) (*mask)[at] = 255;
            }
        }
    }
    return overlap;
}

// Tests the candidate against this layer and then the others. Without a mask it stops at the first
// overlap; with one it visits every record, so that the mask gathers the cells blocked by all of
// them.
int PlacedObjectLayer::Overlaps(const PlacedObject& candidate, const std::uint32_t options,
                                std::vector<std::uint8_t>* mask) const {
    if (mask != nullptr && candidate.HasFootprint()) {
        // The size comes from the unturned image but fits any facing, since swapping the sides
        // keeps the product. For a candidate without a footprint the mask is left as the caller
        // passed it.
        mask->assign(static_cast<std::size_t>(candidate.footprintWidth * candidate.footprintHeight), 0);
    }
    int overlap = 0;
    auto test = [&](const PlacedObjectLayer& layer, const bool own) {
        for (std::int32_t i = 0; i < layer.Count(); ++i) {
            // Keeps the candidate from colliding with itself, or with its original when it is a
            // moved copy. An index means something only within its own layer, so neither skip
            // applies to the others.
            if (own && i == candidate.index) continue;
            if (own && (options & kOverlapSkipSelected) != 0 && layer.IsSelected(i)) continue;
            if (PairOverlaps(candidate, layer.At(i), options, mask) == 0) continue;
            overlap = 1;
            if (mask == nullptr) return true;
        }
        return false;
    };
    if (test(*this, true)) return 1;
    for (const PlacedObjectLayer* other : otherLayers_) {
        if (other != nullptr && test(*other, false)) return 1;
    }
    return overlap;
}

int PlacedObjectLayer::CanPlaceAt(const PlacedObject& record, const float x, const float y,
                                  const std::uint32_t options, std::vector<std::uint8_t>* mask) const {
    // Only the centre is held against the map's bounds, and points exactly on the edge are
    // refused. The negated form also refuses NaN coordinates. The mask is not reset on this
    // return.
    if (terrain_ != nullptr &&
        !(x > terrain_->MinX() && x < terrain_->MaxX() && y > terrain_->MinY() && y < terrain_->MaxY())) {
        return 0;
    }
    // The move is tried on a copy. It keeps the record's index, so Overlaps does not test it
    // against the original still standing in the layer.
    PlacedObject moved = record;
    moved.key.x = x;
    moved.key.y = y;
    return Overlaps(moved, options, mask) == 0 ? 1 : 0;
}

// Tests the record where it stands, without the map bounds check of CanPlaceAt. With no options
// set, selected records count as obstacles too.
int PlacedObjectLayer::CanPlace(const PlacedObject& record) const {
    return Overlaps(record, 0, nullptr) == 0 ? 1 : 0;
}

// --- rectangles and picking -------------------------------------------------------------------

bool PlacedObjectLayer::MeetsRect(const PlacedObject& record, const WorldRect& rect, const bool widen) const {
    // For a record with a footprint the whole rectangle is tested and widen has no effect.
    // Otherwise the centre alone is tested, against a rectangle that grows by the radius when
    // widen is set.
    if (record.HasFootprint()) return FootprintRect(record).Meets(rect);
    const float r = widen ? record.radius : 0.0f;
    const WorldRect wide{rect.minY - r, rect.minX - r, rect.maxY + r, rect.maxX + r};
    return wide.Contains(record.key.x, record.key.y);
}

namespace {

// The placement a model is tested in: rotation by the facing, the position, and one uniform scale.
Matrix4 PickPlacement(const PlacedObject& record) {
    // Neither tilt nor scale is included: a leaning object is picked as if it stood upright, and
    // the scale is passed separately by PickScale.
    const float c = RealCos(record.key.facing);
    const float s = RealSin(record.key.facing);
    Matrix4 m;
    m.Set(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, record.key.x, record.key.y, record.key.z, 1);
    return m;
}

float PickScale(const PlacedObject& record) {
    // The intersection test takes a single scale, so the largest axis is used. Scales of 1, 1 and
    // 2 with a model scale of 1.5 give 3, which makes the narrower sides easier to hit than they
    // look.
    return record.modelScale * std::max({record.key.scaleX, record.key.scaleY, record.key.scaleZ});
}

// The nearest hit of the record along the segment: its model, else its click target.
bool HitRecord(const PlacedObject& record, const Vector3& start, const Vector3& end, float& t) {
    const Matrix4 placement = PickPlacement(record);
    if (record.model != nullptr &&
        record.model->IntersectSegment(placement, PickScale(record), start, end, t)) {
        return true;
    }
    // Click targets are tried only when the model itself was missed. Their matrix already contains
    // position and scale, hence the scale of 1, and it is only as current as the last
    // UpdateTransform.
    for (const PlacedObjectAttachment& attachment : record.attachments) {
        if (attachment.code != names::kClickTargetCode || attachment.model == nullptr) continue;
        if (attachment.model->IntersectSegment(attachment.transform, 1.0f, start, end, t)) return true;
    }
    return false;
}

}  // namespace

// Finds the record hit nearest to start. With restrict set, only the indices in indexList_ are
// tried, so that list has to be filled beforehand. The outputs are written only when something was
// hit.
bool PlacedObjectLayer::Pick(const Vector3& start, const Vector3& end, std::int32_t& index, Vector3& point,
                             float& distance, const bool restrict) const {
    // Hits count only for t between 0 and 1, so 2 is farther than any of them and the first valid
    // hit always wins. On equal t the record tried first stays.
    float best = 2.0f;
    std::int32_t found = -1;
    auto consider = [&](const std::int32_t i) {
        // Indices from indexList_ may no longer match the layer's contents, so those out of range
        // are passed over.
        if (i < 0 || i >= Count()) return;
        const PlacedObject& record = At(i);
        if ((record.flags & kPlacedPickable) == 0 || record.model == nullptr) return;
        float t = 0.0f;
        if (HitRecord(record, start, end, t) && t >= 0.0f && t <= 1.0f && t < best) {
            best = t;
            found = i;
        }
    };
    if (restrict) {
        for (const std::int32_t i : indexList_) consider(i);
    } else {
        for (std::int32_t i = 0; i < Count(); ++i) consider(i);
    }
    if (found < 0) return false;
    const Vector3 along = Subtract(end, start);
    index = found;
    point = {start.x + along.x * best, start.y + along.y * best, start.z + along.z * best};
    // t is a share of the segment: a hit at 0.25 on a segment 100 long lies 25 from the start.
    distance = RealSqrt(Dot(along, along)) * best;
    return true;
}

// Casts a vertical segment from kPickPointTop to kPickPointBottom and returns the height of the
// first model it meets. It searches only indexList_, and height is left alone when nothing is hit.
bool PlacedObjectLayer::PickPoint(const float x, const float y, float& height) const {
    std::int32_t index = -1;
    Vector3 point;
    float distance = 0.0f;
    if (!Pick({x, y, names::kPickPointTop}, {x, y, names::kPickPointBottom}, index, point, distance, true))
        return false;
    height = point.z;
    return true;
}

bool PlacedObjectLayer::PickObject(const std::int32_t index, const Vector3& origin, const Vector3& direction,
                                   float& distance) {
    if (index < 0 || index >= Count()) return false;
    PlacedObject& record = At(index);
    // The model is loaded on demand, which is why this method is not const. Unlike Pick, it does
    // not ask for kPlacedPickable.
    LoadModel(record, true);
    const Vector3 unit = Normalised(direction);
    const Vector3 end{origin.x + unit.x * names::kPickRayLength, origin.y + unit.y * names::kPickRayLength,
                      origin.z + unit.z * names::kPickRayLength};
    float t = 0.0f;
    if (!HitRecord(record, origin, end, t)) return false;
    // The direction was brought to length 1, so the segment is exactly kPickRayLength long and t
    // converts straight to a distance. A direction of no length points straight up.
    distance = t * names::kPickRayLength;
    return true;
}

Vector3 PlacedObjectLayer::ScaledExtent(const PlacedObject& record) {
    return {record.modelScale * record.key.scaleX, record.modelScale * record.key.scaleY,
            record.modelScale * record.key.scaleZ};
}

// Scales the two model corners and moves them to the record's position, without turning them by
// the facing. With x 100, model scale 2, x scale 1.5 and a corner at -10, the result is 100 - 30 =
// 70.
void PlacedObjectLayer::WorldBounds(const PlacedObject& record, Vector3& a, Vector3& b) {
    const Vector3 extent = ScaledExtent(record);
    a = {record.key.x + extent.x * record.boundsA.x, record.key.y + extent.y * record.boundsA.y,
         record.key.z + extent.z * record.boundsA.z};
    b = {record.key.x + extent.x * record.boundsB.x, record.key.y + extent.y * record.boundsB.y,
         record.key.z + extent.z * record.boundsB.z};
}

// --- marks and colour -------------------------------------------------------------------------

void PlacedObjectLayer::ApplyGroundTexture(PlacedObject& record, const bool on) {
    if (terrain_ == nullptr) return;
    char image[kNameSize] = {};
    bool painted = false;
    float size = 0.0f;
    // The image is looked up for removal too: painted texture leaves no handle in the record and
    // can be undone only by name and position. The record must therefore not have moved since it
    // was painted.
    const bool named = GroundTexture(record, image, sizeof image, painted, size) && image[0] != '\0';
    if (!on) {
        if (record.groundMark != kNoMark) terrain_->RemoveGroundMark(record.groundMark);
        record.groundMark = kNoMark;
        if (named && painted) terrain_->PaintGroundTexture(image, record.key.x, record.key.y, true);
        return;
    }
    if (!named) return;
    if (painted) {
        // Painting is repeated on every call with "on", whereas a mark is created only if the
        // record has none yet.
        terrain_->PaintGroundTexture(image, record.key.x, record.key.y, false);
    } else if (record.groundMark == kNoMark) {
        record.groundMark = terrain_->CreateGroundMark(image, size, size, record.key.x, record.key.y, 0);
        if (record.groundMark != kNoMark) terrain_->ShowGroundMark(record.groundMark, groundMarksShown_);
    }
}

void PlacedObjectLayer::ApplyShadow(PlacedObject& record, const bool on) {
    if (terrain_ == nullptr) return;
    // The old shadow goes in every case, so calling this with "on" also works as a refresh and
    // cannot leave two marks behind. Temporary records get none.
    if (record.shadowMark != kNoMark) terrain_->RemoveGroundMark(record.shadowMark);
    record.shadowMark = kNoMark;
    if (!on || record.IsTemporary()) return;
    char name[kNameSize] = {};
    if (!ShadowName(record, name, sizeof name) || name[0] == '\0') return;
    char image[kNameSize] = {};
    float size = 0.0f;
    if (!GetShadowImage(name, terrain_->TilesetLetter(), image, sizeof image, size)) return;
    // The mark is twice as wide as it is high.
    record.shadowMark = terrain_->CreateGroundMark(image, 2.0f * size, size, record.key.x, record.key.y, 0);
    if (record.shadowMark != kNoMark) terrain_->ShowGroundMark(record.shadowMark, groundMarksShown_);
}

void PlacedObjectLayer::RefreshShadows() {
    for (PlacedObject& record : objects_) ApplyShadow(record, true);
}

// Height marks exist only outside editor mode, the opposite of ApplyFootprint. The old mark is
// removed before that test, so none is left over.
void PlacedObjectLayer::ApplyHeightMark(PlacedObject& record, const bool on) {
    if (terrain_ == nullptr) return;
    if (record.heightMark != kNoMark) terrain_->RemoveHeightMark(record.heightMark);
    record.heightMark = kNoMark;
    if (!on || GetEditorModeFlag() != 0) return;
    const float height = HeightMarkHeight(record);
    if (height < names::kPlacementEpsilon) return;
    // The mark stands at the record's own height plus the layer's height for it.
    record.heightMark = terrain_->CreateHeightMark(FootprintRect(record), record.key.z + height);
}

void PlacedObjectLayer::ApplySelectionCircle(PlacedObject& record, const bool on) {
    if (terrain_ == nullptr) return;
    if (record.selectionMark != kNoMark) terrain_->RemoveGroundMark(record.selectionMark);
    record.selectionMark = kNoMark;
    if (!on) return;
    const float size = SelectionCircleSize(record);
    // A size near zero means the record has no circle, and the mark removed above is not replaced.
    if (size < names::kPlacementEpsilon) return;
    record.selectionMark = terrain_->CreateGroundMark(nullptr, size, size, record.key.x, record.key.y, 1);
    if (record.selectionMark == kNoMark) return;
    terrain_->SetGroundMarkColour(
        record.selectionMark, StringTable::GetColor(names::kPlacementTextSection, names::kSelectionColorKey));
    terrain_->ShowGroundMark(record.selectionMark, selectionMarksShown_);
}

void PlacedObjectLayer::ShowMarks(const bool groundMarks) {
    // Stored even without terrain, because marks created later read this value to decide whether
    // they start out shown.
    groundMarksShown_ = groundMarks;
    if (terrain_ == nullptr) return;
    for (const PlacedObject& record : objects_) {
        if (record.groundMark != kNoMark) terrain_->ShowGroundMark(record.groundMark, groundMarks);
        if (record.shadowMark != kNoMark) terrain_->ShowGroundMark(record.shadowMark, groundMarks);
    }
}

void PlacedObjectLayer::ShowSelectionMarks(const bool shown) {
    selectionMarksShown_ = shown;
    if (terrain_ == nullptr) return;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& record = At(i);
        // Only the marks of selected records follow the switch; a mark held by an unselected
        // record keeps its state.
        if (record.selectionMark != kNoMark && IsSelected(i))
            terrain_->ShowGroundMark(record.selectionMark, shown);
    }
}

// Works out the model's colour and visibility from what the terrain shows at the record's
// position. Without terrain the point counts as fully visible and fully lit.
void PlacedObjectLayer::UpdateColour(PlacedObject& record) {
    if (record.model == nullptr) return;
    const int state = terrain_ != nullptr ? terrain_->GetPointVisibilityState(record.key.x, record.key.y)
                                          : kPointFullyVisible;
    const bool visible = state == kPointFullyVisible;
    if (!visible) {
        record.flags |= kPlacedHidden;
        // Records flagged kPlacedAlwaysColoured go on to get their colour even out of sight, but
        // SetShown below still receives false for them. All others are given alpha 0 and hidden,
        // together with their ground mark.
        if ((record.flags & kPlacedAlwaysColoured) == 0) {
            record.model->SetColour(record.teamColour & 0x00FFFFFFu);
            record.model->SetShown(false);
            if (terrain_ != nullptr && record.groundMark != kNoMark) {
                terrain_->ShowGroundMark(record.groundMark, false);
            }
            return;
        }
    } else {
        record.flags &= ~kPlacedHidden;
    }
    const std::uint32_t base = (record.flags & kPlacedMarked) != 0 ? kMarkedColour : record.teamColour;
    const std::uint32_t light =
        terrain_ != nullptr ? terrain_->GetGroundLight(record.key.x, record.key.y) : 0xFFFFFFFFu;
    // A marked record, red 0xFFFF0000, under half light 0xFF808080 becomes 0xFF800000. A temporary
    // one has the same channels with alpha 96.
    const std::uint32_t colour = Modulate(base, light, record.IsTemporary() ? kTemporaryAlpha : kOpaqueAlpha);
    record.model->SetColour(colour);
    if (terrain_ != nullptr && record.heightMark != kNoMark)
        terrain_->SetHeightMarkColour(record.heightMark, colour);
    record.model->SetShown(visible);
    if (terrain_ != nullptr && record.groundMark != kNoMark) {
        // The visibility state takes precedence over the layer's switch: at an unexplored point
        // the ground mark stays hidden even when groundMarksShown_ is set.
        terrain_->ShowGroundMark(record.groundMark, state != kPointUnexplored && groundMarksShown_);
    }
}

void PlacedObjectLayer::UpdateTeamColour(PlacedObject& record) {
    // Only the stored colour changes here; UpdateColour has to run afterwards for the model to
    // show it.
    record.teamColour = TeamColour(record);
}

void PlacedObjectLayer::AddClickTarget(PlacedObject& record) {
    if (GetEditorModeFlag() == 0) return;
    // A record gets one click target at most, so repeated calls add nothing.
    for (const PlacedObjectAttachment& attachment : record.attachments) {
        if (attachment.code == names::kClickTargetCode) return;
    }
    PlacedObjectAttachment click;
    click.kind = 1;
    click.code = names::kClickTargetCode;
    const float scale = StringTable::GetFloat(names::kPlacementTextSection, names::kClickScaleKey);
    click.scale = {scale, scale, scale};
    char name[kNameSize] = {};
    StringTable::GetText(names::kPlacementTextSection, names::kClickModelKey, name, sizeof name);
    if (PlacedModelLoader* const loader = GetPlacedModelLoader(); loader != nullptr && name[0] != '\0') {
        click.model = loader->Load(name, 0);
    }
    if (click.model != nullptr) {
        click.model->SetColour(StringTable::GetColor(names::kPlacementTextSection, names::kClickColorKey));
    }
    // The attachment is added even when its model could not be loaded. HitRecord passes over it,
    // and the check at the top then keeps later calls from trying the load again.
    record.attachments.push_back(std::move(click));
    // Gives the new attachment its world matrix, which HitRecord needs before the target can be
    // hit.
    UpdateTransform(record);
}

}  // namespace tessera
