/*
 * Collects the draws of posed models and later issues them in two passes. Model::Update walks a
 * model and its visible sub-models, sending a drawn geoset either to the layer queue, split into
 * layers, or whole to the sorted queue, which also takes emitters and custom draws.
 * FlushModelDrawQueues draws the layers, then the sorted entries, and empties both. Distances are
 * measured when an entry is queued, so the camera position must be set before that.
 * Model::DrawImmediate draws a model at once without the queues.
 */
#include "model/model_draw_queue.h"

#include <algorithm>
#include <cstring>

#include "gfx/device_facade.h"
#include "model/model.h"
#include "model/model_draw_state.h"
#include "model/model_geoset_draw.h"

namespace tessera {
namespace {

// The order lists point into the entry vectors, and a vector that grows may move its entries, so
// nothing may be appended while a flush is walking them.
struct Queues {
    std::vector<LayerQueueEntry> layers;
    std::vector<SortedQueueEntry> sorted;
    // The sort runs over pointers, not over the entries.
    std::vector<const LayerQueueEntry*> layerOrder;
    std::vector<const SortedQueueEntry*> sortedOrder;
};

Queues& State() {
    static Queues queues;
    return queues;
}

// The blend record's words in memory order, without padding, for a byte-wise comparison.
std::array<std::uint8_t, 32> BlendBytes(const TextureBlendState* b) {
    // 4 + 4 + 4 + 8 + 8 + 4 fills the 32 bytes exactly, with pointers of eight bytes. A null
    // record stays all zeros, so it compares equal to one whose words are all zero.
    std::array<std::uint8_t, 32> out{};
    if (b == nullptr) return out;
    const std::uintptr_t t0 = reinterpret_cast<std::uintptr_t>(b->stage0Texture);
    const std::uintptr_t t1 = reinterpret_cast<std::uintptr_t>(b->stage1Texture);
    std::size_t at = 0;
    auto put = [&](const void* p, std::size_t n) {
        std::memcpy(out.data() + at, p, n);
        at += n;
    };
    put(&b->flagMask, 4);
    put(&b->stage0Operation, 4);
    put(&b->stage1Operation, 4);
    put(&t0, 8);
    put(&t1, 8);
    put(&b->blendMode, 4);
    return out;
}

// This is byte order, not numeric order: on a little-endian machine a flagMask of 256 (00 01 00
// 00) sorts before 1 (01 00 00 00). That is enough, since the sort only has to bring equal records
// together.
int CompareBlend(const TextureBlendState* a, const TextureBlendState* b) {
    const auto x = BlendBytes(a), y = BlendBytes(b);
    return std::memcmp(x.data(), y.data(), x.size());
}

std::uintptr_t DeviceTextureOf(const TextureBlendState* b) {
    return b != nullptr ? reinterpret_cast<std::uintptr_t>(b->stage0Texture) : 0;
}

std::uintptr_t MeshOf(const LayerQueueEntry& e) {
    return e.geoset != nullptr ? reinterpret_cast<std::uintptr_t>(e.geoset->mesh.Get()) : 0;
}

// Flags 3 give group 0, flag 2 alone gives 1, and everything else, skinned or not, gives 2.
int Group(const LayerQueueEntry& e) {
    if ((e.flags & (kLayerSkinned | kLayerMultiple)) == (kLayerSkinned | kLayerMultiple)) return 0;
    return (e.flags & kLayerMultiple) != 0 ? 1 : 2;
}

// The root is left out because it would not change the order: a point 3 and 4 units away on two
// axes gives 25.
float SquaredDistance(const Vector3& p) {
    const Vector3& c = GetDrawCameraPosition();
    return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z);
}

Vector3 ThroughWorld(const Model& model, const Float3& p) {
    return TransformPoint(Vector3{p[0], p[1], p[2]}, model.worldMatrix);
}

// An emitter's position: its node's pivot through the node's posed matrix is not kept, so the
// pivot goes through the world matrix.
Vector3 EmitterPosition(const Model& model, const std::vector<std::int32_t>& nodes, std::size_t i) {
    // Without a node for this index the emitter counts as sitting at the model's origin.
    if (!model.animation || i >= nodes.size()) return ThroughWorld(model, Float3{});
    return ThroughWorld(model, model.animation->Pivot(nodes[i]));
}

void QueueEmitters(Model& model) {
    const AnimationTracks* tracks = model.animation ? &model.animation->Tracks() : nullptr;
    static const std::vector<std::int32_t> kNone;
    auto add = [&](std::int32_t kind, std::int32_t priority, void* object, std::size_t i,
                   const std::vector<std::int32_t>& nodes) {
        SortedQueueEntry e;
        e.kind = kind;
        e.priority = priority;
        e.distance = SquaredDistance(EmitterPosition(model, nodes, i));
        e.object = object;
        e.ownerModel = reinterpret_cast<std::uintptr_t>(&model);
        e.indexOrArgument = i;
        State().sorted.push_back(e);
    };
    for (std::size_t i = 0; i < model.modelEmitters.size(); ++i)
        add(kSortedModelEmitter, 0, &model.modelEmitters[i], i, tracks ? tracks->modelEmitterNodes : kNone);
    for (std::size_t i = 0; i < model.particles.size(); ++i) {
        // Emitters with no live particles take no place under the per-flush limit; model emitters
        // and ribbons are queued regardless.
        if (model.particles[i]->LiveCount() == 0) continue;
        add(kSortedParticleEmitter, model.particles[i]->GetSortPriority(), model.particles[i].Get(), i,
            tracks ? tracks->particleNodes : kNone);
    }
    for (std::size_t i = 0; i < model.ribbons.size(); ++i)
        add(kSortedRibbon, 0, &model.ribbons[i], i, tracks ? tracks->ribbonNodes : kNone);
    for (std::size_t i = 0; i < model.customDraws.size(); ++i) {
        SortedQueueEntry e;
        e.kind = kSortedCustomEntry;
        e.distance = SquaredDistance(ThroughWorld(model, model.customDraws[i].position));
        e.object = &model.customDraws[i];
        e.ownerModel = reinterpret_cast<std::uintptr_t>(&model);
        e.indexOrArgument = i;
        State().sorted.push_back(e);
    }
}

void QueueGeoset(Model& model, GeosetHolder& holder) {
    holder.owner = &model;
    const GeosetMesh& mesh = *holder.mesh;
    const Material& material = *model.materials[static_cast<std::size_t>(mesh.material)];
    const std::size_t count = std::min(material.layers.size(), material.descriptors->descriptors.size());
    // Stays at count when every layer has zero alpha; then neither queue gets an entry.
    std::size_t first = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (LayerAlphaByte(model, material.descriptors->descriptors[i]) != 0) {
            first = i;
            break;
        }
    }
    // The lowest visible layer decides for the whole geoset: a blend code above 1 makes it one
    // sorted entry, whatever the layers over it use.
    if (first < count && material.descriptors->descriptors[first].blendCode > 1) {
        SortedQueueEntry e;
        e.kind = kSortedGeoset;
        e.priority = mesh.sortPriority;
        e.distance = SquaredDistance(ThroughWorld(model, mesh.centre));
        e.object = &holder;
        State().sorted.push_back(e);
        return;
    }
    // ordinal counts visible layers, while layer keeps the material's index. Alphas 255, 0, 128 on
    // an unskinned mesh give (layer 0, ordinal 0) and (layer 2, ordinal 1), both marked
    // kLayerMultiple: the first because a later layer shows, the second because its ordinal is
    // above 0.
    std::int32_t ordinal = 0;
    for (std::size_t i = first; i < count; ++i) {
        if (LayerAlphaByte(model, material.descriptors->descriptors[i]) == 0) continue;
        LayerQueueEntry e;
        e.geoset = &holder;
        e.layer = static_cast<std::int32_t>(i);
        e.ordinal = ordinal;
        e.blend = &material.layers[i].blend;
        if (mesh.skinned != 0) e.flags |= kLayerSkinned;
        bool later = false;
        for (std::size_t j = i + 1; j < count && !later; ++j)
            later = LayerAlphaByte(model, material.descriptors->descriptors[j]) != 0;
        if (ordinal > 0 || later) e.flags |= kLayerMultiple;
        State().layers.push_back(e);
        ++ordinal;
        // One entry is enough for a skinned geoset: if more layers show, its flags make the flush
        // call DrawAllLayers, and further entries would repeat that call.
        if (mesh.skinned != 0) break;
    }
}

