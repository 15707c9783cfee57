/*
 * Holds a game's quests, their items and its defeat conditions by value in book_, and gives all
 * three kinds their ids from the one counter nextId_. An edit looks its record up by id, changes
 * it in place and reports false or 0 when it is refused. Pointers from the lookups point into
 * vectors, so they hold only until that list next grows or shrinks. Transfer is the single routine
 * for both saving and loading, which keeps the two forms in step.
 */
#include "game/game_quests.h"

#include <algorithm>

#include "game/id_records.h"
#include "game/state_io.h"

namespace tessera {
namespace {

// Items and defeat conditions share this form. The caller passes the id check in, so one check
// spans both kinds and the quests, and an id used by a quest and again by a condition is caught.
template <typename Io, typename Item>
void TransferItem(Io& io, Item& item, RecordIdCheck& ids) {
    io.U32(item.id);
    // The check follows the transfer because on a load the id has only now been read.
    ids.Check(io, item.id);
    io.Bool(item.completed);
    io.Text(item.text, GameQuests::kMaxText);
}

// An item's smallest saved form: id, flag and an empty text's length.
constexpr std::uint32_t kItemBytes = 4 + 1 + 4;
// A quest's: id, flags, three empty texts and an empty item list.
constexpr std::uint32_t kQuestBytes = 4 + 4 + 3 * 4 + 4;

}  // namespace

const Quest* GameQuests::FindQuest(const std::uint32_t quest) const {
    return FindRecordById(book_.quests, quest);
}

Quest* GameQuests::QuestById(const std::uint32_t quest) {
    return FindRecordById(book_.quests, quest);
}

// Scripts name an item without its quest, so each quest's list is searched in turn. Ids are unique
// across the game, so the first match is the only one.
QuestItem* GameQuests::FindItem(const std::uint32_t item) {
    for (Quest& quest : book_.quests) {
        if (QuestItem* const found = FindRecordById(quest.items, item)) return found;
    }
    return nullptr;
}

// Searches the defeat conditions alone: an item's id gives null here although both are QuestItem
// records.
QuestItem* GameQuests::FindCondition(const std::uint32_t condition) {
    return FindRecordById(book_.defeatConditions, condition);
}

// Callers take 0 to mean that no id could be given, and then store nothing.
std::uint32_t GameQuests::NextId() {
    return TakeRecordId(nextId_);
}

std::uint32_t GameQuests::CreateQuest() {
    // The limit is tested before an id is taken, so a refused quest uses up no id.
    if (book_.quests.size() >= kMaxQuests) return 0;
    Quest quest;
    quest.id = NextId();
    if (quest.id == 0) return 0;
    book_.quests.push_back(std::move(quest));
    return book_.quests.back().id;
}

// The quest's items go with it, and nextId_ is not wound back, so none of their ids return.
bool GameQuests::DestroyQuest(const std::uint32_t quest) {
    return EraseRecordById(book_.quests, quest);
}

// The result tells whether the quest exists, not whether a flag changed: a mask of unknown bits
// alone answers true and alters nothing.
bool GameQuests::SetQuestFlags(const std::uint32_t quest, const std::uint32_t mask, const bool on) {
    Quest* const found = QuestById(quest);
    if (found == nullptr) return false;
    const std::uint32_t bits = mask & quest_flags::kKnown;
    // With flags 0x18 and mask 0x8, off leaves 0x10 and on leaves 0x18.
    found->flags = on ? found->flags | bits : found->flags & ~bits;
    return true;
}

// The member pointer picks the title, description or icon, so all three get the same lookup and
// bound. A text that is too long is cut, not refused; false means only an unknown quest.
bool GameQuests::SetQuestText(const std::uint32_t quest, std::string Quest::*const field,
                              const std::string& text) {
    Quest* const found = QuestById(quest);
    if (found != nullptr) found->*field = BoundedText(text, kMaxText);
    return found != nullptr;
}

bool GameQuests::SetQuestTitle(const std::uint32_t quest, const std::string& text) {
    return SetQuestText(quest, &Quest::title, text);
}

bool GameQuests::SetQuestDescription(const std::uint32_t quest, const std::string& text) {
    return SetQuestText(quest, &Quest::description, text);
}

bool GameQuests::SetQuestIcon(const std::uint32_t quest, const std::string& path) {
    return SetQuestText(quest, &Quest::icon, path);
}

std::uint32_t GameQuests::AddQuestItem(const std::uint32_t quest, const std::string& text) {
    Quest* const found = QuestById(quest);
    if (found == nullptr || found->items.size() >= kMaxItems) return 0;
    const std::uint32_t id = NextId();
    // A record with id 0 must not be stored, since a load would refuse the whole state for it.
    if (id != 0) found->items.push_back({id, false, BoundedText(text, kMaxText)});
    return id;
}

bool GameQuests::SetQuestItemText(const std::uint32_t item, const std::string& text) {
    QuestItem* const found = FindItem(item);
    if (found != nullptr) found->text = BoundedText(text, kMaxText);
    return found != nullptr;
}

bool GameQuests::SetQuestItemCompleted(const std::uint32_t item, const bool completed) {
    QuestItem* const found = FindItem(item);
    if (found != nullptr) found->completed = completed;
    return found != nullptr;
}

// The search stops at the first quest that held the item, as an id stands in one list at most.
bool GameQuests::RemoveQuestItem(const std::uint32_t item) {
    return std::any_of(book_.quests.begin(), book_.quests.end(),
                       [item](Quest& quest) { return EraseRecordById(quest.items, item); });
}

std::uint32_t GameQuests::AddDefeatCondition(const std::string& text) {
    if (book_.defeatConditions.size() >= kMaxDefeatConditions) return 0;
    const std::uint32_t id = NextId();
    if (id != 0) book_.defeatConditions.push_back({id, false, BoundedText(text, kMaxText)});
    return id;
}

bool GameQuests::SetDefeatConditionText(const std::uint32_t condition, const std::string& text) {
    QuestItem* const found = FindCondition(condition);
    if (found != nullptr) found->text = BoundedText(text, kMaxText);
    return found != nullptr;
}

bool GameQuests::RemoveDefeatCondition(const std::uint32_t condition) {
    return EraseRecordById(book_.defeatConditions, condition);
}

// Self is const when saving, so each assign sits under if constexpr and is not compiled for the
// writer. The order of the calls below is the saved layout.
template <typename Io, typename Self>
void GameQuests::Transfer(Io& io, Self& self) {
    // The counter goes first because the id check is built from it: on a load, ids are measured
    // against the saved counter, not the one held before.
    io.U32(self.nextId_);
    RecordIdCheck ids(self.nextId_);
    auto quests = static_cast<std::uint32_t>(self.book_.quests.size());
    io.Count(quests, kMaxQuests, kQuestBytes);
    // A load replaces the old quests with blank ones here, so the loop below walks as many records
    // as the count gave and fills them in.
    if constexpr (Io::kLoading) self.book_.quests.assign(quests, Quest{});
    for (auto& quest : self.book_.quests) {
        // Stops a failed transfer from going on through up to 1024 quests.
        if (io.Failed()) break;
        io.U32(quest.id);
        ids.Check(io, quest.id);
        io.U32(quest.flags);
        // Unknown bits are refused rather than masked off. SetQuestFlags never stores them, so a
        // state saved from this class passes.
        io.Require((quest.flags & ~quest_flags::kKnown) == 0);
        io.Text(quest.title, kMaxText);
        io.Text(quest.description, kMaxText);
        io.Text(quest.icon, kMaxText);
        auto items = static_cast<std::uint32_t>(quest.items.size());
        io.Count(items, kMaxItems, kItemBytes);
        if constexpr (Io::kLoading) quest.items.assign(items, QuestItem{});
        for (auto& item : quest.items) TransferItem(io, item, ids);
    }
    auto conditions = static_cast<std::uint32_t>(self.book_.defeatConditions.size());
    io.Count(conditions, kMaxDefeatConditions, kItemBytes);
    if constexpr (Io::kLoading) self.book_.defeatConditions.assign(conditions, QuestItem{});
    for (auto& condition : self.book_.defeatConditions) TransferItem(io, condition, ids);
}

// The template's body is in this source file, so other files can link only to these two forms: the
// writer with a const object and the reader with a mutable one.
template void GameQuests::Transfer(StateWriter&, const GameQuests&);
template void GameQuests::Transfer(StateReader&, GameQuests&);

}  // namespace tessera
