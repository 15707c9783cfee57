#pragma once
// What lies under a point of the world view. The ray from the camera through the point is tested
// against the ground and against every model instance the world view drew; the hits are ranked by
// how well and how near the ray met each model, objects on which the order being aimed is valid
// win over other widgets and ghost images, and those over trackables. The caller fills a
// PickRequest with what it wants and reads the answer from it.

#include <cstdint>
#include <span>

#include "base/vector3.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class ModelInstance;
class ModelInstanceList;
class Widget;

// The ground point of a ray that meets no ground (in all three coordinates).
inline constexpr float kFarSentinel = 1.0e30f;
// A ray flatter than this meets no ground plane.
inline constexpr float kPickEpsilon = 1.0e-4f;
// A fallback ground point stays this far inside the world's bounds.
inline constexpr float kPickBoundsMargin = 64.0f;

inline constexpr std::uint32_t kPickWantsObjects = 1;
inline constexpr std::uint32_t kPickWantsGround = 2;
// Option bits of the kind mask; the other bits are instance kinds to skip.
inline constexpr std::uint32_t kPickSkipHidden = 0x10;
inline constexpr std::uint32_t kPickKeepKind1 = 0x20;
inline constexpr std::uint32_t kPickExactOnly = 0x40;
inline constexpr std::uint32_t kPickOptionBits = kPickSkipHidden | kPickKeepKind1 | kPickExactOnly;
// Target kinds of the aimed order (low 12 bits of targetKind) and the two sort modes.
inline constexpr std::uint32_t kAimPoint = 4;
inline constexpr std::uint32_t kAimUnit = 8;
inline constexpr std::uint32_t kAimUnitOrPoint = 12;
inline constexpr std::uint32_t kAimItem = 0x400;
inline constexpr std::uint32_t kPickSortMode1 = 0x20000;
inline constexpr std::uint32_t kPickSortMode2 = 0x40000;

struct PickRequest {
    std::uint32_t wants = 0;
    std::uint32_t kindMask = 0;
    ModelInstance* outInstance = nullptr;
    ObjectHandle outAgent;
    Vector3 outPoint{kFarSentinel, kFarSentinel, kFarSentinel};
    std::uint32_t targetKind = 0;
    OrderId orderId = 0;
    ObjectHandle item;
};

// The answers of a pick.
inline constexpr int kPickNothing = 0;
inline constexpr int kPickObject = 1;
inline constexpr int kPickGround = 2;

// Hit flags: 8 hit at d1, 4 at d2, 2 at d3; 1 an empty candidate.
inline constexpr std::uint32_t kCandidateEmpty = 1;

// What the secondary ranking knows of a candidate's agent, worked out when it is pushed.
namespace pick_traits {
inline constexpr std::uint32_t kLive = 0x100;
inline constexpr std::uint32_t kGhost = 0x01;
inline constexpr std::uint32_t kTrackable = 0x02;
inline constexpr std::uint32_t kItem = 0x04;
inline constexpr std::uint32_t kUnit = 0x08;
inline constexpr std::uint32_t kOwn = 0x10;
inline constexpr std::uint32_t kAlly = 0x20;
inline constexpr std::uint32_t kAllyNotOwn = 0x40;
inline constexpr std::uint32_t kOther = 0x80;
}  // namespace pick_traits

struct PickCandidate {
    ModelInstance* instance = nullptr;
    float d1 = kFarSentinel;
    float d2 = kFarSentinel;
    float d3 = kFarSentinel;
    std::uint32_t hitFlags = kCandidateEmpty;
    ObjectHandle agent;
    std::uint32_t traits = 0;
};

// The traits of an agent for the player (ghost, trackable, item, unit and the owner's relation).
std::uint32_t PickTraitsOf(const Agent* agent, std::int32_t player);
// True when a ranks above b in sort mode 0, 1 or 2. Equal candidates answer true.
bool ComparePickCandidates(const PickCandidate& a, const PickCandidate& b, int sortMode);

// The instances the pick tests: a draw list and the agent of each entry (an entry's value is
// its index in agents plus one; 0 names none).
struct PickSource {
    ModelInstanceList* list = nullptr;
    std::span<const ObjectHandle> agents;
    // The ground's ray test (the world's unless given): 1 with the hit's distance.
    std::int32_t (*groundTest)(const Vector3& start, const Vector3& through, float* distance) = nullptr;
    // Whether the aimed order is valid on the widget at the point (the local selection's checks
    // unless given).
    bool (*aimedOrderValid)(const PickRequest& request, Widget& widget, const Vector3& point) = nullptr;
};

// The ray from start to end: 0 nothing, 1 an object (or no object but the ground is not in
// front), 2 the ground.
int PickUnderCursor(const Vector3& start, const Vector3& end, PickRequest& request, bool noAimedOrder,
                    bool groundFallback, const PickSource& source);

}  // namespace tessera
