/*
 * Decides whether a player sees a widget, reveals units to players through markers, and takes
 * units out of the world and back. The sight questions for widgets all end in PlayerSeesWidget,
 * which weighs the out-of-world flag and fading before it asks the fog grid. Hiding and suspending
 * both set that same flag, so a unit taken out by either drops out of these answers. They are
 * counted apart, hiding in hideCount and suspending in orderLock, and the hidden flag tells
 * ResumeUnit to leave a unit where it is.
 */
#include "sim/units/sight/unit_visibility.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_unit_display.h"
#include "game/vision_grid.h"
#include "game/vision_grid_marker.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_detection.h"
#include "sim/units/sight/unit_visibility_names.h"
#include "sim/units/widgets/widget_placement_steps.h"

namespace tessera {
namespace {

bool OutOfWorld(const Unit& agent) {
    return (agent.Flags() & kAgentFlagOutOfWorld) != 0;
}

// A faded unit is concealed from the players who neither detect it nor share its owner's vision.
bool Concealed(const Game& game, const Unit& unit, const std::int32_t player) {
    if ((unit.unitFlags & Unit::kFlagFaded) == 0) return false;
    return !IsUnitDetectedByPlayer(unit, player) && !PlayerShareSetHas(game, unit.ownerIndex, player);
}

Vector3 WidgetPoint(const Widget& widget) {
    // The cast is needed because PositionPoint is not const; the point is only read. A widget
    // without one answers with a default Vector3.
    const MovingPointRef* const position = const_cast<Widget&>(widget).PositionPoint();
    return position != nullptr ? position->GetPosition() : Vector3{};
}

// The game setting acts as if each caller had passed the flag itself.
std::uint32_t QueryFlags(const std::uint32_t flags) {
    return IsGameSettingSet(kSettingSeeEverything) ? flags | kVisionFlagSeeEverything : flags;
}

void ShowDecals(Unit& unit, const bool on) {
    AppendGameEvent(UnitShadowShown{unit.Handle(), on});
    AppendGameEvent(UnitSecondDecalShown{unit.Handle(), on});
}

void SetDisplayed(Unit& unit, const bool on) {
    AppendGameEvent(UnitDisplayChanged{unit.Handle(), on});
}

// Out of the world: the world's spatial lists forget it and its decals go.
void LeaveWorld(Unit& unit) {
    // The out-of-world flag is not touched here: both callers set it themselves once this is done.
    GetWidgetPlacementSteps().SetWorldRegistration(unit, false);
    ShowDecals(unit, false);
}

RevealMarker* MarkerOf(const Unit& unit) {
    // The handle is resolved anew at each use, and a marker that no longer exists, or an object of
    // another type, comes out as null.
    return dynamic_cast<RevealMarker*>(ResolveHandle(unit.revealMarker.Handle()));
}

}  // namespace

void RefreshUnitAppearance(Unit& unit) {
    NotifyUnitInterface(unit, UnitShownPart::kAppearance);
}

bool PlayerSeesWidget(const std::int32_t player, const Widget& widget, const std::uint32_t flags,
                      const std::int32_t kind) {
    const Game* const game = GetGame();
    // Without a game everything counts as seen, but within one an index that names no player sees
    // nothing. That check stands before the see-everything flag, so the flag cannot turn it into a
    // yes.
    if (game == nullptr) return true;
    if (game->GetPlayer(player) == nullptr) return false;
    const std::uint32_t all = QueryFlags(flags);
    if ((all & kVisionFlagSeeEverything) != 0) return true;
    if (const Unit* const unit = AsUnit(widget)) {
        // Both tests come before the kind is looked at, so an undetected faded unit is denied even
        // to a presence question. The see-everything flag has already passed over them.
        if (OutOfWorld(*unit) || Concealed(*game, *unit, player)) return false;
    }
    // Presence leaves the fog out: an unfaded unit in the world but in a dark cell is present to
    // the player, though not in sight.
    if (kind == kVisibilityKindPresence) return true;
    const Vector3 p = WidgetPoint(widget);
    return game->PlayerSeesPoint(player, p.x, p.y, all);
}

bool LocalPlayerSeesWidget(const Widget& widget, const std::uint32_t flags, const std::int32_t kind) {
    const Game* const game = GetGame();
    // The 0 is never used as a player, since PlayerSeesWidget answers true without a game before
    // it reads the index.
    return PlayerSeesWidget(game != nullptr ? game->LocalPlayerIndex() : 0, widget, flags, kind);
}

bool GameRelationQuery(const Widget& subject, const Widget& widget, const std::uint32_t flags,
                       const std::int32_t kind) {
    return PlayerSeesWidget(subject.OwnerPlayerIndex(), widget, flags, kind);
}

bool UnitOwnerSeesPoint2(const Unit& unit, const Real x, const Real y, const std::uint32_t flags,
                         const std::int32_t kind) {
    return PlayerSeesPoint2(unit.ownerIndex, x, y, flags, kind);
}

bool UnitOwnerSeesPoint3(const Unit& unit, const Vector3& point, const std::uint32_t flags,
                         const std::int32_t kind) {
    return PlayerSeesPoint3(unit.ownerIndex, point, flags, kind);
}

bool PlayerSeesUnit(const Unit& unit, const std::int32_t player, const std::uint32_t flags,
                    const std::int32_t kind) {
    return PlayerSeesWidget(player, unit, flags, kind);
}

bool IsVisibleToLocalPlayer(const Unit& unit, const std::uint32_t flags, const std::int32_t kind) {
    if (LocalPlayerSeesWidget(unit, flags, kind)) return true;
    const Game* const game = GetGame();
    // The share alone is enough here: neither the fog nor the out-of-world flag is asked again, so
    // a unit hidden from the world still answers true to a player who shares its owner's vision.
    return game != nullptr && PlayerShareSetHas(*game, unit.ownerIndex, game->LocalPlayerIndex());
}

// The widgets' state question of the searches: whether the player (the value) sees the widget.
std::int32_t Widget::QueryWithValue(const std::uint32_t value, const std::int32_t /*arg*/,
                                    const std::int32_t kind) const {
    return PlayerSeesWidget(static_cast<std::int32_t>(value), *this, 0, kind) ? 1 : 0;
}

// --- reveal ---

bool IsRevealedTo(const Unit& unit, const std::int32_t player) {
    const RevealMarker* const marker = MarkerOf(unit);
    // The range test must come before the shift, as a negative shift count is undefined. With
    // players at 0x8, only player 3 gets true.
    return marker != nullptr && player >= 0 && player < 16 && (marker->players & (1u << player)) != 0;
}

void RevealUnitToPlayers(Unit& unit, const std::uint16_t players, const Real duration) {
    if (players == 0) return;
    const Real shortest =
        GetGameConstReal(visibility_names::kVisionSection, visibility_names::kRevealMinimumDurationKey);
    const Real d = duration > shortest ? duration : shortest;
    const Vector3 p = unit.position.GetPosition();
    // A unit keeps one marker. While it lives, a further reveal moves it to where the unit stands
    // now and extends it, instead of making a second one.
    if (RevealMarker* const marker = MarkerOf(unit)) {
        marker->MoveTo(p);
        marker->Extend(d, players);
        return;
    }
    auto* const marker = dynamic_cast<RevealMarker*>(CreateAgent(RevealMarker::kTypeCode));
    if (marker == nullptr) {
        // The old link is cleared so that it names no marker, while extra is handed back as it
        // was.
        unit.revealMarker.Set(nullptr, unit.revealMarker.extra);
        return;
    }
    marker->Init(players, p,
                 GetGameConstReal(visibility_names::kVisionSection, visibility_names::kRevealRadiusKey), d);
    unit.revealMarker.Set(GetAgentLink(marker), unit.revealMarker.extra);
}

void SetUnitVisibleMask(Unit& unit, const std::int32_t (&entries)[16], const Real duration) {
    std::uint16_t mask = 0;
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Entries 0 and 3 set give 0x1 | 0x8 = 0x9. When every entry is zero the mask is 0 and no
        // marker is made or extended.
        if (entries[i] != 0) mask = static_cast<std::uint16_t>(mask | (1u << i));
    }
    RevealUnitToPlayers(unit, mask, duration);
}