void FlushLayerQueue() {
    Queues& q = State();
    // The cut comes before the sort, so queue order decides which entries are drawn.
    const std::size_t n = std::min(q.layers.size(), kMaxDrawsPerFlush);
    if (n == 0) return;
    q.layerOrder.clear();
    for (std::size_t i = 0; i < n; ++i) q.layerOrder.push_back(&q.layers[i]);
    std::stable_sort(q.layerOrder.begin(), q.layerOrder.end(),
                     [](const LayerQueueEntry* a, const LayerQueueEntry* b) { return LayerEntryBefore(*a, *b); });
    SetTextureBlendState(q.layerOrder.front()->blend);
    BoundArrays arrays;
    const LayerQueueEntry* previous = nullptr;
    for (const LayerQueueEntry* e : q.layerOrder) {
        GeosetHolder& holder = *e->geoset;
        const bool skinnedMulti = (e->flags & (kLayerSkinned | kLayerMultiple)) == (kLayerSkinned | kLayerMultiple);
        if (skinnedMulti) {
            DrawAllLayers(holder, arrays);
        } else {
            // The arrays can stay bound when this draw uses the same unskinned mesh and layer
            // number as the one before. Sorting by mesh is what puts such entries side by side.
            const bool reuse = GetModelMatrixReuse() != 0 && previous != nullptr && arrays.bound &&
                               arrays.mesh == holder.mesh.Get() && previous->layer == e->layer &&
                               holder.mesh->skinned == 0;
            // previous->blend describes just the first visible layer of such an entry, so after
            // DrawAllLayers an equal record does not prove that the state is still set.
            const bool previousMulti =
                previous != nullptr &&
                (previous->flags & (kLayerSkinned | kLayerMultiple)) == (kLayerSkinned | kLayerMultiple);
            // Compared by value, so two materials with equal records share the state; a missing
            // record on either side counts as different.
            const bool sameBlend = previous != nullptr && previous->blend != nullptr && e->blend != nullptr &&
                                   *previous->blend == *e->blend;
            DrawSingleLayer(holder, e->layer, !reuse, previousMulti || !sameBlend, arrays);
        }
        ResetTextureStageMatrices(false);
        previous = e;
    }
    arrays.Release();
}

