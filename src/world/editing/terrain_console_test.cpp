/*
 * Exercises the terrain console through typed command lines and checks both the resulting state
 * and the printed text. The console state and the captured lines are static and outlive each test,
 * so the fixture clears them before a test starts. Most cases register a local terrain and leave
 * the cleanup to its destruction and to TearDown.
 */
#include "world/editing/terrain_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/console_commands.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_grid_overlay.h"
#include "world/terrain/terrain_test_support.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace names = world_names;

// The print observer is a lambda without captures and cannot reach the fixture, so the lines are
// gathered in this static list.
std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

class TerrainConsoleTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        ResetTerrainConsole();
        Printed().clear();
        SetConsolePrintObserver([](const char* text, int) { Printed().emplace_back(text); });
    }
    void TearDown() override {
        // The observer goes first, so nothing printed during the rest of the teardown lands in the
        // list.
        SetConsolePrintObserver(nullptr);
        ResetTerrainConsole();
        DestroyConsoleRegistry();
        TerrainTest::TearDown();
    }
};

const char* const kCommands[] = {names::kMemoryCommand,      names::kMemoryDetailCommand,
                                 names::kMemoryFullCommand,  names::kVertexBufferCommand,
                                 names::kRecordTableCommand, names::kRefreshCommand};

// Nests two terrains to follow the registration count through 1, 2, 1 and 0. The commands must
// work while it is above 0 and be unknown (result 0) before and after.
TEST_F(TerrainConsoleTest, CommandsLiveAsLongAsATerrain) {
    for (const char* const name : kCommands) EXPECT_EQ(RunConsoleLine(name), 0) << name;
    {
        Terrain first;
        SetUpFlat(first, 32, 32);
        RegisterTerrainConsoleCommands(first);
        {
            Terrain second;
            RegisterTerrainConsoleCommands(second);
            EXPECT_EQ(GetConsoleTerrain(), &second);
            for (const char* const name : kCommands) EXPECT_EQ(RunConsoleLine(name), 1) << name;
            // Each toggle is run exactly once, from 0 to 1; the last loop of the test relies on
            // this, and a second run would put the values back to 0.
            for (int i = 0; i < kTerrainToggleCount; ++i)
                EXPECT_EQ(RunConsoleLine(TerrainToggleName(i)), 1) << TerrainToggleName(i);
            EXPECT_EQ(RunConsoleLine(names::kGridHeightCommand), 1);
            UnregisterTerrainConsoleCommands(second);
        }
        // The last terrain registered went: the commands stay, with nothing to act on.
        EXPECT_EQ(GetConsoleTerrain(), nullptr);
        EXPECT_EQ(RunConsoleLine(names::kRecordTableCommand), 1);
        UnregisterTerrainConsoleCommands(first);
    }
    for (const char* const name : kCommands) EXPECT_EQ(RunConsoleLine(name), 0) << name;
    EXPECT_EQ(RunConsoleLine(TerrainToggleName(0)), 0);
    EXPECT_EQ(RunConsoleLine(names::kGridHeightCommand), 0);
    // The toggles went through once each and keep their values after the terrains.
    for (int i = 0; i < kTerrainToggleCount; ++i) EXPECT_EQ(GetTerrainToggle(i), 1) << i;
}

// Makes no registration call of its own: GetWorld has to bring its terrain to the console, and
// ReleaseWorldFacade has to take it away along with the commands.
TEST_F(TerrainConsoleTest, TheWorldsTerrainRegistersUntilTheWorldIsReleased) {
    Terrain* const world = GetWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(GetConsoleTerrain(), world);
    EXPECT_EQ(RunConsoleLine(names::kRefreshCommand), 1);
    ReleaseWorldFacade();
    EXPECT_EQ(GetConsoleTerrain(), nullptr);
    EXPECT_EQ(RunConsoleLine(names::kRefreshCommand), 0);
}

