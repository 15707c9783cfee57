#pragma once
// What a unit's ability list, its order checks and its order dispatch ask of each of its abilities
// and buffs (sim/units/abilities/ability_list.h). The ability classes (sim/abilities) derive from this
// through their root class and refine the answers; the answers here are the root's own until the
// ability framework gives them meaning: every order check refuses (170), every priority is 0, no
// ability gives a cost, takes an order over, handles an offer, keeps its unit busy or deals with
// damage, and the list hooks do nothing.
//
// A unit's list holds agents; an agent is an ability when UnitOwnedAgent::AsAbility answers these
// operations for it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Agent;
class Order;
class Unit;
struct DamageInfo;
struct OrderTarget;

// Bits of an ability's flag word (the game agent's flag word) that the list code reads or sets.
inline constexpr std::uint32_t kAbilityFlagRemoving = 0x8;
inline constexpr std::uint32_t kAbilityFlagItem = 0x20;

// What abilities add to their unit's values: per weapon a number and two Reals, then the armor,
// the move speed and the three hero attributes. SumAbilityBonuses adds the records of all
// abilities field by field.
struct AbilityBonusRecord {
    struct Weapon {
        std::int32_t amount = 0;
        Real factorA = 0;
        Real factorB = 0;
    };
    Weapon weapons[2];
    Real armor = 0;
    Real moveSpeed = 0;
    // The hero attributes.
    std::int32_t strength = 0;
    std::int32_t agility = 0;
    std::int32_t intelligence = 0;

    void Add(const AbilityBonusRecord& other);
};

class AbilityOperations {
  public:
    // --- The ability's own words, kept by the ability root. ---
    // The object-type code of the ability's data row (may differ from its class code).
    virtual TypeCode AbilityDataCode() const = 0;
    // The ability is usable while both are 0 or below.
    virtual std::int32_t AbilityDisableCount() const = 0;
    virtual std::int32_t AbilitySecondCount() const = 0;
    // Raise or lower the disable count by n; alsoHide (kind 1) moves the second count with it.
    virtual void AbilityAddDisable(bool alsoHide, std::int32_t n) = 0;
    virtual void AbilityRemoveDisable(bool alsoHide, std::int32_t n) = 0;

    // --- Order checks: 0 accepts, anything else refuses (order_status). ---
    virtual OrderCheckStatus CanDoOrder(OrderId /*orderId*/, std::int32_t /*player*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoPointOrder(OrderId /*orderId*/, std::int32_t /*player*/, Real /*x*/,
                                             Real /*y*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoTargetOrder(OrderId /*orderId*/, std::int32_t /*player*/,
                                              Agent* /*target*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoRecordOrder(OrderId /*orderId*/, std::int32_t /*player*/,
                                              const OrderTarget& /*record*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoTwoTargetOrder(OrderId /*orderId*/, std::int32_t /*player*/,
                                                 Agent* /*target*/, Agent* /*second*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoPointSecondTargetOrder(OrderId /*orderId*/, std::int32_t /*player*/,
                                                         Real /*x*/, Real /*y*/, Agent* /*second*/) {
        return order_status::kNobody;
    }
    virtual OrderCheckStatus CanDoRecordSecondTargetOrder(OrderId /*orderId*/, std::int32_t /*player*/,
                                                          const OrderTarget& /*record*/, Agent* /*second*/) {
        return order_status::kNobody;
    }

    // --- Choosing and running. ---
    // Smaller wins.
    virtual std::int32_t OrderPriority(OrderId /*orderId*/) const { return 0; }
    // Smaller is cheaper; kNoOrderCost for none.
    virtual std::uint32_t OrderCost(OrderId /*orderId*/) const { return kNoOrderCost; }
    virtual std::uint32_t PointOrderCost(OrderId /*orderId*/, Real /*x*/, Real /*y*/) const {
        return kNoOrderCost;
    }
    virtual bool UsesOrder(OrderId /*orderId*/) const { return false; }
    // Nonzero when the ability takes the new order over while the unit keeps its current one.
    virtual std::int32_t TakeOrderWhileBusy(Order& /*order*/) { return 0; }
    // The chosen ability receives {order id, order}.
    virtual void DeliverOrder(OrderId /*orderId*/, Order& /*order*/) {}
    // Nonzero when the ability handled the offered code.
    virtual std::int32_t HandleOffer(std::uint32_t /*code*/, void* /*data*/) { return 0; }

