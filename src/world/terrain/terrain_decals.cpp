// Ground decals: records by index in one array, their grids that follow the ground, their
// textures shared through a cache by path, visibility against the view, and drawing by kind.

#include <algorithm>
#include <string>

#include "base/editor_mode.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/render_device.h"
#include "gfx/textures.h"
#include "gfx/textures_by_name.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"

namespace tessera {

namespace names = world_names;

namespace {

// Lays textures over the terrain as small vertex grids and draws them one kind at a time. Changes
// of size, offset, position or flat height set a dirty bit; the visibility pass rebuilds dirty
// decals that are shown, tests their boxes against the view, and the draw pass picks the visible
// ones. An index is a handle: a removed record stays in the array for reuse, so other decals keep
// theirs. The terrain chunks need their visible bits for the frame before the visibility pass
// runs, and that pass comes before drawing.
constexpr float kCell = names::kTerrainCellSize;
constexpr int kDecalVertexMode = 0;
constexpr int kDecalVertexLayout = 3;
// Filtered, one level, clamped at the edges: the grid overhangs the decal's rectangle by up to
// two cells, and a repeating texture would show slivers of its far side there.
constexpr std::uint32_t kDecalTextureFlags = 0x1;

// Each byte is scaled as if 255 meant one, rounding down: 0x80 times 0x80 is 16384 / 255 = 64, so
// 0x40. White leaves the other colour unchanged.
std::uint32_t MultiplyColours(const std::uint32_t a, const std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((a >> shift) & 0xFF) * ((b >> shift) & 0xFF)) / 255) << shift;
    return out;
}

// Columns and rows of a decal's grid: one more cell than the size covers and one for the
// remainder, kept small enough for 16-bit indices.
std::int32_t GridCells(const float size) {
    // The grid starts on a grid point, not at the rectangle's edge, so the size alone is not
    // enough. With 128-unit cells a decal 256 wide gets 2 + 2 = 4 cells: starting 100 units into a
    // cell it ends at 356, within the 512 covered. A negative size counts as zero.
    const auto cells = static_cast<std::int32_t>(std::max(size, 0.0f) / kCell);
    // The cap applies before the two extra cells, so a side has at most kDecalMaxCells + 3
    // vertices. That squared must not pass 65536, which allows a cap of 253 at most, or the 16-bit
    // indices would wrap.
    return std::min(cells, names::kDecalMaxCells) + 2;
}

}  // namespace

// Fills the first free record, or a new one at the end, and sets the in-use bit last. When the
// texture does not load, the record therefore stays free and the next call takes the same index.
std::int32_t TerrainDecals::AddDecal(const char* const texture, const float width, const float height,
                                     const float offsetX, const float offsetY, const Vector3& position,
                                     const int kind) {
    std::size_t index = 0;
    while (index < decals_.size() && decals_[index].Has(kDecalInUse)) ++index;
    if (index == decals_.size()) decals_.emplace_back();
    GroundDecal& decal = decals_[index];
    decal.width = width;
    decal.height = height;
    decal.offsetX = offsetX;
    decal.offsetY = offsetY;
    // The kind indexes the lift and blend tables, so it is clamped here and in SetDecalKind. It
    // has to be set before SetDecalTexture, which picks the folder by it.
    decal.kind = std::clamp(kind, 0, kDecalKinds - 1);
    decal.colour = 0xFFFFFFFFu;
    decal.texture = nullptr;
    // Assigned, not added, so that flat, lit or other bits of the record's former decal do not
    // carry over.
    decal.flags = kDecalShown;
    const auto i = static_cast<std::int32_t>(index);
    if (SetDecalTexture(i, texture) == nullptr) return -1;
    SetDecalSize(i, width, height);
    decal.position = position;
    decal.flags |= kDecalInUse;
    return i;
}

// The record and its grid stay in place. The cache holds its own reference to the texture, so
// adding the same decal later needs no new load.
void TerrainDecals::RemoveDecal(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    decal.texture = nullptr;
    decal.Set(kDecalInUse, false);
}

