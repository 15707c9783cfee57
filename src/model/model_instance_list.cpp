/*
 * Gathers the visible instances of model trees into a list that is reused from frame to frame,
 * then draws them or tests them against a segment. Collect walks a tree through the installed
 * scene and appends what Render accepts; Draw queues those entries, and Flush has the scene draw
 * its queues. The pick methods test the same entries, and PickAll also copies hits into a heap
 * that keeps the best one on top. Reset empties the list, and without it further calls to Collect
 * add to what is there.
 */
#include "model/model_instance_list.h"

#include <utility>

namespace tessera {
namespace {

// Returns a reference to the pointer, so the setter and the getter share one variable that is
// initialised on first use.
ModelInstanceScene*& InstalledScene() {
    static ModelInstanceScene* scene = nullptr;
    return scene;
}

// The best kind first: 8, then 4, then 2.
constexpr std::uint32_t kKindsByRank[] = {kPickHitKind8, kPickHitKind4, kPickHitKind2};

// Kind 8 goes with distance A, 4 with B and 2 with C, the order in which PickAll stores the
// scene's three distances.
float DistanceOfKind(const ModelInstanceListEntry& entry, const std::uint32_t kind) {
    if (kind == kPickHitKind8) return entry.distanceA;
    if (kind == kPickHitKind4) return entry.distanceB;
    return entry.distanceC;
}

// VisitTree takes a plain function pointer, which cannot capture anything, so Collect's arguments
// and its result travel through this struct.
struct CollectContext {
    ModelInstanceList* list;
    ModelInstance* root;
    float step;
    SceneCamera* camera;
    std::int32_t value;
    int rootKept;
    void (*append)(CollectContext&, ModelInstance&, std::int32_t);
};

}  // namespace

void SetModelInstanceScene(ModelInstanceScene* const scene) {
    InstalledScene() = scene;
}

ModelInstanceScene& GetModelInstanceScene() {
    static ModelInstanceScene defaults;
    return InstalledScene() != nullptr ? *InstalledScene() : defaults;
}

// Kinds decide before distance: a far hit of kind 8 ranks before a near one of kind 4, and kinds 8
// and 4 together rank before 8 alone.
bool RanksBefore(const ModelInstanceListEntry& a, const ModelInstanceListEntry& b) {
    for (const std::uint32_t kind : kKindsByRank) {
        const bool aHas = (a.hitFlags & kind) != 0;
        const bool bHas = (b.hitFlags & kind) != 0;
        if (aHas != bHas) return aHas;
    }
    for (const std::uint32_t kind : kKindsByRank) {
        // Both entries have the same kinds by now, so the best kind of a is also that of b. Equal
        // distances count as before, which lets a newer entry rise above an older equal one.
        if ((a.hitFlags & kind) != 0) return DistanceOfKind(a, kind) <= DistanceOfKind(b, kind);
    }
    return (a.hitFlags & 1) == 0 && (b.hitFlags & 1) != 0;
}

// Appends the entry and swaps it upwards while it ranks before its parent at half its index. A
// fourth entry starts at 4 and meets 2, then 1.
void ModelPickHeap::Insert(const ModelInstanceListEntry& entry) {
    entries_.push_back(entry);
    for (std::size_t at = entries_.size() - 1; at > 1 && RanksBefore(entries_[at], entries_[at / 2]); at /= 2) {
        std::swap(entries_[at], entries_[at / 2]);
    }
}

void ModelInstanceList::Reset() {
    // Overwriting the used entries lets go of their instances at once, while the storage stays for
    // the next frame.
    for (std::uint32_t i = 0; i < used_ && i < entries_.size(); ++i) entries_[i] = ModelInstanceListEntry{};
    // The old average weighs 63/64 and the last count 1/64: 64 with nothing used becomes 63. The
    // 64-bit product cannot overflow.
    average_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(average_) * 63 + used_) / 64);
    const std::size_t half = entries_.size() / 2;
    // With 100 entries, 10 used and an average of 30 the storage drops to 50. One quiet frame
    // after busy ones does not shrink it.
    if (used_ < half && average_ < half) {
        entries_.resize(half);
        entries_.shrink_to_fit();
    }
    used_ = 0;
}

void ModelInstanceList::Append(ModelInstance& instance, const std::int32_t value) {
    // Grows by one entry only when all are in use; otherwise an entry cleared by Reset is filled
    // again.
    if (used_ == entries_.size()) entries_.emplace_back();
    ModelInstanceListEntry& entry = entries_[used_++];
    entry.instance.Reset(&instance);
    entry.value = value;
}

