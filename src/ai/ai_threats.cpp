// How a computer player judges the battle: the strength of every player, counted at each slow
// update, that picks a weak enemy's hall to attack; the three targets it keeps; and its reaction
// when an enemy acts against it, at most once per periodic update.

#include "ai/ai_threats.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_names.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

constexpr std::int32_t kPlayers = 12;
// Enemy structures weigh this flat value when they can attack, and 0 otherwise, whatever their
// level (see CountStrength).
constexpr std::int32_t kArmedStructureStrength = 3;
// CountStrength needs at least this much of the player's own strength. OnEnemySighted also uses it
// as the bound above which allies are told of a big threat, so changing it moves both decisions.
constexpr std::int32_t kLeastStrengthToAttack = 20;
constexpr std::int32_t kTargetTraceLimit = 5000;
constexpr Real kStructureThreatReach = 1200.0f;
// The enemies' strength within this reach of a sighted enemy, above the least threat, is a threat.
constexpr Real kThreatReach = 1200.0f;
// The bound itself is no threat. A lone hero of level 8 weighs 8/2 + 4 = 8 and falls short, while
// one of level 10 weighs 9 and passes.
constexpr std::int32_t kLeastThreat = 8;
constexpr Real kEnemyScanInterval = 0.1f;
// Stands for "nothing found yet", and lies far above the trace limit of 5000 so that the first way
// found passes the <= tests in EnemyScanStep.
constexpr std::int32_t kNoScanDistance = 999999;
constexpr std::uint32_t kUnitFlagLeftPlay = 0x1000000;
constexpr std::int32_t kWeaponKind4 = 4;

// The handle alone decides, without resolving the ability, so this costs little in the loops that
// weigh many units.
bool IsHeroUnit(const Unit& unit) {
    return !unit.heroAbility.IsEmpty();
}

bool CanAttack(const Unit& unit) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    return attack != nullptr && attack->AttackIsUsable();
}

// Either of the two weapon slots is enough. A unit without an attack ability has no such weapon.
bool HasWeaponOfKind4(const Unit& unit) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    return attack != nullptr &&
           (attack->weaponType[0] == kWeaponKind4 || attack->weaponType[1] == kWeaponKind4);
}

}  // namespace

// The halving drops the remainder: level 1 gives 0 + 4 = 4, level 3 gives 1 + 4 = 5 and level 10
// gives 5 + 4 = 9.
std::int32_t StrengthOfUnit(const Unit& unit) {
    return IsHeroUnit(unit) ? GetUnitLevel(unit) / 2 + 4 : GetUnitLevel(unit);
}

// Weighs the units in play by side in one pass, then picks the hall of a player whose strength is
// less than half of this player's own. A live weakEnemyHall holds back HelpAgainst and keeps the
// attack group out of the defence in OnEnemySighted.
void AIPlayer::CountStrength() {
    // Cleared before the early returns, so a count that is switched off or finds the player too
    // weak leaves no choice from an earlier update.
    weakEnemyHall.Clear();
    const Game* const game = GetGame();
    if ((aiFlags & kFlagAttackWeakHall) == 0 || game == nullptr) return;
    std::int32_t mine = 0;
    std::int32_t friends = 0;
    std::int32_t enemies = 0;
    std::array<std::int32_t, kPlayers> enemy{};
    std::array<Unit*, kPlayers> hall{};
    const SearchWord options[] = {kSearchAgentFlag8Clear, kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(options)) {
        const std::int32_t owner = unit->ownerIndex;
        // The owner indexes the arrays below, so the range test must come before their use.
        // Workers add nothing to either side.
        if (IsWorkerUnit(*unit) || owner < 0 || owner >= kPlayers) continue;
        std::int32_t strength = StrengthOfUnit(*unit);
        if (IsUnitStructure(*unit)) {
            if (PlayersFriendly(*game, playerIndex, owner)) continue;
            // One hall is kept for each player, and a later one found replaces an earlier one. An
            // owned mine building serves as a hall too.
            if (IsHallLikeUnit(*unit) || UnitTypeOf(*unit) == kGoldMineTypeCode)
                hall[static_cast<std::size_t>(owner)] = unit;
            strength = CanAttack(*unit) ? kArmedStructureStrength : 0;
        }
        if (owner == playerIndex) {
            mine += strength;
            // The player's own strength goes into both sums: friends is set against all enemies
            // together, mine against each enemy alone.
            friends += strength;
        } else if (PlayersSecondRelation(*game, owner, playerIndex)) {
            friends += strength;
        } else if (!PlayersFriendly(*game, playerIndex, owner)) {
            enemy[static_cast<std::size_t>(owner)] += strength;
            enemies += strength;
        }
    }
    // Equal sides are not enough. Heroes of levels 10, 4 and 3 weigh 9 + 6 + 5 = 20 and just reach
    // the second bound; with level 1 in place of 3 they make 19 and nothing is chosen.
    if (friends <= enemies || mine < kLeastStrengthToAttack) return;
    for (std::int32_t i = 0; i < kPlayers; ++i) {
        if (i == playerIndex || hall[static_cast<std::size_t>(i)] == nullptr) continue;
        // The margin must be more than double: against an enemy of 10, a strength of 20 is passed
        // over and 21 is enough. The lowest player index that qualifies wins, not the weakest or
        // nearest enemy.
        if (mine <= 2 * enemy[static_cast<std::size_t>(i)]) continue;
        SetToLiveAgent(weakEnemyHall, hall[static_cast<std::size_t>(i)]);
        return;
    }
}

