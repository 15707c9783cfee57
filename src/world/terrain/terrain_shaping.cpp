// The shaping doodads part of the terrain (terrain_shaping.h).

#include "world/terrain/terrain_shaping.h"

#include <algorithm>

#include "base/editor_support/wait_panels.h"
#include "gfx/textures.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/world_type_data.h"

namespace tessera {

namespace names = world_names;

namespace {

// Image pixels along one side of a cell. Dividing an image's size by it gives its squares, and one
// pixel covers one path cell.
constexpr int kPixelsPerCell = 4;

// The record of a doodad added to or removed from the list: its undo does the other.
class ShapingDoodadUndo : public UndoAction {
  public:
    // The position is the doodad's origin cell, already shifted if it was placed by its centre, so
    // Apply adds it uncentred.
    ShapingDoodadUndo(Terrain& terrain, const TypeCode code, const std::int32_t x, const std::int32_t y,
                      const bool added)
        : terrain_(terrain), code_(code), x_(x), y_(y), added_(added) {}
    bool Undo() override {
        Apply(!added_);
        return true;
    }
    bool Redo() override {
        Apply(added_);
        return true;
    }

  private:
    // No undo group is passed, so replaying a record makes no new records. Levels are left alone
    // as well, because Add puts the level changes in a separate action of the same group.
    void Apply(const bool add) {
        if (add) {
            terrain_.Shaping().Add(terrain_, code_, x_, y_, false, nullptr, false);
        } else {
            terrain_.Shaping().RemoveAt(terrain_, x_, y_, nullptr);
        }
    }
    // The record holds a reference, so the terrain must outlive the undo history.
    Terrain& terrain_;
    TypeCode code_;
    std::int32_t x_;
    std::int32_t y_;
    bool added_;
};

}  // namespace

// The rectangle is inclusive and is filled in the order min row, min column, max row, max column.
// A 16 x 8 image at column 10, row 20 covers columns 10 to 13 and rows 20 to 21. An image under 4
// pixels on a side gives a maximum below its minimum, which Fits refuses.
TerrainCellRect ShapingDoodad::Squares() const {
    return {originY, originX, originY + height / kPixelsPerCell - 1, originX + width / kPixelsPerCell - 1};
}

// Gives the levels that the shape adds at a cell corner, or -1 where it sets none. Corner 0 reads
// pixel 0 and corner n reads pixel 4n - 1, so the far corner of a 16 pixel image, corner 4, still
// reads its last pixel, 15. Corners before the origin would be clamped to pixel 0, so callers
// start at the origin.
int ShapingDoodad::LevelOffset(const std::int32_t x, const std::int32_t y) const {
    const std::int32_t px = std::max((x - originX) * kPixelsPerCell - 1, 0);
    const std::int32_t py = std::max((y - originY) * kPixelsPerCell - 1, 0);
    if (px >= width || py >= height) return -1;
    // Map rows count upward from the origin while image rows count down from the top, so py 0
    // reads the last image row.
    const std::uint32_t pixel =
        pixels[static_cast<std::size_t>(px) +
               static_cast<std::size_t>(height - 1 - py) * static_cast<std::size_t>(width)];
    // The level is in the pixel's top byte, and only these three exact values name one. The lower
    // bytes hold the pathing colours that PathingAllows reads.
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

// Fills in everything except the origin, which the caller sets. On failure out is left untouched.
bool TerrainShaping::LoadImage(const TypeCode code, ShapingDoodad& out) {
    char name[260];
    if (!GetDoodadShapeImageName(code, name, sizeof name) || name[0] == '\0') return false;
    const TextureRef texture = LoadTextureByBaseName(name);
    // The cast also yields null when nothing was loaded, so one check covers a missing image and a
    // texture of another kind.
    const auto* const image = dynamic_cast<const Texture*>(texture.Get());
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) return false;
    out.code = code;
    out.variation = 0;
    out.width = image->width();
    out.height = image->height();
    out.pixels = image->pixels();
    return true;
}

// Tests whether the whole shape lies on the grid with its levels between 0 and MaxLayer, counted
// from the origin cell's present level. ApplyLevels relies on this when it uses corner cells
// without a null check.
bool TerrainShaping::Fits(const Terrain& terrain, const ShapingDoodad& entry) {
    const TerrainCellRect squares = entry.Squares();
    const TerrainCell* const origin = terrain.Grid().GetCellAt(entry.originX, entry.originY);
    if (origin == nullptr || squares.maxCol < squares.minCol || squares.maxRow < squares.minRow) return false;
    // A run of n squares has n + 1 corners, hence the extra column and row here and in the other
    // loops over levels.
    for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
            if (terrain.Grid().GetCellAt(x, y) == nullptr) return false;
            const int level = origin->Level() + entry.LevelOffset(x, y);
            if (level < 0 || level > terrain.MaxLayer()) return false;
        }
    }
    return true;
}

