/*
 * Holds the text keys by which the network screens look up their frames, definitions and strings.
 * Each value has to match the name in the interface data exactly, since the compiler cannot check
 * it: a frame that is not found makes the game list's LoadFromDefinition return false. The
 * constants are inline, so every source file that includes them shares one definition.
 */
#pragma once
// The data names of the local network's screens and the network lobby: frames, definitions and
// strings.

namespace tessera::lan_names {

// The game list.
inline constexpr const char* kListScreenNameBox = "LanListNameBox";
// Areas and definitions are used in pairs: CreateUnderArea takes the definition to make and the
// area it belongs under.
inline constexpr const char* kListArea = "LanListGameArea";
// RegisterLanFrames ties this name to the list box creator, and the game list screen asks for it
// by the same constant.
inline constexpr const char* kListDefinition = "LanGameList";
inline constexpr const char* kListHostText = "LanListHostText";
inline constexpr const char* kListSpeedText = "LanListSpeedText";
inline constexpr const char* kListDetails = "LanListDetails";
inline constexpr const char* kListMapArea = "LanListMapArea";
inline constexpr const char* kListSettingsArea = "LanListSettingsArea";
// The order of these four button constants carries no meaning; the screen's own buttonNames array
// sets which handler each one gets.
inline constexpr const char* kListJoinButton = "LanListJoinButton";
inline constexpr const char* kListBackButton = "LanListBackButton";
inline constexpr const char* kListCreateButton = "LanListCreateButton";
inline constexpr const char* kListLoadButton = "LanListLoadButton";
inline constexpr const char* kEnterNameString = "LanEnterName";
inline constexpr const char* kNoGameString = "LanNoGameSelected";
inline constexpr const char* kGameFullString = "LanGameFull";
// Shown for an unreadable description, a refused start, a failed connection and a negative answer
// alike.
inline constexpr const char* kJoinFailedString = "LanJoinFailed";
// Covers both a saved game that does not load and one whose map is missing; the next string is for
// a map mismatch.
inline constexpr const char* kSavedGameMissingString = "LanSavedGameMissing";
inline constexpr const char* kSavedGameDiffersString = "LanSavedGameDiffers";
inline constexpr const char* kListUnavailableString = "LanListUnavailable";
// Code that picks from this array by index depends on the order: slow is 0, normal 1, fast 2 and
// other 3.
inline constexpr const char* kSpeedStrings[4] = {"LanSpeedSlow", "LanSpeedNormal", "LanSpeedFast",
                                                 "LanSpeedOther"};

// Creating a game.
inline constexpr const char* kCreateMapListArea = "LanCreateMapListArea";
inline constexpr const char* kCreateMapInfoArea = "LanCreateMapInfoArea";
inline constexpr const char* kCreateSettingsArea = "LanCreateSettingsArea";
inline constexpr const char* kCreateSpeedSlider = "LanCreateSpeedSlider";
inline constexpr const char* kCreateSpeedText = "LanCreateSpeedText";
inline constexpr const char* kCreateButton = "LanCreateButton";
inline constexpr const char* kCreateBackButton = "LanCreateBackButton";
inline constexpr const char* kGameNameFormatString = "LanGameNameFormat";
inline constexpr const char* kNoMapString = "LocalSetupNoMap";
inline constexpr const char* kMapMissingString = "MapMissing";
inline constexpr const char* kCreateFailedString = "GameCreateFailed";

// The lobby.
inline constexpr const char* kLobbySlotArea = "LobbySlotArea";
inline constexpr const char* kLobbyChatArea = "LobbyChatArea";
inline constexpr const char* kLobbyChatEntry = "LobbyChatEntry";
inline constexpr const char* kLobbyGameLabel = "LobbyGameLabel";
inline constexpr const char* kLobbyGameName = "LobbyGameName";
inline constexpr const char* kLobbyMapArea = "LobbyMapArea";
inline constexpr const char* kLobbySettingsArea = "LobbySettingsArea";
inline constexpr const char* kLobbyHostFrame = "LobbyHostFrame";
inline constexpr const char* kLobbyStartButton = "LobbyStartButton";
inline constexpr const char* kLobbyLeaveButton = "LobbyLeaveButton";
inline constexpr const char* kOnlyOnePlayerString = "LobbyOnlyOnePlayer";
inline constexpr const char* kOneTeamString = "LobbyOneTeam";
inline constexpr const char* kTooFewPlayingString = "LobbyTooFewPlaying";
inline constexpr const char* kCountdownString = "LobbyCountdown";
inline constexpr const char* kJoinedString = "LobbyPlayerJoined";
inline constexpr const char* kLeftString = "LobbyPlayerLeft";
inline constexpr const char* kUnknownPlayerString = "LobbyUnknownPlayer";
inline constexpr const char* kCountdownSound = "LobbyCountdownTick";

// Shared definitions.
inline constexpr const char* kFileListDefinition = "FileList";
inline constexpr const char* kSlotPanelDefinition = "SetupSlotPanel";
// Shared by the game list and the saved-game host screen, so a change here reaches both.
inline constexpr const char* kMapInfoDefinition = "MapInformationPanel";
inline constexpr const char* kSettingsDefinition = "GameSettingsPanel";
inline constexpr const char* kSummaryDefinition = "GameSettingsSummary";

}  // namespace tessera::lan_names
