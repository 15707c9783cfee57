// The visibility shading of the ground: one level per cell (0 plain .. 255 masked) that moves
// gradually toward what the game's visibility source asks for (in view, fogged, never seen), the
// colour ramps that turn levels into tints, and the 4 x 4 texels per cell that the shadow map
// combines with its shadows.
//
// The shading is the local player's view: nothing the simulation reads may depend on it.

#include <algorithm>
#include <array>

#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "pathing/cell_index.h"
#include "platform/objects/clock.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_shading.h"
#include "world/view/visibility_source.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// These three values serve twice: as the codes in kModeCodes and as what GetShadingClassAt
// returns, so callers and tests see the numbers 4, 2 and 1.
constexpr int kClassInView = 4;
constexpr int kClassFogged = 2;
constexpr int kClassMasked = 1;
// The wanted state of a cell by the source's mode (mask + 2 x fog): seen now, explored before,
// never explored. With the mask on, ground no player of the mask has explored is masked; with fog
// on, ground out of view is fogged.
constexpr int kModeCodes[4][3] = {{4, 4, 4}, {4, 4, 1}, {4, 2, 2}, {4, 2, 1}};
// Players beyond the twelve always count as seeing and having explored.
constexpr std::uint16_t kAlwaysSet = 0xF000;

int LevelOfCode(const int code) {
    switch (code) {
        case kClassInView:
            return names::kShadingLevelInView;
        case kClassFogged:
            return names::kShadingLevelFogged;
        default:
            return names::kShadingLevelMasked;
    }
}

// The cuts lie about halfway between the levels 0, 128 and 255, so a cell still moving is classed
// by the state it is nearest to. On its way from 255 down to 0 it reads masked until 193, fogged
// from 192 to 64, and in view from 63.
int ClassOfLevel(const int level) {
    if (level < 64) return kClassInView;
    return level <= 192 ? kClassFogged : kClassMasked;
}

// Grows into to the bounding box of both. An empty into is replaced outright, because taking the
// minimum with an empty rectangle's own coordinates could stretch the box to wherever those happen
// to lie.
void Unite(TexelRect& into, const TexelRect& rect) {
    if (into.IsEmpty()) {
        into = rect;
        return;
    }
    into.row0 = std::min(into.row0, rect.row0);
    into.col0 = std::min(into.col0, rect.col0);
    into.row1 = std::max(into.row1, rect.row1);
    into.col1 = std::max(into.col1, rect.col1);
}

// Each ramp's three colours: level 0, level 128 and level 255.
using RampEnds = std::array<std::array<std::uint32_t, 3>, 4>;

// The last ramp set worked out on this thread, with ends as its key. built tells a set that was
// never filled from one whose ends are all zero.
struct LastBuiltRamps {
    bool built = false;
    RampEnds ends{};
    std::array<std::array<std::uint32_t, 256>, 4> ramps{};
    std::array<std::array<std::uint16_t, 256>, 4> ramps16{};
};

// Per thread, so terrains made on different threads never share a set being written.
LastBuiltRamps& LastRamps() {
    thread_local LastBuiltRamps last;
    return last;
}

}  // namespace

// --- The shading part ----------------------------------------------------------------------------------

void TerrainShading::Init() {
    clock_ = 0.0f;
    BuildRamps();
}

