// Which chunks the view sees, the drawing of their ground layers (sorted by texture key) and ray
// picks against the visible ground.

#include <cmath>

#include "base/real_math.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/geometry.h"
#include "gfx/lights.h"
#include "world/terrain.h"
#include "world/terrain_deformations.h"
#include "world/terrain_render_cache.h"
#include "world/terrain_weather.h"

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
    bool hit = false;
    // Rounds down to whole triangles: 8 indices give 6.
    const std::size_t count = slot.indices.size() / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint16_t a = slot.indices[i];
        const std::uint16_t b = slot.indices[i + 1];
        const std::uint16_t c = slot.indices[i + 2];
        // A triangle naming a vertex past the positions is skipped, which keeps the reads below in
        // range.
        if (a >= slot.positions.size() || b >= slot.positions.size() || c >= slot.positions.size()) continue;
        float t = 0.0f;
        if (!IntersectRayTriangle(origin, direction, slot.positions[a], slot.positions[b], slot.positions[c],
                                  &t)) {
            continue;
        }
        // nearest is both limit and result, so the caller must set it beforehand. Hits behind the
        // origin are ignored, and of two equal distances the first stays.
        if (t >= 0.0f && t < nearest) {
            nearest = t;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

// Two tests decide. A box that passes the first has its geometry built and its lastSeen renewed;
// only one that also passes the second is listed for drawing and picking.
void Terrain::UpdateVisibleChunks(const ViewVolume& view) {
    // The list holds pointers into chunks_, so it must be rebuilt after that container changes.
    visibleChunks_.clear();
    for (TerrainChunk& chunk : chunks_) {
        Vector3 minimum;
        Vector3 maximum;
        chunk.GetBounds(minimum, maximum);
        if (ViewBoxOverlapsVolume(minimum, maximum, view)) {
            if ((chunk.state & kChunkBuilt) == 0) BuildChunkGeometry(chunk);
            chunk.lastSeen = frameCounter_;
            if (ViewVolumeContainsBox(minimum, maximum, view) != 0) {
                chunk.state |= kChunkVisible;
                visibleChunks_.push_back(&chunk);
            } else {
                chunk.state &= static_cast<std::uint8_t>(~kChunkVisible);
            }
            continue;
        }
        chunk.state &= static_cast<std::uint8_t>(~kChunkVisible);
        // Geometry is freed only after more than kUnseenGeometryFrames passes unseen, so a view
        // swinging back and forth does not rebuild it each time.
        if (freeUnseenGeometry_ != 0 && (chunk.state & kChunkBuilt) != 0 &&
            frameCounter_ - chunk.lastSeen > names::kUnseenGeometryFrames) {
            FreeChunkGeometry(chunk);
        }
    }
    // Advanced after the loop, so all chunks of one pass share the same number.
    ++frameCounter_;
}

void Terrain::Update(const ViewVolume& view) {
    // Kept for Animate, which gets no view of its own.
    view_ = view;
    UpdateVisibleChunks(view);
    RefreshVisibleChunks();
    UpdateBlightEffects(view);
    if (weather_ != nullptr) {
        weather_->CollectVisibleCells();
        weather_->CullHiddenCells();
    }
    ResetRenderStatistics();
}

void Terrain::Animate(const float elapsed) {
    const int quality = GetTextureQuality();
    if (quality != textureQuality_) {
        // Marked before RefreshVisibleChunks below, so the visible chunks can take up the new
        // quality in this same call.
        textureQuality_ = quality;
        MarkAllChunks(kChangeEverything);
    }
    if (deformations_ != nullptr) deformations_->Update(elapsed);
    RefreshVisibleChunks();
    UpdateDecalVisibility(view_);
    UpdateShading(elapsed);
    UpdateOccluderFades(elapsed);
    AnimateWater(view_, elapsed);
    SpawnBlightEffects(view_, elapsed);
    if (weather_ != nullptr && (options_ & kOptionWeather) != 0) weather_->UpdateVisibleCells(elapsed);
}

// Draws through the render cache if it can, otherwise from the slot's own arrays. With bindTexture
// false the texture bound last stays in use, so the caller must know that it fits.
void Terrain::DrawChunkLayer(const GroundLayer& layer, const int blendMode, const bool bindTexture) {
    const RenderCacheSlot* const slot = renderCache_->Get(layer.slot);
    if (slot == nullptr || slot->indices.empty()) return;
    ++lastLayerDraws_;
    if (bindTexture) {
        BindTextureForDrawing(layer.texture.Get(), 0, blendMode);
        ++lastTextureBinds_;
    }
    const bool diagnostic = IsDiagnosticDrawing();
    // A nonzero result means the cache has drawn the layer. Diagnostic drawing skips the cache, so
    // that it reaches DrawPrimitivesCounted with its flag.
    if (!diagnostic && renderCache_->Draw(layer.slot) != 0) return;
    SetVertexArrays(static_cast<int>(slot->positions.size()), slot->positions.data(), sizeof(Vector3),
                    slot->normals.data(), sizeof(Vector3), nullptr, 0, nullptr, 0, slot->texCoords.data(),
                    sizeof(TexCoord), nullptr, 0);
    DrawPrimitivesCounted(kTriangleList, static_cast<int>(slot->indices.size()), slot->indices.data(),
                          kGroundStatistics, diagnostic, kNoWireColor);
    ReleaseVertexArrays();
}

// The unsorted way: layers in their stored order, the first with its own blend mode, the overlay
// last.
void Terrain::DrawChunk(const TerrainChunk& chunk) {
    Vector3 centre;
    float radius = 0.0f;
    chunk.GetBoundingSphere(centre, radius);
    SelectLights(kMaxChunkLights, centre.x, centre.y, centre.z);
    bool first = true;
    for (const GroundLayer& layer : chunk.groundLayers) {
        DrawChunkLayer(layer, first ? kFirstLayerBlend : kLayerBlend, true);
        first = false;
    }
    if ((options_ & kOptionBlightOverlay) != 0) DrawChunkLayer(chunk.overlayLayer, kLayerBlend, true);
}

// Draws the visible layers in rising order of key, which saves texture binds and puts the layers
// of key 0 down before those blended over them. The counters are reset even when no ground is
// drawn.
void Terrain::DrawChunks() {
    lastLayerDraws_ = 0;
    lastTextureBinds_ = 0;
    if (!IsGroundDrawn()) return;
    SetVertexMode(kGroundVertexMode);
    SetVertexLayout(kGroundVertexLayout);
    if (!names::kSortGroundLayers) {
        for (const TerrainChunk* const chunk : visibleChunks_) DrawChunk(*chunk);
        return;
    }
    // A binary heap from entry 1 (entry 0 a dummy), smallest key on top. An entry moves up past
    // parents of an equal key, and sinks toward the right child when both keys are equal.
    const auto key = [this](const std::size_t i) { return drawHeap_[i].layer->key; };
    drawHeap_.clear();
    // The dummy makes the index arithmetic work: the parent of entry 5 is 2, and the children of 2
    // are 4 and 5.
    drawHeap_.push_back({});
    const auto insert = [this, &key](const TerrainChunk* chunk, const GroundLayer* layer) {
        if (layer->key == names::kSkippedLayerKey) return;
        drawHeap_.push_back({chunk, layer});
        for (std::size_t i = drawHeap_.size() - 1; i > 1 && key(i / 2) >= key(i); i /= 2) {
            std::swap(drawHeap_[i], drawHeap_[i / 2]);
        }
    };
    for (const TerrainChunk* const chunk : visibleChunks_) {
        for (const GroundLayer& layer : chunk->groundLayers) insert(chunk, &layer);
        if ((options_ & kOptionBlightOverlay) != 0) insert(chunk, &chunk->overlayLayer);
    }
    // Layers with this key are never inserted, so the first one drawn always differs from it and
    // binds its texture.
    std::uint8_t previous = names::kSkippedLayerKey;
    while (drawHeap_.size() > 1) {
        // Copied, because the next line overwrites entry 1. When it is the only entry left, the
        // pop leaves just the dummy and the loop ends.
        const HeapEntry top = drawHeap_[1];
        drawHeap_[1] = drawHeap_.back();
        drawHeap_.pop_back();
        for (std::size_t i = 1;;) {
            const std::size_t left = 2 * i;
            if (left >= drawHeap_.size()) break;
            std::size_t child = left;
            if (left + 1 < drawHeap_.size() && key(left + 1) <= key(left)) child = left + 1;
            // Stops as soon as the smaller child is not below its parent; equal keys are not
            // swapped on the way down.
            if (!(key(child) < key(i))) break;
            std::swap(drawHeap_[i], drawHeap_[child]);
            i = child;
        }
        Vector3 centre;
        float radius = 0.0f;
        top.chunk->GetBoundingSphere(centre, radius);
        // Neighbours in key order may belong to different chunks, so the lights are chosen again
        // for each entry.
        SelectLights(kMaxChunkLights, centre.x, centre.y, centre.z);
        const std::uint8_t layerKey = top.layer->key;
        // With keys 0, 0, 3, 3 only the first and third draws bind a texture. Key 0 uses the first
        // layer's blend mode, all others the blending one.
        DrawChunkLayer(*top.layer, layerKey != 0 ? kLayerBlend : kFirstLayerBlend, layerKey != previous);
        previous = layerKey;
    }
}

void Terrain::DrawGround() {
    DrawChunks();
    DrawShadows(true, true);
    DrawCliffPieces();
    DrawPathingOverlay();
}

// Tests the bounding sphere first, then the ground slot and the pieces, and keeps the nearest hit.
// distanceOut is written only on a hit.
bool Terrain::PickChunk(const TerrainChunk& chunk, const Vector3& origin, const Vector3& direction,
                        float* const distanceOut) const {
    Vector3 centre;
    float radius = 0.0f;
    chunk.GetBoundingSphere(centre, radius);
    // The sphere only just holds the chunk's corners: a little slack keeps rounding from culling
    // rays through them.
    if (!IntersectRaySphere(origin, direction, centre, radius + kSphereSlack, nullptr)) return false;
    const RenderCacheSlot* const slot = renderCache_->Get(chunk.slot);
    float nearest = kNoHitDistance;
    // Without a slot the ground counts as missed, but the pieces are still tested.
    bool hit = slot != nullptr && PickSlot(*slot, origin, direction, nearest);
    for (const TerrainPiece& piece : chunk.pieces) {
        float distance = 0.0f;
        if (RayHitsPiece(piece, origin, direction, distance) && distance < nearest) {
            nearest = distance;
            hit = true;
        }
    }
    if (hit && distanceOut != nullptr) *distanceOut = nearest;
    return hit;
}

// Tests only the chunks of the last visibility pass. end gives just the direction: a hit beyond it
// counts too.
bool Terrain::Pick(const Vector3& start, const Vector3& end, Vector3* const hitOut,
                   float* const distanceOut) const {
    const Vector3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const float length = RealSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Written this way, the test refuses a NaN length as well as zero, before the division.
    if (!(length > 0.0f)) return false;
    const Vector3 direction{d.x / length, d.y / length, d.z / length};
    float best = kNoHitDistance;
    bool hit = false;
    for (const TerrainChunk* const chunk : visibleChunks_) {
        float distance = 0.0f;
        if (PickChunk(*chunk, start, direction, &distance) && distance < best) {
            best = distance;
            hit = true;
        }
    }
    if (!hit) return false;
    if (hitOut != nullptr) {
        // The direction has unit length, so best is a distance: 50 on a length of 200 gives 0.25
        // of the way from start to end.
        const float f = best / length;
        *hitOut = {start.x + f * d.x, start.y + f * d.y, start.z + f * d.z};
    }
    if (distanceOut != nullptr) *distanceOut = best;
    return true;
}

void Terrain::SetLayerRecordSetMode(const int mode) {
    // An unchanged mode returns early, so the cache is told only on a change. Any mode but 0
    // enables it.
    if (mode == layerRecordMode_) return;
    layerRecordMode_ = mode;
    renderCache_->SetEnabled(mode != 0);
}

}  // namespace tessera
