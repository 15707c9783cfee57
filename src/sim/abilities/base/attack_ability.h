#pragma once
// "Aatk" (below "powr"): the ability through which a unit attacks. It holds the unit's two
// weapons (dice, range, timing, target classes), looks for targets around its owner on its own
// timer, scores them, and swings at the one it engages: the damage lands at the damage point and
// the next swing waits for the cooldown, both shortened by the attack-rate factor.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_table.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/abilities/unit_ability_setup.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class AbilityOperations;
class AreaRecord;
class MovingPointRef;
class Order;
class Unit;
class Widget;
struct AttackFightBackAnswers;
struct AttackShot;
struct DamageInfo;
struct OrderTarget;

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
    static constexpr std::uint32_t kFlagSwingAnimation = 0x100;
    static constexpr std::uint32_t kFlagAttackingPoint = 0x200;
    static constexpr std::uint32_t kFlagReturningHome = 0x400;
    static constexpr std::uint32_t kFlagSwingFinishing = 0x800;
    static constexpr std::uint32_t kFlagPointOrder = 0x1000;
    static constexpr std::uint32_t kFlagSingleAttack = 0x10000;
    static constexpr std::uint32_t kFlagWaiting = 0x20000;
    static constexpr std::uint32_t kFlagGaveUpChase = 0x40000;
    static constexpr std::uint32_t kFlagJustAttached = 0x2000;
    static constexpr std::uint32_t kFlagAcquireScheduled = 0x4000;
    static constexpr std::uint32_t kFlagMinimumRange = 0x8000;
    static constexpr std::uint32_t kFlagWeaponEnabled = 0x80000;  // << weapon
    static constexpr std::uint32_t kFlagWeaponMark = 0x200000;    // << weapon

    // Status answers of the target checks.
    static constexpr std::int32_t kStatusRefused = 170;
    static constexpr std::int32_t kStatusDead = 154;
    static constexpr std::int32_t kStatusTooClose = 76;
    static constexpr std::int32_t kStatusOutOfRange = 75;
    static constexpr std::int32_t kStatusUnpathable = 59;

    // The orders the ability takes.
    static constexpr OrderId kOrderTargetForm = 0xD0002;
    static constexpr OrderId kOrderSmart = 0xD0003;
    static constexpr OrderId kOrderAttack = 0xD000F;
    static constexpr OrderId kOrderAttackPoint = 0xD0010;
    static constexpr OrderId kOrderAttackOnce = 0xD0011;
    static constexpr OrderId kOrderWake = 0xD0013;

    // The task codes of its programs (see attack_orders.cpp).
    static constexpr std::uint32_t kTaskReset = 0xD0144;
    static constexpr std::uint32_t kTaskScheduleAcquire = 0xD0148;
    static constexpr std::uint32_t kTaskScheduleAcquireAtOnce = 0xD0149;
    static constexpr std::uint32_t kTaskGuardHere = 0xD014A;
    static constexpr std::uint32_t kTaskWake = 0xD014B;
    static constexpr std::uint32_t kTaskHoldAcquire = 0xD014C;
    static constexpr std::uint32_t kTaskHoldAcquireIfFlagged = 0xD014D;
    static constexpr std::uint32_t kTaskStopHomeCheck = 0xD014E;
    static constexpr std::uint32_t kTaskAcquireAgain = 0xD014F;
    static constexpr std::uint32_t kTaskWait = 0xD0163;
    static constexpr std::uint32_t kTaskKeepCooldown = 0xD0165;
    static constexpr std::uint32_t kTaskOrderEnd = 0xD0166;
    static constexpr std::uint32_t kTaskEngage = 0xD0168;
    static constexpr std::uint32_t kTaskAttackPoint = 0xD0169;
    static constexpr std::uint32_t kTaskEndEngagement = 0xD016A;
    static constexpr std::uint32_t kTaskWalkToPoint = 0xD016B;
    static constexpr std::uint32_t kTaskWalkNear = 0xD016C;
    // The watched walk to a remembered widget's point.
    static constexpr std::uint32_t kTaskWalkToRecord = 0xD016E;
    static constexpr std::uint32_t kTaskFollow = 0xD0170;
    // The walk up to a target: the walk that ends by itself when the target is reached.
    static constexpr std::uint32_t kTaskWalkToTarget = 0xD0171;
    static constexpr std::uint32_t kTaskEndHold = 0xD0178;
    // Timer events of the guard position.
    static constexpr std::uint32_t kEventGuardCheck = 0xD01AD;
    static constexpr std::uint32_t kEventReturnHome = 0xD01AE;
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
    bool WeaponMarked(std::int32_t w) const { return (flags & (kFlagWeaponMark << w)) != 0; }
    bool AttackWeaponHasSpecialMask(std::int32_t w) const;
    bool AttackWeaponIsMelee(std::int32_t w) const;
    bool AttackWeaponIsRanged(std::int32_t w) const;
    // The weapons (bit 1 << i) of the kinds asked for: melee, ranged, or with a special mask;
    // with enabledOnly only the enabled ones.
    std::uint32_t AttackWeaponFlags(bool melee, bool ranged, bool special, bool enabledOnly) const;
    // An enabled weapon shoots at the ground: one of type 3, or with withType8 also of type 8 (the
    // artillery with line values).
    bool AttackHasArtillery(bool withType8) const;
    // The first weapon of type 3 or 8, enabled or not; 0 when there is none.
    std::int32_t AttackFirstArtilleryWeapon() const;
    // -1: the largest range over the enabled weapons; else that weapon's range.
    Real AttackMaxRange(std::int32_t weapon) const;
    // The first enabled weapon whose target classes take the widget (a unit, a tree, a
    // destructable); -1 when none.
    std::int32_t AttackChooseWeapon(const Widget& target) const;
    Real AttackRangeOfTarget(const Widget& target) const;
    std::uint32_t AttackCombinedMask() const;
    std::int32_t AttackCheckTargetMask(const Widget& target) const;
    std::int32_t AttackMinDamage(std::int32_t w) const override;
    std::int32_t AttackMaxDamage(std::int32_t w) const override;
    Real AttackAverageDamage(std::int32_t w) const;
    // The current weapon's dice, on the combat random stream.
    Real AttackRollDamage();
    // The rate factor within [0.2, 5]; 1 for a weapon with a special mask.
    Real AttackRateFactor(std::int32_t weapon) const;
    Real AttackSwingTime(std::int32_t w) const;
    // Changes the factor and shortens or stretches what is left of a running swing and cooldown.
    void AttackAddRateDelta(Real delta);
    // Inline, as CurrentTarget: a target search asks both of every candidate it meets.
    bool AttackIsUsable() const { return disableCount <= 0 && (WeaponEnabled(0) || WeaponEnabled(1)); }
    void AttackSetAcquireRange(Real range) { acquireRange.SetValue(range); }
    void AttackSetGuardDistance(Real distance) { guardDistance.SetValue(distance); }

    // What upgrades, buffs and abilities change on the weapons whose bit (1 << i) the mask holds.
    // The damage changes show on the owner's card at once.
    void AttackAddDiceDelta(std::int32_t n, std::uint32_t weapons);
    void AttackAddBaseDamageDelta(std::int32_t n, std::uint32_t weapons);
    void AttackAddDamageBonusDelta(std::int32_t n, std::uint32_t weapons);
    void AttackAddMissileValueDelta(std::int32_t n, std::uint32_t weapons);
    void AttackAddRangeDelta(Real d, std::uint32_t weapons);
    void AttackAddMissileFactorDelta(Real d, std::uint32_t weapons);
    void AttackAddLineValueADelta(Real d, std::uint32_t weapons);
    void AttackAddLineValueBDelta(Real d, std::uint32_t weapons);
    // Switches the weapons of the mask on or off; an engagement whose weapon went off ends.
    void AttackSetWeaponsEnabled(std::uint32_t weapons, bool on);
    void AttackSetWeaponMark(std::uint32_t weapons, bool on);
    // The weapon's area-damage descriptor ("spla"): its area code and, in order, the full, medium
    // and small radius and the medium and small factor; null for a weapon that hurts no area.
    const AreaRecord* WeaponSplash(std::int32_t w) const;

    // --- Acquisition. ---
    // 0 when the widget may be attacked; else the refusal's status.
    std::int32_t AttackCheckTarget(Widget* target, bool acquiring) const;
    bool AttackCanAcquire(Unit& target, bool checkIgnore) const;
    // Higher (unsigned) is better; 0 rejects.
    std::uint32_t EvaluateAttackTarget(Unit& target) const;
    // The three above with what the attack's side gives already worked out (its owner, the
    // combined target mask, how far the target stands): a search does that once, not per
    // candidate.
    std::int32_t AttackCheckTargetFrom(const Unit* owner, std::uint32_t combinedMask, Widget* target,
                                       bool acquiring) const;
    bool AttackCanAcquireFrom(const Unit* owner, std::uint32_t combinedMask, Unit& target,
                              bool checkIgnore) const;
    // A search passes the answers it has had to whether a candidate may attack the owner back.
    std::uint32_t ScoreAttackTarget(Unit& owner, Unit& target, Real distance,
                                    AttackFightBackAnswers* answers = nullptr) const;
    Unit* AttackFindTarget(bool firstOnly);
    void AttackScheduleAcquire();
    // After the owner was put down somewhere else: a search that runs looks again soon, from there.
    void AttackLookAgain();
    // An idle neutral unit whose acquisition range is short goes after a unit farther away that
    // could not come for it.
    void AttackNeutralSeek();
    void AttackIgnoreTarget();
    // The slot that holds the unit, or -1.
    std::int32_t AttackIsIgnored(const Unit& unit) const;
    // The owner was hit by the attacker: it answers when it is free to.
    void AttackRespondTo(Unit& attacker);
    Unit* CurrentTarget() const { return AsUnit(ResolveHandle(attackTarget.Handle())); }
    // The target of the engagement, a unit or another widget.
    Widget* CurrentTargetWidget() const;
    // Where the owner attacks from: its host while it has one, else itself.
    const Widget* AttackOriginUnit() const;

    // --- Engagement and the swing. ---
    void AttackEngage(Unit& target);
    void AttackStopEngaging(bool clearPending);
    // Takes the tasks of the current engagement off the owner's stack; false when the stack does
    // not hold them on top.
    bool AttackPopAttackTasks();
    void AttackSuspendAcquire();
    void AttackResumeAcquire();
    void AttackUnscheduleAcquire();
    // A neutral owner farther than its guard distance from its guard position goes back there.
    void AttackCheckHome(bool force);
    void AttackStopHomeCheck();
    // Neither engaged nor attacking a point.
    bool AttackIsIdle() const { return (flags & (kFlagEngaged | kFlagAttackingPoint)) == 0; }

    // --- The swing. ---
    void AttackBeginSwing(bool resume);
    void AttackStartSwingTimers(Real time, bool full);
    // The owner's walk is held (it joins no group walk) for a while after it takes a target or
    // swings; the hold ends with its timer, or at once on release.
    void AttackHoldMovement();
    void AttackReleaseMovement();
    void AttackEndSwing();
    // The owner's model swings at the rate factor's speed and stands again afterwards; stopping
    // with replay starts the stand at once instead of after the swing.
    void AttackPlaySwingAnimation();
    void AttackStopSwingAnimation(bool replay);
    // Listens (or stops) on the current target for its going and its change of owner.
    void WatchTarget(bool on);

    // --- Orders. ---
    bool UsesOrder(OrderId orderId) const override;
    std::int32_t OrderPriority(OrderId orderId) const override;
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // An order on a remembered widget's record: checked by what the record says of it.
    OrderCheckStatus CanDoRecordOrder(OrderId orderId, std::int32_t player,
                                      const OrderTarget& record) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Listens (or stops) on the owner for the codes of the attack programs.
    void SetOrdersRegistered(bool on);

    // Disabled, every timer of the attack stops; enabled again, it looks for targets again.
    void OnDisabled() override;
    void OnEnabled() override;
    // A removed attack stops as a disabled one does, also when it was removed while enabled:
    // its acquisition timer restarts itself and holds the ability, which would go on searching
    // for its old owner outside the world (and outside any saved game).
    void OnRemoval() override;
    void DeliverEvent(platform::objects::Event& event) override;

    // The saved form (attack_save.cpp): the agent's state with the order-id blocks, then the
    // fields and timers below in one fixed order. The field block keeps only the bases' fields;
    // the dump lists the attack's own fields after them.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;
    void SaveFields(platform::objects::MemoryStream& stream) override { AbilityPowr::SaveFields(stream); }
    void LoadFields(platform::objects::MemoryStream& stream) override { AbilityPowr::LoadFields(stream); }
    // The dump shows the weapons' area descriptors ("spla") as handles between
    // acquireSuspendCount and acquireRange, where the saved state keeps them.
    void DumpFields(DumpSink& sink) const override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        OwnFieldsBeforeSplash(self, v);
        OwnFieldsAfterSplash(self, v);
    }
    // The fields the dump lists before the weapons' area descriptors, and those after them.
    template <typename Self, typename Visitor>
    static void OwnFieldsBeforeSplash(Self& self, Visitor& v) {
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
        v("spillDistance", self.spillDistance);
        v("spillRadius", self.spillRadius);
        v("weaponCooldown", self.weaponCooldown);
        v("damagePoint", self.damagePoint);
        v("backswing", self.backswing);
        v("attackRate", self.attackRate);
        v("targetMask", self.targetMask);
        v("acquireSuspendCount", self.acquireSuspendCount);
    }
    template <typename Self, typename Visitor>
    static void OwnFieldsAfterSplash(Self& self, Visitor& v) {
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
    CountedArray<RealMember16, kWeapons> spillDistance{};
    CountedArray<RealMember16, kWeapons> spillRadius{};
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
    // The weapons' area-damage descriptors ("spla", made at load); none for a weapon without.
    ObjectHandle splash[kWeapons];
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

    // The swing's hit: the weapon's dice, armor applying. An ability that takes a shot at the
    // ground over rolls it in the weapon's place.
    DamageInfo SwingHit(Unit& owner, std::int32_t weapon);
    // The weapon's shot as its own missile would carry it.
    AttackShot ShotOf(Unit& owner, std::int32_t weapon) const;

  private:
    AbilityOperations* OwnerMoveOperations() const;
    // The owner's card shows the changed damage at once.
    void RefreshOwnerCard();
    // Removes the weapon's area descriptor.
    void ReleaseSplash(std::int32_t w);
    void LaunchAttack();
    void StartBackswing();
    void OnAcquireTimer();
    void OnCooldownEnd();
    void OnSwingEnd();
    // The owner walks up to the target; the engagement's task runs again when it gets there.
    void AttackPursue(Widget& target);
    // The damage of the current weapon reaches the target: at once, or by a missile.
    void DeliverHit(Unit& owner, Widget& target, std::int32_t weapon);
    // An artillery weapon's shot at the ground; other weapons do not shoot at a point.
    void DeliverPointHit(Unit& owner, Real x, Real y, std::int32_t weapon);
    bool WithinReach(const Widget& target, Real range) const;
    // 76 when the minimum range keeps the weapon off the widget, else 0.
    std::int32_t TooCloseStatus(const Widget& target) const;
    Real EngageRange(const Widget& target) const;

    // Order programs and task handlers (attack_orders.cpp).
    void StartAttackProgram(Order& order);
    void StartAttackPointProgram(Order& order);
    // The walk to a record's point; there the owner's goto task names the widget to fight.
    void StartRecordProgram(const OrderTarget& record);
    void ResolveRecordTarget(Agent* task);
    void PushCommonEnd(std::uint32_t animation);
    void EngageTask(Agent* task);
    void AttackPointTask(Agent* task);
    void ResetAttack();
    // The wake order and task: the owner's sleep ability wakes.
    void WakeOwnerSleep();
    void StartReturnHome();
    void ReturnHome();
    // 1 when the code is one of the programs' and was handled.
    bool DispatchTask(std::uint32_t code, Agent* data);
    // Runs the owner's tasks, or, while the owner's runner is delivering the engagement's task,
    // lets that runner go on with the new top.
    void RunOwnerTasks();

    // Visits every saved item in the saved order.
    template <typename Self, typename Visitor>
    static void WalkSavedState(Self& self, Visitor& visitor);

    // Set while the engagement's task is being delivered; not part of the saved state.
    bool deliveringEngageTask_ = false;
};

// The ground distance between the two widgets' centres.
Real DistanceBetweenUnits(const Widget& a, const Widget& b);
// The widget's place in the world; null for a widget without one.
const MovingPointRef* WidgetPlace(const Widget& widget);

// a / b for the attack's times over its rate factor, kept finite when b is 0: 1 for 0 / 0, else
// the largest Real of a's sign.
Real SafeDivide(Real a, Real b);

// The attack ability's set-up for a unit and for a change of its weapons.
// False when the agent is no attack ability.
bool SetUpAttackAbility(Agent& attack, Unit& unit, const AttackWeaponBlocks& weapons);
void ChangeAttackWeapons(Agent& attack, const AttackWeaponBlocks& weapons);

}  // namespace tessera
