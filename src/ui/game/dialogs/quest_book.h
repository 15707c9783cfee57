#pragma once
// What the quest log reads of the game's quests: the quests with their flags, texts and
// requirement items, and the game's defeat conditions. The log only reads them; the game state
// keeps them (game/game_quests.h), and the program installs the running game's as the source.

#include <cstddef>
#include <vector>

#include "base/port.h"
#include "game/game_quests.h"

namespace tessera {

// The game's quests: the program installs the running game's; the defaults have none (null).
class QuestBookSource {
  public:
    virtual ~QuestBookSource() = default;
    virtual const QuestBook* Book() const { return nullptr; }
};
using QuestBookPort = Port<QuestBookSource>;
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
