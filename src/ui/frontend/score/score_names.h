#pragma once
// The score screen's data names: its definitions and their named children, and the definition
// strings it shows. Listed in data/README.md.

namespace tessera::score_names {

inline constexpr const char* kScreenDefinition = "ScoreScreen";
inline constexpr const char* kRowDefinition = "ScorePlayerRow";
inline constexpr const char* kReplayDialogDefinition = "ReplaySaveDialog";

// The screen's children, in the order it takes them (all required).
inline constexpr const char* kScreenChildren[] = {
    "ScoreGameTime",       "ScoreBanner",      "ScorePageTitle",    "ScoreRowArea",
    "ScoreTeamOrder",      "ScoreContinueButton", "ScoreSaveReplayButton", "ScoreReplaySaved",
    "ScoreTab0",           "ScoreTab1",        "ScoreTab2",         "ScoreTab3",
    "ScoreHeader0",        "ScoreHeader1",     "ScoreHeader2",      "ScoreHeader3",
    "ScoreHeader4",        "ScoreColumnTitle0", "ScoreColumnTitle1", "ScoreColumnTitle2",
    "ScoreColumnTitle3",   "ScoreColumnTitle4",
};
// A player row's children (all required): name, team, result, colour swatch and five cells.
inline constexpr const char* kRowChildren[] = {
    "ScoreRowName",  "ScoreRowTeam",  "ScoreRowResult", "ScoreRowColour", "ScoreRowCell0",
    "ScoreRowCell1", "ScoreRowCell2", "ScoreRowCell3",  "ScoreRowCell4",
};

// Definition strings: the patterns of the game time ("%d" hours, "%02d" minutes and seconds),
// of page 3's two-number cell, of the colour swatch's texture and of a player without a name;
// the banner and result texts; the page names (the column titles are the page's name followed by
// the column's number, e.g. "ScorePage0Column2").
inline constexpr const char* kTimeFormatString = "ScoreTimeFormat";
inline constexpr const char* kTwoNumberFormatString = "ScoreTwoNumberFormat";
inline constexpr const char* kColourTextureString = "ScoreColourTexture";
inline constexpr const char* kPlayerNumberString = "ScorePlayerNumber";
inline constexpr const char* kVictoryString = "ScoreVictory";
inline constexpr const char* kDefeatString = "ScoreDefeat";
inline constexpr const char* kWonString = "ScoreWon";
inline constexpr const char* kLostString = "ScoreLost";
inline constexpr const char* kPageNames[4] = {"ScorePage0", "ScorePage1", "ScorePage2", "ScorePage3"};

}  // namespace tessera::score_names
