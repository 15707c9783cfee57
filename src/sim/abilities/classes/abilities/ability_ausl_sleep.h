#pragma once
// "AUsl" (below "AAsm"): puts a target unit to sleep (buff "BUsl", which ends early when the unit
// is damaged) for the sleep's time (a hero's own), with a short stun ("BUst") under which no hit
// wakes it, so that the hit that comes with the cast does not wake it at once. A unit already
// asleep sleeps anew.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class Unit;

class AbilityAUsl : public AgentClass<AbilityAUsl, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUsl");
    static constexpr const char* kClassName = "AUsl";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0103};
    static constexpr std::uint32_t kOrderId = 0xD0103;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
    // The sleep and its short stun on the unit; nothing on a unit that takes no orders.
    void SleepUnit(Unit& target);
};

}  // namespace tessera
