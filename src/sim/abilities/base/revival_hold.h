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

// The hero revival queues of the world ("Arev" and its kind): each is told of a hero about to come
// back, whoever brings him (the units code's revival asks through UnitAbilityHooks), so that a
// queue holding him elsewhere lets him go.
inline constexpr TypeCode kRevivalQueueClassCode = CodeFromString("Arev");

class RevivalQueue {
  public:
    virtual void HeroBeingRevived(const Unit& hero) = 0;

  protected:
    ~RevivalQueue() = default;
};

// Every live queue, in handle order.
void NotifyRevivalQueues(const Unit& hero);

}  // namespace tessera
