// The timed transformation: through each one-second transition the owner keeps only the listed
// abilities; transformed it has its bonuses and cannot cast again; the buff's end takes back
// exactly what it gave and runs the second transition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/simulation_events.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/detection/ability_adet_detector.h"
#include "sim/abilities/classes/growth/scale_effect.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

// How often the interface was told to show a part of a unit again, as its drain hears it.
struct ShownParts {
    long selectedAbilities = 0;
    long panels = 0;
    static void Record(const SimulationEvent& event, void* context) {
        const auto* const due = std::get_if<UnitInterfaceRefreshDue>(&event);
        if (due == nullptr) return;
        auto& shown = *static_cast<ShownParts*>(context);
        if (due->part == UnitShownPart::kSelectedUnitAbility && due->mode == 1) ++shown.selectedAbilities;
        if (due->part == UnitShownPart::kUnitPanels) ++shown.panels;
    }
};

struct TimedTransformationTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        GetGame()->Events().AddDrain(&ShownParts::Record, &shown);
    }
    void TearDown() override {
        GetGame()->Events().RemoveDrain(&ShownParts::Record, &shown);
        AbilityWorldTest::TearDown();
    }
    // What the interface heard so far.
    const ShownParts& Shown() {
        GetGame()->Events().DrainAll();
        return shown;
    }
    ShownParts shown;
    template <typename T>
    T& Give(Unit& owner) {
        auto* const ability = static_cast<T*>(CreateAgent(T::kTypeCode));
        ability->AttachAbilityToOwner(owner);
        AddAbility(owner, *ability);
        return *ability;
    }
    AbilityAHav& Transformation(Unit& owner) {
        auto* const spell = static_cast<AbilityAHav*>(CreateAgent(AbilityAHav::kTypeCode));
        spell->AbilityLoadData(owner, AbilityDataRow(CodeFromString("AKtf")));
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->dataA[i].SetValue(5.0f);
            spell->dataB[i].SetValue(200.0f);
            spell->dataC[i].SetValue(12.0f);
            spell->duration[i].SetValue(10.0f);
        }
        AddAbility(owner, *spell);
        return *spell;
    }
};

TEST_F(TimedTransformationTest, DuringEitherTransitionOnlyTheListedAbilitiesStayUsable) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    ASSERT_TRUE(owner->life.Create(owner, 500, 0, 0, 500));
    const Real armorBefore = owner->armor.Value();
    AbilityAdet& kept = Give<AbilityAdet>(*owner);
    AbilityAinf& other = Give<AbilityAinf>(*owner);
    AbilityAHav& spell = Transformation(*owner);
    ASSERT_NE(spell.Scale(), nullptr);
    const Real normalScale = spell.Scale()->ScaleEffectGetValue();

    struct Phase {
        const char* what;
        Real after;
        bool transition;
        bool otherUsable;
        bool spellUsable;
        bool transformed;
        // Each change of form ends as a cast that the owner's abilities hear of, and so does the buff's end.
        long castNotices;
        // The selected owner's card is shown again as each transition ends; its panels as the
        // buff comes and goes.
        long cardNotices;
        long panelNotices;
    };
    const Phase growing[] = {
        {"the first transition", 0.0f, true, false, false, true, 0, 0, 1},
        {"transformed", 1.1f, false, true, false, true, 1, 1, 1},
    };
    const Phase shrinking[] = {
        {"the second transition", 0.0f, true, false, false, false, 2, 1, 2},
        {"the normal form", 1.1f, false, true, true, false, 3, 2, 2},
    };
    ASSERT_NE(testing::GiveTestAbility(*owner, "listener"), nullptr);
    testing::AbilityLog().clear();
    const std::string notice =
        "cast began listener " + std::to_string(AbilityAHav::kCastOrderId - kFirstOrderId);
    const auto check = [&](const Phase& phase) {
        SCOPED_TRACE(phase.what);
        Seconds(phase.after);
        EXPECT_EQ(spell.InTransition(), phase.transition);
        EXPECT_LE(kept.disableCount, 0) << "the detector is kept usable";
        EXPECT_EQ(other.disableCount <= 0, phase.otherUsable);
        EXPECT_EQ(spell.disableCount <= 0, phase.spellUsable);
        EXPECT_EQ(FindAbility(*owner, BuffBHav::kTypeCode) != nullptr, phase.transformed);
        EXPECT_EQ(std::count(testing::AbilityLog().begin(), testing::AbilityLog().end(), notice),
                  phase.castNotices);
        EXPECT_EQ(Shown().selectedAbilities, phase.cardNotices);
        EXPECT_EQ(Shown().panels, phase.panelNotices);
    };

    spell.SpellEffect();
    // The transformed look is on while the buff lasts.
    EXPECT_TRUE(HasUnitAnimTag(*owner, BuffBHav::kTransformedAnimTag));
    for (const Phase& phase : growing) check(phase);
    EXPECT_EQ(owner->armor.Value(), armorBefore + 5);
    EXPECT_EQ(owner->life.GetMaximum(), 700);
    EXPECT_NEAR(spell.Scale()->ScaleEffectGetValue(), normalScale + AbilityAHav::kGrowth, 0.001f);

    // A level changed meanwhile: the end takes back what was given.
    for (std::int32_t i = 0; i < 3; ++i) spell.dataA[i].SetValue(50.0f);
    RemoveAbility(*owner, FindAbility(*owner, BuffBHav::kTypeCode));
    EXPECT_FALSE(HasUnitAnimTag(*owner, BuffBHav::kTransformedAnimTag));
    for (const Phase& phase : shrinking) check(phase);
    EXPECT_EQ(owner->armor.Value(), armorBefore);
    EXPECT_EQ(owner->life.GetMaximum(), 500);
    EXPECT_NEAR(spell.Scale()->ScaleEffectGetValue(), normalScale, 0.001f);
}

