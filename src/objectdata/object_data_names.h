#pragma once
// Every fixed name of the object-type data in one place: table files and their key and field
// columns, the game-text sections and profile keys the tables read, race, source and value-type
// names, markers, separators and formats. data/README.md lists the same names for the authors of
// the data files; the two must change together.
//
// File names are data-archive names without their extension (the table file loader adds it) and
// use backslashes, as data files do.

#include <cstdint>
#include <string_view>

namespace tessera::object_data_names {

// --- Shared ------------------------------------------------------------------------------------

// The value a float cell or column that is missing reads as (the table file's own default).
inline constexpr float kFloatDefault = 0.0f;
// A file-name cell holding this text names no file.
inline constexpr const char* kNoneText = "none";
// Profile keys shared by the unit, item, ability and upgrade tables.
inline constexpr const char* kNameKey = "Name";
inline constexpr const char* kNameSuffixKey = "Suffix";
inline constexpr const char* kIconKey = "Icon";
inline constexpr const char* kTooltipKey = "Tooltip";
inline constexpr const char* kTooltipSecondKey = "TooltipLong";
inline constexpr const char* kDescriptionKey = "Description";
// Put between a name and its suffix unless the suffix starts with a space.
inline constexpr const char* kNameSeparator = " ";
// Scratch size of tooltip texts before their markup is expanded.
inline constexpr int kTooltipScratchSize = 1024;
// Texture paths: folder, file and extension.
inline constexpr const char* kTexturePathFormat = "%s\\%s%s";
inline constexpr const char* kTextureExtension = ".tga";
// Folder and file of cliff and weather models.
inline constexpr const char* kFolderFileFormat = "%s\\%s";

// --- Unit table --------------------------------------------------------------------------------

inline constexpr int kUnitFileCount = 5;
// The main file (index 0) and the four added after it, in file-index order.
inline constexpr const char* kUnitFiles[kUnitFileCount] = {
    "units\\unit_ui",        "units\\unit_data",    "units\\unit_balance",
    "units\\unit_abilities", "units\\unit_weapons",
};
inline constexpr const char* kUnitKeyColumn = "unitId";
inline constexpr int kUnitSlotCount = 58;
// Slot n's column; the first 34 lie in file 0, then 6 in file 1, 8 in file 2, 5 in file 3, 5 in file 4.
inline constexpr int kUnitSlotsPerFile[kUnitFileCount] = {34, 6, 8, 5, 5};
inline constexpr const char* kUnitColumns[kUnitSlotCount] = {
    // file 0: presentation and placement
    "modelFile",
    "category",
    "useNameList",
    "inEditor",
    "userPlaced",
    "randomNeutral",
    "inPalette",
    "selectionScale",
    "selectionHeight",
    "tilesets",
    "scale",
    "unitClass",
    "targetedAs",
    // the type's own colour number (-1: the owner's), and whether a placed unit's chosen colour
    // replaces it
    "teamColor",
    "customTeamColor",
    "tintRed",
    "tintGreen",
    "tintBlue",
    "shadowCenterX",
    "shadowCenterY",
    "shadowKind",
    "portraitFile",
    "shadowImage",
    "buildingShadow",
    "shadowWidth",
    "shadowHeight",
    "collisionX",
    "collisionY",
    "isBuilding",
    "isSpecial",
    "neutralBuilding",
    "hideMinimap",
    "clickHelper",
    "sizeLabel",
    // file 1: race and kind
    "race",
    "soundSet",
    "collisionSize",
    "footprintSize",
    "isCampaign",
    "moveKind",
    // file 2: level and costs
    "level",
    "goldCost",
    "lumberCost",
    "foodCost",
    "heroGoldBase",
    "heroGoldPerLevel",
    "heroLumberBase",
    "heroLumberPerLevel",
    // file 3: what the type makes and can do
    "researches",
    "trains",
    "upgradesTo",
    "abilities",
    "heroAbilities",
    // file 4: extents
    "paletteOrder",
    "extentLeft",
    "extentBottom",
    "extentRight",
    "extentTop",
};
// The slot of a unit column, for readers that name the slot they mean: the list above is the one
// source of slot numbers for the data tool and the readers. A name the list lacks does not compile.
consteval int UnitSlot(const std::string_view column) {
    for (int n = 0; n < kUnitSlotCount; ++n) {
        if (column == kUnitColumns[n]) return n;
    }
    throw "not a column of the unit slots";
}
// Profile keys of the unit table.
inline constexpr const char* kUnitNameListKey = "ProperNames";
inline constexpr const char* kUnitSecondListKey = "Nicknames";
inline constexpr int kUnitCodeListCount = 3;
inline constexpr const char* kUnitCodeListKeys[kUnitCodeListCount] = {"Builds", "Trains", "Sells"};
// The hero cost factors K: integers of the game text.
inline constexpr const char* kHeroCostSection = "HeroCosts";
inline constexpr const char* kHeroGoldFactorKey = "GoldFactor";
inline constexpr const char* kHeroLumberFactorKey = "LumberFactor";
// Race names of slot 34, compared without regard to case: the four races (0 to 3), then the five
// further names (the unit table answers 5 for each; the upgrade table 4 for the first, 6 for the rest).
inline constexpr int kRaceCount = 4;
inline constexpr const char* kRaceNames[kRaceCount] = {"kindred", "forgeborn", "sylvan", "hollow"};
inline constexpr int kFurtherRaceCount = 5;
inline constexpr const char* kFurtherRaceNames[kFurtherRaceCount] = {"wildfolk", "beasts", "drifters",
                                                                     "raiders", "relics"};
// The race index of the further names.
inline constexpr int kOtherRaceIndex = 5;
// Race-and-size texts: a non-building formats its size label; a building of race 0 to 3 gets the
// first or (footprint above the threshold) the second text of its race, race 3 a third on request.
inline constexpr const char* kRaceSizeFormat = "%s";
inline constexpr float kLargeFootprintThreshold = 3.0f;
inline constexpr const char* kBuildingSizeTexts[kRaceCount][2] = {
    {"Kindred building", "Large kindred building"},
    {"Forgeborn building", "Large forgeborn building"},
    {"Sylvan building", "Large sylvan building"},
    {"Hollow building", "Large hollow building"},
};
inline constexpr const char* kHollowRootedText = "Rooted hollow building";
inline constexpr const char* kModelExtension = ".model";
inline constexpr const char* kModelPathFormat = "%s%s";
// Ability list cells split at each of these characters (",," holds an empty entry, which ends the
// list); each entry is cut to 15 characters.
inline constexpr const char* kListSeparators = ",";
inline constexpr int kListCellSize = 128;
inline constexpr int kListTokenSize = 16;
inline constexpr int kHeroListLimit = 5;
// The words tested in slots 11 and 12 (by their position 0 to 5).
inline constexpr const char* kClassWords[6] = {"ground", "air",        "structure",
                                               "worker", "mechanical", "summoned"};
// Slot 39 compared with this.
inline constexpr const char* kFlyingMoveKind = "fly";
// Paired alternate forms {form A, form B, requirement, count}, codes first character first.
struct AlternateFormRow {
    const char* formA;
    const char* formB;
    const char* requirement;
    std::int32_t count;
};
inline constexpr AlternateFormRow kAlternateForms[7] = {
    {"kwar", "kwrr", "Rkrg", 1}, {"kshm", "kshs", "Rksp", 1}, {"fgol", "fgos", "Rfst", 2},
    {"fcrw", "fcrx", "Rfcr", 1}, {"svin", "svir", "Rsvr", 1}, {"hgst", "hgsf", "Rhfd", 1},
    {"hbon", "hbox", "Rhbx", 3},
};
// Codes the unit table tests by name.
inline constexpr const char* kGoldMineCodes[3] = {"ngol", "ugol", "egol"};
inline constexpr const char* kWatchTowerCode = "nwgt";
inline constexpr const char* kRootAbility = "Aroo";
inline constexpr const char* kLoadAbilities[2] = {"Argl", "Argd"};
inline constexpr const char* kInvulnerableAbilities[2] = {"Avul", "Aneu"};
inline constexpr const char* kGoldMineAbilities[2] = {"Abgs", "Abgl"};
// The ability float slot read for the gold-mine abilities.
inline constexpr int kGoldMineAbilitySlot = 9;

// --- Item table --------------------------------------------------------------------------------

inline constexpr const char* kItemFile = "items\\item_data";
inline constexpr const char* kItemKeyColumn = "itemId";
inline constexpr const char* kItemColumns[3] = {"modelFile", "itemClass", "levelClass"};

// --- Ability and upgrade tables ----------------------------------------------------------------

inline constexpr const char* kAbilityFile = "abilities\\ability_data";
inline constexpr const char* kAbilityKeyColumn = "abilityId";
inline constexpr const char* kAbilityColumns[10] = {
    "baseAbility",     "levels",   "heroAbility", "requiredLevel", "race",
    "checkDependency", "priority", "levelSkip",   "manaCost",      "effectArea",
};
inline constexpr const char* kAbilityIconAltKey = "IconOff";
// The ability text keys 3 to 6.
inline constexpr const char* kAbilityTextKeys[4] = {"EffectArt", "CasterArt", "TargetArt", "SpecialArt"};
inline constexpr const char* kAbilityButtonKey = "ButtonPos";
// An ability without a name shows this strings-section text and its code.
inline constexpr const char* kAbilityUnnamedKey = "ABILITY_UNNAMED";
inline constexpr const char* kAbilityUnnamedFormat = "%s (%s)";

inline constexpr const char* kUpgradeFile = "upgrades\\upgrade_data";
inline constexpr const char* kUpgradeKeyColumn = "upgradeId";
inline constexpr const char* kUpgradeColumns[3] = {"goldBase", "lumberBase", "race"};
inline constexpr const char* kUpgradeLevelCountKey = "Levels";
// Level keys: the format applied to the level suffix (empty for level 0 or less).
inline constexpr const char* kUpgradeLevelKeyFormat = "Effect%s";
inline constexpr const char* kUpgradeLevelSuffixFormat = "%d";

// --- Tile and cliff tables ---------------------------------------------------------------------

inline constexpr const char* kTileFile = "terrain\\tile_data";
inline constexpr const char* kTileKeyColumn = "tileId";
// Slot 3 is the tile's class: 0 where nothing may be built and no blight may lie, and the class
// replacements prefer; slot 4 whether ground effects (footprints and the like) show; slots 5 and 6
// whether ground units walk and air units fly over it; slot 7 the blight order (the map's lowest
// below 1000 is its blight tile).
inline constexpr const char* kTileColumns[9] = {
    "textureDir", "textureFile", "displayName",    "buildClass",   "footprints",
    "walkable",   "flyable",     "blightPriority", "replacements",
};
// Tilesets: one key per letter in this game-text section; entry 0 the name, entry 1 the text.
inline constexpr const char* kTilesetSection = "Tilesets";
inline constexpr const char* kTilesetKeyFormat = "%c";
inline constexpr int kTilesetNameSize = 65;

inline constexpr const char* kCliffFile = "terrain\\cliff_data";
inline constexpr const char* kCliffKeyColumn = "cliffId";
inline constexpr const char* kCliffColumns[9] = {
    "modelDir",   "rampModelDir", "textureDir", "textureFile", "displayName",
    "groundTile", "upperTile",    "cliffClass", "sortOrder",
};

// --- Field metadata ----------------------------------------------------------------------------

inline constexpr const char* kFieldMetaFile = "units\\field_meta";
inline constexpr const char* kFieldMetaKeyColumn = "fieldId";
inline constexpr const char* kFieldMetaColumns[16] = {
    "field",    "source",        "index",     "displayName", "sortGroup",    "type",
    "minValue", "maxValue",      "forHeroes", "forUnits",    "forBuildings", "forItems",
    "alsoFor",  "caseSensitive", "mapString", "editorFlag",
};
inline constexpr int kSourceCount = 7;
// Source 0 is the type's profile texts, 1 to 5 the unit files, 6 the item file.
inline constexpr const char* kSourceNames[kSourceCount] = {
    "profile", "unitUi", "unitData", "unitBalance", "unitAbilities", "unitWeapons", "item",
};
inline constexpr int kSourceFileIndexes[kSourceCount] = {0, 0, 1, 2, 3, 4, 0};
inline constexpr int kValueTypeCount = 26;
inline constexpr const char* kValueTypeNames[kValueTypeCount] = {
    "int",         "bool",        "real",        "float",       "string",          "char",
    "unitByValue", "itemByValue", "modelFile",   "unitList",    "itemList",        "attackType",
    "armorType",   "targetList",  "moveType",    "raceName",    "iconFile",        "tilesetList",
    "colorPart",   "upgradeList", "abilityCode", "abilityList", "heroAbilityList", "soundLabel",
    "text",        "deathType",
};
// How the change store keeps a value of each type: 0 integer, 1 float, 2 Real, 3 text.
inline constexpr int kValueKinds[kValueTypeCount] = {
    0, 0, 2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 0,
};
// 2: one named value of the type; 3: a comma list of named values; 0: a plain value.
inline constexpr int kListForms[kValueTypeCount] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Value types the field metadata treats one by one.
inline constexpr int kRealValueType = 2;
inline constexpr int kUnitByValueType = 6;
inline constexpr int kItemByValueType = 7;
inline constexpr int kUnitListType = 9;
inline constexpr int kItemListType = 10;
inline constexpr int kUpgradeListType = 19;
inline constexpr int kAbilityListType = 21;
inline constexpr int kHeroAbilityListType = 22;
inline constexpr int kFixedTextIntType = 25;
// The four strings-section keys of type 25's values 0 to 3.
inline constexpr const char* kFixedTextIntKeys[4] = {"DEATH_NONE", "DEATH_RAISES", "DEATH_DECAYS",
                                                     "DEATH_BOTH"};
// A column of this name is the object's code as formatted text; the key columns of the tables
// stand for the code itself.
inline constexpr const char* kCodeColumnName = "code";
inline constexpr const char* kIdColumnNames[7] = {
    kUnitKeyColumn, kItemKeyColumn, kAbilityKeyColumn, kUpgradeKeyColumn, "", "", "",
};
inline constexpr const char* kCodeTextFormat = "'%s'";
// Bound names: three integer limits and two unit extents (fields 54 + 56 and 55 + 57).
struct IntBoundName {
    const char* name;
    std::int32_t value;
};
inline constexpr IntBoundName kIntBoundNames[3] = {
    {"LimitSmall", 96}, {"LimitMedium", 256}, {"LimitLarge", 1024}};
inline constexpr const char* kFloatBoundNames[2] = {"ExtentWidth", "ExtentHeight"};
// Cache keys of the name lookups: name and unit-side flag, key and list index.
inline constexpr const char* kColumnCacheKeyFormat = "%s|%d";
inline constexpr const char* kProfileKeyCacheFormat = "%s#%d";
// A whole profile list read as one text is joined by this.
inline constexpr const char* kProfileListSeparator = ",";
// Display texts of lists are joined by this.
inline constexpr const char* kDisplayListSeparator = ", ";
// Named values of a value type live in the game-text section of the type's name.
inline constexpr const char* kNamedValueCountKey = "NumValues";
inline constexpr const char* kNamedValueKeyFormat = "V%02d";
inline constexpr const char* kNamedValueAliasKeyFormat = "A%02d";
inline constexpr const char* kNamedValueSortKey = "Sort";
inline constexpr const char* kIntValueFormat = "%d";
inline constexpr const char* kFloatValueFormat = "%.2f";

// --- Ability data rows of the game -------------------------------------------------------------

// The game reads ability numbers from the same file the editor's ability table reads.
inline constexpr const char* kAbilityDataFile = kAbilityFile;

// --- Per-map change store and its file --------------------------------------------------------

// The change file of a map: its base name plus this.
inline constexpr const char* kChangeFileExtension = ".changes";
// The change file version written (every version is read).
inline constexpr std::int32_t kChangeFileVersion = 1;
inline constexpr int kMaxCustomObjects = 100;
// A custom object's code: the prefix letter (the base type's first character, or this for an item
// base), this second character, then its number in two digits.
inline constexpr char kCustomItemPrefix = 'I';
inline constexpr char kCustomCodeSecondChar = '0';
// Two float values closer than this are equal for the change store's setters.
inline constexpr float kFloatTolerance = 0.0001f;
// The key of the store's profile text cache: code text, key and list index.
inline constexpr const char* kProfileTextCacheKeyFormat = "%s|%s|%d";

// --- The game's unit data field index -----------------------------------------------------------

// The index's tables 0 to 4 are these unit files.
inline constexpr const char* kFieldIndexFiles[5] = {
    kUnitFiles[1], kUnitFiles[0], kUnitFiles[3], kUnitFiles[4], kUnitFiles[2],
};
// Table 0, slots 0 to 31; slots 11 to 15 are bound from their own list.
inline constexpr const char* kFieldIndexTable0Columns[32] = {
    kUnitKeyColumn,
    "unitKind",
    "hitPoints",
    "mana",
    "lifeRegen",
    "manaRegen",
    "armor",
    "turnRate",
    "moveSpeed",
    "moveHeight",
    "sightDay",
    "",
    "",
    "",
    "",
    "",
    "collisionScale",
    "priority",
    "bounty",
    "bountyDice",
    "defenseKind",
    "movementKind",
    "targetKind",
    "minRange",
    "maxRange",
    "pathTexture",
    "pointValue",
    "stockMax",
    "upgradeList",
    "attackSpecials",
    "deathTime",
    "unitFlags",
};
inline constexpr const char* kFieldIndexTable0List[5] = {"sightNight", "propWindow", "castPoint",
                                                         "castBackswing", "acquireRange"};
// Table 4, slots 32 to 67; slots 54 to 59 are bound from their own list.
inline constexpr const char* kFieldIndexTable4Columns[36] = {
    kUnitKeyColumn,
    "upgradeTarget",
    "level",
    "goldCost",
    "lumberCost",
    "foodCost",
    "foodMade",
    "playerStat4",
    "playerStat5",
    "buildTime",
    "repairCost",
    "repairTime",
    "maxLevel",
    "primaryAttr",
    "strength",
    "strengthPerLevel",
    "agilityPerLevel",
    "heroPrimary",
    "intelPerLevel",
    "lifeRegenBase",
    "manaRegenBase",
    "defenseBase",
    "",
    "",
    "",
    "",
    "",
    "",
    "stockStart",
    "stockRegen",
    "stockInitial",
    "buildRadius",
    "spawnTime",
    "decayTime",
    "dependencies",
    "techRequired",
};
inline constexpr const char* kFieldIndexTable4List[6] = {"defenseUpgrade", "speedBonus", "armorKind",
                                                         "armorLevel",     "sightBonus", "rangeBonus"};
// Table 1, slots 68 to 103: presentation values (plain floats), left out of the checksum.
inline constexpr const char* kFieldIndexTable1Columns[36] = {
    "selectionScale", "teamColor",     "scale",           "shadowAlpha",     "isBuilding", "animWalk",
    "animRun",        "blendMode",     "elevationRadius", "elevationPoints", "fogRadius",  "maxPitch",
    kUnitKeyColumn,   "portraitFile",  "specialArt",      "targetArt",       "missileArt", "unitSound",
    "buildSound",     "missileArc",    "tintRed",         "tintGreen",       "tintBlue",   "attachments",
    "placeForbidden", "placeRequired", "projectileSpeed", "projectileArc",   "launchX",    "launchY",
    "launchZ",        "isSpecial",     "tilesets",        "hideMinimap",     "sortIndex",  "neutralBuilding",
};
// Table 3, slots 104 to 108, then the 23 weapon fields twice (slots 109 to 154): each base name
// with the number 1 and 2 (kNameNumberFormat).
inline constexpr const char* kFieldIndexTable3Columns[5] = {kUnitKeyColumn, "weaponUsage", "weaponCount",
                                                            "rangeBuffer", "impactZ"};
inline constexpr int kWeaponFieldCount = 23;
inline constexpr const char* kWeaponFieldNames[kWeaponFieldCount] = {
    "targets",     "weaponClass", "missileName",   "impactArt",   "attackKind", "cooldown",
    "damagePoint", "range",       "missileSpeed",  "backswing",   "damageBase", "damageDice",
    "damageSides", "areaTargets", "areaFull",      "areaMedium",  "areaSmall",  "factorMedium",
    "factorSmall", "spillCount",  "spillDistance", "spillRadius", "damageLoss",
};
// Table 2, slots 155 to 159.
inline constexpr const char* kFieldIndexTable2Columns[5] = {kUnitKeyColumn, "abilities", "heroAbilities",
                                                            "trains", "researches"};
// A weapon column name and a level key: the name, then the number.
inline constexpr const char* kNameNumberFormat = "%s%d";

// The text mappers. Weapon target flags: {bits, name}, the text compared whole.
struct NamedFlags {
    std::uint32_t bits;
    const char* name;
};
inline constexpr NamedFlags kWeaponTargetFlags[24] = {
    {0x1, "ground"},          {0x2, "air"},
    {0x4, "structure"},       {0x8, "ward"},
    {0x10, "item"},           {0x20, "tree"},
    {0x40, "wall"},           {0x80, "debris"},
    {0x100, "decoration"},    {0x200, "bridge"},
    {0x400, "self"},          {0x800, "player"},
    {0x1000, "ally"},         {0x2000, "enemy"},
    {0x4000, "neutral"},      {0x8000, "friend"},
    {0x10000, "hero"},        {0x20000, "nonhero"},
    {0x40000, "alive"},       {0x80000, "dead"},
    {0x100000, "organic"},    {0x200000, "mechanical"},
    {0x400000, "vulnerable"}, {0x800000, "invulnerable"},
};
// Attack kinds 1, 2, 3, 4, 0, 5, 6; any other text 1.
inline constexpr const char* kAttackKindNames[7] = {"spell", "normal", "pierce", "siege",
                                                    "none",  "chaos",  "magic"};
inline constexpr int kAttackKindValues[7] = {1, 2, 3, 4, 0, 5, 6};
// Weapon classes 1, 2, 4, 3, 5, 6, 7, 8 (the empty marker 0); any other text 0. Each name says its
// class: 1 a plain hit, 2 a missile, 4 a hit with an impact effect, 3 artillery, 5 a splash missile,
// 6 a bouncing missile, 7 a line missile, 8 line artillery.
inline constexpr const char* kWeaponClassNames[8] = {"normal",  "missile", "instant", "artillery",
                                                     "msplash", "mbounce", "mline",   "lineartillery"};
inline constexpr int kWeaponClassValues[8] = {1, 2, 4, 3, 5, 6, 7, 8};
// Defense kinds 1, 2, 3, 4, 6, 5, 0 and 7; any other text 5.
inline constexpr const char* kDefenseKindNames[8] = {"small",  "medium", "large", "fortified",
                                                     "divine", "normal", "none",  "hero"};
inline constexpr int kDefenseKindValues[8] = {1, 2, 3, 4, 6, 5, 0, 7};
// Attack specials 1, 2, 4, 8 (the empty marker 0); any other text 0.
inline constexpr const char* kAttackSpecialNames[4] = {"poisons", "burns", "slows", "stuns"};
// The classification texts the random picks look for: a random unit, a random building.
inline constexpr const char* kRandomUnitKind = "creep";
inline constexpr const char* kRandomBuildingKind = "outpost";

// --- Profile store and type interface records --------------------------------------------------

// Placeholders in tooltip texts: <code,field> or <code,field,%>; the percent form multiplies.
inline constexpr float kPercentFactor = 100.0f;
inline constexpr int kPlaceholderPartSize = 65;
// A file path looked up in the interface settings: the default when neither has one.
inline constexpr const char* kDefaultFilePath = "textures\\blank";
// The fixed section of GetFixedSectionText and its default; the section of the flag texts.
inline constexpr const char* kFixedTextSection = "TypeTexts";
inline constexpr const char* kFixedTextDefault = "";
inline constexpr const char* kFlagTextSection = "FlagTexts";
struct FlagTextKey {
    std::uint32_t mask;
    const char* key;
};
inline constexpr FlagTextKey kFlagTextKeys[9] = {
    {0x1, "Ground"}, {0x2, "Air"},     {0x4, "Structure"}, {0x8, "Ward"},       {0x10, "Item"},
    {0x20, "Tree"},  {0x40, "Debris"}, {0x80, "Hero"},     {0x100, "Summoned"},
};
// Level numbers below 100: the tens text, then the units text.
inline constexpr const char* kLevelTensTexts[10] = {"",  "X",  "XX",  "XXX",  "XL",
                                                    "L", "LX", "LXX", "LXXX", "XC"};
inline constexpr const char* kLevelUnitsTexts[10] = {"",  "I",  "II",  "III",  "IV",
                                                     "V", "VI", "VII", "VIII", "IX"};
// The requirement lines of a tool tip: a definition string as the header, then one line per type.
inline constexpr const char* kRequirementsHeaderName = "RequirementsHeader";
inline constexpr const char* kRequirementLineFormat = "\n - %s";
inline constexpr int kRequirementLineSize = 128;
// Model attachment tags a name missing from its tag table becomes.
inline constexpr const char* kDefaultExtendedTag = "orig";
inline constexpr const char* kDefaultAttachmentTag = "head";

// Unit and other type records: the profile keys of their fields.
inline constexpr const char* kTypeNameKey = kNameKey;
inline constexpr const char* kTypeMissilesKey = "Missiles";
inline constexpr const char* kTypeRadiusKey = "Radius";
inline constexpr const char* kTypeElevationKey = "Elevation";
inline constexpr const char* kTypeSpecialKey = "Special";
inline constexpr const char* kTypePortraitsKey = "Portraits";
inline constexpr const char* kTypeEffectsKey = "Effects";
inline constexpr const char* kTypeSoundsKey = "Sounds";
inline constexpr const char* kTypeExtraTagsKey = "ExtraTags";
inline constexpr const char* kTypeAttachmentsKey = "Attachments";
inline constexpr const char* kTypeTextKeys[3] = {"CastingArt", "ImpactArt", "LaunchArt"};
inline constexpr const char* kTypePriorityKeys[2] = {"SortPriority", "SubPriority"};
inline constexpr const char* kTypeHotkeyKey = "Hotkey";
inline constexpr const char* kTypeListKeys[3] = {"UpgradeArt", "RequiresText", "DependsText"};
inline constexpr const char* kTypeRequiresKey = "Requires";
// Per-level code lists: {count key, list key} of Builds, Trains, Sells, Researches, Upgrades, Revives.
struct LevelListKeys {
    const char* countKey;
    const char* listKey;
};
inline constexpr LevelListKeys kTypeLevelCodeKeys[6] = {
    {"BuildLevels", "Builds"},        {"TrainLevels", "Trains"},       {"SellLevels", "Sells"},
    {"ResearchLevels", "Researches"}, {"UpgradeLevels", "UpgradesTo"}, {"ReviveLevels", "Revives"},
};
// The portrait list's default entry, and the none text of the set texts 2 to 4.
inline constexpr const char* kDefaultPortrait = "portraits\\unknown";
// A new record's scale and priorities; the priorities' answer without a record.
inline constexpr float kNewRecordScale = 1.0f;
inline constexpr std::int32_t kNewRecordPriority = 10000;
inline constexpr std::int32_t kNoRecordPriority = 1000;
inline constexpr float kDefaultRadius = 1500.0f;

// Ability records.
inline constexpr const char* kAbilityDefaultTextA = "textures\\blank";
inline constexpr const char* kAbilityDefaultTextB = "_";
inline constexpr const char* kAbilityDefaultTextC = "effects\\none";
inline constexpr const char* kAbilityArtKey = "ButtonArt";
inline constexpr const char* kAbilityActiveArtKey = "ActiveArt";
inline constexpr const char* kAbilitySoundNameKey = "EffectSound";
inline constexpr const char* kAbilitySoundKey = "EffectSoundLoop";
inline constexpr const char* kAbilityResearchArtKey = "ResearchArt";
inline constexpr const char* kAbilityCasterAttachKey = "CasterAttach";
inline constexpr const char* kAbilityTargetAttachKey = "TargetAttach";
inline constexpr const char* kAbilityAreaArtKey = "AreaArt";
inline constexpr const char* kAbilityLightningArtKey = "LightningArt";
inline constexpr const char* kAbilityButtonOffKey = "ButtonPosOff";
inline constexpr const char* kAbilityResearchButtonKey = "ResearchButtonPos";
inline constexpr const char* kAbilityHotkeyOffKey = "HotkeyOff";
inline constexpr const char* kAbilityResearchHotkeyKey = "ResearchHotkey";
inline constexpr const char* kAbilityMessageKey = "GlobalMessage";
// textList1 to textList6 (1: effect models at levelTags3; 5: the texts of GetAbilityUIString, the
// missile art of the ability's shots and spells; 6: effect models at levelTags4), then textList7
// and textList8.
inline constexpr const char* kAbilityListKeys[8] = {"EffectArt",        "CasterArt", "TargetArt",
                                                    "MessageText",      "Missiles",  "SpecialArt",
                                                    "LightningEffects", "AnimNames"};
inline constexpr const char* kAbilityTooltipOffKey = "TooltipOff";
inline constexpr const char* kAbilityResearchTooltipKey = "ResearchTooltip";
inline constexpr const char* kAbilityTooltipLongOffKey = "TooltipLongOff";
inline constexpr LevelListKeys kAbilityTagKeys[4] = {
    {"CasterTagCount", "CasterTags"},
    {"TargetTagCount", "TargetTags"},
    {"EffectTagCount", "EffectTags"},
    {"SpecialTagCount", "SpecialTags"},
};
inline constexpr const char* kAbilityRequiresCountKey = "RequiresCount";
inline constexpr const char* kAbilityRequiresKey = "Requires";
inline constexpr const char* kAbilityRequiresLevelKey = "RequiresLevel";
inline constexpr const char* kAbilityRequires2CountKey = "Requires2Count";
inline constexpr const char* kAbilityRequires2Key = "Requires2";
inline constexpr const char* kAbilityRequires2LevelKey = "Requires2Level";

// --- Doodad and destructable tables -------------------------------------------------------------

inline constexpr const char* kDoodadFile = "doodads\\doodad_data";
inline constexpr const char* kDoodadKeyColumn = "doodadId";
inline constexpr int kDoodadSlotCount = 32;
inline constexpr const char* kDoodadColumns[kDoodadSlotCount] = {
    "category",           "modelDir",         "modelFile",   "displayName", "selectionSize", "minScale",
    "maxScale",           "defaultScale",     "walkable",    "variations",  "specialFile",   "onPlatforms",
    "castsShadow",        "showInFog",        "animInFog",   "tilesets",    "maxPitch",      "maxRoll",
    "fogRadius",          "sortGroup",        "ambientSound", "onWater",    "hasTint",       "tintRed",
    "tintGreen",          "tintBlue",         "fixedFacing", "inEditor",    "userPlaced",    "randomPlaced",
    "useVariationColors", "ignoreModelClick",
};
// The slot of a doodad column (as UnitSlot).
consteval int DoodadSlot(const std::string_view column) {
    for (int n = 0; n < kDoodadSlotCount; ++n) {
        if (column == kDoodadColumns[n]) return n;
    }
    throw "not a column of the doodad slots";
}
// Per-variation colour columns of the doodad file: each format with the variation number from 1.
inline constexpr const char* kDoodadVariationColorFormats[3] = {"variationRed%d", "variationGreen%d",
                                                                "variationBlue%d"};
inline constexpr int kVariationColumnSize = 20;

inline constexpr const char* kDestructableFile = "doodads\\destructable_data";
inline constexpr const char* kDestructableKeyColumn = "destructableId";
inline constexpr int kDestructableSlotCount = 35;
inline constexpr const char* kDestructableColumns[kDestructableSlotCount] = {
    "category",      "modelDir",       "modelFile",   "hasStates",  "displayName",    "variations",
    "specialFile",   "altSpecialFile", "deathFile",   "textureId",  "textureFile",    "tilesets",
    "selectionSize", "maxPitch",       "minScale",    "maxScale",   "fogRadius",      "maxRoll",
    "hitPoints",     "sortGroup",      "pathingKind", "armorKind",  "hasTint",        "tintRed",
    "tintGreen",     "tintBlue",       "buildTime",   "repairTime", "deathSound",     "occluderHeight",
    "inEditor",      "userPlaced",     "walkable",    "targetedAs", "fatLineOfSight",
};
// Model paths: folder, file, file again, the variation (and for destructables the state letter),
// the model extension (kModelExtension).
inline constexpr const char* kPlacedModelPathFormat = "%s\\%s\\%s%s%s";
// The state letters of destructable models: the second state, else the first.
inline constexpr char kSecondStateLetter = 'D';
inline constexpr char kFirstStateLetter = 'S';
// A group letter cell holding this takes its letter from the code (doodads) or means no
// category (destructables); a special file cell holding it names no file.
inline constexpr char kNoLetterMarker = '_';
inline constexpr const char* kNoSpecialFileText = "_";
// A destructable's sound cell starting with one of these names no sound.
inline constexpr const char* kUnsetTextPrefixes = "-_";
// The letter of the doodad group whose types snap in steps of 4.
inline constexpr char kWideSnapGroupLetter = 'C';
// The editor's palettes: game-text sections of one key per letter, each value a strings-section key
// of the name. The tileset list reads kTilesetSection.
inline constexpr const char* kDoodadGroupSection = "DoodadGroups";
inline constexpr const char* kDestructableCategorySection = "DestructableCategories";
inline constexpr int kLetterNameSize = 32;
// A tileset cell holding this allows every tileset.
inline constexpr char kAllTilesetsLetter = '*';

// --- Weather table ------------------------------------------------------------------------------

inline constexpr const char* kWeatherFile = "terrain\\weather_data";
inline constexpr const char* kWeatherKeyColumn = "weatherId";
inline constexpr int kWeatherSlotCount = 43;
inline constexpr const char* kWeatherColumns[kWeatherSlotCount] = {
    "displayName",  "textureDir", "textureFile", "blendMode",  "lifespan",   "emission",    "speed",
    "acceleration", "variance",   "latitude",    "gravity",    "height",     "textureRows", "textureColumns",
    "useFog",       "tailMode",   "tailLength",  "middleTime", "angleX",     "angleY",      "red0",
    "green0",       "blue0",      "alpha0",      "scale0",     "headStart0", "headEnd0",    "red1",
    "green1",       "blue1",      "alpha1",      "scale1",     "headStart1", "headEnd1",    "red2",
    "green2",       "blue2",      "alpha2",      "scale2",     "headStart2", "headEnd2",    "ambientSound",
    "priority",
};
// The weather kind of a code's first character: rain, snow, wind (any other character -1).
inline constexpr char kWeatherKindLetters[3] = {'R', 'S', 'W'};
// A sound name cell that is empty or starts with this names no sound.
inline constexpr char kNoSoundPrefix = '-';

// --- Water table --------------------------------------------------------------------------------

inline constexpr const char* kWaterFile = "terrain\\water_data";
inline constexpr const char* kWaterKeyColumn = "waterId";
inline constexpr int kWaterSlotCount = 46;
inline constexpr const char* kWaterColumns[kWaterSlotCount] = {
    "heightOffset", "textureName", "frameCount",  "frameRate",  "startFrame",  "blendMode", "textureMode",
    "repeat",       "minU",        "minV",        "minHeight",  "maxU",        "maxV",      "maxHeight",
    "speedU",       "speedV",      "speedHeight", "bounceU",    "bounceV",     "shoreDir",  "shoreFile0",
    "shoreCount0",  "shoreFile1",  "shoreCount1", "shoreFile2", "shoreCount2", "alpha1",    "red1",
    "green1",       "blue1",       "alpha2",      "red2",       "green2",      "blue2",     "alpha3",
    "red3",         "green3",      "blue3",       "alpha4",     "red4",        "green4",    "blue4",
    "shadeAlpha",   "shadeRed",    "shadeGreen",  "shadeBlue",
};
// Shore models: folder, file, file again, the variation number, the model extension.
inline constexpr const char* kShoreModelPathFormat = "%s\\%s\\%s%d%s";
// What a water type's repeat below 1 or frame rate that is not a positive number becomes (a map
// archive may carry its own water table), with a warning naming the code and the column.
inline constexpr std::int32_t kDefaultWaterRepeat = 4;
inline constexpr float kDefaultWaterFrameRate = 10.0f;
inline constexpr const char* kWaterValueWarningFormat = "Water type %s: %s is unusable, its default is used";

// --- Ground decal table -------------------------------------------------------------------------

// Rows are keyed by a name text in the column of the profile name key.
inline constexpr const char* kGroundDecalFile = "terrain\\ground_decals";
inline constexpr const char* kGroundDecalKeyColumn = kNameKey;
inline constexpr const char* kGroundDecalColumns[3] = {"textureDir", "textureFile", "size"};
// The row of a decal on one tileset: the name, this separator, the tileset letter.
inline constexpr const char* kGroundDecalVariantFormat = "%s_%c";

// --- Sound table (the editor's sound catalogue) ---------------------------------------------------

inline constexpr int kSoundTableFileCount = 2;
inline constexpr const char* kSoundTableFiles[kSoundTableFileCount] = {"sound\\effect_sounds",
                                                                       "sound\\ambient_sounds"};
inline constexpr const char* kSoundNameColumn = "soundName";
inline constexpr const char* kSoundFolderColumn = "folder";
inline constexpr const char* kSoundEffectColumn = "effect";
inline constexpr const char* kSoundFilesColumn = "fileNames";
inline constexpr const char* kSoundKindColumn = "kind";
// The fourteen playback settings in their order; the type of each is fixed by SoundSettings.
inline constexpr int kSoundSettingCount = 14;
inline constexpr const char* kSoundSettingColumns[kSoundSettingCount] = {
    "volume",      "pitch",          "pitchVariance", "priority",    "channel",           "minDistance",
    "maxDistance", "cutoffDistance", "coneInside",    "coneOutside", "coneOutsideVolume", "coneOrientX",
    "coneOrientY", "coneOrientZ",
};
// An entry whose kind cell contains this word (letter case counts) has the kind flag.
inline constexpr const char* kSoundStreamWord = "stream";
// File names of an entry are separated by this; a file's path is the folder (ending with a
// backslash) and the name.
inline constexpr const char* kSoundFileSeparator = ",";
inline constexpr const char* kSoundPathFormat = "%s%s";
// The editor's lists: the texts of one section (sorted), and the numbers and labels of another
// (value 0 the number, value 1 the label).
inline constexpr const char* kSoundTextSection = "SoundEffectTexts";
inline constexpr const char* kSoundLabelSection = "SoundChannels";

// --- Trigger data (the editor's trigger vocabulary, game-text sections) -------------------------

inline constexpr const char* kTriggerCategorySection = "TriggerCategories";
inline constexpr const char* kTriggerTypeSection = "TriggerTypes";
inline constexpr const char* kTriggerTypeDisplaySection = "TriggerTypeNames";
inline constexpr const char* kTriggerPresetSection = "TriggerPresets";
// Function kinds 0 to 3: events, conditions, actions, calls (a call names its result type).
inline constexpr int kTriggerKindCount = 4;
inline constexpr const char* kTriggerDefinitionSections[kTriggerKindCount] = {
    "TriggerEvents", "TriggerConditions", "TriggerActions", "TriggerCalls"};
inline constexpr const char* kTriggerDisplaySections[kTriggerKindCount] = {
    "TriggerEventTexts", "TriggerConditionTexts", "TriggerActionTexts", "TriggerCallTexts"};
// A definition key starting with this is no function (the suffix keys below start with it).
inline constexpr char kTriggerSkipPrefix = '_';
// The keys of a function's optional values in its definition section, made from its name.
inline constexpr const char* kTriggerExtraKeyFormat = "_%s_Extra";
inline constexpr const char* kTriggerCategoryKeyFormat = "_%s_Category";
inline constexpr const char* kTriggerDefaultsKeyFormat = "_%s_Defaults";
inline constexpr const char* kTriggerLimitsKeyFormat = "_%s_Limits";
// The description key in the display section: the name with this appended.
inline constexpr const char* kTriggerDescriptionSuffix = "Hint";
// The one argument value of a function without arguments.
inline constexpr const char* kTriggerNoArgumentText = "nothing";
// A phrase value starting with this stands for an argument; a default or limit starting with
// kTriggerSkipPrefix is unset.
inline constexpr char kTriggerArgumentMarker = '~';
// Between a category shown as a prefix and the function's name.
inline constexpr const char* kTriggerCategorySeparator = " - ";
// A preset naming an unknown type: the strings-section text of the key, then the type name.
inline constexpr const char* kTriggerPresetMessageFormat = "%s %s";
inline constexpr const char* kTriggerPresetTypeMissingKey = "STRINGREF_TRIGGER_PRESET_TYPE_MISSING";
// A function whose phrase has another number of arguments than its definition: the title text, the
// definition section, the function, the label text, then the two counts (definition, phrase).
inline constexpr const char* kTriggerMismatchFormat = "%s\n%s: %s\n%s %d / %d";
inline constexpr const char* kTriggerMismatchTitleKey = "TRIGGER_ARGUMENT_MISMATCH";
inline constexpr const char* kTriggerMismatchLabelKey = "TRIGGER_ARGUMENT_COUNTS";

}  // namespace tessera::object_data_names
