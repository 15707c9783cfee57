/*
 * Checks a unit's shadow, second decal, circles and type splat against a recorder that logs each
 * decal, ground image and splat request. Tests dress a type's interface record with known images
 * and sizes, act on the unit, then compare its stored indices and states with the recorder's
 * entries. The order of the logged words matters, as with lay, lift and lay again. Another concern
 * is that these marks belong to one machine's view, so moving them must leave the saved unit state
 * as it was.
 */
#include "sim/units/sight/unit_sight.h"
#include "sim/units/visuals/unit_shadow.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "objectdata/type_ui_records.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/memory_stream_test_support.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/visuals/unit_selection_circle.h"
#include "sim/units/visuals/unit_visuals.h"
#include "world/placed/walkable_platforms.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using Words = std::vector<std::string>;

// Dressing a unit only fills its type's record; no shadow or splat exists until a test asks for
// one.
class UnitShadowTest : public testing::UnitMarksTest {
  protected:
    // A unit whose type (its interface record read when the first unit is made) has a shadow
    // image, a ground image and a splat.
    Unit* Dressed(const char* name, const char* type, Real x, Real y) {
        // The spawn comes first because it brings the type's record in; the fields written
        // afterwards apply to every unit of that type. Size and offset use four different numbers,
        // so a swapped pair would show.
        Unit* const unit = Spawn(name, type, 0, x, y, 8);
        TypeUIRecord* const ui = GetTypeUIRecord(CodeFromString(type));
        ui->shadowImage = "shadow";
        ui->shadowSize[0] = 64;
        ui->shadowSize[1] = 48;
        ui->shadowOffset[0] = 30;
        ui->shadowOffset[1] = 20;
        ui->groundImage = "ground";
        ui->splat = "barracks";
        return unit;
    }
    Unit* Walker(Real x = 0, Real y = 0) { return Dressed("walker", "hpea", x, y); }
    Unit* Building() {
        Unit* const unit = Dressed("building", "hbar", 0, 0);
        // This flag sends SetUnitShadow to the ground image instead of the decal.
        unit->unitFlags |= kUnitFlagStructure;
        return unit;
    }
};

TEST_F(UnitShadowTest, AWalkerCastsADecalShadowThatHidesAndTakesTheAlpha) {
    Unit* const walker = Walker(10, 20);
    SetUnitShadow(*walker, true);
    ASSERT_GE(walker->shadowState, 0);
    const auto& shadow = marks.At(walker->shadowState);
    EXPECT_EQ(shadow.image, "shadow");
    EXPECT_EQ(shadow.width, 64) << "the second pair is the size";
    EXPECT_EQ(shadow.offsetX, 30) << "the first pair the offset";
    EXPECT_EQ(shadow.position.x, 10);
    ShowUnitShadow(*walker, false);
    EXPECT_FALSE(marks.At(walker->shadowState).shown);
    SetUnitShadowAlpha(*walker, 0x7F);
    EXPECT_EQ(marks.At(walker->shadowState).colour, 0x7F000000u);
    // Turning the shadow off resets shadowState, so the index is saved to ask the recorder about
    // the removed decal.
    const std::int32_t index = walker->shadowState;
    SetUnitShadow(*walker, false);
    EXPECT_TRUE(marks.At(index).removed);
    EXPECT_EQ(walker->shadowState, kNoShadow);
    EXPECT_TRUE(marks.groundImages.empty());
}

TEST_F(UnitShadowTest, ABuildingsGroundImageIsLiftedWhileHiddenAndLaidAgain) {
    Unit* const building = Building();
    SetUnitShadow(*building, true);
    EXPECT_EQ(building->shadowState, kShadowGroundImage);
    ShowUnitShadow(*building, false);
    EXPECT_EQ(building->shadowState, kShadowGroundImageHidden);
    // Hiding a second time is deliberate: the state is already the hidden one, so the log must
    // hold a single lift between the two lays.
    ShowUnitShadow(*building, false);
    ShowUnitShadow(*building, true);
    EXPECT_EQ(building->shadowState, kShadowGroundImage);
    EXPECT_EQ(marks.groundImages, (Words{"lay ground", "lift ground", "lay ground"}));
    EXPECT_TRUE(marks.decals.empty());
}

