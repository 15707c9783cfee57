/*
 * Sets a captain up, takes it down and routes the events that drive it. Setup gives it a body,
 * four position listeners and an update timer, and what these report comes back through
 * DeliverEvent, which picks a handler by event code. The end of a walk leads to the next choice of
 * target or to the way home, and that choice can start another walk. OnBeforeRemoval cancels the
 * timers and drops the listeners. The body has to come before the listeners, because they are
 * created through it.
 */
#include "ai/ai_captain.h"

#include "ai/ai_captain_members.h"
#include "ai/ai_work_clock.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/classes/class_binding.h"
#include "object/classes/ref_member_numbering.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "sim/units/core/unit.h"

namespace tessera {

TESSERA_BIND_CLASS(AICaptain, "AI-C")

void AICaptain::Setup(const std::int32_t player, const std::int32_t captainMode, const Real x, const Real y) {
    // The body walks the grid but stands in nobody's way: it has no occupant.
    if (body.ResolveBody() == nullptr) {
        // A body that already resolves is kept. Without a registry or an engine none is made, and
        // the rest of Setup still runs.
        TypeRegistry* const registry = GetTypeRegistry();
        if (registry != nullptr && registry->Engine() != nullptr)
            body.SetFromBody(CreatePathBody(*registry->Engine(), GetAgentLink(this), false));
    }
    destX.SetValue(kRealZero);
    destY.SetValue(kRealZero);
    mode = captainMode;
    playerIndex = player;
    captainFlags = 0;
    groupOrder = kDefaultGroupOrder;
    // Comes after the body is set, since each listener is made from it.
    MakeListeners();
    updateTimer.Start(1.0f, kEventUpdate, this, true, false);
    memberListHead.Clear();
    peakMemberCount = memberCount = regularCount = readyCount = outerCount = siegeReadyCount = 0;
    homeX.SetValue(x);
    homeY.SetValue(y);
    homeRadius.SetValue(kDefaultRadius);
    approachX.SetValue(-1.0f);
    approachY.SetValue(-1.0f);
    // Goal, home and the place the captain is put at below are all the same point, so a new
    // captain has nowhere to go yet.
    goalX.SetValue(x);
    goalY.SetValue(y);
    Place(x, y);
    goalTarget.Clear();
    attackTarget.Clear();
    secondTarget.Clear();
    idleTicks = 0;
    sweepPlayer = -1;
    rallyPoint.Clear();
    rallyHandleB.Clear();
    rallyHandleC.Clear();
    transportShop.Clear();
    for (std::int32_t slot = 0; slot < kSweepSlots; ++slot) {
        sweepBest[slot].Clear();
        sweepBestDistance[slot] = 999999;
    }
}

void AICaptain::MakeListeners() {
    // Each listener is made just when its pointer is null, so running Setup again keeps the
    // existing ones. The radii are set last, once all four have been handled.
    if (!nearListener)
        body.CreatePositionListenerRef(nearListener, static_cast<std::int32_t>(kEventUnitNear), nullptr, this,
                                       kRealZero, 0);
    if (!farListener)
        body.CreatePositionListenerRef(farListener, static_cast<std::int32_t>(kEventUnitFar), nullptr, this,
                                       kRealZero, 0);
    if (!readyListener)
        body.CreatePositionListenerRef(readyListener, static_cast<std::int32_t>(kEventEnterReady), nullptr,
                                       this, kRealZero, 0);
    if (!outerListener)
        body.CreatePositionListenerRef(outerListener, static_cast<std::int32_t>(kEventEnterOuter), nullptr,
                                       this, kRealZero, 0);
    SetListenerRadii();
}

void AICaptain::OnBeforeRemoval() {
    // The timers go first, then each listener is unregistered while its reference is still held;
    // clearing the pointers before that would leave nothing to call UnregisterAll on.
    updateTimer.Cancel();
    sweepTimer.Cancel();
    for (const platform::objects::RefPtr<ListenerRef>* listener :
         {&nearListener, &farListener, &readyListener, &outerListener})
        if (*listener) (*listener)->UnregisterAll();
    nearListener = nullptr;
    farListener = nullptr;
    readyListener = nullptr;
    outerListener = nullptr;
    sweepCandidates.entries.clear();
}

std::int32_t AICaptain::ListRefMembers(RefMemberContext* const context) {
    // The base answers the next free number and the body takes it: if Widget answers 4, the body
    // is member 4 and 5 goes back. VisitRefMembers has to number it the same way.
    const std::int32_t n = Widget::ListRefMembers(context);
    RegisterPositionMember(body, n, context, 0);
    return n + 1;
}

std::int32_t AICaptain::VisitRefMembers(RefMemberContext* const context) {
    const std::int32_t n = Widget::VisitRefMembers(context);
    VisitRefMember(body, n, context);
    return n + 1;
}

void AICaptain::DeliverEvent(platform::objects::Event& event) {
    const AIWorkSpan work;
    const auto* const report = dynamic_cast<const AgentEvent*>(&event);
    // The partner is preferred to the subject. An event that is not an AgentEvent, or that names
    // neither, leaves this null, and then the unit and item branches below do nothing.
    Agent* const about =
        report != nullptr ? (report->partner != nullptr ? report->partner : report->subject) : nullptr;
    Unit* const unit =
        about != nullptr && IsA(about->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(about) : nullptr;
    switch (event.code) {
        // A walk to a point tells its end under the engine's own code.
        case MovingPointRef::kEventArrived:
            // While the body walks up to another body this arrival is passed over;
            // kEventArrivedAtBody handles that end instead.
            if ((captainFlags & kFlagWalkingToBody) == 0) OnArrivedAtPoint();
            return;
        case MovingPointRef::kEventReached:
            OnWalkFailed();
            return;
        case kEventArrivedAtPoint:
            OnArrivedAtPoint();
            return;
        case kEventArrivedAtBody:
            OnArrivedAtBody();
            return;
        case ai_names::kEventUnitLeftPlay:
        case ai_names::kEventUnitOwnerChanged:
        case ai_names::kEventUnitGone:
            // Tests the subject itself and not the unit found above, which could be the partner:
            // the one to drop is the unit the event happened to.
            if (report != nullptr && report->subject != nullptr &&
                IsA(report->subject->GetTypeCode(), kUnitCode))
                DropUnit(*static_cast<Unit*>(report->subject));
            return;
        case kEventUpdate:
            Update();
            return;
        case kEventSweepStep:
            SweepStep();
            return;
        case kEventUnitNear:
        case kEventUnitFar:
            if (unit != nullptr) OnProximity(event.code == kEventUnitFar, *unit);
            if (auto* const item = dynamic_cast<Item*>(about)) {
                PickUpItem(*item);
                // Offered again at the wider area's next look, while it lies there.
                LookAgain(outerListener.Get());
            }
            return;
        case kEventEnterReady:
            if (unit != nullptr) OnEnterReady(*unit);
            return;
        case kEventEnterOuter:
            if (unit != nullptr) OnEnterOuter(*unit);
            // An item in the wider area is offered to the heroes while the group has no target,
            // and again at the area's next look while it lies there.
            if (auto* const item = dynamic_cast<Item*>(about)) {
                // Asked for even when the group has a target, so an item passed over during a
                // fight is offered again later.
                LookAgain(outerListener.Get());
                if (ResolveAs<Unit>(attackTarget) == nullptr && ResolveAs<Unit>(secondTarget) == nullptr)
                    PickUpItem(*item);
            }
            return;
        case kEventLeaveReady:
        case kEventLeaveOuter:
            if (unit == nullptr) return;
            // The unit's position is detached from the area's listener before the captain handles
            // the leaving.
            if (ListenerRef* const listener =
                    event.code == kEventLeaveReady ? readyListener.Get() : outerListener.Get())
                listener->DetachFrom(unit->position, this);
            OnLeaveArea(event.code == kEventLeaveReady, *unit);
            return;
        default:
            Widget::DeliverEvent(event);
    }
}

void AICaptain::OnArrivedAtPoint() {
    // The order of choice is the current target, then a newly chosen one, then the walk home, then
    // ReturnHome once already there. A newly chosen target passes true for setHome, while the
    // current one passes false.
    captainFlags &= ~kFlagHeadingForTarget;
    if (Unit* const target = ResolveAs<Unit>(attackTarget)) {
        AttackTarget(target, false, kDefaultRadius);
    } else if (Unit* const chosen = ChooseTarget()) {
        AttackTarget(chosen, true, kDefaultRadius);
    } else if (!IsAtHome()) {
        HeadFor(homeX.Value(), homeY.Value(), false, kDefaultRadius, true);
    } else {
        ReturnHome();
    }
}

void AICaptain::OnArrivedAtBody() {
    // Copies the free-transport bit into the all-move bit: 0x200 shifted right by one is 0x100.
    // Flags of 0x200 become 0x300, and flags of 0x100 become 0. This works only while the two bits
    // stay neighbours.
    captainFlags = (captainFlags & ~kFlagAllMoveKind4) | ((captainFlags & kFlagFreeTransport) >> 1);
    // Back to the body's own masks until the next update picks the walker's.
    body.ApplyTwo(0, 0);
    captainFlags |= kFlagBodyModeChanged;
    AttackTarget(ChooseTarget(), true, kDefaultRadius);
}

void AICaptain::LookAgain(ListenerRef* const listener) {
    if (listener == nullptr) return;
    if (ListenerObject* const object = listener->Object()) object->LookAgain();
}

void AICaptain::OnWalkFailed() {
    // Handling the failure can start a walk that fails at once and brings the event back here; the
    // guard ends that loop.
    if (handlingFailedWalk_) return;
    handlingFailedWalk_ = true;
    // Saved before OnArrivedAtBody, which may set a new destination.
    failedX_ = destX.Value();
    failedY_ = destY.Value();
    OnArrivedAtBody();
    handlingFailedWalk_ = false;
}

AICaptain* CreateAICaptain(const std::int32_t player, const std::int32_t mode, const Real x, const Real y) {
    Agent* const made = CreateAgent(AICaptain::kTypeCode);
    if (made == nullptr) return nullptr;
    AICaptain* const captain = static_cast<AICaptain*>(made);
    captain->Setup(player, mode, x, y);
    return captain;
}

}  // namespace tessera
