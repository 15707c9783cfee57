/*
 * Takes workers into a mine's shafts, holds them out of the world for the mining time and passes
 * each shaft that falls free to the next in the queue. MineEnter admits or queues a worker; the
 * shaft's exit timer comes back through DeliverEvent to OnExitTimer, which resumes the worker,
 * refills the shaft and then runs the worker's tasks. MineLeave and EjectAllWorkers take workers
 * out early by the same Refill. insideCount, the claim, the working animation and the release
 * timer move together in Admit and Refill, so a change to one belongs with the others.
 */
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"

#include <algorithm>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "game/vision_grid_marker.h"
#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/economy/economy_names.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

constexpr std::uint32_t kMineFlagUnusable = 0x2000000;
constexpr std::int32_t kStatusUnusable = 46;
constexpr std::int32_t kStatusDisabled = 170;
constexpr std::int32_t kStatusClaimed = 40;
constexpr std::uint32_t kUnitFlagIdle = 0x1;
// The mine's animation is played again at once (kind 4, forced).
constexpr std::uint32_t kRefreshPlayFlags = 4;
// The exit timer restarted from a saved time this close to the shortest one keeps its time.
constexpr Real kShortestExitTolerance = 0.001f;
// The revealer shows the mine this far around to the players with workers inside, who see
// nothing of it through their hidden workers.
constexpr Real kRevealerRadius = 600.0f;

Unit* ResolveUnit(const AgentHandleField& field) {
    return dynamic_cast<Unit*>(ResolveHandle(field.Handle()));
}

void NameAgent(AgentHandleField& field, const Agent* agent) {
    if (agent == nullptr) {
        field.Set(nullptr, 0);
        return;
    }
    field.Set(GetAgentLink(agent), 0);
}

void RefreshMineAnimation(Unit& mine) {
    SetUnitMainAnimation(mine, GetUnitMainAnimTag(mine), kRefreshPlayFlags, true);
}

}  // namespace

void ReleaseEjectedWorker(Unit& worker) {
    // Stops early when the stack runs out, so a worker with one task or none can be passed too.
    for (int i = 0; i < 2 && TopUnitTask(worker) != nullptr; ++i) PopUnitTask(worker);
    CreateUnitTask(worker, AbilityAgld::kEjectedTask);
    PopUnitTask(worker);
    RunUnitTasks(worker);
}

void AbilityAgld::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAgmb::AbilityLoadData(unit, row);
    ApplyLevelValues();
}

void AbilityAgld::ApplyLevelValues() {
    goldRemaining = static_cast<std::int32_t>(LevelValue(kGoldSlot));
    const Real time = LevelValue(kMiningTimeSlot);
    miningTime.SetValue(time == kRealZero ? 1.0f : time);
    const auto count = static_cast<std::int32_t>(LevelValue(kShaftsSlot));
    maxInside = std::clamp(count == 0 ? 1 : count, 1, kMaxShafts);
    // The old records are let go before the array changes size; each slot then gets a new record,
    // so no worker or timer state carries over.
    for (std::uint32_t i = 0; i < shafts.Count(); ++i) shafts[i].Release();
    shafts.Resize(static_cast<std::uint32_t>(maxInside));
    for (std::int32_t i = maxInside - 1; i >= 0; --i) shafts[static_cast<std::uint32_t>(i)].New();
    claimPlayer = kNoPlayer;
    releaseDelay.SetValue(
        GetGameConstReal(economy_names::kEconomySection, economy_names::kMineReleaseDelayKey));
}

// A covering unit with a mine ability of its own answers in place of this mine; the comparison
// with this keeps the mine from asking itself without end. Otherwise the first reason found is
// returned: unusable, disabled, then claimed. An unclaimed mine and a unit of kNoPlayer skip the
// claim test.
std::int32_t AbilityAgld::CheckMineUser(const Unit& unit) const {
    if (const Unit* const cover = ResolveUnit(coverUnit)) {
        auto* const coverMine =
            dynamic_cast<AbilityAgmb*>(FindAbility(*cover, kMineAbilityCode, true, false, true, false));
        if (coverMine != nullptr && coverMine != this) return coverMine->CheckMineUser(unit);
    }
    const Unit* const mine = OwnerUnitOfAbility();
    if (mine != nullptr && (mine->unitFlags & kMineFlagUnusable) != 0) return kStatusUnusable;
    if (disableCount > 0) return kStatusDisabled;
    const std::int32_t player = unit.ownerIndex;
    if (claimPlayer == kNoPlayer || player == kNoPlayer) return 0;
    const Game* const game = GetGame();
    if (game != nullptr && PlayersSecondRelation(*game, claimPlayer, player) &&
        PlayersSecondRelation(*game, player, claimPlayer))
        return 0;
    return kStatusClaimed;
}

