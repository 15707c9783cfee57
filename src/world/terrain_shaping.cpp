// Doodads that shape the ground: placing one sets the cliff levels of the corners it covers from
// its shape image, its model is drawn as a piece in place of cliff pieces, and entries whose
// levels no longer match are removed after cliff edits. The covered squares carry flag 0x08, and
// the shape image's colours answer the pathing of the pathing cells under it.

#include <algorithm>

#include "base/wait_panels.h"
#include "gfx/textures.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain.h"
#include "world/world_type_data.h"

namespace tessera {

namespace names = world_names;

namespace {

// Image pixels along one side of a terrain square: an 8 by 8 image covers 2 by 2 squares.
constexpr int kPixelsPerCell = 4;

// The record of a doodad added to or removed from the list: its undo does the other.
class ShapingDoodadUndo : public UndoAction {
  public:
    ShapingDoodadUndo(Terrain& terrain, const TypeCode code, const std::int32_t x, const std::int32_t y,
                      const bool added)
        : terrain_(terrain), code_(code), x_(x), y_(y), added_(added) {}
    void Undo() override { Apply(!added_); }
    void Redo() override { Apply(added_); }

  private:
    // Passes no undo group, so a replay records nothing new. Levels are not set here either:
    // AddShapingDoodad hands those changes to a separate TerrainUndoAction in the same group.
    void Apply(const bool add) {
        if (add) {
            // x_ and y_ already hold the final origin, so centring must stay off. For a 16 pixel
            // wide image it would move the entry two more squares.
            terrain_.AddShapingDoodad(code_, x_, y_, false, nullptr, false);
        } else {
            terrain_.RemoveShapingDoodadAt(x_, y_, nullptr);
        }
    }
    // Held by reference, so the terrain must outlive this action.
    Terrain& terrain_;
    TypeCode code_;
    // The origin identifies the entry. A list index would not do, because RemoveShapingDoodad
    // moves the last entry into the gap.
    std::int32_t x_;
    std::int32_t y_;
    bool added_;
};

}  // namespace

// Both ends are inclusive. A 16 by 8 image at column 10, row 20 gives columns 10 to 13 and rows 20
// to 21. Under 4 pixels on a side the maximum falls below the minimum, which ShapingDoodadFits
// refuses.
TerrainCellRect ShapingDoodad::Squares() const {
    return {originY, originX, originY + height / kPixelsPerCell - 1, originX + width / kPixelsPerCell - 1};
}

// The level of a corner relative to the entry's base, read from the alpha of one pixel, or -1
// where the shape names no level. Callers pass corners at or after the origin; smaller ones would
// be clamped to the first pixel.
int ShapingDoodad::LevelOffset(const std::int32_t x, const std::int32_t y) const {
    // Takes the pixel just before the corner, clamped for the first one: with a width of 8,
    // corners 0, 1 and 2 read pixels 0, 3 and 7. Corner 3 would read 11 and gets -1 below.
    const std::int32_t px = std::max((x - originX) * kPixelsPerCell - 1, 0);
    const std::int32_t py = std::max((y - originY) * kPixelsPerCell - 1, 0);
    if (px >= width || py >= height) return -1;
    // Image rows run opposite to terrain rows, so the index is flipped: with a height of 8, py 0
    // reads row 7.
    const std::uint32_t pixel =
        pixels[static_cast<std::size_t>(px) +
               static_cast<std::size_t>(height - 1 - py) * static_cast<std::size_t>(width)];
    // Only these exact alpha values carry a level; 0x7F, for instance, gives -1.
    switch (pixel >> 24) {
        case 0x00:
            return 0;
        case 0x80:
            return 1;
        case 0xFF:
            return 2;
        default:
            return -1;
    }
}

// Fills everything but the origin, which the caller sets. Each failure returns before out is
// touched.
bool Terrain::LoadShapingImage(const TypeCode code, ShapingDoodad& out) const {
    char name[260];
    if (!GetDoodadShapeImageName(code, name, sizeof name) || name[0] == '\0') return false;
    const TextureRef texture = LoadTextureByBaseName(name);
    // The cast gives null for a null pointer and for a texture of another class, so one test below
    // covers both.
    const auto* const image = dynamic_cast<const Texture*>(texture.Get());
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) return false;
    out.code = code;
    out.variation = 0;
    out.width = image->width();
    out.height = image->height();
    out.pixels = image->pixels();
    return true;
}

