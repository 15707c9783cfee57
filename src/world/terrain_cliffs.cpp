// Cliff types and cliff levels: the terrain's list of cliff types, the queries over the levels of
// cell squares, the editor's cliff brush, and the rules that keep neighbouring corners within two
// levels and spread cliff types along cliff squares. Every change is an undoable point write.

#include <algorithm>
#include <map>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "gfx/textures.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "pathing/cell_index.h"
#include "world/terrain.h"
#include "world/editing/terrain_console.h"

namespace tessera {

namespace names = world_names;

namespace {

// A cliff type's index lives in four bits of a cell, and kNoCliff is the value there that means no
// type. The list therefore stops at kNoCliff entries, so that no real entry can have that index.
constexpr std::size_t kMaxCliffTypes = kNoCliff;
constexpr int kMaxStep = 2;
// The brush's level change by kind.
constexpr int kBrushDelta[5] = {-2, -1, 0, 1, 2};
// Corner k of a square (x, y) is (x + kCornerX[k], y + kCornerY[k]).
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
// Adding these offsets to a square gives its corners. Subtracting them from a corner gives the
// four squares that share it, which is how the searches by corner below use the same tables.
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};

std::uint8_t RandomCliffVariation() {
    return static_cast<std::uint8_t>(CRandomIntInRange(0, 3));
}

// The index goes into the high four bits of the layer byte and the low four stay as they were:
// 0x25 with type 7 becomes 0x75. The mask cuts larger values, so callers must pass an index from
// the list or kNoCliff.
void SetCliffIndex(TerrainCell& cell, const int type) {
    cell.layer = static_cast<std::uint8_t>((cell.layer & 0x0F) | ((type & 0x0F) << 4));
}

// The variation takes the top three bits of its byte and the low five are kept: 0x45 with
// variation 3 becomes 0x65.
void SetCliffVariation(TerrainCell& cell, const std::uint8_t variation) {
    cell.variation = static_cast<std::uint8_t>((cell.variation & 0x1F) | (variation << 5));
}

// Appends the chunks not yet listed and keeps the order, so later passes handle each chunk once
// even if several edits touched it.
void AddChunks(std::vector<TerrainChunk*>& into, const std::vector<TerrainChunk*>& from) {
    for (TerrainChunk* const chunk : from) {
        if (std::find(into.begin(), into.end(), chunk) == into.end()) into.push_back(chunk);
    }
}

}  // namespace

// The record carries its own point number, which decides where it is written. Callers therefore
// copy the live cell, change the copy and pass it here; a record built from nothing would not know
// its place.
void Terrain::WritePoint(const TerrainCell& record, TerrainUndoAction* const action) {
    SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kChangeEverything);
}

// --- The cliff list --------------------------------------------------------------------------------

int Terrain::FindOrAddCliffType(const TypeCode code, const bool add) {
    // The search comes before the checks on the table and the list's size, so a type already
    // listed is found even when the list is full or there is no table.
    for (std::size_t i = 0; i < cliffTypes_.size(); ++i) {
        if (cliffTypes_[i].code == code) return static_cast<int>(i);
    }
    const CliffDataTable* const table = GetCliffDataTable();
    // -1 means the type is neither listed nor addable: adding was not asked for, the list is full,
    // or the table does not know the code. Callers must test for it before they store the index in
    // a cell.
    if (!add || cliffTypes_.size() >= kMaxCliffTypes || table == nullptr || !table->HasCode(code, 0))
        return -1;
    // Only the code is filled in. The texture and colour stay empty until GetCliffTexture first
    // needs them.
    TerrainCliffType entry;
    entry.code = code;
    cliffTypes_.push_back(std::move(entry));
    return static_cast<int>(cliffTypes_.size()) - 1;
}

// This empties the list but leaves the cells' indices alone. A caller has to renumber the cells
// too, as RemapOldCliffTypes does, or they name entries that are gone.
void Terrain::ClearCliffTypes() {
    cliffTypes_.clear();
}

