/*
 * Keeps a computer player's guard posts in a singly linked list of handles that starts at
 * guardPostListHead. A new unit fills a waiting post of its type or is passed on to the captains;
 * strayed guards are walked back, and waiting posts ask for replacements. Binding writes both
 * sides, the post's unit and the guardPost of the unit's record, and starts the listening that
 * release and removal end.
 */
#include "ai/ai_captain.h"
#include "ai/ai_geometry.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_record.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/records/unit_ai_record.h"

namespace tessera {

TESSERA_BIND_CLASS(AIGuardPost, "AIgp")

namespace {

constexpr OrderId kOrderAttackMove = 0xD000F;
constexpr OrderId kOrderJob = 0xD0006;

// The unit walks to the post's point, fighting on its way, and then asks for its next job.
void SendToPost(Unit& unit, const AIGuardPost& post, const bool replace) {
    OrderTargetArgs args;
    args.x = post.x.Value();
    args.y = post.y.Value();
    TargetOrder* const walk = CreateTargetOrder(kOrderAttackMove, unit.ownerIndex, args);
    if (walk != nullptr) {
        // TakeUnit asks for replacement, as its guard may be busy; PlaceNewUnit has already
        // cleared the unit's orders and does not.
        if (replace) {
            QueueUnitOrder(unit, walk, true, true);
        } else {
            IssueUnitOrderNow(unit, walk);
        }
    }
    // The job order is given even when no walk order could be created.
    if (Order* const job = CreateOrder(kOrderJob, unit.ownerIndex)) IssueUnitOrderNow(unit, job);
}

}  // namespace

Unit* AIGuardPost::Guard() const {
    // IsWaiting rests on this null, so a post whose unit no longer resolves counts as waiting even
    // before its handle is cleared.
    return ResolveAs<Unit>(unit);
}

void AIGuardPost::WatchGuard(Unit& guard, const bool on) {
    ListenForUnitLeavesPlay(guard, this, on);
    ListenForOwnerChange(guard, *this, on);
}

// An earlier guard is not let go here, so callers pass a new post or one that is waiting. A unit
// without a record is still watched and counted, but has no link back to the post.
void AIGuardPost::BindUnit(Unit& guard) {
    WatchGuard(guard, true);
    SetToLiveAgent(unit, &guard);
    ++fillCount;
    UnitAIRecord* const record = AIRecordOf(guard);
    if (record == nullptr) return;
    // A guard belongs to no captain's group.
    record->captain.Clear();
    SetToLiveAgent(record->guardPost, this);
}

void AIGuardPost::TakeUnit(Unit& guard) {
    // Squares are compared, which spares the root: a guard 30 and 40 off along the axes gives
    // 2500, exactly the limit, and stays where it is.
    if (SquaredDistance(UnitPoint(guard), {x.Value(), y.Value()}) <= kAtPostRange * kAtPostRange) return;
    if (!IsUnitMoveAbilityEnabled(guard)) return;
    SendToPost(guard, *this, true);
}

void AIGuardPost::OnBeforeRemoval() {
    // The listening must end while the handle still leads to the unit; once it is cleared, Guard()
    // returns null.
    if (Unit* const guard = Guard()) WatchGuard(*guard, false);
    unit.Clear();
}

AIGuardPost* AIPlayer::AddGuardPost(const TypeCode unitType, const Real x, const Real y) {
    Agent* const made = CreateAgent(AIGuardPost::kTypeCode);
    if (made == nullptr) return nullptr;
    AIGuardPost* const post = static_cast<AIGuardPost*>(made);
    post->unitType = static_cast<std::uint32_t>(unitType);
    post->x.SetValue(x);
    post->y.SetValue(y);
    post->unit.Clear();
    post->fillCount = 0;
    // The old head is saved in next before the head is overwritten; the other way round, the rest
    // of the list would be lost. Newer posts thus come first in each walk.
    post->next = guardPostListHead;
    SetToLiveAgent(guardPostListHead, post);
    return post;
}

AIGuardPost* AIPlayer::AddGuardPostForUnit(Unit& unit) {
    const Vector2 at = UnitPoint(unit);
    AIGuardPost* const post = AddGuardPost(UnitTypeOf(unit), at.x, at.y);
    if (post != nullptr) post->BindUnit(unit);
    return post;
}

void AIPlayer::MaybeAddGuardPost(Unit& unit) {
    if (IsHarvesterUnit(unit) || IsUnitStructure(unit)) return;
    if (!CountsAsHero(unit) && !IsWorkerUnit(unit)) AddGuardPostForUnit(unit);
}

void AIPlayer::RefillGuardPosts() {
    for (AIGuardPost* post = ResolveAs<AIGuardPost>(guardPostListHead); post != nullptr;
         post = ResolveAs<AIGuardPost>(post->next)) {
        // With a refill limit of 1, a waiting post at a fillCount of 1 still asks, while one at 2
        // is passed over. Asking binds nothing; the post waits until a unit is bound to it.
        if (post->IsWaiting() && post->fillCount <= guardRefillLimit)
            AIProductionPort::Get().PlaceBuilding(playerIndex, static_cast<TypeCode>(post->unitType), nullptr,
                                                  -1);
    }
}

void AIPlayer::ReturnGuards() {
    for (AIGuardPost* post = ResolveAs<AIGuardPost>(guardPostListHead); post != nullptr;
         post = ResolveAs<AIGuardPost>(post->next)) {
        Unit* const guard = post->Guard();
        if (guard != nullptr && guard->kindWord == 0) post->TakeUnit(*guard);
    }
}

void AIPlayer::ReleaseGuardUnit(Unit& unit) {
    RemoveUnit(unit);
    IssueStopOrder(unit, true);
    // The link is the handle field that leads to the current post, the list head or the previous
    // post's next, so one assignment unlinks the first post and later ones alike.
    AgentHandleField* link = &guardPostListHead;
    for (AIGuardPost* post = ResolveAs<AIGuardPost>(*link); post != nullptr;
         link = &post->next, post = ResolveAs<AIGuardPost>(*link)) {
        if (post->Guard() != &unit) continue;
        *link = post->next;
        post->WatchGuard(unit, false);
        post->unit.Clear();
        --post->fillCount;
        RemoveAgent(post);
        return;
    }
}

void ClearAIGuardPosts(const std::int32_t playerIndex) {
    AIPlayer* const player = ComputerPlayerOf(playerIndex);
    if (player == nullptr) return;
    AIGuardPost* post = ResolveAs<AIGuardPost>(player->guardPostListHead);
    player->guardPostListHead.Clear();
    while (post != nullptr) {
        // The next post is resolved before this one is removed, since its field must not be read
        // afterwards.
        AIGuardPost* const next = ResolveAs<AIGuardPost>(post->next);
        if (Unit* const guard = post->Guard()) {
            player->RemoveUnit(*guard);
            post->WatchGuard(*guard, false);
            post->unit.Clear();
            --post->fillCount;
        }
        RemoveAgent(post);
        post = next;
    }
}

void AIPlayer::RegroupUnit(Unit& unit) {
    // A guard leaves its post and is taken on again as a new unit of the player's.
    if (const UnitAIRecord* const guard = AIRecordOf(unit); guard != nullptr && IsLive(guard->guardPost)) {
        // Releasing also takes the unit from the player's units, so it has to be adopted again
        // before it can be regrouped.
        ReleaseGuardUnit(unit);
        AIAdoptUnit(&unit);
    }
    // The record is looked up anew after the release and adoption.
    if (UnitAIRecord* const record = AIRecordOf(unit)) {
        AICaptain* const current = ResolveAs<AICaptain>(record->captain);
        AICaptain* const attack = AttackCaptain();
        if ((aiFlags & kFlagRegroupToAttack) != 0 && attack != nullptr) {
            // A record may name the attack captain while the group lacks the unit; it is then
            // added all the same.
            if (current != attack || !attack->HasMember(unit)) attack->AddUnit(unit);
        } else if (current != nullptr && current->HasMember(unit)) {
            current->RemoveUnit(unit);
        } else {
            // Here no group holds the unit as a member, so only the record's handle needs
            // clearing.
            record->captain.Clear();
        }
    }
    IssueStopOrder(unit, true);
    if (Order* const job = CreateOrder(kOrderJob, unit.ownerIndex)) IssueUnitOrderNow(unit, job);
}

void AIPlayer::PlaceNewUnit(Unit& unit) {
    if (IsUnitStructure(unit) || IsWorkerUnit(unit)) return;
    if (!CountsAsHero(unit)) {
        for (AIGuardPost* post = ResolveAs<AIGuardPost>(guardPostListHead); post != nullptr;
             post = ResolveAs<AIGuardPost>(post->next)) {
            if (!post->IsWaiting() || post->unitType != static_cast<std::uint32_t>(UnitTypeOf(unit)))
                continue;
            // The first waiting post of the type from the head takes the unit, and the captains
            // are not considered.
            post->BindUnit(unit);
            ClearUnitOrders(unit);
            SendToPost(unit, *post, false);
            return;
        }
        if ((unit.unitFlags & kUnitFlagNoHero) != 0) {
            RegroupUnit(unit);
            return;
        }
    }
    if (CarriesBattleBuff(unit)) {
        RegroupUnit(unit);
        return;
    }
    // The attack group gets the unit only with the flag set and a live weak hall; otherwise the
    // defence does. If the chosen captain is null, the other is not tried.
    const bool attack = (aiFlags & kFlagAttackWeakHall) != 0 && IsLive(weakEnemyHall);
    if (AICaptain* const captain = attack ? AttackCaptain() : DefenseCaptain()) captain->AddUnit(unit);
}

}  // namespace tessera
