#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/type_code.h"

namespace tessera {

class Agent;
class HandleObject;

// Consecutive free entries, in chain order: a saved game stores an array's free chain as these.
struct FreeRun {
    std::int32_t start = 0;
    std::uint32_t length = 0;
    bool operator==(const FreeRun&) const = default;
};

// One entry of the handle table: state -2 while in use; a free entry's state is the index of the
// next free entry of its array (or -1). An entry in use mirrors its object's serial, category and,
// for a live agent link, the agent it carries, so that resolving a handle reads the entry alone.
struct HandleEntry {
    static constexpr std::int32_t kInUse = -2;
    std::int32_t state = -1;
    std::int32_t serial = -1;
    HandleObject* object = nullptr;
    // The carried agent of a "+agl" object that is not dead; null otherwise.
    Agent* liveAgent = nullptr;
    // The object's category (which never changes); 0 while the entry names no object.
    TypeCode category = 0;
};

// The two arrays of handle entries. Indexes with the top bit set address the second array. The
// engine assigns entries and serials here; lookups read it directly.
class HandleSlots {
  public:
    static constexpr std::uint32_t kSecondArrayBit = 0x80000000u;
    static constexpr std::size_t kGrowthStep = 2048;

    HandleSlots() = default;
    // Objects still holding entries forget these slots, so nothing they change reaches freed memory.
    ~HandleSlots();
    HandleSlots(const HandleSlots&) = delete;
    HandleSlots& operator=(const HandleSlots&) = delete;

    // The entry an index names, or null when the index lies beyond its array.
    const HandleEntry* Find(std::int32_t index) const {
        const std::uint32_t raw = static_cast<std::uint32_t>(index);
        const std::vector<HandleEntry>& array = arrays_[raw >> 31];
        const std::uint32_t entry = raw & ~kSecondArrayBit;
        return entry < array.size() ? &array[entry] : nullptr;
    }

    // Gives the object a free entry (in the second array when asked) and a fresh serial, and
    // stores both in the object.
    void Assign(HandleObject& object, bool secondArray);
    // Puts the object at a given index with a given serial (a saved game restoring its objects).
    // False when that entry is already in use or the index is unusable.
    bool AssignAt(HandleObject& object, std::int32_t index, std::int32_t serial);
    // Frees the entry of the object's index when the object holds it.
    void Free(HandleObject& object);
    // Copies what the entry mirrors from its object (the object calls it when that changes).
    void Update(const HandleObject& object);
    // The object is going away while it still holds its entry: the entry keeps its place and
    // serial but names no object.
    void Forget(const HandleObject& object);

    // Saved games: an array's free entries in chain order (one by one, or as runs), and the chain
    // restored from runs once every saved object holds its entry again. False (nothing changed
    // but the array's growth to size) when size is not reachable or the runs do not name each
    // entry that is not in use exactly once.
    std::vector<std::int32_t> FreeChain(int array) const;
    std::vector<FreeRun> FreeRuns(int array) const;
    bool RestoreFreeRuns(int array, std::size_t size, std::span<const FreeRun> runs);
    // A saved array's size is written in a few bytes whatever it is (free entries are stored as
    // runs), so it is bounded here: far above any game's handles, far below what a damaged file
    // could make a load allocate.
    static constexpr std::size_t kMaxRestoredEntries = std::size_t{1} << 20;

    std::size_t Size(int array) const { return arrays_[array].size(); }
    // The first array's serials: the second array (objects of this machine only, such as the
    // effects a window shows) counts its own, so that it changes no handle of the shared objects.
    std::uint32_t NextSerial() const { return nextSerial_[0]; }
    void SetNextSerial(std::uint32_t serial) { nextSerial_[0] = serial; }
    std::size_t InUseCount() const { return inUse_[0] + inUse_[1]; }
    std::size_t InUseCount(int array) const { return inUse_[array]; }

  private:
    void Grow(int array, std::size_t entries);
    void UnlinkFree(int array, std::int32_t entry);
    std::uint32_t TakeSerial(int array);

    // Pushes the entry at the head of its array's free chain.
    void PushFree(int array, std::int32_t entry);

    std::vector<HandleEntry> arrays_[2];
    // Each free entry's predecessor in its chain (-1 at the head), so that a saved game restoring
    // an entry takes it out of the chain without walking it. Meaningless for entries in use.
    std::vector<std::int32_t> freePrev_[2];
    std::int32_t freeHead_[2] = {-1, -1};
    std::uint32_t nextSerial_[2] = {1, 1};
    std::size_t inUse_[2] = {0, 0};
};

}  // namespace tessera