// Tests the shape against the current level of its origin. Other methods dereference the cells of
// an entry unchecked because this one has found all of its corners on the grid.
bool Terrain::ShapingDoodadFits(const ShapingDoodad& entry) const {
    const TerrainCellRect squares = entry.Squares();
    const TerrainCell* const origin = GetCellAt(entry.originX, entry.originY);
    if (origin == nullptr || squares.maxCol < squares.minCol || squares.maxRow < squares.minRow) return false;
    // n squares have n + 1 corners on a side, hence the extra step past maxCol and maxRow.
    for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
            if (GetCellAt(x, y) == nullptr) return false;
            const int level = origin->Level() + entry.LevelOffset(x, y);
            if (level < 0 || level > maxLayer_) return false;
        }
    }
    return true;
}

// Two entries conflict when they share a square, or when they only touch and want different levels
// at a shared corner.
bool Terrain::ShapingDoodadsConflict(const ShapingDoodad& a, const ShapingDoodad& b) const {
    const TerrainCellRect ra = a.Squares();
    const TerrainCellRect rb = b.Squares();
    if (ra.minCol <= rb.maxCol && rb.minCol <= ra.maxCol && ra.minRow <= rb.maxRow &&
        rb.minRow <= ra.maxRow) {
        return true;
    }
    const TerrainCell* const originA = GetCellAt(a.originX, a.originY);
    const TerrainCell* const originB = GetCellAt(b.originX, b.originY);
    if (originA == nullptr || originB == nullptr) return false;
    // Corners both cover (the squares only touch): each sets its own level there.
    for (std::int32_t x = std::max(ra.minCol, rb.minCol); x <= std::min(ra.maxCol, rb.maxCol) + 1; ++x) {
        // With columns 0 to 1 and 2 to 3 the outer loop visits just column 2, the common edge.
        // With columns 0 to 1 and 5 to 6 it would run from 5 to 2, so entries that lie apart
        // compare nothing.
        for (std::int32_t y = std::max(ra.minRow, rb.minRow); y <= std::min(ra.maxRow, rb.maxRow) + 1; ++y) {
            if (originA->Level() + a.LevelOffset(x, y) != originB->Level() + b.LevelOffset(x, y)) return true;
        }
    }
    return false;
}

int Terrain::PlaceShapingDoodadAt(const TypeCode code, const Vector3& point,
                                  CompoundUndoAction* const undoGroup) {
    // Moving the point back by half a cell makes the nearest grid point the lower corner of the
    // square that holds it: 2.7 cells becomes 2.2, which is nearest to 2.
    const std::int32_t index = GetNearestCellIndex(
        {point.x - names::kTerrainCellSize * 0.5f, point.y - names::kTerrainCellSize * 0.5f, 0.0f});
    if (index < 0) return 0;
    // A row has width_ + 1 grid points. With a width_ of 9, index 25 is column 5, row 2.
    return AddShapingDoodad(code, index % (width_ + 1), index / (width_ + 1), true, undoGroup, true);
}