void TerrainShading::BuildRamps() {
    std::uint32_t colours[10];
    for (int i = 0; i < 10; ++i)
        colours[i] = GetGameConstColor(names::kShadingSection, names::kShadingColourKeys[i]);
    // Ramps 0 and 1 finish in endA, ramps 2 and 3 in endB; the alternative ends swap both at once.
    // The terrain's colour query reads ramps 2 and 3.
    const std::uint32_t endA = altRampEnds_ ? colours[8] : colours[6];
    const std::uint32_t endB = altRampEnds_ ? colours[9] : colours[7];
    const RampEnds ends = {{{0x00000000u, colours[0], endA},
                            {colours[1], colours[2], endA},
                            {0xFFFFFFFFu, colours[3], endB},
                            {colours[4], colours[5], endB}}};
    // Every terrain made from the same constants builds the same ramps, and working each entry out
    // was most of a new terrain's making: the set built last is copied when its ends are the same.
    LastBuiltRamps& last = LastRamps();
    if (!last.built || last.ends != ends) {
        for (std::size_t r = 0; r < 4; ++r) {
            // Level 128 is given to both halves with the same colour, so the two fills join
            // without a jump. The 32-bit and 16-bit forms are filled together, which lets one
            // cached set serve terrains of either width.
            FillColorRamp32(last.ramps[r].data(), 0, ends[r][0], 128, ends[r][1]);
            FillColorRamp32(last.ramps[r].data(), 128, ends[r][1], 255, ends[r][2]);
            FillColorRamp16(last.ramps16[r].data(), 0, ends[r][0], 128, ends[r][1]);
            FillColorRamp16(last.ramps16[r].data(), 128, ends[r][1], 255, ends[r][2]);
        }
        last.ends = ends;
        last.built = true;
    }
    ramps_ = last.ramps;
    ramps16_ = last.ramps16;
    // The timing is read on each call, even when the ramps were copied, since it is no part of the
    // cache key. The duration has its own key in 16-bit mode. A duration of zero or less becomes
    // 1, which keeps the division below defined. Rate 255 with duration 2 gives 127.5 levels per
    // unit of the clock.
    const float duration = GetGameConstFloat(
        names::kShadingSection, sixteenBit_ ? names::kShadingDuration16Key : names::kShadingDurationKey);
    duration_ = duration > 0.0f ? duration : 1.0f;
    rate_ = GetGameConstFloat(names::kShadingSection, names::kShadingRateKey) / duration_;
}

std::uint32_t TerrainShading::RampEntry(const int ramp, const int level) const {
    const auto r = static_cast<std::size_t>(std::clamp(ramp, 0, 3));
    const auto l = static_cast<std::size_t>(std::clamp(level, 0, 255));
    if (!sixteenBit_) return ramps_[r][l];
    // ARGB 4444 widened: each nibble repeated.
    const std::uint16_t packed = ramps16_[r][l];
    // Multiplying a nibble by 17 repeats it in both halves of a byte: 8 becomes 136 (0x88) and 15
    // becomes 255. So 0xF888 widens to 0xFF888888.
    std::uint32_t out = 0;
    for (int n = 0; n < 4; ++n)
        out |= static_cast<std::uint32_t>(((packed >> (4 * n)) & 0xF) * 17) << (8 * n);
    return out;
}

// Gives the packed entry whichever width is switched on, as both forms are kept filled. Ramp and
// level are clamped as in RampEntry.
std::uint16_t TerrainShading::RampEntry16(const int ramp, const int level) const {
    return ramps16_[static_cast<std::size_t>(std::clamp(ramp, 0, 3))][static_cast<std::size_t>(std::clamp(level, 0, 255))];
}

// Level and target start equal, so nothing moves until a target is asked for. assign also
// overwrites old contents, so a second call starts the shading afresh.
void TerrainShading::Alloc(const std::size_t cells, const bool editor) {
    const std::uint8_t start = editor ? 0 : 255;
    target_.assign(cells, start);
    current_.assign(cells, start);
}

// Leaves both arrays empty, after which Sized fails for a grid that has cells and the terrain's
// update leaves the levels alone.
void TerrainShading::Clear() {
    target_.clear();
    current_.clear();
}

bool TerrainShading::SetAltRampEnds(const bool on) {
    if (altRampEnds_ == on) return false;
    // The flag has to change before BuildRamps runs, because BuildRamps picks the end colours by
    // it.
    altRampEnds_ = on;
    BuildRamps();
    return true;
}

bool TerrainShading::Set16Bit(const bool on) {
    if (sixteenBit_ == on) return false;
    // BuildRamps reads this flag to choose the duration key, so the switch changes the speed of
    // the move as well as the form RampEntry reads.
    sixteenBit_ = on;
    BuildRamps();
    return true;
}