// The copy shares the texture but gets its own grid, laid out by SetDecalSize and filled at the
// next build.
std::int32_t TerrainDecals::CopyDecal(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return -1;
    // The source's record is passed over even when it is free, or the copy would be written onto
    // itself.
    std::size_t copy = 0;
    while (copy < decals_.size() &&
           (decals_[copy].Has(kDecalInUse) || copy == static_cast<std::size_t>(index)))
        ++copy;
    if (copy == decals_.size()) decals_.emplace_back();
    // References are taken after the array has grown, because emplace_back may move the records.
    const GroundDecal& source = decals_[static_cast<std::size_t>(index)];
    GroundDecal& decal = decals_[copy];
    decal.kind = source.kind;
    decal.width = source.width;
    decal.height = source.height;
    decal.offsetX = source.offsetX;
    decal.offsetY = source.offsetY;
    decal.position = source.position;
    decal.flatHeight = source.flatHeight;
    decal.colour = source.colour;
    decal.texture = source.texture;
    decal.boxMin = source.boxMin;
    decal.boxMax = source.boxMax;
    // The visible bit carries over too, so the copy can be drawn before the next visibility pass.
    decal.flags = source.flags | kDecalInUse | kDecalDirty;
    SetDecalSize(static_cast<std::int32_t>(copy), decal.width, decal.height);
    return static_cast<std::int32_t>(copy);
}

// On failure the decal keeps the texture it had and the result is null.
platform::objects::RefObject* TerrainDecals::SetDecalTexture(const std::int32_t index,
                                                             const char* const texture) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size() || texture == nullptr) return nullptr;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    const std::string path =
        decal.kind == 0 ? std::string(names::kDecalShadowFolder) + texture : std::string(texture);
    auto found = textures_.find(path);
    if (found == textures_.end()) {
        // A failed load is kept as well, so a missing file is asked for once.
        found = textures_.emplace(path, LoadTextureByBaseName(path.c_str(), &kDecalTextureFlags, 0)).first;
        if (found->second == nullptr) ReportTextureNotLoaded(path.c_str());
    }
    if (found->second == nullptr) return nullptr;
    decal.texture = found->second;
    return decal.texture.Get();
}

// The vertex arrays and the index strip depend on the cell counts alone, so both are laid out
// here. Positions stay zero until BuildDecalGeometry fills them, hence the dirty bit at the end.
void TerrainDecals::SetDecalSize(const std::int32_t index, const float width, const float height) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    decal.width = width;
    decal.height = height;
    decal.columns = GridCells(width);
    decal.rows = GridCells(height);
    const auto vertices =
        static_cast<std::size_t>(decal.columns + 1) * static_cast<std::size_t>(decal.rows + 1);
    decal.positions.assign(vertices, Vector3{});
    decal.normals.assign(vertices, Vector3{});
    decal.texCoords.assign(vertices, DecalTexCoord{});
    decal.colours.assign(vertices, 0u);
    decal.indices.clear();
    decal.indices.reserve(2 * static_cast<std::size_t>(decal.rows) *
                          static_cast<std::size_t>(decal.columns + 2));
    for (std::int32_t row = 0; row < decal.rows; ++row) {
        // l is the first vertex of this line of points and m the first of the next: with 2
        // columns, row 1 has l = 3 and m = 6.
        const std::int32_t l = row * (decal.columns + 1);
        const std::int32_t m = l + decal.columns + 1;
        // Repeating a row's first and last index makes triangles without area, which join the rows
        // unseen. The two repeats keep the count per row even, so triangles wind the same way in
        // every row.
        decal.indices.push_back(static_cast<std::uint16_t>(l));
        for (std::int32_t j = 0; j <= decal.columns; ++j) {
            decal.indices.push_back(static_cast<std::uint16_t>(l + j));
            decal.indices.push_back(static_cast<std::uint16_t>(m + j));
        }
        decal.indices.push_back(static_cast<std::uint16_t>(m + decal.columns));
    }
    decal.Set(kDecalDirty, true);
}

