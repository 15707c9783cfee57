/*
 * Keeps the per-weapon values of a unit's attack and answers which weapon fits a target, how far
 * it reaches, and how hard and fast it hits. AttackAttach comes first: it ties the ability to its
 * owner, then AttackLoadWeapons copies the weapon blocks into the ability's own members, which the
 * delta methods later change. The enabled bits in flags and the host handle are shared by the
 * queries; while the host resolves, only ranged weapons are chosen. Disabling ends the engagement
 * and cancels the timers, and removal also releases the area descriptors.
 */
#include "sim/abilities/base/attack_ability.h"

#include <cmath>
#include <type_traits>

#include "base/game_constants.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/records/area_record.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

constexpr std::uint32_t kCombatRandomStream = 2;
constexpr Real kRateFactorLow = 0.2f;
constexpr Real kRateFactorHigh = 5.0f;
constexpr Real kSmallestRate = 0.001f;
constexpr Real kRatioTolerance = 0.0000002f;
constexpr Real kRangeTolerance = 0.001f;
constexpr Real kShortestDamagePoint = 0.01f;
constexpr Real kShortestBackswing = 0.01f;
constexpr Real kShortestCooldown = 0.1f;
constexpr Real kCooldownPastDamagePoint = 0.02f;
constexpr Real kSwingPastBackswing = 0.01f;

// The timing values of a weapon that deals damage, clamped on a copy so that the unit type's
// shared block stays as its data says.
struct WeaponTiming {
    Real cooldown;
    Real damagePoint;
    Real backswing;
};

// A weapon without dice keeps its raw timing. Otherwise the minimums are applied first, then the
// cooldown is stretched past the damage point, and last the backswing is cut to fit. Cooldown 1.0,
// damage point 0.6 and backswing 0.7 give a backswing of 1.0 - 0.6 - 0.01 = 0.39.
WeaponTiming ClampedTiming(const AttackWeaponBlock& block) {
    WeaponTiming t{block.cooldown, block.damagePoint, block.backswing};
    if (block.damageDice == 0) return t;
    if (t.damagePoint < kShortestDamagePoint) t.damagePoint = kShortestDamagePoint;
    if (t.backswing < kShortestBackswing) t.backswing = kShortestBackswing;
    if (t.cooldown < kShortestCooldown) t.cooldown = kShortestCooldown;
    if (t.cooldown < t.damagePoint + kCooldownPastDamagePoint) t.cooldown = t.damagePoint + kCooldownPastDamagePoint;
    // The cooldown is by now at least 0.02 past the damage point, so the shortened backswing still
    // comes to about 0.01 or more.
    if (t.cooldown < t.damagePoint + t.backswing + kSwingPastBackswing)
        t.backswing = t.cooldown - t.damagePoint - kSwingPastBackswing;
    return t;
}

bool IsArtilleryType(const std::int32_t type) {
    return type == 3 || type == 8;
}

// The area descriptor of a weapon whose data names the targets of an area: the targets, then the
// full, medium and small radius and the medium and small factor. Null when none could be made.
AreaRecord* MakeAreaRecord(const AttackWeaponBlock& block) {
    auto* const record = dynamic_cast<AreaRecord*>(CreateAgentOfClass(kAreaRecordCode));
    if (record == nullptr) return nullptr;
    record->areaWord = block.targetFlagsB;
    const Real values[] = {block.areaFullRadius, block.areaMediumRadius, block.areaSmallRadius,
                           block.areaMediumFactor, block.areaSmallFactor};
    for (std::size_t i = 0; i < std::size(values); ++i) record->areaReals[i].SetValue(values[i]);
    return record;
}

// The live descriptor the handle names; null for none or an agent of another class.
AreaRecord* ResolveAreaRecord(const ObjectHandle handle) {
    if (handle.IsNone()) return nullptr;
    Agent* const agent = ResolveHandle(handle);
    if (agent == nullptr || agent->GetTypeCode() != kAreaRecordCode) return nullptr;
    return dynamic_cast<AreaRecord*>(agent);
}

