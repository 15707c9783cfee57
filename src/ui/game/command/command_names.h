#pragma once
// The names the in-game command surface looks up: the in-game menu's frame definitions and its
// sound, and the text commands' words and reports. Listed in data/README.md.

#include "ui/game/campaign_list_names.h"

namespace tessera::command_names {

inline constexpr const char* kMenuBackdropDefinition = "InGameMenuBackdrop";
inline constexpr const char* kMenuMainPageDefinition = "InGameMenuMainPage";
inline constexpr const char* kMenuOptionsPageDefinition = "InGameMenuOptionsPage";
inline constexpr const char* kMenuThirdPageDefinition = "InGameMenuThirdPage";
// Played when the menu opens in a game that it pauses.
inline constexpr const char* kMenuOpenSound = "MenuOpen";

// The text commands: the profile section naming each command's typed word, its keys, and the
// two interface strings of their reports.
inline constexpr const char* kTextCommandSection = "TextCommands";
// The keys of the commands' words.
inline constexpr const char* kWordQuickCooldowns = "QuickCooldowns";
inline constexpr const char* kWordFastBuild = "FastBuild";
inline constexpr const char* kWordFastDecay = "FastDecay";
inline constexpr const char* kWordRuleFlag4 = "RuleFlag4";
inline constexpr const char* kWordOneSidedDamage = "OneSidedDamage";
inline constexpr const char* kWordGiveGold = "GiveGold";
inline constexpr const char* kWordGiveLumber = "GiveLumber";
inline constexpr const char* kWordNoEnergyCost = "NoEnergyCost";
inline constexpr const char* kWordRuleFlag400 = "RuleFlag400";
inline constexpr const char* kWordRuleFlag800 = "RuleFlag800";
inline constexpr const char* kWordWaiveRequirements = "WaiveRequirements";
inline constexpr const char* kWordGiveResources = "GiveResources";
inline constexpr const char* kWordTimeOfDay = "TimeOfDay";
inline constexpr const char* kWordRevealMap = "RevealMap";
inline constexpr const char* kWordNoTechTree = "NoTechTree";
inline constexpr const char* kWordDawn = "Dawn";
inline constexpr const char* kWordDusk = "Dusk";
inline constexpr const char* kWordGrantUpgrades = "GrantUpgrades";
inline constexpr const char* kWordEndFirstWay = "EndFirstWay";
inline constexpr const char* kWordEndSecondWay = "EndSecondWay";
inline constexpr const char* kWordCampaignJump = "CampaignJump";
inline constexpr const char* kTextCommandWordKeys[] = {
    kWordQuickCooldowns, kWordFastBuild,     kWordFastDecay,         kWordRuleFlag4,
    kWordOneSidedDamage, kWordGiveGold,      kWordGiveLumber,        kWordNoEnergyCost,
    kWordRuleFlag400,    kWordRuleFlag800,   kWordWaiveRequirements, kWordGiveResources,
    kWordTimeOfDay,      kWordRevealMap,     kWordNoTechTree,        kWordDawn,
    kWordDusk,           kWordGrantUpgrades, kWordEndFirstWay,       kWordEndSecondWay,
    kWordCampaignJump,
};
// The game constants' section and keys of the dawn and dusk hours.
inline constexpr const char* kTimeConstantsSection = "Time";
inline constexpr const char* kDawnHourKey = "DawnHour";
inline constexpr const char* kDuskHourKey = "DuskHour";
// The campaign jump reads the campaign list the front end's campaign screen shows: a campaign's
// section, its mission count and its missions' map names, by the mission's index from 0.
inline constexpr const char* kDefaultCampaign = campaign_list::kSections[0];
inline constexpr const char* kMissionMapKeyFormat = "Mission%dMap";
inline constexpr const char* kCampaignMapPathFormat = "campaign\\%s";
inline constexpr const char* kEnabledTextKey = "TextCommandOn";
inline constexpr const char* kDisabledTextKey = "TextCommandOff";

}  // namespace tessera::command_names
