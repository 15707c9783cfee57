/*
 * Answers questions about a unit from its flag word, its type code, its abilities and its owner's
 * standing with other players, and carries out a few operations built on the same lookups.
 * Questions about players go through OwnerRelation or LocalPlayer, which fetch the running game
 * and give false or -1 when there is none. Questions about abilities resolve a handle or search
 * the unit's list, and fall back to a fixed answer when nothing is found. ShutDownUnit is the one
 * long sequence, and its steps depend on their order.
 */
#include "sim/units/core/unit_queries.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "game/player_relations.h"
#include "object/agent_event.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/orders/order_names.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"

namespace tessera {

namespace {

constexpr TypeCode kNeutralControlAbility = CodeFromString("Aneu");
constexpr TypeCode kTransferAbility = CodeFromString("ATrn");
constexpr TypeCode kStepAbility = CodeFromString("ABbs");
constexpr TypeCode kSamePlayerAbility = CodeFromString("Ahrr");
// Agent word bit of SetUnitFlag2.
constexpr std::uint32_t kAgentFlag2 = 0x2;
// The tasks that take a cancelled construction out of the world, pushed in this order.
constexpr std::uint32_t kShutDownTasks[] = {0xD015A, 0xD0157, 0xD015E, 0xD0178, 0xD0144};
constexpr std::uint32_t kConstructionCancelledEvent = 0xD01A4;
constexpr std::uint32_t kDeselectedEvent = 0xD01A0;
// The game setting that scales the flag-scaled constant.
constexpr std::uint32_t kScalingSetting = 1;

// True when at least one bit of the mask is set; the callers here pass a single bit each.
bool HasFlag(const Unit& unit, const std::uint32_t flag) {
    return (unit.unitFlags & flag) != 0;
}

// Relations with the unit's owner as first argument; false without a game.
template <typename Relation>
bool OwnerRelation(const Unit& unit, const std::int32_t other, Relation relation) {
    // The owner is the relation's first argument, which matters wherever a relation can hold one
    // way only.
    const Game* const game = GetGame();
    return game != nullptr && relation(*game, unit.OwnerPlayerIndex(), other);
}

// Callers must test for a result of 0 or more before comparing it with an owner, since -1 means
// that no game runs.
std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    return game != nullptr ? game->LocalPlayerIndex() : -1;
}

// The owner's controller word is neither that of a user (0) nor of a computer (1).
bool OwnerIsNeitherUserNorComputer(const Unit& unit) {
    const Game* const game = GetGame();
    const Player* const owner = game != nullptr ? game->GetPlayer(unit.OwnerPlayerIndex()) : nullptr;
    // An owner that cannot be found gives false, so the OwnerControlWord tests fail for such a
    // unit.
    if (owner == nullptr) return false;
    const Controller controller = owner->GetController();
    return controller != Controller::kUser && controller != Controller::kComputer;
}

// Null both when the handle no longer resolves and when the agent it names is not an ability; the
// damage queries turn either into -1.
AbilityOperations* AttackOperations(const Unit& unit) {
    UnitOwnedAgent* const attack = ResolveOwnedAgent(unit.attackAbility);
    return attack != nullptr ? attack->AsAbility() : nullptr;
}

AbilityOperations* TransferOperations(const Unit& unit) {
    // Other units are turned away before the search, so an "ATrn" ability on one of them is
    // neither called nor asked.
    if (!IsUnitStructure(unit)) return nullptr;
    UnitOwnedAgent* const ability = FindAbility(unit, kTransferAbility);
    return ability != nullptr ? ability->AsAbility() : nullptr;
}

}  // namespace

bool IsUnitHero(const Unit& unit) {
    // The code's first letter sits in its top byte: "Hpal" gives 'H' and passes, "hfoo" gives 'h'
    // and fails.
    const char first = static_cast<char>(unit.typeRecord >> 24);
    return first >= 'A' && first <= 'Z' && !HasFlag(unit, kUnitFlagNoHero);
}

bool IsUnitStructure(const Unit& unit) {
    return HasFlag(unit, kUnitFlagStructure);
}

bool IsUnitStructure(const Unit& unit, const bool strict) {
    if (!IsUnitStructure(unit)) return false;
    // With strict set, flags 0x10080 fail and 0x8010080 pass, because the keep flag outweighs the
    // exempt one. Without strict the structure flag alone decides.
    return !strict || !HasFlag(unit, kUnitFlagStrictExempt) || HasFlag(unit, kUnitFlagStrictKeep);
}

bool IsOwnedByLocalPlayer(const Unit& unit) {
    const std::int32_t local = LocalPlayer();
    return local >= 0 && unit.OwnerPlayerIndex() == local;
}

bool IsUnitControlledByPlayer(const Unit& unit, const std::int32_t player) {
    // Looked up first, whatever the answer turns out to be.
    const bool neutral = FindAbility(unit, kNeutralControlAbility) != nullptr;
    if (player == unit.OwnerPlayerIndex()) return true;
    // The question runs from the owner to the player: what the player shares with the owner gives
    // no control.
    if (OwnerRelation(unit, player, PlayerSharesUnitControl)) return true;
    return neutral;
}

