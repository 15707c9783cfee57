#pragma once
// "Ahrl" (below "Ahrr"): chopping trees in timed strokes. Per-level value 1 is the radius of the
// search for the next tree, 2 the lumber a stroke adds, 3 the lumber a worker carries. The stroke
// takes the owner's attack timing (its first weapon's hit point and backswing), or half a
// second each for a worker that cannot attack.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"

namespace tessera {

class Unit;

class AbilityAhrl : public AgentClass<AbilityAhrl, AbilityAhrr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahrl");
    static constexpr const char* kClassName = "Ahrl";
    static constexpr std::int32_t kSearchRadiusSlot = 1;
    static constexpr std::int32_t kLumberPerStrokeSlot = 2;
    static constexpr std::int32_t kLumberCapacitySlot = 3;
    // The owner's agent flag while it can chop.
    static constexpr std::uint32_t kOwnerFlagChops = 0x40000;
    static constexpr Real kUnarmedStrokeDelay = 0.5f;
    // Per-level value 5: the seconds of one whole stroke cycle.
    static constexpr std::int32_t kStrokeCycleSlot = 5;
    static constexpr Real kShortestStrokeTimer = 0.01f;
    // Tasks of the lumber trip and events of the stroke timer.
    static constexpr std::uint32_t kTaskTreeReached = 0xD0184;
    static constexpr std::uint32_t kTaskChoppingEnded = 0xD0185;
    static constexpr std::uint32_t kStrokeHitEvent = 0xD01B1;
    static constexpr std::uint32_t kStrokeEndEvent = 0xD01B2;
    static constexpr std::uint32_t kStrokeCycleEvent = 0xD01BE;
    static constexpr std::uint32_t kFlagChopping = 0x2000;
    static constexpr std::uint32_t kFlagStrokeRunning = 0x4000;
    // Answers of the tree check: no tree to chop, and a tree whose state keeps workers off.
    static constexpr std::int32_t kStatusTreeBusy = 43;
    // Destructable type flag of trees that can be chopped.
    static constexpr std::uint32_t kTreeTypeFlag = 0x40;
    // Animation tag of a chopping worker, and the kinds a stroke plays: the swing, then the stand.
    static constexpr std::uint32_t kChoppingTag = 19;
    static constexpr std::int32_t kStrokeAnimation = 6;
    static constexpr std::int32_t kStandAnimation = 4;
    // The damage a stroke's hit deals the tree: its kind and attack type.
    static constexpr std::uint32_t kChopDamageKind = 16;
    static constexpr std::int32_t kChopAttackType = 22;
    // A computer player that harvests sparingly strikes for this much.
    static constexpr Real kSparingStrokeDamage = 0.1f;
    // The race whose workers mark the trees they strike (the tree's alternate texture).
    static constexpr std::int32_t kTreeMarkingRace = 3;
    // Walks up to a tree that end short of it are tried this often before it is remembered as
    // unreachable.
    static constexpr std::int32_t kTreeApproaches = 3;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("strokeDelay", self.strokeDelay);
        v("recoveryDelay", self.recoveryDelay);
        v("lumberPerStroke", self.lumberPerStroke);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.chopTimer);
    }

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The search radius, stroke lumber and capacity from the level values, the stroke timing
    // from the owner's attack, and the owner's chopping flag.
    virtual void ApplyLevelValues(Unit& unit);
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // 0 when the tree can be chopped by this worker, else the refusal (170, or 43 for a tree
    // that is dead).
    std::int32_t CheckHarvestTarget(const Agent* tree) const override;
    // The nearest tree within the radius of the centre (the centre itself when it is one) that
    // CheckHarvestTarget accepts and that is not remembered as unreachable, other than the
    // excluded one; ties go to the tree made first. Null when there is none.
    Agent* FindTreeNear(const Agent& centre, Real radius, const Agent* excluded) const override;
    // The tree after the ordered (or last) one, within the search radius.
    Agent* FindNextTree();
    void HarvestLumberAt(Agent& tree, bool resume) override;
    void HarvestLumberAtPoint(const OrderTarget& record, bool resume) override;
    // At a remembered tree's point: the tree standing there is walked to and chopped.
    void OnGotoFinished(Agent& widget) override;
    bool Chopping() const { return (flags & kFlagChopping) != 0; }
    bool CarriesFullLumber() const { return CarriesLumber() && carried >= lumberCapacity; }

    RealMember strokeDelay;
    RealMember recoveryDelay;
    std::int32_t lumberPerStroke = 0;
    TimerMember chopTimer;

  protected:
    void ListenOnOwner(Unit& owner, bool on) override;
    Agent* NextWorkSite() override;
    void StopHarvesting() override;

    // The tree's part of a trip, from its end: chopping ended, the tree reached, the walk to it.
    void PushTreeTasks(Unit& worker, Agent& tree);
    // A trip of either kind to a record's point, where the goto task finds its mine or tree.
    void StartTripToRecord(const OrderTarget& record, bool goldTrip);

  private:
    void OnTreeReached(Agent& tree);
    void StartChopping(Agent& tree);
    void StartStroke();
    void OnStrokeHit();
    void OnStrokeEnd();
    void OnStrokeCycleOver();
    // A full load or a tree that can no longer be chopped ends the chopping.
    bool ShouldStopChopping() const;
    void StopChopping();
    void OnChoppingEnded();
};

}  // namespace tessera
