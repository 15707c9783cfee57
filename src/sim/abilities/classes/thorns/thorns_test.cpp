// Thorns answer an attack or a spell attack on their unit with their value, and nothing else.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/thorns/ability_aspi_thorns.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

// Builds pairs of units with known life and thorns, and measures an answer as the life the
// attacker loses.
struct ThornsTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    // The unit starts with 500 life, far above the 20 of a hit or the largest answer here, so no
    // measured hit kills.
    Unit* Healthy(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        unit->armorType = 1;
        EXPECT_TRUE(unit->life.Create(unit, 500, 0, 0, 500));
        return unit;
    }
    AbilityAspi* Thorns(Unit& unit, const Real value, const char* punished) {
        auto* const thorns = dynamic_cast<AbilityAspi*>(CreateAgent(AbilityAspi::kTypeCode));
        EXPECT_NE(thorns, nullptr);
        // A fatal gtest assertion needs a function returning void, so the helper returns null and
        // the tests assert on the result.
        if (thorns == nullptr) return nullptr;
        thorns->AttachAbilityToOwner(unit);
        AddAbility(unit, *thorns);
        // The flags and the value are written after the attach, so they stand whatever the attach
        // left in them.
        thorns->targetFlags = ParseFlagWords(punished);
        thorns->thornsValue.SetValue(value);
        return thorns;
    }
    // What the attacker lost for hitting the unit with 20 of the kind.
    static Real Returned(Unit& unit, Unit& attacker, const std::uint32_t kind, const std::uint32_t flags) {
        // The difference is taken around a single hit, so life lost in earlier hits does not
        // count.
        const Real before = attacker.GetLife();
        DamageInfo hit = InitDamageInfo(20, kind, &attacker, flags, 0);
        GetUnitServices().DamageUnit(unit, hit);
        return before - attacker.GetLife();
    }
};

TEST_F(ThornsTest, OnlyAnAttackOrASpellAttackIsAnsweredAndOnlyFromTheKindsOfAttackersPunished) {
    struct Case {
        const char* what;
        Real value;
        const char* punished;
        std::int32_t attackerOwner;
        std::uint32_t kind;
        std::uint32_t flags;
        Real returned;
    };
    // The rows go through the tests in HandleDamage: the kind, flag bit 0, the target kinds, then
    // the size of the value. An attacker owner of 0 is the unit's own player, which is why
    // "enemies" turns it away.
    const Case cases[] = {
        {"an attack", 7, "ground,enemies", 1, 16, 0, 7},
        {"a spell attack", 7, "ground,enemies", 1, 0x400000, 0, 7},
        {"a negative value returns its size", -7, "ground,enemies", 1, 16, 0, 7},
        {"a spell", 7, "ground,enemies", 1, 0x20, 0, 0},
        {"returned thorns are not answered", 7, "ground,enemies", 1, 0x200000, 0, 0},
        {"a hit with flag bit 0", 7, "ground,enemies", 1, 16, 1, 0},
        {"an attacker of a kind not punished", 7, "air,enemies", 1, 16, 0, 0},
        {"an ally when only enemies are punished", 7, "ground,enemies", 0, 16, 0, 0},
        {"a value of 0", 0, "ground,enemies", 1, 16, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes a fresh pair, so neither lost life nor thorns carry over from the case
        // before.
        Unit* const unit = Healthy({300, 300}, 0);
        Unit* const attacker = Healthy({360, 300}, c.attackerOwner);
        ASSERT_NE(Thorns(*unit, c.value, c.punished), nullptr);
        EXPECT_FLOAT_EQ(Returned(*unit, *attacker, c.kind, c.flags), c.returned);
    }
}

// Two units with thorns hitting each other: the answer is of a kind thorns ignore, so it stops.
TEST_F(ThornsTest, TwoThornyUnitsAnswerEachOtherOnceAndTheValueGrowsWithUpgrades) {
    Unit* const unit = Healthy({300, 300}, 0);
    Unit* const attacker = Healthy({360, 300}, 1);
    AbilityAspi* const thorns = Thorns(*unit, 5, "ground,enemies");
    // The attacker's 9 differs from the unit's 5, so the two answers can be told apart. Were the
    // returned damage answered in turn, the unit would stand at 500 - 20 - 9 = 471 and not 480.
    ASSERT_NE(Thorns(*attacker, 9, "ground,enemies"), nullptr);
    ASSERT_NE(thorns, nullptr);
    EXPECT_FLOAT_EQ(Returned(*unit, *attacker, 16, 0), 5);
    EXPECT_FLOAT_EQ(unit->GetLife(), 480) << "the unit took the hit and no thorns back";
    // The upgrade adds to the value, 5 + 3 = 8, and the next hit returns the new sum.
    thorns->AddThornsValue(3);
    EXPECT_FLOAT_EQ(Returned(*unit, *attacker, 16, 0), 8);
}

}  // namespace
}  // namespace tessera
