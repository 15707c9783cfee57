// The writer's frame: the order of the sections, the opening comment, the main function and the
// configuration function, and the small texts the sections share.

#include "editor/script_writer/script_writer.h"

#include <algorithm>

#include "editor/script_writer/script_format.h"
#include "editor/script_writer/script_texts.h"

namespace tessera {

namespace texts = script_texts;

// Produces the complete script by running the section writers in a fixed order, each adding its
// text to the one shared output. The source is only read; what passes between sections is the
// output, which also knows which functions have been written. That is why the main and
// configuration functions come last: they ask the output to call a function only if it is defined,
// so a section that was left out gets no call. The small static helpers turn numbers of the map
// into script texts and are shared by the sections.
std::string ScriptWriter::WriteText() {
    // A fresh output lets the same writer be run again without the earlier text or its list of
    // defined functions.
    out_ = ScriptOutput{};
    WriteHeader();
    WriteGlobals();
    WriteRandomGroups();
    WriteSounds();
    WriteDestructables();
    WriteItems();
    WriteUnits();
    WriteRegions();
    WriteCameras();
    WriteTriggerSections();
    WriteTechLevels();
    WriteAvailability();
    WritePlayerSections();
    WriteMainFunction();
    WriteConfigFunction();
    return out_.Text();
}

std::string ScriptWriter::FormatPlacedCode(const TypeCode code) {
    return code == 0 ? std::string(texts::kNoneValue) : FormatScriptCode(code);
}

std::string ScriptWriter::FormatRandomGroupName(const int index) {
    return FormatScriptText(texts::kRandomGroupGlobalFormat, index);
}

const char* ScriptWriter::GetRaceText(const std::int32_t race) {
    // Races 1 to 5 use entries 0 to 4. Any other number, such as 0, 9 or a negative one, uses
    // entry 5, so the index stays inside the table.
    return race >= 1 && race <= 5 ? texts::kRaceTexts[race - 1] : texts::kRaceTexts[5];
}

const char* ScriptWriter::GetControllerText(const std::int32_t controller) {
    switch (controller) {
        case 1:
            return texts::kControllerUser;
        case 2:
            return texts::kControllerComputer;
        case 4:
            return texts::kControllerRescuable;
        // Type 3 and every unlisted number end here.
        default:
            return texts::kControllerNeutral;
    }
}

bool ScriptWriter::HasItemDropSets(const std::vector<ItemDropSet>& sets) {
    // A list made up of empty sets counts as having none.
    return std::any_of(sets.begin(), sets.end(), [](const ItemDropSet& set) { return !set.empty(); });
}

// The result is a position in the player list, not a player number; with players listed as 4, 0,
// 11, number 4 gives 0. The first match wins if a number is listed twice, and -1 means the player
// is absent.
int ScriptWriter::FindPlayerEntry(const std::int32_t number) const {
    const auto& players = source_.info.players;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].number == number) return static_cast<int>(i);
    return -1;
}

std::string ScriptWriter::PlayerExpression(const std::int32_t number) {
    return FormatScriptText(texts::kPlayerExpressionFormat, number);
}

void ScriptWriter::WriteHeader() {
    out_.WriteLongRule();
    for (const std::string& text :
         {std::string(), source_.mapName, std::string(), std::string(texts::kHeaderFirstText),
          std::string(texts::kHeaderSecondText), std::string(),
          FormatScriptText(texts::kHeaderAuthorFormat, source_.author.c_str()), std::string()})
        out_.WriteCommentLine(text);
    out_.WriteLongRule();
    out_.WriteEmptyLine();
}

