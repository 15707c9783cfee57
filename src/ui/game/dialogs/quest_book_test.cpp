// Which quests the quest log lists, in which order, and how a row shows a quest's state.
#include "ui/game/dialogs/quest_book.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

namespace qf = quest_flags;

TEST(QuestBook, EachListShowsItsDiscoveredQuestsOpenThenFailedThenCompleted) {
    QuestBook book;
    const std::uint32_t flags[] = {
        qf::kDiscovered | qf::kCompleted,                // 0: main, completed
        qf::kDiscovered,                                 // 1: main, open
        qf::kCompleted,                                  // 2: main, never discovered
        qf::kDiscovered | qf::kCompleted | qf::kFailed,  // 3: main, both: among the failed
        qf::kDiscovered | qf::kListSelector,             // 4: optional, open
        qf::kDiscovered | qf::kFailed,                   // 5: main, failed
        qf::kListSelector,                               // 6: optional, never discovered
    };
    for (const std::uint32_t f : flags) book.quests.push_back(Quest{0, f, "", "", "", {}});
    EXPECT_EQ(ListedQuests(book, 1), (std::vector<std::size_t>{1, 3, 5, 0}));
    EXPECT_EQ(ListedQuests(book, 0), (std::vector<std::size_t>{4}));
    EXPECT_EQ(StateOf(book.quests[3]), QuestState::kCompleted) << "the completed marker wins";
    EXPECT_EQ(StateOf(book.quests[5]), QuestState::kFailed);
    EXPECT_EQ(StateOf(book.quests[1]), QuestState::kOpen);
}

}  // namespace
}  // namespace tessera
