/*
 * Answers questions about a unit's hero side by resolving the unit's hero ability handle and
 * asking the installed HeroAbilityAccess for its values. Reads go through ReadHero, which fails
 * for a missing ability and for one that keeps no values, so callers need one fallback for both.
 * Changes are passed to the access and nothing is stored here. Kill experience and bounty combine
 * these values with game constants and type data. ReviveHero runs its refusals first and only then
 * sends notices, moves the unit and revives it.
 */
#include "sim/units/abilities/hero_functions.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_raise.h"
#include "object/handle_table.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_revival.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

namespace names = unit_names;

// Kill experience is looked up by level 1 to 10; a victim of a higher level is worth as much as
// one of level 10.
constexpr std::int32_t kKillXpLevels = 10;
constexpr std::int32_t kReviveSupplyLimit = 90;
constexpr std::uint32_t kBountyStream = 0;
// A revived hero is booked again as a unit in training is, with both supply amounts.
constexpr std::uint32_t kReviveBooking = kReviveCountUnfinished | kReviveUseSupply | kReviveProvideSupply;

// Resolves the handle afresh on each call, so no pointer to the ability is kept between calls.
// Callers must handle null.
Agent* HeroAbility(const Unit& unit) {
    return unit.heroAbility.IsEmpty() ? nullptr : ResolveHandle(unit.heroAbility.Handle());
}

// The hero's values; false (out untouched) for a unit without a hero ability or values.
bool ReadHero(const Unit& unit, HeroValues& out) {
    const Agent* const hero = HeroAbility(unit);
    return hero != nullptr && GetHeroAbilityAccess().Read(*hero, out);
}

bool IsValidAttribute(const int attribute) {
    return attribute >= 0 && attribute < 3;
}

// The stored level is one less than the shown one, so a level-1 hero has its base alone. The
// growth is cut to an integer before it is added: level value 3 with a gain of 2.5 grows by 7, not
// 7.5.
std::int32_t AttributeTotal(const HeroValues& hero, const int attribute) {
    const Real grown = static_cast<Real>(hero.level) * hero.gain[attribute];
    return hero.base[attribute] + RealToInt32(grown);
}

std::int32_t HeroMaxLevel() {
    return GetGameConstInt(names::kHeroLimitsSection, names::kHeroMaxLevelKey);
}

// The type alone does not decide: a unit of a hero type with the second-record flag is treated as
// an ordinary unit, both for its kill table and for revival.
bool CountsAsHero(const Unit& unit) {
    return IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord)) &&
           (unit.unitFlags & kUnitFlagSecondRecord) == 0;
}

Player* OwnerOf(const Unit& unit) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
}

}  // namespace

std::int32_t GetHeroAttribute(const Unit& unit, const int attribute) {
    HeroValues hero;
    if (!IsValidAttribute(attribute) || !ReadHero(unit, hero)) return 0;
    return AttributeTotal(hero, attribute);
}

void SetHeroAttribute(Unit& unit, const int attribute, const std::int32_t value, const std::int32_t flag) {
    HeroValues hero;
    if (!IsValidAttribute(attribute) || !ReadHero(unit, hero)) return;
    // The access takes a difference, not a total: with a total of 30, asking for 35 sends 5. The
    // ability can be dereferenced because ReadHero has just succeeded on it.
    GetHeroAbilityAccess().ChangeAttribute(*HeroAbility(unit), attribute,
                                           value - AttributeTotal(hero, attribute), flag);
}

void AddHeroAttribute(Unit& unit, const int attribute, const std::int32_t delta, const std::int32_t flag) {
    HeroValues hero;
    if (!IsValidAttribute(attribute) || !ReadHero(unit, hero)) return;
    GetHeroAbilityAccess().ChangeAttribute(*HeroAbility(unit), attribute, delta, flag);
}

Real GetHeroAttribute3Value(const Unit& unit) {
    return static_cast<Real>(GetHeroAttribute(unit, 2)) *
           GetGameConstReal(names::kHeroSection, names::kAttribute3ValueFactorKey);
}

bool IsHeroAtMaxLevel(const Unit& unit) {
    HeroValues hero;
    return ReadHero(unit, hero) && hero.level + 1 >= HeroMaxLevel();
}

std::int32_t GetUnitLevel(const Unit& unit) {
    HeroValues hero;
    if (ReadHero(unit, hero)) return hero.level + 1;
    return GetUnitTypeLevel(static_cast<TypeCode>(unit.typeRecord));
}

std::int32_t GetHeroExperience(const Unit& unit) {
    HeroValues hero;
    return ReadHero(unit, hero) ? hero.experience : 0;
}

std::int32_t GetHeroXpThreshold(const std::int32_t level) {
    // The limit is kept at 1 or more so that the index below cannot go negative. With a limit of
    // 10, level 0 reads entry 0 and level 15 reads entry 9.
    const std::int32_t highest = std::max(HeroMaxLevel(), 1);
    const std::int32_t clamped = std::min(std::max(level, 1), highest);
    return GetGameConstInt(names::kHeroSection, names::kHeroXpThresholdsKey, clamped - 1);
}