// Adds the amount to the masked weapons' entries.
template <typename Values, typename Amount>
void AddToWeapons(Values& values, const Amount amount, const std::uint32_t weapons) {
    // Bit w of the mask selects weapon w: 1 is the first weapon, 2 the second, 3 both.
    for (std::int32_t w = 0; w < AttackAbility::kWeapons; ++w) {
        if ((weapons & (1u << w)) == 0) continue;
        // Plain numbers take the sum in place; value members must be changed through their own
        // Value and SetValue.
        if constexpr (std::is_arithmetic_v<std::remove_reference_t<decltype(values[w])>>) {
            values[w] += amount;
        } else {
            values[w].SetValue(values[w].Value() + amount);
        }
    }
}

}  // namespace

// A division that copes with a zero divisor: 0 / 0 gives 1, which leaves a ratio without effect,
// and any other value over 0 gives the lowest or highest Real according to its sign.
Real SafeDivide(const Real a, const Real b) {
    if (b != kRealZero) return a / b;
    if (a == kRealZero) return 1.0f;
    return a < kRealZero ? kRealLowest : kRealHighest;
}

AttackAbility::AttackAbility() {
    // Timing and shape values never fall below zero.
    const Real zero = kRealZero;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        for (RealMember16* member :
             {&damagePoint[w], &backswing[w], &missileFactor[w], &spillDistance[w], &spillRadius[w]}) {
            // Only the lower bound changes, so the member's own maximum is read and handed back.
            // Setting the value again puts it through the new bounds.
            const Real high = member->Maximum();
            member->InitBounds(&zero, &high);
            member->SetValue(member->Value());
        }
    }
}

void AttackAbility::AttackAttach(Unit& unit, const AttackWeaponBlocks& weapons) {
    attackRate.SetValue(1.0f);
    flags |= kFlagJustAttached;
    // The owner must be known before the weapons are loaded, because AttackChooseWeapon, which
    // AttackLoadWeapons can call, checks targets on the owner's behalf.
    AttachAbilityToOwner(unit);
    SetOrdersRegistered(true);
    AttackLoadWeapons(weapons);
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    homeX.SetValue(at.x);
    homeY.SetValue(at.y);
    // The first acquisition comes after a random part of its period, so that units made together
    // do not all search in the same step.
    const Real period = CurrentTarget() != nullptr ? 1.0f : 0.5f;
    GameRandom* const random = GetGameRandom();
    const Real fraction = random != nullptr ? random->RandomFloatInRange(kCombatRandomStream) : kRealZero;
    acquireTimer.Start(period * fraction, kEventAcquire, this, false, false);
    AttackScheduleAcquire();
}