MineShaftRecord* AbilityAgld::Shaft(const std::int32_t shaft) const {
    if (shaft < 0 || shaft >= ShaftCount()) return nullptr;
    return static_cast<MineShaftRecord*>(shafts[static_cast<std::uint32_t>(shaft)].Get());
}

Unit* AbilityAgld::ShaftWorker(const std::int32_t shaft) const {
    const MineShaftRecord* const record = Shaft(shaft);
    return record != nullptr ? ResolveUnit(record->worker) : nullptr;
}

std::deque<Unit*> AbilityAgld::WaitingWorkers() const {
    std::deque<Unit*> workers;
    const Agent* node = ResolveHandle(queueHead.Handle());
    // A saved queue could name itself in a loop: no more nodes than agents can be walked.
    for (int guard = 0; node != nullptr && guard < 1 << 16; ++guard) {
        const auto* const waiting = dynamic_cast<const UnitOwnedAgent*>(node);
        if (waiting == nullptr) break;
        // A node whose worker is gone is passed over, so the result can be shorter than the queue.
        if (auto* const worker = OwnerUnit(*waiting)) workers.push_back(worker);
        node = ResolveHandle(waiting->nextInOwnerList.Handle());
    }
    return workers;
}

void AbilityAgld::MineEnter(Unit& worker) {
    worker.unitFlags &= ~kUnitFlagIdle;
    if (MineHasFreeShaft()) {
        Admit(worker);
    } else {
        Queue(worker);
    }
}

// Leaves insideCount alone: Admit raises it for a newcomer, while Refill swaps one worker for
// another and the number stays the same. holdsWorkerOut notes that this SuspendUnit still needs
// its ResumeUnit. The worker is named before UpdateRevealer, which reads the shafts to learn whose
// players are inside.
void AbilityAgld::HoldWorker(MineShaftRecord& shaft, Unit& worker) {
    SuspendUnit(worker);
    shaft.holdsWorkerOut = 1;
    NameAgent(shaft.worker, &worker);
    shaft.pausedExitTime.SetValue(kRealZero);
    shaft.exitTimer.Start(miningTime.Value(), kExitEvent, this, false, false);
    UpdateRevealer();
}

// Gathers the owners of the workers inside as one bit a player: players 3 and 5 give 0x28. A
// marker that exists is only given the new set, even an empty one, so it stays for the next worker
// instead of being made again.
void AbilityAgld::UpdateRevealer() {
    std::uint32_t players = 0;
    for (std::int32_t i = 0; i < ShaftCount(); ++i) {
        const Unit* const worker = ShaftWorker(i);
        if (worker != nullptr && worker->ownerIndex >= 0 && worker->ownerIndex < 16)
            players |= 1u << worker->ownerIndex;
    }
    if (auto* const marker = dynamic_cast<RevealMarker*>(ResolveHandle(revealer.Handle()))) {
        marker->players = players & 0xFFFFu;
        return;
    }
    const Unit* const mine = OwnerUnitOfAbility();
    if (players == 0 || mine == nullptr) return;
    auto* const marker = dynamic_cast<RevealMarker*>(CreateAgent(RevealMarker::kTypeCode));
    if (marker == nullptr) return;
    marker->Init(static_cast<std::uint16_t>(players), mine->position.GetPosition(), kRevealerRadius,
                 kRealZero);
    revealer.Set(GetAgentLink(marker), 0);
}

void AbilityAgld::Admit(Unit& worker) {
    MineShaftRecord* free = nullptr;
    for (std::int32_t i = ShaftCount() - 1; i >= 0 && free == nullptr; --i) {
        MineShaftRecord* const shaft = Shaft(i);
        // Tests whether the handle still resolves, so a shaft whose worker has left play counts as
        // free.
        if (shaft != nullptr && ResolveHandle(shaft->worker.Handle()) == nullptr) free = shaft;
    }
    // insideCount may promise a free shaft when no record is open; the worker then waits instead
    // of being lost.
    if (free == nullptr) {
        Queue(worker);
        return;
    }
    HoldWorker(*free, worker);
    if (insideCount == 0) {
        // A release still pending from the last worker would otherwise clear the claim this one is
        // about to make.
        releaseTimer.Cancel();
        claimPlayer = worker.ownerIndex;
        if (Unit* const mine = OwnerUnitOfAbility()) {
            AddUnitAnimTag(*mine, kWorkingTag);
            RefreshMineAnimation(*mine);
        }
    }
    ++insideCount;
}

