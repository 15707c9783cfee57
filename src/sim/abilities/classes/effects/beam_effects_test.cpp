// The beams abilities strike with, on a small world: the mana-burning beam's burn and its timers
// through a save, the beam bolt's strike and its one beam at a time, and the spell that launches
// the burning beam.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/classes/abilities/ability_aemb_mana_burning_beam.h"
#include "sim/abilities/classes/abilities/ability_alit_beam_bolt.h"
#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"
#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/types/flag_words.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// Every hit the units take, as it was dealt.
struct RecordedHits : UnitServices {
    Real DamageUnit(Unit& unit, DamageInfo& damage) override {
        // The hit is copied before the base deals it, because the base gets the same damage by
        // reference and could change it. The call is then passed on, so units still take the
        // damage and the caller gets the real result.
        hits.push_back({&unit, damage});
        return UnitServices::DamageUnit(unit, damage);
    }
    struct Hit {
        Unit* unit;
        DamageInfo info;
    };
    std::vector<Hit> hits;
};

struct BeamTest : testing::AbilityWorldTest {
    void SetUp() override {
        // The base builds the world first, since PlacedUnit needs it. The recorder is a member of
        // the fixture, so TearDown has to take it back before the fixture is gone.
        AbilityWorldTest::SetUp();
        UnitServicesPort::Install(recorded);
        caster = PlacedUnit({300, 300}, 0);
        ASSERT_TRUE(caster->life.Create(caster, 500.0f, 0.0f, 0.0f, 500.0f));
    }
    void TearDown() override {
        UnitServicesPort::TakeBack();
        AbilityWorldTest::TearDown();
    }
    // The target stands 200 from the caster with a full 500 life. Passing 0 for both mana values
    // makes a unit without a mana pool.
    Unit* Target(const std::int32_t owner, const Real mana, const Real maxMana) {
        Unit* const unit = PlacedUnit({500, 300}, owner);
        EXPECT_TRUE(unit->life.Create(unit, 500.0f, 0.0f, 0.0f, 500.0f));
        EXPECT_TRUE(unit->mana.Create(unit, mana, 0.0f, 0.0f, maxMana));
        return unit;
    }
    template <typename T>
    static T* Made() {
        return dynamic_cast<T*>(CreateAgent(T::kTypeCode));
    }
    // Tests keep a beam's handle and ask here whether it still resolves, since a pointer to a beam
    // that has ended must not be used.
    static bool Live(const ObjectHandle handle) { return ResolveHandle(handle) != nullptr; }

    RecordedHits recorded;
    Unit* caster = nullptr;
};