// The offset runs from the rectangle's low corner to the position; half the size centres the decal
// there.
void TerrainDecals::SetDecalOffset(const std::int32_t index, const float x, const float y) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    decal.offsetX = x;
    decal.offsetY = y;
    decal.Set(kDecalDirty, true);
}

void TerrainDecals::SetDecalPosition(const std::int32_t index, const Vector3& position) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    decals_[static_cast<std::size_t>(index)].position = position;
    decals_[static_cast<std::size_t>(index)].Set(kDecalDirty, true);
}

// The height is added to position.z, so it is relative to the decal and not a world height.
void TerrainDecals::SetDecalFlatHeight(const std::int32_t index, const bool flat, const float height) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    decal.Set(kDecalFlat, flat);
    decal.flatHeight = height;
    decal.Set(kDecalDirty, true);
}

// No dirty bit is needed: DrawDecal reads the colour anew and recomputes the vertex colours of a
// lit decal.
void TerrainDecals::SetDecalColor(const std::int32_t index, const std::uint32_t colour) {
    if (index >= 0 && static_cast<std::size_t>(index) < decals_.size())
        decals_[static_cast<std::size_t>(index)].colour = colour;
}

// The loaded texture stays, so the folder rule of kind 0 applies from the next SetDecalTexture.
// Lift and blending follow at the next draw.
void TerrainDecals::SetDecalKind(const std::int32_t index, const int kind) {
    if (index >= 0 && static_cast<std::size_t>(index) < decals_.size())
        decals_[static_cast<std::size_t>(index)].kind = std::clamp(kind, 0, kDecalKinds - 1);
}

void TerrainDecals::SetDecalFlag(const std::int32_t index, const std::uint32_t bit, const bool on) {
    // In-use, visible, dirty and flat are masked out, as other methods manage them; asking for one
    // of them here changes nothing.
    constexpr std::uint32_t kSettable =
        kDecalShown | kDecalDrawnThisFrame | kDecalAlwaysDrawn | kDecalLit | kDecalAltTextures;
    if (index >= 0 && static_cast<std::size_t>(index) < decals_.size())
        decals_[static_cast<std::size_t>(index)].Set(bit & kSettable, on);
}

int TerrainDecals::GetDecalAltTextures(const std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return 0;
    return decals_[static_cast<std::size_t>(index)].Has(kDecalAltTextures) ? 1 : 0;
}

// Lasts until the next UpdateDecalVisibility, which decides the bit afresh.
void TerrainDecals::MarkDecalVisible(const std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < decals_.size())
        decals_[static_cast<std::size_t>(index)].Set(kDecalVisible, true);
}

void TerrainDecals::GetDecalSize(const std::int32_t index, float& width, float& height) const {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    width = decals_[static_cast<std::size_t>(index)].width;
    height = decals_[static_cast<std::size_t>(index)].height;
}

platform::objects::RefObject* TerrainDecals::GetDecalTexture(const std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return nullptr;
    return decals_[static_cast<std::size_t>(index)].texture.Get();
}

void TerrainDecals::MarkAllDecalsDirty() {
    for (GroundDecal& decal : decals_) decal.Set(kDecalDirty, true);
}

// Compares the boxes of the last build. A decal moved since then is matched at its old place, but
// the move has already made it dirty.
void TerrainDecals::MarkDecalsDirtyInRect(const WorldRect& area) {
    const Vector3 low{area.minX, area.minY, 0.0f};
    const Vector3 high{area.maxX, area.maxY, 0.0f};
    for (GroundDecal& decal : decals_) {
        if (decal.Has(kDecalInUse) && ViewBoxOverlapsRect(decal.boxMin, decal.boxMax, low, high))
            decal.Set(kDecalDirty, true);
    }
}

