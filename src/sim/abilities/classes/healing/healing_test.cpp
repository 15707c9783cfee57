// The heals on a small world: the heal over time's ticks and end, the marker that keeps a second
// healer off, the autocast's choice between two wounded units, and the refusals.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/agent_link.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/healing/ability_ahea_heal.h"
#include "sim/abilities/classes/healing/ability_arej_heal_over_time.h"
#include "sim/abilities/classes/healing/buff_bhea_heal_marker.h"
#include "sim/abilities/classes/healing/buff_brej_heal_over_time.h"
#include "sim/abilities/classes/healing/heal_target.h"
#include "sim/abilities/classes/healing/item_heals.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct HealingTest : testing::AbilityWorldTest {
    Unit* Wounded(const Vector2 at, const Real life, const Real most = 1000) {
        Unit* const unit = PlacedUnit(at, 0);
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, life, 0, 0, most));
        return unit;
    }
    template <typename T>
    static T& Give(Unit& unit) {
        auto* const ability = static_cast<T*>(CreateAgent(T::kTypeCode));
        for (std::int32_t i = 0; i < 3; ++i) {
            ability->dataA[i].SetValue(100);
            ability->dataB[i].SetValue(300);
            ability->duration[i].SetValue(10);
        }
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return *ability;
    }
    template <typename T>
    static T* Carried(const Unit& unit) {
        return dynamic_cast<T*>(FindAbility(unit, T::kTypeCode, false, false, true, true));
    }
};

// 100 over 10 s: 10 a second for ten ticks, the buff gone 0.01 s after the tenth; a second cast
// only renews the time.
TEST_F(HealingTest, ARejuvenationHealsTenASecondForTenTicksAndEndsJustAfterTheLast) {
    Unit* const druid = Wounded({400, 400}, 1000);
    Unit* const unit = Wounded({500, 400}, 500);
    auto& rejuvenation = Give<AbilityArej>(*druid);
    rejuvenation.RejuvenateUnit(*unit);
    BuffBrej* const buff = Carried<BuffBrej>(*unit);
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->healRate.Value(), 10.0f);
    AdvanceFirstClock(0.95f);
    EXPECT_FLOAT_EQ(unit->GetLife(), 500.0f);
    for (int tick = 1; tick <= 10; ++tick) {
        AdvanceFirstClock(tick == 1 ? 0.1f : 1.0f);
        EXPECT_NEAR(unit->GetLife(), 500.0f + 10.0f * static_cast<Real>(tick), 0.01f) << "tick " << tick;
    }
    // 10.05 s after the cast: the tenth tick was at 10, the end at 10.01.
    EXPECT_EQ(Carried<BuffBrej>(*unit), nullptr);
    EXPECT_NEAR(unit->GetLife(), 600.0f, 0.01f);

    rejuvenation.RejuvenateUnit(*unit);
    AdvanceFirstClock(5.0f);
    rejuvenation.dataA[0].SetValue(1000);
    rejuvenation.RejuvenateUnit(*unit);
    EXPECT_NEAR(Carried<BuffBrej>(*unit)->expiryTimer.GetRemaining(), 10.0f, 0.02f);
    EXPECT_FLOAT_EQ(Carried<BuffBrej>(*unit)->healRate.Value(), 10.0f) << "the renewal keeps the first rate";
}

