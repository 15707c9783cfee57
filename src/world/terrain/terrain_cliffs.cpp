// The terrain's cliff list and the editor's cliff brush and ramp tool (terrain_cliffs.h). Every
// grid point they change is an undoable point write through the terrain.

#include "world/terrain/terrain_cliffs.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "base/c_random.h"
#include "gfx/textures.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"
#include "world/world_names.h"

namespace tessera {

namespace names = world_names;

namespace {

// Keeps a list of cliff types that grid points refer to by index, and edits those points with a
// brush and a ramp tool. Texture and colour stay unset in an entry until they are first asked for.
// The brush writes its own corners, retypes their neighbours, spreads other types away from them
// and then hands the touched chunks to the terrain to finish; its calls share the stroke level, so
// a stroke has to open with newStroke set. The ramp tool writes first, has the terrain judge the
// result and puts the points back if it is refused. Both tools change a copy of a point and write
// it back whole, while the two list remaps change the live points with no undo.
constexpr std::size_t kMaxCliffTypes = kNoCliff;
// The brush's level change by kind.
constexpr int kBrushDelta[5] = {-2, -1, 0, 1, 2};

// The record carries its own grid number, so a changed copy returns to the point it was copied
// from. Callers without an undo group pass a null action.
void WritePoint(Terrain& terrain, const TerrainCell& record, TerrainUndoAction* const action) {
    terrain.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kChangeEverything);
}

}  // namespace

std::uint8_t RandomCliffVariation() {
    return static_cast<std::uint8_t>(CRandomIntInRange(0, 3));
}

// --- The list --------------------------------------------------------------------------------------

const TerrainCliffType* TerrainCliffs::At(const int index) const {
    // A list filled by FindOrAdd has at most kNoCliff entries, so looking up a point without a
    // cliff gives null here, as -1 does.
    if (index < 0 || static_cast<std::size_t>(index) >= types_.size()) return nullptr;
    return &types_[static_cast<std::size_t>(index)];
}

// Casting const away is allowed because this overload runs on a non-const object. The pointer
// lasts only until the list next changes, since adding an entry can move them all.
TerrainCliffType* TerrainCliffs::At(const int index) {
    return const_cast<TerrainCliffType*>(std::as_const(*this).At(index));
}

int TerrainCliffs::FindOrAdd(const TypeCode code, const bool add) {
    for (std::size_t i = 0; i < types_.size(); ++i) {
        if (types_[i].code == code) return static_cast<int>(i);
    }
    const CliffDataTable* const table = GetCliffDataTable();
    // The limit keeps kNoCliff from ever being handed out as a real index, which would make a
    // cliff point look like one without a cliff.
    if (!add || types_.size() >= kMaxCliffTypes || table == nullptr || !table->HasCode(code, 0)) return -1;
    TerrainCliffType entry;
    entry.code = code;
    types_.push_back(std::move(entry));
    return static_cast<int>(types_.size()) - 1;
}

// Keeps the order and any repeats, because the points that go with these codes name them by
// position. MergeDuplicates can fold the repeats afterwards.
void TerrainCliffs::AssignCodes(const std::vector<TypeCode>& codes) {
    types_.assign(codes.size(), TerrainCliffType{});
    for (std::size_t n = 0; n < codes.size(); ++n) types_[n].code = codes[n];
}

std::vector<TypeCode> TerrainCliffs::Codes() const {
    std::vector<TypeCode> codes;
    codes.reserve(types_.size());
    for (const TerrainCliffType& entry : types_) codes.push_back(entry.code);
    return codes;
}

