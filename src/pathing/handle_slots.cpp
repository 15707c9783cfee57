/*
 * Tracks which entries of two independent arrays are taken, chaining the rest into a doubly linked
 * free list: the next link sits in a free entry's own state, the previous one in freePrev_. Assign
 * takes the chain's head and AssignAt a chosen entry; both unlink it before Occupy overwrites
 * state, which would lose the next link. Free pushes the entry back at the head, while Forget
 * leaves it occupied but nameless. FreeRuns and RestoreFreeRuns turn the chain into runs and back,
 * and restoring must come after the AssignAt calls because it checks the runs against the entries
 * in use.
 */
#include "pathing/handle_slots.h"

#include <algorithm>

#include "pathing/handle_object.h"

namespace tessera {

namespace {

constexpr std::uint32_t kNoSerial = 0xFFFFFFFFu;

// A dead link yields null even while it still carries its agent, so clearing the dead flag and
// updating the entry brings the agent back.
Agent* LiveAgentOf(const HandleObject& object) {
    return object.category == kCategoryAgentLink && !object.IsDead() ? object.CarriedAgent() : nullptr;
}

// The object's serial must be set beforehand, because it is copied from there.
void Occupy(HandleEntry& slot, HandleObject& object) {
    slot.state = HandleEntry::kInUse;
    slot.serial = object.serial;
    slot.object = &object;
    slot.liveAgent = LiveAgentOf(object);
    slot.category = object.category;
}

// The top bit picks the array and the rest the entry: 0x80000005 is entry 5 of array 1.
int ArrayOf(std::int32_t index) {
    return static_cast<std::uint32_t>(index) >> 31;
}
std::int32_t EntryOf(std::int32_t index) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(index) & ~HandleSlots::kSecondArrayBit);
}

}  // namespace

HandleSlots::~HandleSlots() {
    for (const std::vector<HandleEntry>& array : arrays_) {
        for (const HandleEntry& slot : array) {
            // An object that outlives the table then skips Forget and Update. Entries left by
            // Forget are in use with a null object, hence the second test.
            if (slot.state == HandleEntry::kInUse && slot.object != nullptr) slot.object->slots_ = nullptr;
        }
    }
}

