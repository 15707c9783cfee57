// A single-player game on the demo map, started as the program starts it: the session's clock
// steps the simulation, the interface's commands reach the units through the command stream,
// and the game's end takes its handlers and clock hooks back, so a second game starts afresh.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ai/ai_guard_post.h"
#include "base/port.h"
#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_unit_display.h"
#include "mapscript/computer_script_port.h"
#include "net/net_names.h"
#include "object/agent_event.h"
#include "object/command_message.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "platform/support/test_temp_dir.h"
#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/upgrade_targets.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget.h"
#include "sound/sound_agent_view.h"
#include "ui/game/menu/game_menu_services.h"
#include "world/placed/placed_destructables.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

class SinglePlayerGameCrossTest : public testing::SinglePlayerGameTest {
  protected:
    static Unit* Make(std::int32_t player, const char* type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    static Unit* Footman(Real x, Real y) { return Make(0, "kfot", x, y); }
    static Real SimulationTime() { return GetTypeRegistry()->FirstQueue()->CurrentTime(); }
};

TEST_F(SinglePlayerGameCrossTest, TheSessionClockStepsTheGameAndCommandsReachItsUnits) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(NetIsGameRunning(kGameRecord));
    EXPECT_EQ(game->LocalPlayerIndex(), 0);
    EXPECT_EQ(game->GetPlayer(0)->GetPlayingState(), PlayingState::kPlaying);

    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    ASSERT_TRUE(SendPointOrder(kMoveOrder, 400, 0, command_flags::kWholeSelection));
    const Real timeBefore = SimulationTime();
    const std::uint32_t gameBefore = NetGetGameTime();
    Frames(250);

    const std::uint32_t gameMs = NetGetGameTime() - gameBefore;
    ASSERT_GT(gameMs, 4000u) << "five seconds of frames play about five seconds of game";
    EXPECT_NEAR(SimulationTime() - timeBefore, Real(gameMs) / 1000, 0.001f) << "each slice steps the simulation";
    EXPECT_EQ(game->GetPlayer(0)->GetSelection().Count(), 1u) << "the selection command was handled";
    EXPECT_GT(footman->position.GetPosition().x, 100) << "the move order was handled and walked";
}

TEST_F(SinglePlayerGameCrossTest, TheEndTakesTheHandlersAndClockHooksBackAndASecondGameStarts) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EndSinglePlayerGame();
    EXPECT_EQ(GetGame(), nullptr);
    EXPECT_FALSE(IsSinglePlayerGameRunning());
    EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
    EXPECT_TRUE(session_->Queue().Empty()) << "the game's leave was handled, not left for the next game";

    // A bare loopback game without the game's services: nothing handles a selection and no
    // slice steps the simulation.
    testing::StartLoopbackGame(*session_);
    ASSERT_FALSE(HasFatalFailure());
    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    std::vector<Unit*> selection{footman};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    const Real timeBefore = SimulationTime();
    Frames(50);
    EXPECT_GT(NetGetGameTime(), 0u);
    EXPECT_EQ(GetGame()->GetPlayer(0)->GetSelection().Count(), 0u) << "the selection handlers are gone";
    EXPECT_EQ(SimulationTime(), timeBefore) << "the clock hooks are gone";
    NetResetProvider();
    session_->ProcessPending(false);
    session_->ResetRecord(kGameRecord);
    EndGame();

    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str())) << "the record is free for the next game";
    Frames(10);
    EXPECT_GT(SimulationTime(), timeBefore);
}

// The ports whose implementation exists are installed while the game runs and back at their
// defaults after it.
TEST_F(SinglePlayerGameCrossTest, TheGameInstallsEveryPortWhoseImplementationExists) {
    struct PortCase {
        const char* name;
        bool (*isDefault)();
    };
    const PortCase ports[] = {
        {"upgrade target values", &Port<UpgradeTargetValues>::IsDefault},
        {"the ability framework's answers to units", &UnitAbilityPort::IsDefault},
        {"the sound's reading of agents", &SoundAgentViewPort::IsDefault},
        {"the in-game menus' save, load and leave", &GameMenuServicePort::IsDefault},
        {"the maker of the map's destructables", &PlacedDestructablePort::IsDefault},
        {"the computer players' answers to units", &ComputerPlayerPort::IsDefault},
        {"the computer players' production", &AIProductionPort::IsDefault},
        {"the map script's start of computer scripts", &ComputerScriptPort::IsDefault},
        {"the dissolving units' fade-out effects", &DissolveEffectPort::IsDefault},
        {"the carried units' marks", &CarriedUnitPort::IsDefault},
        {"the senders' selection step", &CommandPreSendPort::IsDefault},
        {"the effects' life", &EffectEventPort::IsDefault},
        {"the session's answers to units", &UnitInterfaceQueryPort::IsDefault},
    };
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    for (const PortCase& port : ports) EXPECT_FALSE(port.isDefault()) << port.name;
    std::uint32_t destructables = 0;
    ForEachAgentOfType(
        kDestructableCode,
        [](Agent*, void* count) {
            ++*static_cast<std::uint32_t*>(count);
            return 1;
        },
        &destructables, false);
    EXPECT_GT(destructables, 0u);
    EXPECT_EQ(GetGame()->Destructables().Handles().size(), destructables)
        << "the game tracks the map's destructables from their start";
    EndSinglePlayerGame();
    for (const PortCase& port : ports) EXPECT_TRUE(port.isDefault()) << port.name;
}