void AbilityAgld::Queue(Unit& worker) {
    Agent* const node = CreateAgent(UnitOwnedAgent::kTypeCode);
    auto* const waiting = dynamic_cast<UnitOwnedAgent*>(node);
    if (waiting == nullptr) return;
    waiting->SetOwnerUnit(&worker, nullptr);
    // No resolvable tail means an empty queue, so the new node becomes the head as well as the
    // tail.
    if (auto* const tail = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(queueTail.Handle()))) {
        NameAgent(tail->nextInOwnerList, waiting);
    } else {
        NameAgent(queueHead, waiting);
    }
    NameAgent(queueTail, waiting);
}

// Null has two meanings: the queue is empty, or the first node's worker is gone. Callers tell them
// apart by looking at queueHead afterwards. The worker and the next link are read before the node
// is removed, and the tail is cleared with the last node so that Queue does not append to a dead
// one.
Unit* AbilityAgld::TakeFirstWaiting() {
    auto* const head = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(queueHead.Handle()));
    if (head == nullptr) {
        queueHead.Set(nullptr, 0);
        queueTail.Set(nullptr, 0);
        return nullptr;
    }
    auto* const worker = OwnerUnit(*head);
    queueHead = head->nextInOwnerList;
    if (ResolveHandle(queueHead.Handle()) == nullptr) {
        queueHead.Set(nullptr, 0);
        queueTail.Set(nullptr, 0);
    }
    RemoveAgent(head);
    return worker;
}

// The shaft's previous worker must be resumed before this call, because HoldWorker overwrites both
// its name and holdsWorkerOut. With a successor, the count, claim and animation stay as they are.
// Without one the shaft empties, and when it was the last in use the claim lives on until the
// release timer fires.
void AbilityAgld::Refill(MineShaftRecord& shaft) {
    // A worker that died while waiting leaves no candidate: the next one is taken.
    Unit* candidate = TakeFirstWaiting();
    while (candidate == nullptr && ResolveHandle(queueHead.Handle()) != nullptr)
        candidate = TakeFirstWaiting();
    if (candidate != nullptr) {
        HoldWorker(shaft, *candidate);
        return;
    }
    shaft.worker.Set(nullptr, 0);
    shaft.exitTimer.Cancel();
    shaft.pausedExitTime.SetValue(kRealZero);
    UpdateRevealer();
    if (insideCount > 0) --insideCount;
    if (insideCount != 0) return;
    releaseTimer.Start(releaseDelay.Value(), kReleaseEvent, this, false, false);
    if (Unit* const mine = OwnerUnitOfAbility()) {
        RemoveUnitAnimTag(*mine, kWorkingTag);
        RefreshMineAnimation(*mine);
    }
}

// The worker is looked up first, as Refill puts another in its place. Its tasks run last, so
// whatever they do finds the shaft already passed on. A worker that has left play still gets its
// shaft refilled.
void AbilityAgld::OnExitTimer(MineShaftRecord& shaft) {
    Unit* const worker = ResolveUnit(shaft.worker);
    if (shaft.holdsWorkerOut == 1) {
        shaft.holdsWorkerOut = 0;
        if (worker != nullptr) ResumeUnit(*worker);
    }
    Refill(shaft);
    if (worker == nullptr) return;
    if (TopUnitTask(*worker) != nullptr) PopUnitTask(*worker);
    RunUnitTasks(*worker);
}

// Looks through the shafts first and walks the queue only if the worker was in none. Leaving a
// shaft lets the next waiting worker in at once.
bool AbilityAgld::MineLeave(Unit& worker, const bool release) {
    bool found = false;
    for (std::int32_t i = ShaftCount() - 1; i >= 0 && !found; --i) {
        MineShaftRecord* const shaft = Shaft(i);
        if (shaft == nullptr || ResolveUnit(shaft->worker) != &worker) continue;
        found = true;
        if (shaft->holdsWorkerOut == 1) ResumeUnit(worker);
        shaft->holdsWorkerOut = 0;
        Refill(*shaft);
    }
    UnitOwnedAgent* previous = nullptr;
    auto* node = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(queueHead.Handle()));
    for (int guard = 0; !found && node != nullptr && guard < 1 << 16; ++guard) {
        auto* const next = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(node->nextInOwnerList.Handle()));
        if (OwnerUnit(*node) != &worker) {
            previous = node;
            node = next;
            continue;
        }
        found = true;
        if (previous != nullptr) {
            previous->nextInOwnerList = node->nextInOwnerList;
        } else {
            NameAgent(queueHead, next);
        }
        // Removing the last node moves the tail back: with A, B, C queued and C leaving, B becomes
        // the tail. If the node was alone, previous is null and the tail is cleared.
        if (next == nullptr) NameAgent(queueTail, previous);
        RemoveAgent(node);
    }
    if (found && release) ReleaseEjectedWorker(worker);
    return found;
}

