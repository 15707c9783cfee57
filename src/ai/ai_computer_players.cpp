/*
 * Connects the running game to the computer players. The service methods take plain agents, check
 * that they are units, find the owner's AIPlayer and pass the event or question on; where the
 * owner has none, most of them do nothing or answer no. StartComputerPlayers makes the missing
 * players, then hands them their units, then starts their scripts, in that order. Scripts
 * requested earlier wait in a table shared by RequestComputerScript, which fills it,
 * StartComputerPlayers, which reads it, and EndComputerPlayers, which empties it.
 */
#include "ai/ai_computer_players.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_captain.h"
#include "ai/ai_found_units.h"
#include "ai/ai_handles.h"
#include "ai/ai_names.h"
#include "ai/ai_player.h"
#include "ai/ai_region_map.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_transport_search.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_record.h"
#include "ai/ai_work_clock.h"
#include "ai/heroes/ai_hero_skills.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/player.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "sim/abilities/autouse/item_pickup_choice.h"
#include "sim/abilities/autouse/retreat_rule.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"

namespace tessera {
namespace {

// The scripts the map's script asked for before the game made its computer players.
std::array<std::string, kPlayerCount>& RequestedScripts() {
    // Built on the first call and kept for the life of the program, so names from one game stay
    // until EndComputerPlayers clears them.
    static std::array<std::string, kPlayerCount> names;
    return names;
}

std::vector<Unit*> LiveUnits() {
    // With nothing before the end marker the search has no filter, so units of every owner come
    // back and callers must sort them out by owner.
    const SearchWord options[] = {kSearchEndOfOptions};
    return FoundUnits(options);
}

// The script of the race the seat's own units are of: its first structure's race, else its first
// unit's. The seat's chosen race is not asked: a map may give a seat units of another race, and
// a script can only play the units it has.
const char* ScriptForUnitsOf(const std::int32_t playerIndex, const std::vector<Unit*>& units,
                             const char* const fallback) {
    const UnitDataTable* const table = GetUnitDataTable();
    if (table == nullptr) return fallback;
    int race = -1;
    // Structures are looked through first, and units only if no structure gave a race. A negative
    // race is skipped, but 0 ends the search: a first structure of race 0 leads to the fallback
    // below, even if the seat also has units of race 2.
    for (const bool structures : {true, false}) {
        for (const Unit* const unit : units) {
            if (unit->ownerIndex != playerIndex || IsUnitStructure(*unit) != structures) continue;
            race = table->GetRaceIndex(static_cast<TypeCode>(unit->typeRecord));
            if (race >= 0) break;
        }
        if (race >= 0) break;
    }
    // Race 0 takes the fallback as well as a missing race, and the upper bound keeps the index
    // inside the script table.
    if (race <= 0 || race >= static_cast<int>(std::size(ai_names::kRaceComputerScripts))) return fallback;
    return ai_names::kRaceComputerScripts[race];
}

}  // namespace

void ComputerPlayerService::AdoptUnit(Player& /*player*/, Agent& unit) {
    if (IsA(unit.GetTypeCode(), kUnitCode)) AIAdoptUnit(static_cast<Unit*>(&unit));
}

void ComputerPlayerService::ForgetUnit(Agent& unit) {
    if (!IsA(unit.GetTypeCode(), kUnitCode)) return;
    Unit& removed = static_cast<Unit&>(unit);
    // Units without the flag are left alone, even when their owner has a computer player.
    if ((removed.unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (AIPlayer* const player = ComputerPlayerOf(removed.ownerIndex)) player->RemoveUnit(removed);
}

void ComputerPlayerService::AIUnitBuffNotify(Agent& unit) {
    if (!IsA(unit.GetTypeCode(), kUnitCode)) return;
    Unit& changed = static_cast<Unit&>(unit);
    if (ComputerPlayerOf(changed.ownerIndex) == nullptr) return;
    if (UnitAIRecord* const record = AIRecordOf(changed)) record->isWorker = IsWorkerUnit(changed) ? 1 : 0;
}

void ComputerPlayerService::HandleUnitOrder(Agent& unit, const std::uint32_t orderId, Agent* /*order*/) {
    // A named object, so it lasts until the function returns and the calls made below fall within
    // its span.
    const AIWorkSpan work;
    if (!IsA(unit.GetTypeCode(), kUnitCode)) return;
    Unit& worker = static_cast<Unit&>(unit);
    // Handled before the flag and the owner are looked at, so this order reaches UnitRunAIJob for
    // whichever unit receives it.
    if (orderId == kComputerOrderFirst) return UnitRunAIJob(worker);
    if ((worker.unitFlags & Unit::kFlagComputerControlled) == 0) return;
    AIPlayer* const player = ComputerPlayerOf(worker.ownerIndex);
    if (player == nullptr) return;
    // A unit let go of its jobs attacks what it can find.
    if (orderId == kComputerOrderSecond) player->AttackRandomTarget(worker);
}

void ComputerPlayerService::QueueAbilityOrder(Agent& caster, const std::uint32_t orderId, Agent& target) {
    // Both agents are checked before either is cast, since static_cast to Unit does no check of
    // its own.
    if (!IsA(caster.GetTypeCode(), kUnitCode) || !IsA(target.GetTypeCode(), kUnitCode)) return;
    Unit& unit = static_cast<Unit&>(caster);
    if (AIPlayer* const player = ComputerPlayerOf(unit.ownerIndex))
        player->AddPendingOrder(unit, static_cast<std::int32_t>(orderId), static_cast<Unit&>(target));
}

void ComputerPlayerService::CancelAbilityOrders(Agent& unit, const std::int32_t playerIndex) {
    if (IsA(unit.GetTypeCode(), kUnitCode))
        CancelPlayerPendingOrdersOf(static_cast<Unit&>(unit), playerIndex);
}

void ComputerPlayerService::ItemCameNear(Agent& inventory, Agent* const item) {
    const AIWorkSpan work;
    // An agent that is not this kind of inventory gives null here, and then no owner, so the call
    // ends without touching the item.
    auto* const own = dynamic_cast<AbilityAInv*>(&inventory);
    const Unit* const owner = own != nullptr ? own->OwnerUnitOfAbility() : nullptr;
    if (owner == nullptr || (owner->unitFlags & Unit::kFlagComputerControlled) == 0) return;
    // A unit no computer player runs is not kept from items.
    const AIPlayer* const player = ComputerPlayerOf(owner->ownerIndex);
    ConsiderItemPickup(*own, item, player == nullptr || (player->aiFlags & AIPlayer::kFlagPicksUpItems) != 0);
}

bool ComputerPlayerService::HarvestsSparingly(const std::int32_t playerIndex) {
    // The flag that also keeps the harvesters in their groups.
    const AIPlayer* const player = ComputerPlayerOf(playerIndex);
    return player != nullptr && (player->aiFlags & AIPlayer::kFlagKeepGroupsWhileHarvesting) != 0;
}

void ComputerPlayerService::HearAttacker(Agent& unit, Agent& attacker) {
    const AIWorkSpan work;
    if (!IsA(unit.GetTypeCode(), kUnitCode) || !IsA(attacker.GetTypeCode(), kUnitCode)) return;
    Unit& victim = static_cast<Unit&>(unit);
    Unit& enemy = static_cast<Unit&>(attacker);
    AIPlayer* const player = ComputerPlayerOf(victim.ownerIndex);
    if (player == nullptr) return;
    // The sighting is reported even for an attacker that is already dead; only the group's answer
    // below needs a living one.
    player->OnEnemySighted(enemy, 0, &victim);
    // The group the unit fights in answers the attack.
    if (const UnitAIRecord* const record = AIRecordOf(victim); record != nullptr && !enemy.IsDead())
        if (AICaptain* const captain = ResolveAs<AICaptain>(record->captain);
            captain != nullptr && captain->HasMember(victim))
            captain->OnAttacked(enemy);
}

bool ComputerPlayerService::AvoidsAttacker(Agent& unit, Agent& attacker) {
    if (!IsA(unit.GetTypeCode(), kUnitCode) || !IsA(attacker.GetTypeCode(), kUnitCode)) return false;
    Unit& victim = static_cast<Unit&>(unit);
    const AIPlayer* const player = ComputerPlayerOf(victim.ownerIndex);
    if (player == nullptr) return false;
    // The two permissions are independent: with only kFlagHeroesStepBack set, heroes is true and
    // others is false, and ShouldRetreatFrom decides from there.
    const StepBackPermission permission{.heroes = (player->aiFlags & AIPlayer::kFlagHeroesStepBack) != 0,
                                        .others = (player->aiFlags & AIPlayer::kFlagUnitsStepBack) != 0};
    return ShouldRetreatFrom(victim, static_cast<Unit&>(attacker), permission);
}

Agent* ComputerPlayerService::PickTransport(Agent& unit, const Real x, const Real y) {
    if (!IsA(unit.GetTypeCode(), kUnitCode)) return nullptr;
    Unit& passenger = static_cast<Unit&>(unit);
    // The destination's height is taken from the ground at x and y, not from where the passenger
    // stands now.
    return FindTransportFor(passenger, {x, y, passenger.GroundHeightAt(x, y)});
}

bool ComputerProduction::PlaceBuilding(const std::int32_t playerIndex, const TypeCode type,
                                       Unit* const builder, const std::int32_t townSlot) {
    AIPlayer* const player = ComputerPlayerOf(playerIndex);
    return player != nullptr && player->PlaceBuilding(type, builder, townSlot);
}

void RequestComputerScript(const std::int32_t playerIndex, const char* const scriptName) {
    // The range check must come first, because the index goes straight into the table of requested
    // scripts below.
    if (playerIndex < 0 || playerIndex >= kPlayerCount || scriptName == nullptr || scriptName[0] == '\0')
        return;
    if (ComputerPlayerOf(playerIndex) != nullptr) return StartAIScriptForPlayer(playerIndex, scriptName);
    // A later request for the same player replaces the earlier one. The name is copied into the
    // table, so the caller's string need not outlive the call.
    RequestedScripts()[static_cast<std::size_t>(playerIndex)] = scriptName;
}

// scriptName must not be null, as it is compared through a string_view. The named script goes to
// players without a request of their own, unless it is the default, which is first exchanged for
// one that fits their units.
int StartComputerPlayers(Game& game, const char* const scriptName) {
    TraceStep("StartComputerPlayers");
    // A loaded game brings its computer players along: their heroes learn as well.
    ListenForComputerHeroLevels(true);
    // Holds only the players made in this call. If each computer seat already has its player, the
    // list stays empty and the function returns 0 before any adopting or script start, so running
    // scripts are not started again.
    std::vector<std::int32_t> made;
    for (std::int32_t index = 0; index < kPlayerCount; ++index) {
        const Player* const player = game.GetPlayer(index);
        if (player == nullptr || player->GetController() != Controller::kComputer || !player->IsPlaying())
            continue;
        if (ComputerPlayerOf(index) != nullptr) continue;
        if (CreateAIPlayer(index) != nullptr) made.push_back(index);
    }
    if (made.empty()) return 0;
    // The neutral-hostile player's units stand in camps, which the computer players attack.
    if (ComputerPlayerOf(ai_names::kNeutralHostilePlayer) == nullptr &&
        CreateAIPlayer(ai_names::kNeutralHostilePlayer) != nullptr)
        made.push_back(ai_names::kNeutralHostilePlayer);
    // What the map made before them comes under them now, in handle order: their units, the
    // neutral camps and every gold mine as a town site.
    const std::vector<Unit*> units = LiveUnits();
    // Runs after the last player is made, so no unit comes up before its owner's AIPlayer exists.
    // Mines are adopted whoever owns them; other units only when their owner is in the list.
    for (Unit* const unit : units) {
        const bool ours = std::find(made.begin(), made.end(), unit->ownerIndex) != made.end();
        if (ours || unit->IsMine()) AIAdoptUnit(unit);
    }
    for (const std::int32_t index : made) {
        // A requested script wins over both the named one and the race's. With all adopting done
        // in the loop before, even the first script to start finds the units of every new player
        // handed over.
        const std::string& requested = RequestedScripts()[static_cast<std::size_t>(index)];
        // Asked for the default, each computer plays the script of its units' race.
        const char* const chosen = std::string_view(scriptName) == ai_names::kDefaultComputerScript
                                       ? ScriptForUnitsOf(index, units, scriptName)
                                       : scriptName;
        StartAIScriptForPlayer(index, requested.empty() ? chosen : requested.c_str());
    }
    // The neutral-hostile player counts too: two computer seats give 3 when it was made along with
    // them.
    return static_cast<int>(made.size());
}

void EndComputerPlayers() {
    // Hero levels stop being listened for before the tables and the roster that serve the computer
    // players are emptied.
    ListenForComputerHeroLevels(false);
    for (std::string& name : RequestedScripts()) name.clear();
    ClearAIGlobalTables();
    ClearComputerPlayerRoster();
    ForgetRegionMapOfPathing();
}

}  // namespace tessera