// Rounds up to whole steps, so 2049 entries become 4096, and does nothing when the array is
// already large enough. The resize may move the entries, so callers take references to them
// afterwards.
void HandleSlots::Grow(int array, std::size_t entries) {
    std::vector<HandleEntry>& slots = arrays_[array];
    const std::size_t oldSize = slots.size();
    if (entries <= oldSize) return;
    const std::size_t wanted = (entries + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
    slots.resize(wanted);
    std::vector<std::int32_t>& prev = freePrev_[array];
    prev.resize(wanted);
    // New entries join the free chain in ascending order, ahead of older free entries. A saved
    // game may ask for a million at once, so the links are laid in one pass.
    const std::int32_t oldHead = freeHead_[array];
    for (std::size_t i = oldSize; i < wanted; ++i) {
        slots[i].state = i + 1 < wanted ? static_cast<std::int32_t>(i + 1) : oldHead;
        prev[i] = static_cast<std::int32_t>(i) - 1;
    }
    // The loop gave the first new entry oldSize - 1 as predecessor, but it is now the head; left
    // so, unlinking it would write into an unrelated entry.
    prev[oldSize] = -1;
    if (oldHead >= 0) prev[static_cast<std::size_t>(oldHead)] = static_cast<std::int32_t>(wanted - 1);
    freeHead_[array] = static_cast<std::int32_t>(oldSize);
}

// The entry freed last is the next one Assign hands out, under a new serial.
void HandleSlots::PushFree(const int array, const std::int32_t entry) {
    std::vector<std::int32_t>& prev = freePrev_[array];
    const std::int32_t head = freeHead_[array];
    arrays_[array][static_cast<std::size_t>(entry)].state = head;
    if (head >= 0) prev[static_cast<std::size_t>(head)] = entry;
    prev[static_cast<std::size_t>(entry)] = -1;
    freeHead_[array] = entry;
}

std::uint32_t HandleSlots::TakeSerial(const int array) {
    // Serials only grow, so a serial never names an earlier occupant of the same entry; -1 is
    // skipped because (-1, -1) is the empty handle.
    std::uint32_t& next = nextSerial_[array];
    if (next == kNoSerial) next = 0;
    return next++;
}

void HandleSlots::Assign(HandleObject& object, bool secondArray) {
    const int array = secondArray ? 1 : 0;
    // A full array of 2048 asks for 2049 and gets 4096, which makes entry 2048 the head.
    if (freeHead_[array] < 0) Grow(array, arrays_[array].size() + 1);
    const std::int32_t entry = freeHead_[array];
    HandleEntry& slot = arrays_[array][static_cast<std::size_t>(entry)];
    UnlinkFree(array, entry);
    ++inUse_[array];
    object.index =
        secondArray ? static_cast<std::int32_t>(static_cast<std::uint32_t>(entry) | kSecondArrayBit) : entry;
    object.serial = static_cast<std::int32_t>(TakeSerial(array));
    object.slots_ = this;
    Occupy(slot, object);
    // The class's cached order holds index and serial pairs, so the old list no longer matches
    // this object.
    if (object.classInfo != nullptr) object.classInfo->ForgetHandleOrder();
}

// The entry must be free, since its state is read as the next link. Its own links stay as they
// were, and the caller overwrites state.
void HandleSlots::UnlinkFree(int array, std::int32_t entry) {
    std::vector<HandleEntry>& slots = arrays_[array];
    std::vector<std::int32_t>& prev = freePrev_[array];
    const std::int32_t before = prev[static_cast<std::size_t>(entry)];
    // Every entry not in use is in the chain; one with no predecessor is its head.
    if (before < 0 && freeHead_[array] != entry) return;
    const std::int32_t after = slots[static_cast<std::size_t>(entry)].state;
    if (before < 0) {
        freeHead_[array] = after;
    } else {
        slots[static_cast<std::size_t>(before)].state = after;
    }
    if (after >= 0) prev[static_cast<std::size_t>(after)] = before;
}

// A refusal changes nothing: an entry found in use already lies inside the array, so Grow did no
// work.
bool HandleSlots::AssignAt(HandleObject& object, std::int32_t index, std::int32_t serial) {
    if (index == -1 && serial == -1) return false;
    const int array = ArrayOf(index);
    const std::int32_t entry = EntryOf(index);
    // Bounds a saved index so that a bad file cannot make the table allocate without limit.
    if (static_cast<std::size_t>(entry) >= kMaxRestoredEntries) return false;
    // Restoring index 5000 into an empty array grows it to 6144 entries; the other 6143 stay
    // chained.
    Grow(array, static_cast<std::size_t>(entry) + 1);
    HandleEntry& slot = arrays_[array][static_cast<std::size_t>(entry)];
    if (slot.state == HandleEntry::kInUse) return false;
    UnlinkFree(array, entry);
    ++inUse_[array];
    object.index = index;
    object.serial = serial;
    object.slots_ = this;
    Occupy(slot, object);
    if (object.classInfo != nullptr) object.classInfo->ForgetHandleOrder();
    // Later serials must start above each restored one: with the counter at 12, serial 70 moves it
    // to 71. Serial 0xFFFFFFFF is left out because adding 1 would wrap the counter to 0.
    if (static_cast<std::uint32_t>(serial) >= nextSerial_[array] &&
        static_cast<std::uint32_t>(serial) != kNoSerial) {
        nextSerial_[array] = static_cast<std::uint32_t>(serial) + 1;
    }
    return true;
}

void HandleSlots::Free(HandleObject& object) {
    const HandleEntry* found = Find(object.index);
    // The object keeps its index and serial after a release, so this ownership test makes a second
    // Free harmless, even once another object has the entry.
    if (found == nullptr || found->state != HandleEntry::kInUse || found->object != &object) return;
    const int array = ArrayOf(object.index);
    HandleEntry& slot = arrays_[array][static_cast<std::size_t>(EntryOf(object.index))];
    slot = HandleEntry{};
    PushFree(array, EntryOf(object.index));
    object.slots_ = nullptr;
    --inUse_[array];
}

// The entry stays in use and counted, so it is neither handed out again nor accepted in a restored
// free run.
void HandleSlots::Forget(const HandleObject& object) {
    const HandleEntry* found = Find(object.index);
    if (found == nullptr || found->state != HandleEntry::kInUse || found->object != &object) return;
    HandleEntry& slot = arrays_[ArrayOf(object.index)][static_cast<std::size_t>(EntryOf(object.index))];
    slot.object = nullptr;
    slot.liveAgent = nullptr;
    slot.category = 0;
}

void HandleSlots::Update(const HandleObject& object) {
    const HandleEntry* found = Find(object.index);
    if (found == nullptr || found->state != HandleEntry::kInUse || found->object != &object) return;
    // Only the agent is refreshed, as the category is fixed and a serial is written when an entry
    // is assigned.
    arrays_[ArrayOf(object.index)][static_cast<std::size_t>(EntryOf(object.index))].liveAgent =
        LiveAgentOf(object);
}

std::vector<std::int32_t> HandleSlots::FreeChain(int array) const {
    std::vector<std::int32_t> chain;
    const std::vector<HandleEntry>& slots = arrays_[array];
    // The chain can hold each entry once; the bound stops a broken chain from looping.
    for (std::int32_t entry = freeHead_[array]; entry >= 0 && chain.size() < slots.size();
         entry = slots[static_cast<std::size_t>(entry)].state) {
        chain.push_back(entry);
    }
    return chain;
}

// Only ascending neighbours merge: chain 5, 6, 1, 2, 3 gives {5, 2} and {1, 3}, but 3, 2, 1 gives
// three runs.
std::vector<FreeRun> HandleSlots::FreeRuns(int array) const {
    std::vector<FreeRun> runs;
    const std::vector<HandleEntry>& slots = arrays_[array];
    std::size_t walked = 0;
    for (std::int32_t entry = freeHead_[array]; entry >= 0 && walked < slots.size();
         entry = slots[static_cast<std::size_t>(entry)].state, ++walked) {
        if (!runs.empty() && runs.back().start + static_cast<std::int32_t>(runs.back().length) == entry) {
            ++runs.back().length;
        } else {
            runs.push_back({entry, 1});
        }
    }
    return runs;
}

// All checks come before the first link is written, so a refused restore leaves the existing chain
// usable.
bool HandleSlots::RestoreFreeRuns(int array, std::size_t size, const std::span<const FreeRun> runs) {
    std::vector<HandleEntry>& slots = arrays_[array];
    if (size > kMaxRestoredEntries || size < slots.size()) return false;
    // Grow rounds up to whole steps, so it could not produce any other size.
    if (size % kGrowthStep != 0) return false;
    // Counted before the array grows: a damaged size must not allocate.
    std::size_t total = 0;
    for (const FreeRun& run : runs) {
        // Testing the length first keeps size - run.length from wrapping below zero.
        if (run.start < 0 || run.length > size || static_cast<std::size_t>(run.start) > size - run.length)
            return false;
        total += run.length;
    }
    // The subtraction cannot wrap, since size is at least the current array size, which is at
    // least the number in use.
    if (total != size - inUse_[array]) return false;
    Grow(array, size);
    if (slots.size() != size) return false;
    // No two runs overlap (a saved chain has a few runs, so they are sorted rather than marked).
    std::vector<FreeRun> sorted(runs.begin(), runs.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const FreeRun& a, const FreeRun& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (static_cast<std::size_t>(sorted[i - 1].start) + sorted[i - 1].length >
            static_cast<std::size_t>(sorted[i].start))
            return false;
    }
    // Disjoint runs of the free count that hold no entry in use name each free entry once.
    for (const FreeRun& run : runs) {
        const HandleEntry* const first = slots.data() + run.start;
        if (std::any_of(first, first + run.length,
                        [](const HandleEntry& slot) { return slot.state == HandleEntry::kInUse; }))
            return false;
    }
    std::vector<std::int32_t>& prev = freePrev_[array];
    std::int32_t last = -1;
    // Runs are linked in the given order, not the sorted one, so entries are later handed out in
    // the saved sequence. Runs {5, 2} and {1, 1} give 5, 6, 1, with 6 as the predecessor of 1.
    for (const FreeRun& run : runs) {
        if (run.length == 0) continue;
        const std::int32_t end = run.start + static_cast<std::int32_t>(run.length);
        if (last >= 0) slots[static_cast<std::size_t>(last)].state = run.start;
        prev[static_cast<std::size_t>(run.start)] = last;
        for (std::int32_t at = run.start; at < end; ++at) {
            // The run's last entry briefly points past its end; the next non-empty run or the
            // final -1 corrects it.
            slots[static_cast<std::size_t>(at)].state = at + 1;
            if (at > run.start) prev[static_cast<std::size_t>(at)] = at - 1;
        }
        last = end - 1;
    }
    if (last >= 0) slots[static_cast<std::size_t>(last)].state = -1;
    const auto head =
        std::find_if(runs.begin(), runs.end(), [](const FreeRun& run) { return run.length != 0; });
    // Empty runs name no entry, so the head comes from the first non-empty one, or is -1 when
    // nothing is free.
    freeHead_[array] = head == runs.end() ? -1 : head->start;
    return true;
}

}  // namespace tessera
