// Which chunks the view sees, the drawing of their ground layers (sorted by texture key) and ray
// picks against the visible ground.

#include <cmath>
#include <optional>

#include "base/real_math.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/geometry.h"
#include "gfx/lights.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"
#include "world/terrain/terrain_render_cache.h"
#include "world/terrain/terrain_weather.h"

namespace tessera {

namespace names = world_names;

namespace {

// The device's triangle list, and the vertex mode and layout of ground layers.
constexpr int kTriangleList = 3;
constexpr int kGroundVertexMode = 0;
constexpr int kGroundVertexLayout = 2;
constexpr int kMaxChunkLights = 8;
// Blend modes of the first and of every further layer.
constexpr int kFirstLayerBlend = 0;
constexpr int kLayerBlend = 2;
// The statistics category of ground draws.
constexpr int kGroundStatistics = 0;
constexpr float kSphereSlack = 1.0f;

// The nearest triangle of the slot ahead of the origin.
bool PickSlot(const RenderCacheSlot& slot, const Vector3& origin, const Vector3& direction, float& nearest) {
    // The value in nearest is both the limit and the result: only a closer hit replaces it. The
    // caller can therefore carry one variable on to further geometry, and it stays as it was when
    // false is returned.
    bool hit = false;
    // Rounds down to whole triangles: 11 indices give 9, so i + 2 stays inside the list.
    const std::size_t count = slot.indices.size() / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint16_t a = slot.indices[i];
        const std::uint16_t b = slot.indices[i + 1];
        const std::uint16_t c = slot.indices[i + 2];
        // An index past the positions would read outside the vector. Only that triangle is
        // dropped; the rest are still tested.
        if (a >= slot.positions.size() || b >= slot.positions.size() || c >= slot.positions.size()) continue;
        float t = 0.0f;
        if (!IntersectRayTriangle(origin, direction, slot.positions[a], slot.positions[b], slot.positions[c],
                                  &t)) {
            continue;
        }
        // A negative t lies behind the origin. The comparison is strict, so of two triangles at
        // the same distance the first one found stays.
        if (t >= 0.0f && t < nearest) {
            nearest = t;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

// Two tests sort the chunks: overlapping the view's box makes a chunk near (geometry built,
// lastSeen renewed), and only passing the planes as well puts it on the list to draw. The list
// holds pointers into the grid's chunk array, so it is valid only while that array stays where it
// is.
void Terrain::UpdateVisibleChunks(const ViewVolume& view) {
    drawing_.visibleChunks.clear();
    // A chunk's geometry is built when it first comes near the view (a game that is never drawn
    // never builds any); the first frame builds many at once, sharing one pass's piece models.
    std::optional<SettledGridPass> builds;
    for (TerrainChunk& chunk : grid_.Chunks()) {
        Vector3 minimum;
        Vector3 maximum;
        chunk.GetBounds(minimum, maximum);
        if (ViewBoxOverlapsVolume(minimum, maximum, view)) {
            if ((chunk.state & kChunkBuilt) == 0) {
                // Made at the first build and kept to the end of the call, so a frame that builds
                // nothing starts no pass.
                if (!builds) builds.emplace(*this);
                BuildChunkGeometry(chunk);
            }
            // Stamped before the plane test, so geometry just outside the planes does not age.
            chunk.lastSeen = frameCounter_;
            if (ViewVolumeContainsBox(minimum, maximum, view) != 0) {
                chunk.state |= kChunkVisible;
                drawing_.visibleChunks.push_back(&chunk);
            } else {
                chunk.state &= static_cast<std::uint8_t>(~kChunkVisible);
            }
            continue;
        }
        chunk.state &= static_cast<std::uint8_t>(~kChunkVisible);
        // With a limit of 200, a chunk last seen on frame 0 keeps its geometry on frame 200 (200 >
        // 200 fails) and loses it on frame 201.
        if (freeUnseenGeometry_ != 0 && (chunk.state & kChunkBuilt) != 0 &&
            frameCounter_ - chunk.lastSeen > names::kUnseenGeometryFrames) {
            FreeChunkGeometry(chunk);
        }
    }
    // Advanced after the loop, so one call compares all chunks against the same number. The count
    // is of calls, not of time.
    ++frameCounter_;
}

void Terrain::Update(const ViewVolume& view) {
    // Kept because Animate gets no view of its own and hands this one to the decals, the water and
    // the blight.
    view_ = view;
    UpdateVisibleChunks(view);
    RefreshVisibleChunks();
    blight_.UpdateBlightEffects(view);
    if (weather_ != nullptr) {
        weather_->CollectVisibleCells();
        weather_->CullHiddenCells();
    }
    ResetRenderStatistics();
}

void Terrain::Animate(const float elapsed) {
    const int quality = GetTextureQuality();
    // A new texture quality marks the chunks before the refresh below, so the change is picked up
    // in this same call. Storing the value keeps later calls from marking them again.
    if (quality != drawing_.textureQuality) {
        drawing_.textureQuality = quality;
        MarkAllChunks(kChangeEverything);
    }
    if (deformations_ != nullptr) deformations_->Update(elapsed);
    RefreshVisibleChunks();
    decals_.UpdateDecalVisibility(view_);
    UpdateShading(elapsed);
    occluders_.UpdateOccluderFades(elapsed);
    water_.AnimateWater(view_, elapsed);
    blight_.SpawnBlightEffects(view_, elapsed);
    if (weather_ != nullptr && (options_ & kOptionWeather) != 0) weather_->UpdateVisibleCells(elapsed);
}

void Terrain::DrawChunkLayer(const GroundLayer& layer, const int blendMode, const bool bindTexture) {
    const RenderCacheSlot* const slot = drawing_.renderCache->Get(layer.slot);
    // Returns before the counters, so lastLayerDraws counts only layers that have geometry.
    if (slot == nullptr || slot->indices.empty()) return;
    ++drawing_.lastLayerDraws;
    if (bindTexture) {
        BindTextureForDrawing(layer.texture.Get(), 0, blendMode);
        ++drawing_.lastTextureBinds;
    }
    const bool diagnostic = IsDiagnosticDrawing();
    // Nonzero means the cache has drawn the slot itself. Otherwise, and in diagnostic drawing, the
    // device reads the slot's own vectors, which must not change before ReleaseVertexArrays.
    if (!diagnostic && drawing_.renderCache->Draw(layer.slot) != 0) return;
    SetVertexArrays(static_cast<int>(slot->positions.size()), slot->positions.data(), sizeof(Vector3),
                    slot->normals.data(), sizeof(Vector3), nullptr, 0, nullptr, 0, slot->texCoords.data(),
                    sizeof(TexCoord), nullptr, 0);
    DrawPrimitivesCounted(kTriangleList, static_cast<int>(slot->indices.size()), slot->indices.data(),
                          kGroundStatistics, diagnostic, kNoWireColor);
    ReleaseVertexArrays();
}

void Terrain::DrawChunk(const TerrainChunk& chunk) {
    Vector3 centre;
    float radius = 0.0f;
    chunk.GetBoundingSphere(centre, radius);
    SelectLights(kMaxChunkLights, centre.x, centre.y, centre.z);
    // The order of groundLayers matters here: the first is the base, and the others are blended
    // over what is already drawn.
    bool first = true;
    for (const GroundLayer& layer : chunk.groundLayers) {
        DrawChunkLayer(layer, first ? kFirstLayerBlend : kLayerBlend, true);
        first = false;
    }
    if ((options_ & kOptionBlightOverlay) != 0) DrawChunkLayer(chunk.overlayLayer, kLayerBlend, true);
}

void Terrain::DrawChunks() {
    // Reset before the early return, so ground that is switched off reports zero draws instead of
    // the counts of an earlier frame.
    drawing_.lastLayerDraws = 0;
    drawing_.lastTextureBinds = 0;
    if (!IsGroundDrawn()) return;
    SetVertexMode(kGroundVertexMode);
    SetVertexLayout(kGroundVertexLayout);
    if (!names::kSortGroundLayers) {
        for (const TerrainChunk* const chunk : drawing_.visibleChunks) DrawChunk(*chunk);
        return;
    }
    // The entries point into the chunks' groundLayers, so those vectors must not change between
    // the first Push and the last Pop.
    GroundLayerQueue& queue = drawing_.layerQueue;
    queue.Clear();
    for (const TerrainChunk* const chunk : drawing_.visibleChunks) {
        for (const GroundLayer& layer : chunk->groundLayers) queue.Push(chunk, &layer);
        if ((options_ & kOptionBlightOverlay) != 0) queue.Push(chunk, &chunk->overlayLayer);
    }
    // Starts at the key that is not drawn, so the first layer popped differs from it and asks for
    // its texture.
    std::uint8_t previous = names::kSkippedLayerKey;
    while (!queue.Empty()) {
        const GroundLayerQueue::Entry top = queue.Pop();
        Vector3 centre;
        float radius = 0.0f;
        top.chunk->GetBoundingSphere(centre, radius);
        // Sorting mixes the layers of different chunks, so the lights are chosen again per layer,
        // not once per chunk as in DrawChunk.
        SelectLights(kMaxChunkLights, centre.x, centre.y, centre.z);
        const std::uint8_t layerKey = top.layer->key;
        // The blend mode follows the key here, not the place in the chunk: key 0 is the base. Keys
        // popped as 1, 3, 3 ask for two binds.
        DrawChunkLayer(*top.layer, layerKey != 0 ? kLayerBlend : kFirstLayerBlend, layerKey != previous);
        previous = layerKey;
    }
}

void Terrain::DrawGround() {
    DrawChunks();
    shadows_.DrawShadows(true, true);
    DrawCliffPieces();
    pathing_.DrawPathingOverlay();
}

bool Terrain::PickChunk(const TerrainChunk& chunk, const Vector3& origin, const Vector3& direction,
                        float* const distanceOut) const {
    Vector3 centre;
    float radius = 0.0f;
    chunk.GetBoundingSphere(centre, radius);
    // The sphere only just holds the chunk's corners: a little slack keeps rounding from culling
    // rays through them.
    if (!IntersectRaySphere(origin, direction, centre, radius + kSphereSlack, nullptr)) return false;
    const RenderCacheSlot* const slot = drawing_.renderCache->Get(chunk.slot);
    float nearest = kNoHitDistance;
    // A chunk without a slot can still be hit through its pieces. PickSlot lowers nearest first,
    // so a piece counts only if it lies in front of the ground.
    bool hit = slot != nullptr && PickSlot(*slot, origin, direction, nearest);
    for (const TerrainPiece& piece : chunk.pieces) {
        float distance = 0.0f;
        if (RayHitsPiece(piece, origin, direction, distance) && distance < nearest) {
            nearest = distance;
            hit = true;
        }
    }
    // Written only on a hit; after a miss the caller's value is unchanged.
    if (hit && distanceOut != nullptr) *distanceOut = nearest;
    return hit;
}

bool Terrain::Pick(const Vector3& start, const Vector3& end, Vector3* const hitOut,
                   float* const distanceOut) const {
    const Vector3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const float length = RealSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Written as a negated comparison so that a NaN length is refused along with zero, before the
    // divisions below.
    if (!(length > 0.0f)) return false;
    const Vector3 direction{d.x / length, d.y / length, d.z / length};
    float best = kNoHitDistance;
    bool hit = false;
    // Only chunks listed by the last Update are tested, so a pick depends on where the view was
    // then. The end point gives the direction and does not limit the distance.
    for (const TerrainChunk* const chunk : drawing_.visibleChunks) {
        float distance = 0.0f;
        if (PickChunk(*chunk, start, direction, &distance) && distance < best) {
            best = distance;
            hit = true;
        }
    }
    if (!hit) return false;
    if (hitOut != nullptr) {
        // The distance is in world units and d is the whole segment, hence the division. From z
        // 1000 to z 0 with a hit at distance 936, f is 0.936 and the hit lies at z 64.
        const float f = best / length;
        *hitOut = {start.x + f * d.x, start.y + f * d.y, start.z + f * d.z};
    }
    if (distanceOut != nullptr) *distanceOut = best;
    return true;
}

void Terrain::SetLayerRecordSetMode(const int mode) {
    // An unchanged mode leaves the cache alone. Different nonzero modes all enable it.
    if (mode == drawing_.layerRecordMode) return;
    drawing_.layerRecordMode = mode;
    drawing_.renderCache->SetEnabled(mode != 0);
}

}  // namespace tessera
