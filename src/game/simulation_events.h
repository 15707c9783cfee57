#pragma once
// The simulation's one-way notices to the view side: typed records appended while a step runs
// and drained after it by the view side (the model, the sound manager and the in-game interface
// show and play them). Nothing the simulation computes reads them, so every machine, a replay
// and a headless run step alike whether or not anyone drains them; they are neither saved nor
// hashed. Each game holds its own queue (Game::Events).
//
// The records are declared by group (game/simulation_events_<group>.h); a raiser includes its
// record's group and game/simulation_events_raise.h, so only the queue, its drains and their
// tests include this list. A new record goes at the end of the list (the scenario runner names
// records by their place in it); tools/refactor/split_simulation_events.py keeps the groups, the
// list, the raise function and the runner's names in step.

#include <cstddef>
#include <variant>
#include <vector>

#include "game/simulation_events_messages.h"
#include "game/simulation_events_missiles.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_script.h"
#include "game/simulation_events_sounds.h"
#include "game/simulation_events_texts.h"
#include "game/simulation_events_unit_display.h"

namespace tessera {

using SimulationEvent =
    std::variant<UnitDisplayChanged, UnitShadowShown, UnitSecondDecalShown, ImpactSoundDue, UnitForgotten,
                 UnitMade, DestructableDeathSoundDue, DestructableLeftPlay, DestructableMade, UnitLeftPlay,
                 UnitReturnedToPlay, HeroRevivalShown, UnitSoundsReleased, HeroDisplayRefreshDue,
                 InterfaceRefreshDue, BountyShown, MissTextShown, CriticalHitTextShown, ItemSoundDue,
                 ConstructionNoticeDue, ScriptTextShown, ScriptSoundDue, CameraPanDue, MineGoldMessageDue,
                 ResourceTextDue, PlacementRefusedDue, UnitInterfaceRefreshDue, UnitPlayerMaskChanged,
                 SelectionRefreshDue, FirstSelectedPanelRefreshDue, OutOfPlayViewerSelected,
                 CommandButtonDefined, CommandTooltipDefined, CommandHotkeyDefined, WidgetHoverChanged,
                 ManaBurnTextShown, MineSoundDue, JobMessageDue, UnitAttackedAlertDue, MissileFlightShown,
                 MissileRouteShown, RallyMarkerShown, RallyMarkerHidden, FadeOutAlphaBound, FadeOutAlphaSet,
                 FadeOutBlendModeSet, FadeOutBlendModesRestored, UnitFadeAlphaBound, UnitEmittersSwitched,
                 UnitFadeAlphaPushed, UnitFadedLookRefreshDue, FadedUnitLeftLocalView, ResearchNoticeDue>;

class SimulationEventQueue {
  public:
    using Drain = void (*)(const SimulationEvent& event, void* context);

    void Append(const SimulationEvent& event) { pending_.push_back(event); }
    std::size_t Size() const { return pending_.size(); }

    // The view side's drains, told of every record in the order appended; a drain added twice
    // is told once.
    void AddDrain(Drain drain, void* context);
    void RemoveDrain(Drain drain, void* context);
    // Hands the records to the drains and empties the queue. A record appended by a drain waits
    // for the next drain.
    void DrainAll();

  private:
    struct Listener {
        Drain drain;
        void* context;
        friend bool operator==(const Listener&, const Listener&) = default;
    };
    std::vector<SimulationEvent> pending_;
    std::vector<Listener> drains_;
};

}  // namespace tessera
