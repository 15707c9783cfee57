// The natives the game gives the map script: every native of the table is declared to the game's
// engine, every function of the trigger vocabulary calls one the game binds (or a routine of the
// map library), the developer notes list exactly the natives left without a body, and the start of
// a computer script reaches the computer players through their port.
#include "mapscript/map_script_natives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/player.h"
#include "mapscript/computer_script_port.h"
#include "mapscript/map_script_test_fixture.h"
#include "object/map_rect.h"
#include "script/script_engine.h"
#include "script/script_names.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using testing::MapScriptTest;

std::string SourceFile(const std::string& relative) {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream file(std::string(source != nullptr ? source : ".") + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(file.good()) << relative;
    return text.str();
}

std::set<std::string> Bound() {
    std::set<std::string> bound;
    for (const std::string_view name : BoundMapScriptNatives()) bound.emplace(name);
    return bound;
}

TEST_F(MapScriptTest, TheEngineKnowsEveryNativeOfTheTable) {
    ScriptEngine& engine = MapScriptEngine();
    for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
        const ScriptNativeDeclaration* const declared = engine.FindNative(entry.name);
        ASSERT_NE(declared, nullptr) << entry.name;
        EXPECT_EQ(declared->signature, entry.signature) << entry.name;
    }
}

// The vocabulary's functions by their script name (the extra text, else the name), with the
// routines of the map library that a trigger may call besides the natives.
std::vector<std::string> VocabularyScriptNames() {
    std::vector<std::string> names;
    std::stringstream lines(SourceFile("data/base/text/triggers.txt"));
    std::string line;
    std::string section;
    std::set<std::string> functions;
    std::map<std::string, std::string> extras;
    const std::set<std::string> kinds = {"TriggerEvents", "TriggerActions", "TriggerCalls"};
    while (std::getline(lines, line)) {
        if (line.empty() || line.starts_with("//")) continue;
        if (line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        if (kinds.count(section) == 0) continue;
        const std::string key = line.substr(0, line.find('='));
        if (key.starts_with("_") && key.ends_with("_Extra")) {
            extras[key.substr(1, key.size() - 7)] = line.substr(line.find('=') + 1);
        } else if (!key.starts_with("_")) {
            functions.insert(key);
        }
    }
    for (const std::string& f : functions) names.push_back(extras.count(f) != 0 ? extras[f] : f);
    return names;
}

TEST(MapScriptNatives, EveryFunctionOfTheTriggerVocabularyCallsABoundNative) {
    const std::set<std::string> bound = Bound();
    // The map-initialisation event registers nothing; setting a variable is an assignment.
    const std::set<std::string> noCall = {"MapStarts", "SetVariable"};
    const std::vector<std::string> names = VocabularyScriptNames();
    EXPECT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        if (noCall.count(name) != 0) continue;
        EXPECT_EQ(bound.count(name), 1u) << name << " is no native the game binds";
    }
}

TEST(MapScriptNatives, TheDeveloperNotesListTheNativesWithoutABody) {
    const std::set<std::string> bound = Bound();
    const std::string notes = SourceFile("docs/developers.md");
    const std::size_t start = notes.find("## Script natives without a body");
    ASSERT_NE(start, std::string::npos);
    const std::string section = notes.substr(start, notes.find("\n## ", start + 1) - start);
    for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
        const bool listed = section.find("`" + std::string(entry.name) + "`") != std::string::npos;
        const bool core = GetScriptEngine().FindNative(entry.name) != nullptr;
        if (core) continue;
        EXPECT_NE(listed, bound.count(entry.name) == 1)
            << entry.name << (listed ? " has a body but is listed" : " has no body and is not listed");
    }
}

