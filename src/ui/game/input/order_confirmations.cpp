/*
 * Confirms an order to the local player with a mark, on the target if there is one and otherwise
 * at the point, followed by the voice in both cases.
 */
#include "ui/game/input/order_confirmations.h"

#include "sim/units/widgets/widget.h"
#include "ui/game/input/order_voices.h"

namespace tessera {

void ConfirmOrder(const Widget* const target, const float x, const float y, const OrderId order, const bool attack) {
    const OrderMarks& marks = OrderMarkPort::Get();
    if (target != nullptr) {
        marks.MarkTarget(target->Handle(), order);
    } else {
        marks.ShowAtPoint(x, y, order);
    }
    PlayOrderVoice(target, attack);
}

}  // namespace tessera
