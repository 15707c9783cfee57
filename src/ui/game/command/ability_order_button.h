#pragma once
// The button of one of an ability's two orders: placed and drawn where the `look` code's interface
// record puts that order (the first order's place and icon, or the second's), and keyed and titled
// by the ability's own code. The caller sets what the button aims at.

#include "base/type_code.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class CommandCard;
struct CommandRecord;

CommandRecord& AddAbilityOrderButton(CommandCard& card, OrderId order, TypeCode look, TypeCode code,
                                     int level, bool second);

}  // namespace tessera