    // --- List hooks and unit-wide walks. ---
    virtual void OnAdded() {}
    virtual void OnAddedLate() {}
    // Every ability of the list hears of an ability added or removed (itself included).
    virtual void OnAbilityAdded(const Agent& /*ability*/) {}
    virtual void OnAbilityRemoved(const Agent& /*ability*/) {}
    // True for an ability that a unit refusing flagged abilities does not take.
    virtual bool AbilityRefusedTest() const { return false; }
    // True for an ability of the kind the unit's "tested" disable counts apply to.
    virtual bool TakesTestedDisables() const { return false; }
    virtual void PauseAbility(std::int32_t /*count*/) {}
    virtual void ResumeAbility(std::int32_t /*count*/) {}
    virtual bool KeepsUnitBusy() const { return false; }
    virtual bool HasPendingWork() const { return false; }
    // The pass (1 to 4) in which RunPhase runs; 0 for none.
    virtual std::int32_t Phase() const { return 0; }
    virtual void RunPhase() {}
    // The kind of unit-wide event the ability hears (OnKindEvent); 0 for none.
    virtual std::int32_t EventKind() const { return 0; }
    virtual void OnKindEvent() {}
    virtual void ReportBonuses(AbilityBonusRecord& /*a*/, AbilityBonusRecord& /*b*/) {}
    // The damage pass the ability takes part in: 0 none, 1 first, 2 to 6 a second-pass tier.
    virtual std::int32_t DamageHandlerTier() const { return 0; }
    // Sees, changes or absorbs a hit on its unit in its pass (sim/units/combat/damage_rules.h).
    virtual void HandleDamage(DamageInfo& /*info*/) {}
    // A computer-controlled unit was hit by the source.
    virtual void NoticeAttacker(Agent* /*source*/, Unit& /*unit*/) {}
    // One of the unit's spells began a cast of the order (NotifyAbilitiesCastBegan).
    virtual void OnCastBegan(OrderId /*castOrderId*/) {}

    // NotifyUnitAbilities (sim/units/combat/unit_ability_notice.h) passes its value: the target of
    // an attack that starts, or null.
    virtual void OnUnitNotification(Agent* /*value*/) {}

    // --- The unit's attacks (sim/units/combat/damage_rules.h). ---
    virtual void OnUnitAttackStopped(Agent* /*target*/) {}
    // 9 to 17; 10 to 15 are exclusive tiers where only the first effect that applies counts.
    virtual std::int32_t AttackEffectTier() const { return 0; }
    virtual bool ApplyAttackEffect(Agent* /*target*/, DamageInfo& /*info*/) { return false; }
    // 19 to 21: the tier in which the ability may take a launch of the unit's weapon over.
    virtual std::int32_t LaunchTier() const { return 0; }
    // Launch kinds 1 to 7 (kAttackLaunch* in damage_rules.h); data is the hit record, or the
    // target point of a point launch. True when the ability took the launch over.
    virtual bool TakeOverLaunch(std::int32_t /*launch*/, Agent* /*target*/, void* /*data*/) { return false; }
    // The evasion test and the second evasion test of an attacked unit: true when the attack
    // misses (IsHighGroundMiss asks them).
    virtual bool CheckA(std::uint32_t /*a*/, std::uint32_t /*b*/) { return false; }
    virtual bool CheckB(std::uint32_t /*a*/, std::uint32_t /*b*/) { return false; }
    virtual void OnAttackDealt(Agent* /*target*/, DamageInfo& /*info*/, Real /*dealt*/) {}
    // The pass (1 to 4) in which a unit shutting down deactivates the ability; 0 for none.
    virtual std::int32_t DeactivationPass() const { return 0; }
    virtual void Deactivate() {}
    // The counterpart of Deactivate, when the unit's abilities are switched on again.
    virtual void Activate() {}
    // Run just before the ability is removed from the world.
    virtual void OnRemoval() {}

