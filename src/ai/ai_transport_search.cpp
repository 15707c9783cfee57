/*
 * Finds a flying transport for a computer player's unit by walking every unload ability in play.
 * The two public functions fill a TransportSearch and hand it through a void pointer to
 * ConsiderTransport, which tests one ability at a time and leaves its choice in the same struct.
 * FindTransportFor looks for the nearest and then stores the goal on it, while
 * AnyTransportAvailable stops at the first that passes.
 */
#include "ai/ai_transport_search.h"

#include <limits>

#include "ai/ai_unit_facts.h"
#include "object/type_registry.h"
#include "platform/support/debug_log.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

struct TransportSearch {
    // Null when only asking whether any transport is ready.
    Unit* passenger = nullptr;
    std::int32_t player = 0;
    Vector3 start;
    Vector3 goal;
    // When false, the first ready transport ends the walk, and start, goal and best are not read.
    bool chooseNearest = false;
    // The unload ability, not the unit; FindTransportFor gets the transport back as the ability's
    // owner.
    AbilityAdro* result = nullptr;
    Real best = std::numeric_limits<Real>::max();
};

// A transport whose next unload goes elsewhere is spoken for; one unloading at the goal (or not
// at all) may take another passenger there.
bool RouteFree(const Unit& transport, const Vector3& goal) {
    // The walk over the queue is not cut short, so seen makes the first unload order decide and
    // later ones count for nothing.
    bool seen = false;
    bool free = true;
    ForEachQueuedOrder(transport, [&](const Order& order) {
        if (seen || order.orderId != AbilityAdro::kOrderId) return;
        seen = true;
        const auto* const point = dynamic_cast<const PointOrder*>(&order);
        // The coordinates must match exactly, and an unload order without a point makes the
        // transport not free.
        free = point != nullptr && point->x.Value() == goal.x && point->y.Value() == goal.y;
    });
    return free;
}

Real SquaredDistance3(const Vector3& a, const Vector3& b) {
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    const Real dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// 0 stops the walk (the first ready transport is enough), 1 goes on.
int ConsiderTransport(Agent* const agent, void* const data) {
    auto& search = *static_cast<TransportSearch*>(data);
    auto* const drop = dynamic_cast<AbilityAdro*>(agent);
    if (drop == nullptr || !drop->AbilityCostCheck(nullptr) || drop->disableCount > 0) return 1;
    Unit* const transport = drop->OwnerUnitOfAbility();
    // Any lost life rules a transport out, not just heavy damage.
    if (transport == nullptr || transport->OwnerPlayerIndex() != search.player || !IsFlyingUnit(*transport) ||
        transport->GetLife() < transport->GetLifeMaximum())
        return 1;
    const AbilityAcar* const hold = FindCargoHold(*transport);
    if (hold == nullptr) return 1;
    // Unsigned, as the hold keeps its words: a hold counted past its room has none.
    const std::uint32_t room = static_cast<std::uint32_t>(hold->Capacity()) -
                               static_cast<std::uint32_t>(hold->usedCapacity) -
                               static_cast<std::uint32_t>(hold->reservedCapacity);
    // A hold of 8 with 5 used and 2 reserved has room for 1, so a passenger of size 2 is turned
    // down. Without a passenger the size is 0.
    const std::uint32_t size =
        search.passenger != nullptr ? static_cast<std::uint32_t>(GetUnitCargoSize(*search.passenger)) : 0;
    if (room < size) return 1;
    if (!search.chooseNearest) {
        search.result = drop;
        return 0;
    }
    if (!RouteFree(*transport, search.goal)) return 1;
    // Squared distances keep the same order as real ones, so no root is needed. On a tie the
    // transport met first stays.
    const Real d = SquaredDistance3(transport->position.GetPosition(), search.start);
    if (d < search.best) {
        search.best = d;
        search.result = drop;
    }
    return 1;
}

}  // namespace

Unit* FindTransportFor(Unit& passenger, const Vector3 goal) {
    // A passenger with an unload ability of its own is returned at once, before any search.
    if (FindAbility(passenger, AbilityAdro::kTypeCode, false, false, true, false) != nullptr)
        return &passenger;
    TransportSearch search;
    search.passenger = &passenger;
    search.player = passenger.OwnerPlayerIndex();
    search.start = passenger.position.GetPosition();
    // The height is taken from the ground under the passenger, not from its own position, so the
    // distance to each transport starts at ground level.
    search.start.z = passenger.GroundHeightAt(search.start.x, search.start.y);
    search.goal = goal;
    search.chooseNearest = true;
    ForEachAgentOfType(AbilityAdro::kTypeCode, &ConsiderTransport, &search, true);
    if (search.result == nullptr) return nullptr;
    Unit* const transport = search.result->OwnerUnitOfAbility();
    AbilityAcar* const hold = transport != nullptr ? FindCargoHold(*transport) : nullptr;
    // The put-down search gets copies; the point stored below is the goal itself.
    Real x = goal.x;
    Real y = goal.y;
    // Only a result of 0 counts as a place found. The next nearest transport is not tried when
    // this one fails.
    if (hold == nullptr || hold->FindPutDownPoint(&passenger, x, y, true) != 0) {
        platform::support::DebugLog(platform::support::LogLevel::kDebug,
                                    "computer player: no place to put a passenger down at %.1f, %.1f",
                                    static_cast<double>(goal.x), static_cast<double>(goal.y));
        return nullptr;
    }
    search.result->StoreUnloadPoint(goal.x, goal.y);
    return transport;
}

bool AnyTransportAvailable(const std::int32_t playerIndex) {
    // With no passenger and chooseNearest left false, a transport already bound elsewhere counts
    // too, since RouteFree is not asked.
    TransportSearch search;
    search.player = playerIndex;
    ForEachAgentOfType(AbilityAdro::kTypeCode, &ConsiderTransport, &search, true);
    return search.result != nullptr;
}

}  // namespace tessera
