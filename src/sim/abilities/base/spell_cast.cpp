// The spell base's cast: its order checks and cast-now answer, the cast tasks it pushes on its
// owner, the phases on castTimer (cast time, cast point, effect, backswing), the cost taken from
// the owner's mana in the effect step, and the watch on the mana that keeps the command card
// current.

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "object/agent_event.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/base/owner_cast_listener.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

// Phase times compare against zero with the shared tolerance.
bool IsPositiveTime(const Real time) {
    // A time below the tolerance counts as none, so its phase is passed over without starting
    // castTimer.
    return time >= kOneThousandth;
}

// The order id a cast-task event carries (its task's parameter); kNoOrderId without one.
std::uint32_t TaskOrderId(const platform::objects::Event& event) {
    // An event of another class, a null subject and a task that is no ParamTask all end in
    // kNoOrderId, since dynamic_cast on a null pointer gives null.
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    const auto* const task = agentEvent != nullptr ? dynamic_cast<const ParamTask*>(agentEvent->subject) : nullptr;
    return task != nullptr ? task->param : kNoOrderId;
}

// An item used through an order whose uses are all gone.
bool ItemIsUsedUp(const AgentHandleField& item) {
    const auto* const thing = dynamic_cast<const Item*>(ResolveHandle(item.Handle()));
    return thing != nullptr && (thing->flags & AbilityAAsp::kItemFlagUsedByOrder) != 0 && thing->charges == 0;
}

bool OwnerMovesStill(const Unit& owner) {
    return GetUnitTypeMoveType(owner.typeRecord) == AbilityAAsp::kMovementKindStill;
}

// Every ability of the owner hears that the spell took effect, in list order; one may take
// itself off the list as it hears it.
void NotifyOwnerCast(const Unit& owner, AbilityAAsp& spell) {
    ForEachAbility(owner, [&spell](UnitOwnedAgent& agent, AbilityOperations&) {
        if (auto* const listener = dynamic_cast<OwnerCastListener*>(&agent)) listener->OnOwnerCast(spell);
        return true;
    });
}

}  // namespace

// Separates the two meanings of kEventCastTaskEnd: with a subject a task is being run, without one
// the owner's tasks were aborted.
bool IsTaskEvent(const platform::objects::Event& event) {
    const auto* const agentEvent = dynamic_cast<const AgentEvent*>(&event);
    return agentEvent != nullptr && agentEvent->subject != nullptr;
}

// The cast time comes from the first entry of castTime, while cast point and backswing come from
// the unit's type, so the same spell can take different times on different casters.
void AbilityAAsp::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    Ability::AbilityLoadData(unit, row);
    castTimeMember.SetValue(castTime[0].Value());
    castPoint.SetValue(GetUnitTypeSpellTimingA(unit.typeRecord));
    castBackswing.SetValue(GetUnitTypeSpellTimingB(unit.typeRecord));
    extraDamage.SetValue(kRealZero);
    flags &= ~(kFlagItemSpell | kAbilityFlagItemCharge);
}

// The cast tasks carry this id and their events are compared with it again on arrival. If the
// running instance comes or goes in between and the id changes with it, the waiting begin-cast
// event no longer matches and is ignored.
std::uint32_t AbilityAAsp::CurrentCastOrderId() const {
    return GetRunningInstance() != 0 ? GetAlternateOrderId() : GetCastOrderId();
}

