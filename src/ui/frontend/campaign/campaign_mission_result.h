#pragma once
// The campaign mission under way: noted when the campaign screen's mission game is ready, settled
// when that game ends. Winning it opens the campaign's next mission in the current profile (after
// the last mission, the campaign's ending), and the profile is saved at once.

namespace tessera {
class KeyValueStore;
}

namespace tessera::frontend {

class CampaignProgress;

enum class CampaignUnlock { kNothing, kNextMission, kEnding };

// What winning mission j of the campaign opens, given the campaign file's mission count; applied
// to the profile. A mission outside the campaign's count opens nothing.
CampaignUnlock UnlockAfterWin(CampaignProgress& profile, const KeyValueStore& file, int campaign,
                              int mission);

void NoteCampaignMissionStarted(int campaign, int mission);
// The noted campaign, -1 when no campaign mission is under way.
int CampaignOfMissionInPlay();
// Settles and forgets the noted mission: a win opens what follows it in the current profile and
// saves the profile; a loss, or no mission noted, changes nothing.
CampaignUnlock FinishCampaignMission(bool won);

}  // namespace tessera::frontend