// Also runs on a live attack through ChangeAttackWeapons, so the old engagement is dropped first
// and the enabled bits are cleared as well as set. Deltas added earlier to dice, base damage,
// ranges, missile and spill values are overwritten; damageBonus and attackRate are not touched and
// carry over to the new weapons.
void AttackAbility::AttackLoadWeapons(const AttackWeaponBlocks& weapons) {
    AttackStopEngaging(false);
    // The acquisition and minimum range belong to the whole attack and come from the first block
    // alone.
    acquireRange.SetValue(weapons[0].acquisitionRange);
    minimumRange.SetValue(weapons[0].minimumRange);
    guardDistance.SetValue(GetGameConstReal(ability_names::kCombatSection, ability_names::kGuardDistanceKey));
    if (minimumRange.Value() != kRealZero) {
        flags |= kFlagMinimumRange;
    } else {
        flags &= ~kFlagMinimumRange;
    }
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        const AttackWeaponBlock& block = weapons[static_cast<std::size_t>(w)];
        if (block.enabled != 0) {
            flags |= kFlagWeaponEnabled << w;
        } else {
            flags &= ~(kFlagWeaponEnabled << w);
        }
        // A weapon without dice gets mask 1, which AttackCombinedMask leaves out and
        // AttackWeaponHasSpecialMask recognises.
        targetMask[w] = block.damageDice != 0 ? block.targetFlagsA : 1u;
        // The descriptor of the weapons taken before goes with them.
        ReleaseSplash(w);
        // The handle was just cleared, so a weapon without area targets, or one whose descriptor
        // could not be made, is left with none.
        if (block.targetFlagsB != 0) {
            if (const AreaRecord* const made = MakeAreaRecord(block)) splash[w] = made->Handle();
        }
        const WeaponTiming timing = ClampedTiming(block);
        Real range = block.weaponRange;
        // A weapon with dice may not outreach the acquisition range: 600 against 500 is stored as
        // 500. An excess below 0.001 is let through.
        if (block.damageDice != 0 && range - acquireRange.Value() >= kRangeTolerance) range = acquireRange.Value();
        weaponCooldown[w].SetValue(timing.cooldown);
        damagePoint[w].SetValue(timing.damagePoint);
        backswing[w].SetValue(timing.backswing);
        diceCount[w] = block.damageDice;
        diceSides[w] = block.damageSides;
        baseDamage[w] = block.damageBase;
        weaponType[w] = block.weaponKind;
        attackType[w] = block.attackType;
        damageWord[w] = block.weaponKindBits;
        weaponRange[w].SetValue(range);
        rangeAllowance[w].SetValue(block.weaponSharedValue);
        missileValue[w] = block.spillCount;
        // The share of the hit a bouncing or line missile loses on its way.
        missileFactor[w].SetValue(block.damageLoss);
        spillDistance[w].SetValue(block.spillDistance);
        spillRadius[w].SetValue(block.spillRadius);
    }
    // A weapon switched off takes the engagement with it when it was the one in use.
    if (Widget* const target = CurrentTargetWidget()) {
        const std::int32_t w = AttackChooseWeapon(*target);
        if (w < 0 || !WeaponEnabled(w)) AttackStopEngaging(false);
    }
}

// The mask must equal one of these values; one that combines such a bit with another, such as 65,
// is not special.
bool AttackAbility::AttackWeaponHasSpecialMask(const std::int32_t w) const {
    const std::uint32_t mask = targetMask[w];
    return mask == 1 || mask == 64 || mask == 128 || mask == 256;
}

bool AttackAbility::AttackHasArtillery(const bool withType8) const {
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (WeaponEnabled(w) && (weaponType[w] == 3 || (withType8 && weaponType[w] == 8))) return true;
    }
    return false;
}

// Unlike AttackHasArtillery this also counts weapons that are switched off. The result 0 stands
// both for the first weapon and for no artillery at all.
std::int32_t AttackAbility::AttackFirstArtilleryWeapon() const {
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (IsArtilleryType(weaponType[w])) return w;
    }
    return 0;
}

// Sets bit w for each weapon of a wanted kind, the same form the delta methods take as their
// weapons argument. The three kinds do not overlap, since a special mask rules out both melee and
// ranged.
std::uint32_t AttackAbility::AttackWeaponFlags(const bool melee, const bool ranged, const bool special,
                                               const bool enabledOnly) const {
    std::uint32_t found = 0;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (enabledOnly && !WeaponEnabled(w)) continue;
        if ((melee && AttackWeaponIsMelee(w)) || (ranged && AttackWeaponIsRanged(w)) ||
            (special && AttackWeaponHasSpecialMask(w)))
            found |= 1u << w;
    }
    return found;
}

bool AttackAbility::AttackWeaponIsMelee(const std::int32_t w) const {
    return weaponType[w] == 1 && !AttackWeaponHasSpecialMask(w);
}

