#pragma once
// "BUan" (below "BTLF"): the timed life of a unit that a raise-dead spell brought back. While it
// lasts only the unit's attack, move, night-hiding and two passive abilities stay usable; when it
// ends the unit dies again, marked so that it is never raised a second time.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBUan : public AgentClass<BuffBUan, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUan");
    static constexpr const char* kClassName = "BUan";
    static constexpr AbilityAnswers<1> kAnswers = {1};
    // Bits of the unit's extra flag word that mark it raised.
    static constexpr std::uint32_t kExtraFlagsRaised = 0x2 | 0x4;

    // Timed for the life; every other ability of the unit is disabled and hidden once.
    void AttachRaised(Unit& unit, Real life);
    // The ground effect (unless the unit is out of the world), the raised-before mark, and the
    // unit's death.
    void OnBuffRemove() override;
};

}  // namespace tessera
