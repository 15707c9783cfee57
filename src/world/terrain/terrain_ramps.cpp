// Ramps between two cliff levels. Ramp corners carry flag 0x02; from them and their levels every
// corner gets a letter, and a square whose letters match a ramp pattern gets a ramp piece in place
// of a cliff piece. Ramp corners also lift the ground by a share of a level.
//
// Ramps run straight across a one-level cliff edge: three ramp corners in a line, low (L), on the
// slope (R) and on top (H), with the squares on both sides of the line forming a 2 x 2 block. The
// block's first square (lowest x and y) matches a pattern; the other three are allowed squares.

#include <algorithm>
#include <cstdio>

#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_ramps.h"

namespace tessera {

namespace names = world_names;

namespace {

// Corner k of a square, from its lowest corner: (0, 0), (1, 0), (0, 1), (1, 1). This is not the
// order of the letters, so k must not be used to index them.
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};
constexpr float kLevel = names::kLayerHeight;

// A ramp's first square. The extents are in squares and are added to the square's own position;
// the anchors are in terrain cells and move the model from the square's lowest corner.
struct RampPattern {
    const char* letters;
    std::int32_t extentX;
    std::int32_t extentY;
    float anchorX;
    float anchorY;
};
// Letters in the order (x, y + 1), (x + 1, y + 1), (x + 1, y), (x, y): rising towards +X, -X,
// +Y and -Y.
constexpr RampPattern kRampPatterns[] = {
    {"LRAA", 1, 1, 0.0f, 0.0f},
    {"HRAB", 1, 1, 0.0f, 0.0f},
    {"ARLA", 1, 1, 0.0f, 0.0f},
    {"ARHB", 1, 1, 0.0f, 0.0f},
};
// The other squares of each ramp's block: their letters, the ramp's pattern and their offset from
// its first square. Such a square is a ramp square only where that first square makes the ramp.
struct RampSquare {
    // Letters in the same order as those of kRampPatterns.
    const char* letters;
    // Index into kRampPatterns, so reordering that table means renumbering this one.
    int pattern;
    std::int32_t dx;
    std::int32_t dy;
};
// Worked from pattern 0, "LRAA" at (x, y): the line L, R, H lies at y + 1. The square at (x + 1,
// y) then has R and H above, B and A below, which reads "RHBA" with offset (1, 0). The twelve
// entries differ from each other, so letters match one entry at most.
constexpr RampSquare kRampSquares[] = {
    {"RHBA", 0, 1, 0}, {"AARL", 0, 0, 1}, {"ABHR", 0, 1, 1}, {"RLAA", 1, 1, 0},
    {"BARH", 1, 0, 1}, {"AALR", 1, 1, 1}, {"RAAL", 2, 1, 0}, {"BHRA", 2, 0, 1},
    {"HBAR", 2, 1, 1}, {"RABH", 3, 1, 0}, {"ALRA", 3, 0, 1}, {"LAAR", 3, 1, 1},
};

// Compares four letters and no more: the arrays filled by GetSquareLetters have no terminator, so
// string functions must not be used on them.
bool SameLetters(const char a[4], const char* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

}  // namespace

// Looks at the 3 x 3 points around (x, y) and takes the level range of those with the ramp flag.
// The point is a top when that range is not flat and its own level is the highest. It need not be
// a ramp corner itself: a plain point at level 3 beside ramp corners of levels 2 and 3 is a top as
// well, and gets the letter B.
bool TerrainRamps::IsRampTop(const std::int32_t x, const std::int32_t y) const {
    const TerrainCell* const corner = grid_.GetCellAt(x, y);
    if (corner == nullptr || grid_.Width() == 0 || grid_.Height() == 0) return false;
    // The corners of the point's squares are the points around it, each counted once.
    int lowest = 16;
    int highest = -1;
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const TerrainCell* const cell = grid_.GetCellAt(x + dx, y + dy);
            if (cell == nullptr || !cell->Has(kCellRamp)) continue;
            lowest = std::min<int>(lowest, cell->Level());
            highest = std::max<int>(highest, cell->Level());
        }
    }
    return highest > lowest && corner->Level() == highest;
}