// Zero means no objection, which is also the answer for an order id this spell does not know; any
// other value is the status that refuses the order. The kinds argument is a mask, and one bit
// shared with the order's target kinds is enough.
std::int32_t AbilityAAsp::AbilityCheckOrder(const std::uint32_t orderId, const std::uint32_t kinds) {
    const std::uint32_t primary = GetOrderId();
    const std::uint32_t second = GetSecondOrderId();
    const std::uint32_t cast = GetCastOrderId();
    // While an instance runs, the alternate order is the sole one accepted; even the order that
    // started the instance is refused unless both share one id.
    if (GetRunningInstance() != 0) {
        if (orderId == kNoOrderId || orderId != GetAlternateOrderId()) return kStatusRefused;
        return (kinds & GetOrderTargetKinds()) != 0 ? AbilityCanCastNow() : kStatusRefused;
    }
    // Handles a cast id of its own, apart from the primary and second orders, which are checked
    // further down with their own target kinds.
    if (orderId == cast && cast != primary && cast != second && cast != kNoOrderId)
        return (kinds & GetCastTargetKinds()) != 0 ? AbilityCanCastNow() : kStatusRefused;
    if (const std::int32_t family = AbtCheckOrder(orderId); family != 0) return family;
    if (orderId == primary) {
        if ((kinds & GetOrderTargetKinds()) == 0) return kStatusRefused;
        // Mana, cooldown and the other cast conditions are asked only when this order is the one
        // that casts; otherwise a fitting target kind is enough.
        return cast == primary ? AbilityCanCastNow() : 0;
    }
    if (orderId == second && second != kNoOrderId) {
        if ((kinds & GetSecondTargetKinds()) == 0) return kStatusRefused;
        return cast == second ? AbilityCanCastNow() : 0;
    }
    return 0;
}

// A disabled spell refuses before anything else, so the command card shows it as refused even
// while it cools down.
std::int32_t AbilityAAsp::AbilityCanCastNow() {
    // The first failing test names the status, so the order of the tests decides what is reported:
    // a spell that is both short of mana and cooling down answers kStatusNoPool, not
    // kStatusCoolingDown.
    if (disableCount >= 1) return kStatusRefused;
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr && (owner->unitFlags & kOwnerFlagSpellsLocked) != 0) return kStatusRefused;
    if (!AbilityHasPool(true)) return kStatusNoPool;
    if ((flags & kFlagCoolingDown) != 0) return kStatusCoolingDown;
    if (blockCount > 0) return kStatusBlocked;
    if (!AbilityCostCheck(nullptr)) return kStatusCostRefused;
    if (GetRunningInstance() != 0 && ItemIsUsedUp(item)) return kStatusNoUsesLeft;
    return 0;
}

// Without an owner the answer is false, which AbilityCanCastNow reports as kStatusNoPool. The
// strict flag goes into both the cost adjustment and the comparison, so the two must be read
// together.
bool AbilityAAsp::AbilityHasPool(const bool strict) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    const Real needed = static_cast<Real>(LevelCost()) + CostAdjustment(strict);
    return UnitHasPool(*owner, needed, strict);
}

std::uint32_t AbilityAAsp::AbilityButtonTint() const {
    return AbilityHasPool(false) ? kButtonTintPlain : kButtonTintNoPool;
}

// One watch runs at a time: rising waits for enough mana, falling for too little. The two
// thresholds lie on opposite sides of the cost, so small changes around it do not flip the watch
// back and forth.
void AbilityAAsp::StartPoolWatch(const bool rising) {
    DropPoolWatch();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || disableCount > 0) return;
    const Real cost = static_cast<Real>(LevelCost()) + CostAdjustment(false);
    if (rising) {
        Real threshold = cost;
        const Real maximum = owner->mana.GetMaximum();
        // The margin is cut down to what fits under the maximum, or a full pool might never reach
        // the threshold. If the margin were 0.5, a cost of 100 would wait for 100.5 with a maximum
        // of 200, but for 100.25 with a maximum of 100.25. A cost at or above the maximum stays as
        // it is.
        if (threshold < maximum) threshold = threshold + (maximum - threshold < kPoolWatchMargin ? maximum - threshold : kPoolWatchMargin);
        owner->mana.CreateListenerRef(poolWatch, threshold, kLargestFloat,
                                      static_cast<std::int32_t>(kEventPoolRose), this, 0);
    } else {
        owner->mana.CreateListenerRef(poolWatch, cost - kPoolWatchMargin, kMinusLargestFloat,
                                      static_cast<std::int32_t>(kEventPoolFell), this, 0);
    }
}

void AbilityAAsp::DropPoolWatch() {
    poolWatch = nullptr;
}

