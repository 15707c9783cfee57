/*
 * Runs a worker's repair as one long cast with three forms: paid repair of a damaged structure,
 * taking over a construction site, or joining a site that has a builder. SpellEffect picks the
 * form and starts timers and listeners; DeliverEvent turns their events into Tick, which checks
 * the target again and then pays or stops. The forms share repairTarget and checkTimer, and
 * StopRepair undoes all of them. It must therefore run before another repair starts and before the
 * ability goes.
 */
#include "sim/abilities/classes/abilities/ability_arep_repair.h"

#include <limits>

#include "game/game.h"
#include "game/player.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

constexpr TypeCode kUnsummonBuff = CodeFromString("Buns");
constexpr TypeCode kFrozenBuff = CodeFromString("Bfrz");
constexpr std::uint32_t kUnitFlagSpellsLocked = 0x40000000;
constexpr std::uint32_t kAgentFlagUntargetable = 0x1;
constexpr std::int32_t kStatusNotThisOrder = 170;
constexpr std::int32_t kStatusUnsummoned = 146;
// CheckTargetOrderForm replaces this status with kStatusOutOfReachShown for orders other than the
// default one.
constexpr std::int32_t kStatusOutOfReach = 84;
constexpr std::int32_t kStatusOutOfReachShown = 28;

Player* PlayerOf(const Unit& unit) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(unit.OwnerPlayerIndex()) : nullptr;
}

// The player holds at least one whole unit of the resource (it is kept ten times over).
bool HoldsOne(const Player* player, const std::uint32_t stat) {
    // Integer division: a stat of 10 passes and 9 does not. Without a player nothing is held.
    return player != nullptr && player->Stat(stat) / 10 >= 1;
}

// Takes the amount without looking at what is held, so callers check with HoldsOne or
// CheckUnitTarget first.
void Pay(const Unit& worker, const std::uint32_t stat) {
    if (Player* const player = PlayerOf(worker)) player->AddResource(stat, -1);
}

const Agent* OwnBuildAbility(const Unit& worker) {
    return FindAbility(worker, AbilityABld::kTypeCode, true, false, true, false);
}

// The worker's repair order (the repair's own cast order) on the target, after what it is doing.
void SendAtTarget(Unit& worker, Unit& target, const std::uint32_t castOrderId) {
    OrderTargetArgs aim;
    aim.target = &target;
    AppendUnitOrder(worker, CreateTargetOrder(castOrderId, worker.OwnerPlayerIndex(), aim), true, true);
}

}  // namespace

// The type's full cost, or zero without a record; callers scale it with LevelValue(1) for a repair
// and LevelValue(3) for a site.
Real AbilityArep::RepairGold(const Unit& target) {
    const UnitTypeRecord* const record = FindUnitTypeRecord(target.typeRecord);
    return record != nullptr ? static_cast<Real>(record->goldCost) : kRealZero;
}

Real AbilityArep::RepairLumber(const Unit& target) {
    const UnitTypeRecord* const record = FindUnitTypeRecord(target.typeRecord);
    return record != nullptr ? static_cast<Real>(record->lumberCost) : kRealZero;
}

Real AbilityArep::RepairTime(const Unit& target) const {
    const UnitTypeRecord* const record = FindUnitTypeRecord(target.typeRecord);
    const Real buildTime = record != nullptr ? static_cast<Real>(record->buildTime) : kRealZero;
    // With a factor of 1.5, a build time of 60 gives 90. A missing record counts as 0 and so ends
    // at kShortestRepair; SpellEffect divides by the result.
    const Real time = LevelValue(2) * buildTime;
    return time < kShortestRepair ? kShortestRepair : time;
}

Unit* AbilityArep::RepairTarget() const {
    return AsUnit(ResolveHandle(repairTarget.Handle()));
}

void AbilityArep::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAat::AbilityLoadData(unit, row);
    // The repair lasts as long as the cast's backswing, so that is made too long to run out;
    // StopRepair ends the cast instead.
    castBackswing.SetValue(std::numeric_limits<Real>::max());
    // A nonzero share both allows work on sites, through the flag CheckSiteTarget reads, and
    // scales the cost in TakeOverSite. The other branch clears the flag, so loading a row without
    // the share takes the right away again.
    if (LevelValue(3) != kRealZero) {
        flags |= kFlagTakesOver;
    } else {
        flags &= ~kFlagTakesOver;
    }
}