// On entry the cells hold old cliff numbers, which the table gives for each type. The list is
// rebuilt in table order with just the types some cell uses, and the cells are renumbered to
// match. Without a table, every cell ends up with kNoCliff.
void Terrain::RemapOldCliffTypes() {
    ClearCliffTypes();
    const CliffDataTable* const table = GetCliffDataTable();
    // Old numbers and new indices share the same bits, so cells already done must be remembered.
    // If old number 3 becomes index 0, a later row whose old number is 0 would otherwise take
    // those cells as its own.
    std::vector<bool> remapped(cells_.size(), false);
    for (int n = 0; table != nullptr && n < table->GetRowCount(); ++n) {
        const TypeCode code = table->GetCodeAt(n);
        const std::int32_t old = table->GetIntField8(code);
        for (TerrainCell& cell : cells_) {
            if (cell.CliffIndex() != old || remapped[static_cast<std::size_t>(&cell - cells_.data())])
                continue;
            // The type is added at the first cell that uses it; further cells get the same index
            // back. If it cannot be added the cell stays unmarked, and a later row with the same
            // old number may still claim it.
            const int index = FindOrAddCliffType(code, true);
            if (index < 0) continue;
            SetCliffIndex(cell, index);
            remapped[static_cast<std::size_t>(&cell - cells_.data())] = true;
        }
    }
    // An old number no cliff type has names none (as a merged list's stray index does), so no
    // point names an entry the list lacks.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!remapped[i]) SetCliffIndex(cells_[i], kNoCliff);
    }
}

// Folds entries with equal codes into the first of them and renumbers the cells through a map from
// old index to new. A list of codes A, B, A, C becomes A, B, C with the map 0, 1, 0, 2.
void Terrain::MergeDuplicateCliffTypes() {
    std::vector<TerrainCliffType> distinct;
    std::vector<int> map(cliffTypes_.size(), kNoCliff);
    for (std::size_t i = 0; i < cliffTypes_.size(); ++i) {
        const auto found = std::find_if(distinct.begin(), distinct.end(), [&](const TerrainCliffType& e) {
            return e.code == cliffTypes_[i].code;
        });
        if (found != distinct.end()) {
            map[i] = static_cast<int>(found - distinct.begin());
            continue;
        }
        map[i] = static_cast<int>(distinct.size());
        // The kept entry is made afresh from its code, so its texture is loaded again when next
        // asked for.
        TerrainCliffType entry;
        entry.code = cliffTypes_[i].code;
        distinct.push_back(std::move(entry));
    }
    for (TerrainCell& cell : cells_) {
        const std::uint8_t n = cell.CliffIndex();
        // An index beyond the list, kNoCliff among them, has no place in the map and becomes
        // kNoCliff.
        SetCliffIndex(cell, n < map.size() ? map[n] : kNoCliff);
    }
    cliffTypes_ = std::move(distinct);
}

// The new type takes over the old one's place in the list, so the cells keep their indices and all
// their cliffs change at once. If the new code is already listed, two entries then share it, which
// is the case MergeDuplicateCliffTypes folds.
bool Terrain::ReplaceCliffType(const TypeCode oldCode, const TypeCode newCode) {
    const CliffDataTable* const table = GetCliffDataTable();
    if (table == nullptr || !table->HasCode(oldCode, 0) || !table->HasCode(newCode, 0)) return false;
    for (TerrainCliffType& entry : cliffTypes_) {
        if (entry.code != oldCode) continue;
        // The whole entry is reset, not just its code; otherwise GetCliffTexture would go on
        // returning the old type's cached texture.
        entry = TerrainCliffType{};
        entry.code = newCode;
        modified_ = 1;
        MarkAllChunks(kChangeEverything);
        return true;
    }
    return false;
}

TextureRef Terrain::GetCliffTexture(const std::int32_t index) {
    // The list is never filled up to kNoCliff entries plus one, so that index fails this test as
    // well and yields an empty reference.
    if (index < 0 || static_cast<std::size_t>(index) >= cliffTypes_.size()) return {};
    TerrainCliffType& entry = cliffTypes_[static_cast<std::size_t>(index)];
    if (entry.texture == nullptr) {
        char path[260] = "";
        if (const CliffDataTable* const table = GetCliffDataTable())
            table->GetTexturePath(entry.code, path, sizeof path);
        entry.texture = LoadTextureByBaseName(path);
        if (entry.texture == nullptr) entry.texture = GetSolidColorTexture(0xFFFFFFFFu);
        entry.color = GetTextureAverageColor(entry.texture.Get());
    }
    return entry.texture;
}

