// The defaults of the upgrade target values, until the ability classes install theirs: no
// weapon is selected, nothing changes and the move speed reads zero.

#include "sim/units/upgrades/upgrade_targets.h"

#include "base/shared_constants.h"

namespace tessera {

std::uint32_t UpgradeTargetValues::AttackWeaponFlags(Agent& /*attack*/, std::int32_t /*a*/,
                                                     std::int32_t /*b*/, std::int32_t /*c*/,
                                                     std::int32_t /*d*/) {
    return 0;
}

void UpgradeTargetValues::AddAttackDamageBonus(Agent& /*attack*/, std::int32_t /*amount*/,
                                               std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::AddAttackLineFalloff(Agent& /*attack*/, Real /*amount*/,
                                               std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::AddAttackDice(Agent& /*attack*/, std::int32_t /*amount*/,
                                        std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::AddAttackRange(Agent& /*attack*/, Real /*amount*/, std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::AttackAddRateDelta(Agent& /*attack*/, Real /*amount*/) {}

void UpgradeTargetValues::AddAttackLineDistance(Agent& /*attack*/, Real /*amount*/,
                                                std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::AddAttackLineRadius(Agent& /*attack*/, Real /*amount*/, std::uint32_t /*weapons*/) {
}

void UpgradeTargetValues::AddAttackTargetCount(Agent& /*attack*/, std::int32_t /*amount*/,
                                               std::uint32_t /*weapons*/) {}

void UpgradeTargetValues::SetAttackWeaponsEnabled(Agent& /*attack*/, std::uint32_t /*weapons*/,
                                                  bool /*enable*/) {}

Real UpgradeTargetValues::GetMoveSpeedShareBase(Agent& /*move*/) {
    return kRealZero;
}

void UpgradeTargetValues::AddMoveSpeedBase(Agent& /*move*/, Real /*delta*/) {}

void UpgradeTargetValues::AddAuraBonusValue(Agent& /*aura*/, Real /*amount*/) {}

void UpgradeTargetValues::AddMineLinkValue(Agent& /*mineLink*/, std::int32_t /*amount*/) {}

void UpgradeTargetValues::AddLumberCapacity(Agent& /*harvest*/, std::int32_t /*amount*/) {}

void UpgradeTargetValues::AddGoldCapacity(Agent& /*harvest*/, std::int32_t /*amount*/) {}

void UpgradeTargetValues::AddExtraDuration(Agent& /*ability*/, Real /*amount*/) {}

void UpgradeTargetValues::SetRootedWeaponMask(Agent& /*root*/, std::int32_t /*weapons*/) {}

void UpgradeTargetValues::SetUprootedWeaponMask(Agent& /*root*/, std::int32_t /*weapons*/) {}

void UpgradeTargetValues::AddThornsValue(Agent& /*thorns*/, Real /*amount*/) {}

}  // namespace tessera
