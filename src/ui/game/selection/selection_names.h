#pragma once
// The definitions, parts and named strings the selection area binds: the panel that chooses
// what shows, the unit card and its stat frames, the group panel, the build queue panel with its
// progress bar, the buff bar, the portrait, the time-of-day indicator, the unit tip, the hero bar, the
// inventory, the cargo card and the decoration. Listed in data/README.md.

namespace tessera::selection_names {

// Frame definitions, made by name (their creators are registered under these names).
inline constexpr const char* kSelectionPanel = "SelectionPanel";
inline constexpr const char* kUnitInfoCard = "UnitInfoCard";
inline constexpr const char* kGroupPanel = "SelectionGroupPanel";
inline constexpr const char* kBuildQueuePanel = "BuildQueuePanel";
inline constexpr const char* kHeroBar = "HeroBar";
inline constexpr const char* kAttackStatFrame = "AttackStatFrame";
inline constexpr const char* kArmorStatFrame = "ArmorStatFrame";
inline constexpr const char* kFoodStatFrame = "FoodStatFrame";
inline constexpr const char* kGoldStatFrame = "GoldStatFrame";
inline constexpr const char* kLeveledTypeStatFrame = "LeveledTypeStatFrame";
inline constexpr const char* kPlayerResourceFrame = "PlayerResourceFrame";
inline constexpr const char* kHeroAttributeFrame = "HeroAttributeFrame";
// Made once per cell of the group panel and per button of the hero bar.
inline constexpr const char* kGroupCell = "GroupCell";
inline constexpr const char* kHeroButton = "HeroButton";
inline constexpr const char* kAbilityProgressBar = "AbilityProgressBar";
inline constexpr const char* kHeroExperienceBar = "HeroExperienceBar";
// The unit card's bar of a timed life, shown with its status text.
inline constexpr const char* kTimedLifeBar = "TimedLifeBar";
inline constexpr const char* kTimedLifeText = "InfoTimedLifeText";
inline constexpr const char* kBuffBar = "BuffBar";
// Made once per cell of the buff bar.
inline constexpr const char* kBuffCell = "BuffCell";
inline constexpr const char* kUnitPortrait = "UnitPortrait";
inline constexpr const char* kTimeOfDayIndicator = "TimeOfDayIndicator";
inline constexpr const char* kTimeOfDayHover = "TimeOfDayHover";
inline constexpr const char* kUnitInfoTip = "UnitInfoTip";
// The card of a transport, its slot panel and the slot made once per carried unit.
inline constexpr const char* kCargoInfoCard = "CargoInfoCard";
inline constexpr const char* kCargoPanel = "CargoPanel";
inline constexpr const char* kCargoSlot = "CargoSlot";
// The card of a selected item.
inline constexpr const char* kObjectInfoCard = "ObjectInfoCard";
// The six item slots beside the selection area.
inline constexpr const char* kInventoryPanel = "InventoryPanel";
// The layered object shown while no hero's information is.
inline constexpr const char* kDecoration = "SelectionDecoration";

// Parts, found by name inside their own panel.
inline constexpr const char* kCardName = "UnitInfoName";
inline constexpr const char* kCardSubtitle = "UnitInfoSubtitle";
inline constexpr const char* kCardLife = "UnitInfoLife";
inline constexpr const char* kCardMana = "UnitInfoMana";
inline constexpr const char* kStatIcon = "StatIcon";
inline constexpr const char* kStatCaption = "StatCaption";
inline constexpr const char* kStatValue = "StatValue";
inline constexpr const char* kStatLevel = "StatLevel";
inline constexpr const char* kHeroAttributeTexts[3] = {"HeroAttribute1", "HeroAttribute2", "HeroAttribute3"};
// The glow a hero button shows while its hero has skill points to spend.
inline constexpr const char* kHeroGlow = "HeroButtonGlow";
// The highlight a hero button blinks while its hero is under attack.
inline constexpr const char* kHeroFlash = "HeroButtonFlash";
// The revival buildings of the four races, in race order.
inline constexpr const char* kRevivalBuildings[4] = {"kalt", "falt", "salt", "halt"};
inline constexpr const char* kResourceName = "ResourceFrameName";
inline constexpr const char* kResourceGold = "ResourceFrameGold";
inline constexpr const char* kResourceLumber = "ResourceFrameLumber";
inline constexpr const char* kResourceFood = "ResourceFrameFood";
inline constexpr const char* kResourceUpkeep = "ResourceFrameUpkeep";
// A bar's fill and text are the parts whose names end so.
inline constexpr const char* kBarFill = "Fill";
inline constexpr const char* kBarText = "Text";
inline constexpr const char* kGroupIcon = "GroupIcon";
inline constexpr const char* kGroupCount = "GroupCount";
inline constexpr const char* kQueueName = "BuildQueueName";
inline constexpr const char* kQueueDescription = "BuildQueueDescription";
inline constexpr const char* kQueueStatus = "BuildQueueStatus";
inline constexpr const char* kQueueIcon = "BuildQueueIcon";
inline constexpr const char* kHeroIcon = "HeroButtonIcon";
inline constexpr const char* kHeroBadge = "HeroButtonBadge";
inline constexpr const char* kHeroLife = "HeroButtonLife";
inline constexpr const char* kHeroMana = "HeroButtonMana";
inline constexpr const char* kBuffIcon = "BuffIcon";
inline constexpr const char* kBuffLabel = "BuffBarLabel";
inline constexpr const char* kPortraitLife = "PortraitLife";
inline constexpr const char* kPortraitMana = "PortraitMana";
inline constexpr const char* kObjectName = "ObjectInfoName";
inline constexpr const char* kObjectDescription = "ObjectInfoDescription";
inline constexpr const char* kCargoName = "CargoInfoName";
inline constexpr const char* kCargoSubtitle = "CargoInfoSubtitle";
inline constexpr const char* kCargoIcon = "CargoSlotIcon";
inline constexpr const char* kCargoLife = "CargoSlotLife";
inline constexpr const char* kCargoMana = "CargoSlotMana";
inline constexpr const char* kTipBack = "UnitInfoTipBack";
inline constexpr const char* kTipPlayer = "UnitInfoTipPlayer";
inline constexpr const char* kTipName = "UnitInfoTipName";
inline constexpr const char* kTipChanging = "UnitInfoTipChanging";

// Named strings.
inline constexpr const char* kLifeFormat = "InfoLifeFormat";      // two %s: now, maximum
inline constexpr const char* kDamageFormat = "InfoDamageFormat";  // two %s: least, most
inline constexpr const char* kBonusFormat = "InfoBonusFormat";    // one %s: the signed number
inline constexpr const char* kBonusUp = "InfoBonusUp";            // colour start above zero
inline constexpr const char* kBonusDown = "InfoBonusDown";        // colour start below zero
inline constexpr const char* kColourEnd = "InfoColourEnd";
inline constexpr const char* kHeroLevelFormat = "InfoHeroLevelFormat";    // %d level, %s type name
inline constexpr const char* kExperienceFormat = "InfoExperienceFormat";  // two %s: have, need
inline constexpr const char* kQueueStatusTexts[5] = {"QueueStatusTraining", "QueueStatusTraining",
                                                     "QueueStatusBuilding", "QueueStatusUpgrading",
                                                     "QueueStatusResearching"};
inline constexpr const char* kHeroTooltipFormat = "HeroTooltipFormat";  // %s name, %d hot key, %d level
inline constexpr const char* kHeroDeadTooltipFormat = "HeroDeadTooltipFormat";  // %s name, %d hot key
inline constexpr const char* kHeroReviveFormat = "HeroReviveFormat";            // %s the altar's name
inline constexpr const char* kDecorationLabel = "SelectionDecorationLabel";
inline constexpr const char* kBuffBarTitle = "BuffBarTitle";
inline constexpr const char* kTimeOfDayTitle = "TimeOfDayTitle";  // one %s: the time
inline constexpr const char* kTimeOfDayDescription = "TimeOfDayDescription";
inline constexpr const char* kTipLevelFormat = "UnitTipLevelFormat";    // one %s: the level
inline constexpr const char* kTipAmountFormat = "UnitTipAmountFormat";  // one %s: the amount
// The stat frames' tooltips: a title each, then a line with the value.
inline constexpr const char* kAttackTitle = "InfoAttackTitle";
inline constexpr const char* kRangeFormat = "InfoRangeFormat";  // one %s: the range
inline constexpr const char* kArmorTitle = "InfoArmorTitle";
inline constexpr const char* kArmorLineFormat = "InfoArmorLineFormat";  // one %s: the armour
inline constexpr const char* kInvulnerableText = "InfoInvulnerable";    // the armour of an invulnerable unit
inline constexpr const char* kFoodTitle = "InfoFoodTitle";
inline constexpr const char* kFoodProvidedFormat = "InfoFoodProvidedFormat";  // one %s: the food
inline constexpr const char* kGoldTitle = "InfoGoldTitle";
inline constexpr const char* kGoldDescription = "InfoGoldDescription";
inline constexpr const char* kFoodUsedFormat = "InfoFoodUsedFormat";    // two %s: used, cap
inline constexpr const char* kInventoryUseTitle = "InventoryUseTitle";  // %s name, %s the slot's key
inline constexpr const char* kInventoryUseHint = "InventoryUseHint";
// The stat frames' icons: settings keys by attack type (0..6) and defence type (0..7), for a unit no
// upgrade applies to and for one an upgrade applies to.
inline constexpr const char* kAttackIconKeys[7] = {
    "InfoIconAttackNone",  "InfoIconAttackSpell", "InfoIconAttackNormal", "InfoIconAttackPierce",
    "InfoIconAttackSiege", "InfoIconAttackChaos", "InfoIconAttackMagic"};
inline constexpr const char* kAttackUpgradedIconKeys[7] = {
    "InfoIconAttackNoneUp",  "InfoIconAttackSpellUp", "InfoIconAttackNormalUp", "InfoIconAttackPierceUp",
    "InfoIconAttackSiegeUp", "InfoIconAttackChaosUp", "InfoIconAttackMagicUp"};
inline constexpr const char* kArmorIconKeys[8] = {
    "InfoIconArmorNone",      "InfoIconArmorSmall",  "InfoIconArmorMedium", "InfoIconArmorLarge",
    "InfoIconArmorFortified", "InfoIconArmorNormal", "InfoIconArmorDivine", "InfoIconArmorHero"};
inline constexpr const char* kArmorUpgradedIconKeys[8] = {
    "InfoIconArmorNoneUp",      "InfoIconArmorSmallUp",  "InfoIconArmorMediumUp", "InfoIconArmorLargeUp",
    "InfoIconArmorFortifiedUp", "InfoIconArmorNormalUp", "InfoIconArmorDivineUp", "InfoIconArmorHeroUp"};
// The upgrade line of the attack, armour and levelled type tooltips.
inline constexpr const char* kUpgradeLineFormat = "InfoUpgradeLineFormat";  // one %s: the upgrade's name
// The levelled type tooltip: its title, the rank's line, the heading over the rank's description
// and, once a rank is reached, the line with the level.
inline constexpr const char* kLeveledTypeTitle = "InfoLeveledTypeTitle";
inline constexpr const char* kLeveledTypeNameFormat = "InfoLeveledTypeNameFormat";  // one %s: the rank
inline constexpr const char* kLeveledTypeAboutLabel = "InfoLeveledTypeAbout";
inline constexpr const char* kLeveledTypeLevelFormat = "InfoLeveledTypeLevelFormat";  // one %s: the level
// The hero attribute frame's icon by the attribute his damage follows (the first, second, third).
inline constexpr const char* kHeroPrimaryIconKeys[3] = {"InfoIconHeroAttribute1", "InfoIconHeroAttribute2",
                                                        "InfoIconHeroAttribute3"};
// Its tooltip: a title, a paragraph per attribute and the mark after the primary one.
inline constexpr const char* kHeroAttributeTitle = "InfoHeroAttributeTitle";
inline constexpr const char* kHeroAttributeTips[3] = {"InfoHeroAttribute1Tip", "InfoHeroAttribute2Tip",
                                                      "InfoHeroAttribute3Tip"};
inline constexpr const char* kHeroPrimaryMarker = "InfoHeroPrimaryMarker";
// The extended tooltip's lines of what a point of an attribute, and of the primary one, gives.
inline constexpr const char* kHeroAttributeDetailFormat = "InfoHeroAttributeDetailFormat";
inline constexpr const char* kHeroPrimaryDetailFormat = "InfoHeroPrimaryDetailFormat";
// The attack and armour tooltips' lines: the type's name (none for an empty string), the range or
// the melee text, the cooldown and speed classes (1 slowest to 5) and their thresholds.
inline constexpr const char* kAttackTypeNames[7] = {
    "InfoAttackTypeNone",  "InfoAttackTypeSpell", "InfoAttackTypeNormal", "InfoAttackTypePierce",
    "InfoAttackTypeSiege", "InfoAttackTypeChaos", "InfoAttackTypeMagic"};
inline constexpr const char* kArmorTypeNames[8] = {
    "InfoArmorTypeNone",      "InfoArmorTypeSmall",  "InfoArmorTypeMedium", "InfoArmorTypeLarge",
    "InfoArmorTypeFortified", "InfoArmorTypeNormal", "InfoArmorTypeDivine", "InfoArmorTypeHero"};
// The descriptions of the types, the extended tooltip's further text.
inline constexpr const char* kAttackTypeTips[7] = {
    "InfoAttackTypeNoneTip",  "InfoAttackTypeSpellTip", "InfoAttackTypeNormalTip", "InfoAttackTypePierceTip",
    "InfoAttackTypeSiegeTip", "InfoAttackTypeChaosTip", "InfoAttackTypeMagicTip"};
inline constexpr const char* kArmorTypeTips[8] = {
    "InfoArmorTypeNoneTip",      "InfoArmorTypeSmallTip",  "InfoArmorTypeMediumTip", "InfoArmorTypeLargeTip",
    "InfoArmorTypeFortifiedTip", "InfoArmorTypeNormalTip", "InfoArmorTypeDivineTip", "InfoArmorTypeHeroTip"};
inline constexpr const char* kMeleeText = "InfoMelee";
inline constexpr const char* kCooldownFormat = "InfoCooldownFormat";  // one %s: the class
inline constexpr const char* kSpeedFormat = "InfoSpeedFormat";        // one %s: the class
inline constexpr const char* kClassTexts[5] = {"InfoClass1", "InfoClass2", "InfoClass3", "InfoClass4",
                                               "InfoClass5"};
// Game constants: four cooldowns (descending) and four speeds (ascending) that part the classes,
// and the range up to which an attack is melee.
inline constexpr const char* kClassSection = "Interface";
inline constexpr const char* kCooldownClassesKey = "InfoCooldownClasses";
inline constexpr const char* kSpeedClassesKey = "InfoSpeedClasses";
inline constexpr const char* kMeleeSection = "Combat";
inline constexpr const char* kMeleeRangeKey = "MeleeRange";
// The indicator's model file; empty for none.
inline constexpr const char* kTimeOfDayModel = "TimeOfDayModel";

// Every definition and named string above that the demo data must hold.
inline constexpr const char* kBoundDefinitions[] = {
    kSelectionPanel,
    kUnitInfoCard,
    kGroupPanel,
    kBuildQueuePanel,
    kHeroBar,
    kHeroButton,
    kAttackStatFrame,
    kArmorStatFrame,
    kGroupCell,
    kDecoration,
    kBuffBar,
    kBuffCell,
    kUnitPortrait,
    kTimeOfDayIndicator,
    kUnitInfoTip,
    kInventoryPanel,
    kCargoInfoCard,
    kCargoPanel,
    kCargoSlot,
    kFoodStatFrame,
    kGoldStatFrame,
    kLeveledTypeStatFrame,
    kPlayerResourceFrame,
    kHeroAttributeFrame,
};
inline constexpr const char* kBoundStrings[] = {
    kTimedLifeText,
    kLifeFormat,
    kDamageFormat,
    kBonusFormat,
    kBonusUp,
    kBonusDown,
    kColourEnd,
    kHeroLevelFormat,
    kExperienceFormat,
    kQueueStatusTexts[0],
    kQueueStatusTexts[2],
    kQueueStatusTexts[3],
    kQueueStatusTexts[4],
    kHeroTooltipFormat,
    kHeroDeadTooltipFormat,
    kHeroReviveFormat,
    kDecorationLabel,
    kBuffBarTitle,
    kTimeOfDayTitle,
    kTimeOfDayDescription,
    kTipLevelFormat,
    kTipAmountFormat,
    kInventoryUseTitle,
    kInventoryUseHint,
    kAttackTitle,
    kRangeFormat,
    kArmorTitle,
    kArmorLineFormat,
    kInvulnerableText,
    kFoodTitle,
    kFoodProvidedFormat,
    kGoldTitle,
    kGoldDescription,
    kFoodUsedFormat,
    kUpgradeLineFormat,
    kLeveledTypeTitle,
    kLeveledTypeNameFormat,
    kLeveledTypeAboutLabel,
    kLeveledTypeLevelFormat,
    kHeroAttributeTitle,
    kHeroAttributeTips[0],
    kHeroAttributeTips[1],
    kHeroAttributeTips[2],
    kHeroPrimaryMarker,
    kHeroAttributeDetailFormat,
    kHeroPrimaryDetailFormat,
    kMeleeText,
    kCooldownFormat,
    kSpeedFormat,
    kClassTexts[0],
    kClassTexts[1],
    kClassTexts[2],
    kClassTexts[3],
    kClassTexts[4],
    kAttackTypeNames[1],
    kAttackTypeNames[2],
    kAttackTypeNames[3],
    kAttackTypeNames[4],
    kAttackTypeNames[5],
    kAttackTypeNames[6],
    kArmorTypeNames[1],
    kArmorTypeNames[2],
    kArmorTypeNames[3],
    kArmorTypeNames[4],
    kArmorTypeNames[5],
    kArmorTypeNames[6],
    kArmorTypeNames[7],
    kAttackTypeTips[1],
    kAttackTypeTips[2],
    kAttackTypeTips[3],
    kAttackTypeTips[4],
    kAttackTypeTips[5],
    kAttackTypeTips[6],
    kArmorTypeTips[1],
    kArmorTypeTips[2],
    kArmorTypeTips[3],
    kArmorTypeTips[4],
    kArmorTypeTips[5],
    kArmorTypeTips[6],
    kArmorTypeTips[7],
};

}  // namespace tessera::selection_names
