#pragma once
// The typed campaign jump's reach into the player profiles: the current profile is offered the
// campaign and its missions and saved. Installed with the game's hooks.

namespace tessera {

void InstallCampaignJumpTarget();
void RemoveCampaignJumpTarget();

}  // namespace tessera
