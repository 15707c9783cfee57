#pragma once
// "AInP" (below "ABbs"): the base of the abilities a structure carries while it is being built.
// The structure itself is the thing under construction: the job clock counts its build time down
// at the game's build rate, and when it runs out the structure is finished (counted as finished,
// its supply provided to its player) and the ability leaves it.

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_abbs.h"

namespace tessera {

class Unit;

class AbilityAInP : public AgentClass<AbilityAInP, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInP");
    static constexpr const char* kClassName = "AInP";

    // Attaches the ability to the unit (marked as under construction) and starts the countdown
    // of the build time (seconds at a build rate of 1).
    virtual void BeginConstruction(Unit& unit, Real buildTime);
    // The countdown ran out: the structure is finished and the ability removed.
    virtual void CompleteConstruction();
    void DeliverEvent(platform::objects::Event& event) override;
    // The owner's remaining build time at the current build rate (0 without a countdown).
    Real RemainingBuildTime() const;
};

}  // namespace tessera
