// A computer's building with battle stations under attack: the first attack within its reach
// orders battle stations, another within five seconds only restarts the stand-down, and ten
// seconds after the last the units are called in. An attacker out of reach changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/burrow/ability_abtl_battle_stations.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_test_support.h"

namespace tessera {
namespace {

struct BattleStationsRuleTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        owner = PlacedUnit({500, 500}, 1);
        owner->unitFlags |= Unit::kFlagComputerControlled;
        auto& attack = Give<AttackAbility>(*owner);
        attack.flags |= AttackAbility::kFlagWeaponEnabled;
        attack.weaponRange[0].SetValue(400);
        SetToLiveAgent(owner->attackAbility, &attack);
        stations = &Give<AbilityAbtl>(*owner);
        stations->flags |= kAbilityFlagActive;
        // Takes every order the building is given, so that each is seen once.
        ::tessera::testing::TestAbility* const orders = ::tessera::testing::GiveTestAbility(*owner, "orders");
        orders->answer = orders->pointAnswer = orders->targetAnswer = 0;
        ::tessera::testing::AbilityLog().clear();
    }
    static long Delivered(const std::uint32_t orderId) {
        const std::string line = "deliver orders " + std::to_string(orderId - 0xD0000);
        const auto& log = ::tessera::testing::AbilityLog();
        return std::count(log.begin(), log.end(), line);
    }
    Unit* owner = nullptr;
    AbilityAbtl* stations = nullptr;
};

TEST_F(BattleStationsRuleTest, ASecondAttackWithinFiveSecondsOnlyPutsTheStandDownBack) {
    Unit* const raider = PlacedUnit({700, 500}, 0);
    stations->NoticeAttacker(raider, *owner);
    EXPECT_EQ(Delivered(AbilityAbtl::kOrderId), 1);
    Seconds(3);
    stations->NoticeAttacker(raider, *owner);
    EXPECT_EQ(Delivered(AbilityAbtl::kOrderId), 1) << "not ordered again within five seconds";
    Seconds(9.5f);
    EXPECT_EQ(Delivered(AbilityAbtl::kStandDownOrderId), 0) << "the stand-down was put back";
    Seconds(1);
    EXPECT_EQ(Delivered(AbilityAbtl::kStandDownOrderId), 1) << "ten seconds after the last attack";
}

TEST_F(BattleStationsRuleTest, AnAttackerOutOfReachNeitherOrdersNorPutsTheStandDownBack) {
    Unit* const near = PlacedUnit({700, 500}, 0);
    Unit* const far = PlacedUnit({1400, 500}, 0);
    stations->NoticeAttacker(near, *owner);
    Seconds(6);
    stations->NoticeAttacker(far, *owner);
    EXPECT_EQ(Delivered(AbilityAbtl::kOrderId), 1);
    Seconds(4.5f);
    EXPECT_EQ(Delivered(AbilityAbtl::kStandDownOrderId), 1) << "ten seconds after the near attack";
}

}  // namespace
}  // namespace tessera
