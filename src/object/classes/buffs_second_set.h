#pragma once
// Buff classes of the second set whose base is the buff root ("buff"). What they do to the unit
// they are attached to belongs to the ability framework; here are their members, field blocks,
// states and the answers of their own small operations (kAnswers, in definition order).

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/ability_interface.h"
#include "object/classes/buff_base.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"

namespace tessera {

class BuffBHds : public AgentClass<BuffBHds, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHds");
    static constexpr const char* kClassName = "BHds";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

class BuffBcyc : public AgentClass<BuffBcyc, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bcyc");
    static constexpr const char* kClassName = "Bcyc";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    using EffectRef = TypedRef<EffectObject::kTypeCode>;

    // The buff's state, both effects (each its link index and serial, or -1, -1), then
    // cycloneTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // An effect whose stored handle names no effect object comes back empty.
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("cycloneHandle", self.cycloneHandle);
        v("cycloneValueA", self.cycloneValueA);
        v("cycloneValueB", self.cycloneValueB);
        v("cycloneValueC", self.cycloneValueC);
    }

    AgentHandleField cycloneHandle;
    RealMember cycloneValueA;
    RealMember cycloneValueB;
    RealMember cycloneValueC;
    EffectRef effectA;
    EffectRef effectB;
    TimerMember cycloneTimer;
};

}  // namespace tessera
