/*
 * Runs placed-object layers through their file formats and checks what comes back. Most tests pass
 * fixture bytes through Read into a TestLayer and then inspect its records, or send them out again
 * through Written and compare byte for byte. Older fixtures pin down which fields each version
 * lacks and what stands in for them, while damaged copies of a good file show that a refused read
 * leaves the layer as it was. The last test does the same through Save and Load on real paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/desktop_test_support.h"
#include "platform/objects/memory_stream.h"
#include "world/placed/placed_object_layer.h"
#include "world/placed/placed_test_support.h"
#include "world/world_names.h"
#include "world/world_test_support.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using testing_support::Bytes;
using testing_support::FakeTerrain;
using testing_support::Key;
using testing_support::MapFixture;
using testing_support::TestLayer;

int Read(PlacedObjectLayer& layer, const Bytes& bytes) {
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return layer.ReadStream(stream);
}

// Uses EXPECT because gtest's ASSERT macros return from the function without a value, which does
// not compile in one that returns Bytes. A failed write is therefore reported, and the test
// carries on with whatever bytes the stream holds.
Bytes Written(PlacedObjectLayer& layer) {
    MemoryStream stream;
    EXPECT_EQ(layer.WriteStream(stream), 1);
    return testing_support::StreamBytes(stream);
}

TEST(PlacedObjectsFileTest, CurrentFilesReadAndWriteTheSameBytes) {
    for (const auto& [file, kind] :
         {std::pair{"doodads_v7.doodads", kLayerKindDoodads}, std::pair{"units_v7.units", kLayerKindUnits}}) {
        const Bytes golden = MapFixture(file);
        TestLayer layer(kind);
        ASSERT_EQ(Read(layer, golden), 1) << file;
        // Filling a layer from a file must not count as an edit, so the modified flag has to be
        // clear before anything is written.
        EXPECT_FALSE(layer.IsModified());
        EXPECT_EQ(Written(layer), golden) << file;
    }
}

TEST(PlacedObjectsFileTest, DoodadRecordsKeepTheirFieldsLayerDataAndShapingList) {
    TestLayer layer(kLayerKindDoodads);
    ASSERT_EQ(Read(layer, MapFixture("doodads_v7.doodads")), 1);
    ASSERT_EQ(layer.Count(), 3);
    const PlacedObject& tree = layer.At(0);
    EXPECT_EQ(tree.key.code, CodeFromString("Dtre"));
    EXPECT_EQ(tree.key.variation, 2);
    EXPECT_FLOAT_EQ(tree.key.x, -512.5f);
    EXPECT_FLOAT_EQ(tree.key.z, 12.5f);
    EXPECT_FLOAT_EQ(tree.key.facing, 1.5708f);
    EXPECT_NE(tree.flags & kPlacedExplicitHeight, 0u);
    EXPECT_EQ(tree.layerWords[1], 2);
    EXPECT_FLOAT_EQ(layer.At(1).key.scaleZ, 2.0f);
    EXPECT_EQ(layer.At(2).id, 5);
    ASSERT_EQ(layer.ShapingDoodads().size(), 2u);
    EXPECT_EQ(layer.ShapingDoodads()[1], (ShapingDoodadEntry{CodeFromString("Dshp"), 1, 40, 8}));
}

TEST(PlacedObjectsFileTest, OldDoodadFiles) {
    TestLayer three(kLayerKindDoodads);
    ASSERT_EQ(Read(three, MapFixture("doodads_v3.doodads")), 1);
    ASSERT_EQ(three.Count(), 3);
    // Whole-number facings are degrees; the marker stands for 135 degrees.
    EXPECT_FLOAT_EQ(three.At(0).key.facing, 90.0f * world_names::kFileFacingFactor);
    // A fraction marks the value as radians already, so it is kept unscaled. Record 0 holds the
    // whole number 90, which is scaled to about 1.5708, so both notations end at nearly the same
    // angle.
    EXPECT_FLOAT_EQ(three.At(1).key.facing, 1.5708f);
    EXPECT_FLOAT_EQ(three.At(2).key.facing, 135.0f * world_names::kFileFacingFactor);
    EXPECT_EQ(three.At(0).flags & kPlacedExplicitHeight, 0u);  // no file flags before version 6
    EXPECT_EQ(three.At(1).id, 0);                              // no ids before version 4
    EXPECT_EQ(three.At(2).layerWords[1], -1);                  // no layer data before version 7
    ASSERT_EQ(three.ShapingDoodads().size(), 1u);

    TestLayer two(kLayerKindDoodads);
    // The entry is put in before reading so that a size of 1 afterwards shows the read left the
    // list alone; an emptied list would give 0.
    two.ShapingDoodads().push_back({1, 2, 3, 4});
    ASSERT_EQ(Read(two, MapFixture("doodads_v2.doodads")), 1);
    EXPECT_EQ(two.Count(), 1);
    EXPECT_EQ(two.ShapingDoodads().size(), 1u);  // no list before version 3
}

TEST(PlacedObjectsFileTest, HeightsComeFromTheTerrainUnlessExplicit) {
    FakeTerrain terrain;
    // A slope that ties height to x: the 10.0 expected for the first record corresponds to x =
    // 100.
    terrain.height = [](float x, float) { return x / 10.0f; };
    TestLayer layer(kLayerKindDoodads, &terrain);
    ASSERT_EQ(Read(layer, MapFixture("doodads_v3.doodads")), 1);
    EXPECT_FLOAT_EQ(layer.At(0).key.z, 10.0f);
    TestLayer explicitHeights(kLayerKindDoodads, &terrain);
    ASSERT_EQ(Read(explicitHeights, MapFixture("doodads_v7.doodads")), 1);
    // This record stands at x = -512.5, where the slope would give -51.25, so 12.5 can only be the
    // height stored in the file.
    EXPECT_FLOAT_EQ(explicitHeights.At(0).key.z, 12.5f);
}

TEST(PlacedObjectsFileTest, UnitDataOfEverySubVersion) {
    TestLayer current(kLayerKindUnits);
    ASSERT_EQ(Read(current, MapFixture("units_v7.units")), 1);
    ASSERT_EQ(current.Count(), 3);
    const PlacedObjectSettings& first = current.At(0).settings;
    ASSERT_EQ(first.dropSets.size(), 3u);
    // An empty set between two others must keep its place, or the sets after it would change
    // index.
    EXPECT_TRUE(first.dropSets[1].empty());
    EXPECT_EQ(first.dropSets[0][1].item, CodeFromString("itm2"));
    EXPECT_EQ(first.amount, 12500u);
    EXPECT_EQ(first.level, 3);
    ASSERT_EQ(first.inventory.size(), 2u);
    EXPECT_EQ(first.inventory[1].slot, 2);
    ASSERT_EQ(first.abilities.size(), 1u);
    EXPECT_EQ(first.abilities[0].level, 2);
    EXPECT_EQ(current.At(1).settings.randomKind, kRandomKindGroup);
    EXPECT_EQ(current.At(1).settings.randomColumn, 1);
    EXPECT_EQ(current.At(1).settings.waygateTarget, 5);
    EXPECT_EQ(current.At(2).settings.owner, 15);
    ASSERT_EQ(current.At(2).settings.randomList.size(), 2u);

    TestLayer seven(kLayerKindUnits);
    ASSERT_EQ(Read(seven, MapFixture("units_s7.units")), 1);
    EXPECT_EQ(seven.At(0).settings.randomKind, kRandomKindList);
    EXPECT_EQ(seven.At(0).settings.randomList.size(), 1u);
    EXPECT_EQ(seven.At(1).settings.randomKind, kRandomKindNone);  // an empty list
    EXPECT_EQ(seven.At(1).settings.colour, -1);

    TestLayer three(kLayerKindUnits);
    ASSERT_EQ(Read(three, MapFixture("units_s3.units")), 1);
    EXPECT_EQ(three.At(0).settings.hitPoints, -1);  // read, then dropped before sub-version 4
    EXPECT_FLOAT_EQ(three.At(0).settings.range, world_names::kOldRangeReplacement);
    EXPECT_FLOAT_EQ(three.At(1).settings.range, world_names::kDefaultUnitRange);
    EXPECT_EQ(three.At(0).settings.amount, 77u);
    EXPECT_EQ(three.At(0).settings.level, 1);
    EXPECT_EQ(three.At(0).settings.dropSets.size(), 1u);

    TestLayer zero(kLayerKindUnits);
    ASSERT_EQ(Read(zero, MapFixture("units_s0.units")), 1);
    ASSERT_EQ(zero.Count(), 1);
    EXPECT_EQ(zero.At(0).settings.owner, 4);
    EXPECT_EQ(zero.At(0).id, 9);  // read after the 42 skipped bytes
    EXPECT_FLOAT_EQ(zero.At(0).settings.range, world_names::kDefaultUnitRange);

    TestLayer one(kLayerKindUnits);
    ASSERT_EQ(Read(one, MapFixture("units_v1.units")), 1);
    ASSERT_EQ(one.Count(), 1);  // no unit data before version 2
    EXPECT_FLOAT_EQ(one.At(0).key.x, 3.0f);
}

TEST(PlacedObjectsFileTest, UnitDataRoundTripsAtEachSubVersion) {
    // The fields compared against a sub-version below hold values that differ from those of a
    // fresh PlacedObjectSettings. A field that was not stored therefore shows up as its default,
    // such as level 1 instead of 4.
    PlacedObjectSettings full;
    full.owner = 3;
    full.settingsFlags = 1;
    full.hitPoints = 10;
    full.mana = 20;
    full.level = 4;
    // The second set is empty on purpose: the expected size of 2 shows that empty sets are written
    // and counted too.
    full.dropSets = {{{1, 2}}, {}};
    full.amount = 500;
    full.range = world_names::kDefaultUnitRange;
    full.inventory = {{1, 7}};
    full.abilities = {{9, 1, 2}};
    full.randomKind = kRandomKindList;
    full.randomList = {{5, 6}};
    full.colour = 8;
    full.waygateTarget = 9;
    // Each field has a sub-version from which it is stored: drop sets 1, amount 2, hit points 4,
    // level and inventory 5, the random list 7, the waygate target 9. At s = 4, for example, hit
    // points return as 10 while level falls back to 1. The owner is stored in all of them.
    for (std::int32_t s = 0; s <= 9; ++s) {
        MemoryStream stream;
        PlacedObjectLayer::WriteUnitData(stream, s, full);
        MemoryStream in(stream.Data(), stream.Length());
        PlacedObjectSettings read;
        ASSERT_EQ(PlacedObjectLayer::ReadUnitData(in, s, read), 1) << s;
        // Reader and writer must agree on the exact length. A field written but not read would
        // leave bytes here, and in a whole file the next record would then start at the wrong
        // place.
        EXPECT_TRUE(in.AtEnd()) << s;
        EXPECT_EQ(read.owner, 3) << s;
        EXPECT_EQ(read.hitPoints, s >= 4 ? 10 : -1) << s;
        EXPECT_EQ(read.dropSets.size(), s >= 1 ? 2u : 0u) << s;
        EXPECT_EQ(read.amount, s >= 2 ? 500u : 0u) << s;
        EXPECT_EQ(read.level, s >= 5 ? 4 : 1) << s;
        EXPECT_EQ(read.inventory.size(), s >= 5 ? 1u : 0u) << s;
        EXPECT_EQ(read.randomKind, s >= 7 ? kRandomKindList : kRandomKindLevel) << s;
        EXPECT_EQ(read.randomList.size(), s >= 7 ? 1u : 0u) << s;
        EXPECT_EQ(read.waygateTarget, s >= 9 ? 9 : -1) << s;
    }
}

// A file's whole-number facings are degrees: facings of whole radians must still read back as
// radians, and the records read save as they were saved.
TEST(PlacedObjectsFileTest, FacingsOfWholeRadiansReadBackAsRadians) {
    // The first four are whole numbers, which a reader could take for degrees: 1.0 read that way
    // would return as about 0.01745. The fraction in 2.5 makes it the plain case.
    const std::vector<float> facings = {0.0f, 1.0f, 4.0f, 6.0f, 2.5f};
    TestLayer layer(kLayerKindDoodads);
    for (const float facing : facings)
        layer.AddObject(Key("Dtre", 10, 10, facing), nullptr, false, nullptr, 0);
    const Bytes bytes = Written(layer);
    TestLayer read(kLayerKindDoodads);
    ASSERT_EQ(Read(read, bytes), 1);
    ASSERT_EQ(read.Count(), static_cast<std::int32_t>(facings.size()));
    // The tolerance lets a facing differ in its last digits after the first save, but the second
    // save must give identical bytes, so such a difference may not grow from save to save.
    for (std::size_t i = 0; i < facings.size(); ++i)
        EXPECT_NEAR(read.At(static_cast<std::int32_t>(i)).key.facing, facings[i], 1e-6f) << facings[i];
    EXPECT_EQ(Written(read), bytes);
}

TEST(PlacedObjectsFileTest, TemporaryAndCodelessRecordsAreNotWritten) {
    TestLayer layer(kLayerKindDoodads);
    layer.AddObject(Key("Dtre", 10, 10), nullptr, false, nullptr, 0);
    // The record goes in with a code the layer knows and loses it afterwards through the returned
    // pointer, so the writer is what has to leave it out.
    layer.AddObject(Key("Drck", 20, 20), nullptr, false, nullptr, 0)->key.code = 0;
    layer.AddTemporary(Key("Drck", 30, 30), nullptr, 0);
    layer.queryAnswer = 0;
    const Bytes bytes = Written(layer);
    TestLayer read(kLayerKindDoodads);
    ASSERT_EQ(Read(read, bytes), 1);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.At(0).key.code, CodeFromString("Dtre"));
    // File flags follow the count and the record's key: the query answered 0 sets bit 1.
    EXPECT_EQ(bytes[4 + 4 + 4 + 4 + 36], kFileQueryZero);
}

TEST(PlacedObjectsFileTest, RefusedFilesAddNothing) {
    const Bytes golden = MapFixture("units_v7.units");
    // The layer starts with one record of its own, so a count of 1 shows both that nothing was
    // added and that a refused read does not clear what was there.
    auto expectRefused = [&](const Bytes& bytes, const std::string& what) {
        TestLayer layer(kLayerKindUnits);
        layer.AddObject(Key("ufot", 1, 1), nullptr, false, nullptr, 0);
        EXPECT_EQ(Read(layer, bytes), 0) << what;
        EXPECT_EQ(layer.Count(), 1) << what;
    };
    // Tries every proper prefix, from no bytes up to one byte short. The full size is left out
    // because that file is valid.
    for (std::size_t size = 0; size < golden.size(); ++size) {
        expectRefused(Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size)),
                      "cut at " + std::to_string(size));
    }
    Bytes magic = golden;
    magic[0] = 'X';
    expectRefused(magic, "magic");
    Bytes zero = golden;
    // Byte 4 is the low byte of the version, so changing it alone turns 7 into 0 here and into 8
    // further down.
    zero[4] = 0;
    expectRefused(zero, "version 0");
    Bytes count = golden;
    // Only the low three bytes are raised, which turns the count of 3 into 16777215. The top byte
    // stays 0, so the number is positive even as a signed value and is refused for its size, not
    // its sign.
    count[12] = 0xFF;
    count[13] = 0xFF;
    count[14] = 0xFF;
    expectRefused(count, "a record count beyond the bytes left");

    Bytes newer = golden;
    newer[4] = 8;  // read like version 7
    TestLayer layer(kLayerKindUnits);
    EXPECT_EQ(Read(layer, newer), 1);
    EXPECT_EQ(layer.Count(), 3);
}

class PlacedObjectsFileDiskTest : public testing_support::DesktopTest {};

TEST_F(PlacedObjectsFileDiskTest, SaveAndLoadReplaceTheRecords) {
    TestLayer layer(kLayerKindUnits);
    ASSERT_EQ(Read(layer, MapFixture("units_v7.units")), 1);
    const std::string base = Path("map");
    // The path carries no extension: Save appends the one from FileExtension, giving "map.units".
    ASSERT_EQ(layer.Save(base.c_str()), 1);
    EXPECT_EQ(testing_support::ReadFileBytes(base + ".units"), MapFixture("units_v7.units"));

    TestLayer loaded(kLayerKindUnits);
    // With this record already present, a count of 3 rather than 4 after Load shows that loading
    // replaces the records.
    loaded.AddObject(Key("ufot", 1, 1), nullptr, false, nullptr, 0);
    ASSERT_EQ(loaded.Load(base.c_str()), 1);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Load(Path("absent").c_str()), 0);
    EXPECT_EQ(loaded.Count(), 3);  // a missing file leaves the records
    // Asked right after the failed load, so the loading flag must be dropped on the failure path
    // as well.
    EXPECT_FALSE(loaded.IsLoading());
}

}  // namespace
}  // namespace tessera