// A unit hidden in a running game tells the view side after the next step, through the game's
// event queue.
TEST_F(SinglePlayerGameCrossTest, TheUnitsViewNoticesReachTheViewSideAfterTheStep) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    Frames(5);
    std::vector<SimulationEvent> seen;
    GetGame()->Events().AddDrain(
        [](const SimulationEvent& event, void* context) {
            static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
        },
        &seen);
    IncUnitHideCounter(*footman, true);
    EXPECT_TRUE(seen.empty()) << "nothing before the step ends";
    Frames(5);
    const ObjectHandle unit = footman->Handle();
    const std::vector<SimulationEvent> hidden{UnitShadowShown{unit, false},
                                              UnitSecondDecalShown{unit, false},
                                              UnitPlayerMaskChanged{unit, 0xFFFF, 0},
                                              UnitDisplayChanged{unit, false},
                                              UnitInterfaceRefreshDue{unit, UnitShownPart::kActiveUnit, 0},
                                              UnitForgotten{unit}};
    EXPECT_EQ(seen, hidden);
    EXPECT_EQ(GetGame()->Events().Size(), 0u);
}

// The game's player objects count what the units code tells them: kills by the killer's owner
// and the structures in play.
TEST_F(SinglePlayerGameCrossTest, TheGameCountsKillsAndTracksTheStructuresInPlay) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    SetGameSetting(kSettingFastDecay, true);
    Unit* const footman = Footman(0, 0);
    Unit* const enemy = Make(1, "kfot", 64, 0);
    Unit* const barracks = Make(1, "kbar", 700, 0);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr && barracks != nullptr);
    const ObjectHandle barracksHandle = barracks->Handle();
    EXPECT_TRUE(GetGame()->Structures().Contains(barracksHandle)) << "a building is tracked from its start";
    EXPECT_FALSE(GetGame()->Structures().Contains(footman->Handle()));

    for (Unit* const target : {enemy, barracks}) {
        DamageInfo hit = InitDamageInfo(Real(100000), 0, footman, 0, 0);
        ApplyDamageToUnit(*target, hit);
    }
    Frames(400);
    const Player& killer = *GetGame()->GetPlayer(0);
    EXPECT_EQ(killer.KillsOfType(CodeFromString("kfot")), 1);
    EXPECT_EQ(killer.KillsOfType(CodeFromString("kbar")), 1);
    EXPECT_EQ(killer.HeroKills(), 0);
    EXPECT_FALSE(GetGame()->Structures().Contains(barracksHandle)) << "the dead barracks left play";
}

// A player's short-sight flag caps its units' sight a little beyond their acquisition range.
TEST_F(SinglePlayerGameCrossTest, TheOwnersShortSightFlagCapsItsUnitsSight) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    const Real acquisition = GetUnitTypeAcquisitionRange(CodeFromString("kfot"));
    ASSERT_GT(GetUnitEffectiveSight(*footman), acquisition + 60) << "the demo footman sees farther than it acquires";
    GetGame()->GetPlayer(0)->SetFlagWord(kPlayerFlagShortSight);
    EXPECT_EQ(GetUnitEffectiveSight(*footman), acquisition + 60);
    GetGame()->GetPlayer(0)->SetFlagWord(0);
    EXPECT_GT(GetUnitEffectiveSight(*footman), acquisition + 60);
}

// The move ability asks the units code's visibility test: a hidden unit is not seen even where
// the fog shows its place.
TEST_F(SinglePlayerGameCrossTest, AWalkSeesWhatTheUnitsVisibilityTestSees) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const footman = Footman(0, 0);
    Unit* const enemy = Make(1, "kfot", 100, 0);
    ASSERT_TRUE(footman != nullptr && enemy != nullptr);
    Frames(10);
    EXPECT_TRUE(move_plan::OwnerSees(*footman, *enemy, 0));
    IncUnitHideCounter(*enemy, true);
    Frames(10);
    EXPECT_TRUE(GetGame()->PlayerSeesPoint(0, 100, 0)) << "its place is still in sight";
    EXPECT_FALSE(move_plan::OwnerSees(*footman, *enemy, 0));
}

