/*
 * Turns the simulation's events into what this machine's player sees: panels, pings, messages,
 * floating texts, camera pans and the rally marker. AttachGameViewEvents adds the drain to the
 * game's events, and the drain picks a helper or interface call by the event's type. Units come as
 * handles and are looked up only when the event is drained, so one that no longer resolves is
 * passed over. Several events are recorded alike on all machines, and the comparison with the
 * local player is made here.
 */
#include "entry/interface_events.h"

#include <variant>

#include "base/ini_registry.h"
#include "entry/critical_text_view.h"
#include "entry/miss_text_view.h"
#include "entry/model_view_events.h"
#include "entry/resource_text_view.h"
#include "entry/sound_hooks.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "sim/units/combat/combat_names.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget_effects.h"
#include "sound/sound_plays.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/panels/order_errors.h"
#include "ui/game/world/game_camera.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

constexpr TypeCode kReviveAbilityCode = CodeFromString("Arev");
// How long the map script's camera pans take.
constexpr float kScriptPanSeconds = 0.5f;

// Null both for a handle that resolves to nothing and for an agent that is not a unit, so callers
// must test the result. The type check has to come before the static_cast, which checks nothing at
// run time.
Unit* ResolveUnit(const ObjectHandle handle) {
    Agent* const agent = ResolveHandle(handle);
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}

void ShowRevival(const HeroRevivalShown& shown) {
    Unit* const hero = ResolveUnit(shown.hero);
    if (hero == nullptr) return;
    // Zeroed, so that without the ability table the name stays empty and only the effect is left
    // out; the ping and the sound still follow.
    char art[260] = {};
    if (const AbilityDataTable* const abilities = GetAbilityDataTable())
        abilities->GetText3(kReviveAbilityCode, art, sizeof art);
    if (art[0] != '\0') CreateWidgetEffect(*hero, art, nullptr, 0, 0);
    // The ping is its owner's: other machines' minimaps stay quiet.
    PingUnit(*hero, nullptr, nullptr, true);
    const Vector3 p = GetUnitViewPosition(*hero).point;
    const float point[3] = {p.x, p.y, p.z};
    PlayUnitTypeSound(kHeroRevivedSoundKind, point);
}

void ShowBounty(const BountyShown& shown) {
    if (!FloatingTextShown()) return;
    // Made in the handle table's second array: a view's effect takes no handle of the game's.
    if (const char* const model = GetIniRegistry().Lookup(combat_names::kBountyEffectModelKey))
        CreatePointEffectAtB(shown.point.x, shown.point.y, shown.point.z, model, 0);
}

// What the map's script shows goes only to the players it names: the machine's own player among
// them sees it.
bool ShownToLocalPlayer(const std::uint16_t players) {
    // The mask has sixteen bits, one a player, hence the bound on the index. With players 0x0005,
    // index 2 tests 0x0004 and is shown the event; index 1 tests 0x0002 and is not.
    const Game* const game = GetGame();
    return game != nullptr && game->LocalPlayerIndex() < 16 &&
           (players & (1u << game->LocalPlayerIndex())) != 0;
}

void ShowScriptText(const ScriptTextShown& shown) {
    if (!ShownToLocalPlayer(shown.players)) return;
    if (GameUI* const root = GetGameUI())
        root->AddEventLine(nullptr, shown.text.c_str(), shown.duration, false, true);
}

void PanLocalCamera(const CameraPanDue& pan) {
    if (!ShownToLocalPlayer(pan.players)) return;
    if (GameUI* const root = GetGameUI())
        root->view().camera().PanTo(pan.x, pan.y, kScriptPanSeconds, 0.0f, false);
}

// The player alone reads the message of the race and sees the unit pinged: the other machines
// recorded the same and show nothing. The mine's own messages are special ones; any other number
// is an order's answer.
void ShowMessageOfRace(const std::int32_t player, const std::int32_t message, const std::int32_t race,
                       const ObjectHandle pinged) {
    const Game* const game = GetGame();
    // Leaving here keeps the ping at the end, as well as the message, from the other players.
    if (game == nullptr || player != game->LocalPlayerIndex()) return;
    if (GameUI* const ui = GetGameUI()) {
        if (message == kSpecialMessageA || message == kSpecialMessageB) {
            ui->ShowSpecialMessage(message, race);
        } else {
            ui->ShowOrderError(message, 0, race);
        }
    }
    // Outside the test for the root, so the unit is pinged even when no interface is there to show
    // the message.
    if (const Unit* const unit = ResolveUnit(pinged)) PingUnit(*unit, nullptr, nullptr, false);
}

// The gathering point shows in the in-game root's world view; nothing while no root is open.
WorldFrame* RootWorldView() {
    GameUI* const root = GetGameUI();
    return root != nullptr ? root->view().worldView() : nullptr;
}

