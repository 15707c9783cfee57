// Decaying ground on units of a small world: what a unit inside overlapping fields carries, and
// the draws of the two streams the decay and its scatter take.

#include <gtest/gtest.h>

#include "base/random_stream.h"

#include "game/game_random.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/areas/ability_audd_decaying_ground.h"
#include "sim/abilities/classes/areas/area_world_fixture.h"
#include "sim/units/abilities/ability_list.h"

namespace tessera {
namespace {

struct DecayingGroundTest : testing::AreaWorldTest {
    // The 30 seconds outlast both tests, so a field here ends by FieldStop and not by its own
    // timer. No ability is set, which leaves the field's ability code at 0.
    FieldXUdd* StartedField(const Vector2 at, Unit* caster) {
        auto* const field = static_cast<FieldXUdd*>(CreateAgent(FieldXUdd::kTypeCode));
        FieldSetup setup;
        setup.x = at.x;
        setup.y = at.y;
        setup.duration = 30;
        setup.area = 250;
        setup.amount = 0.05f;
        setup.period = 1;
        setup.caster = caster;
        field->DecayStart(setup);
        return field;
    }
    static AbilityBUdd* Carried(const Unit& unit) {
        return dynamic_cast<AbilityBUdd*>(
            FindAbility(unit, AbilityBUdd::kTypeCode, false, false, true, true));
    }
    static const RandomStream& Stream(const std::uint32_t n) { return GetGameRandom()->Stream(n); }
    // A stream's state is its value together with its offsets, so both must match before the
    // stream counts as undrawn.
    static bool Same(const RandomStream& a, const RandomStream& b) {
        return a.Value() == b.Value() && a.Offsets() == b.Offsets();
    }
};

TEST_F(DecayingGroundTest, OverlappingFieldsShareOneDecayUntilTheLastLetsGo) {
    Unit* const caster = PlacedUnit({200, 200}, 1);
    Unit* const unit = Walker({1000, 1000}, 0);
    // The centres lie 100 to either side of the unit, well inside both radii of 250.
    FieldXUdd* const first = StartedField({900, 1000}, caster);
    FieldXUdd* const second = StartedField({1100, 1000}, caster);
    // Units are taken in by events after the start, not by DecayStart itself, so the clock has to
    // run first.
    Seconds(0.2f);
    AbilityBUdd* const decay = Carried(*unit);
    ASSERT_NE(decay, nullptr);
    // The count holds the fields beyond the first: two fields give 1, and one field gives 0.
    EXPECT_EQ(decay->overlapCount, 1);
    // The fractions do not add up: two fields of 0.05 still leave 0.05, not 0.1.
    EXPECT_FLOAT_EQ(decay->decayFraction.Value(), 0.05f);
    first->FieldStop();
    EXPECT_EQ(Carried(*unit), decay);
    EXPECT_EQ(decay->overlapCount, 0);
    // Letting go at a count of 0 removes the ability itself.
    second->FieldStop();
    EXPECT_EQ(Carried(*unit), nullptr);
}

// The decay's first tick comes at a moment drawn from its own stream; the scatter draws from
// another and comes again at a drawn moment, until the field stops.
TEST_F(DecayingGroundTest, TheDecayAndTheScatterDrawFromTheirOwnStreams) {
    ASSERT_NE(GetGameRandom(), nullptr);
    Unit* const caster = PlacedUnit({200, 200}, 1);
    Unit* const unit = Walker({1000, 1000}, 0);
    // These are copies on purpose. Stream returns a reference, which would follow later draws and
    // make each comparison equal.
    const RandomStream decayBefore = Stream(AbilityBUdd::kFirstTickStream);
    const RandomStream scatterBefore = Stream(FieldXUdd::kScatterStream);
    FieldXUdd* const field = StartedField({1000, 1000}, caster);
    EXPECT_TRUE(Same(decayBefore, Stream(AbilityBUdd::kFirstTickStream))) << "no unit taken in yet";
    // DecayStart scatters at once, so this stream has moved before any time passes.
    EXPECT_FALSE(Same(scatterBefore, Stream(FieldXUdd::kScatterStream)));
    EXPECT_GT(field->scatterTimer.GetRemaining(), kRealZero);
    Seconds(0.2f);
    ASSERT_NE(Carried(*unit), nullptr);
    EXPECT_FALSE(Same(decayBefore, Stream(AbilityBUdd::kFirstTickStream)));
    EXPECT_LE(Carried(*unit)->decayTimer.GetRemaining(), 1.0f);
    // Stopping removes the field, so the handle is taken beforehand and the pointer is not used
    // afterwards.
    const ObjectHandle handle = field->Handle();
    field->FieldStop();
    EXPECT_EQ(ResolveHandle(handle), nullptr);
    // The snapshot is taken after the stop, so any draw found later could not come from the
    // field's running time.
    const RandomStream afterStop = Stream(FieldXUdd::kScatterStream);
    Seconds(1.5f);
    EXPECT_TRUE(Same(afterStop, Stream(FieldXUdd::kScatterStream))) << "no scatter after the field";
}

}  // namespace
}  // namespace tessera
