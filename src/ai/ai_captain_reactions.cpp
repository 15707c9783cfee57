// How a captain's group answers units that attack it or come into its wider area: the threat
// probe that decides whether it may keep fighting, the answer to an attacker (siege weapons at a
// structure, the rest at what they can fight), the heroes' targets, and the allies asked for help.

#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/search/search_options.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

// Decides what the group does when a unit shows up or strikes. OnProximity and OnAttacked filter
// that unit and pass it on to OnUnitNear, RespondToAttacker, AttackWidget or a retreat. They share
// captainFlags and attackTarget: ProbeThreat refreshes kFlagMayKeepFighting early in Update, and
// OnAttacked reads it later to choose between fighting on and MaybeRetreat. RespondToAttacker
// splits the members by what they can hit and what can hit them. Several methods copy members or
// targets out of the member walk before they give orders.
constexpr Real kThreatRange = 1200.0f;
constexpr Real kArtilleryReach = 1200.0f;
constexpr std::int32_t kSiegeWeaponKind = 4;
constexpr std::int32_t kLastPlayerIndex = 11;
constexpr std::int32_t kArmorTypeFortified = 4;

// The player's own units count as allied, even when there is no game to ask about relations; a
// foreign unit does not count then.
bool IsAlliedWith(const std::int32_t player, const Unit& unit) {
    const Game* const game = GetGame();
    return unit.ownerIndex == player || (game != nullptr && PlayersFriendly(*game, player, unit.ownerIndex));
}

Unit* AttackTargetOf(const Unit& unit) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    return attack != nullptr ? attack->CurrentTarget() : nullptr;
}

// The member's siege weapon can hit the target and its attack may take it.
bool SiegeWeaponReaches(const Unit& member, Unit& target) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(member.attackAbility);
    if (attack == nullptr) return false;
    const std::int32_t weapon = attack->AttackChooseWeapon(target);
    // The bounds test must stay ahead of the weaponType lookup, which a negative choice would take
    // outside the array. A result of 0 from AttackCheckTarget is read as acceptance.
    return weapon >= 0 && weapon < AttackAbility::kWeapons &&
           attack->weaponType[weapon] == kSiegeWeaponKind && attack->AttackCheckTarget(&target, false) == 0;
}

bool CanBeHitBy(const Unit& attacker, Unit& victim) {
    const AttackAbility* const attack = ResolveAs<AttackAbility>(attacker.attackAbility);
    return attack != nullptr && attack->AttackCheckTarget(&victim, false) == 0;
}

}  // namespace

// RespondToAttacker uses this as the distance from the captain's body beyond which a member is
// called back. An attack range of 600 gives 0.6 * 600 + 70 = 430; a hero is raised to 600, and
// kFlagLongRange then adds 200, making 630 or 800. Members caught by the first test get a flat 50
// without either adjustment.
Real AICaptain::EngageRange(const Unit& unit) const {
    if ((unit.unitFlags & kUnitFlagSecondRecord) != 0 || CarriesBattleBuff(unit)) return 50.0f;
    const AttackAbility* const attack = ResolveAs<AttackAbility>(unit.attackAbility);
    Real range = attack != nullptr ? 0.6f * attack->AttackMaxRange(-1) + 70.0f : 300.0f;
    if (CountsAsHero(unit) && range < 600.0f) range = 600.0f;
    if ((captainFlags & kFlagLongRange) != 0) range += 200.0f;
    return range;
}

// Weighs the units around the body and clears kFlagMayKeepFighting when the group is outmatched.
// The bit is set first, so each early return leaves the group free to fight on, as does having no
// live target.
void AICaptain::ProbeThreat() {
    captainFlags |= kFlagMayKeepFighting;
    if (!IsLive(attackTarget) && !IsLive(secondTarget)) return;
    Real friends = 0, foes = 0, heroBalance = 0;
    const SearchWord options[] = {kSearchWithinRadiusOfRef, SearchReal(kThreatRange), SearchPointer(&body),
                                  kSearchEndOfOptions};
    for (Unit* const unit : FoundUnits(options)) {
        if ((unit->unitFlags & kUnitFlagSecondRecord) != 0) continue;
        // Wounds count: a level 4 unit at half life is worth 2.
        const Real value = static_cast<Real>(GetUnitLevel(*unit)) * LifeRatio(*unit);
        const bool ally = IsAlliedWith(playerIndex, *unit);
        // Heroes are tallied before the owner test, so a hostile hero lowers the balance whatever
        // its owner index, while other hostile units count only up to player 11.
        if (CountsAsHero(*unit)) {
            heroBalance += ally ? value : -value;
        } else if (ally) {
            friends += value;
        } else if (unit->ownerIndex <= kLastPlayerIndex) {
            foes += value;
        }
    }
    // With foes at 10, friends above 6 are enough while the heroes are at least even; if hostile
    // heroes outweigh the friendly ones, friends must exceed 15. Both tests are strict, so 0
    // against 0 falls through to the hero check.
    if (heroBalance >= 0 && friends > 0.6f * foes) return;
    if (friends > 1.5f * foes) return;
    bool strongHero = false;
    // One hero in the group above 40% life still keeps the bit. The walk stops at the first such
    // hero, so a later member cannot overwrite the result.
    ForEachMember([&](Unit& member) {
        strongHero = CountsAsHero(member) && LifeRatio(member) > 0.4f;
        return !strongHero;
    });
    if (!strongHero) captainFlags &= ~kFlagMayKeepFighting;
}