// Sorts a ramp corner by its 3 x 3 points: 0 the foot, 1 a slope along one axis, 2 a slope along
// both or a corner amid ramp corners, -1 no usable ramp corner. In a line of levels 2, 2, 3 the
// middle corner has ramp corners of 2 and 3 on either side and gives 1; the first has no ramp
// corner behind it and gives 0.
int TerrainRamps::ClassifyRampCorner(const std::int32_t x, const std::int32_t y) const {
    const TerrainCell* const corner = grid_.GetCellAt(x, y);
    if (corner == nullptr || !corner->Has(kCellRamp)) return -1;
    const int c = corner->Level();
    // Two ranges are kept: one over all points, one over ramp corners alone. Both start from the
    // corner's own level.
    int allLow = c;
    int allHigh = c;
    int rampLow = c;
    int rampHigh = c;
    bool allRamp = true;
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const TerrainCell* const cell = grid_.GetCellAt(x + dx, y + dy);
            // At the grid's edge a missing point counts as no ramp corner, so allRamp cannot hold
            // there.
            if (cell == nullptr) {
                allRamp = false;
                continue;
            }
            allLow = std::min<int>(allLow, cell->Level());
            allHigh = std::max<int>(allHigh, cell->Level());
            if (!cell->Has(kCellRamp)) {
                allRamp = false;
                continue;
            }
            rampLow = std::min<int>(rampLow, cell->Level());
            rampHigh = std::max<int>(rampHigh, cell->Level());
        }
    }
    const int allRange = allHigh - allLow;
    // Refuses a flat field of ramp corners, and ramp corners more than one level apart, such as 2
    // and 4.
    if ((allRamp && allRange == 0) || rampHigh - rampLow > 1) return -1;
    // A slope along an axis needs ramp corners on both sides of the point, at different levels.
    // The point's own level is not asked.
    const auto slope = [this, x, y](const std::int32_t dx, const std::int32_t dy) {
        const TerrainCell* const a = grid_.GetCellAt(x - dx, y - dy);
        const TerrainCell* const b = grid_.GetCellAt(x + dx, y + dy);
        return a != nullptr && b != nullptr && a->Has(kCellRamp) && b->Has(kCellRamp) &&
               a->Level() != b->Level();
    };
    const bool xSlope = slope(1, 0);
    const bool ySlope = slope(0, 1);
    // A slope also needs the plain points around it to stay within one level; a foot (0) has no
    // such condition.
    if (xSlope && ySlope) return allRange <= 1 ? 2 : -1;
    if (xSlope || ySlope) return allRange <= 1 ? 1 : -1;
    return allRamp ? 2 : 0;
}

// Answers from the kept letters when there is a store of the grid's size, and works the letter out
// afresh otherwise. A kept 0 means not worked out yet, which is possible because no letter is 0. A
// letter depends on the levels and ramp flags of the 3 x 3 points around it and is not checked
// again once kept, so changing one point makes the letters of its neighbours stale too.
char TerrainRamps::GetCornerLetter(const std::int32_t x, const std::int32_t y) const {
    if (!grid_.InGrid(x, y)) return '!';
    if (letters_ == nullptr || letters_->size() != grid_.CellCount()) return WorkOutCornerLetter(x, y);
    char& kept = (*letters_)[static_cast<std::size_t>(grid_.PointOf(x, y))];
    if (kept == 0) kept = WorkOutCornerLetter(x, y);
    return kept;
}