// Returns 0 for a target that can be repaired, otherwise the status of the first check that fails.
// Tick asks again at each timer event, so a structure that is whole again or a player who runs out
// of a needed resource also ends a repair under way.
std::int32_t AbilityArep::CheckUnitTarget(Agent& target) {
    const auto* const unit = dynamic_cast<const Unit*>(&target);
    const Unit* const owner = OwnerUnitOfAbility();
    if (unit == nullptr || owner == nullptr || !IsUnitStructure(*unit)) return kStatusNotRepairable;
    const bool building = AbilityABld::ConstructionOf(*unit) != nullptr;
    // Less than one point missing counts as whole: with a maximum of 500, a life of 499.5 is
    // refused and 499 is accepted. A site skips this test, since it is worked on whatever its
    // life.
    if (!building && unit->GetLifeMaximum() - unit->GetLife() < 1.0f) return kStatusUndamaged;
    if (FindAbility(*unit, kUnsummonBuff) != nullptr) return kStatusUnsummoned;
    if ((unit->unitFlags & kUnitFlagSpellsLocked) != 0) return kStatusSpellsLocked;
    if (building) {
        if (const std::int32_t status = CheckSiteTarget(*unit); status != 0) return status;
    } else {
        const Player* const player = PlayerOf(*owner);
        // A resource the type does not cost is not asked for, so a structure without a lumber cost
        // can be repaired with no lumber.
        if (RepairGold(*unit) > kRealZero && !HoldsOne(player, kStatGold)) return kStatusNoGold;
        if (RepairLumber(*unit) > kRealZero && !HoldsOne(player, kStatLumber)) return kStatusNoLumber;
    }
    if ((owner->Flags() & kAgentFlagUntargetable) != 0 || (unit->Flags() & kAgentFlagUntargetable) != 0)
        return kStatusUntargetable;
    return 0;
}

std::int32_t AbilityArep::CheckSiteTarget(const Unit& site) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const AbilityABnP* const construction = AbilityABld::ConstructionOf(site);
    if (owner == nullptr || construction == nullptr) return kStatusConstruction;
    // Both are needed: the level's right to take over and a site of the one race that allows it.
    if ((flags & kFlagTakesOver) == 0 || GetUnitTypeRace(site.typeRecord) != kTakeOverRace)
        return kStatusConstruction;
    if (site.OwnerPlayerIndex() != owner->OwnerPlayerIndex()) return kStatusNotOwnSite;
    if (FindAbility(site, kFrozenBuff) != nullptr) return kStatusFrozenSite;
    return 0;
}

std::int32_t AbilityArep::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    // An explicit order keeps the base's answer, apart from the out-of-reach status.
    if (orderId != kDefaultTargetOrder) {
        const std::int32_t status = AbilityAAat::CheckTargetOrderForm(orderId, target);
        return status == kStatusOutOfReach ? kStatusOutOfReachShown : status;
    }
    const auto* const unit = dynamic_cast<const Unit*>(target);
    Unit* const owner = OwnerUnitOfAbility();
    if (unit == nullptr || owner == nullptr) return kStatusNotThisOrder;
    // A transport that may take the worker in answers the default order itself.
    if (AbilityAcar* const hold = FindCargoHold(*unit); hold != nullptr && hold->CheckLoad(owner) == 0)
        return kStatusNotThisOrder;
    // The default order is tested as if it were the cast order. Whatever the reason for a refusal,
    // the answer is only that this order is not for the repair.
    return AbilityAAat::CheckTargetOrderForm(GetCastOrderId(), target) != 0 ? kStatusNotThisOrder : 0;
}

void AbilityArep::DeliverOrder(const OrderId orderId, Order& order) {
    // An order that StartCastForDefaultOrder takes must not reach the base as well.
    if (StartCastForDefaultOrder(orderId, order)) return;
    AbilityAAat::DeliverOrder(orderId, order);
}

std::int32_t AbilityArep::OrderPriority(const OrderId orderId) const {
    return orderId == kDefaultTargetOrder ? -1 : 0;
}

