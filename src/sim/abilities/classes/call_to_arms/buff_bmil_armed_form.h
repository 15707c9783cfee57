#pragma once
// "Bmil" (below "BBAR"): the armed-form buff of the call to arms. While a worker carries it, it
// stands in its armed form (its "Amil" named by sourceAbility); as it ends the worker turns back,
// and goes back to gathering when it was sent to a calling building, else stops. Its field block
// has 46 items for the whole object.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class AbilityAmil;
class Unit;

class BuffBmil : public AgentClass<BuffBmil, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bmil");
    static constexpr const char* kClassName = "Bmil";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    // Attached for the duration; the worker's "Amil" turns it into its armed form. The buff is
    // added to the unit after this, so it is let through the unit-wide disable the form raises.
    void ArmedFormStart(Unit& unit, Real duration, AbilityAmil& source);
    void RemoveBuff() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sourceAbility", self.sourceAbility);
    }

    AgentHandleField sourceAbility;
};

}  // namespace tessera