void ScriptWriter::WriteMainFunction() {
    out_.WriteBanner(texts::kMainBanner);
    out_.WriteLongRule();
    out_.BeginFunction(texts::kMainFunction);

    // Each side of the camera bounds: the map's edge and the margin (cells) that moves it inwards.
    const MapInfo& info = source_.info;
    const WorldRect& b = source_.bounds;
    // Gives an expression for the script to work out, not a finished sum: edge -2048 with a margin
    // of 2 cells becomes "-2048.0 + 256.0".
    const auto side = [](const float edge, const char* op, const std::int32_t cells) {
        return FormatScriptReal(edge) + op + FormatScriptReal(static_cast<float>(cells) * texts::kCellSize);
    };
    const std::string left = side(b.minX, texts::kAddOperator, info.marginLeft);
    const std::string bottom = side(b.minY, texts::kAddOperator, info.marginBottom);
    const std::string right = side(b.maxX, texts::kSubtractOperator, info.marginRight);
    const std::string top = side(b.maxY, texts::kSubtractOperator, info.marginTop);
    out_.BeginCall(texts::kSetCameraBounds, 8);
    // Four corners as x, y pairs: bottom left, top right, top left, bottom right.
    for (const std::string* coordinate : {&left, &bottom, &right, &top, &left, &top, &right, &bottom})
        out_.WriteTextArgument(*coordinate, false);
    out_.EndCall();

    const std::string tileset(1, static_cast<char>(info.tilesetLetter));
    out_.BeginCall(texts::kSetTilesetTexts, 2);
    out_.WriteQuotedDataArgument(tileset);
    out_.WriteQuotedDataArgument(tileset);
    out_.EndCall();
    out_.BeginCall(texts::kSetMapFlag, 3);
    out_.WriteTextArgument(texts::kScriptedFlagText, true);
    out_.WriteBoolArgument(true);
    out_.WriteIntArgument(0);
    out_.EndCall();

    // The library's start is no function of this script, so it has to be marked by hand; otherwise
    // CallIfDefined would leave its call out of main.
    out_.MarkDefined(texts::kMapLibraryStart);
    for (const char* const name : texts::kMainInitCalls) out_.CallIfDefined(name);
    out_.WriteEmptyLine();
    out_.EndFunction();
}

void ScriptWriter::WriteConfigFunction() {
    const auto& players = source_.info.players;
    out_.WriteBanner(texts::kConfigBanner);
    out_.BeginFunction(texts::kConfigFunction);
    out_.BeginCall(texts::kSetMapName, 1);
    out_.WriteQuotedDataArgument(source_.mapName);
    out_.EndCall();
    out_.BeginCall(texts::kSetMapDescription, 1);
    out_.WriteQuotedDataArgument(source_.info.description);
    out_.EndCall();
    // Both counts take the number of players, so the number of forces has no influence here.
    for (const char* const native : {texts::kSetPlayerCount, texts::kSetTeamCount}) {
        out_.BeginCall(native, 1);
        out_.WriteIntArgument(static_cast<std::int64_t>(players.size()));
        out_.EndCall();
    }
    const auto users =
        std::count_if(players.begin(), players.end(), [](const MapPlayer& p) { return p.type == 1; });
    out_.BeginCall(texts::kSetGameType, 1);
    out_.WriteTextArgument(users > 1 ? texts::kGameTypeMelee : texts::kGameTypeCustom, false);
    out_.EndCall();
    out_.WriteEmptyLine();
    for (std::size_t i = 0; i < players.size(); ++i) {
        out_.BeginCall(texts::kDefineStartLocation, 3);
        // Start locations are numbered by list position, not by player number: if player 0 is
        // listed second, its start is number 1.
        out_.WriteIntArgument(static_cast<std::int64_t>(i));
        out_.WriteRealArgument(players[i].startX);
        out_.WriteRealArgument(players[i].startY);
        out_.EndCall();
    }
    out_.WriteEmptyLine();
    out_.WriteCommentLine(texts::kPlayerSetupComment);
    out_.BeginCall(texts::kPlayerSetupFunction, 0);
    out_.EndCall();
    // With this flag the force function sets up the players, so the slot calls are left out.
    if ((source_.info.flags & 0x40) != 0) {
        out_.CallIfDefined(texts::kForceSetupFunction);
    } else {
        // Walking the numbers instead of the list sets the slots up in number order however the
        // map lists its players. Numbers without an entry are skipped.
        for (std::int32_t n = 0; n < 12; ++n) {
            const int entry = FindPlayerEntry(n);
            if (entry < 0) continue;
            out_.BeginCall(texts::kSetUpSlot, 2);
            out_.WriteTextArgument(PlayerExpression(n), false);
            out_.WriteTextArgument(GetControllerText(players[static_cast<std::size_t>(entry)].type), false);
            out_.EndCall();
        }
        out_.BeginCall(texts::kFinishSlots, 0);
        out_.EndCall();
    }
    out_.CallIfDefined(texts::kPriorityFunction);
    out_.EndFunction();
}

}  // namespace tessera
