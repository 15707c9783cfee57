/*
 * Turns two game constants into the rate changes of a slow and leaves it to BuffBSPD to put the
 * buff on or renew it.
 */
#include "sim/abilities/classes/debuffs/frost_slow.h"

#include "base/game_constants.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

namespace {

// The frost slow's shares of movement and attack rate (game constants).
constexpr const char* kFrostSection = "Misc";
constexpr const char* kFrostMoveKey = "FrostMoveSpeedDecrease";
constexpr const char* kFrostRateKey = "FrostAttackSpeedDecrease";

}  // namespace

void AttachOrRenewFrostSlow(Unit& unit, const Real duration, const bool locked) {
    // The constants are decreases, so a share of 0.25 would reach the buff as -0.25.
    const Real move = locked ? kRealZero : -GetGameConstReal(kFrostSection, kFrostMoveKey);
    const Real rate = locked ? kRealZero : -GetGameConstReal(kFrostSection, kFrostRateKey);
    BuffBSPD::AttachOrRenew(unit, kFrostSlowBuff, duration, move, rate);
}

}  // namespace tessera
