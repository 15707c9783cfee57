#pragma once
// Shared pieces of the order road's tests and benchmarks: an ability class whose answers a test
// sets, and that logs what reaches it; and helpers that make units and give them abilities.
//
// The ability ("Tabl", below "abil") answers its checks for its own order id (every id while
// orderId is 0) and refuses others with 170. When an order is delivered it pushes a task of
// taskCode (none for 0) and listens for it on its unit; the task finishes at once unless waits is
// set, in which case the handler clears the unit's flag 0x1 and the task stays on top until the
// test releases it (each release lets one waiting task finish).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "object/agent_event.h"
#include "object/class_pool.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera::testing {

// What test abilities saw, in order: "deliver NAME N" (order 0xD0000 + N), "event NAME CODE"
// (hexadecimal) and "abort NAME".
inline std::vector<std::string>& AbilityLog() {
    static std::vector<std::string> log;
    return log;
}

class TestAbility : public UnitOwnedAgent, public AbilityOperations {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tabl");
    static constexpr const char* kClassName = "TestAbility";

    TypeCode GetTypeCode() const override { return classCode != 0 ? classCode : kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
    AbilityOperations* AsAbility() override { return this; }

    TypeCode AbilityDataCode() const override { return dataCode; }
    std::int32_t AbilityDisableCount() const override { return disable; }
    std::int32_t AbilitySecondCount() const override { return second; }
    void AbilityAddDisable(bool alsoHide, std::int32_t n) override {
        disable += n;
        if (alsoHide) second += n;
    }
    void AbilityRemoveDisable(bool alsoHide, std::int32_t n) override {
        disable -= n;
        if (alsoHide) second -= n;
    }

    OrderCheckStatus CanDoOrder(OrderId id, std::int32_t) override { return Answer(id, answer); }
    OrderCheckStatus CanDoPointOrder(OrderId id, std::int32_t, Real, Real) override {
        return Answer(id, pointAnswer);
    }
    OrderCheckStatus CanDoTargetOrder(OrderId id, std::int32_t, Agent*) override {
        return Answer(id, targetAnswer);
    }
    OrderCheckStatus CanDoRecordOrder(OrderId id, std::int32_t, const OrderTarget&) override {
        return Answer(id, targetAnswer);
    }
    OrderCheckStatus CanDoTwoTargetOrder(OrderId id, std::int32_t, Agent*, Agent*) override {
        return Answer(id, targetAnswer);
    }
    OrderCheckStatus CanDoPointSecondTargetOrder(OrderId id, std::int32_t, Real, Real, Agent*) override {
        return Answer(id, pointAnswer);
    }
    OrderCheckStatus CanDoRecordSecondTargetOrder(OrderId id, std::int32_t, const OrderTarget&,
                                                  Agent*) override {
        return Answer(id, targetAnswer);
    }
    std::int32_t OrderPriority(OrderId) const override { return priority; }
    std::uint32_t OrderCost(OrderId) const override { return cost; }
    std::uint32_t PointOrderCost(OrderId, Real, Real) const override { return cost; }
    std::int32_t TakeOrderWhileBusy(Order&) override { return takesOver; }
    std::int32_t HandleOffer(std::uint32_t code, void*) override {
        return code == offerCode ? offerAnswer : 0;
    }
    void OnAbilityAdded(const Agent& ability) override { ++added[&ability == this ? 0 : 1]; }
    void OnAbilityRemoved(const Agent& ability) override { ++removed[&ability == this ? 0 : 1]; }
    bool TakesTestedDisables() const override { return tested; }
    void PauseAbility(std::int32_t count) override { paused += count; }
    void ResumeAbility(std::int32_t count) override { paused -= count; }
    // Removed as the class it is, whatever class it posed as.
    void OnRemoval() override { classCode = 0; }
    std::uint32_t AutoOrderFlags() const override { return autoFlags; }
    bool RunsOwnOrder() const override { return runsOwn; }
    OrderId BaseOrderId() const override { return ownOrder; }
    std::uint32_t ResourceSourceMask() const override { return sourceMask; }
    void SetResourceSourceMask(std::uint32_t mask) override { sourceMask = mask; }
    ObjectHandle HeldAgent() const override { return held; }
    TypeCode KeptUnitType() const override { return keptType; }
    Real CurrentMoveSpeed() const override { return moveSpeedNow; }
    void UpdateGhostState() override { AbilityLog().push_back("ghost " + name); }
    void Activate() override { AbilityLog().push_back("activate " + name); }
    void Deactivate() override { AbilityLog().push_back("deactivate " + name); }
    bool PassesUsabilityCheck(std::int32_t) const override { return usable; }
    bool ShieldStateQuery() const override { return shieldActive; }
    TypeCode FormTypeCode(std::int32_t which) const override { return forms[which != 0 ? 1 : 0]; }
    std::int32_t DamageHandlerTier() const override { return damageTier; }
    void HandleDamage(DamageInfo& info) override {
        AbilityLog().push_back("damage " + name);
        if (onDamage) onDamage(info);
    }
    void NoticeAttacker(Agent*, Unit&) override { AbilityLog().push_back("notice " + name); }
    void OnCastBegan(OrderId id) override {
        AbilityLog().push_back("cast began " + name + " " + std::to_string(id - kFirstOrderId));
    }
    void OnUnitNotification(Agent* value) override { notifications.push_back(value); }
    std::int32_t AttackEffectTier() const override { return effectTier; }
    bool ApplyAttackEffect(Agent*, DamageInfo&) override {
        AbilityLog().push_back("effect " + name);
        return effectApplies;
    }
    std::int32_t LaunchTier() const override { return launchTier; }
    bool TakeOverLaunch(std::int32_t launch, Agent*, void*) override {
        AbilityLog().push_back("launch " + name + " " + std::to_string(launch));
        return takesLaunch;
    }

    void OnAttackDealt(Agent* target, DamageInfo&, Real amount) override {
        dealt.push_back({target, amount});
    }

    // Evasion answers only when asked of the attacked unit (0), not of an attacker (1).
    bool CheckA(std::uint32_t asked, std::uint32_t) override { return asked == 0 && evades; }
    bool CheckB(std::uint32_t asked, std::uint32_t) override { return asked == 0 && evadesSecond; }

    void DeliverOrder(OrderId id, Order& order) override {
        AbilityLog().push_back("deliver " + name + " " + std::to_string(id - kFirstOrderId));
        lastOrder = order.Handle();
        Unit* const unit = OwnerUnit(*this);
        if (unit == nullptr || taskCode == 0) return;
        if (!unit->HasListeners(taskCode)) unit->AddListener(taskCode, 0, this);
        if (!unit->HasListeners(kTaskAbortEvent)) unit->AddListener(kTaskAbortEvent, 0, this);
        CreateUnitTask(*unit, taskCode);
    }
    // Events it listens for: task events of the owner, or any other it was subscribed to.
    void DeliverEvent(platform::objects::Event& event) override {
        if (event.code == kTaskAbortEvent) {
            AbilityLog().push_back("abort " + name);
            return;
        }
        char code[16];
        std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(event.code));
        AbilityLog().push_back("event " + name + " " + code);
        Unit* const unit = OwnerUnit(*this);
        if (unit == nullptr || event.code != taskCode) return;
        if (repeats > 0) {
            --repeats;
            unit->unitFlags |= Unit::kFlagRunTopTaskAgain;
        }
        if (!waits) return;
        if (releases > 0) {
            --releases;
            return;
        }
        unit->unitFlags &= ~Unit::kFlagTopTaskMayFinish;
    }

