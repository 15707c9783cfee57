#include "ui/game/input/order_confirmations.h"

#include "sim/units/widgets/widget.h"
#include "ui/game/input/order_voices.h"

namespace tessera {
namespace {

OrderMarkHooks& Hooks() {
    static OrderMarkHooks hooks;
    return hooks;
}

}  // namespace

void SetOrderMarkHooks(const OrderMarkHooks& hooks) {
    Hooks() = hooks;
}

const OrderMarkHooks& GetOrderMarkHooks() {
    return Hooks();
}

void ConfirmOrder(const Widget* const target, const float x, const float y, const OrderId order, const bool attack) {
    const OrderMarkHooks& hooks = Hooks();
    if (target != nullptr) {
        if (hooks.markTarget != nullptr) hooks.markTarget(target->Handle(), order);
    } else if (hooks.showAtPoint != nullptr) {
        hooks.showAtPoint(x, y, order);
    }
    PlayOrderVoice(target, attack);
}

}  // namespace tessera
