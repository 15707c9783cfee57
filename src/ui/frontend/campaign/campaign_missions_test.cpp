/*
 * Checks which campaign entries are listed, in which slots, and how difficulties become settings
 * words. Each list test parses a campaign file from a string, sets unlocks on a profile built by
 * hand and looks at the slots FillCampaignMissions returns. The result holds its own strings, so
 * it may outlive the temporary file object.
 */
#include "ui/frontend/campaign/campaign_missions.h"

#include <gtest/gtest.h>

#include <string>

#include "base/key_value_file.h"
#include "ui/frontend/campaign/campaign_progress_store.h"

namespace tessera::frontend {
namespace {

platform::objects::RefPtr<KeyValueStore> File(const std::string& text) {
    auto file = CreateKeyValueStore();
    file->Parse(text.data(), text.size());
    return file;
}

// Mission 1 has no subtitle, and the map name of mission 2 is longer than the 31 characters kept.
constexpr const char* kCampaign =
    "[Common]\nPrologueTitle=Prologue\nOpeningTitle=Opening\nEndingTitle=Ending\n"
    "[AshVale]\nName=Vale\nDescription=About\nPrologue=Sub\nOpening=First\nEnding=Last\nMissions=3\n"
    "Mission0Title=One\nMission0Subtitle=S1\nMission0Map=one.tmap\n"
    "Mission1Title=Two\nMission1Map=two.tmap\n"
    "Mission2Title=Three\nMission2Map=a_map_name_that_is_longer_than_thirty_one.tmap\n";

TEST(CampaignMissionsTest, APrologueAndTwoMissionsCountFourAndStartAtSlotFive) {
    // A profile built directly has everything locked, so each test unlocks exactly what it expects
    // to see.
    CampaignProgress profile("p");
    profile.EnableMission(0, 0, true);
    profile.EnableMission(0, 1, true);
    const CampaignMissions missions = FillCampaignMissions(*File(kCampaign), 0, profile);
    EXPECT_EQ(missions.entries, 4);
    // The prologue counts 2 and the missions 2, so the list starts at (14 - 4) / 2 = 5.
    EXPECT_EQ(missions.firstSlot, 5);
    EXPECT_EQ(missions.title, "Vale");
    // The prologue, a gap, then the missions.
    EXPECT_EQ(missions.slots[5].kind, MissionKind::kMovie);
    EXPECT_EQ(missions.slots[5].name, "AshValePrologue");
    EXPECT_EQ(missions.slots[5].title, "Prologue");
    EXPECT_EQ(missions.slots[5].subtitle, "Sub");
    EXPECT_EQ(missions.slots[6].kind, MissionKind::kEmpty);
    EXPECT_EQ(missions.slots[7].kind, MissionKind::kMap);
    EXPECT_EQ(missions.slots[7].name, "one.tmap");
    EXPECT_EQ(missions.slots[7].subtitle, "S1");
    EXPECT_EQ(missions.slots[8].name, "two.tmap");
    // The file also has an opening, an ending and a third mission, but this profile has not
    // unlocked them.
    EXPECT_EQ(missions.slots[9].kind, MissionKind::kEmpty);
}

TEST(CampaignMissionsTest, UnlockedMoviesAndMissionsAloneAreListedAndMapNamesAreCut) {
    CampaignProgress profile("p");
    profile.SetOpeningUnlocked(0, true);
    profile.SetEndingUnlocked(0, true);
    profile.EnableMission(0, 2, true);
    const CampaignMissions missions = FillCampaignMissions(*File(kCampaign), 0, profile);
    EXPECT_EQ(missions.entries, 5);
    // 2 + 1 + 1 + 1 = 5 entries start at (14 - 5) / 2 = 4: prologue 4, gap 5, opening 6, mission
    // 7, ending 8.
    EXPECT_EQ(missions.firstSlot, 4);
    EXPECT_EQ(missions.slots[6].name, "AshValeOpening");
    // The cut falls right after "than_", so the extension is lost as well.
    EXPECT_EQ(missions.slots[7].name,
              std::string("a_map_name_that_is_longer_than_thirty_one.tmap").substr(0, 31));
    EXPECT_EQ(missions.slots[8].name, "AshValeEnding");
    // A campaign without a section lists nothing; a count beyond the slots counts as none.
    EXPECT_EQ(FillCampaignMissions(*File(kCampaign), 3, profile).entries, 0);
    // The profile has the ending and a mission unlocked, but this file has no ending key and its
    // count is void, so nothing is left to list.
    EXPECT_EQ(FillCampaignMissions(*File("[AshVale]\nMissions=99\n"), 0, profile).entries, 0);
    // A number outside the campaigns returns before it can index the section names.
    EXPECT_EQ(FillCampaignMissions(*File(kCampaign), 7, profile).entries, 0);
}

TEST(CampaignMissionsTest, DifficultyGivesTheSettingsWordAndThePopupItemTheDifficulty) {
    // 0x1000000 shifted left by 1 is 0x2000000; the fixed 0x8000 is added to it.
    EXPECT_EQ(CampaignSettingsFlags(1), 0x2008000u);
    EXPECT_EQ(CampaignSettingsFlags(2), 0x4008000u);
    EXPECT_EQ(CampaignSettingsFlags(3), 0x8008000u);
    EXPECT_EQ(DifficultyOfPopupItem(0), 1);
    EXPECT_EQ(DifficultyOfPopupItem(1), 2);
    EXPECT_EQ(DifficultyOfPopupItem(2), 3);
    // An index that is neither 1 nor 2, such as -1, falls back to difficulty 1.
    EXPECT_EQ(DifficultyOfPopupItem(-1), 1);
}

}  // namespace
}  // namespace tessera::frontend
