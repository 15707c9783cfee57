// The computer players' natives of their economy: counts of the player's units and of the
// structures on their way, costs of types and upgrades, the mines and halls of the towns, the
// worker for the current town and the structures asked of a builder.

#include <array>
#include <cctype>

#include "ai/ai_found_units.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_script_natives.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_list.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"
#include "sim/abilities/classes/economy/ability_agld_gold_mine.h"
#include "sim/abilities/classes/economy/ability_ahar_gold_harvest.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/search_options.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/upgrades/upgrade_table.h"

namespace tessera {
namespace {

// The player's third resource: while it is above 0 a hero type costs nothing.
constexpr std::uint32_t kStatFreeHeroes = 3;

// The index is passed on unchecked, even the -1 of an argument that names no player; callers rely
// on getting null for it.
const Player* PlayerOfIndex(const std::int32_t index) {
    const Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

TypeCode CodeArgument(const ScriptNativeCall& call, const std::uint32_t index) {
    return static_cast<TypeCode>(call.Word(index));
}

// Units of the type finished (counting mode 48), and with those still made or put up (mode 54).
std::int32_t CountDone(const Player& player, const TypeCode type) {
    return player.TypeCount1().Get(type);
}

// With 3 finished and 2 in the making, CountDone gives 3 and this gives 5.
std::int32_t CountAll(const Player& player, const TypeCode type) {
    return player.TypeCount1().Get(type) + player.TypeCount2().Get(type);
}

void UnitCountWithBuilding(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    const Player* const player = ai != nullptr ? PlayerOfIndex(ai->playerIndex) : nullptr;
    if (player == nullptr) return call.ReturnInteger(0);
    const TypeCode type = CodeArgument(call, 0);
    // CountBuilding adds what the computer player itself has on its way and the player's counts do
    // not show. With 2 finished, 1 being put up and 1 on its way the answer is 4.
    call.ReturnInteger(CountAll(*player, type) + ai->CountBuilding(type));
}

// Counts for whichever player argument 0 names, yet still needs a running computer player.
// CountBuilding is left out because it speaks of the running player, not of the named one.
void PlayerUnitCount(ScriptNativeCall& call) {
    const Player* const player =
        NativeComputerPlayer() != nullptr ? PlayerOfIndex(ComputerArgumentPlayer(call, 0)) : nullptr;
    call.ReturnInteger(player != nullptr ? CountAll(*player, CodeArgument(call, 1)) : 0);
}

void TownUnitCount(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    if (ai == nullptr) return call.ReturnInteger(0);
    const TypeCode type = CodeArgument(call, 0);
    // Only CountTownUnits is told the town and the flag. CountBuilding gets just the type, so its
    // share is the same whichever town is asked about.
    call.ReturnInteger(ai->CountBuilding(type) + ai->CountTownUnits(type, call.Integer(1), call.Boolean(2)));
}

// Argument 0 is the type, not a player as in PlayerUnitCount: the count is that of the running
// computer player, finished units only.
void PlayerUnitCountDone(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    const Player* const player = ai != nullptr ? PlayerOfIndex(ai->playerIndex) : nullptr;
    call.ReturnInteger(player != nullptr ? CountDone(*player, CodeArgument(call, 0)) : 0);
}

// The level reached, and one more while one of the player's units researches the next.
std::int32_t NextUpgradeLevel(const AIPlayer& ai, const TypeCode upgrade) {
    bool researching = false;
    // A unit that researches has the upgrade's code as its current order id. The visitor returns
    // false to stop at the first match, and it must: the flag is written anew for each unit, so a
    // later idle one would set it back to false.
    ForEachUnit(ai, [&](Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        researching = order != nullptr && order->orderId == static_cast<OrderId>(upgrade);
        return !researching;
    });
    return GetPlayerUpgradeLevel(upgrade, ai.playerIndex) + (researching ? 1 : 0);
}

void UpgradeLevel(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnInteger(ai != nullptr ? NextUpgradeLevel(*ai, CodeArgument(call, 0)) : 0);
}

// A type whose code starts with an upper-case letter is a hero's: free while the player holds
// its third resource.
bool IsFreeHero(const AIPlayer& ai, const TypeCode type) {
    // The first letter of a type code sits in the top byte: 0x48 there is 'H', which is upper
    // case. The unsigned char matters because isupper is undefined for negative values other than
    // EOF.
    const auto first = static_cast<unsigned char>(static_cast<std::uint32_t>(type) >> 24);
    const Player* const player = PlayerOfIndex(ai.playerIndex);
    return std::isupper(first) != 0 && player != nullptr && player->Stat(kStatFreeHeroes) > 0;
}

void TypeCost(ScriptNativeCall& call, const bool gold) {
    const AIPlayer* const ai = NativeComputerPlayer();
    const TypeCode type = CodeArgument(call, 0);
    // A free hero answers 0 for gold and for lumber alike, before the type's own costs are read.
    if (ai == nullptr || IsFreeHero(*ai, type)) return call.ReturnInteger(0);
    call.ReturnInteger(gold ? GetUnitTypeGoldCost(type) : GetUnitTypeLumberCost(type));
}

void GoldCostOf(ScriptNativeCall& call) {
    TypeCost(call, true);
}

void LumberCostOf(ScriptNativeCall& call) {
    TypeCost(call, false);
}

void UpgradeCost(ScriptNativeCall& call, const bool gold) {
    const AIPlayer* const ai = NativeComputerPlayer();
    if (ai == nullptr) return call.ReturnInteger(0);
    const TypeCode upgrade = CodeArgument(call, 0);
    // The price asked for is that of the level after those reached or under research. At level 1
    // with level 2 being researched, NextUpgradeLevel gives 2 and the cost is that of level 3; at
    // level 0 with no research it is that of level 1.
    const std::int32_t level = NextUpgradeLevel(*ai, upgrade) + 1;
    call.ReturnInteger(gold ? GetUpgradeGoldCost(upgrade, level) : GetUpgradeLumberCost(upgrade, level));
}

void UpgradeGoldCost(ScriptNativeCall& call) {
    UpgradeCost(call, true);
}

void UpgradeLumberCost(ScriptNativeCall& call) {
    UpgradeCost(call, false);
}

// Each live mine of the four towns, in slot order.
template <typename Visit>
void ForEachTownMine(const AIPlayer& ai, Visit&& visit) {
    // Empty slots and missing mines are skipped, so the visitor gets a real unit each time. Mines
    // are not compared with one another, so the count and the gold total rest on each mine being
    // listed once.
    for (std::int32_t slot = 0; slot < AIPlayer::kTownSlots; ++slot) {
        const AITownSite* const town = ai.TownInSlot(slot);
        if (town == nullptr) continue;
        for (Unit* const mine : {town->FirstMine(), town->SecondMine()})
            if (mine != nullptr) visit(*mine);
    }
}

void MineCount(ScriptNativeCall& call) {
    std::int32_t count = 0;
    if (const AIPlayer* const ai = NativeComputerPlayer()) ForEachTownMine(*ai, [&](Unit&) { ++count; });
    call.ReturnInteger(count);
}

void GoldInMines(ScriptNativeCall& call) {
    std::int32_t gold = 0;
    if (const AIPlayer* const ai = NativeComputerPlayer()) {
        ForEachTownMine(*ai, [&](Unit& mine) {
            // A mine without the gold mine ability adds nothing here, although MineCount still
            // counts it.
            if (const AbilityAgld* const ability = GoldMineOf(mine)) gold += ability->goldRemaining;
        });
    }
    call.ReturnInteger(gold);
}

void FirstTownWithMine(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    if (ai == nullptr) return call.ReturnInteger(0);
    for (std::int32_t slot = 0; slot < AIPlayer::kTownSlots; ++slot)
        if (ai->TownHasMine(slot)) return call.ReturnInteger(slot);
    // No town has a mine. Slot 0 is a valid answer, so 0 could not say this.
    call.ReturnInteger(-1);
}

void TownHasMine(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnBoolean(ai != nullptr && ai->TownHasMine(call.Integer(0)));
}

void TownHasHall(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnBoolean(ai != nullptr && ai->TownHasHall(call.Integer(0)));
}

void WorkerForCurrentTown(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    ReturnComputerUnit(call, ai != nullptr ? ai->PickWorkerForTown() : nullptr);
}

void BuildWith(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    if (ai == nullptr) return call.ReturnInteger(0);
    // A first argument that names no live unit arrives as a null builder, which is also what
    // BuildCount passes. The -1 stands where BuildCount passes its argument 2.
    call.ReturnInteger(ai->PlaceBuilding(CodeArgument(call, 1), ComputerArgumentUnit(call, 0), -1) ? 1 : 0);
}

// True when a research was started (a script may wait on it).
void Research(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnBoolean(ai != nullptr && ai->Research(CodeArgument(call, 0)));
}

// Enough pairs of the two types are merged, or on their way to merge, or orders go out for the
// rest; false when a type is missing or the pairs ran out.
void CoupleUnits(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    const Player* const player = ai != nullptr ? PlayerOfIndex(ai->playerIndex) : nullptr;
    if (player == nullptr) return call.ReturnBoolean(false);
    const std::int32_t count = call.Integer(0);
    const TypeCode typeA = CodeArgument(call, 1);
    const TypeCode typeB = CodeArgument(call, 2);
    // Argument 3 is the type the pairs merge into. With 4 wanted, 1 on its way to merge and 3
    // present, the goal is met and no order goes out.
    if (ai->CountCoupling(typeA) + CountAll(*player, CodeArgument(call, 3)) >= count)
        return call.ReturnBoolean(true);
    // One finished unit of each type is enough to go on; units still being made do not count.
    if (CountDone(*player, typeA) <= 0 || CountDone(*player, typeB) <= 0) return call.ReturnBoolean(false);
    // The count handed over is the wanted total, not what is left: with 4 wanted and 1 present,
    // CoupleUnits still gets 4.
    call.ReturnBoolean(ai->CoupleUnits(count, typeA, typeB));
}

// The handle is resolved only when there is a player, so the single test of the target covers
// both.
void UnsummonOn(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    Unit* const target = ai != nullptr ? ComputerArgumentUnit(call, 0) : nullptr;
    if (target != nullptr) ai->UseUnsummon(*target);
}

// The first unit of the player the handle names that is not being unmade: the target for the
// next unsummoning.
void FirstUnitWithoutBuns(ScriptNativeCall& call) {
    // The -1 stands for both a missing computer player and a handle that names no player.
    const std::int32_t player = NativeComputerPlayer() != nullptr ? ComputerArgumentPlayer(call, 0) : -1;
    if (player < 0) return ReturnComputerUnit(call, nullptr);
    // The list is option words, each followed by its value where it has one, closed by the end
    // word; a new option goes before that.
    const SearchWord options[] = {kSearchOwnedBy, SearchInt(player), kSearchEndOfOptions};
    // The first match in the order of the search wins. If each unit already carries the buff, or
    // none is found, the script gets 0.
    for (const Unit* const unit : FoundUnits(options))
        if (FindAbility(*unit, BuffBuns::kTypeCode, true, false, true, false) == nullptr)
            return ReturnComputerUnit(call, unit);
    ReturnComputerUnit(call, nullptr);
}

void CountIdleOfType(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    call.ReturnInteger(ai != nullptr ? ai->CountFreeUnitsOfType(CodeArgument(call, 0)) : 0);
}

// The current town's gather point, as integers.
void CurrentTownPoint(ScriptNativeCall& call, const bool x) {
    AIPlayer* const ai = NativeComputerPlayer();
    const AITownSite* const town = ai != nullptr ? GetAITownSite(ai->CurrentTownIndex()) : nullptr;
    if (town == nullptr) return call.ReturnInteger(0);
    // The cast cuts the fraction toward zero: 128.75 becomes 128 and -128.75 becomes -128.
    call.ReturnInteger(static_cast<std::int32_t>(x ? town->gatherX.Value() : town->gatherY.Value()));
}

void CurrentTownX(ScriptNativeCall& call) {
    CurrentTownPoint(call, true);
}

void CurrentTownY(ScriptNativeCall& call) {
    CurrentTownPoint(call, false);
}

void CurrentTownBlocker(ScriptNativeCall& call) {
    AIPlayer* const ai = NativeComputerPlayer();
    ReturnComputerUnit(call, ai != nullptr ? ai->CurrentTownBlocker(-1) : nullptr);
}

// Writes to the town in slot 0, while CurrentTownX and CurrentTownY read the current town. A
// script sees its own values back only when these are the same town.
void SetGatherPoint(ScriptNativeCall& call) {
    const AIPlayer* const ai = NativeComputerPlayer();
    if (AITownSite* const town = ai != nullptr ? ai->TownInSlot(0) : nullptr) {
        town->gatherX.SetValue(call.RealValue(0));
        town->gatherY.SetValue(call.RealValue(1));
    }
}

// A count of 0 or less releases nothing.
void ReleaseUnits(ScriptNativeCall& call, const std::int32_t state) {
    AIPlayer* const ai = NativeComputerPlayer();
    if (ai != nullptr && call.Integer(0) > 0)
        ai->ReleaseUnitsOfType(call.Integer(0), CodeArgument(call, 1), state);
}

// The script form has no state argument, so -1 is passed in its place. Giving -1 to
// AIReleaseUnitsOfTypeWithState therefore does the same.
void ReleaseUnitsOfType(ScriptNativeCall& call) {
    ReleaseUnits(call, -1);
}

void ReleaseUnitsOfTypeWithState(ScriptNativeCall& call) {
    ReleaseUnits(call, call.Integer(2));
}

// A function missing from this list is not bound, and its native falls back to the stub. The size
// 27 has to follow the list, since too small a list leaves an empty entry at the end.
constexpr std::array<ScriptNativeBodyEntry, 27> kBodies = {{
    {"AIReleaseUnitsOfType", &ReleaseUnitsOfType},
    {"AIReleaseUnitsOfTypeWithState", &ReleaseUnitsOfTypeWithState},
    {"AIUnitCountWithBuilding", &UnitCountWithBuilding},
    {"AIPlayerUnitCount", &PlayerUnitCount},
    {"AITownUnitCount", &TownUnitCount},
    {"AIPlayerUnitCountDone", &PlayerUnitCountDone},
    {"AIUpgradeLevel", &UpgradeLevel},
    {"AIGoldCostOf", &GoldCostOf},
    {"AILumberCostOf", &LumberCostOf},
    {"AIUpgradeGoldCost", &UpgradeGoldCost},
    {"AIUpgradeLumberCost", &UpgradeLumberCost},
    {"AIMineCount", &MineCount},
    {"AIGoldInMines", &GoldInMines},
    {"AIFirstTownWithMine", &FirstTownWithMine},
    {"AITownHasMine", &TownHasMine},
    {"AITownHasHall", &TownHasHall},
    {"AIWorkerForCurrentTown", &WorkerForCurrentTown},
    {"AIBuildWith", &BuildWith},
    {"AIResearch", &Research},
    {"AICoupleUnits", &CoupleUnits},
    {"AIUnsummonOn", &UnsummonOn},
    {"AIFirstUnitWithoutBuns", &FirstUnitWithoutBuns},
    {"AISetGatherPoint", &SetGatherPoint},
    {"AICurrentTownBlocker", &CurrentTownBlocker},
    {"AICurrentTownX", &CurrentTownX},
    {"AICurrentTownY", &CurrentTownY},
    {"AICountIdleOfType", &CountIdleOfType},
}};

}  // namespace

// The table is a constant of the whole program, so the span stays valid after the return.
// ComputerNativeBodies copies its entries into the joined list.
std::span<const ScriptNativeBodyEntry> EconomyNativeBodies() {
    return kBodies;
}

}  // namespace tessera
