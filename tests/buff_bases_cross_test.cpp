// The buff bases on demo footmen of a running game: a speed buff changes the move ability's
// factor and the attack's rate and gives both back exactly, on removal and on expiry; a
// damage-over-time buff ticks at once and then every second, and a second application takes its
// numbers only when it would deal more.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/ability_amov.h"
#include "sim/units/ability_list.h"
#include "sim/units/unit.h"
#include "sim/units/unit_creation.h"

namespace tessera {
namespace {

constexpr int kSecond = 50;

class BuffBasesCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    }
    static Unit* Footman(std::int32_t player, Real x) {
        Real facing = 0;
        Real y = 0;
        Unit* const unit = CreateUnit(player, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit))) attack->AttackSuspendAcquire();
        return unit;
    }
    template <typename T>
    static T* Make(const char* code) {
        return dynamic_cast<T*>(CreateAgentOfClass(CodeFromString(code)));
    }
};

TEST_F(BuffBasesCrossTest, ASpeedBuffGivesBackExactlyWhatItTookOnRemovalAndOnExpiry) {
    Unit* const unit = Footman(0, 0);
    auto& move = *dynamic_cast<AbilityAmov*>(UnitMoveAbility(*unit));
    auto& attack = *dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit));
    const Real factor = move.speedFactor.Value();
    const Real rate = attack.attackRate.Value();
    const std::int32_t hold = move.moveHoldCount;
    struct Case {
        const char* what;
        Real move, rate;
        bool expires;
    };
    const Case cases[] = {{"a slow, removed", -0.3f, -0.2f, false},
                          {"a slow, expired", -0.3f, -0.2f, true},
                          {"a haste, removed", 0.25f, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const buff = Make<BuffBSPD>("BSPD");
        ASSERT_NE(buff, nullptr);
        buff->SpeedBuffAttach(*unit, 2.0f, c.move, c.rate);
        AddAbility(*unit, *buff);
        EXPECT_FLOAT_EQ(move.speedFactor.Value(), factor + c.move);
        EXPECT_FLOAT_EQ(attack.attackRate.Value(), rate + c.rate);
        EXPECT_EQ(move.moveHoldCount, hold + (c.move < 0 ? 1 : 0));
        buff->BuffApplySpeedChange(2.0f, 0.1f, c.rate);
        EXPECT_FLOAT_EQ(move.speedFactor.Value(), factor + 0.1f) << "the new change in place of the old";
        EXPECT_EQ(move.moveHoldCount, hold);
        buff->BuffApplySpeedChange(2.0f, c.move, c.rate);
        if (c.expires) {
            Frames(3 * kSecond);
        } else {
            RemoveAbility(*unit, buff);
        }
        EXPECT_EQ(move.speedFactor.Value(), factor);
        EXPECT_EQ(attack.attackRate.Value(), rate);
        EXPECT_EQ(move.moveHoldCount, hold);
    }
}

TEST_F(BuffBasesCrossTest, ADamageOverTimeTicksEachSecondAndTakesASecondApplicationOnlyWhenItDealsMore) {
    struct Case {
        const char* what;
        Real duration, rate;
        Real wantRate;
    };
    // 6 seconds left at 5 a second: 30 in all.
    const Case cases[] = {{"32 in all takes the new one", 4, 8, 8}, {"24 keeps the old", 3, 8, 5}};
    Real x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const source = Footman(1, x + 300);
        Unit* const unit = Footman(0, x);
        x += 600;
        auto* const buff = Make<BuffBlDT>("BlDT");
        ASSERT_NE(buff, nullptr);
        const Real full = unit->GetLife();
        buff->DotBuffAttach(*unit, source, 6.0f, 5.0f);
        AddAbility(*unit, *buff);
        EXPECT_FLOAT_EQ(unit->GetLife(), full - 5) << "a tick at once";
        buff->DotBuffRestack(source, c.duration, c.rate, false);
        EXPECT_EQ(buff->damageRate.Value(), c.wantRate);
        Frames(kSecond + 1);
        EXPECT_FLOAT_EQ(unit->GetLife(), full - 5 - c.wantRate) << "and one a second later at the rate kept";
        RemoveAbility(*unit, buff);
        const Real after = unit->GetLife();
        Frames(2 * kSecond);
        EXPECT_EQ(unit->GetLife(), after) << "removed, it ticks no more";
    }
}

}  // namespace
}  // namespace tessera
