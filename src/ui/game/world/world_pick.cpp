#include "ui/game/world/world_pick.h"

#include <cmath>

#include "object/type_registry.h"
#include "sim/units/unit.h"
#include "sim/units/unit_ground_placement.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

struct NearestUnit {
    Vector3 ground;
    float bestSquared = kUnitPickRadius * kUnitPickRadius;
    ObjectHandle handle;
};

int VisitUnit(Agent* const agent, void* const data) {
    auto& nearest = *static_cast<NearestUnit*>(data);
    const Unit* const unit = AsUnit(agent);
    if (unit == nullptr || unit->IsDead() || (unit->unitFlags & Unit::kFlagHidden) != 0) return 1;
    const Vector3 point = GetUnitViewPosition(*unit).point;
    const float dx = point.x - nearest.ground.x;
    const float dy = point.y - nearest.ground.y;
    const float squared = dx * dx + dy * dy;
    // Visits run in no fixed order: ties go to the lower handle.
    if (squared < nearest.bestSquared || (squared == nearest.bestSquared && unit->Handle() < nearest.handle)) {
        nearest.bestSquared = squared;
        nearest.handle = unit->Handle();
    }
    return 1;
}

}  // namespace

WorldPick PickWorld(const Vector3& nearPoint, const Vector3& farPoint, const bool wantObjects,
                    const bool groundFallback) {
    WorldPick pick;
    const Vector3 direction{farPoint.x - nearPoint.x, farPoint.y - nearPoint.y, farPoint.z - nearPoint.z};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    float distance = 0.0f;
    if (length > 0.0f && WorldRayTest(nearPoint, farPoint, &distance) != 0) {
        const float t = distance / length;
        pick.ground = {nearPoint.x + direction.x * t, nearPoint.y + direction.y * t, nearPoint.z + direction.z * t};
    } else if (direction.z < 0.0f && nearPoint.z > 0.0f) {
        // Without terrain under the ray, the plane of height 0.
        const float t = nearPoint.z / -direction.z;
        pick.ground = {nearPoint.x + direction.x * t, nearPoint.y + direction.y * t, 0.0f};
    }
    const bool hasGround = pick.ground.x != kFarSentinel;
    if (wantObjects && hasGround && GetTypeRegistry() != nullptr) {
        NearestUnit nearest;
        nearest.ground = pick.ground;
        ForEachAgentOfType(kUnitCode, &VisitUnit, &nearest, true);
        if (!nearest.handle.IsNone()) {
            pick.answer = WorldPick::kObject;
            pick.agent = nearest.handle;
            return pick;
        }
    }
    if (groundFallback && hasGround) pick.answer = WorldPick::kGround;
    return pick;
}

}  // namespace tessera
