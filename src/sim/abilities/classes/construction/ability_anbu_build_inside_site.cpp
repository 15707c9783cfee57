/*
 * Takes a worker into its building site and out again. LinkToSite ties ability and construction
 * together by handles, then hides the worker, locks its orders and holds its buffs and other
 * abilities; ReleaseFromSite undoes these for the same site. The counters involved are shared with
 * other code, so each raise needs its matching lowering.
 */
#include "sim/abilities/classes/construction/ability_anbu_build_inside_site.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {

void AbilityANbu::LinkToSite(Unit& worker, Unit& site, AbilityABnP& construction) {
    // This ability stays usable while every other one of the worker is held.
    AbilityRemoveDisable(true, 1);
    ChangeAbilityDisableCount(worker, 1, false, true);
    // Both directions are stored: the ability finds the site through buildTarget, and the
    // construction finds this ability through builder.
    buildTarget.Set(GetAgentLink(&site), 0);
    construction.builder.Set(GetAgentLink(this), 0);
    flags |= kFlagInside;
    // The build task stays on top until the worker comes out.
    worker.unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    ++worker.orderLock;
    RefreshOwnerCommandCard();
    SetBuffsPaused(worker, true);
    IncUnitHideCounter(worker, true);
}

void AbilityANbu::ReleaseFromSite(Unit& site, const bool /*removed*/) {
    Unit* const worker = OwnerUnitOfAbility();
    // A call from a site other than the linked one changes nothing. Since the link is cleared
    // below, a second release by the same site also stops here.
    if (worker == nullptr || ResolveHandle(buildTarget.Handle()) != &site) return;
    DecUnitHideCounter(*worker, true);
    SetBuffsPaused(*worker, false);
    const Vector3 at = site.position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    // The worker is first put at the site's own position and then moved out beside it by
    // StepOutBeside.
    PlaceUnitAtPoint(*worker, x, y, 1, true, -1);
    StepOutBeside(*worker, site);
    // The same two steps as in LinkToSite, reversed: the hold on all abilities is lowered, then
    // this ability's own exemption is taken back.
    ChangeAbilityDisableCount(*worker, 1, false, false);
    AbilityAddDisable(true, 1);
    // Read before the flag is cleared, so that orderLock goes down only if LinkToSite had raised
    // it.
    const bool wasInside = IsInside();
    flags &= ~kFlagInside;
    buildTarget.Clear();
    if (wasInside) --worker->orderLock;
    EndSiteTask(*worker);
}

Unit* AbilityANbu::SiteWorkedOn() const {
    // Gives null when the handle resolves to nothing or to something that is no unit.
    return dynamic_cast<Unit*>(ResolveHandle(buildTarget.Handle()));
}

OrderCheckStatus AbilityANbu::CanDoPointOrder(const OrderId orderId, const std::int32_t player, const Real x,
                                              const Real y) {
    if (IsInside()) return order_status::kNobody;
    return AbilityABld::CanDoPointOrder(orderId, player, x, y);
}

TESSERA_BIND_CLASS(AbilityANbu, "ANbu")

}  // namespace tessera
