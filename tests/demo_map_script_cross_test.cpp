// The demo map's script played through the program: a single-player game started on the road of
// every game compiles the base scripts and the map's script, runs its configuration and main
// routines, and its triggers do what the map says: the welcome text and, after a wait, the den's
// quest; the reinforcements' timer with its countdown, whose end brings two footmen; the den
// guard of the random group; the wolves' item drops and, once both are dead, the reward and the
// quest's completion; the den's warning when a unit of the player walks in.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include "second_process.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "game/game.h"
#include "mapscript/map_script_agents.h"
#include "mapscript/map_script_saved_part.h"
#include "net/net_session.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "script/script_context.h"
#include "script/script_program.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/widget.h"
#include "ui/frames/message_frame.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/panels/timer_window.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

constexpr TypeCode kWolf = CodeFromString("nwlf");
constexpr TypeCode kSpider = CodeFromString("nspd");
constexpr TypeCode kFootman = CodeFromString("kfot");

// The scripted game compared across a load and a second process, by game time (ms): saved while
// the welcome's action sleeps before the quest and the reinforcements' timer runs; the wolves die
// after the quest is given; it ends once the timer has run out.
constexpr std::uint32_t kSaveAtMs = 2000;
constexpr std::uint32_t kFirstWolfMs = 7000;
constexpr std::uint32_t kSecondWolfMs = 9000;
constexpr std::uint32_t kEndMs = 61000;
constexpr std::uint32_t kSampleEveryMs = 500;
// Where the second process writes what it played.
constexpr const char* kOutputVariable = "TESSERA_MAP_SCRIPT_OUTPUT";

class DemoMapScriptCrossTest : public testing::SavedGameTest {
  protected:
    // Frames until the game time reaches the milliseconds.
    void PlayUntil(const std::uint32_t ms) {
        for (int frame = 0; frame < 20000 && NetGetGameTime() < ms; ++frame) HostFrames(1);
        ASSERT_GE(NetGetGameTime(), ms);
    }
    bool Shown(const std::string& text) const {
        const std::vector<std::string> lines = root_->eventMessages()->DisplayedTexts();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static std::vector<Unit*> UnitsOf(const int owner, const TypeCode type) {
        struct Found {
            int owner;
            TypeCode type;
            std::vector<Unit*> units;
        } found{owner, type, {}};
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void* context) {
                auto& f = *static_cast<Found*>(context);
                auto* const unit = static_cast<Unit*>(agent);
                if (unit->OwnerPlayerIndex() == f.owner && unit->typeRecord == f.type && !unit->IsDead())
                    f.units.push_back(unit);
                return 1;
            },
            &found, true);
        return found.units;
    }
    // The items of the wolves' drop sets lying in the world.
    static int DroppableItems() {
        int count = 0;
        ForEachAgentOfType(
            kItemCode,
            [](Agent* agent, void* context) {
                const TypeCode type = static_cast<Widget*>(agent)->typeRecord;
                if (type == CodeFromString("ihpt") || type == CodeFromString("imnp"))
                    ++*static_cast<int*>(context);
                return 1;
            },
            &count, true);
        return count;
    }
    // The trigger a global of the map's script names.
    static const ScriptTrigger* TriggerOf(const char* global) {
        GameScripts& scripts = GetGame()->Scripts();
        const ScriptProgram& program = scripts.Context()->Program();
        for (std::size_t n = 0; n < program.globals.size(); ++n) {
            if (program.globals[n].name != global) continue;
            const ScriptObject trigger = scripts.Handles().ObjectOfKind(
                scripts.Context()->Global(static_cast<std::uint32_t>(n)), ScriptObjectKind::kTrigger);
            return trigger.IsNone() ? nullptr : scripts.FindTrigger(trigger.id);
        }
        return nullptr;
    }
    // The world's enabled weather over the point (its code, first character in the lowest byte),
    // or 0.
    static std::uint32_t WeatherOver(const float x, const float y) {
        Terrain* const world = FindWorld();
        if (world == nullptr) return 0;
        for (const WeatherRecord& record : world->GetWeatherGrid().Records())
            if (record.enabled && record.area.minX <= x && x <= record.area.maxX && record.area.minY <= y &&
                y <= record.area.maxY)
                return record.code;
        return 0;
    }
    static constexpr std::uint32_t kSnowflakes = 'S' | ('f' << 8) | ('l' << 16) | (std::uint32_t{'k'} << 24);
    static std::int32_t Gold() { return GetGame()->GetPlayer(0)->Stat(kStatGold) / 10; }

    // The game at this frame: its time, state hash, the session's digest of the objects and a
    // digest of the script's saved form (its clock, triggers, threads and handles).
    static std::string Sample() {
        platform::objects::MemoryStream script;
        EXPECT_TRUE(WriteMapScriptPart(*GetGame(), script));
        std::uint32_t scriptCrc = 0;
        TableCrc32(script.Data(), script.Length(), scriptCrc);
        char line[96];
        std::snprintf(line, sizeof line, "%u: state %08x objects %08x script %08x (%u bytes)\n",
                      NetGetGameTime(), GetGame()->StateHash(), NetComputeStateDigest(), scriptCrc,
                      script.Length());
        return line;
    }
    // Plays until the game time, killing the map's wolves one by one at their times; what it saw at
    // every half second of game time (a frame is shorter than a step, so each step's time is seen
    // after some frame, whatever the frames' phase after a load).
    std::string PlayScriptedUntil(const std::uint32_t ms) {
        std::string samples;
        std::uint32_t sampled = NetGetGameTime();
        for (int frame = 0; frame < 20000 && NetGetGameTime() < ms; ++frame) {
            const std::vector<Unit*> wolves = UnitsOf(kHostileNeutralPlayer, kWolf);
            const std::uint32_t now = NetGetGameTime();
            if (!wolves.empty() && ((now >= kFirstWolfMs && wolves.size() >= 2) || now >= kSecondWolfMs))
                KillUnit(*wolves[0]);
            HostFrames(1);
            if (NetGetGameTime() != sampled && NetGetGameTime() % kSampleEveryMs == 0) {
                sampled = NetGetGameTime();
                samples += Sample();
            }
        }
        EXPECT_GE(NetGetGameTime(), ms);
        return samples;
    }
    // Loads the file through the menus' service; the next frame starts it on the road.
    void LoadThroughServices(const std::string& path) {
        ASSERT_EQ(GetGameMenuServices().LoadSavedGame(path.c_str()), SavedGameLoad::kStarted);
        HostFrames(1);
        ASSERT_TRUE(frontend::IsProviderGameRunning()) << "the saved game runs on the road";
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
    }
};

