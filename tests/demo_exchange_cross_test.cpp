// The Exchange's trades on the demo map with the game's hooks: the price against the purse (kept
// in tenths), a price below 0 always met, and the trade back that comes with the trade.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/shops/ability_aans_paid_service.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

// Places one exchange on the demo map, reads the prices of its two trades, then writes player 0's
// gold and lumber directly and asks each trade whether they suffice. The base fixture must have
// loaded the map first, since the unit stands at its midpoint. Payment comes last because it
// changes the stats the checks rely on.
class DemoExchange : public testing::DemoMapGameTest {
  protected:
    // The argument asks for the quiet fixture, which logs only errors until teardown restores the
    // level.
    DemoExchange() : DemoMapGameTest(true) {}
};

TEST_F(DemoExchange, APriceIsMetByTheWholeGoldAndLumberOfThePurse) {
    Real x = midX_;
    Real y = midY_;
    Real facing = 0;
    Unit* const exchange = CreateUnit(15, CodeFromString("nxch"), x, y, facing, 0, 0, 0);
    ASSERT_NE(exchange, nullptr);
    auto* const gold = dynamic_cast<AbilityANgl*>(FindAbility(*exchange, AbilityANgl::kTypeCode));
    auto* const lumber = dynamic_cast<AbilityANlg*>(FindAbility(*exchange, AbilityANlg::kTypeCode));
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(lumber, nullptr) << "the trade back comes with the trade";
    EXPECT_EQ(gold->GetGoldAmount(), 100);
    EXPECT_EQ(gold->GetLumberAmount(), -80);
    EXPECT_EQ(lumber->GetGoldAmount(), -60);
    EXPECT_EQ(lumber->GetLumberAmount(), 100);

    Player& player = *GetGame()->GetPlayer(0);
    // Moves the gold price from 100 to 96, so 959 tenths, 95 whole gold, falls short while 960
    // just meets it.
    gold->serviceValue3.SetValue(96);
    const struct {
        std::int32_t goldTenths;
        std::int32_t lumberTenths;
        std::int32_t status;
    } cases[] = {
        {950, 0, AbilityAAns::kStatusGoldShort},
        {959, 0, AbilityAAns::kStatusGoldShort},
        {960, 0, 0},
        {0, 0, AbilityAAns::kStatusGoldShort},
    };
    for (const auto& c : cases) {
        player.SetStat(kStatGold, c.goldTenths);
        player.SetStat(kStatLumber, c.lumberTenths);
        EXPECT_EQ(gold->CanAfford(0), c.status) << c.goldTenths;
    }
    // 990 tenths is 99 whole lumber, one below the price.
    player.SetStat(kStatLumber, 990);
    EXPECT_EQ(lumber->CanAfford(0), AbilityAAns::kStatusLumberShort) << "99 lumber for a price of 100";
    player.SetStat(kStatGold, 0);
    player.SetStat(kStatLumber, 1000);
    EXPECT_EQ(lumber->CanAfford(0), 0) << "the gold it gives asks for none";
    // A negative price is paid out: gold goes from 0 to 600 tenths for -60, while 100 lumber takes
    // all 1000 tenths.
    lumber->Pay(0);
    EXPECT_EQ(player.Stat(kStatGold), 600);
    EXPECT_EQ(player.Stat(kStatLumber), 0);
}

}  // namespace
}  // namespace tessera
