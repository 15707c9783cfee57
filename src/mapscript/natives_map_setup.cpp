// The natives of a map's set-up: what the map script writer's configuration and main routines
// call. The players' slots, races, colours, teams, start locations and the game's name and type
// come from the map's information and the players' choices before the script runs, so the natives
// that would set them again do nothing (docs/developers.md lists them); what the script makes
// (units, items, destructables, regions, cameras, sounds) is made here.

#include <algorithm>

#include "base/shared_constants.h"
#include "game/game.h"
#include "mapscript/map_script_natives.h"
#include "object/object_creation.h"
#include "object/region_agent.h"
#include "pathing/path_grid.h"
#include "script/script_native_call.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/rescue_sources.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/widgets/destructable.h"

namespace tessera {
namespace {

// As the map places its own units: finished, with the supply their type uses and provides.
constexpr std::uint32_t kScriptUnitOptions = kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply;
constexpr std::int32_t kLastPlayer = 15;

// Alliance settings of the declarations (SetPlayerAlliance) that the players keep.
constexpr std::int32_t kAlliancePassive = 0;
constexpr std::int32_t kAllianceSharedVision = 5;
constexpr std::int32_t kAllianceSharedControl = 6;
constexpr std::int32_t kAllianceRescuable = 8;

void PlayerOf(ScriptNativeCall& call) {
    const std::int32_t index = call.Integer(0);
    if (index < 0 || index > kLastPlayer) return call.ReturnWord(0);
    ReturnObject(call, ScriptObject::Numbered(ScriptObjectKind::kPlayer, static_cast<std::uint32_t>(index)));
}

void SetPlayerAlliance(ScriptNativeCall& call) {
    Player* const player = ArgumentPlayer(call, 0);
    const int other = ArgumentPlayerIndex(call, 1);
    if (player == nullptr || other < 0 || other == player->Index()) return;
    switch (call.Integer(2)) {
        case kAlliancePassive:
            return player->SetAlliance(Alliance::kFriendly, other, call.Boolean(3));
        case kAllianceSharedVision:
            return player->SetAlliance(Alliance::kSharedVision, other, call.Boolean(3));
        case kAllianceSharedControl:
            return player->SetAlliance(Alliance::kSharedControl, other, call.Boolean(3));
        case kAllianceRescuable:
            return SetPlayerUnitsOpenTo(*player, other, call.Boolean(3));
        default:
            return;
    }
}

void MakeUnit(ScriptNativeCall& call) {
    const int owner = ArgumentPlayerIndex(call, 0);
    if (NativeGame() == nullptr || owner < 0) return call.ReturnWord(0);
    Real x = call.RealValue(2);
    Real y = call.RealValue(3);
    Real facing = call.RealValue(4) * kDegreesToRadians;
    Unit* const unit =
        CreateUnit(owner, static_cast<TypeCode>(call.Word(1)), x, y, facing, kScriptUnitOptions, 1, -1);
    ReturnAgent(call, unit);
}

void MakeItem(ScriptNativeCall& call) {
    if (NativeGame() == nullptr) return call.ReturnWord(0);
    ReturnAgent(call,
                CreateItemAtPoint(static_cast<TypeCode>(call.Word(0)), call.RealValue(1), call.RealValue(2)));
}

// (code, x, y, facing in degrees, scale, variation).
void MakeDestructable(ScriptNativeCall& call) {
    if (NativeGame() == nullptr) return call.ReturnWord(0);
    const float scale = call.RealValue(4);
    const auto variation = static_cast<std::uint32_t>(std::max(call.Integer(5), 0));
    ReturnAgent(call, CreateDestructableOnGround(static_cast<TypeCode>(call.Word(0)), call.RealValue(1),
                                                 call.RealValue(2), call.RealValue(3) * kDegreesToRadians,
                                                 scale, variation));
}

// (minimum x, minimum y, maximum x, maximum y): the cells of the rectangle.
void MakeRegion(ScriptNativeCall& call) {
    if (NativeGame() == nullptr) return call.ReturnWord(0);
    Agent* const agent = CreateAgent(RegionAgent::kTypeCode);
    auto* const region = dynamic_cast<RegionAgent*>(agent);
    if (region == nullptr) return call.ReturnWord(0);
    const Real x0 = std::min(call.RealValue(0), call.RealValue(2));
    const Real x1 = std::max(call.RealValue(0), call.RealValue(2));
    const Real y0 = std::min(call.RealValue(1), call.RealValue(3));
    const Real y1 = std::max(call.RealValue(1), call.RealValue(3));
    region->SetCellsInRect(GridRect{y0, x0, y1, x1}, 1);
    ReturnAgent(call, region);
}

void MakeCamera(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    const std::uint32_t id = game != nullptr ? game->Scripts().MakeCamera() : 0;
    ReturnObject(call, id != 0 ? ScriptObject::Numbered(ScriptObjectKind::kCamera, id) : ScriptObject{});
}

ScriptCamera* ArgumentCamera(const ScriptNativeCall& call) {
    const ScriptObject camera = ArgumentObject(call, 0, ScriptObjectKind::kCamera);
    return camera.IsNone() ? nullptr : NativeGame()->Scripts().FindCamera(camera.id);
}

// (camera, field, value, duration): the duration belongs to a camera moving while it is applied.
void SetCameraField(ScriptNativeCall& call) {
    ScriptCamera* const camera = ArgumentCamera(call);
    const std::int32_t field = call.Integer(1);
    if (camera == nullptr || field < 0 || field >= static_cast<std::int32_t>(kScriptCameraFields)) return;
    camera->fields[static_cast<std::size_t>(field)] = call.RealValue(2);
}

void SetCameraTarget(ScriptNativeCall& call) {
    ScriptCamera* const camera = ArgumentCamera(call);
    if (camera == nullptr) return;
    camera->targetX = call.RealValue(1);
    camera->targetY = call.RealValue(2);
}

// (file, looping, positional).
void MakeSound(ScriptNativeCall& call) {
    Game* const game = NativeGame();
    if (game == nullptr) return call.ReturnWord(0);
    ScriptSound sound;
    sound.path = std::string(call.Text(0));
    sound.looping = call.Boolean(1);
    sound.positional = call.Boolean(2);
    const std::uint32_t id = game->Scripts().MakeSound(std::move(sound));
    ReturnObject(call, id != 0 ? ScriptObject::Numbered(ScriptObjectKind::kSound, id) : ScriptObject{});
}

ScriptSound* ArgumentSound(const ScriptNativeCall& call) {
    const ScriptObject sound = ArgumentObject(call, 0, ScriptObjectKind::kSound);
    return sound.IsNone() ? nullptr : NativeGame()->Scripts().FindSound(sound.id);
}

void SetSoundVolume(ScriptNativeCall& call) {
    if (ScriptSound* const sound = ArgumentSound(call)) sound->volume = std::clamp(call.Integer(1), 0, 127);
}

void SetSoundPitch(ScriptNativeCall& call) {
    if (ScriptSound* const sound = ArgumentSound(call)) sound->pitch = call.RealValue(1);
}

void SetSoundDistances(ScriptNativeCall& call) {
    if (ScriptSound* const sound = ArgumentSound(call)) {
        sound->minDistance = call.RealValue(1);
        sound->maxDistance = call.RealValue(2);
    }
}

constexpr ScriptNativeBodyEntry kBodies[] = {
    {"PlayerOf", PlayerOf},
    {"SetPlayerAlliance", SetPlayerAlliance},
    {"MakeUnit", MakeUnit},
    {"MakeItem", MakeItem},
    {"MakeDestructable", MakeDestructable},
    {"MakeRegion", MakeRegion},
    {"MakeCamera", MakeCamera},
    {"SetCameraField", SetCameraField},
    {"SetCameraTarget", SetCameraTarget},
    {"MakeSound", MakeSound},
    {"SetSoundVolume", SetSoundVolume},
    {"SetSoundPitch", SetSoundPitch},
    {"SetSoundDistances", SetSoundDistances},
};

}  // namespace

std::span<const ScriptNativeBodyEntry> MapSetupNativeBodies() {
    return kBodies;
}

}  // namespace tessera