// A new unit tells the view side that it was made, with its type and owner.
TEST_F(SinglePlayerGameCrossTest, ANewUnitIsAnnouncedToTheViewSide) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Frames(5);
    std::vector<SimulationEvent> seen;
    GetGame()->Events().AddDrain(
        [](const SimulationEvent& event, void* context) {
            if (std::holds_alternative<UnitMade>(event))
                static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
        },
        &seen);
    Unit* const enemy = Make(1, "kfot", 300, 0);
    ASSERT_NE(enemy, nullptr);
    Frames(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), SimulationEvent(UnitMade{enemy->Handle(), CodeFromString("kfot"), 1}));
}

// A neutral player's new unit is a resource source for the players the owner opens its sources
// to; a user's new unit is kept apart from the other users' units by the path grid.
TEST_F(SinglePlayerGameCrossTest, ANewUnitOpensItsOwnersSources) {
    constexpr TypeCode kSourceAbility = CodeFromString("Arsc");
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Player& neutral = *GetGame()->GetPlayer(kPassiveNeutralPlayer);
    neutral.SetController(Controller::kNeutral);
    Unit* const closed = Make(kPassiveNeutralPlayer, "kfot", 300, 0);
    neutral.SetSource(2, true);
    neutral.SetSource(kPassiveNeutralPlayer, true);  // its own bit opens nothing
    Unit* const open = Make(kPassiveNeutralPlayer, "kfot", 400, 0);
    ASSERT_TRUE(closed != nullptr && open != nullptr);
    EXPECT_EQ(FindAbility(*closed, kSourceAbility), nullptr);
    EXPECT_NE(FindAbility(*open, kSourceAbility), nullptr);

    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    const PathBody* const body = footman->position.ResolveBody();
    ASSERT_TRUE(body != nullptr && body->occupant != nullptr);
    EXPECT_NE(body->occupant->flags & PathBody::kOccupantFlagHeld, 0u);
}

// The orders that no ability takes and that belong to the computer players reach their port.
TEST_F(SinglePlayerGameCrossTest, TheComputerPlayersHandleTheirOrdersOfAUnit) {
    struct Recording final : ComputerPlayers {
        void HandleUnitOrder(Agent& unit, const std::uint32_t orderId, Agent* /*order*/) override {
            heard.push_back({&unit, orderId});
        }
        std::vector<std::pair<Agent*, std::uint32_t>> heard;
    } computers;
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const footman = Footman(0, 0);
    ASSERT_NE(footman, nullptr);
    ComputerPlayerPort::Install(computers);
    for (const std::uint32_t code : {kComputerOrderFirst, kComputerOrderSecond}) {
        AgentEvent order(code, nullptr);
        footman->DeliverEvent(order);
    }
    ComputerPlayerPort::TakeBack();
    const std::vector<std::pair<Agent*, std::uint32_t>> expected{{footman, kComputerOrderFirst},
                                                                 {footman, kComputerOrderSecond}};
    EXPECT_EQ(computers.heard, expected);
}

TEST_F(SinglePlayerGameCrossTest, AUnitsMoveAbilityIsEnabledUntilItsAbilitiesAreDisabled) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Unit* const footman = Footman(0, 0);
    Unit* const barracks = Make(0, "kbar", 700, 0);
    ASSERT_TRUE(footman != nullptr && barracks != nullptr);
    EXPECT_TRUE(IsUnitMoveAbilityEnabled(*footman));
    EXPECT_FALSE(IsUnitMoveAbilityEnabled(*barracks)) << "no move ability";
    ChangeAbilityDisableCount(*footman, 0, false, true);
    EXPECT_FALSE(IsUnitMoveAbilityEnabled(*footman));
    ChangeAbilityDisableCount(*footman, 0, false, false);
    EXPECT_TRUE(IsUnitMoveAbilityEnabled(*footman));
}

TEST_F(SinglePlayerGameCrossTest, AMapThatCannotBeOpenedStartsNoGame) {
    platform::support::TestTempDir folder;
    const std::string damaged = folder.Write("damaged.tmap", "not a map at all");
    for (const std::string& path : {folder / "missing.tmap", damaged}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(StartSinglePlayerGame(path.c_str()));
        EXPECT_EQ(GetGame(), nullptr);
        EXPECT_FALSE(IsSinglePlayerGameRunning());
        EXPECT_EQ(NetGetProvider(), net_names::kProviderNone);
    }
    EXPECT_TRUE(StartSinglePlayerGame(map_.c_str())) << "a failed start leaves the session ready";
}

}  // namespace
}  // namespace tessera
