/*
 * Plays a model's keyed animation. Create turns a loader's records into one set of tracks, which
 * copies share, and each object keeps its own sequence, time, transition and aims. SelectSequence,
 * SetTime and Advance move only that play state. Evaluate then reads it to write node, slot and
 * texture matrices and geoset colours into buffers the caller supplies. Parents must be posed
 * before their children, so Create sorts the nodes once and Evaluate walks them in that order.
 * UpdateNodes stands apart: it places given node positions under a matrix, for NodeWorldPosition
 * to answer from.
 */
#include "model/model_animation.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace tessera {
namespace {

// Nodes: every node-bearing section, by the node index each record names.
template <class F> void ForEachNode(const ModelLoader& l, F&& f) {
    // The order of the sections decides which record wins when two name the same node: Create
    // fills the node's entry once per record in this order, so a later section overwrites an
    // earlier one.
    for (const BoneRecord& r : l.bones) f(r.node);
    for (const ModelLightRecord& r : l.lights) f(r.node);
    // A plain node is itself the node record; the other kinds carry one inside.
    for (const NodeRecord& r : l.plainNodes) f(r);
    for (const KeyedNodeRecord& r : l.nodesA) f(r.node);
    for (const SubModelSlotRecord& r : l.subModelSlots) f(r.node);
    for (const ModelEmitterRecord& r : l.modelEmitters) f(r.node);
    for (const KeyedNodeRecord& r : l.nodesB) f(r.node);
    for (const ParticleEmitterRecord& r : l.particleEmitters) f(r.node);
    for (const CollisionShapeRecord& r : l.collisionShapes) f(r.node);
    for (const RibbonEmitterRecord& r : l.ribbonEmitters) f(r.node);
}

// Node indices are bounded so a damaged record cannot ask for a huge array.
constexpr std::int32_t kMaxNodes = 0x10000;

// Fills order so that every node appears exactly once and after its parent, which Evaluate relies
// on when it reads the parent's matrix. It also rewrites parents that cannot be used to -1, so
// afterwards a parent is either negative or a valid index. With parents 0 to 2, 1 to 0 and 2 to
// none, the order is 2, 0, 1.
void SortParentsFirst(AnimationTracks& t) {
    const std::size_t n = t.nodes.size();
    std::vector<std::uint8_t> state(n, 0);  // 0 new, 1 visiting, 2 done
    t.order.clear();
    t.order.reserve(n);
    for (std::size_t start = 0; start < n; ++start) {
        // Walk up to the first placed ancestor, then place the chain top down. A parent loop or a
        // missing parent makes the node a root.
        std::vector<std::int32_t> chain;
        std::int32_t at = static_cast<std::int32_t>(start);
        // The walk stops at a node already placed, at one met earlier on this same walk, or at an
        // index outside the list. Since each node is marked once, the total work stays linear.
        while (at >= 0 && static_cast<std::size_t>(at) < n && state[static_cast<std::size_t>(at)] == 0) {
            state[static_cast<std::size_t>(at)] = 1;
            chain.push_back(at);
            at = t.nodes[static_cast<std::size_t>(at)].parent;
        }
        // State 1 can only belong to the chain being walked, because finished chains are marked 2.
        // Cutting the last node's link breaks the loop: with 0 under 1 and 1 under 0, node 1
        // becomes the root and the order is 1, 0.
        if (at >= 0 && static_cast<std::size_t>(at) < n && state[static_cast<std::size_t>(at)] == 1)
            t.nodes[static_cast<std::size_t>(chain.back())].parent = -1;
        // The chain is empty only when the start was already placed, and then its index is in
        // range, so the test merely guards back().
        if (at < 0 || static_cast<std::size_t>(at) >= n) {
            if (!chain.empty()) t.nodes[static_cast<std::size_t>(chain.back())].parent = -1;
        }
        // The chain was gathered from child to ancestor, so it is placed in reverse.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            state[static_cast<std::size_t>(*it)] = 2;
            t.order.push_back(*it);
        }
    }
}