// Walks the table row by row and adds a type only when some point uses its old number, so the new
// list holds just the types in use, in table order.
void TerrainCliffs::RemapOld(Terrain& terrain) {
    Clear();
    const CliffDataTable* const table = GetCliffDataTable();
    const std::size_t count = terrain.Grid().CellCount();
    // Old numbers and new indices share the same field, so a converted point must not be matched
    // again. A point with old number 3 may become index 0; without this mark, a later row whose
    // old number is 0 would take it for its own.
    std::vector<bool> remapped(count, false);
    for (int n = 0; table != nullptr && n < table->GetRowCount(); ++n) {
        const TypeCode code = table->GetCodeAt(n);
        const std::int32_t old = table->GetIntField8(code);
        for (std::size_t i = 0; i < count; ++i) {
            TerrainCell& cell = *terrain.Grid().CellAt(static_cast<std::int32_t>(i));
            if (cell.CliffIndex() != old || remapped[i]) continue;
            const int index = FindOrAdd(code, true);
            // With the list full the point stays unmarked, and the last loop sets it to none.
            if (index < 0) continue;
            cell.SetCliffIndex(index);
            remapped[i] = true;
        }
    }
    // An old number no cliff type has names none (as a merged list's stray index does), so no
    // point names an entry the list lacks.
    for (std::size_t i = 0; i < count; ++i) {
        if (!remapped[i]) terrain.Grid().CellAt(static_cast<std::int32_t>(i))->SetCliffIndex(kNoCliff);
    }
}

// Builds the shortened list and a map from old index to new, then renumbers every point. Codes A,
// B, A give the list A, B and the map 0, 1, 0, so a point with index 2 becomes 0.
void TerrainCliffs::MergeDuplicates(Terrain& terrain) {
    std::vector<TerrainCliffType> distinct;
    std::vector<int> map(types_.size(), kNoCliff);
    for (std::size_t i = 0; i < types_.size(); ++i) {
        const auto found = std::find_if(distinct.begin(), distinct.end(),
                                        [&](const TerrainCliffType& e) { return e.code == types_[i].code; });
        if (found != distinct.end()) {
            map[i] = static_cast<int>(found - distinct.begin());
            continue;
        }
        map[i] = static_cast<int>(distinct.size());
        // Only the code is carried over; texture, colour and variation counts are worked out again
        // when next needed.
        TerrainCliffType entry;
        entry.code = types_[i].code;
        distinct.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < terrain.Grid().CellCount(); ++i) {
        TerrainCell& cell = *terrain.Grid().CellAt(static_cast<std::int32_t>(i));
        const std::uint8_t n = cell.CliffIndex();
        // The size check also covers points without a cliff, whose index lies past the end of a
        // list within the limit and so stays kNoCliff.
        cell.SetCliffIndex(n < map.size() ? map[n] : kNoCliff);
    }
    types_ = std::move(distinct);
}

bool TerrainCliffs::Replace(const TypeCode oldCode, const TypeCode newCode) {
    const CliffDataTable* const table = GetCliffDataTable();
    if (table == nullptr || !table->HasCode(oldCode, 0) || !table->HasCode(newCode, 0)) return false;
    for (TerrainCliffType& entry : types_) {
        if (entry.code != oldCode) continue;
        // Resetting the whole entry drops the old type's texture, colour and variation counts,
        // which would otherwise go on being used for the new code. The entry keeps its position,
        // so no grid point has to be rewritten.
        entry = TerrainCliffType{};
        entry.code = newCode;
        return true;
    }
    return false;
}

TextureRef TerrainCliffs::Texture(const int index) {
    TerrainCliffType* const entry = At(index);
    if (entry == nullptr) return {};
    if (entry->texture == nullptr) {
        // The path starts out empty so that the load below gets a valid string even when there is
        // no cliff table.
        char path[260] = "";
        if (const CliffDataTable* const table = GetCliffDataTable())
            table->GetTexturePath(entry->code, path, sizeof path);
        entry->texture = LoadTextureByBaseName(path);
        if (entry->texture == nullptr) entry->texture = GetSolidColorTexture(0xFFFFFFFFu);
        // Over the first tile image, as Colour works it out when it comes first: the minimap's
        // colour must not depend on whether the ground was drawn before it was painted.
        entry->color = TerrainTileList::FirstTileColour(entry->texture.Get(), false) | 0xFF000000u;
    }
    return entry->texture;
}