// Returns 1 when the entry was added. It returns 0, with list, levels and undo group unchanged,
// when the image cannot be loaded or the shape does not fit. Without applyLevels the terrain keeps
// its levels and conflicting entries are not looked for, as undo and loading need.
int Terrain::AddShapingDoodad(const TypeCode code, const std::int32_t x, const std::int32_t y,
                              const bool applyLevels, CompoundUndoAction* const undoGroup,
                              const bool centred) {
    ShapingDoodad entry;
    if (!LoadShapingImage(code, entry)) return 0;
    entry.originX = x;
    entry.originY = y;
    if (centred) {
        // Half the width in squares: 16 pixels are 4 squares, so the origin moves by 2. This needs
        // the image size, so the image is loaded first.
        entry.originX -= entry.width / 8;
        entry.originY -= entry.height / 8;
    }
    if (!ShapingDoodadFits(entry)) return 0;
    TerrainUndoAction* action = nullptr;
    if (undoGroup != nullptr) {
        undoGroup->Add(std::make_unique<ShapingDoodadUndo>(*this, code, entry.originX, entry.originY, true));
        auto owned = std::make_unique<TerrainUndoAction>();
        // The group takes ownership below, and this plain pointer is used afterwards. The group
        // must therefore keep the action alive until the levels are written.
        action = owned.get();
        undoGroup->Add(std::move(owned));
    }
    if (applyLevels) {
        // Origins are collected first because removing an entry changes the list this loop walks,
        // and the indices with it.
        std::vector<std::pair<std::int32_t, std::int32_t>> conflicting;
        for (const ShapingDoodad& other : shapingDoodads_) {
            if (ShapingDoodadsConflict(entry, other)) conflicting.emplace_back(other.originX, other.originY);
        }
        // The removals go into the same undo group, so undoing the placement also brings these
        // entries back.
        for (const auto& [ox, oy] : conflicting) RemoveShapingDoodadAt(ox, oy, undoGroup);
        // The asked-for corner still lies within the shape after centring, and ShapingDoodadFits
        // has found all of its corners, so the pointer is not null here.
        ApplyShapingDoodadLevels(entry, GetCellAt(x, y)->Level(), action);
    }
    shapingDoodads_.push_back(std::move(entry));
    // entry has been moved from, so the stored copy is used.
    MarkShapingDoodadChunks(shapingDoodads_.back());
    MarkShapingDoodadCells();
    return 1;
}

// Sets the corners under the shape to baseLevel plus their offset, then limits the level steps in
// the chunks around them. The entry must have passed ShapingDoodadFits, since the cells are
// dereferenced without a test.
void Terrain::ApplyShapingDoodadLevels(const ShapingDoodad& entry, const int baseLevel,
                                       TerrainUndoAction* const action) {
    const TerrainCellRect squares = entry.Squares();
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
            TerrainCell& cell = *GetCellAt(x, y);
            // Set before the copy is made, so the record written back carries it too.
            cell.depth = 1;
            CollectCellChunks(x, y, chunks);
            // The changes are made on a copy, because WritePoint takes the new state together with
            // the undo action.
            TerrainCell record = cell;
            record.SetFlag(kCellRamp, false);
            const int g = entry.LevelOffset(x, y);
            // With a base level of 2 and alpha 0x80 the corner gets level 3. An offset of -1
            // leaves the level alone, though the ramp flag is cleared there too.
            if (g != -1) record.SetLevel(static_cast<std::uint8_t>(baseLevel + g));
            // Zeroes the high four bits and keeps the low four: 0xF2 would become 0x02.
            if (record.CliffIndex() == kNoCliff) record.layer &= 0x0F;
            WritePoint(record, action);
        }
    }
    const TerrainCell& origin = *GetCellAt(entry.originX, entry.originY);
    // Runs once all corners are written, so the steps are measured against the finished shape.
    LimitLevelStepsInChunks(chunks, origin.CliffIndex(), action);
}

// Rebuilds the flag for the whole grid from the list. Must follow each change of the list;
// clearing only a removed entry's squares could strip squares that another entry also covers.
void Terrain::MarkShapingDoodadCells() {
    for (TerrainCell& cell : cells_) cell.SetFlag(kCellShaped, false);
    for (const ShapingDoodad& entry : shapingDoodads_) {
        const TerrainCellRect squares = entry.Squares();
        // Squares, not corners, are flagged, so there is no extra step past the maximum here.
        for (std::int32_t x = squares.minCol; x <= squares.maxCol; ++x) {
            for (std::int32_t y = squares.minRow; y <= squares.maxRow; ++y) {
                if (TerrainCell* const cell = GetCellAt(x, y)) cell->SetFlag(kCellShaped, true);
            }
        }
    }
}

