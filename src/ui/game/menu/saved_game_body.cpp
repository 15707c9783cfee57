#include "ui/game/menu/saved_game_body.h"

#include "base/step_trace.h"
#include "game/game.h"
#include "game/vision_grid_marker.h"
#include "mapscript/map_script_names.h"
#include "mapscript/map_script_saved_part.h"
#include "net/net_session.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/warp/warp_regions.h"
#include "sound/sound_keeper.h"
#include "sound/sound_save.h"
#include "ui/game/dialogs/transmission_saved_part.h"
#include "ui/game/world/camera_saved_part.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

void AppendPart(MemoryStream& out, const MemoryStream& part) {
    out.WriteUInt32(part.Length());
    out.Append(part);
}

// The next part's bytes; empty, with the stream failed, when its count runs past the end.
std::span<const std::uint8_t> NextPart(MemoryStream& in) {
    const std::uint32_t count = in.ReadUInt32();
    if (in.Failed() || count > in.Remaining()) {
        in.MarkFailed();
        return {};
    }
    const std::span<const std::uint8_t> part(in.Data() + in.Position(), count);
    in.ReadBytes(nullptr, count);
    return part;
}

bool ReadsWhole(const std::span<const std::uint8_t> part, bool (*read)(MemoryStream&)) {
    MemoryStream in(part.data(), static_cast<std::uint32_t>(part.size()));
    return read(in) && !in.Failed() && in.AtEnd();
}

// Every part of a body, in order: the session's, the world's, the game object's and the object
// model's; then the camera's, the transmission's, the sounds', the kept sounds', the map script's
// and the turn credit's, which files written before they were kept do not have (those stay empty
// and not had, and the game starts them as a new game's).
struct BodyParts {
    std::span<const std::uint8_t> net, world, state, objects, camera, transmission, sounds, kept, script,
        turn, warps;
    bool hasSounds = false;
    bool hasKept = false;
    bool hasScript = false;
    bool hasTurn = false;
    bool hasWarps = false;
};

// True when the body is its parts and nothing after them.
bool SplitBody(const std::span<const std::uint8_t> body, BodyParts& parts) {
    MemoryStream in(body.data(), static_cast<std::uint32_t>(body.size()));
    parts.net = NextPart(in);
    parts.world = NextPart(in);
    parts.state = NextPart(in);
    parts.objects = NextPart(in);
    parts.camera = NextCameraPart(in);
    parts.transmission = NextTransmissionPart(in);
    const auto more = [&in] { return !in.Failed() && !in.AtEnd(); };
    parts.hasSounds = more();
    if (parts.hasSounds) parts.sounds = NextPart(in);
    parts.hasKept = more();
    if (parts.hasKept) parts.kept = NextTaggedSavedGamePart(in, kKeptSoundsPartTag);
    parts.hasScript = more();
    if (parts.hasScript) parts.script = NextTaggedSavedGamePart(in, map_script_names::kSavedPartTag);
    parts.hasTurn = more();
    if (parts.hasTurn) parts.turn = NextTaggedSavedGamePart(in, kTurnCreditPartTag);
    parts.hasWarps = more();
    if (parts.hasWarps) parts.warps = NextTaggedSavedGamePart(in, kWarpRegionsPartTag);
    return !in.Failed() && in.AtEnd();
}

void ClearGame() {
    ReleaseKeptSounds();
    EndGame();
    WorldUnloadMap();
}

}  // namespace

std::span<const std::uint8_t> NextSavedGamePart(MemoryStream& in) {
    return NextPart(in);
}

void AppendTaggedSavedGamePart(MemoryStream& out, const std::uint32_t tag, const MemoryStream& part) {
    out.WriteUInt32(tag);
    out.WriteUInt32(part.Length());
    out.Append(part);
}

std::span<const std::uint8_t> NextTaggedSavedGamePart(MemoryStream& in, const std::uint32_t tag) {
    if (in.Remaining() < 4) return {};
    MemoryStream next(in.Data() + in.Position(), 4);
    if (next.ReadUInt32() != tag) return {};
    in.ReadUInt32();
    return NextPart(in);
}

