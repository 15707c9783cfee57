#pragma once
// The front end's fixed names and numbers: product code, folders, session events, player message
// ids, refusal reasons, flag words and the setup tables' special values. Everything the setup and
// game-start code shares with peers is here, so a value is written once.

#include <cstdint>

#include "base/type_code.h"
#include "net/net_names.h"
#include "ui/frontend/screen_names.h"
#include "ui/game/menu/saved_game_names.h"

namespace tessera::frontend {

// The product code the online service reports for users of this program.
inline constexpr TypeCode kProductCode = CodeFromString("QRLX");
// The game seed used when the settings ask for a seed independent of the setup.
inline constexpr std::uint32_t kFixedGameSeed = CodeFromString("qrlx");

// Folders a path named by a remote game entry must stay under.
inline constexpr const char* kMapsFolder = "Maps";
inline constexpr const char* kSavesFolder = saved_game_names::kSavesFolder;

// Session events the setup models listen to.
inline constexpr std::uint32_t kEventRecordDataChanged = 0x4009007c;  // message 24
inline constexpr std::uint32_t kEventPlayerJoined = 0x40090079;       // message 21
inline constexpr std::uint32_t kEventPlayerLeft = 0x4009007a;         // message 22
inline constexpr std::uint32_t kEventLaunchState = 0x4009008a;
inline constexpr std::uint32_t kEventMapProgress = 0x4009008b;
inline constexpr std::uint32_t kEventMapReady = 0x4009008c;

// Direct player messages of the setup: a participant's wishes sent to the host.
inline constexpr std::uint8_t kMessageTeam = 17;
inline constexpr std::uint8_t kMessageColour = 18;
inline constexpr std::uint8_t kMessageRace = 19;
inline constexpr std::uint32_t kMessageEventBase = 0xB0000;
// The one-entry player list that names the host.
inline constexpr std::uint8_t kHostPlayerRef = 254;

// Reasons passed to the provider when a player is refused or removed.
inline constexpr std::uint32_t kRefuseNoSlot = 12;
inline constexpr std::uint32_t kKickSlotChanged = 13;
inline constexpr std::uint32_t kKickMapFailed = 15;
// Reasons for leaving a game being started.
inline constexpr std::uint32_t kLeaveFailed = 7;
inline constexpr std::uint32_t kLeaveMapNotReady = 16;
// A map the setup waits for: kind 4 is a map the program brings along.
inline constexpr std::uint32_t kMapKindBuiltIn = 4;

// Start modes.
inline constexpr std::uint32_t kModeSavedGame = 0;
inline constexpr std::uint32_t kModeReplay = 1;
inline constexpr std::uint32_t kModeLocalLobby = 2;
inline constexpr std::uint32_t kModeCustom = 3;
inline constexpr std::uint32_t kModeOnlineCustom = 4;
inline constexpr std::uint32_t kModeArranged = 5;
inline constexpr std::uint32_t kModeNone = 6;

// GameFlags.
inline constexpr std::uint32_t kGameFlagSavedGame = 0x200;
inline constexpr std::uint32_t kGameFlagReplay = 0x100;
inline constexpr std::uint32_t kGameFlagBuiltInMap = 0x8;
inline constexpr std::uint32_t kGameFlagPrivate = 0x80000000;

// GameSettingsFlags.
inline constexpr std::uint32_t kDefaultGameSettings = 0x648;
inline constexpr std::uint32_t kSettingObservers = 0x10;
inline constexpr std::uint32_t kSettingFixedSeed = 0x8000;
inline constexpr std::uint32_t kSettingRacesFixed = 0x40000;
inline constexpr std::uint32_t kSettingTeamsFixed = 0x100000;
inline constexpr std::uint32_t kSettingPlayersFixed = 0x200000;

// Setup tables: team 12 marks observers, colour 12 none, race 32 random.
inline constexpr std::uint8_t kMaxSetupSlots = 12;
inline constexpr std::uint8_t kNoTeam = 12;
inline constexpr std::uint8_t kNoColour = 12;
inline constexpr std::uint8_t kRandomRace = 32;
inline constexpr std::uint8_t kNoMapStatus = 255;
inline constexpr std::uint8_t kMapStatusDone = 100;
inline constexpr std::uint8_t kMapStatusFailed = 254;

// The gateway list: its data file (a key/value file), its sections and keys, and where the user's
// settings keep it.
inline constexpr const char* kGatewayFileName = "settings\\gateways.txt";
inline constexpr const char* kGatewaySection = "Gateways";
inline constexpr const char* kGatewayVersionKey = "Version";
inline constexpr const char* kGatewayListSection = "GatewayList";
inline constexpr const char* kGatewayZoneKey = "Zone";
inline constexpr const char* kGatewayNameKey = "Name";
inline constexpr const char* kGatewaySettingsSection = "Online";
inline constexpr const char* kGatewaySettingsValue = "Gateways";

// Race bits 1, 2, 4, 8 and 32 (random) are the only races a slot holds.
constexpr bool IsRaceBits(std::uint32_t race) {
    return race == 1 || race == 2 || race == 4 || race == 8 || race == kRandomRace;
}

// The file list's kinds by number: maps, saved games, replays; their folders below the base
// directory and their extensions.
inline constexpr const char* kFileListFolders[3] = {screen_names::kMapFolder, saved_game_names::kSavesFolder,
                                                    "replays"};
inline constexpr const char* kSavedGameExtension = saved_game_names::kExtension;
inline constexpr const char* kFileListExtensions[3] = {screen_names::kMapExtension, kSavedGameExtension,
                                                       net_names::kReplayExtension};

}  // namespace tessera::frontend
