#pragma once
// The contents window's fixed data: its menus and toolbar, the text keys of its title, tabs,
// listings, groups and icons, and the formats its panels print with.

#include <span>
#include <string>

#include "editor/app/menu_builder.h"

namespace tessera {

inline constexpr const char* kContentsTitleKey = "CONTENTS_WINDOW_TITLE";
// The listing names, by listing kind (units to sounds); the root and the reference groups use them.
inline constexpr const char* kListingNameKeys[9] = {
    "CONTENTS_UNITS",    "CONTENTS_ITEMS",     "CONTENTS_DOODADS",   "CONTENTS_REGIONS", "CONTENTS_CAMERAS",
    "CONTENTS_TRIGGERS", "CONTENTS_FUNCTIONS", "CONTENTS_VARIABLES", "CONTENTS_SOUNDS"};
inline constexpr const char* kUnitCategoryKeys[5] = {"CONTENTS_UNITS", "CONTENTS_HEROES",
                                                     "CONTENTS_BUILDINGS", "CONTENTS_SPECIAL_UNITS",
                                                     "CONTENTS_CUSTOM_UNITS"};
inline constexpr const char* kFallbackNameKey = "CONTENTS_NO_NAME";
inline constexpr const char* kUsedByKey = "CONTENTS_USED_BY";
inline constexpr const char* kDestructablesKey = "CONTENTS_DESTRUCTABLES";
inline constexpr const char* kDropSetsKey = "CONTENTS_DROP_SETS";
inline constexpr const char* kDropSetKey = "CONTENTS_DROP_SET";
inline constexpr const char* kChanceKey = "CONTENTS_CHANCE";
inline constexpr const char* kLevelKey = "CONTENTS_LEVEL";
// Icons, from the string table's icon section.
inline constexpr const char* kIconSection = "ContentsIcons";
inline constexpr const char* kFolderOpenIconKey = "FolderOpen";
inline constexpr const char* kFolderClosedIconKey = "FolderClosed";
inline constexpr const char* kDoodadIconKey = "Doodad";
inline constexpr const char* kRegionIconKey = "Region";
inline constexpr const char* kCameraIconKey = "Camera";
inline constexpr const char* kTriggerIconKeys[7] = {"Trigger",           "TriggerDisabled", "TriggerOff",
                                                    "TriggerText",       "TriggerTextOff",  "TriggerInvalid",
                                                    "TriggerTextInvalid"};
inline constexpr const char* kMissingFunctionIconKey = "MissingFunction";
inline constexpr const char* kVariableIconKey = "Variable";
inline constexpr const char* kSoundIconKeys[2] = {"Sound", "Music"};
inline constexpr const char* kDropSetIconKey = "DropSet";

// "Label (count)".
inline constexpr const char* kCountFormat = "%s (%d)";

const char* ContentsTabKey(int tab);
std::span<const MenuRow> ContentsMenuRows();
std::span<const ToolbarEntry> ContentsToolbarEntries();
// The tree panels' context menu: locate, show, edit, delete, rename and refresh.
std::span<const MenuRow> ContentsPopupRows();

// The string table's text of a key (a missing key shows the key, warned once).
std::string ContentsText(const char* key);
// A text of the icon section; empty when the key is missing.
std::string ContentsIcon(const char* key);
// The label and the count as the tree shows them; a count of -1 shows none.
std::string EntryDisplayText(const std::string& label, int count);

}  // namespace tessera
