#include "sim/abilities/base/game_placement_steps.h"

#include "game/game.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_unit_display.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/visuals/unit_shadow.h"
#include "sim/units/widgets/widget_placement_steps.h"
#include "world/placed/raised_surfaces.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

bool InWorld(const Unit& unit) {
    return (unit.Flags() & kAgentFlagOutOfWorld) == 0 && unit.hideCount == 0;
}

// The model and the ground marks of a unit in the world go (off) and come back (on).
void ShowInView(Unit& unit, const bool on) {
    AppendGameEvent(UnitDisplayChanged{unit.Handle(), on});
    AppendGameEvent(UnitShadowShown{unit.Handle(), on});
    AppendGameEvent(UnitSecondDecalShown{unit.Handle(), on});
}

class GamePlacementSteps final : public WidgetPlacementSteps {
  public:
    void HideForMove(Unit& unit, std::int32_t /*mode*/, std::int32_t /*a*/, std::int32_t /*b*/) override {
        if (InWorld(unit)) ShowInView(unit, false);
    }
    void ShowAfterMove(Unit& unit, std::int32_t /*a*/, std::int32_t /*b*/, std::int32_t /*c*/) override {
        if (InWorld(unit)) ShowInView(unit, true);
    }
    // The engine's spatial lists follow every body where it goes, and the searches leave out units
    // out of the world by their flags: there is nothing to take out or put back.
    void SetWorldRegistration(Unit& /*unit*/, bool /*on*/) override {}
    void UpdateWorldRegistration(Unit& /*unit*/) override {}
    // The shadow, the selection circles and the second decal stand where the unit now stands.
    void PositionChanged(Unit& unit) override {
        UpdateUnitShadowPosition(unit);
        UpdateUnitSelectionDecals(unit);
        UpdateUnitSecondDecalPosition(unit);
    }
    void ReevaluateAttack(Agent& attack) override {
        if (auto* const ability = dynamic_cast<AttackAbility*>(&attack)) ability->AttackLookAgain();
    }
    // The structure's entry is its handle's index: the same after a saved game is loaded.
    std::int32_t AddRaisedSurface(Widget& widget, const GridRect& rect, const Real height) override {
        RaisedSurfaceList* const surfaces = GetRaisedSurfaces();
        if (surfaces == nullptr) return -1;
        const std::int32_t entry = widget.Handle().index;
        surfaces->Register(entry, WorldRect{rect.y0, rect.x0, rect.y1, rect.x1}, height);
        return entry;
    }
    void RemoveRaisedSurface(Widget& /*widget*/, const std::int32_t entry) override {
        if (RaisedSurfaceList* const surfaces = GetRaisedSurfaces()) surfaces->Remove(entry);
    }
};

}  // namespace

WidgetPlacementSteps& GetGamePlacementSteps() {
    static GamePlacementSteps steps;
    return steps;
}

}  // namespace tessera
