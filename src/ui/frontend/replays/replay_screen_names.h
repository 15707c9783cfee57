#pragma once
// The replay screen's data names: its frames and definition strings.

namespace tessera::replay_screen_names {

inline constexpr const char* kListArea = "ReplayLoadListArea";
inline constexpr const char* kMapArea = "ReplayLoadMapArea";
inline constexpr const char* kPlayerCountText = "ReplayLoadPlayerCount";
inline constexpr const char* kStartButton = "ReplayLoadStartButton";
inline constexpr const char* kBackButton = "ReplayLoadBackButton";

inline constexpr const char* kNoFileString = "ReplayLoadNoFile";
// Its "%s" is the reason.
inline constexpr const char* kUnreadableString = "ReplayLoadUnreadable";
// Its "%s" is the map's path.
inline constexpr const char* kMapMissingString = "ReplayLoadMapMissing";
// Its two "%s" are the replay's build and this program's.
inline constexpr const char* kOtherBuildString = "ReplayLoadOtherBuild";
inline constexpr const char* kStartFailedString = "ReplayLoadStartFailed";
// The name the last game's replay is listed under.
inline constexpr const char* kLastReplayString = "ReplayLoadLastReplay";

}  // namespace tessera::replay_screen_names
