// The players' sections: each player's upgrade levels and the object types it may not use, its
// slot (start location, colour, race, controller), the forces with their alliances and shared
// settings, and the start-location priorities.

#include <algorithm>
#include <string>
#include <vector>

#include "editor/script_writer/script_format.h"
#include "editor/script_writer/script_texts.h"
#include "editor/script_writer/script_writer.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"

namespace tessera {

namespace texts = script_texts;

namespace {

// Only level kinds 0 and 2 are used for upgrades; WriteTechLevels passes over records of other
// kinds.
constexpr std::int32_t kLowestLevelKind = 0;
constexpr std::int32_t kHighestLevelKind = 2;

// The range check comes before the shift because shifting a 32-bit value by 32 or more, or by a
// negative number, is undefined. Player 3 tests mask value 8.
bool HasPlayerBit(const std::uint32_t mask, const std::int32_t number) {
    return number >= 0 && number < 32 && (mask & (1u << number)) != 0;
}

}  // namespace

// Merges the level records that apply to a player into one entry per code, then writes up to two
// calls for each entry. Players without such records get no function, and the closing function
// calls only those that were written.
void ScriptWriter::WriteTechLevels() {
    // A level of -1 means that no record of that kind was found, which is why the calls below test
    // for 0 or more.
    struct CodeLevels {
        TypeCode code;
        std::int32_t lowest = -1;
        std::int32_t highest = -1;
    };
    bool any = false;
    for (const MapPlayer& player : source_.info.players) {
        std::vector<CodeLevels> codes;
        for (const MapCodeEntryA& record : source_.info.codeListA) {
            if (!HasPlayerBit(record.playerMask, player.number)) continue;
            if (record.levelKind != kLowestLevelKind && record.levelKind != kHighestLevelKind) continue;
            auto found = std::find_if(codes.begin(), codes.end(),
                                      [&](const CodeLevels& c) { return c.code == record.code; });
            // Inserting may move the vector's storage, so found takes the iterator that insert
            // returns. Codes stay in the order they are first met.
            if (found == codes.end()) found = codes.insert(codes.end(), CodeLevels{record.code});
            // The smallest level wins here and the largest below. Two records of the lowest kind
            // with levels 2 and 1 leave 1; the test for -1 lets the first record in.
            if (record.levelKind == kLowestLevelKind && (found->lowest == -1 || record.level < found->lowest))
                found->lowest = record.level;
            if (record.levelKind == kHighestLevelKind && record.level > found->highest)
                found->highest = record.level;
        }
        if (codes.empty()) continue;
        if (!any) out_.WriteBanner(texts::kUpgradesBanner);
        any = true;
        out_.BeginFunction(FormatScriptText(texts::kUpgradeFunctionFormat, player.number));
        for (const CodeLevels& c : codes) {
            if (c.lowest >= 0) {
                out_.BeginCall(texts::kSetObjectLimit, 3);
                out_.WriteTextArgument(PlayerExpression(player.number), false);
                out_.WriteCodeArgument(c.code);
                out_.WriteIntArgument(c.lowest);
                out_.EndCall();
            }
            if (c.highest >= 0) {
                out_.BeginCall(texts::kSetUpgradeLevel, 3);
                out_.WriteTextArgument(PlayerExpression(player.number), false);
                out_.WriteCodeArgument(c.code);
                // The stored level is written one higher: a highest level of 0 becomes 1, and 2
                // becomes 3. The sum is made in 64 bits so that the largest stored value cannot
                // overflow.
                out_.WriteIntArgument(static_cast<std::int64_t>(c.highest) + 1);
                out_.EndCall();
            }
        }
        out_.EndFunction();
    }
    if (!any) return;
    out_.BeginFunction(texts::kUpgradesFunction);
    for (const MapPlayer& player : source_.info.players)
        out_.CallIfDefined(FormatScriptText(texts::kUpgradeFunctionFormat, player.number));
    out_.EndFunction();
}

// Turns off each listed code for the players in its mask. The ability table decides the form: a
// code found there is made unavailable with a boolean, and any other gets an object limit of 0.
// Records are not merged, so a code listed twice for a player is written twice.
void ScriptWriter::WriteAvailability() {
    const AbilityDataTable* const abilities = GetAbilityDataTable();
    bool any = false;
    for (const MapPlayer& player : source_.info.players) {
        std::vector<TypeCode> codes;
        for (const MapCodeEntryB& record : source_.info.codeListB)
            if (HasPlayerBit(record.playerMask, player.number)) codes.push_back(record.code);
        if (codes.empty()) continue;
        if (!any) out_.WriteBanner(texts::kTechBanner);
        any = true;
        out_.BeginFunction(FormatScriptText(texts::kTechFunctionFormat, player.number));
        for (const TypeCode code : codes) {
            // Without an ability table, every code is handled as an object with a limit.
            const bool ability = abilities != nullptr && abilities->HasCode(code, 0);
            out_.BeginCall(ability ? texts::kSetAbilityAvailable : texts::kSetObjectLimit, 3);
            out_.WriteTextArgument(PlayerExpression(player.number), false);
            out_.WriteCodeArgument(code);
            if (ability) {
                out_.WriteBoolArgument(false);
            } else {
                out_.WriteIntArgument(0);
            }
            out_.EndCall();
        }
        out_.EndFunction();
    }
    if (!any) return;
    out_.BeginFunction(texts::kTechFunction);
    for (const MapPlayer& player : source_.info.players)
        out_.CallIfDefined(FormatScriptText(texts::kTechFunctionFormat, player.number));
    out_.EndFunction();
}

// Writes the alliance in both directions for each pair of players in the mask, since one call
// covers only the first player's side. Players 0, 1 and 2 give six calls. Bits of players without
// an entry in the map are passed over.
void ScriptWriter::WriteForceAlliances(const std::uint32_t mask, const char* const alliance) {
    for (std::int32_t i = 0; i < 12; ++i) {
        if (!HasPlayerBit(mask, i) || FindPlayerEntry(i) < 0) continue;
        for (std::int32_t j = 0; j < 12; ++j) {
            if (j == i || !HasPlayerBit(mask, j) || FindPlayerEntry(j) < 0) continue;
            out_.BeginCall(texts::kSetPlayerAlliance, 4);
            out_.WriteTextArgument(PlayerExpression(i), false);
            out_.WriteTextArgument(PlayerExpression(j), false);
            out_.WriteTextArgument(alliance, false);
            out_.WriteBoolArgument(true);
            out_.EndCall();
        }
    }
}

// Writes the slots, then the forces, then the start priorities. Start locations are numbered by a
// player's position in the list, not by the player number, and the first and third parts must
// agree on that.
void ScriptWriter::WritePlayerSections() {
    const auto& players = source_.info.players;
    const auto call2 = [this](const char* native, const std::string& first, const std::string& second) {
        out_.BeginCall(native, 2);
        out_.WriteTextArgument(first, false);
        out_.WriteTextArgument(second, false);
        out_.EndCall();
    };
    out_.WriteBanner(texts::kPlayersBanner);
    out_.BeginFunction(texts::kPlayerSetupFunction);
    out_.WriteEmptyLine();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const MapPlayer& player = players[i];
        const std::string p = PlayerExpression(player.number);
        // With players 0 and 3 in the list, player 3 gets start location 1 but keeps colour 3.
        const std::string index = std::to_string(i);
        out_.WriteCommentLine(FormatScriptText(texts::kPlayerCommentFormat, player.number));
        call2(texts::kSetPlayerStartLocation, p, index);
        if ((player.flags & 0x1) != 0) call2(texts::kForcePlayerStartLocation, p, index);
        call2(texts::kSetPlayerColour, p, std::to_string(player.number));
        call2(texts::kSetPlayerRace, p, GetRaceText(player.race));
        call2(texts::kSetPlayerRaceSelectable, p, texts::kTrue);
        call2(texts::kSetPlayerController, p, GetControllerText(player.type));
        // A player of type 4 is given the rescuable alliance toward each player of type 1. Only
        // this direction is written.
        if (player.type == 4) {
            for (const MapPlayer& user : players) {
                if (user.type != 1) continue;
                out_.BeginCall(texts::kSetPlayerAlliance, 4);
                out_.WriteTextArgument(p, false);
                out_.WriteTextArgument(PlayerExpression(user.number), false);
                out_.WriteTextArgument(texts::kRescuableAlliance, false);
                out_.WriteBoolArgument(true);
                out_.EndCall();
            }
        }
        out_.WriteEmptyLine();
    }
    out_.EndFunction();