void RevealAttackerToTarget(Unit& attacker, Unit* target, const Real duration) {
    if (target == nullptr || ResolveHandle(target->Handle()) != target) return;
    const std::int32_t c = target->ownerIndex;
    // An owner needs no reveal of its own unit, and the owner's index must fit the 16-bit mask for
    // the shift below.
    if (c == attacker.ownerIndex || c < 0 || c >= 16) return;
    if ((target->unitFlags & (kUnitFlagNoAttackerReveal | Unit::kFlagRefusesOrders)) != 0) return;
    // A player who sees the attacker needs no marker, unless one already shows it and is extended.
    if (!IsRevealedTo(attacker, c) && GameRelationQuery(*target, attacker, 0, kVisibilityKindSight)) return;
    // The marker only lifts the fog, so an attacker that is out of the world or concealed by
    // fading from the target's owner gets none.
    if (GameRelationQuery(*target, attacker, 0, kVisibilityKindPresence))
        RevealUnitToPlayers(attacker, static_cast<std::uint16_t>(1u << c), duration);
}

// --- hiding ---

void HideUnit(Unit& unit) {
    HideUnitAnnounced(unit, true);
}

void HideUnitAnnounced(Unit& unit, const bool announce) {
    if (OutOfWorld(unit)) return;
    unit.unitFlags |= Unit::kFlagHidden;
    // A unit that refuses orders skips the world lists, decals and display here, and ShowUnit
    // skips the same group, so the two stay matched. The flags and notices below apply to both
    // sorts.
    if (unit.RefusesOrders() == 0) {
        LeaveWorld(unit);
        AppendGameEvent(UnitPlayerMaskChanged{unit.Handle(), 0xFFFF, 0});
        SetDisplayed(unit, false);
    }
    unit.SetFlags(unit.Flags() | kAgentFlagOutOfWorld);
    // The flag is set by now, so a listener that asks whether the unit is in the world already
    // gets no.
    if (announce) NotifyWidgetGone(unit);
    NotifyUnitInterface(unit, UnitShownPart::kActiveUnit);
    AppendGameEvent(UnitForgotten{unit.Handle()});
}

