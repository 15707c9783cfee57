#pragma once
// The script handle table: how the game's objects reach a script and come back. A script holds
// an object as a handle number (one 32-bit word); the table gives each object its number the
// first time a native hands it to a script (ObjectToScriptHandle) and the same number every time
// after, and turns a number back into the object (ScriptHandleToObject). Numbers are given out in
// turn from 1 (0 is `none`), never twice in one game, so two machines that run the same script
// give the same numbers, and the table saves as it is.
//
// An entry names an agent by its handle (a unit that died keeps its number and resolves to
// nothing), a player by its index, or one of the records the map script keeps by its id.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

enum class ScriptObjectKind : std::uint8_t {
    kNone = 0,
    kAgent = 1,      // a game object: a unit, item, destructable, region or timer
    kPlayer = 2,     // a player by its index 0 to 15
    kTrigger = 3,    // a trigger of the map script
    kEvent = 4,      // one event registration of a trigger
    kCondition = 5,  // a condition: the routine that tests it
    kQuest = 6,      // a quest of the game's quests
    kDialog = 7,     // a script dialog of the game's dialogs
    kSound = 8,      // a sound the map script made
    kCamera = 9,     // a camera setting the map script made
};
inline constexpr std::uint8_t kLastScriptObjectKind = 9;

struct ScriptObject {
    ScriptObjectKind kind = ScriptObjectKind::kNone;
    ObjectHandle agent;    // kAgent only
    std::uint32_t id = 0;  // every other kind: the player's index or the record's id

    static ScriptObject Agent(const ObjectHandle handle) { return {ScriptObjectKind::kAgent, handle, 0}; }
    static ScriptObject Numbered(const ScriptObjectKind kind, const std::uint32_t id) {
        return {kind, kNoHandle, id};
    }
    bool IsNone() const { return kind == ScriptObjectKind::kNone; }
    friend bool operator==(const ScriptObject&, const ScriptObject&) = default;
};

class ScriptHandleTable {
  public:
    // What one game may hand out; beyond it an object gets `none` (and a log line, once).
    static constexpr std::uint32_t kMaxEntries = 1u << 20;

    // The object's number, given now when it has none; 0 for none (an agent without a handle,
    // a kind of none, a full table).
    std::uint32_t ObjectToScriptHandle(const ScriptObject& object);
    // The object of the number; none for 0 and for a number the table never gave.
    ScriptObject ScriptHandleToObject(std::uint32_t number) const;
    // The object when it is of the kind, else none: what a native taking that kind reads.
    ScriptObject ObjectOfKind(std::uint32_t number, ScriptObjectKind kind) const;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries_.size()); }

    // The entries in number order. A load refuses a kind it does not know, an agent entry
    // without a handle, two entries for one object and a count past kMaxEntries.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    using Key = std::tuple<std::uint8_t, std::int32_t, std::int32_t, std::uint32_t>;
    static Key KeyOf(const ScriptObject& object) {
        return {static_cast<std::uint8_t>(object.kind), object.agent.index, object.agent.serial, object.id};
    }

    std::vector<ScriptObject> entries_;  // number n is entry n - 1
    std::map<Key, std::uint32_t> numbers_;
    bool fullReported_ = false;
};

template <typename Io, typename Self>
void ScriptHandleTable::Transfer(Io& io, Self& self) {
    constexpr std::uint32_t kEntryBytes = 13;
    auto count = static_cast<std::uint32_t>(self.entries_.size());
    io.Count(count, kMaxEntries, kEntryBytes);
    if constexpr (Io::kLoading) {
        self.entries_.assign(count, {});
        self.numbers_.clear();
    }
    for (std::uint32_t n = 0; n < count && !io.Failed(); ++n) {
        auto& entry = self.entries_[n];
        auto kind = static_cast<std::uint8_t>(entry.kind);
        io.U8(kind);
        io.Handle(entry.agent);
        io.U32(entry.id);
        io.Require(kind != 0 && kind <= kLastScriptObjectKind);
        if constexpr (Io::kLoading) {
            entry.kind = static_cast<ScriptObjectKind>(kind);
            io.Require(entry.kind == ScriptObjectKind::kAgent ? !entry.agent.IsNone() : entry.agent.IsNone());
            io.Require(self.numbers_.emplace(KeyOf(entry), n + 1).second);
        }
    }
    if constexpr (Io::kLoading) {
        if (io.Failed()) {
            self.entries_.clear();
            self.numbers_.clear();
        }
    }
}

}  // namespace tessera
