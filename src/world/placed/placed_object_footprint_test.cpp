/*
 * Checks how placed records take up ground cells, overlap, stand on the terrain, tilt, take colour
 * and get picked. Some tests hand loose records, built by two small helpers, straight to the
 * geometry functions; others add records to a test layer over a fake terrain and read back what
 * was written there. The numbers rest on ground cells 32 units wide, with cell 0 starting at
 * coordinate 0. References returned by an add point into the layer's list, so a test drops them
 * before it adds again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/placed_test_support.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using testing_support::EditorModeScope;
using testing_support::FakeTerrain;
using testing_support::Key;
using testing_support::SphereLoader;
using testing_support::TestLayer;
namespace names = world_names;

// Builds a loose record at (1000, 1000) with the value 4 in each footprint cell. The facing is
// given in quarter turns, so 1.2 means a little past one quarter.
PlacedObject Footprinted(const std::int32_t width, const std::int32_t height, const float quarterTurns) {
    PlacedObject record;
    record.index = -1;  // not a record of the layer
    record.key = Key("Dtre", 1000, 1000, quarterTurns * names::kQuarterTurn);
    record.footprintWidth = width;
    record.footprintHeight = height;
    record.footprint.assign(static_cast<std::size_t>(width * height), 4);
    return record;
}

// Has no footprint, so overlap tests fall back on the radius. The type code plays no part, because
// nothing here looks the type up.
PlacedObject Round(const float x, const float y, const float radius) {
    PlacedObject record;
    record.index = -1;
    record.key = Key("Drck", x, y);
    record.radius = radius;
    return record;
}

TEST(PlacedObjectFootprintTest, OddQuartersSwapTheFootprint) {
    struct Case {
        float quarterTurns;
        int quadrant;
        float width, height;
    };
    // The facing rounds to the nearest quarter and wraps modulo 4: 1.2 gives 1, 4.4 gives 4 and so
    // 0, and -41 gives 3 because -41 + 44 = 3. In quadrants 1 and 3 the sides swap, so 3 x 5 cells
    // measure 160 x 96 instead of 96 x 160.
    for (const Case c : {Case{0.3f, 0, 96, 160}, Case{1.2f, 1, 160, 96}, Case{2.0f, 2, 96, 160},
                         Case{-1.0f, 3, 160, 96}, Case{4.4f, 0, 96, 160}, Case{-41.0f, 3, 160, 96}}) {
        const PlacedObject record = Footprinted(3, 5, c.quarterTurns);
        EXPECT_EQ(PlacedObjectLayer::FootprintQuadrant(record), c.quadrant) << c.quarterTurns;
        const WorldRect rect = PlacedObjectLayer::FootprintRect(record);
        EXPECT_FLOAT_EQ(rect.maxX - rect.minX, c.width) << c.quarterTurns;
        EXPECT_FLOAT_EQ(rect.maxY - rect.minY, c.height) << c.quarterTurns;
    }
    // An infinite facing has no nearest quarter; it has to come out as quadrant 0 rather than as
    // an undefined integer conversion.
    PlacedObject endless = Footprinted(3, 5, 0);
    endless.key.facing = std::numeric_limits<float>::infinity();
    EXPECT_EQ(PlacedObjectLayer::FootprintQuadrant(endless), 0);
    EXPECT_TRUE(PlacedObjectLayer::FootprintRect(Round(0, 0, 5)).IsEmpty());
}

TEST(PlacedObjectFootprintTest, CellsTurnWithTheFacing) {
    // A 2 x 3 footprint whose only set pixel is the image's top left.
    struct Case {
        float quarterTurns;
        std::int32_t width, height, x, y;
    };
    TestLayer layer;
    // Cell rows count upwards while image rows count downwards, so the unturned pixel lands at (0,
    // 2). Each quarter turns it counterclockwise: bottom left of a 3 x 2 box, then bottom right of
    // 2 x 3, then top right of 3 x 2.
    for (const Case c :
         {Case{0, 2, 3, 0, 2}, Case{1, 3, 2, 0, 0}, Case{2, 2, 3, 1, 0}, Case{3, 3, 2, 2, 1}}) {
        PlacedObject record = Footprinted(2, 3, c.quarterTurns);
        record.footprint.assign(6, 0);
        record.footprint[0] = 1;
        PathingCellBox cells;
        std::vector<std::uint32_t> values;
        layer.FootprintCells(record, cells, &values);
        ASSERT_EQ(cells.Width(), c.width) << c.quarterTurns;
        ASSERT_EQ(cells.Height(), c.height) << c.quarterTurns;
        for (std::int32_t y = 0; y < c.height; ++y) {
            for (std::int32_t x = 0; x < c.width; ++x) {
                EXPECT_EQ(values[static_cast<std::size_t>(y * c.width + x)], x == c.x && y == c.y ? 1u : 0u)
                    << c.quarterTurns << " cell " << x << "," << y;
            }
        }
    }
    // An even footprint centred on a cell corner, an odd one on a cell centre.
    PathingCellBox cells;
    // 1000 lies in cell 31 (992 to 1024), nearest to its lower edge, so two cells around that edge
    // are 30 and 31.
    layer.FootprintCells(Footprinted(2, 2, 0), cells, nullptr);
    EXPECT_EQ(cells.minX, 30);
    PlacedObject odd = Footprinted(3, 3, 0);
    odd.key.x = 1008;  // the centre of cell 31
    layer.FootprintCells(odd, cells, nullptr);
    EXPECT_EQ(cells.minX, 30);
    EXPECT_EQ(cells.maxX, 32);
}

TEST(PlacedObjectFootprintTest, FootprintsAreWrittenIntoThePathingInTheEditorOnly) {
    platform::support::TestTempDir folder;
    const std::uint32_t red = 0xFFFF0000u;
    folder.Write("fp.tga", testing::MakeTga(2, 2, {red, red, red, 0}));
    FakeTerrain terrain;
    TestLayer layer(0, &terrain);
    layer.types[CodeFromString("Dtre")].footprint = folder / "fp";

    // Outside editor mode the footprint is still loaded, with its size and its mixed values noted,
    // but nothing reaches the terrain.
    PlacedObject* game = layer.AddObject(Key("Dtre", 320, 320), nullptr, false, nullptr, 0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->footprintWidth, 2);
    EXPECT_EQ(game->footprintUniform, 0);
    EXPECT_TRUE(terrain.pathing.empty());

    // The scope turns editor mode on until the test ends, so the adds from here on do write
    // pathing.
    EditorModeScope editor;
    PlacedObject& record = *layer.AddObject(Key("Dtre", 640, 640), nullptr, false, nullptr, 0);
    EXPECT_NE(record.flags & kPlacedFootprintApplied, 0u);
    // Cells 19 and 20 across and up; the image's bottom right pixel is clear.
    EXPECT_EQ(terrain.pathing.size(), 3u);
    // The first part of the key tells the kinds of record apart: this ordinary record writes under
    // 4, the temporary one further down under 8.
    EXPECT_EQ(terrain.pathing.count(std::make_tuple(4, 19, 20)), 1u);
    EXPECT_EQ(terrain.pathing.count(std::make_tuple(4, 20, 19)), 0u);
    EXPECT_EQ(terrain.pathing[std::make_tuple(4, 19, 19)], 0x02);
    layer.ApplyFootprint(record, true);  // already on: nothing more
    EXPECT_EQ(terrain.invalidations, 3);
    layer.ApplyFootprint(record, false);
    EXPECT_TRUE(terrain.pathing.empty());

    PlacedObject* temporary = layer.AddTemporary(Key("Dtre", 960, 960), nullptr, 0);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(terrain.pathing.count(std::make_tuple(8, 29, 30)), 1u);
    // The footprint has to come off before the cell flag changes, since applying one that is
    // already on does nothing. Flag 0 belongs to the bottom left cell (29, 29), where it adds 0x80
    // to the 0x02 of the image.
    layer.ApplyFootprint(*temporary, false);
    temporary->cellFlags[0] = 1;
    layer.ApplyFootprint(*temporary, true);
    EXPECT_EQ(terrain.pathing[std::make_tuple(8, 29, 29)], 0x82);
    layer.SetTemporaryFootprintShown(false);
    EXPECT_EQ(terrain.pathing.count(std::make_tuple(8, 29, 29)), 0u);
}

TEST(PlacedObjectFootprintTest, OverlapRules) {
    TestLayer layer;
    struct Case {
        const char* name;
        PlacedObject a, b;
        int overlap;
    };
    // Same place and radius as the first case, which overlaps; the flag alone takes the record out
    // of the comparison.
    PlacedObject updating = Round(10, 0, 6);
    updating.flags |= kPlacedUpdating;
    PlacedObject footprint = Footprinted(2, 2, 0);  // cells 30..31 around (1000, 1000)
    PlacedObject sparse = Footprinted(2, 2, 0);
    sparse.key.x = 1064;  // cells 32..33: only touching
    PlacedObject sharing = Footprinted(2, 2, 0);
    sharing.key.x = 1032;              // cells 31..32
    sharing.footprint = {0, 0, 4, 0};  // only its bottom left cell (31, 30) is set
    PlacedObject clear = sharing;
    clear.footprint = {0, 4, 0, 0};  // only its top right cell (32, 31)
    // Radii overlap when the distance is at most their sum, so 10 counts and 10.01 does not.
    // Against a footprint the radius acts as a square: 1020 - 5 = 1015 lies left of the
    // footprint's edge at 1024. Two footprints need a cell that is set in both, not just boxes
    // that meet.
    const std::vector<Case> cases = {
        {"radii 4 and 6 at distance 10", Round(0, 0, 4), Round(10, 0, 6), 1},
        {"radii 4 and 6 at distance 10.01", Round(0, 0, 4), Round(10.01f, 0, 6), 0},
        {"a record being updated", Round(0, 0, 4), updating, 0},
        {"no radius and no footprint", Round(0, 0, 0), Round(0, 0, 6), 0},
        {"a radius square over a footprint", footprint, Round(1020, 1000, 5), 1},
        {"footprints that only touch", footprint, sparse, 0},
        {"footprints sharing a set cell", footprint, sharing, 1},
        {"footprints whose shared cells are clear in one", footprint, clear, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(layer.PairOverlaps(c.a, c.b, 0, nullptr), c.overlap) << c.name;

    TestLayer units(kLayerKindUnits);
    // Sits right on the footprint with a radius of 20, yet does not overlap: a record without a
    // footprint that is owned by a layer of the units kind does not block one.
    PlacedObject unit = Round(1000, 1000, 20);
    unit.ownerLayer = &units;
    EXPECT_EQ(layer.PairOverlaps(footprint, unit, 0, nullptr), 0);

    std::vector<std::uint8_t> mask;
    layer.OtherLayers().push_back(&units);
    // The same layer does block once its record has a footprint. The footprint is filled in by
    // hand, since the type supplies none here.
    units.AddObject(sharing.key, nullptr, false, nullptr, 0);
    units.At(0).footprintWidth = 2;
    units.At(0).footprintHeight = 2;
    units.At(0).footprint = sharing.footprint;
    // The mask has one byte per candidate cell, bottom row first, with 255 where another record is
    // in the way. Index 1 is therefore the right cell of the bottom row.
    EXPECT_EQ(layer.Overlaps(footprint, 0, &mask), 1);
    // The shared cell (31, 30) is the candidate's bottom right.
    EXPECT_EQ(mask, (std::vector<std::uint8_t>{0, 255, 0, 0}));
}

TEST(PlacedObjectFootprintTest, PlacingNeedsThePositionStrictlyInsideTheTerrain) {
    FakeTerrain terrain;
    TestLayer layer(0, &terrain);
    const PlacedObject record = Round(0, 0, 4);
    // The edge x = 0 is refused and 0.5 accepted, although a radius of 4 reaches past the edge:
    // the position counts, not the extent.
    EXPECT_EQ(layer.CanPlaceAt(record, 0.0f, 100.0f, 0, nullptr), 0);
    EXPECT_EQ(layer.CanPlaceAt(record, 0.5f, 100.0f, 0, nullptr), 1);
    // From x = 1 the neighbour at x = 10 is 9 away, less than 4 + 6. The last check uses the
    // record's own position (0, 0), far from the neighbour, and the edge does not stop it.
    layer.AddObject(Key("Drck", 10, 100), nullptr, false, nullptr, 0)->radius = 6;
    EXPECT_EQ(layer.CanPlaceAt(record, 1.0f, 100.0f, 0, nullptr), 0);
    EXPECT_EQ(layer.CanPlace(record), 1);
}

TEST(PlacedObjectFootprintTest, HeightsFromSamplesRaisedSurfacesOrTheFile) {
    FakeTerrain terrain;
    terrain.height = [](float x, float y) { return x + 2 * y; };
    TestLayer layer(0, &terrain);
    PlacedObject record;
    record.key = Key("Drck", 100, 100, 0.0f);
    EXPECT_FLOAT_EQ(layer.GroundHeight(record), 300.0f);  // one sample: the position itself
    // Two samples lie at x = 90 and 110, with heights 290 and 310: the mean is 300, the highest
    // 310. Four samples add y = 90 and 110, with heights 280 and 320, so the highest becomes 320.
    layer.heightRadius = 10;
    layer.heightSamples = 2;  // facing 0 and the opposite: the mean is the centre
    EXPECT_NEAR(layer.GroundHeight(record), 300.0f, 1e-3f);
    layer.highest = true;
    EXPECT_NEAR(layer.GroundHeight(record), 310.0f, 1e-3f);
    layer.heightSamples = 4;
    EXPECT_NEAR(layer.GroundHeight(record), 320.0f, 1e-3f);

    layer.heightSamples = 1;
    // The result tells whether z changed: 1 when it goes to 300, then 0 because it is already
    // there. An explicit height is left alone, so z stays 5.
    EXPECT_EQ(layer.UpdateHeight(record), 1);
    EXPECT_FLOAT_EQ(record.key.z, 300.0f);
    EXPECT_EQ(layer.UpdateHeight(record), 0);
    record.flags |= kPlacedExplicitHeight;
    record.key.z = 5;
    EXPECT_EQ(layer.UpdateHeight(record), 0);
    PlacedObject raised;
    raised.key = Key("Drck", 1200, 0);
    // The ground formula would give 1200 at this point; 77 can only come from the raised surface.
    raised.flags |= kPlacedOnRaisedSurface;
    EXPECT_EQ(layer.UpdateHeight(raised), 1);
    EXPECT_FLOAT_EQ(raised.key.z, 77.0f);
}

TEST(PlacedObjectFootprintTest, TiltFollowsTheGroundWithinTheLimits) {
    FakeTerrain terrain;
    terrain.height = [](float x, float) { return x; };  // 45 degrees up along x
    TestLayer layer(0, &terrain);
    PlacedObject record;
    record.key = Key("Drck", 500, 500, 0.0f);
    record.modelScale = 1;
    Matrix4 matrix;
    layer.BuildTilt(record, matrix);
    EXPECT_FLOAT_EQ(matrix.m[2], 0.0f);  // no limits: upright
    EXPECT_FLOAT_EQ(matrix.m[12], 500.0f);
    // The slope of 45 degrees is about 0.785 radians, more than 0.3, so the limit decides the
    // tilt. With a limit of 1.5 below, the whole slope is followed.
    layer.maxPitch = 0.3f;
    layer.maxRoll = 0.3f;
    layer.BuildTilt(record, matrix);
    EXPECT_NEAR(matrix.m[2], std::sin(0.3f), 1e-4f);  // the x axis rises by the pitch limit
    EXPECT_NEAR(matrix.m[6], 0.0f, 1e-4f);            // no roll across the slope
    layer.maxPitch = 1.5f;
    layer.BuildTilt(record, matrix);
    EXPECT_NEAR(matrix.m[2], std::sin(0.7853982f), 1e-3f);
}

TEST(PlacedObjectFootprintTest, ColourShowsMarkedTemporaryAndHiddenRecords) {
    SphereLoader loader;
    FakeTerrain terrain;
    terrain.light = 0xFF808080u;
    TestLayer layer(0, &terrain);
    layer.types[CodeFromString("Drck")].model = "rock";
    PlacedObject& record = *layer.AddObject(Key("Drck", 500, 500), nullptr, false, nullptr, 0);
    layer.LoadModel(record, false);
    ASSERT_NE(record.model, nullptr);
    auto* model = static_cast<testing_support::SphereModel*>(record.model.Get());
    layer.UpdateColour(record);
    EXPECT_EQ(model->colour, 0xFF808080u);
    // The mark keeps the red part of the light and takes out green and blue: 0x808080 becomes
    // 0x800000.
    record.flags |= kPlacedMarked;
    layer.UpdateColour(record);
    EXPECT_EQ(model->colour, 0xFF800000u);
    // Assigns instead of adding, so the mark is gone and the drop of alpha to 96 comes from the
    // temporary flag alone.
    record.flags = kPlacedTemporary;
    layer.UpdateColour(record);
    EXPECT_EQ(model->colour >> 24, 96u);
    terrain.visibility = 2;
    layer.UpdateColour(record);
    EXPECT_FALSE(model->shown);
    EXPECT_EQ(model->colour >> 24, 0u);
    EXPECT_NE(record.flags & kPlacedHidden, 0u);

    layer.types[CodeFromString("Dtre")].model = "";
    PlacedObject& failing = *layer.AddObject(Key("Dtre", 600, 600), nullptr, false, nullptr, 0);
    layer.LoadModel(failing, false);
    EXPECT_NE(failing.flags & kPlacedModelFailed, 0u);  // the fallback model was asked for
    EXPECT_EQ(loader.loaded.back(), "PLACED_FALLBACK_MODEL");
}

TEST(PlacedObjectFootprintTest, PickFindsTheNearestPickableModel) {
    SphereLoader loader;
    TestLayer layer;
    layer.types[CodeFromString("Drck")].model = "rock";
    // Indices 0, 1 and 2 stand at x = 100, 50 and 20, so the nearest one to the ray's start has
    // the highest index.
    for (const float x : {100.0f, 50.0f, 20.0f}) {
        PlacedObject& record = *layer.AddObject(Key("Drck", x, 0), nullptr, false, nullptr, 0);
        record.key.scaleX = 5.0f;  // a sphere of radius 5
        layer.LoadModel(record, false);
        record.flags |= kPlacedPickable;
    }
    // With the nearest record not pickable, the ray goes on to index 1 and enters its sphere at 50
    // - 5 = 45.
    layer.At(2).flags &= ~kPlacedPickable;
    std::int32_t index = -1;
    Vector3 point;
    float distance = 0;
    ASSERT_TRUE(layer.Pick({0, 0, 0}, {200, 0, 0}, index, point, distance, false));
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(point.x, 45.0f, 1e-3f);
    EXPECT_NEAR(distance, 45.0f, 1e-3f);
    // The last argument limits the pick to the index list, so the farther record 0 is hit although
    // record 1 is nearer.
    layer.IndexList() = {0};
    ASSERT_TRUE(layer.Pick({0, 0, 0}, {200, 0, 0}, index, point, distance, true));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(layer.Pick({0, 50, 0}, {200, 50, 0}, index, point, distance, false));
    float height = 0;
    ASSERT_TRUE(layer.PickPoint(100, 0, height));
    EXPECT_NEAR(height, 5.0f, 1e-3f);
    // Asking for one record by index ignores the pickable flag. The hit at 20 - 5 = 15 lies well
    // beyond (1, 0, 0), which is thus a direction and not an end point.
    EXPECT_TRUE(layer.PickObject(2, {0, 0, 0}, {1, 0, 0}, distance));
    EXPECT_NEAR(distance, 15.0f, 1e-2f);
}

}  // namespace
}  // namespace tessera
