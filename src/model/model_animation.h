#pragma once
// A model's animation object: the node hierarchy with its key tracks, the geoset and texture
// animations, and the sequences of the model file, shared by every copy of a model; each copy owns
// its playback (sequence, time in ticks, speed). Evaluation poses the nodes for the
// current time: node matrices (model space times the world transform), texture-animation matrices
// and geoset colours. Time is kept in integer ticks of one millisecond.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/matrix4.h"
#include "base/vector3.h"
#include "model/model_loader.h"

namespace tessera {

struct GeosetColor;

// Seconds to ticks, and ticks (sequence durations) to seconds: one is the other's inverse.
inline constexpr float kAnimationTicksPerSecond = 1000.0f;
inline constexpr float kSequenceSecondsPerTick = 1.0f / kAnimationTicksPerSecond;

// Sequence flag bit 0: the sequence plays once and holds its last frame.
inline constexpr std::int32_t kSequenceNoLoop = 0x1;

struct SequenceInfo {
    std::string name;
    std::uint32_t duration = 0;
    float weight = 0;
    std::int32_t flags = 0;
};

// What the pose hands the animation object for one frame.
struct AnimationEvaluation {
    // The model's world transform (the matrix stack's top).
    const Matrix4* world = nullptr;
    // One per node index: model space times world.
    Matrix4* nodeMatrices = nullptr;
    std::size_t nodeCount = 0;
    Matrix4* textureMatrices = nullptr;
    std::size_t textureMatrixCount = 0;
    // One per sub-model slot: the matrix that places the slot's sub-models, in model space.
    Matrix4* slotMatrices = nullptr;
    std::size_t slotCount = 0;
    GeosetColor* colours = nullptr;
    std::size_t colourCount = 0;
};

// The file's animation data, shared by the copies.
struct AnimationTracks {
    struct Node {
        std::int32_t parent = -1;
        std::string name;
        const ModelKeys* translation = nullptr;
        const ModelKeys* rotation = nullptr;
        const ModelKeys* scaling = nullptr;
    };
    ModelLoader source;
    std::vector<Node> nodes;
    // Parents before children.
    std::vector<std::int32_t> order;
    std::vector<Float3> pivots;
    // Node index of each slot, model emitter, particle emitter and ribbon emitter.
    std::vector<std::int32_t> slotNodes, modelEmitterNodes, particleNodes, ribbonNodes, shapeNodes;
};

class ModelAnimation {
  public:
    // Null when the loader has no node to animate.
    static std::unique_ptr<ModelAnimation> Create(const ModelLoader& loader);
    std::unique_ptr<ModelAnimation> Copy() const;

    // Sequences.
    bool SelectSequence(std::int32_t sequence, std::uint32_t flags);
    std::int32_t SequenceCount() const;
    bool GetSequenceInfo(std::int32_t sequence, SequenceInfo& info) const;
    std::int32_t CurrentSequence() const { return sequence_; }
    bool HasSequenceExtents() const;

    // Time.
    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }
    void SetTime(std::int32_t sequence, std::int32_t time);
    std::int32_t Time() const { return time_; }
    // The time from the current sequence's start (0 without one).
    std::int32_t SequenceTime() const;
    // Each answers whether a pass of the current sequence ended (the model tells its owner).
    bool AdvanceFrozen() { return false; }
    bool Advance(std::int32_t step);
    void SetSwitch(int on) { switch_ = on; }
    // With the transition on, a new sequence blends in from the old pose over this many ticks.
    void SetTransitionTime(std::int32_t ticks) { transitionTime_ = ticks > 0 ? ticks : 0; }
    std::int32_t TransitionTime() const { return transitionTime_; }
    void SetTransitionEnabled(bool on) { transitionOn_ = on; }
    bool IsTransitionEnabled() const { return transitionOn_; }
    // Node n's x axis turns towards a world point at each evaluation; false for a node it lacks.
    bool Aim(std::int32_t node, const Vector3& point);
    bool ReleaseAim(std::int32_t node);
    void MarkSequence(std::int32_t sequence) { marked_ = sequence; }
    std::int32_t MarkedSequence() const { return marked_; }
    // Values the model hands on for whoever reads them back: a second selection, the last model
    // hook record's tag, the world state and the nodes' world positions of the last update.
    void SelectSecondary(std::int32_t value) { secondary_ = value; }
    std::int32_t SecondarySelection() const { return secondary_; }
    void ApplyHook(std::uintptr_t record) { hookRecord_ = record; }
    std::uintptr_t HookRecord() const { return hookRecord_; }
    void UpdateWorldState(const Matrix4& top, Matrix4& worldState) const { worldState = top; }
    void UpdateNodes(const Matrix4& top, const std::vector<Float3>& nodePositions);
    // A node's pivot through the last UpdateNodes; the origin before one or for a missing node.
    Vector3 NodeWorldPosition(std::int32_t node) const;

    // Poses the nodes for the current time.
    void Evaluate(const AnimationEvaluation& record) const;
    std::size_t NodeCount() const { return tracks_->nodes.size(); }
    const AnimationTracks& Tracks() const { return *tracks_; }
    // The model-space pivot of a node (the origin for a missing one).
    Float3 Pivot(std::int32_t node) const;
    bool IsSlotVisible(std::size_t /*slot*/) const { return true; }
    // Whether the animation moves a camera of the model: the cameras of our model files carry no
    // key tracks, so each stays where its record puts it.
    bool AnimatesCamera(std::int32_t /*camera*/) const { return false; }

  private:
    std::shared_ptr<const AnimationTracks> tracks_;
    std::int32_t sequence_ = -1;
    std::int32_t time_ = 0;
    float speed_ = 1;
    // Ticks not yet spent (the speed scales whole steps).
    float carry_ = 0;
    int switch_ = 1;
    std::int32_t transitionTime_ = 0;
    bool transitionOn_ = false;
    // The pose blended out of: its sequence and time, and the ticks since the change.
    std::int32_t fromSequence_ = -1;
    std::int32_t fromTime_ = 0;
    std::int32_t blendElapsed_ = 0;
    bool ended_ = false;
    struct NodeAim {
        std::int32_t node = -1;
        Vector3 point;
    };
    std::vector<NodeAim> aims_;
    std::int32_t marked_ = -1;
    std::int32_t secondary_ = 0;
    std::uintptr_t hookRecord_ = 0;
    std::vector<Vector3> nodeWorld_;
};

// One track's value at a time inside [start, end], width floats; out keeps its value without keys
// there, and for a track of another width or with times out of order.
void SampleKeys(const ModelKeys& keys, std::int32_t start, std::int32_t end, std::int32_t time, std::size_t width,
                float* out);

}  // namespace tessera
