/*
 * Goes through a fixed list of choices for a transport and stops at the first that applies: act
 * where it stands, wait while it cannot move, wait while its owner has no structure, or order it
 * to the nearest one. Waiting means restarting the carrier's check timer, and it answers true just
 * as the ordered move does. False is left for two cases, a unit with no move ability and one that
 * is already home.
 */
#include "ai/ai_carrier_return.h"

#include "ai/ai_handles.h"
#include "base/real.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/unit_search.h"

namespace tessera {
namespace {

constexpr OrderId kOrderJob = 0xD0006;
constexpr OrderId kOrderMove = 0xD0012;
// A transport this near its player's structure is home.
constexpr Real kHomeReach = 300.0f;

// The owner's structure nearest to the unit: a hall first, any structure without one.
Unit* NearestHome(const Unit& unit) {
    const Vector3 at = unit.position.GetPosition();
    // The first kind that finds anything ends the loop, so its match wins even when a structure of
    // the second kind stands nearer.
    for (const SearchWord kind : {SearchWord{kSearchStructureFlagOnly}, SearchWord{kSearchStructuresOnly}}) {
        const SearchWord options[] = {kind,
                                      kSearchOwnedBy,
                                      SearchInt(unit.OwnerPlayerIndex()),
                                      kSearchNearestToPoint,
                                      SearchReal(at.x),
                                      SearchReal(at.y),
                                      kSearchEndOfOptions};
        if (Unit* const home = FindUnits(nullptr, nullptr, options)) return home;
    }
    return nullptr;
}

}  // namespace

bool AICarrierReturnStep(AbilityAdro& carrier, Unit& unit) {
    if (carrier.CanActNow()) {
        carrier.ActNow();
        return true;
    }
    if (!UnitCanMove(unit, false, false)) {
        // A move ability that still resolves means the unit may move again later, so it waits;
        // without one, waiting would gain nothing.
        if (ResolveAs<Agent>(unit.moveAbility) == nullptr) return false;
        carrier.RestartCheckTimer();
        return true;
    }
    Unit* const home = NearestHome(unit);
    if (home == nullptr) {
        carrier.RestartCheckTimer();
        return true;
    }
    if (UnitInsideWidgetShape(unit, *home) || unit.position.IsWithinRange(home->position, kHomeReach))
        return false;
    OrderTargetArgs args;
    args.target = home;
    if (Order* const order = CreateTargetOrder(kOrderMove, unit.OwnerPlayerIndex(), args))
        QueueUnitOrder(unit, order, true, true);
    if (Order* const job = CreateOrder(kOrderJob, unit.OwnerPlayerIndex())) IssueUnitOrderNow(unit, job);
    return true;
}

}  // namespace tessera
