#pragma once
// "AHRa" (below "AAat"): the base of automatically cast attack modifiers: in place of a cast on a
// unit the owner attacks it once, and an automatic use only pays the cost and starts the cooldown.
// Its field block has 58 items for the whole object.
//
// TryAutoCastOn is the use on a candidate: a test (test true) answers whether it could be used
// and spends nothing, whether automatic casting is on or not.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityAHRa : public AgentClass<AbilityAHRa, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHRa");
    static constexpr const char* kClassName = "AHRa";
    static constexpr AbilityAnswers<5> kAnswers = {2, 1, 0, 0, 0};
    // The ability is used for a computer-controlled owner.
    static constexpr std::uint32_t kFlagComputerUse = 0x2;

    // 1 when the ability was (with test: could be) used on the target: usable, the cost check
    // passed, switched to automatic use (unless a test), the target allowed and castable, the
    // spell castable now and the owner's mana at least the level's cost. Then, unless a test, the
    // cost is spent (nothing under kSettingNoEnergyCost) and the level's cooldown, when above 0,
    // starts. Every refusal answers 0 and changes nothing.
    std::int32_t TryAutoCastOn(Unit* target, bool test);

    // The spell base's load without the owner type's two cast delays: the modifier rides on the
    // owner's attack and never holds it in a cast.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The scan offers the units the modifier could be used on now (a test use).
    bool IsAutocastTargetAcceptable(Unit& unit) override { return TryAutoCastOn(&unit, true) == 1; }

  protected:
    // The owner attacks the unit once, behind what it is doing; its shots then take the modifier.
    // Nothing is added while such an attack on the unit already waits in the owner's orders, so
    // that repeated scans of a busy owner do not pile them up.
    void OrderCastOnUnitNow(Unit& target) override;
};

}  // namespace tessera
