#pragma once
// "Arep" (below "AAat"): repair: a worker restores a damaged structure over time while its player
// pays for it piece by piece. The repair is a cast that never ends by itself: its effect starts a
// rise of the target's whole life over value 2 x the type's build time (at least 5 s), the
// payment timers take one gold or lumber at a time (value 1 x the type's cost in all), and a check
// each second keeps the worker in reach and the target damaged; the cast ends when the repair
// stops. The default order on a damaged structure of its player starts it. A worker that may take
// over constructions (value 3) takes up a site of its player's race-1 structure that nobody builds:
// it works the site on as a builder does, bringing value 3 x the type's cost to pay as it grows,
// and takes that back when it stops; at a site another builder works it joins as a helper and
// takes the site up once that builder leaves. Its field block has 62 items for the whole object.

#include <cstdint>

#include "base/real_math.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/handle_ref.h"
#include "object/linear_value_ref.h"
#include "object/timer.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityABnP;

class AbilityArep : public AgentClass<AbilityArep, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arep");
    static constexpr const char* kClassName = "Arep";
    static constexpr std::uint32_t kCastOrderId = 0xD0039;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD003A;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0038;
    static constexpr std::uint32_t kDefaultTargetOrder = 0xD0003;
    // Timer events: the check each second, the gold and the lumber payment.
    static constexpr std::uint32_t kEventCheck = 0xD01C1;
    static constexpr std::uint32_t kEventGold = 0xD01D0;
    static constexpr std::uint32_t kEventLumber = 0xD01D1;
    static constexpr Real kShortestRepair = 5.0f;
    static constexpr Real kCheckInterval = 1.0f;
    // Flag: the worker may take over constructions (value 3 is not 0).
    static constexpr std::uint32_t kFlagTakesOver = 0x400000;
    // Flag: the worker helps at a site another builder works.
    static constexpr std::uint32_t kFlagJoined = 0x800000;
    // Answers of the target check.
    static constexpr std::int32_t kStatusNotRepairable = 141;
    static constexpr std::int32_t kStatusUndamaged = 27;
    static constexpr std::int32_t kStatusConstruction = 46;
    static constexpr std::int32_t kStatusNotOwnSite = 97;
    static constexpr std::int32_t kStatusFrozenSite = 156;
    // The only race whose sites a repairer takes over.
    static constexpr std::int32_t kTakeOverRace = 1;
    static constexpr std::int32_t kStatusNoGold = 8;
    static constexpr std::int32_t kStatusNoLumber = 9;
    static constexpr std::int32_t kStatusSpellsLocked = 147;
    static constexpr std::int32_t kStatusUntargetable = 154;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }

    // The spell's load; the cast's last delay is the largest Real, so only a stop ends it.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The target rules of a repair (the answers above).
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The default order on a unit is checked as the repair and refused (170) whenever the repair
    // would be, or when the target's hold may take the worker in instead.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    std::int32_t OrderPriority(OrderId orderId) const override;
    // Starts the repair of the cast's target.
    void SpellEffect() override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnCastInterrupted() override;
    void AbilityCastEnded(bool reachedEnd) override;
    void OnRemoval() override;

    // The type's repair cost: its gold and lumber cost.
    static Real RepairGold(const Unit& target);
    static Real RepairLumber(const Unit& target);
    // Value 2 x the type's build time, at least kShortestRepair.
    Real RepairTime(const Unit& target) const;
    Unit* RepairTarget() const;
    bool IsRepairing() const { return thresholdRef.Get() != nullptr; }
    // Ends the repair: the timers, the life rise and, with endCast, the cast.
    void StopRepair(bool endCast = true);

    // AAat's state, then goldTimer to idleTimer, then thresholdRef as index and serial.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.goldTimer);
        v(self.lumberTimer);
        v(self.checkTimer);
        v(self.idleTimer);
        v(self.thresholdRef);
    }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("repairTarget", self.repairTarget);
        v("constructionTime", self.constructionTime);
        v("constructionGold", self.constructionGold);
        v("constructionLumber", self.constructionLumber);
    }

    // The unit being repaired.
    AgentHandleField repairTarget;
    // The build time, gold and lumber this worker handed to a construction it took over.
    RealMember constructionTime;
    RealMember constructionGold;
    RealMember constructionLumber;
    // The repeating payments (0xD01D0, 0xD01D1) and the check each second (0xD01C1); the fourth
    // timer is only ever cancelled.
    TimerMember goldTimer;
    TimerMember lumberTimer;
    TimerMember checkTimer;
    TimerMember idleTimer;
    platform::objects::RefPtr<ThresholdListenerRef> thresholdRef;

    // Whether the worker works a site it took over.
    bool IsWorkingSite() const { return RealAbs(constructionTime.Value()) >= kSiteEpsilon; }
    // Whether the worker helps at a site another builder works.
    bool IsJoined() const { return (flags & kFlagJoined) != 0; }

  private:
    static constexpr Real kSiteEpsilon = 0.001f;
    // The refusals of a construction as a target; 0 when the worker may take it over.
    std::int32_t CheckSiteTarget(const Unit& site) const;
    // The worker takes the site over: it brings its work and the share of the cost to pay.
    void TakeOverSite(Unit& site, AbilityABnP& construction);
    // The worker joins a site another builder works: it stands by it and pays nothing (the site
    // grows at its own rate and is paid through its builder), and when that builder leaves it,
    // it is sent at the site again and takes it over.
    void JoinSite(Unit& site);
    void Tick(bool payGold, bool payLumber);
};

}  // namespace tessera
