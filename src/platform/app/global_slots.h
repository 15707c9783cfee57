#pragma once

namespace tessera::platform::app {

// Process-wide pointer slots; the pointers are not owned.
constexpr int kGlobalSlotCount = 16;
constexpr int kGameContextSlot = 13;

// Out-of-range slot numbers are ignored (set) or give null (get).
void SetGlobalSlot(int slot, void* pointer);
void* GetGlobalSlot(int slot);
void ResetGlobalSlots();

}  // namespace tessera::platform::app
