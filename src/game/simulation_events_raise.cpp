/*
 * Puts a raised record onto the current game's event queue. The template's body stands only here,
 * so raisers compile without the game or the full variant, and the explicit instantiations below
 * supply the functions they link against. Raising only stores the record; the drains see it when
 * the queue's DrainAll runs.
 */
#include "game/simulation_events_raise.h"

#include <variant>

#include "game/game.h"
#include "game/simulation_events.h"

namespace tessera {

template <typename Record>
void AppendGameEvent(const Record& record) {
    // Append takes the variant, so a single record is converted to the alternative of its own type
    // and then copied into the queue. Without a game the record is dropped, not kept for a later
    // one.
    if (Game* const game = GetGame()) game->Events().Append(record);
}

// One for each record of the list: a record added to it without one is refused here.
static_assert(std::variant_size_v<SimulationEvent> == 53);
// For code that already holds the variant: it is appended as it is, not wrapped again. This line
// comes on top of the 53 for the single records, so a 54th record needs its own line and the
// number above raised to 54.
template void AppendGameEvent(const SimulationEvent&);
template void AppendGameEvent(const UnitDisplayChanged&);
template void AppendGameEvent(const UnitShadowShown&);
template void AppendGameEvent(const UnitSecondDecalShown&);
template void AppendGameEvent(const ImpactSoundDue&);
template void AppendGameEvent(const UnitForgotten&);
template void AppendGameEvent(const UnitMade&);
template void AppendGameEvent(const DestructableDeathSoundDue&);
template void AppendGameEvent(const DestructableLeftPlay&);
template void AppendGameEvent(const DestructableMade&);
template void AppendGameEvent(const UnitLeftPlay&);
template void AppendGameEvent(const UnitReturnedToPlay&);
template void AppendGameEvent(const HeroRevivalShown&);
template void AppendGameEvent(const UnitSoundsReleased&);
template void AppendGameEvent(const HeroDisplayRefreshDue&);
template void AppendGameEvent(const InterfaceRefreshDue&);
template void AppendGameEvent(const BountyShown&);
template void AppendGameEvent(const MissTextShown&);
template void AppendGameEvent(const CriticalHitTextShown&);
template void AppendGameEvent(const ItemSoundDue&);
// The record carries notice as a bare pointer, and only the pointer is copied, so the text must
// stay alive until the queue is drained.
template void AppendGameEvent(const ConstructionNoticeDue&);
template void AppendGameEvent(const ScriptTextShown&);
template void AppendGameEvent(const ScriptSoundDue&);
template void AppendGameEvent(const CameraPanDue&);
template void AppendGameEvent(const MineGoldMessageDue&);
template void AppendGameEvent(const ResourceTextDue&);
template void AppendGameEvent(const PlacementRefusedDue&);
template void AppendGameEvent(const UnitInterfaceRefreshDue&);
template void AppendGameEvent(const UnitPlayerMaskChanged&);
template void AppendGameEvent(const SelectionRefreshDue&);
template void AppendGameEvent(const FirstSelectedPanelRefreshDue&);
template void AppendGameEvent(const OutOfPlayViewerSelected&);
// The icon is a std::string and is copied with the record, so the raiser's own string may go right
// after the call.
template void AppendGameEvent(const CommandButtonDefined&);
template void AppendGameEvent(const CommandTooltipDefined&);
template void AppendGameEvent(const CommandHotkeyDefined&);
template void AppendGameEvent(const WidgetHoverChanged&);
template void AppendGameEvent(const ManaBurnTextShown&);
template void AppendGameEvent(const MineSoundDue&);
template void AppendGameEvent(const JobMessageDue&);
template void AppendGameEvent(const UnitAttackedAlertDue&);
template void AppendGameEvent(const MissileFlightShown&);
template void AppendGameEvent(const MissileRouteShown&);
template void AppendGameEvent(const RallyMarkerShown&);
// Has no fields: its type alone is the message.
template void AppendGameEvent(const RallyMarkerHidden&);
template void AppendGameEvent(const FadeOutAlphaBound&);
template void AppendGameEvent(const FadeOutAlphaSet&);
template void AppendGameEvent(const FadeOutBlendModeSet&);
template void AppendGameEvent(const FadeOutBlendModesRestored&);
template void AppendGameEvent(const UnitFadeAlphaBound&);
template void AppendGameEvent(const UnitEmittersSwitched&);
template void AppendGameEvent(const UnitFadeAlphaPushed&);
template void AppendGameEvent(const UnitFadedLookRefreshDue&);
template void AppendGameEvent(const FadedUnitLeftLocalView&);
// Its notice is a bare pointer too, with the same need for text that outlives the drain.
template void AppendGameEvent(const ResearchNoticeDue&);

}  // namespace tessera
