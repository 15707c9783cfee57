#pragma once
// The root of every ability and buff, Ability ("abil", below UnitOwnedAgent), and the base chain
// "abil" -> "AAin" -> "powr" -> "AAbt" -> "AAsp" -> "AAsm" that the ability classes build on. The
// buff bases ("ABon", "buff") are in buff_base.h.
//
// The ability base's field block (42 items for the whole object, the GameAgent flags word and
// nextInOwnerList included) is what every ability and buff field block begins with:
//   flags, nextInOwnerList, disableCount, hideCount, blockCount, pauseCount, targetFlags, code,
//   level, the nine Real triples (castTime, dataA to dataD, duration, heroDuration, area,
//   castRange; count, three Reals each), cost (count, three words), cooldown (count, then value,
//   minimum and maximum per entry), and last abilityTimer's own record (which counts no item and
//   is not dumped).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/lifecycle/unit_owned_agent.h"

namespace tessera {

class AbilityDataRow;
class DumpSink;
class Unit;
class GotoTask;
struct OrderTarget;

inline constexpr TypeCode kAbilityCode = CodeFromString("abil");

// Bits of an ability's flag word (kAbilityFlagRemoving and kAbilityFlagItem are the list code's,
// sim/units/abilities/ability_operations.h; kAbilityFlagActive is sim/units/abilities/ability_activation.h's).
inline constexpr std::uint32_t kAbilityFlagOrderActive = 0x1;
inline constexpr std::uint32_t kAbilityFlagOwnerHeld = 0x4;
inline constexpr std::uint32_t kAbilityFlagRequirements = 0x10;
inline constexpr std::uint32_t kAbilityFlagStopped = 0x40;
inline constexpr std::uint32_t kAbilityFlagAutocast = 0x80;

// The root timer's event and delay.
inline constexpr std::uint32_t kAbilityTimerEvent = 0xD01C6;
inline constexpr Real kAbilityTimerDelay = 0.5f;

class Ability : public AgentClass<Ability, UnitOwnedAgent>, public AbilityInterface {
  public:
    static constexpr TypeCode kTypeCode = kAbilityCode;
    static constexpr const char* kClassName = "Ability";
    // The Real triples in save order; LevelValue's slot numbers.
    static constexpr std::int32_t kLevelValueSlots = 9;
    // The ability base's part of CountFields (the whole object up to here).
    static constexpr std::int32_t kBaseFieldCount = 42;

    // A cooldown never runs below zero: its lower bound is set here, once.
    Ability();

    AbilityOperations* AsAbility() override { return this; }
    TypeCode AbilityDataCode() const override { return code; }
    std::int32_t AbilityDisableCount() const override { return disableCount; }
    // The list code counts an ability usable while this and the disable count are 0 or below.
    std::int32_t AbilitySecondCount() const override { return blockCount; }
    // disableCount += n (hideCount too when alsoHide); crossing into disabled runs the disabled
    // hook, clears the active flag and deactivates. Nothing when the ability takes no part in
    // disable counting. The owner's command card is refreshed last.
    void AbilityAddDisable(bool alsoHide, std::int32_t n) override;
    // The reverse; crossing out of disabled runs the enabled hook and, when the owner's abilities
    // are active, sets the active flag and activates.
    void AbilityRemoveDisable(bool alsoHide, std::int32_t n) override;
    void PauseAbility(std::int32_t n) override { AbilityPause(n); }
    void ResumeAbility(std::int32_t n) override { AbilityResume(n); }
    // The abilities that run timed jobs take up the game's build rate again; others do nothing.
    virtual void RefreshBuildState() {}

