#pragma once
// What the quest log reads of the game's quests: the quests with their flags, texts and
// requirement items, and the game's defeat conditions. The log only reads them; the game state
// keeps them, and until it has its quest manager a source may be installed (tests, scripts).

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

// A quest's flag word.
namespace quest_flags {
inline constexpr std::uint32_t kCompleted = 0x1;
// Set: the quest is listed in the list of filter 0 (the optional quests), else in filter 1's.
inline constexpr std::uint32_t kListSelector = 0x2;
inline constexpr std::uint32_t kOwnTexts = 0x4;
inline constexpr std::uint32_t kFailed = 0x8;
inline constexpr std::uint32_t kDiscovered = 0x10;
}  // namespace quest_flags

struct QuestItem {
    bool completed = false;
    std::string text;
};

struct Quest {
    std::uint32_t flags = 0;
    std::string title;
    std::string description;
    std::string icon;
    std::vector<QuestItem> items;
};

struct QuestBook {
    std::vector<Quest> quests;
    std::vector<QuestItem> defeatConditions;
};

// The game's quests; null while no source is installed. Installing null removes the source.
using QuestBookSource = const QuestBook* (*)();
void SetQuestBookSource(QuestBookSource source);
const QuestBook* CurrentQuestBook();

// The quests of one list (listFilter 1: quests without kListSelector, the main ones; 0: with it)
// by index into the book, discovered ones only: first the open ones, then the failed ones, then
// the completed ones that did not fail. A quest both completed and failed shows once, among the
// failed.
std::vector<std::size_t> ListedQuests(const QuestBook& book, int listFilter);

// How a quest's row shows it.
enum class QuestState { kOpen, kCompleted, kFailed };
// Completed wins over failed for the row's marker and status.
QuestState StateOf(const Quest& quest);

}  // namespace tessera