// Types 2 to 8 are ranged, which takes in the artillery types 3 and 8.
bool AttackAbility::AttackWeaponIsRanged(const std::int32_t w) const {
    return weaponType[w] >= 2 && weaponType[w] <= 8 && !AttackWeaponHasSpecialMask(w);
}

// A valid index gives that weapon's range even if it is switched off; any other value, such as -1,
// asks for the longest range among the enabled weapons. While there is a host, ranged weapons
// reach hostRange instead of their own range.
Real AttackAbility::AttackMaxRange(const std::int32_t weapon) const {
    const bool hosted = ResolveHandle(host.Handle()) != nullptr;
    if (weapon >= 0 && weapon < kWeapons)
        return hosted && AttackWeaponIsRanged(weapon) ? hostRange.Value() : weaponRange[weapon].Value();
    Real best = kRealZero;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (!WeaponEnabled(w)) continue;
        // The host's range is the same for each ranged weapon, so the first one found settles the
        // answer; a longer range met earlier in the loop still wins.
        if (hosted && AttackWeaponIsRanged(w)) return hostRange.Value() > best ? hostRange.Value() : best;
        if (weaponRange[w].Value() > best) best = weaponRange[w].Value();
    }
    return best;
}

// The lowest index wins when several weapons accept the target. A check result of 0 means allowed,
// and -1 is returned when no weapon will do.
std::int32_t AttackAbility::AttackChooseWeapon(const Widget& target) const {
    const bool hosted = ResolveHandle(host.Handle()) != nullptr;
    const Unit* const owner = OwnerUnitOfAbility();
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (!WeaponEnabled(w) || (hosted && !AttackWeaponIsRanged(w))) continue;
        if (CheckTargetAllowed(target, targetMask[w], owner, -1) == 0) return w;
    }
    return -1;
}

Real AttackAbility::AttackRangeOfTarget(const Widget& target) const {
    const std::int32_t w = AttackChooseWeapon(target);
    return w < 0 ? kRealZero : AttackMaxRange(w);
}

std::uint32_t AttackAbility::AttackCombinedMask() const {
    const bool hosted = ResolveHandle(host.Handle()) != nullptr;
    std::uint32_t combined = 0;
    bool counted = false;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (!WeaponEnabled(w) || (hosted && !AttackWeaponIsRanged(w)) || targetMask[w] == 1) continue;
        combined |= targetMask[w];
        counted = true;
    }
    // Keeps two cases apart: 0 means that no weapon counted, which AttackCheckTargetMask refuses
    // outright, while weapons that counted but had empty masks give kMaskNothingAllowed.
    return counted && combined == 0 ? kMaskNothingAllowed : combined;
}

std::int32_t AttackAbility::AttackCheckTargetMask(const Widget& target) const {
    const std::uint32_t mask = AttackCombinedMask();
    if (mask == 0) return kStatusRefused;
    return CheckTargetAllowed(target, mask, OwnerUnitOfAbility(), -1);
}

// Each die shows at least 1, so the dice count itself is the lowest roll: 2 dice of 6 sides with
// base 10 and bonus 3 give 15 here and 25 in AttackMaxDamage.
std::int32_t AttackAbility::AttackMinDamage(const std::int32_t w) const {
    return baseDamage[w] + damageBonus[w] + diceCount[w];
}

std::int32_t AttackAbility::AttackMaxDamage(const std::int32_t w) const {
    return diceCount[w] * diceSides[w] + baseDamage[w] + damageBonus[w];
}

// The mean of dice and base damage alone: 2 dice of 6 sides with base 10 give 2 * 7 / 2 + 10 = 17.
Real AttackAbility::AttackAverageDamage(const std::int32_t w) const {
    return static_cast<Real>(diceCount[w]) * static_cast<Real>(diceSides[w] + 1) / 2.0f +
           static_cast<Real>(baseDamage[w]);
}

