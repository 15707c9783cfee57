// The passive attack multiplier on a small world: the chance scheme, the rolls on stream 3 with
// their attempt count, the target that takes no roll, and the multiplied hit with its number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/attack_modifiers/ability_aocr_critical_strike.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/abilities/classes/debuffs/ability_aeev_evasion_and_curse.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

void Collect(const SimulationEvent& event, void* context) {
    static_cast<std::vector<SimulationEvent>*>(context)->push_back(event);
}

struct CriticalStrikeTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        SeedGameRandom(11);
        owner = Walker({512, 512}, 0);
        target = Walker({600, 512}, 1);
    }
    // In play with the flag the game's walking units carry, which fails the strict in-play test.
    static constexpr std::uint32_t kStrictOut = 0x80;
    static constexpr std::uint32_t kStrictKeep = 0x8000000;
    Unit* Walker(const Vector2 at, const std::int32_t player) {
        Unit* const unit = PlacedUnit(at, player);
        unit->typeRecord = CodeFromString("kfot");
        unit->unitFlags |= Unit::kFlagInPlay | kStrictOut;
        return unit;
    }
    // The ability as loading leaves it: attempt 1 and the chance as its increment.
    AbilityAOcr& Strike(const Real chance, const Real multiplier) {
        auto* const strike = static_cast<AbilityAOcr*>(CreateAgent(AbilityAOcr::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) {
            strike->dataA[i].SetValue(ChanceToIncrement(chance));
            strike->dataB[i].SetValue(multiplier);
        }
        strike->attemptCount = 1;
        strike->targetFlags = ParseFlagWords("ground,enemies");
        strike->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *strike);
        return *strike;
    }
    Unit* owner = nullptr;
    Unit* target = nullptr;
};

