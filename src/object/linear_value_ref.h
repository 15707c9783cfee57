#pragma once
// The agent's end of an engine value object: a number that changes linearly with engine time
// between bounds (life, mana, a charge). It is read and changed only through these operations, so
// the value never needs to be stepped.

#include "base/real.h"
#include "object/handle_ref.h"

namespace tessera {

class Agent;
class LinearValue;

class LinearValueRef : public HandleRef {
  public:
    // The value object when the handle resolves to one.
    LinearValue* ResolveValue() const;
    // Makes a value object for the owner agent (hung under its link) and names it; false when
    // the engine could not make one.
    bool Create(Agent* owner, Real base, Real rate, Real minimum, Real maximum);

    // base + rate x elapsed time, clamped to [minimum, maximum]. The value operations other than
    // SetRange need a live value object; through a stale reference they read 0 and do nothing.
    Real GetValue() const;
    // Shifts the base so that the value reads v now.
    void SetValue(Real v);
    Real GetMinimum() const;
    Real GetMaximum() const;
    void SetMinimum(Real v);
    void SetMaximum(Real v);
    // Hands the bounds to the engine even when the handle does not resolve (it then does nothing).
    void SetRange(Real minimum, Real maximum);
    Real GetRate() const;
    void SetRate(Real rate);

    // Angle values: stored and read wrapped into [0, 2 pi).
    void SetAngle(const Real& a);
    Real GetAngle() const;
    Real& GetAngleRef(Real& out) const {
        out = GetAngle();
        return out;
    }
    LinearValueRef& SetAngleRef(const Real& a) {
        SetAngle(a);
        return *this;
    }
};

}  // namespace tessera