// Two doodads conflict when they share a square, or when they merely touch and ask for different
// levels at a shared corner.
bool TerrainShaping::Conflict(const Terrain& terrain, const ShapingDoodad& a, const ShapingDoodad& b) {
    const TerrainCellRect ra = a.Squares();
    const TerrainCellRect rb = b.Squares();
    if (ra.minCol <= rb.maxCol && rb.minCol <= ra.maxCol && ra.minRow <= rb.maxRow &&
        rb.minRow <= ra.maxRow) {
        return true;
    }
    const TerrainCell* const originA = terrain.Grid().GetCellAt(a.originX, a.originY);
    const TerrainCell* const originB = terrain.Grid().GetCellAt(b.originX, b.originY);
    if (originA == nullptr || originB == nullptr) return false;
    // Corners both cover (the squares only touch): each sets its own level there.
    for (std::int32_t x = std::max(ra.minCol, rb.minCol); x <= std::min(ra.maxCol, rb.maxCol) + 1; ++x) {
        for (std::int32_t y = std::max(ra.minRow, rb.minRow); y <= std::min(ra.maxRow, rb.maxRow) + 1; ++y) {
            if (originA->Level() + a.LevelOffset(x, y) != originB->Level() + b.LevelOffset(x, y)) return true;
        }
    }
    return false;
}

int TerrainShaping::PlaceAt(Terrain& terrain, const TypeCode code, const Vector3& point,
                            CompoundUndoAction* const undoGroup) {
    // Taking off half a cell turns the nearest corner into the lower corner of the square under
    // the point: 5.7 cells becomes 5.2, which rounds to 5.
    const std::int32_t index = terrain.Grid().GetNearestCellIndex(
        {point.x - names::kTerrainCellSize * 0.5f, point.y - names::kTerrainCellSize * 0.5f, 0.0f});
    if (index < 0) return 0;
    return Add(terrain, code, index % terrain.Grid().PointsPerRow(), index / terrain.Grid().PointsPerRow(),
               true, undoGroup, true);
}

