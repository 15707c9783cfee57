#pragma once
// "AAat" (below "AAms"): the base of targeted spells that their owner also casts on its own
// (autocast): while the spell is ready it scans the owner's surroundings at intervals, picks a
// target unit by a fixed score and queues its cast order on it. Its field block has 58 items for
// the whole object.
//
// The three order ids: the cast order N, N + 1 (the primary) turns autocast on and N + 2 (the
// second) turns it off.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/abilities/ability_aams_ready_watch_spell_base.h"

namespace tessera {

class Unit;

// What the search operations pass between them: the owner's point, the best distance so far and
// the preference distance (both squared grid units).
struct AutocastSearchFrame {
    Real x = 0;
    Real y = 0;
    Real bestDistance = 0;
    Real preference = 0;
};

class AbilityAAat : public AgentClass<AbilityAAat, AbilityAAms> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AAat");
    static constexpr const char* kClassName = "AAat";
    static constexpr std::uint32_t kTargetKinds = 0x2000008;
    // The one order this base ranks, and its rank.
    static constexpr std::uint32_t kRankedOrderId = 0xD0003;
    static constexpr std::int32_t kRankedOrderRank = 10;
    // The per-level value slot the base answers.
    static constexpr std::int32_t kLevelSlot = 8;

    // The scan timer's event, and the owner's task events that resume and suspend scanning.
    static constexpr std::uint32_t kEventScan = 0xD01C2;
    static constexpr std::uint32_t kEventResumeScan = 0xD0148;
    static constexpr std::uint32_t kEventSuspendScan = 0xD014C;
    // Flag bits: scanning suspended, and the current cast order was issued by autocast.
    static constexpr std::uint32_t kFlagScanSuspended = 0x100000;
    static constexpr std::uint32_t kFlagAutocastOrder = 0x200000;
    // The owner's timed state, under which it casts nothing by itself.
    static constexpr std::uint32_t kOwnerFlagTimedState = 0x1000000;
    // A unit controlled by the computer searches at least this far.
    static constexpr Real kComputerSearchRadius = 600.0f;
    static constexpr std::uint32_t kOwnerFlagComputerControlled = 0x4;
    // Option 5 of the search (units refusing orders are offered) is added for this target bit.
    static constexpr std::uint32_t kTargetFlagRefusingUnits = 0x2000000;

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t GetOrderRank(std::uint32_t orderId) const override {
        return orderId == kRankedOrderId ? kRankedOrderRank : 0;
    }
    std::int32_t QueryAttackA() const override { return 1; }
    std::int32_t QueryAttackB() const override { return 1; }
    std::int32_t QueryAttackC() const override { return 1; }
    std::int32_t QueryAttackState() const override { return 0; }
    // The negations of the attack-state query: 1 while it answers 0.
    std::int32_t NegatedStateA() const override { return QueryAttackState() == 0 ? 1 : 0; }
    std::int32_t NegatedStateB() const override { return QueryAttackState() == 0 ? 1 : 0; }
    // The current level's value of castRange (slot 8).
    Real GetLevelSlot8() const { return LevelValue(kLevelSlot); }

    // --- Autocast. ---
    // Clears the suspension; while ready, the next scan comes after the scan interval.
    virtual void AutocastResume();
    // Suspends scanning and stops the timer.
    virtual void AutocastSuspend();
    // The owner type's search range (at least kComputerSearchRadius for a computer's unit); the
    // cast range instead for an owner that cannot move and whose cast range is the smaller.
    virtual Real GetAutocastSearchRadius() const;
    virtual Real GetAutocastPreferredRange() const { return LevelValue(kLevelSlot); }
    virtual Unit* PickAutocastTarget();
    virtual Unit* EvaluateAutocastCandidate(Unit& unit, Unit* best, AutocastSearchFrame& frame);
    virtual bool IsAutocastTargetAcceptable(Unit& /*unit*/) { return true; }
    // Candidate a at distance da against the best b at db (squared grid units); p the preference
    // distance.
    virtual Unit* ChooseAutocastTarget(Unit& a, Real da, Unit& b, Real db, Real p) const;
    // True: meant for friendly units (the owner itself may be picked).
    virtual bool AutocastIsBeneficial() const { return false; }
    virtual bool AutocastIsHarmful() const { return !AutocastIsBeneficial(); }
    virtual bool AutocastPrefersNearest() const { return !AutocastIsBeneficial(); }
    virtual Real GetAutocastIdleDelay() const { return 3.0f; }
    virtual Real GetAutocastScanInterval() const { return 1.0f; }
    // Whether an attack lets the spell go for the unit: the attacked one (role 0) by a beneficial
    // spell, the attacker (role 1) by a harmful one, of a player the owner may treat so.
    virtual bool MayReactToAttack(Unit& unit, std::int32_t role);
    // One scan: a target when the spell may cast now, the order queued on it, and the timer
    // restarted (the idle delay, or at least the scan interval after an order).
    void RunAutocastScan();
    // The unit carries no caster-effect record of this ability's code for the owner's player.
    bool IsFreeAutocastTarget(const Unit& unit) const;
    bool ScanSuspended() const { return (flags & kFlagScanSuspended) != 0; }

    // The two switching orders are immediate: they answer the family's switch state alone.
    // The cast order without a target: the cast status, and then "target needed" (169).
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    // Run beside the unit's orders, a switching order reaches the ability only so.
    void DeliverOrder(OrderId orderId, Order& order) override;

    void OnBecameReady() override;
    void OnBecameUnready() override;
    // The primary turns autocast on, the second turns it off.
    void OnOrder(platform::objects::Event& event) override;
    void OnSecondOrder(platform::objects::Event& event) override;
    void OnEnabled() override;
    void OnDisabled() override;
    // A cast its autocast ordered never repeats: its follow-up is dropped with the mark.
    void AbilityEndTargetedCast() override;
    // No follow-up for a cast of the autocast once the spell is no longer ready.
    bool AbilityCastAgain() override;
    // An attack near the owner (a friend's call for help) is cast on at once, without waiting
    // for the next scan; attacks between allies and those naming the owner are ignored.
    void NoticeAttacker(Agent* source, Unit& attacked) override;
    void DeliverEvent(platform::objects::Event& event) override;

    // AAsp's state, then autocastTimer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.autocastTimer);
    }

    // The next scan; not repeating, event kEventScan to the ability itself.
    TimerMember autocastTimer;

  protected:
    // Orders the owner to use the spell on the unit at once: here its cast order, run first.
    virtual void OrderCastOnUnitNow(Unit& target);

  private:
    // The scan's and the attack reaction's use of OrderCastOnUnitNow, marked as the autocast's.
    void QueueAutocastOn(Unit& target);
    // Refusals shared by the scan's candidates: the relation, the target rules and allies the
    // owner may not help.
    bool PassesAutocastChecks(Unit& owner, Unit& unit);
};

}  // namespace tessera