// The top is tested before the corner is classified, so a top with the ramp flag is H whatever
// ClassifyRampCorner would say. L, R and S are therefore ramp corners below the top, and '!' is
// one that fits no ramp.
char TerrainRamps::WorkOutCornerLetter(const std::int32_t x, const std::int32_t y) const {
    const TerrainCell* const corner = grid_.GetCellAt(x, y);
    if (corner == nullptr) return '!';
    const bool top = IsRampTop(x, y);
    if (!corner->Has(kCellRamp)) return top ? 'B' : 'A';
    if (top) return 'H';
    switch (ClassifyRampCorner(x, y)) {
        case 0:
            return 'L';
        case 1:
            return 'R';
        case 2:
            return 'S';
        default:
            return '!';
    }
}

// Goes round the square from (x, y + 1), the order in which the pattern tables are written. Writes
// exactly four letters without a terminator.
void TerrainRamps::GetSquareLetters(const std::int32_t x, const std::int32_t y, char out[4]) const {
    out[0] = GetCornerLetter(x, y + 1);
    out[1] = GetCornerLetter(x + 1, y + 1);
    out[2] = GetCornerLetter(x + 1, y);
    out[3] = GetCornerLetter(x, y);
}

// True for a square with a slope corner, R or S. Ramp corners alone are not enough: a square
// holding only L and H beside plain corners is none.
bool TerrainRamps::IsRampSquare(const std::int32_t x, const std::int32_t y) const {
    // The unsigned casts turn negative positions into huge ones, so one comparison refuses both
    // ends. Callers rely on this when they pass x - 1 or y - 1 at the edge.
    if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(grid_.Width()) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(grid_.Height()) || grid_.Cells().empty()) {
        return false;
    }
    // Only squares with a ramp corner can hold an R or an S.
    bool any = false;
    // The corners reach x + 1 and y + 1 and are used without a null check, which relies on the
    // bounds test above.
    for (int k = 0; k < 4 && !any; ++k)
        any = grid_.GetCellAt(x + kCornerX[k], y + kCornerY[k])->Has(kCellRamp);
    if (!any) return false;
    char letters[4];
    GetSquareLetters(x, y, letters);
    return std::any_of(letters, letters + 4, [](const char c) { return c == 'R' || c == 'S'; });
}

// Blocked means two R corners or one S: R scores 1, S scores 2, and anything above 1 is blocked.
// "LRAA" scores 1 and passes.
bool TerrainRamps::IsRampSquareBlocked(const std::int32_t x, const std::int32_t y) const {
    if (!IsRampSquare(x, y)) return false;
    char letters[4];
    GetSquareLetters(x, y, letters);
    int score = 0;
    for (const char c : letters) score += c == 'R' ? 1 : c == 'S' ? 2 : 0;
    return score > 1;
}