    // --- Life cycle. ---
    // Flag 0x10, the owner link, no next ability, the enabled hook, activation when the unit's
    // abilities are active, and code := the class code.
    void AttachAbilityToOwner(Unit& unit);
    // The per-level values and the target classes from the data row, then the attach; code
    // becomes the row's own code, and flag 0x10 goes when the row waives requirements.
    virtual void AbilityLoadData(Unit& unit, const AbilityDataRow& row);
    // Disabled once (or its hook alone when the ability takes no part in disable counting),
    // inactive, its timer cancelled and flag 0x40 set: where every removal path ends.
    void AbilityDisableAndStop();
    // pauseCount += n; the first pause runs the paused hook. Resume: the last runs the resumed
    // hook.
    virtual void AbilityPause(std::int32_t n);
    virtual void AbilityResume(std::int32_t n);
    // blockCount by one; the first raise and the last lowering refresh the command card.
    void AbilityAddBlock();
    void AbilityRemoveBlock();
    bool AbilityIsUsable() const { return disableCount <= 0 && blockCount <= 0; }
    // Whether the owner's player may use the ability: a live ability whose code the player is
    // allowed, with its requirements met (or not asked for, flag 0x10 clear), or missing only
    // waivable ones while the game waives them. waivable, when given, tells whether the code is
    // allowed with waivable requirements missing.
    virtual bool AbilityIsAvailable(bool* waivable) const;
    // Restarts abilityTimer: kAbilityTimerDelay, kAbilityTimerEvent, first queue, once.
    void StartAbilityTimer();
    // Flag 0x1 as the owner's running order; a change marks the owner's panels dirty.
    void AbilitySetOrderActive();
    void AbilityClearOrderActive();
    // The owner's command buttons are shown anew.
    void RefreshOwnerCommandCard();
    // The owning unit; null when the ability hangs under none.
    Unit* OwnerUnitOfAbility() const;

    // --- Hooks the classes fill. ---
    // False: the disable counters never move for this ability.
    virtual bool TakesPartInDisableCounting() const { return true; }
    virtual void OnDisabled() {}
    virtual void OnEnabled() {}
    virtual void OnPaused() {}
    virtual void OnResumed() {}
    // The night sleep's fall and wake (withTest: not while the ability is disabled); other
    // abilities do not sleep.
    virtual void SleepFall(bool /*withTest*/) {}
    virtual void SleepWake(bool /*withTest*/) {}
    // The extra cost check of the order forms: false refuses (164). showAnyway (may be null)
    // says whether a refused button is still shown.
    virtual bool AbilityCostCheck(bool* showAnyway);

    // The current level's element of a per-level triple; zero when the slot or the level index
    // (which a saved game sets) lies outside the triple.
    Real LevelValue(std::int32_t slot) const;
    std::int32_t LevelCost() const;
    Real LevelCooldown() const;
    // The Real triple of a LevelValue slot (0 to kLevelValueSlots - 1).
    RealMemberTriple& LevelTriple(std::int32_t slot);
    const RealMemberTriple& LevelTriple(std::int32_t slot) const;

    std::int32_t CountFields(std::int32_t context) const override;
    void SaveFields(platform::objects::MemoryStream& stream) override;
    void LoadFields(platform::objects::MemoryStream& stream) override;
    void DumpFields(DumpSink& sink) const override;

    // The ability's data code (its data row and interface texts are found by it).
    std::uint32_t code = 0;
    // Disabled while above 0.
    std::int32_t disableCount = 0;
    // The command buttons are not updated while above 0.
    std::int32_t hideCount = 0;
    // While positive the cast check refuses.
    std::int32_t blockCount = 0;
    std::int32_t pauseCount = 0;
    // The target classes the ability accepts (the data row's target words).
    std::uint32_t targetFlags = 0;
    // Current level, 0-based: the index into every per-level triple.
    std::int32_t level = 0;
    RealMemberTriple castTime{};
    // What each class makes of them.
    RealMemberTriple dataA{};
    RealMemberTriple dataB{};
    RealMemberTriple dataC{};
    RealMemberTriple dataD{};
    RealMemberTriple duration{};
    RealMemberTriple heroDuration{};
    RealMemberTriple area{};
    RealMemberTriple castRange{};
    IntTriple cost{};
    RealMember16Triple cooldown{};
    TimerMember abilityTimer;
};

// The ability base's field block, as every ability and buff class begins its own with it.
// AbilityBaseSaveSize is its CountFields (the context is passed on).
std::int32_t AbilityBaseSaveSize(const Ability& ability, std::int32_t context);
void AbilityBaseSave(Ability& ability, platform::objects::MemoryStream& stream);
void AbilityBaseLoad(Ability& ability, platform::objects::MemoryStream& stream);
void AbilityBaseDump(const Ability& ability, DumpSink& sink);

// "AAin": an ability switched on and off as a whole.
class AbilityAAin : public AgentClass<AbilityAAin, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAin");
    static constexpr const char* kClassName = "AAin";