// Scales a quaternion to unit length. One of almost no length has no direction to keep and becomes
// the identity rotation, which also avoids a division by zero.
void Normalise4(float* q) {
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length <= 1e-12f) {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return;
    }
    for (int k = 0; k < 4; ++k) q[k] /= length;
}

// translation, rotation (unit quaternion x, y, z, w), scaling about pivot p, as a row-vector
// matrix: move p to the origin, scale, rotate, move back, translate.
Matrix4 NodeLocalMatrix(const Float3& p, const float* t, const float* q, const float* s) {
    // The rotation formula below holds only for a unit quaternion, so callers normalise first.
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                        2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                        2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    Matrix4 m = Matrix4::Identity();
    for (int row = 0; row < 3; ++row) {
        // Each row of the rotation is multiplied by its own axis scale, so the scale acts along
        // the node's axes before the rotation turns them.
        for (int c = 0; c < 3; ++c) m.m[row * 4 + c] = s[row] * r[row * 3 + c];
    }
    for (int c = 0; c < 3; ++c) {
        float moved = 0;
        for (int row = 0; row < 3; ++row) moved += -p[static_cast<std::size_t>(row)] * m.m[row * 4 + c];
        // The last row keeps the pivot fixed under scale and rotation. With pivot x 1, scale 2 and
        // no rotation or translation it is -2 + 1 = -1, and the point x = 1 maps to 2 - 1 = 1.
        m.m[12 + c] = moved + p[static_cast<std::size_t>(c)] + t[c];
    }
    return m;
}

// Turns a posed node about its placed pivot so that its x axis points at a world point (yaw
// about z, then pitch), keeping its scale along x.
void AimMatrix(Matrix4& m, const Float3& pivot, const Vector3& worldPoint, const Matrix4& world) {
    const float determinant = Matrix4Determinant(world);
    // A world matrix that is close to singular cannot be inverted, so the node keeps its animated
    // pose.
    if (std::fabs(determinant) < 1e-12f) return;
    Matrix4 inverse;
    InvertMatrix4(world, determinant, inverse);
    // The matrix m is still in model space, before the world is applied, so the world point is
    // brought into that space too.
    const Vector3 target = TransformPoint(worldPoint, inverse);
    const Vector3 at = TransformPoint(Vector3{pivot[0], pivot[1], pivot[2]}, m);
    const float dx = target.x - at.x, dy = target.y - at.y, dz = target.z - at.z;
    const float flat = std::sqrt(dx * dx + dy * dy);
    // A target lying on the pivot gives no direction, so the pose stays as it was.
    if (flat <= 1e-6f && std::fabs(dz) <= 1e-6f) return;
    const float yaw = std::atan2(dy, dx), pitch = std::atan2(dz, flat);
    Matrix4 turned = Matrix4::Identity();
    PreRotateMatrix4(turned, yaw, Vector3{0, 0, 1}, true);
    PreRotateMatrix4(turned, -pitch, Vector3{0, 1, 0}, true);
    // The pivot goes to the origin before the turn, and the additions below put it back where the
    // pose had placed it, so aiming turns the node without moving its pivot.
    PreTranslateMatrix4(turned, Vector3{-pivot[0], -pivot[1], -pivot[2]});
    turned.m[12] += at.x;
    turned.m[13] += at.y;
    turned.m[14] += at.z;
    m = turned;
}

}  // namespace

