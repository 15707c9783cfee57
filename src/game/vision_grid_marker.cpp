/*
 * Carries a reveal marker from its start to its own removal and feeds the live ones to the fog
 * grid. Init and Extend arm the timer, whose event comes back through DeliverEvent. Nothing here
 * tells the grid that a marker has gone; it just stops being stamped.
 */
#include "game/vision_grid_marker.h"

#include "game/vision_grid.h"
#include "object/class_pool.h"
#include "object/classes/game_agent.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

void RevealMarker::Init(const std::uint16_t playerMask, const Vector3& at, const Real revealRadius,
                        const Real duration) {
    players = playerMask;
    point = at;
    radius = revealRadius;
    if (duration > kRealZero) timer.Start(duration, kEventExpired, this, false, false);
}

void RevealMarker::Extend(const Real duration, const std::uint16_t playerMask) {
    players |= playerMask;
    // The players are merged before this test, so a shorter request still adds them. With 5 left,
    // asking for 3 keeps the running timer, while asking for 8 restarts it at 8.
    if (timer.IsScheduled() && timer.GetRemaining() >= duration) return;
    timer.Cancel();
    timer.Start(duration, kEventExpired, this, false, false);
}

void RevealMarker::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventExpired) RemoveAgent(this);
}

void RegisterRevealMarkerClass() {
    if (GetTypeRegistry() == nullptr || FindTypeRecordByCode(RevealMarker::kTypeCode) != nullptr) return;
    RegisterPooledClass<RevealMarker, 16>(kGameAgentCode);
}

void StampRevealMarkers(VisionGrid& grid) {
    ForEachAgentOfType(
        RevealMarker::kTypeCode,
        [](Agent* agent, void* context) {
            const auto& marker = static_cast<const RevealMarker&>(*agent);
            static_cast<VisionGrid*>(context)->SetSightSource(
                marker.Handle(), static_cast<std::uint16_t>(marker.players), marker.point.x, marker.point.y,
                EncodeSightRadius(marker.radius));
            return 1;
        },
        &grid, false);
}

}  // namespace tessera
