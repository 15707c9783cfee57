#pragma once
// A buff's share of the rate of one of its unit's pools (life or mana). The share is added to the
// pool's rate and kept in the parameter of a watcher made on the pool, so that a saved game
// carries it with the watcher and a later change or release takes off exactly what was put on.

#include "base/real.h"
#include "base/shared_constants.h"
#include "object/linear_value_ref.h"
#include "object/watcher_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// The share the watcher keeps; 0 without one.
Real PoolRateShare(const platform::objects::RefPtr<ThresholdListenerRef>& share);
// Puts rate in place of the old share (making the watcher the first time).
void SetPoolRateShare(LinearValueRef& pool, platform::objects::RefPtr<ThresholdListenerRef>& share,
                      Real rate);
// Takes the share off the pool and drops the watcher; nothing without one.
void ReleasePoolRateShare(LinearValueRef& pool, platform::objects::RefPtr<ThresholdListenerRef>& share);

}  // namespace tessera
