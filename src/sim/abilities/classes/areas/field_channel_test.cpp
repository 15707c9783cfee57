// The channelled fields on units of a small world: what a unit inside carries while fields
// overlap, how the channel's end takes the field (its run-out, a stun, a new order, the caster's
// death), and the falling strikes' draws and hits.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/random_stream.h"

#include "game/game_random.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/areas/ability_aetq_field_channel.h"
#include "sim/abilities/classes/areas/ability_aoeq_earthquake.h"
#include "sim/abilities/classes/areas/ability_audd_decaying_ground.h"
#include "sim/abilities/classes/areas/area_world_fixture.h"
#include "sim/abilities/classes/areas/effect_xetq_field.h"
#include "sim/abilities/classes/areas/field_unit_abilities.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr Real kArea = 300;

// How many steps lead from the first state of a stream to the second (-1: none within 16).
int StepsBetween(RandomStream from, const RandomStream& to) {
    for (int steps = 0; steps <= 16; ++steps) {
        if (from.Value() == to.Value() && from.Offsets() == to.Offsets()) return steps;
        from.Next();
    }
    return -1;
}

struct FieldChannelTest : testing::AreaWorldTest {
    // A unit with 200 of 200 mana and the channelled spell of the class: 100 over 10 seconds
    // (or a strike of 20 every 2 seconds), 10 seconds, radius 300.
    template <typename Spell>
    Spell& Channeller(Unit*& unit, const Vector2 at) {
        unit = Walker(at, 0);
        EXPECT_TRUE(unit->mana.Create(unit, 200.0f, 0.0f, 0.0f, 200.0f));
        auto* const spell = Make<Spell>(Spell::kTypeCode);
        for (std::int32_t i = 0; i < 3; ++i) {
            spell->dataA[i].SetValue(100);
            spell->dataB[i].SetValue(10);
            spell->duration[i].SetValue(10);
            spell->area[i].SetValue(kArea);
        }
        spell->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *spell);
        return *spell;
    }
    static void Cast(Unit& unit, const std::uint32_t order) {
        QueueUnitOrder(unit, CreateOrder(order, 0), true, true);
    }
    template <typename Field>
    Field* StartedField(const Vector2 at, Unit* caster) {
        auto* const field = static_cast<Field*>(CreateAgent(Field::kTypeCode));
        FieldSetup setup;
        setup.x = at.x;
        setup.y = at.y;
        setup.duration = 30;
        setup.area = kArea;
        setup.amount = 20;
        setup.period = 2;
        setup.caster = caster;
        field->FieldStart(setup);
        return field;
    }
    template <typename PerUnit>
    static PerUnit* Carried(const Unit& unit) {
        return dynamic_cast<PerUnit*>(FindAbility(unit, PerUnit::kTypeCode, false, false, true, true));
    }
};

TEST_F(FieldChannelTest, OverlappingFieldsShareOnePerUnitAbilityUntilTheLastLetsGo) {
    Unit* const unit = Walker({1000, 1000}, 0);
    const Real restingRate = unit->life.GetRate();
    FieldXEtq* const first = StartedField<FieldXEtq>({900, 1000}, nullptr);
    FieldXEtq* const second = StartedField<FieldXEtq>({1100, 1000}, nullptr);
    Seconds(0.2f);
    AbilityAEtr* const regen = Carried<AbilityAEtr>(*unit);
    ASSERT_NE(regen, nullptr);
    EXPECT_EQ(regen->overlapCount, 1);
    EXPECT_EQ(unit->life.GetRate() - restingRate, 10.0f) << "one rate, however many fields";
    first->FieldStop();
    EXPECT_EQ(Carried<AbilityAEtr>(*unit), regen);
    EXPECT_EQ(regen->overlapCount, 0);
    second->FieldStop();
    EXPECT_EQ(Carried<AbilityAEtr>(*unit), nullptr);
    EXPECT_EQ(unit->life.GetRate(), restingRate) << "exactly the rate it added is taken back";
}

TEST_F(FieldChannelTest, AUnitThatWalksOutLeavesTheFieldAndOneThatComesBackIsCountedAgain) {
    Unit* const unit = Walker({1000, 1000}, 0);
    FieldXEtq* const field = StartedField<FieldXEtq>({1000, 1000}, nullptr);
    Seconds(0.2f);
    ASSERT_NE(Carried<AbilityAEtr>(*unit), nullptr);
    unit->position.SetPosition({1500, 1000});
    Seconds(0.2f);
    EXPECT_EQ(Carried<AbilityAEtr>(*unit), nullptr);
    unit->position.SetPosition({1050, 1000});
    Seconds(0.2f);
    EXPECT_NE(Carried<AbilityAEtr>(*unit), nullptr);
    field->FieldStop();
}

