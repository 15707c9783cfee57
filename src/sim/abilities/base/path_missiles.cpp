/*
 * Flies a missile along a stored list of points with a single timer that is started anew for each
 * leg. PathMissileInit fills the route and starts leg 0; PathMissileOnEvent then either moves on a
 * leg and restarts the timer, or stops the route and leaves the landing to MissileOnEvent. The
 * position is not stored: PathMissilePoint works it out from the leg and the timer's progress, so
 * route, leg and timer must change together.
 */
#include "sim/abilities/base/path_missiles.h"

#include <cmath>

#include "base/message_log.h"
#include "game/simulation_events_missiles.h"
#include "game/simulation_events_raise.h"
#include "object/object_handle.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

namespace {

// Height is left out, so a climb costs no time: (400, 512, 20) to (400, 612, 60) counts as 100.
// The leg must have a point after it.
Real LegLength(const PointMissile& missile, const std::int32_t leg) {
    const Vector3& from = missile.route.points[static_cast<std::size_t>(leg)];
    const Vector3& to = missile.route.points[static_cast<std::size_t>(leg + 1)];
    const Real dx = to.x - from.x;
    const Real dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

// With three points the legs are 0 and 1, and 1 + 2 >= 3 marks leg 1 as the last.
bool IsLastLeg(const PointMissile& missile) {
    return missile.leg + 2 >= missile.route.count;
}

// Starts the leg the missile is on; after the last leg (or without one) the route ends.
void StartLeg(PointMissile& missile) {
    if (missile.leg + 1 >= missile.route.count) {
        // Even an empty route ends through the timer, so the landing comes as an event and not
        // inside the launch call.
        missile.stepTimer.Start(kRealZero, kMissilePathEndEvent, &missile, false, false);
        return;
    }
    Real time = kRealZero;
    if (missile.routeSpeed > kRealZero) {
        time = LegLength(missile, missile.leg) / missile.routeSpeed;
        // Huge coordinates or a tiny speed can overflow the division; such a leg takes no time.
        if (!std::isfinite(time)) time = kRealZero;
    }
    missile.stepTimer.Start(time, IsLastLeg(missile) ? kMissilePathEndEvent : kMissilePathStepEvent, &missile,
                            false, false);
}

}  // namespace

void MissileRoute::Save(platform::objects::MemoryStream& stream) const {
    // Clamped to the range that Load accepts, which also keeps the loop inside the array.
    const std::int32_t stored = count < 0 ? 0 : (count > kCapacity ? kCapacity : count);
    stream.WriteInt32(stored);
    for (std::int32_t i = 0; i < stored; ++i) {
        const Vector3& p = points[static_cast<std::size_t>(i)];
        stream.WriteFloat(p.x);
        stream.WriteFloat(p.y);
        stream.WriteFloat(p.z);
    }
}

void MissileRoute::Load(platform::objects::MemoryStream& stream) {
    const std::int32_t stored = stream.ReadInt32();
    if (stream.Failed()) return;
    if (stored < 0 || stored > kCapacity) {
        stream.MarkFailed();
        return;
    }
    // Read into a local copy first, so that a stream cut short leaves the route untouched.
    std::array<Vector3, kCapacity> read{};
    for (std::int32_t i = 0; i < stored; ++i) {
        Vector3& p = read[static_cast<std::size_t>(i)];
        p.x = stream.ReadFloat();
        p.y = stream.ReadFloat();
        p.z = stream.ReadFloat();
    }
    if (stream.Failed()) return;
    count = stored;
    points = read;
}

void PathMissileInit(PointMissile& missile, const MissileLaunchRecord& record,
                     const std::span<const Vector3> path) {
    MissileInit(missile, record);
    // A route still running must not fire its old step into the new one.
    MissileStopPath(missile);
    missile.routeSpeed = record.speed;
    missile.leg = 0;
    missile.route.count = 1;
    missile.route.points[0] = Vector3{record.x, record.y, record.z};
    for (const Vector3& point : path) {
        // The launch point takes one place, which leaves kCapacity - 1 for the path.
        if (missile.route.count == MissileRoute::kCapacity) {
            LogMessageF(3, "path missile: a path of %zu points; the first %d are flown", path.size(),
                        MissileRoute::kCapacity - 1);
            break;
        }
        missile.route.points[static_cast<std::size_t>(missile.route.count++)] = point;
    }
    // The negated test also catches a NaN speed, which a plain <= 0 would miss.
    if (!(record.speed > kRealZero))
        LogMessageF(3, "path missile: no flight at speed %g; it lands at once",
                    static_cast<double>(record.speed));
    StartLeg(missile);
    if (ModelInstance* const model = missile.GetModel()) model->SetPosition(missile.route.points[0]);
    AppendGameEvent(MissileRouteShown{missile.Handle()});
}

void MissileStopPath(PointMissile& missile) {
    missile.stepTimer.Cancel();
    missile.path.SetHandle(ObjectHandle{});
}

std::int32_t PathMissileOnEvent(PointMissile& missile, const std::uint32_t event) {
    switch (event) {
        case kMissilePathStepEvent:
            // A step that comes after the route ended (a stale timer) does nothing.
            if (missile.leg + 1 < missile.route.count) ++missile.leg;
            StartLeg(missile);
            return 1;
        case kMissilePathEndEvent:
            MissileStopPath(missile);
            // Standing on the last point, 2 of three, makes leg + 1 reach the count, so
            // PathMissilePoint answers the end point and a late step cannot advance.
            missile.leg = missile.route.count > 0 ? missile.route.count - 1 : 0;
            break;
        case kMissilePathArrivalEvent:
        case kMissileRemoveNowEvent:
            // Stopped before the event is passed on, or the next step would still fire after the
            // landing or removal.
            MissileStopPath(missile);
            break;
        default:
            break;
    }
    return MissileOnEvent(missile, event);
}

Vector3 PathMissilePoint(const PointMissile& missile) {
    // A missile never launched has no points to index.
    if (missile.route.count <= 0) return Vector3{};
    if (missile.leg + 1 >= missile.route.count)
        return missile.route.points[static_cast<std::size_t>(missile.route.count - 1)];
    const Vector3& from = missile.route.points[static_cast<std::size_t>(missile.leg)];
    const Vector3& to = missile.route.points[static_cast<std::size_t>(missile.leg + 1)];
    // Halfway through the leg from x 300 to x 400, t is 0.5 and x is 350; height is blended the
    // same way.
    const Real t = TimerRunFraction(missile.stepTimer);
    return Vector3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

}  // namespace tessera
