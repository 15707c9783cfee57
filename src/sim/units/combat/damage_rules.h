#pragma once
// How much of a hit a unit really takes. Every source of harm fills a DamageInfo and hands it to
// ApplyDamageToUnit, which lets the unit's abilities and buffs see, change or absorb it, raises
// the help call, the impact sound and the under-attack alert, applies the armor rule and the
// attack-type by armor-type factor, keeps a floor under the result, reports the damaged event,
// records the killer of a lethal hit and changes the unit's life. Every step on the amounts is a
// Real operation in a fixed order: participants of a game must agree bit for bit.
//
// Also here: the walks that fan the unit's attack events out over its abilities, and the few
// unit accessors of the combat code.

#include <cstdint>

#include "base/real.h"
#include "game/simulation_events_messages.h"

namespace tessera {

class Agent;
class Unit;
struct DamageInfo;
struct UnitAttackedAlertDue;

// DamageInfo::flags bits read by the hit.
inline constexpr std::uint32_t kDamageFlagNoAlert = 0x02;
// The hit ends after the first handler pass (and the computer player's notice is skipped).
inline constexpr std::uint32_t kDamageFlagNoticeOnly = 0x04;
// A lethal hit of a unit that is no structure sets unit flag 0x2000.
inline constexpr std::uint32_t kDamageFlagMarkLethal = 0x08;
// The hit ends after the help call.
inline constexpr std::uint32_t kDamageFlagProvocationOnly = 0x10;
inline constexpr std::uint32_t kDamageFlagHitsImmune = 0x20;
// Set by area damage; with kDamageFlagNoAlert it also suppresses the help call.
inline constexpr std::uint32_t kDamageFlagArea = 0x40;
// DamageInfo::kind of a hit that armor reduces.
inline constexpr std::uint32_t kDamageKindArmored = 16;

// Unit flags of the hit.
inline constexpr std::uint32_t kUnitFlagTakesNoDamage = 0x100;
// The unit has called for help lately; it does not call again until its help timer ends.
inline constexpr std::uint32_t kUnitFlagCalledForHelp = 0x40;
inline constexpr std::uint32_t kUnitFlagLethalMark = 0x2000;
inline constexpr std::uint32_t kUnitFlagIgnoresArmor = 0x2000000;
// GameAgent flag bits of a unit.
inline constexpr std::uint32_t kAgentFlagNoHelpCall = 0x1;
inline constexpr std::uint32_t kAgentFlagDamageImmune = 0x8;

inline constexpr std::int32_t kAttackTypes = 7;
inline constexpr std::int32_t kArmorTypes = 8;
inline constexpr std::int32_t kArmorReductionEntries = 21;

// Entry n (0 to 20) of the armor reduction table: the share negative armor -n adds to a hit, as
// the negative quotient of fixed integers by 100000 (-(1 - 0.94^n)). Out of range gives 0.
Real ArmorReduction(std::int32_t n);
// The factor armor a gives an armored hit: a * k / (1 + a * k) taken off for armor not below
// about 0 (k the armor damage factor constant), 1 - ArmorReduction(min(-a, 20)) below.
Real ArmorDamageFactor(Real armor);
// The attack type's factor against the armor type. The cells the game constants give are read
// at the first lookup of each game; indexes out of range give 1 and a log line.
Real DamageTypeFactor(std::int32_t attackType, std::int32_t armorType);

// The unit's damage operation: answers the life the hit took (0 when it was stopped) and leaves
// the record changed as the handlers, armor and factors changed it.
Real ApplyDamageToUnit(Unit& unit, DamageInfo& info);
// The under-attack alert an enemy's hit raises: the unit, its owner, whether it is in play and its
// place, as they are at the hit.
UnitAttackedAlertDue AttackAlertFor(const Unit& unit);

// The killer of the unit while its handle resolves, else null; set from the agent's own live
// link (none for null or an agent without one).
Agent* GetUnitKiller(const Unit& unit);
void SetUnitKiller(Unit& unit, const Agent* killer);

// --- Walks over the unit's abilities, in list order. ---
// The unit's abilities hear of the source's attack on the victim (the unit itself when hit, or the
// friend whose call for help the unit heard).
void NotifyAbilitiesOfAttacker(Unit& unit, Agent* source, Unit& victim);
void NotifyAbilitiesAttackStopped(const Unit& unit, Agent* target);
// Tiers 9 to 17 in order; of the exclusive tiers 10 to 15 only the first effect that applies
// counts, tiers 9, 16 and 17 always apply.
void ApplyAttackEffects(const Unit& unit, Agent* target, DamageInfo& info);
// Launch kinds: by weapon kind 1 and 4, 2, 5, 6, 7, 3 and 8.
inline constexpr std::int32_t kAttackLaunchDirect = 1;
inline constexpr std::int32_t kAttackLaunchKinds = 7;
// The launch kind of a weapon kind; 0 for a kind that launches nothing.
std::int32_t AttackLaunchKind(std::int32_t weaponKind);
// The first ability of tiers 19, 20, 21 (in that order) that takes the launch over; false when
// none does.
bool AbilityTakesOverLaunch(const Unit& unit, std::int32_t launch, Agent* target, void* data);
void NotifyAbilitiesAttackDealt(const Unit& unit, Agent* target, DamageInfo& info, Real dealt);
bool AnyAbilityCheckA(const Unit& unit, std::uint32_t a, std::uint32_t b);
bool AnyAbilityCheckB(const Unit& unit, std::uint32_t a, std::uint32_t b);

}  // namespace tessera
