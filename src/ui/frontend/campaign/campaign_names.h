#pragma once
// The campaign screen's data names: frames, definitions and strings. The per-campaign frame
// names take the campaign's section name for their "%s".

namespace tessera::campaign_names {

inline constexpr const char* kBackButton = "CampaignBackButton";
inline constexpr const char* kCampaignPanel = "CampaignListPanel";
inline constexpr const char* kMissionPanel = "CampaignMissionPanel";
inline constexpr const char* kTitleText = "CampaignTitleText";
inline constexpr const char* kDescriptionText = "CampaignDescriptionText";
inline constexpr const char* kDifficultyPopup = "CampaignDifficultyPopup";
inline constexpr const char* kMissionSlotArea = "CampaignMissionSlots";
// The model frame that shows the chosen campaign's backdrop in place of the menus' scene.
inline constexpr const char* kBackdropFrame = "CampaignBackdrop";
// The crest whose Birth and Death every change of the screen waits for, and its interface key.
inline constexpr const char* kModelFrame = "CampaignModel";
inline constexpr const char* kModelKey = "CampaignModel";
// Seconds past the crest's Birth before the campaign's scene changes (front end constants).
inline constexpr const char* kAnimationMarginKey = "CampaignAnimationMargin";
inline constexpr const char* kCampaignButtonPattern = "Campaign%sButton";
inline constexpr const char* kCampaignFramePattern = "Campaign%sEntry";
inline constexpr const char* kCampaignLabelPattern = "Campaign%sLabel";
inline constexpr const char* kMissionSlotDefinition = "CampaignMissionSlot";
inline constexpr const char* kMissionButton = "MissionSlotButton";
inline constexpr const char* kMovieButton = "MissionSlotMovieButton";
inline constexpr const char* kMissionTitle = "MissionSlotTitle";
inline constexpr const char* kMissionSubtitle = "MissionSlotSubtitle";

inline constexpr const char* kDifficultyStrings[2] = {"CampaignDifficultyNormal", "CampaignDifficultyHard"};
inline constexpr const char* kConfirmString = "CampaignConfirm";
inline constexpr const char* kMapMissingString = "MapMissing";
inline constexpr const char* kConnectFailedString = "ConnectFailed";
inline constexpr const char* kCreateFailedString = "GameCreateFailed";
inline constexpr const char* kGameNameString = "CampaignGameName";
inline constexpr const char* kHostNameString = "LocalPlayerName";

}  // namespace tessera::campaign_names
