#pragma once
// The widget and unit operations that a placement and a widget's clean-up run but that other
// parts own: taking a structure out of the world while it moves and back when it lands, the
// position-changed notice and the world's spatial registration, the attack ability's and the
// "Ambt" ability's look at the new place, the widget's state query and update, and the world's
// raised surfaces. Those parts install one implementation (WidgetPlacementPort); until then
// each step does nothing and the state query answers 0.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"
#include "pathing/path_grid.h"

namespace tessera {

class Agent;
class Unit;
class Widget;

class WidgetPlacementSteps {
  public:
    virtual ~WidgetPlacementSteps() = default;

    // The unit's hide operation before a structure moves (mode, a, b) and its show operation when
    // it has landed.
    virtual void HideForMove(Unit& /*unit*/, std::int32_t /*mode*/, std::int32_t /*a*/, std::int32_t /*b*/) {}
    virtual void ShowAfterMove(Unit& /*unit*/, std::int32_t /*a*/, std::int32_t /*b*/, std::int32_t /*c*/) {}
    // Takes the unit out of (false) or puts it back into (true) the world's spatial lists.
    virtual void SetWorldRegistration(Unit& /*unit*/, bool /*on*/) {}
    // The unit's position-changed operation.
    virtual void PositionChanged(Unit& /*unit*/) {}
    // Brings the unit's entry of the world's spatial lists up to its new place.
    virtual void UpdateWorldRegistration(Unit& /*unit*/) {}
    // The attack ability looks for targets again from the new place; the "Ambt" ability updates.
    virtual void ReevaluateAttack(Agent& /*attack*/) {}
    virtual void UpdateAfterMove(Agent& /*ability*/) {}

    // The widget's state query and its state update, which the clean-up runs with (0, answer is 0).
    virtual std::int32_t StateQuery(Widget& /*widget*/) { return 0; }
    virtual void StateUpdate(Widget& /*widget*/, std::int32_t /*value*/, bool /*flag*/) {}
    // Registers a raised surface at the height over the world rectangle {min y, min x, max y,
    // max x} for the widget and answers its entry (-1 for none); removes the entry again.
    virtual std::int32_t AddRaisedSurface(Widget& /*widget*/, const GridRect& /*rect*/, Real /*height*/) {
        return -1;
    }
    virtual void RemoveRaisedSurface(Widget& /*widget*/, std::int32_t /*entry*/) {}
};

// The steps installed for a running game, or the defaults (base/port.h).
using WidgetPlacementPort = Port<WidgetPlacementSteps>;
inline WidgetPlacementSteps& GetWidgetPlacementSteps() {
    return WidgetPlacementPort::Get();
}

}  // namespace tessera