std::vector<std::uint8_t> WriteRunningGameBody() {
    const Game* const game = GetGame();
    if (game == nullptr) return {};
    MemoryStream net;
    MemoryStream world;
    MemoryStream state;
    MemoryStream objects;
    if (!NetSaveGameState(net) || WorldSaveState(world) == 0) return {};
    game->Save(state);
    SaveObjectModel(objects);
    MemoryStream sounds;
    SaveSoundManagerState(sounds);
    MemoryStream kept;
    SaveKeptSounds(kept);
    MemoryStream script;
    if (!WriteMapScriptPart(*game, script)) return {};
    MemoryStream turn;
    if (!NetSaveTurnCredit(turn)) return {};
    MemoryStream out;
    for (const MemoryStream* const part : {&net, &world, &state, &objects}) AppendPart(out, *part);
    // The camera's tagged part, then the sounds': a file written before either still loads.
    AppendCameraPart(out);
    AppendTransmissionPart(out);
    AppendPart(out, sounds);
    // The sounds the game holds, tagged after the manager's: a file written before still loads.
    AppendTaggedSavedGamePart(out, kKeptSoundsPartTag, kept);
    // The map script's, tagged last: a file written before it still loads (without a script).
    AppendTaggedSavedGamePart(out, map_script_names::kSavedPartTag, script);
    // The rest of the turn the game stood in, tagged after the script's: a file written before
    // it loads with none (its first commands may then reach other steps than they would have).
    AppendTaggedSavedGamePart(out, kTurnCreditPartTag, turn);
    // The warp regions, tagged last: a file written before them loads with none.
    MemoryStream warps;
    if (!SaveWarpRegions(warps)) return {};
    AppendTaggedSavedGamePart(out, kWarpRegionsPartTag, warps);
    return {out.Data(), out.Data() + out.Length()};
}

Game* StartGameFromSavedBody(const char* const mapPath, const std::span<const std::uint8_t> body) {
    TraceStep("StartGameFromSavedBody");
    BodyParts parts;
    if (!SplitBody(body, parts) || mapPath == nullptr) return nullptr;

    ClearGame();
    // As a new game on the map: the world's objects get the handles and clocks they had.
    RegisterRevealMarkerClass();
    ResetObjectWorld(nullptr);
    MemoryStream worldIn(parts.world.data(), static_cast<std::uint32_t>(parts.world.size()));
    if (WorldLoadState(worldIn, mapPath) == 0 || worldIn.Failed() || !worldIn.AtEnd()) {
        ClearGame();
        return nullptr;
    }
    Game* const game = StartGame();
    if (game == nullptr) {
        ClearGame();
        return nullptr;
    }
    MemoryStream stateIn(parts.state.data(), static_cast<std::uint32_t>(parts.state.size()));
    MemoryStream objectsIn(parts.objects.data(), static_cast<std::uint32_t>(parts.objects.size()));
    const bool loaded = game->Load(stateIn) && stateIn.AtEnd() && LoadObjectModelOrReset(objectsIn) == 1 &&
                        !objectsIn.Failed() && (!parts.hasWarps || ReadsWhole(parts.warps, &LoadWarpRegions));
    // After the objects: the saved emitters name their units by handle.
    // After the objects: the script's records name them by handle.
    if (!loaded || (parts.hasSounds && !ReadsWhole(parts.sounds, &LoadSoundManagerState)) ||
        (parts.hasKept && !ReadsWhole(parts.kept, &LoadKeptSounds)) ||
        (parts.hasScript && !LoadMapScriptPart(*game, parts.script))) {
        ClearGame();
        return nullptr;
    }
    KeepSavedCamera(parts.camera);
    KeepSavedTransmission(parts.transmission);
    return game;
}

}  // namespace tessera

namespace tessera {

bool IsWholeSavedGameBody(const std::span<const std::uint8_t> body) {
    BodyParts parts;
    return SplitBody(body, parts);
}

bool LoadSavedSessionPart(const std::span<const std::uint8_t> body) {
    BodyParts parts;
    return SplitBody(body, parts) && ReadsWhole(parts.net, &NetLoadGameState) &&
           (!parts.hasTurn || ReadsWhole(parts.turn, &NetLoadTurnCredit));
}

}  // namespace tessera