// Samples a track at a time, looking only at keys within start to end, both included, so keys of
// neighbouring sequences on the same time line never leak in. With no usable key out is left
// alone, so callers fill it with the default first. Before the first key in range the first value
// holds, and after the last key the last one does.
void SampleKeys(const ModelKeys& keys, const std::int32_t start, const std::int32_t end, const std::int32_t time,
                const std::size_t width, float* const out) {
    // A track of another width than its use is a damaged file's: it keeps the value unchanged.
    if (keys.width < 0 || static_cast<std::size_t>(keys.width) != width || keys.times.empty() ||
        keys.values.size() < keys.times.size() * width || !std::is_sorted(keys.times.begin(), keys.times.end()))
        return;
    // The keys inside the sequence's range.
    const auto first = std::lower_bound(keys.times.begin(), keys.times.end(), start);
    const auto last = std::upper_bound(first, keys.times.end(), end);
    if (first == last) return;
    auto value = [&](std::size_t key) { return keys.values.data() + key * width; };
    const auto after = std::upper_bound(first, last, time);
    if (after == first) {
        std::copy_n(value(static_cast<std::size_t>(first - keys.times.begin())), width, out);
        return;
    }
    // The last key at or before the time. The next one, b, is still inside the range because the
    // case of no later key has returned already.
    const std::size_t a = static_cast<std::size_t>(after - keys.times.begin()) - 1;
    if (after == last) {
        std::copy_n(value(a), width, out);
        return;
    }
    const std::size_t b = a + 1;
    const float span = static_cast<float>(keys.times[b] - keys.times[a]);
    // With keys at 100 and 200 and time 150, f is 0.5 and the result lies halfway between the two
    // values.
    const float f = span > 0 ? static_cast<float>(time - keys.times[a]) / span : 0.0f;
    const float* va = value(a);
    const float* vb = value(b);
    float sign = 1;
    if (width == 4) {
        // The shorter way round between two rotations.
        float dot = 0;
        for (std::size_t k = 0; k < 4; ++k) dot += va[k] * vb[k];
        // A quaternion and its negative are the same rotation, so flipping the second key changes
        // only the path taken.
        if (dot < 0) sign = -1;
    }
    for (std::size_t k = 0; k < width; ++k) out[k] = va[k] + (sign * vb[k] - va[k]) * f;
    // Blending component by component shortens a quaternion, so its length is restored.
    if (width == 4) Normalise4(out);
}

// Builds the shared tracks and a fresh play state. The result is null when there are no nodes, or
// when a single node index is out of bounds: one bad record drops the whole animation, not just
// its node.
std::unique_ptr<ModelAnimation> ModelAnimation::Create(const ModelLoader& loader) {
    auto tracks = std::make_shared<AnimationTracks>();
    tracks->source.sequences = loader.sequences;
    tracks->source.geosetAnimations = loader.geosetAnimations;
    tracks->source.textureAnimations = loader.textureAnimations;
    std::int32_t highest = -1;
    bool bad = false;
    ForEachNode(loader, [&](const NodeRecord& node) {
        if (node.id < 0 || node.id >= kMaxNodes) bad = true;
        else highest = std::max(highest, node.id);
    });
    if (bad || highest < 0) return nullptr;
    // The records' key tracks are kept once, in the plain-node list of the shared source.
    std::vector<NodeRecord>& kept = tracks->source.plainNodes;
    ForEachNode(loader, [&](const NodeRecord& node) { kept.push_back(node); });
    // Indexed by node id, so gaps get default entries: ids 0, 2 and 5 make six entries.
    tracks->nodes.assign(static_cast<std::size_t>(highest + 1), {});
    for (const NodeRecord& node : kept) {
        AnimationTracks::Node& n = tracks->nodes[static_cast<std::size_t>(node.id)];
        // A node that names itself as parent becomes a root here; longer loops are left to
        // SortParentsFirst.
        n.parent = node.parent == node.id ? -1 : node.parent;
        n.name = node.name;
        // These point into the kept list, which is why that list is filled completely beforehand.
        // Adding to it later could move the records and leave the pointers dangling. The shared
        // tracks own both, so the pointers live as long as their targets.
        n.translation = &node.translation;
        n.rotation = &node.rotation;
        n.scaling = &node.scaling;
    }
    SortParentsFirst(*tracks);
    tracks->pivots.assign(tracks->nodes.size(), Float3{});
    // Nodes beyond the loaded positions keep a pivot at the origin.
    for (std::size_t i = 0; i < tracks->pivots.size() && i < loader.nodePositions.size(); ++i)
        tracks->pivots[i] = loader.nodePositions[i];
    // Each list runs parallel to its section in the loader: entry i is the node of slot, emitter
    // or shape i. Evaluate depends on this when it looks up slot s.
    for (const SubModelSlotRecord& r : loader.subModelSlots) tracks->slotNodes.push_back(r.node.id);
    for (const ModelEmitterRecord& r : loader.modelEmitters) tracks->modelEmitterNodes.push_back(r.node.id);
    for (const ParticleEmitterRecord& r : loader.particleEmitters) tracks->particleNodes.push_back(r.node.id);
    for (const RibbonEmitterRecord& r : loader.ribbonEmitters) tracks->ribbonNodes.push_back(r.node.id);
    for (const CollisionShapeRecord& r : loader.collisionShapes) tracks->shapeNodes.push_back(r.node.id);
    auto animation = std::unique_ptr<ModelAnimation>(new ModelAnimation());
    animation->tracks_ = std::move(tracks);
    if (!loader.sequences.empty()) animation->SelectSequence(0, 0);
    return animation;
}