// Finds the pattern of a ramp's first square. On false, pattern keeps the value the caller gave
// it.
bool TerrainRamps::MatchRampPattern(const std::int32_t x, const std::int32_t y, int& pattern) const {
    if (!IsRampSquare(x, y)) return false;
    char letters[4];
    GetSquareLetters(x, y, letters);
    for (std::size_t i = 0; i < std::size(kRampPatterns); ++i) {
        if (SameLetters(letters, kRampPatterns[i].letters)) {
            pattern = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// True for the first square of a ramp and for the other three squares of its block. For those the
// letters are not enough: the first square at the entry's offset must match the very pattern the
// entry names. "ABHR" at (6, 9) is valid only if (5, 8) matches pattern 0.
bool TerrainRamps::IsRampSquareValid(const std::int32_t x, const std::int32_t y) const {
    int pattern = 0;
    if (MatchRampPattern(x, y, pattern)) return true;
    if (!IsRampSquare(x, y)) return false;
    char letters[4];
    GetSquareLetters(x, y, letters);
    for (const RampSquare& entry : kRampSquares) {
        if (!SameLetters(letters, entry.letters)) continue;
        int first = -1;
        // Returns at once, since no later entry can have the same letters. A first square outside
        // the grid fails in IsRampSquare.
        return MatchRampPattern(x - entry.dx, y - entry.dy, first) && first == entry.pattern;
    }
    return false;
}

// Tries the squares that share the corner, in the order (x, y), (x - 1, y), (x, y - 1), (x - 1, y
// - 1), and gives the first ramp square. validOnly leaves out blocked squares; it does not ask
// IsRampSquareValid. The outputs are written only on true.
bool TerrainRamps::FindRampSquareAtCorner(const std::int32_t x, const std::int32_t y, const bool validOnly,
                                          std::int32_t& squareX, std::int32_t& squareY) const {
    for (int k = 0; k < 4; ++k) {
        const std::int32_t sx = x - kCornerX[k];
        const std::int32_t sy = y - kCornerY[k];
        if (!IsRampSquare(sx, sy) || (validOnly && IsRampSquareBlocked(sx, sy))) continue;
        squareX = sx;
        squareY = sy;
        return true;
    }
    return false;
}

// Tells the shape of an S corner from the letters around it: 0 for one high and three low
// diagonals, 1 for one low and three high, 2 for two opposite lows and two highs, -1 for anything
// else or where the grid ends.
int TerrainRamps::GetRampShape(const std::int32_t x, const std::int32_t y) const {
    const auto letter = [this, x, y](const std::int32_t dx, const std::int32_t dy) {
        // '\0' stands for a point off the grid; GetCornerLetter does not return it.
        return grid_.GetCellAt(x + dx, y + dy) != nullptr ? GetCornerLetter(x + dx, y + dy) : '\0';
    };
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            if (letter(dx, dy) == '\0') return -1;
        }
    }
    constexpr std::int32_t kDiagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int lows = 0;
    int highs = 0;
    int lastLow = -1;
    int lastHigh = -1;
    for (int i = 0; i < 4; ++i) {
        const char c = letter(kDiagonals[i][0], kDiagonals[i][1]);
        if (c == 'L') {
            ++lows;
            lastLow = i;
        } else if (c == 'H') {
            ++highs;
            lastHigh = i;
        }
    }
    if (lows == 1 && highs == 3) {
        // With the one low at (-1, -1), the points (-1, 0) and (0, -1) beside it must be R, and
        // (1, 0) and (0, 1) on the far side H.
        const std::int32_t dx = kDiagonals[lastLow][0];
        const std::int32_t dy = kDiagonals[lastLow][1];
        if (letter(dx, 0) != 'R' || letter(0, dy) != 'R' || letter(-dx, 0) != 'H') return -1;
        return letter(0, -dy) == 'H' ? 1 : -1;
    }
    if (lows == 2 && highs == 2) {
        const std::int32_t dx = kDiagonals[lastLow][0];
        const std::int32_t dy = kDiagonals[lastLow][1];
        // lastLow is the second low found; the first must lie straight across, and the four points
        // between the diagonals must all be R.
        const bool opposite = letter(-dx, -dy) == 'L';
        const bool edges =
            letter(-1, 0) == 'R' && letter(1, 0) == 'R' && letter(0, -1) == 'R' && letter(0, 1) == 'R';
        return opposite && edges ? 2 : -1;
    }
    if (lows == 3 && highs == 1) {
        // The mirror of the first case: R beside the one high, L on the far side.
        const std::int32_t dx = kDiagonals[lastHigh][0];
        const std::int32_t dy = kDiagonals[lastHigh][1];
        if (letter(dx, 0) != 'R' || letter(0, dy) != 'R' || letter(-dx, 0) != 'L') return -1;
        return letter(0, -dy) == 'L' ? 0 : -1;
    }
    return -1;
}

// The lift of a corner above its own level. An R corner has the lower level of its ramp, so half a
// level puts it midway between foot and top. An H corner already stands on the upper level and
// adds a full one only if countTop asks for it. An S corner without a known shape is not lifted.
float TerrainRamps::GetRampHeightOffset(const std::int32_t x, const std::int32_t y,
                                        const bool countTop) const {
    switch (GetCornerLetter(x, y)) {
        case 'H':
            return countTop ? kLevel : 0.0f;
        case 'R':
            return kLevel * 0.5f;
        case 'S':
            switch (GetRampShape(x, y)) {
                case 0:
                    return kLevel * names::kRampShapeFraction0;
                case 1:
                    return kLevel * names::kRampShapeFraction1;
                case 2:
                    return kLevel * 0.5f;
                default:
                    return 0.0f;
            }
        default:
            return 0.0f;
    }
}

// The cliff type of the highest corner in this ramp square and the ramp squares at its four sides.
// The neighbours are needed because a first square like "LRAA" has low corners only; its top, and
// the cliff type that goes with it, is in the next square.
int TerrainRamps::GetRampCliffType(const std::int32_t x, const std::int32_t y) const {
    if (!IsRampSquare(x, y) || IsRampSquareBlocked(x, y)) return kNoCliff;
    constexpr std::int32_t kAround[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int best = -1;
    int type = kNoCliff;
    for (const auto& offset : kAround) {
        const std::int32_t sx = x + offset[0];
        const std::int32_t sy = y + offset[1];
        if (!IsRampSquare(sx, sy)) continue;
        for (int k = 0; k < 4; ++k) {
            const TerrainCell& cell = *grid_.GetCellAt(sx + kCornerX[k], sy + kCornerY[k]);
            // Strictly higher, so on equal levels the corner found first wins, and the square
            // itself is searched before its neighbours.
            if (cell.Level() > best) {
                best = cell.Level();
                type = cell.CliffIndex();
            }
        }
    }
    return type;
}

// Adds the piece for a ramp's first square; the other squares of the block match no pattern and
// add nothing. Without a cliff type or a model that loads, the list stays as it was.
void Terrain::AddRampPiece(const std::int32_t x, const std::int32_t y, std::vector<TerrainPiece>& pieces) {
    const TerrainRamps ramps = Ramps();
    int pattern = 0;
    if (ramps.IsRampSquareBlocked(x, y) || !ramps.MatchRampPattern(x, y, pattern)) return;
    char letters[4];
    ramps.GetSquareLetters(x, y, letters);
    // Model names have no R: the slope corner is written as L, so "LRAA" asks for the "LLAA"
    // model.
    for (char& c : letters) {
        if (c == 'R') c = 'L';
    }
    int cliff = ramps.GetRampCliffType(x, y);
    // Falls back to the first cliff type of the list when the corners name none.
    if (cliff == kNoCliff) cliff = 0;
    const TerrainCliffType* const type = cliffs_.At(cliff);
    if (type == nullptr) return;
    char prefix[260] = "";
    if (const CliffDataTable* const table = GetCliffDataTable()) table->GetModelPath1(type->code, prefix, sizeof prefix);
    char name[300];
    std::snprintf(name, sizeof name, names::kCliffModelFormat, prefix, letters[0], letters[1], letters[2],
                  letters[3], 0, names::kModelExtension);
    TerrainPiece piece;
    if (!LoadPieceModel(name, piece.meshes)) return;
    const RampPattern& p = kRampPatterns[pattern];
    piece.kind = TerrainPiece::kRamp;
    // PlaceRampPiece matches the pattern again from col0 and row0, so these must be set before it
    // is called.
    piece.col0 = x;
    piece.row0 = y;
    piece.col1 = x + p.extentX;
    piece.row1 = y + p.extentY;
    PlaceRampPiece(piece, true);
    const TextureRef texture = cliffs_.Texture(cliff);
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (TerrainModelLayer& layer : mesh.layers) {
            // Only layers marked for the cliff texture are changed; the others keep the one from
            // the model.
            if (layer.replaceableId == kCliffTextureId) layer.texture = texture;
        }
    }
    pieces.push_back(std::move(piece));
}

// Puts a piece where its square and levels say, and can be called again for a piece already
// placed. If the square no longer matches a pattern, the piece is left untouched.
void Terrain::PlaceRampPiece(TerrainPiece& piece, const bool withNormals) {
    int pattern = 0;
    if (!Ramps().MatchRampPattern(piece.col0, piece.row0, pattern)) return;
    int lowest = 0;
    int highest = 0;
    GetSquareLevelRange(piece.col0, piece.row0, lowest, highest);
    // Starts again from the model's own positions; otherwise a second placing would transform
    // points that are already in the world.
    for (TerrainModelMesh& mesh : piece.meshes) mesh.positions = mesh.modelPositions;
    const TerrainCell& first = *grid_.GetCellAt(piece.col0, piece.row0);
    const RampPattern& p = kRampPatterns[pattern];
    // The height comes from the square's lowest level: at level 2 the model stands at 2 * kLevel +
    // kLayerBase.
    const Vector3 position{first.WorldX() + p.anchorX * names::kTerrainCellSize,
                           first.WorldY() + p.anchorY * names::kTerrainCellSize,
                           static_cast<float>(lowest) * kLevel + names::kLayerBase};
    TransformPiece(piece, position, names::kPieceAngle, withNormals);
    FitPieceToGround(piece, true);
}

// Takes the ramp flag from corners that touch no ramp square. Blocked squares still count as ramp
// squares here and keep their corners.
void Terrain::DropInvalidRampCorners(const std::vector<TerrainChunk*>& chunks,
                                     TerrainUndoAction* const action) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        // Inclusive ends, because this walks points and not squares.
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            for (std::int32_t y = range.row0; y <= range.row1; ++y) {
                const TerrainCell& cell = *grid_.GetCellAt(x, y);
                std::int32_t sx = 0;
                std::int32_t sy = 0;
                if (!cell.Has(kCellRamp) || Ramps().FindRampSquareAtCorner(x, y, false, sx, sy)) continue;
                // The cell is read only here: the change is made on a copy and goes in through
                // WritePoint together with the undo action.
                TerrainCell record = cell;
                record.SetFlag(kCellRamp, false);
                WritePoint(record, action);
            }
        }
    }
}

