/*
 * Recognises a picked ghost and sends orders aimed at a remembered record instead of a live
 * widget.
 */
#include "ui/game/input/order_target_pick.h"

#include "object/handle_table.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {

const WidgetGhost* PickedGhost(const ObjectHandle& agent) {
    return dynamic_cast<const WidgetGhost*>(ResolveHandle(agent));
}

void SendOrderOnRecord(const OrderId order, const OrderTarget& record, const std::uint32_t modifiers,
                       const std::uint32_t targetFlags) {
    // The targeted form lets group bits through and drops the instant one.
    SendRecordOrderAtRecord(order, record, ToCommandFlags(modifiers, targetFlags, OrderForm::kTargeted));
    // The null target puts the mark at the record's point and selects the acknowledgement voice.
    ConfirmOrder(nullptr, record.x.Value(), record.y.Value(), order, false);
}

}  // namespace tessera
