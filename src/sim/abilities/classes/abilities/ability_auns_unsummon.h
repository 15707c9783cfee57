#pragma once
// "Auns" (below "AAsm"): unsummon: cast on a finished building of the race that can be unsummoned,
// which then loses life each second under the buff "Buns" while its player gets a share of its
// cost back.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class Unit;

class AbilityAuns : public AgentClass<AbilityAuns, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Auns");
    static constexpr const char* kClassName = "Auns";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00F2};
    static constexpr std::uint32_t kOrderId = 0xD00F2;
    // The race whose buildings may be unsummoned.
    static constexpr std::int32_t kUnsummonedRace = 3;
    // Refusals: a building still going up, one already unsummoned, one of another race.
    static constexpr std::int32_t kStatusUnfinished = 46;
    static constexpr std::int32_t kStatusAlreadyUnsummoned = 146;
    static constexpr std::int32_t kStatusWrongRace = 45;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // 0 when the unit may be unsummoned, else the refusal.
    static std::int32_t CheckUnsummonTarget(const Unit& unit);
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
};

}  // namespace tessera