void ShowRallyMarker(const RallyMarkerShown& shown) {
    WorldFrame* const view = RootWorldView();
    if (view == nullptr) return;
    // A target wins over the point, which is read only when the handle is kNoHandle.
    if (shown.target != kNoHandle) {
        view->rallyDisplay().ShowOnUnit(shown.owner, shown.target);
    } else {
        view->rallyDisplay().ShowAtPoint(shown.owner, shown.point);
    }
}

// An event holds one alternative of the variant, so at most one branch runs, and an event that
// matches none has no effect here. A new kind of event needs its own branch before the interface
// can show it.
void DrainInterfaceEvents(const SimulationEvent& event, void* /*context*/) {
    if (const auto* const hero = std::get_if<HeroDisplayRefreshDue>(&event)) {
        Unit* const unit = ResolveUnit(hero->hero);
        if (unit == nullptr) return;
        MarkUnitPanelsDirty(*unit);
    } else if (const auto* const refresh = std::get_if<InterfaceRefreshDue>(&event)) {
        RequestUIRefresh(refresh->bits);
    } else if (const auto* const bounty = std::get_if<BountyShown>(&event)) {
        ShowBounty(*bounty);
    } else if (const auto* const finished = std::get_if<ConstructionNoticeDue>(&event)) {
        // Only the owner's machine pings and hears it.
        if (Unit* const structure = ResolveUnit(finished->structure))
            PingUnit(*structure, finished->notice, nullptr, true);
    } else if (const auto* const researched = std::get_if<ResearchNoticeDue>(&event)) {
        if (Unit* const structure = ResolveUnit(researched->structure))
            PingUnit(*structure, researched->notice, nullptr, true);
    } else if (const auto* const revived = std::get_if<HeroRevivalShown>(&event)) {
        ShowRevival(*revived);
    } else if (const auto* const mineGold = std::get_if<MineGoldMessageDue>(&event)) {
        ShowMessageOfRace(mineGold->player, mineGold->message, mineGold->race, mineGold->mine);
    } else if (const auto* const job = std::get_if<JobMessageDue>(&event)) {
        // No unit is pinged: the message names the job's trouble, not a place.
        ShowMessageOfRace(job->player, job->message, job->race, kNoHandle);
    } else if (const auto* const refused = std::get_if<PlacementRefusedDue>(&event)) {
        // The worker's handle goes along as the unit to ping, as the mine's does above.
        ShowMessageOfRace(refused->player, refused->answer, refused->race, refused->worker);
    } else if (const auto* const credited = std::get_if<ResourceTextDue>(&event)) {
        // Every machine recorded it; the worker's owner's shows it.
        const Game* const game = GetGame();
        // The text stands over the worker, so a credit whose worker no longer resolves shows
        // nothing.
        const Unit* const worker = ResolveUnit(credited->worker);
        if (game != nullptr && worker != nullptr && credited->player == game->LocalPlayerIndex())
            ShowResourceTextOver(*worker, credited->amount, credited->lumber);
    } else if (const auto* const missed = std::get_if<MissTextShown>(&event)) {
        // This text and the next two need only a unit that still resolves; unlike the resource
        // text, they are not compared with the local player here.
        if (const Unit* const unit = ResolveUnit(missed->unit)) ShowMissTextOver(*unit);
    } else if (const auto* const critical = std::get_if<CriticalHitTextShown>(&event)) {
        if (const Unit* const unit = ResolveUnit(critical->unit))
            ShowCriticalTextOver(*unit, critical->amount);
    } else if (const auto* const burned = std::get_if<ManaBurnTextShown>(&event)) {
        if (const Unit* const unit = ResolveUnit(burned->unit)) ShowManaBurnTextOver(*unit, burned->amount);
    } else if (const auto* const text = std::get_if<ScriptTextShown>(&event)) {
        ShowScriptText(*text);
    } else if (const auto* const pan = std::get_if<CameraPanDue>(&event)) {
        PanLocalCamera(*pan);
    } else if (const auto* const shown = std::get_if<UnitInterfaceRefreshDue>(&event)) {
        ShowUnitInterfaceRefresh(*shown);
    } else if (const auto* const selection = std::get_if<SelectionRefreshDue>(&event)) {
        // The player is passed on as it is; this drain does not compare it with the local one.
        RefreshSelectionPanels(selection->player);
    } else if (const auto* const attacked = std::get_if<UnitAttackedAlertDue>(&event)) {
        WarnUnitAttacked(*attacked);
    } else if (const auto* const rally = std::get_if<RallyMarkerShown>(&event)) {
        ShowRallyMarker(*rally);
    } else if (std::holds_alternative<RallyMarkerHidden>(event)) {
        // Nothing in this event is read, so testing its type is enough.
        if (WorldFrame* const view = RootWorldView()) view->rallyDisplay().Hide();
    }
}

}  // namespace

// The context is null because the drain finds the game and the interface root through GetGame and
// GetGameUI at each event, and so holds no pointer to a root that may open or close meanwhile.
void AttachGameViewEvents(Game& game) {
    AttachSoundEvents(game);
    AttachModelViewEvents(game);
    game.Events().AddDrain(DrainInterfaceEvents, nullptr);
}

}  // namespace tessera
