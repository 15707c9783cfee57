#pragma once
// Collects, once per frame, every model instance of one or more instance trees that survives its
// per-frame update, so that they are drawn at once and tested against a pick ray. Model frames own
// one; the in-game interface uses the same class for its world view and panels.
//
// What the list asks of an instance beyond ModelInstance (rendering for the frame, the instance
// tree, drawing, ray tests, bounds, the model's cameras) goes through ModelInstanceScene, which
// the model layer's instances answer. Until it registers one, every instance is visible, has no
// attached instances, draws nothing, is never hit and has no bounds.

#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "object/classes/visible_model.h"

namespace tessera {

class SceneCamera;

class ModelInstanceScene {
  public:
    virtual ~ModelInstanceScene() = default;
    // Rebuilds the view-frustum planes from the current view, before a tree is collected.
    virtual void UpdateFrustumPlanes() {}
    // Updates the instance for the frame; true when it is visible.
    virtual bool Render(ModelInstance& /*instance*/, SceneCamera* /*camera*/, float /*step*/, int /*cameraIndex*/) {
        return true;
    }
    // Moves the instance's animation on by the step without rendering it (an instance off screen).
    virtual void Advance(ModelInstance& /*instance*/, float /*step*/) {}
    // Calls visit on the instance and on each instance attached to it, depth first.
    virtual void VisitTree(ModelInstance& root, void (*visit)(ModelInstance&, void*), void* context) {
        visit(root, context);
    }
    virtual void QueueDraw(ModelInstance& /*instance*/) {}
    // Draws what was queued and empties the queues.
    virtual void FlushDraws() {}
    // The segment test; may store the hit's distance.
    virtual bool HitTestSegment(ModelInstance& /*instance*/, const Vector3& /*start*/, const Vector3& /*end*/,
                                std::uint32_t /*flags*/, float* /*distance*/) {
        return false;
    }
    // The detailed test: hit kinds 2, 4 and 8 with their distances.
    virtual std::uint32_t HitTest(ModelInstance& /*instance*/, const Vector3& /*start*/, const Vector3& /*end*/,
                                  std::uint32_t /*flags*/, float /*distances*/[3]) {
        return 0;
    }
    virtual bool GetBoundingBox(const ModelInstance& /*instance*/, Vector3& /*minimum*/, Vector3& /*maximum*/) {
        return false;
    }
    // Whether the instance's bounding sphere, its radius times the factor, reaches into the
    // frustum planes set now (SetFrustumPlanes); a drag box tests with a share of the radius.
    virtual bool InFrustum(const ModelInstance& /*instance*/, float /*factor*/) { return false; }
    // The camera of that index in the instance's model, or null.
    virtual SceneCamera* GetCamera(ModelInstance& /*instance*/, int /*index*/) { return nullptr; }
};

// Not owned; null restores the default.
void SetModelInstanceScene(ModelInstanceScene* scene);
ModelInstanceScene& GetModelInstanceScene();

inline constexpr float kModelListFarDistance = 1.0e30f;
inline constexpr std::uint32_t kPickHitKind2 = 2;
inline constexpr std::uint32_t kPickHitKind4 = 4;
inline constexpr std::uint32_t kPickHitKind8 = 8;

struct ModelInstanceListEntry {
    platform::objects::RefPtr<ModelInstance> instance;
    float distanceA = kModelListFarDistance;
    float distanceB = kModelListFarDistance;
    float distanceC = kModelListFarDistance;
    std::uint32_t hitFlags = 1;
    std::int32_t value = 0;
};

// A binary heap of entry copies, the best hit at index 1 (index 0 is never used).
class ModelPickHeap {
  public:
    ModelPickHeap() : entries_(1) {}
    void Insert(const ModelInstanceListEntry& entry);
    bool Empty() const { return entries_.size() <= 1; }
    std::size_t Size() const { return entries_.size() - 1; }
    const ModelInstanceListEntry& Best() const { return entries_[1]; }

  private:
    std::vector<ModelInstanceListEntry> entries_;
};

// Whether entry a ranks before entry b in a pick heap.
bool RanksBefore(const ModelInstanceListEntry& a, const ModelInstanceListEntry& b);

class ModelInstanceList {
  public:
    explicit ModelInstanceList(std::int32_t ownerValue = 0) : ownerValue_(ownerValue) {}

    // Frees the used entries; the storage halves when the last count and the long-run average
    // both fall below half of it.
    void Reset();
    // Renders the root's tree and keeps the visible instances (the root with the value, the
    // others with 0); 1 when the root itself was kept. With updateFrustum the frustum planes first
    // follow the view applied now (a model frame's own view); without it the walk tests against
    // the planes its caller set (the world view, collecting many trees under one view).
    int Collect(ModelInstance& root, float step, SceneCamera* camera, std::int32_t value, bool updateFrustum = false);
    void Draw();
    int Flush();
    // The first used instance outside the skip mask that the segment hits.
    bool Pick(const Vector3& start, const Vector3& end, std::uint32_t skipMask, std::uint32_t testFlags);
    // Tests every used instance in detail; hits go into the heap. With all three colours given,
    // each instance shows the colour of its best hit kind, or -1 without a hit.
    bool PickAll(const Vector3& start, const Vector3& end, ModelPickHeap& heap, std::uint32_t skipMask,
                 std::uint32_t baseFlags, std::uint32_t extraMask, std::uint32_t extraFlags, const std::uint32_t* colour2,
                 const std::uint32_t* colour4, const std::uint32_t* colour8);

    const std::vector<ModelInstanceListEntry>& GetEntries() const { return entries_; }
    std::uint32_t GetUsedCount() const { return used_; }
    std::uint32_t averageUsed() const { return average_; }
    std::int32_t ownerValue() const { return ownerValue_; }

  private:
    void Append(ModelInstance& instance, std::int32_t value);

    std::int32_t ownerValue_;
    std::vector<ModelInstanceListEntry> entries_;
    std::uint32_t used_ = 0;
    std::uint32_t average_ = 0;
};

}  // namespace tessera
