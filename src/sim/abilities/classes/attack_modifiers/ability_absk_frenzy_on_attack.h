#pragma once
// "Absk" (below "AAsp"), with its buff "Bbsk" (below "BSPD"): each attack its owner starts rolls
// the growing chance of the attack multipliers (attack_chance.h); a success speeds the owner's
// attacks by the level's first value for the level's duration. While that buff runs no roll is
// made and the owner shows animation tag 14.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBbsk : public AgentClass<BuffBbsk, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bbsk");
    static constexpr const char* kClassName = "Bbsk";
    static constexpr AbilityAnswers<2> kAnswers = {1, 0};
};

class AbilityAbsk : public AgentClass<AbilityAbsk, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Absk");
    static constexpr const char* kClassName = "Absk";
    static constexpr std::uint32_t kRollStream = 3;
    static constexpr std::uint32_t kFrenzyAnimTag = 14;
    // Flag bit: the buff is running.
    static constexpr std::uint32_t kFlagBuffRunning = 0x8000;

    // The spell's load, then each level's chance (dataB) turned into its increment.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnUnitNotification(Agent* target) override { OnAttackStart(target); }
    // The buff ended: the tag comes off and the next attack rolls again.
    void OnAbilityRemoved(const Agent& ability) override;

    void OnAttackStart(Agent* target);

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("attemptCount", self.attemptCount);
    }

    // The attempt since the last success: 1 after a success.
    std::int32_t attemptCount = 0;
};

}  // namespace tessera
