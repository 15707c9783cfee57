#pragma once
// "AIco" (below "AAsm"): a targeted spell that gives its target to the caster's player at once.
// Units of the neutral relics above the level's limit and units carrying others are refused
// (TakeOverRefusal, which the other ownership spells share).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

// The race whose units are held to the level limit.
inline constexpr std::int32_t kLevelLimitedRace = 8;
// Refusals: a unit of that race above the limit; a unit that carries others in a plain hold.
inline constexpr std::int32_t kStatusLevelTooHigh = 48;
inline constexpr std::int32_t kStatusCarriesOthers = 145;

// 0 when a spell with the level limit may take the target, else the refusal.
std::int32_t TakeOverRefusal(const Unit& target, Real levelLimit);

class AbilityAIco : public AgentClass<AbilityAIco, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIco");
    static constexpr const char* kClassName = "AIco";
    static constexpr std::uint32_t kOrderId = 0xD012B;
    // A unit under this lock is an image: taking it ends it.
    static constexpr std::uint32_t kUnitFlagImage = 0x40000000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The level's dataA is the highest level taken of the limited race.
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
};

}  // namespace tessera