// The first healer's marker keeps a second one off (157) until it runs out; the first may heal
// again at once, and a marker whose healer is gone keeps everyone off.
TEST_F(HealingTest, ASecondHealerIsRefusedUntilTheFirstHealersMarkerRunsOut) {
    Unit* const first = Wounded({400, 400}, 1000);
    Unit* const second = Wounded({400, 500}, 1000);
    Unit* const unit = Wounded({500, 400}, 200);
    auto& firstHeal = Give<AbilityAhea>(*first);
    auto& secondHeal = Give<AbilityAhea>(*second);
    firstHeal.castBackswing.SetValue(0.5f);
    EXPECT_EQ(secondHeal.CheckUnitTarget(*unit), 0);
    firstHeal.HealUnit(*unit);
    EXPECT_FLOAT_EQ(unit->GetLife(), 300.0f);
    EXPECT_EQ(secondHeal.CheckUnitTarget(*unit), AbilityAhea::kStatusOtherHealer);
    EXPECT_EQ(firstHeal.CheckUnitTarget(*unit), 0);
    EXPECT_FALSE(secondHeal.IsAutocastTargetAcceptable(*unit));
    AdvanceFirstClock(1.4f);
    EXPECT_EQ(secondHeal.CheckUnitTarget(*unit), AbilityAhea::kStatusOtherHealer) << "0.5 + 1 s";
    AdvanceFirstClock(0.2f);
    EXPECT_EQ(Carried<BuffBhea>(*unit), nullptr);
    EXPECT_EQ(secondHeal.CheckUnitTarget(*unit), 0);

    firstHeal.HealUnit(*unit);
    SetToLiveAgent(Carried<BuffBhea>(*unit)->source, nullptr);
    EXPECT_EQ(firstHeal.CheckUnitTarget(*unit), AbilityAhea::kStatusOtherHealer);
}

TEST_F(HealingTest, TheHealsRefuseUnitsWithNothingToHealOrFlaggedAgainstThem) {
    struct Case {
        const char* what;
        Real life;
        std::uint32_t flags;
        std::int32_t heal;
        std::int32_t rejuvenation;
    };
    const Case cases[] = {
        {"whole", 1000, 0, kStatusNothingToHeal, kStatusNothingToHeal},
        {"less than one missing", 999.5f, 0, kStatusNothingToHeal, 0},
        {"flagged", 200, kUnitFlagRefusesHeals, kStatusHealRefused, kStatusHealRefused},
        {"wounded", 200, 0, 0, 0},
    };
    Unit* const healer = Wounded({400, 400}, 1000);
    auto& heal = Give<AbilityAhea>(*healer);
    auto& rejuvenation = Give<AbilityArej>(*healer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = Wounded({500, 400}, c.life);
        unit->unitFlags |= c.flags;
        EXPECT_EQ(heal.CheckUnitTarget(*unit), c.heal);
        EXPECT_EQ(rejuvenation.CheckUnitTarget(*unit), c.rejuvenation);
    }
}

// Within the limit the weaker by life fraction wins, B on a tie; one within beats one beyond;
// beyond it the nearer.
TEST_F(HealingTest, TheAutocastChoosesTheWeakerWithinItsLimitAndTheNearerBeyondIt) {
    Unit* const healer = Wounded({400, 400}, 1000);
    auto& heal = Give<AbilityAhea>(*healer);
    Unit* const a = Wounded({500, 400}, 500);
    Unit* const b = Wounded({500, 500}, 250, 500);
    Unit* const weak = Wounded({500, 600}, 100);
    EXPECT_EQ(heal.ChooseAutocastTarget(*a, 4, *b, 9, 10), b) << "equal fractions";
    EXPECT_EQ(heal.ChooseAutocastTarget(*weak, 9, *a, 4, 10), weak);
    EXPECT_EQ(heal.ChooseAutocastTarget(*a, 20, *weak, 30, 10), a) << "both beyond: the nearer";
    EXPECT_EQ(heal.ChooseAutocastTarget(*weak, 20, *a, 9, 10), a) << "only one within";
}

TEST_F(HealingTest, TheItemHealRefusesAWholeCarrierAndHealsAWoundedOne) {
    Unit* const hero = Wounded({400, 400}, 1000);
    auto& salve = Give<AbilityAIhe>(*hero);
    salve.healAmount.SetValue(150);
    EXPECT_EQ(salve.AbilityCanCastNow(), AbilityAIhe::kStatusLifeFull);
    hero->life.SetValue(600);
    EXPECT_NE(salve.AbilityCanCastNow(), AbilityAIhe::kStatusLifeFull);
    salve.SpellEffect();
    EXPECT_FLOAT_EQ(hero->GetLife(), 750.0f);
}

}  // namespace
}  // namespace tessera