// Walks the grid points row by row, in the order the index strip expects. The arrays must already
// have the size that SetDecalSize gives them for the current columns and rows.
void TerrainDecals::BuildDecalGeometry(GroundDecal& decal) const {
    decal.Set(kDecalDirty, false);
    if (decal.positions.empty() || terrain_.Grid().CellCount() == 0) return;
    const WorldRect& bounds = terrain_.Grid().Bounds();
    const std::int32_t width = terrain_.Grid().Width();
    const std::int32_t height = terrain_.Grid().Height();
    const float left = decal.position.x - decal.offsetX;
    const float bottom = decal.position.y - decal.offsetY;
    // With 128-unit cells and a left edge 300 units past bounds.minX, 300 / 128 truncates to 2:
    // the first column stands at 256, 44 units before the rectangle.
    const auto c0 = static_cast<std::int32_t>((left - bounds.minX) / kCell);
    const auto r0 = static_cast<std::int32_t>((bottom - bounds.minY) / kCell);
    const float lift = names::kDecalKindLift[decal.kind];
    float lowest = 0.0f;
    float highest = 0.0f;
    std::size_t v = 0;
    for (std::int32_t row = r0; row <= r0 + decal.rows; ++row) {
        for (std::int32_t col = c0; col <= c0 + decal.columns; ++col, ++v) {
            const float x = static_cast<float>(col) * kCell + bounds.minX;
            const float y = static_cast<float>(row) * kCell + bounds.minY;
            // Past the terrain's edge a vertex keeps its own x and y but takes height and normal
            // from the nearest edge point.
            const std::int32_t gc = std::clamp(col, 0, width);
            const std::int32_t gr = std::clamp(row, 0, height);
            const TerrainCell& cell = *terrain_.Grid().GetCellAt(gc, gr);
            float z = 0.0f;
            if (decal.Has(kDecalFlat)) {
                z = decal.position.z + decal.flatHeight;
            } else {
                z = terrain_.GetCellHeightParts(cell, kHeightFull);
                if (gc < width && gr < height && cell.Has(kCellShaped)) z += names::kDecalShapedLift;
            }
            z += lift;
            // The first vertex sets both limits; starting from zero would stretch the box of a
            // decal on high ground down to zero.
            lowest = v == 0 ? z : std::min(lowest, z);
            highest = v == 0 ? z : std::max(highest, z);
            decal.positions[v] = {x, y, z};
            decal.normals[v] = cell.normal;
            // Measured from the rectangle and not from the grid, so an overhanging vertex falls
            // outside 0 to 1: in the case above, with a width of 256, u is -44 / 256, about -0.17.
            // A zero size gives 0 and avoids the division.
            const float u = decal.width != 0.0f ? (x - left) / decal.width : 0.0f;
            const float t = decal.height != 0.0f ? (y - bottom) / decal.height : 0.0f;
            decal.texCoords[v] = {u, 1.0f - t};
        }
    }
    decal.boxMin = {decal.positions.front().x, decal.positions.front().y, lowest};
    decal.boxMax = {decal.boxMin.x + static_cast<float>(decal.columns) * kCell,
                    decal.boxMin.y + static_cast<float>(decal.rows) * kCell, highest};
    if (decal.Has(kDecalLit)) {
        // Shading is sampled at the finished positions, so this has to follow the loop.
        const std::uint32_t colour = DecalDrawColour(decal);
        for (std::size_t i = 0; i < decal.positions.size(); ++i)
            decal.colours[i] = MultiplyColours(terrain_.GetShadingColorAt(decal.positions[i]), colour);
    }
}

std::uint32_t TerrainDecals::DecalDrawColour(const GroundDecal& decal) const {
    return decal.kind == 0 ? MultiplyColours(decal.colour, tint_) : decal.colour;
}

// Relights decals whose ground has not changed, without rebuilding their grids.
void TerrainDecals::RefreshDecalColors() {
    for (GroundDecal& decal : decals_) {
        if (!decal.Has(kDecalInUse) || !decal.Has(kDecalVisible) || !decal.Has(kDecalLit)) continue;
        const std::uint32_t colour = DecalDrawColour(decal);
        for (std::size_t i = 0; i < decal.positions.size(); ++i)
            decal.colours[i] = MultiplyColours(terrain_.GetShadingColorAt(decal.positions[i]), colour);
    }
}

