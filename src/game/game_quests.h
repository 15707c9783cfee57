#pragma once
// The game's quests: the quest manager that map scripts fill, with each quest's flags, texts,
// icon and requirement items, and the game's defeat conditions. Every machine changes them at
// the same point of the game, so they are saved with the game state and covered by its hash.
// Quests, items and defeat conditions are named by ids that the manager gives out in turn and
// never gives out twice in one game; lists keep the order things were made in.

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
inline constexpr std::uint32_t kKnown = kCompleted | kListSelector | kOwnTexts | kFailed | kDiscovered;
}  // namespace quest_flags

// A requirement item of a quest, or a defeat condition of the game.
struct QuestItem {
    std::uint32_t id = 0;
    bool completed = false;
    std::string text;
};

struct Quest {
    std::uint32_t id = 0;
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

class GameQuests {
  public:
    // What one game may hold; making more fails, and a load refuses more.
    static constexpr std::uint32_t kMaxQuests = 1024;
    static constexpr std::uint32_t kMaxItems = 64;
    static constexpr std::uint32_t kMaxDefeatConditions = 64;
    static constexpr std::uint32_t kMaxText = 4096;

    const QuestBook& Book() const { return book_; }
    const Quest* FindQuest(std::uint32_t quest) const;

    // The new quest's id (no flags, empty texts); 0 when the game holds kMaxQuests.
    std::uint32_t CreateQuest();
    // False for an id the game does not hold.
    bool DestroyQuest(std::uint32_t quest);
    // Sets or clears the known flags of the mask (other bits are ignored).
    bool SetQuestFlags(std::uint32_t quest, std::uint32_t mask, bool on);
    // Texts are cut at kMaxText bytes and at a zero byte.
    bool SetQuestTitle(std::uint32_t quest, const std::string& text);
    bool SetQuestDescription(std::uint32_t quest, const std::string& text);
    bool SetQuestIcon(std::uint32_t quest, const std::string& path);

    // The new item's id; 0 for no such quest or one with kMaxItems items.
    std::uint32_t AddQuestItem(std::uint32_t quest, const std::string& text);
    bool SetQuestItemText(std::uint32_t item, const std::string& text);
    bool SetQuestItemCompleted(std::uint32_t item, bool completed);
    bool RemoveQuestItem(std::uint32_t item);

    // The new condition's id; 0 when the game holds kMaxDefeatConditions.
    std::uint32_t AddDefeatCondition(const std::string& text);
    bool SetDefeatConditionText(std::uint32_t condition, const std::string& text);
    bool RemoveDefeatCondition(std::uint32_t condition);

    // Next id, the quests with their items, the defeat conditions. A load refuses an id of 0, an
    // id not below the next one, an id given twice, unknown flags and a count or text past its
    // limit.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    Quest* QuestById(std::uint32_t quest);
    // Sets one of the quest's texts, bounded; false for an unknown quest.
    bool SetQuestText(std::uint32_t quest, std::string Quest::*field, const std::string& text);
    QuestItem* FindItem(std::uint32_t item);
    QuestItem* FindCondition(std::uint32_t condition);
    std::uint32_t NextId();

    QuestBook book_;
    std::uint32_t nextId_ = 1;
};

}  // namespace tessera
