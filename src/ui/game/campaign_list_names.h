#pragma once
// The campaign list that the front end's campaign screen shows and the in-game campaign jump
// reads: one section per campaign, each with its mission count.

namespace tessera::campaign_list {

inline constexpr const char* kFileName = "ui\\campaigns.txt";
inline constexpr const char* kSections[5] = {"AshVale", "Marsh", "Cinder", "Fjord", "Tundra"};
inline constexpr const char* kMissionCountKey = "Missions";

}  // namespace tessera::campaign_list