TEST_F(UnitShadowTest, ATypeWithoutTheChosenImageGetsNoShadow) {
    Unit* const walker = Walker();
    // The type still has its ground image, so this also shows that a walker does not fall back on
    // it.
    GetTypeUIRecord(CodeFromString("hpea"))->shadowImage.clear();
    SetUnitShadow(*walker, true);
    EXPECT_EQ(walker->shadowState, kNoShadow);
    SetUnitShadow(*walker, false);
    EXPECT_TRUE(marks.decals.empty());
}

TEST_F(UnitShadowTest, TheSecondDecalShowsOnlyWithBothSwitchesAndAStructureKeepsItsPermission) {
    Unit* const walker = Spawn("walker", "hpea", 0, 0, 0, 8);
    // The decal is made directly by the recorder and its index stored by hand, which keeps the
    // test to the switches alone.
    walker->secondDecal = marks.CreateDecal(10, 10, {}, 0);
    walker->secondDecalAllowed = 0;
    SetUnitSecondDecalShown(*walker, true);
    EXPECT_FALSE(marks.At(walker->secondDecal).shown);
    SetUnitSecondDecalAllowed(*walker, true);
    // Asked again because the permission by itself does not touch the decal; this call combines
    // both switches.
    SetUnitSecondDecalShown(*walker, true);
    EXPECT_TRUE(marks.At(walker->secondDecal).shown);

    walker->unitFlags |= kUnitFlagStructure;
    SetUnitSecondDecalAllowed(*walker, false);
    EXPECT_EQ(walker->secondDecalAllowed, 1u) << "unchanged while a structure";

    const std::int32_t index = walker->secondDecal;
    RemoveUnitSecondDecal(*walker);
    EXPECT_TRUE(marks.At(index).removed);
    EXPECT_EQ(walker->secondDecal, -1) << "the freed index is not kept";
    // With the index at -1 only the switch is stored, and no decal is addressed.
    SetUnitSecondDecalShown(*walker, false);
}

TEST_F(UnitShadowTest, SelectionDecalsFollowTheUnitAndAreSizedFromTheGivenSize) {
    Unit* const walker = Spawn("walker", "hpea", 0, 0, 0, 8);
    // All three indices are still -1, so nothing may be made or moved by this call.
    UpdateUnitSelectionDecals(*walker);
    EXPECT_TRUE(marks.decals.empty()) << "a unit without circles is skipped";
    SetUnitSelected(*walker, true, false, true, false, -1);
    SetUnitSelected(*walker, true, false, true, false, 6);
    walker->GetPositionRef()->SetPosition(Vector2{96, 64});
    UpdateUnitSelectionDecals(*walker);
    EXPECT_EQ(marks.At(OwnSelectionCircle(*walker)).position.x, 96);
    EXPECT_EQ(marks.At(OtherPlayerCircle(*walker)).position.y, 64);
    // The given 25 is used as it is, without the unit's selection base: 2 x 25 = 50 for the own
    // circle.
    SetUnitSelectionCircleSize(*walker, 25);
    EXPECT_EQ(marks.At(OwnSelectionCircle(*walker)).width, 50);
    EXPECT_EQ(marks.At(OtherPlayerCircle(*walker)).width, 51) << "2 x (25 + extra)";
}

// The marks are this machine's view: moving them to where the unit now stands keeps nothing in
// the unit that the game saves, nor its cached point, however often the view asks.
TEST_F(UnitShadowTest, MarksFollowingTheUnitChangeNothingTheGameSaves) {
    Unit* const walker = Walker(0, 0);
    GetTypeUIRecord(CodeFromString("hpea"))->elevationPoints = 2;  // it samples the ground around it
    walker->statusWord |= kStatusSampleGround;
    SetUnitShadow(*walker, true);
    SetUnitSelected(*walker, true, false, true, false, -1);
    walker->secondDecal = marks.CreateDecal(10, 10, {}, 0);
    // The cached point is compared on its own, in addition to the saved bytes below.
    const std::array<Real, 3> cached = walker->groundPoint;
    walker->GetPositionRef()->SetPosition(Vector2{96, 64});
    // Saved after the unit has moved and the marks exist, so whatever differs in the second save
    // can come only from the updates and the splat between them.
    platform::objects::MemoryStream before;
    walker->SaveState(before);

    UpdateUnitShadowPosition(*walker);
    UpdateUnitSelectionDecals(*walker);
    UpdateUnitSecondDecalPosition(*walker);
    // Making a splat is view work too, so it belongs among the calls that must leave the saved
    // bytes equal.
    CreateTypeSplat(*walker);
    platform::objects::MemoryStream after;
    walker->SaveState(after);
    EXPECT_EQ(testing::StreamBytes(after), testing::StreamBytes(before));
    EXPECT_EQ(walker->groundPoint, cached);
    EXPECT_EQ(marks.At(walker->shadowState).position.x, 96) << "the marks moved all the same";
    EXPECT_EQ(marks.At(walker->secondDecal).position.y, 64);
}

