#pragma once
// The engine's value object: a number that changes linearly with engine time between bounds
// (mana, life, a charging value). Reads never step it: value = base + rate x elapsed time,
// clamped to [minimum, maximum].

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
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

    // Shifts the base by delta (reads made afterwards follow it at once).
    void AdjustBase(Real delta) { base += delta; }
    void SetBounds(Real newMinimum, Real newMaximum) {
        minimum = newMinimum;
        maximum = newMaximum;
    }
    // Changes the rate from now on: the value reached so far becomes the new base.
    void SetRate(Real newRate);

    Real base = 0;
    Real rate = 0;
    Real minimum = 0;
    Real maximum = 0;
    // The engine's motion time the base belongs to (pathing/world_engine.h).
    std::uint64_t referenceTicks = 0;

  private:
    WorldEngine* engine_;
};

// A new value object with its handle; null when the engine cannot make it.
LinearValue* CreateLinearValue(WorldEngine& engine, HandleObject* ownerLink);

// The engine's value query, set-bounds and adjust-base operations; a null value (a reference
// that did not resolve) does nothing.
void EngineSetBounds(LinearValue* value, Real minimum, Real maximum);
void EngineAdjustBase(LinearValue* value, Real delta);

}  // namespace tessera
