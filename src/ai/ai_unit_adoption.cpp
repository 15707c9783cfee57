// Units coming under a computer player's control and leaving it again, and the town slots that
// follow the halls and mines it keeps.

#include "ai/ai_unit_adoption.h"

#include "ai/ai_captain.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_player.h"
#include "ai/ai_start_locations.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "ai/ai_unit_record.h"
#include "ai/heroes/ai_hero_skills.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/autouse/arrow_choice.h"
#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/unit_stat_operations.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/records/unit_ai_record.h"

namespace tessera {

TESSERA_BIND_CLASS(UnitAIRecord, "AI-U")

namespace {

// AdoptUnit and WakeIdleWorkers both give this order, and UnitRunAIJob is the answer to it.
constexpr OrderId kOrderJob = 0xD0006;
constexpr OrderId kOrderAttackRandomTarget = 0xD000E;
// The task that stands on the unit's stack while it answers the job order.
constexpr std::uint32_t kJobAnswerTask = 0xD0194;
// A hall lost nearer home than this (squared) moves the home to another hall.
constexpr Real kHomeHallReach = 500000.0f;
// Passed to WayLength as its limit; NearestTown passes over a town when the answer comes back
// negative.
constexpr std::int32_t kTownTraceLimit = 5000;

bool IsGoldMineUnit(const Unit& unit) {
    return unit.IsMine() || FindAbility(unit, kMineAbilityCode, true, false, true, false) != nullptr;
}

// Handles and distances are reset together, so that a distance never outlasts the tree it was
// measured for.
void ClearTreeSlots(AIPlayer& player) {
    for (std::int32_t slot = 0; slot < AIPlayer::kTreeSlots; ++slot) {
        player.treeSlot[slot].Clear();
        player.treeDistance[slot].SetValue(kRealZero);
    }
}

}  // namespace

// The unit's slot holds a plain Agent, so the type code is compared before the cast. The result is
// null both for a unit without a record and for one whose record is of another type, and callers
// have to test it.
UnitAIRecord* AIRecordOf(const Unit& unit) {
    Agent* const record = GetUnitAIRecord(unit);
    const bool ours = record != nullptr && record->GetTypeCode() == UnitAIRecord::kTypeCode;
    return ours ? static_cast<UnitAIRecord*>(record) : nullptr;
}

void AIAdoptUnit(Unit* const unit) {
    if (unit == nullptr || unit->RefusesOrders() != 0) return;
    // A game without computer players keeps no town sites: nothing would read them.
    if (!AnyComputerPlayer()) return;
    // Asked before the owner is looked at, because a mine is registered as a town site even when
    // its owner has no computer player.
    const bool mine = IsGoldMineUnit(*unit);
    if (mine) {
        RegisterGoldMine(*unit);
        unit->unitFlags |= Unit::kFlagMine;
    }
    AIPlayer* const player = ComputerPlayerOf(unit->ownerIndex);
    if (player == nullptr) {
        // A mine nobody's computer player owns still tells every computer player when it is gone.
        if (!mine) return;
        // The loop stops short of the neutral-hostile index, so a computer player at that index is
        // not made a listener here.
        for (std::int32_t index = 0; index < ai_names::kNeutralHostilePlayer; ++index)
            if (AIPlayer* const listener = ComputerPlayerOf(index))
                ListenForUnitLeavesPlay(*unit, listener, true);
        return;
    }
    // Neutral-hostile units go to camps and skip AdoptUnit, so they get no list node or record
    // from it, yet they are still flagged as computer-controlled below.
    if (unit->ownerIndex == ai_names::kNeutralHostilePlayer) {
        AddNeutralUnit(*unit);
    } else {
        player->AdoptUnit(*unit);
    }
    unit->unitFlags |= Unit::kFlagComputerControlled;
    SetAbilitiesActive(*unit, true);
    ChooseArrow(*unit);
}

void AIReadoptUnit(Unit& unit) {
    if (AIPlayer* const player = ComputerPlayerOf(unit.ownerIndex)) {
        // The record can still name a captain that no longer counts the unit among its members, so
        // membership is checked before the unit is taken out.
        if (const UnitAIRecord* const record = AIRecordOf(unit))
            if (AICaptain* const captain = ResolveAs<AICaptain>(record->captain);
                captain != nullptr && captain->HasMember(unit))
                captain->RemoveUnit(unit);
        player->ReleaseGuardUnit(unit);
    }
    // AIAdoptUnit switches the abilities on again at its end, once a computer player or a camp has
    // taken the unit.
    SetAbilitiesActive(unit, false);
    AIAdoptUnit(&unit);
}

void UnitRunAIJob(Unit& unit) {
    // Orders given while the unit answers wait behind the answer instead of running inside it.
    ++unit.orderLock;
    CreateUnitTask(unit, kJobAnswerTask);
    const UnitAIRecord* const record = AIRecordOf(unit);
    AIPlayer* const player = ComputerPlayerOf(unit.ownerIndex);
    const bool answersItself =
        record != nullptr && (record->Flags() & UnitAIRecord::kFlagAnswersJobItself) != 0;
    // The record's flag wins over the player: a raider with the flag set attacks even though its
    // owner has a computer player that could dispatch it.
    if (answersItself) {
        if (Order* const attack = CreateOrder(kOrderAttackRandomTarget, unit.ownerIndex))
            QueueUnitOrder(unit, attack, true, true);
    } else if (player != nullptr) {
        player->DispatchJob(unit);
    }
    PopUnitTask(unit);
    // Pushed after the answer's own task is gone, so that the pop takes that task and not the top
    // of these.
    if (!answersItself && player == nullptr) PushUnitDefaultTasks(unit);
    // The lock is a count, so this gives back just the one level taken above and leaves a caller's
    // own lock standing.
    --unit.orderLock;
}

// One call adds or removes, and the three switches pick the kinds of event. AdoptUnit adds two of
// them, while RemoveUnit takes off all three.
void AIPlayer::SetUnitListeners(Unit& unit, const bool add, const bool gone, const bool leavePlay,
                                const bool ownerChange) {
    if (gone) ListenForWidgetGone(unit, this, add);
    if (leavePlay) ListenForUnitLeavesPlay(unit, this, add);
    if (ownerChange) ListenForOwnerChange(unit, *this, add);
}

Agent* AIPlayer::FirstUnitNode() const {
    return ResolveAs<UnitOwnedAgent>(unitListHead);
}

// The order matters: list node and listeners first, then the record, then the town, and last the
// orders. If the record can't be made, the unit stays listed and the later steps that need a
// record are skipped.
void AIPlayer::AdoptUnit(Unit& unit) {
    if (Agent* const made = CreateAgent(UnitOwnedAgent::kTypeCode)) {
        auto* const node = static_cast<UnitOwnedAgent*>(made);
        // The old head is read here as the new node's next before the head is overwritten below.
        // With B, A listed, adopting C gives C, B, A.
        node->SetOwnerUnit(&unit, FirstUnitNode());
        SetToLiveAgent(unitListHead, node);
    }
    SetUnitListeners(unit, true, false, true, true);
    UnitAIRecord* record = nullptr;
    if (Agent* const made = CreateAgent(UnitAIRecord::kTypeCode)) {
        record = static_cast<UnitAIRecord*>(made);
        record->isWorker = IsWorkerUnit(unit) ? 1 : 0;
        // Copied once, at adoption: this function does not carry later changes of the player's
        // flags over to the record.
        std::uint32_t recordFlags = 0;
        if ((aiFlags & kFlagMirroredAs20) != 0) recordFlags |= UnitAIRecord::kFlagMirrors200;
        if ((aiFlags & kFlagMirroredAs40) != 0) recordFlags |= UnitAIRecord::kFlagMirrors4000;
        record->SetFlags(recordFlags);
        SetUnitAIRecord(unit, record);
    }
    // A carrier in the air is loaded and sent by others: it takes no town, group or job.
    if (IsFlyingUnit(unit) && FindAbility(unit, kCargoDropAbilityCode, true, false, true, false) != nullptr)
        return;
    const bool hallLike = IsHallLikeUnit(unit);
    const bool goldMineType = UnitTypeOf(unit) == kGoldMineTypeCode;
    if (hallLike) {
        // The hall's site is made before the town lookup further down, which asks for the site of
        // this same hall.
        SiteForUnit(&unit, kRealZero, kRealZero);
    } else if (goldMineType) {
        TownFromUnit(unit);
    }
    if (record != nullptr && IsWorkerUnit(unit)) {
        // A worker gets its town here even when it is not in play; the in-play step below sets the
        // town again.
        SetToLiveAgent(record->town, NearestTown(unit));
        WakeIdleWorkers();
    }
    if (AbilityAHer* const hero = ResolveAs<AbilityAHer>(unit.heroAbility)) AILearnHeroSkills(*hero);
    if (record != nullptr && unit.IsInPlay(false)) {
        // A hall or gold mine belongs to its own site, while other units join the town with the
        // shortest way to it.
        AITownSite* const town = hallLike || goldMineType ? FindTownSiteFor(unit, false) : NearestTown(unit);
        SetToLiveAgent(record->town, town);
    }
    IssueStopOrder(unit, true);
    if ((unit.unitFlags & kUnitFlagNoHero) == 0 && !CarriesBattleBuff(unit)) {
        // While the main town is still being chosen, a unit may get a guard post where it stands.
        // ChooseMainTown clears the flag, and units adopted later go through PlaceNewUnit.
        if ((aiFlags & kFlagChoosingMainTown) != 0) {
            MaybeAddGuardPost(unit);
        } else {
            PlaceNewUnit(unit);
        }
    }
    // Given last, so that the record and town are already set when the unit answers and
    // DispatchJob looks at it.
    if (Order* const job = CreateOrder(kOrderJob, playerIndex)) IssueUnitOrderNow(unit, job);
}

void AIPlayer::WakeIdleWorkers() {
    // Returning true goes on to the next unit, so skipped units don't end the walk. A worker just
    // adopted is already listed and can be woken too.
    ForEachUnit(*this, [&](Unit& worker) {
        if ((worker.unitFlags & Unit::kFlagHidden) != 0 || !IsWorkerUnit(worker) ||
            UnitActivityOf(worker) != unit_activity::kIdle)
            return true;
        if (Order* const job = CreateOrder(kOrderJob, playerIndex)) QueueUnitOrder(worker, job, true, true);
        return true;
    });
}

void AIPlayer::RemoveUnit(Unit& unit) {
    const ObjectHandle handle = unit.Handle();
    // The emptiness test keeps an empty handle from counting as a match.
    const bool scripted = scriptTarget.Handle() == handle && !scriptTarget.IsEmpty();
    const bool defended = defenseTarget.Handle() == handle && !defenseTarget.IsEmpty();
    // For a unit that is one of these targets, the call empties the handle and ends; listeners,
    // list and record stay untouched. One unit can be both targets, so both are tested before
    // returning.
    if (scripted || defended) {
        if (scripted) scriptTarget.Clear();
        if (defended) defenseTarget.Clear();
        return;
    }
    if (!allyTarget.IsEmpty() && allyTarget.Handle() == handle) {
        allyTarget.Clear();
        return;
    }
    SetUnitListeners(unit, false, true, true, true);
    // A mine that leaves with gold still in it does not cost the town its slot; only an amount of
    // zero or less does.
    if (IsGoldMineUnit(unit) && GetUnitMineAmount(unit) <= 0) OnMineExhausted(unit);

    // Out of the unit list: the node before it (or the head) takes its next.
    AgentHandleField* link = &unitListHead;
    // The link points at the field that names the current node, so head and middle are handled
    // alike. Removing B from C, B, A writes A into C's next field. That next is copied before the
    // node is removed.
    for (UnitOwnedAgent* node = ResolveAs<UnitOwnedAgent>(*link); node != nullptr;
         link = &node->nextInOwnerList, node = ResolveAs<UnitOwnedAgent>(*link)) {
        if (UnitOfNode(node) != &unit) continue;
        *link = node->nextInOwnerList;
        RemoveAgent(node);
        break;
    }
    if (IsHallLikeUnit(unit)) OnHallLost(unit);
    unit.unitFlags &= ~Unit::kFlagComputerControlled;
    UnitAIRecord* const record = AIRecordOf(unit);
    // The unit lets go of the record before the record is removed, so it never points at a removed
    // agent.
    SetUnitAIRecord(unit, nullptr);
    if (record == nullptr) return;
    // Read now because the record is gone after the next line. A unit without a live town can't
    // have been the last to name one, so the slots need no check then.
    const bool hadTown = IsLive(record->town);
    RemoveAgent(record);
    if (hadTown) DropUnusedTowns();
}

// A slot outside the table gives null. The index kept in a valid slot goes on unchecked, so
// callers test the result.
AITownSite* AIPlayer::TownInSlot(const std::int32_t slot) const {
    return slot >= 0 && slot < kTownSlots ? GetAITownSite(townIndex[slot]) : nullptr;
}

AITownSite* AIPlayer::NearestTown(Unit& unit) {
    // Slot 0 is the main town; while it is empty, the unit's site is looked up directly instead of
    // comparing slots.
    if (townIndex[0] < 0) return FindTownSiteFor(unit, false);
    const Vector2 at = UnitPoint(unit);
    AITownSite* nearest = nullptr;
    std::int32_t best = -1;
    for (std::int32_t slot = 0; slot < kTownSlots; ++slot) {
        AITownSite* const site = TownInSlot(slot);
        if (site == nullptr) continue;
        // The way is measured to the hall, or to the first mine when there is no hall. A town with
        // neither can't be measured and is passed over.
        const Unit* target = site->TownHall();
        if (target == nullptr) target = site->FirstMine();
        if (target == nullptr) continue;
        const std::int32_t way = WayLength(at, UnitPoint(*target), kTownTraceLimit);
        if (way < 0) continue;
        // Strictly shorter, so on a tie the lower slot stays. Ways of 1200, -1 and 900 choose the
        // third slot.
        if (nearest == nullptr || way < best) {
            nearest = site;
            best = way;
        }
    }
    // With no town reachable, the unit falls back on the main town, which can still be null.
    return nearest != nullptr ? nearest : TownInSlot(0);
}

// Returns the slot, with kTownSlots meaning that there is none. Existing entries are searched
// before free ones, so adding a site twice gives the same slot both times.
std::int32_t AIPlayer::AddTownIndex(const std::int32_t siteIndex) {
    if (siteIndex < 0) return kTownSlots;
    for (std::int32_t slot = 0; slot < kTownSlots; ++slot)
        if (townIndex[slot] == siteIndex) return slot;
    for (std::int32_t slot = 0; slot < kTownSlots; ++slot) {
        if (townIndex[slot] >= 0) continue;
        townIndex[slot] = siteIndex;
        return slot;
    }
    return kTownSlots;
}

void AIPlayer::ChooseMainTown() {
    // Cleared before the early return, so the choosing phase ends even when a main town already
    // exists.
    aiFlags &= ~kFlagChoosingMainTown;
    if (townIndex[0] >= 0) return;
    Unit* inPlay = nullptr;
    Unit* other = nullptr;
    Unit* worker = nullptr;
    // The first visible worker ends the walk. Without one, the last unit seen of each kind is
    // kept, since each overwrites the one before.
    ForEachUnit(*this, [&](Unit& unit) {
        if ((unit.unitFlags & Unit::kFlagHidden) != 0) return true;
        if (IsWorkerUnit(unit)) {
            worker = &unit;
            return false;
        }
        (unit.IsInPlay(false) ? inPlay : other) = &unit;
        return true;
    });
    Unit* const chosen = worker != nullptr ? worker : inPlay != nullptr ? inPlay : other;
    if (chosen != nullptr) SiteForUnit(chosen, kRealZero, kRealZero);
}

void AIPlayer::PlaceCaptains() {
    if (townIndex[0] < 0) {
        Real x = kRealZero;
        Real y = kRealZero;
        // Making a site from the start location may fill slot 0, so the slot is read again below
        // rather than taken for granted.
        if (AIStartLocationPort::Get().StartLocation(playerIndex, x, y)) SiteForUnit(nullptr, x, y);
    }
    const AITownSite* const main = TownInSlot(0);
    if (main == nullptr) return;
    pointX.SetValue(main->gatherX.Value());
    pointY.SetValue(main->gatherY.Value());
    // The attack captain starts at the site point and the home captain at the gather point. With a
    // mine at 0 and a hall at 1000 on the x axis, those are 1300 and 500.
    SetToLiveAgent(attackCaptain, CreateAICaptain(playerIndex, AICaptain::kModeAttack, main->siteX.Value(),
                                                  main->siteY.Value()));
    SetToLiveAgent(defenseCaptain, CreateAICaptain(playerIndex, AICaptain::kModeHome, main->gatherX.Value(),
                                                   main->gatherY.Value()));
}

void AIPlayer::OnHallLost(Unit& unit) {
    // The reach is squared, about 707 in plain distance: a hall lost 600 away gives 360000 and
    // moves the home, one 800 away gives 640000 and does not.
    if (SquaredDistance(UnitPoint(unit), {pointX.Value(), pointY.Value()}) > kHomeHallReach) return;
    Unit* home = nullptr;
    ForEachUnit(*this, [&](Unit& other) {
        if (&other == &unit || !IsHallLikeUnit(other)) return true;
        home = &other;
        return false;
    });
    // With no other hall left, the home point and the captains' goals stay as they were.
    if (home == nullptr) return;
    const Vector2 at = UnitPoint(*home);
    pointX.SetValue(at.x);
    pointY.SetValue(at.y);
    for (AICaptain* const captain : {AttackCaptain(), DefenseCaptain()})
        if (captain != nullptr) captain->SetGoal(at.x, at.y);
}

void AIPlayer::OnMineExhausted(Unit& mine) {
    if (townIndex[0] < 0) return;
    const AITownSite* const site = FindTownSiteFor(mine, true);
    if (site == nullptr || site->FirstMine() != nullptr) return;
    // Starts at 1, so the main town keeps its slot here even when its last mine is gone.
    for (std::int32_t slot = 1; slot < kTownSlots; ++slot) {
        if (townIndex[slot] != site->index) continue;
        AITownSite* const main = TownInSlot(0);
        // Units are moved to the main town before the slot is emptied, so none goes on naming a
        // town that the player has given up.
        ForEachUnit(*this, [&](Unit& unit) {
            UnitAIRecord* const record = AIRecordOf(unit);
            if (record != nullptr && ResolveAs<AITownSite>(record->town) == site)
                SetToLiveAgent(record->town, main);
            return true;
        });
        townIndex[slot] = -1;
        DropUnusedTowns();
        return;
    }
}

// First empties the slots whose town no unit's record names, then closes the gaps. Slot 0 is not
// exempt: if its town goes, the next one kept becomes the main town.
void AIPlayer::DropUnusedTowns() {
    for (std::int32_t slot = 0; slot < kTownSlots; ++slot) {
        const AITownSite* const site = TownInSlot(slot);
        if (site == nullptr) continue;
        bool named = false;
        ForEachUnit(*this, [&](Unit& unit) {
            const UnitAIRecord* const record = AIRecordOf(unit);
            named = record != nullptr && ResolveAs<AITownSite>(record->town) == site;
            return !named;
        });
        if (!named) townIndex[slot] = -1;
    }
    for (std::int32_t slot = 0; slot + 1 < kTownSlots; ++slot) {
        if (townIndex[slot] >= 0) continue;
        // Takes the nearest filled slot after the gap, which keeps the towns in order: 5, -1, 7, 8
        // becomes 5, 7, 8, -1.
        for (std::int32_t later = slot + 1; later < kTownSlots; ++later) {
            if (townIndex[later] < 0) continue;
            townIndex[slot] = townIndex[later];
            townIndex[later] = -1;
            // Done only when a town moves; dropping the last filled slot leaves the tree slots
            // alone.
            ClearTreeSlots(*this);
            break;
        }
    }
}

}  // namespace tessera