// col and row must not be negative: only the upper bounds are tested here. A source without its
// arrays, a cell beyond the source's size, or a row shift outside 0..16 gives the plain level, not
// the masked one.
int TerrainShading::TargetOfCell(const std::int32_t col, const std::int32_t row, const bool enabled) const {
    const VisibilitySource* const source = source_;
    if (source == nullptr || !enabled || source->visible == nullptr || source->explored == nullptr ||
        col >= source->width || row >= source->height || source->rowShift < 0 || source->rowShift > 16) {
        return LevelOfCode(kClassInView);
    }
    // A source row takes 1 << rowShift entries, which may be more than its width. With a shift of
    // 6, column 3 of row 2 is entry 3 + 128 = 131.
    const std::size_t index =
        static_cast<std::size_t>(col) + (static_cast<std::size_t>(row) << source->rowShift);
    const int mode = (source->maskEnabled != 0 ? 1 : 0) + (source->fogEnabled != 0 ? 2 : 0);
    const std::uint16_t mask = source->playerMask;
    // One player of the mask is enough. An empty mask matches nothing, not even the bits that are
    // always set, so the cell then counts as never explored.
    const bool visible = ((source->visible[index] | kAlwaysSet) & mask) != 0;
    const bool explored = ((source->explored[index] | kAlwaysSet) & mask) != 0;
    // Being seen now outranks having been explored. With mask and fog both on (mode 3), an
    // explored cell out of view takes code 2 and so level 128.
    return LevelOfCode(kModeCodes[mode][visible ? 0 : explored ? 1 : 2]);
}

bool TerrainShading::Advance(const float elapsed, const std::uint32_t nowMs) {
    bool due = false;
    // The unsigned difference stays right when the millisecond clock wraps round to zero. This
    // time only paces the marking; the levels themselves move by clock_, which grows by the
    // elapsed time passed in.
    if (source_ == nullptr && nowMs - lastTargetMarking_ > names::kShadingRefreshInterval) {
        lastTargetMarking_ = nowMs;
        due = true;
    }
    clock_ += elapsed;
    return due;
}

// Each caller keeps its own lastMove, so a chunk that was not stepped for a while catches up in
// one larger step. The cap of 255 is the whole range of a level. Half a second at rate 255 is
// 127.5, cut to 127, and the fraction is dropped because the full clock is noted.
int TerrainShading::StepSince(float& lastMove) const {
    // However little time passed, every level moves at least one step.
    int step = std::min(CellTowardZero((clock_ - lastMove) * rate_), 255);
    // Also covers a negative result, from a lastMove that lies ahead of the clock.
    if (step <= 0) step = 1;
    lastMove = clock_;
    return step;
}

// The sums are done in int, since 250 + 10 would wrap in a byte. The target bounds the move, so
// there is no overshoot: from 120 toward 128 by 20 ends at 128. The index is not checked; callers
// test Sized first.
void TerrainShading::MoveLevel(const std::size_t cell, const int step) {
    const int current = current_[cell];
    const int target = target_[cell];
    current_[cell] =
        static_cast<std::uint8_t>(current < target ? std::min(current + step, target) : std::max(current - step, target));
}

// --- The terrain's side: which cells are stepped, and the queries by world point -------------------

void Terrain::InitShading() {
    shading_.Init();
}

void Terrain::BuildShadingRamps() {
    shading_.BuildRamps();
}

void Terrain::AllocShadingMaps() {
    // There is one level per cell, width x height, while the grid's own array holds width + 1
    // points in a row. The two must not share an index.
    shading_.Alloc(static_cast<std::size_t>(grid_.Width()) * static_cast<std::size_t>(grid_.Height()), GetEditorModeFlag() != 0);
    MarkAllShadingTargetsStale();
}

// Only sets flags. UpdateShading asks for the new targets when a chunk is next among those around
// the view, so distant chunks cost nothing until then.
void Terrain::MarkAllShadingTargetsStale() {
    for (TerrainChunk& chunk : grid_.Chunks()) chunk.shadingTargetsStale = true;
}

// The pointer is kept, not the data, so the source must stay alive until another or null is set.
// Cells keep their old targets until their chunk is refreshed.
void Terrain::SetVisibilitySource(const VisibilitySource* const source) {
    shading_.SetSource(source);
    MarkAllShadingTargetsStale();
}

int Terrain::ShadingTargetOfCell(const std::int32_t col, const std::int32_t row) const {
    return shading_.TargetOfCell(col, row, IsShadingEnabled());
}