bool IsUnitMoveAbilityEnabled(const Unit& unit) {
    UnitOwnedAgent* const move = ResolveOwnedAgent(unit.moveAbility);
    const AbilityOperations* const ops = move != nullptr ? move->AsAbility() : nullptr;
    // Disables are counted, so two of them need two releases before the unit may move again.
    return ops != nullptr && ops->AbilityDisableCount() <= 0;
}

bool IsUnitControlledByLocalPlayer(const Unit& unit) {
    const std::int32_t local = LocalPlayer();
    return local >= 0 && IsUnitControlledByPlayer(unit, local);
}

bool LocalViewerSeesUnitDetails(const Unit& unit) {
    if (IsUnitControlledByLocalPlayer(unit)) return true;
    const Game* const game = GetGame();
    const Player* const local = game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    // This lets a viewer who is not playing see the details of units that player does not control.
    // Without a game there is no local player and the answer is false.
    return local != nullptr && !local->IsPlaying();
}

bool IsUnitAllyOf(const Unit& unit, const Unit& other) {
    return OwnerRelation(unit, other.OwnerPlayerIndex(), PlayerUnitRelationA);
}

// The plain opposite of the ally test, so it is true whenever that one is false, also when no game
// runs.
bool IsUnitEnemyOf(const Unit& unit, const Unit& other) {
    return !IsUnitAllyOf(unit, other);
}

bool UnitOwnerRelationB(const Unit& unit, const Unit& other) {
    return OwnerRelation(unit, other.OwnerPlayerIndex(), PlayerUnitRelationB);
}

bool UnitOwnerNotRelationB(const Unit& unit, const Unit& other) {
    return !UnitOwnerRelationB(unit, other);
}

// Asks PlayerUnitRelationE. UnitOwnerRelationB is the one that asks PlayerUnitRelationB, so the
// two cannot stand in for each other.
bool UnitOwnerHasRelationB(const Unit& unit, const Unit& other) {
    return OwnerRelation(unit, other.OwnerPlayerIndex(), PlayerUnitRelationE);
}

bool UnitOwnerHasRelationC(const Unit& unit, const std::int32_t player) {
    return OwnerRelation(unit, player, PlayerRelationG);
}

bool UnitOwnerRelationF(const Unit& unit, const std::int32_t player) {
    return OwnerRelation(unit, player, PlayerRelationF);
}

bool UnitOwnerRelationH(const Unit& unit, const std::int32_t player) {
    return OwnerRelation(unit, player, PlayerRelationH);
}

bool IsUnitAllyOfLocalPlayer(const Unit& unit) {
    const Game* const game = GetGame();
    // The local player comes first here and the unit's owner second, the reverse of IsUnitAllyOf.
    return game != nullptr && PlayerUnitRelationA(*game, game->LocalPlayerIndex(), unit.OwnerPlayerIndex());
}

bool OwnerControlWordAllyOf(const Unit& unit, const Unit& other) {
    return OwnerIsNeitherUserNorComputer(unit) && IsUnitAllyOf(unit, other);
}

bool OwnerControlWordRelationB(const Unit& unit, const Unit& other) {
    return OwnerIsNeitherUserNorComputer(unit) && UnitOwnerRelationB(unit, other);
}

bool IsStructureUnderConstruction(const Unit& unit) {
    // The strict test applies here but not in IsStructureUpgrading: a structure with the exempt
    // flag alone can count as upgrading, never as under construction.
    return IsUnitStructure(unit, true) && HasFlag(unit, kUnitFlagUnderConstruction);
}

bool IsStructureUpgrading(const Unit& unit) {
    return IsUnitStructure(unit) && HasFlag(unit, kUnitFlagUpgrading);
}

Real* GetUnitVitalValue(const Unit& unit, Real* out, const std::int32_t kind) {
    switch (kind) {
        case 0:
            *out = unit.GetLife();
            break;
        case 1:
            *out = unit.GetLifeMaximum();
            break;
        case 2:
            *out = unit.mana.GetValue();
            break;
        case 3:
            *out = unit.mana.GetMaximum();
            break;
        default:
            *out = kRealZero;
            break;
    }
    return out;
}

// The maxima, kinds 1 and 3, can be read through GetUnitVitalValue but not set here.
void SetUnitVitalValue(Unit& unit, const std::int32_t kind, const Real& value) {
    if (kind == 0) unit.SetLife(value);
    if (kind == 2) unit.mana.SetValue(value);
}

std::int32_t GetUnitMinDamage(const Unit& unit) {
    const AbilityOperations* const attack = AttackOperations(unit);
    // The -1 keeps a unit without an attack apart from one whose weapon does 0 damage.
    return attack != nullptr ? attack->AttackMinDamage(0) : -1;
}

std::int32_t GetUnitMaxDamage(const Unit& unit) {
    const AbilityOperations* const attack = AttackOperations(unit);
    return attack != nullptr ? attack->AttackMaxDamage(0) : -1;
}

void UnitTransferAbilityCall(Unit& unit) {
    if (AbilityOperations* const transfer = TransferOperations(unit)) transfer->TransferOperation(0);
}

