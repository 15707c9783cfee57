#pragma once
// "AUan" (below "AAsm"): a spell without a target that raises dead units around the caster for a
// limited time: up to a number per level, each ended again by its timed-life buff "BUan". Its field
// block has 58 items for the whole object.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/object_handle.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

// A dead unit the spell may raise, with what orders it among the others.
struct RaiseCandidate {
    ObjectHandle unit;
    std::int32_t typeLevel = 0;
    Real squaredDistance = kRealZero;
    bool casterOwned = false;
};

class AbilityAUan : public AgentClass<AbilityAUan, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUan");
    static constexpr const char* kClassName = "AUan";
    static constexpr std::uint32_t kOrderId = 0xD00F9;
    static constexpr TypeCode kRaisedBuffCode = CodeFromString("BUan");
    // Per-unit refusals: a unit raised once already, and a hero.
    static constexpr std::int32_t kStatusRaisedBefore = 104;
    static constexpr std::int32_t kStatusHero = 136;
    // A raised unit that joins the caster: aura buffs leave it alone.
    static constexpr std::uint32_t kUnitFlagRaisedForCaster = 0x80000000u;
    // Left on a raised unit when its time ends (its corpse then skips the first decay stage).
    static constexpr std::uint32_t kUnitFlagRaisedBefore = 0x1000;
    // The per-level values it reads (LevelValue slots): the most units raised, their time, the
    // search radius.
    static constexpr std::int32_t kDataASlot = 1;
    static constexpr std::int32_t kDurationSlot = 5;
    static constexpr std::int32_t kAreaSlot = 7;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    // Nonzero: units of the caster's own player are raised first.
    virtual std::int32_t RaisePrefersOwnUnits() const { return 0; }
    // Nonzero: raised units join the caster's player and come back without their life and mana
    // restored; zero: they come back to their own player whole.
    virtual std::int32_t RaiseForCaster() const { return 0; }
    // Brings one dead unit back and gives it its timed life.
    virtual void RaiseOneUnit(Unit& unit);
    // The revived unit's "BUan" for the level's duration plus durationBonus.
    virtual void GiveRaisedBuff(Unit& unit);

    // The spell's own checks first; then the no-target status of its target classes while no dead
    // unit around the caster would be raised.
    std::int32_t AbilityCanCastNow() override;
    void SpellEffect() override { RaiseDead(); }
    // Raises up to the level's dataA of the candidates, in their order.
    void RaiseDead();
    // 104 for a unit raised once before, 136 for a hero, else 0.
    std::int32_t RaiseStatus(const Unit& unit) const;
    // The dead units within the level's area of the caster that may be raised, best first. With
    // distances, each is measured from the caster's ground point; without, the list is only
    // counted and the caster's state is not touched.
    std::vector<RaiseCandidate> FindRaiseCandidates(bool withDistances);
    // The button reset cancels raiseTimer too.
    void OnDisabled() override;

    // AAsm's state, then raiseTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.raiseTimer);
    }

    TimerMember raiseTimer;
};

}  // namespace tessera