    // The owner's waiting task finishes: the stack runs on (the next order's task waits again).
    void Release() {
        ++releases;
        if (Unit* const unit = OwnerUnit(*this)) RunUnitTasks(*unit);
    }

    std::string name = "a";
    TypeCode classCode = 0;  // poses as another class (a slot class) while set
    TypeCode dataCode = 0;
    OrderId orderId = 0;
    OrderCheckStatus answer = order_status::kNobody;
    OrderCheckStatus pointAnswer = order_status::kNobody;
    OrderCheckStatus targetAnswer = order_status::kNobody;
    std::int32_t priority = 0;
    std::uint32_t cost = kNoOrderCost;
    std::int32_t takesOver = 0;
    std::uint32_t offerCode = 0;
    std::int32_t offerAnswer = 0;
    bool tested = false;
    std::int32_t disable = 0;
    std::int32_t second = 0;
    std::int32_t paused = 0;
    // The values of the unit-wide notifications heard, in order.
    std::vector<Agent*> notifications;
    // What its unit's attacks dealt to whom, in order.
    std::vector<std::pair<Agent*, Real>> dealt;
    int added[2] = {0, 0};    // itself, another
    int removed[2] = {0, 0};  // itself, another
    EventCode taskCode = 0;
    bool waits = false;
    std::int32_t releases = 0;
    // Times the handler asks for its task once more (the unit's flag 0x2).
    std::int32_t repeats = 0;
    ObjectHandle lastOrder;
    std::uint32_t autoFlags = 0;
    bool runsOwn = false;
    OrderId ownOrder = 0;
    std::uint32_t sourceMask = 0;
    ObjectHandle held;
    TypeCode keptType = 0;
    // The damage pass it takes part in, and what it does to a hit in it.
    std::int32_t damageTier = 0;
    std::function<void(DamageInfo&)> onDamage;
    std::int32_t effectTier = 0;
    bool effectApplies = false;
    std::int32_t launchTier = 0;
    bool takesLaunch = false;
    bool evades = false;
    bool evadesSecond = false;
    // The answers of the area-effect shield questions.
    Real moveSpeedNow = 0;
    bool usable = true;
    bool shieldActive = false;
    TypeCode forms[2] = {0, 0};

  private:
    OrderCheckStatus Answer(OrderId id, OrderCheckStatus value) const {
        return orderId == 0 || id == orderId ? value : order_status::kNobody;
    }
};

using TestAbilityPool = ClassPool<TestAbility, 16>;

// Registers the test ability class below "abil" (the registry must hold the game's classes).
inline void RegisterTestAbilityClass() {
    RegisterPooledClass<TestAbility, 16>(CodeFromString("abil"));
}

// A new ability of the test class hung under the unit and added to its list.
inline TestAbility* GiveTestAbility(Unit& unit, const std::string& name) {
    Agent* const agent = CreateAgent(TestAbility::kTypeCode);
    auto* const ability = dynamic_cast<TestAbility*>(agent);
    if (ability == nullptr) return nullptr;
    ability->name = name;
    ability->SetOwnerUnit(&unit, nullptr);
    AddAbility(unit, *ability);
    return ability;
}

// Live agents of a class and the classes below it.
inline std::uint32_t LiveAgentsOf(TypeCode code) {
    std::uint32_t count = 0;
    ForEachAgentOfType(
        code,
        [](Agent*, void* user) {
            ++*static_cast<std::uint32_t*>(user);
            return 1;
        },
        &count, true);
    return count;
}

// The order ids of the unit's queue from the current one, as n of 0xD0000 + n.
inline std::vector<std::uint32_t> QueuedOrderIds(const Unit& unit) {
    std::vector<std::uint32_t> ids;
    ForEachQueuedOrder(unit, [&](const Order& order) { ids.push_back(order.orderId - kFirstOrderId); });
    return ids;
}

}  // namespace tessera::testing
