#pragma once
// "Bcri" (below "BSPD").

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
    void SaveState(platform::objects::MemoryStream& stream) override;
    // critWords with the counted-array load: a count above 2 fails the stream.
    void LoadState(platform::objects::MemoryStream& stream) override;

    RealMember critValue;
    CountedArray<std::uint32_t, 2> critWords;
    TimerMember critTimer;
};

}  // namespace tessera
