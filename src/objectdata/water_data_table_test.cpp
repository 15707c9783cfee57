/*
 * Checks the water table's readers against small tables that each test writes for itself. A test
 * lists cells by slot, Write turns them into full rows under the real column names, and the table
 * is then read through GetWaterDataTable. The casual generator and the list of warnings are shared
 * state, so the tests reset the first and compare counts of the second around the calls they
 * check.
 */
#include "objectdata/water_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/c_random.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Lets a test name just the cells it cares about; the header comes from the same column array the
// table registers, so slot numbers and columns stay in step.
class WaterTableTest : public testing::ObjectDataTest {
  protected:
    using Cells = std::vector<std::pair<int, std::string>>;

    void SetUp() override {
        ObjectDataTest::SetUp();
        header_ = {names::kWaterKeyColumn};
        header_.insert(header_.end(), std::begin(names::kWaterColumns), std::end(names::kWaterColumns));
    }
    // One row per water type: cells by slot.
    void Write(const std::vector<std::pair<const char*, Cells>>& types) {
        std::vector<std::vector<std::string>> rows = {header_};
        for (const auto& [code, cells] : types) {
            std::vector<std::string> row(header_.size());
            // Cells not listed stay empty, which the tests rely on to read as 0.
            row[0] = code;
            // Column 0 holds the type code, so slot n lies in column n + 1.
            for (const auto& [slot, value] : cells) row[static_cast<std::size_t>(slot) + 1] = value;
            rows.push_back(row);
        }
        WriteTable(names::kWaterFile, rows);
    }
    std::vector<std::string> header_;
};

TEST_F(WaterTableTest, ColoursPackAlphaRedGreenBlue) {
    // Red 511 is 0x1FF and keeps its low byte 0xFF, giving 0x80FF1001 for colour 1. Slot 39 is the
    // red of colour 4 (alpha at 26 + 12 = 38), and 200 is 0xC8; its empty alpha gives the leading
    // 00.
    Write({{"Lake", {{26, "128"}, {27, "511"}, {28, "16"}, {29, "1"}, {39, "200"}, {42, "255"}, {45, "7"}}}});
    const WaterDataTable& water = *GetWaterDataTable();
    EXPECT_EQ(water.GetColor1(Code("Lake")), 0x80FF1001u);
    EXPECT_EQ(water.GetColor4(Code("Lake")), 0x00C80000u);
    EXPECT_EQ(water.GetShadeColor(Code("Lake")), 0xFF000007u);
}

TEST_F(WaterTableTest, ShoreModelsByKindDrawOnlyWhenTheKindHasModels) {
    // Kind 2 has a file name in slot 24 but a count of 0 in slot 25: the count alone decides
    // whether there are models.
    Write({{"Lake", {{19, "water\\shore"}, {20, "wave"}, {21, "3"}, {24, "rocks"}, {25, "0"}}}});
    const WaterDataTable& water = *GetWaterDataTable();
    const TypeCode lake = Code("Lake");
    EXPECT_EQ(water.GetShoreModelCount(lake, 0), 3);
    // Slot 27, where the formula would lead for kind 3, is empty here, so this would read 0 even
    // without the range check.
    EXPECT_EQ(water.GetShoreModelCount(lake, 3), 0);
    char path[260] = "old";
    EXPECT_EQ(water.GetShoreModelPath(lake, 0, path, sizeof path, 2), 1);
    EXPECT_STREQ(path, "water\\shore\\wave\\wave2.model");

    // No models: no path and no draw from the casual generator.
    ResetCRandomGenerator();
    EXPECT_EQ(water.GetShoreModelPath(lake, 2, path, sizeof path, -1), 0);
    EXPECT_EQ(water.GetShoreModelPath(lake, -1, path, sizeof path, -1), 0);
    // The first number after a reset. Had either call above drawn one, this would be a later
    // number of the sequence and would normally differ from the first one drawn below.
    const std::int32_t next = CRandomIntInRange(0, 1000);
    ResetCRandomGenerator();
    EXPECT_EQ(next, CRandomIntInRange(0, 1000));
    ResetCRandomGenerator();
    EXPECT_EQ(water.GetShoreModelPath(lake, 0, path, sizeof path, -1), 1);
    // Starting again from the same state with the same range, 0 to 3, repeats the draw made inside
    // GetShoreModelPath and so tells which variation to expect.
    ResetCRandomGenerator();
    EXPECT_EQ(std::string(path),
              "water\\shore\\wave\\wave" + std::to_string(CRandomIntInRange(0, 3)) + ".model");
}

