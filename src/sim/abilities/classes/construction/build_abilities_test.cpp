
/*
 * Tests how the build, research and inventory abilities are saved and what a few of their rules
 * answer. The fixture tests make each ability from its class code, and the save tests look at the
 * words it writes to a memory stream, so a field added or dropped shows as a changed count or
 * word. The menu order test needs no object and calls a static function.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_anbu_build_inside_site.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing::LastWords;

using BuildAbilityTest = testing::ClassRegistryTest;

using testing::kNone;

TEST_F(BuildAbilityTest, FieldCountsOwnItemsAndStateRoundTrips) {
    // Each row gives a class code, the item count of its field block and names of fields in it.
    // ANbu has one item more than AHbu, 48 against 47, and of the two only ANbu is listed with a
    // buildTarget.
    const testing::ClassLayoutCase cases[] = {
        {"ASnP", 44, {"progressRate", "progressTotal"}},
        {"ABld", 47, {"progressTotal", "heldGold", "heldLumber", "placementTriesLeft"}},
        {"ANbu", 48, {"placementTriesLeft", "buildTarget"}},
        {"AHbu", 47, {"placementTriesLeft"}},
        {"AObu", 48, {"placementTriesLeft", "buildTarget"}},
        {"AEbu", 48, {"placementTriesLeft", "buildTarget"}},
        {"AUbu", 48, {"placementTriesLeft", "buildTarget"}},
        {"ARes", 46, {"progressTotal", "researchCode", "researchWord"}},
        {"ARal",
         49,
         {"gatherTarget", "gatherX", "gatherY", "gatherKind", "gatherFlags", "gatherWord", "gatherPlayer"}},
        // The inventory saves its slots in its own part, after the ability's field block.
        {"AInv", 42, {"cooldown[2]"}},
    };
    testing::ExpectLayoutsAndRoundTrips(cases);
}

TEST_F(BuildAbilityTest, FreshBuilderSavesZerosAndAnEmptyTarget) {
    auto* const builder = Make<AbilityANbu>(CodeFromString("ANbu"));
    ASSERT_NE(builder, nullptr);
    MemoryStream block;
    builder->SaveFields(block);
    // The last three words are the empty target: two kNone and a zero, not three zeros.
    EXPECT_EQ(LastWords(block, 8), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, kNone, kNone, 0}));
}

TEST_F(BuildAbilityTest, BuilderFamiliesSaveAlikeAndDifferOnlyInTheirCodes) {
    std::vector<std::vector<std::uint32_t>> blocks;
    std::vector<std::string> dumps;
    for (const char* code : {"ANbu", "AObu", "AEbu"}) {
        auto* const builder = Make<AbilityANbu>(CodeFromString(code));
        ASSERT_NE(builder, nullptr);
        // Each builder gets the same values, code included, so a difference in the words or the
        // dump can come only from its class.
        builder->progressRate.SetValue(1.5f);
        builder->heldLumber = 0x22;
        builder->buildTarget = AgentHandleField{3, 4, 5};
        builder->code = 0x41424344;
        MemoryStream block;
        builder->SaveFields(block);
        MemoryStream state;
        builder->SaveState(state);
        std::vector<std::uint32_t> words = testing::WordsFrom(block, 0);
        const std::vector<std::uint32_t> stateWords = testing::WordsFrom(state, 0);
        words.insert(words.end(), stateWords.begin(), stateWords.end());
        blocks.push_back(words);
        dumps.push_back(testing::DumpText(*builder));
    }
    EXPECT_EQ(blocks[1], blocks[0]);
    EXPECT_EQ(blocks[2], blocks[0]);
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[2], dumps[0]);
}

TEST(JobMenuOrderTest, TheMenuOrderIsShownByTheOwnersRaceAndOtherOrdersKeepTheirIds) {
    struct Case {
        std::uint32_t order;
        std::int32_t race;
        std::uint32_t shown;
    };
    // Races 3 and 4 cross over: 851994 becomes 851998 for race 3 and 851997 for race 4, so the
    // shown id is not simply the order plus the race. Races 0 and 5 leave the id alone, as do the
    // two other orders whatever the race.
    const Case cases[] = {
        {851994, 1, 851995}, {851994, 2, 851996}, {851994, 3, 851998}, {851994, 4, 851997},
        {851994, 0, 851994}, {851994, 5, 851994}, {851975, 1, 851975}, {851976, 3, 851976},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbilityABbs::MenuOrderOfRace(c.order, c.race), c.shown) << c.order << " race " << c.race;
    }
}

TEST_F(BuildAbilityTest, ResearchIsRunningWhileItHasACodeAndStopClearsIt) {
    auto* const research = Make<AbilityARes>(CodeFromString("ARes"));
    ASSERT_NE(research, nullptr);
    EXPECT_FALSE(research->IsResearching());
    research->researchCode = CodeFromString("Rhme");
    // Set to a nonzero value so that the zero checked at the end shows StopResearch clears this
    // word too.
    research->researchWord = 9;
    EXPECT_TRUE(research->IsResearching());
    research->StopResearch();
    EXPECT_FALSE(research->IsResearching());
    EXPECT_EQ(research->researchWord, 0u);
}

TEST_F(BuildAbilityTest, InventoryStartsWithSixEmptySlotsAndRanksOnlyItsOrder) {
    auto* const inventory = Make<AbilityAInv>(CodeFromString("AInv"));
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->items.count, 6);
    for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(inventory->items[i], AgentHandleField{}) << i;

    struct Rank {
        std::uint32_t orderId;
        std::int32_t rank;
    };
    // Only 0xD0003 has a rank here; its direct neighbours 0xD0002 and 0xD0004 would catch a test
    // on a range instead of on the one id.
    for (const Rank& r : {Rank{0xD0003, 13}, Rank{0xD0002, 0}, Rank{0xD0142, 0}, Rank{0xD0004, 0}}) {
        EXPECT_EQ(inventory->GetOrderRank(r.orderId), r.rank) << std::hex << r.orderId;
    }
}

}  // namespace
}  // namespace tessera