void AbilityAAsp::OnEnabled() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    for (const std::uint32_t code : {kEventCastTaskEnd, kEventBeginCast, kEventMarkOrderActive})
        owner->AddListener(code, 0, this);
    // OnDisabled repeats this condition to take the listener off, so the three order ids must
    // answer the same in both calls; otherwise the listener would stay on the owner.
    const std::uint32_t cast = GetCastOrderId();
    if (cast != kNoOrderId && cast != GetOrderId() && cast != GetSecondOrderId())
        owner->AddListener(cast, 0, this);
    AbtListenForOrders(true);
    const Real cost = static_cast<Real>(LevelCost()) + CostAdjustment(false);
    // Starts in the direction that can change the button next: a cost of 75 with 60 mana waits for
    // a rise, with exactly 75 mana for a fall.
    StartPoolWatch(cost > owner->mana.GetValue());
}

void AbilityAAsp::OnDisabled() {
    Unit* const owner = OwnerUnitOfAbility();
    // Done before the owner test, so the watch goes even when there is no owner left to take
    // listeners from.
    DropPoolWatch();
    if (owner == nullptr) return;
    for (const std::uint32_t code : {kEventCastTaskEnd, kEventBeginCast, kEventMarkOrderActive})
        owner->RemoveListener(code, this);
    const std::uint32_t cast = GetCastOrderId();
    if (cast != kNoOrderId && cast != GetOrderId() && cast != GetSecondOrderId())
        owner->RemoveListener(cast, this);
    AbtListenForOrders(false);
}

void AbilityAAsp::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == CurrentCastOrderId()) StartCastOrder(order);
}

void AbilityAAsp::StartCastOrder(Order& /*order*/) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // An instant cast pushes no tasks. It therefore sets its order active itself, which RunEffect
    // needs to find set, and runs the first phase inside this call.
    if ((GetCastTargetKinds() & kCastKindInstant) != 0) {
        flags |= kFlagInstantCast;
        AbilitySetOrderActive();
        BeginFirstPhase();
        return;
    }
    // Pushed bottom first: the owner runs them from the last pushed down.
    const std::uint32_t castId = CurrentCastOrderId();
    // A moving caster gets seven tasks and a still one five. The last pushed, kEventCastTaskEnd,
    // runs first; its event carries a task, so DeliverEvent takes it as the opening of the
    // sequence and not as an abort.
    const bool still = OwnerMovesStill(*owner);
    CreateUnitTask(*owner, kTaskSettle);
    if (!still) CreateUnitTask(*owner, kTaskStand);
    CreateUnitOrderIdTask(*owner, kEventBeginCast, castId);
    CreateUnitOrderIdTask(*owner, kEventMarkOrderActive, castId);
    CreateUnitTask(*owner, kTaskAfterFaceA);
    if (!still) CreateUnitTask(*owner, kTaskAfterFaceB);
    CreateUnitTask(*owner, kEventCastTaskEnd);
}

// Each phase either starts castTimer for the next one or calls it directly, so a spell without any
// times runs from here to its end in one call. The item charge flag is cleared first, so that
// nothing left from an earlier cast can use up a charge.
void AbilityAAsp::BeginFirstPhase() {
    flags &= ~kAbilityFlagItemCharge;
    flags |= kFlagCasting;
    OnCastStarted();
    // A refusal here still goes through AbilityCastEnded, which pairs OnCastStarted with
    // OnCastInterrupted, but the owner's abilities are not told of a cast that began.
    if (!CastPhaseCheck(1)) {
        AbilityCastEnded(false);
        return;
    }
    if (Unit* const owner = OwnerUnitOfAbility()) NotifyAbilitiesCastBegan(*owner, CurrentCastOrderId());
    if (IsPositiveTime(castTimeMember.Value())) {
        // An instant cast with a cast time waits on the timer as well, but takes neither the pose
        // nor the hold on the owner's task.
        if ((flags & kFlagInstantCast) == 0) {
            flags |= kFlagCasterTag | kAbilityFlagOwnerHeld;
            if (Unit* const owner = OwnerUnitOfAbility()) {
                AddUnitAnimTag(*owner, kCasterAnimTag);
                owner->AnimationKindFirst(kCasterAnimation, 0, 1);
                // With this flag down the begin-cast task stays on top of the owner's stack while
                // the timer runs; ReleaseOwnerTask pops it later.
                owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
            }
        }
        castTimer.Start(castTimeMember.Value(), kEventSecondPhase, this, false, false);
        return;
    }
    RunSecondPhase();
}

