#pragma once
// The names the in-game menus bind in the definition files (frames, children, interface
// strings), the files they read and the game constants of their keys. Listed in data/README.md.

namespace tessera::game_menu_names {

// Frame definitions.
inline constexpr const char* kGameMenuDefinition = "GameMenu";
inline constexpr const char* kSaveLoadDefinition = "SaveLoadDialog";
inline constexpr const char* kOptionsDefinition = "OptionsMenu";

// The in-game menu's children.
inline constexpr const char* kMenuPanels[5] = {"GameMenuMainPanel", "GameMenuEndPanel", "GameMenuQuitPanel",
                                               "GameMenuHelpPanel", "GameMenuTipsPanel"};
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kSaveButton = "SaveGameButton";
inline constexpr const char* kLoadButton = "LoadGameButton";
inline constexpr const char* kOptionsButton = "OptionsButton";
inline constexpr const char* kHelpButton = "HelpButton";
inline constexpr const char* kTipsButton = "TipsButton";
inline constexpr const char* kEndGameButton = "EndGameButton";
inline constexpr const char* kReturnButton = "ReturnButton";
inline constexpr const char* kEndPageText = "EndGameText";
inline constexpr const char* kEndButton = "EndButton";
inline constexpr const char* kLeaveButton = "LeaveButton";
inline constexpr const char* kQuitButton = "MenuQuitButton";
inline constexpr const char* kEndBackButton = "EndBackButton";
inline constexpr const char* kEndBackText = "EndBackButtonText";
inline constexpr const char* kQuitConfirmButton = "QuitConfirmButton";
inline constexpr const char* kQuitBackButton = "QuitBackButton";
inline constexpr const char* kHelpBackButton = "HelpBackButton";
inline constexpr const char* kHelpText = "HelpText";
inline constexpr const char* kTipsBackButton = "TipsBackButton";
inline constexpr const char* kPreviousTipButton = "PreviousTipButton";
inline constexpr const char* kNextTipButton = "NextTipButton";
inline constexpr const char* kTipText = "TipText";
inline constexpr const char* kPauseButtonText = "PauseButtonText";

// Interface strings of the in-game menu.
inline constexpr const char* kPauseString = "GameMenuPause";
inline constexpr const char* kResumeString = "GameMenuResume";
inline constexpr const char* kBackString = "GameMenuBack";
inline constexpr const char* kCancelString = "GameMenuCancel";

// The tips file: a key/value file with one section, its count key and one key per tip.
inline constexpr const char* kTipsFile = "ui\\tips.txt";
inline constexpr const char* kTipsSection = "Tips";
inline constexpr const char* kTipCountKey = "Count";
inline constexpr const char* kTipKeyFormat = "Tip%d";
// The help page's text file.
inline constexpr const char* kHelpFile = "ui\\help.txt";

// The save and load dialog's children.
inline constexpr const char* kDialogPanels[5] = {"SavePanel", "LoadPanel", "SaveListPanel", "OverwritePanel",
                                                 "DeletePanel"};
inline constexpr const char* kDialogSaveButton = "SaveButton";
inline constexpr const char* kDialogDeleteButton = "DeleteButton";
inline constexpr const char* kDialogSaveCancelButton = "SaveCancelButton";
inline constexpr const char* kDialogLoadButton = "LoadButton";
inline constexpr const char* kDialogLoadCancelButton = "LoadCancelButton";
inline constexpr const char* kOverwriteYesButton = "OverwriteYesButton";
inline constexpr const char* kOverwriteNoButton = "OverwriteNoButton";
inline constexpr const char* kDeleteYesButton = "DeleteYesButton";
inline constexpr const char* kDeleteNoButton = "DeleteNoButton";
inline constexpr const char* kOverwriteText = "OverwriteText";
inline constexpr const char* kDeleteText = "DeleteText";
inline constexpr const char* kNameEdit = "SaveNameEdit";
inline constexpr const char* kDialogMessage = "SaveLoadMessage";
inline constexpr const char* kSavingOverlay = "SavingOverlay";
inline constexpr const char* kSavingOverlayText = "SavingOverlayText";
// The saved-game list's rows: a button each with its text, numbered from 0.
inline constexpr const char* kListRowFormat = "SaveListRow%d";
inline constexpr const char* kListRowTextFormat = "SaveListRowText%d";
inline constexpr int kListRows = 8;

// Interface strings of the dialog (the questions take the name).
inline constexpr const char* kOverwriteQuestion = "SaveOverwriteQuestion";
inline constexpr const char* kDeleteQuestion = "SaveDeleteQuestion";
inline constexpr const char* kLoadFailedString = "LoadGameFailed";
inline constexpr const char* kMapMissingString = "LoadGameMapMissing";
inline constexpr const char* kMapMismatchString = "LoadGameMapMismatch";
inline constexpr const char* kSaveFailedString = "SaveGameFailed";
inline constexpr const char* kSavedString = "SaveGameDone";

// The options menu's children.
inline constexpr const char* kOptionsPanels[4] = {"OptionsMainPanel", "GameplayPanel", "VideoPanel",
                                                  "SoundPanel"};
inline constexpr const char* kGameplayButton = "GameplayButton";
inline constexpr const char* kSoundButton = "SoundButton";
inline constexpr const char* kVideoButton = "VideoButton";
inline constexpr const char* kOptionsBackButton = "OptionsBackButton";
inline constexpr const char* kButtonBar = "OptionsButtonBar";
inline constexpr const char* kOkButton = "OptionsOkButton";
inline constexpr const char* kCancelButton = "OptionsCancelButton";
inline constexpr const char* kSpeedSlider = "GameSpeedSlider";
inline constexpr const char* kSpeedText = "GameSpeedText";
inline constexpr const char* kSpeedStrings[3] = {"GameSpeedSlow", "GameSpeedNormal", "GameSpeedFast"};
inline constexpr const char* kSpeedUnknownString = "GameSpeedOther";
// The line that tells a change of the game speed (%s the speed's name).
inline constexpr const char* kSpeedChangedString = "GameSpeedChanged";
// The video page's three level texts (options 6, 7 and 8): a format filled with the option, and
// the names of the values 0, 1 and 2.
inline constexpr const char* kLevelTextFormat = "OptionLevel%dText";
inline constexpr const char* kLevelStrings[3] = {"OptionLevelLow", "OptionLevelMedium", "OptionLevelHigh"};
// The gameplay option that is kept but never shown, and its label.
inline constexpr int kHiddenGameplayOption = 38;
inline constexpr const char* kHiddenGameplayLabel = "OptionLabel38Text";

}  // namespace tessera::game_menu_names