void ShowUnit(Unit& unit) {
    if (!OutOfWorld(unit)) return;
    unit.unitFlags &= ~Unit::kFlagHidden;
    unit.SetFlags(unit.Flags() & ~kAgentFlagOutOfWorld);
    if (unit.RefusesOrders() == 0) {
        ShowDecals(unit, true);
        GetWidgetPlacementSteps().SetWorldRegistration(unit, true);
        SetDisplayed(unit, true);
    }
    const Vector3 p = unit.position.GetPosition();
    Real x = p.x;
    Real y = p.y;
    // Unlike ResumeUnit, showing a unit places it again, starting from the point it holds now.
    PlaceUnitAtPoint(unit, x, y, 1, true, -1);
    RefreshUnitAppearance(unit);
}

void IncUnitHideCounter(Unit& unit, const bool notify) {
    // Hides nest: two raises and two lowerings count 1, 2, 1, 0, and the unit leaves at the first
    // raise and returns at the last lowering.
    if (unit.hideCount++ == 0) HideUnitAnnounced(unit, notify);
}

void DecUnitHideCounter(Unit& unit, const bool notify) {
    // A lowering without a raise before it changes nothing.
    if (unit.hideCount == 0 || --unit.hideCount != 0) return;
    ShowUnit(unit);
    // The units around hear that it shows up again.
    if (notify) FireUnitAlert(unit);
}

void SuspendUnit(Unit& unit) {
    // The lock rises even when the unit is already out of the world, so each suspend must be
    // paired with one ResumeUnit. The hidden flag is left alone.
    ++unit.orderLock;
    if (OutOfWorld(unit)) return;
    LeaveWorld(unit);
    unit.SetFlags(unit.Flags() | kAgentFlagOutOfWorld);
    NotifyWidgetGone(unit);
}

// The last release brings a unit that is not hidden back into the world where it stands.
void ResumeUnit(Unit& unit) {
    --unit.orderLock;
    // After two suspends the first release leaves the lock at 1 and the unit stays out. A hidden
    // unit also stays out when its lock is gone, and comes back through ShowUnit.
    if (unit.orderLock > 0 || (unit.unitFlags & Unit::kFlagHidden) != 0 || !OutOfWorld(unit)) return;
    unit.SetFlags(unit.Flags() & ~kAgentFlagOutOfWorld);
    ShowDecals(unit, true);
    GetWidgetPlacementSteps().SetWorldRegistration(unit, true);
    RefreshUnitAppearance(unit);
}

}  // namespace tessera