// kind alone tells what object points to, so the two must match or the cast yields the wrong type.
// Unknown kinds draw nothing.
void DrawSortedEntry(const SortedQueueEntry& e) {
    switch (e.kind) {
        case kSortedGeoset:
            DrawGeosetImmediate(*static_cast<GeosetHolder*>(e.object));
            break;
        case kSortedCustomEntry: {
            auto* entry = static_cast<CustomDrawEntry*>(e.object);
            if (entry->callback == nullptr || entry->owner == nullptr) break;
            // The callback may drop the last other reference to its model.
            const ModelRef hold(entry->owner);
            entry->callback(entry->owner, entry->owner->worldMatrix, entry->data);
            break;
        }
        case kSortedCallback:
            if (e.callback != nullptr) e.callback(e.object, e.indexOrArgument);
            break;
        case kSortedModelEmitter:
            static_cast<ModelEmitter*>(e.object)->Draw();
            break;
        case kSortedParticleEmitter:
            static_cast<ParticleEmitter*>(e.object)->Draw();
            break;
        case kSortedRibbon:
            static_cast<RibbonEmitter*>(e.object)->Draw();
            break;
        default:
            break;
    }
}

void FlushSortedQueue() {
    Queues& q = State();
    const std::size_t n = std::min(q.sorted.size(), kMaxDrawsPerFlush);
    if (n == 0) return;
    q.sortedOrder.clear();
    for (std::size_t i = 0; i < n; ++i) q.sortedOrder.push_back(&q.sorted[i]);
    std::stable_sort(q.sortedOrder.begin(), q.sortedOrder.end(),
                     [](const SortedQueueEntry* a, const SortedQueueEntry* b) { return SortedEntryBefore(*a, *b); });
    for (const SortedQueueEntry* e : q.sortedOrder) {
        DrawSortedEntry(*e);
        ResetTextureStageMatrices(false);
    }
}

}  // namespace

bool LayerEntryBefore(const LayerQueueEntry& a, const LayerQueueEntry& b) {
    const int ga = Group(a), gb = Group(b);
    if (ga != gb) return ga < gb;
    // Mesh comes first here, then ordinal: two holders A and B of one two-layer mesh, with
    // matching blend records, go A0, B0, A1, B1. Lower layers land before upper ones, and equal
    // meshes stay together.
    if (ga < 2) {
        if (MeshOf(a) != MeshOf(b)) return MeshOf(a) < MeshOf(b);
        if (a.ordinal != b.ordinal) return a.ordinal < b.ordinal;
        if (DeviceTextureOf(a.blend) != DeviceTextureOf(b.blend)) return DeviceTextureOf(a.blend) < DeviceTextureOf(b.blend);
        return CompareBlend(a.blend, b.blend) < 0;
    }
    // Entries in the last group have no layer order to keep, so texture and blend are grouped
    // first and mesh only breaks ties.
    if (DeviceTextureOf(a.blend) != DeviceTextureOf(b.blend)) return DeviceTextureOf(a.blend) < DeviceTextureOf(b.blend);
    const int blend = CompareBlend(a.blend, b.blend);
    if (blend != 0) return blend < 0;
    return MeshOf(a) < MeshOf(b);
}

