#pragma once
// "BEme" (below "BBAR"): shows on a unit in the alternate form of its "AEme" how long the form
// lasts; the morph gives and takes it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBEme : public AgentClass<BuffBEme, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEme");
    static constexpr const char* kClassName = "BEme";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

}  // namespace tessera
