#pragma once
// "Aatk" (below "powr"): the ability through which a unit attacks. It holds the unit's two
// weapons (dice, range, timing, target classes), looks for targets around its owner on its own
// timer, scores them, and swings at the one it engages: the damage lands at the damage point and
// the next swing waits for the cooldown, both shortened by the attack-rate factor.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/unit_ability_setup.h"

namespace tessera {

class Unit;

class AttackAbility : public AgentClass<AttackAbility, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aatk");
    static constexpr const char* kClassName = "Aatk";
    static constexpr std::int32_t kWeapons = 2;
    static constexpr std::int32_t kIgnoreSlots = 8;

    // Timer events.
    static constexpr std::uint32_t kEventWait = 0xD01AF;
    static constexpr std::uint32_t kEventCooldownEnd = 0xD01B0;
    static constexpr std::uint32_t kEventLaunch = 0xD01B1;
    static constexpr std::uint32_t kEventSwingEnd = 0xD01B2;
    static constexpr std::uint32_t kEventMoveHoldEnd = 0xD01BD;
    static constexpr std::uint32_t kEventAcquire = 0xD01C1;
    static constexpr std::uint32_t kEventIgnoreEnd = 0xD01C4;

    // Flag word bits of the attack.
    static constexpr std::uint32_t kFlagEngaged = 0x4;
    static constexpr std::uint32_t kFlagAcquireHeld = 0x80;
    static constexpr std::uint32_t kFlagJustAttached = 0x2000;
    static constexpr std::uint32_t kFlagAcquireScheduled = 0x4000;
    static constexpr std::uint32_t kFlagMinimumRange = 0x8000;
    static constexpr std::uint32_t kFlagWeaponEnabled = 0x80000;  // << weapon
    static constexpr std::uint32_t kFlagWeaponMark = 0x200000;    // << weapon

    // Status answers of the target checks.
    static constexpr std::int32_t kStatusRefused = 170;
    static constexpr std::int32_t kStatusDead = 154;
    static constexpr std::int32_t kStatusTooClose = 76;
    // The combined mask of enabled weapons whose masks cancel out.
    static constexpr std::uint32_t kMaskNothingAllowed = 0xFDD1F00E;

    // A fresh attack has no lower bound below zero on its timing values.
    AttackAbility();

    // --- Weapons. ---
    // Takes the unit's weapons (the block stays as it is: the clamped values are copies), the
    // guard position and the first acquisition, then hangs under the unit.
    void AttackAttach(Unit& unit, const AttackWeaponBlocks& weapons);
    // Ends an engagement and takes the weapons anew (attach, and a change of unit type).
    void AttackLoadWeapons(const AttackWeaponBlocks& weapons);

    bool WeaponEnabled(std::int32_t w) const { return (flags & (kFlagWeaponEnabled << w)) != 0; }
    bool AttackWeaponHasSpecialMask(std::int32_t w) const;
    bool AttackWeaponIsMelee(std::int32_t w) const;
    bool AttackWeaponIsRanged(std::int32_t w) const;
    // -1: the largest range over the enabled weapons; else that weapon's range.
    Real AttackMaxRange(std::int32_t weapon) const;
    // The first enabled weapon whose target classes take the unit; -1 when none.
    std::int32_t AttackChooseWeapon(const Unit& target) const;
    Real AttackRangeOfTarget(const Unit& target) const;
    std::uint32_t AttackCombinedMask() const;
    std::int32_t AttackCheckTargetMask(const Unit& target) const;
    std::int32_t AttackMinDamage(std::int32_t w) const;
    std::int32_t AttackMaxDamage(std::int32_t w) const;
    Real AttackAverageDamage(std::int32_t w) const;
    // The current weapon's dice, on the combat random stream.
    Real AttackRollDamage();
    // The rate factor within [0.2, 5]; 1 for a weapon with a special mask.
    Real AttackRateFactor(std::int32_t weapon) const;
    Real AttackSwingTime(std::int32_t w) const;
    // Changes the factor and shortens or stretches what is left of a running swing and cooldown.
    void AttackAddRateDelta(Real delta);
    bool AttackIsUsable() const;

    // --- Acquisition. ---
    // 0 when the unit may be attacked; else the refusal's status.
    std::int32_t AttackCheckTarget(Unit* target, bool acquiring) const;
    bool AttackCanAcquire(Unit& target, bool checkIgnore) const;
    // Higher (unsigned) is better; 0 rejects.
    std::uint32_t EvaluateAttackTarget(Unit& target) const;
    Unit* AttackFindTarget(bool firstOnly);
    void AttackScheduleAcquire();
    void AttackIgnoreTarget();
    // The slot that holds the unit, or -1.
    std::int32_t AttackIsIgnored(const Unit& unit) const;
    // The owner was hit by the attacker: it answers when it is free to.
    void AttackRespondTo(Unit& attacker);
    Unit* CurrentTarget() const;

