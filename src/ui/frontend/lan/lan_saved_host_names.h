#pragma once
// The local network saved-game host's data names: its frames and definition strings.

namespace tessera::lan_saved_host_names {

inline constexpr const char* kListArea = "LanSavedHostListArea";
inline constexpr const char* kMapArea = "LanSavedHostMapArea";
inline constexpr const char* kCreateButton = "LanSavedHostCreateButton";
inline constexpr const char* kBackButton = "LanSavedHostBackButton";

inline constexpr const char* kNoFileString = "LanSavedHostNoFile";
inline constexpr const char* kMapMissingString = "LanSavedHostMapMissing";
inline constexpr const char* kMapChangedString = "LanSavedHostMapChanged";
inline constexpr const char* kCreateFailedString = "LanSavedHostCreateFailed";

}  // namespace tessera::lan_saved_host_names
