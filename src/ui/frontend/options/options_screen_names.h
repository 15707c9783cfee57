#pragma once
// The options screen's data names: its frames, definition strings and game constants. A
// control's frame name is kControlFormat filled with its option number.

namespace tessera::options_screen_names {

inline constexpr const char* kTabButtons[3] = {"OptionsInterfaceTab", "OptionsDisplayTab", "OptionsSoundTab"};
inline constexpr const char* kPages[3] = {"OptionsInterfacePage", "OptionsDisplayPage", "OptionsSoundPage"};
inline constexpr const char* kOkButton = "OptionsOkButton";
inline constexpr const char* kCancelButton = "OptionsCancelButton";
inline constexpr const char* kControlFormat = "OptionsControl%d";
inline constexpr const char* kDisplayModePopup = "OptionsDisplayModes";
// Hidden with their controls when the data offers no choice.
inline constexpr const char* kNotesLabel = "OptionsNotesLabel";
inline constexpr const char* kFontLabel = "OptionsFontLabel";
inline constexpr const char* kConfirmationDefinition = "CountdownDialog";
// The display-mode label: width, height and bits per pixel, each a %d.
inline constexpr const char* kModeFormatString = "OptionsModeFormat";
inline constexpr const char* kModeFormat = "%d x %d, %d bits";
inline constexpr const char* kSoundNotStartedString = "OptionsSoundNotStarted";
inline constexpr const char* kNoProviderString = "OptionsNoSoundProvider";
inline constexpr const char* kProviderFellBackString = "OptionsSoundFellBack";
// The front end's game constant that offers the interface font choice.
inline constexpr const char* kFrontEndSection = "FrontEnd";
inline constexpr const char* kFontChoiceKey = "FontChoice";

}  // namespace tessera::options_screen_names
