// The quest manager's operations, as map scripts will call them.
#include "game/game_quests.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

namespace qf = quest_flags;

// One record of each kind is made, so that an id valid for one kind can be tried on the operations
// of another.
TEST(GameQuests, IdsAreGivenOnceAndEveryOperationRefusesAnIdItDoesNotHold) {
    GameQuests quests;
    const std::uint32_t first = quests.CreateQuest();
    const std::uint32_t item = quests.AddQuestItem(first, "Survive");
    const std::uint32_t condition = quests.AddDefeatCondition("Lose your hall");
    // The three kinds draw on one counter, so they get 1, 2 and 3 rather than each starting from
    // 1.
    EXPECT_EQ((std::vector<std::uint32_t>{first, item, condition}), (std::vector<std::uint32_t>{1, 2, 3}));
    ASSERT_TRUE(quests.DestroyQuest(first));
    EXPECT_EQ(quests.CreateQuest(), 4u) << "a gone quest's id is not given again";
    // The item went with its quest; a condition's id is no quest's or item's.
    EXPECT_FALSE(quests.SetQuestItemCompleted(item, true));
    // Id 3 is in use here, but by a condition, so the quest and item setters must both miss it.
    EXPECT_FALSE(quests.SetQuestTitle(condition, "x"));
    EXPECT_FALSE(quests.SetQuestItemText(condition, "x"));
    EXPECT_EQ(quests.AddQuestItem(first, "x"), 0u);
    EXPECT_FALSE(quests.DestroyQuest(first));
    // No record ever has id 0, the value that a refused creation returns.
    EXPECT_FALSE(quests.SetQuestFlags(0, qf::kDiscovered, true));
    EXPECT_TRUE(quests.RemoveDefeatCondition(condition));
    EXPECT_FALSE(quests.RemoveDefeatCondition(condition));
}

// Two quests are made so that a change landing on the wrong one shows.
TEST(GameQuests, FlagsTextsAndItemsChangeOnlyTheQuestNamed) {
    GameQuests quests;
    const std::uint32_t a = quests.CreateQuest();
    const std::uint32_t b = quests.CreateQuest();
    // The mask is 0x118. kKnown is 0x1F, so 0x100 drops out and 0x18 is stored.
    ASSERT_TRUE(quests.SetQuestFlags(b, qf::kDiscovered | qf::kFailed | 0x100, true));
    EXPECT_EQ(quests.FindQuest(b)->flags, qf::kDiscovered | qf::kFailed) << "unknown bits are not kept";
    ASSERT_TRUE(quests.SetQuestFlags(b, qf::kFailed, false));
    EXPECT_EQ(quests.FindQuest(b)->flags, qf::kDiscovered);
    EXPECT_EQ(quests.FindQuest(a)->flags, 0u);

    // The length is given because the string would otherwise end at the zero byte by itself and
    // test nothing: 4 letters, the zero and 6 letters make 11.
    ASSERT_TRUE(quests.SetQuestTitle(a, std::string("Ford\0hidden", 11)));
    EXPECT_EQ(quests.FindQuest(a)->title, "Ford") << "cut at the zero byte";
    // 4106 bytes go in and 4096 must remain.
    ASSERT_TRUE(quests.SetQuestDescription(a, std::string(GameQuests::kMaxText + 10, 'd')));
    EXPECT_EQ(quests.FindQuest(a)->description.size(), GameQuests::kMaxText);

    const std::uint32_t tower = quests.AddQuestItem(b, "Build a tower");
    const std::uint32_t hall = quests.AddQuestItem(b, "Keep the hall");
    ASSERT_TRUE(quests.SetQuestItemCompleted(tower, true));
    // Removing the second item leaves the completed one, which the flag check on items[0] then
    // confirms.
    ASSERT_TRUE(quests.RemoveQuestItem(hall));
    ASSERT_EQ(quests.FindQuest(b)->items.size(), 1u);
    EXPECT_TRUE(quests.FindQuest(b)->items[0].completed);
    EXPECT_TRUE(quests.FindQuest(a)->items.empty());
}

// Each list is filled to its limit and then asked for one more, so both the last allowed record
// and the first refused one are covered.
TEST(GameQuests, TheLimitsRefuseMore) {
    GameQuests quests;
    for (std::uint32_t i = 0; i < GameQuests::kMaxQuests; ++i) ASSERT_NE(quests.CreateQuest(), 0u);
    EXPECT_EQ(quests.CreateQuest(), 0u);
    const std::uint32_t quest = quests.Book().quests.front().id;
    for (std::uint32_t i = 0; i < GameQuests::kMaxItems; ++i) ASSERT_NE(quests.AddQuestItem(quest, ""), 0u);
    EXPECT_EQ(quests.AddQuestItem(quest, ""), 0u);
    // The limits are counted apart: a book already full of quests still takes its 64 conditions.
    for (std::uint32_t i = 0; i < GameQuests::kMaxDefeatConditions; ++i)
        ASSERT_NE(quests.AddDefeatCondition(""), 0u);
    EXPECT_EQ(quests.AddDefeatCondition(""), 0u);
}

}  // namespace
}  // namespace tessera
