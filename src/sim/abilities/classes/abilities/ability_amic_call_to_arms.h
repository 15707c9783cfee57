#pragma once
// "Amic" (below "Acal"): the building's call to arms: its first order turns its player's workers
// around it into their armed form for a time (buff "Bmil"), its second order turns them back. Its
// field block has 42 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_acal_two_order_base.h"

namespace tessera {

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
    // Whether a worker of the building's player answers: for a call, one in its worker form within
    // the building's area; for a release, one in its armed form.
    bool AnyWorkerAnswers(bool call) const;

    // GameAgent's state, then timer's own record.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timer);
    }

    TimerMember timer;
};

}  // namespace tessera
