#pragma once
// The world engine's path grid: one 32-bit word per cell (top byte: path flags, low 24 bits: the
// cell's value), the engine objects standing in each cell, four coarser layers, the markers, the
// region labels and the line tracer and placement search that movement asks of it.
//
// Coordinates: cells are (column, row), cell (c, r) at c + r * width. Grid units are cells divided
// by Scale() (1 here: one cell is one grid unit, 32 world units). Rectangles put y first.
//
// Occupancy: everything that stands on cells is a GridOccupant listed in each cell it covers. A
// body (pathing/path_body.h) keeps one occupant of kind 1 whose `body` names what the spatial
// queries read of it; a Shape (pathing/shape.h) is an occupant of kind 2. A cell lists its
// occupants in the handle order of the objects holding them (occupants without one last, in the
// order they came): the order follows from the world's state, not from its history, so a loaded
// game visits them as the saved one did. A cell is blocked for a
// mask when its path flags share a bit with the mask's top byte, or when an occupant listed there
// that is not lifted out shares a bit of its mask word's low 24 bits with the mask's low 24 bits.
//
// Footprint stamps: eight stamp layers, layer n standing for path flag bit 1 << n. A cell stamped
// in a layer counts as carrying that flag (a building's footprint blocks as the path map's own
// flags do) until every stamp of it is cleared; stamps are counted, so footprints that share a
// cell clear independently.
//
// Every change of what blocks a cell (cell words, stamps, size) advances ChangeSerial(), so that
// what the path search derives from the grid (pathing/search_map.h) is rebuilt before it is read.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/markers.h"
#include "pathing/vector2.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class HandleObject;
class Shape;
class WorldEngine;

// A test of a cell: true when the cell (column, row) is acceptable (a body's cell filter, a
// placement search's test).
using CellFilterFunction = bool (*)(std::int32_t column, std::int32_t row, void* data);

// A rectangle record of four Reals in the order {y, x, y, x}; readers that take corners in any
// order use the smaller and larger value of each axis.
struct GridRect {
    Real y0 = 0;
    Real x0 = 0;
    Real y1 = 0;
    Real x1 = 0;
};

// A rectangle of cells: rows [row0, row1) and columns [col0, col1).
struct CellRect {
    std::int32_t row0 = 0;
    std::int32_t col0 = 0;
    std::int32_t row1 = 0;
    std::int32_t col1 = 0;

