// The class-wide visits of the in-game commands: the build rate taken up again by the job
// abilities, the drain buffs following the no-energy-cost setting and the spells' cooldowns
// ended soon. Each reaches its class and the classes below it, and no other.
#include <gtest/gtest.h>

#include <string>

#include "base/game_constants.h"
#include "base/game_constants_test_support.h"
#include "game/game.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/base/buff_bmdr.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// A running game and the two build-rate constants (1, and 16 with the fast-build setting).
struct ClassVisitTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(constants.Open("tessera-visits"));
        ASSERT_NO_FATAL_FAILURE(
            constants.LoadWithFirstFile("[Orders]\nFlagScaledBase=1\nFlagScaledFactor=16\n"));
        ASSERT_NE(StartGame(), nullptr);
        owner = Make<Unit>(kUnitCode);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        EndGame();
        constants.Close();
        ClassRegistryTest::TearDown();
    }
    // A job ability of the class, owned by the unit, with 100 to do at rate 1.
    AbilityABbs* RunningJob(const char* code) {
        auto* const job = Make<AbilityABbs>(CodeFromString(code));
        if (job == nullptr) return nullptr;
        job->SetOwner(owner);
        EXPECT_TRUE(job->progressLeft.Create(job, 100.0f, 0.0f, 0.0f, 1000.0f));
        job->progressTotal.SetValue(100.0f);
        job->StartProgress(1.0f);
        return job;
    }

    testing::GameConstantFiles constants;
    Unit* owner = nullptr;
    testing::FakeAbilityServices services;
};

TEST_F(ClassVisitTest, BuildVisitRetimesEveryRunningJobOfTheFamily) {
    AbilityABbs* const base = RunningJob("ABbs");
    AbilityABbs* const building = RunningJob("ABld");
    AbilityABbs* const training = RunningJob("ATrn");  // two classes below
    ASSERT_TRUE(base && building && training);
    AdvanceFirstClock(1.0f);
    SetGameSetting(kSettingFastBuild, true);
    VisitBuildAbilities();
    AdvanceFirstClock(1.0f);
    for (AbilityABbs* const job : {base, building, training}) {
        SCOPED_TRACE(job->GetClassName());
        EXPECT_EQ(job->progressRate.Value(), 16.0f);
        EXPECT_NEAR(job->progressLeft.GetValue(), 83.0f, 0.01f);
    }
    // Back to the normal rate; a job without work left only takes the rate.
    SetGameSetting(kSettingFastBuild, false);
    base->progressLeft.SetValue(0.0f);
    VisitBuildAbilities();
    AdvanceFirstClock(1.0f);
    EXPECT_NEAR(building->progressLeft.GetValue(), 82.0f, 0.01f);
    EXPECT_EQ(base->progressRate.Value(), 1.0f);
    EXPECT_EQ(base->progressLeft.GetValue(), 0.0f);
}

TEST_F(ClassVisitTest, StoppedJobKeepsItsAmountAndAboutZeroRateRunsNothing) {
    AbilityABbs* const job = RunningJob("ABld");
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(job->listenerRef && job->thresholdRef);
    job->StopProgress();
    EXPECT_FALSE(job->listenerRef || job->thresholdRef);
    AdvanceFirstClock(2.0f);
    EXPECT_EQ(job->progressLeft.GetValue(), 100.0f) << "a stopped job keeps what is left";
    job->StartProgress(0.0000001f);
    EXPECT_FALSE(job->thresholdRef) << "a rate of about 0 runs nothing";
    EXPECT_EQ(job->progressRate.Value(), 0.0000001f);
}

TEST_F(ClassVisitTest, CooldownVisitShortensTheSpellsBelowTheBaseOnly) {
    auto* const base = Make<AbilityAAsp>(AbilityAAsp::kTypeCode);
    auto* const targeted = Make<AbilityAAsp>(CodeFromString("AAsm"));
    auto* const concrete = Make<AbilityAAsp>(CodeFromString("AHds"));
    auto* const idle = Make<AbilityAAsp>(CodeFromString("Abou"));
    ASSERT_TRUE(base && targeted && concrete && idle);
    for (AbilityAAsp* const spell : {base, targeted, concrete}) spell->AbilityStartCooldown(30.0f);
    // A job ability's timer with the cooldown's event is not a spell's cooldown.
    AbilityABbs* const job = RunningJob("ABld");
    job->abilityTimer.Start(30.0f, AbilityAAsp::kEventCooldownEnd, job, false, false);

    VisitAAspAbilities();
    AdvanceFirstClock(0.05f);
    for (AbilityAAsp* const spell : {base, targeted, concrete}) {
        SCOPED_TRACE(spell->GetClassName());
        EXPECT_EQ(spell->flags & AbilityAAsp::kFlagCoolingDown, 0u);
    }
    EXPECT_FALSE(idle->cooldownTimer.IsScheduled());
    EXPECT_NEAR(job->abilityTimer.GetRemaining(), 29.95f, 0.01f);
}

TEST_F(ClassVisitTest, DrainVisitFollowsTheNoEnergyCostSetting) {
    ASSERT_TRUE(owner->mana.Create(owner, 50.0f, 0.0f, 0.0f, 100.0f));
    auto* const drain = Make<BuffBMDR>(BuffBMDR::kTypeCode);
    ASSERT_NE(drain, nullptr);
    drain->SetOwner(owner);
    drain->DrainBuffAttach(*owner, 2.0f);
    // Another buff of the family's parent is not a drain.
    auto* const other = Make<Buff>(CodeFromString("BSPD"));
    ASSERT_NE(other, nullptr);

    SetGameSetting(kSettingNoEnergyCost, true);
    VisitBMDRBuffs();
    EXPECT_FALSE(drain->drainRef);
    AdvanceFirstClock(5.0f);
    EXPECT_NEAR(owner->mana.GetValue(), 50.0f, 0.01f);

    SetGameSetting(kSettingNoEnergyCost, false);
    VisitBMDRBuffs();
    VisitBMDRBuffs();  // a running drain is not put on twice
    AdvanceFirstClock(5.0f);
    EXPECT_NEAR(owner->mana.GetValue(), 40.0f, 0.01f);
}

}  // namespace
}  // namespace tessera
