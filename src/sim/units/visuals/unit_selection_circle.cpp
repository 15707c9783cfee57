/*
 * Manages the ground circles and sounds that show a unit as selected, and takes units out of
 * players' selections. The unit stores its decal indices, negative while there is no decal.
 * Selection circles are made at first use, then shown, hidden and resized through the ground mark
 * services. Who has selected what lives in the players' selections: SetUnitSelected reads that
 * state without adding or removing the unit itself, while RemoveUnitFromSelections changes it.
 */
#include "sim/units/visuals/unit_selection_circle.h"

#include "base/game_constants.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "game/game.h"
#include "game/player_relations.h"
#include "game/simulation_events_presence.h"
#include "game/simulation_events_raise.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/types/unit_names.h"
#include "sim/units/visuals/unit_sounds.h"
#include "sound/unit_sounds.h"
#include "world/effects/world_decal_facade.h"

namespace tessera {
namespace {

namespace names = unit_names;

constexpr std::int32_t kAllPlayers = -1;
constexpr std::int32_t kPlayerSlots = 12;
constexpr std::uint32_t kStatusSelectedBit = 0x1;
constexpr std::uint32_t kAgentHiddenBit = 0x1;
constexpr std::uint32_t kIndicatorAlpha = 128;
// Shares below this do not change a circle.
constexpr Real kNegligibleShare = kOneTenMillionth;
constexpr TypeCode kRallyCode = CodeFromString("ARal");
constexpr TypeCode kServesPlayerCode = CodeFromString("Aneu");
constexpr TypeCode kAnswersAlwaysCodes[] = {CodeFromString("Agld"), CodeFromString("Awrp")};

float CircleScale() {
    return GetGameConstFloat(names::kUnitMarksSection, names::kSelectionCircleScaleKey);
}
float CircleExtra() {
    return GetGameConstFloat(names::kUnitMarksSection, names::kSelectionCircleExtraKey);
}

std::int32_t LocalPlayer() {
    const Game* const game = GetGame();
    // Without a game index 0 is used; the lookups below then find no player and report nothing
    // selected.
    return game != nullptr ? game->LocalPlayerIndex() : 0;
}

const Player* PlayerAt(const std::int32_t index) {
    const Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

bool SelectionHolds(const std::int32_t player, const Unit& unit) {
    const Player* const holder = PlayerAt(player);
    return holder != nullptr && holder->GetSelection().Contains(unit.Handle());
}

std::uint32_t SelectionColor(const std::int32_t viewer, const std::int32_t owner) {
    return GetUnitInterfaceQueries().SelectionColor(viewer, owner);
}

// A type with a selection height lays its circles flat at that height over the unit's flight.
void ApplyRaisedMode(Unit& unit, const std::int32_t decal) {
    const TypeUIRecord* const ui = GetTypeUIRecord(unit.typeRecord);
    const float height = ui != nullptr ? ui->selectionHeight : 0.0f;
    if (!(height > 0.0f)) return;
    // The flying height is taken off: a selection height of 100 on a unit flying at 60 gives 40.
    GetGroundMarkServices().SetDecalMode(decal, true, height - GetUnitFlyHeight(unit));
    unit.raisedDecal = 1;
}

// Whether the unit answers the local player: a unit the player may command, a shop that serves
// the player, or a unit of the kinds that answer anybody.
bool AnswersLocalPlayer(const Unit& unit, const std::int32_t local) {
    const Game* const game = GetGame();
    if (game != nullptr && PlayerSharesUnitControl(*game, unit.ownerIndex, local)) return true;
    if (IsUnitStructure(unit)) {
        // The cast gives null when the structure lacks the ability, and the checks below then
        // decide.
        const auto* const shop =
            dynamic_cast<const SelectionParticipant*>(FindAbility(unit, kServesPlayerCode));
        if (shop != nullptr && shop->ServesPlayer(local)) return true;
    }
    for (const TypeCode code : kAnswersAlwaysCodes) {
        if (FindAbility(unit, code) != nullptr) return true;
    }
    return (unit.unitFlags & kUnitFlagSpecialClicks) != 0;
}

void Answer(Unit& unit, const bool wasSelected, const std::int32_t local) {
    if (!AnswersLocalPlayer(unit, local)) {
        // A unit that does not answer also resets the click counters, so earlier clicks do not
        // carry over to the next unit that does.
        ResetClickCounters();
        GetUnitSoundServices().PlayInterfaceSoundB();
        return;
    }
    NoteUnitClicked(unit, wasSelected);
    AppendGameEvent(FirstSelectedPanelRefreshDue{});
    // A building still under construction or upgrading gives the construction sound and returns,
    // so the special click is not counted for it.
    if (IsStructureUnderConstruction(unit) || IsStructureUpgrading(unit)) {
        GetUnitSoundServices().PlayConstructionAcknowledgement(unit);
        return;
    }
    if ((unit.unitFlags & kUnitFlagSpecialClicks) != 0) CountSpecialClick(unit);
    AcknowledgeUnitSelection(unit);
}

}  // namespace

std::int32_t& OwnSelectionCircle(Unit& unit) {
    return unit.ownSelectionCircle;
}
std::int32_t& IndicatorDecal(Unit& unit) {
    return unit.indicatorDecal;
}
std::int32_t& OtherPlayerCircle(Unit& unit) {
    return unit.otherPlayerCircle;
}

Real GetUnitSelectionBase(const Unit& unit) {
    Real base = TypeUI::GetScale(unit.typeRecord);
    ForEachAbility(unit, [&](UnitOwnedAgent& ability, AbilityOperations&) {
        if (const auto* const participant = dynamic_cast<const SelectionParticipant*>(&ability)) {
            const Real share = participant->SelectionShare();
            // Base 1.5 with shares 0.25 and 0 gives 1.75. The share is compared without its sign,
            // so a negative one makes the circle smaller.
            if (!(RealAbs(share) < kNegligibleShare)) base += share;
        }
        return true;
    });
    return base;
}

Real GetUnitSelectionSize(const Unit& unit) {
    return GetUnitSelectionBase(unit) * CircleScale();
}

// Applies one selection change to what is shown, notified and heard; player -1 means the local
// player. The flags work separately: visuals covers the decals and the rally marker, notify the
// unit's own callbacks, and sound the answer. The last two take effect just for the local player.
void SetUnitSelected(Unit& unit, const bool selected, const bool sound, const bool visuals, const bool notify,
                     std::int32_t player) {
    GroundMarkServices& marks = GetGroundMarkServices();
    const std::int32_t local = LocalPlayer();
    // Read before the callbacks below, which might alter the selection: the answer needs to know
    // whether the unit was already selected.
    const bool wasSelected = SelectionHolds(local, unit);
    if (player == -1) player = local;
    const bool isLocal = player == local;
    std::int32_t& decal = isLocal ? OwnSelectionCircle(unit) : OtherPlayerCircle(unit);

    if (visuals && selected) {
        if (decal < 0) {
            Real side = GetUnitSelectionSize(unit);
            // The extra is scaled too: base 1, scale 2 and extra 0.5 give 2 + 1 = 3, a ring
            // outside the local one. ResizeUnitSelectionCircles must arrive at the same size.
            if (!isLocal) side += CircleExtra() * CircleScale();
            const Vector3 at = unit.GetPositionRef()->GetPosition();
            decal = marks.CreateDecal(side, side, at, isLocal ? 0 : 1);
        }
        if (decal >= 0) {
            // The colour is applied at each shown selection, not just at creation, so a circle
            // made earlier picks up the colour of a new owner.
            marks.SetDecalColor(decal, SelectionColor(local, unit.ownerIndex));
            ApplyRaisedMode(unit, decal);
        }
    }
    // Status bit 0 is saved with the unit, so it must not follow this machine's view: every
    // machine applies the same deselections, with visuals only where the player's selection shows.
    if (!selected) unit.statusWord &= ~kStatusSelectedBit;
    if (visuals) {
        // A unit with the hidden flag keeps its circle hidden even when selected.
        if (decal >= 0) marks.ShowDecal(decal, selected && (unit.Flags() & kAgentHiddenBit) == 0);
        if (isLocal) {
            // Runs for selecting and deselecting alike, so the rally marker goes away together
            // with the circle.
            if (SelectionParticipant* const rally =
                    dynamic_cast<SelectionParticipant*>(FindAbility(unit, kRallyCode)))
                rally->ShowRallyMarker(selected);
        }
    }
    if (notify && isLocal) {
        if (selected) {
            unit.OnSelectedByPlayer(player, false);
        } else {
            unit.OnDeselectedByPlayer(player, false);
        }
        const Player* const viewer = PlayerAt(local);
        if (visuals && selected && viewer != nullptr && viewer->IsOutOfPlay())
            AppendGameEvent(OutOfPlayViewerSelected{unit.ownerIndex});
    }
    if (sound && selected && isLocal) Answer(unit, wasSelected, local);
}

void ResizeUnitSelectionCircles(Unit& unit) {
    GroundMarkServices& marks = GetGroundMarkServices();
    const Real base = GetUnitSelectionBase(unit);
    const Real side = base * CircleScale();
    for (const std::int32_t decal : {OwnSelectionCircle(unit), IndicatorDecal(unit)}) {
        if (decal >= 0) marks.SetDecalSize(decal, side, side);
    }
    if (OtherPlayerCircle(unit) >= 0) {
        // The same size as at creation, here with the extra added before scaling: (1 + 0.5) x 2 =
        // 3.
        const Real other = (base + CircleExtra()) * CircleScale();
        marks.SetDecalSize(OtherPlayerCircle(unit), other, other);
    }
}

void UpdateUnitIndicatorDecal(Unit& unit, const bool withColour, const std::int32_t argument) {
    // Noted before Update, which may make the decal: afterwards a new one could not be told from
    // an old one, and the size and raised mode are set here for a new one only.
    const bool missing = IndicatorDecal(unit) < 0;
    GroundIndicatorPort::Get().Update(unit, argument);
    if (IsReplayPlaying()) return;
    const std::int32_t decal = IndicatorDecal(unit);
    if (decal < 0) return;
    GroundMarkServices& marks = GetGroundMarkServices();
    if (missing) {
        const Real side = GetUnitSelectionSize(unit);
        marks.SetDecalSize(decal, side, side);
        ApplyRaisedMode(unit, decal);
    }
    if (withColour) {
        const std::uint32_t colour = SelectionColor(LocalPlayer(), unit.ownerIndex);
        // The selection colour's own alpha is replaced: 0xFF00FF00 becomes 0x8000FF00, about half
        // transparent.
        marks.SetDecalColor(decal, (colour & 0x00FFFFFFu) | kIndicatorAlpha << 24);
    }
}

void RemoveUnitFromSelections(Unit& unit, const std::int32_t player, const bool removeCircles) {
    NotifyUnitInterface(unit, UnitShownPart::kLeavesSelections);
    const std::int32_t local = LocalPlayer();
    // Must be read before the loop removes the unit, or the interface refresh at the end would be
    // missed.
    const bool localHeld = SelectionHolds(local, unit);
    Game* const game = GetGame();
    if (game != nullptr) {
        // Selections are the game's state, the same on every machine: a single player's removal
        // takes the unit from that player's selection, whoever this machine's player is.
        for (std::int32_t p = 0; p < kPlayerSlots; ++p) {
            // With -1 the unit leaves the selections of all twelve slots, with a player's index
            // just that one.
            if (player != kAllPlayers && p != player) continue;
            if (Player* const holder = game->GetPlayer(p)) holder->GetSelection().Remove(unit.Handle());
        }
    }
    if (removeCircles) {
        GroundMarkServices& marks = GetGroundMarkServices();
        // Pointers let the loop write -1 back into the unit, so a removed index is not used again
        // and the next selection makes a new circle.
        for (std::int32_t* const decal : {&OwnSelectionCircle(unit), &IndicatorDecal(unit)}) {
            if (*decal >= 0) marks.RemoveDecal(*decal);
            *decal = -1;
        }
    }
    NotifyUnitInterface(unit, UnitShownPart::kCurrentUnitForgotten);
    if (localHeld) AppendGameEvent(InterfaceRefreshDue{0});
}

bool IsUnitSelectedByLocalPlayer(const Unit& unit) {
    return SelectionHolds(LocalPlayer(), unit);
}

bool IsUnitSelectedBySharingPlayer(const Unit& unit) {
    const Game* const game = GetGame();
    if (game == nullptr) return false;
    const std::int32_t local = LocalPlayer();
    for (std::int32_t p = 0; p < kPlayerSlots; ++p) {
        // The local player is left out, so a unit held in that player's selection alone gives
        // false.
        if (p == local || !PlayerShareSetHas(*game, p, local)) continue;
        if (SelectionHolds(p, unit)) return true;
    }
    return false;
}

}  // namespace tessera
