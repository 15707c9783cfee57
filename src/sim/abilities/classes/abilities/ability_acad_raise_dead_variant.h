#pragma once
// "ACad" (below "AUan"): a variant of the raise-dead spell "AUan" with its own choice of the dead
// units it raises.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_auan_raise_dead.h"

namespace tessera {

// The single order-id answer of each class below is its base order id.
class AbilityACad : public AgentClass<AbilityACad, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACad");
    static constexpr const char* kClassName = "ACad";
    static constexpr AbilityAnswers<5> kAnswers = {0x100001, 20, 0, 1, 0xD0116};

    std::uint32_t GetOrderId() const override { return kAnswers[4]; }
    // Raises the dead for the caster's player.
    std::int32_t RaiseForCaster() const override { return 1; }
    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }
};

}  // namespace tessera