// Priority is settled before distance is looked at: (priority 0, distance 4), (0, 25) and (-1, 1)
// draw as (-1, 1), (0, 25), (0, 4).
bool SortedEntryBefore(const SortedQueueEntry& a, const SortedQueueEntry& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.distance > b.distance;
}

void Model::Update() {
    for (GeosetHolder& holder : geosets) {
        if (GeosetIsDrawn(*this, holder)) QueueGeoset(*this, holder);
    }
    // A model that is not composite adds nothing but geosets; its emitters, custom draws and slots
    // are passed over.
    if (!IsComposite()) return;
    QueueEmitters(*this);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!IsSlotVisible(i)) continue;
        for (SubModelNode& node : slots[i]) {
            if (node.model) node.model->Update();
        }
    }
}

void Model::DrawImmediate() {
    ResetTextureStageMatrices(true);
    for (GeosetHolder& holder : geosets) {
        if (!GeosetIsDrawn(*this, holder)) continue;
        holder.owner = this;
        DrawGeosetImmediate(holder);
    }
    if (IsComposite()) {
        for (std::size_t i = 0; i < customDraws.size(); ++i) {
            // Wrapped in a temporary entry to go through DrawSortedEntry, which skips a null
            // callback or owner and holds the model during the call. No distance is needed, as
            // nothing is sorted here.
            SortedQueueEntry e;
            e.kind = kSortedCustomEntry;
            e.object = &customDraws[i];
            DrawSortedEntry(e);
        }
        for (ModelEmitter& emitter : modelEmitters) emitter.Draw();
        for (const ParticleEmitterRef& emitter : particles) emitter->Draw();
        for (RibbonEmitter& ribbon : ribbons) ribbon.Draw();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!IsSlotVisible(i)) continue;
            for (SubModelNode& node : slots[i]) {
                if (node.model) node.model->DrawImmediate();
            }
        }
    }
    ResetTextureStageMatrices(true);
}

// position is already in world space. arg is stored as a bare pointer, so whatever it points to
// has to last until the flush hands it to the callback.
void QueueCustomDraw(const Vector3& position, const std::int32_t priority, const QueuedDrawFunction callback,
                     void* const arg, const std::uintptr_t arg2) {
    SortedQueueEntry e;
    e.kind = kSortedCallback;
    e.priority = priority;
    e.distance = SquaredDistance(position);
    e.object = arg;
    e.indexOrArgument = arg2;
    e.callback = callback;
    State().sorted.push_back(e);
}

void QueueModelDraw(const float priority, const Vector3& centre, float /*radius*/, const QueuedDrawFunction draw,
                    void* const user, const std::uintptr_t value) {
    // The cast drops the fraction toward zero, so 1.9 becomes 1 and both 0.5 and -0.5 become 0.
    QueueCustomDraw(centre, static_cast<std::int32_t>(priority), draw, user, value);
}

void FlushModelDrawQueues() {
    ResetTextureStageMatrices(true);
    // Layers go first so that blended entries are drawn over the opaque ones.
    FlushLayerQueue();
    FlushSortedQueue();
    ResetTextureStageMatrices(true);
    // Entries beyond the limit are dropped here, not kept for the next flush: of 10,005 layers the
    // last 5 queued are not drawn.
    ClearModelDrawQueues();
}

const std::vector<LayerQueueEntry>& GetLayerQueue() {
    return State().layers;
}

const std::vector<SortedQueueEntry>& GetSortedQueue() {
    return State().sorted;
}

void AppendLayerEntry(const LayerQueueEntry& entry) {
    State().layers.push_back(entry);
}

void AppendSortedEntry(const SortedQueueEntry& entry) {
    State().sorted.push_back(entry);
}

// The order lists are left alone: a flush with entries to draw clears and refills them before
// reading them.
void ClearModelDrawQueues() {
    State().layers.clear();
    State().sorted.clear();
}

}  // namespace tessera
