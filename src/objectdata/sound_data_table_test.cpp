/*
 * Checks the sound catalogue against small tables and sound files written to a test folder. The
 * fixture puts the sound files in place and reopens the archive so that they can be found; each
 * test then writes its rows, fetches the table and compares what the lookups and getters return.
 * Rows and game text have to be written before the table is fetched, because the table reads them
 * while it is constructed.
 */
#include "objectdata/sound_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "platform/support/archives.h"

namespace tessera {
namespace {

namespace names = object_data_names;

class SoundTableTest : public testing::ObjectDataTest {
  protected:
    using Rows = std::vector<std::vector<std::string>>;
    // A row's cells follow this order and may stop early: a row that ends after "beat.wav" gives
    // no kind and no settings.
    static inline const std::vector<std::string> kHeader = {
        "soundName", "folder", "effect", "fileNames", "kind", "volume", "pitch", "minDistance", "channel"};

    void SetUp() override {
        ObjectDataTest::SetUp();
        for (const char* file : {"sound/birds/lark1.wav", "sound/birds/lark2.wav", "sound/birds/owl.wav",
                                 "sound/water/Brook.wav", "sound/drums/beat.wav"})
            WriteFile(file, "RIFF");
        // The archive finds names without regard to case through the index it made when opened.
        platform::support::CloseArchive(archive_);
        ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
    }
    // The rows are taken by value, so the header can go in front of them without changing the
    // caller's list.
    void WriteSounds(const int file, Rows rows) {
        rows.insert(rows.begin(), kHeader);
        WriteTable(names::kSoundTableFiles[file], rows);
    }
    const SoundDataTable& Table() {
        const SoundDataTable* const table = GetSoundDataTable();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    static std::vector<std::string> Files(const SoundDataTable& table, const int n) {
        std::vector<std::string> files;
        for (int i = 0; i < table.GetFileCount(n); ++i) files.emplace_back(table.GetFileName(n, i));
        return files;
    }
};

TEST_F(SoundTableTest, EntriesKeepTheirFirstExistingFilesAndSortByFolderThenFile) {
    // Of these rows only "Owl" survives: the others lack a name, have a folder that starts with an
    // underscore, list no file, or list one that does not exist. The unnamed row must not claim
    // lark1.wav on its way out, or "Lark" below would be left without files.
    WriteSounds(0, {
                       {"Owl", "sound\\birds\\", "forest", "owl.wav,lark2.wav", "stream", "90", "0", "", "2"},
                       {"", "sound\\birds", "", "lark1.wav"},
                       {"Hidden", "_sound", "", "lark1.wav"},
                       {"NoFiles", "sound\\birds", "", "_"},
                       {"Missing", "sound\\birds", "", "gone.wav"},
                   });
    // "Lark" loses lark2.wav to "Owl" although only "Owl" writes its folder with the closing
    // backslash, so folders must be completed before paths are compared.
    WriteSounds(1, {
                       {"Lark", "sound\\birds", "field", "lark2.wav,gone.wav,lark1.wav", "Stream", "", "1.5"},
                       {"OwlAgain", "sound\\birds", "", "OWL.WAV"},
                       {"Brook", "SOUND\\WATER", "a very long effect text past its field", "Brook.wav"},
                       {"Beat", "sound\\drums", "", "beat.wav", "", "", "", "12.5"},
                   });
    const SoundDataTable& table = Table();
    // "Lark" keeps what "Owl" left of its files; "OwlAgain" lost its one file (letter case aside).
    ASSERT_EQ(table.GetCount(), 4);
    std::vector<std::string> order;
    for (int n = 0; n < table.GetCount(); ++n) order.push_back(table.GetEntry(n).name);
    // Within one folder the first file decides, so lark1.wav puts "Lark" before "Owl". "Brook"
    // comes last only because letter case is ignored; by byte value SOUND would sort ahead of
    // sound.
    EXPECT_EQ(order, (std::vector<std::string>{"Lark", "Owl", "Beat", "Brook"}));

    const int owl = table.FindByName("Owl");
    EXPECT_STREQ(table.GetFolder(owl), "sound\\birds\\");
    EXPECT_EQ(Files(table, owl), (std::vector<std::string>{"owl.wav", "lark2.wav"}));
    EXPECT_EQ(table.GetKindFlag(owl), 1);
    SoundSettings settings;
    table.CopySettings(owl, settings);
    EXPECT_EQ(settings.volume, 90);
    EXPECT_FLOAT_EQ(settings.pitch, 1.0f);  // 0 in the table
    EXPECT_EQ(settings.channel, 2);

    const int lark = table.FindByName("Lark");
    EXPECT_STREQ(table.GetFolder(lark), "sound\\birds\\");
    EXPECT_EQ(Files(table, lark), (std::vector<std::string>{"lark1.wav"}));
    EXPECT_EQ(table.GetKindFlag(lark), 0);  // the word's letter case counts
    table.CopySettings(lark, settings);
    EXPECT_FLOAT_EQ(settings.pitch, 1.5f);
    // The effect text is cut to 24 characters, the field size of 25 less the terminator.
    EXPECT_EQ(std::string(table.GetEffectText(table.FindByName("Brook"))).size(),
              SoundEntry::kEffectSize - 1);
    EXPECT_EQ(table.FindByName("OwlAgain"), -1);
    EXPECT_EQ(table.FindByName("Missing"), -1);
}

TEST_F(SoundTableTest, PathsMatchWithoutRegardToCaseAndNamesExactly) {
    WriteSounds(0, {{"Brook", "SOUND\\WATER", "", "Brook.wav"}, {"Beat", "sound\\drums", "", "beat.wav"}});
    const SoundDataTable& table = Table();
    ASSERT_EQ(table.GetCount(), 2);
    // The entry's folder is stored in capitals, so this lowercase path matches only if both sides
    // are folded.
    EXPECT_EQ(table.FindByPath("sound\\water\\brook.wav"), table.FindByName("Brook"));
    EXPECT_EQ(table.FindByPath("sound\\drums\\beat.wav"), table.FindByName("Beat"));
    // The beginning of a stored path or name is not a match.
    EXPECT_EQ(table.FindByPath("sound\\drums\\beat"), -1);
    EXPECT_EQ(table.FindByName("brook"), -1);
    EXPECT_EQ(table.FindByName("Broo"), -1);
}

// Enough entries that the indexes probe past many taken slots; names that differ from a key only
// beyond its first eight bytes, or in bytes that letter case folding must leave alone.
TEST_F(SoundTableTest, EveryNameAndPathFindsItsFirstEntryAmongMany) {
    constexpr int kMany = 300;
    // Both twins stay, since entries compete for files and not for names, and their paths differ.
    // The one in folder b is written first, so that sorting has to swap them.
    Rows rows = {{"Twin", "sound\\b", "", "t.wav"}, {"Twin", "sound\\a", "", "t.wav"}};
    std::vector<std::string> files = {"sound/a/t.wav", "sound/b/t.wav"};
    for (int n = 0; n < kMany; ++n) {
        rows.push_back({"LongSoundName" + std::to_string(n), "sound\\many", "", "Sound" + std::to_string(n) + ".wav"});
        files.push_back("sound/many/Sound" + std::to_string(n) + ".wav");
    }
    // The characters '@', '[' and '_' lie just outside the letter ranges, and the last name holds
    // a byte past 127.
    const char* const odd[] = {"at@.wav", "bracket[.wav", "zebra_Q.wav", "high\xC4.wav"};
    for (const char* file : odd) {
        rows.push_back({std::string("Odd") + file, "sound\\odd", "", file});
        files.push_back(std::string("sound/odd/") + file);
    }
    for (const std::string& file : files) WriteFile(file, "RIFF");
    // The index made in SetUp predates these files, so the archive has to be opened once more.
    platform::support::CloseArchive(archive_);
    ASSERT_TRUE(platform::support::OpenArchive(dir_.path().c_str(), 0, 2, &archive_));
    WriteSounds(0, rows);
    const SoundDataTable& table = Table();
    // Two twins, 300 numbered sounds and four odd names give 306 entries.
    ASSERT_EQ(table.GetCount(), kMany + 6);

    const int twin = table.FindByName("Twin");
    // A failed lookup gives -1, which GetFolder must not be handed, so the test stops here in that
    // case.
    ASSERT_GE(twin, 0);
    EXPECT_STREQ(table.GetFolder(twin), "sound\\a\\");  // the first after sorting
    EXPECT_EQ(table.FindByPath("SOUND\\B\\T.WAV"), twin + 1);
    for (int n = 0; n < kMany; ++n) {
        const std::string name = "LongSoundName" + std::to_string(n);
        const int found = table.FindByName(name.c_str());
        ASSERT_GE(found, 0) << name;
        EXPECT_EQ(table.GetEntry(found).name, name);
        EXPECT_EQ(table.FindByPath(("SOUND\\Many\\sound" + std::to_string(n) + ".WAV").c_str()), found) << name;
    }
    // The misses differ from a stored name in the first byte, in the thirteenth, and by running on
    // past its end. Empty and null names must give -1 as well.
    const struct {
        const char* name;
        bool found;
    } kNames[] = {
        {"LongSoundName12", true},   {"longSoundName12", false}, {"LongSoundNamE12", false},
        {"LongSoundName1200", false}, {"", false},               {nullptr, false},
    };
    for (const auto& c : kNames) EXPECT_EQ(table.FindByName(c.name) >= 0, c.found) << (c.name ? c.name : "null");
    // Each refused pair differs by 32, as an upper and lower case letter do: '@' is 0x40 and '`'
    // is 0x60. Folding that merely set that bit would wrongly match them.
    const struct {
        const char* path;
        bool found;
    } kPaths[] = {
        {"SOUND\\ODD\\AT@.WAV", true},        {"sound\\odd\\at`.wav", false},  // '@' and '`' are no pair
        {"sound\\odd\\BRACKET[.wav", true},   {"sound\\odd\\bracket{.wav", false},  // nor '[' and '{'
        {"sound\\odd\\ZEBRA_q.WAV", true},    {"sound\\odd\\HIGH\xC4.WAV", true},
        {"sound\\odd\\high\xE4.wav", false},  // bytes past 127 are not folded
        {"sound\\odd\\", false},              {nullptr, false},
    };
    for (const auto& c : kPaths) EXPECT_EQ(table.FindByPath(c.path) >= 0, c.found) << (c.path ? c.path : "null");
}

TEST_F(SoundTableTest, ClearingDefaultsKeepsOnlyChangesAndApplyingThemRestoresTheBlock) {
    WriteSounds(0, {{"Beat", "sound\\drums", "", "beat.wav", "", "80", "1.25", "300", "3"}});
    const SoundDataTable& table = Table();
    SoundSettings block;
    table.CopySettings(0, block);
    block.volume = 70;
    block.minDistance = 300.00001f;  // within the tolerance: not a change
    // ClearDefaults works in place, so the expected values are copied first.
    const SoundSettings changed = block;

    table.ClearDefaults(0, block);
    // Volume 70 differs from the entry's 80 and stays; channel 3 equals the entry's and becomes
    // unset.
    EXPECT_EQ(block.volume, 70);
    EXPECT_EQ(block.channel, SoundSettings::kUnsetInt);
    EXPECT_EQ(block.pitch, SoundSettings::kUnsetFloat);
    EXPECT_EQ(block.minDistance, SoundSettings::kUnsetFloat);

    // Only unset settings are filled in, so the changed volume is not overwritten with 80.
    table.ApplyDefaults(0, block);
    EXPECT_EQ(block.volume, changed.volume);
    EXPECT_EQ(block.channel, 3);
    EXPECT_FLOAT_EQ(block.pitch, 1.25f);
    EXPECT_FLOAT_EQ(block.minDistance, 300.0f);
    // The header has no column for this setting, yet it must survive the round trip too.
    EXPECT_FLOAT_EQ(block.coneOrientZ, changed.coneOrientZ);
}

TEST_F(SoundTableTest, AMissingFileAddsNothingAndTheListsComeFromTheGameText) {
    WriteSounds(1, {{"Beat", "sound\\drums", "", "beat.wav"}});
    // The keys A, B and D would give the order hall, Cave, arena, which is not the order expected
    // below.
    AddText(
        "[SoundEffectTexts]\nA=hall\nB=Cave\nD=arena\n"
        "[SoundChannels]\nGeneral=0,General sounds\nSpells=5,Spell effects\n");
    const SoundDataTable& table = Table();
    EXPECT_EQ(table.GetCount(), 1);
    std::vector<std::string> texts;
    for (int i = 0; i < table.GetTextCount(); ++i) texts.emplace_back(table.GetText(i));
    // Sorting ignores letter case; by byte value "Cave" would come first.
    EXPECT_EQ(texts, (std::vector<std::string>{"arena", "Cave", "hall"}));
    ASSERT_EQ(table.GetLabelCount(), 2);
    // The text "5,Spell effects" is split at the comma into the value and the label.
    EXPECT_EQ(table.GetLabelValue(1), 5);
    EXPECT_STREQ(table.GetLabelText(1), "Spell effects");
}

}  // namespace
}  // namespace tessera
