/*
 * Exercises the profile store through its public calls: what is written to disk, what a second
 * store reads back, and which names, lines and whole files are refused. Tests that concern the
 * file give the store a path in a temporary folder and then read the bytes themselves or load
 * another store from the same path. Tests that concern names and parsing use a store without a
 * path, so nothing reaches the disk. Constructing a store does not read its file, so a test that
 * wants the saved profiles calls Load first.
 */
#include "ui/frontend/campaign/campaign_progress_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/support/test_temp_dir.h"

namespace tessera::frontend {
namespace {

// Reads in binary mode, so line ends are compared as they were written. A file that cannot be
// opened gives an empty string rather than an error, which makes a later search in the text fail.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Passes the length along, so Read gets the exact bytes and no terminating zero.
int ReadText(CampaignProgressStore& store, const std::string& text) {
    return store.Read(std::span(text.data(), text.size()));
}

// The path lies in a subfolder that the fixture itself does not make. A test that writes the file
// by hand has to create that folder first.
class ProfileStoreTest : public testing::Test {
  protected:
    platform::support::TestTempDir dir_;
    std::string path_ = dir_ / "config/profiles.cfg";
};

TEST_F(ProfileStoreTest, ProfilesAndTheirProgressSurviveASaveAndALoad) {
    {
        CampaignProgressStore store(path_);
        ASSERT_TRUE(store.Create("anna"));
        ASSERT_TRUE(store.Create("bo"));
        ASSERT_TRUE(store.Select("bo"));
        // The reference stays good while the store keeps the profile, since each profile is held
        // by its own pointer. These setters change memory only, which is why Save follows them.
        CampaignProgress& bo = *store.Current();
        bo.SetDifficulty(3);
        bo.SetCurrentCampaign(2);
        bo.SetConfirmed(true);
        bo.Enable(2, true);
        bo.EnableMission(2, 5, true);
        bo.SetOpeningSeen(0, true);
        bo.SetEndingUnlocked(4, true);
        bo.Store(1, true);
        ASSERT_TRUE(store.Save());
    }
    CampaignProgressStore loaded(path_);
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(0)->GetName(), "anna");
    const CampaignProgress& bo = *loaded.Current();
    EXPECT_EQ(bo.GetName(), "bo");
    EXPECT_EQ(bo.GetDifficulty(), 3);
    EXPECT_EQ(bo.GetCurrentCampaign(), 2);
    EXPECT_TRUE(bo.IsConfirmed());
    // Campaign 0 comes from Create and campaign 2 from Enable, so the campaigns mask is 1 + 4 = 5
    // and bit 1 stays clear.
    EXPECT_TRUE(bo.IsEnabled(0) && bo.IsEnabled(2) && !bo.IsEnabled(1));
    EXPECT_TRUE(bo.IsMissionEnabled(0, 0) && bo.IsMissionEnabled(2, 5) && !bo.IsMissionEnabled(2, 4));
    EXPECT_TRUE(bo.IsOpeningSeen(0));
    EXPECT_TRUE(bo.IsEndingUnlocked(4));
    EXPECT_TRUE(bo.HasStartMap(1));
    // A new profile may start the first campaign: its opening and its first mission.
    const CampaignProgress& anna = *loaded.GetAt(0);
    EXPECT_TRUE(anna.IsEnabled(0) && anna.IsOpeningUnlocked(0) && anna.IsMissionEnabled(0, 0));
    EXPECT_FALSE(anna.IsMissionEnabled(0, 1));
}

TEST_F(ProfileStoreTest, EveryChangeReachesTheFileAndDeletingTheCurrentProfileChoosesTheFirstLeft) {
    CampaignProgressStore store(path_);
    store.Create("anna");
    store.Create("bo");
    store.Create("cy");
    store.Select("cy");
    // No Save is called here: Select has to write the file by itself.
    EXPECT_NE(ReadAll(path_).find("current=cy\n"), std::string::npos);
    store.Delete("cy");
    ASSERT_NE(store.Current(), nullptr);
    EXPECT_EQ(store.Current()->GetName(), "anna");
    // "bo" sits at index 1 of "anna", "bo". Once "anna" is deleted it sits at index 0, so the
    // current index has to move too.
    store.Select("bo");
    store.Delete("anna");
    EXPECT_EQ(store.Current()->GetName(), "bo") << "the current profile moves down with the list";
    store.Delete("bo");
    EXPECT_EQ(store.Current(), nullptr);
    CampaignProgressStore reread(path_);
    reread.Load();
    EXPECT_EQ(reread.GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp")) << "no temporary file is left behind";
}

TEST_F(ProfileStoreTest, NamesThatAreEmptyTakenTooLongOrHoldControlCharactersAreRefused) {
    CampaignProgressStore store;
    EXPECT_TRUE(store.Create("fifteen letters"));
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"", false},
        {"sixteen letters!", false},
        {"tab\there", false},
        {"fifteen letters", false},
        // Fifteen letters of two bytes each are still fifteen letters.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"
         "\xc3\xa9\xc3\xa9",
         true},
    };
    // The cases share one store and depend on the name created before them: the second "fifteen
    // letters" is refused as a duplicate, not for its length.
    for (const auto& c : cases) EXPECT_EQ(store.Create(c.name), c.taken) << c.name;
    EXPECT_EQ(store.IndexOf("Fifteen letters"), -1) << "letter case counts";
}