    // --- Engagement and the swing. ---
    void AttackEngage(Unit& target);
    void AttackStopEngaging(bool clearPending);

    // Disabled (removal included), every timer of the attack stops; enabled again, it looks
    // for targets again.
    void OnDisabled() override;
    void OnEnabled() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.waitTimer);
        v(self.cooldownTimer);
        v(self.launchTimer);
        v(self.backswingTimer);
        v(self.homeTimer);
        v(self.acquireTimer);
        v(self.moveHoldTimer);
        for (auto& timer : self.ignoreTimers) v(timer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("attackTarget", self.attackTarget);
        v("pendingTarget", self.pendingTarget);
        v("diceCount", self.diceCount);
        v("diceSides", self.diceSides);
        v("baseDamage", self.baseDamage);
        v("damageBonus", self.damageBonus);
        v("missileFactor", self.missileFactor);
        v("weaponType", self.weaponType);
        v("damageWord", self.damageWord);
        v("attackType", self.attackType);
        v("missileValue", self.missileValue);
        v("lineValueA", self.lineValueA);
        v("lineValueB", self.lineValueB);
        v("weaponCooldown", self.weaponCooldown);
        v("damagePoint", self.damagePoint);
        v("backswing", self.backswing);
        v("attackRate", self.attackRate);
        v("targetMask", self.targetMask);
        v("acquireSuspendCount", self.acquireSuspendCount);
        v("acquireRange", self.acquireRange);
        v("minimumRange", self.minimumRange);
        v("weaponRange", self.weaponRange);
        v("rangeAllowance", self.rangeAllowance);
        v("guardDistance", self.guardDistance);
        v("homeX", self.homeX);
        v("homeY", self.homeY);
        v("currentWeapon", self.currentWeapon);
        v("host", self.host);
        v("hostRange", self.hostRange);
        v("ignoredTargets", self.ignoredTargets);
    }

    AgentHandleField attackTarget;
    AgentHandleField pendingTarget;
    CountedArray<std::int32_t, kWeapons> diceCount{};
    CountedArray<std::int32_t, kWeapons> diceSides{};
    CountedArray<std::int32_t, kWeapons> baseDamage{};
    CountedArray<std::int32_t, kWeapons> damageBonus{};
    CountedArray<RealMember16, kWeapons> missileFactor{};
    CountedArray<std::int32_t, kWeapons> weaponType{};
    CountedArray<std::int32_t, kWeapons> damageWord{};
    CountedArray<std::int32_t, kWeapons> attackType{};
    CountedArray<std::int32_t, kWeapons> missileValue{};
    CountedArray<RealMember16, kWeapons> lineValueA{};
    CountedArray<RealMember16, kWeapons> lineValueB{};
    CountedArray<RealMember, kWeapons> weaponCooldown{};
    CountedArray<RealMember16, kWeapons> damagePoint{};
    CountedArray<RealMember16, kWeapons> backswing{};
    RealMember16 attackRate;
    TimerMember waitTimer;
    TimerMember cooldownTimer;
    TimerMember launchTimer;
    TimerMember backswingTimer;
    CountedArray<std::uint32_t, kWeapons> targetMask{};
    std::int32_t acquireSuspendCount = 0;
    RealMember acquireRange;
    RealMember minimumRange;
    CountedArray<RealMember, kWeapons> weaponRange{};
    CountedArray<RealMember, kWeapons> rangeAllowance{};
    RealMember guardDistance;
    TimerMember homeTimer;
    TimerMember acquireTimer;
    RealMember homeX;
    RealMember homeY;
    std::int32_t currentWeapon = 0;
    AgentHandleField host;
    RealMember hostRange;
    CountedArray<AgentHandleField, kIgnoreSlots> ignoredTargets{};
    TimerMember ignoreTimers[kIgnoreSlots];
    TimerMember moveHoldTimer;

  private:
    void StartSwing();
    void Launch();
    void OnAcquireTimer();
    void OnCooldownEnd();
    // The target the swing goes on against, or null when the engagement must end.
    Unit* LiveTarget() const;
    bool WithinReach(const Unit& target, Real extra) const;
};

// a / b for the attack's times over its rate factor, kept finite when b is 0: 1 for 0 / 0, else
// the largest Real of a's sign.
Real SafeDivide(Real a, Real b);

// The attack ability's set-up for a unit and for a change of its weapons.
// False when the agent is no attack ability.
bool SetUpAttackAbility(Agent& attack, Unit& unit, const AttackWeaponBlocks& weapons);
void ChangeAttackWeapons(Agent& attack, const AttackWeaponBlocks& weapons);

}  // namespace tessera
