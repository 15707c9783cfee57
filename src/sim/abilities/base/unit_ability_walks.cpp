/*
 * Answers questions about a unit and changes it by walking its ability list, and spreads the news
 * of an attack to units nearby. The buff operations share one walk over the list and one filter
 * test. Both calls for help work in two steps: a circle search gathers handles of the units that
 * should hear, then the handles are sorted and each one is resolved again and notified. Gathering
 * first keeps the notices, which may remove units, out of the running search. The single-unit call
 * is limited by a flag and a timer on the caller, while the area call keeps no state between
 * calls.
 */
#include "sim/abilities/base/unit_ability_walks.h"

#include <algorithm>
#include <vector>

#include "base/game_constants.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_relations.h"
#include "object/classes/ability_class_list.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/unit_search.h"

namespace tessera {

namespace {

// Neutral units are those of the player slots from here on.
constexpr std::int32_t kFirstNeutralOwner = 12;

// Reads a flag on the unit itself, whereas IsComputerPlayersUnit asks the owning player's
// controller; the two are separate tests. The flag decides the strict pool allowance, the alert
// radius and the alert delay.
bool AbilitiesActive(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagComputerControlled) != 0;
}

// A buff must first answer one of the class queries the filter asks for; with neither bySecond nor
// byFirst set nothing passes, whatever else is set. The other fields only narrow the result. With
// byFirst alone, a buff that answers both the first and the third query is refused, because
// includeThird is false. A kind of 0 means no kind test.
bool PassesBuffFilter(const Ability& ability, const BuffFilter& filter) {
    if (!IsA(ability.GetTypeCode(), Buff::kTypeCode)) return false;
    const bool candidate =
        (filter.bySecond && ability.QueryBuffB() != 0) || (filter.byFirst && ability.QueryBuffA() != 0);
    if (!candidate) return false;
    if (!filter.includeThird && ability.QueryBuffC() != 0) return false;
    if (filter.kind != 0 && ability.AbilityIsKind(filter.kind) == 0) return false;
    if (filter.holderQuery && ability.QueryHolder() == 0) return false;
    return true;
}

// List entries that are not an Ability are passed over and the walk goes on. A visit that returns
// false ends the walk.
template <typename Visit>
void ForEachRootAbility(const Unit& unit, Visit&& visit) {
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        auto* const ability = dynamic_cast<Ability*>(&agent);
        return ability == nullptr || visit(*ability);
    });
}

struct AlertSearch {
    const Unit* caller = nullptr;
    const Agent* attacker = nullptr;
    const Game* game = nullptr;
    // Bit q: the caller's player is player q or counts q as a friend. Asked once a search, not of
    // each of the many units a call for help meets.
    std::uint16_t friends = 0;
    // Handles and not pointers, because a notice to one unit may remove another before its turn.
    std::vector<ObjectHandle> found;
};

// Equals the width of the friends mask; a larger value would shift bits out of it.
constexpr std::int32_t kFriendBits = 16;

// Asks only whether the given player counts the other as a friend, not the reverse. For player 2
// with player 5 as its one friend, bits 2 and 5 are set, which gives 0x24.
std::uint16_t FriendsOf(const Game& game, const std::int32_t player) {
    std::uint16_t friends = 0;
    for (std::int32_t other = 0; other < kFriendBits; ++other) {
        if (other == player || PlayersFriendly(game, player, other))
            friends |= static_cast<std::uint16_t>(1u << other);
    }
    return friends;
}

// The attacker is skipped even if it is friendly. The caller is not, so when the search meets it,
// it is notified as well.
std::int32_t CollectAlly(Unit& unit, void* context) {
    auto& search = *static_cast<AlertSearch*>(context);
    if (&unit == search.attacker) return 1;
    const std::int32_t player = search.caller->ownerIndex;
    const std::int32_t owner = unit.ownerIndex;
    // The range test has to come before the shift, since a negative or too large owner index would
    // make the shift undefined. Owners outside the mask are asked about directly.
    const bool friendly = owner >= 0 && owner < kFriendBits
                              ? (search.friends & (1u << owner)) != 0
                              : owner == player || PlayersFriendly(*search.game, player, owner);
    if (friendly) search.found.push_back(unit.Handle());
    return 1;
}