// Moves every point by the same amount and clamps to 0..maxLayer_. The clamp can bring neighbours
// closer but never further apart, so the step limit needs no new pass. It does lose detail at the
// ends: with a maxLayer_ of 14, level 13 raised by 2 gives 14, and lowering by 2 then gives 12.
void Terrain::ShiftAllLevels(const int delta) {
    for (TerrainCell& cell : cells_) {
        cell.SetLevel(static_cast<std::uint8_t>(std::clamp(cell.Level() + delta, 0, maxLayer_)));
    }
    modified_ = 1;
    MarkAllChunks(kChangeEverything);
    InvalidateDecals();
}

// --- Queries ---------------------------------------------------------------------------------------

bool Terrain::IsCliffSquare(const std::int32_t x, const std::int32_t y) const {
    // The casts make a negative coordinate huge, so one comparison catches both sides. There is
    // one square fewer than points each way: a point in the last column or row starts no square,
    // and all four corners read below exist.
    if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(width_) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(height_) || cells_.empty()) {
        return false;
    }
    // Comparing three corners with the first is enough, since four levels that are not all equal
    // must include one that differs from it.
    const int first = CornerLevel(x, y);
    for (int k = 1; k < 4; ++k) {
        if (CornerLevel(x + kCornerX[k], y + kCornerY[k]) != first) return true;
    }
    return false;
}

bool Terrain::IsCliffQuad(const std::int32_t col, const std::int32_t row) const {
    return IsCliffSquare(col, row);
}

// The order of the tests decides. A shaped square counts whatever its levels, and a ramp square is
// judged by its validity alone, so an invalid ramp gives false even where its corners lie at
// different levels.
bool Terrain::IsDrawnAsPiece(const std::int32_t x, const std::int32_t y) const {
    const TerrainCell* const first = GetCellAt(x, y);
    if (first == nullptr) return false;
    if (first->Has(kCellShaped)) return true;
    if (IsRampSquare(x, y)) return IsRampSquareValid(x, y);
    return IsCliffSquare(x, y);
}

void Terrain::GetSquareLevelRange(const std::int32_t x, const std::int32_t y, int& lowest,
                                  int& highest) const {
    // The range starts inverted so that the first corner found sets both ends. If no corner exists
    // it stays at 15 and 0, with lowest above highest, which a caller can use to tell the case
    // apart.
    lowest = 15;
    highest = 0;
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const cell = GetCellAt(x + kCornerX[k], y + kCornerY[k]);
        if (cell == nullptr) continue;
        lowest = std::min<int>(lowest, cell->Level());
        highest = std::max<int>(highest, cell->Level());
    }
}

void Terrain::GetAreaLevelRange(const TerrainCellRect& squares, int& lowest, int& highest) const {
    lowest = 15;
    highest = 0;
    // The rectangle counts squares while levels belong to points, so one more row and column is
    // read: squares 3 to 5 have the points 3 to 6.
    for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
        for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
            const TerrainCell* const cell = GetCellAt(x, y);
            if (cell == nullptr) continue;
            lowest = std::min<int>(lowest, cell->Level());
            highest = std::max<int>(highest, cell->Level());
        }
    }
}

// Tries the square that starts at the corner, then those to its lower x, lower y and both. The
// first cliff square wins, and the outputs are left untouched when there is none.
bool Terrain::FindCliffSquareAtCorner(const std::int32_t x, const std::int32_t y, std::int32_t& squareX,
                                      std::int32_t& squareY) const {
    for (int k = 0; k < 4; ++k) {
        if (IsCliffSquare(x - kCornerX[k], y - kCornerY[k])) {
            squareX = x - kCornerX[k];
            squareY = y - kCornerY[k];
            return true;
        }
    }
    return false;
}

// The shaped flag sits on a square's first corner, so only that point of each of the four squares
// around the corner is looked at.
bool Terrain::FindShapingSquareAtCorner(const std::int32_t x, const std::int32_t y, std::int32_t& squareX,
                                        std::int32_t& squareY) const {
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const first = GetCellAt(x - kCornerX[k], y - kCornerY[k]);
        if (first != nullptr && first->Has(kCellShaped)) {
            squareX = x - kCornerX[k];
            squareY = y - kCornerY[k];
            return true;
        }
    }
    return false;
}

