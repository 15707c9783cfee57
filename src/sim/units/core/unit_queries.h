#pragma once
// Small questions about a unit that the interface, the order commands, the abilities and the
// computer players ask (is it a hero, who may command it, how its owner relates to others, its
// life and mana, its damage), two state changes (the hidden-interface flag and the shut-down of a
// cancelled construction), and the small unit operations that ability classes call. Relations
// between players are the game's (game/player_relations.h); these pick the player indexes.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Agent;
class Unit;

// Unit flag bits the queries read.
inline constexpr std::uint32_t kUnitFlagStructure = 0x10000;
// The two flags of the strict structure test.
inline constexpr std::uint32_t kUnitFlagStrictExempt = 0x80;
inline constexpr std::uint32_t kUnitFlagStrictKeep = 0x8000000;
inline constexpr std::uint32_t kUnitFlagUnderConstruction = 0x2000000;
inline constexpr std::uint32_t kUnitFlagUpgrading = 0x4000000;
inline constexpr std::uint32_t kUnitFlagNoHero = 0x40000000;
// The ability-notification event of ability classes.
inline constexpr std::uint32_t kAbilityNoticeEvent = 0xD01DA;

// --- Identity and control. ---
// The type code begins with 'A'..'Z' and flag 0x40000000 is clear.
bool IsUnitHero(const Unit& unit);
bool IsUnitStructure(const Unit& unit);
// The strict form: a structure with flag 0x80 and without flag 0x8000000 does not count.
bool IsUnitStructure(const Unit& unit, bool strict);
bool IsOwnedByLocalPlayer(const Unit& unit);
// The owner, a player the owner shares control with, or anybody for a unit with "Aneu".
bool IsUnitControlledByPlayer(const Unit& unit, std::int32_t player);
bool IsUnitControlledByLocalPlayer(const Unit& unit);
// The local viewer controls the unit, or the local player is out of play.
bool LocalViewerSeesUnitDetails(const Unit& unit);
// The unit has a move ability and nothing disables it.
bool IsUnitMoveAbilityEnabled(const Unit& unit);

// --- Relations, from the unit owner's side. ---
bool IsUnitAllyOf(const Unit& unit, const Unit& other);
bool IsUnitEnemyOf(const Unit& unit, const Unit& other);
bool UnitOwnerRelationB(const Unit& unit, const Unit& other);
bool UnitOwnerNotRelationB(const Unit& unit, const Unit& other);
bool UnitOwnerHasRelationB(const Unit& unit, const Unit& other);
bool UnitOwnerHasRelationC(const Unit& unit, std::int32_t player);
bool UnitOwnerRelationF(const Unit& unit, std::int32_t player);
bool UnitOwnerRelationH(const Unit& unit, std::int32_t player);
bool IsUnitAllyOfLocalPlayer(const Unit& unit);
// The owner is neither a user nor a computer player (its controller word is above 1), and the
// relation holds.
bool OwnerControlWordAllyOf(const Unit& unit, const Unit& other);
bool OwnerControlWordRelationB(const Unit& unit, const Unit& other);

// --- State. ---
bool IsStructureUnderConstruction(const Unit& unit);
bool IsStructureUpgrading(const Unit& unit);
// Kind 0 life, 1 maximum life, 2 mana, 3 maximum mana, any other zero; answers out.
Real* GetUnitVitalValue(const Unit& unit, Real* out, std::int32_t kind);
// Kind 0 sets the life, kind 2 the mana; other kinds change nothing.
void SetUnitVitalValue(Unit& unit, std::int32_t kind, const Real& value);
// Weapon 0's damage range from the attack ability; -1 without one.
std::int32_t GetUnitMinDamage(const Unit& unit);
std::int32_t GetUnitMaxDamage(const Unit& unit);
// A structure's "ATrn" ability: its operation with 0, and its answer (0 without one).
void UnitTransferAbilityCall(Unit& unit);
std::int32_t UnitTransferAbilityQuery(const Unit& unit);
// Agent word bit 0x2; clearing it has the interface refresh the unit.
void SetUnitFlag2(Unit& unit, bool on);
// A cancelled construction: the unit refuses orders, has no life, leaves every selection, its
// abilities are deactivated pass by pass, its orders cleared and its removal tasks pushed.
void ShutDownUnit(Unit& unit);

// --- Operations for abilities. ---
// The step of every "ABbs" ability of the unit, in list order.
void StepAbbsAbilities(const Unit& unit);
// Every live "Ahrr" ability whose unit is alive and of the unit's player hears of the unit.
void NotifySamePlayerAhrrAbilities(Unit& unit);
void SetAbilityNoticeListener(Agent& agent, Agent* listener, bool on);
void SendAbilityNotice(Agent& agent);
// The game's base constant, times its factor while game setting 1 is set; answers out.
Real* GetFlagScaledConstant(const Unit& unit, Real* out);
// Called after state changes; they do nothing.
void OnUnitStateHookA(Unit& unit, std::int32_t flag);
void OnUnitStateHookB(Unit& unit, std::int32_t flag);
void OnUnitOwnerHookA(Unit& unit);
void OnUnitOwnerHookB(Unit& unit);

}  // namespace tessera
