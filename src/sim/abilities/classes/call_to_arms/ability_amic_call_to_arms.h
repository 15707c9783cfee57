#pragma once
// "Amic" (below "Acal"): the building's call to arms: its first order sends its player's workers
// around it to a calling building, where they take their armed form for a time (buff "Bmil"); its
// second order sends the armed ones back to turn into workers again. Its field block has 42 items
// for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"
#include "sim/abilities/classes/call_to_arms/ability_acal_two_order_base.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Order;

class AbilityAmic : public AgentClass<AbilityAmic, AbilityAcal> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amic");
    static constexpr const char* kClassName = "Amic";

    // Refusals of the call with no worker to call, and of the release with nobody to turn back.
    static constexpr std::int32_t kStatusNoWorkerToCall = 160;
    static constexpr std::int32_t kStatusNoWorkerToRelease = 161;

    std::uint32_t GetOrderId() const override { return 0xD0072; }
    std::uint32_t GetSecondOrderId() const override { return 0xD0073; }

    // The call answers kStatusNoWorkerToCall when no worker would come, the release
    // kStatusNoWorkerToRelease when nobody is armed; other orders are refused.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    bool UsesOrder(OrderId orderId) const override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Whether a worker of the building's player answers: for a call, one in its worker form within
    // the building's area; for a release, one in its armed form, or one still on its way to a
    // calling building. Unless dryRun, each one found is sent (the call's to this building when a
    // straight line reaches it, else to the nearest that one reaches; the release's armed ones to
    // the nearest) or, on its way, goes back to gathering.
    bool CallWorkers(bool dryRun, bool call) const;
    bool AnyWorkerAnswers(bool call) const { return CallWorkers(true, call); }

    // GameAgent's state, then timer's own record.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    TimerMember timer;
};

}  // namespace tessera
