/*
 * Turns what is known about a game before it starts (its description, map, arranged players or
 * saved slot list) into the mode, slot list, seed, seats, settings and alliances it starts with.
 * The functions keep no state between calls and work on their arguments, so the caller decides the
 * order. That order matters for the two Apply functions, which both write the same settings flags.
 * The seat functions answer indexes into a saved list's records, not network slots.
 */
#include "ui/frontend/start/game_start_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <utility>

#include "base/random_stream.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/render_device.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "ui/frontend/frontend_names.h"

namespace tessera::frontend {

namespace {

// The races a player may ask for in an arranged game; random is what anything else gets.
constexpr bool IsChosenRace(std::uint32_t race) {
    // Exactly one race bit passes; a mix such as 3 (1 and 2) is not a choice.
    return race == 1 || race == 2 || race == 4 || race == 8;
}

}  // namespace

// The first match wins: a saved game outranks a replay, and both outrank the provider. The online
// provider then turns any mode but the arranged one into the online custom mode.
std::uint32_t ChooseStartMode(const GameDescription& description, std::uint32_t mode, TypeCode provider) {
    if (description.gameFlags & kGameFlagSavedGame) return kModeSavedGame;
    if (description.gameFlags & kGameFlagReplay) return kModeReplay;
    if (provider == net_names::kProviderOnline && mode != kModeArranged) return kModeOnlineCustom;
    return mode;
}

SetupSlotList BuildArrangedSetupList(const MapPlayers& map, std::span<const ArrangedPlayer> players) {
    std::array<std::uint32_t, kMaxSetupSlots> table;
    std::uint32_t count = 0;
    std::uint32_t total = 0;
    // table leads from a record's index in the list to the map player it stands for, which is why
    // the team below is read through table[next].
    GetOpenPlayerSlots(map, false, table, count, total);
    SetupSlotList list;
    list.records.assign(count, SetupSlotRecord{});
    list.mapPlayerCount = static_cast<std::uint8_t>(count);
    std::uint32_t seed = 0;
    std::uint32_t next = 0;
    for (const ArrangedPlayer& player : players) {
        // Players beyond the map's open slots are dropped; if there are fewer players than slots,
        // the remaining records keep their defaults.
        if (next == count) break;
        SetupSlotRecord& r = list.records[next];
        r.playerId = player.slot;
        r.state = kSlotOccupied;
        r.controller = kControllerHuman;
        // Capped below kNoTeam, because AlliancesOfTeams treats kNoTeam and above as having no
        // team.
        r.team = std::min<std::uint8_t>(map.players[table[next]].team, kNoTeam - 1);
        if (player.hasWords) {
            if (IsChosenRace(player.second)) r.race = static_cast<std::uint8_t>(player.second);
            // The mix depends on order: first words 1 then 2 give 8, then 80, while 2 then 1 give
            // 16, then 136. Callers that must agree on the seed have to pass the players in the
            // same order.
            seed = std::rotl(seed ^ player.first, 3);
        }
        ++next;
    }
    list.seed = seed;
    // At least eight colours are shuffled even on a small map, so two players can get any two of
    // the eight and not just 0 and 1.
    const std::uint32_t n = std::max<std::uint32_t>(count, 8);
    std::array<std::uint8_t, kMaxSetupSlots> order;
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    RandomStream random;
    // Seeded from the list's own seed, so equal seeds and slot counts give equal colours.
    random.Seed(seed);
    for (std::uint32_t i = 1; i < n; ++i) {
        const std::uint64_t r = random.Next();
        // Scales a draw below 2^32 to an index from 0 to i: for i = 3 and r = 0x80000000, 4 * r >>
        // 32 is 2. The 64-bit r keeps the product from overflowing.
        std::swap(order[i], order[static_cast<std::size_t>(((i + 1) * r) >> 32)]);
    }
    // order holds each number once, so no two records share a colour; unoccupied records get one
    // too.
    for (std::uint32_t i = 0; i < count; ++i) list.records[i].colour = order[i];
    return list;
}

std::uint32_t GameSeedOf(std::uint32_t gameSettings, std::uint32_t listSeed) {
    return (gameSettings & kSettingFixedSeed) ? kFixedGameSeed : listSeed;
}

PlayerInfo CreatorRecordOf(const char* const hostName, const std::uint8_t hostSlot) {
    PlayerInfo creator = PlayerInfo::Make(hostName);
    creator.text.fill('\0');
    creator.text[0] = static_cast<char>(hostSlot);
    // The length must be set by hand, since seat 0 is a zero byte and would otherwise look like
    // empty text.
    creator.textLength = 1;
    return creator;
}

// The value is capped before it is narrowed: a bare cast would turn 256 into seat 0, while the cap
// makes it 255.
PlayerInfo JoinRequestRecordOf(const char* const playerName, const std::uint32_t joinValue) {
    // The seat is one byte of the session info; a larger value names no seat of any game.
    return CreatorRecordOf(playerName, static_cast<std::uint8_t>(std::min<std::uint32_t>(joinValue, 0xFF)));
}

// Finds the first record held by a human under the host's slot. The search stops at index 255
// because the answer is one byte.
std::uint8_t SavedHostSeat(const SetupSlotList& saved, const std::uint8_t fallback) {
    for (std::size_t k = 0; k < saved.records.size() && k <= 0xFF; ++k) {
        const SetupSlotRecord& r = saved.records[k];
        if (r.state == kSlotOccupied && r.controller == kControllerHuman && r.playerId == kHostSlot)
            return static_cast<std::uint8_t>(k);
    }
    return fallback;
}

// The first human seat that is neither the host's nor without a player id. With the host in record
// 0, a computer in 1 and a human of id 3 in 2, the answer is 2. With no such seat it falls back to
// the host's, and then to 0.
std::uint32_t SavedGuestSeat(const SetupSlotList& saved) {
    for (std::size_t k = 0; k < saved.records.size() && k <= 0xFF; ++k) {
        const SetupSlotRecord& r = saved.records[k];
        if (r.state == kSlotOccupied && r.controller == kControllerHuman && r.playerId != 0 &&
            r.playerId != kHostSlot)
            return static_cast<std::uint32_t>(k);
    }
    return SavedHostSeat(saved, 0);
}

std::vector<std::string> SavedNamesOfSeats(const Game& game, const SetupSlotList& saved) {
    // One name for each record, at the same index; seats without a human, or whose player the game
    // does not have, keep an empty string.
    std::vector<std::string> names(saved.records.size());
    for (std::size_t k = 0; k < saved.records.size(); ++k) {
        const SetupSlotRecord& r = saved.records[k];
        if (r.state != kSlotOccupied || r.controller != kControllerHuman) continue;
        if (const Player* const player = game.GetPlayer(game.PlayerOfSlot(r.playerId)))
            names[k] = player->Name();
    }
    return names;
}

std::uint8_t VisibilityOfSettings(const std::uint32_t gameSettings) {
    // Just one of the four bits may be set for its own case to match; none, or two together such
    // as 0x3000000, end in the default of 1.
    switch (gameSettings & 0x0F000000u) {
        case 0x1000000:
            return 0;
        case 0x2000000:
            return 1;
        case 0x4000000:
            return 2;
        case 0x8000000:
            return 3;
        default:
            return 1;
    }
}

void ApplyDescriptionToSettings(const GameDescription& description, GameSetupSettings& settings) {
    // strnlen stops at the array's size, so a name that fills it without a terminator is still
    // read within bounds.
    settings.name.assign(description.name.data(), strnlen(description.name.data(), description.name.size()));
    settings.playerCount = description.playerCount;
    settings.flags |= description.settings;
    settings.speed =
        static_cast<std::uint8_t>(std::min<std::uint32_t>(description.speedIndex, kMaxSpeedIndex));
    // Taken from the description and not from the merged flags, where an older visibility bit
    // could still be set beside the new one.
    settings.visibility = VisibilityOfSettings(description.settings);
    settings.switches = description.extraBits;
}

void ApplyListFlagsToSettings(const std::uint8_t listFlags, GameSetupSettings& settings) {
    // Cleared first so that the list can also switch them off. ApplyDescriptionToSettings only
    // adds flags, so calling it afterwards could bring them back.
    settings.flags &= ~(kSettingTeamsFixed | kSettingPlayersFixed);
    if (listFlags & kListTeamsFixed) settings.flags |= kSettingTeamsFixed;
    if (listFlags & kListSettingsFixed) settings.flags |= kSettingPlayersFixed;
}

TeamAlliances AlliancesOfTeams(const std::span<const StartingPlayer, kMaxSetupSlots> players,
                               const std::span<const std::uint32_t> forceFlags, const bool fixedAlliances) {
    TeamAlliances alliances;
    // Sets the bond in both directions: for i = 1 and j = 3, kind[1] gains bit 3 (8) and kind[3]
    // gains bit 1 (2).
    const auto grant = [](std::array<std::uint16_t, kMaxSetupSlots>& kind, const std::size_t i,
                          const std::size_t j) {
        kind[i] = static_cast<std::uint16_t>(kind[i] | (1u << j));
        kind[j] = static_cast<std::uint16_t>(kind[j] | (1u << i));
    };
    for (std::size_t i = 0; i + 1 < players.size(); ++i) {
        for (std::size_t j = i + 1; j < players.size(); ++j) {
            const StartingPlayer& a = players[i];
            const StartingPlayer& b = players[j];
            if (!a.takesPart || !b.takesPart || a.team >= kNoTeam || a.team != b.team) continue;
            // Without fixed alliances, teammates get alliance and shared vision but not shared
            // control; that comes only from a force's flags.
            if (!fixedAlliances) {
                grant(alliances.allied, i, j);
                grant(alliances.sharedVision, i, j);
                continue;
            }
            // A team with no flags entry grants nothing, and the check keeps the index below in
            // range.
            if (a.team >= forceFlags.size()) continue;
            const std::uint32_t flags = forceFlags[a.team];
            if (flags & kForceAllied) grant(alliances.allied, i, j);
            if (flags & kForceSharedVision) grant(alliances.sharedVision, i, j);
            if (flags & kForceSharedControl) grant(alliances.sharedControl, i, j);
        }
    }
    return alliances;
}

bool StartsPaused(RenderDevice* const device, const bool remoteGame) {
    // The tests run left to right, so BeginFrame is called only when there is a device and the
    // game is not remote; an answer of 0 then means a paused start.
    return device != nullptr && !remoteGame && device->BeginFrame() == 0;
}

}  // namespace tessera::frontend
