/*
 * Filters and orders the quests of a quest log list by their flag bits and reduces those bits to
 * one state; a quest both completed and failed is listed among the failed yet reported as
 * completed.
 */
#include "ui/game/dialogs/quest_book.h"

namespace tessera {

const QuestBook* CurrentQuestBook() {
    return QuestBookPort::Get().Book();
}

std::vector<std::size_t> ListedQuests(const QuestBook& book, const int listFilter) {
    namespace qf = quest_flags;
    // With listFilter 1 the selector bit must be clear, with 0 it must be set.
    const auto inList = [listFilter](const Quest& quest) {
        return (quest.flags & qf::kDiscovered) != 0 &&
               ((quest.flags & qf::kListSelector) == 0) == (listFilter != 0);
    };
    const auto open = [](const Quest& q) { return (q.flags & (qf::kCompleted | qf::kFailed)) == 0; };
    const auto failed = [](const Quest& q) { return (q.flags & qf::kFailed) != 0; };
    const auto completed = [](const Quest& q) {
        return (q.flags & (qf::kCompleted | qf::kFailed)) == qf::kCompleted;
    };
    std::vector<std::size_t> listed;
    // The plus turns each lambda into a plain function pointer, so the braced list has one element
    // type.
    for (const auto& pass : {+open, +failed, +completed}) {
        for (std::size_t i = 0; i < book.quests.size(); ++i) {
            if (inList(book.quests[i]) && pass(book.quests[i])) listed.push_back(i);
        }
    }
    return listed;
}

QuestState StateOf(const Quest& quest) {
    if ((quest.flags & quest_flags::kCompleted) != 0) return QuestState::kCompleted;
    if ((quest.flags & quest_flags::kFailed) != 0) return QuestState::kFailed;
    return QuestState::kOpen;
}

}  // namespace tessera