void TerrainDecals::UpdateDecalVisibility(const ViewVolume& view) {
    for (GroundDecal& decal : decals_) {
        if (!decal.Has(kDecalInUse)) continue;
        // A hidden decal keeps its dirty bit, so its rebuild waits until it is shown again.
        if (!decal.Has(kDecalShown)) {
            decal.Set(kDecalVisible, false);
            continue;
        }
        // The rebuild comes first because the tests below use the box it computes.
        if (decal.Has(kDecalDirty)) BuildDecalGeometry(decal);
        const std::vector<TerrainChunk>& chunks = terrain_.Grid().Chunks();
        // The chunk under the decal's position decides, not the others its rectangle may reach. A
        // position without a chunk leaves the decal unseen.
        const std::int32_t chunk = terrain_.Grid().GetChunkIndexAt(decal.position);
        const bool chunkSeen = chunk >= 0 && static_cast<std::size_t>(chunk) < chunks.size() &&
                               (chunks[static_cast<std::size_t>(chunk)].state & kChunkVisible) != 0;
        if (!chunkSeen || !ViewBoxOverlapsVolume(decal.boxMin, decal.boxMax, view)) {
            decal.Set(kDecalVisible, false);
            continue;
        }
        decal.Set(kDecalVisible, ViewVolumeContainsBox(decal.boxMin, decal.boxMax, view) != 0);
    }
}

void TerrainDecals::DrawDecal(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= decals_.size()) return;
    GroundDecal& decal = decals_[static_cast<std::size_t>(index)];
    // Rebuilt even when not dirty, so changes of kind, colour or shading that set no dirty bit
    // still appear.
    BuildDecalGeometry(decal);
    if (decal.indices.empty()) return;
    const std::uint32_t colour = DecalDrawColour(decal);
    const bool lit = decal.Has(kDecalLit);
    SetVertexMode(kDecalVertexMode);
    SetVertexLayout(kDecalVertexLayout);
    // An unlit decal passes one colour with stride 0, so its vertices share that value. It is a
    // local variable, so the arrays must be released before this method returns.
    SetVertexArrays(static_cast<int>(decal.positions.size()), decal.positions.data(), sizeof(Vector3),
                    decal.normals.data(), sizeof(Vector3),
                    lit ? decal.colours.data() : static_cast<const void*>(&colour), lit ? 4 : 0, nullptr, 0,
                    decal.texCoords.data(), sizeof(DecalTexCoord), nullptr, 0);
    BindTextureForDrawing(decal.texture.Get(), static_cast<std::uint32_t>(names::kDecalBlendA[decal.kind]),
                          names::kDecalBlendB[decal.kind]);
    DrawIndexedPrimitives(kPrimitiveTriangleStrip, static_cast<int>(decal.indices.size()),
                          decal.indices.data());
    ReleaseVertexArrays();
    ++lastDraws_;
}

void TerrainDecals::DrawDecalsOfKind(const int kind) {
    lastDraws_ = 0;
    const bool editor = GetEditorModeFlag() != 0;
    for (std::size_t i = 0; i < decals_.size(); ++i) {
        const GroundDecal& decal = decals_[i];
        if (!decal.Has(kDecalInUse) || decal.kind != kind || !decal.Has(kDecalVisible)) continue;
        // In the game a decal needs the always-drawn bit or the one its owner renews for the
        // frame; the editor draws it without either.
        if (!editor && !decal.Has(kDecalAlwaysDrawn) && !decal.Has(kDecalDrawnThisFrame)) continue;
        DrawDecal(static_cast<std::int32_t>(i));
    }
}

// Indices handed out before are void afterwards. With the cache emptied too, a path that failed to
// load is tried again.
void TerrainDecals::DestroyDecals() {
    for (GroundDecal& decal : decals_) decal.texture = nullptr;
    decals_.clear();
    textures_.clear();
}

}  // namespace tessera