// The copy refers to the same tracks and takes over the current play state, after which the two
// play independently.
std::unique_ptr<ModelAnimation> ModelAnimation::Copy() const {
    return std::make_unique<ModelAnimation>(*this);
}

std::int32_t ModelAnimation::SequenceCount() const {
    return static_cast<std::int32_t>(tracks_->source.sequences.size());
}

// Starts a sequence from its first tick, even if it is the current one; an index out of range
// changes nothing and answers false.
bool ModelAnimation::SelectSequence(const std::int32_t sequence, std::uint32_t /*flags*/) {
    if (sequence < 0 || sequence >= SequenceCount()) return false;
    // The old sequence and time must be saved before they are replaced below. The old pose stays
    // frozen at fromTime_ during the transition while the new sequence plays on.
    fromSequence_ = transitionOn_ && transitionTime_ > 0 ? sequence_ : -1;
    fromTime_ = time_;
    blendElapsed_ = 0;
    sequence_ = sequence;
    time_ = tracks_->source.sequences[static_cast<std::size_t>(sequence)].start;
    // The fraction of a tick saved up under the old sequence is dropped.
    carry_ = 0;
    ended_ = false;
    return true;
}

bool ModelAnimation::GetSequenceInfo(const std::int32_t sequence, SequenceInfo& info) const {
    if (sequence < 0 || sequence >= SequenceCount()) return false;
    const SequenceRecord& r = tracks_->source.sequences[static_cast<std::size_t>(sequence)];
    info.name = r.name;
    // A record whose end lies before its start would wrap to a huge unsigned duration, so it
    // counts as 0.
    info.duration = static_cast<std::uint32_t>(std::max(0, r.end - r.start));
    info.weight = r.rarity;
    info.flags = r.flags;
    return true;
}

bool ModelAnimation::HasSequenceExtents() const {
    return !tracks_->source.sequences.empty();
}

// The time counts from the sequence's start. For a sequence from 1000 to 1500, 700 clamps to 1500
// and -5 gives 1000. Naming the current sequence only moves the time and leaves a transition under
// way.
void ModelAnimation::SetTime(const std::int32_t sequence, const std::int32_t time) {
    if (sequence != sequence_ && !SelectSequence(sequence, 0)) return;
    const SequenceRecord& r = tracks_->source.sequences[static_cast<std::size_t>(sequence_)];
    // A saved time can be anything: summed wide, so that a huge one clamps to the end.
    const std::int64_t at = std::int64_t{r.start} + std::max(0, time);
    // The upper bound is never below the lower one, as clamp requires, even for a record that ends
    // before it starts.
    time_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(at, r.start, std::max(r.start, r.end)));
    // Lets a sequence that does not loop report the end of its pass again after being moved.
    ended_ = false;
}

std::int32_t ModelAnimation::SequenceTime() const {
    if (sequence_ < 0 || sequence_ >= SequenceCount()) return 0;
    return time_ - tracks_->source.sequences[static_cast<std::size_t>(sequence_)].start;
}

