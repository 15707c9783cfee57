#pragma once
// The players' upgrades: finding a player's record of an upgrade code, researching the next
// level, granting every upgrade at once, and giving a unit the effects of its owner's upgrades
// (unit creation applies them; a change of unit type or of owner takes them off before and
// applies them again after), and handing a unit's upgrade levels to its new owner.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class PlayerUpgrade;
class Unit;

// The first live "+Wup" agent (in handle order) of the code and player, or null.
PlayerUpgrade* FindPlayerUpgrades(TypeCode code, std::int32_t player);
// The level of the player's record for the code; 0 when the player has none.
std::int32_t GetPlayerUpgradeLevel(TypeCode code, std::int32_t player);
// Raises the player's level of the upgrade, making the record on first research: 1 when the level
// rose, 0 when it was at its maximum (or no record could be made).
std::int32_t ResearchUpgrade(TypeCode code, std::int32_t player);
// Researches one level of every upgrade of the table that can be granted, from the last row to
// the first, and counts each new level with the player.
void GrantAllUpgrades(std::int32_t player);
// Every record of the unit's owner, race and category bits gives the unit its effects from level
// 0 to the record's level; the removal takes them back from the level to 0.
void ApplyUpgradesToUnit(Unit& unit);
void RemoveUpgradesFromUnit(Unit& unit);
// The new owner gains, one level at a time and as far as each upgrade allows, the levels of the
// unit type's upgrades that the old owner has counted and it lacks.
void TransferUpgradeLevels(std::int32_t oldOwner, std::int32_t newOwner, TypeCode unitType);
// The value of the slot's (0 to 3) effect of the player's record at the level; zero without a
// record or a live effect.
Real GetUpgradeEffectValue(TypeCode code, std::int32_t player, std::int32_t level, std::int32_t slot);

}  // namespace tessera
