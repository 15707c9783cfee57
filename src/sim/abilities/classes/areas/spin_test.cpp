// The spin on units of a small world: how many ticks a spin has and what each deals, what the
// units around take, that the owner's other abilities come back as they were, that its own blows
// strike nothing while it spins, and that two spinners hit a unit once a tick between them.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/classes/areas/ability_aoww_spin.h"
#include "sim/abilities/classes/areas/area_world_fixture.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

struct SpinTest : testing::AreaWorldTest {
    // A spinner with 200 of 200 mana: the level's damage a second over the duration.
    AbilityAOww& Spinner(Unit*& unit, const Vector2 at, const Real damage, const Real seconds) {
        unit = Walker(at, 0);
        EXPECT_TRUE(unit->mana.Create(unit, 200.0f, 0.0f, 0.0f, 200.0f));
        auto* const spin = Make<AbilityAOww>(AbilityAOww::kTypeCode);
        for (std::int32_t i = 0; i < 3; ++i) {
            spin->dataA[i].SetValue(damage);
            spin->duration[i].SetValue(seconds);
        }
        spin->targetFlags = 0;
        spin->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *spin);
        spin->Recompute();
        return *spin;
    }
    static int MarksOn(const Unit& unit) {
        int marks = 0;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (agent.GetTypeCode() == BuffBOww::kTypeCode) ++marks;
            return true;
        });
        return marks;
    }
};

// The duration in ticks of a fifth of a second, at least one, each dealing its share.
TEST_F(SpinTest, ASpinTicksFiveTimesASecondAndAtLeastOnce) {
    const struct {
        Real seconds;
        std::int32_t ticks;
        Real perTick;
    } cases[] = {{2.0f, 10, 10.0f}, {0.1f, 1, 5.0f}, {0.0f, 1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Unit* owner = nullptr;
        AbilityAOww& spin = Spinner(owner, {1000, 1000}, 50, c.seconds);
        EXPECT_EQ(spin.spinTickCount, c.ticks);
        EXPECT_FLOAT_EQ(spin.spinTickDamage.Value(), c.perTick);
        EXPECT_EQ(spin.spinRadius.Value(), AbilityAOww::kReachMargin) << "an owner without an attack";
        owner->position.SetPosition({200, 200});
    }
}

// A spin of 2 seconds marks a foe beside it in each of its ten ticks, the last included, and
// passes over one beyond its reach; the owner's abilities have the disable counts they had
// before. (What the marks deal shows in the game's scenario.)
TEST_F(SpinTest, TheFoesAroundAreStruckEveryTickAndTheOwnersAbilitiesComeBackAsTheyWere) {
    Unit* owner = nullptr;
    AbilityAOww& spin = Spinner(owner, {1000, 1000}, 50, 2);
    Unit* const near = Walker({1060, 1000}, 1);
    Unit* const far = Walker({1300, 1000}, 1);
    const std::int32_t disabledBefore = spin.disableCount;
    spin.SpellEffect();
    ASSERT_TRUE(spin.IsSpinning());
    EXPECT_EQ(spin.disableCount, disabledBefore) << "the spin keeps its own use";
    EXPECT_TRUE(spin.ShieldStateQuery());
    int struck = 0;
    for (int step = 0; step < 50 && spin.IsSpinning(); ++step) {
        const std::int32_t left = spin.spinTicksLeft;
        Seconds(0.05f);
        if (spin.spinTicksLeft == left) continue;
        EXPECT_EQ(MarksOn(*near), 1) << "tick " << struck;
        EXPECT_EQ(MarksOn(*far), 0);
        ++struck;
    }
    EXPECT_EQ(struck, 10);
    EXPECT_FALSE(spin.IsSpinning());
    EXPECT_EQ(spin.disableCount, disabledBefore);
    EXPECT_EQ(spin.hideCount, 0);
    Seconds(0.5f);
    EXPECT_EQ(MarksOn(*near), 0) << "the last mark runs out";
}

// While it spins the owner's blows carry no damage; before and after they are untouched.
TEST_F(SpinTest, TheOwnersBlowsStrikeNothingWhileItSpins) {
    Unit* owner = nullptr;
    AbilityAOww& spin = Spinner(owner, {1000, 1000}, 50, 2);
    DamageInfo blow = InitDamageInfo(30, 16, owner, 0, 0);
    blow.extraAmount = 5;
    EXPECT_FALSE(spin.ApplyAttackEffect(nullptr, blow));
    EXPECT_EQ(blow.amount, 30);
    spin.SpellEffect();
    EXPECT_FALSE(spin.ApplyAttackEffect(nullptr, blow)) << "it never takes the attack";
    EXPECT_EQ(blow.amount, 0);
    EXPECT_EQ(blow.extraAmount, 0);
    EXPECT_NE(blow.flags & 0x10u, 0u);
    spin.SpinEnd();
    EXPECT_FALSE(spin.IsSpinning());
}

// A spell aimed at the owner is refused while it spins, and only then.
TEST_F(SpinTest, ASpellAimedAtTheOwnerIsRefusedWhileItSpins) {
    Unit* owner = nullptr;
    AbilityAOww& spin = Spinner(owner, {1000, 1000}, 50, 2);
    Agent* const bolt = CreateAgent(CodeFromString("AHtb"));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(spin.HandleOffer(0xD007F, bolt), 0);
    spin.SpellEffect();
    EXPECT_EQ(spin.HandleOffer(0xD007F, bolt), AbilityAOww::kStatusRefusedMagic);
    spin.SpinEnd();
    EXPECT_EQ(spin.HandleOffer(0xD007F, bolt), 0);
    RemoveAgent(bolt);
}

// Two spinners side by side: the foe between them carries one mark in each tick, the first
// spinner's, and the second passes it over.
TEST_F(SpinTest, AUnitBetweenTwoSpinnersIsStruckOnceATick) {
    Unit* first = nullptr;
    Unit* second = nullptr;
    AbilityAOww& one = Spinner(first, {1000, 1000}, 50, 2);
    AbilityAOww& two = Spinner(second, {1120, 1000}, 50, 2);
    Unit* const between = Walker({1060, 1000}, 1);
    one.SpellEffect();
    two.SpellEffect();
    bool marked = false;
    for (int step = 0; step < 45; ++step) {
        Seconds(0.05f);
        EXPECT_LE(MarksOn(*between), 1) << "step " << step;
        marked = marked || MarksOn(*between) == 1;
    }
    EXPECT_TRUE(marked);
    EXPECT_FALSE(one.IsSpinning());
    EXPECT_FALSE(two.IsSpinning());
}

}  // namespace
}  // namespace tessera