Real AttackAbility::AttackRollDamage() {
    // Any value other than 1 rolls as the first weapon, so the index stays valid even when no
    // weapon is in use.
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    GameRandom* const random = GetGameRandom();
    if (random == nullptr) return static_cast<Real>(AttackMinDamage(w));
    return random->RollDice(kCombatRandomStream, diceCount[w], diceSides[w], baseDamage[w] + damageBonus[w], 1.0f);
}

// Only the answer is held between 0.2 and 5; the stored rate is left alone, so a rate of 6 counts
// as 5. Weapons with a special mask ignore the rate.
Real AttackAbility::AttackRateFactor(const std::int32_t weapon) const {
    if (weapon >= 0 && weapon < kWeapons && AttackWeaponHasSpecialMask(weapon)) return 1.0f;
    const Real rate = attackRate.Value();
    if (rate < kRateFactorLow) return kRateFactorLow;
    if (rate > kRateFactorHigh) return kRateFactorHigh;
    return rate;
}

// A cooldown of 2.0 at a rate of 1.25 takes 1.6.
Real AttackAbility::AttackSwingTime(const std::int32_t w) const {
    return SafeDivide(weaponCooldown[w].Value(), AttackRateFactor(w));
}

void AttackAbility::AttackAddRateDelta(const Real delta) {
    const Real old = AttackRateFactor(-1);
    Real rate = attackRate.Value() + delta;
    // A sum between 0 and 0.002 is stored as 0.001, so the rate does not come to rest at zero.
    if (std::fabs(rate - kSmallestRate) <= kSmallestRate) rate = kSmallestRate;
    attackRate.SetValue(rate);
    const Real ratio = SafeDivide(AttackRateFactor(-1), old);
    if (std::fabs(ratio - 1.0f) < kRatioTolerance) return;
    // Events and timers are paired by position, so both lists must keep the same order.
    const std::uint32_t events[] = {kEventCooldownEnd, kEventLaunch, kEventSwingEnd};
    TimerMember* const timers[] = {&cooldownTimer, &launchTimer, &backswingTimer};
    for (std::size_t i = 0; i < std::size(timers); ++i) {
        if (!timers[i]->IsScheduled()) continue;
        const Real remaining = timers[i]->GetRemaining();
        // A timer with practically nothing left is not restarted and runs out as it was.
        if (std::fabs(remaining) < kRatioTolerance) continue;
        timers[i]->Start(SafeDivide(remaining, ratio), events[i], this, false, false);
    }
}

void AttackAbility::RefreshOwnerCard() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    NotifyUnitInterface(*owner, UnitShownPart::kActiveUnit);
}

void AttackAbility::AttackAddDiceDelta(const std::int32_t n, const std::uint32_t weapons) {
    AddToWeapons(diceCount, n, weapons);
    RefreshOwnerCard();
}

void AttackAbility::AttackAddBaseDamageDelta(const std::int32_t n, const std::uint32_t weapons) {
    AddToWeapons(baseDamage, n, weapons);
    RefreshOwnerCard();
}

void AttackAbility::AttackAddDamageBonusDelta(const std::int32_t n, const std::uint32_t weapons) {
    AddToWeapons(damageBonus, n, weapons);
    RefreshOwnerCard();
}

void AttackAbility::AttackAddMissileValueDelta(const std::int32_t n, const std::uint32_t weapons) {
    AddToWeapons(missileValue, n, weapons);
}

void AttackAbility::AttackAddRangeDelta(const Real d, const std::uint32_t weapons) {
    AddToWeapons(weaponRange, d, weapons);
}

void AttackAbility::AttackAddMissileFactorDelta(const Real d, const std::uint32_t weapons) {
    AddToWeapons(missileFactor, d, weapons);
}

void AttackAbility::AttackAddLineValueADelta(const Real d, const std::uint32_t weapons) {
    AddToWeapons(spillDistance, d, weapons);
}

