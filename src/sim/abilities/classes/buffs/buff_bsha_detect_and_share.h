#pragma once
// "Bsha" (below "Bdet"): a detection buff that also shares its unit with one player while it lasts.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBsha : public AgentClass<BuffBsha, BuffBdet> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bsha");
    static constexpr const char* kClassName = "Bsha";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};

    // On the unit for the time: the unit is detected by the player and shared with it until the
    // buff goes.
    void DetectAndShareAttach(Unit& unit, std::int32_t player, Real time);
    // Takes back exactly what the attach gave: a buff attached some other way gives back nothing.
    void OnBuffRemove() override;

    // The buff's state, then whether it counts for its player.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.counting);
    }

    // 1 while the unit's detection and share records hold a count of this buff.
    std::uint32_t counting = 0;
};

}  // namespace tessera
