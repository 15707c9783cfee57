#pragma once
// The two buffs of the frost missiles: "Bfro" (below "BSPD") slows movement and attacks by the
// game's frost shares, "Bfre" (below "BSTN") holds its unit in place. Both tint their unit while
// they are on it (its first state counter).

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBfro : public AgentClass<BuffBfro, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bfro");
    static constexpr const char* kClassName = "Bfro";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    void OnBuffAttach() override;
    void RemoveBuff() override;
};

class BuffBfre : public AgentClass<BuffBfre, BuffBSTN> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bfre");
    static constexpr const char* kClassName = "Bfre";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 1};

    void OnBuffAttach() override;
    void RemoveBuff() override;
};

// The stop on the unit for the time, or the renewal of the one it carries; the source is the unit
// whose missile hit.
void AttachOrRenewFrostStop(Unit& unit, Real duration, Unit* source);

}  // namespace tessera
