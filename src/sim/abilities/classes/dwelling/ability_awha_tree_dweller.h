#pragma once
// "Awha" (below "Ahrb"): a worker that gathers from inside. Sent to a tree, it walks up, moves
// onto the tree's own place and stays there, crediting its player lumber (per-level value 1)
// every interval (per-level value 5) with no trip home; the tree is marked as occupied while it
// dwells and an effect stands at it. When the tree leaves play the worker steps back to where it
// stood and looks for another tree within its search radius (per-level value 8). Sent to an
// entangled mine (a unit with the hold "Aenc"), it walks up and rides in the hold.
// Field block: the harvest base, then the interval, the effect's height (per-level value 3), the
// lumber per credit, the place it entered from, the tree and the effect. State: the base's, then
// the credit timer.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"

namespace tessera {

class AbilityAenc;
class Destructable;
class Unit;

class AbilityAwha : public AgentClass<AbilityAwha, AbilityAhrb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Awha");
    static constexpr const char* kClassName = "Awha";
    static constexpr std::int32_t kAmountSlot = 1;
    static constexpr std::int32_t kReachSlot = 3;
    static constexpr std::int32_t kIntervalSlot = 5;
    static constexpr std::int32_t kSearchRadiusSlot = 8;
    // The owner's agent flags while it has the ability.
    static constexpr std::uint32_t kOwnerFlags = 0x10000 | 0x80000;
    // Tasks of the trips and the credit timer's event.
    static constexpr std::uint32_t kTaskHoldReached = 0xD0182;
    static constexpr std::uint32_t kTaskTreeReached = 0xD0184;
    static constexpr std::uint32_t kTaskContinue = 0xD0185;
    static constexpr std::uint32_t kCreditEvent = 0xD01C1;
    // Ability flags: a trip's tasks wait on the stack; the worker dwells in a tree.
    static constexpr std::uint32_t kFlagTasksRunning = 0x4;
    static constexpr std::uint32_t kFlagDwelling = 0x200;
    // The flag of a tree that holds a dweller.
    static constexpr std::uint32_t kTreeOccupied = 0x40;
    // Refusals: no entangled mine (a plain mine or a unit without the hold), the hold full, a tree
    // another dweller is inside.
    static constexpr std::int32_t kStatusNotEntangled = 36;
    static constexpr std::int32_t kStatusHoldFull = 38;
    static constexpr std::int32_t kStatusTreeBusy = 43;
    static constexpr std::uint32_t kDwellingTag = 36;
    static constexpr TypeCode kPlainMineType = CodeFromString("ngol");

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("dwellInterval", self.dwellInterval);
        v("dwellReach", self.dwellReach);
        v("dwellAmount", self.dwellAmount);
        v("dwellReturnX", self.dwellReturnX);
        v("dwellReturnY", self.dwellReturnY);
        v("dwellTree", self.dwellTree);
        v("dwellEffect", self.dwellEffect);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.dwellTimer);
    }

    bool CanGatherGold() const override { return true; }
    bool CanGatherLumber() const override { return dwellAmount > 0; }
    // Grows the lumber per credit by n and answers n; a dweller that brings none stays at none
    // (and answers 0).
    std::int32_t AddDwellAmount(std::int32_t n);
    bool IsDwelling() const { return (flags & kFlagDwelling) != 0; }
    // The tree it is inside, or null.
    Destructable* DwellingTree() const;

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::int32_t CheckHarvestTarget(const Agent* tree) const override;
    Agent* FindTreeNear(const Agent& centre, Real radius, const Agent* excluded) const override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void HarvestGoldAt(Unit& mine, bool resume) override;
    void HarvestLumberAt(Agent& tree, bool resume) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    RealMember dwellInterval;
    RealMember dwellReach;
    std::int32_t dwellAmount = 0;
    RealMember dwellReturnX;
    RealMember dwellReturnY;
    AgentHandleField dwellTree;
    AgentHandleField dwellEffect;
    TimerMember dwellTimer;

  protected:
    void ListenOnOwner(Unit& owner, bool on) override;
    void StopHarvesting() override;

  private:
    AbilityAenc* HoldOf(const Unit& mine) const;
    void OnHoldReached(Unit& mine);
    void OnTreeReached(Destructable& tree);
    void Credit();
    void LeaveTree();
    void OnTreeLeftPlay();
    void LookForAnotherTree();
};

// The tree the unit dwells in (through its "Awha"), or null.
Destructable* GetTreeOfDweller(const Unit& unit);

}  // namespace tessera