Real AlertRadius(const Unit& unit) {
    // Tested first, so a neutral unit uses the neutral radius even when its computer-controlled
    // flag is set.
    if (unit.ownerIndex >= kFirstNeutralOwner)
        return GetGameConstReal(ability_names::kCombatSection, ability_names::kNeutralAlertRadiusKey);
    if (AbilitiesActive(unit)) return kActiveAlertRadius;
    return GetGameConstReal(ability_names::kCombatSection, ability_names::kAlertRadiusKey);
}

struct AreaAlertSearch {
    const Agent* attacker = nullptr;
    // Points to an array of kAlertPlayerSlots entries on the caller's stack, indexed by owner; a
    // null entry means that nobody stands for that player.
    Unit* const* standIns = nullptr;
    std::vector<ObjectHandle> found;
};

std::int32_t CollectStoodFor(Unit& unit, void* context) {
    auto& search = *static_cast<AreaAlertSearch*>(context);
    if (&unit == search.attacker) return 1;
    // Keeps the index into standIns within its bounds.
    if (unit.ownerIndex < 0 || unit.ownerIndex >= kAlertPlayerSlots) return 1;
    if (search.standIns[unit.ownerIndex] != nullptr) search.found.push_back(unit.Handle());
    return 1;
}

// Told in handle order, whatever order a search met them in; a unit an earlier notice removed is
// passed over.
bool IsComputerPlayersUnit(const Unit& unit) {
    const Player* const owner = GetOwnerPlayer(unit);
    return owner != nullptr && owner->GetController() == Controller::kComputer;
}

// A computer player's unit also tells its player's plans of the attacker. victimOf names the unit
// each one heard calling for help.
template <typename VictimOf>
void NotifyInHandleOrder(std::vector<ObjectHandle>& found, Agent& attacker, VictimOf&& victimOf) {
    std::sort(found.begin(), found.end(), HandleOrder{});
    for (const ObjectHandle handle : found) {
        auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle));
        if (unit == nullptr) continue;
        NotifyAbilitiesOfAttacker(*unit, &attacker, victimOf(*unit));
        if (IsComputerPlayersUnit(*unit)) GetComputerPlayers().HearAttacker(*unit, attacker);
    }
}

}  // namespace

// Only tests and takes nothing. With 40 mana, an allowance of 20 and a cost of 50, a strict test
// on a unit with the computer-controlled flag passes (50 against 60), while a test that is not
// strict fails (50 against 40).
bool UnitHasPool(const Unit& unit, const Real amount, const bool strict) {
    if (IsGameSettingSet(kSettingNoEnergyCost)) return true;
    Real pool = unit.mana.GetValue();
    if (strict && AbilitiesActive(unit)) pool += unit.poolAllowance;
    return amount <= pool;
}

// Does not check that the pool covers the amount; UnitHasPool is the separate test for that.
void UnitSpendPool(Unit& unit, const Real amount) {
    if (IsGameSettingSet(kSettingNoEnergyCost)) return;
    unit.mana.SetValue(unit.mana.GetValue() - amount);
}

bool UnitHasBuffMatching(const Unit& unit, const BuffFilter& filter) {
    bool found = false;
    ForEachRootAbility(unit, [&](Ability& ability) {
        found = PassesBuffFilter(ability, filter);
        // Each visit overwrites found, so the walk has to stop at the first match or a later
        // ability could reset it to false.
        return !found;
    });
    return found;
}

void RemoveBuffsMatching(Unit& unit, const BuffFilter& filter) {
    // The walk reads each next link before its visit, so a removal does not break it.
    ForEachRootAbility(unit, [&](Ability& ability) {
        if (PassesBuffFilter(ability, filter)) RemoveAbility(unit, &ability);
        return true;
    });
}

// Calls must come in pairs, because the unit keeps a count and not a switch: after two pauses, one
// resume leaves the count at 1.
void SetBuffsPaused(Unit& unit, const bool on) {
    unit.buffPauseCount += on ? 1 : -1;
    ForEachRootAbility(unit, [&](Ability& ability) {
        if (!IsA(ability.GetTypeCode(), Buff::kTypeCode)) return true;
        if (on) {
            ability.AbilityPause(1);
        } else {
            ability.AbilityResume(1);
        }
        return true;
    });
}

