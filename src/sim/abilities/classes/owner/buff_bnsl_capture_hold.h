#pragma once
// "BNsl" (below "buff"): the hold of "ANsl": its unit is out of play while it lasts, faded out,
// and at its end comes back to the capturer's player.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;

class BuffBNsl : public AgentClass<BuffBNsl, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BNsl");
    static constexpr const char* kClassName = "BNsl";
    // The player a unit goes to when its capturer is gone.
    static constexpr std::int32_t kOwnerlessPlayer = 13;

    // The caster kept as the capturer, the buff on the target for the time, the target hidden
    // and a fade-out effect over the time.
    void BNslAttach(Unit& target, Real time, const Unit* caster);
    // The unit is shown again and, unless it refuses orders, goes to the capturer's player (13
    // when the capturer is gone) and starts afresh.
    void OnBuffRemove() override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("capturer", self.capturer);
    }

    AgentHandleField capturer;
};

}  // namespace tessera