    bool IsEmpty() const { return row1 <= row0 || col1 <= col0; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct CellPoint {
    std::int32_t col = 0;
    std::int32_t row = 0;
    friend bool operator==(const CellPoint&, const CellPoint&) = default;
};

// What the spatial queries read of a body that stands on the grid. The body's owner keeps it up to
// date; the grid never owns it.
struct GridBody {
    Real x = 0;  // grid units
    Real y = 0;
    Real radius = 0;  // grid units
    // The occupied cell box (rows boxY0..boxY1, columns boxX0..boxX1, inclusive), valid when
    // hasBox is set.
    bool hasBox = false;
    std::int32_t boxY0 = 0;
    std::int32_t boxX0 = 0;
    std::int32_t boxY1 = 0;
    std::int32_t boxX1 = 0;
    // The handle of the body's agent link (-1, -1 without one), copied when the link is set: a
    // query resolves it through the handle table without reading the link itself, one object
    // fewer on the path from a cell to the agent.
    std::int32_t linkIndex = -1;
    std::int32_t linkSerial = -1;

    void SetLink(const HandleObject* link);
    bool HasLink() const { return linkIndex >= 0 || linkSerial >= 0; }
};

// One engine object listed in grid cells.
struct GridOccupant {
    static constexpr std::uint8_t kKindBody = 1;
    static constexpr std::uint8_t kKindShape = 2;
    // Flag word bits the spatial queries read.
    static constexpr std::uint32_t kBoxRecord = 0x01000000u;
    static constexpr std::uint32_t kLayerBit = 0x02000000u;
    static constexpr std::uint32_t kLeftOut = 0x04000000u;
    // Second flag word.
    static constexpr std::uint32_t kExcluded = 0x10000000u;

    // What a step of a body in motion reads and writes comes first, in 32 bytes: a body keeps its
    // occupant right after its grid record, and the two then share one cache line.
    std::uint8_t kind = kKindBody;
    // Set while `cells` are exactly those of the rectangle its last ListRect gave (rows, then
    // columns): a body that stays in its cells is then listed again without reading them.
    bool listedAsRect = false;
    // Visit stamp of the spatial queries: an object is examined once per query.
    std::uint32_t stamp = 0;
    // The engine object the occupant belongs to (a body or a shape): its handle orders the cell
    // lists. Null for occupants of no object.
    const HandleObject* holder = nullptr;
    CellRect listedRect;
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    // Blocking mask: bits 0..23 are the layers this occupant blocks.
    std::uint32_t mask = 0;
    // Above zero the occupant is lifted out and blocks nothing (traces and tests of its own body).
    std::int32_t lift = 0;
    GridBody* body = nullptr;  // kind 1
    Shape* shape = nullptr;    // kind 2
    // Indexes of the cells it is listed in, in listing order (maintained by the grid).
    std::vector<std::uint32_t> cells;
};

// A further grid with its own cell scale; each cell a word and a signed level.
struct GridLayer {
    struct Cell {
        std::uint32_t word = 0;
        std::int32_t level = 0;
    };
    Real scale = 1;  // layer cells per grid unit
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Cell> cells;

    const Cell* At(std::int32_t col, std::int32_t row) const;
};

class PathGrid {
  public:
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFu;
    static constexpr int kLayerCount = 4;
    static constexpr int kStampLayerCount = 8;
    // The stamp word's bit that sets a stamp (without it the stamp is cleared).
    static constexpr std::uint32_t kStampSet = 0x01000000u;

    // One link of a cell's chain.
    struct Entry {
        std::uint32_t next = kNoEntry;
        GridOccupant* occupant = nullptr;
        // The occupant's place in the cell's list (its holder's handle), kept with the entry so
        // that a listing does not look up every occupant before it.
        std::uint64_t key = 0;
    };

    explicit PathGrid(WorldEngine* engine = nullptr);
    ~PathGrid();
    PathGrid(const PathGrid&) = delete;
    PathGrid& operator=(const PathGrid&) = delete;

    // --- size and cells ---
    // New size; every cell word becomes 0 and every occupant is unlisted. Negative sizes count as
    // 0; the code is the caller's tag of the resize.
    void Resize(std::int32_t width, std::int32_t height, std::uint32_t code);
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::uint32_t ResizeCode() const { return resizeCode_; }
    // Cells per grid unit.
    Real Scale() const { return scale_; }
    // The engine's cell-scale word (grid units), set by the path-map reader.
    Real CellScaleWord() const { return cellScaleWord_; }
    void SetCellScaleWord(Real value) { cellScaleWord_ = value; }

    bool Contains(std::int32_t col, std::int32_t row) const {
        return col >= 0 && row >= 0 && col < width_ && row < height_;
    }
    // The cell word, or null outside the grid. The writable form counts as a change.
    std::uint32_t* CellWord(std::int32_t col, std::int32_t row);
    const std::uint32_t* CellWord(std::int32_t col, std::int32_t row) const;
    // 0 outside the grid.
    std::uint32_t CellWordAt(std::int32_t col, std::int32_t row) const;
    // The low 24 bits of the cell word.
    std::uint32_t CellValue(std::int32_t col, std::int32_t row) const;
    void SetCellValue(std::int32_t col, std::int32_t row, std::uint32_t value);
    // 0 when the cell is free for the mask, else the blocking bits (cells outside the grid are
    // blocked for every nonzero mask).
    std::uint32_t TestCell(std::int32_t col, std::int32_t row, std::uint32_t mask) const;
    // While set to 1 a test is being asked for a point (the engine may answer differently).
    int TestSwitch() const { return testSwitch_; }
    void SetTestSwitch(int value) { testSwitch_ = value; }
    // The path flags of a cell with its stamped flags (0 outside the grid).
    std::uint8_t CellFlags(std::int32_t col, std::int32_t row) const;
    // Advanced by every change of cell words, stamps or size.
    std::uint32_t ChangeSerial() const { return changeSerial_; }

    // --- footprint stamps ---
    // Stamps (word has kStampSet) or clears one stamp of a cell in stamp layer 0..7; cells outside
    // the grid and other layers are ignored, and clearing a cell without a stamp does nothing.
    void StampCell(std::int32_t col, std::int32_t row, int layer, std::uint32_t word);
    // Every stamp layer whose flag bit is among the flags takes (or drops) a stamp of the cell.
    void StampFootprintCell(std::int32_t col, std::int32_t row, std::uint8_t flags, bool set);
    // The stamps of a cell in a layer (0 outside).
    std::uint32_t StampCount(std::int32_t col, std::int32_t row, int layer) const;

    // --- layers 1..4 ---
    GridLayer* Layer(int number);
    const GridLayer* Layer(int number) const;
    void ResizeLayer(int number, std::int32_t width, std::int32_t height, Real scale);

    // --- occupancy ---
    // Lists the occupant in one cell (once; outside cells are skipped).
    void ListCell(GridOccupant& occupant, std::int32_t col, std::int32_t row);
    void UnlistCell(GridOccupant& occupant, std::int32_t col, std::int32_t row);
    // Unlists it everywhere, then lists it in every cell of the rectangle (clipped to the grid).
    void ListRect(GridOccupant& occupant, const CellRect& rect);
    void UnlistAll(GridOccupant& occupant);
    // Raise (out) or lower the occupant's lift count.
    void Lift(GridOccupant& occupant, bool out);
    // The first entry of a cell's chain (kNoEntry when empty or outside).
    std::uint32_t ChainHead(std::int32_t col, std::int32_t row) const {
        return Contains(col, row) ? heads_[CellIndex(col, row)] : kNoEntry;
    }
    // The chain heads of a row inside the grid, by column: a walk over many cells of a row reads
    // them without testing each cell against the grid's edges.
    const std::uint32_t* RowChainHeads(std::int32_t row) const { return heads_.data() + CellIndex(0, row); }
    const Entry& EntryAt(std::uint32_t index) const { return entries_[index]; }
    // The shapes listed in a cell, in listing order.
    void ShapesAt(std::int32_t col, std::int32_t row, std::vector<Shape*>& out) const;
    // Whether any cell lists a shape.
    bool ListsShapes() const { return allShapeEntries_ != 0; }
    // The next stamp of the spatial queries' visits (never 0, nor the pass-over value 0xFFFFFFFF).
    // When the counter runs out every occupant's stamp is cleared, so that an old stamp can never
    // be taken for a new one.
    std::uint32_t NextVisitStamp();

    // --- shapes ---
    // A new shape (category "^pma", class "^pmr") made through the engine for an owner link (may
    // be null); its flag word is bit 24 alone. Null when the engine cannot make it.
    Shape* NewShape(HandleObject* owner);
    // Lists (set) or unlists the shape in one cell.
    void SetShapeCell(std::int32_t col, std::int32_t row, Shape& shape, bool set);
    // Lists the shape in exactly the cells of the rectangle.
    void SetShapeRect(Shape& shape, const CellRect& rect);
    void ReleaseShape(Shape* shape);

    // --- markers ---
    PathMarkers& Markers() { return markers_; }
    const PathMarkers& Markers() const { return markers_; }

    // --- regions ---
    // Relabels the connected regions (4-neighbour, equal path flags) after flag changes. The rectangle
    // (null: the whole grid) names where flags changed; the labels are always given anew over the
    // whole grid in one scan order, so they depend only on the flags, never on the edit history.
    void RebuildRegions(const CellRect* rect, std::uint32_t code);
    // 0 outside the grid; labels start at 1.
    std::uint32_t RegionAt(std::int32_t col, std::int32_t row) const;
    std::uint32_t RebuildCount() const { return rebuildCount_; }
    std::uint32_t LastRebuildCode() const { return lastRebuildCode_; }

    // --- tracer and placement ---
    // Scales of the tracer: cells per grid unit and grid units per cell.
    Real TraceForwardScale() const { return scale_; }
    Real TraceBackwardScale() const { return 1 / scale_; }
    // Walks the cells of the segment from -> to (cell coordinates) one cell step at a time, at most
    // `limit` steps (limit <= 0 counts as 128). -1 when a cell on the way is blocked for the mask:
    // stop is then the last open cell (the start cell when that is blocked). Otherwise the number of
    // steps walked (limit when the limit ended the walk first) and stop is the last cell reached.
    int TraceLine(Vector2 from, Vector2 to, int limit, std::uint32_t mask, CellPoint& stop) const;
    // The steps the last trace walked before it ended (at its end, its limit or a blocked cell).
    std::uint32_t TraceLength() const { return traceLength_; }
    // Looks for a square of `size` grid units (at least one cell) whose cells are all free for the
    // mask, centred on a cell centre inside the box (grid units, corners in any order) whose cell
    // the test (when given) accepts, nearest the point first, ring by ring up to `rings` rings. On
    // success the point becomes that centre.
    bool FindOpenPoint(Vector2& point, const GridRect& box, Real size, std::uint32_t mask, int rings,
                       CellFilterFunction test = nullptr, void* testData = nullptr) const;

    // --- saving ---
    // Size, cell words, layers, stamps and the last trace length; occupants save themselves.
    void Save(platform::objects::MemoryStream& stream) const;
    // False (the stream failed, the grid unchanged) for sizes the remaining bytes cannot hold.
    // The grid is resized, so every occupant is unlisted first; the regions are rebuilt.
    bool Load(platform::objects::MemoryStream& stream);

  private:
    std::uint32_t CellIndex(std::int32_t col, std::int32_t row) const {
        return static_cast<std::uint32_t>(col) +
               static_cast<std::uint32_t>(row) * static_cast<std::uint32_t>(width_);
    }
    void ListIndex(GridOccupant& occupant, std::uint32_t cell);
    // The occupant's entry in the cell's list, at its place by its holder's handle.
    void InsertEntry(GridOccupant& occupant, std::uint32_t cell);
    void UnlistIndex(GridOccupant& occupant, std::uint32_t cell);
    std::uint32_t NewEntry();
    bool SquareFree(std::int32_t col, std::int32_t row, std::int32_t half, std::uint32_t mask) const;
    // Every listed occupant, so a resize can clear their cell lists.
    void UnlistEverything();
    void RefreshStampFlags(std::uint32_t cell);

    WorldEngine* engine_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint32_t resizeCode_ = 0;
    Real scale_ = 1;
    Real cellScaleWord_ = 0;
    int testSwitch_ = 0;
    std::vector<std::uint32_t> cells_;
    std::vector<std::uint32_t> heads_;
    // The shapes among each cell's entries, and among all.
    std::vector<std::uint32_t> shapeEntries_;
    std::uint64_t allShapeEntries_ = 0;
    std::vector<Entry> entries_;
    std::uint32_t freeEntry_ = kNoEntry;
    std::uint32_t visitCounter_ = 0;
    std::array<GridLayer, kLayerCount> layers_;
    PathMarkers markers_;
    std::vector<std::uint32_t> regions_;
    std::uint32_t rebuildCount_ = 0;
    std::uint32_t lastRebuildCode_ = 0;
    std::uint32_t changeSerial_ = 0;
    mutable std::uint32_t traceLength_ = 0;
    // Per cell, the flags its stamps give; the counts only where a cell has stamps, by cell.
    std::vector<std::uint8_t> stampFlags_;
    std::map<std::uint32_t, std::array<std::uint16_t, kStampLayerCount>> stamps_;
};

}  // namespace tessera