// The order matters: stale targets are asked again before the levels move, so a change takes
// effect in the same frame, and the shadow textures come last because their texels are made from
// the moved levels. shadingChunks_ is rebuilt here and stays in use by UpdateShadowTextures and
// BuildShadingTexels.
void Terrain::UpdateShading(const float elapsed) {
    if (shading_.Advance(elapsed, platform::objects::GetClockMs())) MarkAllShadingTargetsStale();

    // The chunks around the view.
    shadingChunks_.clear();
    if (!drawing_.visibleChunks.empty()) {
        std::int32_t c0 = drawing_.visibleChunks.front()->column;
        std::int32_t c1 = c0;
        std::int32_t r0 = drawing_.visibleChunks.front()->row;
        std::int32_t r1 = r0;
        for (const TerrainChunk* const chunk : drawing_.visibleChunks) {
            c0 = std::min(c0, chunk->column);
            c1 = std::max(c1, chunk->column);
            r0 = std::min(r0, chunk->row);
            r1 = std::max(r1, chunk->row);
        }
        // The bounding box of the visible chunks grows by one chunk on each side and is cut at the
        // grid's edge: visible columns 2..3 of a grid with 4 give 1..3. Chunks inside the box are
        // taken even if they are not visible themselves.
        c0 = std::max(c0 - 1, 0);
        r0 = std::max(r0 - 1, 0);
        c1 = std::min(c1 + 1, grid_.ChunkColumns() - 1);
        r1 = std::min(r1 + 1, grid_.ChunkRows() - 1);
        for (std::int32_t r = r0; r <= r1; ++r) {
            for (std::int32_t c = c0; c <= c1; ++c)
                shadingChunks_.push_back(
                    &grid_.Chunks()[static_cast<std::size_t>(c + r * grid_.ChunkColumns())]);
        }
    }

    const bool sized = shading_.Sized(static_cast<std::size_t>(grid_.Width()) * static_cast<std::size_t>(grid_.Height()));
    for (TerrainChunk* const chunk : shadingChunks_) {
        // When the maps do not match the grid the flag is left set, so the targets are still asked
        // for once the maps have the right size.
        if (!chunk->shadingTargetsStale || !sized) continue;
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        for (std::int32_t row = range.row0; row < range.row1; ++row) {
            for (std::int32_t col = range.col0; col < range.col1; ++col) {
                shading_.SetTarget(static_cast<std::size_t>(col + row * grid_.Width()), ShadingTargetOfCell(col, row));
            }
        }
        chunk->shadingTargetsStale = false;
    }

    for (TerrainChunk* const chunk : shadingChunks_) {
        chunk->state |= kChunkShadingStale;
        // Called even when the maps are not sized, so the chunk's time keeps up and the first real
        // step does not cover the whole wait.
        const int step = shading_.StepSince(chunk->shadingTime);
        if (sized) {
            const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
            for (std::int32_t row = range.row0; row < range.row1; ++row) {
                for (std::int32_t col = range.col0; col < range.col1; ++col)
                    shading_.MoveLevel(static_cast<std::size_t>(col + row * grid_.Width()), step);
            }
        }
        // Grid points on a chunk's border average cells from both sides, so levels moved here
        // change the neighbours' texels too. A neighbour outside shadingChunks_ keeps the flag
        // until it is in the list and rebuilt.
        for (std::int32_t dr = -1; dr <= 1; ++dr) {
            for (std::int32_t dc = -1; dc <= 1; ++dc) {
                const std::int32_t c = chunk->column + dc;
                const std::int32_t r = chunk->row + dr;
                if (c < 0 || r < 0 || c >= grid_.ChunkColumns() || r >= grid_.ChunkRows()) continue;
                grid_.Chunks()[static_cast<std::size_t>(c + r * grid_.ChunkColumns())].state |=
                    kChunkShadingStale;
            }
        }
    }

    for (TerrainChunk* const chunk : shadingChunks_) {
        if ((chunk->state & kChunkVisible) != 0) water_.UpdateShoreModelFog(*chunk);
    }
    decals_.RefreshDecalColors();
    UpdateShadowTextures();
}

// --- Queries -----------------------------------------------------------------------------------------

