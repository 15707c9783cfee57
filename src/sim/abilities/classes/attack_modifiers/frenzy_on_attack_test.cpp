// The frenzy that an attack may set off: the growing chance of the attack multipliers on stream 3,
// no roll while its speed buff runs, and a fresh start at one increment once the buff has ended.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game_random.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/attack_modifiers/ability_absk_frenzy_on_attack.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

struct FrenzyTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        SeedGameRandom(5);
        owner = PlacedUnit({512, 512}, 0);
        target = PlacedUnit({600, 512}, 1);
        for (Unit* const unit : {owner, target}) unit->typeRecord = CodeFromString("kfot");
    }
    // The ability as loading leaves it: the chance as its increment, 4 seconds of +0.5 attack rate.
    AbilityAbsk& Frenzy(const Real chance) {
        auto* const frenzy = static_cast<AbilityAbsk*>(CreateAgent(AbilityAbsk::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) {
            frenzy->dataA[i].SetValue(0.5f);
            frenzy->dataB[i].SetValue(ChanceToIncrement(chance));
            frenzy->duration[i].SetValue(4);
        }
        frenzy->attemptCount = 1;
        frenzy->targetFlags = ParseFlagWords("ground,enemies");
        frenzy->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *frenzy);
        return *frenzy;
    }
    Unit* owner = nullptr;
    Unit* target = nullptr;
};

// Attempt n succeeds when stream 3's draw is at most n x 0.0819; while the buff runs nothing is
// drawn and the count stays; the buff's end takes the tag off and the next attack rolls at 1.
TEST_F(FrenzyTest, ASuccessGivesTheBuffAndNoRollIsMadeUntilItEnds) {
    AbilityAbsk& frenzy = Frenzy(25);
    GameRandom shadow = *GetGameRandom();
    std::int32_t expected = 1;
    for (std::int32_t attack = 0; attack < 200 && FindAbility(*owner, BuffBbsk::kTypeCode) == nullptr;
         ++attack) {
        const bool success = shadow.RandomFloatInRange(AbilityAbsk::kRollStream) <= expected * 0.0819f;
        frenzy.OnAttackStart(target);
        expected = success ? 1 : expected + 1;
        ASSERT_EQ(frenzy.attemptCount, expected) << "attack " << attack;
    }
    ASSERT_NE(FindAbility(*owner, BuffBbsk::kTypeCode), nullptr);
    EXPECT_TRUE(HasUnitAnimTag(*owner, AbilityAbsk::kFrenzyAnimTag));
    const std::uint32_t drawn = GetGameRandom()->HashRandomState();
    for (std::int32_t attack = 0; attack < 5; ++attack) frenzy.OnAttackStart(target);
    EXPECT_EQ(GetGameRandom()->HashRandomState(), drawn) << "no roll while the buff runs";
    EXPECT_EQ(frenzy.attemptCount, 1);
    EXPECT_EQ(shadow.HashRandomState(), drawn) << "only stream 3 was drawn";
    Seconds(4.5f);
    EXPECT_EQ(FindAbility(*owner, BuffBbsk::kTypeCode), nullptr);
    EXPECT_FALSE(HasUnitAnimTag(*owner, AbilityAbsk::kFrenzyAnimTag));
    frenzy.OnAttackStart(target);
    EXPECT_NE(GetGameRandom()->HashRandomState(), drawn) << "it rolls again";
}

// At a nominal 100 % every attack that finds the buff not running gives it; no roll is made on an
// ally or while the ability is disabled.
TEST_F(FrenzyTest, EveryAttackGivesTheBuffAtFullChanceButNotOnAnAllyOrWhileDisabled) {
    struct Case {
        const char* what;
        std::int32_t targetOwner, disable;
        bool buffed;
    };
    const Case cases[] = {{"an enemy", 1, 0, true}, {"an ally", 0, 0, false}, {"disabled", 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAbsk& frenzy = Frenzy(100);
        frenzy.disableCount = c.disable;
        Unit* const foe = PlacedUnit({600, 600}, c.targetOwner);
        foe->typeRecord = CodeFromString("kfot");
        frenzy.OnAttackStart(foe);
        UnitOwnedAgent* const buff = FindAbility(*owner, BuffBbsk::kTypeCode);
        EXPECT_EQ(buff != nullptr, c.buffed);
        if (buff != nullptr) RemoveAbility(*owner, buff);
        EXPECT_EQ(frenzy.flags & AbilityAbsk::kFlagBuffRunning, 0u) << "cleared when the buff goes";
        frenzy.disableCount = 0;
        RemoveAbility(*owner, &frenzy);
    }
}

}  // namespace
}  // namespace tessera
