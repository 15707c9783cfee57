#include "editor/document/placement_brush.h"
#include "editor/document/placement_preview_display.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

TEST(PlacementBrushTest, ThePatternsOfEachSizeAndShape) {
    struct Case {
        std::int32_t size;
        bool round;
        float spacing;
        std::size_t positions;
    };
    // Square brushes fill their (2 n - 1) squared positions; round ones stagger every other
    // column and keep what lies inside their ellipse: a hexagon of seven for size 2.
    for (const Case& c : {Case{1, false, 64.0f, 1}, Case{1, true, 64.0f, 1}, Case{2, false, 64.0f, 9},
                          Case{3, false, 64.0f, 25}, Case{2, true, 64.0f, 7}, Case{3, true, 64.0f, 15},
                          Case{4, false, 0.0f, 1}}) {
        const std::vector<Vector3> offsets = BrushPatternOffsets(c.size, c.round, c.spacing, c.spacing);
        EXPECT_EQ(offsets.size(), c.positions) << c.size << (c.round ? " round" : " square");
    }
    const std::vector<Vector3> square = BrushPatternOffsets(2, false, 64.0f, 64.0f);
    EXPECT_FLOAT_EQ(square.front().x, -64.0f);
    EXPECT_FLOAT_EQ(square.front().y, -64.0f);
    EXPECT_FLOAT_EQ(square.back().x, 64.0f);
    EXPECT_FLOAT_EQ(square.back().y, 64.0f);
    // The round brush's staggered columns stand half a step aside; its corners are dropped.
    const std::vector<Vector3> round = BrushPatternOffsets(2, true, 64.0f, 64.0f);
    EXPECT_FLOAT_EQ(round[0].x, -64.0f);
    EXPECT_FLOAT_EQ(round[0].y, 0.0f);
    EXPECT_FLOAT_EQ(round[1].x, -32.0f);
    EXPECT_FLOAT_EQ(round[1].y, -64.0f);
}

// A fixed sequence of rolls.
class SteppedRandom {
  public:
    float operator()() {
        value_ = std::fmod(value_ + 0.37f, 1.0f);
        return value_;
    }

  private:
    float value_ = 0.0f;
};

PlacementDesc Doodads(std::int32_t size, std::int32_t scaleMode) {
    PlacementDesc desc;
    desc.kind = 3;
    desc.size = size;
    desc.shape = 1;
    desc.type = CodeFromString("ATtr");
    desc.scaleMode = scaleMode;
    return desc;
}