void AddHeroExperience(Unit& unit, const std::int32_t amount, const bool showEffect, const bool quiet,
                       const bool scaled) {
    if (Agent* const hero = HeroAbility(unit))
        GetHeroAbilityAccess().AddExperience(*hero, amount, showEffect, quiet, scaled);
}

void SetHeroXpSuspended(Unit& unit, const std::int32_t value) {
    if (Agent* const hero = HeroAbility(unit)) GetHeroAbilityAccess().SetXpSuspended(*hero, value);
}

std::int32_t GetHeroXpSuspended(const Unit& unit) {
    HeroValues hero;
    return ReadHero(unit, hero) ? hero.xpSuspended : 0;
}

bool GetHeroProperName(const Unit& unit, char* const buffer, const std::size_t size) {
    const Agent* const hero = HeroAbility(unit);
    if (hero != nullptr) return GetHeroAbilityAccess().ProperName(*hero, buffer, size);
    if (buffer != nullptr && size != 0) buffer[0] = '\0';
    return false;
}

void LearnHeroSkillOnce(Unit& unit, const TypeCode skill) {
    Agent* const hero = HeroAbility(unit);
    if (hero == nullptr) return;
    const Agent* const known = GetUnitServices().FindAbility(unit, skill);
    // The level is 0-based: level 2 is 1.
    if (known != nullptr && GetHeroAbilityAccess().AbilityLevel(*known) >= 1) return;
    GetHeroAbilityAccess().LearnSkill(*hero, skill);
}

std::int32_t GetUnitKillExperience(const Unit& unit) {
    std::int32_t level = GetUnitLevel(unit);
    // Level 0 or below has no table entry; without this return the index would be negative.
    if (level <= 0) return 0;
    level = std::min(level, kKillXpLevels);
    const char* const table = CountsAsHero(unit) ? names::kHeroKillXpKey : names::kUnitKillXpKey;
    Real value = static_cast<Real>(GetGameConstInt(names::kHeroSection, table, level - 1));
    const Player* const owner = OwnerOf(unit);
    // The factor is applied before the cut to an integer, so 25 at a factor of 0.5 is worth 12. A
    // unit whose owner cannot be found keeps the full value.
    if (owner != nullptr && owner->GetController() == Controller::kUser)
        value = value * GetGameConstReal(names::kHeroSection, names::kKillXpFactorKey);
    return RealToInt32(value);
}

std::int32_t RollUnitBounty(const Unit& unit) {
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    const std::int32_t count = GetUnitTypeBountyDiceCount(type);
    const std::int32_t sides = GetUnitTypeBountyDiceSides(type);
    const std::int32_t base = GetUnitTypeBountyBase(type);
    // Returning before RollDice leaves the random stream where it was, so a type without dice does
    // not shift later rolls.
    if (count == 0 || sides == 0) return base;
    return RealToInt32(static_cast<Real>(base) + RollDice(kBountyStream, count, sides, 0, 1.0f));
}

std::int32_t ReviveHero(Unit& unit, const Real x, const Real y, const bool showEffect) {
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    // Here the refuses-orders flag stands for a hero that is dead; a living hero is turned away.
    if (!CountsAsHero(unit) || (unit.unitFlags & Unit::kFlagRefusesOrders) == 0) return 0;
    const UnitAbilityHooks& abilities = UnitAbilityPort::Get();
    if (abilities.ReviveHeld(unit)) return 0;
    Player* const owner = OwnerOf(unit);
    if (owner == nullptr) return 0;
    // Before anyone hears of the revival: a refused one must leave everything as it was.
    const std::int32_t supply = GetUnitTypeStat5Value(type);
    // The limit itself is allowed: with a supply of 5, 85 used reaches 90 and passes, 88 reaches
    // 93 and is refused. A type that costs no supply skips the check.
    if (supply != 0 && owner->Stat(kStatSupplyUsed) + supply > kReviveSupplyLimit) return 0;
    abilities.NotifyReviveAbilities(unit);
    abilities.NotifyReviveTrackers(unit);

    PostReviveStartedEvent(unit);
    unit.MovePosition(Vector2{x, y}, 1);
    // At full life (a life of 0 asks for it).
    ReviveUnit(unit, unit.ownerIndex, kRealZero, GetUnitTypeInitialMana(type), kReviveBooking);
    // A fallen hero is listed again as alive; one its owner never listed is listed now.
    owner->AddHero(HeroListEntry(unit));
    // The effect event goes in ahead of the hero bar notice, and the view receives them in that
    // order.
    if (showEffect) AppendGameEvent(HeroRevivalShown{unit.Handle(), unit.ownerIndex});
    NotifyUnitInterface(unit, UnitShownPart::kHeroBar, 0);
    PostReviveFinishedEvent(unit);
    return 1;
}

}  // namespace tessera
