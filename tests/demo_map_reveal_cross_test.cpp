// The Exchange's clear sight on the demo map with the game's hooks: its price is the unit price for
// each other player in the game, met by the whole gold of the purse (kept in tenths); bought, it
// lets the buyer, and nobody else, detect every unit of the map for its time.

#include <gtest/gtest.h>

#include <cstdint>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "game/game.h"
#include "game/player.h"
#include "regeneration_off.h"
#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"
#include "sim/abilities/classes/detection/ability_andt_point_reveal.h"
#include "sim/abilities/classes/detection/ability_ansp_map_reveal.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

// Sets up one Exchange in the middle of the demo map and tests the two sights it sells, the
// map-wide one and the one aimed at a point. SetUp fixes who is playing and keeps pointers to both
// abilities, which the tests then call directly with a player slot as the buyer. The CanAfford and
// CanDo calls answer with a status, 0 meaning yes, while the Execute calls charge the purse and
// start the detection. Time passes only through Seconds, so a purchase and the checks right after
// it fall in the same simulation step.
class DemoMapReveal : public testing::DemoMapGameTest {
  protected:
    DemoMapReveal() : DemoMapGameTest(true) {}

    void SetUp() override {
        DemoMapGameTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on a half-made game.
        if (HasFatalFailure()) return;
        // Three players take part: the buyer pays for the two others.
        for (int slot = 0; slot < kPlayingSlotCount; ++slot)
            GetGame()->GetPlayer(slot)->SetPlayingState(slot < 3 ? PlayingState::kPlaying
                                                                 : PlayingState::kEmpty);
        Real x = midX_;
        Real y = midY_;
        Real facing = 0;
        // Owner 15 is none of the three playing slots, so the shop belongs to no buyer.
        Unit* const exchange = CreateUnit(15, CodeFromString("nxch"), x, y, facing, 0, 0, 0);
        ASSERT_NE(exchange, nullptr);
        sight_ = dynamic_cast<AbilityANsp*>(FindAbility(*exchange, AbilityANsp::kTypeCode));
        ASSERT_NE(sight_, nullptr) << "the Exchange sells the clear sight";
        farSight_ = dynamic_cast<AbilityAndt*>(FindAbility(*exchange, AbilityAndt::kTypeCode));
        ASSERT_NE(farSight_, nullptr) << "the Exchange sells the far sight";
    }
    static void Seconds(const Real seconds) {
        // The running sum is rounded at every step, so the step count can be slightly off; callers
        // keep a second's distance from the moment an effect ends.
        for (Real t = 0; t < seconds; t += 0.025f) StepSimulation(0.025f);
    }

    AbilityANsp* sight_ = nullptr;
    AbilityAndt* farSight_ = nullptr;
};

TEST_F(DemoMapReveal, ThePriceIsTheUnitPriceForEachOtherPlayerMetByTheWholeGold) {
    // Slot 0 is one of the three players, so it pays 50 for each of two others; slot 5 is empty
    // and pays for three, 150.
    EXPECT_EQ(sight_->GoldAmountFor(0), 100);
    EXPECT_EQ(sight_->GoldAmountFor(5), 150) << "a buyer outside the game pays for all three";
    Player& buyer = *GetGame()->GetPlayer(0);
    // Only whole gold counts: 1009 tenths are 100 gold and pass, 999 are 99 gold and fall short.
    const struct {
        std::int32_t goldTenths;
        std::int32_t status;
    } cases[] = {
        {1000, 0},
        {1009, 0},
        {999, AbilityAAns::kStatusGoldShort},
        {990, AbilityAAns::kStatusGoldShort},
        {0, AbilityAAns::kStatusGoldShort},
    };
    for (const auto& c : cases) {
        buyer.SetStat(kStatGold, c.goldTenths);
        EXPECT_EQ(sight_->CanAfford(0), c.status) << c.goldTenths;
    }
}

TEST_F(DemoMapReveal, TheBuyerAloneDetectsEveryUnitForTheTimeAndPaysOnce) {
    Unit* const far = testing::MakeUnitWithoutRegeneration(1, "kwar", midX_ - 3000, midY_ - 3000);
    Unit* const own = testing::MakeUnitWithoutRegeneration(0, "kwar", midX_ + 3000, midY_ + 3000);
    ASSERT_TRUE(far != nullptr && own != nullptr);
    // Without this, the detection seen after the purchase would prove nothing.
    ASSERT_FALSE(IsUnitDetectedByPlayer(*far, 0));
    Player& buyer = *GetGame()->GetPlayer(0);
    // More than twice the price, so a second charge would show: one leaves 1500, two would leave
    // 500.
    buyer.SetStat(kStatGold, 2500);

    sight_->ExecuteNoTarget(0);
    EXPECT_EQ(buyer.Stat(kStatGold), 1500) << "100 gold, in tenths";
    EXPECT_NE(FindAbility(*far, BuffBsha::kTypeCode), nullptr);
    EXPECT_NE(FindAbility(*own, BuffBsha::kTypeCode), nullptr);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*far, 0));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*far, 2)) << "nobody else sees through it";

    // 29 seconds, then 31 in all, bracket the 30-second end.
    Seconds(29);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*far, 0));
    Seconds(2);
    EXPECT_EQ(FindAbility(*far, BuffBsha::kTypeCode), nullptr) << "the sight lasts its 30 seconds";
    EXPECT_FALSE(IsUnitDetectedByPlayer(*far, 0));
}

