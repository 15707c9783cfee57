/*
 * Makes, shows, moves and removes the two ground decals whose numbers each widget stores. A
 * negative number means there is no decal, and each use is guarded by that test. The show
 * functions create a missing decal and store its number in the widget, while the update and radius
 * functions touch only decals that exist. Removal writes -1 back, so a later show starts afresh.
 */
#include "sim/units/visuals/unit_decals.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/widgets/widget_placement.h"
#include "sound/unit_sounds.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

namespace names = unit_names;

// 128 of 255, about half opaque.
constexpr std::uint32_t kHighlightAlpha = 0x80;

// A reference, so that a caller can store a new decal's number straight into the widget.
std::int32_t& SelectionDecal(DecalWidget& widget) {
    return widget.selectionDecal;
}
std::int32_t& HighlightDecal(DecalWidget& widget) {
    return widget.highlightDecal;
}
bool DecalModeFixed(const DecalWidget& widget) {
    return widget.decalWord != 0;
}

// The widget's position and whether it floats above a platform.
Vector3 PositionOf(DecalWidget& widget, bool& floating) {
    // Set first, because only a unit can be on a platform; other widgets leave it false.
    floating = false;
    if (Unit* const unit = AsUnit(widget)) {
        const UnitViewPoint at = GetUnitViewPosition(*unit);
        floating = at.onPlatform;
        return at.point;
    }
    const MovingPointRef* const position = widget.PositionPoint();
    // A widget without a position object gets a default vector.
    return position != nullptr ? position->GetPosition() : Vector3{};
}

std::uint32_t DecalColour() {
    return GetGameConstColor(names::kUnitMarksSection, names::kGroundDecalColorKey);
}

// A negative answer means no decal was made; callers store it as it is, so the next show tries
// again. The floating answer is not used here, as UpdateDecals sets the mode.
std::int32_t CreateDecal(DecalWidget& widget) {
    const float size = GetGameConstFloat(names::kUnitMarksSection, names::kGroundDecalSizeKey);
    bool floating = false;
    GroundMarkServices& marks = GetGroundMarkServices();
    const std::int32_t decal = marks.CreateDecal(size, size, PositionOf(widget, floating), 0);
    if (decal >= 0) marks.SetDecalColor(decal, DecalColour());
    return decal;
}

// False without a game or a local player. A selected item is kept apart from the selection's other
// members, so both are asked.
bool SelectedLocally(const DecalWidget& widget) {
    const Game* const game = GetGame();
    const Player* const local = game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    if (local == nullptr) return false;
    const Selection& selection = local->GetSelection();
    return selection.Contains(widget.Handle()) || selection.SelectedItem() == widget.Handle();
}

}  // namespace

void ShowSelectionDecal(DecalWidget& widget, const bool show, const bool notify, const bool useDecal) {
    if (useDecal) {
        std::int32_t& decal = SelectionDecal(widget);
        if (decal < 0) decal = CreateDecal(widget);
        if (decal >= 0) GetGroundMarkServices().ShowDecal(decal, show);
    }
    // The notice does not depend on useDecal or on a decal having been made.
    if (show && notify) widget.SelectionNotice();
}

void ShowHighlightDecal(DecalWidget& widget, const bool show, const bool hovered) {
    const bool replay = IsReplayPlaying();
    std::int32_t& decal = HighlightDecal(widget);
    if (!replay && decal < 0) decal = CreateDecal(widget);
    // Raised before the early return, so hover changes are reported in a replay and when no decal
    // could be made.
    AppendGameEvent(WidgetHoverChanged{widget.Handle(), hovered});
    if (replay || decal < 0) return;
    GroundMarkServices& marks = GetGroundMarkServices();
    if (!show) {
        marks.ShowDecal(decal, false);
        return;
    }
    // For a selected widget the highlight decal is left as it was, neither shown nor hidden.
    if (SelectedLocally(widget)) return;
    // Keeps the colour's low 24 bits and replaces the top byte: 0xFF102030 becomes 0x80102030. A
    // new decal starts with the full constant colour, so this has to come before showing it.
    marks.SetDecalColor(decal, (DecalColour() & 0x00FFFFFFu) | (kHighlightAlpha << 24));
    marks.ShowDecal(decal, true);
}

void UpdateDecals(DecalWidget& widget) {
    const std::int32_t decals[] = {SelectionDecal(widget), HighlightDecal(widget)};
    // Spares the position lookup when the widget has no decal.
    if (decals[0] < 0 && decals[1] < 0) return;
    bool floating = false;
    const Vector3 at = PositionOf(widget, floating);
    GroundMarkServices& marks = GetGroundMarkServices();
    for (const std::int32_t decal : decals) {
        if (decal < 0) continue;
        if (!DecalModeFixed(widget)) marks.SetDecalMode(decal, floating, 0.0f);
        marks.SetDecalPosition(decal, at);
    }
}

// A decal made after this call starts with the constant size again, not with this radius.
void SetDecalRadius(DecalWidget& widget, const Real radius) {
    GroundMarkServices& marks = GetGroundMarkServices();
    for (const std::int32_t decal : {SelectionDecal(widget), HighlightDecal(widget)}) {
        if (decal >= 0) marks.SetDecalSize(decal, 2 * radius, 2 * radius);
    }
}

void RemoveDecals(DecalWidget& widget) {
    WidgetCleanup(widget);
    GroundMarkServices& marks = GetGroundMarkServices();
    // Pointers rather than copies, so that -1 reaches the widget's own fields; a second call then
    // removes no decal twice.
    for (std::int32_t* const decal : {&SelectionDecal(widget), &HighlightDecal(widget)}) {
        if (*decal >= 0) marks.RemoveDecal(*decal);
        *decal = -1;
    }
}

void PlayDecalWidgetSound() {
    GetUnitSoundServices().PlayInterfaceSoundB();
}

}  // namespace tessera