    // --- Operations of particular ability classes that unit operations call. ---
    // The step of "ABbs" abilities.
    virtual void StepAbility() {}
    // "Ahrr" abilities hear of a unit of their owner's player.
    virtual void NotifyOfUnit(Unit& /*unit*/) {}
    // The attack ability's smallest and largest damage of a weapon.
    virtual std::int32_t AttackMinDamage(std::int32_t /*weapon*/) const { return 0; }
    virtual std::int32_t AttackMaxDamage(std::int32_t /*weapon*/) const { return 0; }
    // The transfer ability's operation and query.
    virtual void TransferOperation(std::int32_t /*value*/) {}
    virtual std::int32_t TransferQuery() const { return 0; }
    // "AAbt" abilities that may start their own order: their order flags (bit 0x2: they do),
    // whether their own order is the one running, and its id.
    virtual std::uint32_t AutoOrderFlags() const { return 0; }
    virtual bool RunsOwnOrder() const { return false; }
    virtual OrderId BaseOrderId() const { return 0; }
    // The "Arsc" ability: the bit mask of the sources it serves, its set-up with its unit and
    // range, and its query.
    virtual std::uint32_t ResourceSourceMask() const { return 0; }
    virtual void SetResourceSourceMask(std::uint32_t /*mask*/) {}
    virtual void InitResourceAbility(Unit& /*unit*/, Real /*range*/) {}
    virtual Agent* ResourceQuery(std::int32_t /*argument*/) { return nullptr; }
    // The move ability: set up with its unit's speed, it takes its unit's movement orders.
    virtual void SetUpMoveAbility(Unit& /*unit*/, Real /*speed*/) {}
    // A move ability kept through a change of its unit's type takes the new type's speed as its
    // base; what bonuses add stays.
    virtual void ChangeMoveSpeed(Real /*speed*/) {}
    // The speed the move ability gives its unit now (0 while it is stopped).
    virtual Real CurrentMoveSpeed() const { return 0; }
    // The ghost ability ("Agho") brings its unit's passing through others up to date.
    virtual void UpdateGhostState() {}
    // Whether the move ability lets its unit move now.
    virtual bool CanMoveNow(bool /*respectHold*/, bool /*checkSleep*/) const { return false; }
    // The move ability's speed factor and its hold of the unit's movement (speed buffs).
    virtual void AddMoveSpeedFactor(Real /*delta*/) {}
    virtual void BeginMoveHold() {}
    virtual void EndMoveHold() {}
    // The "Acrg" ability: the agent it holds.
    virtual ObjectHandle HeldAgent() const { return kNoHandle; }
    // The "Bply" buff: the unit type its unit counts as while it is transformed (its type before
    // the change); 0 for every other ability.
    virtual TypeCode KeptUnitType() const { return 0; }
    // What shields a unit from area effects (sim/units/combat/area_damage.h): the ability's usability
    // check with its argument, the state query of an "AOww" ability, and the two unit types of a
    // form-changing "Astn" ability (which 0 or 1; 0 for none).
    virtual bool PassesUsabilityCheck(std::int32_t /*argument*/) const { return true; }
    virtual bool ShieldStateQuery() const { return false; }
    virtual TypeCode FormTypeCode(std::int32_t /*which*/) const { return 0; }
    // True while the ability changes its unit's model scale (growing, grown or shrinking back),
    // with growth what it adds now (sim/units/visuals/unit_scale.h).
    virtual bool ModelScaleGrowth(Real& /*growth*/) const { return false; }

  protected:
    AbilityOperations() = default;
    AbilityOperations(const AbilityOperations&) = default;
    AbilityOperations& operator=(const AbilityOperations&) = default;
    // Never destroyed through this interface: an ability is destroyed as the agent it is.
    ~AbilityOperations() = default;
};

}  // namespace tessera