int Terrain::GetShadingLevelAt(const Vector3& point, bool* const usesShadowPalette) const {
    if (usesShadowPalette != nullptr) *usesShadowPalette = false;
    // Taking off half a cell turns the nearest grid point into the low corner of the cell that
    // holds the point: 0.9 of a cell past a corner becomes 0.4, still nearest to that corner.
    const std::int32_t index =
        grid_.GetNearestCellIndex({point.x - kCell / 2.0f, point.y - kCell / 2.0f, 0.0f});
    if (index < 0) return 255;
    // The index counts grid points, width + 1 in a row. On a grid 32 wide, 335 is column 5 of row
    // 10, whose level sits at 5 + 10 * 32 = 325. The last column and row are points without a cell
    // and read masked.
    const std::int32_t col = index % (grid_.Width() + 1);
    const std::int32_t row = index / (grid_.Width() + 1);
    if (col >= grid_.Width() || row >= grid_.Height()) return 255;
    // Above 63 means that bit 0x40 or 0x80 of the low flag byte is set.
    const bool palette = shading_.ShadowPalette() && (grid_.Cells()[static_cast<std::size_t>(index)].flags & 0xFF) > 63;
    if (usesShadowPalette != nullptr) *usesShadowPalette = palette;
    // Stands after the bounds tests, so a point off the map reads 255 even with shading off, while
    // ground on it reads plain unless the shadow palette applies.
    if (!IsShadingEnabled() && !palette) return 0;
    const auto i = static_cast<std::size_t>(col + row * grid_.Width());
    const std::vector<std::uint8_t>& levels = shading_.Current();
    return i < levels.size() ? levels[i] : 255;
}

int Terrain::GetShadingClassAt(const Vector3& point) const {
    return ClassOfLevel(GetShadingLevelAt(point, nullptr));
}

std::uint32_t Terrain::GetShadingColorAt(const Vector3& point) const {
    bool palette = false;
    const int level = GetShadingLevelAt(point, &palette);
    return shading_.RampEntry(palette ? 3 : 2, level);
}

int Terrain::IsAreaMasked(const WorldRect& area) const {
    // An empty grid has to leave here: std::clamp below would get an upper bound of -1 under its
    // lower bound of 0, which is undefined.
    if (!IsShadingEnabled() || grid_.Width() == 0 || grid_.Height() == 0) return 0;
    const auto column = [this](const float x) {
        return std::clamp(CellTowardZero((x - grid_.Bounds().minX) / kCell), 0, grid_.Width() - 1);
    };
    const auto row = [this](const float y) {
        return std::clamp(CellTowardZero((y - grid_.Bounds().minY) / kCell), 0, grid_.Height() - 1);
    };
    const std::int32_t c0 = column(area.minX);
    const std::int32_t c1 = column(area.maxX);
    // Both ends are included, and parts beyond the map fall on the edge cells. If the first row
    // comes after the last, no cell is looked at and the answer is 1.
    for (std::int32_t r = row(area.minY); r <= row(area.maxY); ++r) {
        for (std::int32_t c = c0; c <= c1; ++c) {
            const auto i = static_cast<std::size_t>(c + r * grid_.Width());
            // Only a full 255 counts, so a single step toward plain in one cell makes the whole
            // area unmasked.
            if (i >= shading_.Current().size() || shading_.Current()[i] != 255) return 0;
        }
    }
    return 1;
}

// Fogged ground counts as hidden as well as masked ground, and so does a point outside the grid.
int Terrain::IsGridPointHidden(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = grid_.GetCellAt(col, row);
    if (cell == nullptr) return 1;
    return GetShadingClassAt({cell->WorldX(), cell->WorldY(), cell->Height()}) != kClassInView ? 1 : 0;
}

// --- Texels ------------------------------------------------------------------------------------------

