#include "ui/game/input/order_confirmations.h"

#include "sim/units/widgets/widget.h"
#include "ui/game/input/order_voices.h"

namespace tessera {

void ConfirmOrder(const Widget* const target, const float x, const float y, const OrderId order, const bool attack) {
    const OrderMarkHooks& hooks = OrderMarkPort::Get();
    if (target != nullptr) {
        if (hooks.markTarget != nullptr) hooks.markTarget(target->Handle(), order);
    } else if (hooks.showAtPoint != nullptr) {
        hooks.showAtPoint(x, y, order);
    }
    PlayOrderVoice(target, attack);
}

}  // namespace tessera
