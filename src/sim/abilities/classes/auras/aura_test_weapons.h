#pragma once
// The weapons of the aura tests' units: weapon 0 a melee weapon of 4 damage on average (one die of
// one side plus 3), weapon 1 a missile weapon of 10 (plus 9), each only when asked for.

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera::testing {

inline AttackAbility& GiveAuraTestWeapons(Unit& unit, const bool melee = true, const bool missile = true) {
    AttackWeaponBlocks weapons{};
    for (std::int32_t w = 0; w < 2; ++w) {
        if (!(w == 0 ? melee : missile)) continue;
        weapons[w].enabled = 1;
        weapons[w].targetFlagsA = ParseFlagWords("ground");
        weapons[w].acquisitionRange = 500;
        weapons[w].weaponRange = w == 0 ? 100 : 500;
        weapons[w].damageDice = 1;
        weapons[w].damageSides = 1;
        weapons[w].damageBase = w == 0 ? 3 : 9;
        weapons[w].weaponKind = w == 0 ? 1 : 2;
    }
    auto* const attack = static_cast<AttackAbility*>(CreateAgent(AttackAbility::kTypeCode));
    attack->AttackAttach(unit, weapons);
    AddAbility(unit, *attack);
    SetToLiveAgent(unit.attackAbility, attack);
    return *attack;
}

}  // namespace tessera::testing
