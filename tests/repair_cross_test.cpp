// A laborer's repair in a running game: what it takes (a tenth of the build time, never under five
// seconds), whom it refuses before the cast (a whole structure, a unit that is none, a player
// without a whole gold piece) and that the right click on a damaged structure is the repair.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

class RepairTest : public testing::DemoMapGameTest {
  protected:
    RepairTest() : DemoMapGameTest(true) {}
    Unit* Make(const char* type, const Real dx) {
        Real x = midX_ + dx;
        Real y = midY_;
        Real facing = 0;
        return CreateUnit(0, CodeFromString(type), x, y, facing, kCreateCountFinished, 0, 0);
    }
    // Stored as the player keeps them: ten times the whole units.
    static void SetStored(const std::int32_t gold, const std::int32_t lumber) {
        GetGame()->GetPlayer(0)->SetStat(kStatGold, gold);
        GetGame()->GetPlayer(0)->SetStat(kStatLumber, lumber);
    }
};

TEST_F(RepairTest, ARepairTakesATenthOfTheBuildTimeButNeverUnderFiveSeconds) {
    Unit* const laborer = Make("kwkr", 300);
    Unit* const barracks = Make("kbar", 0);
    ASSERT_TRUE(laborer != nullptr && barracks != nullptr);
    auto* const repair = dynamic_cast<AbilityArep*>(FindAbility(*laborer, AbilityArep::kTypeCode));
    ASSERT_NE(repair, nullptr);
    struct Case {
        Real share;
        Real seconds;
    };
    // The barracks is built in 60 seconds.
    for (const Case c : {Case{0.1f, 6.0f}, Case{0.05f, 5.0f}, Case{0.0f, 5.0f}, Case{1.0f, 60.0f}}) {
        repair->dataB[0].SetValue(c.share);
        EXPECT_FLOAT_EQ(repair->RepairTime(*barracks), c.seconds) << c.share;
    }
}

TEST_F(RepairTest, TheRepairIsRefusedBeforeTheCastForWhatItCannotRepairOrPayFor) {
    Unit* const laborer = Make("kwkr", 300);
    Unit* const barracks = Make("kbar", 0);
    Unit* const footman = Make("kfot", -300);
    ASSERT_TRUE(laborer != nullptr && barracks != nullptr && footman != nullptr);
    auto* const repair = dynamic_cast<AbilityArep*>(FindAbility(*laborer, AbilityArep::kTypeCode));
    ASSERT_NE(repair, nullptr);
    const auto check = [&](Unit* target) {
        return repair->CheckTargetOrderForm(AbilityArep::kCastOrderId, target);
    };

    SetStored(1000, 1000);
    EXPECT_EQ(check(barracks), AbilityArep::kStatusUndamaged) << "a whole barracks";
    barracks->SetLife(600);
    EXPECT_EQ(check(barracks), 0);
    footman->SetLife(100);
    EXPECT_NE(check(footman), 0) << "a footman is no structure";
    EXPECT_EQ(repair->CheckTargetOrderForm(AbilityArep::kDefaultTargetOrder, barracks), 0)
        << "the right click on it is the repair";
    SetStored(9, 1000);
    EXPECT_EQ(check(barracks), AbilityArep::kStatusNoGold) << "9 stored is less than one gold";
    EXPECT_EQ(repair->CheckTargetOrderForm(AbilityArep::kDefaultTargetOrder, barracks), 170)
        << "the right click goes on to the laborer's other abilities";
    SetStored(10, 9);
    EXPECT_EQ(check(barracks), AbilityArep::kStatusNoLumber) << "one gold is enough, but no lumber";
    SetStored(10, 10);
    EXPECT_EQ(check(barracks), 0) << "one of each is enough to begin";
}

}  // namespace
}  // namespace tessera
