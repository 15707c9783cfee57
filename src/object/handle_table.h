#pragma once

#include <cstdint>

#include "object/object_handle.h"
#include "pathing/handle_object.h"
#include "pathing/handle_slots.h"

namespace tessera {

class Agent;
class AgentLink;

// The table that maps handle indexes to the engine objects holding them. Constructing one makes
// it the current table, which every lookup reads; destroying the current one clears that.
class HandleTable {
  public:
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    HandleSlots& Slots() { return slots_; }
    const HandleSlots& Slots() const { return slots_; }

    bool IsIndexInUse(std::int32_t index) const {
        const HandleEntry* entry = slots_.Find(index);
        return entry != nullptr && entry->state == HandleEntry::kInUse;
    }
    // The object of an in-use entry; null for a free entry or an index out of range.
    HandleObject* GetObject(std::int32_t index) const {
        const HandleEntry* entry = slots_.Find(index);
        return entry != nullptr && entry->state == HandleEntry::kInUse ? entry->object : nullptr;
    }
    // The in-use entry of an index whose serial matches, or null.
    const HandleEntry* FindEntry(std::int32_t index, std::int32_t serial) const {
        const HandleEntry* entry = slots_.Find(index);
        return entry != nullptr && entry->state == HandleEntry::kInUse && entry->serial == serial ? entry
                                                                                                  : nullptr;
    }

    // The current table, or null.
    static HandleTable* Current() { return current_; }

  private:
    HandleSlots slots_;
    static inline HandleTable* current_ = nullptr;
};

// The lookups run for nearly every unit a step touches, so they are inline.

// The current table, or null.
inline HandleTable* CurrentHandleTable() {
    return HandleTable::Current();
}

// The object whose entry is in use and whose serial matches; category and dead flag unchecked.
inline HandleObject* LookupHandle(const std::int32_t index, const std::int32_t serial) {
    const HandleTable* const table = HandleTable::Current();
    if (table == nullptr) return nullptr;
    const HandleEntry* const entry = table->FindEntry(index, serial);
    return entry != nullptr ? entry->object : nullptr;
}

// The same, of the category only: the entry's mirror is tested, so that an object of another
// category costs no read of it.
inline HandleObject* LookupHandleOfCategory(const std::int32_t index, const std::int32_t serial,
                                            const TypeCode category) {
    const HandleTable* const table = HandleTable::Current();
    if (table == nullptr) return nullptr;
    const HandleEntry* const entry = table->FindEntry(index, serial);
    return entry != nullptr && entry->category == category ? entry->object : nullptr;
}

// The live, not dead object carrying an agent, or null.
inline Agent* ResolveHandle(const ObjectHandle handle) {
    const HandleTable* const table = HandleTable::Current();
    if (handle.IsNone() || table == nullptr) return nullptr;
    // The entry mirrors the live agent of its link, so resolving never touches the link itself.
    const HandleEntry* const entry = table->FindEntry(handle.index, handle.serial);
    return entry != nullptr ? entry->liveAgent : nullptr;
}
// The agent's own link when it resolves to a "+agl" object of the same serial (dead or not).
AgentLink* GetAgentLink(const Agent* agent);
// The agent its own link hangs under, when that owner link exists and is not dead.
Agent* GetOwnerAgent(const Agent* agent);

}  // namespace tessera