// Puts a unit, or null for none, in one of the three target slots: 0 script, 1 ally, 2 defence.
// The player's listeners on the units follow the slots, so changing a slot directly would leave
// them out of step.
void AIPlayer::SetTarget(const std::int32_t kind, Unit* const unit) {
    AgentHandleField* const targets[] = {&scriptTarget, &allyTarget, &defenseTarget};
    if (kind < 0 || kind > 2) return;
    AgentHandleField& target = *targets[kind];
    if (Unit* const old = ResolveAs<Unit>(target)) {
        // The slots may share a unit. Its listeners stay while another slot still holds it, and
        // also when the same unit is set again.
        bool heldElsewhere = false;
        for (std::int32_t other = 0; other < 3; ++other)
            if (other != kind && !targets[other]->IsEmpty() && targets[other]->Handle() == old->Handle())
                heldElsewhere = true;
        if (!heldElsewhere && old != unit) SetUnitListeners(*old, false, true, true, true);
    }
    SetToLiveAgent(target, unit);
    if (unit != nullptr) SetUnitListeners(*unit, true, true, true, true);
}

// Compares by rank first and by way from the defence captain second. Between equal ranks without
// such a captain there is nothing to measure from, and the candidate wins.
bool AIPlayer::IsBetterTarget(Unit* const current, Unit& candidate) {
    if (current == nullptr) return true;
    if (current == &candidate) return false;
    // Heroes first, then units with a weapon of attack kind 4, then the rest.
    const auto rank = [](const Unit& unit) {
        if (IsHeroUnit(unit)) return 0;
        return HasWeaponOfKind4(unit) ? 1 : 2;
    };
    if (rank(candidate) != rank(*current)) return rank(candidate) < rank(*current);
    const AICaptain* const captain = DefenseCaptain();
    if (captain == nullptr) return true;
    const Vector2 from = WidgetPoint(*const_cast<AICaptain*>(captain));
    // The cast turns a negative result, which means no way was found, into a huge number: -1
    // becomes 4294967295. A unit without a way thus counts as farthest, and if neither has one the
    // current target stays.
    const auto candidateWay =
        static_cast<std::uint32_t>(WayLength(from, UnitPoint(candidate), kTargetTraceLimit));
    const auto currentWay =
        static_cast<std::uint32_t>(WayLength(from, UnitPoint(*current), kTargetTraceLimit));
    return candidateWay < currentWay;
}

// The threat an enemy makes at its place. The victim is judged first, so a blow at a mobile unit
// gives 0 even when the caller hands in a threat.
std::int32_t AIPlayer::ThreatOf(Unit& enemy, const std::int32_t threatGiven, Unit* const victim) const {
    // A blow at a unit that is no structure is no threat to the town.
    if (victim != nullptr && !IsUnitStructure(*victim)) return 0;
    if (threatGiven != 0) return threatGiven;
    // With no threat given, the strength around the enemy is added up. Each unit found counts with
    // its full weight here, without the exceptions CountStrength makes for workers and structures.
    const SearchWord options[] = {
        kSearchNotRelationA,      SearchInt(playerIndex),         kSearchTouchingRef,
        SearchReal(kThreatReach), SearchPointer(&enemy.position), kSearchAgentFlag8Clear,
        kSearchEndOfOptions};
    std::int32_t strength = 0;
    for (const Unit* const unit : FoundUnits(options)) strength += StrengthOfUnit(*unit);
    return strength;
}