TEST(AttackChanceTest, TheNominalChanceBecomesItsIncrementPerAttempt) {
    const struct {
        Real percent;
        Real increment;
    } cases[] = {{0, 0},   {5, 0.0038f},     {25, 0.0819f}, {50, 0.2562f},
                 {100, 1}, {97.4f, 0.7706f}, {-30, 0},      {400, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ChanceToIncrement(c.percent), c.increment) << c.percent;
}

// Attempt n succeeds when the draw of stream 3 is at most n x 0.0819 (0.0819, then 0.1638, ...);
// a success starts again at attempt 1. A shadow of the streams draws what the ability draws.
TEST_F(CriticalStrikeTest, TheChanceGrowsWithEachFailedAttemptAndASuccessStartsOver) {
    AbilityAOcr& strike = Strike(25, 2);
    GameRandom shadow = *GetGameRandom();
    std::int32_t expected = 1;
    std::int32_t successes = 0;
    for (std::int32_t attack = 0; attack < 60; ++attack) {
        const Real p = static_cast<Real>(expected) * 0.0819f;
        const bool success = shadow.RandomFloatInRange(AbilityAOcr::kRollStream) <= p;
        strike.OnAttackStart(target);
        ASSERT_EQ(strike.MultipliedAttackPending(), success) << "attack " << attack;
        expected = success ? 1 : expected + 1;
        ASSERT_EQ(strike.attemptCount, expected) << "attack " << attack;
        if (success) ++successes;
        strike.OnAttackCancel();
    }
    EXPECT_GT(successes, 0);
    EXPECT_EQ(shadow.HashRandomState(), GetGameRandom()->HashRandomState()) << "only stream 3 was drawn";
}

// A unit that passes the strict in-play test takes no roll: nothing is drawn and the count stays;
// nor does a target outside the ability's targets, or a disabled ability.
TEST_F(CriticalStrikeTest, NoRollOnATargetOutOfPlayOrNotAllowedOrWhileDisabled) {
    struct Case {
        const char* what;
        std::uint32_t targetFlagsOff;
        std::uint32_t targetFlagsOn;
        std::int32_t owner;
        std::int32_t disable;
    };
    const Case cases[] = {
        {"strictly in play", kStrictOut, 0, 1, 0},
        {"strictly in play by the keeping flag", 0, kStrictKeep, 1, 0},
        {"an ally is no target", 0, 0, 0, 0},
        {"disabled", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAOcr& strike = Strike(100, 2);
        strike.attemptCount = 3;
        strike.disableCount = c.disable;
        Unit* const foe = Walker({600, 600}, c.owner);
        foe->unitFlags = (foe->unitFlags & ~c.targetFlagsOff) | c.targetFlagsOn;
        const std::uint32_t before = GetGameRandom()->HashRandomState();
        strike.OnAttackStart(foe);
        EXPECT_FALSE(strike.MultipliedAttackPending());
        EXPECT_EQ(strike.attemptCount, 3);
        EXPECT_EQ(GetGameRandom()->HashRandomState(), before);
        strike.disableCount = 0;
        RemoveAbility(*owner, &strike);
    }
}

// The pending blow multiplies the hit (its Real too) and floats the multiplied amount; an owner
// whose abilities are locked still shows the number but deals the plain hit.
TEST_F(CriticalStrikeTest, APendingBlowMultipliesTheHitAndFloatsItsAmount) {
    struct Case {
        const char* what;
        std::uint32_t ownerFlags;
        Real dealt;
    };
    const Case cases[] = {{"a free owner", 0, 25}, {"a locked owner", 0x40000000u, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner->unitFlags |= c.ownerFlags;
        AbilityAOcr& strike = Strike(100, 2.5f);
        strike.OnAttackStart(target);
        ASSERT_TRUE(strike.MultipliedAttackPending());
        std::vector<SimulationEvent> notices;
        GetGame()->Events().AddDrain(Collect, &notices);
        DamageInfo hit = InitDamageInfo(10, 16, owner, 0, 0);
        hit.extraAmount = 2;
        EXPECT_TRUE(strike.ApplyAttackEffect(target, hit));
        EXPECT_FALSE(strike.MultipliedAttackPending());
        EXPECT_EQ(hit.amount, c.dealt);
        EXPECT_EQ(hit.extraAmount, c.dealt / 5);
        DamageInfo next = InitDamageInfo(10, 16, owner, 0, 0);
        EXPECT_FALSE(strike.ApplyAttackEffect(target, next)) << "one blow per success";
        EXPECT_EQ(next.amount, 10);
        GetGame()->Events().DrainAll();
        GetGame()->Events().RemoveDrain(Collect, &notices);
        const auto shown = [&](const SimulationEvent& e) {
            const auto* const text = std::get_if<CriticalHitTextShown>(&e);
            return text != nullptr && text->unit == owner->Handle() && text->amount == 25;
        };
        EXPECT_EQ(std::count_if(notices.begin(), notices.end(), shown), 1);
        owner->unitFlags &= ~c.ownerFlags;
        RemoveAbility(*owner, &strike);
    }
}

// A blow the target's abilities turn aside (an evasion that always works) is dealt plain and
// holds nothing; the success is spent all the same.
TEST_F(CriticalStrikeTest, ABlowTheTargetTurnsAsideIsDealtPlainAndHoldsNothing) {
    struct Case {
        const char* what;
        bool evades;
        Real dealt;
        bool held;
    };
    const Case cases[] = {{"a plain target", false, 25, true}, {"an evading target", true, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAEev* evasion = nullptr;
        if (c.evades) {
            evasion = static_cast<AbilityAEev*>(CreateAgent(AbilityAEev::kTypeCode));
            for (std::int32_t i = 0; i < 3; ++i) evasion->dataA[i].SetValue(1.0f);
            evasion->AttachAbilityToOwner(*target);
            AddAbility(*target, *evasion);
        }
        AbilityAOcr& strike = Strike(100, 2.5f);
        for (std::int32_t i = 0; i < 3; ++i) strike.duration[i].SetValue(2.0f);
        strike.OnAttackStart(target);
        ASSERT_TRUE(strike.MultipliedAttackPending());
        DamageInfo hit = InitDamageInfo(10, 16, owner, 0, 0);
        strike.ApplyAttackEffect(target, hit);
        EXPECT_FALSE(strike.MultipliedAttackPending());
        EXPECT_EQ(hit.amount, c.dealt);
        EXPECT_EQ(FindAbility(*target, BuffBPSE::kTypeCode) != nullptr, c.held);
        RemoveAllAbilities(*target);
        RemoveAbility(*owner, &strike);
    }
}

}  // namespace
}  // namespace tessera
