#include "sim/units/visuals/unit_tint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "object/object_creation.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_test_support.h"
#include "sim/units/visuals/unit_marks_fixture.h"

namespace tessera {
namespace {

class UnitTintTest : public testing::UnitMarksTest {
  protected:
    // Gives a unit at (100, 200) owned by player 0. The sampling test relies on that position, and
    // the masking test on that owner.
    Unit* ModelUnit(const char* type = "hpea") {
        Unit* const unit = Spawn("unit", type, 0, 100, 200, 8);
        // The update functions return early for a unit without a model, and Model() would have
        // nothing to read.
        unit->SetModelByPath("", 0);
        return unit;
    }
    static const StandInModelInstance& Model(const Unit& unit) {
        return *dynamic_cast<const StandInModelInstance*>(unit.GetModel());
    }
};

TEST(ModulateColour, EachByteIsScaledByTheLightsByte) {
    // In the second case 0x14 is 20, and 20 * 128 / 255 is truncated to 10, or 0x0A; the alpha
    // 0xFF becomes 0x80. The first case shows that full light changes nothing, the third that no
    // light clears alpha as well.
    const struct {
        std::uint32_t colour, light, result;
    } cases[] = {
        {0xFF80C0C0u, 0xFFFFFFFFu, 0xFF80C0C0u},
        {0xFF140000u, 0x80808080u, 0x800A0000u},
        {0x12345678u, 0x00000000u, 0x00000000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModulateColour(c.colour, c.light), c.result) << std::hex << c.colour;
}

TEST_F(UnitTintTest, TheFirstTintThatAppliesWinsAndTheGroundLightDimsIt) {
    Unit* const unit = ModelUnit();
    unit->ownColor = 0xFF112233u;
    UpdateUnitTint(*unit);
    EXPECT_EQ(Model(*unit).colour, 0xFF112233u);
    EXPECT_EQ(Model(*unit).alpha, 0xFFu);

    // Both states are set together, so the result shows that A wins; clearing A then lets B
    // through.
    unit->tintStateA = 1;
    unit->tintStateB = 2;
    UpdateUnitTint(*unit);
    EXPECT_EQ(Model(*unit).colour, kTintStateA);
    unit->tintStateA = 0;
    UpdateUnitTint(*unit);
    EXPECT_EQ(Model(*unit).colour, kTintStateB);

    // tintStateB is still set here, so this also shows that the mask goes before it.
    unit->unitFlags |= 0x40000000;
    GetGame()->SetViewBits(1u << 0);
    EXPECT_TRUE(IsUnitMaskedForLocal(*unit));
    UpdateUnitTint(*unit);
    EXPECT_EQ(Model(*unit).colour, kTintMaskedForLocal);

    // A unit that samples the ground is lit by it, its alpha too.
    unit->statusWord |= 0x8;
    marks.light = [](float, float) { return 0x80808080u; };
    UpdateUnitTint(*unit);
    // Worked out by bytes, 0xFF1460FF under 0x80808080 is 0x800A3080, whose top byte is the alpha
    // expected next.
    EXPECT_EQ(Model(*unit).colour, ModulateColour(kTintMaskedForLocal, 0x80808080u));
    EXPECT_EQ(Model(*unit).alpha, 0x80u);
}

TEST_F(UnitTintTest, AFadingUnitKeepsItsAlpha) {
    Unit* const unit = ModelUnit();
    // The alpha byte differs from the 0xFF the model still has, so a write during the fade would
    // show.
    unit->ownColor = 0x40FFFFFFu;
    unit->fadeCount = 1;
    UpdateUnitTint(*unit);
    EXPECT_EQ(Model(*unit).colour, 0x40FFFFFFu);
    EXPECT_EQ(Model(*unit).alpha, 0xFFu) << "untouched";
}

TEST_F(UnitTintTest, WideSamplingTakesTheBrightestOfFourPointsByteByByte) {
    Unit* const unit = ModelUnit();
    unit->SetFlags(unit->Flags() | 0x2000);
    // One channel brightest on each side of (100, 200).
    marks.light = [](float x, float y) -> std::uint32_t {
        if (x > 100) return 0x10F00000u;
        if (x < 100) return 0x1000F000u;
        if (y > 200) return 0x100000F0u;
        return 0xF0000000u;
    };
    // Each side is brightest in another byte, so no single sample equals the expected value. The
    // type's sample radius must be above 0: otherwise all four points would fall on (100, 200) and
    // give 0xF0000000.
    EXPECT_EQ(SampleUnitGroundLight(*unit), 0xF0F0F0F0u);
    unit->SetFlags(unit->Flags() & ~0x2000u);
    // Light falls only on the exact position, so a sample taken beside the unit would give 0.
    marks.light = [](float x, float y) -> std::uint32_t { return x == 100 && y == 200 ? 0x01020304u : 0; };
    EXPECT_EQ(SampleUnitGroundLight(*unit), 0x01020304u) << "one sample under the unit";
}

TEST_F(UnitTintTest, ASeenUnitDrawsLitAndEmittingAndAnUnseenStructureHides) {
    struct Case {
        bool structure;
        bool seen;
        std::uint32_t fadeCount;
        bool hidden, lights, emitters;
    };
    const Case cases[] = {
        {true, true, 0, false, true, true},     // a seen structure draws
        {true, false, 0, true, false, false},   // its ghost stands in while unseen
        {false, true, 0, false, true, true},    // a seen walker
        {false, false, 0, false, false, false}, // an unseen walker keeps its switch
        {true, true, 1, false, false, true},    // a fading unit's lights stay off
    };
    for (const Case& c : cases) {
        // A new unit for each case, so that switches set by the case before cannot make this one
        // pass.
        Unit* const unit = ModelUnit(c.structure ? "hbar" : "hpea");
        if (c.structure) unit->unitFlags |= kUnitFlagStructure;
        // The unseen unit is still visible to player 3, which shows that the local player's bit
        // counts and not just a mask other than zero.
        unit->visibleMask = c.seen ? 1u << 0 : 1u << 3;  // the local player is 0
        unit->fadeCount = c.fadeCount;
        UpdateUnitModelFlags(*unit);
        const std::string label = std::string(c.structure ? "structure" : "walker") + (c.seen ? " seen" : " unseen") +
                                  (c.fadeCount != 0 ? " fading" : "");
        EXPECT_EQ(Model(*unit).hiddenSwitch, c.hidden) << label;
        EXPECT_EQ(Model(*unit).lightsEnabled, c.lights) << label;
        EXPECT_EQ(Model(*unit).emittersEnabled, c.emitters) << label;
    }
}

TEST_F(UnitTintTest, AReplaysRevealingViewCountsNoUnitAsSeenLocally) {
    testing::ScopedReplayAnswer replay;
    Unit* const unit = ModelUnit();
    unit->visibleMask = 1u << 0;
    // Each condition is tried alone and then both together; only the pair makes the unit count as
    // unseen.
    const struct {
        bool replay;
        bool reveal;
        bool visible;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        // IsUnitVisibleLocally asks both the replay answer and the game's own view flag, so each
        // case sets the two.
        replay.SetPlaying(c.replay);
        GetGame()->SetReplayView(c.replay, c.reveal);
        EXPECT_EQ(IsUnitVisibleLocally(*unit), c.visible) << c.replay << c.reveal;
    }
    replay.SetPlaying(false);
    GetGame()->SetReplayView(false, false);
}

TEST_F(UnitTintTest, OnlyTheFirstDissolveEffectOfTheUnitHearsTheNotice) {
    // Static because the member functions of the local DissolveRecorder cannot use the test's
    // automatic variables. They outlive one run of the test, hence the clearing below.
    static std::map<ObjectHandle, Unit*> targets;
    static std::vector<ObjectHandle> told;
    targets.clear();
    told.clear();
    Unit* const unit = ModelUnit();
    Unit* const other = Spawn("other", "hpea", 0, 300, 200, 8);
    const auto effect = [this](Unit* target) {
        Agent* const made = CreateAgent(CodeFromString("Xdis"));
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return kNoHandle;
        // The local made hides the fixture's list of the same name, so this-> is needed to reach
        // the list.
        this->made.push_back(made);
        targets[made->Handle()] = target;
        return made->Handle();
    };
    // The other unit's effect is made first, so the walk has to pass over it. The third effect
    // also targets the unit and must hear nothing.
    effect(other);
    const ObjectHandle first = effect(unit);
    effect(unit);
    NotifyUnitXdis(*unit);  // without hooks nobody is told
    struct DissolveRecorder final : UnitAbilityHooks {
        Unit* DissolveTarget(Agent& e) const override { return targets[e.Handle()]; }
        void DissolveNotice(Agent& e) const override { told.push_back(e.Handle()); }
    } hooks;
    UnitAbilityPort::Install(hooks);
    NotifyUnitXdis(*unit);
    // The recorder is a local object, so it leaves the port before it goes out of scope.
    UnitAbilityPort::TakeBack();
    EXPECT_EQ(told, std::vector<ObjectHandle>{first});
}

}  // namespace
}  // namespace tessera