    virtual void AbilitySwitch(bool /*on*/) {}
    void AbilityActivate() { AbilitySwitch(true); }
    void AbilityDeactivate() { AbilitySwitch(false); }
    void AbilityStopAndDeactivate();
};

// "powr": its four order forms answer their form check's refusal, else 164 when the cost check
// refuses, else 0. The form checks are the ability interface's four (the root refuses them all).
class AbilityPowr : public AgentClass<AbilityPowr, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("powr");
    static constexpr const char* kClassName = "powr";
    static constexpr std::int32_t kStatusCostRefused = 164;

    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    OrderCheckStatus CanDoTwoTargetOrder(OrderId orderId, std::int32_t player, Agent* target,
                                         Agent* item) override;
    OrderCheckStatus CanDoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y) override;

  private:
    OrderCheckStatus WithCostCheck(std::int32_t formStatus);
};

// "AAbt": a family of up to four order ids with autocast (flag 0x80) when it has a second one.
// Its form checks answer AbtCheckOrder.
class AbilityAAbt : public AgentClass<AbilityAAbt, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAbt");
    static constexpr const char* kClassName = "AAbt";
    // Owner flag bits and the owner counter that hold autocast as it is.
    static constexpr std::uint32_t kOwnerAutocastLockA = 0x100000;
    static constexpr std::uint32_t kOwnerAutocastLockB = 0x200000;

    std::int32_t CheckOrderForm(std::uint32_t orderId) override { return AbtCheckOrder(orderId); }
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real /*x*/, Real /*y*/) override {
        return AbtCheckOrder(orderId);
    }
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* /*target*/) override {
        return AbtCheckOrder(orderId);
    }
    std::int32_t CheckTargetItemOrderForm(std::uint32_t orderId, Agent* /*target*/, Agent* /*item*/) override {
        return AbtCheckOrder(orderId);
    }
    std::uint32_t GetSecondOrderId() const override { return kNoOrderId; }
    std::uint32_t GetThirdOrderId() const override { return kNoOrderId; }
    std::uint32_t GetFourthOrderId() const override { return kNoOrderId; }
    std::uint32_t GetInstanceOrderId() const override { return kNoOrderId; }
    std::int32_t IsOwnOrderId(std::uint32_t orderId) const override;
    std::int32_t IsItemAbility() const override;
    std::int32_t IsRunningOwnOrder() const override;
    std::int32_t IsRunningAlternateOrder() const override;

    bool HasSecondOrder() const { return GetSecondOrderId() != kNoOrderId; }
    bool AutocastOn() const { return (flags & kAbilityFlagAutocast) != 0; }
    // 0 or 170 for an order id against the family: with a second order the primary turns
    // autocast on (refused while on) and the second turns it off (refused while off).
    std::int32_t AbtCheckOrder(std::uint32_t orderId) const;
    // Listens (or stops) on the owner for each distinct order id of the family.
    void AbtListenForOrders(bool on);
    // The primary id calls OnOrder, the second (when there is one) OnSecondOrder: 1; else 0.
    std::int32_t AbtDispatchOrder(platform::objects::Event& event);
    void AbtAutocastOn();
    void AbtAutocastOff();
    // The primary and second orders' handlers and the hooks after autocast changed.
    virtual void OnOrder(platform::objects::Event& /*event*/) {}
    virtual void OnSecondOrder(platform::objects::Event& /*event*/) {}
    virtual void OnAutocastOn() {}
    virtual void OnAutocastOff() {}
    // Non-zero: autocast abilities of that group on the owner turn off when this one turns on.
    virtual std::int32_t AutocastGroup() const { return 0; }
    // Nonzero while the ability is in its active (toggled) form; a passive's command buttons
    // are neither added nor updated then.
    virtual std::int32_t GetActiveState() const { return 0; }

  private:
    // The owner state that holds autocast as it is.
    bool AutocastLocked() const;
};

