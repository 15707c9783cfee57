#pragma once
// The engine's value object: a number that changes linearly with engine time between bounds
// (mana, life, a charging value). Reads never step it: value = base + rate x elapsed time,
// clamped to [minimum, maximum]. Listener objects that watch a value (pathing/watcher_objects.h)
// are evaluated again whenever its base, rate or bounds change.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/handle_object.h"

namespace tessera {

class WorldEngine;

inline constexpr TypeCode kCategoryLinearValue = CodeFromString("^lvl");

class LinearValue : public HandleObject {
  public:
    explicit LinearValue(WorldEngine* engine);

    // Engine time since the value's reference time.
    Real ElapsedTime() const;
    // base + rate x elapsed, unclamped.
    Real RawValue() const { return base + rate * ElapsedTime(); }
    // The value clamped to the bounds.
    Real CurrentValue() const;

    // The value as a read made `ticks` of motion time from now will give it.
    Real ValueAfter(std::uint64_t ticks) const;
    // The fewest ticks from now after which the value lies in [low, high], when it gets there
    // before `limit` ticks by its rate alone; 0 when it is there now or does not get there.
    std::uint64_t TicksUntilInRange(Real low, Real high, std::uint64_t limit) const;

    // Shifts the base by delta (reads made afterwards follow it at once).
    void AdjustBase(Real delta);
    void SetBounds(Real newMinimum, Real newMaximum);
    // Changes the rate from now on: the value reached so far becomes the new base.
    void SetRate(Real newRate);

    // The listener objects watching the value, in handle order; each is told of every change.
    void AddWatcher(const HandleObject& listener);
    const std::vector<ObjectHandle>& Watchers() const { return watchers_; }

    Real base = 0;
    Real rate = 0;
    Real minimum = 0;
    Real maximum = 0;
    // The engine's motion time the base belongs to (pathing/world_engine.h).
    std::uint64_t referenceTicks = 0;

  private:
    // Evaluates the watchers again (they may report, and a report may change anything).
    void Changed();

    WorldEngine* engine_;
    // Not saved: a loaded listener object enters itself again (pathing/watcher_objects.cpp).
    std::vector<ObjectHandle> watchers_;
};

// A new value object with its handle; null when the engine cannot make it.
LinearValue* CreateLinearValue(WorldEngine& engine, HandleObject* ownerLink);

// The engine's value query, set-bounds and adjust-base operations; a null value (a reference
// that did not resolve) does nothing.
void EngineSetBounds(LinearValue* value, Real minimum, Real maximum);
void EngineAdjustBase(LinearValue* value, Real delta);

}  // namespace tessera
