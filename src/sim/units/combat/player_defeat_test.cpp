#include "sim/units/combat/player_defeat.h"

#include <gtest/gtest.h>

#include "sim/units/core/unit.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

struct LivingOwnersTest : testing::OrderRoadTest {};

TEST_F(LivingOwnersTest, EveryWantedOwnerOfALivingUnitIsFound) {
    Unit* const dead = NewUnit(3);
    for (const std::int32_t owner : {0, 1, 0, 2, 5}) ASSERT_NE(NewUnit(owner), nullptr);
    ASSERT_NE(dead, nullptr);
    dead->unitFlags |= Unit::kFlagDead;
    constexpr std::uint16_t kAll = 0x1 | 0x2 | 0x4 | 0x20;
    EXPECT_EQ(OwnersOfLivingUnits(), kAll) << "a dead unit's owner is not among them";
    // Whatever is wanted (a player without living units too), the wanted bits are exact and no
    // player without a living unit is named.
    for (const int bits : {0x1, 0x6, 0x20, 0x8, 0x0, 0xFFFF}) {
        const auto wanted = static_cast<std::uint16_t>(bits);
        const std::uint16_t found = OwnersOfLivingUnits(wanted);
        EXPECT_EQ(found & wanted, kAll & wanted) << wanted;
        EXPECT_EQ(found & ~kAll, 0) << wanted;
    }
}

}  // namespace
}  // namespace tessera
