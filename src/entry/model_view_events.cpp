/*
 * Hands the simulation's records for the model layer to the view functions that carry them out.
 * AttachModelViewEvents adds one drain to the game's event queue, and the drain passes each record
 * on by its type to the missile, fade-out or unit fade view.
 */
#include "entry/model_view_events.h"

#include <variant>

#include "entry/fade_out_model_view.h"
#include "entry/missile_model_view.h"
#include "entry/unit_fade_model_view.h"
#include "game/game.h"
#include "game/simulation_events.h"

namespace tessera {
namespace {

void DrainModelViewEvents(const SimulationEvent& event, void* /*context*/) {
    // A record holds one alternative at a time, so the order of these tests does not matter. A
    // type not named here falls through and is ignored, so a new record for the models needs its
    // own branch.
    if (const auto* const flight = std::get_if<MissileFlightShown>(&event)) {
        ShowMissileFlight(*flight);
    } else if (const auto* const route = std::get_if<MissileRouteShown>(&event)) {
        ShowMissileRoute(*route);
    } else if (const auto* const bound = std::get_if<FadeOutAlphaBound>(&event)) {
        BindFadeOutAlpha(*bound);
    } else if (const auto* const alpha = std::get_if<FadeOutAlphaSet>(&event)) {
        SetFadeOutAlpha(*alpha);
    } else if (const auto* const blend = std::get_if<FadeOutBlendModeSet>(&event)) {
        SetFadeOutBlendMode(*blend);
    } else if (const auto* const restored = std::get_if<FadeOutBlendModesRestored>(&event)) {
        RestoreFadeOutBlendModes(*restored);
    } else if (const auto* const unitBound = std::get_if<UnitFadeAlphaBound>(&event)) {
        BindUnitFadeAlpha(*unitBound);
    } else if (const auto* const emitters = std::get_if<UnitEmittersSwitched>(&event)) {
        SwitchUnitEmitters(*emitters);
    } else if (const auto* const pushed = std::get_if<UnitFadeAlphaPushed>(&event)) {
        PushUnitFadeAlpha(*pushed);
    }
}

}  // namespace

void AttachModelViewEvents(Game& game) {
    game.Events().AddDrain(DrainModelViewEvents, nullptr);
}

}  // namespace tessera
