#pragma once
// The typed campaign jump's reach beyond the game: the current profile is offered the campaign
// and its missions and saved, and the mission's map replaces the running game on the next frame.
// The game's hooks install it (layer_hooks.cpp).

#include <string>

namespace tessera {

class CampaignJumpTarget;

CampaignJumpTarget& ProfileCampaignJumpTarget();
// Drops a jump that waits for its frame: a game that ends before it takes the jump with it.
void CancelPendingCampaignJump();
// The map a jump starts on the next frame; empty when none waits.
const std::string& PendingCampaignJumpMap();

}  // namespace tessera