std::uint32_t TerrainCliffs::Colour(const int index) {
    TerrainCliffType* const entry = At(index);
    if (entry == nullptr) return 0;
    // The top byte serves as the "worked out" mark. It is forced to FF when the colour is stored,
    // so even a black average, FF000000, is not computed again.
    if ((entry->color >> 24) == 0) {
        const TextureRef texture = Texture(index);
        entry->color = TerrainTileList::FirstTileColour(texture.Get(), false) | 0xFF000000u;
    }
    return entry->color;
}

// --- The brush -------------------------------------------------------------------------------------

void TerrainCliffs::ApplyBrush(Terrain& terrain, const int kind, const TypeCode cliffCode, const int radius,
                               const bool square, const bool newStroke, const Vector3& point,
                               CompoundUndoAction* const undoGroup) {
    const int c = FindOrAdd(cliffCode, true);
    if (c < 0 || kind < 0 || kind > 4) return;
    const TerrainCell* const centre = terrain.Grid().CellAt(terrain.Grid().GetNearestCellIndex(point));
    if (centre == nullptr) return;
    // Points are numbered row by row. With 33 points per row, number 175 is column 10, row 5.
    const std::int32_t cx = static_cast<std::int32_t>(centre->Number()) % terrain.Grid().PointsPerRow();
    const std::int32_t cy = static_cast<std::int32_t>(centre->Number()) / terrain.Grid().PointsPerRow();
    // The rectangle takes rows before columns. Radius 1 covers the centre alone and radius 3
    // reaches two corners each way. Clamping to the grid matters because the loops below use the
    // points without a null check; the upper bounds are inclusive.
    const TerrainCellRect rect{std::max(cy - radius + 1, 0), std::max(cx - radius + 1, 0),
                               std::min(cy + radius - 1, terrain.Grid().Height()),
                               std::min(cx + radius - 1, terrain.Grid().Width())};
    // Later calls of the stroke keep this level whatever ground they cross: a raise by 1 begun on
    // level 0 also sets a corner at level 3 to 1.
    if (newStroke) strokeLevel_ = centre->Level() + kBrushDelta[kind];
    int target = strokeLevel_;
    // A stroke begun out of range, such as lowering by 2 from level 1, keeps its level of -1, so
    // its later calls do nothing either.
    if (target < 0 || target > terrain.MaxLayer()) return;
    TerrainUndoAction* action = nullptr;
    if (undoGroup != nullptr) {
        auto owned = std::make_unique<TerrainUndoAction>();
        // The group takes ownership before any point is written; the raw pointer stays usable
        // because the group holds the action.
        action = owned.get();
        undoGroup->Add(std::move(owned));
    }
    std::vector<TerrainChunk*> touched;
    std::map<int, int> oldLevels;
    // Squared distance is compared as a share of the squared reach. For radius 3 the reach is 4,
    // so the offset (2, 0) gives 1 and (2, 2) gives 2. Radius 1 uses 1 to avoid dividing by zero.
    const float reach = radius > 1 ? static_cast<float>((radius - 1) * (radius - 1)) : 1.0f;
    for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
        for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y) {
            const std::int32_t dx = x - cx;
            const std::int32_t dy = y - cy;
            if (!square && static_cast<float>(dx * dx + dy * dy) / reach > names::kBrushCircleThreshold)
                continue;
            int lowest = 0;
            int highest = 0;
            terrain.GetLevelLimits(x, y, lowest, highest);
            target = std::clamp(target, lowest, highest);
            TerrainCell record = *terrain.Grid().GetCellAt(x, y);
            // A corner that already has this level and type is left alone, so going over it again
            // neither rerolls its variation nor counts it among the old levels.
            if (record.Level() == target && record.CliffIndex() == c) continue;
            ++oldLevels[record.Level()];
            record.SetLevel(static_cast<std::uint8_t>(target));
            record.SetCliffIndex(c);
            record.SetCliffVariation(RandomCliffVariation());
            WritePoint(terrain, record, action);
            terrain.Grid().GetCellAt(x, y)->depth = 1;
            // This also reaches corners just outside the brush. A neighbour still waiting its turn
            // in the loop already has the type by then, but is still processed if its level
            // differs.
            SetNeighbourTypes(terrain, x, y, c, action, touched);
            terrain.CollectCellChunks(x, y, touched);
        }
    }
    if (!oldLevels.empty()) {
        // The old level most corners had (the lowest on a tie).
        int m = oldLevels.begin()->first;
        for (const auto& [level, count] : oldLevels) {
            if (count > oldLevels[m]) m = level;
        }
        // Runs as a second pass so that it sees the levels and types of the whole brush, and it
        // covers the full rectangle, including corners the circle test left out.
        for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
            for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y)
                SpreadTypeAround(terrain, x, y, c, m, action, touched);
        }
    }
    terrain.FinishCliffEdit(rect, touched, action, undoGroup, c);
}