void AbilityArep::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    auto* const target = dynamic_cast<Unit*>(CastTarget());
    if (owner == nullptr || target == nullptr) return;
    // Passing false leaves the cast that has just begun running; true could set the timer that
    // ends it.
    if (IsRepairing() || IsWorkingSite() || IsJoined()) StopRepair(false);
    if (AbilityABnP* const construction = AbilityABld::ConstructionOf(*target)) {
        const Agent* const builder = ResolveHandle(construction->builder.Handle());
        // A site whose builder is another ability is joined. One with no builder, or with this
        // worker's own build ability as builder, is taken over.
        if (builder != nullptr && builder != OwnBuildAbility(*owner)) {
            JoinSite(*target);
            return;
        }
        TakeOverSite(*target, *construction);
        return;
    }
    const Real gold = LevelValue(1) * RepairGold(*target);
    const Real lumber = LevelValue(1) * RepairLumber(*target);
    const Real time = RepairTime(*target);
    const Player* const player = PlayerOf(*owner);
    if ((gold > kRealZero && !HoldsOne(player, kStatGold)) ||
        (lumber > kRealZero && !HoldsOne(player, kStatLumber))) {
        // Nothing to pay the first piece with: the worker does not stand there casting for ever.
        StopRepair();
        return;
    }
    repairTarget.Set(GetAgentLink(target), 0);
    Real goldInterval = 1.0f;
    Real lumberInterval = 1.0f;
    if (gold > kRealZero) {
        // Seconds for each unit of gold: 70 gold over 35 seconds is one every 0.5 seconds. The
        // first is paid at once and the timer brings the rest.
        goldInterval = time / gold;
        Pay(*owner, kStatGold);
        goldTimer.Start(goldInterval, kEventGold, this, true, false);
    }
    if (lumber > kRealZero) {
        lumberInterval = time / lumber;
        Pay(*owner, kStatLumber);
        lumberTimer.Start(lumberInterval, kEventLumber, this, true, false);
    }
    // Payments more often than the check drive the ticks themselves.
    if (goldInterval >= 1.0f && lumberInterval >= 1.0f)
        checkTimer.Start(kCheckInterval, kEventCheck, this, true, false);
    // The rate is the maximum life over the full repair time: 700 life in 35 seconds is 20 a
    // second. Time and payments thus follow the damage, and a half-damaged structure takes about
    // half of both.
    target->life.CreateThresholdListenerRef(thresholdRef, target->GetLifeMaximum() / time, kRealZero);
    UpdateLifeRegeneration(*target);
    ListenForUnitLeavesPlay(*target, this, true);
}

void AbilityArep::TakeOverSite(Unit& site, AbilityABnP& construction) {
    // A refused site still has to end the cast, which would otherwise go on with nothing to do.
    if (CheckSiteTarget(site) != 0) {
        StopRepair();
        return;
    }
    repairTarget.Set(GetAgentLink(&site), 0);
    constructionTime.SetValue(static_cast<Real>(GetUnitTypeBuildTime(site.typeRecord)));
    // Kept in members because StopRepair must take back exactly the amounts added below.
    constructionGold.SetValue(LevelValue(3) * RepairGold(site));
    constructionLumber.SetValue(LevelValue(3) * RepairLumber(site));
    // The site is paid as it grows, as for a builder; it never asks more than its cost.
    construction.AddBuilderContribution(AbilityABld::kBuilderWork, constructionGold.Value(),
                                        constructionLumber.Value());
    // No gold or lumber timer here: the site collects its own payment, and Tick only watches it.
    checkTimer.Start(kCheckInterval, kEventCheck, this, true, false);
    ListenForUnitLeavesPlay(site, this, true);
}

void AbilityArep::JoinSite(Unit& site) {
    Unit* const owner = OwnerUnitOfAbility();
    // Only a worker that builds may help at a site.
    if (owner == nullptr || OwnBuildAbility(*owner) == nullptr || CheckSiteTarget(site) != 0) {
        StopRepair();
        return;
    }
    repairTarget.Set(GetAgentLink(&site), 0);
    // Sends Tick down its joined branch and tells StopRepair that there is a notice listener to
    // remove. A joined worker adds no contribution to the site and pays nothing.
    flags |= kFlagJoined;
    checkTimer.Start(kCheckInterval, kEventCheck, this, true, false);
    ListenForUnitLeavesPlay(site, this, true);
    SetAbilityNoticeListener(site, this, true);
}

