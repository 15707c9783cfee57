/*
 * Turns a unit's state into settings on its ModelInstance, for the local player alone.
 * UpdateUnitModelFlags sets the hidden switch, lights and emitters; UpdateUnitTint chooses one
 * tint, multiplies it by the ground light and sets colour and alpha; UpdateUnitLightOnly sets the
 * light by itself. All three return at once for a unit without a model. NotifyUnitXdis stands
 * apart: it searches the effect agents for one that targets the unit and passes a notice through
 * the ability hooks.
 */
#include "sim/units/visuals/unit_tint.h"

#include <algorithm>

#include "game/game.h"
#include "object/classes/visible_model.h"
#include "object/type_registry.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/types/unit_type_cache.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

constexpr TypeCode kXdisCode = CodeFromString("Xdis");

constexpr std::uint32_t kUnitFlagMaskable = 0x40000000;
constexpr std::uint32_t kAgentFlagWideLight = 0x2000;
// A unit that samples the ground under it (status bit 0x8) is lit by it.
constexpr std::uint32_t kStatusSamplesGround = 0x8;

// Without a game the mask is 0, so no unit's visibleMask matches it and all units count as unseen.
std::uint32_t LocalBit() {
    const Game* const game = GetGame();
    return game != nullptr ? 1u << game->LocalPlayerIndex() : 0u;
}

bool LitByGround(const Unit& unit) {
    return (unit.statusWord & kStatusSamplesGround) != 0;
}

// Takes the four bytes apart so that no carry runs from one channel into the next. combine must
// answer at most 0xFF, or its result would spill into the byte above.
std::uint32_t ByteWise(const std::uint32_t a, const std::uint32_t b,
                       std::uint32_t (*combine)(std::uint32_t, std::uint32_t)) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= combine((a >> shift) & 0xFFu, (b >> shift) & 0xFFu) << shift;
    return out;
}

// The model's switches say "on": what the local player sees gives light and emits; a fading
// unit's lights stay off.
void SetLightsAndEmitters(ModelInstance& model, const Unit& unit, const bool visible) {
    model.SetLightsEnabled(visible && unit.fadeCount == 0);
    model.SetEmittersEnabled(visible);
}

}  // namespace

bool IsUnitMaskedForLocal(const Unit& unit) {
    const Game* const game = GetGame();
    if ((unit.unitFlags & kUnitFlagMaskable) == 0 || game == nullptr) return false;
    // The range test stands before the shift, so a unit without an owner, or with one beyond 15,
    // is not masked.
    return unit.ownerIndex >= 0 && unit.ownerIndex < 16 && (game->ViewBits() & (1u << unit.ownerIndex)) != 0;
}

bool IsUnitVisibleLocally(const Unit& unit) {
    const Game* const game = GetGame();
    // Both are needed: a playing replay without the reveal flag, or the flag without a replay,
    // leaves visibleMask in charge.
    const bool replayView = IsReplayPlaying() && game != nullptr && game->ReplayRevealFlag();
    return (unit.visibleMask & LocalBit()) != 0 && !replayView;
}

void UpdateUnitModelFlags(Unit& unit) {
    ModelInstance* const model = unit.GetModel();
    if (model == nullptr) return;
    const bool visible = IsUnitVisibleLocally(unit);
    // A structure the local player does not see hides: its ghost stands in for it. A seen one
    // must draw.
    model->SetHiddenSwitch(!visible && IsUnitStructure(unit));
    SetLightsAndEmitters(*model, unit, visible);
}

std::uint32_t ModulateColour(const std::uint32_t colour, const std::uint32_t light) {
    // A light byte of 0xFF leaves the colour byte as it is. 0xC0 under 0x80 is 192 * 128 / 255,
    // truncated to 96, or 0x60. The alpha byte is scaled like the others.
    return ByteWise(colour, light, [](std::uint32_t c, std::uint32_t l) { return c * l / 255u; });
}

std::uint32_t SampleUnitGroundLight(const Unit& unit) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    GroundMarkServices& marks = GetGroundMarkServices();
    if ((unit.Flags() & kAgentFlagWideLight) == 0) return marks.GetGroundLight(at.x, at.y);
    const float r = GetUnitTypeLightSampleRadius(unit.typeRecord);
    // The points lie on the two axes at distance r; the unit's own position is not among them.
    const float points[4][2] = {{at.x + r, at.y}, {at.x - r, at.y}, {at.x, at.y + r}, {at.x, at.y - r}};
    // Zero is the lowest value of each byte, so the first sample replaces it. The result can mix
    // channels from different points into a colour that none of them has.
    std::uint32_t brightest = 0;
    for (const auto& p : points) {
        brightest = ByteWise(brightest, marks.GetGroundLight(p[0], p[1]),
                             [](std::uint32_t a, std::uint32_t b) { return std::max(a, b); });
    }
    return brightest;
}

void UpdateUnitTint(Unit& unit) {
    ModelInstance* const model = unit.GetModel();
    if (model == nullptr) return;
    std::uint32_t tint = unit.ownColor;
    // The order of the tests is the precedence: just one tint is used, and tints are not blended
    // with each other.
    if (IsUnitMaskedForLocal(unit)) {
        tint = kTintMaskedForLocal;
    } else if (unit.tintStateA != 0) {
        tint = kTintStateA;
    } else if (unit.tintStateB != 0) {
        tint = kTintStateB;
    }
    // Comes before SetColor and SetAlpha, so that the light dims the alpha byte too.
    if (LitByGround(unit)) tint = ModulateColour(tint, SampleUnitGroundLight(unit));
    model->SetColor(tint);
    // While the unit fades, the model keeps the alpha it has; writing the tint's here would
    // overwrite the fade's progress.
    if (unit.fadeCount == 0) model->SetAlpha(tint >> 24);
    SetLightsAndEmitters(*model, unit, (unit.visibleMask & LocalBit()) != 0);
}

void UpdateUnitLightOnly(Unit& unit) {
    ModelInstance* const model = unit.GetModel();
    if (model == nullptr || !LitByGround(unit)) return;
    const std::uint32_t light = SampleUnitGroundLight(unit);
    // The light becomes the whole colour: neither ownColor nor a state tint goes into it.
    model->SetColor(light);
    model->SetAlpha(light >> 24);
}

void NotifyUnitXdis(Unit& unit) {
    const UnitAbilityHooks& hooks = UnitAbilityPort::Get();
    // The callback captures nothing, so what it needs travels through the data pointer. visit is a
    // local and is valid only during the walk.
    struct Visit {
        const UnitAbilityHooks& hooks;
        Unit& unit;
    } visit{hooks, unit};
    ForEachAgentOfType(
        kXdisCode,
        [](Agent* effect, void* data) -> int {
            Visit& v = *static_cast<Visit*>(data);
            // 1 goes on to the next effect and 0 ends the walk, so at most one effect gets the
            // notice.
            if (v.hooks.DissolveTarget(*effect) != &v.unit) return 1;
            v.hooks.DissolveNotice(*effect);
            return 0;
        },
        &visit, false);
}

}  // namespace tessera