// Cliff types are stored on points, so a square takes the type of its first corner that has one,
// along with that corner's variation. Failing that it looks further out, and it falls back to type
// 0, so the outputs are always set.
void Terrain::GetSquareCliffType(const std::int32_t x, const std::int32_t y, int& type,
                                 int& variation) const {
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const cell = GetCellAt(x + kCornerX[k], y + kCornerY[k]);
        if (cell != nullptr && cell->CliffIndex() != kNoCliff) {
            type = cell->CliffIndex();
            variation = cell->variation >> 5;
            return;
        }
    }
    // This searches the 5 by 5 points around the square's first corner, column by column. It stops
    // at the first hit in that order, which need not be the nearest point.
    for (std::int32_t cx = x - 2; cx <= x + 2; ++cx) {
        for (std::int32_t cy = y - 2; cy <= y + 2; ++cy) {
            const TerrainCell* const cell = GetCellAt(cx, cy);
            if (cell != nullptr && cell->CliffIndex() != kNoCliff) {
                type = cell->CliffIndex();
                variation = cell->variation >> 5;
                return;
            }
        }
    }
    type = 0;
    variation = 0;
}

// Gives the levels the brush may set at a point. Normally that is 0 to maxLayer_; keeping water
// can only change the lower end, and only at a point that has water.
void Terrain::GetLevelLimits(const std::int32_t x, const std::int32_t y, int& lowest, int& highest) const {
    highest = maxLayer_;
    lowest = 0;
    const TerrainCell* const cell = GetCellAt(x, y);
    // The console's keep-water-depth toggle and the editor's water guard both keep water in place.
    const bool keepWater = GetTerrainToggle(kToggleKeepWaterDepth) != 0 || GetEditorWaterGuard() != 0;
    if (!keepWater || cell == nullptr || !cell->Has(kCellWater)) return;
    const float offset = WaterHeightOffset(0);
    const float depth = GetCellHeightParts(*cell, kHeightFull) - (cell->WaterLevel() + offset);
    const int limit = cell->Level() - (CellTowardZero(depth / names::kLayerHeight) + 2);
    // A negative limit restricts nothing, so the lower end then stays at 0.
    if (limit >= 0) lowest = limit;
}

// --- The brush -------------------------------------------------------------------------------------

