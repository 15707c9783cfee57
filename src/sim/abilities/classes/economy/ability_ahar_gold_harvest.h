#pragma once
// "Ahar" (below "Ahrl"): gold mining: the worker goes into a gold mine ("Agld"), comes out with
// one load (per-level value 4, what it carries of gold) and takes it to its player's nearest
// depot. A trip is: mine reached (the worker enters), left the mine (the gold is taken), the
// trip's step done (the depot is chosen).

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/economy/ability_ahrl_lumber_harvest.h"

namespace tessera {

class AbilityAgld;
class Unit;

class AbilityAhar : public AgentClass<AbilityAhar, AbilityAhrl> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahar");
    static constexpr const char* kClassName = "Ahar";
    static constexpr std::int32_t kGoldCapacitySlot = 4;
    // The owner's agent flag while it can mine gold.
    static constexpr std::uint32_t kOwnerFlagMines = 0x8000;
    // The messages of a mine's last gold and of its low-gold warning.
    static constexpr std::int32_t kMessageMineEmpty = 171;
    static constexpr std::int32_t kMessageMineLow = 172;
    // Tasks of the gold trip: the mine reached, the mine left, the trip's step done.
    static constexpr std::uint32_t kTaskMineReached = 0xD0182;
    static constexpr std::uint32_t kTaskLeftMine = 0xD0183;
    static constexpr std::uint32_t kTaskGoldTripStep = 0xD0191;
    // Walks up to a mine that end short of it are tried this often before the mine is given up.
    static constexpr std::int32_t kMostMineApproaches = 10;

    void ApplyLevelValues(Unit& unit) override;
    // The worker walks to the mine, goes in, comes out with its load and takes it home.
    void HarvestGoldAt(Unit& mine, bool resume) override;
    void HarvestGoldAtPoint(const OrderTarget& record, bool resume) override;
    // At a remembered mine's point: the mine standing there is walked to and worked; anything
    // else is tried as a tree.
    void OnGotoFinished(Agent& widget) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // The worker's walk to the mine ended: standing at it, it goes in and waits there until the
    // mine lets it out; short of it, it walks again (up to kMostMineApproaches times).
    void MineReached(Unit& mine);
    // The mine let the worker out: its load of gold is taken from the mine.
    void LeftMine(Unit& mine);
    // The depot the load goes to; null (and the worker waits for one) when there is none.
    Unit* GoldTripStepDone();

  protected:
    void ListenOnOwner(Unit& owner, bool on) override;
    void StopHarvesting() override;

  private:
    // The mine's part of a trip, from its end: the step done, the mine left, the mine reached,
    // the forest collision and the walk to it.
    void PushMineTasks(Unit& worker, Unit& mine);
};

// The gold mine ability of a unit, or null.
AbilityAgld* GoldMineOf(const Unit& unit);

}  // namespace tessera
