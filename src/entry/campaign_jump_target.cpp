#include "entry/campaign_jump_target.h"

#include "ui/frontend/campaign_progress_store.h"
#include "ui/game/command/campaign_jump.h"

namespace tessera {
namespace {

// A game cannot change its map while it runs yet, so StartMap keeps its default.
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
};

ProfileCampaignJump& Target() {
    static ProfileCampaignJump target;
    return target;
}

}  // namespace

void InstallCampaignJumpTarget() {
    CampaignJumpPort::Install(Target());
}

void RemoveCampaignJumpTarget() {
    CampaignJumpPort::TakeBack();
}

}  // namespace tessera