// Adds a doodad and returns 1, or returns 0 with nothing changed when its image is missing or it
// does not fit. Placing by hand sets the levels and removes conflicting doodads. Loading and undo
// pass applyLevels as false and take the terrain as it stands, with no conflict test.
int TerrainShaping::Add(Terrain& terrain, const TypeCode code, const std::int32_t x, const std::int32_t y,
                        const bool applyLevels, CompoundUndoAction* const undoGroup, const bool centred) {
    ShapingDoodad entry;
    if (!LoadImage(code, entry)) return 0;
    entry.originX = x;
    entry.originY = y;
    if (centred) {
        // Half the image's size in cells: 16 pixels are 4 cells, so the origin moves back by 2.
        entry.originX -= entry.width / 8;
        entry.originY -= entry.height / 8;
    }
    // This comes before the undo records, so a refused placement leaves nothing in the group.
    if (!Fits(terrain, entry)) return 0;
    TerrainUndoAction* action = nullptr;
    if (undoGroup != nullptr) {
        undoGroup->Add(std::make_unique<ShapingDoodadUndo>(terrain, code, entry.originX, entry.originY, true));
        auto owned = std::make_unique<TerrainUndoAction>();
        // The group takes over the action, and the plain pointer lets ApplyLevels go on filling it
        // afterwards.
        action = owned.get();
        undoGroup->Add(std::move(owned));
    }
    if (applyLevels) {
        // Origins are collected first because RemoveAt reorders doodads_, which would upset this
        // loop and any stored index. The new entry joins the list later, so it cannot conflict
        // with itself.
        std::vector<std::pair<std::int32_t, std::int32_t>> conflicting;
        for (const ShapingDoodad& other : doodads_) {
            if (Conflict(terrain, entry, other)) conflicting.emplace_back(other.originX, other.originY);
        }
        for (const auto& [ox, oy] : conflicting) RemoveAt(terrain, ox, oy, undoGroup);
        ApplyLevels(terrain, entry, terrain.Grid().GetCellAt(x, y)->Level(), action);
    }
    doodads_.push_back(std::move(entry));
    // The entry has been moved into the list, so the stored copy is the one to use from here on.
    MarkChunks(terrain, doodads_.back());
    MarkCells(terrain);
    return 1;
}

// Sets the corner levels to baseLevel plus the shape's offset, so base 3 with offset 2 gives 5,
// then evens out the surroundings. The entry must have passed Fits.
void TerrainShaping::ApplyLevels(Terrain& terrain, const ShapingDoodad& entry, const int baseLevel,
                                 TerrainUndoAction* const action) {
    const TerrainCellRect squares = entry.Squares();
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
            TerrainCell& cell = *terrain.Grid().GetCellAt(x, y);
            cell.depth = 1;
            terrain.CollectCellChunks(x, y, chunks);
            // The edit is made on a copy and handed to SetCellWithUndo, so the change of level
            // goes through the undo action.
            TerrainCell record = cell;
            record.SetFlag(kCellRamp, false);
            const int g = entry.LevelOffset(x, y);
            // Where the shape has no level the corner keeps its own, though its ramp flag is still
            // cleared.
            if (g != -1) record.SetLevel(static_cast<std::uint8_t>(baseLevel + g));
            if (record.CliffIndex() == kNoCliff) record.layer &= 0x0F;
            terrain.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kChangeEverything);
        }
    }
    const TerrainCell& origin = *terrain.Grid().GetCellAt(entry.originX, entry.originY);
    // This waits until the corners are set, since it works on the finished levels of the chunks
    // collected above. It shares the action, so both changes are undone together.
    terrain.LimitLevelStepsInChunks(chunks, origin.CliffIndex(), action);
}

// Rebuilds the flag from nothing, so removing one doodad cannot clear squares that another still
// covers. Squares are marked, not the extra line of corners. Call it after any change to the list.
void TerrainShaping::MarkCells(Terrain& terrain) const {
    for (std::size_t i = 0; i < terrain.Grid().CellCount(); ++i)
        terrain.Grid().CellAt(static_cast<std::int32_t>(i))->SetFlag(kCellShaped, false);
    for (const ShapingDoodad& entry : doodads_) {
        const TerrainCellRect squares = entry.Squares();
        for (std::int32_t x = squares.minCol; x <= squares.maxCol; ++x) {
            for (std::int32_t y = squares.minRow; y <= squares.maxRow; ++y) {
                if (TerrainCell* const cell = terrain.Grid().GetCellAt(x, y))
                    cell->SetFlag(kCellShaped, true);
            }
        }
    }
}

