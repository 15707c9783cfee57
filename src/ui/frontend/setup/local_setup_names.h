/*
 * Constants that tie the setup code to names in the interface data. The compiler sees them only as
 * text, so a name changed here must be changed in the data as well.
 */
#pragma once
// The local game setup's data names: frames, definitions and strings.

namespace tessera::local_setup_names {

inline constexpr const char* kCreateButton = "LocalSetupCreateButton";
inline constexpr const char* kCancelButton = "LocalSetupCancelButton";
inline constexpr const char* kMapPage = "LocalSetupMapPage";
inline constexpr const char* kSettingsPage = "LocalSetupSettingsPage";
// The button on the map page shows the settings page, and the other way round.
inline constexpr const char* kMapPageButton = "LocalSetupSettingsButton";
// The constant is named for the page the button sits on, its frame for the page it opens. The two
// therefore look swapped, and must stay so.
inline constexpr const char* kSettingsPageButton = "LocalSetupMapButton";
// The four areas pair with the four definitions below in the same order: map list with FileList,
// slots with SetupSlotPanel, map info with MapInformationPanel, settings with GameSettingsPanel.
inline constexpr const char* kMapListArea = "LocalSetupMapListArea";
inline constexpr const char* kSlotPanelArea = "LocalSetupSlotArea";
inline constexpr const char* kMapInfoArea = "LocalSetupMapInfoArea";
inline constexpr const char* kSettingsArea = "LocalSetupSettingsArea";
inline constexpr const char* kMapListDefinition = "FileList";
inline constexpr const char* kSlotPanelDefinition = "SetupSlotPanel";
inline constexpr const char* kMapInfoDefinition = "MapInformationPanel";
inline constexpr const char* kSettingsDefinition = "GameSettingsPanel";

inline constexpr const char* kDefaultHostString = "LocalPlayerName";
// Plain text, not a string key like its neighbour above; kDefaultGameName pairs with
// kGameNameString in the same way.
inline constexpr const char* kDefaultHostName = "Player";
inline constexpr const char* kGameNameString = "LocalGameName";
inline constexpr const char* kDefaultGameName = "Local game";
inline constexpr const char* kNoMapString = "LocalSetupNoMap";
inline constexpr const char* kMapMissingString = "MapMissing";
inline constexpr const char* kConnectFailedString = "ConnectFailed";
inline constexpr const char* kCreateFailedString = "GameCreateFailed";

}  // namespace tessera::local_setup_names