void Terrain::ApplyCliffBrush(const int kind, const TypeCode cliffCode, const int radius, const bool square,
                              const bool newStroke, const Vector3& point,
                              CompoundUndoAction* const undoGroup) {
    // The index is needed for every write below, so a type that cannot be listed ends the stroke
    // before anything changes.
    const int c = FindOrAddCliffType(cliffCode, true);
    if (c < 0 || kind < 0 || kind > 4) return;
    const TerrainCell* const centre = CellAt(GetNearestCellIndex(point));
    if (centre == nullptr) return;
    // Points are numbered row by row with width_ + 1 to a row. With a width of 64, point 133 is
    // column 133 % 65 = 3 and row 133 / 65 = 2.
    const std::int32_t cx = static_cast<std::int32_t>(centre->Number()) % (width_ + 1);
    const std::int32_t cy = static_cast<std::int32_t>(centre->Number()) / (width_ + 1);
    // The fields run minRow, minCol, maxRow, maxCol, and both ends are included. Radius 1 covers
    // the centre point alone and radius 3 reaches two points each way. The upper limits are
    // height_ and width_ themselves because these are points, not squares.
    const TerrainCellRect rect{std::max(cy - radius + 1, 0), std::max(cx - radius + 1, 0),
                               std::min(cy + radius - 1, height_), std::min(cx + radius - 1, width_)};
    // The level is fixed when the stroke begins and reused while it goes on. Starting on level 4
    // with kind 3 gives 5 for the whole stroke; taking it from the centre each time would climb
    // one more level with every call over ground already raised.
    if (newStroke) strokeLevel_ = centre->Level() + kBrushDelta[kind];
    int target = strokeLevel_;
    // A level out of range is refused, not clamped. strokeLevel_ keeps it, so the rest of that
    // stroke does nothing either.
    if (target < 0 || target > maxLayer_) return;
    TerrainUndoAction* action = nullptr;
    if (undoGroup != nullptr) {
        auto owned = std::make_unique<TerrainUndoAction>();
        // The raw pointer is taken before the group receives the action, as owned is empty after
        // the move and the writes below still need it.
        action = owned.get();
        undoGroup->Add(std::move(owned));
    }
    std::vector<TerrainChunk*> touched;
    std::map<int, int> oldLevels;
    // For radius 1 the square of radius - 1 would be 0 and the circle test would divide by it,
    // hence the fixed 1.
    const float reach = radius > 1 ? static_cast<float>((radius - 1) * (radius - 1)) : 1.0f;
    for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
        for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y) {
            const std::int32_t dx = x - cx;
            const std::int32_t dy = y - cy;
            if (!square && static_cast<float>(dx * dx + dy * dy) / reach > names::kBrushCircleThreshold)
                continue;
            int lowest = 0;
            int highest = 0;
            GetLevelLimits(x, y, lowest, highest);
            target = std::clamp(target, lowest, highest);
            TerrainCell record = *GetCellAt(x, y);
            // Points already as wanted are passed over, so dragging across the same ground adds no
            // writes and gives them no new random variation.
            if (record.Level() == target && record.CliffIndex() == c) continue;
            // The level is counted before it is overwritten. Earlier points in this loop changed
            // only the cliff type of their neighbours, so this is still the level from before the
            // brush.
            ++oldLevels[record.Level()];
            record.SetLevel(static_cast<std::uint8_t>(target));
            SetCliffIndex(record, c);
            SetCliffVariation(record, RandomCliffVariation());
            WritePoint(record, action);
            // The mark goes on the live cell after the write and is not part of the record.
            // LimitLevelSteps starts at depth 1 and leaves points marked 1 alone, so while the
            // mark stands the brushed level is not pulled back towards its surroundings.
            GetCellAt(x, y)->depth = 1;
            SetNeighbourCliffTypes(x, y, c, action, touched);
            CollectCellChunks(x, y, touched);
        }
    }
    if (!oldLevels.empty()) {
        // The old level most corners had (the lowest on a tie).
        int m = oldLevels.begin()->first;
        for (const auto& [level, count] : oldLevels) {
            if (count > oldLevels[m]) m = level;
        }
        // This needs a second pass: whether a square is a cliff depends on all four corners, so
        // the levels of the whole brush must be set first.
        for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
            for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y)
                SpreadCliffTypeAround(x, y, c, m, action, touched);
        }
    }
    FinishCliffEdit(rect, touched, action, undoGroup, c);
}

// Changing one point's level can turn the four squares around it into cliffs, and the other
// corners of those squares are exactly these eight neighbours. They get the same type, while their
// levels stay.
void Terrain::SetNeighbourCliffTypes(const std::int32_t x, const std::int32_t y, const int type,
                                     TerrainUndoAction* const action, std::vector<TerrainChunk*>& chunks) {
    for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
        for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
            const TerrainCell* const cell = GetCellAt(nx, ny);
            if (cell == nullptr || (nx == x && ny == y)) continue;
            TerrainCell record = *cell;
            SetCliffIndex(record, type);
            SetCliffVariation(record, RandomCliffVariation());
            WritePoint(record, action);
            CollectCellChunks(nx, ny, chunks);
        }
    }
}