TEST_F(DemoMapScriptCrossTest, TheMapsTriggersWelcomeGiveTheQuestReinforceAndReward) {
    Game* const game = GetGame();
    ASSERT_TRUE(game->Scripts().HasScript()) << "the demo map's script compiled and runs";
    HostFrames(3);
    EXPECT_TRUE(Shown("Welcome to Twin Fords")) << "the welcome text of the map-start trigger";
    EXPECT_TRUE(game->Quests().Book().quests.empty()) << "the quest waits for the trigger's wait";

    // The script made the map's units: the two wolves and the den guard its random group chose.
    const std::vector<Unit*> wolves = UnitsOf(kHostileNeutralPlayer, kWolf);
    const std::size_t spiders = UnitsOf(kHostileNeutralPlayer, kSpider).size();
    EXPECT_EQ(wolves.size() + spiders, 3u);
    EXPECT_GE(wolves.size(), 2u);
    EXPECT_EQ(UnitsOf(0, kFootman).size(), 2u);
    // The den's weather: snow over the den in the world, none elsewhere.
    EXPECT_EQ(WeatherOver(2700.0f, -2200.0f), kSnowflakes);
    EXPECT_EQ(WeatherOver(0.0f, 0.0f), 0u);

    // The countdown window is shown to the player and reads its timer.
    ASSERT_EQ(game->Scripts().TimerWindows().size(), 1u);
    const ScriptTimerWindow window = game->Scripts().TimerWindows()[0];
    EXPECT_EQ(window.title, "Reinforcements");
    Real left = 0;
    ASSERT_TRUE(TimerRemainingPort::Get().Remaining(window.timer, left)) << "through the game's timers";
    EXPECT_NEAR(left, 60.0f - static_cast<float>(NetGetGameTime()) / 1000.0f, 0.1f);

    PlayUntil(5100);
    ASSERT_EQ(game->Quests().Book().quests.size(), 1u);
    EXPECT_EQ(game->Quests().Book().quests[0].title, "Clear the wolf den");
    EXPECT_TRUE(Shown("New quest: clear the wolf den."));

    // Both wolves die (the simulation's own deaths): their item drops run, and once the second
    // has died the reward is paid and the quest completed.
    const std::int32_t gold = Gold();
    const int itemsBefore = DroppableItems();
    const std::size_t triggersBefore = game->Scripts().Triggers().size();
    KillUnit(*wolves[0]);
    HostFrames(5);
    EXPECT_EQ(Gold(), gold) << "one wolf still lives";
    KillUnit(*wolves[1]);
    HostFrames(5);
    EXPECT_EQ(Gold(), gold + 250);
    EXPECT_NE(game->Quests().Book().quests[0].flags & quest_flags::kCompleted, 0u);
    EXPECT_TRUE(Shown("The wolf den is clear"));
    std::size_t dropsRun = 0;
    for (const ScriptTrigger& trigger : game->Scripts().Triggers())
        if (trigger.runs == 1 && trigger.actions.size() == 1) ++dropsRun;
    EXPECT_GE(dropsRun, 3u) << "both wolves' drop triggers and the reward ran";
    EXPECT_GT(DroppableItems(), itemsBefore) << "a wolf's drop set left its item";
    EXPECT_EQ(game->Scripts().Triggers().size(), triggersBefore);

    // A footman of the player walks into the den: the warning, for the player's units only.
    const ScriptTrigger* const warning = TriggerOf("gg_trg_Den_Warning");
    ASSERT_NE(warning, nullptr);
    const std::uint32_t warnedBefore = warning->runs;
    Unit* const walker = UnitsOf(0, kFootman)[0];
    const Vector3 home = walker->GetPositionRef()->GetPosition();
    walker->GetPositionRef()->SetPosition({2700.0f, -2200.0f});
    HostFrames(5);
    EXPECT_EQ(TriggerOf("gg_trg_Den_Warning")->runs, warnedBefore + 1);
    EXPECT_TRUE(Shown("Wolves growl in the den."));
    // Back out before the den's guard falls on it.
    walker->GetPositionRef()->SetPosition({home.x, home.y});

    // The timer runs out at a minute: two footmen join the player and the window goes.
    PlayUntil(60100);
    EXPECT_EQ(UnitsOf(0, kFootman).size(), 4u);
    EXPECT_TRUE(game->Scripts().TimerWindows().empty());
    EXPECT_TRUE(Shown("Reinforcements have arrived"));
}

