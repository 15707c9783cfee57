#pragma once
// The one purse check of the buildings that sell: shops and paid services refuse a buyer whose
// gold, then lumber, is short of the price with the same two codes.

#include <cstdint>

#include "sim/units/orders/order_id.h"

namespace tessera {

class Player;

namespace shop_status {
inline constexpr OrderCheckStatus kGoldShort = 8;
inline constexpr OrderCheckStatus kLumberShort = 9;
}  // namespace shop_status

// 0 when the player holds the whole gold and lumber (a negative price always passes), else
// kGoldShort or kLumberShort, gold checked first.
OrderCheckStatus CheckPurse(const Player& player, std::int32_t gold, std::int32_t lumber);

}  // namespace tessera
