#pragma once
// "Aroa" (below "AAsp"): a roar: every unit around the caster (the area radius of its level) that
// the ability may target and that can attack gets the damage buff "Broa" (the first level value
// its share of the weapons' damage) for the level's duration; a unit that has one already only
// has its time renewed. A unit whose abilities take the cast's order is left alone.

#include <cstdint>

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

class Unit;

class AbilityAroa : public AgentClass<AbilityAroa, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aroa");
    static constexpr const char* kClassName = "Aroa";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00C4, 0x100001};
    // The roar is cast under its own order, with no target.
    static constexpr std::uint32_t kRoarOrderId = kAnswers[0];

    std::uint32_t GetOrderId() const override { return kRoarOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }

    void SpellEffect() override;
    // The buff on the unit, or its renewal; nothing for a unit that cannot attack or whose
    // abilities take the cast.
    void RoarAt(Unit& unit);
};

}  // namespace tessera