TEST_F(ProfileStoreTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    CampaignProgressStore store;
    const int skipped = ReadText(store,
                                 "# tessera profiles 1\r\n"
                                 "current=bo\n"
                                 "difficulty=2\n"  // before any profile
                                 "profile=anna\n"
                                 "difficulty=7\n"          // out of range
                                 "campaign=x\n"            // not a number
                                 "missions=1,2\n"          // too few campaigns
                                 "missions=1,2,3,4,5,6\n"  // too many
                                 "profile=anna\n"          // taken
                                 "profile=bo\n"
                                 "difficulty=3\n"
                                 "no equals sign\n");
    // The seven are the difficulty before any profile, the difficulty 7, the campaign that is no
    // number, the two mission lists of wrong length, the repeated "anna" and the line without an
    // equals sign. The header ending in CR LF is accepted and not counted.
    EXPECT_EQ(skipped, 7);
    ASSERT_EQ(store.GetCount(), 2);
    // The refused 7 leaves the default of a new profile, 1.
    EXPECT_EQ(store.GetAt(0)->GetDifficulty(), 1);
    EXPECT_EQ(store.GetAt(1)->GetDifficulty(), 3);
    EXPECT_EQ(store.Current()->GetName(), "bo");
    CampaignProgressStore other;
    EXPECT_EQ(ReadText(other, "[Profiles]\nprofile=anna\n"), -1) << "a file of another form";
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(ProfileStoreTest, AFileThatIsNotOursIsLeftAsItIsAndADamagedOneIsCopiedAside) {
    std::filesystem::create_directories(dir_ / "config");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store loads it.
    std::ofstream(path_) << "something else\n";
    {
        CampaignProgressStore store(path_);
        EXPECT_FALSE(store.Load());
        // The profile is added in memory, but after the failed Load the store must not write over
        // the foreign file.
        store.Create("anna");
        EXPECT_EQ(ReadAll(path_), "something else\n");
    }
    std::ofstream(path_, std::ios::trunc) << "# tessera profiles 1\nprofile=anna\ndifficulty=9\n";
    CampaignProgressStore store(path_);
    EXPECT_TRUE(store.Load());
    // The copy is checked before Create, because the next change rewrites the file without the
    // damaged line.
    EXPECT_EQ(ReadAll(path_ + ".corrupt"), "# tessera profiles 1\nprofile=anna\ndifficulty=9\n");
    store.Create("bo");
    EXPECT_NE(ReadAll(path_).find("profile=bo\n"), std::string::npos);
}

}  // namespace
}  // namespace tessera::frontend
