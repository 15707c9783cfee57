/*
 * Writes a small decal table for each test and checks the row choice through the public getters.
 * One name has a plain row and a variant for letter B, the other only a plain row, so both
 * branches of FindRow are reached.
 */
#include "objectdata/ground_decal_data_table.h"

#include <gtest/gtest.h>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"

namespace tessera {
namespace {

class GroundDecalTableTest : public testing::ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        // The variant differs from its plain row in directory, file and size, so a value read from
        // the wrong row shows up.
        WriteTable(object_data_names::kGroundDecalFile, {{"Name", "textureDir", "textureFile", "size"},
                                                         {"Shadow", "shadows", "round", "64"},
                                                         {"Shadow_B", "shadows\\bog", "wet", "72.5"},
                                                         {"Crack", "decals", "crack", "40"}});
    }
};

TEST_F(GroundDecalTableTest, ATilesetVariantWinsOverThePlainRow) {
    const GroundDecalDataTable& decals = *GetGroundDecalDataTable();
    struct Case {
        const char* name;
        char letter;
        const char* path;
        float size;
    };
    // Shadow with B finds Shadow_B, Shadow with A has no Shadow_A and falls back to Shadow, and
    // Crack with B falls back to Crack. The sizes are exact in binary, so EXPECT_EQ can compare
    // floats.
    for (const Case& c :
         {Case{"Shadow", 'B', "shadows\\bog\\wet.tga", 72.5f},
          Case{"Shadow", 'A', "shadows\\round.tga", 64.0f}, Case{"Crack", 'B', "decals\\crack.tga", 40.0f}}) {
        char path[260];
        decals.GetTexturePath(c.name, c.letter, path, sizeof path);
        EXPECT_STREQ(path, c.path) << c.name << " " << c.letter;
        EXPECT_EQ(decals.GetSize(c.name, c.letter), c.size) << c.name << " " << c.letter;
    }
}

TEST_F(GroundDecalTableTest, ANameWithoutARowGivesNothing) {
    const GroundDecalDataTable& decals = *GetGroundDecalDataTable();
    EXPECT_FALSE(decals.FindRow("Puddle", 'A'));
    EXPECT_FALSE(decals.FindRow(nullptr, 'A'));
    // Starts with old text to prove that a miss clears the buffer.
    char path[260] = "old";
    decals.GetTexturePath("Puddle", 'A', path, sizeof path);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(decals.GetSize("Puddle", 'A'), object_data_names::kFloatDefault);
}

}  // namespace
}  // namespace tessera
