#include "model/model_draw_queue.h"

namespace tessera {

void QueueModelDraw(float /*priority*/, const Vector3& /*centre*/, float /*radius*/,
                    const QueuedDrawFunction draw, void* const user, const std::uintptr_t value) {
    if (draw != nullptr) draw(user, value);
}

void FlushModelDrawQueues() {}

}  // namespace tessera