// The far sight is aimed at a point: only the point form of its order is taken, and it costs its 40
// gold whoever buys it, to a player with a hero at the Exchange.
TEST_F(DemoMapReveal, TheFarSightTakesOnlyAPointAndCostsItsFortyGold) {
    Player& buyer = *GetGame()->GetPlayer(0);
    buyer.SetStat(kStatGold, 1000);
    // The purse already holds 100 gold, so the refusal comes from the missing hero and not from
    // the price.
    EXPECT_EQ(farSight_->CanDoPointOrder(AbilityAndt::kOrderId, 0, midX_, midY_), AbilityAAns::kStatusRefused)
        << "no hero at the Exchange";
    ASSERT_NE(testing::MakeUnitWithoutRegeneration(0, "Kpal", midX_ + 250, midY_), nullptr);
    Seconds(1);
    const struct {
        std::int32_t goldTenths;
        std::int32_t status;
    } cases[] = {
        {400, 0}, {409, 0}, {399, AbilityAAns::kStatusGoldShort}, {0, AbilityAAns::kStatusGoldShort}};
    for (const auto& c : cases) {
        buyer.SetStat(kStatGold, c.goldTenths);
        EXPECT_EQ(farSight_->CanDoPointOrder(AbilityAndt::kOrderId, 0, midX_, midY_), c.status)
            << c.goldTenths;
    }
    // The last case left the purse empty; 1000 tenths also exactly cover the clear sight's 100
    // gold, which the final check needs.
    buyer.SetStat(kStatGold, 1000);
    EXPECT_EQ(farSight_->CanDoOrder(AbilityAndt::kOrderId, 0), AbilityAAns::kStatusRefused)
        << "no point, no sale";
    // Each ability answers only to its own order, even when a point is given.
    EXPECT_EQ(farSight_->CanDoPointOrder(AbilityANsp::kOrderId, 0, midX_, midY_),
              AbilityAAns::kStatusRefused);
    EXPECT_EQ(sight_->CanDoPointOrder(AbilityANsp::kOrderId, 0, midX_, midY_), AbilityAAns::kStatusRefused)
        << "the clear sight takes no point";
    EXPECT_EQ(sight_->CanDoOrder(AbilityANsp::kOrderId, 0), 0);
}

TEST_F(DemoMapReveal, TheFarSightLetsTheBuyerAloneDetectAroundThePointForItsTime) {
    const Real atX = midX_ - 2000;
    const Real atY = midY_ - 2000;
    // Both units are offset along x alone, so their distances from the point are simply 550 and
    // 700, either side of the radius.
    Unit* const inside = testing::MakeUnitWithoutRegeneration(1, "kwar", atX + 550, atY);
    Unit* const outside = testing::MakeUnitWithoutRegeneration(1, "kwar", atX + 700, atY);
    ASSERT_TRUE(inside != nullptr && outside != nullptr);
    Player& buyer = *GetGame()->GetPlayer(0);
    buyer.SetStat(kStatGold, 1000);

    // No hero stands here: the direct call goes past the hero check that CanDoPointOrder makes.
    farSight_->ExecuteOnPoint(0, atX, atY);
    EXPECT_EQ(buyer.Stat(kStatGold), 600) << "40 gold, in tenths";
    Seconds(1);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*inside, 0));
    EXPECT_FALSE(IsUnitDetectedByPlayer(*outside, 0)) << "beyond the radius of 600";
    EXPECT_FALSE(IsUnitDetectedByPlayer(*inside, 2)) << "nobody else sees through it";

    // With the second already played this makes 19, and the next two make 21, around the 20-second
    // end.
    Seconds(18);
    EXPECT_TRUE(IsUnitDetectedByPlayer(*inside, 0));
    Seconds(2);
    EXPECT_FALSE(IsUnitDetectedByPlayer(*inside, 0)) << "the far sight lasts its 20 seconds";
}

}  // namespace
}  // namespace tessera