void AttackAbility::AttackAddLineValueBDelta(const Real d, const std::uint32_t weapons) {
    AddToWeapons(spillRadius, d, weapons);
}

void AttackAbility::AttackSetWeaponsEnabled(const std::uint32_t weapons, const bool on) {
    bool switchedOff = false;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if ((weapons & (1u << w)) == 0) continue;
        if (on) {
            flags |= kFlagWeaponEnabled << w;
        } else {
            // Read before the bit is cleared, so switching off a weapon that was already off does
            // not set off the target check below.
            switchedOff = switchedOff || WeaponEnabled(w);
            flags &= ~(kFlagWeaponEnabled << w);
        }
    }
    // The fight goes on only while a weapon that takes the target is still on.
    if (switchedOff) {
        if (Widget* const target = CurrentTargetWidget()) {
            const std::int32_t w = AttackChooseWeapon(*target);
            if (w < 0 || !WeaponEnabled(w)) AttackStopEngaging(false);
        }
    }
    RefreshOwnerCommandCard();
}

void AttackAbility::AttackSetWeaponMark(const std::uint32_t weapons, const bool on) {
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if ((weapons & (1u << w)) == 0) continue;
        if (on) {
            flags |= kFlagWeaponMark << w;
        } else {
            flags &= ~(kFlagWeaponMark << w);
        }
    }
}

const AreaRecord* AttackAbility::WeaponSplash(const std::int32_t w) const {
    // An index outside the weapons gives null, so the -1 of AttackChooseWeapon can be passed
    // straight in.
    if (w < 0 || w >= kWeapons) return nullptr;
    return ResolveAreaRecord(splash[w]);
}

void AttackAbility::ReleaseSplash(const std::int32_t w) {
    // A descriptor that no longer resolves is simply forgotten, and clearing the handle makes a
    // second release harmless.
    if (AreaRecord* const record = ResolveAreaRecord(splash[w])) RemoveAgent(record);
    splash[w] = kNoHandle;
}

Widget* AttackAbility::CurrentTargetWidget() const {
    return dynamic_cast<Widget*>(ResolveHandle(attackTarget.Handle()));
}

void AttackAbility::OnEnabled() {
    // Without an owner nothing is scheduled; AttackAttach starts the search itself once the owner
    // is set.
    if (OwnerUnitOfAbility() != nullptr) AttackScheduleAcquire();
}

// Every timer this code starts is among those cancelled, so that none of their events reaches an
// attack that has been switched off.
void AttackAbility::OnDisabled() {
    AttackStopEngaging(false);
    backswingTimer.Cancel();
    cooldownTimer.Cancel();
    waitTimer.Cancel();
    launchTimer.Cancel();
    acquireTimer.Cancel();
    AttackReleaseMovement();
    homeTimer.Cancel();
    for (TimerMember& timer : ignoreTimers) timer.Cancel();
}

// Disabling alone must keep the descriptors: OnEnabled does not rebuild them, and only
// AttackLoadWeapons makes new ones.
void AttackAbility::OnRemoval() {
    OnDisabled();
    // The area descriptors belong to the weapons: they go with the attack.
    for (std::int32_t w = 0; w < kWeapons; ++w) ReleaseSplash(w);
}

// Returns false, with nothing changed, when the agent is not an attack ability.
bool SetUpAttackAbility(Agent& attack, Unit& unit, const AttackWeaponBlocks& weapons) {
    auto* const ability = dynamic_cast<AttackAbility*>(&attack);
    if (ability == nullptr) return false;
    ability->AttackAttach(unit, weapons);
    return true;
}

void ChangeAttackWeapons(Agent& attack, const AttackWeaponBlocks& weapons) {
    // An agent of another class is passed over without a report.
    if (auto* const ability = dynamic_cast<AttackAbility*>(&attack)) ability->AttackLoadWeapons(weapons);
}

TESSERA_BIND_CLASS(AttackAbility, "Aatk")

}  // namespace tessera
