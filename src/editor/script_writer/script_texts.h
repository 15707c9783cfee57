/*
 * Supplies the script writer with compile-time strings, so the wording of a generated script is
 * settled here while the writer's methods decide what to write and when. Strings holding %d or %s
 * are patterns whose arguments must match in number, order and type. The name of an initialisation
 * function is held once and serves both the function's definition and the call list for main, so
 * the two cannot drift apart. Script locals work differently: their declaration, name and
 * conditions are separate literals that must be spelled alike by hand. Several arrays are picked
 * from by index or run in order, so element order is part of their meaning.
 */
#pragma once
// The fixed texts of the map script: the statement shapes of the script language, the names of
// the functions the writer makes, and the natives and map library functions it calls. They must
// compile with the base scripts against the game's native table. The statement words are the
// trigger script text's, which the writer places among its own.

#include "editor/triggers/trigger_names.h"

namespace tessera::script_texts {

inline constexpr const char* kLineEnd = "\r\n";
// GeneratedDeclaration counts this unit as part of its first column, and the trigger section test
// expects it to be four blanks.
inline constexpr const char* kIndentUnit = trigger_names::kScriptIndent;
inline constexpr const char* kArgumentSeparator = trigger_names::kParameterSeparator;
inline constexpr const char* kCallOpening = trigger_names::kCallStatement;
inline constexpr const char* kAssignmentOpening = trigger_names::kSetWord;
inline constexpr const char* kAssignmentOperator = trigger_names::kAssignmentOperator;
inline constexpr const char* kCallClosing = ")";
// The name goes between this and the closing below, giving for example "routine InitGlobals()".
// The closing holds empty parentheses, so functions written this way take no parameters.
inline constexpr const char* kFunctionHeaderOpening = "routine ";
inline constexpr const char* kFunctionHeaderClosing = "()";
inline constexpr const char* kFunctionEnd = trigger_names::kEndFunction;
inline constexpr const char* kCommentOpening = "// ";
// A separate text for a comment without words, since kCommentOpening would leave a trailing blank
// on the line.
inline constexpr const char* kEmptyComment = "//";
inline constexpr const char* kBannerRule =
    "//***************************************************************************************************";
// Banner lines start with the two slashes of a script comment, so the frame and its title do not
// reach the script's compiler as statements.
inline constexpr const char* kBannerEmpty = "//*";
inline constexpr const char* kBannerTitleOpening = "//*  ";
inline constexpr const char* kLongRule =
    "//===================================================================================================";
inline constexpr const char* kQuote = trigger_names::kTextLiteralQuote;
inline constexpr const char* kTrue = trigger_names::kTrueText;
inline constexpr const char* kFalse = "false";
inline constexpr const char* kCodeQuote = trigger_names::kCodeLiteralQuote;
inline constexpr const char* kPlayerExpressionFormat = "PlayerOf(%d)";
inline constexpr const char* kGlobalsOpening = trigger_names::kBlockStart;
inline constexpr const char* kGlobalsClosing = trigger_names::kBlockEnd;
// Takes a finished condition. Row 2 of a random group first becomes "curSet == 2" through
// kRowConditionFormat and then "when curSet == 2 then" here.
inline constexpr const char* kConditionOpeningFormat = "when %s then";
inline constexpr const char* kAlternativeFormat = "otherwise when %s then";
inline constexpr const char* kElse = "otherwise";
inline constexpr const char* kConditionClosing = trigger_names::kEndIf;
// The same word is written out inside kPlaceholderConditionFormat, so a change here has to be made
// there too.
inline constexpr const char* kNoneValue = "DistributionNothing";
inline constexpr const char* kScriptExtension = ".tsl";

// --- the opening comment ---
inline constexpr const char* kHeaderFirstText = "Map script";
inline constexpr const char* kHeaderSecondText = "Written by the map editor";
inline constexpr const char* kHeaderDateFormat = "Date: %s";
inline constexpr const char* kHeaderAuthorFormat = "Map author: %s";

// --- globals and triggers ---
inline constexpr const char* kGlobalsBanner = "Global variables";
inline constexpr const char* kUserVariablesComment = "User-defined";
inline constexpr const char* kGeneratedVariablesComment = "Generated";
inline constexpr const char* kRandomGroupsComment = "Random groups";
// The number is padded to at least three digits and is not cut beyond that: 7 gives gg_rg_007 and
// 1000 gives gg_rg_1000.
inline constexpr const char* kRandomGroupGlobalFormat = "gg_rg_%03d";
// Declares the array without a value, because the elements are filled later by statements of the
// kGroupElementFormat shape.
inline constexpr const char* kRandomGroupDeclarationFormat = "integer array %s";
inline constexpr const char* kGlobalsInitFunction = "InitGlobals";
inline constexpr const char* kTriggersBanner = "Triggers";
// In kMainInitCalls this follows InitGlobals and precedes RunInitializationTriggers. User
// variables thus have their values before triggers are set up, and the triggers are set up before
// the map-start ones run.
inline constexpr const char* kTriggerInitFunction = "InitCustomTriggers";
// Written only when at least one enabled trigger has a map-start event and does not begin off. The
// call list for main must therefore cope with this function being absent.
inline constexpr const char* kMapInitRunFunction = "RunInitializationTriggers";
inline constexpr const char* kRunTriggerAtStart = "RunTriggerAtStart";

// --- random distributions and groups ---
inline constexpr const char* kDistributionReset = "DistributionReset";
inline constexpr const char* kDistributionAdd = "DistributionAdd";
inline constexpr const char* kDistributionChoose = "DistributionChoose";
inline constexpr const char* kRandomGroupsBanner = "Random groups";
// Comes before the destructable, item and unit functions in kMainInitCalls, so the group arrays
// are filled by the time placed objects can read an element.
inline constexpr const char* kRandomGroupFunction = "InitRandomGroups";
// The local's name appears again in kRandomGroupSetVariable and kRowConditionFormat. A rename in
// one of them alone still compiles as C++ but yields a script that uses an undeclared variable.
inline constexpr const char* kRandomGroupLocal = "integer curSet = 0";
inline constexpr const char* kRandomGroupSetVariable = "curSet";
inline constexpr const char* kRandomGroupCommentFormat = "Group %d - %s";
inline constexpr const char* kRowConditionFormat = "curSet == %d";
// A whole statement with its own set word, taking the array name, the index and the value in that
// order: gg_rg_000, 2 and 5 give "set gg_rg_000[2] = 5".
inline constexpr const char* kGroupElementFormat = "set %s[%d] = %s";
// The matching expression for reading an element. It has no set word, so it can stand as an
// argument or a value.
inline constexpr const char* kGroupElementRead = "%s[%d]";

// --- placed objects ---
inline constexpr const char* kDestructablesBanner = "Destructables";
inline constexpr const char* kDestructableFunction = "CreateAllDestructables";
inline constexpr const char* kDestructableLocal = "destructable d = none";
inline constexpr const char* kMakeDestructable = "MakeDestructable";
inline constexpr const char* kItemsBanner = "Items";
inline constexpr const char* kItemFunction = "CreateAllItems";
// Declares the variable that kItemCodeVariable names; both must keep the same spelling.
inline constexpr const char* kItemCodeLocal = "integer itemCode = 0";
inline constexpr const char* kItemCodeVariable = "itemCode";
inline constexpr const char* kMakeItem = "MakeItem";
inline constexpr const char* kItemDropsBanner = "Unit item drops";
// Padded to at least four digits, so number 12 gives ItemDrops_0012.
inline constexpr const char* kItemDropFunctionFormat = "ItemDrops_%04d";
// The local starts at none, is taken from the event, tested against none and finally cleared. Its
// name is spelled out in five texts of this group, which have to change together.
inline constexpr const char* kDyingUnitLocal = "unit dyingUnit = none";
inline constexpr const char* kDyingUnitFromEvent = "set dyingUnit = EventUnit()";
inline constexpr const char* kDyingUnitCondition = "dyingUnit != none";
inline constexpr const char* kDyingUnitCleared = "set dyingUnit = none";
inline constexpr const char* kItemSetCommentFormat = "Item set %d";
inline constexpr const char* kDropItemAtUnit = "DropItemAtUnit";
inline constexpr const char* kDyingUnitVariable = "dyingUnit";
inline constexpr const char* kUnitsBanner = "Unit creation";
// Index 0 is for units and index 1 for buildings, here and in the three arrays that follow, so one
// index picks matching names from each. With index 1 and player 3 this gives
// CreateBuildingsForPlayer3.
inline constexpr const char* kUnitFunctionFormat[2] = {"CreateUnitsForPlayer%d",
                                                       "CreateBuildingsForPlayer%d"};
inline constexpr const char* kHostileFunction[2] = {"CreateNeutralHostile", "CreateNeutralHostileBuildings"};
inline constexpr const char* kPassiveFunction[2] = {"CreateNeutralPassive", "CreateNeutralPassiveBuildings"};
inline constexpr const char* kPlayerFunctions[2] = {"CreatePlayerUnits", "CreatePlayerBuildings"};
// The only unit function in kMainInitCalls. The functions for single players and the neutral ones
// are not in that list, so they run only if something reached from it calls them.
inline constexpr const char* kAllUnitsFunction = "CreateAllUnits";
// Owner 12 gives "player p = PlayerOf(12)". The p must agree with kOwnerVariable.
inline constexpr const char* kOwnerLocalFormat = "player p = PlayerOf(%d)";
// These locals are u, unitCode, t and life, each declared with a neutral starting value. The
// constants below repeat the first three names, so the spellings have to agree.
inline constexpr const char* kUnitLocals[4] = {"unit u = none", "integer unitCode = 0", "trigger t = none",
                                               "real life = 0.0"};
inline constexpr const char* kOwnerVariable = "p";
inline constexpr const char* kUnitVariable = "u";
inline constexpr const char* kUnitCodeVariable = "unitCode";
inline constexpr const char* kTriggerLocal = "t";
// Filled with the unit code variable it reads "unitCode != DistributionNothing", a test that tells
// a drawn code from a draw that gave nothing.
inline constexpr const char* kPlaceholderConditionFormat = "%s != DistributionNothing";
inline constexpr const char* kMakeUnit = "MakeUnit";
inline constexpr const char* kMakeTrigger = "MakeTrigger";
inline constexpr const char* kTriggerOnUnitDies = "TriggerOnUnitDies";
inline constexpr const char* kTriggerAddAction = "TriggerAddAction";
// Refers to a function without calling it: ItemDrops_0012 becomes @ItemDrops_0012, with no
// parentheses.
inline constexpr const char* kFunctionReferenceFormat = "@%s";

// --- sounds, regions, cameras ---
inline constexpr const char* kSoundsBanner = "Sounds";
inline constexpr const char* kSoundFunction = "InitSounds";
// The game has no music native: a music entry is named in a comment.
inline constexpr const char* kMusicLineFormat = "// Music %s: %s";
inline constexpr const char* kMakeSound = "MakeSound";
inline constexpr const char* kSetSoundVolume = "SetSoundVolume";
inline constexpr const char* kSetSoundPitch = "SetSoundPitch";
inline constexpr const char* kSetSoundDistances = "SetSoundDistances";
inline constexpr const char* kRegionsBanner = "Regions";
// Stands before the unit function in kMainInitCalls, so a region already exists when a placed
// waygate is given its middle as destination.
inline constexpr const char* kRegionFunction = "CreateRegions";
// Holds the weather effect under the name that kWeatherVariable repeats.
inline constexpr const char* kWeatherLocal = "weather w = none";
inline constexpr const char* kWeatherVariable = "w";
inline constexpr const char* kMakeRegion = "MakeRegion";
inline constexpr const char* kMakeWeather = "MakeWeather";
// A placed waygate opened to the middle of the region it names.
inline constexpr const char* kWaygateSetDestination = "WaygateSetDestination";
inline constexpr const char* kWaygateActivate = "WaygateActivate";
inline constexpr const char* kEnableWeather = "EnableWeather";
inline constexpr const char* kCamerasBanner = "Cameras";
inline constexpr const char* kCameraFunction = "CreateCameras";
inline constexpr const char* kMakeCamera = "MakeCamera";
inline constexpr const char* kSetCameraField = "SetCameraField";
inline constexpr const char* kSetCameraTarget = "SetCameraTarget";
// The field of camera values 2 to 8.
inline constexpr const char* kCameraFieldTexts[7] = {
    "CameraFieldTargetDistance", "CameraFieldFarClip",  "CameraFieldAngleOfAttack", "CameraFieldFieldOfView",
    "CameraFieldRoll",           "CameraFieldRotation", "CameraFieldZOffset"};

// --- players, forces, availability ---
inline constexpr const char* kUpgradesBanner = "Upgrades";
// One function for each player number, as InitUpgrades_Player3. Only the plain InitUpgrades below
// is in kMainInitCalls; the available objects' pair of names further down is built the same way.
inline constexpr const char* kUpgradeFunctionFormat = "InitUpgrades_Player%d";
inline constexpr const char* kUpgradesFunction = "InitUpgrades";
inline constexpr const char* kSetObjectLimit = "SetObjectLimit";
inline constexpr const char* kSetUpgradeLevel = "SetUpgradeLevel";
inline constexpr const char* kTechBanner = "Available objects";
inline constexpr const char* kTechFunctionFormat = "InitTechTree_Player%d";
inline constexpr const char* kTechFunction = "InitTechTree";
inline constexpr const char* kSetAbilityAvailable = "SetAbilityAvailable";
inline constexpr const char* kPlayersBanner = "Players";
inline constexpr const char* kPlayerSetupFunction = "InitCustomPlayerSlots";
inline constexpr const char* kForceSetupFunction = "InitCustomTeams";
inline constexpr const char* kPriorityFunction = "InitAllyPriorities";
inline constexpr const char* kPlayerCommentFormat = "Player %d";
inline constexpr const char* kForceCommentFormat = "Force: %s";
inline constexpr const char* kSetPlayerStartLocation = "SetPlayerStartLocation";
inline constexpr const char* kForcePlayerStartLocation = "ForcePlayerStartLocation";
inline constexpr const char* kSetPlayerColour = "SetPlayerColour";
inline constexpr const char* kSetPlayerRace = "SetPlayerRace";
inline constexpr const char* kSetPlayerRaceSelectable = "SetPlayerRaceSelectable";
inline constexpr const char* kSetPlayerController = "SetPlayerController";
inline constexpr const char* kSetPlayerAlliance = "SetPlayerAlliance";
inline constexpr const char* kSetPlayerTeam = "SetPlayerTeam";
inline constexpr const char* kSetPlayerSetting = "SetPlayerSetting";
inline constexpr const char* kRescuableAlliance = "AllianceRescuable";
inline constexpr const char* kAlliedVictorySetting = "PlayerSettingAlliedVictory";
inline constexpr const char* kSetStartPriorityCount = "SetStartPriorityCount";
inline constexpr const char* kSetStartPriority = "SetStartPriority";
// Index 0 is the high priority and index 1 the low one.
inline constexpr const char* kPriorityKindTexts[2] = {"StartPriorityHigh", "StartPriorityLow"};
// The force flags that make alliances, in the order they are written, with their comment and
// alliance setting.
struct ForceAllianceFlag {
    // A mask to be tested against a force's flags, not a bit position: 0x8 is the fourth bit.
    unsigned bit;
    const char* comment;
    const char* alliance;
};
// The masks have gaps, as 0x2 and 0x4 have no row, so a row's index cannot stand in for its bit. A
// force with flags 0x9 matches the first two rows, "Allied" and "Shared vision".
inline constexpr ForceAllianceFlag kForceAllianceFlags[4] = {
    {0x1, "Allied", "AlliancePassive"},
    {0x8, "Shared vision", "AllianceSharedVision"},
    {0x10, "Shared units", "AllianceSharedControl"},
    {0x20, "Shared advanced units", "AllianceSharedAdvancedControl"},
};
// Valid indexes are 0 to 5, with RaceAny last. A value from outside must be brought into that
// range before it is used here.
inline constexpr const char* kRaceTexts[6] = {"RaceHuman",    "RaceOrc",   "RaceUndead",
                                              "RaceNightElf", "RaceDemon", "RaceAny"};
inline constexpr const char* kControllerUser = "ControllerUser";
inline constexpr const char* kControllerComputer = "ControllerComputer";
inline constexpr const char* kControllerRescuable = "ControllerRescuable";
inline constexpr const char* kControllerNeutral = "ControllerNeutral";

// --- main and configuration ---
inline constexpr const char* kMainBanner = "Main initialization";
inline constexpr const char* kMainFunction = "MapMain";
inline constexpr const char* kSetCameraBounds = "SetCameraBounds";
// Both operators carry their own blanks, so two operands can be joined around them directly.
inline constexpr const char* kAddOperator = " + ";
inline constexpr const char* kSubtractOperator = " - ";
inline constexpr const char* kSetTilesetTexts = "SetTilesetTexts";
inline constexpr const char* kSetMapFlag = "SetMapFlag";
inline constexpr const char* kScriptedFlagText = "scripted";
// The tenth entry of kMainInitCalls, after the placed objects are made and before the user
// variables and triggers are set up.
inline constexpr const char* kMapLibraryStart = "StartMapLibrary";
inline constexpr const char* kConfigBanner = "Map configuration";
inline constexpr const char* kConfigFunction = "MapConfiguration";
inline constexpr const char* kSetMapName = "SetMapName";
inline constexpr const char* kSetMapDescription = "SetMapDescription";
inline constexpr const char* kSetPlayerCount = "SetPlayerCount";
inline constexpr const char* kSetTeamCount = "SetTeamCount";
inline constexpr const char* kSetGameType = "SetGameType";
inline constexpr const char* kGameTypeMelee = "GameTypeMelee";
inline constexpr const char* kGameTypeCustom = "GameTypeCustom";
inline constexpr const char* kDefineStartLocation = "DefineStartLocation";
inline constexpr const char* kPlayerSetupComment = "Player setup";
inline constexpr const char* kSetUpSlot = "SetUpSlot";
inline constexpr const char* kFinishSlots = "FinishSlots";
// A camera margin counts terrain cells.
inline constexpr float kCellSize = 128.0f;

// The initialisation functions main calls, in this order, when they were written.
inline constexpr const char* kMainInitCalls[13] = {
    kSoundFunction,       kRegionFunction,       kCameraFunction,    kUpgradesFunction, kTechFunction,
    kRandomGroupFunction, kDestructableFunction, kItemFunction,      kAllUnitsFunction, kMapLibraryStart,
    kGlobalsInitFunction, kTriggerInitFunction,  kMapInitRunFunction};

}  // namespace tessera::script_texts