// Gives the eight points around a corner the cliff type and a new variation, leaving their levels
// as they are. Points beyond the grid edge are skipped.
void TerrainCliffs::SetNeighbourTypes(Terrain& terrain, const std::int32_t x, const std::int32_t y,
                                      const int type, TerrainUndoAction* const action,
                                      std::vector<TerrainChunk*>& chunks) {
    for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
        for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
            const TerrainCell* const cell = terrain.Grid().GetCellAt(nx, ny);
            if (cell == nullptr || (nx == x && ny == y)) continue;
            TerrainCell record = *cell;
            record.SetCliffIndex(type);
            record.SetCliffVariation(RandomCliffVariation());
            WritePoint(terrain, record, action);
            terrain.CollectCellChunks(nx, ny, chunks);
        }
    }
}

// Settles the border between the brushed type and another cliff type close by. It takes the first
// cliff square nearby with a different type, then gives that type and the passed level to the
// surrounding points that have neither the brushed type nor that level. With no such square it
// changes nothing.
void TerrainCliffs::SpreadTypeAround(Terrain& terrain, const std::int32_t x, const std::int32_t y,
                                     const int type, const int level, TerrainUndoAction* const action,
                                     std::vector<TerrainChunk*>& chunks) {
    int found = -1;
    // Squares -2 to 1 are those whose corners all lie within the block of points -2 to 2 that is
    // changed below.
    for (std::int32_t ox = -2; ox <= 1 && found < 0; ++ox) {
        for (std::int32_t oy = -2; oy <= 1; ++oy) {
            if (!terrain.IsCliffSquare(x + ox, y + oy)) continue;
            int t = 0;
            int variation = 0;
            terrain.GetSquareCliffType(x + ox, y + oy, t, variation);
            if (t == type) continue;
            found = t;
            break;
        }
    }
    if (found < 0) return;
    // Collected apart from the caller's chunks so that the step limiting below, which works with
    // the found type, is given just the chunks changed here. They are merged afterwards without
    // repeats.
    std::vector<TerrainChunk*> changed;
    for (std::int32_t ox = -2; ox <= 2; ++ox) {
        for (std::int32_t oy = -2; oy <= 2; ++oy) {
            const TerrainCell* const cell = terrain.Grid().GetCellAt(x + ox, y + oy);
            if (cell == nullptr || (ox == 0 && oy == 0)) continue;
            if (cell->CliffIndex() == type || cell->Level() == level) continue;
            TerrainCell record = *cell;
            record.SetCliffIndex(found);
            record.SetLevel(static_cast<std::uint8_t>(level));
            WritePoint(terrain, record, action);
            terrain.CollectCellChunks(x + ox, y + oy, changed);
        }
    }
    terrain.LimitLevelStepsInChunks(changed, found, action);
    for (TerrainChunk* const chunk : changed) {
        if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) chunks.push_back(chunk);
    }
}

