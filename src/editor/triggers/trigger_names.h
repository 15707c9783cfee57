#pragma once
// The fixed texts of the editor's triggers: the names the map script gives to triggers and map
// objects, the 23 type names that give a parameter its class, the function names with a behaviour
// of their own, the trigger files' signature and extensions, and the game-text keys of the
// messages. Listed in data/README.md.

#include <cstddef>
#include <cstdint>

#include "editor/document/document_names.h"

namespace tessera::trigger_names {

// --- Generated script names ------------------------------------------------------------------------

// Every generated global variable begins with it; such variables are never saved, their objects
// make them again.
inline constexpr const char* kGlobalNamePrefix = document_names::kGlobalNamePrefix;
// The kind prefixes that follow it, by generated kind (0 trigger, 1 region, 2 camera, 3 sound).
inline constexpr const char* kTriggerVariablePrefix = document_names::kTriggerVariablePrefix;
inline constexpr const char* kRegionVariablePrefix = document_names::kRegionVariablePrefix;
inline constexpr const char* kCameraVariablePrefix = document_names::kCameraVariablePrefix;
inline constexpr const char* kSoundVariablePrefix = document_names::kSoundVariablePrefix;
inline constexpr const char* kGeneratedKindPrefixes[4] = {kTriggerVariablePrefix, kRegionVariablePrefix,
                                                          kCameraVariablePrefix, kSoundVariablePrefix};
inline constexpr int kGeneratedTrigger = 0;
inline constexpr int kGeneratedRegion = 1;
inline constexpr int kGeneratedCamera = 2;
inline constexpr int kGeneratedSound = 3;
// Global prefix, kind prefix, identifier form of the object's name.
inline constexpr const char* kVariableNameFormat = document_names::kVariableNameFormat;
// A trigger's init function: the prefix and the identifier form of its name.
inline constexpr const char* kInitFunctionPrefix = "InitTrig_";
// The base of a trigger's conditions and actions functions.
inline constexpr const char* kFunctionBaseFormat = "Trig_%s";
// The type of the trigger variables.
inline constexpr const char* kTriggerTypeName = "trigger";
// The script declares a user variable under this prefix and its name.
inline constexpr const char* kUserVariablePrefix = "udg_";

// --- Type classes ----------------------------------------------------------------------------------

inline constexpr int kTypeClassCount = 23;
// The type name of each class, by class number.
inline constexpr const char* kTypeClassNames[kTypeClassCount] = {
    "integer",           // 0 whole number; array indexes have this type
    "real",              // 1 real number
    "boolean",           // 2 true or false
    "text",              // 3 text, written as a quoted literal
    "maptext",           // 4 text kept in the map strings
    "conditionfunc",     // 5 condition function, first wrapper
    "filterfunc",        // 6 condition function, second wrapper
    "actionfunc",        // 7 action function
    "unitcode",          // 8 unit type code
    "itemcode",          // 9 item type code
    "destructablecode",  // 10 destructable type code
    "doodadcode",        // 11 doodad type code
    "upgradecode",       // 12 upgrade code
    "abilitycode",       // 13 ability code
    "variable",          // 14 follows variable renames and removals
    "nothing",           // 15 never has a value; also "no function chosen"
    "typename",          // 16 names a trigger type
    "variablename",      // 17 a variable's name as text
    "operator",          // 18 operator
    "comparison",        // 19 operator
    "equality",          // 20 operator
    "value",             // 21
    "scriptcode",        // 22
};
enum TypeClass : std::int32_t {
    kTypeNone = -1,
    kTypeInteger = 0,
    kTypeReal = 1,
    kTypeBoolean = 2,
    kTypeText = 3,
    kTypeMapText = 4,
    kTypeConditionFunction = 5,
    kTypeFilterFunction = 6,
    kTypeActionFunction = 7,
    kTypeUnitCode = 8,
    kTypeItemCode = 9,
    kTypeDestructableCode = 10,
    kTypeDoodadCode = 11,
    kTypeUpgradeCode = 12,
    kTypeAbilityCode = 13,
    kTypeVariableReference = 14,
    kTypeNothing = 15,
    kTypeTypeName = 16,
    kTypeVariableName = 17,
    kTypeOperator = 18,
    kTypeComparison = 19,
    kTypeEquality = 20,
};
// A boolean value is true when it equals this text.
inline constexpr const char* kTrueText = "true";

// --- Functions with a behaviour of their own (special kinds 0 to 8) --------------------------------

inline constexpr int kSpecialKindCount = 9;
inline constexpr const char* kSpecialFunctionNames[kSpecialKindCount] = {
    "SetVariable",   // 0 assignment: the value takes the variable's type
    "BooleanValue",  // 1 its parameters stand without name and parentheses
    "JoinTexts",     // 2 two operands around the infix text
    "IfThenElse",    // 3 a condition block and two action blocks
    "ForLoopA",      // 4 counted loop on the first loop variable
    "ForLoopB",      // 5 counted loop on the second loop variable
    "DoNothing",     // 6 one fixed statement
    "Comment",       // 7 recognised, no behaviour of its own
    "NoCondition",   // 8 writes nothing in an expression
};
enum SpecialKind : std::int32_t {
    kSpecialNone = -1,
    kSpecialAssignment = 0,
    kSpecialBareArguments = 1,
    kSpecialInfixPair = 2,
    kSpecialIfThenElse = 3,
    kSpecialLoopA = 4,
    kSpecialLoopB = 5,
    kSpecialFixedStatement = 6,
    kSpecialPlain = 7,
    kSpecialSilent = 8,
};
// The event that runs its trigger when the map starts.
inline constexpr const char* kMapInitEventName = "MapStarts";

// --- Field sizes (the stored texts hold one character less) ----------------------------------------

inline constexpr std::size_t kNameSize = 260;
inline constexpr std::size_t kDescriptionSize = 640;
inline constexpr std::size_t kDescriptionReadSize = 1280;
inline constexpr std::size_t kVariableNameSize = 100;
inline constexpr std::size_t kVariableTypeSize = 30;
inline constexpr std::size_t kInitialValueSize = 250;
inline constexpr std::size_t kParameterTypeSize = 32;
inline constexpr std::size_t kParameterValueSize = 252;
inline constexpr std::size_t kParameterValueFileSize = 250;

// --- The trigger file and the custom-text file -----------------------------------------------------

inline constexpr char kTriggerFileSignature[4] = {'T', 'T', 'R', 'G'};
inline constexpr std::uint32_t kTriggerFileVersion = 4;
inline constexpr std::uint32_t kVariableBlockVersion = 1;
inline constexpr std::uint32_t kCustomTextFileVersion = 0;
// The sections of the text form of a trigger file, and those of the game text that hold a new
// map's default triggers in that form.
inline constexpr const char* kTextFormCategorySection = "TriggerFileCategories";
inline constexpr const char* kTextFormTriggerSection = "TriggerFileTriggers";
inline constexpr const char* kDefaultCategorySection = "TriggerDefaultCategories";
inline constexpr const char* kDefaultTriggerSection = "TriggerDefaultTriggers";
// Part suffixes after the map part base name.
inline constexpr const char* kTriggerFileExtension = document_names::kTriggerFileSuffix;
inline constexpr const char* kCustomTextFileExtension = document_names::kCustomTextFileSuffix;

// --- Script text ---------------------------------------------------------------------------------

inline constexpr const char* kScriptIndent = "    ";
inline constexpr const char* kSeparatorLine =
    "//===========================================================================";
inline constexpr const char* kHeaderFormat = "// Trigger: %s";
inline constexpr const char* kDescriptionIntro = "//";
inline constexpr const char* kDescriptionPrefix = "// ";
// A description line is taken in pieces of at most this many characters.
inline constexpr std::size_t kDescriptionPiece = 639;
inline constexpr const char* kBlockStart = "shared";
inline constexpr const char* kBlockEnd = "end shared";
inline constexpr const char* kUserGroupHeader = "    // User-defined";
inline constexpr const char* kGeneratedGroupHeader = "    // Generated";
inline constexpr const char* kUserInitHeader = "routine InitGlobals()";
inline constexpr const char* kEndFunction = "end routine";
inline constexpr const char* kPadSeparator = " ";
inline constexpr const char* kArrayWord = "array";
inline constexpr const char* kSetWord = "set ";
inline constexpr const char* kAssignment = "= ";
inline constexpr const char* kDeclarationDefault = "none";
// A declaration's name starts at this column, and its assignment at the second.
inline constexpr std::size_t kDeclarationNameColumn = 24;
inline constexpr std::size_t kDeclarationValueColumn = 50;
// Formats of the trigger's functions (the function base name, the init function name, the
// trigger variable).
inline constexpr const char* kConditionsHeaderFormat = "routine %s_Conditions() gives boolean";
inline constexpr const char* kActionsHeaderFormat = "routine %s_Actions()";
inline constexpr const char* kConditionsClosing = "answer true";
inline constexpr const char* kInitHeaderFormat = "routine %s()";
inline constexpr const char* kCreationFormat = "set %s = MakeTrigger()";
inline constexpr const char* kInitiallyOffFormat = "do DisableTrigger(%s)";
inline constexpr const char* kConditionRegistrationFormat =
    "do TriggerAddCondition(%s, ConditionOf(@%s_Conditions))";
inline constexpr const char* kActionRegistrationFormat = "do TriggerAddAction(%s, @%s_Actions)";
// An item's own function: the trigger's base name and the item's place from 1.
inline constexpr const char* kItemConditionFormat = "routine %s_Func%sC() gives boolean";
inline constexpr const char* kItemActionFormat = "routine %s_Func%sA()";
inline constexpr const char* kItemNumberFormat = "%03d";
// Statements and expressions of the items.
inline constexpr const char* kReturnOpening = "answer ";
inline constexpr const char* kIfNotOpening = "when not ";
inline constexpr const char* kThenText = " then";
inline constexpr const char* kEarlyReturn = "answer false";
inline constexpr const char* kEndIf = "end when";
inline constexpr const char* kCallStatement = "do ";
inline constexpr const char* kAssignmentOperator = " = ";
inline constexpr const char* kParameterSeparator = ", ";
inline constexpr const char* kNullText = "none";
inline constexpr const char* kCodeLiteralQuote = "'";
inline constexpr const char* kTextLiteralQuote = "\"";

// --- Game-text keys ----------------------------------------------------------------------------------

inline constexpr const char* kStringsSection = "Strings";
// The name of a new trigger: the text of the key and a counter from 1, by the format.
inline constexpr const char* kDefaultTriggerNameKey = "TRIGGER_DEFAULT_NAME";
inline constexpr const char* kDefaultTriggerNameFormat = "%s %03d";
// A function the vocabulary does not know (formatted with its name).
inline constexpr const char* kUnknownFunctionKey = "TRIGGER_UNKNOWN_FUNCTION";
// A variable added again with another type (name, new type, old type), or as user-defined where
// a generated one of that name exists (name).
inline constexpr const char* kVariableTypeClashKey = "TRIGGER_VARIABLE_TYPE_CLASH";
inline constexpr const char* kVariableKindClashKey = "TRIGGER_VARIABLE_KIND_CLASH";
// An item that cannot be enabled: its parameters are not set (with the reason's variable name in
// the second form), or it names a disabled trigger's variable (formatted with that trigger's name).
inline constexpr const char* kItemInvalidKey = "TRIGGER_ITEM_INVALID";
inline constexpr const char* kItemInvalidVariableKey = "TRIGGER_ITEM_INVALID_VARIABLE";
inline constexpr const char* kItemUsesDisabledTriggerKey = "TRIGGER_ITEM_USES_DISABLED";
// The list of triggers whose items were disabled with a variable (formatted with its name).
inline constexpr const char* kItemsDisabledKey = "TRIGGER_ITEMS_DISABLED";
// A trigger name that is no identifier, or whose identifier form another trigger has.
inline constexpr const char* kTriggerNameInvalidKey = "TRIGGER_NAME_INVALID";
inline constexpr const char* kTriggerNameInUseKey = "TRIGGER_NAME_IN_USE";
// Whether a variable that enabled triggers use may go (formatted with its name).
inline constexpr const char* kConfirmVariableRemovalKey = "TRIGGER_CONFIRM_VARIABLE_REMOVAL";
inline constexpr const char* kConfirmVariableRetypeKey = "TRIGGER_CONFIRM_VARIABLE_RETYPE";
inline constexpr std::size_t kDisabledListSize = 2048;
inline constexpr const char* kListSeparator = "\n";

}  // namespace tessera::trigger_names
