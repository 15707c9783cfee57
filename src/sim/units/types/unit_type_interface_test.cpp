// The interface table copied into the unit types' interface records, its token lists, and the
// walk that tells the game every unit type.
#include "sim/units/types/unit_type_interface.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/types/unit_type_services.h"
#include "sound/sound_manager.h"

namespace tessera {
namespace {

namespace names = object_data_names;

// Gives each test two small tables on disk and clears the global unit data around it. The tables
// must be written before anything asks for the index, because the index is made once, on first
// use, and then reused.
class UnitTypeInterfaceTest : public testing::ObjectDataTest {
  protected:
    void SetUp() override {
        ObjectDataTest::SetUp();
        // An index left by earlier code would satisfy the first-use check, and the tables written
        // below would not be read.
        ReleaseUnitTypeData();
        WriteTable(names::kFieldIndexFiles[0], {{"unitId"}, {"kfot"}, {"nwlf"}});
        // The kfot row fills every column, while the nwlf row leaves most cells empty to show what
        // missing values turn into.
        WriteTable(names::kFieldIndexFiles[1],
                   {{"unitId",     "modelFile",   "unitSound",      "specialArt",    "targetArt",
                     "animWalk",   "blendMode",   "typeClass",      "scale",         "selectionHeight",
                     "launchY",    "tintRed",     "tintGreen",      "tintBlue",      "maxPitch",
                     "isBuilding", "hideMinimap", "placeForbidden", "placeRequired", "sortIndex"},
                    {"kfot",
                     "units\\footman",
                     "Footman",
                     "splats\\small",
                     "none",
                     "1.5",
                     "3",
                     "bridge",
                     "1.25",
                     "60",
                     "7.5",
                     "1",
                     "2",
                     "3",
                     "0.25",
                     "1",
                     "0",
                     "nobuild,nowalk,nobuild",
                     "nofly,bogus,blight",
                     "12"},
                    {"nwlf", "units\\wolf", "",  "_", "", "", "", "", "", "", "", "", "", "",
                     "",     "0",           "1", "",  "", "4"}});
        // Only the wolf has a portrait model.
        WriteFile("units/wolf_portrait.model", "model");
    }
    // The data made from the fixture's files is dropped before the base fixture is torn down, so
    // the next test starts with no index, records or game.
    void TearDown() override {
        ReleaseUnitTypeData();
        DestroyMapObjectData();
        DestroyTypeUIRecords();
        ResetSoundManager();
        EndGame();
        ObjectDataTest::TearDown();
    }
};

TEST_F(UnitTypeInterfaceTest, TheIndexCopiesEveryRowIntoItsTypesRecord) {
    // This call makes the index and thereby fills the records, so it has to come before the record
    // lookups.
    ASSERT_NE(GetUnitDataFieldIndex(), nullptr);
    const TypeUIRecord& foot = *GetTypeUIRecord(CodeFromString("kfot"));
    EXPECT_EQ(foot.modelPath, "units\\footman.model");
    EXPECT_EQ(foot.modelPathAlt, foot.modelPath) << "neither other model file exists";
    // Red 1, green 2 and blue 3 land in bits 16, 8 and 0 under the fixed alpha byte.
    EXPECT_EQ(foot.tintColor, 0xFF010203u);
    EXPECT_EQ(foot.scale, 1.25f);
    EXPECT_EQ(foot.selectionHeight, 60.0f);
    EXPECT_EQ(foot.walkAnimSpeed, 1.5f);
    EXPECT_EQ(foot.blendMode, 3u);
    // This 3 is what the word "bridge" is looked up to, not a number read from the table.
    EXPECT_EQ(foot.typeClass, 3u);
    EXPECT_EQ(foot.launchOffset[1], 7.5f);
    EXPECT_EQ(foot.maxPitch, 0.25f);
    EXPECT_EQ(foot.splat, "splats\\small");
    EXPECT_EQ(foot.targetArt, "") << "the none text is not kept";
    EXPECT_EQ(foot.isBuilding, 1);
    EXPECT_EQ(foot.hiddenOnMinimap, 0);
    EXPECT_EQ(foot.forbiddenPathMask, 0x0A) << "a name given twice sets its bit once";
    EXPECT_EQ(foot.requiredPathMask, 0x44) << "an unknown word adds nothing";
    EXPECT_STREQ(GetTypeSoundSet(CodeFromString("kfot")), "Footman");

    const TypeUIRecord& wolf = *GetTypeUIRecord(CodeFromString("nwlf"));
    EXPECT_EQ(wolf.modelPathAlt, "units\\wolf_portrait.model");
    EXPECT_EQ(wolf.splat, "") << "the empty marker is not kept";
    EXPECT_EQ(wolf.hiddenOnMinimap, 1);
    // Empty colour cells count as 0, and the alpha byte does not come from the table, so the
    // result is opaque black.
    EXPECT_EQ(wolf.tintColor, 0xFF000000u);
}

TEST_F(UnitTypeInterfaceTest, TheGameHearsEveryUnitTypeAndItsValue) {
    // The call returns early, but the index exists from here on, so the second call reuses it.
    RegisterUnitTypesWithGame();  // nothing without a game
    Game& game = *StartGame();
    RegisterUnitTypesWithGame();
    EXPECT_EQ(game.RegisteredUnitTypeValue(CodeFromString("kfot")), 12);
    EXPECT_EQ(game.RegisteredUnitTypeValue(CodeFromString("nwlf")), 4);
    // A code that is in no row reads as 0, which shows that the 12 and 4 above came from the walk.
    EXPECT_EQ(game.RegisteredUnitTypeValue(CodeFromString("zzzz")), 0);
}

TEST(ParseTokenFlags, EmptyAndUnknownTextsGiveNoBits) {
    EXPECT_EQ(ParseTokenFlags(nullptr), 0);
    EXPECT_EQ(ParseTokenFlags(""), 0);
    EXPECT_EQ(ParseTokenFlags(",, ,"), 0);
    EXPECT_EQ(ParseTokenFlags("nofloat"), 0x20);
    // The text has 21 characters and no separator, so it exceeds the 16-byte token limit; no piece
    // of it equals a known word.
    EXPECT_EQ(ParseTokenFlags("nofloatnofloatnofloat"), 0) << "a token is cut, not matched whole";
}

}  // namespace
}  // namespace tessera
