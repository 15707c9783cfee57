// The draining areas on a small world: overlapping areas hurt a unit once an interval with the
// strongest amount kept on its marker, the toggle's drain and its end, and the passive's buff.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/abilities/classes/drain_areas/ability_anpi_passive_area.h"
#include "sim/abilities/classes/drain_areas/buff_beim_draining_area.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

struct DrainingAreaTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        hitFlags = ParseFlagWords("ground,enemies");
    }
    Unit* Soldier(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, Real(1000), Real(0), Real(0), Real(1000)));
        EXPECT_TRUE(unit->mana.Create(unit, Real(50), Real(0), Real(0), Real(100)));
        return unit;
    }
    BuffBEim* Area(Unit& carrier, const Real amount) {
        auto* const buff = static_cast<BuffBEim*>(CreateAgent(BuffBEim::kTypeCode));
        buff->BEimAttach(carrier, kRealZero, 2, 200, amount, hitFlags, carrier.OwnerPlayerIndex(), 0xD00D1,
                         nullptr);
        AddAbilityAndNotify(carrier, *buff);
        return buff;
    }
    // The toggle on a soldier: 5 a tick every second within 200, draining 10 mana a second.
    AbilityAEim* Toggle(Unit& owner) {
        auto* const toggle = static_cast<AbilityAEim*>(CreateAgent(AbilityAEim::kTypeCode));
        toggle->AttachAbilityToOwner(owner);
        toggle->dataA[0].SetValue(5);
        toggle->dataB[0].SetValue(10);
        toggle->duration[0].SetValue(1);
        toggle->area[0].SetValue(200);
        toggle->targetFlags = hitFlags;
        AddAbility(owner, *toggle);
        return toggle;
    }
    static const BuffBEia* Marker(const Unit& unit) {
        return dynamic_cast<const BuffBEia*>(FindAbility(unit, BuffBEim::kMarkerCode));
    }
    std::uint32_t hitFlags = 0;
};

// Two enemy carriers whose ticks fall half a second apart: the unit between them is hurt by the
// first tick alone; a stronger second tick raises the marker's amount, a weaker or equal one
// leaves it.
TEST_F(DrainingAreaTest, OverlappingAreasHurtOnceAndTheStrongerOnlyRaisesTheMarker) {
    struct Case {
        const char* what;
        Real first;
        Real second;
        Real life;
        Real marker;
    };
    const Case cases[] = {
        {"weaker first", 10, 20, 990, 20},
        {"equal", 10, 10, 990, 10},
        {"stronger first", 20, 10, 980, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const left = Soldier({500, 500}, 1);
        Unit* const right = Soldier({600, 500}, 1);
        Unit* const between = Soldier({550, 500}, 0);
        Area(*left, c.first);
        Seconds(0.5f);
        Area(*right, c.second);
        Seconds(2.1f);  // each has ticked once
        EXPECT_EQ(between->GetLife(), c.life);
        ASSERT_NE(Marker(*between), nullptr);
        EXPECT_EQ(Marker(*between)->areaValue.Value(), c.marker);
        for (Unit* const unit : {left, right, between}) RemoveAllAbilities(*unit);
    }
}

// The toggle switched on drains 10 mana a second (none with the no-energy-cost setting) while its
// area hurts the enemy beside its owner. Once the mana is gone, by the drain or by anything else,
// the buff ends and the toggle is off: its share of the mana rate was taken back once.
TEST_F(DrainingAreaTest, TheBuffEndsWhenTheManaRunsOutAndSwitchesTheToggleOffOnce) {
    struct Case {
        const char* what;
        bool freeMana;
        Real manaAfterTwoSeconds;
    };
    const Case cases[] = {{"drained", false, 29.5f}, {"no energy cost", true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGameSetting(kSettingNoEnergyCost, c.freeMana);
        Unit* const owner = Soldier({500, 500}, 0);
        Unit* const foe = Soldier({560, 500}, 1);
        AbilityAEim* const toggle = Toggle(*owner);
        toggle->SpellEffect();
        ASSERT_TRUE(toggle->SwitchedOn());
        ASSERT_NE(FindAbility(*owner, BuffBEim::kTypeCode), nullptr);
        Seconds(2.05f);
        EXPECT_NEAR(owner->mana.GetValue(), c.manaAfterTwoSeconds, 0.6f) << "about two seconds of 10";
        EXPECT_EQ(foe->GetLife(), 990.0f) << "two ticks of 5";
        EXPECT_EQ(owner->GetLife(), 1000.0f);

        if (c.freeMana) owner->mana.SetValue(Real(0.05f));
        Seconds(c.freeMana ? 0.1f : 3.5f);
        EXPECT_EQ(FindAbility(*owner, BuffBEim::kTypeCode), nullptr);
        EXPECT_FALSE(toggle->SwitchedOn());
        EXPECT_EQ(owner->mana.GetRate(), 0.0f);
        const Real lifeAtEnd = foe->GetLife();
        Seconds(2.0f);
        EXPECT_EQ(foe->GetLife(), lifeAtEnd) << "no more ticks";

        // Switched on again, the next buff drains as the first did, and switching off takes it.
        owner->mana.SetValue(Real(50));
        toggle->SpellEffect();
        ASSERT_TRUE(toggle->SwitchedOn());
        toggle->SwitchOff();
        EXPECT_EQ(FindAbility(*owner, BuffBEim::kTypeCode), nullptr);
        EXPECT_EQ(owner->mana.GetRate(), 0.0f);
        for (Unit* const unit : {owner, foe}) RemoveAllAbilities(*unit);
    }
}

// The passive keeps its buff, without a drain, while it is enabled; the item variant its own.
TEST_F(DrainingAreaTest, ThePassiveKeepsItsBuffWhileEnabled) {
    struct Case {
        TypeCode ability;
        TypeCode buff;
    };
    const Case cases[] = {{AbilityANpi::kTypeCode, BuffBNpi::kTypeCode},
                          {AbilityAIcf::kTypeCode, BuffBIcf::kTypeCode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ability);
        Unit* const owner = Soldier({500, 500}, 0);
        Unit* const foe = Soldier({560, 500}, 1);
        auto* const passive = static_cast<AbilityANpi*>(CreateAgent(c.ability));
        passive->dataA[0].SetValue(4);
        passive->duration[0].SetValue(1);
        passive->area[0].SetValue(200);
        passive->targetFlags = hitFlags;
        passive->AttachAbilityToOwner(*owner);
        AddAbility(*owner, *passive);
        passive->OnEnabled();
        passive->OnEnabled();
        Seconds(1.05f);
        EXPECT_EQ(foe->GetLife(), 996.0f) << "one buff, one tick";
        EXPECT_EQ(owner->mana.GetRate(), 0.0f);
        ASSERT_NE(FindAbility(*owner, c.buff), nullptr);
        passive->OnDisabled();
        EXPECT_EQ(FindAbility(*owner, c.buff), nullptr);
        for (Unit* const unit : {owner, foe}) RemoveAllAbilities(*unit);
    }
}

}  // namespace
}  // namespace tessera
