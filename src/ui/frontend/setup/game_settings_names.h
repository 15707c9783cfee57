#pragma once
// The game settings panel's and summary's data names: frames and definition strings. Settings
// 0..4 are the check boxes, 5 the observers' choice, 6 the visibility choice.

namespace tessera::game_settings_names {

inline constexpr const char* kLabels[7] = {"SettingsLabel0", "SettingsLabel1", "SettingsLabel2",
                                           "SettingsLabel3", "SettingsLabel4", "SettingsLabel5",
                                           "SettingsLabel6"};
inline constexpr const char* kCheckBoxes[5] = {"SettingsCheck0", "SettingsCheck1", "SettingsCheck2",
                                               "SettingsCheck3", "SettingsCheck4"};
inline constexpr const char* kMenus[2] = {"SettingsObserverMenu", "SettingsVisibilityMenu"};

inline constexpr const char* kSummaryLines[7] = {"SummaryValue0", "SummaryValue1", "SummaryValue2",
                                                 "SummaryValue3", "SummaryValue4", "SummaryValue5",
                                                 "SummaryValue6"};
inline constexpr const char* kYesString = "SettingsYes";
inline constexpr const char* kNoString = "SettingsNo";
inline constexpr const char* kVisibilityStrings[3] = {"ObserversAndReferees", "ObserversOnDefeat",
                                                      "NoObservers"};
// The visibility menu's choices 0..3 (settings bits 0x8, 0x1, 0x2, 0x4).
inline constexpr const char* kVisibilityChoiceStrings[4] = {"VisibilityDefault", "VisibilityHideTerrain",
                                                            "VisibilityExplored", "VisibilityAlwaysVisible"};
// The summary's texts D to G (bits 0x1, 0x4, 0x2, none).
inline constexpr const char* kRevealStrings[4] = {"VisibilityHideTerrain", "VisibilityAlwaysVisible",
                                                  "VisibilityExplored", "VisibilityDefault"};

}  // namespace tessera::game_settings_names