// Handles a brush working close to cliffs of another type. If such a cliff is near the point, the
// surrounding points that are neither of the brush's type nor on the given level are moved to that
// level and take the other cliff's type.
void Terrain::SpreadCliffTypeAround(const std::int32_t x, const std::int32_t y, const int type,
                                    const int level, TerrainUndoAction* const action,
                                    std::vector<TerrainChunk*>& chunks) {
    int found = -1;
    // Offsets -2 to 1 cover the 4 by 4 squares whose corners are the 5 by 5 points handled below.
    // The inner break leaves one loop only, so the outer condition also tests found.
    for (std::int32_t ox = -2; ox <= 1 && found < 0; ++ox) {
        for (std::int32_t oy = -2; oy <= 1; ++oy) {
            if (!IsCliffSquare(x + ox, y + oy)) continue;
            int t = 0;
            int variation = 0;
            GetSquareCliffType(x + ox, y + oy, t, variation);
            if (t == type) continue;
            found = t;
            break;
        }
    }
    if (found < 0) return;
    std::vector<TerrainChunk*> changed;
    for (std::int32_t ox = -2; ox <= 2; ++ox) {
        for (std::int32_t oy = -2; oy <= 2; ++oy) {
            const TerrainCell* const cell = GetCellAt(x + ox, y + oy);
            if (cell == nullptr || (ox == 0 && oy == 0)) continue;
            if (cell->CliffIndex() == type || cell->Level() == level) continue;
            TerrainCell record = *cell;
            SetCliffIndex(record, found);
            record.SetLevel(static_cast<std::uint8_t>(level));
            WritePoint(record, action);
            CollectCellChunks(x + ox, y + oy, changed);
        }
    }
    // The points just moved may now be more than two levels from others, so the steps are limited
    // at once, with the type found here. That call also clears every scratch mark on the terrain.
    LimitLevelStepsInChunks(changed, found, action);
    // The caller refreshes only the chunks in its own list, so those changed here must be added to
    // it.
    AddChunks(chunks, changed);
}

// Pulls the eight neighbours to within two levels of the point, then does the same from each one
// that moved. From level 9 beside flat ground at 4, the neighbour becomes 7 and the next one 5;
// the one after is within two and the walk ends there.
void Terrain::LimitLevelSteps(const std::int32_t x, const std::int32_t y, const int type,
                              TerrainUndoAction* const action, const int depth) {
    const int centre = CornerLevel(x, y);
    for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
        for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
            const TerrainCell* const cell = GetCellAt(nx, ny);
            // A mark of 0 means untouched. A point marked with this depth or less was set as near
            // to the start or nearer, so it stands; without this rule the walk could turn back and
            // undo its own steps.
            if (cell == nullptr || (cell->depth != 0 && cell->depth <= depth)) continue;
            const int h =
                std::min(std::clamp<int>(cell->Level(), centre - kMaxStep, centre + kMaxStep), maxLayer_);
            if (h == cell->Level()) continue;
            TerrainCell record = *cell;
            record.SetLevel(static_cast<std::uint8_t>(std::max(h, 0)));
            // Type -1 limits the levels and leaves the cliff types alone, as LimitAllLevelSteps
            // wants.
            if (type != -1) SetCliffIndex(record, type);
            SetCliffVariation(record, RandomCliffVariation());
            WritePoint(record, action);
            // The mark must be set before the call below, which reads it when it looks back at
            // this point. It is held in one byte, hence the cap at 255.
            GetCellAt(nx, ny)->depth = static_cast<std::uint8_t>(std::min(depth + 1, 255));
            LimitLevelSteps(nx, ny, type, action, depth + 1);
        }
    }
}

void Terrain::LimitLevelStepsInChunks(const std::vector<TerrainChunk*>& chunks, const int type,
                                      TerrainUndoAction* const action) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = GetChunkCellRange(*chunk);
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            for (std::int32_t y = range.row0; y <= range.row1; ++y) LimitLevelSteps(x, y, type, action, 1);
        }
    }
    // The marks are cleared after the last chunk, not after each, so points settled from one chunk
    // are still respected when the next is walked.
    ClearScratchMarks();
}

// Runs the limiter over the whole terrain without an undo action. Points are taken column by
// column, and where two are too far apart the one reached first moves the other.
void Terrain::LimitAllLevelSteps() {
    for (std::int32_t x = 0; x <= width_ && !cells_.empty(); ++x) {
        for (std::int32_t y = 0; y <= height_; ++y) LimitLevelSteps(x, y, -1, nullptr, 1);
    }
    ClearScratchMarks();
}

// The marks are shared by the step limiter and the type spreading. Each pass has to leave them at
// 0, because a leftover mark would make the next pass skip that point or start from it.
void Terrain::ClearScratchMarks() {
    for (TerrainCell& cell : cells_) cell.depth = 0;
}

void Terrain::MarkRectScratch(const TerrainCellRect& rect) {
    for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y) {
        for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
            if (TerrainCell* const cell = GetCellAt(x, y)) cell->depth = 1;
        }
    }
}

