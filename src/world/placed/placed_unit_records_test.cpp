/*
 * Writes unit layer parts into memory field by field, with the layer's own writer for the settings
 * block, and reads them back through the record reader. The tests cover the kept values, the
 * refusal of damaged bytes and the fields that come and go with the version. The damage test
 * patches bytes at fixed offsets, so the header written here and those offsets must change
 * together.
 */
#include "world/placed/placed_unit_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "world/placed/placed_object_layer.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

// The fields a test varies; height, variation and scale are written as constants.
struct Written {
    TypeCode code;
    float x, y, facing;
    std::int16_t owner;
    std::int32_t level, id;
};

// A units part as the layer writes it, at the version asked.
std::vector<std::uint8_t> UnitsPart(const std::vector<Written>& records, const std::uint32_t version = 7) {
    // From version 5 on the header puts the magic at byte 0, the version at 4, the sub version at
    // 8, the count at 12 and the first record at 16.
    MemoryStream out;
    out.WriteBytes(world_names::kPlacedObjectsMagic, 4);
    out.WriteUInt32(version);
    if (version >= 5) out.WriteInt32(9);
    out.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const Written& r : records) {
        WriteCodeChars(out, r.code);
        out.WriteUInt32(0);
        for (const float value : {r.x, r.y, 0.0f, r.facing, 1.0f, 1.0f, 1.0f}) out.WriteFloat(value);
        if (version >= 6) out.WriteUInt8(0);
        PlacedObjectSettings settings;
        settings.owner = r.owner;
        settings.level = r.level;
        // An inventory entry gives the settings block a part of its own length, so the id after it
        // reads back right only if the whole block was consumed.
        settings.inventory.push_back({2, CodeFromString("ihpt")});
        // The sub version must equal the one the reader arrives at: 9 from the header, or 0 when
        // the header has none.
        PlacedObjectLayer::WriteUnitData(out, version >= 5 ? 9 : 0, settings);
        if (version >= 4) out.WriteInt32(r.id);
    }
    return {out.Data(), out.Data() + out.Length()};
}

bool Read(const std::vector<std::uint8_t>& bytes, std::vector<PlacedUnitRecord>& records) {
    MemoryStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return ReadPlacedUnitRecords(stream, records);
}

TEST(PlacedUnitRecords, EachRecordKeepsItsPlaceOwnerSettingsAndId) {
    const std::vector<Written> written = {{CodeFromString("Kpal"), 100.0f, -50.0f, 1.5f, 3, 4, 9},
                                          {CodeFromString("nwlf"), -8.0f, 16.0f, -1.0f, 12, 1, 4}};
    std::vector<PlacedUnitRecord> records;
    ASSERT_TRUE(Read(UnitsPart(written), records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, CodeFromString("Kpal"));
    EXPECT_EQ(records[0].x, 100.0f);
    EXPECT_EQ(records[0].y, -50.0f);
    EXPECT_EQ(records[0].facing, 1.5f);
    EXPECT_EQ(records[0].settings.owner, 3);
    EXPECT_EQ(records[0].settings.level, 4);
    ASSERT_EQ(records[0].settings.inventory.size(), 1u);
    EXPECT_EQ(records[0].settings.inventory[0].item, CodeFromString("ihpt"));
    EXPECT_EQ(records[0].id, 9);
    EXPECT_EQ(records[1].settings.owner, 12);
    // The second record was written with a facing of -1, so a value passed through unchanged would
    // fail here.
    EXPECT_GE(records[1].facing, 0.0f) << "a facing is brought into one turn";
}

// One good part is copied and damaged in a single place for each case, so a refusal comes from
// that damage alone.
TEST(PlacedUnitRecords, DamagedPartsAreRefusedWhole) {
    const std::vector<std::uint8_t> good = UnitsPart({{CodeFromString("kfot"), 0, 0, 0, 0, 1, 2}});
    std::vector<std::uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<std::uint8_t> hugeCount = good;
    // Bytes 12 to 15 are the count; all set they make 4294967295 records, far more than the part
    // holds.
    for (int i = 0; i < 4; ++i) hugeCount[12 + i] = 0xFF;
    std::vector<std::uint8_t> versionOne = good;
    // The version's low byte comes first, so bytes 1, 0, 0, 0 make version 1, under the reader's
    // least of 2.
    versionOne[4] = 1;
    versionOne[5] = versionOne[6] = versionOne[7] = 0;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"bad magic", badMagic}, {"a count past the bytes", hugeCount}, {"no unit data", versionOne}};
    for (const Case& c : cases) {
        // Starts with one record in it, so an empty vector afterwards shows that a refusal also
        // clears what the caller had.
        std::vector<PlacedUnitRecord> records(1);
        EXPECT_FALSE(Read(c.bytes, records)) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
    }
    // Every shorter length is tried, from no bytes to all but one. Even the last must fail, since
    // the part ends with the id and losing one byte cuts it.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<PlacedUnitRecord> records;
        EXPECT_FALSE(Read({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}, records)) << cut;
    }
}

TEST(PlacedUnitRecords, OlderVersionsRead) {
    // Version 4 has ids but no sub version and no file flags byte; 6 and 8 have both.
    for (const std::uint32_t version : {4u, 6u, 8u}) {
        std::vector<PlacedUnitRecord> records;
        ASSERT_TRUE(Read(UnitsPart({{CodeFromString("karc"), 5, 6, 0, 1, 1, 3}}, version), records))
            << version;
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].settings.owner, 1) << version;
        EXPECT_EQ(records[0].id, 3) << version;
    }
}

}  // namespace
}  // namespace tessera