// The burn is the smaller of the beam's amount and the target's mana: 60 of 100 leaves 40, while
// 30 against 60 burns 30 and leaves 0. The same figure is dealt as damage. When it is 0, for lack
// of mana or of amount, the hit still comes but carries kEmptyBurnFlag.
TEST_F(BeamTest, TheBurnTakesWhatManaThereIsAndDealsAsMuchWithTheEmptyMarkForNothing) {
    struct Case {
        const char* what;
        Real mana, maxMana, amount;
        Real manaAfter, dealt;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {"more mana than the amount", 100, 100, 60, 40, 60, 0},
        {"less mana than the amount", 30, 100, 60, 0, 30, 0},
        {"no mana pool", 0, 0, 60, 0, 0, TimedObjectMEmb::kEmptyBurnFlag},
        {"a beam of amount 0", 100, 100, 0, 100, 0, TimedObjectMEmb::kEmptyBurnFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.hits.clear();
        Unit* const target = Target(1, c.mana, c.maxMana);
        auto* const beam = Made<TimedObjectMEmb>();
        ASSERT_NE(beam, nullptr);
        const ObjectHandle handle = beam->Handle();
        beam->MEmbStart({.source = caster, .target = target}, c.amount, 0.25f, 1.0f);
        // The beam has a delay of 0.25 s and a life of 1 s. The checks fall at 0.2 s, before the
        // burn, at 0.3 s, just after it, and at 1.1 s, when the beam has ended.
        Seconds(0.2f);
        EXPECT_TRUE(recorded.hits.empty()) << "nothing burns before the delay";
        Seconds(0.1f);
        ASSERT_EQ(recorded.hits.size(), 1u) << "a burn of nothing still hits";
        const DamageInfo& hit = recorded.hits[0].info;
        EXPECT_EQ(recorded.hits[0].unit, target);
        EXPECT_FLOAT_EQ(hit.amount, c.dealt);
        EXPECT_EQ(hit.kind, TimedObjectMEmb::kBurnDamageKind);
        EXPECT_EQ(hit.flags, c.flags);
        EXPECT_EQ(hit.source, caster);
        EXPECT_FLOAT_EQ(target->mana.GetValue(), c.manaAfter);
        EXPECT_TRUE(Live(handle)) << "drawn on until its time is up";
        Seconds(0.8f);
        EXPECT_FALSE(Live(handle));
        EXPECT_EQ(recorded.hits.size(), 1u) << "it burns once";
    }
}

// Both beams keep their timers in a saved game: one loaded while it is drawn burns and ends on time,
// where before a load left it idle for ever.
TEST_F(BeamTest, ABeamSavedWhileItIsDrawnKeepsItsTimers) {
    Unit* const target = Target(1, 100, 100);
    auto* const burning = Made<TimedObjectMEmb>();
    auto* const line = Made<TimedChainObject>();
    ASSERT_TRUE(burning != nullptr && line != nullptr);
    burning->MEmbStart({.source = caster, .target = target}, 10.0f, 0.25f, 1.0f);
    line->MlitStart({.source = caster, .target = target}, 1.0f);
    // Letting 0.1 s pass leaves 0.15 and 0.9 s on the burning beam's timers and 0.9 s on the
    // line's. A load that started them afresh at 0.25 and 1 s would miss the tolerance of 0.001
    // below.
    Seconds(0.1f);

    // The copies are never started, so a timer found scheduled on them can only have come from the
    // loaded state.
    auto* const burningCopy = Made<TimedObjectMEmb>();
    auto* const lineCopy = Made<TimedChainObject>();
    ASSERT_TRUE(burningCopy != nullptr && lineCopy != nullptr);
    MemoryStream burningState;
    MemoryStream lineState;
    burning->SaveState(burningState);
    line->SaveState(lineState);
    MemoryStream burningReader(burningState.Data(), burningState.Length());
    MemoryStream lineReader(lineState.Data(), lineState.Length());
    burningCopy->LoadState(burningReader);
    lineCopy->LoadState(lineReader);
    ASSERT_FALSE(burningReader.Failed() || lineReader.Failed());

    ASSERT_TRUE(burningCopy->timerA.IsScheduled() && burningCopy->timerB.IsScheduled());
    ASSERT_TRUE(lineCopy->timer.IsScheduled());
    EXPECT_NEAR(burningCopy->timerA.GetRemaining(), burning->timerA.GetRemaining(), 0.001f);
    EXPECT_NEAR(burningCopy->timerB.GetRemaining(), burning->timerB.GetRemaining(), 0.001f);
    EXPECT_NEAR(lineCopy->timer.GetRemaining(), line->timer.GetRemaining(), 0.001f);
    burningCopy->MEmbEnd();
    lineCopy->MlitEnd();
}

struct BeamBoltTest : BeamTest {
    void SetUp() override {
        BeamTest::SetUp();
        bolt = Made<AbilityAlit>();
        ASSERT_NE(bolt, nullptr);
        bolt->AttachAbilityToOwner(*caster);
        AddAbility(*caster, *bolt);
        bolt->targetFlags = ParseFlagWords("ground,enemies");
        // The bolt deals 40 damage and its beam is drawn for one second; the tests below rely on
        // both numbers.
        bolt->dataA[0].SetValue(40.0f);
        bolt->beamValue.SetValue(1.0f);
    }
    AbilityAlit* bolt = nullptr;
};

// No time passes between the strike and the first check, so the damage is dealt within AlitStrike
// and does not wait for the beam to end. The second strike ends the first beam itself, well before
// its second is up.
TEST_F(BeamBoltTest, TheBoltStrikesAsItsBeamStartsAndASecondCastEndsTheFirstBeam) {
    Unit* const first = Target(1, 0, 0);
    Unit* const second = Target(1, 0, 0);
    ASSERT_TRUE(bolt->AlitStrike(*first));
    ASSERT_NE(bolt->CurrentBeam(), nullptr);
    const ObjectHandle firstBeam = bolt->CurrentBeam()->Handle();
    ASSERT_EQ(recorded.hits.size(), 1u);
    EXPECT_EQ(recorded.hits[0].unit, first);
    EXPECT_FLOAT_EQ(recorded.hits[0].info.amount, 40.0f);

    ASSERT_TRUE(bolt->AlitStrike(*second));
    EXPECT_FALSE(Live(firstBeam)) << "one beam at a time";
    ASSERT_NE(bolt->CurrentBeam(), nullptr);
    const ObjectHandle secondBeam = bolt->CurrentBeam()->Handle();
    EXPECT_EQ(recorded.hits.back().unit, second);
    Seconds(1.1f);
    EXPECT_FALSE(Live(secondBeam)) << "a beam ends after the bolt's time";
    EXPECT_EQ(bolt->CurrentBeam(), nullptr);
}

// The fixture's units have no type data, so no target class takes them.
TEST_F(BeamBoltTest, ATargetTheClassesRefuseIsNotStruckAndARemovedBoltEndsItsBeam) {
    // AlitCast asks the target classes first and does nothing when they refuse. AlitStrike skips
    // that question, which is why it succeeds on the very same unit and can supply the beam for
    // the second half of the test.
    Unit* const enemy = Target(1, 0, 0);
    EXPECT_FALSE(bolt->AlitCast(*enemy));
    EXPECT_TRUE(recorded.hits.empty());
    EXPECT_EQ(bolt->CurrentBeam(), nullptr);

    ASSERT_TRUE(bolt->AlitStrike(*enemy));
    ASSERT_NE(bolt->CurrentBeam(), nullptr);
    const ObjectHandle beam = bolt->CurrentBeam()->Handle();
    // No time has passed since the strike, so the beam would have its whole second left. It ends
    // because its ability is removed.
    RemoveAbility(*caster, bolt);
    EXPECT_FALSE(Live(beam));
}

// The spell passes its own values on to the beam: 25 mana to burn and one second to last. At 0.5 s
// the target is down from 100 to 75 mana and the beam is still held; at 1.1 s it has ended and
// CurrentBolt answers nullptr instead of a stale pointer.
TEST_F(BeamTest, TheBurningSpellKeepsItsBeamForTheBeamsTime) {
    auto* const spell = Made<AbilityAEmb>();
    ASSERT_NE(spell, nullptr);
    spell->AttachAbilityToOwner(*caster);
    spell->dataA[0].SetValue(25.0f);
    spell->duration[0].SetValue(1.0f);
    Unit* const target = Target(1, 100, 100);
    spell->AEmbLaunchBolt(*target);
    TimedObjectMEmb* const beam = spell->CurrentBolt();
    ASSERT_NE(beam, nullptr);
    const ObjectHandle handle = beam->Handle();
    EXPECT_FLOAT_EQ(beam->manaAmount.Value(), 25.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(target->mana.GetValue(), 75.0f);
    EXPECT_EQ(spell->CurrentBolt(), beam);
    Seconds(0.6f);
    EXPECT_EQ(spell->CurrentBolt(), nullptr);
    EXPECT_FALSE(Live(handle));
    // The spell was attached to the caster but not put in its ability list with AddAbility, so the
    // test removes the agent itself.
    RemoveAgent(spell);
}

}  // namespace
}  // namespace tessera
