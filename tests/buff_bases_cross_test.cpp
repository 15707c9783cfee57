// The buff bases on demo footmen of a running game: a speed buff changes the move ability's
// factor and the attack's rate and gives both back exactly, on removal and on expiry; a
// damage-over-time buff ticks at once and then every second, and a second application takes its
// numbers only when it would deal more.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

// Each test creates its units in a freshly started game, makes a buff by its four-letter code,
// attaches it with its numbers, adds it to the unit's abilities and then advances the game by
// frames. The values a buff changes are read before it is attached, so the checks compare against
// the unit's own numbers and need no knowledge of the data. Waiting times are written as multiples
// of this constant, fifty frames to the second.
constexpr int kSecond = 50;

class BuffBasesCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    }
    // The attack stops looking for targets by itself, since the damage test sets footmen of two
    // players 300 apart and a fight between them would change the life it measures. The null check
    // is an EXPECT because an ASSERT can't be used in a function that returns a value.
    static Unit* Footman(std::int32_t player, Real x) {
        Real facing = 0;
        Real y = 0;
        Unit* const unit = CreateUnit(player, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        EXPECT_NE(unit, nullptr);
        if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit))) attack->AttackSuspendAcquire();
        return unit;
    }
    // Gives null when the class created for the code is not a T, so callers check the result
    // before they use it.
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
    // The cases share one footman, so a remainder left by one case would show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const buff = Make<BuffBSPD>("BSPD");
        ASSERT_NE(buff, nullptr);
        buff->SpeedBuffAttach(*unit, 2.0f, c.move, c.rate);
        AddAbility(*unit, *buff);
        EXPECT_FLOAT_EQ(move.speedFactor.Value(), factor + c.move);
        EXPECT_FLOAT_EQ(attack.attackRate.Value(), rate + c.rate);
        // A negative move change also takes one hold on the move ability; a haste takes none.
        EXPECT_EQ(move.moveHoldCount, hold + (c.move < 0 ? 1 : 0));
        // The second change replaces the first instead of adding to it: after a slow of -0.3 the
        // factor is the original plus 0.1, not minus 0.2. As the new change is positive, the
        // slow's hold is given back too.
        buff->BuffApplySpeedChange(2.0f, 0.1f, c.rate);
        EXPECT_FLOAT_EQ(move.speedFactor.Value(), factor + 0.1f) << "the new change in place of the old";
        EXPECT_EQ(move.moveHoldCount, hold);
        // Puts the case's own change back, so that a slow is again in force, hold included, when
        // the buff ends.
        buff->BuffApplySpeedChange(2.0f, c.move, c.rate);
        if (c.expires) {
            // 150 frames, well past the buff's two seconds.
            Frames(3 * kSecond);
        } else {
            RemoveAbility(*unit, buff);
        }
        // Compared exactly, not within float tolerance: a rounding remainder from adding and
        // subtracting the change would fail here.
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
    // Each pair gets its own ground: the source stands 300 from its target and the next pair
    // starts 600 further on.
    Real x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const source = Footman(1, x + 300);
        Unit* const unit = Footman(0, x);
        x += 600;
        auto* const buff = Make<BuffBlDT>("BlDT");
        ASSERT_NE(buff, nullptr);
        // Read before the attach, so that the first tick counts whichever of the next two calls
        // deals it.
        const Real full = unit->GetLife();
        buff->DotBuffAttach(*unit, source, 6.0f, 5.0f);
        AddAbility(*unit, *buff);
        EXPECT_FLOAT_EQ(unit->GetLife(), full - 5) << "a tick at once";
        // The totals decide, not the rates: 4 seconds at 8 make 32 and beat 30, while 3 seconds at
        // 8 make 24 and lose although 8 is more than 5.
        buff->DotBuffRestack(source, c.duration, c.rate, false);
        EXPECT_EQ(buff->damageRate.Value(), c.wantRate);
        // One frame over the second, so that the tick due at its end has happened.
        Frames(kSecond + 1);
        // The restack itself deals nothing: the life lost by now is 5 + 8 = 13 with the new rate
        // and 5 + 5 = 10 with the old.
        EXPECT_FLOAT_EQ(unit->GetLife(), full - 5 - c.wantRate) << "and one a second later at the rate kept";
        RemoveAbility(*unit, buff);
        const Real after = unit->GetLife();
        Frames(2 * kSecond);
        EXPECT_EQ(unit->GetLife(), after) << "removed, it ticks no more";
    }
}

