/*
 * Builds four word-to-number tables on demand and keeps them in one static holder. The getters go
 * through Lazy, which fills a table right after creating it, and the release functions empty the
 * holder so that a later getter builds afresh. The numbers come from the order of the word arrays,
 * so those arrays must stay in step with the AnimToken values.
 */
#include "ui/game/name_token_tables.h"

#include <array>
#include <cstddef>

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr const char* kTokenSeparators = " ,";

// A word's position is its number, here 0 to 16; inserting a word would shift those after it and
// the later groups too.
constexpr std::array<const char*, 17> kFixedAnimWords = {
    "Birth", "Death", "Stand", "Morph",  "Alternate", "Main",    "Single",  "Attack",   "Walk",
    "Spell", "Work",  "Decay", "Portrait", "Dissipate", "Channel", "Sleep", "Cinematic"};
// Entries of a fixed width; the table takes them from the last one backwards.
constexpr std::size_t kListEntryWidth = 20;
constexpr std::array<const char[kListEntryWidth], 5> kListedAnimWords = {"Upgrade", "Victory", "Fast", "Slam",
                                                                         "Throw"};
constexpr std::array<const char*, 3> kLateAnimWords = {"Options", "Panel", "Profile"};
constexpr std::array<const char*, 4> kFourWords = {"First", "Second", "Third", "Fourth"};
constexpr std::array<const char*, 4> kMinimapWords = {"Gold", "Neutral", "Creep", "Hero"};

struct Tables {
    RefPtr<StringIntTable> anim;
    RefPtr<StringIntTable> empty;
    RefPtr<StringIntTable> fourWords;
    RefPtr<StringIntTable> minimap;
};

// Built on the first call, so the holder is ready however early a getter runs.
Tables& Held() {
    static Tables tables;
    return tables;
}

// Returns null if the table cannot be created, and tries again on the next call. The holder keeps
// its reference, so callers get a plain pointer that they should fetch again after a release.
template <typename Fill>
StringIntTable* Lazy(RefPtr<StringIntTable>& table, Fill fill) {
    if (!table) {
        table = CreateStringIntTable(kTokenSeparators);
        if (table) fill(*table);
    }
    return table.Get();
}

template <std::size_t N>
void AddNumbered(StringIntTable& table, const std::array<const char*, N>& words, std::int32_t first) {
    for (const char* const word : words) table.Add(word, first++);
}

}  // namespace

StringIntTable* GetAnimTokenTable() {
    return Lazy(Held().anim, [](StringIntTable& table) {
        AddNumbered(table, kFixedAnimWords, 0);
        std::int32_t next = static_cast<std::int32_t>(kFixedAnimWords.size());
        // Counting backwards gives Throw 17, Slam 18, Fast 19, Victory 20 and Upgrade 21. The late
        // words then start at 22, which is kTokenOptions.
        for (std::size_t n = kListedAnimWords.size(); n > 0; --n) table.Add(kListedAnimWords[n - 1], next++);
        AddNumbered(table, kLateAnimWords, next);
    });
}

StringIntTable* GetEmptyTokenTable() {
    return Lazy(Held().empty, [](StringIntTable&) {});
}

StringIntTable* GetFourWordTokenTable() {
    return Lazy(Held().fourWords, [](StringIntTable& table) { AddNumbered(table, kFourWords, 0); });
}

StringIntTable* GetMinimapTokenTable() {
    return Lazy(Held().minimap, [](StringIntTable& table) { AddNumbered(table, kMinimapWords, 0); });
}

void ReleaseInterfaceTokenTables() {
    Held().empty.Reset();
    Held().fourWords.Reset();
    Held().minimap.Reset();
}

void ReleaseAllTokenTables() {
    ReleaseInterfaceTokenTables();
    Held().anim.Reset();
}

const StringIntTable* TokenTableOrDefault(const StringIntTable* const table) {
    if (table != nullptr && !table->IsEmpty()) return table;
    return GetAnimTokenTable();
}

}  // namespace tessera
