#pragma once
// "AIta" (below "AAsm"): an item's spell cast on a point that lets its carrier's player detect
// every unit within the level's first value of it for the level's duration.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/reveal/point_reveal_spell.h"

namespace tessera {

class AbilityAIta : public PointRevealSpell<AbilityAIta> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIta");
    static constexpr const char* kClassName = "AIta";
    static constexpr std::uint32_t kOrderId = 0xD012E;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    Real RevealRadius() const { return LevelValue(1); }
};

}  // namespace tessera
