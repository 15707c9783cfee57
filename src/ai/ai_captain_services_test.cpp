// The captain's services outside the fight: the safe hall a fleeing unit's group regroups at, the
// transport shop, and the items its heroes take.

#include <gtest/gtest.h>

#include "ai/ai_captain.h"
#include "ai/ai_computer_players.h"
#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "base/type_code.h"
#include "objectdata/object_data_test_support.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

// Checks that these services change the captain's state or give orders only under the right
// conditions. The fixture gives one computer player an attack and a defense captain, and each test
// places units around them and calls the service directly. Most tests call it first with a
// condition missing, then supply the condition and call again on the same objects, so the steps
// within a test depend on their order. Results are read from the captain's goal and handles, or
// from the log of started orders.
constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kEnemy = 0;
constexpr std::uint32_t kHallBit = 0x40;

struct CaptainServicesTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = CreateAIPlayer(kComputer);
        ASSERT_NE(player, nullptr);
        // The attack captain stands at the origin, so the coordinates in the tests double as
        // offsets from it; the defense captain is placed 2000 away in home mode.
        attack = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        defense = CreateAICaptain(kComputer, AICaptain::kModeHome, -2000.0f, 0);
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(defense, nullptr);
        // The player reaches its captains through these handles, so both must be set before a test
        // asks it for anything that involves a group.
        SetToLiveAgent(player->attackCaptain, attack);
        SetToLiveAgent(player->defenseCaptain, defense);
    }
    // Adoption by the player is a separate step from creating the unit; enemy units are made with
    // UnitAt alone and skip it.
    Unit* Own(const Real x, const Real y, const char* type = "hfoo") {
        Unit* const unit = UnitAt(kComputer, x, y, type);
        player->AdoptUnit(*unit);
        return unit;
    }
    // The bit is set by hand so that the unit counts as a hall in FindSafeHall.
    Unit* Hall(const Real x, const Real y) {
        Unit* const hall = Own(x, y, "htow");
        hall->interfaceBits |= kHallBit;
        return hall;
    }

    AIPlayer* player = nullptr;
    AICaptain* attack = nullptr;
    AICaptain* defense = nullptr;
};

// FindSafeHall both answers and acts: besides returning the hall, it moves the goal of the group
// that holds the fleeing unit. The goals are therefore checked along with the result.
TEST_F(CaptainServicesTest, AFleeingUnitsGroupRegroupsAtTheFirstHallWithNoEnemyNear) {
    Hall(2000.0f, 2000.0f);
    Unit* const quiet = Hall(-3000.0f, 2000.0f);
    // 400 from the first hall and far from the second, so the search has to pass over the first.
    UnitAt(kEnemy, 2400.0f, 2000.0f);
    Unit* const fleeing = Own(100.0f, 0);
    attack->AddUnit(*fleeing);
    // Remembered before any search, to show later that the defense group was not moved along.
    const Real defenseGoalX = defense->goalX.Value();

    EXPECT_EQ(player->FindSafeHall(*fleeing), nullptr) << "only while heroes step back";
    EXPECT_FLOAT_EQ(attack->goalX.Value(), 0);

    player->aiFlags |= AIPlayer::kFlagHeroesStepBack;
    EXPECT_EQ(player->FindSafeHall(*fleeing), quiet) << "the first hall has an enemy within 1000";
    EXPECT_FLOAT_EQ(attack->goalX.Value(), -3000.0f) << "the unit's group jumps to the hall";
    EXPECT_FLOAT_EQ(attack->goalY.Value(), 2000.0f);
    EXPECT_FLOAT_EQ(defense->goalX.Value(), defenseGoalX) << "a group without the unit stays";

    // 500 across and 300 up from the second hall, about 583 away and so within 1000. The first
    // enemy still stands, which leaves no hall to choose.
    UnitAt(kEnemy, -3500.0f, 2300.0f);
    EXPECT_EQ(player->FindSafeHall(*fleeing), nullptr) << "every hall has an enemy near";
}

// The calls build on each other: no shop, one at 6000, then one at 1500. The last call still
// returns false, yet it fills transportShop, which shows that finding a shop and taking it as a
// target are separate results.
TEST_F(CaptainServicesTest, TheTransportShopIsFoundOnceAndTakenAsTargetOnlyWhenItSellsTheTransport) {
    EXPECT_FALSE(attack->UseTransportShop(AICaptain::kDefaultRadius)) << "no shop near";
    EXPECT_TRUE(attack->transportShop.IsEmpty());

    Unit* const far = Own(6000.0f, 0, "ngad");
    EXPECT_FALSE(attack->UseTransportShop(AICaptain::kDefaultRadius)) << "beyond 5000";
    EXPECT_TRUE(attack->transportShop.IsEmpty());

    Unit* const shop = Own(1500.0f, 0, "ngad");
    EXPECT_FALSE(attack->UseTransportShop(AICaptain::kDefaultRadius)) << "it sells nothing";
    EXPECT_EQ(ResolveAs<Unit>(attack->transportShop), shop) << "kept for the next ask";
    EXPECT_TRUE(attack->attackTarget.IsEmpty());
    (void)far;
}

