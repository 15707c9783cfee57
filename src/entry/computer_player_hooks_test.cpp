// The computer players' shared tables belong to one game: a saved game loaded in place of a
// running one, or one whose load failed halfway, leaves no site or camp of another game in them.
#include "entry/computer_player_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_neutral_camps.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_town_sites.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace testing {

// The game's own classes, as the program binds them.
bool BindTestClasses() {
    return BindGameClasses();
}

}  // namespace testing

namespace {

using platform::objects::MemoryStream;

struct ComputerPlayerHooksTest : testing::ComputerPlayerTest {
    void TearDown() override {
        RemoveComputerPlayerHooks();
        ComputerPlayerTest::TearDown();
    }
    // The sites and camps of the table, saved as the object model saves each record.
    static void SaveTables(MemoryStream& stream) {
        for (std::int32_t i = 0; i < AITownSiteCount(); ++i) GetAITownSite(i)->SaveFields(stream);
        for (std::int32_t i = 0; i < NeutralCampCount(); ++i) GetNeutralCamp(i)->SaveFields(stream);
    }
    // Loads sites and then camps from the stream until it fails; the objects loaded.
    static std::vector<Agent*> Load(MemoryStream& in, const int sites, const int camps) {
        std::vector<Agent*> loaded;
        for (int n = 0; n < sites + camps && !in.Failed(); ++n) {
            Agent* const agent = CreateAgent(n < sites ? AITownSite::kTypeCode : AINeutralCamp::kTypeCode);
            agent->LoadFields(in);
            loaded.push_back(agent);
        }
        return loaded;
    }
};

TEST_F(ComputerPlayerHooksTest, ALoadInPlaceOfARunningGameLeavesOnlyTheLoadedSitesAndCamps) {
    InstallComputerPlayerHooks(nullptr);
    CreateTownSite(0, 0);
    CreateTownSite(2000, 0);
    AddNeutralUnit(*UnitAt(12, 500, 500));
    ASSERT_EQ(AITownSiteCount(), 2);
    ASSERT_EQ(NeutralCampCount(), 1);
    MemoryStream saved;
    SaveTables(saved);
    MemoryStream oneSite;
    GetAITownSite(0)->SaveFields(oneSite);

    // The load's game opens with the running game's tables forgotten.
    InstallComputerPlayerHooks(nullptr);
    EXPECT_EQ(AITownSiteCount(), 0);
    EXPECT_EQ(NeutralCampCount(), 0);

    // A load that fails halfway: the site it read is gone with the failed game's objects, and so
    // is its place in the table.
    MemoryStream cut(saved.Data(), oneSite.Length() + oneSite.Length() / 2);
    Load(cut, 2, 1);
    ASSERT_TRUE(cut.Failed());
    EXPECT_EQ(AITownSiteCount(), 1);
    RemoveComputerPlayerHooks();
    EXPECT_EQ(AITownSiteCount(), 0);
    EXPECT_EQ(NeutralCampCount(), 0);

    InstallComputerPlayerHooks(nullptr);
    MemoryStream whole(saved.Data(), saved.Length());
    const std::vector<Agent*> loaded = Load(whole, 2, 1);
    ASSERT_FALSE(whole.Failed());
    ASSERT_EQ(loaded.size(), 3u);
    ASSERT_EQ(AITownSiteCount(), 2);
    EXPECT_EQ(GetAITownSite(0), loaded[0]);
    EXPECT_EQ(GetAITownSite(1), loaded[1]);
    ASSERT_EQ(NeutralCampCount(), 1);
    EXPECT_EQ(GetNeutralCamp(0), loaded[2]);
}

// The site table grows to a loaded site's index: a damaged index fails the stream instead.
TEST_F(ComputerPlayerHooksTest, ALoadedSiteBeyondTheTablesRoomFailsTheStream) {
    for (const std::int32_t index : {-1, AITownSite::kMaxTownSites, 0x7FFFFFFF}) {
        AITownSite* const site = CreateTownSite(0, 0);
        site->index = index;
        MemoryStream stream;
        site->SaveFields(stream);
        MemoryStream in(stream.Data(), stream.Length());
        Load(in, 1, 0);
        EXPECT_TRUE(in.Failed()) << index;
        EXPECT_LE(AITownSiteCount(), 1) << index;
        RemoveComputerPlayerHooks();
    }
}

}  // namespace
}  // namespace tessera
