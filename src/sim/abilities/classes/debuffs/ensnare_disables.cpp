/*
 * Switches a held unit's listed abilities off and on, and locks its flying height for the length
 * of the hold. The two parts share no state, and nothing here remembers that a hold began. The
 * caller therefore pairs each start with one end and gives the height the same rate both times.
 */
#include "sim/abilities/classes/debuffs/ensnare_disables.h"

#include <array>

#include "base/type_code.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_flying_height.h"

namespace tessera {

namespace {

constexpr std::array<TypeCode, 22> kHeldAbilities = {
    CodeFromString("AHbu"), CodeFromString("AObu"), CodeFromString("AEbu"), CodeFromString("AUbu"),
    CodeFromString("Ahar"), CodeFromString("Aaha"), CodeFromString("Awha"), CodeFromString("Ahrl"),
    CodeFromString("Arep"), CodeFromString("Auns"), CodeFromString("Alam"), CodeFromString("Amil"),
    CodeFromString("Amel"), CodeFromString("Amed"), CodeFromString("Aloa"), CodeFromString("Adro"),
    CodeFromString("Abrf"), CodeFromString("AEme"), CodeFromString("Arav"), CodeFromString("Astn"),
    CodeFromString("Asla"), CodeFromString("ACsp")};
// The repair is found with the classes below it as well.
constexpr TypeCode kRepair = CodeFromString("Arep");

}  // namespace

// The switch is passed on inverted, as the helper is told whether to disable. Since disables are
// counted, two calls with false need two with true.
void SetEnsnareDisables(Unit& unit, const bool enable) {
    for (const TypeCode code : kHeldAbilities)
        ChangeOneAbilityDisable(unit, {.code = code, .orDerived = code == kRepair}, false, !enable);
}

void BeginGroundHold(Unit& unit, const Real rate) {
    if (rate > kRealZero) LockUnitFlyHeight(unit, rate);
}

// A hold begun with rate 0 took no lock, so a rate above 0 here would release one that was never
// taken.
void EndGroundHold(Unit& unit, const Real rate) {
    if (rate > kRealZero) UnlockUnitFlyHeight(unit, rate);
}

}  // namespace tessera