// Both heroes get an inventory, so either could take the item and the choice between them rests on
// list order alone.
TEST_F(CaptainServicesTest, AnItemGoesToTheFirstHeroWithRoomOnlyWhileThePlayerLetsItsHeroesTakeItems) {
    testing::DemoDataScope demo;
    Unit* const footman = Own(0, 0);
    Unit* const hero = Own(50.0f, 0, "Hpal");
    Unit* const second = Own(80.0f, 0, "Hpal");
    // Added as footman, hero, second, and therefore walked as second, hero, footman.
    for (Unit* const unit : {footman, hero, second}) attack->AddUnit(*unit);
    for (Unit* const unit : {hero, second}) {
        auto* const bag = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        bag->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *bag);
    }
    Item* const blade = CreateItemAtPoint(CodeFromString("iswd"), 200.0f, 0);
    ASSERT_NE(blade, nullptr);
    // The log is not cleared between the two PickUpItem calls, so the later checks cover the
    // orders of both.
    testing::StartedOrders started;
    // The item the unit was first ordered to take; null when none.
    const auto aimedAt = [&](const Unit& unit) -> const Agent* {
        for (const auto& order : started.log)
            if (order.unit == &unit && order.orderId == 0xD0003) return order.target;
        return nullptr;
    };
    attack->PickUpItem(*blade);
    EXPECT_EQ(aimedAt(*hero), nullptr) << "without the player's flag nobody takes it";
    player->aiFlags |= AIPlayer::kFlagPicksUpItems;
    attack->PickUpItem(*blade);
    EXPECT_EQ(aimedAt(*footman), nullptr) << "only heroes take items";
    // The group's list puts its newest member first.
    EXPECT_EQ(aimedAt(*hero), nullptr) << "the first hero with room in the list is the one";
    EXPECT_EQ(aimedAt(*second), blade);
    // The item is removed by the test that created it, while the order log is still in scope.
    RemoveAgent(blade);
}

// Two flags are switched on one after the other, the unit's and then the player's, with the same
// call after each step. The order appears only once both are set.
TEST_F(CaptainServicesTest,
       AComputerUnitsInventoryTakesAnItemThatCameNearOnlyWhileThePlayerLetsItsUnitsTakeItems) {
    testing::DemoDataScope demo;
    Unit* const hero = Own(0, 0, "Hpal");
    auto* const bag = Make<AbilityAInv>(AbilityAInv::kTypeCode);
    bag->AttachAbilityToOwner(*hero);
    AddAbility(*hero, *bag);
    Item* const blade = CreateItemAtPoint(CodeFromString("iswd"), 120.0f, 0);
    ASSERT_NE(blade, nullptr);
    testing::StartedOrders started;
    // Counts the pick-up in both places it can show up, among the started orders and in the unit's
    // queue, so the test does not depend on whether the order starts at once.
    const auto orderedToTheBlade = [&] {
        std::int32_t count = 0;
        for (const auto& order : started.log)
            if (order.unit == hero && order.orderId == AbilityAInv::kPickUpOrderB && order.target == blade)
                ++count;
        ForEachQueuedOrder(*hero, [&](const Order& order) {
            const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
            if (order.orderId == AbilityAInv::kPickUpOrderB && aimed != nullptr &&
                ResolveHandle(aimed->target.Handle()) == blade)
                ++count;
        });
        return count;
    };
    ComputerPlayerService service;
    service.ItemCameNear(*bag, blade);
    EXPECT_EQ(orderedToTheBlade(), 0) << "a unit its computer player does not run is left alone";
    // Set by hand, since being adopted by the player in Own is not enough for the service to act
    // on the unit.
    hero->unitFlags |= Unit::kFlagComputerControlled;
    service.ItemCameNear(*bag, blade);
    EXPECT_EQ(orderedToTheBlade(), 0) << "without the player's flag";
    player->aiFlags |= AIPlayer::kFlagPicksUpItems;
    service.ItemCameNear(*bag, blade);
    // Exactly one: the two refused calls must not have left an order behind.
    EXPECT_EQ(orderedToTheBlade(), 1);
    RemoveAgent(blade);
}

}  // namespace
}  // namespace tessera