// Returns the first doodad covering the square, or -1. The index holds until the next removal,
// which may move entries.
int TerrainShaping::FindAt(const std::int32_t x, const std::int32_t y) const {
    for (std::size_t i = 0; i < doodads_.size(); ++i) {
        const TerrainCellRect squares = doodads_[i].Squares();
        if (x >= squares.minCol && x <= squares.maxCol && y >= squares.minRow && y <= squares.maxRow) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Must run while the entry is still in the list, as its squares tell which chunks have to be
// rebuilt.
void TerrainShaping::MarkChunks(Terrain& terrain, const ShapingDoodad& entry) {
    const TerrainCellRect squares = entry.Squares();
    for (std::int32_t x = squares.minCol; x <= squares.maxCol; ++x) {
        for (std::int32_t y = squares.minRow; y <= squares.maxRow; ++y) {
            if (TerrainChunk* const chunk = terrain.Grid().GetChunkAtCell(x, y))
                chunk->changeMask |= kChangeEverything;
        }
    }
}

void TerrainShaping::Remove(Terrain& terrain, const std::size_t index) {
    if (index >= doodads_.size()) return;
    MarkChunks(terrain, doodads_[index]);
    // The last entry fills the gap, so removal does not shift the others but does change the last
    // one's index. The test avoids moving an entry onto itself.
    if (index + 1 != doodads_.size()) doodads_[index] = std::move(doodads_.back());
    doodads_.pop_back();
    MarkCells(terrain);
}

// Removes the first doodad with this origin and leaves the ground levels as they are. An origin
// that matches nothing is ignored.
void TerrainShaping::RemoveAt(Terrain& terrain, const std::int32_t originX, const std::int32_t originY,
                              CompoundUndoAction* const undoGroup) {
    for (std::size_t i = 0; i < doodads_.size(); ++i) {
        const ShapingDoodad& entry = doodads_[i];
        if (entry.originX != originX || entry.originY != originY) continue;
        // The record is made before Remove, because entry refers to a slot that Remove overwrites
        // or destroys.
        if (undoGroup != nullptr) {
            undoGroup->Add(std::make_unique<ShapingDoodadUndo>(terrain, entry.code, originX, originY, false));
        }
        Remove(terrain, i);
        return;
    }
}

// Drops doodads whose ground no longer has their shape, for instance after a level edit. With the
// origin at level 2, a corner with offset 1 must stand at level 3.
void TerrainShaping::Recheck(Terrain& terrain, CompoundUndoAction* const undoGroup) {
    std::vector<std::pair<std::int32_t, std::int32_t>> stale;
    for (const ShapingDoodad& entry : doodads_) {
        const TerrainCell* const origin = terrain.Grid().GetCellAt(entry.originX, entry.originY);
        if (origin == nullptr) continue;
        const TerrainCellRect squares = entry.Squares();
        bool matches = true;
        for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1 && matches; ++x) {
            for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1 && matches; ++y) {
                const int g = entry.LevelOffset(x, y);
                // Where the shape does not reach, the placement set no level either.
                if (g == -1) continue;
                const TerrainCell* const cell = terrain.Grid().GetCellAt(x, y);
                matches = cell != nullptr && cell->Level() == origin->Level() + g;
            }
        }
        // Removal waits for the end of the loop because RemoveAt reorders the list being walked.
        if (!matches) stale.emplace_back(entry.originX, entry.originY);
    }
    for (const auto& [x, y] : stale) RemoveAt(terrain, x, y, undoGroup);
}

// Here col and row count path cells, four to a cell. An index outside the list allows everything,
// and so does FindAt's -1, which becomes a huge value as size_t.
bool TerrainShaping::PathingAllows(const std::int32_t col, const std::int32_t row, const std::size_t index,
                                   const int kind) const {
    if (index >= doodads_.size()) return true;
    const ShapingDoodad& entry = doodads_[index];
    // With the origin at column 10, path column 43 is pixel 3. Rows are flipped as in LevelOffset,
    // and a position off the image is allowed.
    const std::int32_t px = col - entry.originX * kPixelsPerCell;
    const std::int32_t py = entry.height - 1 - (row - entry.originY * kPixelsPerCell);
    if (px < 0 || px >= entry.width || py < 0 || py >= entry.height) return true;
    const std::uint32_t pixel =
        entry.pixels[static_cast<std::size_t>(px) +
                     static_cast<std::size_t>(py) * static_cast<std::size_t>(entry.width)];
    // Red refuses walking, green flying, blue building, as footprint images do.
    switch (kind) {
        case 0:
            return ((pixel >> 16) & 0xFF) == 0;
        case 1:
            return ((pixel >> 8) & 0xFF) == 0;
        case 2:
            return (pixel & 0xFF) == 0;
        default:
            return true;
    }
}

