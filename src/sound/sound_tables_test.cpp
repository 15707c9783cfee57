/*
 * Checks the name store, the growth of the hash table and the reading, replacing, hiding and
 * refusing of table rows. Tests on tables write rows to files, mount the folder and then load, in
 * this order, because a mounted folder does not show files written later. Results are read through
 * the Find functions or straight from the shared tables, which the fixture resets around each
 * test.
 */
#include "sound/sound_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/sound_names.h"
#include "sound/sound_test_support.h"

namespace tessera {
namespace {

using testing::SoundRows;

class SoundTablesTest : public testing::SoundDataTest {};

// A name of 8186 characters brings the block's use to 8191, five more than its text. One character
// more is refused with null.
TEST(SoundNameBlocksTest, ANameFillsAFreshBlockUpTo8186Characters) {
    SoundNameBlocks blocks;
    const std::string fits(8186, 'a');
    const char* const stored = blocks.Store(fits.c_str());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::string(stored), fits);
    EXPECT_EQ(blocks.UsedInLastBlock(), 8191u);
    EXPECT_EQ(blocks.Store(std::string(8187, 'b').c_str()), nullptr);
    // The next name no longer fits the full block and opens a second one; the first stays put.
    ASSERT_NE(blocks.Store("x"), nullptr);
    // Two blocks, not three: the refused name left none behind.
    EXPECT_EQ(blocks.BlockCount(), 2u);
    EXPECT_EQ(std::string(stored), fits);
}

// Names whose keys all fall into bucket 0 of a four-bucket table.
std::vector<std::string> CollidingNames(const std::size_t count) {
    // Names are picked by their hash instead of being listed, so the test does not rest on given
    // names. The low two bits choose among four buckets; all names have them at 0.
    std::vector<std::string> names;
    for (int i = 0; names.size() < count; ++i) {
        std::string name = "snd" + std::to_string(i);
        if ((hash_keys::HashText(name.c_str()) & 3u) == 0) names.push_back(name);
    }
    return names;
}

TEST_F(SoundTablesTest, TheChainCounterDoublesTheBucketsOnTheNinthInsertionIntoOneBucket) {
    const std::vector<std::string> names = CollidingNames(9);
    SoundRows rows;
    for (const std::string& name : names) rows.push_back({name, "a.wav"});
    WriteTable("defs", rows);
    Mount();
    SoundTables& tables = GetSoundTables();
    // One row at a time, so the counter can be read after each insertion.
    const unsigned expected[] = {0, 1, 2, 3, 4, 6, 9, 13};
    for (std::size_t i = 0; i < 8; ++i) {
        // The same file is rewritten with a single row each time. Reading does not empty the
        // table, so the names pile up in one bucket.
        WriteTable("one", {{names[i], "a.wav"}});
        Mount();
        ASSERT_EQ(ReadSoundDefinitionFile("one", tables.globalDefinitions, tables.globalNames, true), 1);
        EXPECT_EQ(tables.globalDefinitions.WalkCounter(), expected[i]) << "insertion " << i + 1;
        EXPECT_EQ(tables.globalDefinitions.BucketCount(), 4u);
    }
    WriteTable("one", {{names[8], "a.wav"}});
    Mount();
    ReadSoundDefinitionFile("one", tables.globalDefinitions, tables.globalNames, true);
    EXPECT_EQ(tables.globalDefinitions.BucketCount(), 8u);
    EXPECT_EQ(tables.globalDefinitions.WalkCounter(), 0u);
    // Doubling moves the entries among the new buckets; none may be lost.
    for (const std::string& name : names) EXPECT_NE(FindSoundDefinition(name.c_str(), nullptr, true), nullptr);
}

TEST_F(SoundTablesTest, ReloadingGivesTheSameDefinitionsAndEmptiesAMissingStreamFile) {
    WriteTable(sound_names::kDefinitionFiles[0], {{"Click", "click.wav", "sound"}, {"Beep", "beep.wav"}});
    WriteTable(sound_names::kDefinitionFiles[6], {{"Click", "other.wav", "sound"}});
    WriteTable(sound_names::kStreamFile, {{"Theme", "music", "theme.wav"}});
    Mount();
    EXPECT_EQ(LoadSoundData(), 1);
    SoundTables& tables = GetSoundTables();
    // Three rows but two definitions: the second Click replaced the first instead of standing
    // beside it.
    EXPECT_EQ(tables.globalDefinitions.Count(), 2u);
    // The later file's row wins.
    EXPECT_STREQ(FindSoundDefinition("Click", nullptr, true)->files.at(0), "sound\\other.wav");
    ASSERT_NE(FindStreamDefinition("Theme", true), nullptr);
    EXPECT_EQ(FindStreamDefinition("Theme", true)->files.at(0), "music\\theme.wav");

    // Text that is no table makes the stream file unreadable. The load has emptied the streams by
    // then, so Theme is gone, while the definitions are read again and are still 2, not 4.
    dir_.Write("sound/tables/streams.slk", "not a table");
    Mount();
    LoadSoundData();
    EXPECT_EQ(tables.globalDefinitions.Count(), 2u);
    EXPECT_EQ(FindStreamDefinition("Theme", true), nullptr);
}

// The definition tables borrow their names from the name blocks: tables full of definitions (so
// that their removal compares names) go before the blocks that hold the names.
TEST_F(SoundTablesTest, TablesFullOfDefinitionsGoBeforeTheNamesTheyBorrow) {
    std::vector<std::vector<std::string>> rows;
    for (int n = 0; n < 300; ++n) rows.push_back({"Sound" + std::to_string(n), "file.wav"});
    WriteTable(sound_names::kDefinitionFiles[0], rows);
    Mount();
    ASSERT_EQ(LoadSoundData(), 1);
    ASSERT_EQ(GetSoundTables().globalDefinitions.Count(), 300u);
    ResetSoundTables();
    // The lookup itself builds a new, empty set of tables after the reset, so it finds nothing and
    // touches no freed name.
    EXPECT_EQ(FindSoundDefinition("Sound7", nullptr, true), nullptr);
}

TEST_F(SoundTablesTest, ALocalDefinitionHidesAGlobalOneOfItsName) {
    WriteTable(sound_names::kDefinitionFiles[0], {{"Click", "click.wav"}});
    WriteTable("local", {{"Click", "local.wav"}});
    Mount();
    LoadSoundData();
    LoadLocalSoundDefinitions("local");
    // Starts at a value the lookup never writes, so the 1 below must come from it.
    int local = -1;
    ASSERT_NE(FindSoundDefinition("Click", &local, true), nullptr);
    EXPECT_EQ(local, 1);
    EXPECT_STREQ(FindSoundDefinition("Click", nullptr, true)->files.at(0), "local.wav");
    ClearLocalSoundDefinitions();
    // The global entry was only hidden, not replaced, so it shows again once the local table is
    // empty.
    EXPECT_STREQ(FindSoundDefinition("Click", &local, true)->files.at(0), "click.wav");
    EXPECT_EQ(local, 0);
}

// Each bad row breaks one rule. The long name has 8187 characters, one over the limit. LongPath
// has a short enough directory, but joined as "sound\" and its file it comes to 6 + 254 = 260
// characters. Channel 15 is still accepted, while 16 and -1 are not.
TEST_F(SoundTablesTest, RowsWithFieldsTooLongOrAChannelOutOfRangeAreRefusedWithAMessage) {
    const std::string longName(8187, 'n');
    const std::string longDirectory(260, 'd');
    WriteTable(sound_names::kDefinitionFiles[0], {
                                                     {longName, "a.wav"},
                                                     {"LongDirectory", "a.wav", longDirectory},
                                                     {"LongPath", std::string(250, 'f') + ".wav", "sound"},
                                                     {"Channel16", "a.wav", "", "", "", "", "", "16"},
                                                     {"ChannelNegative", "a.wav", "", "", "", "", "", "-1"},
                                                     {"Good", "a.wav", "", "", "", "", "", "15"},
                                                 });
    WriteTable(sound_names::kStreamFile, {{"BadStream", "music", "a.wav", "", "", "", "", "99"}});
    Mount();
    ::testing::internal::CaptureStderr();
    LoadSoundData();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Refused rows do not stop the file: Good is the last row and is still read.
    EXPECT_EQ(GetSoundTables().globalDefinitions.Count(), 1u);
    EXPECT_NE(FindSoundDefinition("Good", nullptr, true), nullptr);
    EXPECT_EQ(FindStreamDefinition("BadStream", true), nullptr);
    // A message has to name its row's sound, except for the name that is too long, where it gives
    // the limit instead.
    for (const char* text : {"longer than 8186", "LongDirectory", "LongPath", "Channel16 names channel 16",
                             "ChannelNegative names channel -1", "BadStream names channel 99"}) {
        EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
    }
}

// Both tables let the first row of a name win, by different means: labels keep the second FCLK
// behind the first, file values drop the second Click. The row without a label is skipped.
TEST_F(SoundTablesTest, LabelsAndPerFileValuesHangOffDefinitionsByName) {
    WriteTable(sound_names::kLabelFile, {{"FCLK", "Click"}, {"FCLK", "Second"}, {"", "Nameless"}});
    WriteTable(sound_names::kFileValueFile, {{"Click", "#1,2", "#0.5"}, {"Click", "#9", "#9"}, {"Empty", "#", "#"}});
    Mount();
    LoadSoundData();
    EXPECT_STREQ(FindSoundLabel(CodeFromString("FCLK")), "Click");
    const SoundFileValues* const values = FindSoundFileValues("Click");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->ints, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(values->floats, std::vector<float>{0.5f});
    // Its cells hold just the marker, so both lists are empty and no entry is made.
    EXPECT_EQ(FindSoundFileValues("Empty"), nullptr);
}

}  // namespace
}  // namespace tessera
