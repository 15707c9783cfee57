#include "sim/abilities/classes/shops/shop_purse.h"

#include "game/player.h"

namespace tessera {

OrderCheckStatus CheckPurse(const Player& player, const std::int32_t gold, const std::int32_t lumber) {
    // The purse is kept in tenths; a part of a whole unit buys nothing.
    if (player.Stat(kStatGold) / 10 < gold) return shop_status::kGoldShort;
    if (player.Stat(kStatLumber) / 10 < lumber) return shop_status::kLumberShort;
    return order_status::kAccepted;
}

}  // namespace tessera
