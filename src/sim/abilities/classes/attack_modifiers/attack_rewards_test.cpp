// The passives and items that ride on their owner's hits, on a small world: the gold and lumber
// a hit earns and pays out, the life a hit steals, the slam's escalating chance,
// and the attack modifier base's use on a candidate (its test call spends nothing).

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "game/game_random.h"
#include "game/player.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"
#include "sim/abilities/classes/attack_modifiers/ability_aepa_poison_arrows.h"
#include "sim/abilities/classes/attack_modifiers/ability_aiva_life_steal.h"
#include "sim/abilities/classes/attack_modifiers/ability_asal_pillage.h"
#include "sim/abilities/classes/attack_modifiers/ability_awar_attack_slam.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/types/flag_words.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

struct AttackRewardsTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        SeedGameRandom(5);
    }
    // In play with the flag the game's walking units carry; a warrior of the demo data.
    static constexpr std::uint32_t kStrictOut = 0x80;
    Unit* Walker(const Vector2 at, const std::int32_t player, const Real life = 400) {
        Unit* const unit = PlacedUnit(at, player);
        unit->typeRecord = CodeFromString("kwar");
        unit->unitFlags |= Unit::kFlagInPlay | kStrictOut;
        EXPECT_TRUE(unit->life.Create(unit, life, 0, 0, life));
        return unit;
    }
    template <typename A>
    A& Give(Unit& owner, const char* targets = "ground,enemies") {
        auto* const ability = static_cast<A*>(CreateAgent(A::kTypeCode));
        ability->targetFlags = ParseFlagWords(targets);
        ability->AttachAbilityToOwner(owner);
        AddAbility(owner, *ability);
        return *ability;
    }
    DamageInfo Hit(Unit& from, const Real amount) { return InitDamageInfo(amount, 16, &from, 0, 0); }
};