TEST_F(BuffBasesCrossTest, AnAuraBuffLivesOnOnlyFromRefreshesAtLeastAsStrongAsWhatItApplies) {
    struct Case {
        const char* what;
        Real refresh;
        bool renewed;
        Real applied;
    };
    // The first two rows bracket the tolerance: 0.0005 below the applied 10 still renews, 0.01
    // below does not. A renewal by a slightly weaker refresh leaves the applied amount at 10.
    const Case cases[] = {{"a hair weaker renews it", 9.9995f, true, 10},
                          {"weaker lets it run out", 9.99f, false, 10},
                          {"stronger renews and applies", 12, true, 12}};
    Real x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const source = Footman(0, x);
        Unit* const unit = Footman(0, x + 100);
        x += 600;
        auto* const buff = Make<BuffBAUR>("BAUR");
        ASSERT_NE(buff, nullptr);
        buff->AuraBuffAttach(*source, *unit);
        AddAbility(*unit, *buff);
        buff->AuraBuffRefresh(10);
        EXPECT_EQ(buff->auraAmount.Value(), 10);
        // The buff must outlast these three seconds, because the second refresh is called on it.
        Frames(3 * kSecond);
        buff->AuraBuffRefresh(c.refresh);
        EXPECT_EQ(buff->auraAmount.Value(), c.applied);
        Frames(2 * kSecond);
        // Looked up by code, since a buff that ran out may no longer be touched through its
        // pointer; the removal below is skipped for the same reason.
        EXPECT_EQ(FindAbility(*unit, CodeFromString("BAUR")) != nullptr, c.renewed)
            << "five seconds after the first refresh";
        if (c.renewed) RemoveAbility(*unit, buff);
    }
}

TEST_F(BuffBasesCrossTest, AStunDisablesAllButTheHerosSkillsAndGivesEverythingBack) {
    Real x = 0;
    Real y = 0;
    Real facing = 0;
    Unit* const hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    auto* const skills = dynamic_cast<UnitOwnedAgent*>(FindAbility(*hero, CodeFromString("AHer")));
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*hero));
    ASSERT_TRUE(skills != nullptr && attack != nullptr);
    struct Case {
        const char* what;
        bool expires;
    };
    // Both ways of ending run on the same hero, so the second case also needs the first to have
    // given everything back.
    for (const Case& c : {Case{"removed", false}, Case{"expired", true}}) {
        SCOPED_TRACE(c.what);
        auto* const stun = Make<BuffBSTN>("BSTN");
        ASSERT_NE(stun, nullptr);
        stun->StunBuffAttach(*hero, nullptr, 2.0f, false, false, false, false);
        AddAbility(*hero, *stun);
        // A count above zero means disabled; zero or less means usable.
        EXPECT_GT(attack->AbilityDisableCount(), 0) << "the attack is stunned";
        EXPECT_LE(skills->AsAbility()->AbilityDisableCount(), 0) << "the hero's skills stay usable";
        if (c.expires) {
            // Three seconds against a stun of two.
            Frames(3 * kSecond);
        } else {
            RemoveAbility(*hero, stun);
        }
        EXPECT_LE(attack->AbilityDisableCount(), 0);
        EXPECT_LE(skills->AsAbility()->AbilityDisableCount(), 0);
    }
}

}  // namespace
}  // namespace tessera
