// The sacrifice on units of a small world: when a full caster is refused, which targets it takes,
// and what the caster gains from the life the target had.

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

struct SacrificeTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
    }
    Unit* Walker(const Vector2 at, const std::int32_t owner, const Real life, const Real maximum) {
        Unit* const unit = PlacedUnit(at, owner);
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, maximum));
        return unit;
    }
    AbilityAUdr& Caster(Unit*& unit, const Real mana, const Real life, const Real manaGain,
                        const Real lifeGain) {
        unit = Walker({1000, 1000}, 0, life, 500);
        EXPECT_TRUE(unit->mana.Create(unit, mana, 0.0f, 0.0f, 300.0f));
        auto* const spell = Make<AbilityAUdr>(AbilityAUdr::kTypeCode);
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->dataA[i].SetValue(manaGain);
            spell->dataB[i].SetValue(lifeGain);
            spell->castRange[i].SetValue(600);
        }
        spell->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *spell);
        return *spell;
    }
};

// Each gain that is on refuses a caster already full of it; with both on, only one full of both.
TEST_F(SacrificeTest, AFullCasterIsRefusedByWhatItWouldGain) {
    const struct {
        const char* what;
        Real manaGain;
        Real lifeGain;
        Real mana;
        Real life;
        std::int32_t status;
    } cases[] = {
        {"both gains, both full", 1, 1, 300, 500, AbilityAUdr::kStatusBothFull},
        {"both gains, life full only", 1, 1, 100, 500, 0},
        {"both gains, mana full only", 1, 1, 300, 200, 0},
        {"mana only, mana full", 1, 0, 300, 200, AbilityAUdr::kStatusManaFull},
        {"mana only, life full", 1, 0, 100, 500, 0},
        {"life only, life full", 0, 1, 100, 500, AbilityAUdr::kStatusLifeFull},
        {"life only, mana full", 0, 1, 300, 200, 0},
        {"no gain", 0, 0, 300, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* caster = nullptr;
        AbilityAUdr& spell = Caster(caster, c.mana, c.life, c.manaGain, c.lifeGain);
        EXPECT_EQ(spell.AbilityCanCastNow(), c.status);
        caster->position.SetPosition({200, 200});
    }
}

// Only an undead unit may be spent, and none marked as an image; others answer before any other
// rule.
TEST_F(SacrificeTest, OnlyAnUndeadUnitIsTaken) {
    Unit* caster = nullptr;
    AbilityAUdr& spell = Caster(caster, 100, 100, 1, 1);
    Unit* const plain = Walker({1100, 1000}, 0, 100, 100);
    EXPECT_EQ(spell.CheckTargetOrderForm(AbilityAUdr::kOrderId, plain), AbilityAUdr::kStatusWrongTarget);
    EXPECT_EQ(spell.CheckTargetOrderForm(AbilityAUdr::kOrderId, nullptr), AbilityAUdr::kStatusWrongTarget);
    Unit* const undead = Walker({1100, 1000}, 0, 100, 100);
    undead->interfaceBits |= AbilityAUdr::kUndeadBit;
    EXPECT_EQ(spell.CheckUnitTarget(*undead), 0);
    undead->unitFlags |= kUnitFlagSecondRecord;
    EXPECT_EQ(spell.CheckUnitTarget(*undead), AbilityAUdr::kStatusNotSpendable);
}

}  // namespace
}  // namespace tessera