// Takes a square and returns the index of the first entry covering it, or -1. The index holds only
// until the list changes.
int Terrain::FindShapingDoodadAt(const std::int32_t x, const std::int32_t y) const {
    for (std::size_t i = 0; i < shapingDoodads_.size(); ++i) {
        const TerrainCellRect squares = shapingDoodads_[i].Squares();
        if (x >= squares.minCol && x <= squares.maxCol && y >= squares.minRow && y <= squares.maxRow) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Terrain::MarkShapingDoodadChunks(const ShapingDoodad& entry) {
    const TerrainCellRect squares = entry.Squares();
    for (std::int32_t x = squares.minCol; x <= squares.maxCol; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow; ++y) {
            if (TerrainChunk* const chunk = GetChunkAtCell(x, y)) chunk->changeMask |= kChangeEverything;
        }
    }
}

// Takes the entry off the list without touching the terrain's levels. Its chunks are marked first,
// while its squares are still known.
void Terrain::RemoveShapingDoodad(const std::size_t index) {
    if (index >= shapingDoodads_.size()) return;
    MarkShapingDoodadChunks(shapingDoodads_[index]);
    // The last entry fills the gap, so order is not kept: of four entries, removing index 1 puts
    // the former index 3 there. The test avoids moving an entry onto itself.
    if (index + 1 != shapingDoodads_.size()) shapingDoodads_[index] = std::move(shapingDoodads_.back());
    shapingDoodads_.pop_back();
    MarkShapingDoodadCells();
}

// Removes the first entry with exactly this origin and does nothing when there is none.
void Terrain::RemoveShapingDoodadAt(const std::int32_t originX, const std::int32_t originY,
                                    CompoundUndoAction* const undoGroup) {
    for (std::size_t i = 0; i < shapingDoodads_.size(); ++i) {
        const ShapingDoodad& entry = shapingDoodads_[i];
        if (entry.originX != originX || entry.originY != originY) continue;
        if (undoGroup != nullptr) {
            // Recorded before the removal, because entry refers into the list and its code is
            // needed here.
            undoGroup->Add(std::make_unique<ShapingDoodadUndo>(*this, entry.code, originX, originY, false));
        }
        RemoveShapingDoodad(i);
        // The list has changed, so neither the reference nor the loop may be used further.
        return;
    }
}

// Compares levels relative to the origin only, so raising all the ground under a shape evenly
// keeps the entry. With the origin at 3, a corner of offset 1 must be at 4.
void Terrain::RecheckShapingDoodads(CompoundUndoAction* const undoGroup) {
    std::vector<std::pair<std::int32_t, std::int32_t>> stale;
    for (const ShapingDoodad& entry : shapingDoodads_) {
        const TerrainCell* const origin = GetCellAt(entry.originX, entry.originY);
        if (origin == nullptr) continue;
        const TerrainCellRect squares = entry.Squares();
        bool matches = true;
        for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1 && matches; ++x) {
            for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1 && matches; ++y) {
                const int g = entry.LevelOffset(x, y);
                // Where the shape does not reach, the placement set no level either.
                if (g == -1) continue;
                const TerrainCell* const cell = GetCellAt(x, y);
                matches = cell != nullptr && cell->Level() == origin->Level() + g;
            }
        }
        if (!matches) stale.emplace_back(entry.originX, entry.originY);
    }
    // Removal waits until the scan is over, since it reorders the list.
    for (const auto& [x, y] : stale) RemoveShapingDoodadAt(x, y, undoGroup);
}

// col and row count pathing cells, one per image pixel and four per square.
bool Terrain::ShapingPathingAllows(const std::int32_t col, const std::int32_t row, const std::size_t index,
                                   const int kind) const {
    // The -1 of FindShapingDoodadAt becomes a huge value as size_t, so it ends here and allows
    // everything.
    if (index >= shapingDoodads_.size()) return true;
    const ShapingDoodad& entry = shapingDoodads_[index];
    // With originX 10, column 42 is pixel 2. The row below is flipped as in LevelOffset.
    const std::int32_t px = col - entry.originX * kPixelsPerCell;
    const std::int32_t py = entry.height - 1 - (row - entry.originY * kPixelsPerCell);
    if (px < 0 || px >= entry.width || py < 0 || py >= entry.height) return true;
    const std::uint32_t pixel =
        entry.pixels[static_cast<std::size_t>(px) +
                     static_cast<std::size_t>(py) * static_cast<std::size_t>(entry.width)];
    // Red refuses walking, green flying, blue building, as footprint images do.
    switch (kind) {
        case 0:
            // Any red at all refuses: 0x00FF0000 forbids kind 0 and leaves kinds 1 and 2 allowed.
            return ((pixel >> 16) & 0xFF) == 0;
        case 1:
            return ((pixel >> 8) & 0xFF) == 0;
        case 2:
            return (pixel & 0xFF) == 0;
        default:
            return true;
    }
}

