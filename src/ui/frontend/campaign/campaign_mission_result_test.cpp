/*
 * Runs UnlockAfterWin over a table of campaign and mission pairs against a small campaign file
 * parsed from memory. Each case checks the returned unlock and then the whole profile, so an
 * unlock in the wrong place fails too.
 */
#include "ui/frontend/campaign/campaign_mission_result.h"

#include <gtest/gtest.h>

#include <string>

#include "base/key_value_file.h"
#include "ui/frontend/campaign/campaign_progress_store.h"

namespace tessera::frontend {
namespace {

// One usable count, one of zero and one beyond the screen's 14 slots.
constexpr const char* kFile = "[AshVale]\nMissions=3\n[Marsh]\nMissions=0\n[Cinder]\nMissions=99\n";

TEST(CampaignMissionResultTest, AWonMissionOpensTheNextAndTheLastOneTheEnding) {
    auto file = CreateKeyValueStore();
    file->Parse(kFile, std::char_traits<char>::length(kFile));
    struct Case {
        int campaign;
        int mission;
        CampaignUnlock unlocked;
        // -1 matches no mission number in the loop below, so it stands for no mission opened.
        int openedMission;
        bool ending;
    };
    for (const Case& c :
         {Case{0, 0, CampaignUnlock::kNextMission, 1, false},
          Case{0, 1, CampaignUnlock::kNextMission, 2, false}, Case{0, 2, CampaignUnlock::kEnding, -1, true},
          // Outside the campaign's missions, a campaign without missions, a
          // count the screen could not list, no campaign at all.
          Case{0, 3, CampaignUnlock::kNothing, -1, false}, Case{0, -1, CampaignUnlock::kNothing, -1, false},
          Case{1, 0, CampaignUnlock::kNothing, -1, false}, Case{2, 0, CampaignUnlock::kNothing, -1, false},
          Case{3, 0, CampaignUnlock::kNothing, -1, false}, Case{5, 0, CampaignUnlock::kNothing, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.campaign) + "/" + std::to_string(c.mission));
        // A new profile per case keeps unlocks from carrying over. It starts with nothing enabled;
        // the first mission is opened by the store's Create, not by this constructor.
        CampaignProgress profile("p");
        EXPECT_EQ(UnlockAfterWin(profile, *file, c.campaign, c.mission), c.unlocked);
        for (int campaign = 0; campaign < kCampaignCount; ++campaign) {
            EXPECT_EQ(profile.IsEndingUnlocked(campaign), c.ending && campaign == c.campaign);
            // The missions are 0 to 2, so going up to 3 also catches a bit set past the last one.
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(profile.IsMissionEnabled(campaign, j),
                          campaign == c.campaign && j == c.openedMission);
        }
    }
}

}  // namespace
}  // namespace tessera::frontend
