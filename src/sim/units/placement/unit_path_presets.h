#pragma once
// Three presets of a unit's path flags that abilities switch between: each reads the flags of
// the unit's position entry (a, the low 24 bits) and its second path flag word (b) and writes
// both back.
//   A: a without 0x12; b without 0x2, with 0x10
//   B: a with 0x12; b with 0x12
//   C: a without 0x10, with 0x2; b without 0x10, with 0x2

namespace tessera {

class Unit;

void SetUnitPathFlagsPresetA(Unit& unit);
void SetUnitPathFlagsPresetB(Unit& unit);
void SetUnitPathFlagsPresetC(Unit& unit);

}  // namespace tessera
