/*
 * Answers an attack by casting the spell on a group of destructables near the attacker. The entry
 * function checks the cheap conditions, starts the ability timer and walks the destructables in
 * reach. Each one goes through ConsiderDestructableGroup, which keeps the best so far in a search
 * record passed along as the callback's context. Counting a candidate's neighbours is a search of
 * its own, so it is skipped where it cannot matter.
 */
#include "sim/abilities/autouse/destructable_group_rule.h"

#include <algorithm>

#include "object/moving_point_ref.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/widget_search.h"

namespace tessera {
namespace {

constexpr TypeCode kDestructableClass = CodeFromString("+q5d");
// The owner itself this low wants a single tree's worth at once.
constexpr Real kLowOwnLife = 400;
// The per-level slots: the number of units, the area round the point and the cast range.
constexpr std::int32_t kCountSlot = 1;
constexpr std::int32_t kAreaSlot = 7;
constexpr std::int32_t kRangeSlot = 8;
constexpr Real kReachSlack = 200;

Vector3 WidgetPoint3(Widget& widget) {
    const MovingPointRef* const point = widget.PositionPoint();
    return point != nullptr ? point->GetPosition() : Vector3{};
}

Real Distance2(const Vector3& a, const Vector3& b) {
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    const Real dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

std::int32_t CountOne(Widget& /*widget*/, void* context) {
    ++*static_cast<std::int32_t*>(context);
    return 1;
}

std::int32_t CountDestructablesAround(const Widget& widget, const Real radius) {
    const Vector3 at = WidgetPoint3(const_cast<Widget&>(widget));
    const SearchWord options[] = {kWidgetTouchingPoint, SearchReal(radius), SearchReal(at.x),
                                  SearchReal(at.y),     kWidgetOfClass,     kDestructableClass,
                                  kWidgetEndOfOptions};
    std::int32_t count = 0;
    FindWidgets(&CountOne, &count, options);
    return count;
}

struct GameSearch {
    DestructableGroupSearch search;
};

std::int32_t ConsiderInGame(Widget& widget, void* context) {
    return ConsiderDestructableGroup(widget, static_cast<GameSearch*>(context)->search,
                                     &CountDestructablesAround);
}

}  // namespace

std::int32_t ConsiderDestructableGroup(Widget& destructable, DestructableGroupSearch& search,
                                       std::int32_t (*const countAround)(const Widget&, Real radius)) {
    const Real d2 = Distance2(WidgetPoint3(destructable), search.attackerAt);
    // Once a full group is held, only a strictly nearer destructable can replace it, so the others
    // are dropped before the costly count. bestCount starts at 0, so with a positive wanted count
    // the first candidate gets past this.
    if (search.wanted == search.bestCount && !(d2 < search.bestDistance2)) return 1;
    std::int32_t current = 1;
    if (search.wanted != 1) {
        current = countAround(destructable, search.groupRadius);
        // Below a full group the count alone decides, and an equal count replaces the earlier best
        // whatever its distance.
        if (current < search.bestCount) return 1;
        if (++search.acceptedTries >= kDestructableTriesLimit) return 0;
    }
    search.best = &destructable;
    // Capped so that equality with wanted marks a full group. With wanted 3, a group of 5 is
    // stored as 3 and a nearer group of 4 can still win; an uncapped 5 would turn it away.
    search.bestCount = std::min(current, search.wanted);
    search.bestDistance2 = d2;
    return 1;
}

void DestructableGroupHeardAttacker(AbilityAEfn& spell, Unit& owner, Unit* const attacker, Unit& victim) {
    if (attacker == nullptr || spell.abilityTimer.GetRemaining() != kRealZero) return;
    if (spell.AbilityCanCastNow() != 0 || !spell.AbilityHasPool(true)) return;
    if (IsFlyingUnit(*attacker) || !IsUnitEnemyOf(owner, *attacker) ||
        !UnitOwnerHasRelationC(owner, victim.ownerIndex))
        return;
    // Lowers only what is accepted at the end. The search still strives for the full count, so a
    // hurt owner gets the best group found.
    const std::int32_t needed = &victim == &owner && owner.GetLife() < kLowOwnLife
                                    ? 1
                                    : static_cast<std::int32_t>(spell.LevelValue(kCountSlot));
    // Started before the search, so a search that finds nothing also uses up the period; the
    // rejections above leave the timer alone.
    spell.StartAbilityTimer();
    GameSearch game;
    game.search.groupRadius = spell.LevelValue(kAreaSlot);
    game.search.wanted = static_cast<std::int32_t>(spell.LevelValue(kCountSlot));
    game.search.attackerAt = attacker->position.GetPosition();
    const SearchWord options[] = {kWidgetWithinRadiusOfRef,
                                  SearchReal(spell.LevelValue(kRangeSlot) + kReachSlack),
                                  SearchPointer(&owner.position),
                                  kWidgetOfClass,
                                  kDestructableClass,
                                  kWidgetEndOfOptions};
    FindWidgets(&ConsiderInGame, &game, options);
    if (game.search.best == nullptr || game.search.bestCount < needed) return;
    const Vector3 at = WidgetPoint3(*game.search.best);
    if (PointOrder* const cast = CreatePointOrder(spell.GetCastOrderId(), owner.ownerIndex, at.x, at.y))
        QueueUnitOrder(owner, cast, true, true);
    IssueUnitOrderNow(owner, CreateOrder(order_ids::kUnitOwnOrderA, owner.ownerIndex));
}

}  // namespace tessera