    out_.BeginFunction(texts::kForceSetupFunction);
    // Team numbers count the forces with a mask that is not 0, so they can differ from the
    // positions in the list: masks 0, 3 and 12 give teams 0 and 1 to the last two.
    std::int32_t force = 0;
    for (const MapForce& entry : source_.info.forces) {
        if (entry.playerMask == 0) continue;
        int members = 0;
        for (const MapPlayer& player : players) {
            if (!HasPlayerBit(entry.playerMask, player.number)) continue;
            // The force's comment is written with its first member, so a force whose mask matches
            // no player leaves no comment behind.
            if (members++ == 0)
                out_.WriteCommentLine(FormatScriptText(texts::kForceCommentFormat, entry.name));
            call2(texts::kSetPlayerTeam, PlayerExpression(player.number), std::to_string(force));
            if ((entry.flags & 0x2) != 0) {
                out_.BeginCall(texts::kSetPlayerSetting, 3);
                out_.WriteTextArgument(PlayerExpression(player.number), false);
                out_.WriteTextArgument(texts::kAlliedVictorySetting, false);
                out_.WriteIntArgument(1);
                out_.EndCall();
            }
        }
        if (members > 0) out_.WriteEmptyLine();
        // Counted before the test below, so that a force with one member or none still uses up its
        // number.
        ++force;
        // Alliances need a pair, so a smaller force would only leave comments with no calls under
        // them.
        if (members < 2) continue;
        for (const texts::ForceAllianceFlag& flag : texts::kForceAllianceFlags) {
            if ((entry.flags & flag.bit) == 0) continue;
            out_.WriteCommentLine(flag.comment);
            WriteForceAlliances(entry.playerMask, flag.alliance);
            out_.WriteEmptyLine();
        }
    }
    out_.EndFunction();

