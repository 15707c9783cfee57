// The capture item on units of a small world: an image is refused, and a captive comes out where
// its captor stands with its abilities as they were, and its captor without the holder's mark.

#include <gtest/gtest.h>

#include <cstdint>

#include "object/handle_table.h"
#include "sim/abilities/classes/buffs/buff_bisv_capture_holder.h"
#include "sim/abilities/classes/cargo/carrier_world_fixture.h"
#include "sim/abilities/classes/debuffs/ability_aiso_capture_item.h"
#include "sim/abilities/classes/sacrifice/ability_audr_sacrifice.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/lifecycle/unit_carrier_link.h"

namespace tessera {
namespace {

struct CaptureTest : testing::CarrierWorldTest {
    Unit* Walker(const Vector2 at, const std::int32_t owner) {
        Unit* const unit = PlacedUnit(at, owner);
        // The type is set by hand and the life gets 100 as its first and last number. EXPECT does
        // not stop the test, so the unit is returned even when its life could not be created.
        unit->typeRecord = CodeFromString("kfot");
        EXPECT_TRUE(unit->life.Create(unit, 100.0f, 0.0f, 0.0f, 100.0f));
        return unit;
    }
};

TEST_F(CaptureTest, AnImageIsRefused) {
    Unit* const caster = Walker({1000, 1000}, 0);
    AbilityAIso& jar = Give<AbilityAIso>(*caster);
    Unit* const image = Walker({1100, 1000}, 1);
    // This flag alone makes the unit an image for the check: the plain one below has the same
    // place and the same player and gets 0.
    image->unitFlags |= kUnitFlagSecondRecord;
    EXPECT_EQ(jar.CheckUnitTarget(*image), AbilityAIso::kStatusImage);
    Unit* const plain = Walker({1100, 1000}, 1);
    EXPECT_EQ(jar.CheckUnitTarget(*plain), 0);
}

TEST_F(CaptureTest, TheCaptiveComesOutWhereItsCaptorStandsWithItsAbilitiesAsTheyWere) {
    Unit* const captor = Walker({1000, 1000}, 0);
    Unit* const captive = Walker({1300, 1000}, 1);
    AbilityAUdr& own = Give<AbilityAUdr>(*captive);
    // Read before the capture, so the checks compare steps and not a fixed count: one more while
    // held, the same again afterwards.
    const std::int32_t before = own.disableCount;
    auto* const hold = Make<AbilityAsou>(AbilityAsou::kTypeCode);
    hold->Capture(*captive, *captor);
    // The hold goes on the captive's list, not the captor's, and is later removed from there; the
    // captor carries only the holder's mark.
    AddAbility(*captive, *hold);
    EXPECT_NE((captive->unitFlags & kUnitFlagCarried), 0u);
    EXPECT_EQ(own.disableCount, before + 1);
    EXPECT_NE(FindAbility(*captor, BuffBIsv::kTypeCode), nullptr);
    // Player 1 owns the captive; the captor belongs to player 0.
    EXPECT_EQ(hold->viewerPlayer, 1);

    // Moved after the capture, so that coming out at (600, 700) differs from both the captive's
    // old place (1300, 1000) and the place of the capture (1000, 1000).
    captor->position.SetPosition({600, 700});
    RemoveAbility(*captive, hold);
    EXPECT_EQ((captive->unitFlags & kUnitFlagCarried), 0u);
    EXPECT_EQ(own.disableCount, before);
    EXPECT_EQ(FindAbility(*captor, BuffBIsv::kTypeCode), nullptr);
    const Vector3 at = captive->position.GetPosition();
    // Each coordinate may be off by up to 40, so the captive need not stand on the captor's exact
    // point.
    EXPECT_NEAR(at.x, 600, 40);
    EXPECT_NEAR(at.y, 700, 40);
}

// A captor riding in a transport that rides in another lets go where the outer one stands.
TEST_F(CaptureTest, ACaptiveOfACaptorInsideATransportComesOutWhereTheOutermostTransportStands) {
    Unit* const outer = Walker({300, 300}, 0);
    Unit* const inner = Walker({320, 300}, 0);
    Unit* const captor = Walker({340, 300}, 0);
    AttachUnitToCarrier(*inner, outer);
    AttachUnitToCarrier(*captor, inner);
    Unit* const captive = Walker({1300, 1000}, 1);
    auto* const hold = Make<AbilityAsou>(AbilityAsou::kTypeCode);
    hold->Capture(*captive, *captor);
    AddAbility(*captive, *hold);
    outer->position.SetPosition({700, 400});
    // Inner transport and captor are set apart from the outer one. A release at either of them
    // would be off by 800 in x and 1100 in y, far beyond the 40 allowed.
    inner->position.SetPosition({1500, 1500});
    captor->position.SetPosition({1500, 1500});
    RemoveAbility(*captive, hold);
    const Vector3 at = captive->position.GetPosition();
    EXPECT_NEAR(at.x, 700, 40);
    EXPECT_NEAR(at.y, 400, 40);
    // The links are undone from the inside out, the reverse of how they were made.
    DetachUnitFromCarrier(*captor);
    DetachUnitFromCarrier(*inner);
}
}  // namespace
}  // namespace tessera