void AbilityAAsp::RunSecondPhase() {
    // The second check is made only after a cast time was waited out; without one the first check
    // has just passed in the same call. RunEffect treats the third check and the cast point the
    // same way.
    if (IsPositiveTime(castTimeMember.Value()) && !CastPhaseCheck(2)) {
        AbilityCastEnded(false);
        return;
    }
    // The cast time's pose ends with it; the spell classes keep none through the cast point.
    if ((flags & (kFlagInstantCast | kFlagCasterTag)) == kFlagCasterTag) {
        flags &= ~kFlagCasterTag;
        if (Unit* const owner = OwnerUnitOfAbility()) RemoveUnitAnimTag(*owner, kCasterAnimTag);
    }
    if ((flags & kFlagInstantCast) == 0 && IsPositiveTime(castPoint.Value())) {
        flags |= kAbilityFlagOwnerHeld;
        if (Unit* const owner = OwnerUnitOfAbility()) owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
        castTimer.Start(castPoint.Value(), kEventEffect, this, false, false);
        return;
    }
    RunEffect();
}

void AbilityAAsp::RunEffect() {
    if (IsPositiveTime(castPoint.Value()) && (flags & kFlagInstantCast) == 0 && !CastPhaseCheck(3)) {
        AbilityCastEnded(false);
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    if (owner != nullptr) {
        // In these phases mana is spent only here, so a cast that ends earlier has cost nothing.
        // The amount is the plain level cost, without the CostAdjustment that the mana check adds.
        UnitSpendPool(*owner, static_cast<Real>(LevelCost()));
        // The caster's effect is the type's second effect set.
        GetAbilityServices().AttachSecondEffectToUnit(*this, *owner);
    }
    // OnEffectPhase is called for each spell that gets here, item or not, because it stands first
    // in the condition. Its answer is kept in a flag, since the charge is used only after the
    // effect.
    if (OnEffectPhase() && (flags & kFlagItemSpell) != 0) flags |= kAbilityFlagItemCharge;
    // The effect may remove the spell (and its owner with it); keep it until the step ends.
    const platform::objects::RefPtr<Agent> keep(this);
    SpellEffect();
    if (owner != nullptr) NotifyOwnerCast(*owner, *this);
    UseItemChargeOfCast();
    // A spell being removed starts no cooldown and no backswing. Reading the flag here relies on
    // the reference kept above.
    if ((flags & kAbilityFlagRemoving) != 0) return;
    const Real cooldownTime = LevelCooldown();
    if (cooldownTime > kRealZero) AbilityStartCooldown(cooldownTime);
    if ((flags & kAbilityFlagOrderActive) == 0) {
        // A cast that no order runs any more still gives back a caster it held.
        flags &= ~kFlagCasting;
        ReleaseOwnerTask();
        return;
    }
    flags &= ~kFlagCasterTag;
    // The effect, the item charge and the cooldown are already settled, so an order that breaks
    // off the backswing undoes none of them.
    if (IsPositiveTime(castBackswing.Value()) && (flags & kFlagInstantCast) == 0) {
        flags |= kAbilityFlagOwnerHeld;
        if (owner != nullptr) owner->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
        castTimer.Start(castBackswing.Value(), kEventBackswingEnd, this, false, false);
        return;
    }
    AbilityCastEnded(true);
}

// May be called twice for one cast: the held flag is cleared the first time, so the second call
// pops nothing. With runTasks false the stack is left for the caller to fill and run.
void AbilityAAsp::ReleaseOwnerTask(const bool runTasks) {
    DropCasterPose();
    if ((flags & kAbilityFlagOwnerHeld) == 0) return;
    flags &= ~kAbilityFlagOwnerHeld;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Task* const top = TopUnitTask(*owner);
    // Only a begin-cast task is popped; whatever else lies on top is left alone.
    if (top == nullptr || top->eventCode != kEventBeginCast) return;
    PopUnitTask(*owner);
    if (runTasks) RunUnitTasks(*owner);
}

void AbilityAAsp::UseItemChargeOfCast() {
    if ((flags & kAbilityFlagItemCharge) == 0) return;
    // Cleared before the charge is used, because this object may be gone once ItemUseCharge
    // returns.
    flags &= ~kAbilityFlagItemCharge;
    // The item may go with its last charge, and this spell with it.
    if (auto* const thing = dynamic_cast<Item*>(ResolveHandle(item.Handle()))) ItemUseCharge(*thing);
}

void AbilityAAsp::DropCasterPose() {
    if ((flags & kFlagCasterTag) == 0) return;
    flags &= ~kFlagCasterTag;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    RemoveUnitAnimTag(*owner, kCasterAnimTag);
    owner->AnimationKindSecond(kCasterAnimation, 0, 1);
}

void AbilityAAsp::AbilityCastEnded(const bool /*reachedEnd*/) {
    flags &= ~kFlagCasting;
    // Called at each end of a cast, also one that ran its full course, so overriding code must not
    // take it as a sign of failure.
    OnCastInterrupted();
    AbilityClearOrderActive();
    // Comes last because it may run the owner's next tasks at once, and by then the casting and
    // order-active state of this cast must be down.
    ReleaseOwnerTask();
}

// Unlike AbilityCastEnded, this can meet a spell that is not casting, so the hook and the order
// state are touched only where there is something to end. Cancelling the timer keeps a pending
// phase from arriving after the stop.
void AbilityAAsp::AbilityStop() {
    AbilityDeactivate();
    DropPoolWatch();
    if (IsCasting()) {
        flags &= ~kFlagCasting;
        OnCastInterrupted();
    }
    castTimer.Cancel();
    if ((flags & kAbilityFlagOrderActive) != 0) AbilityClearOrderActive();
    ReleaseOwnerTask();
}

// The timer events lead back into the phase methods, and the task events open a cast. The derived
// spell's target handling sees each event first, and a nonzero answer from it ends the delivery.
void AbilityAAsp::DeliverEvent(platform::objects::Event& event) {
    if (DispatchTargetEvent(event) != 0) return;
    const std::uint32_t code = event.code;
    switch (code) {
        case kEventCastTaskEnd:
            // Without a task the owner's tasks were aborted (its order changed): a running cast
            // ends here. With one it opens a cast sequence and changes nothing.
            if (!IsTaskEvent(event) && (IsCasting() || (flags & kAbilityFlagOwnerHeld) != 0)) {
                // The tasks are already gone, so nothing is popped through ReleaseOwnerTask; the
                // held flag is simply cleared along with the timer, the pose and the order state.
                castTimer.Cancel();
                flags &= ~kFlagCasting;
                OnCastInterrupted();
                if ((flags & kAbilityFlagOrderActive) != 0) AbilityClearOrderActive();
                DropCasterPose();
                flags &= ~kAbilityFlagOwnerHeld;
            }
            return;
        case kEventMarkOrderActive:
            if (TaskOrderId(event) == CurrentCastOrderId()) AbilitySetOrderActive();
            return;
        case kEventBeginCast:
            if (TaskOrderId(event) != CurrentCastOrderId()) return;
            // An instant cast leaves this flag set. If it stayed, a cast run by tasks would skip
            // its cast point, its backswing and its hold on the owner.
            flags &= ~kFlagInstantCast;
            BeginFirstPhase();
            return;
        case kEventPoolRose:
        case kEventPoolFell:
            if (disableCount > 0) return;
            DropPoolWatch();
            RefreshOwnerCommandCard();
            // Turns the watch round: after a fall it waits for a rise, and after a rise for the
            // next fall.
            StartPoolWatch(code == kEventPoolFell);
            return;
        case kEventSecondPhase:
            RunSecondPhase();
            return;
        case kEventEffect:
            RunEffect();
            return;
        case kEventBackswingEnd:
            AbilityCastEnded(true);
            return;
        case kEventCooldownEnd:
            AbilityEndCooldown();
            return;
        default:
            break;
    }
    // The alternate order of a running instance is taken before the family's own dispatch gets to
    // see it.
    if (GetRunningInstance() != 0 && code == GetAlternateOrderId()) {
        OnOrder(event);
        return;
    }
    if (AbtDispatchOrder(event) != 0) return;
    AbilityAAbt::DeliverEvent(event);
}

}  // namespace tessera