void AICaptain::OnProximity(const bool far, Unit& unit) {
    if (!PlayerSeesUnit(unit, playerIndex, 1, kVisibilityKindSight)) return;
    if (far) {
        RespondToAttacker(unit);
        // The wider area matters again only after a structure was given up as target.
        if ((captainFlags & kFlagStructureDropped) == 0) return;
        // Used up by the first unit that gets this far; DropUnit sets it again when another
        // structure is given up.
        captainFlags &= ~kFlagStructureDropped;
    }
    // On its way to its chosen target the group lets units that walk by pass.
    if ((captainFlags & kFlagHeadingForTarget) != 0 && IsOnTheMove(unit)) return;
    OnUnitNear(unit);
}

// The order of the checks matters. A group at its target stops going straight and takes on the
// attacker; one still going straight ignores the attack; one whose player is missing or lacks
// kFlagMayRetreat goes to OnUnitNear without weighing a retreat. The remaining cases are reached
// only after these.
void AICaptain::OnAttacked(Unit& attacker) {
    if (IsAtTarget()) {
        captainFlags &= ~kFlagGoStraight;
        OnUnitNear(attacker);
        return;
    }
    if ((captainFlags & kFlagGoStraight) != 0) return;
    const AIPlayer* const player = Owner();
    if (player == nullptr || (player->aiFlags & AIPlayer::kFlagMayRetreat) == 0) {
        OnUnitNear(attacker);
        return;
    }
    if ((captainFlags & kFlagAnswersAttackers) != 0 && ResolveAs<Unit>(attackTarget) != &attacker) {
        if (!IsUnitStructure(attacker)) {
            AttackWidget(attacker);
            return;
        }
        PreferCloserTarget(attacker);
        // A tower that reaches the group: everyone goes at it.
        const AttackAbility* const attack = ResolveAs<AttackAbility>(attacker.attackAbility);
        if (attack != nullptr && body.IsWithinRange(attacker.position, attack->AttackMaxRange(-1))) {
            const Vector2 at = UnitPoint(attacker);
            ForEachMember([&](Unit& member) {
                OrderMember(member, kOrderAttackMove, nullptr, at.x, at.y);
                NotifyUnitAbilities(member, &attacker);
                return true;
            });
        }
        return;
    }
    // In home mode the result of ProbeThreat is not consulted, so the group goes on to the check
    // below instead of MaybeRetreat.
    if (mode != kModeHome && (captainFlags & kFlagMayKeepFighting) == 0) {
        MaybeRetreat();
        return;
    }
    if (regularCount > 0) {
        OnUnitNear(attacker);
    } else {
        ReturnHome();
    }
}

// Only a strictly closer unit, measured from the captain's position, is preferred. A tie, such as
// the current target attacking again, changes nothing.
void AICaptain::PreferCloserTarget(Unit& unit) {
    const Unit* const current = ResolveAs<Unit>(attackTarget);
    if (current == nullptr) return;
    const Vector2 at = Position();
    if (SquaredDistance(UnitPoint(unit), at) >= SquaredDistance(UnitPoint(*current), at)) return;
    // Emptied before the call, because RespondToAttacker puts a standing target ahead of the
    // attacker and returns at once when that target is another structure.
    attackTarget.Clear();
    RespondToAttacker(unit);
}

