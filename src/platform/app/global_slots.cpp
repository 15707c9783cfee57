/*
 * Keeps a fixed set of process-wide pointers in atomics, so threads can set and read a slot
 * without a lock; the atomic covers the pointer alone, not the object behind it.
 */
#include "platform/app/global_slots.h"

#include <array>
#include <atomic>

namespace tessera::platform::app {
namespace {

std::array<std::atomic<void*>, kGlobalSlotCount> gSlots{};

bool IsSlot(const int slot) {
    return slot >= 0 && slot < kGlobalSlotCount;
}

}  // namespace

void SetGlobalSlot(const int slot, void* pointer) {
    if (IsSlot(slot)) {
        gSlots[slot].store(pointer);
    }
}

void* GetGlobalSlot(const int slot) {
    return IsSlot(slot) ? gSlots[slot].load() : nullptr;
}

void ResetGlobalSlots() {
    for (auto& slot : gSlots) {
        slot.store(nullptr);
    }
}

}  // namespace tessera::platform::app
