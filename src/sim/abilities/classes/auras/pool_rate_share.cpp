/*
 * Keeps a pool's rate and the share recorded in a watcher's first parameter in step, so that each
 * change can be undone exactly.
 */
#include "sim/abilities/classes/auras/pool_rate_share.h"

#include "object/handle_ref.h"
#include "pathing/watcher_objects.h"

namespace tessera {

Real PoolRateShare(const platform::objects::RefPtr<ThresholdListenerRef>& share) {
    const ValueWatchObject* const watch = share ? share->Object() : nullptr;
    return watch != nullptr ? watch->parameters[0] : kRealZero;
}

void SetPoolRateShare(LinearValueRef& pool, platform::objects::RefPtr<ThresholdListenerRef>& share,
                      const Real rate) {
    if (ValueWatchObject* const watch = share ? share->Object() : nullptr) {
        // With a pool rate of 5, an old share of 2 and a new one of 3, the rate becomes 5 - 2 + 3
        // = 6.
        pool.SetRate(pool.GetRate() - watch->parameters[0] + rate);
        watch->parameters[0] = rate;
        return;
    }
    // Without a watcher the rate stays unchanged, as nothing would record what to take off later.
    if (pool.CreateThresholdListenerRef(share, rate, kRealZero) == nullptr) return;
    pool.SetRate(pool.GetRate() + rate);
}

void ReleasePoolRateShare(LinearValueRef& pool, platform::objects::RefPtr<ThresholdListenerRef>& share) {
    if (!share) return;
    // Must come before the drop, since the watcher holds the number.
    pool.SetRate(pool.GetRate() - PoolRateShare(share));
    ReleaseAndDrop(share);
}

}  // namespace tessera
