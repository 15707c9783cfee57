// A laborer's repair in a running game: what it takes (a tenth of the build time, never under five
// seconds), whom it refuses before the cast (a whole structure, a unit that is none, a player
// without a whole gold piece) and that the right click on a damaged structure is the repair; which
// sites under construction it takes up.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_abnp_worker_construction.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

class RepairTest : public testing::DemoMapGameTest {
  protected:
    RepairTest() : DemoMapGameTest(true) {}
    Unit* Make(const char* type, const Real dx, const Real dy = 0, const std::int32_t player = 0) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, kCreateCountFinished, 0, 0);
    }
    // A structure of the type under construction, its builder (when given) working on it.
    Unit* Site(const char* type, const Real dx, const Real dy, const std::int32_t player, Agent* builder) {
        Unit* const site = Make(type, dx, dy, player);
        if (site == nullptr) return nullptr;
        auto* const construction = dynamic_cast<AbilityABnP*>(MakeAbilityOfClass(AbilityABnP::kTypeCode));
        if (construction == nullptr) return nullptr;
        construction->BeginConstruction(*site, static_cast<Real>(GetUnitTypeBuildTime(site->typeRecord)));
        AddAbilityAndNotify(*site, *construction);
        if (builder != nullptr) construction->builder.Set(GetAgentLink(builder), 0);
        return site;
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

// A site of the laborer's player that nobody builds, or that his own build works, is his to take
// up, and one another builder works is his to join; one of another player (which the order's
// target kinds refuse first) and one of a race whose sites are not taken up are refused, with or
// without gold in store.
TEST_F(RepairTest, TheRepairTakesUpOrJoinsOnlyASiteOfItsPlayerAndRace) {
    Unit* const laborer = Make("kwkr", 300);
    Unit* const other = Make("kwkr", 300, 300);
    ASSERT_TRUE(laborer != nullptr && other != nullptr);
    auto* const repair = dynamic_cast<AbilityArep*>(FindAbility(*laborer, AbilityArep::kTypeCode));
    ASSERT_NE(repair, nullptr);
    Agent* const ownBuild = FindAbility(*laborer, AbilityABld::kTypeCode, true, false, true, false);
    Agent* const otherBuild = FindAbility(*other, AbilityABld::kTypeCode, true, false, true, false);
    ASSERT_TRUE(ownBuild != nullptr && otherBuild != nullptr);
    struct Case {
        const char* what;
        Unit* site;
        std::int32_t status;
    };
    const Case cases[] = {
        {"a site nobody builds", Site("kbar", 0, -600, 0, nullptr), 0},
        {"a site his own build works", Site("kbar", 0, -300, 0, ownBuild), 0},
        {"a site another laborer works", Site("kbar", 0, 0, 0, otherBuild), 0},
        {"another player's site", Site("kbar", 0, 300, 1, nullptr), AbilityArep::kStatusNotOwnSite},
        {"a site of another race", Site("fwks", 0, 600, 0, nullptr), AbilityArep::kStatusConstruction},
    };
    for (const std::int32_t stored : {0, 1000}) {
        SetStored(stored, stored);
        for (const Case& c : cases) {
            ASSERT_NE(c.site, nullptr) << c.what;
            EXPECT_EQ(repair->CheckUnitTarget(*c.site), c.status) << c.what << ", " << stored << " stored";
        }
    }
    // A repair whose data does not let it take constructions over.
    repair->flags &= ~AbilityArep::kFlagTakesOver;
    EXPECT_EQ(repair->CheckUnitTarget(*cases[0].site), AbilityArep::kStatusConstruction);
}

}  // namespace
}  // namespace tessera
