#pragma once
// Objects of the world that hold a dead unit back for a revival of their own ("XOre" and its
// kind): while one holds a unit, its death is not announced, its corpse keeps lying where it fell
// and no other revival takes it. The units code asks through its ability port
// (UnitAbilityHooks::reviveHeld), which the framework answers with UnitIsHeldForRevival.

#include "base/type_code.h"

namespace tessera {

class Unit;

// The class code under which the holding objects live (subclasses included).
inline constexpr TypeCode kRevivalHoldClassCode = CodeFromString("XOre");

class RevivalHold {
  public:
    virtual bool HoldsForRevival(const Unit& unit) const = 0;

  protected:
    ~RevivalHold() = default;
};

// Whether some live holding object holds the unit.
bool UnitIsHeldForRevival(const Unit& unit);

}  // namespace tessera