// Settles the defence target, asks allied computer players for help against a threat, then sends
// the defence captain and, if the enemy is strong, the attack captain too. The steps from the
// target on act on the slot's unit, which may be an older target than the enemy just sighted.
void AIPlayer::OnEnemySighted(Unit& enemy, const std::int32_t threatGiven, Unit* const victim) {
    const Game* const game = GetGame();
    if (game == nullptr || PlayersSecondRelation(*game, playerIndex, enemy.ownerIndex)) return;
    if ((aiFlags & kFlagMaySightEnemy) == 0) return;
    // The one reaction is used up here, before the captain and the distance are looked at, so a
    // sighting that leads to nothing spends it as well.
    aiFlags &= ~kFlagMaySightEnemy;
    AICaptain* const captain = DefenseCaptain();
    if (captain == nullptr) return;
    const Vector2 captainAt = WidgetPoint(*captain);
    if (Unit* const current = ResolveAs<Unit>(defenseTarget)) {
        const Vector2 targetAt = UnitPoint(*current);
        // A defence already under way nearer home goes on.
        if (SquaredDistance(targetAt, captainAt) < SquaredDistance(targetAt, UnitPoint(enemy))) return;
    }
    const std::int32_t strength = ThreatOf(enemy, threatGiven, victim);
    const bool threat = strength > kLeastThreat;
    if (IsBetterTarget(ResolveAs<Unit>(defenseTarget), enemy)) SetTarget(2, &enemy);
    Unit* const target = ResolveAs<Unit>(defenseTarget);
    if (target == nullptr) return;
    // Each allied computer player answers through HelpAgainst, which changes its own target and
    // captain but does not call on further allies, so requests do not go round in circles.
    if (threat && (aiFlags & kFlagMirroredAs40) != 0) {
        for (std::int32_t index = 0; index < kPlayers; ++index) {
            if (index == playerIndex || !PlayersSecondRelation(*game, index, playerIndex)) continue;
            if (AIPlayer* const ally = ComputerPlayerOf(index))
                ally->HelpAgainst(*target, strength > kLeastStrengthToAttack, true);
        }
    }
    // The allies' answers may have moved this player's own targets on.
    Unit* const sent = ResolveAs<Unit>(defenseTarget);
    if (sent == nullptr) return;
    // A captain already sweeping a target keeps its order, though a threat may still teleport it
    // below.
    if (captain->mode != AICaptain::kModeSweepTarget) SendCaptainAt(*captain, *sent);
    if (!threat) return;
    // A strong enemy is met by teleport where a hero can bring the group.
    captain->TeleportTo(*sent);
    // An attack on a weak enemy's hall goes before defence, so the attack group is left alone
    // while one is chosen.
    if (IsLive(weakEnemyHall)) return;
    // It brings the attack group too, when it is together or at hand and can strike it.
    AICaptain* const attack = AttackCaptain();
    if (attack == nullptr || attack->mode == AICaptain::kModeSweepTarget) return;
    // A group that has not reached its target needs at least three members to be called back.
    if (!attack->IsAtTarget() && attack->memberCount <= 2) return;
    if (attack->NoMemberCanAttack(sent)) return;
    attack->TeleportTo(*sent);
    SendCaptainAt(*attack, *sent);
}

// False means the captain has no members and got no order.
bool AIPlayer::SendCaptainAt(AICaptain& captain, const Unit& target) {
    if (captain.memberCount <= 0) return false;
    const Vector2 at = UnitPoint(target);
    captain.HeadFor(at.x, at.y, true, AICaptain::kDefaultRadius, true);
    return true;
}

// Answers 0 when a weak enemy's hall is to be attacked or there is no defence captain, 3 when the
// captain is sweeping or has fewer than three members, 1 when the present defence goes on or no
// member can attack the enemy, and 2 when the captain was sent.
std::int32_t AIPlayer::HelpAgainst(Unit& enemy, const bool bigThreat, const bool fromAlly) {
    if (IsLive(weakEnemyHall)) return 0;
    AICaptain* const captain = DefenseCaptain();
    if (captain == nullptr) return 0;
    if (captain->mode == AICaptain::kModeSweepTarget || captain->memberCount < 3) return 3;
    const Vector2 captainAt = WidgetPoint(*captain);
    if (const Unit* const current = ResolveAs<Unit>(defenseTarget)) {
        const Vector2 targetAt = UnitPoint(*current);
        if (SquaredDistance(targetAt, captainAt) < SquaredDistance(targetAt, UnitPoint(enemy))) return 1;
    }
    // A call that does not come from an ally fills the ally slot without comparing. One from an
    // ally competes for the defence slot, and only there can a big threat bring a teleport.
    if (!fromAlly) {
        SetTarget(1, &enemy);
    } else {
        if (IsBetterTarget(ResolveAs<Unit>(defenseTarget), enemy)) SetTarget(2, &enemy);
        if (captain->NoMemberCanAttack(&enemy)) return 1;
        if (bigThreat) captain->TeleportTo(enemy);
    }
    SendCaptainAt(*captain, enemy);
    return 2;
}

