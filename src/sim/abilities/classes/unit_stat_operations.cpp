/*
 * Reads and changes a player's resources, a unit's remaining mine gold and its move speed. Each
 * function first looks up the object that holds the value. When that is absent, setters do nothing
 * and getters give zero.
 */
#include "sim/abilities/classes/unit_stat_operations.h"

#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

namespace {

// The first mine ability of the unit's list, abilities of items included; a gold mine's "Agld"
// stands below the mine class and answers by its base.
AbilityAgmb* MineAbilityOf(const Unit& unit) {
    Agent* const found = GetUnitServices().FindDerivedAbility(const_cast<Unit&>(unit), kMineAbilityCode);
    // The typed reference checks the found agent against the mine code before it is used as the
    // mine class.
    TypedRef<kMineAbilityCode> mine;
    mine.Assign(found);
    return mine.As<AbilityAgmb>();
}

AbilityAmov* MoveAbilityOf(const Unit& unit) {
    const AgentHandleField& handle = unit.moveAbility;
    // Both halves at -1 mark a unit without a move ability, so nothing is resolved.
    if (handle.index == -1 && handle.serial == -1) return nullptr;
    return dynamic_cast<AbilityAmov*>(ResolveHandle(handle.Handle()));
}

}  // namespace

void AddPlayerResource(std::int32_t player, std::uint32_t stat, std::int32_t amount) {
    Game* const game = GetGame();
    Player* const record = game != nullptr ? game->GetPlayer(player) : nullptr;
    if (record != nullptr) record->AddResource(stat, amount);
}

void SetUnitMineAmount(Unit& unit, std::int32_t amount) {
    if (AbilityAgmb* const mine = MineAbilityOf(unit)) mine->goldRemaining = amount;
}

void AddUnitMineAmount(Unit& unit, std::int32_t delta) {
    AbilityAgmb* const mine = MineAbilityOf(unit);
    if (mine == nullptr) return;
    // Added as unsigned because signed overflow is undefined: 100 with a delta of -30 still gives
    // 70, while 2147483647 plus 1 wraps to the lowest value.
    mine->goldRemaining = static_cast<std::int32_t>(static_cast<std::uint32_t>(mine->goldRemaining) +
                                                    static_cast<std::uint32_t>(delta));
}

// A result of 0 can mean either an empty mine or no mine ability at all.
std::int32_t GetUnitMineAmount(const Unit& unit) {
    const AbilityAgmb* const mine = MineAbilityOf(unit);
    return mine != nullptr ? mine->goldRemaining : 0;
}

void SetUnitMoveSpeedBase(Unit& unit, const Real& speed) {
    if (AbilityAmov* const move = MoveAbilityOf(unit)) move->SetMoveSpeedBase(speed);
}

// Writes the speed into the caller's variable and returns that same reference, so the result lives
// only as long as the variable does.
Real& GetUnitMoveSpeed(const Unit& unit, Real& out) {
    const AbilityAmov* const move = MoveAbilityOf(unit);
    out = move != nullptr ? move->GetMoveSpeed() : kRealZero;
    return out;
}

}  // namespace tessera