// The owner leaving play ends a running transition at once.
TEST_F(TimedTransformationTest, LeavingPlayEndsTheTransitionAtOnce) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    ASSERT_TRUE(owner->life.Create(owner, 500, 0, 0, 500));
    AbilityAinf& other = Give<AbilityAinf>(*owner);
    AbilityAHav& spell = Transformation(*owner);
    spell.SpellEffect();
    ASSERT_TRUE(spell.InTransition());
    platform::objects::Event left{};
    left.code = kEventUnitLeavesPlay;
    spell.DeliverEvent(left);
    EXPECT_FALSE(spell.InTransition());
    EXPECT_LE(other.disableCount, 0);
}

// While transformed the owner refuses every spell other units aim at it, the dispels among them,
// and nothing else; once the buff is gone it takes them again.
TEST_F(TimedTransformationTest, ATransformedUnitRefusesTheSpellsOfOthersUntilItsBuffEnds) {
    Unit* const owner = PlacedUnit({512, 512}, 0);
    ASSERT_TRUE(owner->life.Create(owner, 500, 0, 0, 500));
    AbilityAHav& spell = Transformation(*owner);
    struct Case {
        const char* incoming;
        std::uint32_t offer;
        std::int32_t transformed;
    };
    const Case cases[] = {
        {"AHtb", 0xD007F, kStatusSpellBlocked}, {"Adis", 0xD007F, kStatusSpellBlocked}, {"AHtb", 0xD00CE, 0}};
    const auto offerAll = [&](const std::int32_t expected) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.incoming);
            Agent* const incoming = CreateAgent(CodeFromString(c.incoming));
            ASSERT_NE(incoming, nullptr);
            EXPECT_EQ(DispatchToAbilities(*owner, c.offer, incoming),
                      expected < 0 ? c.transformed : expected);
            RemoveAgent(incoming);
        }
    };
    offerAll(0);
    spell.SpellEffect();
    ASSERT_NE(FindAbility(*owner, BuffBHav::kTypeCode), nullptr);
    offerAll(-1);
    RemoveAbility(*owner, FindAbility(*owner, BuffBHav::kTypeCode));
    offerAll(0);
}

}  // namespace
}  // namespace tessera