    bool begun = false;
    for (std::size_t s = 0; s < players.size(); ++s) {
        const MapPlayer& entry = players[s];
        // For each player number: -1 for no priority, 0 for a bit in the near mask, 1 for a bit in
        // the ring mask. A player in both masks counts as near. The value later picks the text
        // from kPriorityKindTexts.
        int kinds[12];
        int count = 0;
        for (std::int32_t b = 0; b < 12; ++b) {
            kinds[b] = -1;
            // A mask may name players the map does not have; they have no start location to refer
            // to.
            if (FindPlayerEntry(b) < 0) continue;
            if (HasPlayerBit(entry.nearPlayerMask, b)) {
                kinds[b] = 0;
            } else if (HasPlayerBit(entry.ringPlayerMask, b)) {
                kinds[b] = 1;
            }
            if (kinds[b] >= 0) ++count;
        }
        if (count == 0) continue;
        if (!begun) {
            out_.BeginFunction(texts::kPriorityFunction);
            out_.WriteEmptyLine();
            begun = true;
        }
        call2(texts::kSetStartPriorityCount, std::to_string(s), std::to_string(count));
        int k = 0;
        for (std::int32_t b = 0; b < 12; ++b) {
            if (b == entry.number || kinds[b] < 0) continue;
            out_.BeginCall(texts::kSetStartPriority, 4);
            out_.WriteIntArgument(static_cast<std::int64_t>(s));
            // Priority slots are numbered from 0 without gaps, whatever the player numbers are:
            // players 2 and 5 take slots 0 and 1.
            out_.WriteIntArgument(k++);
            // The masks hold player numbers but the call takes a start location, so the number is
            // turned into the player's position in the list.
            out_.WriteIntArgument(FindPlayerEntry(b));
            out_.WriteTextArgument(texts::kPriorityKindTexts[kinds[b]], false);
            out_.EndCall();
        }
    }
    // The function exists only if some player has a priority; otherwise its name stays undefined.
    if (begun) out_.EndFunction();
}

}  // namespace tessera