// Lists the enemy units once and leaves the costly way traces to EnemyScanStep, one live enemy at
// a time. Starting again during a scan drops the old list and results.
void AIPlayer::StartEnemyScan() {
    enemyCandidates.entries.clear();
    const SearchWord options[] = {kSearchNotRelationA, SearchInt(playerIndex), kSearchAgentFlag8Clear,
                                  kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(options)) {
        // Owners outside the twelve player slots are not scanned.
        if (unit->ownerIndex < 0 || unit->ownerIndex >= kPlayers) continue;
        auto& entry = enemyCandidates.entries.emplace_back();
        SetToLiveAgent(entry[0], unit);
    }
    enemyScanRunning = 1;
    enemyScanTimer.Start(kEnemyScanInterval, ai_names::kEventEnemyScanStep, this, true, false);
    nearestEnemyBase.Clear();
    nearestEnemyUnit.Clear();
    nearestEnemyBaseDistance = kNoScanDistance;
    nearestEnemyUnitDistance = kNoScanDistance;
}

// Stale, dead and departed entries are passed over within the same step, as they cost no trace.
// The results are complete once enemyScanRunning is 0.
void AIPlayer::EnemyScanStep() {
    auto& list = enemyCandidates.entries;
    while (!list.empty()) {
        Unit* const enemy = ResolveAs<Unit>(list.front()[0]);
        // Taken off the list before it is looked at, so every path through the loop brings the
        // scan nearer its end.
        list.erase(list.begin());
        if (enemy == nullptr || enemy->IsDead() || (enemy->unitFlags & kUnitFlagLeftPlay) != 0) continue;
        // One enemy a step, measured from each of the player's halls; a way found shortens the
        // limit of the next trace.
        const Vector2 at = UnitPoint(*enemy);
        const bool base = IsHallLikeUnit(*enemy) || UnitTypeOf(*enemy) == kGoldMineTypeCode;
        std::int32_t limit = kTargetTraceLimit;
        ForEachUnit(*this, [&](Unit& hall) {
            if (!IsUnitStructure(hall) || !IsHallLikeUnit(hall)) return true;
            const std::int32_t way = WayLength(UnitPoint(hall), at, limit);
            if (way < 0) return true;
            // After a way of 1000 from one hall, the next hall is traced only up to 1100, since a
            // much longer way could not better it. The limit starts afresh for each enemy.
            limit = std::min(limit, way + 100);
            if (base) {
                // Ties go to the enemy looked at later.
                if (way <= nearestEnemyBaseDistance) {
                    SetToLiveAgent(nearestEnemyBase, enemy);
                    nearestEnemyBaseDistance = way;
                }
            } else if (way <= nearestEnemyUnitDistance) {
                const Unit* const current = ResolveAs<Unit>(nearestEnemyUnit);
                // A structure found before keeps its place against a unit that is none.
                if (current == nullptr || current->IsDead() || !IsUnitStructure(*current) ||
                    IsUnitStructure(*enemy)) {
                    SetToLiveAgent(nearestEnemyUnit, enemy);
                    nearestEnemyUnitDistance = way;
                }
            }
            return true;
        });
        break;
    }
    // Also ends a scan whose list was empty from the start or whose last entries were all stale.
    if (!list.empty()) return;
    enemyScanRunning = 0;
    enemyScanTimer.Cancel();
}

// One enemy structure in reach is enough. AttackCheckTarget answers 0 when the attack may take the
// unit, so range alone does not make a threat.
bool StructureThreatens(Unit& unit) {
    // The search's relation to the owner is the shared sight, which no enemy grants: the side is
    // told by the units' enmity instead.
    const SearchWord options[] = {kSearchStructuresOnly, kSearchWithinRadiusOfRef,
                                  SearchReal(kStructureThreatReach), SearchPointer(&unit.position),
                                  kSearchEndOfOptions};
    for (const Unit* const structure : FoundUnits(options)) {
        if (!IsUnitEnemyOf(*structure, unit)) continue;
        const AttackAbility* const attack = ResolveAs<AttackAbility>(structure->attackAbility);
        if (attack != nullptr && attack->AttackCheckTarget(&unit, false) == 0) return true;
    }
    return false;
}

}  // namespace tessera
