#pragma once
// "Agld" (below "Agmb"): the gold mine that workers enter. Up to four workers are inside at once,
// one a shaft ("shft" records), out of the world for the mining time; the others wait first in,
// first out. While workers are inside the mine belongs to their player, and for the release delay
// after the last came out; a worker of a player not allied both ways is refused meanwhile.
// Per-level value 1 is the gold the mine starts with, 2 the mining time, 3 the number of shafts.

#include <cstdint>
#include <deque>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/typed_ref_array.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/units/records/mine_shaft_record.h"

namespace tessera {

class Unit;

class AbilityAgld : public AgentClass<AbilityAgld, AbilityAgmb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Agld");
    static constexpr const char* kClassName = "Agld";
    static constexpr std::int32_t kMaxShafts = 4;
    static constexpr std::int32_t kNoPlayer = 15;
    static constexpr std::int32_t kGoldSlot = 1;
    static constexpr std::int32_t kMiningTimeSlot = 2;
    static constexpr std::int32_t kShaftsSlot = 3;
    static constexpr std::uint32_t kExitEvent = 0xD01C1;
    static constexpr std::uint32_t kReleaseEvent = 0xD01DB;
    // The task a worker thrown out of the mine is left with.
    static constexpr std::uint32_t kEjectedTask = 0xD0194;
    // Animation tag of a mine with workers inside.
    static constexpr std::uint32_t kWorkingTag = 37;
    // A paused exit timer never restarts shorter than this.
    static constexpr Real kShortestExit = 0.01f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("goldRemaining", self.goldRemaining);
        v("miningTime", self.miningTime);
        v("maxInside", self.maxInside);
        v("insideCount", self.insideCount);
        v("queueHead", self.queueHead);
        v("queueTail", self.queueTail);
        v("claimPlayer", self.claimPlayer);
        v("releaseDelay", self.releaseDelay);
        v("coverUnit", self.coverUnit);
        v("revealer", self.revealer);
    }

    // The shafts (each its own saved agent, named here by handle), then the release timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.shafts);
        v(self.releaseTimer);
    }

    // The base's load, then the gold, the mining time and the shafts from the level values.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // Gold, mining time (1 when 0) and shafts (1 when 0, at most 4) from the current level's
    // values; every shaft is a new record; unclaimed.
    void ApplyLevelValues();
    std::int32_t CheckMineUser(const Unit& unit) const override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnPaused() override;
    void OnResumed() override;
    // Every worker is put out and released as ejected; the shafts and timers go.
    void OnRemoval() override;

    // The worker arrives: into a free shaft, else at the end of the queue.
    void MineEnter(Unit& worker);
    // Takes the worker out of its shaft or the queue; true when it was found. With release set
    // the worker's tasks are released as an ejected worker's.
    bool MineLeave(Unit& worker, bool release);
    // The gold actually taken (never more than is left); the mine dies with its last gold.
    std::int32_t MineTakeGold(std::int32_t amount);
    bool MineHasFreeShaft() const { return insideCount < maxInside; }
    void EjectAllWorkers();

    // The worker in the shaft, or null; the waiting workers, first to enter first.
    Unit* ShaftWorker(std::int32_t shaft) const;
    std::int32_t ShaftCount() const { return static_cast<std::int32_t>(shafts.Count()); }
    MineShaftRecord* Shaft(std::int32_t shaft) const;
    std::deque<Unit*> WaitingWorkers() const;

    RealMember miningTime;
    std::int32_t maxInside = 0;
    std::int32_t insideCount = 0;
    AgentHandleField queueHead;
    AgentHandleField queueTail;
    std::int32_t claimPlayer = 0;
    RealMember releaseDelay;
    TimerMember releaseTimer;
    AgentHandleField coverUnit;
    AgentHandleField revealer;
    TypedRefArray<kMineShaftRecordCode> shafts;

  private:
    void Admit(Unit& worker);
    void Queue(Unit& worker);
    // The first waiting worker takes the shaft, or the shaft is freed.
    void Refill(MineShaftRecord& shaft);
    void OnExitTimer(MineShaftRecord& shaft);
    void HoldWorker(MineShaftRecord& shaft, Unit& worker);
    // The revealer ("revealer", a reveal marker over the mine that lasts until the mine goes)
    // shows the mine to the players of the workers inside; made for the first of them.
    void UpdateRevealer();
    // The queue's first worker, its node gone; null for an empty queue.
    Unit* TakeFirstWaiting();
};

// Pops the worker's top two tasks and leaves it the ejected worker's task before its stack runs.
void ReleaseEjectedWorker(Unit& worker);

}  // namespace tessera
