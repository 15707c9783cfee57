/*
 * Names the frames and texts that the game list, the creation of a game and the arranged game
 * search ask the data for, so that each spelling has one place in the code. The constants ending
 * in String are keys of texts, not the words a player reads. The compiler can't tell a misspelt
 * literal from a good one, so a name changed here has to change in the data as well. Being inline
 * constexpr, the constants can be included by many source files without clashing at link time.
 */
#pragma once
// The data names of the online service's game screens: the game list and the creation of a game.

namespace tessera::online_game_names {

// The game list.
inline constexpr const char* kListDefinition = "OnlineGameList";
inline constexpr const char* kListNameBox = "GameListNameBox";
inline constexpr const char* kListArea = "GameListArea";
// The value starts with Lan, unlike its neighbours, so a rename that goes by the GameList prefix
// has to treat this one apart.
inline constexpr const char* kListRowsDefinition = "LanGameList";
inline constexpr const char* kListHostLabel = "GameListHostLabel";
inline constexpr const char* kListHostText = "GameListHostText";
inline constexpr const char* kListSpeedText = "GameListSpeedText";
// The open places of the selected game (its listing value).
inline constexpr const char* kListOpenText = "GameListOpenText";
// A pattern to be filled in, not finished text. OnlineGameRows drops listing values above 12, so
// the number of a listed game runs from 0 to 12 and the pattern has to read well with both one and
// two digits.
inline constexpr const char* kListOpenFormatString = "GameListOpenFormat";
inline constexpr const char* kListMapArea = "GameListMapArea";
inline constexpr const char* kListSettingsArea = "GameListSettingsArea";
inline constexpr const char* kListJoinButton = "GameListJoinButton";
inline constexpr const char* kListBackButton = "GameListBackButton";
inline constexpr const char* kListCreateButton = "GameListCreateButton";
// The value leaves out the word Create that the constant has, so search for the literal and not
// for the constant's name.
inline constexpr const char* kListCreateSavedButton = "GameListSavedButton";
inline constexpr const char* kEnterGameNameString = "GameListEnterName";
inline constexpr const char* kListingFailedString = "GameListingFailed";
// The general text of a refused join: the join test expects it for kFlooded, a status that has no
// text of its own.
inline constexpr const char* kJoinFailedString = "GameJoinFailed";
// The join test expects this text for kGameFull, so its wording has to fit a game without a free
// place.
inline constexpr const char* kGameUnavailableString = "GameUnavailable";
inline constexpr const char* kGameNotFoundString = "GameNotFound";
inline constexpr const char* kWrongGamePasswordString = "GameWrongPassword";
inline constexpr const char* kGameStartedString = "GameAlreadyStarted";
inline constexpr const char* kAlreadyInGameString = "GameAlreadyIn";
// Carries the Chat prefix although a refused join shows it too: the join test expects it for
// kNotConnected.
inline constexpr const char* kNotConnectedString = "ChatNotConnected";
inline constexpr const char* kMapMissingString = "MapMissing";
inline constexpr const char* kMapDiffersString = "GameMapDiffers";

// Creating a game.
inline constexpr const char* kCreateDefinition = "OnlineCreateGame";
inline constexpr const char* kCreateNameBox = "CreateGameNameBox";
inline constexpr const char* kCreateMapListArea = "CreateGameMapListArea";
inline constexpr const char* kCreateMapInfoArea = "CreateGameMapInfoArea";
inline constexpr const char* kCreateSettingsArea = "CreateGameSettingsArea";
inline constexpr const char* kCreateSpeedSlider = "CreateGameSpeedSlider";
inline constexpr const char* kCreateSpeedText = "CreateGameSpeedText";
inline constexpr const char* kCreateButton = "CreateGameButton";
inline constexpr const char* kCreateBackButton = "CreateGameBackButton";
inline constexpr const char* kCreateStandardBox = "CreateGameStandardBox";
inline constexpr const char* kCreateCustomBox = "CreateGameCustomBox";
inline constexpr const char* kCreateMapPanelButton = "CreateGameMapButton";
inline constexpr const char* kCreateSettingsPanelButton = "CreateGameSettingsButton";
inline constexpr const char* kNameMissingString = "CreateGameNameMissing";
// The key has the LocalSetup prefix, so a new wording in the data appears wherever else that key
// is looked up.
inline constexpr const char* kNoMapString = "LocalSetupNoMap";
// The general failure of a creation. It also serves when the service's status was kOk and the
// session refused, as the creation test checks.
inline constexpr const char* kCreateFailedString = "GameCreateFailed";
inline constexpr const char* kNameTakenString = "CreateGameNameTaken";

// The arranged game search.
inline constexpr const char* kSearchEntryMenu = "ArrangedEntryMenu";
inline constexpr const char* kSearchRaceMenu = "ArrangedRaceMenu";
inline constexpr const char* kSearchMapListArea = "ArrangedMapListArea";
inline constexpr const char* kSearchMapInfoArea = "ArrangedMapInfoArea";
inline constexpr const char* kSearchStatusText = "ArrangedStatusText";
// This value keeps both Arranged and Search, while kSearchEntryMenu swaps one for the other. The
// popup, failed and refused names below keep both too, so a value can't be worked out from its
// constant.
inline constexpr const char* kSearchButton = "ArrangedSearchButton";
inline constexpr const char* kSearchBackButton = "ArrangedBackButton";
inline constexpr const char* kSearchPopup = "ArrangedSearchPopup";
inline constexpr const char* kPoolLoadingString = "ArrangedPoolLoading";
inline constexpr const char* kPoolBadString = "ArrangedPoolBad";
inline constexpr const char* kPoolFailedString = "ArrangedPoolFailed";
inline constexpr const char* kSearchingString = "ArrangedSearching";
inline constexpr const char* kSearchFoundString = "ArrangedFound";
inline constexpr const char* kSearchJoiningString = "ArrangedJoining";
inline constexpr const char* kSearchCancellingString = "ArrangedCancelling";
inline constexpr const char* kSearchFailedString = "ArrangedSearchFailed";
inline constexpr const char* kSearchRefusedString = "ArrangedSearchRefused";
inline constexpr const char* kSearchTimedOutString = "ArrangedTimedOut";
inline constexpr const char* kSearchPoolChangedString = "ArrangedPoolChanged";
inline constexpr const char* kSearchBadRequestString = "ArrangedBadRequest";
inline constexpr const char* kSearchUnavailableString = "ArrangedUnavailable";
inline constexpr const char* kSearchNoGameString = "ArrangedNoGame";
inline constexpr const char* kSearchGameFullString = "ArrangedGameFull";

}  // namespace tessera::online_game_names