// The second process: plays the scripted game from its start and writes what it saw, when asked to.
TEST_F(DemoMapScriptCrossTest, SecondProcess) {
    const char* const output = std::getenv(kOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by the scripted game's saved-game test";
    std::ofstream(output) << PlayScriptedUntil(kEndMs);
}

TEST_F(DemoMapScriptCrossTest, SavedWithASleepingThreadAndARunningTimerItPlaysOnAsTheGameThatWentOn) {
    testing::SecondProcess second("DemoMapScriptCrossTest.SecondProcess", kOutputVariable,
                                  ::testing::TempDir() + "map_script_game_" + std::to_string(getpid()));
    ASSERT_TRUE(second.Started());
    Game* game = GetGame();
    ASSERT_TRUE(game->Scripts().HasScript());
    const std::string before = PlayScriptedUntil(kSaveAtMs);
    EXPECT_TRUE(Shown("Welcome to Twin Fords"));
    EXPECT_TRUE(game->Quests().Book().quests.empty()) << "the welcome's action still sleeps";
    EXPECT_EQ(game->Scripts().TimerWindows().size(), 1u) << "the timer runs";
    const std::size_t threads = game->Scripts().ThreadCount();
    EXPECT_GE(threads, 1u) << "a thread sleeps, registered with the game";

    const std::string path = SavedGamePathOf("Scripted");
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Scripted"));
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    const std::string atSave = Sample();
    const std::string after = PlayScriptedUntil(kEndMs);
    EXPECT_EQ(GetGame()->Quests().Book().quests.size(), 1u);
    EXPECT_EQ(UnitsOf(0, kFootman).size(), 4u) << "the timer's reinforcements came";

    LoadThroughServices(path);
    if (HasFatalFailure()) return;
    game = GetGame();
    ASSERT_TRUE(game->Scripts().HasScript()) << "the loaded game runs its script";
    EXPECT_EQ(game->Scripts().ThreadCount(), threads);
    EXPECT_EQ(Sample(), atSave) << "the load gives the saved game back";
    EXPECT_EQ(WeatherOver(2700.0f, -2200.0f), kSnowflakes) << "the world's weather saved with the game";
    EXPECT_EQ(PlayScriptedUntil(kEndMs), after);
    // What the script did after the load, as it did in the game that went on.
    ASSERT_EQ(game->Quests().Book().quests.size(), 1u);
    EXPECT_NE(game->Quests().Book().quests[0].flags & quest_flags::kCompleted, 0u);
    EXPECT_EQ(UnitsOf(0, kFootman).size(), 4u);
    EXPECT_TRUE(Shown("Reinforcements have arrived"));

    ASSERT_TRUE(second.Passed()) << "the second process failed";
    EXPECT_EQ(second.Output(), before + after);
}

}  // namespace
}  // namespace tessera