// Whatever ends the channel ends the field at once, and every unit it counted loses what it gave.
TEST_F(FieldChannelTest, TheChannelsEndTakesTheFieldAndWhatItGave) {
    const struct {
        const char* what;
        std::function<void(Unit&)> end;
        Real after;
    } cases[] = {
        {"the channel runs out", [](Unit&) {}, 10.5f},
        {"a stun", [](Unit& caster) { HoldUnit(caster, nullptr); }, 0.1f},
        {"a move order",
         [](Unit& caster) {
             QueueUnitOrder(caster, CreatePointOrder(move_plan::kMove, 0, 1500, 1500), true, true);
         },
         0.1f},
        {"the caster's death", [](Unit& caster) { KillUnit(caster); }, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* caster = nullptr;
        AbilityAEtq& spell = Channeller<AbilityAEtq>(caster, {1000, 1000});
        Unit* const ally = Walker({1100, 1000}, 0);
        const Real restingRate = ally->life.GetRate();
        Cast(*caster, AbilityAEtq::kOrderId);
        Seconds(1);
        auto* const field = dynamic_cast<FieldXEtq*>(ResolveHandle(spell.effect.Handle()));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(Carried<AbilityAEtr>(*ally), nullptr);
        const ObjectHandle fieldHandle = field->Handle();
        c.end(*caster);
        Seconds(c.after);
        EXPECT_EQ(ResolveHandle(fieldHandle), nullptr);
        EXPECT_EQ(Carried<AbilityAEtr>(*ally), nullptr);
        EXPECT_EQ(ally->life.GetRate(), restingRate);
        caster->position.SetPosition({200, 200});
        ally->position.SetPosition({200, 200});
    }
}

// The other channelled areas end with their channel as the healing field does: the falling strikes
// and the decaying ground take their per-unit ability from the foe inside, and the quake stops
// shaking, whatever ends the channel.
TEST_F(FieldChannelTest, EveryChannelledAreaGoesTheMomentItsChannelEnds) {
    struct Spell {
        const char* what;
        std::function<AbilityAAsp&(FieldChannelTest&, Unit*&)> make;
        std::uint32_t order;
        bool aimed;
        std::function<ObjectHandle(const AbilityAAsp&)> area;
        TypeCode perUnit;
    };
    const Spell spells[] = {
        {"falling strikes",
         [](FieldChannelTest& t, Unit*& caster) -> AbilityAAsp& {
             return t.Channeller<AbilityAEsf>(caster, {1000, 1000});
         },
         AbilityAEsf::kOrderId, false,
         [](const AbilityAAsp& s) { return static_cast<const AbilityAEsf&>(s).effect.Handle(); },
         AbilityAEsd::kTypeCode},
        {"decaying ground",
         [](FieldChannelTest& t, Unit*& caster) -> AbilityAAsp& {
             auto& spell = t.Channeller<AbilityAUdd>(caster, {1000, 1000});
             for (std::int32_t i = 0; i < 3; ++i) spell.dataA[i].SetValue(0.05f);
             return spell;
         },
         AbilityAUdd::kOrderId, true,
         [](const AbilityAAsp& s) { return static_cast<const AbilityAUdd&>(s).decayRegion.Handle(); },
         AbilityBUdd::kTypeCode},
        {"an earthquake",
         [](FieldChannelTest& t, Unit*& caster) -> AbilityAAsp& {
             auto& spell = t.Channeller<AbilityAOeq>(caster, {1000, 1000});
             for (std::int32_t i = 0; i < 3; ++i) {
                 spell.dataA[i].SetValue(0.1f);
                 spell.dataB[i].SetValue(0);
                 spell.dataD[i].SetValue(kArea);
             }
             return spell;
         },
         AbilityAOeq::kOrderId, true,
         [](const AbilityAAsp& s) { return static_cast<const AbilityAOeq&>(s).quake.Handle(); }, 0},
    };
    const struct {
        const char* what;
        std::function<void(Unit&)> end;
    } enders[] = {
        {"a stun", [](Unit& caster) { HoldUnit(caster, nullptr); }},
        {"a move order",
         [](Unit& caster) {
             QueueUnitOrder(caster, CreatePointOrder(move_plan::kMove, 0, 1500, 1500), true, true);
         }},
        {"the caster's death", [](Unit& caster) { KillUnit(caster); }},
    };
    for (const Spell& spell : spells) {
        for (const auto& ender : enders) {
            SCOPED_TRACE(std::string(spell.what) + ", " + ender.what);
            Unit* caster = nullptr;
            AbilityAAsp& cast = spell.make(*this, caster);
            for (std::int32_t i = 0; i < 3; ++i) cast.castRange[i].SetValue(800);
            Unit* const foe = Walker({1100, 1000}, 1, 1000);
            if (spell.aimed) {
                QueueUnitOrder(*caster, CreatePointOrder(spell.order, 0, 1100, 1000), true, true);
            } else {
                Cast(*caster, spell.order);
            }
            Seconds(1.5f);
            const ObjectHandle area = spell.area(cast);
            ASSERT_NE(ResolveHandle(area), nullptr) << "the area lies while the caster channels";
            if (spell.perUnit != 0) {
                ASSERT_NE(FindAbility(*foe, spell.perUnit, false, false, true, true), nullptr);
            }
            ender.end(*caster);
            Seconds(0.1f);
            EXPECT_EQ(ResolveHandle(area), nullptr);
            if (spell.perUnit != 0) {
                EXPECT_EQ(FindAbility(*foe, spell.perUnit, false, false, true, true), nullptr);
            }
            const ObjectHandle casterHandle = caster->Handle();
            const Real life = foe->life.GetValue();
            Seconds(3);
            EXPECT_EQ(foe->life.GetValue(), life) << "nothing strikes the foe once the channel ended";
            // A fallen caster's body may have gone meanwhile; the fixture must not clear it then.
            if (ResolveHandle(casterHandle) == caster) {
                caster->position.SetPosition({200, 200});
            } else {
                std::erase(units, caster);
            }
            foe->position.SetPosition({200, 200});
        }
    }
}

// Every event of the strikes draws one value of their stream, the delay's as well, and the impact
// starts the next cycle. (The hit itself shows in the game's scenario.)
TEST_F(FieldChannelTest, EachStrikeEventDrawsOnceAndTheImpactStartsTheNextCycle) {
    Unit* const caster = PlacedUnit({400, 400}, 1);
    Unit* const unit = Walker({1000, 1000}, 0);
    ASSERT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
    auto* const strikes = static_cast<AbilityAEsd*>(CreateAgent(AbilityAEsd::kTypeCode));
    strikes->StrikesAttach(*unit, caster, 20, 2, 0.5f);
    AddAbility(*unit, *strikes);
    GameRandom* const random = GetGameRandom();
    ASSERT_NE(random, nullptr);
    const RandomStream& stream = random->Stream(AbilityAEsd::kStrikeStream);
    const RandomStream atStart = stream;
    Seconds(0.6f);
    EXPECT_EQ(StepsBetween(atStart, stream), 1) << "the delay";
    EXPECT_GT(strikes->cycleTimer.GetRemaining(), kRealZero);
    // The events come at least 0.1 second apart: each step of the clock sees one at most, and
    // it draws once; an impact hands on to the next cycle.
    int events = 0;
    for (int step = 0; step < 100; ++step) {
        const RandomStream before = stream;
        const bool impactDue = strikes->impactTimer.GetRemaining() > kRealZero;
        Seconds(0.05f);
        const int draws = StepsBetween(before, stream);
        ASSERT_TRUE(draws == 0 || draws == 1) << "step " << step;
        events += draws;
        if (draws == 1 && impactDue) {
            EXPECT_GT(strikes->cycleTimer.GetRemaining(), kRealZero);
        }
    }
    EXPECT_GE(events, 4) << "two cycles and their impacts in 5 seconds";
    RemoveAbility(*unit, strikes);
}

// A quake ticks at once and then once a second for its whole seconds; one shorter than a second
// shakes once and goes, its radius kept (no step divided by zero ticks).
TEST_F(FieldChannelTest, AQuakeTicksForItsWholeSecondsAndOneBelowASecondShakesOnce) {
    const struct {
        Real duration;
        Real goneBy;
    } cases[] = {{0.5f, 0.0f}, {3.5f, 2.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        auto* const quake = static_cast<QuakeXOeq*>(CreateAgent(QuakeXOeq::kTypeCode));
        ASSERT_NE(quake, nullptr);
        const ObjectHandle handle = quake->Handle();
        QuakeSetup setup;
        setup.x = 1000;
        setup.y = 1000;
        setup.duration = c.duration;
        setup.startRadius = 200;
        setup.endRadius = 400;
        quake->QuakeStart(setup);
        if (c.goneBy == kRealZero) {
            EXPECT_EQ(ResolveHandle(handle), nullptr);
            continue;
        }
        ASSERT_EQ(ResolveHandle(handle), quake);
        EXPECT_EQ(quake->ticksLeft, 2);
        EXPECT_EQ(quake->radius.Value(), 200 + 200.0f / 3);
        Seconds(1.95f);
        ASSERT_EQ(ResolveHandle(handle), quake) << "the third tick comes at 2 seconds";
        EXPECT_EQ(quake->ticksLeft, 1);
        Seconds(c.goneBy - 1.95f);
        EXPECT_EQ(ResolveHandle(handle), nullptr);
    }
}

}  // namespace
}  // namespace tessera