// Whether a cast-task event comes with its task (a task of the owner ran), not from an aborted
// task stack.
bool IsTaskEvent(const platform::objects::Event& event);

// The base of every spell: the cast phases, the cost, the cooldown and the item a spell belongs
// to. Field block: the ability base, then castTimeMember, castPoint, castBackswing,
// durationBonus, item and itemSlot (48 items). State: GameAgent's, poolWatch as a handle, then
// castTimer's and cooldownTimer's own records.
class AbilityAAsp : public AgentClass<AbilityAAsp, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAsp");
    static constexpr const char* kClassName = "AAsp";
    // Events of castTimer's phases and of cooldownTimer.
    static constexpr std::uint32_t kEventSecondPhase = 0xD01BB;
    static constexpr std::uint32_t kEventEffect = 0xD01BC;
    static constexpr std::uint32_t kEventBackswingEnd = 0xD01BD;
    static constexpr std::uint32_t kEventCooldownEnd = 0xD01BE;
    // Flag bits of the spell.
    static constexpr std::uint32_t kFlagCoolingDown = 0x200;
    static constexpr std::uint32_t kFlagCooldownHidden = 0x400;
    // What a shortened cooldown still waits, so that its end comes through the timer as usual.
    static constexpr Real kShortCooldown = 0.01f;

    // The order events of the owner's cast task and the spell's pool watch.
    static constexpr std::uint32_t kEventCastTaskEnd = 0xD0144;
    static constexpr std::uint32_t kEventMarkOrderActive = 0xD015F;
    static constexpr std::uint32_t kEventBeginCast = 0xD0160;
    static constexpr std::uint32_t kEventPoolRose = 0xD01B6;
    static constexpr std::uint32_t kEventPoolFell = 0xD01B7;
    // The tasks around the cast: settle, stand, and the two after the facing.
    static constexpr std::uint32_t kTaskSettle = 0xD0148;
    static constexpr std::uint32_t kTaskStand = 0xD014A;
    static constexpr std::uint32_t kTaskAfterFaceA = 0xD014C;
    static constexpr std::uint32_t kTaskAfterFaceB = 0xD014E;
    // The movement kind of units that neither stand nor settle.
    static constexpr std::int32_t kMovementKindStill = 12;
    // More flag bits of the spell.
    static constexpr std::uint32_t kFlagInstantCast = 0x100;
    static constexpr std::uint32_t kFlagCasterTag = 0x800;
    static constexpr std::uint32_t kFlagCasting = 0x1000;
    static constexpr std::uint32_t kFlagItemSpell = 0x2000;
    // The owner's pose through the cast time: the spell tag on its animation 4, which is queued
    // again when the tag comes off.
    static constexpr std::uint32_t kCasterAnimTag = 20;
    static constexpr std::uint32_t kCasterAnimation = 4;
    // Cast target kind: the spell needs no cast task.
    static constexpr std::uint32_t kCastKindInstant = 0x2;
    // Owner flag bit under which none of its spells may be cast.
    static constexpr std::uint32_t kOwnerFlagSpellsLocked = 0x40000000;
    // Item flag of an item that is used through an order: its spell runs out with its uses.
    static constexpr std::uint32_t kItemFlagUsedByOrder = 0x200;
    // Answers of the cast-now check.
    static constexpr std::int32_t kStatusNoUsesLeft = 77;
    static constexpr std::int32_t kStatusBlocked = 165;
    static constexpr std::int32_t kStatusNoPool = 167;
    static constexpr std::int32_t kStatusCoolingDown = 168;
    // The watch margin around the cost.
    static constexpr Real kPoolWatchMargin = 0.1f;

    // The spell's order checks: AbilityCheckOrder with the form's target mask.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckTargetItemOrderForm(std::uint32_t orderId, Agent* target, Agent* item) override;

    // --- Casting. ---
    // castTimeMember from the level-1 cast time, castPoint and castBackswing from the owner's
    // type, then the root's load; the item flags are cleared.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The status of an order against the spell's ids with a mask of the order's target kinds.
    std::int32_t AbilityCheckOrder(std::uint32_t orderId, std::uint32_t kinds);
    // Whether the spell may be cast now: 0, or the first refusing status.
    virtual std::int32_t AbilityCanCastNow();
    // The owner's pool holds the level's cost plus the cost adjustment.
    bool AbilityHasPool(bool strict) const;
    // The colour of the spell's command button: tinted while the owner's pool is below the cost.
    static constexpr std::uint32_t kButtonTintNoPool = 0xFF4040FFu;
    static constexpr std::uint32_t kButtonTintPlain = 0xFFFFFFFFu;
    std::uint32_t AbilityButtonTint() const;
    // The chosen ability's order: the cast order starts the cast (see StartCastOrder).
    void DeliverOrder(OrderId orderId, Order& order) override;
    // While enabled the spell listens on its owner for its orders and cast-task events and
    // watches the owner's mana against its cost.
    void OnEnabled() override;
    void OnDisabled() override;
    // Stops everything that runs: the watch, a cast in progress, its tag and the owner's task.
    void AbilityStop();
    // Ends a cast that reached its end (reachedEnd) or was cut short.
    virtual void AbilityCastEnded(bool reachedEnd);
    bool IsCasting() const { return (flags & kFlagCasting) != 0; }
    // The order id the cast task carries: the alternate id in the alternate form, else the cast id.
    std::uint32_t CurrentCastOrderId() const;

    // --- Hooks the spell classes fill. ---
    // The cast order and its target kinds (the primary's unless a class casts under another id).
    virtual std::uint32_t GetCastOrderId() const { return GetOrderId(); }
    virtual std::uint32_t GetCastTargetKinds() const { return GetOrderTargetKinds(); }
    virtual std::uint32_t GetSecondTargetKinds() const { return GetOrderTargetKinds(); }
    // Added to the cost in the pool test.
    virtual Real CostAdjustment(bool /*strict*/) const { return kRealZero; }
    // Phase 1 to 3 of the cast; false stops the cast before its cost is taken.
    virtual bool CastPhaseCheck(std::int32_t /*phase*/) { return true; }
    virtual void OnCastStarted() {}
    virtual void OnCastInterrupted() {}
    // True: an item's charge is used when the cast ends.
    virtual bool OnEffectPhase() { return false; }
    // The spell's actual work, in the effect step after the cost is paid.
    virtual void SpellEffect() {}
    // The cast order's handler: pushes the owner's cast tasks (or casts at once when instant).
    virtual void StartCastOrder(Order& order);
    // The targeted bases' own events (AAsm); 0 when not one of theirs.
    virtual std::int32_t DispatchTargetEvent(platform::objects::Event& /*event*/) { return 0; }

    // Outside the alternate form (while the spell has no running instance): flag 0x200 on, the
    // owner's command card refreshed, cooldownTimer started for the time.
    virtual void AbilityStartCooldown(Real time);
    // Outside the alternate form: flag 0x200 off and the command card refreshed.
    virtual void AbilityEndCooldown();
    // A cooling-down spell outside its alternate form whose cooldown has more than
    // kShortCooldown left ends it kShortCooldown from now.
    void ShortenCooldown();
    // 0 when not cooling down or the cooldown is hidden; otherwise the time left, and the part of
    // the cooldown already passed.
    Real AbilityCooldownRemaining() const;
    Real AbilityCooldownDone() const;
    // The cast phases, the pool watch and the cooldown's end; other events go to the parent.
    void DeliverEvent(platform::objects::Event& event) override;

  protected:
    void BeginFirstPhase();
    void RunSecondPhase();
    void RunEffect();
    // An item's spell uses one of the item's charges once its effect is done.
    void UseItemChargeOfCast();
    // The owner goes back to its task stack when the spell held it: the held cast task comes off
    // and, with runTasks, the owner works on through the tasks below it.
    void ReleaseOwnerTask(bool runTasks = true);
    // The caster's spell tag comes off and its animation 4 is queued again, when the cast put it on.
    void DropCasterPose();
    // The watch on the owner's pool: rising (cost above the pool) or falling.
    void StartPoolWatch(bool rising);
    void DropPoolWatch();

  public:

    // A stored (-1, -1) keeps poolWatch as it is; another handle gives a new ListenerRef.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.poolWatch);
        v(self.castTimer);
        v(self.cooldownTimer);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("castTimeMember", self.castTimeMember);
        v("castPoint", self.castPoint);
        v("castBackswing", self.castBackswing);
        v("durationBonus", self.durationBonus);
        v("item", self.item);
        v("itemSlot", self.itemSlot);
    }

    // Delay from the start of the cast to its second phase (from the data row).
    RealMember castTimeMember;
    // Delay from the second phase to the effect, and the time the owner stays in the cast after
    // it (the owner type's values; zero for an item's spell).
    RealMember castPoint;
    RealMember castBackswing;
    // Added by the classes to the lifetime they give their effects.
    RealMember durationBonus;
    // Added by the classes to the damage a second they give their effects. No data column or
    // upgrade raises it, so the load leaves it at 0; it stays out of the saved block, which holds
    // the four values above.
    RealMember extraDamage;
    // The item the spell belongs to (none otherwise) and its inventory slot.
    AgentHandleField item;
    std::int32_t itemSlot = 0;
    // The pending watch on the owner's pool.
    platform::objects::RefPtr<ListenerRef> poolWatch;
    TimerMember castTimer;
    TimerMember cooldownTimer;
};

