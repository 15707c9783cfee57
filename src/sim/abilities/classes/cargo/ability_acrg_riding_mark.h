#pragma once
// "Acrg" (below the ability root): the mark of a unit riding in a transport; it names the carrier.
// Field block: the ability base, then the carrier's handle.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAcrg : public AgentClass<AbilityAcrg, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acrg");
    static constexpr const char* kClassName = "Acrg";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("carrier", self.carrier);
    }

    ObjectHandle HeldAgent() const override { return carrier.Handle(); }

    AgentHandleField carrier;
};

// What the units code asks of the carrying abilities (UnitAbilityHooks): a carried unit's mark
// made and removed, the carrier it names, and the players a hold's passengers are shared with.
void AddCarriedMark(Unit& unit, ObjectHandle carrier);
void RemoveCarriedMark(Unit& unit);
ObjectHandle CarrierOfMark(const Unit& unit);
std::uint32_t HoldPassengerShareMask(Agent& hold);

}  // namespace tessera