// A platform 10 high over all the ground east of 0.
class PlatformEast final : public PlatformList {
  public:
    bool GetPlatformHeight(float x, float /*y*/, float& height) const override {
        // The edge x = 0 counts as open ground, and height is left untouched when there is no
        // platform.
        if (x <= 0.0f) return false;
        height = 10.0f;
        return true;
    }
};

TEST_F(UnitShadowTest, TheSecondDecalLiesRaisedWhereTheUnitStandsOnAPlatform) {
    Unit* const walker = Walker(0, 0);
    ASSERT_EQ(walker->statusWord & kStatusSampleGround, 0u) << "a unit that asks the ground once";
    walker->secondDecal = marks.CreateDecal(10, 10, {}, 0);
    InstallPlatformList(std::make_unique<PlatformEast>());
    // Goes from ground to platform and back to ground, so an answer remembered from an earlier
    // position would fail at the second or third step.
    for (const Real x : {-64.0f, 96.0f, -32.0f}) {
        walker->GetPositionRef()->SetPosition(Vector2{x, 0});
        UpdateUnitSecondDecalPosition(*walker);
        EXPECT_EQ(marks.At(walker->secondDecal).raised, x > 0) << x;
    }
    // The list is installed globally, so it is taken out again before other tests ask for ground
    // heights.
    InstallPlatformList(nullptr);
}

TEST_F(UnitShadowTest, TheTypeSplatIsMadeHandedOverAndTakenBackOnlyWhenTaken) {
    Unit* const building = Building();
    // Initialisation sets flags of the low half-word; this building starts with it 0.
    building->SetFlags(building->Flags() & ~0xFFFFu);
    // The unit holds no taken mark yet, so the offered 7 must be refused and not stored.
    EXPECT_FALSE(GiveUnitTypeSplat(*building, 7)) << "nothing was taken";
    CreateTypeSplat(*building);
    EXPECT_EQ(marks.splats, (Words{"barracks endless"}));
    const std::int32_t splat = building->typeSplat;
    EXPECT_EQ(TakeUnitTypeSplat(*building), splat);
    EXPECT_EQ(building->typeSplat, kSplatTaken);
    // The same index comes back to the unit, so the splat passes through a holder without being
    // destroyed or made anew.
    EXPECT_TRUE(GiveUnitTypeSplat(*building, splat));
    EXPECT_EQ(building->typeSplat, splat);

    CreateTypeSplat(*building);
    EXPECT_EQ(marks.splatEnds, (Words{"destroy 0"})) << "the old splat goes first";
    // With this flag set the removal fades the splat, where the replacement above destroyed the
    // old one outright.
    building->SetFlags(building->Flags() | 0x4);
    RemoveTypeSplat(*building);
    EXPECT_EQ(marks.splatEnds.back(), "fade 1");
    // The unit ends with no splat, which is not the same as a taken one: a later GiveUnitTypeSplat
    // would be refused.
    EXPECT_EQ(building->typeSplat, -1);
}

TEST_F(UnitShadowTest, APlacedStructureMakesItsSplatWhereItLands) {
    Unit* const building = Building();
    Real x = 64;
    Real y = 64;
    // CreateTypeSplat is not called here, so the single logged splat must come from the placement
    // itself.
    PlaceUnitAtPoint(*building, x, y, 0, false, -1);
    EXPECT_EQ(marks.splats, (Words{"barracks endless"}));
}

}  // namespace
}  // namespace tessera
