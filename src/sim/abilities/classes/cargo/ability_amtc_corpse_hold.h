#pragma once
// "Amtc" (below "Acar"): a hold that carries the fallen. Every unit but a hero taken in goes on
// with the last steps of its decay (the second stage, then the corpse's removal), so that what
// rides inside rots away as it would on the ground. It is the one hold that takes the dead.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"

namespace tessera {

class Unit;

class AbilityAmtc : public AgentClass<AbilityAmtc, AbilityAcar> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amtc");
    static constexpr const char* kClassName = "Amtc";

    std::int32_t HoldClass() const override { return kHoldClassFallen; }
    // The owner's tasks cut short: the owner's "Amel" drops the lift it was on its way to first,
    // then the hold calls its unload off.
    void DeliverEvent(platform::objects::Event& event) override;

  protected:
    void OnPassengerLoaded(Unit& passenger) override;
};

}  // namespace tessera
