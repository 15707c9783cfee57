/*
 * Remembers which campaign mission is being played and, when it is won, unlocks what follows it.
 * NoteCampaignMissionStarted fills a single process-wide record, and FinishCampaignMission empties
 * it and hands the mission to UnlockAfterWin together with the current profile and a freshly
 * loaded campaign file.
 */
#include "ui/frontend/campaign/campaign_mission_result.h"

#include "base/key_value_file.h"
#include "platform/support/debug_log.h"
#include "ui/frontend/campaign/campaign_missions.h"
#include "ui/frontend/campaign/campaign_progress_store.h"

namespace tessera::frontend {
namespace {

struct MissionInPlay {
    int campaign = -1;
    int mission = -1;
};

MissionInPlay& InPlay() {
    static MissionInPlay mission;
    return mission;
}

}  // namespace

CampaignUnlock UnlockAfterWin(CampaignProgress& profile, const KeyValueStore& file, const int campaign,
                              const int mission) {
    // The campaign indexes kSections below, so it is checked before the file is asked.
    if (campaign < 0 || campaign >= kCampaignCount) return CampaignUnlock::kNothing;
    std::int32_t count = 0;
    // A count above the screen's slots is refused here just as FillCampaignMissions lists it as
    // none.
    if (!file.GetInt(campaign_keys::kSections[campaign], campaign_keys::kMissionCountKey, count) ||
        count <= 0 || count > kMissionSlots || mission < 0 || mission >= count)
        return CampaignUnlock::kNothing;
    // With 3 missions, winning number 1 opens number 2; winning number 2 has no successor and
    // opens the ending.
    if (mission + 1 < count) {
        profile.EnableMission(campaign, mission + 1, true);
        return CampaignUnlock::kNextMission;
    }
    profile.SetEndingUnlocked(campaign, true);
    return CampaignUnlock::kEnding;
}

void NoteCampaignMissionStarted(const int campaign, const int mission) {
    InPlay() = {campaign, mission};
}

int CampaignOfMissionInPlay() {
    return InPlay().campaign;
}

CampaignUnlock FinishCampaignMission(const bool won) {
    const MissionInPlay played = InPlay();
    // Cleared before the early returns, so a mission is settled once: a second call finds campaign
    // -1 and opens nothing, even if the file could not be read.
    InPlay() = {};
    if (!won || played.campaign < 0) return CampaignUnlock::kNothing;
    CampaignProgressStore& store = GetCampaignProgressStore();
    CampaignProgress* const profile = store.Current();
    if (profile == nullptr) return CampaignUnlock::kNothing;
    const auto file = CreateKeyValueStore();
    if (!file->Load(campaign_keys::kFileName)) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                    "campaign file %s cannot be read: the won mission opens nothing",
                                    campaign_keys::kFileName);
        return CampaignUnlock::kNothing;
    }
    const CampaignUnlock unlocked = UnlockAfterWin(*profile, *file, played.campaign, played.mission);
    if (unlocked != CampaignUnlock::kNothing) store.Save();
    return unlocked;
}

}  // namespace tessera::frontend