TEST(PlacementBrushTest, EachPreviewKeepsItsOwnRollAndHandsExactlyItBack) {
    PlacementTypeFacts facts;
    facts.variationCount = 4;
    facts.minScale = 0.8f;
    facts.maxScale = 1.5f;
    facts.canScale = true;
    facts.spacing = 100.0f;
    PlacementBrush brush{SteppedRandom()};
    brush.Sync(Doodads(2, 4), facts);
    ASSERT_EQ(brush.GetPreviewCount(), 9);
    brush.MoveTo({1000.0f, 2000.0f, 5.0f});
    EXPECT_FLOAT_EQ(brush.GetPreviewPosition(0).x, 900.0f);
    EXPECT_FLOAT_EQ(brush.GetPreviewPosition(0).y, 1900.0f);
    EXPECT_FLOAT_EQ(brush.GetPreviewPosition(99).x, 1000.0f);

    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) {
        const BrushPreview& preview = *brush.Preview(i);
        PlacementDesc values;
        ASSERT_TRUE(brush.GetPlacementParams(i, values));
        EXPECT_EQ(values.variationOrPlayer, preview.Variation());
        EXPECT_LT(values.variationOrPlayer, 4);
        EXPECT_EQ(values.facingOrHold, static_cast<std::int32_t>(preview.Facing() * 180.0f / 3.14159265f));
        EXPECT_EQ(values.scaleMode, 5);
        // Mode 4: one random value on all three axes, inside the type's range.
        EXPECT_EQ(values.scale[0], values.scale[1]);
        EXPECT_EQ(values.scale[0], values.scale[2]);
        EXPECT_GE(values.scale[0], 0.8f);
        EXPECT_LE(values.scale[0], 1.5f);
    }
    PlacementDesc outside;
    EXPECT_FALSE(brush.GetPlacementParams(9, outside));

    // The same description keeps the previews; mode 0 gives the fixed scale, 1.0 within the range.
    const BrushPreview* const first = brush.Preview(0);
    brush.Sync(Doodads(2, 4), facts);
    EXPECT_EQ(brush.Preview(0), first);
    brush.Sync(Doodads(2, 0), facts);
    PlacementDesc fixed;
    ASSERT_TRUE(brush.GetPlacementParams(0, fixed));
    EXPECT_EQ(fixed.scale, (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
}

TEST(PlacementBrushTest, AChangeOfTheBrushsTypeRemakesItsPreviewsAndARollChangesTheirLooks) {
    PlacementTypeFacts facts;
    facts.variationCount = 8;
    facts.spacing = 100.0f;
    PlacementBrush brush{SteppedRandom()};
    const PlacementDesc desc = Doodads(2, 0);
    brush.Sync(desc, facts);
    const std::uint32_t generation = brush.Generation();
    // Another type's change leaves the previews as they are.
    brush.OnTypesChanged({desc.type + 1});
    brush.Sync(desc, facts);
    EXPECT_EQ(brush.Generation(), generation);
    // The brush's own type: made again from the new data.
    facts.variationCount = 1;
    brush.OnTypesChanged({desc.type + 1, desc.type});
    brush.Sync(desc, facts);
    EXPECT_EQ(brush.Generation(), generation + 1);
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) EXPECT_EQ(brush.Preview(i)->Variation(), 0);

    // The roll: some preview looks different afterwards.
    facts.variationCount = 8;
    brush.OnTypesChanged({desc.type});
    brush.Sync(desc, facts);
    std::vector<std::int32_t> before;
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i)
        before.push_back(brush.Preview(i)->Variation());
    brush.RandomizeAll();
    std::vector<std::int32_t> after;
    for (std::int32_t i = 0; i < brush.GetPreviewCount(); ++i) after.push_back(brush.Preview(i)->Variation());
    EXPECT_NE(before, after);
}

TEST(PlacementBrushTest, ARandomPlaceholdersTintIsMultipliedByItsOwnersLightenedColour) {
    struct Case {
        std::uint32_t tint;
        std::uint32_t owner;
        std::uint32_t expected;
    };
    for (const Case& c : {
             // A free spot's white tint takes the owner's red lightened halfway: (255, 127, 127).
             Case{0x60FFFFFFu, 0xFFFF0000u, 0x60FF7F7Fu},
             // A refused spot stays red; the owner's blue cannot add green or red.
             Case{0x80FF0000u, 0xFF0000FFu, 0x807F0000u},
             // White owners change nothing.
             Case{0x60FFFFFFu, 0xFFFFFFFFu, 0x60FFFFFFu},
         })
        EXPECT_EQ(TintedByOwner(c.tint, c.owner), c.expected) << std::hex << c.tint << " " << c.owner;
}

TEST(PlacementBrushTest, AUnitBrushHasOnePreviewAndNoDescriptionNone) {
    PlacementTypeFacts facts;
    facts.spacing = 100.0f;
    PlacementBrush brush{SteppedRandom()};
    PlacementDesc units = Doodads(3, 0);
    units.kind = 4;
    brush.Sync(units, facts);
    EXPECT_EQ(brush.GetPreviewCount(), 1);
    brush.Sync(PlacementDesc{}, facts);
    EXPECT_EQ(brush.GetPreviewCount(), 0);
}

TEST(PlacementBrushTest, APreviewsFootprintTurnsByTheNearestQuarter) {
    PlacementTypeFacts facts;
    facts.footprintWidth = 4;
    facts.footprintHeight = 2;
    for (const auto& [facing, width] :
         {std::pair{89, 4}, std::pair{91, 4}, std::pair{44, 2}, std::pair{350, 2}}) {
        PlacementDesc desc = Doodads(1, 0);
        desc.facingOrHold = facing;
        PlacementBrush brush{SteppedRandom()};
        brush.Sync(desc, facts);
        ASSERT_EQ(brush.GetPreviewCount(), 1);
        EXPECT_EQ(brush.Preview(0)->Footprint().width, width) << facing;
    }
}

}  // namespace
}  // namespace tessera