// --- The ramp tool ---------------------------------------------------------------------------------

int TerrainCliffs::ApplyRampTool(Terrain& terrain, const bool set, const Vector3& point,
                                 CompoundUndoAction* const undoGroup, const TypeCode paint,
                                 const int variation) {
    // Moving the point back by half a cell makes the nearest grid point the first corner of the
    // square that contains it: 5.7 cells becomes 5.2 and 5.2 becomes 4.7, both nearest to 5.
    const TerrainCell* const nearest = terrain.Grid().CellAt(terrain.Grid().GetNearestCellIndex(
        {point.x - names::kTerrainCellSize * 0.5f, point.y - names::kTerrainCellSize * 0.5f, 0}));
    if (nearest == nullptr) return 0;
    const auto n = static_cast<std::int32_t>(nearest->Number());
    const std::int32_t x = n % terrain.Grid().PointsPerRow();
    const std::int32_t y = n / terrain.Grid().PointsPerRow();
    // Ramp squares are let through as well, so that an existing ramp can be cleared.
    if (!terrain.IsCliffSquare(x, y) && !terrain.Ramps().IsRampSquare(x, y)) return 0;
    const float fx = (point.x - nearest->WorldX()) / names::kTerrainCellSize;
    const float fy = (point.y - nearest->WorldY()) / names::kTerrainCellSize;
    const std::int32_t qx = fx < 0.5f ? 1 : 0;
    const std::int32_t qy = fy < 0.5f ? 1 : 0;
    // The base is the level of the square's corner closest to the point. From it, c is the level
    // difference across in x, d across in y, and v to the opposite corner.
    const int base = terrain.Grid().GetCellAt(x + 1 - qx, y + 1 - qy)->Level();
    int c = terrain.Grid().GetCellAt(x + qx, y + 1 - qy)->Level() - base;
    int d = terrain.Grid().GetCellAt(x + 1 - qx, y + qy)->Level() - base;
    const int v = terrain.Grid().GetCellAt(x + qx, y + qy)->Level() - base;
    const bool diagonal = std::abs(c) == 1 && std::abs(d) == 1;
    // A straight ramp needs exactly one of the two adjacent corners to differ, and by one level.
    // When both differ by one, the edge turns a corner here, and it is refused if the opposite
    // corner is level with the base.
    if (diagonal ? v == 0 : std::abs(c) + std::abs(d) != 1) return 0;
    // After the flips, c and d no longer depend on which corner was closest: each is the step
    // along its axis from the higher side to the lower, or 0 where there is no difference.
    if (qx == 1) c = -c;
    if (qy == 1) d = -d;
    // Starts on the higher side, or at the closest corner's own column or row where the step is 0.
    // In square (4, 7) with column 5 one level above column 4, a point near (4, 7) gives c = -1, d
    // = 0 and the corners (5, 7), (4, 7), (3, 7).
    const std::int32_t sx = c == -1 ? 1 : c == 0 ? 1 - qx : 0;
    const std::int32_t sy = d == -1 ? 1 : d == 0 ? 1 - qy : 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> corners;
    if (diagonal) {
        // A turning edge takes the whole block of three by three corners instead of a single line.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) corners.emplace_back(x + sx + i * c, y + sy + j * d);
        }
    } else {
        for (int i = 0; i < 3; ++i) corners.emplace_back(x + sx + i * c, y + sy + i * d);
    }
    int lowest = 16;
    int highest = -1;
    for (const auto& [cx, cy] : corners) {
        const TerrainCell* const cell = terrain.Grid().GetCellAt(cx, cy);
        if (cell == nullptr) return 0;
        lowest = std::min<int>(lowest, cell->Level());
        highest = std::max<int>(highest, cell->Level());
    }
    if (highest - lowest > 1) return 0;

    auto action = undoGroup != nullptr ? std::make_unique<TerrainUndoAction>() : nullptr;
    // Noted before the trial writes, so that a refused stroke does not leave the terrain marked as
    // changed.
    const bool wasModified = terrain.IsModified();
    std::vector<TerrainCell> before;
    std::vector<TerrainChunk*> chunks;
    for (const auto& [cx, cy] : corners) {
        const TerrainCell& cell = *terrain.Grid().GetCellAt(cx, cy);
        // Corners already in the wanted state are not saved or rewritten, so a rollback touches
        // only what this call changed.
        if (cell.Has(kCellRamp) == set) continue;
        before.push_back(cell);
        TerrainCell record = cell;
        record.SetFlag(kCellRamp, set);
        WritePoint(terrain, record, action.get());
        terrain.CollectCellChunks(cx, cy, chunks);
    }
    if (!terrain.AllRampsValid(chunks)) {
        // The stroke would leave a ramp square that fits no ramp: nothing changes, nothing is kept.
        for (const TerrainCell& cell : before)
            terrain.SetCell(static_cast<std::int32_t>(cell.Number()), cell, kChangeEverything);
        // Comes after the points are restored, so that those writes cannot affect the final state.
        // The undo action was never added to the group and is destroyed on return.
        terrain.SetModified(wasModified);
        return 0;
    }
    // Taken before the move, which leaves the smart pointer empty; the painting and corner
    // completion below still record into the same action.
    TerrainUndoAction* const undo = action.get();
    if (undoGroup != nullptr) undoGroup->Add(std::move(action));
    if (paint != names::kNoPaint) {
        const int tile =
            paint == names::kPaintBlight || paint == names::kPaintBoundary || paint == names::kClearBoundary
                ? -1
                : terrain.TileList().FindTile(paint, true);
        // Paints every corner of the ramp, including those whose ramp flag did not have to change.
        for (const auto& [cx, cy] : corners) {
            TerrainCell record = *terrain.Grid().GetCellAt(cx, cy);
            if (paint == names::kPaintBlight) {
                record.SetFlag(kCellBlight, true);
            } else if (paint == names::kPaintBoundary || paint == names::kClearBoundary) {
                record.SetFlag(kCellBoundary, paint == names::kPaintBoundary);
            } else if (tile >= 0) {
                record.SetTileIndex(static_cast<std::uint8_t>(tile));
                const int chosen = variation == -1 ? CRandomIntInRange(0, 16) : variation;
                // The tile variation fills the low five bits and the upper three are kept: 0x63
                // with a chosen 5 becomes 0x65.
                record.variation = static_cast<std::uint8_t>((record.variation & 0xE0) | (chosen & 0x1F));
            }
            WritePoint(terrain, record, undo);
        }
    }
    terrain.CompleteRampCorners(chunks, undo);
    terrain.SetCliffGroundTilesInChunks(chunks);
    terrain.Pathing().UpdatePathingInList(chunks);
    terrain.Decals().InvalidateDecals();
    return 1;
}

// Works on the corner nearest to the point itself, with no half-cell shift. Unlike ApplyRampTool
// it looks at no cliff edge, does not check that the ramps fit, and leaves ground tiles, pathing
// and decals alone.
int TerrainCliffs::ToggleRampCorner(Terrain& terrain, const Vector3& point, CompoundUndoAction* const undoGroup,
                                    const bool clear) {
    const TerrainCell* const cell = terrain.Grid().CellAt(terrain.Grid().GetNearestCellIndex(point));
    // A corner already in the requested state returns 0 before an action is made, so the group
    // gets no empty undo step.
    if (cell == nullptr || cell->Has(kCellRamp) == !clear) return 0;
    TerrainCell record = *cell;
    record.SetFlag(kCellRamp, !clear);
    auto action = undoGroup != nullptr ? std::make_unique<TerrainUndoAction>() : nullptr;
    WritePoint(terrain, record, action.get());
    if (undoGroup != nullptr) undoGroup->Add(std::move(action));
    return 1;
}

}  // namespace tessera
