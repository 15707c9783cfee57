/*
 * Keeps counted markers on a unit, one for each pair of order id and player that has registered it
 * as a target. A marker is an ability in the unit's own list: adding finds or creates it and
 * raises its count, removing lowers the count, and the last removal takes it off. Each add needs
 * one remove with the same id and player, since both look for an exact match.
 */
#include "sim/abilities/base/target_registration.h"

#include "game/game.h"
#include "game/player_relations.h"
#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "object/typed_ref.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void TargetRegistration::TargetRegistrationAttach(Unit& unit, const std::uint32_t orderId,
                                                  const std::int32_t registeringPlayer) {
    AttachAbilityToOwner(unit);
    registeredOrderId = orderId;
    player = registeringPlayer;
}

// Without a game, only the registering player itself matches. The relation is asked from the
// registering player towards the other one.
bool TargetRegistration::Matches(const std::uint32_t orderId, const std::int32_t other,
                                 const bool allies) const {
    if (registeredOrderId != orderId) return false;
    if (player == other) return true;
    const Game* const game = GetGame();
    return allies && game != nullptr && PlayersSecondRelation(*game, player, other);
}

void TargetRegistration::Decrement() {
    // Worked out before the count changes, since RemoveAbility may destroy this marker and must
    // stay the last step. A count of 2 drops to 1 and the marker stays; from 1 it drops to 0 and
    // goes.
    const bool last = count == 1;
    --count;
    if (!last) return;
    if (Unit* const owner = OwnerUnit(*this)) RemoveAbility(*owner, this);
}

void TargetRegistration::DumpFields(DumpSink& sink) const {
    Ability::DumpFields(sink);
    DumpInt(sink, "orderId", static_cast<std::int32_t>(registeredOrderId));
    DumpInt(sink, "player", player);
    DumpInt(sink, "count", count);
}

TargetRegistration* FindTargetRegistration(const Unit& unit, const std::uint32_t orderId,
                                           const std::int32_t player, const bool allies) {
    TargetRegistration* found = nullptr;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        auto* const marker = dynamic_cast<TargetRegistration*>(&agent);
        if (marker != nullptr && marker->Matches(orderId, player, allies)) found = marker;
        // Returning false stops the walk, so with allies allowed the first match in list order
        // wins.
        return found == nullptr;
    });
    return found;
}

void AddTargetRegistration(Unit& unit, const std::uint32_t orderId, const std::int32_t player) {
    TargetRegistration* marker = FindTargetRegistration(unit, orderId, player, false);
    if (marker == nullptr) {
        marker = dynamic_cast<TargetRegistration*>(CreateAgentOfClass(TargetRegistration::kTypeCode));
        if (marker == nullptr) return;
        marker->TargetRegistrationAttach(unit, orderId, player);
        AddAbility(unit, *marker);
        // A unit that refuses the marker has removed it again.
        if (FindTargetRegistration(unit, orderId, player, false) != marker) return;
    }
    // Two casts of one player with the same id on the same unit thus share a marker, and ending
    // one of them leaves it in place.
    marker->Increment();
}

void RemoveTargetRegistration(Unit& unit, const std::uint32_t orderId, const std::int32_t player) {
    if (TargetRegistration* const marker = FindTargetRegistration(unit, orderId, player, false))
        marker->Decrement();
}

bool HasTargetRegistration(const Unit& unit, const std::uint32_t orderId, const std::int32_t player) {
    return FindTargetRegistration(unit, orderId, player, true) != nullptr;
}

TESSERA_BIND_CLASS(TargetRegistration, "Atrg")

}  // namespace tessera