// The computer players stand above the map script: only the port hears the start, for a player
// the script names, and a player index the script cannot name starts nothing.
TEST_F(MapScriptTest, StartComputerScriptAsksTheComputerPlayersPortForThePlayer) {
    struct Recording final : ComputerScriptStarts {
        void StartScript(const std::int32_t player, const char* const name) override {
            asked.emplace_back(player, name);
        }
        std::vector<std::pair<std::int32_t, std::string>> asked;
    } recording;
    ComputerScriptPort::Install(recording);
    const bool ran =
        Run("routine Main()\n"
            "    do StartComputerScript(PlayerOf(3), \"rush.tsl\")\n"
            "    do StartComputerScript(PlayerOf(40), \"lost.tsl\")\n"
            "end routine\n");
    ComputerScriptPort::TakeBack();
    ASSERT_TRUE(ran);
    const std::vector<std::pair<std::int32_t, std::string>> expected{{3, "rush.tsl"}};
    EXPECT_EQ(recording.asked, expected);
}

// The rescuable alliance opens a player's units to another player, and closing it takes that
// player out again; a player naming itself opens nothing.
TEST_F(MapScriptTest, TheRescuableAllianceOpensAPlayersUnitsToTheOtherPlayer) {
    game_->GetPlayer(2)->SetController(Controller::kRescuable);
    ASSERT_TRUE(
        Run("routine Main()\n"
            "    do SetPlayerAlliance(PlayerOf(2), PlayerOf(0), AllianceRescuable, true)\n"
            "    do SetPlayerAlliance(PlayerOf(2), PlayerOf(1), AllianceRescuable, true)\n"
            "    do SetPlayerAlliance(PlayerOf(2), PlayerOf(1), AllianceRescuable, false)\n"
            "    do SetPlayerAlliance(PlayerOf(2), PlayerOf(2), AllianceRescuable, true)\n"
            "    do SetPlayerAlliance(PlayerOf(3), PlayerOf(0), AllianceHelpRequest, true)\n"
            "end routine\n"));
    EXPECT_EQ(game_->GetPlayer(2)->SourceMask(), 1u << 0);
    EXPECT_EQ(game_->GetPlayer(3)->SourceMask(), 0u) << "another setting opens nothing";
}

// A region's weather as the map script writer emits it: laid over the region's cells in the world,
// switched on by EnableWeather and off again; another kind of object or no weather makes none.
TEST_F(MapScriptTest, MakeWeatherLaysTheTypeOverTheRegionsCellsInTheWorld) {
    ASSERT_TRUE(ReadPathMap({-1024, -1024, 1024, 1024}, nullptr, 0.49f, 1));
    Terrain::GridParams ground;
    ground.width = 64;
    ground.height = 64;
    ground.tileset = 'A';
    GetWorld()->SetUpGrid(ground);
    const WorldRect bounds = GetWorld()->Grid().Bounds();
    ASSERT_LT(bounds.minX, -256.0f);
    ASSERT_GT(bounds.maxY, 128.0f);
    ASSERT_TRUE(
        Run("region den = none\n"
            "weather snow = none\n"
            "weather lost = none\n"
            "routine Main()\n"
            "    set den = MakeRegion(-256.0, -128.0, 255.0, 127.0)\n"
            "    set snow = MakeWeather(den, 'Sflk')\n"
            "    do EnableWeather(snow, true)\n"
            "    do EnableWeather(lost, true)\n"
            "end routine\n"));
    Terrain* const world = FindWorld();
    ASSERT_NE(world, nullptr);
    const std::vector<WeatherRecord>& records = world->GetWeatherGrid().Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(Global("snow"), 0u);
    EXPECT_EQ(Global("lost"), 0u);
    EXPECT_TRUE(records[0].enabled);
    // The world keeps codes with their first character in the lowest byte.
    EXPECT_EQ(records[0].code, 'S' | ('f' << 8) | ('l' << 16) | (static_cast<std::uint32_t>('k') << 24));
    EXPECT_FLOAT_EQ(records[0].area.minX, -256.0f);
    EXPECT_FLOAT_EQ(records[0].area.maxX, 256.0f);
    EXPECT_FLOAT_EQ(records[0].area.minY, -128.0f);
    EXPECT_FLOAT_EQ(records[0].area.maxY, 128.0f);
    GetWorld()->Clear();
}

}  // namespace
}  // namespace tessera
