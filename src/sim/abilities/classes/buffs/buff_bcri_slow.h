#pragma once
// "Bcri" (below "BSPD"): the slowing buff of "Acri": it lowers its unit's movement and attack rates
// and takes a fraction of each weapon's base damage off.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBcri : public AgentClass<BuffBcri, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcri");
    static constexpr const char* kClassName = "Bcri";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // The buff's state, critValue, critWords (count, then that many words), critTimer's record.
    // critWords with the counted-array load: a count above 2 fails the stream.
    using StateBase = Buff;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.critValue);
        v(self.critWords);
        v(self.critTimer);
    }

    RealMember critValue;
    CountedArray<std::uint32_t, 2> critWords;
    TimerMember critTimer;
};

}  // namespace tessera
