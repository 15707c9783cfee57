/*
 * Runs one full start and stop of the shared utilities against fake graphics. Between the two, the
 * test makes a texture, an object table and counters as real users would, then checks that the
 * stop let go of each.
 */
#include "base/game_utilities.h"

#include <gtest/gtest.h>

#include "base/console_commands.h"
#include "base/debug_flags.h"
#include "base/fake_graphics_hooks.h"
#include "base/object_data_tables.h"
#include "base/profiling_counters.h"
#include "base/standard_colors.h"
#include "base/step_trace.h"

namespace tessera {
namespace {

// One flag for all tables: a construction sets it and a destruction clears it. It is exact just
// while a single table exists, so the test asks for one kind.
bool& TableAlive() {
    static bool alive = false;
    return alive;
}

class CountedTable : public ObjectDataTableInterface {
  public:
    CountedTable() { TableAlive() = true; }
    ~CountedTable() override { TableAlive() = false; }
    bool GetCategoryText(TypeCode, char*, std::size_t) const override { return false; }
    std::int32_t GetSortInteger(TypeCode) const override { return 0; }
    bool GetName(TypeCode, char*, std::size_t) const override { return false; }
};

class GameUtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::InstallFakeGraphics();
        // Starts without console commands, so the debug flag command found later comes from
        // StartGameText.
        DestroyConsoleRegistry();
        ClearStepTrace();
        static const ObjectDataTableFactories tables{
            [](ObjectDataTableKind) { return std::make_unique<CountedTable>(); }};
        ObjectDataTablePort::Install(tables);
    }
    void TearDown() override {
        ObjectDataTablePort::TakeBack();
        ReleaseObjectDataTables();
        ReleaseColorTextures();
        DestroyConsoleRegistry();
        ResetDebugFlags();
        testing::RemoveFakeGraphics();
    }
};

TEST_F(GameUtilitiesTest, TheStopReleasesWhatTheStartAndItsUsersMade) {
    EXPECT_EQ(GetBuildNumber(), 4482);
    StartGameText();
    EXPECT_EQ(GetStepTrace(), (std::vector<std::string>{"StartGameText"}));
    // The flag's name runs as a command while registered and answers 1; after the stop the same
    // line answers 0.
    EXPECT_EQ(RunConsoleLine(GetDebugFlagName(0)), 1);

    // What users of the utilities make while the game text runs.
    const TextureRef white(GetCachedColorTexture(1, 3));
    const TextureRef faint(GetCachedColorTexture(1, 0));
    ASSERT_TRUE(white && faint);
    EXPECT_EQ(white->RefCount(), 3);  // the device's cache, ours and this test's
    ASSERT_NE(GetObjectDataTable(ObjectDataTableKind::kWater), nullptr);
    SetCounterCount(4);

    StopGameText();
    EXPECT_EQ(GetStepTrace(), (std::vector<std::string>{"StartGameText", "StopGameText"}));
    // The count falls from 3 to 1: both caches dropped the texture, and the test's own reference
    // keeps it alive for this check.
    EXPECT_EQ(white->RefCount(), 1);
    EXPECT_EQ(faint->RefCount(), 1);
    EXPECT_FALSE(TableAlive());
    EXPECT_EQ(GetCounterCount(), 0);
    EXPECT_EQ(RunConsoleLine(GetDebugFlagName(0)), 0);
    // The images' stop step runs last, after every holder let go.
    EXPECT_EQ(testing::Fake().calls, (std::vector<std::string>{"stopImages"}));
}

}  // namespace
}  // namespace tessera