TEST_F(TerrainConsoleTest, ADestroyedTerrainIsForgottenWithoutTheRegistry) {
    auto terrain = std::make_unique<Terrain>();
    RegisterTerrainConsoleCommands(*terrain);
    // The registry goes before the terrain, so the terrain's destruction must clear the console's
    // pointer without relying on registered commands.
    DestroyConsoleRegistry();
    terrain.reset();
    EXPECT_EQ(GetConsoleTerrain(), nullptr);
}

TEST_F(TerrainConsoleTest, TogglesInvertAndSaySo) {
    Terrain terrain;
    RegisterTerrainConsoleCommands(terrain);
    ASSERT_EQ(RunConsoleLine(TerrainToggleName(kToggleWaterMarkers)), 1);
    EXPECT_EQ(GetTerrainToggle(kToggleWaterMarkers), 1);
    ASSERT_FALSE(Printed().empty());
    EXPECT_EQ(Printed().back(), "Grid water markers on");
    RunConsoleLine(TerrainToggleName(kToggleWaterMarkers));
    EXPECT_EQ(GetTerrainToggle(kToggleWaterMarkers), 0);
    EXPECT_EQ(Printed().back(), "Grid water markers off");
    // The count, 18, is the first index past the end, and -1 lies just before the start; both give
    // 0 and change no toggle.
    EXPECT_EQ(ToggleTerrainFlag(kTerrainToggleCount), 0);
    EXPECT_EQ(GetTerrainToggle(-1), 0);
}

TEST_F(TerrainConsoleTest, StatisticsToggleInstallsAndRemovesItsHook) {
    Terrain terrain;
    RegisterTerrainConsoleCommands(terrain);
    char text[64] = "untouched";
    // The hook is not installed yet, so the buffer must keep its old text even though a terrain is
    // current.
    CopyTerrainStatisticsText(text, sizeof text);
    EXPECT_STREQ(text, "untouched");
    RunConsoleLine(TerrainToggleName(kToggleRenderStatistics));
    EXPECT_TRUE(IsTerrainStatisticsTextEnabled());
    EXPECT_TRUE(IsTerrainStatisticsHookInstalled());
    CopyTerrainStatisticsText(text, sizeof text);
    // The terrain was never given a grid or drawn, so all three counters are still 0.
    EXPECT_STREQ(text, "chunks 0 layers 0 binds 0");
    RunConsoleLine(TerrainToggleName(kToggleRenderStatistics));
    EXPECT_FALSE(IsTerrainStatisticsHookInstalled());
    // Turning the text on is not taken back.
    EXPECT_TRUE(IsTerrainStatisticsTextEnabled());
}

TEST_F(TerrainConsoleTest, HeightSelectorCommandSetsTheGridSurface) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    RegisterTerrainConsoleCommands(terrain);
    // The rows depend on their order: 9 is out of range and is refused, so the selector still
    // holds the -3 of the row before. The last row has no number and gets the default, -1.
    const struct {
        const char* line;
        int selector;
    } cases[] = {{"terraingridheight 2", 2},
                 {"terraingridheight -3", -3},
                 {"terraingridheight 9", -3},
                 {"terraingridheight", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunConsoleLine(c.line), 1) << c.line;
        EXPECT_EQ(terrain.GridOverlay().HeightSelector(), c.selector) << c.line;
    }
}

TEST_F(TerrainConsoleTest, VertexBufferCommandSwitchesTheOption) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    RegisterTerrainConsoleCommands(terrain);
    // The option starts off, so the first command has to turn it on and the second has to turn it
    // off again.
    EXPECT_FALSE(terrain.Drawing().vertexBufferOption);
    RunConsoleLine(names::kVertexBufferCommand);
    EXPECT_TRUE(terrain.Drawing().vertexBufferOption);
    EXPECT_EQ(Printed().back(), "Terrain vertex buffers on");
    RunConsoleLine(names::kVertexBufferCommand);
    EXPECT_FALSE(terrain.Drawing().vertexBufferOption);
}

}  // namespace
}  // namespace tessera
