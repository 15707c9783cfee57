#pragma once
// "Adta" (below "AAsm") and its variant "AOfs": a spell cast on a point that lets the caster's
// player detect every unit within the level's area of it for the level's duration.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/reveal/point_reveal_spell.h"

namespace tessera {

class AbilityAdta : public PointRevealSpell<AbilityAdta> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Adta");
    static constexpr const char* kClassName = "Adta";
    static constexpr std::uint32_t kOrderId = 0xD002F;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    Real RevealRadius() const { return LevelValue(7); }
};

class AbilityAOfs : public AgentClass<AbilityAOfs, AbilityAdta> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOfs");
    static constexpr const char* kClassName = "AOfs";
    static constexpr std::uint32_t kOrderId = 0xD009A;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
