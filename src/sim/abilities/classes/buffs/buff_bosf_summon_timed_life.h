#pragma once
// "BOsf" (below "BTLF"): the timed life of a unit that "AOsf" summoned. It keeps the summoning
// spell; when the time runs out the spell's effect shows on the ground where the unit stands and
// the unit leaves the game (one already dead, or carried, leaves as it is).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Ability;
class Unit;

class BuffBOsf : public AgentClass<BuffBOsf, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BOsf");
    static constexpr const char* kClassName = "BOsf";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // A unit inside a transport.
    static constexpr std::uint32_t kUnitFlagCarried = 0x10;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("spiritHandle", self.spiritHandle);
    }

    // On the unit for the time, its computer player told; the spell is kept (none when missing).
    void SummonApply(Unit& unit, Real time, Ability* spell);
    // The expiry ends the unit as it ends the buff.
    void DeliverEvent(platform::objects::Event& event) override;

    AgentHandleField spiritHandle;
};

}  // namespace tessera
