/*
 * Checks the weather table's readers against a single row, "Rlgt", in which nearly every cell
 * holds its own slot number. A reader that takes the wrong slot therefore returns the number of
 * the slot it took. The kind and the code's tail are tested without a table, as both come from the
 * code alone.
 */
#include "objectdata/weather_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_text.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

namespace names = object_data_names;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Covers the three known letters, a lower-case one and an unknown one; the last two must both give
// -1.
TEST(WeatherKindTest, TheFirstCharacterTellsTheKind) {
    struct Case {
        const char* code;
        int kind;
    };
    for (const Case& c :
         {Case{"Rlgt", 0}, Case{"Shvy", 1}, Case{"Wdst", 2}, Case{"rlgt", -1}, Case{"Xfog", -1}})
        EXPECT_EQ(WeatherDataTable::GetKind(Code(c.code)), c.kind) << c.code;
    // The first character sits in the top byte, so clearing that byte leaves the same value as
    // packing the three remaining characters.
    EXPECT_EQ(WeatherDataTable::GetCodeTail(Code("Rlgt")), Code("lgt"));
}

// The row is written once per test in SetUp, so the tests go straight to GetWeatherDataTable.
class WeatherTableTest : public testing::ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        std::vector<std::string> header = {names::kWeatherKeyColumn};
        header.insert(header.end(), std::begin(names::kWeatherColumns), std::end(names::kWeatherColumns));
        std::vector<std::string> row(header.size());
        row[0] = "Rlgt";
        // Every slot's cell holds its own number, the texts a name of it.
        for (int slot = 0; slot < names::kWeatherSlotCount; ++slot) row[slot + 1] = std::to_string(slot);
        // Row indices are one above the slots, as the code takes the first cell: the name is slot
        // 0, the folder 1, the file 2 and the sound 41. These replace the numbers filled in above,
        // so they must follow the loop.
        row[1] = "Light Rain";
        row[2] = "weather\\rain";
        row[3] = "drops";
        row[42] = "RainLoop";
        // 300 is 0x12C, so the red byte expected of phase 1 is 0x2C.
        row[27 + 1] = "300";  // phase 1 red: only the low 8 bits count
        row[31 + 1] = "2.5";
        WriteTable(names::kWeatherFile, {header, row});
    }
};

TEST_F(WeatherTableTest, PhasesReadTheirSevenSlots) {
    const WeatherDataTable& weather = *GetWeatherDataTable();
    const TypeCode rain = Code("Rlgt");
    // Phase 1: red 27, green 28, blue 29, alpha 30, the float 31, the integers 32 and 33.
    EXPECT_EQ(weather.GetPhaseColor(rain, 1), 30u << 24 | 0x2Cu << 16 | 28u << 8 | 29u);
    EXPECT_EQ(weather.GetPhaseFloat(rain, 1), 2.5f);
    EXPECT_EQ(weather.GetPhaseInt1(rain, 1), 32);
    EXPECT_EQ(weather.GetPhaseInt2(rain, 1), 33);
    // Phase 2 starts at 20 + 14 = 34: red 34, green 35, blue 36, and alpha 37 in the top byte.
    EXPECT_EQ(weather.GetPhaseColor(rain, 2), 37u << 24 | 34u << 16 | 35u << 8 | 36u);
    // The two values just outside the range 0 to 2, one on each side.
    for (const int phase : {-1, 3}) {
        EXPECT_EQ(weather.GetPhaseColor(rain, phase), 0u);
        EXPECT_EQ(weather.GetPhaseFloat(rain, phase), names::kFloatDefault);
        EXPECT_EQ(weather.GetPhaseInt1(rain, phase), 0);
        EXPECT_EQ(weather.GetPhaseInt2(rain, phase), 0);
    }
}

TEST_F(WeatherTableTest, NamesPathsAndSlots) {
    const WeatherDataTable& weather = *GetWeatherDataTable();
    const TypeCode rain = Code("Rlgt");
    char text[260];
    weather.GetTexturePath(rain, text, sizeof text);
    EXPECT_STREQ(text, "weather\\rain\\drops");
    weather.GetSoundName(rain, text, sizeof text);
    EXPECT_STREQ(text, "RainLoop");
    EXPECT_EQ(weather.GetIntField3(rain), 3);
    EXPECT_EQ(weather.GetFloatField19(rain), 19.0f);
    EXPECT_EQ(weather.GetIntField42(rain), 42);
    // The display name is asked for by code alone, without naming the table; the text must still
    // be the one in this row.
    EXPECT_EQ(CodeToDisplayName(rain, text, sizeof text), 1);
    EXPECT_STREQ(text, "Light Rain");
    // The letter S would give a kind, but the name needs a row, and the table has none for this
    // code.
    EXPECT_FALSE(weather.GetName(Code("Snow"), text, sizeof text));
}

}  // namespace
}  // namespace tessera