void Terrain::BuildShadingTexels() {
    // UpdateShadowTextures must have set this window and sized shadingTexels_ to it, because the
    // writes below index by the window's width.
    const TexelRect& window = combinedArea_;
    if (window.IsEmpty() || !shading_.Sized(static_cast<std::size_t>(grid_.Width()) * static_cast<std::size_t>(grid_.Height())))
        return;
    const std::vector<std::uint8_t>& levels = shading_.Current();
    // Clamping repeats the edge cells outward, so the grid point at the map's corner averages its
    // one cell four times.
    const auto level = [this, &levels](const std::int32_t col, const std::int32_t row) {
        const std::int32_t c = std::clamp(col, 0, grid_.Width() - 1);
        const std::int32_t r = std::clamp(row, 0, grid_.Height() - 1);
        return static_cast<int>(levels[static_cast<std::size_t>(c + r * grid_.Width())]);
    };
    for (TerrainChunk* const chunk : shadingChunks_) {
        if ((chunk->state & kChunkShadingStale) == 0) continue;
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        // The grid points' values: the mean of the four cells around each.
        int values[names::kChunkCells + 1][names::kChunkCells + 1];
        for (std::int32_t gy = 0; gy <= range.row1 - range.row0; ++gy) {
            for (std::int32_t gx = 0; gx <= range.col1 - range.col0; ++gx) {
                const std::int32_t x = range.col0 + gx;
                const std::int32_t y = range.row0 + gy;
                values[gy][gx] = (level(x - 1, y - 1) + level(x, y - 1) + level(x - 1, y) + level(x, y)) >> 2;
            }
        }
        for (std::int32_t cy = range.row0; cy < range.row1; ++cy) {
            for (std::int32_t cx = range.col0; cx < range.col1; ++cx) {
                const int v00 = values[cy - range.row0][cx - range.col0];
                const int v10 = values[cy - range.row0][cx - range.col0 + 1];
                const int v01 = values[cy - range.row0 + 1][cx - range.col0];
                const int v11 = values[cy - range.row0 + 1][cx - range.col0 + 1];
                // 8.8 fixed point, a quarter of the difference per texel.
                int left = v00 * 256;
                int right = v10 * 256;
                // left and right run down the cell's two sides, and step crosses between them on
                // each texel row. From 63 to 0 the step is -4032, so the third texel holds 16128 -
                // 8064 = 8064, which is 31 after the shift. The far grid point is not reached; it
                // is the next cell's first texel.
                const int leftStep = (v01 - v00) * 256 / 4;
                const int rightStep = (v11 - v10) * 256 / 4;
                for (int j = 0; j < 4; ++j) {
                    const std::int32_t texelRow = cy * 4 + j - window.row0;
                    int value = left;
                    const int step = (right - left) / 4;
                    for (int i = 0; i < 4; ++i) {
                        const std::int32_t texelCol = cx * 4 + i - window.col0;
                        if (texelRow >= 0 && texelRow < window.Height() && texelCol >= 0 &&
                            texelCol < window.Width()) {
                            shadingTexels_[static_cast<std::size_t>(texelCol + texelRow * window.Width())] =
                                static_cast<std::uint8_t>(value >> 8);
                        }
                        value += step;
                    }
                    left += leftStep;
                    right += rightStep;
                }
            }
        }
        chunk->state &= static_cast<std::uint8_t>(~kChunkShadingStale);
    }
}

void Terrain::UpdateShadowTextures() {
    combinedArea_ = TexelRect{};
    dirtyArea_ = TexelRect{};
    for (TerrainChunk* const chunk : shadingChunks_) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        const TexelRect texels{4 * range.row0, 4 * range.col0, 4 * range.row1, 4 * range.col1};
        Unite(combinedArea_, texels);
        // Read before BuildShadingTexels clears the shading flag; afterwards the chunks rebuilt in
        // this call would be missing from the dirty area. The shadow flag is cleared here instead.
        if ((chunk->state & (kChunkShadowStale | kChunkShadingStale)) != 0) {
            Unite(dirtyArea_, texels);
            chunk->state &= static_cast<std::uint8_t>(~kChunkShadowStale);
        }
    }
    if (combinedArea_.IsEmpty()) return;
    // resize keeps old values at their old positions, which mean other cells once the window
    // moves. UpdateShading marks each listed chunk stale before calling, so that the texels are
    // written again.
    shadingTexels_.resize(static_cast<std::size_t>(combinedArea_.Width()) *
                          static_cast<std::size_t>(combinedArea_.Height()));
    BuildShadingTexels();
    shadows_.CombineShadowTexels();
}

}  // namespace tessera