// A hero becomes the target if the group has none and some member can attack it. Other attackers
// matter only when they are structures and kFlagLongRange is set. Then siege weapons that can hit
// the target attack it, members it cannot hit engage it, and the rest are kept near the body.
void AICaptain::RespondToAttacker(Unit& attacker) {
    if ((captainFlags & kFlagMayAnswerAttackers) == 0 || (captainFlags & kFlagGoStraight) != 0) return;
    if (IsAlliedWith(playerIndex, attacker)) return;
    Unit* const old = ResolveAs<Unit>(attackTarget);
    if (CountsAsHero(attacker)) {
        if (!NoMemberCanAttack(&attacker) && old == nullptr) AttackTarget(&attacker, false, kDefaultRadius);
        return;
    }
    if ((captainFlags & kFlagLongRange) == 0 || !IsUnitStructure(attacker)) return;
    if (old != nullptr && old != &attacker && IsUnitStructure(*old)) return;
    // A target the group already has stays the one to shoot at; the attacker is used when there is
    // none.
    Unit& target = old != nullptr ? *old : attacker;
    bool artillery = false;
    std::vector<Unit*> members;
    ForEachMember([&](Unit& member) {
        members.push_back(&member);
        return true;
    });
    for (Unit* const member : members) {
        if (SiegeWeaponReaches(*member, target)) {
            if (AttackTargetOf(*member) != &target) {
                const Vector2 at = UnitPoint(target);
                OrderMember(*member, kOrderAttackMove, &target, at.x, at.y);
            }
            artillery = true;
        } else if (ResolveAs<AttackAbility>(target.attackAbility) == nullptr ||
                   !CanBeHitBy(target, *member)) {
            MemberEngage(*member, target);
        } else if (!body.IsWithinRange(member->position, EngageRange(*member))) {
            // Out of the target's way, but not left behind while it fights nothing else.
            const Unit* const fighting = AttackTargetOf(*member);
            if (fighting == nullptr || IsUnitStructure(*fighting))
                OrderMember(*member, kOrderFollow, this, kRealZero, kRealZero);
        }
    }
    // Without a siege weapon that can hit the target, the previous target, possibly null, is
    // handed back to AttackTarget and the setup below is skipped.
    if (!artillery) {
        AttackTarget(old, false, kDefaultRadius);
        return;
    }
    // A group that already had this target needs no more than the orders above.
    if (&target == old) return;
    SetToLiveAgent(attackTarget, &target);
    // Starting below zero allows three more idle updates than a count from 0 before Update drops
    // the target.
    idleTicks = -3;
    secondTarget.Clear();
    if (old != nullptr) SetToLiveAgent(secondTarget, old);
    Watch(attacker, true);
    SendSpecialMembers(attacker);
    groupOrder = kOrderFollow;
    // Marks a walk towards a body; Advance clears the bit when it starts a walk to a point
    // instead.
    captainFlags |= kFlagWalkingToBody;
    body.StartMoveToBody(attacker.position, kArtilleryReach, static_cast<std::int32_t>(kEventArrivedAtBody),
                         this, GroupSpeed(), 0, 1, nullptr);
}

// Picks the same members that EngageRange holds to 50, and engages them after the walk so that
// their orders cannot disturb it.
void AICaptain::SendSpecialMembers(Unit& target) {
    std::vector<Unit*> special;
    ForEachMember([&](Unit& member) {
        if ((member.unitFlags & kUnitFlagSecondRecord) != 0 || CarriesBattleBuff(member))
            special.push_back(&member);
        return true;
    });
    for (Unit* const member : special) MemberEngage(*member, target);
}

// Turns the group to what its heroes already fight, provided the attacker has an attack target
// itself. The notice precedes the hero test, so it reaches members of either kind.
void AICaptain::TakeHeroTarget(Unit& attacker) {
    if (AttackTargetOf(attacker) == nullptr) return;
    std::vector<Unit*> heroTargets;
    ForEachMember([&](Unit& member) {
        NotifyUnitAbilities(member, &attacker);
        if (!CountsAsHero(member)) return true;
        Unit* const fighting = AttackTargetOf(member);
        if (fighting != nullptr && fighting != ResolveAs<Unit>(attackTarget)) heroTargets.push_back(fighting);
        return true;
    });
    // Taken after the walk: the attack orders change the members' targets.
    for (Unit* const fighting : heroTargets) {
        // Compared afresh for each entry: with heroes on A, A and B, the second A is skipped if A
        // is still the target, and B then replaces it.
        if (fighting == ResolveAs<Unit>(attackTarget)) continue;
        SetToLiveAgent(attackTarget, fighting);
        idleTicks = -3;
        Watch(*fighting, true);
        AttackTarget(fighting, false, kDefaultRadius);
    }
}

void AICaptain::AskAlliesForHelp(Unit& enemy) {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    for (std::int32_t index = 0; index <= kLastPlayerIndex; ++index) {
        if (index == playerIndex || !PlayersSecondRelation(*game, index, playerIndex)) continue;
        AIPlayer* const ally = ComputerPlayerOf(index);
        if (ally == nullptr || (ally->aiFlags & AIPlayer::kFlagMirroredAs40) == 0) continue;
        const AICaptain* const theirs = ally->AttackCaptain();
        // An ally whose attack captain is already bound for the enemy's surroundings is not asked
        // again.
        if (theirs == nullptr || theirs->IsNearDestination(enemy)) continue;
        ally->HelpAgainst(enemy, false, false);
    }
}

// Squares are compared, so 1000000 stands for a distance of 1000, border included. The point is
// where the captain is heading, not where it stands.
bool AICaptain::IsNearDestination(const Unit& unit) const {
    return SquaredDistance({destX.Value(), destY.Value()}, UnitPoint(unit)) <= 1000000.0f;
}

// Update turns this answer into kFlagAnswersAttackers, the bit OnAttacked acts on.
bool AICaptain::AnswersAttacksOn(const Unit& target) const {
    return (captainFlags & kFlagLongRange) != 0 && target.armorType == kArmorTypeFortified;
}

}  // namespace tessera
