#pragma once
// Every fixed name the units layer reads from data: the columns of the unit type cache and of the
// unit interface records, the word tables that turn cell texts into numbers, the flag words of
// the data files, the upgrade table's class and bits columns, and the words of model parts and
// animations. data/README.md lists the same names for the authors of the data files; the two must
// change together.

#include <cstdint>

namespace tessera::unit_names {

// A word of a data cell and the number it stands for.
struct WordValue {
    const char* word;
    std::int32_t value;
};

// --- Unit type cache ---------------------------------------------------------------------------
// Columns by table of the unit data field index (0 base, 1 interface, 2 ability, 3 weapon,
// 4 balance). A value may sit in another table's file than the group whose row decides whether it
// is read: the life, armor, speed and sight of a type are edited where the editor keeps them.

struct TableColumn {
    int table;
    const char* name;
};

inline constexpr TableColumn kGrantsSpawnAbility = {0, "hasSpawner"};
inline constexpr TableColumn kPresentedCode = {0, "presentAs"};
inline constexpr TableColumn kSpellTimingA = {0, "castPoint"};
inline constexpr TableColumn kSpellTimingB = {0, "castBackswing"};
inline constexpr TableColumn kCorpseTime = {0, "deathTime"};
inline constexpr TableColumn kCollisionSize = {0, "collisionSize"};
inline constexpr TableColumn kMoveType = {0, "moveKind"};
inline constexpr TableColumn kTypeFlags = {1, "targetedAs"};
inline constexpr TableColumn kCollisionScale = {0, "collisionScale"};
inline constexpr TableColumn kRace = {0, "race"};
inline constexpr TableColumn kScoreValue = {0, "pointValue"};
inline constexpr TableColumn kPriority = {0, "priority"};
inline constexpr TableColumn kTurnRate = {0, "turnRate"};
inline constexpr TableColumn kBaseAngle = {0, "propWindow"};
inline constexpr TableColumn kFlyHeight = {0, "moveHeight"};
inline constexpr TableColumn kMinFlyHeight = {0, "minHeight"};
inline constexpr TableColumn kNotNeutralWord = {0, "neutralStance"};
inline constexpr TableColumn kStockMax = {0, "stockMax"};
inline constexpr TableColumn kCargoSize = {0, "cargoSize"};
inline constexpr TableColumn kLightSampleRadius = {1, "elevationRadius"};
// Degrees: how far a unit leans sideways with the ground (its forward lean is the interface
// record's maxPitch).
inline constexpr TableColumn kMaxRoll = {1, "maxRoll"};
inline constexpr TableColumn kInterfaceFlag = {1, "isSpecial"};
inline constexpr TableColumn kAbilityList = {2, "abilities"};
inline constexpr TableColumn kAcquisitionRange = {0, "acquireRange"};
inline constexpr TableColumn kWeaponSharedValue = {3, "rangeBuffer"};
inline constexpr TableColumn kMinimumRange = {0, "minRange"};
inline constexpr TableColumn kSightRadius = {0, "sightDay"};
inline constexpr TableColumn kSightRadiusAlt = {0, "sightNight"};
inline constexpr TableColumn kLevel = {4, "level"};
inline constexpr TableColumn kBuildTime = {4, "buildTime"};
inline constexpr TableColumn kGoldCost = {4, "goldCost"};
inline constexpr TableColumn kLumberCost = {4, "lumberCost"};
inline constexpr TableColumn kSecondaryGoldCost = {4, "goldRequired"};
inline constexpr TableColumn kSecondaryLumberCost = {4, "lumberRequired"};
inline constexpr TableColumn kStat5Amount = {4, "playerStat5"};
inline constexpr TableColumn kStat4Amount = {4, "playerStat4"};
inline constexpr TableColumn kBountyDiceCount = {0, "bountyDice"};
inline constexpr TableColumn kBountyDiceSides = {0, "bountySides"};
inline constexpr TableColumn kBountyBase = {0, "bounty"};
inline constexpr TableColumn kStockInt = {4, "stockStart"};
inline constexpr TableColumn kStockRegen = {4, "stockRegen"};
inline constexpr TableColumn kStockInitial = {4, "stockInitial"};
inline constexpr TableColumn kLifeRegenKind = {4, "lifeRegenKind"};
inline constexpr TableColumn kLifeRegen = {4, "lifeRegenBase"};
inline constexpr TableColumn kBaseLife = {0, "hitPoints"};
inline constexpr TableColumn kInitialMana = {4, "manaInitial"};
inline constexpr TableColumn kMaxMana = {0, "mana"};
inline constexpr TableColumn kManaRegen = {4, "manaRegenBase"};
inline constexpr TableColumn kMoveSpeed = {0, "moveSpeed"};
inline constexpr TableColumn kArmor = {0, "armor"};
inline constexpr TableColumn kArmorUpgradeBonus = {4, "defenseUpgrade"};
inline constexpr TableColumn kHeroBase[3] = {{4, "strength"}, {4, "agility"}, {4, "intelligence"}};
inline constexpr TableColumn kHeroGain[3] = {
    {4, "strengthPerLevel"}, {4, "agilityPerLevel"}, {4, "intelPerLevel"}};
inline constexpr TableColumn kPrimaryAttribute = {4, "heroPrimary"};
inline constexpr TableColumn kUpgradeList = {0, "upgradeList"};

// The two weapon columns that the field index does not bind: each name with the weapon's
// number, 1 or 2 (the field index's name-and-number format).
inline constexpr const char* kDamageUpgradeBonusColumn = "damageUpgrade";
inline constexpr const char* kWeaponFactorColumn = "damageFactor";

// The first character of the primary attribute word: the second attribute ('A' or 'a') gives 3,
// the third ('I' or 'i') 2, anything else 1.
inline constexpr char kPrimaryAttributeLetter3 = 'a';
inline constexpr char kPrimaryAttributeLetter2 = 'i';
// The not-neutral word: a text whose first letter is this one (either case) counts as neutral.
inline constexpr char kNeutralStanceLetter = 'z';

// The implementation code of the ability that makes a unit return what it gathers, and the column
// whose level-1 value must be nonzero (the column name with the level number appended).
inline constexpr const char* kReturnAbilityCode = "Artn";
inline constexpr const char* kReturnAbilityValueColumn = "dataA";

// Code lists in the tables (the upgrade and ability lists): codes between these characters;
// each token is cut to 15 characters before it becomes a code.
inline constexpr const char* kCodeListSeparators = ", ";

// Movement types: single bits.
inline constexpr WordValue kMoveTypeWords[] = {
    {"foot", 1}, {"fly", 2}, {"horse", 4}, {"hover", 8}, {"float", 16}, {"amphibious", 32}, {"burrow", 64},
};
// Races: 1 to 4 choose the race's build ability; an empty cell is 7.
inline constexpr WordValue kRaceWords[] = {
    {"kindred", 1},  {"forgeborn", 2}, {"sylvan", 3},  {"hollow", 4},  {"wildfolk", 5},
    {"drifters", 6}, {"relics", 8},    {"raiders", 9}, {"beasts", 10},
};
inline constexpr std::int32_t kRaceOfEmptyCell = 7;
// When a unit's life regenerates: always, through its own regeneration ability, by day, by night.
inline constexpr WordValue kLifeRegenKindWords[] = {
    {"always", 1},
    {"ability", 2},
    {"day", 3},
    {"night", 4},
};

// --- Flag words of the data files ----------------------------------------------------------------
// Target and classification words: the type bits, the relation bits and the pairs of the
// allowed-target mask. Words are read whole, at most 16 characters, between the separators.
inline constexpr const char* kFlagWordSeparators = ", ";
inline constexpr std::uint32_t kFlagWordMaxLength = 16;
inline constexpr WordValue kFlagWords[50] = {
    {"none", 0x1},
    {"ground", 0x2},
    {"air", 0x4},
    {"structure", 0x8},
    {"ward", 0x10},
    {"item", 0x20},
    {"tree", 0x40},
    {"wall", 0x80},
    {"debris", 0x100},
    {"decoration", 0x200},
    {"bridge", 0x200},
    {"self", 0x1000},
    {"player", 0x2000},
    {"allies", 0x4000},
    {"friend", 0x8000},
    {"neutral", 0x8000},
    {"enemies", 0x10000},
    {"notself", 0x1E000},
    {"friendly", 0xE000},
    {"anyone", 0x1F000},
    {"vulnerable", 0x100000},
    {"invulnerable", 0x200000},
    {"hero", 0x400000},
    {"nonhero", 0x800000},
    {"alive", 0x1000000},
    {"dead", 0x2000000},
    {"organic", 0x4000000},
    {"mechanical", 0x8000000},
    {"nonsapper", 0x10000000},
    {"sapper", 0x20000000},
    {"nonancient", 0x40000000},
    {"ancient", static_cast<std::int32_t>(0x80000000u)},
    {"units", 0x6},
    {"buildings", 0x8},
    {"wards", 0x10},
    {"items", 0x20},
    {"trees", 0x40},
    {"walls", 0x80},
    {"debrisall", 0x100},
    {"decorations", 0x200},
    {"widgets", 0x3FE},
    {"terrain", 0x1C0},
    {"heroes", 0x400000},
    {"nonheroes", 0x800000},
    {"living", 0x1000000},
    {"corpses", 0x2000000},
    {"organics", 0x4000000},
    {"mechanicals", 0x8000000},
    {"sappers", 0x20000000},
    {"ancients", static_cast<std::int32_t>(0x80000000u)},
};

// --- Upgrade table ---------------------------------------------------------------------------------
// Rows are keyed by the upgrade code's text. The class name and the category bits of an upgrade
// (the unit type cache reads them too), the race of the units it concerns, its highest level,
// whether it counts in the race queries, and a number read when a unit changes owner.
inline constexpr const char* kUpgradeClassColumn = "class";
inline constexpr const char* kUpgradeBitsColumn = "bits";
inline constexpr const char* kUpgradeRaceColumn = "race";
inline constexpr const char* kUpgradeMaxLevelColumn = "maxLevel";
inline constexpr const char* kUpgradeEnabledColumn = "enabled";
inline constexpr const char* kUpgradeExtraColumn = "extra";
// The three level-scaled integers A, B and C: {base, step} each.
inline constexpr const char* kUpgradeScaledColumns[3][2] = {
    {"goldBase", "goldStep"}, {"lumberBase", "lumberStep"}, {"timeBase", "timeStep"}};
// The effect of slot n (1 to 4): its code in <effect>n, its value at level 1 in <base>n and its
// increase per further level in <step>n; an effect cell holding the empty-slot text is no effect.
inline constexpr const char* kUpgradeEffectColumn = "effect";
inline constexpr const char* kUpgradeEffectBaseColumn = "base";
inline constexpr const char* kUpgradeEffectStepColumn = "step";
inline constexpr const char* kUpgradeSlotColumnFormat = "%s%d";
inline constexpr const char* kUpgradeEmptySlot = "_";
// A row whose first effect text begins with one of these is no upgrade that can be granted whole.
inline constexpr const char* kUpgradeUngrantableMarks = "_-";
// Upgrade class names and their class values (searched from the last to the first).
inline constexpr WordValue kUpgradeClassWords[7] = {
    {"armor", 1}, {"artillery", 2}, {"melee", 3}, {"ranged", 4}, {"caster", 5}, {"town", 6}, {"supply", 7},
};

// --- Unit interface records ------------------------------------------------------------------------
// Interface table columns read into a unit type's interface record, in reading order.
inline constexpr const char* kUiModelFileColumn = "modelFile";
inline constexpr const char* kUiSoundSetColumn = "unitSound";
inline constexpr const char* kUiSplatColumn = "specialArt";
inline constexpr const char* kUiText2Column = "targetArt";
inline constexpr const char* kUiText3Column = "missileArt";
inline constexpr const char* kUiScaledFloatColumns[2] = {"animWalk", "animRun"};
inline constexpr const char* kUiIntColumn = "blendMode";
inline constexpr const char* kUiFloatColumn = "elevationPoints";
inline constexpr const char* kUiClassColumn = "typeClass";
inline constexpr const char* kUiScaleColumn = "scale";
inline constexpr const char* kUiSelectionHeightColumn = "selectionHeight";
inline constexpr const char* kUiFloatPairColumns[2][2] = {{"projectileSpeed", "projectileArc"},
                                                          {"launchX", "launchY"}};
inline constexpr const char* kUiColorColumns[3] = {"tintRed", "tintGreen", "tintBlue"};
inline constexpr const char* kUiLastFloatColumn = "maxPitch";
// A unit type's shadow: its image with the image's size and offset, and the ground image a
// building lays under itself.
inline constexpr const char* kUiShadowImageColumn = "shadowImage";
inline constexpr const char* kUiShadowSizeColumns[2] = {"shadowW", "shadowH"};
inline constexpr const char* kUiShadowOffsetColumns[2] = {"shadowX", "shadowY"};
inline constexpr const char* kUiGroundImageColumn = "groundImage";
inline constexpr const char* kUiMarkColumns[2] = {"isBuilding", "hideMinimap"};
// The path flags a type may not be placed on, and those of which its footprint cells need one.
inline constexpr const char* kUiTokenListColumns[2] = {"placeForbidden", "placeRequired"};
// The integer of every unit type that the game object is told about.
inline constexpr const char* kUiRegisteredValueColumn = "sortIndex";
// The words of the two token lists and their path-map flags (walking, flying, building and
// floating refused, blight); tokens are cut to 16 bytes.
inline constexpr const char* kTokenFlagSeparators = ", ";
inline constexpr std::uint32_t kTokenFlagMaxLength = 16;
inline constexpr WordValue kTokenFlagWords[5] = {
    {"nowalk", 0x02}, {"nofly", 0x04}, {"nobuild", 0x08}, {"nofloat", 0x20}, {"blight", 0x40},
};
// Model file paths: the model (F1), the portrait model, or else the alternate model, when their
// files exist (F2, F3), and the sound-set name (F4).
inline constexpr const char* kUiModelPathFormat = "%s.model";
inline constexpr const char* kUiPortraitPathFormat = "%s_portrait.model";
inline constexpr const char* kUiAlternatePathFormat = "%s_alt.model";
inline constexpr const char* kUiSoundSetFormat = "%s";
// The two floats in world units per table unit.
inline constexpr float kUnitScale = 1.0f;

// --- Model tag words -------------------------------------------------------------------------------
// Attachment points of models: each word stands for its four-character tag.
inline constexpr const char* kAttachTagWords[9] = {
    "chest", "foot", "hand", "head", "alternate", "left", "right", "mount", "smart",
};
inline constexpr const char* kAttachTagFallback = "head";
// The extended set, in insertion order; five words are those of the attachment points.
inline constexpr const char* kExtendedTagWords[27] = {
    "chest",     "feet",  "foot",  "hand",  "head",   "origin", "overhead", "sprite", "weapon",
    "alternate", "left",  "right", "mount", "rear",   "smart",  "first",    "second", "third",
    "fourth",    "fifth", "sixth", "small", "medium", "large",  "gold",     "rally",  "eattree",
};
inline constexpr const char* kExtendedTagFallback = "origin";
// Animation words and their kind numbers 0 to 57, each once, and one word of the top bit. The
// numbers are those of the units' and widgets' animation operation (0 birth, 1 death, 2 decay,
// 3 dissipate, 4 stand, 5 walk, 6 attack ...) and of the tags the units code adds (17 a fast walk,
// 27 the first decay stage, 35 and 36 carrying gold and lumber, 37 at work), so a kind or tag is
// the token of its word in a model's sequence names.
// Thirteen words are shared with the extended tags.
inline constexpr WordValue kAnimKindWords[59] = {
    {"birth", 0},
    {"death", 1},
    {"decay", 2},
    {"dissipate", 3},
    {"stand", 4},
    {"walk", 5},
    {"attack", 6},
    {"morph", 7},
    {"sleep", 8},
    {"spell", 9},
    {"portrait", 10},
    {"alternate", 11},
    {"flesh", 27},
    {"bone", 13},
    {"fast", 17},
    {"slam", 15},
    {"throw", 16},
    {"victory", 14},
    {"channel", 18},
    {"ready", 19},
    {"cinematic", 20},
    {"talk", 21},
    {"hit", 22},
    {"work", 37},
    {"left", 24},
    {"right", 25},
    {"upgrade", 26},
    {"swim", 12},
    {"spin", 28},
    {"lumber", 36},
    {"defend", 30},
    {"turn", 31},
    {"look", 32},
    {"fill", 33},
    {"puke", 34},
    {"gold", 35},
    {"complete", 29},
    {"constructed", 23},
    {"light", 38},
    {"first", 39},
    {"second", 40},
    {"third", 41},
    {"fourth", 42},
    {"fifth", 43},
    {"flail", 44},
    {"slow", 45},
    {"moderate", 46},
    {"severe", 47},
    {"critical", 48},
    {"small", 49},
    {"medium", 50},
    {"large", 51},
    {"swing", 52},
    {"lead", 53},
    {"gesture", 54},
    {"drain", 55},
    {"eattree", 56},
    {"vertex", 57},
    {"off", static_cast<std::int32_t>(0x80000000u)},
};
inline constexpr std::int32_t kAnimKindFallback = 4;
// The class names of the object type tables' class columns.
inline constexpr WordValue kTypeClassNames[6] = {
    {"tree", 1}, {"wall", 2}, {"bridge", 3}, {"gate", 4}, {"debris", 5}, {"decoration", 6},
};

// --- Unit creation ---------------------------------------------------------------------------------
// Game constants of unit creation and initialisation.
inline constexpr const char* kUnitConstantsSection = "Misc";
// Degrees; buildings are turned to the quarter facing of this value.
inline constexpr const char* kBuildingFacingAngleKey = "BuildingFacingAngle";
// Integer; while not 0 a structure with a platform height raises a surface over its footprint.
inline constexpr const char* kStructurePlatformFlagKey = "StructurePlatformFlag";

// The creation record's columns that the unit type cache does not keep, by table (0 base,
// 1 interface, 2 ability, 3 weapon).
inline constexpr TableColumn kWidgetByteColumn = {0, "occlusionHeight"};
inline constexpr TableColumn kWidgetIntColumn = {0, "formationRank"};
inline constexpr TableColumn kWidgetFlagColumn = {0, "canFlee"};
inline constexpr TableColumn kBaseFlagsColumn = {0, "spawnFlags"};
inline constexpr TableColumn kClassificationColumn = {0, "classification"};
inline constexpr TableColumn kBaseVectorColumns[3] = {{0, "offsetX"}, {0, "offsetY"}, {0, "offsetZ"}};
inline constexpr TableColumn kBaseValueColumn = {0, "turnStep"};
inline constexpr TableColumn kSightBlockedColumn = {0, "sightBlocked"};
inline constexpr TableColumn kPlatformHeightColumn = {1, "platformHeight"};
inline constexpr TableColumn kAnimSpeedColumns[2] = {{1, "walkSpeed"}, {1, "runSpeed"}};
inline constexpr TableColumn kOptionalModelValueColumn = {1, "modelTime"};
inline constexpr TableColumn kAutoAbilityColumn = {2, "autoAbility"};
inline constexpr TableColumn kHeroAbilityListColumn = {2, "heroAbilities"};
inline constexpr TableColumn kWeaponsEnabledColumn = {3, "weaponsOn"};
// The two target-word columns of each weapon, with the weapon's number 1 or 2 appended.
inline constexpr const char* kWeaponTargetsColumn = "targets";
inline constexpr const char* kWeaponAreaTargetsColumn = "areaTargets";

// Classification words of the base table and their interface bits (every matching entry adds its
// bits); words are cut to 15 characters at the separators. A cell beginning with one of the
// empty marks has no classification.
inline constexpr const char* kClassificationSeparators = ", ";
inline constexpr const char* kClassificationEmptyMarks = "_-";
inline constexpr WordValue kClassificationWords[11] = {
    {"giant", 0x1},     {"undead", 0x2},  {"summoned", 0x4},  {"tower", 0x8},
    {"peon", 0x10},     {"sapper", 0x20}, {"townhall", 0x40}, {"ancient", 0x80},
    {"neutral", 0x100}, {"ward", 0x200},  {"standon", 0x400},
};

// --- Unit marks and sounds -------------------------------------------------------------------------
// Game constants of the marks units lay on the ground (selection circles, shadows, decals).
inline constexpr const char* kUnitMarksSection = "UnitMarks";
// The side of a unit's selection circle is its selection base times the scale; another player's
// circle adds the extra to the base first.
inline constexpr const char* kSelectionCircleScaleKey = "SelectionCircleScale";
inline constexpr const char* kSelectionCircleExtraKey = "SelectionCircleExtra";
// The height above a platform at which a floating unit's shadow and circles lie.
inline constexpr const char* kFlyingDecalHeightKey = "FlyingDecalHeight";
// Size and colour of the selection and highlight decals of units and items.
inline constexpr const char* kGroundDecalSizeKey = "GroundDecalSize";
inline constexpr const char* kGroundDecalColorKey = "GroundDecalColor";
// The interface sound a dismissed unit plays.
inline constexpr const char* kDismissSoundName = "UnitDismiss";
// --- Heroes ----------------------------------------------------------------------------------------
// The highest hero level.
inline constexpr const char* kHeroLimitsSection = "Limits";
inline constexpr const char* kHeroMaxLevelKey = "MaxHeroLevel";
// Lists by level (the value index is the level less 1) and the factors of the hero functions.
inline constexpr const char* kHeroSection = "Heroes";
inline constexpr const char* kHeroXpThresholdsKey = "HeroXpThresholds";
inline constexpr const char* kHeroKillXpKey = "HeroKillXpTable";
inline constexpr const char* kUnitKillXpKey = "UnitKillXpTable";
inline constexpr const char* kKillXpFactorKey = "KillXpFactor";
inline constexpr const char* kAttribute3ValueFactorKey = "Attribute3ValueFactor";

// --- Detonation ------------------------------------------------------------------------------------
// A detonation shows the explosion art of this ability type: entry 0 of its second art list at
// the unit, of its sixth list on the ground there and kDetonationGroundOffset lower in y, and of
// its first list as the held effect, whose model takes float property kDetonationSizeProperty =
// kDetonationSizeValue. The ground ripples (duration ms, radius, amplitude, cycles, spatial and
// temporal frequency, start fraction) and, with damage, two bands (radius, amount) hurt what
// stands around.
inline constexpr const char* kDetonationArtType = "Arng";
inline constexpr float kDetonationGroundOffset = 20.0f;
inline constexpr std::int32_t kDetonationSizeProperty = 2;
inline constexpr float kDetonationSizeValue = 3.0f;
inline constexpr std::int32_t kDetonationRippleDuration = 300;
inline constexpr float kDetonationRippleRadius = 150.0f;
inline constexpr float kDetonationRippleAmplitude = -50.0f;
inline constexpr std::int32_t kDetonationRippleCycles = 10;
inline constexpr float kDetonationRippleSpatial = 1.0f;
inline constexpr float kDetonationRippleTemporal = 2.0f;
inline constexpr float kDetonationRippleStart = 1.0f;
inline constexpr float kDetonationBands[2][2] = {{100.0f, 500.0f}, {200.0f, 100.0f}};
// The damage kind, flags, attack type and target mask of a detonation's area damage.
inline constexpr std::uint32_t kDetonationDamageKind = 32;
inline constexpr std::uint32_t kDetonationDamageFlags = 10;
inline constexpr std::int32_t kDetonationAttackType = 1;
inline constexpr std::uint32_t kDetonationTargets = 346;
// The unit flag a detonation sets.
inline constexpr std::uint32_t kDetonatedFlag = 0x2000;

// --- Item type table ----------------------------------------------------------------------------
// The columns of the item data table that the game reads, in their bound order: the code, four
// single columns, the five ability columns, two single columns, the five requirement columns, the
// level, the two item flags and a shop's three stock columns.
inline constexpr int kItemTypeColumnCount = 23;
inline constexpr const char* kItemTypeColumns[kItemTypeColumnCount] = {
    "itemId",       "modelFile",      "itemClass",    "goldCost",     "lumberCost",   "ability1",
    "ability2",     "ability3",       "ability4",     "ability5",     "uses",         "cooldownId",
    "requirement1", "requirement2",   "requirement3", "requirement4", "requirement5", "levelClass",
    "perishable",   "droppedOnDeath", "stockMax",     "stockRegen",   "stockInitial",
};

}  // namespace tessera::unit_names