// Depth first, as a recursion would go, but on an explicit stack: a cliff line can be long.
void Terrain::SpreadCliffTypeFrom(const std::int32_t x, const std::int32_t y, TerrainUndoAction* const action,
                                  const int depth) {
    struct Frame {
        std::int32_t x, y;
        int depth;
        int next;  // square k * 4 + corner j still to look at
    };
    std::vector<Frame> stack{{x, y, depth, 0}};
    while (!stack.empty()) {
        // The reference is taken anew on each turn because push_back below may move the frames.
        // Nothing may use it after that call.
        Frame& frame = stack.back();
        if (frame.next >= 16) {
            stack.pop_back();
            continue;
        }
        const int k = frame.next / 4;
        const int j = frame.next % 4;
        ++frame.next;
        const std::int32_t sx = frame.x - kCornerX[k];
        const std::int32_t sy = frame.y - kCornerY[k];
        if (!IsCliffSquare(sx, sy)) {
            // A square that is no cliff passes no type on, so its remaining corners are skipped:
            // at square 1 next jumps from 5 to 8.
            frame.next = (k + 1) * 4;
            continue;
        }
        const int type = GetCellAt(frame.x, frame.y)->CliffIndex();
        const std::int32_t nx = sx + kCornerX[j];
        const std::int32_t ny = sy + kCornerY[j];
        const TerrainCell* const cell = GetCellAt(nx, ny);
        // A point is left alone if it already has the type or if its mark shows it was reached
        // from as near or nearer. This keeps two types that meet from overwriting each other
        // without end.
        if (cell == nullptr || (cell->depth != 0 && cell->depth <= frame.depth) || cell->CliffIndex() == type)
            continue;
        TerrainCell record = *cell;
        SetCliffIndex(record, type);
        WritePoint(record, action);
        GetCellAt(nx, ny)->depth = static_cast<std::uint8_t>(std::min(frame.depth + 1, 255));
        const int next = frame.depth + 1;
        stack.push_back({nx, ny, next, 0});
    }
}

void Terrain::SpreadCliffTypeInChunks(const std::vector<TerrainChunk*>& chunks,
                                      TerrainUndoAction* const action) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = GetChunkCellRange(*chunk);
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            for (std::int32_t y = range.row0; y <= range.row1; ++y) {
                const TerrainCell* const cell = GetCellAt(x, y);
                // Spreading starts from marked points only and continues from the depth in their
                // mark. MarkRectScratch must have run before, or nothing here would start.
                if (cell != nullptr && cell->depth != 0) SpreadCliffTypeFrom(x, y, action, cell->depth);
            }
        }
    }
    ClearScratchMarks();
}

void Terrain::FinishHeights(const std::vector<TerrainChunk*>& chunks) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = GetChunkCellRange(*chunk);
        UpdateNormals(range.col0, range.row0, range.col1, range.row1);
        UpdateChunkBounds(*chunk);
    }
    // The layers are rebuilt once, after all chunks have their normals and bounds, not once for
    // each chunk.
    RebuildHeightLayers();
}

// Brings everything that depends on levels up to date after an edit. The order matters: levels are
// settled first, then ramps and doodads are checked against them, then heights are refreshed, and
// cliff types, ground tiles and pathing come last because they follow from the final cliffs.
void Terrain::FinishCliffEdit(const TerrainCellRect& rect, std::vector<TerrainChunk*>& chunks,
                              TerrainUndoAction* const action, CompoundUndoAction* const undoGroup,
                              const int cliffType) {
    // Nothing while the editor's water guard is off.
    for (const TerrainChunk* const chunk : chunks) FixChunkWater(*chunk, cliffType, action);
    LimitLevelStepsInChunks(chunks, cliffType, action);
    DropInvalidRampCorners(chunks, action);
    RecheckShapingDoodads(undoGroup);
    FinishHeights(chunks);
    // The limiter above cleared all marks, so the edited rectangle is marked only now, as the
    // starting points for the spreading on the next line.
    MarkRectScratch(rect);
    SpreadCliffTypeInChunks(chunks, action);
    SetCliffGroundTilesInChunks(chunks);
    UpdatePathingInList(chunks);
    InvalidateDecals();
}

}  // namespace tessera
