#pragma once
// "Aspa" (below "abil"): its owner's attacks at a unit fly as "Mspa" (below "B-Mp"). The missile
// hurts the unit it reaches and marks it with "Bspa" for the level's duration (dataE); when the
// mark ends, or when a missile lands on nothing it can mark, the attacker sends a new "Mspa" from
// that place back to itself, as long as the place lies within twice its greatest attack range.
// A missile sent so carries no duration: it only flies, and hurts nothing.
//
// "Mspa" fields, after the point missile's: buffDuration; its state adds the life timer, which
// sends the successor and removes a missile that has not landed after ten seconds.
// "Bspa" fields, after the buff's: source (the attacker).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

class Unit;

class AbilityAspa : public AgentClass<AbilityAspa, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aspa");
    static constexpr const char* kClassName = "Aspa";
    // The last of the launch tiers, as the other abilities that replace a weapon's missile.
    static constexpr std::int32_t kLaunchTier = 21;
    static constexpr std::int32_t kDurationSlot = 5;

    std::int32_t LaunchTier() const override { return kLaunchTier; }
    // A launch at a target flies as the ability's missile; a launch at the ground stays the
    // weapon's.
    bool TakeOverLaunch(std::int32_t launch, Agent* target, void* data) override;
};

class MissileMspa : public AgentClass<MissileMspa, BasicPointMissile> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Mspa");
    static constexpr const char* kClassName = "Mspa";
    // The missile's life: after it, a missile still in the air sends its successor and goes. (The
    // route's own end already answers 0xD01C1.)
    static constexpr Real kLifeTime = 10.0f;
    static constexpr std::uint32_t kLifeOverEvent = 0xD01C3;
    // The hit it lands: a spell-free attack of type 3 whose armor applies.
    static constexpr std::uint32_t kImpactKind = 16;
    static constexpr std::uint32_t kImpactFlags = 1;
    static constexpr std::int32_t kImpactAttackType = 3;
    // The empty record of a source that is gone or locked.
    static constexpr std::uint32_t kEmptyImpactFlags = 17;
    static constexpr std::uint32_t kOwnerFlagLocked = 0x40000000;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("buffDuration", self.buffDuration);
    }
    // The point missile's state, then the life timer.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.lifeTimer);
    }

    // Flies from the record's launch point to its target point, keeping its target; a positive
    // duration is what its mark will last.
    void MspaLaunch(const MissileLaunchRecord& record, Real duration);
    void DeliverEvent(platform::objects::Event& event) override;
    void MissileArrive() override;
    // Hurts the kept target by the amount and marks it; the successor instead when there is no
    // unit to mark.
    void Impact(Real amount);
    // Where the missile is now.
    Vector3 CurrentPoint() const;
    // Whether the missile carries a duration (one its source sent back does not).
    bool CarriesDuration() const;

    RealMember buffDuration;
    TimerMember lifeTimer;
};

class BuffBspa : public AgentClass<BuffBspa, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bspa");
    static constexpr const char* kClassName = "Bspa";

    std::int32_t QueryBuffA() const override { return 1; }
    std::int32_t QueryBuffB() const override { return 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("source", self.source);
    }

    // On the unit for the duration, sent back to the source (none when it is gone).
    void SpawnApply(Unit& unit, Real duration, Unit* sourceUnit);
    // As the mark ends, its source sends a missile from where the unit is.
    void OnBuffRemove() override;

    AgentHandleField source;
};

// The source sends a missile with no duration from the place back to itself: nothing when it is
// gone, refuses orders or has no attack, or when the place lies beyond twice its greatest range.
// Answers the missile, or null.
MissileMspa* SendSpawnSuccessor(Unit* source, Vector3 from);

}  // namespace tessera
