/*
 * Keeps a grid of cells and answers what blocks each one, from three sources: path flags in the
 * cell words, counted footprint stamps, and occupants standing there. Occupants sit in one linked
 * chain per cell, built from a shared pool of entries, while each occupant also lists its own
 * cells, so the two sides must change together. TestCell merges the three sources, and the line
 * tracer and the placement search rest on it. Resize gives the per-cell arrays one common length
 * and drops every listing; Load ends by going through it. Entries hold plain pointers, so an
 * occupant has to be unlisted before it is destroyed.
 */
#include "pathing/path_grid.h"

#include <algorithm>
#include <cmath>

#include "pathing/cell_index.h"
#include "pathing/handle_object.h"
#include "pathing/shape.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/word_block.h"

namespace tessera {

// Copies the handle instead of keeping the pointer, so it has to be called again when the link
// changes. Null stores -1 in both fields, which HasLink reads as no link.
void GridBody::SetLink(const HandleObject* const link) {
    linkIndex = link != nullptr ? link->index : -1;
    linkSerial = link != nullptr ? link->serial : -1;
}

namespace {

namespace po = platform::objects;

constexpr int kDefaultTraceLimit = 128;
// This mask and the next split a cell word and a test mask at the same bit: path flags above, cell
// value or occupant layers below.
constexpr std::uint32_t kPathFlagMask = 0xFF000000u;
constexpr std::uint32_t kOccupantMask = 0x00FFFFFFu;

}  // namespace

// Cells lie row by row: in a layer 10 wide, column 3 of row 2 is at 3 + 2 * 10 = 23. The pointer
// goes stale when the layer is resized.
const GridLayer::Cell* GridLayer::At(std::int32_t col, std::int32_t row) const {
    if (col < 0 || row < 0 || col >= width || row >= height) return nullptr;
    return &cells[static_cast<std::size_t>(col) +
                  static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
}

PathGrid::PathGrid(WorldEngine* engine) : engine_(engine) {}

PathGrid::~PathGrid() {
    // Shapes that outlive the grid (made without an engine) must not reach back into it.
    for (const Entry& entry : entries_) {
        if (entry.occupant == nullptr) continue;
        // An occupant is met once for each entry it has, so a shape in three cells comes by three
        // times. Clearing its list again is harmless, and DetachFromGrid has to bear repeated
        // calls.
        entry.occupant->cells.clear();
        entry.occupant->listedAsRect = false;
        if (entry.occupant->shape != nullptr) entry.occupant->shape->DetachFromGrid();
    }
}

// Clears the occupants' side and the entry pool, but leaves heads_ and the shape counts stale. The
// caller must reset those before any chain is walked, as Resize does.
void PathGrid::UnlistEverything() {
    for (Entry& entry : entries_) {
        if (entry.occupant != nullptr) {
            entry.occupant->cells.clear();
            entry.occupant->listedAsRect = false;
        }
        entry.occupant = nullptr;
    }
    entries_.clear();
    // The free list runs through the entries just dropped, so its head must go with them.
    freeEntry_ = kNoEntry;
}

void PathGrid::Resize(std::int32_t width, std::int32_t height, std::uint32_t code) {
    // Must run while the old entries still exist: they are the way to reach the occupants whose
    // cell indexes the new width makes meaningless.
    UnlistEverything();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A grid with one empty side has no cells, so 5 by 0 becomes 0 by 0. Code that tests width_
    // alone for emptiness, as RebuildRegions does, relies on this.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    resizeCode_ = code;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    cells_.assign(count, 0);
    heads_.assign(count, kNoEntry);
    shapeEntries_.assign(count, 0);
    allShapeEntries_ = 0;
    regions_.assign(count, 0);
    stampFlags_.assign(count, 0);
    stamps_.clear();
    ++changeSerial_;
}

// The change is counted at the call, even if nothing is written. A pointer kept and written
// through later goes uncounted, so fetch it again for each change; a resize also invalidates it.
std::uint32_t* PathGrid::CellWord(std::int32_t col, std::int32_t row) {
    if (!Contains(col, row)) return nullptr;
    // The caller may change the flags through the word.
    ++changeSerial_;
    return &cells_[CellIndex(col, row)];
}

const std::uint32_t* PathGrid::CellWord(std::int32_t col, std::int32_t row) const {
    return Contains(col, row) ? &cells_[CellIndex(col, row)] : nullptr;
}

std::uint32_t PathGrid::CellWordAt(std::int32_t col, std::int32_t row) const {
    const std::uint32_t* const word = CellWord(col, row);
    return word != nullptr ? *word : 0;
}

std::uint32_t PathGrid::CellValue(std::int32_t col, std::int32_t row) const {
    return CellWordAt(col, row) & 0x00FFFFFFu;
}

void PathGrid::SetCellValue(std::int32_t col, std::int32_t row, std::uint32_t value) {
    // The value bits block nothing: no change to count.
    if (!Contains(col, row)) return;
    std::uint32_t& word = cells_[CellIndex(col, row)];
    // Keeps the flags and drops the value's own top byte: 0x05000010 given 0x12345678 becomes
    // 0x05345678.
    word = (word & kPathFlagMask) | (value & 0x00FFFFFFu);
}

std::uint8_t PathGrid::CellFlags(std::int32_t col, std::int32_t row) const {
    if (!Contains(col, row)) return 0;
    const std::uint32_t index = CellIndex(col, row);
    return static_cast<std::uint8_t>((cells_[index] >> 24) | stampFlags_[index]);
}

// Derives a cell's flag byte afresh from its counts: stamps in layers 0 and 3 give 1 + 8 = 9. It
// must follow every change of the counts, because tests read the byte and not the map.
void PathGrid::RefreshStampFlags(std::uint32_t cell) {
    std::uint8_t flags = 0;
    const auto it = stamps_.find(cell);
    if (it != stamps_.end()) {
        for (int layer = 0; layer < kStampLayerCount; ++layer) {
            if (it->second[static_cast<std::size_t>(layer)] != 0)
                flags |= static_cast<std::uint8_t>(1u << layer);
        }
        // Drops the record once its last stamp is gone, so the map holds stamped cells alone.
        // Iterators and references to this record are dead afterwards.
        if (flags == 0) stamps_.erase(it);
    }
    stampFlags_[cell] = flags;
}

void PathGrid::StampCell(std::int32_t col, std::int32_t row, int layer, std::uint32_t word) {
    if (!Contains(col, row) || layer < 0 || layer >= kStampLayerCount) return;
    const std::uint32_t cell = CellIndex(col, row);
    const auto at = static_cast<std::size_t>(layer);
    if ((word & kStampSet) != 0) {
        // The map lookup creates the record with zero counts at a cell's first stamp.
        std::uint16_t& count = stamps_[cell][at];
        // Saturated counts stay: a cell stamped that often is never freed by mistake.
        if (count != 0xFFFF) ++count;
    } else {
        const auto it = stamps_.find(cell);
        if (it == stamps_.end() || it->second[at] == 0) return;
        --it->second[at];
    }
    RefreshStampFlags(cell);
    ++changeSerial_;
}

void PathGrid::StampFootprintCell(std::int32_t col, std::int32_t row, std::uint8_t flags, bool set) {
    for (int layer = 0; layer < kStampLayerCount; ++layer) {
        // Bit n selects layer n, so flags 0x05 touch layers 0 and 2. Clearing must pass the same
        // flags as setting did, or some counts stay raised.
        if ((flags & (1u << layer)) != 0) StampCell(col, row, layer, set ? kStampSet : 0);
    }
}

std::uint32_t PathGrid::StampCount(std::int32_t col, std::int32_t row, int layer) const {
    if (!Contains(col, row) || layer < 0 || layer >= kStampLayerCount) return 0;
    // Uses find, not the index operator, so that a query adds no empty record.
    const auto it = stamps_.find(CellIndex(col, row));
    return it != stamps_.end() ? it->second[static_cast<std::size_t>(layer)] : 0;
}

// The result mixes two kinds of bits: path flags in the top byte, occupant layers below. With mask
// 0x02000001, a cell flagged 0x02 that also holds an occupant of mask 0x3 returns 0x02000001.
std::uint32_t PathGrid::TestCell(std::int32_t col, std::int32_t row, std::uint32_t mask) const {
    if (!Contains(col, row)) return mask;
    const std::uint32_t index = CellIndex(col, row);
    const std::uint32_t flags = cells_[index] | (std::uint32_t{stampFlags_[index]} << 24);
    std::uint32_t blocked = flags & mask & kPathFlagMask;
    const std::uint32_t layers = mask & kOccupantMask;
    // A mask of path flags alone is answered without walking the chain.
    if (layers == 0) return blocked;
    for (std::uint32_t e = heads_[index]; e != kNoEntry; e = entries_[e].next) {
        const GridOccupant& occupant = *entries_[e].occupant;
        // A lift count of zero or less still blocks, so a lowering without its raise leaves an
        // occupant that one later raise does not take out.
        if (occupant.lift > 0) continue;
        blocked |= occupant.mask & layers;
    }
    return blocked;
}

// Layer numbers start at 1, so number 1 is layers_[0]; 0 and 5 give null.
GridLayer* PathGrid::Layer(int number) {
    if (number < 1 || number > kLayerCount) return nullptr;
    return &layers_[static_cast<std::size_t>(number - 1)];
}

const GridLayer* PathGrid::Layer(int number) const {
    if (number < 1 || number > kLayerCount) return nullptr;
    return &layers_[static_cast<std::size_t>(number - 1)];
}

// Drops the layer's old contents, leaving every cell with word 0 and level 0. The change serial
// stays as it is, since TestCell does not read the layers.
void PathGrid::ResizeLayer(int number, std::int32_t width, std::int32_t height, Real scale) {
    GridLayer* const layer = Layer(number);
    if (layer == nullptr) return;
    layer->width = std::max(width, 0);
    layer->height = std::max(height, 0);
    layer->scale = scale;
    layer->cells.assign(static_cast<std::size_t>(layer->width) * static_cast<std::size_t>(layer->height), {});
}

// Reuses the most recently freed entry before growing the pool. Growing can move the whole vector,
// so pointers and references into entries_ must not be held across this call.
std::uint32_t PathGrid::NewEntry() {
    if (freeEntry_ != kNoEntry) {
        const std::uint32_t index = freeEntry_;
        freeEntry_ = entries_[index].next;
        entries_[index] = {};
        return index;
    }
    entries_.push_back({});
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

namespace {

// The order of a cell's list: the holder's handle (index as unsigned, then serial).
std::uint64_t ListingKey(const GridOccupant& occupant) {
    // The largest key puts occupants without a holder behind those with one. Otherwise the index
    // decides before the serial: index 2 with serial 5 gives 0x0000000200000005, ahead of anything
    // at index 3.
    if (occupant.holder == nullptr) return ~std::uint64_t{0};
    return (std::uint64_t{static_cast<std::uint32_t>(occupant.holder->index)} << 32) |
           static_cast<std::uint32_t>(occupant.holder->serial);
}

}  // namespace

void PathGrid::ListIndex(GridOccupant& occupant, std::uint32_t cell) {
    // One entry per cell and occupant: UnlistIndex removes a single entry, so a duplicate would
    // leave a pointer behind.
    if (std::find(occupant.cells.begin(), occupant.cells.end(), cell) != occupant.cells.end()) return;
    // Listed anew after the stamps were cleared: its own may be older than the clearing.
    if (occupant.cells.empty()) occupant.stamp = 0;
    InsertEntry(occupant, cell);
    occupant.cells.push_back(cell);
}

// Changes the cell's chain and the shape counts but not occupant.cells, which the callers
// maintain. The cell must not already list the occupant, as no check is made here.
void PathGrid::InsertEntry(GridOccupant& occupant, const std::uint32_t cell) {
    // Taken before the walk below, because link points into entries_ and a growing pool would
    // leave it dangling.
    const std::uint32_t entry = NewEntry();
    entries_[entry].occupant = &occupant;
    // After every entry of a key not above its own: ties keep the order they came in.
    const std::uint64_t key = ListingKey(occupant);
    entries_[entry].key = key;
    // link is the place that holds the next index, either the head or some entry's next, so
    // inserting at the front needs no case of its own.
    std::uint32_t* link = &heads_[cell];
    while (*link != kNoEntry && entries_[*link].key <= key) link = &entries_[*link].next;
    entries_[entry].next = *link;
    *link = entry;
    if (occupant.kind == GridOccupant::kKindShape) {
        ++shapeEntries_[cell];
        ++allShapeEntries_;
    }
}

std::uint32_t PathGrid::NextVisitStamp() {
    constexpr std::uint32_t kPassOver = 0xFFFFFFFFu;
    ++visitCounter_;
    if (visitCounter_ == kPassOver) {
        // This reaches listed occupants alone. One that is in no cell now has its stamp cleared
        // when it is listed again, in ListIndex or ListRect; dropping either reset would let an
        // old stamp match a new query.
        for (const Entry& entry : entries_) {
            if (entry.occupant != nullptr) entry.occupant->stamp = 0;
        }
        visitCounter_ = 1;
    }
    return visitCounter_;
}

// The counterpart of InsertEntry: it leaves occupant.cells to the caller, which lets UnlistAll
// loop over that list meanwhile. A cell that does not list the occupant is left unchanged.
void PathGrid::UnlistIndex(GridOccupant& occupant, std::uint32_t cell) {
    std::uint32_t* link = &heads_[cell];
    while (*link != kNoEntry) {
        const std::uint32_t entry = *link;
        if (entries_[entry].occupant == &occupant) {
            *link = entries_[entry].next;
            // The chain has already been joined past this entry, so its next can now serve the
            // free list. The null occupant marks it as unused for the loops that scan the whole
            // pool.
            entries_[entry] = {freeEntry_, nullptr, 0};
            freeEntry_ = entry;
            if (occupant.kind == GridOccupant::kKindShape) {
                --shapeEntries_[cell];
                --allShapeEntries_;
            }
            break;
        }
        link = &entries_[entry].next;
    }
}

void PathGrid::ListCell(GridOccupant& occupant, std::int32_t col, std::int32_t row) {
    if (!Contains(col, row)) return;
    ListIndex(occupant, CellIndex(col, row));
    // A single added cell may break the rectangle, so the next ListRect must start from nothing
    // instead of comparing with listedRect.
    occupant.listedAsRect = false;
}

void PathGrid::UnlistCell(GridOccupant& occupant, std::int32_t col, std::int32_t row) {
    if (!Contains(col, row)) return;
    const std::uint32_t cell = CellIndex(col, row);
    const auto it = std::find(occupant.cells.begin(), occupant.cells.end(), cell);
    if (it == occupant.cells.end()) return;
    occupant.cells.erase(it);
    occupant.listedAsRect = false;
    UnlistIndex(occupant, cell);
}

void PathGrid::ListRect(GridOccupant& occupant, const CellRect& rect) {
    // CellRect takes its rows first. A rectangle wholly outside comes out empty, with an end at or
    // before its start, and the loops below then do nothing.
    const CellRect clipped{std::max(rect.row0, 0), std::max(rect.col0, 0), std::min(rect.row1, height_),
                           std::min(rect.col1, width_)};
    // Bodies in motion are listed again every step, mostly in the cells they are in already: only
    // the cells they leave and enter change. An occupant's place in a cell's list follows from its
    // holder's handle, which no other occupant shares, so a cell it stays in keeps it where a new
    // listing would put it; an occupant of no holder shares its place with the others of none and
    // is listed anew.
    if (occupant.holder == nullptr || !occupant.listedAsRect) {
        UnlistAll(occupant);
        for (std::int32_t row = clipped.row0; row < clipped.row1; ++row) {
            for (std::int32_t col = clipped.col0; col < clipped.col1; ++col)
                ListIndex(occupant, CellIndex(col, row));
        }
        // Set after the loop, since UnlistAll has just cleared it.
        occupant.listedAsRect = true;
        occupant.listedRect = clipped;
        return;
    }
    // As listed anew: its visit stamp cleared once it is in a cell.
    if (!clipped.IsEmpty()) occupant.stamp = 0;
    // Still inside the present grid: it was clipped when stored, and a resize clears listedAsRect,
    // so an old rectangle from another size does not get here.
    const CellRect before = occupant.listedRect;
    if (before == clipped) return;
    const auto inside = [](const CellRect& r, const std::int32_t col, const std::int32_t row) {
        return col >= r.col0 && col < r.col1 && row >= r.row0 && row < r.row1;
    };
    for (std::int32_t row = before.row0; row < before.row1; ++row) {
        for (std::int32_t col = before.col0; col < before.col1; ++col) {
            // For a 2 by 2 block moving one column right, the two cells of the left column are
            // unlisted here, the two of the right column are inserted below, and the middle two
            // keep their entries.
            if (!inside(clipped, col, row)) UnlistIndex(occupant, CellIndex(col, row));
        }
    }
    // Refilled completely so that the list has the row by row order a fresh listing would give.
    occupant.cells.clear();
    for (std::int32_t row = clipped.row0; row < clipped.row1; ++row) {
        for (std::int32_t col = clipped.col0; col < clipped.col1; ++col) {
            // A cell outside the old rectangle cannot hold the occupant yet, so the duplicate
            // search of ListIndex is not needed.
            if (!inside(before, col, row)) InsertEntry(occupant, CellIndex(col, row));
            occupant.cells.push_back(CellIndex(col, row));
        }
    }
    occupant.listedRect = clipped;
}

void PathGrid::UnlistAll(GridOccupant& occupant) {
    for (const std::uint32_t cell : occupant.cells) {
        if (cell < heads_.size()) UnlistIndex(occupant, cell);
    }
    occupant.cells.clear();
    occupant.listedAsRect = false;
}

// A count and not a switch, so nested lifts work: raised twice, the occupant blocks again after
// the second lowering. Each raise needs its own lowering.
void PathGrid::Lift(GridOccupant& occupant, bool out) {
    occupant.lift += out ? 1 : -1;
}

void PathGrid::ShapesAt(std::int32_t col, std::int32_t row, std::vector<Shape*>& out) const {
    // Emptied before the early return, so a caller reusing one vector does not see the shapes of
    // an earlier cell.
    out.clear();
    // A crowd's cells hold many bodies and mostly no shape: every body's region check asks.
    if (!Contains(col, row) || shapeEntries_[CellIndex(col, row)] == 0) return;
    for (std::uint32_t e = ChainHead(col, row); e != kNoEntry; e = entries_[e].next) {
        const GridOccupant& occupant = *entries_[e].occupant;
        if (occupant.kind == GridOccupant::kKindShape && occupant.shape != nullptr)
            out.push_back(occupant.shape);
    }
}

Shape* PathGrid::NewShape(HandleObject* owner) {
    if (engine_ == nullptr) return nullptr;
    CreateRequest request;
    request.category = kCategoryShape;
    request.classCode = kShapeClassCode;
    HandleObject* const object = engine_->CreateFromRequest(request, 1, 1);
    // The category is checked before the cast, because the engine returns a general object.
    if (object == nullptr || object->category != kCategoryShape) return nullptr;
    Shape* const shape = static_cast<Shape*>(object);
    if (owner != nullptr) engine_->AttachLink(shape, owner);
    return shape;
}

void PathGrid::SetShapeCell(std::int32_t col, std::int32_t row, Shape& shape, bool set) {
    if (set) {
        ListCell(shape.Cells(), col, row);
    } else {
        UnlistCell(shape.Cells(), col, row);
    }
}

// Replaces the shape's previous cells, including those set one at a time through SetShapeCell.
void PathGrid::SetShapeRect(Shape& shape, const CellRect& rect) {
    ListRect(shape.Cells(), rect);
}

void PathGrid::ReleaseShape(Shape* shape) {
    if (shape == nullptr) return;
    if (engine_ != nullptr) {
        engine_->ReleaseObject(shape);
        return;
    }
    // Without an engine the grid deletes the shape itself, and the chains must let go of its
    // occupant first.
    UnlistAll(shape->Cells());
    delete shape;
}

// Flood fill with an explicit stack, so large regions do not deepen the call stack. Flags come
// from the cell words, without the stamped ones. Three cells in a row flagged 0, 1, 0 get labels
// 1, 2, 3: equal flags that do not touch stay apart.
void PathGrid::RebuildRegions(const CellRect* rect, std::uint32_t code) {
    ++rebuildCount_;
    ++changeSerial_;
    lastRebuildCode_ = code;
    // An empty grid still advances the counters and keeps the code, and this return also avoids
    // dividing by a zero width below.
    if (width_ == 0) return;
    (void)rect;
    // Labels are given in one fixed scan order over the whole grid, so the labels of every cell
    // depend only on the flags, never on the order of earlier edits.
    std::fill(regions_.begin(), regions_.end(), 0u);
    std::vector<std::uint32_t> stack;
    std::uint32_t next = 1;
    for (std::uint32_t start = 0; start < regions_.size(); ++start) {
        if (regions_[start] != 0) continue;
        const std::uint32_t flags = cells_[start] & kPathFlagMask;
        regions_[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::uint32_t cell = stack.back();
            stack.pop_back();
            const std::int32_t col = static_cast<std::int32_t>(cell % static_cast<std::uint32_t>(width_));
            const std::int32_t row = static_cast<std::int32_t>(cell / static_cast<std::uint32_t>(width_));
            const CellPoint around[4] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
            for (const CellPoint& p : around) {
                // Checked by column and row, because index minus one at column 0 would be the last
                // cell of the row above.
                if (!Contains(p.col, p.row)) continue;
                const std::uint32_t n = CellIndex(p.col, p.row);
                if (regions_[n] != 0 || (cells_[n] & kPathFlagMask) != flags) continue;
                // Labelled when pushed, not when popped, so a cell enters the stack once.
                regions_[n] = next;
                stack.push_back(n);
            }
        }
        ++next;
    }
}

std::uint32_t PathGrid::RegionAt(std::int32_t col, std::int32_t row) const {
    return Contains(col, row) ? regions_[CellIndex(col, row)] : 0;
}

// nextX and nextY hold how far along the segment, as a fraction of it, the next column or row
// boundary lies. From (0.5, 0.5) to (2.5, 0.5), deltaX is 0.5 and nextX starts at 0.25, then 0.75:
// two steps, ending in column 2. Endpoints are in cells, not grid units.
int PathGrid::TraceLine(Vector2 from, Vector2 to, int limit, std::uint32_t mask, CellPoint& stop) const {
    if (limit <= 0) limit = kDefaultTraceLimit;
    // Grid traversal of the segment: each step moves into the neighbouring cell whose boundary the
    // segment crosses first, so every cell the segment passes through is tested.
    std::int32_t col = CellFloor(from.x);
    std::int32_t row = CellFloor(from.y);
    const std::int32_t endCol = CellFloor(to.x);
    const std::int32_t endRow = CellFloor(to.y);
    stop = {col, row};
    traceLength_ = 0;
    if (TestCell(col, row, mask) != 0) return -1;
    const Real dx = to.x - from.x;
    const Real dy = to.y - from.y;
    const std::int32_t stepCol = dx > 0 ? 1 : -1;
    const std::int32_t stepRow = dy > 0 ? 1 : -1;
    // Stands for a boundary that is not reached: an axis without movement gets it, so the other
    // axis is stepped.
    constexpr Real kFar = 3.0e38f;
    const Real deltaX = dx != 0 ? std::fabs(1 / dx) : kFar;
    const Real deltaY = dy != 0 ? std::fabs(1 / dy) : kFar;
    Real nextX =
        dx != 0 ? (dx > 0 ? static_cast<Real>(col) + 1 - from.x : from.x - static_cast<Real>(col)) * deltaX
                : kFar;
    Real nextY =
        dy != 0 ? (dy > 0 ? static_cast<Real>(row) + 1 - from.y : from.y - static_cast<Real>(row)) * deltaY
                : kFar;
    int steps = 0;
    while (col != endCol || row != endRow) {
        if (steps >= limit) break;
        // A tie goes to the row: from (0.5, 0.5) to (1.5, 1.5) both start at 0.5, and the walk
        // visits (0, 1) before (1, 1).
        if (nextX < nextY) {
            // The end column is already reached, so another step this way would leave the segment;
            // the walk ends with the steps made so far.
            if (col == endCol) break;
            col += stepCol;
            nextX += deltaX;
        } else {
            if (row == endRow) break;
            row += stepRow;
            nextY += deltaY;
        }
        if (TestCell(col, row, mask) != 0) {
            // The blocked cell is not counted, and stop still names the cell before it.
            traceLength_ = static_cast<std::uint32_t>(steps);
            return -1;
        }
        ++steps;
        stop = {col, row};
    }
    traceLength_ = static_cast<std::uint32_t>(steps);
    return steps;
}

// A half of 0 tests one cell, a half of 1 tests 3 by 3. Cells outside the grid come back blocked
// for a nonzero mask, so a square over the edge is not free.
bool PathGrid::SquareFree(std::int32_t col, std::int32_t row, std::int32_t half, std::uint32_t mask) const {
    for (std::int32_t r = row - half; r <= row + half; ++r) {
        for (std::int32_t c = col - half; c <= col + half; ++c) {
            if (TestCell(c, r, mask) != 0) return false;
        }
    }
    return true;
}

bool PathGrid::FindOpenPoint(Vector2& point, const GridRect& box, Real size, std::uint32_t mask, int rings,
                             CellFilterFunction test, void* testData) const {
    // The box corners are sorted and brought to cell units here, since candidates are compared in
    // cells.
    const Real minX = std::min(box.x0, box.x1) * scale_;
    const Real maxX = std::max(box.x0, box.x1) * scale_;
    const Real minY = std::min(box.y0, box.y1) * scale_;
    const Real maxY = std::max(box.y0, box.y1) * scale_;
    const std::int32_t col0 = CellFloor(point.x * scale_);
    const std::int32_t row0 = CellFloor(point.y * scale_);
    // The square's half width in whole cells around its centre cell.
    const std::int32_t half = std::max(0, CellTowardZero(size * scale_ * 0.5f));
    const auto inside = [&](std::int32_t c, std::int32_t r) {
        // The centre of the cell has to lie in the box, edges included; the square around it may
        // reach beyond.
        const Real cx = static_cast<Real>(c) + 0.5f;
        const Real cy = static_cast<Real>(r) + 0.5f;
        return cx >= minX && cx <= maxX && cy >= minY && cy <= maxY;
    };
    const auto take = [&](std::int32_t c, std::int32_t r) {
        // The caller's test runs last, so it sees only cells that are in the box and free. The
        // point is written after all checks pass, so a failed search leaves it as it was.
        if (!inside(c, r) || !SquareFree(c, r, half, mask)) return false;
        if (test != nullptr && !test(c, r, testData)) return false;
        point = {(static_cast<Real>(c) + 0.5f) / scale_, (static_cast<Real>(r) + 0.5f) / scale_};
        return true;
    };
    if (take(col0, row0)) return true;
    // Ring k: the cells at Chebyshev distance k, walked rows from the lowest, columns left to
    // right, so the answer does not depend on anything but the grid.
    for (std::int32_t k = 1; k <= rings; ++k) {
        for (std::int32_t r = row0 - k; r <= row0 + k; ++r) {
            const bool edgeRow = r == row0 - k || r == row0 + k;
            // Inner rows jump from the left edge to the right one: ring 1 takes 3 + 2 + 3 = 8
            // cells. The step 2 * k is not zero because k starts at 1.
            for (std::int32_t c = col0 - k; c <= col0 + k; c += edgeRow ? 1 : 2 * k) {
                if (take(c, r)) return true;
            }
        }
    }
    return false;
}

// The order of the writes is the format, and Load must read in the same order. Region labels are
// left out, as Load derives them from the flags.
void PathGrid::Save(platform::objects::MemoryStream& stream) const {
    stream.WriteInt32(width_);
    stream.WriteInt32(height_);
    stream.WriteUInt32(resizeCode_);
    stream.WriteFloat(cellScaleWord_);
    po::WriteWordBlock(stream, cells_);
    std::vector<std::uint32_t> pairs;
    for (const GridLayer& layer : layers_) {
        stream.WriteFloat(layer.scale);
        stream.WriteInt32(layer.width);
        stream.WriteInt32(layer.height);
        pairs.clear();
        for (const GridLayer::Cell& cell : layer.cells) {
            pairs.push_back(cell.word);
            // The signed level travels as its bit pattern, and Load casts it back.
            pairs.push_back(static_cast<std::uint32_t>(cell.level));
        }
        po::WriteWordBlock(stream, pairs);
    }
    stream.WriteUInt32(traceLength_);
    stream.WriteUInt32(static_cast<std::uint32_t>(stamps_.size()));
    // The map yields cells in ascending order, which Load demands.
    for (const auto& [cell, counts] : stamps_) {
        stream.WriteUInt32(cell);
        for (const std::uint16_t count : counts) stream.WriteUInt16(count);
    }
}

// Everything is read into locals and checked first. From the Resize call on there is no failure
// return, so a refused stream leaves the present grid as it was.
bool PathGrid::Load(platform::objects::MemoryStream& stream) {
    const auto fits = [&stream](std::int32_t w, std::int32_t h, std::uint32_t bytesPerCell) {
        if (stream.Failed() || w < 0 || h < 0) return false;
        return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * bytesPerCell <=
               stream.Remaining();
    };
    const std::int32_t width = stream.ReadInt32();
    const std::int32_t height = stream.ReadInt32();
    const std::uint32_t code = stream.ReadUInt32();
    const Real scaleWord = stream.ReadFloat();
    // Checked before the vector is sized: 100 by 100 cells need 40000 bytes still in the stream.
    if (!fits(width, height, 4)) {
        stream.MarkFailed();
        return false;
    }
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    po::ReadWordBlock(stream, cells);
    std::array<GridLayer, kLayerCount> layers;
    std::vector<std::uint32_t> pairs;
    for (GridLayer& layer : layers) {
        layer.scale = stream.ReadFloat();
        layer.width = stream.ReadInt32();
        layer.height = stream.ReadInt32();
        if (!fits(layer.width, layer.height, 8)) {
            stream.MarkFailed();
            return false;
        }
        layer.cells.resize(static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height));
        pairs.resize(2 * layer.cells.size());
        po::ReadWordBlock(stream, pairs);
        for (std::size_t i = 0; i < layer.cells.size(); ++i) {
            layer.cells[i].word = pairs[2 * i];
            layer.cells[i].level = static_cast<std::int32_t>(pairs[2 * i + 1]);
        }
    }
    const std::uint32_t traceLength = stream.ReadUInt32();
    const std::uint32_t stampCells = stream.ReadUInt32();
    // A cell index of 4 bytes and eight counts of 2 make 20. Dividing the remaining bytes by it
    // avoids a product that could overflow.
    constexpr std::uint32_t kStampRecordBytes = 4 + 2 * kStampLayerCount;
    if (stream.Failed() || stampCells > stream.Remaining() / kStampRecordBytes) {
        stream.MarkFailed();
        return false;
    }
    std::map<std::uint32_t, std::array<std::uint16_t, kStampLayerCount>> stamps;
    for (std::uint32_t i = 0; i < stampCells; ++i) {
        const std::uint32_t cell = stream.ReadUInt32();
        std::array<std::uint16_t, kStampLayerCount> counts{};
        for (std::uint16_t& count : counts) count = stream.ReadUInt16();
        // Cells of the grid, each once and in order.
        if (stream.Failed() || cell >= cells.size() || (!stamps.empty() && cell <= stamps.rbegin()->first)) {
            stream.MarkFailed();
            return false;
        }
        stamps.emplace_hint(stamps.end(), cell, counts);
    }
    if (stream.Failed()) return false;
    // Has to come before the moves below, since it zeroes the cell words and empties the stamps.
    Resize(width, height, code);
    if (!cells.empty()) cells_ = std::move(cells);
    cellScaleWord_ = scaleWord;
    layers_ = std::move(layers);
    traceLength_ = traceLength;
    stamps_ = std::move(stamps);
    for (auto it = stamps_.begin(); it != stamps_.end();) {
        // Steps on before the refresh, which erases a record whose counts are all zero and would
        // invalidate an iterator still on it.
        const std::uint32_t cell = (it++)->first;
        RefreshStampFlags(cell);
    }
    // Runs after the loaded words are in place, because Resize left every label at 0. The code of
    // the last rebuild is passed on unchanged.
    RebuildRegions(nullptr, lastRebuildCode_);
    return true;
}

}  // namespace tessera
