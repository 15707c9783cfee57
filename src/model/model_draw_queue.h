#pragma once
// The model layer's sorted draw queues: things drawn among the models (the terrain's water, for
// one) queue a draw with a bounding sphere and a priority, and the queues run them in order when
// flushed. Until the model layer sorts them, a queued draw runs at once and a flush does nothing.

#include <cstdint>

#include "base/vector3.h"

namespace tessera {

using QueuedDrawFunction = void (*)(void* user, std::uintptr_t value);

void QueueModelDraw(float priority, const Vector3& centre, float radius, QueuedDrawFunction draw, void* user,
                    std::uintptr_t value);
void FlushModelDrawQueues();

}  // namespace tessera