// Builds the doodad's model as a piece of the chunk. The index must be valid. Without a model
// nothing is added, and the doodad stays in the list.
void TerrainShaping::AddPiece(Terrain& terrain, TerrainChunk& chunk, const std::size_t index) const {
    const ShapingDoodad& entry = doodads_[index];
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
        for (Vector3& p : mesh.modelPositions) {
            // Moves the model from the origin corner into its area, in world units. Along y this
            // is half the height: 16 pixels shift it by 8 path cells, or 2 cells. It is done on
            // the model positions before the piece is placed on the terrain.
            p.x += static_cast<float>(entry.width) * pixel * names::kShapingModelShiftX;
            p.y += static_cast<float>(entry.height) * pixel * 0.5f;
        }
    }
    terrain.PlacePieceMeshes(piece, true);
    const TerrainCell& origin = *terrain.Grid().GetCellAt(entry.originX, entry.originY);
    // An origin without a cliff type takes the texture of type 0. Just the layers marked as
    // replaceable cliff get it, the rest keep their own.
    const int cliff = origin.CliffIndex() == kNoCliff ? 0 : origin.CliffIndex();
    const TextureRef texture = terrain.Cliffs().Texture(cliff);
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (TerrainModelLayer& layer : mesh.layers) {
            if (layer.replaceableId == kCliffTextureId) layer.texture = texture;
        }
    }
    chunk.pieces.push_back(std::move(piece));
}

void TerrainShaping::AddChunkPieces(Terrain& terrain, TerrainChunk& chunk) const {
    const ChunkCellRange range = terrain.Grid().GetChunkCellRange(chunk);
    for (std::size_t i = 0; i < doodads_.size(); ++i) {
        const ShapingDoodad& entry = doodads_[i];
        // The chunk holding the origin cell gets the whole piece, so a doodad that spans several
        // chunks is built once. The range excludes col1 and row1.
        if (entry.originX >= range.col0 && entry.originX < range.col1 && entry.originY >= range.row0 &&
            entry.originY < range.row1) {
            AddPiece(terrain, chunk, i);
        }
    }
}

int TerrainShaping::Read(Terrain& terrain, platform::objects::MemoryStream& stream) {
    std::vector<ShapingDoodadEntry> list;
    // The list is read in full before anything is cleared, so a failed read leaves the present
    // doodads in place.
    if (ReadShapingDoodadList(stream, list) == 0) return 0;
    // The old doodads' chunks are marked before the list is emptied, as their squares are unknown
    // afterwards.
    for (const ShapingDoodad& entry : doodads_) MarkChunks(terrain, entry);
    doodads_.clear();
    LoadingProgress(names::kTerrainLoadTitle, 0, "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The second of four entries reports 25 percent. An empty list skips the loop, so there is
        // no division by zero.
        LoadingProgress(names::kTerrainLoadTitle, static_cast<int>(i * 100 / list.size()), "");
        // Levels stay as the terrain has them; an entry that no longer fits is dropped.
        Add(terrain, list[i].code, list[i].originX, list[i].originY, false, nullptr, false);
    }
    // Add does this for accepted entries, but when none is accepted the old flags still have to
    // go.
    MarkCells(terrain);
    return 1;
}

// The list for saving, in current order, which removals may have changed. Origins are the final
// ones, which is why Read adds them uncentred.
std::vector<ShapingDoodadEntry> TerrainShaping::Entries() const {
    std::vector<ShapingDoodadEntry> list;
    list.reserve(doodads_.size());
    for (const ShapingDoodad& entry : doodads_) {
        list.push_back({entry.code, entry.variation, entry.originX, entry.originY});
    }
    return list;
}

}  // namespace tessera
