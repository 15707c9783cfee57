// The passives and buffs that keep things off a unit, on a small world: invulnerability held by
// several holders, the spells the spell-blockers refuse and let through, the refusals and the
// bill of the replenishing spell, and the fade that an attack breaks only once it has completed.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_ambt_mana_transfer.h"
#include "sim/abilities/classes/passives/ability_amim_spell_immunity.h"
#include "sim/abilities/classes/passives/ability_avul_invulnerable.h"
#include "sim/abilities/classes/passives/buff_bams_spell_shield.h"
#include "sim/abilities/classes/passives/buff_binv_fading_invisibility.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"

namespace tessera {
namespace {

struct PassiveClassTest : testing::AbilityWorldTest {
    template <typename T>
    T* Added(Unit& unit, const char* code) {
        // The class is chosen by the code and then checked by the cast, so a code bound to another
        // class gives null and fails with the code in the message.
        auto* const ability = dynamic_cast<T*>(CreateAgent(CodeFromString(code)));
        EXPECT_NE(ability, nullptr) << code;
        if (ability == nullptr) return nullptr;
        ability->AttachAbilityToOwner(unit);
        AddAbility(unit, *ability);
        return ability;
    }
    static bool Invulnerable(const Unit& unit) { return (unit.Flags() & kAgentFlagInvulnerable) != 0; }
};

TEST_F(PassiveClassTest, TwoInvulnerabilitiesKeepTheFlagUntilBothAreGone) {
    Unit* const unit = PlacedUnit({300, 300}, 0);
    AbilityAvul* const first = Added<AbilityAvul>(*unit, "Avul");
    AbilityAvul* const second = Added<AbilityAvul>(*unit, "Avul");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_TRUE(Invulnerable(*unit));
    // Taking away one holder must not clear the flag the other still needs, so an ability that
    // simply cleared it on removal would fail here.
    RemoveAbility(*unit, first);
    EXPECT_TRUE(Invulnerable(*unit)) << "the second still holds it";
    RemoveAbility(*unit, second);
    EXPECT_FALSE(Invulnerable(*unit));
    EXPECT_EQ(unit->Flags() & kAgentFlagOutOfWorld, 0u) << "an invulnerable unit stays in the world";
}

// Which incoming abilities each blocker refuses (50) and lets through (0).
TEST_F(PassiveClassTest, SpellBlockersRefuseSpellsAndLetTheDispelsThroughAsTheirOwnerAllows) {
    // The status, the unit flags and the disabling are put on the unit and its passive; passive
    // and buff are the answers expected from the two blockers.
    struct Case {
        const char* what;
        const char* incoming;
        std::uint32_t status;
        std::uint32_t unitFlags;
        bool disabled;
        std::int32_t passive, buff;
    };
    // The passive refuses dispels as it does other spells until its owner is bound or an image,
    // while the buff lets them through in each row. Being bound opens the way for dispels only:
    // "AHtb" still gets 50. An aura gets 0 from both.
    const Case cases[] = {
        {"a spell", "AHtb", 0, 0, false, 50, 50},
        {"an aura is no spell", "AHab", 0, 0, false, 0, 0},
        {"a dispel", "Adis", 0, 0, false, 50, 0},
        {"a dispel below the dispel", "Adtn", 0, 0, false, 50, 0},
        {"an item dispel", "AIdi", 0, 0, false, 50, 0},
        {"a banishing", "Aprg", 0, 0, false, 50, 0},
        {"the mana-draining dispel", "Aadm", 0, 0, false, 50, 0},
        {"a dispel on a bound owner", "Adis", AbilityAmim::kStatusBound, 0, false, 0, 0},
        {"a dispel on an image", "Aprg", 0, AbilityAmim::kUnitFlagImage, false, 0, 0},
        {"a spell on a bound owner", "AHtb", AbilityAmim::kStatusBound, 0, false, 50, 50},
        {"a disabled passive", "AHtb", 0, 0, true, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const unit = PlacedUnit({300, 300}, 0);
        // The status word is replaced whole, but the unit flags are added to those the placed unit
        // already has. Both are set before the passive is attached.
        unit->statusWord = c.status;
        unit->unitFlags |= c.unitFlags;
        AbilityAmim* const passive = Added<AbilityAmim>(*unit, "Amim");
        ASSERT_NE(passive, nullptr);
        if (c.disabled) passive->AbilityAddDisable(false, 1);
        // The buff is never attached to the unit, so the row's status, flags and disabling can
        // reach the passive alone. That is why a disabled passive answers 0 beside a buff that
        // still answers 50.
        auto* const buff = dynamic_cast<BuffBams*>(CreateAgent(BuffBams::kTypeCode));
        ASSERT_NE(buff, nullptr);
        auto* const incoming = CreateAgent(CodeFromString(c.incoming));
        ASSERT_NE(incoming, nullptr);
        EXPECT_EQ(passive->HandleOffer(0xD007F, incoming), c.passive);
        EXPECT_EQ(buff->HandleOffer(0xD007F, incoming), c.buff);
        // Neither the incoming ability nor the buff was added to a unit, so the test removes them
        // itself before the next row creates new ones.
        RemoveAgent(incoming);
        RemoveAgent(buff);
    }
}

TEST_F(PassiveClassTest, SpellBlockersOnATargetRefuseTheSpellAimedAtIt) {
    Unit* const target = PlacedUnit({300, 300}, 1);
    Added<AbilityAmim>(*target, "Amim");
    auto* const spell = CreateAgent(CodeFromString("AHtb"));
    ASSERT_NE(spell, nullptr);
    // Here the offer walks the target's ability list instead of going to the blocker directly, so
    // the refusal must come back out of the walk as its result.
    EXPECT_EQ(DispatchToAbilities(*target, 0xD007F, spell), kStatusSpellBlocked);
    // The same agent is offered under another code and must get 0: the code decides whether the
    // data is looked at as a spell.
    EXPECT_EQ(DispatchToAbilities(*target, 0xD00CE, spell), 0) << "an attack's record offer is no spell";
    RemoveAgent(spell);
}

struct ReplenishTest : PassiveClassTest {
    void SetUp() override {
        // The base set-up runs first, since placing the caster needs the world it builds.
        PassiveClassTest::SetUp();
        caster = PlacedUnit({300, 300}, 0);
        ASSERT_TRUE(caster->mana.Create(caster, 100.0f, 0.0f, 0.0f, 100.0f));
        transfer = dynamic_cast<AbilityAmbt*>(CreateAgent(AbilityAmbt::kTypeCode));
        ASSERT_NE(transfer, nullptr);
        transfer->AttachAbilityToOwner(*caster);
        // The first value is the price of a point of mana, 1, and the second the price of a point
        // of life, 2; the expected bills below rest on them.
        transfer->dataA[0].SetValue(1.0f);
        transfer->dataB[0].SetValue(2.0f);
    }
    // The maximum life is fixed at 100, so the life passed in also says how much is missing. A
    // maximum mana of 0 makes a unit without a mana pool.
    Unit* Patient(Real life, Real mana, Real maxMana) {
        Unit* const unit = PlacedUnit({320, 300}, 0);
        EXPECT_TRUE(unit->life.Create(unit, life, 0.0f, 0.0f, 100.0f));
        EXPECT_TRUE(unit->mana.Create(unit, mana, 0.0f, 0.0f, maxMana));
        return unit;
    }
    Unit* caster = nullptr;
    AbilityAmbt* transfer = nullptr;
};

TEST_F(ReplenishTest, TargetsWithNothingMissingOrThatCannotBeServedAreRefused) {
    struct Case {
        const char* what;
        Real casterMana;
        Real life, mana, maxMana;
        std::uint32_t unitFlags;
        std::int32_t status;
    };
    // The refusal 25 takes full life and a full pool that really exists: with a maximum of 0 the
    // same full life gives 0. The last two rows miss both life and mana, so their refusals come
    // from the caster's 0.5 mana, less than one point of either costs, and from the image flag.
    const Case cases[] = {
        {"full life and full mana", 100, 100, 50, 50, 0, 25},
        {"full life and no mana pool", 100, 100, 0, 0, 0, 0},
        {"missing life", 100, 60, 50, 50, 0, 0},
        {"missing mana", 100, 100, 10, 50, 0, 0},
        {"a caster without mana", 0.5f, 60, 10, 50, 0, 167},
        {"an image", 100, 60, 10, 50, AbilityAmbt::kUnitFlagImage, 147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The caster is shared by the rows, so its mana is set anew for each and the row with 0.5
        // cannot affect the next.
        caster->mana.SetValue(c.casterMana);
        Unit* const target = Patient(c.life, c.mana, c.maxMana);
        target->unitFlags |= c.unitFlags;
        EXPECT_EQ(transfer->CheckUnitTarget(*target), c.status);
    }
}

// 60 mana buys 60 points of mana (at 1) or 30 of life (at 2): each is bought as far as the mana
// goes on its own, and the larger bill is paid.
TEST_F(ReplenishTest, EachPoolIsLimitedByWhatTheManaBuysAndTheLargerBillIsPaid) {
    caster->mana.SetValue(60.0f);
    // The target misses 80 of each pool. Mana gets 60 for a bill of 60 and life gets 30 for a bill
    // of 60, so the larger bill is 60 and the caster ends at 0.
    Unit* const target = Patient(20.0f, 0.0f, 80.0f);
    transfer->AmbtReplenish(*target);
    EXPECT_FLOAT_EQ(target->mana.GetValue(), 60.0f);
    EXPECT_FLOAT_EQ(target->GetLife(), 50.0f);
    EXPECT_FLOAT_EQ(caster->mana.GetValue(), 0.0f);

    caster->mana.SetValue(100.0f);
    // Now 10 is missing from each pool and the caster can afford both, so what is missing sets the
    // limit. The sum of the bills would leave 70 and the mana bill alone 90; 80 shows that only
    // the larger one is paid.
    Unit* const other = Patient(90.0f, 70.0f, 80.0f);
    transfer->AmbtReplenish(*other);
    EXPECT_FLOAT_EQ(other->mana.GetValue(), 80.0f);
    EXPECT_FLOAT_EQ(other->GetLife(), 100.0f);
    EXPECT_FLOAT_EQ(caster->mana.GetValue(), 80.0f) << "life 10 at 2 costs 20, more than mana 10 at 1";
}

TEST_F(PassiveClassTest, AFadeBreaksOnTheCarriersAttackOnlyOnceItHasCompleted) {
    Unit* const carrier = PlacedUnit({300, 300}, 0);
    auto* const fade = dynamic_cast<BuffBinv*>(CreateAgent(BuffBinv::kTypeCode));
    ASSERT_NE(fade, nullptr);
    // The fade takes 1 second and the buff would last 60, so nothing but the break can remove it
    // during this test.
    fade->BinvAttach(*carrier, 60.0f, 1.0f);
    AddAbility(*carrier, *fade);

    // The notice is called directly in place of a real swing. It comes before any time has passed,
    // so the fade is certainly still running.
    fade->OnUnitNotification(nullptr);
    EXPECT_EQ(FindAbility(*carrier, BuffBinv::kTypeCode), fade) << "an attack while fading changes nothing";
    EXPECT_NE(fade->flags & BuffBinv::kFlagFading, 0u);

    // Past the fade time the two flags trade places: the unit's faded flag is set and the buff's
    // fading flag is cleared, and from then on an attack breaks the buff.
    Seconds(1.5f);
    EXPECT_NE(carrier->unitFlags & Unit::kFlagFaded, 0u);
    EXPECT_EQ(fade->flags & BuffBinv::kFlagFading, 0u);
    fade->OnUnitNotification(nullptr);
    // The break removes the buff from the unit, so it is looked up by code and the old pointer is
    // not used again.
    EXPECT_EQ(FindAbility(*carrier, BuffBinv::kTypeCode), nullptr);
    EXPECT_EQ(carrier->unitFlags & Unit::kFlagFaded, 0u) << "the carrier shows again";
}

}  // namespace
}  // namespace tessera