int ModelInstanceList::Collect(ModelInstance& root, const float step, SceneCamera* const camera,
                               const std::int32_t value, const bool updateFrustum) {
    CollectContext context{this, &root, step, camera, value, 0,
                           [](CollectContext& c, ModelInstance& instance, const std::int32_t v) {
                               c.list->Append(instance, v);
                           }};
    // The visibility tests of the walk use the planes of the camera applied now.
    if (updateFrustum) GetModelInstanceScene().UpdateFrustumPlanes();
    GetModelInstanceScene().VisitTree(
        root,
        [](ModelInstance& instance, void* raw) {
            auto& c = *static_cast<CollectContext*>(raw);
            // The visit function returns nothing, so leaving here drops this instance from the
            // list but does not tell the walk to stop.
            if (!GetModelInstanceScene().Render(instance, c.camera, c.step, 0)) return;
            const bool isRoot = &instance == c.root;
            c.append(c, instance, isRoot ? c.value : 0);
            if (isRoot) c.rootKept = 1;
        },
        &context);
    return context.rootKept;
}

void ModelInstanceList::Draw() {
    for (std::uint32_t i = 0; i < used_; ++i) {
        if (entries_[i].instance != nullptr) GetModelInstanceScene().QueueDraw(*entries_[i].instance);
    }
}

// Empties the scene's queues as a whole, including draws that other lists have queued. The result
// is always 0.
int ModelInstanceList::Flush() {
    GetModelInstanceScene().FlushDraws();
    return 0;
}

// Stops at the first hit in collection order, which need not be the nearest along the segment.
bool ModelInstanceList::Pick(const Vector3& start, const Vector3& end, const std::uint32_t skipMask,
                             const std::uint32_t testFlags) {
    for (std::uint32_t i = 0; i < used_; ++i) {
        ModelInstanceListEntry& entry = entries_[i];
        if (entry.instance == nullptr || (entry.instance->GetFlags() & skipMask) != 0) continue;
        if (GetModelInstanceScene().HitTestSegment(*entry.instance, start, end, testFlags, &entry.distanceA)) {
            return true;
        }
    }
    return false;
}

bool ModelInstanceList::PickAll(const Vector3& start, const Vector3& end, ModelPickHeap& heap,
                                const std::uint32_t skipMask, const std::uint32_t baseFlags,
                                const std::uint32_t extraMask, const std::uint32_t extraFlags,
                                const std::uint32_t* const colour2, const std::uint32_t* const colour4,
                                const std::uint32_t* const colour8) {
    const bool colours = colour2 != nullptr && colour4 != nullptr && colour8 != nullptr;
    for (std::uint32_t i = 0; i < used_; ++i) {
        ModelInstanceListEntry& entry = entries_[i];
        if (entry.instance == nullptr) continue;
        const std::uint32_t instanceFlags = entry.instance->GetFlags();
        if ((instanceFlags & skipMask) != 0) continue;
        // The extra test flags apply only to instances that carry a bit of the extra mask.
        const std::uint32_t flags = (instanceFlags & extraMask) != 0 ? baseFlags | extraFlags : baseFlags;
        // Preset to the far distance, so a kind the test does not report keeps a value that cannot
        // look near.
        float distances[3] = {kModelListFarDistance, kModelListFarDistance, kModelListFarDistance};
        entry.hitFlags = GetModelInstanceScene().HitTest(*entry.instance, start, end, flags, distances);
        entry.distanceA = distances[0];
        entry.distanceB = distances[1];
        entry.distanceC = distances[2];
        const std::uint32_t kinds = entry.hitFlags & (kPickHitKind2 | kPickHitKind4 | kPickHitKind8);
        if (colours) {
            const std::uint32_t colour = (kinds & kPickHitKind8) != 0   ? *colour8
                                         : (kinds & kPickHitKind4) != 0 ? *colour4
                                         : (kinds & kPickHitKind2) != 0 ? *colour2
                                                                        : 0xFFFFFFFFu;
            // Misses are coloured too, which replaces the colour left by an earlier hit. Instances
            // skipped above keep theirs.
            entry.instance->SetColor(colour);
        }
        if (kinds != 0) heap.Insert(entry);
    }
    // The heap is not emptied here, so hits it already held also make this true.
    return !heap.Empty();
}

}  // namespace tessera
