#include "entry/campaign_jump_target.h"

#include <string>

#include "base/message_log.h"
#include "entry/game_start.h"
#include "platform/objects/next_frame_call.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/game/command/campaign_jump.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

namespace objects = platform::objects;

// The running game goes, with its interface and the chat line that asked, at a safe point: the
// next frame. The new map then starts on the road of every game.
void StartMapNow(const std::string& path) {
    if (!StartSinglePlayerGame(path.c_str()))
        LogMessage("campaign jump: the mission's map cannot be started", 5);
}
using PendingMap = objects::NextFrameCall<&StartMapNow>;

class ProfileCampaignJump final : public CampaignJumpTarget {
  public:
    void OfferMissions(const int campaign, const int lastMission) override {
        frontend::CampaignProgressStore& store = frontend::GetCampaignProgressStore();
        frontend::CampaignProgress* const profile = store.Current();
        if (profile == nullptr) return;
        profile->Enable(campaign, true);
        for (int mission = lastMission; mission >= 0; --mission)
            profile->EnableMission(campaign, mission, true);
        profile->Store(campaign, false);
        store.Save();
    }
    // A map that does not open leaves the running game as it is.
    bool StartMap(const char* const path) override {
        if (path == nullptr || *path == '\0' ||
            GetCachedMapInfo(path, nullptr, nullptr, nullptr, nullptr) == 0)
            return false;
        PendingMap::Ask(path);
        return true;
    }
};

ProfileCampaignJump& Target() {
    static ProfileCampaignJump target;
    return target;
}

}  // namespace

CampaignJumpTarget& ProfileCampaignJumpTarget() {
    return Target();
}

void CancelPendingCampaignJump() {
    PendingMap::Cancel();
}

const std::string& PendingCampaignJumpMap() {
    return PendingMap::Pending();
}

}  // namespace tessera
