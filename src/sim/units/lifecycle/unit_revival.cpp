#include "sim/units/lifecycle/unit_revival.h"

#include <cmath>

#include "game/computer_players.h"
#include "game/game.h"
#include "object/agent.h"
#include "object/handle_table.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

// Below this (either sign) a revival's life means "full".
constexpr Real kFullLifeBelow = 0.001f;
constexpr Real kLeastRevivedLife = 0.5f;
// The unit's animation tag of lying dead.
constexpr std::uint32_t kDeadAnimTag = 27;
// Unit flags a revival clears besides the dead ones: two death states, the detonated mark, and
// the computer player's hold, which it takes back at the end.
constexpr std::uint32_t kRevivalClearedFlags = 0x400 | 0x800 | 0x2000;
constexpr std::uint32_t kComputerHeldFlag = 0x4;
constexpr std::uint32_t kAgentFlagRegenerationBlocked = 0x80;

// The revival flags are the creation options of the same bookings.
static_assert(kReviveCountApart == kCreateCountApart && kReviveCountUnfinished == kCreateCountUnfinished &&
              kReviveUseSupply == kCreateUseSupply && kReviveProvideSupply == kCreateProvideSupply);

void SetAgentFlag(Unit& unit, const std::uint32_t flag, const bool on) {
    unit.SetFlags(on ? unit.Flags() | flag : unit.Flags() & ~flag);
}

}  // namespace

void ReviveUnit(Unit& unit, const std::int32_t owner, const Real life, const Real mana,
                const std::uint32_t flags) {
    if (unit.ownerIndex != owner) ChangeUnitOwner(unit, owner, true);
    // The same booking as a new unit's, except that the third count wins over the second.
    std::uint32_t booking =
        flags & (kCreateCountUnfinished | kCreateCountApart | kCreateUseSupply | kCreateProvideSupply);
    if ((flags & kReviveCountApart) != 0) booking &= ~kCreateCountUnfinished;
    BookUnitWithOwner(unit, static_cast<TypeCode>(unit.typeRecord), booking);

    // Out of the dead state.
    RemoveUnitAnimTag(unit, kDeadAnimTag);
    unit.unitFlags &= ~(Unit::kFlagRefusesOrders | Unit::kFlagDead);
    unit.unitFlags &= ~kRevivalClearedFlags;
    unit.ReapplyPlayerColour();

    const Real maximum = unit.GetLifeMaximum();
    unit.SetLife(std::fabs(life) < kFullLifeBelow ? maximum
                                                  : (life > kLeastRevivedLife ? life : kLeastRevivedLife));
    unit.mana.SetValue(mana);

    ResetUnitAfterRevive(unit);
    ChangeAbilityDisableCount(unit, 1, false, false);
    SetAbilitiesActive(unit, false);
    unit.unitFlags &= ~kComputerHeldFlag;
    if (Game* const game = GetGame()) {
        if (Player* const player = game->GetPlayer(unit.ownerIndex)) GetComputerPlayers().AdoptUnit(*player, unit);
    }

    while (ResolveHandle(unit.taskTop.Handle()) != nullptr) {
        const AgentHandleField before = unit.taskTop;
        PopUnitTask(unit);
        // A stack that does not shrink would hold the loop forever.
        if (unit.taskTop == before) break;
    }
    PushUnitDefaultTasks(unit);
    RunUnitTasks(unit);
    NotifyUnitListsAndCamera(unit, 0);
}

void ResetUnitAfterRevive(Unit& unit) {
    unit.attacker.Clear();
    unit.killer.Clear();
    UpdateLifeRegeneration(unit);
    UpdateUnitPoolRegeneration(unit);
}

Unit* GetLiveUnit(Agent* const agent) {
    if (agent == nullptr || ResolveHandle(agent->Handle()) != agent) return nullptr;
    auto* const unit = dynamic_cast<Unit*>(agent);
    if (unit == nullptr || (unit->unitFlags & Unit::kFlagDead) != 0) return nullptr;
    return unit;
}

Real ApplyUnitValueFactor(const Unit* const unit, const TypeCode typeCode) {
    const Real base = GetUnitTypeBaseLife(typeCode);
    return unit != nullptr ? base * unit->GetValueFactor() : base;
}

void SetUnitMaxLifeFactor(Unit& unit, const Real factor) {
    const Real maximum = GetUnitTypeBaseLife(static_cast<TypeCode>(unit.typeRecord)) * factor;
    GetUnitServices().AdjustUnitMaxLife(unit, maximum - unit.GetLifeMaximum(), 1);
}

void BlockRegeneration(Unit& unit) {
    SetAgentFlag(unit, kAgentFlagRegenerationBlocked, true);
    UpdateLifeRegeneration(unit);
}

void UnblockRegeneration(Unit& unit) {
    SetAgentFlag(unit, kAgentFlagRegenerationBlocked, false);
    UpdateLifeRegeneration(unit);
}

void SetRegenerationRate(Unit& unit, const Real rate) {
    unit.lifeRegenRate.SetValue(rate);
    UpdateLifeRegeneration(unit);
}

}  // namespace tessera
