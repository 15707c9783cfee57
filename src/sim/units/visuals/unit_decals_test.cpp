/*
 * Checks the selection and highlight decals of widgets against RecordingMarks, which keeps the
 * last state of a decal for the test to read. A test places an item or unit, calls the decal
 * functions, then looks up the record, mostly through the index the widget stores. Sizes and
 * colours are compared with the constants file that the fixture writes, so a change there must be
 * matched here.
 */
#include "sim/units/visuals/unit_decals.h"

#include <gtest/gtest.h>

#include "game/simulation_events_test_support.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_marks_fixture.h"

namespace tessera {
namespace {

using UnitDecalsTest = testing::UnitMarksTest;

// The fixture's GroundDecalColor 255,10,20,30 packed with the 255 in the top byte: 10 is 0x0A, 20
// is 0x14, 30 is 0x1E.
constexpr std::uint32_t kDecalColour = 0xFF0A141Eu;

TEST_F(UnitDecalsTest, TheSelectionDecalIsMadeOnceWithTheConstantsAndShownAsAsked) {
    Widget* const item = Place("item", kItemCode, 40, 50);
    auto& widget = static_cast<DecalWidget&>(*item);
    ShowSelectionDecal(widget, true, false, false);
    EXPECT_TRUE(marks.decals.empty()) << "without useDecal nothing is made";
    ShowSelectionDecal(widget, true, false, true);
    ShowSelectionDecal(widget, false, false, true);
    // Hiding keeps the decal, so the second call reuses index 0. The width 40 comes from
    // GroundDecalSize, the x of 40 from where the item was placed.
    ASSERT_EQ(marks.decals.size(), 1u);
    EXPECT_EQ(marks.decals[0].width, 40);
    EXPECT_EQ(marks.decals[0].colour, kDecalColour);
    EXPECT_EQ(marks.decals[0].position.x, 40);
    EXPECT_FALSE(marks.decals[0].shown);
}

TEST_F(UnitDecalsTest, OnlyAShownSelectionDecalWithNotifyGivesTheSelectionNotice) {
    struct Noticed : DecalWidget {
        int notices = 0;
        void SelectionNotice() override { ++notices; }
    } widget;
    // The second case asks for no decal and still expects a notice, so the notice hangs on show
    // and notify alone.
    const struct {
        bool show, notify, useDecal;
        int notices;
    } cases[] = {
        {true, true, true, 1}, {true, true, false, 1}, {false, true, true, 0}, {true, false, true, 0}};
    for (const auto& c : cases) {
        widget.notices = 0;
        ShowSelectionDecal(widget, c.show, c.notify, c.useDecal);
        EXPECT_EQ(widget.notices, c.notices) << c.show << c.notify << c.useDecal;
    }
}

TEST_F(UnitDecalsTest, TheHighlightIsHalfTransparentAndLeftAloneOnALocallySelectedUnit) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    ShowHighlightDecal(*unit, true, true);
    ASSERT_GE(unit->highlightDecal, 0);
    EXPECT_EQ(marks.At(unit->highlightDecal).colour, 0x800A141Eu);
    EXPECT_TRUE(marks.At(unit->highlightDecal).shown);
    ShowHighlightDecal(*unit, false, false);
    EXPECT_FALSE(marks.At(unit->highlightDecal).shown);
    EXPECT_EQ(testing::TakeGameEventsOf<WidgetHoverChanged>(),
              (std::vector<WidgetHoverChanged>{{unit->Handle(), true}, {unit->Handle(), false}}))
        << "the interface takes the hovered unit and drops it";

    PlayerAt(0).GetSelection().Add(unit->Handle(), 0);
    // Zero serves as a marker: if the highlight were coloured again for the selected unit, this
    // value would be overwritten.
    marks.At(unit->highlightDecal).colour = 0;
    ShowHighlightDecal(*unit, true, false);
    EXPECT_EQ(marks.At(unit->highlightDecal).colour, 0u);
    EXPECT_FALSE(marks.At(unit->highlightDecal).shown);
}

TEST_F(UnitDecalsTest, DecalsFollowTheWidgetAreSizedByRadiusAndGoWithIt) {
    Unit* const unit = Spawn("unit", "hpea", 0, 0, 0, 8);
    ShowSelectionDecal(*unit, true, false, true);
    ShowHighlightDecal(*unit, true, false);
    SetDecalRadius(*unit, 25);
    EXPECT_EQ(marks.At(unit->selectionDecal).width, 50);
    EXPECT_EQ(marks.At(unit->highlightDecal).height, 50);

    unit->GetPositionRef()->SetPosition(Vector2{64, 32});
    // Raised by hand to see which update resets it: with decalWord 1 the mode is left alone, with
    // 0 the decal is set flat again.
    marks.At(unit->selectionDecal).raised = true;
    unit->decalWord = 1;
    UpdateDecals(*unit);
    EXPECT_EQ(marks.At(unit->selectionDecal).position.x, 64);
    EXPECT_TRUE(marks.At(unit->selectionDecal).raised) << "a fixed mode is kept";
    unit->decalWord = 0;
    UpdateDecals(*unit);
    EXPECT_FALSE(marks.At(unit->selectionDecal).raised);

    // The indices are copied first because RemoveDecals sets both fields to -1, after which the
    // records could not be found through the unit.
    const std::int32_t a = unit->selectionDecal;
    const std::int32_t b = unit->highlightDecal;
    RemoveDecals(*unit);
    EXPECT_TRUE(marks.At(a).removed);
    EXPECT_TRUE(marks.At(b).removed);
    EXPECT_EQ(unit->selectionDecal, -1);
    EXPECT_EQ(unit->highlightDecal, -1);
}

}  // namespace
}  // namespace tessera