// A 0 stands for no type in both sources: a buff that keeps none falls through to the unit's own
// record, and an empty record gives -1.
TypeCode GetEffectiveUnitTypeCode(const Unit& unit) {
    UnitOwnedAgent* const buff = FindAbility(unit, kTransformKeptTypeBuff, false, false, true, true);
    AbilityOperations* const ops = buff != nullptr ? buff->AsAbility() : nullptr;
    const TypeCode kept = ops != nullptr ? ops->KeptUnitType() : 0;
    if (kept != 0) return kept;
    return unit.typeRecord != 0 ? unit.typeRecord : static_cast<TypeCode>(-1);
}

void SetUnitInvulnerable(Unit& unit, const bool on) {
    UnitOwnedAgent* const existing = FindAbility(unit, kInvulnerabilityCode, false, false, true, false);
    // Nothing to do when the wanted state already holds. Past this line, switching off means
    // existing is not null, and switching on means there is none yet.
    if (on == (existing != nullptr)) return;
    if (!on) {
        RemoveAbility(unit, existing);
        return;
    }
    auto* const ability = dynamic_cast<Ability*>(CreateAbilityOfClass(kInvulnerabilityCode));
    if (ability == nullptr) return;
    ability->AttachAbilityToOwner(unit);
    AddAbility(unit, *ability);
}

// Does nothing while the flag from an earlier call is still set or when the unit is dead.
void UnitAlertAllies(Unit& unit, Agent& attacker) {
    if ((unit.unitFlags & kUnitFlagCalledForHelp) != 0 || unit.IsDead()) return;
    const Game* const game = GetGame();
    if (game == nullptr) return;
    AlertSearch search;
    search.caller = &unit;
    search.attacker = &attacker;
    search.game = game;
    search.friends = FriendsOf(*game, unit.ownerIndex);
    const Vector3 at = unit.position.GetPosition();
    // The handle order the notices need is made from what was found.
    ForEachUnitInCircleUnordered(at.x, at.y, AlertRadius(unit), &CollectAlly, &search);
    // Every unit that hears is told of the same victim, the caller.
    NotifyInHandleOrder(search.found, attacker, [&](Unit&) -> Unit& { return unit; });
    // Set only after a search has run, so a call that returned early does not use up the delay.
    // The timer runs 1 second for a unit with the computer-controlled flag and 3 seconds
    // otherwise.
    unit.unitFlags |= kUnitFlagCalledForHelp;
    unit.helpTimer.Start(AbilitiesActive(unit) ? kActiveAlertDelay : kAlertDelay, kHelpTimerEvent, &unit, false,
                         false);
}

void AlertAlliesAround(Agent& attacker, Unit* const (&hit)[kAlertPlayerSlots], const Real x, const Real y,
                       const Real radius) {
    const Game* const game = GetGame();
    if (game == nullptr) return;
    Unit* standIns[kAlertPlayerSlots] = {};
    Real largestAlert = 0;
    // A slot's own hit unit comes first; otherwise the lowest slot with a hit unit and friendship
    // both ways supplies it. If slots 1 and 4 were hit and player 2 is allied with both, slot 2
    // gets the unit of slot 1.
    for (std::int32_t slot = 0; slot < kAlertPlayerSlots; ++slot) {
        Unit* standIn = hit[slot];
        for (std::int32_t other = 0; standIn == nullptr && other < kAlertPlayerSlots; ++other) {
            if (hit[other] != nullptr && PlayersFriendly(*game, slot, other) && PlayersFriendly(*game, other, slot))
                standIn = hit[other];
        }
        standIns[slot] = standIn;
        if (standIn != nullptr) largestAlert = std::max(largestAlert, AlertRadius(*standIn));
    }
    AreaAlertSearch search;
    search.attacker = &attacker;
    search.standIns = standIns;
    ForEachUnitInCircleUnordered(x, y, radius + largestAlert, &CollectStoodFor, &search);
    // A unit whose owner changed since it was found hears of the attack on itself.
    NotifyInHandleOrder(search.found, attacker, [&](Unit& heard) -> Unit& {
        // The owner is read again at the time of the notice, because an earlier notice may have
        // changed it since the search.
        const std::int32_t slot = heard.ownerIndex;
        Unit* const standIn = slot >= 0 && slot < kAlertPlayerSlots ? standIns[slot] : nullptr;
        return standIn != nullptr ? *standIn : heard;
    });
}

}  // namespace tessera
