#pragma once
// "Buns" (below "BlDT"): the buff of unsummon "Auns": its building loses life each second until it
// is gone, its regeneration and its abilities stop, and its player is paid back, one gold or
// lumber at a time, the refund factor's share of the building's cost as its life drains. A change
// of hands to the neutral or the hostile side takes the buff away.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBuns : public AgentClass<BuffBuns, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Buns");
    static constexpr const char* kClassName = "Buns";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 0x400000};
    // The player slots whose taking the building ends the unsummoning.
    static constexpr std::int32_t kNeutralSlot = 13;
    static constexpr std::int32_t kHostileSlot = 15;

    // Attached to the building, losing rate life a second from the source, refunding the factor.
    void UnsummonAttach(Unit& building, Unit* source, Real refundFactor, Real rate);
    // One tick, then the share of the cost the life it took stands for.
    void Tick() override;
    void RemoveBuff() override;
    void DeliverEvent(platform::objects::Event& event) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("refundFactor", self.refundFactor);
        v("goldOwed", self.goldOwed);
        v("lumberOwed", self.lumberOwed);
    }

    RealMember refundFactor;
    RealMember goldOwed;
    RealMember lumberOwed;

  private:
    void Refund(Unit& building, Real lifeLost);
};

}  // namespace tessera