TEST_F(WaterTableTest, UnusableRepeatsAndFrameRatesGiveTheirDefaultsWithAWarning) {
    // Slot 3 is the frame rate and slot 7 the repeat. "Huge" pairs an unusable rate with the
    // smallest repeat that is accepted, 1.
    Write({{"Good", {{3, "12.5"}, {7, "2"}}},
           {"Zero", {{3, "0"}, {7, "0"}}},
           {"Nega", {{3, "-4.0"}, {7, "-3"}}},
           {"Huge", {{3, "1e39"}, {7, "1"}}}});
    const WaterDataTable& water = *GetWaterDataTable();
    EXPECT_EQ(water.GetFrameRate(Code("Good")), 12.5f);
    EXPECT_EQ(water.GetRepeat(Code("Good")), 2);
    EXPECT_TRUE(Warnings().empty());
    // Every rate below is unusable (0, negative, too large for a float, missing).
    struct Case {
        const char* code;
        bool badRepeat;
    };
    // "None" has no row at all, so a missing type takes the same way to the defaults as a row with
    // bad cells.
    for (const Case& c : {Case{"Zero", true}, Case{"Nega", true}, Case{"Huge", false}, Case{"None", true}}) {
        // A bad repeat adds a second warning to that of the rate. The count is taken before the
        // calls, as warnings pile up from one case to the next.
        const std::size_t warned = Warnings().size() + (c.badRepeat ? 2 : 1);
        EXPECT_EQ(water.GetFrameRate(Code(c.code)), names::kDefaultWaterFrameRate) << c.code;
        EXPECT_EQ(water.GetRepeat(Code(c.code)), c.badRepeat ? names::kDefaultWaterRepeat : 1) << c.code;
        // An assertion rather than an expectation: it ends the test before back() could be called
        // on an empty list.
        ASSERT_EQ(Warnings().size(), warned) << c.code;
        EXPECT_NE(Warnings().back().find(c.code), std::string::npos);
        // Once per type and column.
        water.GetFrameRate(Code(c.code));
        water.GetRepeat(Code(c.code));
        EXPECT_EQ(Warnings().size(), warned) << c.code;
    }
}

TEST_F(WaterTableTest, TriplesReadThreeSlotsInOrder) {
    // Slot 16 is the third of the speed triple (14 + 2), so the 8 must come out in speed[2].
    Write({{"Lake", {{8, "0.1"}, {9, "0.2"}, {10, "-3"}, {11, "1.5"}, {16, "8"}}}});
    const WaterDataTable& water = *GetWaterDataTable();
    float minimum[3] = {};
    float maximum[3] = {};
    float speed[3] = {};
    water.GetMinimum(Code("Lake"), minimum);
    water.GetMaximum(Code("Lake"), maximum);
    water.GetSpeed(Code("Lake"), speed);
    // The float literal matters: 0.1 as a double is a different number and would not compare
    // equal.
    EXPECT_EQ(minimum[0], 0.1f);
    EXPECT_EQ(minimum[1], 0.2f);
    EXPECT_EQ(minimum[2], -3.0f);
    EXPECT_EQ(maximum[0], 1.5f);
    EXPECT_EQ(speed[2], 8.0f);
}

}  // namespace
}  // namespace tessera
