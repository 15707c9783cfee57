#pragma once
// The typed jump to a campaign's mission: the current profile is offered the campaign and every
// mission up to the one asked for, and the game goes on with that mission's map. It runs at once
// on this machine only, and never in a remote network game.

#include "base/port.h"

namespace tessera {

// What the jump reaches beyond the game: the player profiles and the start of another map.
class CampaignJumpTarget {
  public:
    virtual ~CampaignJumpTarget() = default;
    // The current profile is offered the campaign (0 to 4) and its missions 0 to lastMission;
    // nothing without a profile.
    virtual void OfferMissions(int /*campaign*/, int /*lastMission*/) {}
    // This game ends and the map starts; false when it cannot.
    virtual bool StartMap(const char* /*path*/) { return false; }
};
using CampaignJumpPort = Port<CampaignJumpTarget>;

// name: a campaign's section of the campaign list (empty for the default campaign); number: the
// mission from 1 (0 counts as 1, past the last as one past it). False when the list, the campaign,
// its missions or the mission's map are missing, or in a remote network game.
bool JumpToCampaignMission(const char* name, int number);

// The typed word, with the game's other text commands.
void RegisterCampaignJumpCommand();
void UnregisterCampaignJumpCommand();

}  // namespace tessera