// The Real sums of a hit's share and the payouts it allows.
TEST(PillageSharesTest, AHitAddsItsShareOfTheCostAndEachFullPayoutIsTaken) {
    struct Case {
        const char* what;
        Real startGold;
        Real startLumber;
        Real damage;
        Real share;
        Real maxLife;
        std::int32_t goldCost;
        std::int32_t lumberCost;
        std::int32_t size;
        std::int32_t goldPayouts;
        std::int32_t lumberPayouts;
        Real goldLeft;
        Real lumberLeft;
    };
    const Case cases[] = {
        {"100 of 400 at half the cost", 0, 0, 100, 0.5f, 400, 200, 40, 10, 2, 0, 5, 5},
        {"9.9995 counts as 10", 9.9995f, 0, 0, 0.5f, 400, 200, 40, 10, 1, 0, -0.0005f, 0},
        {"just short of the tolerance", 9.998f, 0, 0, 0.5f, 400, 200, 40, 10, 0, 0, 9.998f, 0},
        {"both pay", 8, 9, 100, 1, 100, 4, 1, 10, 1, 1, 2, 0},
        {"a payout of nothing pays nothing", 50, 50, 0, 1, 100, 0, 0, 0, 0, 0, 50, 50},
        {"a target without life shares nothing", 0, 0, 100, 1, 0, 200, 40, 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Real gold = c.startGold + PillageShare(c.damage, c.share, c.maxLife, c.goldCost);
        Real lumber = c.startLumber + PillageShare(c.damage, c.share, c.maxLife, c.lumberCost);
        EXPECT_EQ(TakePayouts(gold, c.size), c.goldPayouts);
        EXPECT_EQ(TakePayouts(lumber, c.size), c.lumberPayouts);
        EXPECT_NEAR(gold, c.goldLeft, 1e-4);
        EXPECT_NEAR(lumber, c.lumberLeft, 1e-4);
    }
}

// An amount no subtraction of the size changes any more is paid as far as a purse holds and then
// dropped, in bounded time.
TEST(PillageSharesTest, AVastAmountPaysAtMostAFullPurse) {
    Real amount = 1e30f;
    EXPECT_EQ(TakePayouts(amount, 10), kMaxGoldOrLumber / 10 / 10 + 1);
    EXPECT_EQ(amount, 0);
}

// The check marks one hit; the damage dealt takes the mark, so a second damage event without a
// new check counts nothing; a target of unit flag 0x2000000 yields nothing but takes the mark
// too; a locked owner never marks.
TEST_F(AttackRewardsTest, OnlyAHitTheCheckMarkedCountsAndOnlyOnce) {
    Unit* const owner = Walker({512, 512}, 0);
    ASSERT_GT(GetUnitTypeGoldCost(CodeFromString("kwar")), 0) << "the demo data prices the warrior";
    struct Case {
        const char* what;
        std::uint32_t ownerFlags;
        std::uint32_t targetFlags;
        bool counts;
    };
    const Case cases[] = {{"a plain hit", 0, 0, true},
                          {"a target that yields nothing", 0, AbilityAsal::kTargetFlagYieldsNothing, false},
                          {"a locked owner", AbilityAsal::kOwnerFlagLocked, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityAsal& pillage = Give<AbilityAsal>(*owner);
        for (std::int32_t i = 0; i < 3; ++i) {
            pillage.dataA[i].SetValue(0.5f);
            pillage.dataB[i].SetValue(1000);
        }
        Unit* const foe = Walker({600, 512}, 1);
        owner->unitFlags |= c.ownerFlags;
        foe->unitFlags |= c.targetFlags;
        DamageInfo hit = Hit(*owner, 100);
        pillage.ApplyAttackEffect(foe, hit);
        pillage.OnAttackDealt(foe, hit, 100);
        EXPECT_EQ(pillage.goldAmount.Value() > 0, c.counts);
        EXPECT_EQ(pillage.flags & AbilityAsal::kFlagCountHit, 0u) << "the mark is taken";
        const Real counted = pillage.goldAmount.Value();
        pillage.OnAttackDealt(foe, hit, 100);
        EXPECT_EQ(pillage.goldAmount.Value(), counted) << "no second count without a check";
        owner->unitFlags &= ~c.ownerFlags;
        RemoveAbility(*owner, &pillage);
    }
}

TEST_F(AttackRewardsTest, ThePayoutReachesTheOwnersPlayer) {
    Unit* const owner = Walker({512, 512}, 0);
    Unit* const foe = Walker({600, 512}, 1, 160);
    AbilityAsal& pillage = Give<AbilityAsal>(*owner);
    for (std::int32_t i = 0; i < 3; ++i) {
        pillage.dataA[i].SetValue(1);
        pillage.dataB[i].SetValue(5);
    }
    Player* const player = GetOwnerPlayer(*owner);
    ASSERT_NE(player, nullptr);
    const std::int32_t gold = player->Stat(kStatGold);
    // A hit of the whole life earns the whole cost, paid in fives.
    DamageInfo hit = Hit(*owner, 160);
    pillage.ApplyAttackEffect(foe, hit);
    pillage.OnAttackDealt(foe, hit, 160);
    const std::int32_t cost = GetUnitTypeGoldCost(CodeFromString("kwar"));
    EXPECT_EQ(player->Stat(kStatGold) - gold, (cost / 5) * 5 * 10) << "the purse keeps tenths";
}

TEST_F(AttackRewardsTest, TheLifeStealHealsTheAmountsShareOfTheDamageDealt) {
    struct Case {
        const char* what;
        Real share;
        Real damage;
        std::uint32_t ownerFlags;
        std::uint32_t targetFlags;
        bool checked;
        Real healed;
    };
    const Case cases[] = {
        {"0.15 of 100", 0.15f, 100, 0, 0, true, 15},
        {"no damage", 0.15f, 0, 0, 0, true, 0},
        {"no check before", 0.15f, 100, 0, 0, false, 0},
        {"a locked owner", 0.15f, 100, AbilityAIva::kFlagLocked, 0, true, 0},
        {"a locked target", 0.15f, 100, 0, AbilityAIva::kFlagLocked, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Walker({512, 512}, 0);
        Unit* const foe = Walker({600, 512}, 1);
        owner->SetLife(100);
        owner->unitFlags |= c.ownerFlags;
        foe->unitFlags |= c.targetFlags;
        AbilityAIva& steal = Give<AbilityAIva>(*owner);
        steal.bonusAmount.SetValue(c.share);
        DamageInfo hit = Hit(*owner, c.damage);
        if (c.checked) steal.ApplyAttackEffect(foe, hit);
        steal.OnAttackDealt(foe, hit, c.damage);
        EXPECT_FLOAT_EQ(owner->GetLife() - 100, c.healed);
        EXPECT_EQ(steal.flags & AbilityAIva::kFlagMarked, 0u);
    }
}

// With a nominal chance of 0 the step is 0 and no attack ever slams, whatever stream 3 draws;
// with 100 every attack does, and the count starts over each time.
TEST_F(AttackRewardsTest, TheSlamsChanceGrowsByItsStepAndNothingNeverSlams) {
    Unit* const owner = Walker({512, 512}, 0);
    struct Case {
        Real percent;
        std::int32_t slams;
        std::int32_t countAfter;
    };
    for (const Case& c : {Case{0, 0, 201}, Case{100, 200, 1}}) {
        SCOPED_TRACE(c.percent);
        AbilityAwar& slam = Give<AbilityAwar>(*owner);
        slam.chanceStep.SetValue(ChanceToIncrement(c.percent));
        slam.attacksSinceSlam = 1;
        std::int32_t slams = 0;
        for (std::int32_t attack = 0; attack < 200; ++attack) {
            slam.OnAttackStart();
            if (slam.SlamPending()) ++slams;
            slam.OnAttackCancel();
            EXPECT_FALSE(slam.SlamPending()) << "a cancelled attack drops the slam";
        }
        EXPECT_EQ(slams, c.slams);
        EXPECT_EQ(slam.attacksSinceSlam, c.countAfter);
        RemoveAbility(*owner, &slam);
    }
}

// The use on a candidate: a test call answers 1 and spends nothing even with automatic casting
// off; a real use needs it on, pays the cost (none under the no-cost setting) and starts the
// cooldown when there is one.
TEST_F(AttackRewardsTest, TheModifiersUseOnACandidateSpendsOnlyWhenItIsNoTest) {
    struct Case {
        const char* what;
        bool test;
        bool autocast;
        Real mana;
        Real cooldown;
        bool freeMana;
        std::int32_t answer;
        Real manaAfter;
        bool coolingDown;
    };
    const Case cases[] = {
        {"a test with autocast off", true, false, 100, 5, false, 1, 100, false},
        {"no test with autocast off", false, false, 100, 5, false, 0, 100, false},
        {"a use", false, true, 100, 5, false, 1, 75, true},
        {"mana exactly the cost", false, true, 25, 5, false, 1, 0, true},
        {"mana below the cost", false, true, 24, 5, false, 0, 24, false},
        {"a use that costs nothing", false, true, 100, 5, true, 1, 100, true},
        {"no cooldown", false, true, 100, 0, false, 1, 75, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const owner = Walker({512, 512}, 0);
        Unit* const foe = Walker({600, 512}, 1);
        ASSERT_TRUE(owner->mana.Create(owner, c.mana, 0, 0, 200));
        SetGameSetting(kSettingNoEnergyCost, c.freeMana);
        AbilityAHRa& modifier = Give<AbilityAHRa>(*owner, "air,ground,enemies");
        for (std::int32_t i = 0; i < 3; ++i) {
            modifier.cost[i] = 25;
            modifier.cooldown[i].SetValue(c.cooldown);
            modifier.castRange[i].SetValue(600);
        }
        if (c.autocast) modifier.flags |= kAbilityFlagAutocast;
        EXPECT_EQ(modifier.TryAutoCastOn(foe, c.test), c.answer);
        EXPECT_FLOAT_EQ(owner->mana.GetValue(), c.manaAfter);
        EXPECT_EQ((modifier.flags & AbilityAAsp::kFlagCoolingDown) != 0, c.coolingDown);
        SetGameSetting(kSettingNoEnergyCost, false);
    }
}

// The modifier's use found by its scan is one attack on the unit, waiting behind what the owner
// does; a second scan adds no second such attack, and neither pays: the shots do.
TEST_F(AttackRewardsTest, TheModifiersScanOrdersOneAttackOnTheUnitBehindTheOwnersOrder) {
    Unit* const owner = Walker({512, 512}, 0);
    owner->typeRecord = CodeFromString("kbna");
    Unit* const foe = Walker({600, 512}, 1);
    ASSERT_TRUE(owner->mana.Create(owner, 100, 0, 0, 200));
    testing::TestAbility* const busy = testing::GiveTestAbility(*owner, "busy");
    ASSERT_NE(busy, nullptr);
    busy->answer = 0;
    busy->targetAnswer = 0;
    busy->taskCode = 0xD016B;
    busy->waits = true;
    QueueUnitOrder(*owner, CreateOrder(kFirstOrderId + 1, 0), true, true);
    ASSERT_EQ(testing::QueuedOrderIds(*owner), std::vector<std::uint32_t>{1});

    AbilityAEpa& arrows = Give<AbilityAEpa>(*owner, "air,ground,enemies");
    for (std::int32_t i = 0; i < 3; ++i) {
        arrows.cost[i] = 4;
        arrows.castRange[i].SetValue(600);
    }
    arrows.flags |= kAbilityFlagAutocast;
    arrows.UpdateReadyState();
    ASSERT_TRUE(arrows.ReadyReported());
    const std::vector<std::uint32_t> queued{1, AttackAbility::kOrderAttackOnce - kFirstOrderId};
    for (std::int32_t scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        arrows.RunAutocastScan();
        EXPECT_EQ(testing::QueuedOrderIds(*owner), queued);
        EXPECT_FLOAT_EQ(owner->mana.GetValue(), 100);
    }
    const auto* const attack =
        dynamic_cast<const TargetOrder*>(ResolveOrder(ResolveOrder(owner->currentOrder)->next));
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(ResolveHandle(attack->target.Handle()), foe);
    ClearUnitOrders(*owner);
}

}  // namespace
}  // namespace tessera
