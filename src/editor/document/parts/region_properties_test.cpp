/*
 * Tests the record functions on hand-made records first, then the way a RegionLayer applies such
 * records. The layer tests read records, change them, hand them to ApplyProperties and compare a
 * fresh read with the original. They also count undo steps, so a refused or empty edit must leave
 * no trace in the list.
 */
#include "editor/document/parts/region_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/parts/parts_test_fixture.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/undo_list.h"

namespace tessera {
namespace {

// The arguments run bottom, left, top, right, like the record's first four members, so y comes
// before x.
RegionProperties Record(const float bottom, const float left, const float top, const float right) {
    RegionProperties record;
    record.bottom = bottom;
    record.left = left;
    record.top = top;
    record.right = right;
    return record;
}

// Two records differ in some fields and agree in others, which checks each kind of "not shared"
// result: an empty optional for bounds and sound, 0 for the colour.
TEST(RegionPropertiesTest, OnlyWhatEveryRecordSharesIsShown) {
    RegionProperties a = Record(0, 0, 64, 64);
    a.name = "North";
    a.colour = 0xff102030u;
    a.weather = CodeFromString("RAhr");
    a.sound = "gg_snd_Rain";
    RegionProperties b = a;
    b.name = "South";
    b.bottom = 32;
    // Half the tolerance away still counts as equal, and the result must then be the first
    // record's exact 0.
    b.left += kRegionPropertiesTolerance / 2;
    b.colour = 0xff405060u;
    b.sound.clear();

    const SharedRegionProperties shared = FindSharedProperties({a, b});
    EXPECT_FALSE(shared.bottom.has_value());
    ASSERT_TRUE(shared.left.has_value());
    EXPECT_EQ(*shared.left, 0.0f);
    EXPECT_EQ(shared.top, 64.0f);
    EXPECT_EQ(shared.colour, 0u);
    EXPECT_EQ(shared.weather, CodeFromString("RAhr"));
    EXPECT_FALSE(shared.sound.has_value());

    // A single record shares everything with itself, so its own values come back.
    const SharedRegionProperties one = FindSharedProperties({a});
    EXPECT_EQ(one.colour, 0xff102030u);
    EXPECT_EQ(one.sound, "gg_snd_Rain");
}

TEST(RegionPropertiesTest, EmptyFieldsAndUndeterminedBoxesKeepEachRecordsValues) {
    RegionProperties a = Record(0, 0, 64, 64);
    a.name = "North";
    a.colour = 0xff102030u;
    a.sound = "gg_snd_Rain";
    RegionProperties b = Record(32, 0, 96, 64);
    b.name = "South";
    b.colour = 0xff405060u;
    std::vector<RegionProperties> records{a, b};

    // The colour stays 0 here, which has no alpha, so both records must keep their different
    // colours.
    RegionPropertyEdits edits;
    edits.name = "Changed";
    edits.right = 128;
    ApplyRegionPropertyEdits(edits, records);
    // Two regions: the names stay, the set bound goes to both, the rest is kept.
    EXPECT_EQ(records[0].name, "North");
    EXPECT_EQ(records[1].name, "South");
    EXPECT_EQ(records[0].right, 128.0f);
    EXPECT_EQ(records[1].right, 128.0f);
    EXPECT_EQ(records[0].bottom, 0.0f);
    EXPECT_EQ(records[1].bottom, 32.0f);
    EXPECT_EQ(records[0].colour, 0xff102030u);
    EXPECT_EQ(records[1].colour, 0xff405060u);
    EXPECT_EQ(records[0].sound, "gg_snd_Rain");

    // The same edits object is used again, so its name and right bound are still set; the name is
    // still ignored for two records. An empty sound and a weather of 0 are set values and
    // overwrite, unlike unset ones.
    edits.colour = 0x80aabbccu;
    edits.sound = std::string();
    edits.weather = 0;
    ApplyRegionPropertyEdits(edits, records);
    EXPECT_EQ(records[1].colour, 0x80aabbccu);
    EXPECT_EQ(records[0].sound, "");

    // The vector above holds copies, so a still has its first values. With one record the name is
    // taken, and its 300 characters are cut to 127.
    std::vector<RegionProperties> single{a};
    edits.name = std::string(300, 'n');
    ApplyRegionPropertyEdits(edits, single);
    EXPECT_EQ(single[0].name.size(), kRegionPropertiesNameSize - 1);
}

TEST(RegionPropertiesTest, ABoundStopsOneGridStepShortOfItsOppositeBound) {
    // The values are minY, minX, maxY, maxX: y runs from -256 to 256 and x from -512 to 512.
    const WorldRect map{-256, -512, 256, 512};
    SharedRegionProperties fields;
    RegionBoundRanges ranges = ComputeBoundRanges(map, kRegionGridUnit, fields);
    EXPECT_EQ(ranges.bottom.minimum, -256.0f);
    EXPECT_EQ(ranges.bottom.maximum, 256.0f - kRegionGridUnit);
    EXPECT_EQ(ranges.right.minimum, -512.0f + kRegionGridUnit);
    EXPECT_EQ(ranges.right.maximum, 512.0f);

    // Only top and left are set, so the limits of bottom and right move while those of top and
    // left still come from the map's edges. Bottom may reach 64 - 32 = 32, and right starts at 0 +
    // 32.
    fields.top = 64;
    fields.left = 0;
    ranges = ComputeBoundRanges(map, kRegionGridUnit, fields);
    EXPECT_EQ(ranges.bottom.maximum, 32.0f);
    EXPECT_EQ(ranges.top.minimum, -256.0f + kRegionGridUnit);
    EXPECT_EQ(ranges.right.minimum, 32.0f);
    EXPECT_EQ(ranges.left.maximum, 512.0f - kRegionGridUnit);

    // The midpoint between 32 and 64 is 48, so 47 goes down and 49 up; -49 must go away from zero,
    // to -64.
    EXPECT_EQ(SnapToRegionGrid(47.0f, kRegionGridUnit), 32.0f);
    EXPECT_EQ(SnapToRegionGrid(49.0f, kRegionGridUnit), 64.0f);
    EXPECT_EQ(SnapToRegionGrid(-49.0f, kRegionGridUnit), -64.0f);
}

// The layer is given the address of variables_, so that member is declared first: it is built
// before the layer and destroyed after it.
class RegionPropertiesLayerTest : public testing_support::DocumentTest {
  protected:
    testing_support::RecordedVariables variables_;
    RegionLayer layer_{-512.0f, -256.0f, &variables_, nullptr};
};

TEST_F(RegionPropertiesLayerTest, AnAcceptedEditIsOneUndoStepAndARefusedNameChangesNothing) {
    layer_.CreateRegion(true).SetRect({0, 0, 4, 4});
    layer_.CreateRegion(true).SetRect({8, 8, 12, 12});
    layer_.RenameRegion(0, "Ford");
    layer_.RenameRegion(1, "Hill");
    const std::vector<RegionProperties> original = layer_.ReadProperties({0, 1});
    ASSERT_EQ(original.size(), 2u);
    UndoList undo;

    Strings("[Strings]\nEDITOR_REGION_NAME_TAKEN=taken\nEDITOR_REGION_NAME_BLANK=blank\n");
    struct Refused {
        const char* name;
        const char* message;
    };
    // Spaces alone count as blank, and "Hill" is refused because region 1 already has that name.
    for (const Refused& refused : {Refused{"   ", "blank"}, Refused{"", "blank"}, Refused{"Hill", "taken"}}) {
        std::vector<RegionProperties> records = layer_.ReadProperties({0});
        records[0].name = refused.name;
        // The colour is changed as well, so the comparison with original proves that a refused
        // name holds back the whole record.
        records[0].colour = 0xff00ff00u;
        testing_support::MessageAnswers answers(true);
        EXPECT_FALSE(layer_.ApplyProperties({0}, records, &undo)) << refused.name;
        EXPECT_EQ(answers.Last(), refused.message);
        EXPECT_EQ(layer_.ReadProperties({0, 1}), original);
        EXPECT_EQ(undo.Count(), 0u);
    }

    // Several regions: a name in the records is not applied.
    std::vector<RegionProperties> records = layer_.ReadProperties({0, 1});
    RegionPropertyEdits edits;
    edits.name = "Other";
    edits.colour = 0xff00ff00u;
    edits.weather = CodeFromString("RAhr");
    // -448 is 14 steps of 32, so snapping to the grid leaves it unchanged.
    edits.left = -448;
    // ApplyRegionPropertyEdits skips the name for two records, so it is written by hand to test
    // that the layer ignores it too.
    records[0].name = "Other";
    ApplyRegionPropertyEdits(edits, records);
    ASSERT_TRUE(layer_.ApplyProperties({0, 1}, records, &undo));
    EXPECT_EQ(layer_.GetRegion(0)->Name(), "Ford");
    EXPECT_EQ(layer_.GetRegion(1)->Colour(), 0xff00ff00u);
    EXPECT_EQ(layer_.GetRegion(0)->Weather(), CodeFromString("RAhr"));
    EXPECT_EQ(layer_.ReadProperties({1})[0].left, -448.0f);
    // Both regions changed in one step, so a single Undo must restore the two of them.
    EXPECT_EQ(undo.Count(), 1u);
    undo.Undo();
    EXPECT_EQ(layer_.ReadProperties({0, 1}), original);

    // Nothing changed: the list keeps nothing.
    UndoList quiet;
    EXPECT_TRUE(layer_.ApplyProperties({0, 1}, layer_.ReadProperties({0, 1}), &quiet));
    EXPECT_EQ(quiet.Count(), 0u);

    // One region renamed, and without an undo list.
    records = layer_.ReadProperties({1});
    // The space in the name becomes an underscore in the region's variable, as the last check
    // shows.
    records[0].name = "High hill";
    EXPECT_TRUE(layer_.ApplyProperties({1}, records, nullptr));
    EXPECT_EQ(layer_.GetRegion(1)->Name(), "High hill");
    EXPECT_EQ(variables_.types.count("gg_rct_High_hill"), 1u);
}

}  // namespace
}  // namespace tessera
