// The natives of units and players: what a unit is and where, killing and removing it, the
// players' gold and lumber, the end of a player's game and the start of its computer script.

#include <algorithm>

#include <string>

#include "base/shared_constants.h"
#include "game/game.h"
#include "game/player_results.h"
#include "mapscript/computer_script_port.h"
#include "mapscript/map_script_natives.h"
#include "object/region_agent.h"
#include "script/script_native_call.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Gold and lumber are kept in tenths.
constexpr std::int32_t kResourceTenths = 10;

// An argument that gives no unit does nothing, and the dead test keeps a second call from running
// KillUnit again on the same unit.
void KillUnitNative(ScriptNativeCall& call) {
    Unit* const unit = ArgumentUnit(call, 0);
    if (unit != nullptr && !unit->IsDead()) KillUnit(*unit);
}

// Out of play and then out of the game, without dying.
void RemoveUnit(ScriptNativeCall& call) {
    Unit* const unit = ArgumentUnit(call, 0);
    // The play test comes first, so a unit that is not in play gets no removal tasks from here.
    if (unit != nullptr && unit->IsInPlayStrict()) PushOutOfPlayTasks(*unit, true, false);
}

void IsUnitAlive(ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    // False covers two cases the script cannot tell apart: a dead unit and an argument that gives
    // no unit.
    call.ReturnBoolean(unit != nullptr && !unit->IsDead());
}

void UnitOwner(ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    // The negative index must be caught before the cast below, which would turn -1 into player
    // number 4294967295. The script gets 0 instead of a player object.
    if (unit == nullptr || unit->OwnerPlayerIndex() < 0) return call.ReturnWord(0);
    ReturnObject(call, ScriptObject::Numbered(ScriptObjectKind::kPlayer,
                                              static_cast<std::uint32_t>(unit->OwnerPlayerIndex())));
}

void UnitTypeOf(ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    // 0 stands for "no unit" here, so a script can test the answer before it uses it as a type.
    call.ReturnWord(unit != nullptr ? unit->typeRecord : 0);
}

void UnitX(ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    // Without a unit the answer is zero, which looks the same as a unit standing at x = 0; a
    // script that cares has to test the unit itself.
    call.ReturnReal(unit != nullptr ? unit->GetPositionRef()->GetPosition().x : kRealZero);
}

void UnitY(ScriptNativeCall& call) {
    const Unit* const unit = ArgumentUnit(call, 0);
    call.ReturnReal(unit != nullptr ? unit->GetPositionRef()->GetPosition().y : kRealZero);
}

void RegionContainsUnit(ScriptNativeCall& call) {
    // The cast gives null for an agent of another kind, so a wrong first argument answers false
    // instead of being read as a region.
    const auto* const region = dynamic_cast<const RegionAgent*>(ArgumentAgent(call, 0));
    const Unit* const unit = ArgumentUnit(call, 1);
    // Both null tests must stay ahead of ContainsRef, since its argument already dereferences the
    // unit.
    call.ReturnBoolean(region != nullptr && unit != nullptr && region->ContainsRef(*unit->GetPositionRef()));
}

void PlayerNumber(ScriptNativeCall& call) {
    call.ReturnInteger(ArgumentPlayerIndex(call, 0));
}

void PlayerGold(ScriptNativeCall& call) {
    const Player* const player = ArgumentPlayer(call, 0);
    // The division drops the tenths: a stored 1259 is reported as 125.
    call.ReturnInteger(player != nullptr ? player->Stat(kStatGold) / kResourceTenths : 0);
}

void PlayerLumber(ScriptNativeCall& call) {
    const Player* const player = ArgumentPlayer(call, 0);
    call.ReturnInteger(player != nullptr ? player->Stat(kStatLumber) / kResourceTenths : 0);
}

void SetPlayerGold(ScriptNativeCall& call) {
    Player* const player = ArgumentPlayer(call, 0);
    if (player == nullptr) return;
    // Widened before the multiplication, because a script value of 300000000 becomes 3000000000
    // tenths, more than 32 bits with a sign can hold.
    const std::int64_t tenths = static_cast<std::int64_t>(call.Integer(1)) * kResourceTenths;
    // The limit is compared with tenths, not whole gold. A negative amount ends as 0, and the
    // clamp also makes the cast back to 32 bits fit; an amount of 500 inside the limit is stored
    // as 5000.
    player->SetStat(kStatGold,
                    static_cast<std::int32_t>(std::clamp<std::int64_t>(tenths, 0, kMaxGoldOrLumber)));
}

void AddPlayerGold(ScriptNativeCall& call) {
    if (Player* const player = ArgumentPlayer(call, 0)) player->AddResource(kStatGold, call.Integer(1));
}

void AddPlayerLumber(ScriptNativeCall& call) {
    if (Player* const player = ArgumentPlayer(call, 0)) player->AddResource(kStatLumber, call.Integer(1));
}

void DefeatPlayer(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const int player = ArgumentPlayerIndex(call, 0);
    // Index 0 is a valid player, so the test is for negative values, not for zero.
    if (game != nullptr && player >= 0) EndPlayerGame(*game, player);
}

void VictoryPlayer(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const int player = ArgumentPlayerIndex(call, 0);
    if (game != nullptr && player >= 0) WinPlayerGame(*game, player);
}

// The computer players stand above the map script: they hear it through their port.
void StartComputerScript(ScriptNativeCall& call) {
    const int player = ArgumentPlayerIndex(call, 0);
    if (player < 0) return;
    // The named string keeps a null-terminated copy of the text alive until StartScript returns.
    const std::string scriptName(call.Text(1));
    ComputerScriptPort::Get().StartScript(player, scriptName.c_str());
}

// Each row ties the name on the left to the function that answers it. A new native needs its row
// here as well as its body, or the span handed out below does not contain it.
constexpr ScriptNativeBodyEntry kBodies[] = {
    {"KillUnit", KillUnitNative},
    {"RemoveUnit", RemoveUnit},
    {"IsUnitAlive", IsUnitAlive},
    {"UnitOwner", UnitOwner},
    {"UnitTypeOf", UnitTypeOf},
    {"UnitX", UnitX},
    {"UnitY", UnitY},
    {"RegionContainsUnit", RegionContainsUnit},
    {"PlayerNumber", PlayerNumber},
    {"PlayerGold", PlayerGold},
    {"PlayerLumber", PlayerLumber},
    {"SetPlayerGold", SetPlayerGold},
    {"AddPlayerGold", AddPlayerGold},
    {"AddPlayerLumber", AddPlayerLumber},
    {"DefeatPlayer", DefeatPlayer},
    {"VictoryPlayer", VictoryPlayer},
    {"StartComputerScript", StartComputerScript},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and the caller need not
// copy it.
std::span<const ScriptNativeBodyEntry> UnitAndPlayerNativeBodies() {
    return kBodies;
}

}  // namespace tessera