// Appends the model as one piece of the chunk, or nothing when its path or meshes cannot be had.
// The index is not checked, so it must be valid.
void Terrain::AddShapingPiece(TerrainChunk& chunk, const std::size_t index) {
    const ShapingDoodad& entry = shapingDoodads_[index];
    char path[260];
    if (!GetDoodadVariationModelPath(entry.code, entry.variation, path, sizeof path)) return;
    TerrainPiece piece;
    if (!LoadTerrainModel(path, piece.meshes)) return;
    const TerrainCellRect squares = entry.Squares();
    piece.kind = TerrainPiece::kShaping;
    piece.col0 = squares.minCol;
    piece.row0 = squares.minRow;
    piece.col1 = squares.maxCol;
    piece.row1 = squares.maxRow;
    piece.doodadIndex = static_cast<std::int32_t>(index);
    const float pixel = names::kPathCellSize;
    for (TerrainModelMesh& mesh : piece.meshes) {
        // Shifted before PlacePieceMeshes runs, so that it works on the moved positions. In y the
        // shift is half the image's height, one pixel being one pathing cell.
        for (Vector3& p : mesh.modelPositions) {
            p.x += static_cast<float>(entry.width) * pixel * names::kShapingModelShiftX;
            p.y += static_cast<float>(entry.height) * pixel * 0.5f;
        }
    }
    PlacePieceMeshes(piece, true);
    const TerrainCell& origin = *GetCellAt(entry.originX, entry.originY);
    // An origin without a cliff type falls back to type 0, so there is an index to ask a texture
    // for.
    const int cliff = origin.CliffIndex() == kNoCliff ? 0 : origin.CliffIndex();
    const TextureRef texture = GetCliffTexture(cliff);
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (TerrainModelLayer& layer : mesh.layers) {
            if (layer.replaceableId == kCliffTextureId) layer.texture = texture;
        }
    }
    chunk.pieces.push_back(std::move(piece));
}

// Only the chunk that holds the origin gets the piece, even when the shape reaches into others;
// otherwise it would be drawn twice. The upper ends of the range are exclusive.
void Terrain::AddChunkShapingPieces(TerrainChunk& chunk) {
    const ChunkCellRange range = GetChunkCellRange(chunk);
    for (std::size_t i = 0; i < shapingDoodads_.size(); ++i) {
        const ShapingDoodad& entry = shapingDoodads_[i];
        if (entry.originX >= range.col0 && entry.originX < range.col1 && entry.originY >= range.row0 &&
            entry.originY < range.row1) {
            AddShapingPiece(chunk, i);
        }
    }
}

int Terrain::ReadShapingDoodads(platform::objects::MemoryStream& stream) {
    std::vector<ShapingDoodadEntry> list;
    // The list is read in full before the old one is dropped, so a failed read changes no entry.
    if (ReadShapingDoodadList(stream, list) == 0) return 0;
    // Must come before the clear, as the old entries tell which chunks showed them.
    for (const ShapingDoodad& entry : shapingDoodads_) MarkShapingDoodadChunks(entry);
    shapingDoodads_.clear();
    LoadingProgress(names::kTerrainLoadTitle, 0, "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Counts finished entries: the fourth of eight shows 37.
        LoadingProgress(names::kTerrainLoadTitle, static_cast<int>(i * 100 / list.size()), "");
        // Levels stay as the terrain has them; an entry that no longer fits is dropped.
        AddShapingDoodad(list[i].code, list[i].originX, list[i].originY, false, nullptr, false);
    }
    // Needed when the new list is empty or none of its entries fits, since then no successful
    // AddShapingDoodad has cleared the old flags.
    MarkShapingDoodadCells();
    return 1;
}

std::vector<ShapingDoodadEntry> Terrain::ShapingDoodadEntries() const {
    std::vector<ShapingDoodadEntry> list;
    list.reserve(shapingDoodads_.size());
    for (const ShapingDoodad& entry : shapingDoodads_) {
        list.push_back({entry.code, entry.variation, entry.originX, entry.originY});
    }
    return list;
}

int Terrain::WriteShapingDoodads(platform::objects::MemoryStream& stream) const {
    return WriteShapingDoodadList(stream, ShapingDoodadEntries());
}

}  // namespace tessera