// Sets the ramp flag on all four corners of each ramp square that belongs to no ramp block. It
// only adds flags, and corners that have one are not written again. Blocked squares fit no block
// either, so they are completed too.
void Terrain::CompleteRampCorners(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* const action) {
    const TerrainRamps ramps = Ramps();
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        // Exclusive ends, because this walks squares, and a square's corners reach one point
        // further.
        for (std::int32_t x = range.col0; x < range.col1; ++x) {
            for (std::int32_t y = range.row0; y < range.row1; ++y) {
                if (!ramps.IsRampSquare(x, y) || ramps.IsRampSquareValid(x, y)) continue;
                for (int k = 0; k < 4; ++k) {
                    const TerrainCell& cell = *grid_.GetCellAt(x + kCornerX[k], y + kCornerY[k]);
                    if (cell.Has(kCellRamp)) continue;
                    TerrainCell record = cell;
                    record.SetFlag(kCellRamp, true);
                    WritePoint(record, action);
                }
            }
        }
    }
}

// Changes nothing. False at the first ramp square that is neither blocked nor part of a ramp
// block; blocked squares are passed over, and an empty list of chunks gives true.
bool Terrain::AllRampsValid(const std::vector<TerrainChunk*>& chunks) const {
    const TerrainRamps ramps = Ramps();
    for (const TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        for (std::int32_t x = range.col0; x < range.col1; ++x) {
            for (std::int32_t y = range.row0; y < range.row1; ++y) {
                if (ramps.IsRampSquare(x, y) && !ramps.IsRampSquareBlocked(x, y) &&
                    !ramps.IsRampSquareValid(x, y))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace tessera
