#pragma once
// The world facade's life-cycle steps and the display switches the options reach. Without a
// world object every switch does nothing.

#include <cstdint>

namespace tessera {

// First step of the start callback: switches the wait panels off and, when a world step is
// pending, runs it.
void PrepareWorldFacade();
// Releases the facade's caches and registries.
void ReleaseWorldFacade();

// World display bits 0x100, 0x800, 0x1000, 0x2000 and 0x4000.
void SetWorldDisplayBit(std::uint32_t bit, bool on);
void SetWorldSecondDetailSwitch(bool on);
void SetWorldDetailValue(int value);
void SetWorldOptionSetting(int value);
// Values outside the factor's range are ignored (0); 1 when taken.
int SetTerrainDetailFactor(float factor);

}  // namespace tessera
