/*
 * Gathers the strings by which the single-player menu finds its frames and texts in the definition
 * data. A name changed here must change in the data as well, and in the tests, which spell several
 * of them out.
 */
#pragma once
// The single-player menu's data names: its frames and definition strings.

namespace tessera::single_player_names {

inline constexpr const char* kBackPanel = "SinglePlayerBackPanel";
inline constexpr const char* kBackButton = "SinglePlayerBackButton";
inline constexpr const char* kMenuPanel = "SinglePlayerMenuPanel";
inline constexpr const char* kProfileLabel = "SinglePlayerProfileName";
// Campaign, load a saved game, replays, local game.
inline constexpr const char* kMenuButtons[4] = {"SinglePlayerCampaignButton", "SinglePlayerLoadButton",
                                                "SinglePlayerReplayButton", "SinglePlayerLocalGameButton"};
inline constexpr const char* kProfileButton = "SinglePlayerProfileButton";
inline constexpr const char* kEditorPanel = "ProfileEditorPanel";
inline constexpr const char* kNameBox = "ProfileNameBox";
inline constexpr const char* kProfileListArea = "ProfileListArea";
// Names a definition to build the list from, unlike the area above, which is a frame in the
// editor.
inline constexpr const char* kProfileListDefinition = "ProfileList";
inline constexpr const char* kCreateButton = "ProfileCreateButton";
inline constexpr const char* kDeleteButton = "ProfileDeleteButton";
inline constexpr const char* kDoneButton = "ProfileDoneButton";

// From here on the values are keys of definition strings; the text shown to the player is looked
// up by them.
inline constexpr const char* kProfileTooltip = "ProfileButtonTooltip";
inline constexpr const char* kEmptyNameString = "ProfileNameEmpty";
inline constexpr const char* kBadNameString = "ProfileNameRefused";
// Its first "%s" is the profile's name.
inline constexpr const char* kDeleteQuestionString = "ProfileDeleteQuestion";

}  // namespace tessera::single_player_names
