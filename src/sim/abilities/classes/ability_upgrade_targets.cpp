#include "sim/abilities/classes/ability_upgrade_targets.h"

#include "base/shared_constants.h"
#include "sim/abilities/classes/abilities/ability_amov.h"
#include "sim/units/upgrades/upgrade_targets.h"

namespace tessera {
namespace {

AbilityAmov* AsMoveAbility(Agent& agent) {
    return IsA(agent.GetTypeCode(), AbilityAmov::kTypeCode) ? static_cast<AbilityAmov*>(&agent) : nullptr;
}

class AbilityUpgradeTargets final : public UpgradeTargetValues {
  public:
    Real GetMoveSpeedBase(Agent& move) override {
        const AbilityAmov* const ability = AsMoveAbility(move);
        return ability != nullptr ? ability->baseSpeed.Value() : kRealZero;
    }
    void AddMoveSpeedBase(Agent& move, const Real delta) override {
        if (AbilityAmov* const ability = AsMoveAbility(move)) ability->AddMoveSpeedBase(delta);
    }
};

}  // namespace

UpgradeTargetValues& GetAbilityUpgradeTargets() {
    static AbilityUpgradeTargets targets;
    return targets;
}

}  // namespace tessera