// Moves time on by step scaled with the speed and answers whether a pass ended. Several passes
// ended by one large step are still reported once.
bool ModelAnimation::Advance(const std::int32_t step) {
    if (sequence_ < 0 || switch_ == 0 || step <= 0) return false;
    const SequenceRecord& r = tracks_->source.sequences[static_cast<std::size_t>(sequence_)];
    const std::int64_t length = std::int64_t{r.end} - r.start;
    if (length <= 0) return false;
    // Time is kept in whole ticks, so the remainder is carried to the next call. At speed 0.5,
    // steps of 1 move the time on every second call instead of never.
    carry_ += static_cast<float>(step) * speed_;
    const auto whole = static_cast<std::int64_t>(carry_);
    carry_ -= static_cast<float>(whole);
    if (whole <= 0) return false;
    if (fromSequence_ >= 0) {
        // The transition runs on the same scaled ticks as the sequence, so a slower speed also
        // lengthens the blend. Once complete, clearing fromSequence_ lets Evaluate skip the old
        // pose.
        blendElapsed_ = static_cast<std::int32_t>(std::min<std::int64_t>(blendElapsed_ + whole, transitionTime_));
        if (blendElapsed_ >= transitionTime_) fromSequence_ = -1;
    }
    std::int64_t t = std::int64_t{time_} + whole;
    bool passEnded = false;
    if (t >= r.end) {
        if ((r.flags & kSequenceNoLoop) != 0) {
            t = r.end;
            // A sequence that does not loop rests on its last tick, and ended_ makes sure that
            // later steps do not report the same end again.
            passEnded = !ended_;
            ended_ = true;
        } else {
            // The overshoot is kept so that looping does not drift: from 0 to 1000, a time of 2300
            // becomes 300. Reaching the end exactly gives the start.
            t = r.start + (t - r.start) % length;
            passEnded = true;
        }
    }
    time_ = static_cast<std::int32_t>(t);
    return passEnded;
}

// Keeps at most one aim per node, so a second call for a node just moves its point. The aim lasts
// until ReleaseAim and is applied again in each Evaluate, after the node's keys.
bool ModelAnimation::Aim(const std::int32_t node, const Vector3& point) {
    if (node < 0 || static_cast<std::size_t>(node) >= tracks_->nodes.size()) return false;
    for (NodeAim& aim : aims_) {
        if (aim.node == node) {
            aim.point = point;
            return true;
        }
    }
    aims_.push_back({node, point});
    return true;
}

// Answers whether the node had an aim to release.
bool ModelAnimation::ReleaseAim(const std::int32_t node) {
    const auto before = aims_.size();
    aims_.erase(std::remove_if(aims_.begin(), aims_.end(), [node](const NodeAim& a) { return a.node == node; }),
                aims_.end());
    return aims_.size() != before;
}

Float3 ModelAnimation::Pivot(const std::int32_t node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= tracks_->pivots.size()) return Float3{};
    return tracks_->pivots[static_cast<std::size_t>(node)];
}

namespace {

// The outputs must hold defaults on entry, since a missing track or one without keys in the range
// leaves its output unchanged. The pointers are null for node indices that no record named.
void SampleNode(const AnimationTracks::Node& n, const std::int32_t start, const std::int32_t end,
                const std::int32_t time, float translation[3], float rotation[4], float scaling[3]) {
    if (n.translation != nullptr) SampleKeys(*n.translation, start, end, time, 3, translation);
    if (n.rotation != nullptr) SampleKeys(*n.rotation, start, end, time, 4, rotation);
    if (n.scaling != nullptr) SampleKeys(*n.scaling, start, end, time, 3, scaling);
}

// out = old + (out - old) * weight; rotations take the shorter way round.
void BlendPose(const float weight, const float oldTranslation[3], const float oldRotation[4],
               const float oldScaling[3], float translation[3], float rotation[4], float scaling[3]) {
    // Weight 0 gives the old pose and 1 the new one: from 2 to 6 at weight 0.25 the result is 3.
    for (int i = 0; i < 3; ++i) {
        translation[i] = oldTranslation[i] + (translation[i] - oldTranslation[i]) * weight;
        scaling[i] = oldScaling[i] + (scaling[i] - oldScaling[i]) * weight;
    }
    float dot = 0;
    for (int i = 0; i < 4; ++i) dot += oldRotation[i] * rotation[i];
    const float sign = dot < 0 ? -1.0f : 1.0f;
    // The blended rotation is no longer of unit length; Evaluate normalises it before building the
    // matrix.
    for (int i = 0; i < 4; ++i) rotation[i] = oldRotation[i] + (sign * rotation[i] - oldRotation[i]) * weight;
}

}  // namespace

