#pragma once
// "Ahwd" (below "AAsm"): places a healing ward (a unit of type "ohwd") that lives for a time under
// the buff "Bhwd".

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAhwd : public AgentClass<AbilityAhwd, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahwd");
    static constexpr const char* kClassName = "Ahwd";
    static constexpr AbilityAnswers<2> kAnswers = {0x1100004, 0xD008D};
    // The ability whose data row the ward's value comes from, and its per-level column names.
    static constexpr TypeCode kDataAbilityCode = CodeFromString("Aoar");
    static constexpr std::array<const char*, 3> kValueColumns = {"DataA1", "DataA2", "DataA3"};

    // The "Aoar" row's value in the level-1 column.
    Real GetWardValue() const;

    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.wardTimer);
    }

    TimerMember wardTimer;
};

}  // namespace tessera