// Abilities cast at a target. Field block: AAsp's, then targetHandle, targetWord, targetX,
// targetY, the four orderTargetWords, orderTargetX and orderTargetY (58 items).
class AbilityAAsm : public AgentClass<AbilityAAsm, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAsm");
    static constexpr const char* kClassName = "AAsm";

    std::uint32_t GetOrderTargetKinds() const override { return 0x2100008; }

    // Flag bits of a targeted cast.
    static constexpr std::uint32_t kFlagTargetedCast = 0x8000;
    static constexpr std::uint32_t kFlagWidgetTarget = 0x10000;
    static constexpr std::uint32_t kFlagSkipTurn = 0x20000;
    static constexpr std::uint32_t kFlagCastAgain = 0x40000;
    // The tasks of the approach and the turn.
    static constexpr std::uint32_t kTaskWalkToPoint = 0xD016B;
    static constexpr std::uint32_t kTaskWalkToTarget = 0xD0174;
    static constexpr std::uint32_t kTaskTurn = 0xD0178;
    // A record target: the walk to its point, then the owner's goto task finds the widget there.
    static constexpr std::uint32_t kTaskWalkToRecord = 0xD016E;
    static constexpr std::uint32_t kEventTargetChanged = 0xD0161;
    // Target answers.
    static constexpr std::int32_t kStatusOutOfRange = 75;
    static constexpr std::int32_t kStatusUntargetable = 154;
    static constexpr std::int32_t kStatusUnseen = 166;
    // Target kinds of the order checks.
    static constexpr std::uint32_t kKindsPoint = 0x14;
    // The kinds of an order aimed at a point or a unit.
    static constexpr std::uint32_t kKindsAimed = 0xC;

    // Without a target, the spell's own cast order of a unit or point target answers whether it
    // could be cast now (so the command card offers it and aiming may start); other orders go to
    // AbilityCheckOrder with no target kinds.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    // AbilityCheckOrder with the unit kinds, then AbilityCheckTarget.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckTargetItemOrderForm(std::uint32_t orderId, Agent* target, Agent* item) override;
    // AbilityCheckOrder with the point kinds, then AbilityCheckPointTarget.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // 0 for an owner that can walk, else whether the point lies within the cast range (75 not).
    std::int32_t AbilityCheckPointTarget(Real x, Real y);
    // The target rules in order: none, untargetable (154, before any range test), out of range
    // for an owner that cannot walk (75), the target classes, unseen (166), the target's own
    // abilities, the class's unit or item check.
    std::int32_t AbilityCheckTarget(Agent* target);
    // The targeted order starts the targeted cast; others go to the spell base.
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Stores the target and pushes the owner's tasks: walk into range, face, cast. With a record
    // (a remembered widget's ghost) the owner walks to its point and the widget found there
    // becomes the target.
    void AbilityStartTargetedCast(Agent* target, Real x, Real y, const OrderTarget* record = nullptr);
    // The default order on a unit (the right click, 0xD0003) taken as the cast at it, for the
    // abilities that serve it; false, and nothing done, for any other order.
    bool StartCastForDefaultOrder(OrderId orderId, Order& order);
    void OnEnabled() override;
    void OnDisabled() override;
    // Lets go of the target (or casts again when asked to).
    virtual void AbilityEndTargetedCast();
    // Whether a cast that reached its end goes again on its target: the spell repeats and the
    // target is still fit for it.
    virtual bool AbilityCastAgain();
    void AbilityCastEnded(bool reachedEnd) override;
    // The cast's target while it lives; null for a point cast.
    Agent* CastTarget() const;

    // --- Hooks of the targeted classes. ---
    virtual std::int32_t CheckUnitTarget(Agent& /*target*/) { return 0; }
    virtual std::int32_t CheckItemTarget(Agent& /*target*/) { return 0; }
    // True: the cast repeats on the same target when it ends.
    virtual bool CastsAgain() const { return false; }

    std::int32_t DispatchTargetEvent(platform::objects::Event& event) override;
    // A cast on its way lets go of its target's marker.
    void OnRemoval() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("targetHandle", self.targetHandle);
        v("targetWord", self.targetWord);
        v("targetX", self.targetX);
        v("targetY", self.targetY);
        v("orderTargetWords[0]", self.orderTargetWords[0]);
        v("orderTargetWords[1]", self.orderTargetWords[1]);
        v("orderTargetWords[2]", self.orderTargetWords[2]);
        v("orderTargetWords[3]", self.orderTargetWords[3]);
        v("orderTargetX", self.orderTargetX);
        v("orderTargetY", self.orderTargetY);
    }

    AgentHandleField targetHandle;
    std::uint32_t targetWord = 0;
    RealMember targetX;
    RealMember targetY;
    std::array<std::uint32_t, 4> orderTargetWords{};
    RealMember orderTargetX;
    RealMember orderTargetY;

  private:
    void ResolveRecordTarget(const GotoTask& task);
    // While a targeted cast keeps another unit as its target, that unit carries the marker of
    // this ability's code for the player the cast began for.
    Unit* MarkedTarget() const;
    void MarkTarget();
    void UnmarkTarget();
};

}  // namespace tessera