// With 7 gold left, a request for 10 returns 7 and the mine's life is set to 0; a negative request
// takes nothing. Without an owner unit the gold is still deducted, but nobody is notified.
std::int32_t AbilityAgld::MineTakeGold(const std::int32_t amount) {
    const std::int32_t taken = std::clamp(amount, 0, std::max(goldRemaining, 0));
    goldRemaining -= taken;
    Unit* const mine = OwnerUnitOfAbility();
    if (mine == nullptr) return taken;
    NotifyUnitInterface(*mine, UnitShownPart::kUnitState);
    if (goldRemaining <= 0) mine->SetLife(kRealZero);
    return taken;
}

// The queue is emptied before the shafts, because Refill would otherwise pull waiting workers into
// each shaft as it is cleared. Refill is still used for the shafts, so that the count, revealer
// and animation follow.
void AbilityAgld::EjectAllWorkers() {
    while (ResolveHandle(queueHead.Handle()) != nullptr) {
        if (Unit* const worker = TakeFirstWaiting()) ReleaseEjectedWorker(*worker);
    }
    queueHead.Set(nullptr, 0);
    queueTail.Set(nullptr, 0);
    for (std::int32_t i = ShaftCount() - 1; i >= 0; --i) {
        MineShaftRecord* const shaft = Shaft(i);
        if (shaft == nullptr) continue;
        shaft->exitTimer.Cancel();
        shaft->pausedExitTime.SetValue(kRealZero);
        Unit* const worker = ResolveUnit(shaft->worker);
        if (worker == nullptr) continue;
        if (shaft->holdsWorkerOut == 1) ResumeUnit(*worker);
        shaft->holdsWorkerOut = 0;
        Refill(*shaft);
        ReleaseEjectedWorker(*worker);
    }
}

void AbilityAgld::OnRemoval() {
    AbilityAgmb::OnRemoval();
    EjectAllWorkers();
    for (std::int32_t i = 0; i < ShaftCount(); ++i) {
        if (MineShaftRecord* const shaft = Shaft(i)) shaft->exitTimer.Cancel();
        shafts[static_cast<std::uint32_t>(i)].Release();
    }
    // Comes after the ejection, since emptying the last shaft in use starts this timer.
    releaseTimer.Cancel();
    if (auto* const marker = dynamic_cast<RevealMarker*>(ResolveHandle(revealer.Handle())))
        RemoveAgent(marker);
    revealer.Set(nullptr, 0);
}

void AbilityAgld::OnPaused() {
    for (std::int32_t i = 0; i < ShaftCount(); ++i) {
        MineShaftRecord* const shaft = Shaft(i);
        if (shaft == nullptr) continue;
        shaft->pausedExitTime.SetValue(shaft->exitTimer.IsScheduled() ? shaft->exitTimer.GetRemaining()
                                                                      : kRealZero);
        shaft->exitTimer.Cancel();
    }
}

void AbilityAgld::OnResumed() {
    for (std::int32_t i = 0; i < ShaftCount(); ++i) {
        MineShaftRecord* const shaft = Shaft(i);
        if (shaft == nullptr || shaft->worker.IsEmpty()) continue;
        Real time = shaft->pausedExitTime.Value();
        const Real off = time - kShortestExit;
        // A time below the shortest is raised to it unless it is within the tolerance: 0.005
        // becomes 0.01, while 0.0095 is kept. A stored 0, from a timer that was not running, also
        // becomes 0.01, so that worker comes out almost at once.
        if (time < kShortestExit && !(off > -kShortestExitTolerance && off < kShortestExitTolerance))
            time = kShortestExit;
        shaft->exitTimer.Start(time, kExitEvent, this, false, false);
        shaft->pausedExitTime.SetValue(kRealZero);
    }
}

void AbilityAgld::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kReleaseEvent) {
        claimPlayer = kNoPlayer;
        releaseTimer.Cancel();
        return;
    }
    if (event.code != kExitEvent) {
        AbilityAgmb::DeliverEvent(event);
        return;
    }
    const auto* const fired = dynamic_cast<const TimerEvent*>(&event);
    if (fired == nullptr) return;
    // Every shaft's timer sends the same event code to the mine, so the shaft is found by
    // comparing the address of its timer with the event's source. A timer that belongs to no shaft
    // is ignored.
    for (std::int32_t i = ShaftCount() - 1; i >= 0; --i) {
        MineShaftRecord* const shaft = Shaft(i);
        if (shaft == nullptr || &shaft->exitTimer != fired->source) continue;
        OnExitTimer(*shaft);
        return;
    }
}

TESSERA_BIND_CLASS(AbilityAgld, "Agld")

}  // namespace tessera
