#pragma once
// The typed campaign jump's reach beyond the game: the current profile is offered the campaign
// and its missions and saved, and the mission's map replaces the running game on the next frame.
// Installed with the game's hooks.

#include <string>

namespace tessera {

void InstallCampaignJumpTarget();
// Also drops a jump that waits for its frame.
void RemoveCampaignJumpTarget();
// The map a jump starts on the next frame; empty when none waits.
const std::string& PendingCampaignJumpMap();

}  // namespace tessera
