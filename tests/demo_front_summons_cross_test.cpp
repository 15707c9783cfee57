// The summons in front of their caster on the demo map: a ward stands 200 ahead of its caster,
// facing as he does, under its own class's timed life, and falls when it runs out; the rod's
// call makes both its types, timed and marked summoned, or for good without a life; the remains
// a dying unit leaves behind come only while the ability may act and the unit counts.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/classes/summons/ability_ahwe_ward_in_front.h"
#include "sim/abilities/classes/summons/ability_aifg_summon_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

void Seconds(const Real seconds) {
    for (int step = 0; step < static_cast<int>(seconds * 40 + 0.5f); ++step) StepSimulation(kSlice);
}

// The live units of the type.
std::vector<Unit*> LiveUnits(const char* type) {
    std::vector<Unit*> found;
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (static_cast<TypeCode>(unit->typeRecord) == Code(type) && !unit->IsDead()) found.push_back(unit);
    }
    return found;
}

void RemoveAll(const char* type) {
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (static_cast<TypeCode>(unit->typeRecord) == Code(type)) RemoveAgent(unit);
    }
}

class DemoFrontSummons : public testing::DemoMapGameTest {
  protected:
    DemoFrontSummons() : DemoMapGameTest(true) {}

    Unit* MakeUnit(const std::int32_t player, const char* type, const Real facing = 0) {
        Real x = midX_;
        Real y = midY_;
        Real turned = facing;
        return CreateUnit(player, Code(type), x, y, turned, 0, 0, 0);
    }
    template <typename Spell>
    Spell* SpellOf(Unit& unit) {
        return dynamic_cast<Spell*>(FindAbility(unit, Spell::kTypeCode));
    }
};

// Both wards stand 200 ahead of their caster whichever way he faces, each under its own timed
// life only, and fall when it runs out.
TEST_F(DemoFrontSummons, AWardStands200InFrontFacingAsItsCasterUnderItsOwnTimedLife) {
    struct Case {
        const char* caster;
        TypeCode spell;
        TypeCode life;
        TypeCode other;
        Real facing;
        Real lasts;
    };
    const Real quarter = 1.5707964f;
    const Case cases[] = {
        {"nbdl", AbilityAHwe::kTypeCode, BuffBHwe::kTypeCode, BuffBEst::kTypeCode, 0, 60},
        {"hgst", AbilityAEst::kTypeCode, BuffBEst::kTypeCode, BuffBHwe::kTypeCode, quarter, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caster);
        Unit* const caster = MakeUnit(0, c.caster, c.facing);
        ASSERT_NE(caster, nullptr);
        caster->facing = c.facing;
        auto* const spell = dynamic_cast<AbilityAHwe*>(FindAbility(*caster, c.spell));
        ASSERT_NE(spell, nullptr);
        spell->durationBonus.SetValue(1);
        spell->SpellEffect();
        const std::vector<Unit*> wards = LiveUnits("nswd");
        ASSERT_EQ(wards.size(), 1u);
        const Vector3 from = caster->GetPositionRef()->GetPosition();
        const Vector3 at = wards[0]->GetPositionRef()->GetPosition();
        EXPECT_NEAR(std::hypot(at.x - from.x, at.y - from.y), 200, 20);
        EXPECT_NEAR(std::atan2(at.y - from.y, at.x - from.x), c.facing, 0.1f);
        EXPECT_NEAR(wards[0]->facing, c.facing, 0.001f);
        EXPECT_NE(FindAbility(*wards[0], c.life), nullptr);
        EXPECT_EQ(FindAbility(*wards[0], c.other), nullptr);
        const ObjectHandle ward = wards[0]->Handle();
        Seconds(c.lasts + 0.5f);
        const std::vector<Unit*> still = LiveUnits("nswd");
        EXPECT_TRUE(still.size() == 1 && still[0]->Handle() == ward) << "the extra second still runs";
        Seconds(1);
        EXPECT_TRUE(LiveUnits("nswd").empty());
        RemoveAll("nswd");
        RemoveAgent(caster);
        Seconds(0.1f);
    }
}

// The rod's call makes a skeleton and an archer, each timed, marked summoned and with flag 0x2000;
// without a life they stay, without "BFig" and the summoned mark.
TEST_F(DemoFrontSummons, TheRodsCallMakesBothTypesTimedOrForGood) {
    for (const Real life : {45.0f, 0.0f}) {
        SCOPED_TRACE(life);
        Unit* const hero = MakeUnit(0, "Kpal");
        ASSERT_NE(hero, nullptr);
        CreateAbilityById(*hero, Code("Airo"));
        auto* const call = SpellOf<AbilityAIfs>(*hero);
        ASSERT_NE(call, nullptr);
        call->duration[call->level].SetValue(life);
        call->SpellEffect();
        for (const char* type : {"nske", "nska"}) {
            SCOPED_TRACE(type);
            const std::vector<Unit*> made = LiveUnits(type);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_NE(made[0]->unitFlags & 0x2000u, 0u);
            EXPECT_EQ(FindAbility(*made[0], BuffBFig::kTypeCode) != nullptr, life > 0);
            EXPECT_EQ((made[0]->extraFlags & BuffBFig::kExtraFlagSummoned) != 0, life > 0);
        }
        RemoveAll("nske");
        RemoveAll("nska");
        RemoveAgent(hero);
        Seconds(0.1f);
    }
}

// The bandit lord leaves two skeletons when he dies; none when his remains are disabled or he
// counts as none.
TEST_F(DemoFrontSummons, TheRemainsComeOnlyWhileTheAbilityMayActAndTheUnitCounts) {
    struct Case {
        const char* name;
        bool disabled;
        std::uint32_t unitFlags;
        std::size_t skeletons;
    };
    const Case cases[] = {
        {"plain", false, 0, 2}, {"disabled", true, 0, 0}, {"counts as none", false, kUnitFlagNoHero, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const lord = MakeUnit(12, "nbdl");
        ASSERT_NE(lord, nullptr);
        auto* const remains = SpellOf<AbilityAsod>(*lord);
        ASSERT_NE(remains, nullptr);
        if (c.disabled) remains->AbilityAddDisable(false, 1);
        lord->unitFlags |= c.unitFlags;
        KillUnit(*lord);
        EXPECT_EQ(LiveUnits("nske").size(), c.skeletons);
        for (Unit* const skeleton : LiveUnits("nske"))
            EXPECT_NE(FindAbility(*skeleton, BuffBFig::kTypeCode), nullptr);
        RemoveAll("nske");
        RemoveAll("nbdl");
        Seconds(0.1f);
    }
}

}  // namespace
}  // namespace tessera