void AbilityArep::Tick(const bool payGold, const bool payLumber) {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const target = RepairTarget();
    // All checks come before the payment at the end, so nothing is taken for a target that is
    // gone, refused or out of reach.
    if (owner == nullptr || target == nullptr || CheckUnitTarget(*target) != 0) {
        StopRepair();
        return;
    }
    if (!owner->position.IsWithinRange(target->position, LevelValue(8))) {
        // Out of reach: the worker is sent back to it rather than dropping it.
        StopRepair();
        // StopRepair has cleared repairTarget by now, so the order uses the pointer fetched at the
        // start.
        SendAtTarget(*owner, *target, GetCastOrderId());
        return;
    }
    if (IsJoined()) {
        const AbilityABnP* const construction = AbilityABld::ConstructionOf(*target);
        // Finished: nothing more to help with. Left by its builder: the worker is sent at it
        // again, and takes it over.
        if (construction == nullptr) {
            StopRepair();
        } else if (ResolveHandle(construction->builder.Handle()) == nullptr) {
            StopRepair();
            SendAtTarget(*owner, *target, GetCastOrderId());
        }
        return;
    }
    if (IsWorkingSite()) {
        // The site holds for want of payment: the worker stops; the structure finished: so does
        // its work. The site pays for itself.
        const AbilityABnP* const construction = AbilityABld::ConstructionOf(*target);
        if (construction == nullptr || construction->IsWaitingForPayment()) StopRepair();
        return;
    }
    if (payGold) Pay(*owner, kStatGold);
    if (payLumber) Pay(*owner, kStatLumber);
}

// Undoes whichever form is running. The order matters: the target is read before repairTarget is
// cleared, the contribution is taken back before its amounts become zero, and the joined state is
// tested before its flag goes. With endCast false the cast timer is left alone, for callers where
// the cast is starting anew or already ending.
void AbilityArep::StopRepair(const bool endCast) {
    goldTimer.Cancel();
    lumberTimer.Cancel();
    checkTimer.Cancel();
    idleTimer.Cancel();
    Unit* const target = RepairTarget();
    // A site taken over gets back to waiting for a builder: what this worker brought goes.
    if (IsWorkingSite() && target != nullptr) {
        if (AbilityABnP* const construction = AbilityABld::ConstructionOf(*target))
            construction->RemoveBuilderContribution(AbilityABld::kBuilderWork, constructionGold.Value(),
                                                    constructionLumber.Value());
    }
    constructionTime.SetValue(kRealZero);
    constructionGold.SetValue(kRealZero);
    constructionLumber.SetValue(kRealZero);
    if (IsJoined() && target != nullptr) SetAbilityNoticeListener(*target, this, false);
    flags &= ~kFlagJoined;
    repairTarget.Set(nullptr, 0);
    if (thresholdRef) {
        // The reference goes first, so that the regeneration worked out next no longer counts the
        // repair.
        ReleaseAndDrop(thresholdRef);
        if (target != nullptr) UpdateLifeRegeneration(*target);
    }
    if (target != nullptr) ListenForUnitLeavesPlay(*target, this, false);
    // The cast waits for nothing but this: it ends now.
    if (endCast && (flags & kFlagCasting) != 0)
        castTimer.Start(0.01f, kEventBackswingEnd, this, false, false);
}

// The three timers lead to the same Tick and differ only in what they pay. Events that do not
// concern the current repair go on to the base.
void AbilityArep::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventCheck:
            Tick(false, false);
            return;
        case kEventGold:
            Tick(true, false);
            return;
        case kEventLumber:
            Tick(false, true);
            return;
        case kAbilityNoticeEvent:
            // Only a joined worker asked for this notice; in the other forms it is left to the
            // base.
            if (IsJoined()) {
                StopRepair();
                return;
            }
            break;
        case kEventUnitLeavesPlay:
            if (const auto* const notice = dynamic_cast<const AgentEvent*>(&event);
                notice != nullptr && notice->subject != nullptr && notice->subject == RepairTarget()) {
                StopRepair();
                return;
            }
            break;
        default:
            break;
    }
    AbilityAAat::DeliverEvent(event);
}

void AbilityArep::OnCastInterrupted() {
    // The repair is undone before the base acts; the cast is already being broken off, so no end
    // is scheduled.
    StopRepair(false);
    AbilityAAat::OnCastInterrupted();
}

void AbilityArep::AbilityCastEnded(const bool reachedEnd) {
    StopRepair(false);
    AbilityAAat::AbilityCastEnded(reachedEnd);
}

void AbilityArep::OnRemoval() {
    // Timers and listeners were given this ability as their receiver, so they are taken down
    // before the base removes it.
    StopRepair(false);
    AbilityAAat::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityArep, "Arep")

}  // namespace tessera