std::int32_t UnitTransferAbilityQuery(const Unit& unit) {
    const AbilityOperations* const transfer = TransferOperations(unit);
    return transfer != nullptr ? transfer->TransferQuery() : 0;
}

void SetUnitFlag2(Unit& unit, const bool on) {
    if (on) {
        // Setting the bit tells the interface nothing; only the clearing below sends a notice,
        // even if the bit was clear already.
        unit.SetFlags(unit.Flags() | kAgentFlag2);
        return;
    }
    unit.SetFlags(unit.Flags() & ~kAgentFlag2);
    NotifyUnitInterface(unit, UnitShownPart::kUnitState);
}

void ShutDownUnit(Unit& unit) {
    // Set before all else, so that the listeners and abilities called below meet a unit that
    // already refuses orders.
    unit.unitFlags |= Unit::kFlagRefusesOrders;
    unit.SetLife(kRealZero);
    // Units attached to this one hear that it goes.
    AgentEvent cancelled(kConstructionCancelledEvent, &unit);
    unit.NotifyListeners(kConstructionCancelledEvent, cancelled);
    // Every machine takes the unit out of every selection, not only out of the local viewer's:
    // selections are simulation state.
    if (Game* const game = GetGame()) {
        for (int index = 0; index < kPlayerCount; ++index) {
            if (Player* const player = game->GetPlayer(index)) player->GetSelection().Remove(unit.Handle());
        }
    }
    // Sent after the removal, so a handler finds the unit in no player's selection.
    AgentEvent deselected(kDeselectedEvent, &unit);
    unit.DeliverEvent(deselected);
    // The whole list is walked once per pass, so an ability of pass 1 is deactivated before one of
    // pass 2 wherever they stand in the list. One that answers a number outside 1 to 4 is not
    // deactivated here.
    for (std::int32_t pass = 1; pass <= 4; ++pass) {
        ForEachAbility(unit, [pass](UnitOwnedAgent&, AbilityOperations& ops) {
            if (ops.DeactivationPass() == pass) ops.Deactivate();
            return true;
        });
    }
    ClearUnitOrders(unit);
    // Tasks form a stack: the last code in the list, 0xD0144, ends on top and the first at the
    // bottom.
    for (const std::uint32_t code : kShutDownTasks) CreateUnitTask(unit, code);
}

void StepAbbsAbilities(const Unit& unit) {
    ForEachAbility(unit, [](UnitOwnedAgent& agent, AbilityOperations& ops) {
        // IsA is asked rather than equality, so the type registry decides which codes count as
        // "ABbs".
        if (IsA(agent.GetTypeCode(), kStepAbility)) ops.StepAbility();
        return true;
    });
}

void NotifySamePlayerAhrrAbilities(Unit& unit) {
    // The walk goes over the agents of the type, not over this unit's abilities. The callback
    // captures nothing, so the unit reaches it through the user pointer.
    ForEachAgentOfType(
        kSamePlayerAbility,
        [](Agent* agent, void* user) {
            Unit& told = *static_cast<Unit*>(user);
            auto* const ability = dynamic_cast<UnitOwnedAgent*>(agent);
            AbilityOperations* const ops = ability != nullptr ? ability->AsAbility() : nullptr;
            const Unit* const owner = ability != nullptr ? OwnerUnit(*ability) : nullptr;
            // Nothing here leaves out the unit itself: its own "Ahrr" ability is told too while
            // the unit is alive.
            if (ops != nullptr && owner != nullptr && (owner->unitFlags & Unit::kFlagDead) == 0 &&
                owner->OwnerPlayerIndex() == told.OwnerPlayerIndex()) {
                ops->NotifyOfUnit(told);
            }
            return 1;
        },
        &unit, true);
}

void SetAbilityNoticeListener(Agent& agent, Agent* listener, const bool on) {
    if (on) {
        agent.AddListener(kAbilityNoticeEvent, 0, listener);
    } else {
        agent.RemoveListener(kAbilityNoticeEvent, listener);
    }
}

void SendAbilityNotice(Agent& agent) {
    AgentEvent notice(kAbilityNoticeEvent, &agent);
    agent.DeliverEvent(notice);
}

Real* GetFlagScaledConstant(const Unit& /*unit*/, Real* out) {
    const Real base = GetGameConstReal(order_names::kConstantsSection, order_names::kFlagScaledBaseKey);
    *out = base;
    // The factor is looked up only while the setting is on. A base of 1 and a factor of 2 give 1
    // without the setting and 2 with it.
    if (IsGameSettingSet(kScalingSetting)) {
        *out = base * GetGameConstReal(order_names::kConstantsSection, order_names::kFlagScaledFactorKey);
    }
    return out;
}

void OnUnitStateHookA(Unit& /*unit*/, std::int32_t /*flag*/) {}
void OnUnitStateHookB(Unit& /*unit*/, std::int32_t /*flag*/) {}
void OnUnitOwnerHookA(Unit& /*unit*/) {}
void OnUnitOwnerHookB(Unit& /*unit*/) {}

}  // namespace tessera