// Poses everything for the current time without changing the play state. The caller provides each
// buffer with room for its count. Node matrices include the world, while slot matrices stay in
// model space for the caller to place.
void ModelAnimation::Evaluate(const AnimationEvaluation& record) const {
    const AnimationTracks& t = *tracks_;
    std::int32_t start = 0, end = 0;
    if (sequence_ >= 0) {
        start = t.source.sequences[static_cast<std::size_t>(sequence_)].start;
        end = t.source.sequences[static_cast<std::size_t>(sequence_)].end;
    }
    // A transition under way weighs the new pose by the ticks spent over the transition time.
    const bool blending = fromSequence_ >= 0 && fromSequence_ < SequenceCount() && transitionTime_ > 0;
    const std::int32_t fromStart = blending ? t.source.sequences[static_cast<std::size_t>(fromSequence_)].start : 0;
    const std::int32_t fromEnd = blending ? t.source.sequences[static_cast<std::size_t>(fromSequence_)].end : 0;
    // After 50 of 200 ticks the new pose counts for 0.25.
    const float weight = blending ? static_cast<float>(blendElapsed_) / static_cast<float>(transitionTime_) : 1.0f;
    const Matrix4 world = record.world != nullptr ? *record.world : Matrix4::Identity();
    // Model-space node matrices first (slots need them without the world), then times the world.
    thread_local std::vector<Matrix4> modelSpace;
    // The buffer is kept per thread to spare an allocation on each call. Old contents do no harm,
    // because the order covers every node and each entry is written before a child reads it.
    modelSpace.resize(t.nodes.size());
    for (const std::int32_t index : t.order) {
        const AnimationTracks::Node& n = t.nodes[static_cast<std::size_t>(index)];
        float translation[3] = {0, 0, 0}, rotation[4] = {0, 0, 0, 1}, scaling[3] = {1, 1, 1};
        if (sequence_ >= 0) SampleNode(n, start, end, time_, translation, rotation, scaling);
        if (blending) {
            float oldTranslation[3] = {0, 0, 0}, oldRotation[4] = {0, 0, 0, 1}, oldScaling[3] = {1, 1, 1};
            SampleNode(n, fromStart, fromEnd, fromTime_, oldTranslation, oldRotation, oldScaling);
            BlendPose(weight, oldTranslation, oldRotation, oldScaling, translation, rotation, scaling);
        }
        Normalise4(rotation);
        Matrix4 local = NodeLocalMatrix(t.pivots[static_cast<std::size_t>(index)], translation, rotation, scaling);
        // Pivots are in model space, so the parent's matrix is applied directly, with no offset
        // between the two pivots.
        if (n.parent >= 0) MultiplyMatrix4(local, modelSpace[static_cast<std::size_t>(n.parent)], local);
        for (const NodeAim& aim : aims_) {
            // Aiming comes after the parent is applied, as it works in model space, and before the
            // matrix is stored, so children follow the aimed node.
            if (aim.node == index) AimMatrix(local, t.pivots[static_cast<std::size_t>(index)], aim.point, world);
        }
        modelSpace[static_cast<std::size_t>(index)] = local;
    }
    const std::size_t nodes = std::min(record.nodeCount, modelSpace.size());
    for (std::size_t i = 0; i < nodes; ++i) MultiplyMatrix4(modelSpace[i], world, record.nodeMatrices[i]);
    // Entries beyond the known nodes get the plain world matrix, so geometry bound to them is
    // drawn unposed rather than with leftover data.
    for (std::size_t i = nodes; i < record.nodeCount; ++i) record.nodeMatrices[i] = world;
    for (std::size_t s = 0; s < record.slotCount; ++s) {
        Matrix4 placed = Matrix4::Identity();
        if (s < t.slotNodes.size()) {
            const std::int32_t node = t.slotNodes[s];
            const Float3 p = Pivot(node);
            // The sub-model's origin is put on the node's pivot, and then the node's pose is
            // applied. A slot without a known node stays at the model's origin.
            PreTranslateMatrix4(placed, Vector3{p[0], p[1], p[2]});
            if (node >= 0 && static_cast<std::size_t>(node) < modelSpace.size())
                MultiplyMatrix4(placed, modelSpace[static_cast<std::size_t>(node)], placed);
        }
        record.slotMatrices[s] = placed;
    }
    for (std::size_t i = 0; i < record.textureMatrixCount && i < t.source.textureAnimations.size(); ++i) {
        const TextureAnimationRecord& a = t.source.textureAnimations[i];
        float translation[3] = {0, 0, 0}, rotation[4] = {0, 0, 0, 1}, scaling[3] = {1, 1, 1};
        // Transitions do not reach the texture matrices or the geoset colours: these follow the
        // new sequence at once.
        SampleKeys(a.translation, start, end, time_, 3, translation);
        SampleKeys(a.rotation, start, end, time_, 4, rotation);
        SampleKeys(a.scaling, start, end, time_, 3, scaling);
        Normalise4(rotation);
        record.textureMatrices[i] = NodeLocalMatrix(Float3{}, translation, rotation, scaling);
    }
    for (const GeosetAnimationRecord& a : t.source.geosetAnimations) {
        // A record for a geoset the caller has no colour for is skipped.
        if (a.geoset < 0 || static_cast<std::size_t>(a.geoset) >= record.colourCount) continue;
        GeosetColor& colour = record.colours[static_cast<std::size_t>(a.geoset)];
        // The static values stand in when no sequence is chosen or the tracks have no key in
        // range.
        float alpha = a.staticAlpha;
        float bgr[3] = {a.colour[0], a.colour[1], a.colour[2]};
        if (sequence_ >= 0) {
            SampleKeys(a.alphaKeys, start, end, time_, 1, &alpha);
            SampleKeys(a.colourKeys, start, end, time_, 3, bgr);
        }
        // The animated alpha is multiplied by the geoset's own, so a user's fade survives the
        // animation: 0.5 times 0.5 gives 0.25. The alpha goes in the top byte and bgr[2] next, so
        // a full alpha with bgr of 0, 0, 1 packs to 0xFFFF0000.
        colour.colour = (std::uint32_t{ChannelToByte(alpha * colour.alpha)} << 24) |
                        (std::uint32_t{ChannelToByte(bgr[2])} << 16) | (std::uint32_t{ChannelToByte(bgr[1])} << 8) |
                        ChannelToByte(bgr[0]);
    }
}

// Places the given positions under top alone; keys, aims and the current time play no part. The
// results stay until the next call.
void ModelAnimation::UpdateNodes(const Matrix4& top, const std::vector<Float3>& nodePositions) {
    nodeWorld_.resize(nodePositions.size());
    for (std::size_t i = 0; i < nodePositions.size(); ++i) {
        const Float3& p = nodePositions[i];
        nodeWorld_[i] = TransformPoint(Vector3{p[0], p[1], p[2]}, top);
    }
}

Vector3 ModelAnimation::NodeWorldPosition(const std::int32_t node) const {
    // A node out of range, or any node before the first UpdateNodes, gives a default vector.
    if (node < 0 || static_cast<std::size_t>(node) >= nodeWorld_.size()) return {};
    return nodeWorld_[static_cast<std::size_t>(node)];
}

}  // namespace tessera
