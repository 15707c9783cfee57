/*
 * Passes calls from game code on to the interface root of the running game, which is looked up
 * anew for a call and not kept between calls. Refreshes mostly end as dirty flags on the root,
 * narrowed first to units the local player has selected, while pings, camera tracking and world
 * view updates act at once. Attack and ping warnings share the throttle times stored on the root,
 * so their pace ends with it. Notices from the units code enter through ShowUnitInterfaceRefresh,
 * which resolves the unit's handle and picks the function for the part that changed.
 */
#include "ui/game/game_ui_facade.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sound/sound_plays.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/selection/hero_bar.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/word_filter.h"
#include "world/effects/textured_effects.h"

namespace tessera {
namespace {

GameUI* Root() {
    return GetGameUI();
}

// The handle must still lead to this very object, so a unit whose handle no longer resolves, or
// resolves to something else, fails even when it is not marked dead.
bool IsLive(const Unit& unit) {
    return !unit.IsDead() && ResolveHandle(unit.Handle()) == &unit;
}

Player* LocalPlayer() {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
}

bool IsLocallySelected(const Unit& unit) {
    const Player* const player = LocalPlayer();
    return player != nullptr && player->GetSelection().Contains(unit.Handle());
}

bool IsOwnedLocally(const Unit& unit) {
    const Game* const game = GetGame();
    return game != nullptr && unit.OwnerPlayerIndex() == static_cast<std::int32_t>(game->LocalPlayerIndex());
}

// Measured on the ground plane only: height is left out, so a point 3 across, 4 along and any
// height away from the camera target gives 5.
float DistanceToCameraTarget(const GameUI& root, const Vector3& point) {
    const Vector3 target = root.view().camera().GetTarget();
    const float dx = point.x - target.x;
    const float dy = point.y - target.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The unit-ping warning's throttle in seconds.
constexpr float kPingInterval = 5.0f;
// The all-kinds throttle is the kind's interval times this.
constexpr float kAllKindsFactor = 0.5f;

}  // namespace

// --- Refresh and selection ----------------------------------------------------------------------

void RequestUIRefresh(const std::uint32_t bits) {
    if (GameUI* const root = Root()) root->RequestRefresh(bits);
}

// The unit must be live and in the local player's selection; a change on anybody else's selected
// unit costs no refresh here.
void RequestRefreshForUnit(const Unit& unit, const std::uint32_t bits) {
    GameUI* const root = Root();
    if (root != nullptr && IsLive(unit) && IsLocallySelected(unit)) root->RequestRefresh(bits);
}

void MarkQueuePanelDirtyNow() {
    if (GameUI* const root = Root()) root->MarkQueuePanelDirty();
}

// Sets the queue panel's flag, where MarkUnitPanelsDirty sets the command card's; the two are not
// interchangeable.
void RefreshIfUnitSelected(const Unit& unit) {
    GameUI* const root = Root();
    if (root != nullptr && IsLive(unit) && IsLocallySelected(unit)) root->MarkQueuePanelDirty();
}

// Tests the selection alone and not IsLive, so a dead unit that is still selected marks the
// command card too.
void MarkUnitPanelsDirty(const Unit& unit) {
    GameUI* const root = Root();
    if (root != nullptr && IsLocallySelected(unit)) root->MarkCommandCardDirty();
}

bool IsPlacementModeCurrent() {
    const GameUI* const root = Root();
    return root != nullptr && root->IsPlacementModeCurrent();
}

bool IsTargetModeCurrent() {
    // No targeting mode exists before targeting does.
    return false;
}

void SelectionControllerReselect(const bool now) {
    GameUI* const root = Root();
    if (root == nullptr || now) return;
    root->MarkSelectionControllerDirty();
}

void SelectionControllerUpdateMarks() {}

// --- Camera and warnings ------------------------------------------------------------------------

namespace {

// The type check comes before the cast because a handle can lead to an agent that is no unit. Null
// covers both a handle that resolves to nothing and one of another type, so callers need a single
// test.
Unit* ResolvedUnit(const ObjectHandle handle) {
    Agent* const agent = ResolveHandle(handle);
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}

// Records the point with the camera, then pings the minimap if there is one, then plays the sound.
// A null or empty sound name makes the ping silent; the other two steps do not depend on it.
void PingPoint(GameUI& root, const Vector3& point, const char* const soundName,
               const std::uint32_t* const colour) {
    root.view().camera().AddEventPoint(point.x, point.y);
    if (Minimap* const minimap = root.panels().minimap()) minimap->Ping(point.x, point.y, 0.0f, colour, 0);
    if (soundName != nullptr && soundName[0] != '\0') PlaySoundByName(soundName);
}

}  // namespace

// With onlyLocal set, units of other players are dropped without a ping; otherwise the owner does
// not matter.
void PingUnit(const Unit& unit, const char* const soundName, const std::uint32_t* const colour,
              const bool onlyLocal) {
    GameUI* const root = Root();
    if (root == nullptr) return;
    if (onlyLocal && !IsOwnedLocally(unit)) return;
    PingPoint(*root, GetUnitViewPosition(unit).point, soundName, colour);
}

void TrackUnitOnCamera(Unit& unit, const bool remove) {
    if (GameUI* const root = Root()) root->view().camera().SetUnitTracked(unit, remove);
}

// The output is written in either case: without a root it becomes a default vector, so the caller
// never reads a stale value.
void GetCameraTarget(Vector3& out) {
    const GameUI* const root = Root();
    out = root != nullptr ? root->view().camera().GetTarget() : Vector3{};
}

// The tests run in a fixed order: owner, hero button flash, throttles, distance, ping. The flash
// comes before the throttles, so a quiet period holds back the ping but not the flash. The point
// travels with the alert, so the ping still works when the unit's handle no longer resolves.
void WarnUnitAttacked(const UnitAttackedAlertDue& alert) {
    GameUI* const root = Root();
    const Game* const game = GetGame();
    // Warnings for allies' units join with the alliance records; a player hears of its own.
    if (root == nullptr || game == nullptr ||
        alert.owner != static_cast<std::int32_t>(game->LocalPlayerIndex()))
        return;
    // The flash keeps its own pace: a running one takes no other.
    if (const Unit* const unit = ResolvedUnit(alert.unit)) FlashHeroButton(*unit);
    GameUI::WarningThrottle& clock = root->warnings();
    const float now = root->Now();
    const std::size_t kind = alert.inPlay ? 1 : 0;
    // Both times must have passed: the one for all kinds and the one for this kind. A time equal
    // to now counts as passed.
    if (now < clock.until[4] || now < clock.until[kind]) return;
    const float range = GetGameConstFloat(game_ui_names::kWarningSection, game_ui_names::kWarningRangeKey, 0);
    // A fight within range of the camera target gives no ping, and returning here leaves the
    // throttles unset, so the next attack farther off can warn at once.
    if (DistanceToCameraTarget(*root, alert.point) <= range) return;
    const std::uint32_t colour =
        GetGameConstColor(game_ui_names::kWarningSection, game_ui_names::kWarningPingColourKey);
    PingPoint(*root, alert.point, nullptr, &colour);
    const float interval =
        GetGameConstFloat(game_ui_names::kWarningSection, game_ui_names::kWarningIntervalKey, 0);
    // Set only after a ping went out. With an interval of 30 at time 100, this kind stays quiet
    // until 130 and the other kind until 115, since the shared time takes half the interval.
    clock.until[kind] = now + interval;
    clock.until[4] = now + interval * kAllKindsFactor;
}

// Uses its own throttle time, so attack warnings and unit pings do not silence each other. As with
// attacks, a unit within range of the camera target returns before the throttle is set.
void WarnUnitPing(const Unit& unit) {
    GameUI* const root = Root();
    if (root == nullptr || !IsOwnedLocally(unit)) return;
    GameUI::WarningThrottle& clock = root->warnings();
    const float now = root->Now();
    if (now < clock.pingUntil) return;
    const Vector3 point = GetUnitViewPosition(unit).point;
    const float range = GetGameConstFloat(game_ui_names::kWarningSection, game_ui_names::kWarningRangeKey, 0);
    if (DistanceToCameraTarget(*root, point) <= range) return;
    const std::uint32_t colour =
        GetGameConstColor(game_ui_names::kWarningSection, game_ui_names::kUnitPingColourKey);
    // Ownership was tested above, so the local-only check is not asked for again.
    PingUnit(unit, nullptr, &colour, false);
    // A ping at time 20 blocks further ones until 25, whichever unit asks: the time is shared by
    // all the local player's units.
    clock.pingUntil = now + kPingInterval;
}

// --- World view ---------------------------------------------------------------------------------

void WorldViewNotify(const Unit& unit) {
    GameUI* const root = Root();
    if (root != nullptr && root->view().worldView() != nullptr)
        root->view().worldView()->RefreshHoverIfUnit(unit.Handle());
}

namespace {
// Runs the callback before returning, which is why the callers' lambdas may capture their widget
// by reference. Without a root or a world view the callback is not run.
template <typename Refresh>
void ToWorldView(Refresh refresh) {
    const GameUI* const root = Root();
    if (root != nullptr && root->view().worldView() != nullptr) refresh(*root->view().worldView());
}
}  // namespace

void UpdateUnitInWorldFrame(Unit& unit) {
    ToWorldView([&unit](WorldFrame& view) { view.RefreshUnit(unit); });
}

void UpdateDestructableInWorldView(Destructable& destructable) {
    ToWorldView([&destructable](WorldFrame& view) { view.RefreshDestructable(destructable); });
}

void UpdateItemInWorldView(Item& item) {
    ToWorldView([&item](WorldFrame& view) { view.RefreshItem(item); });
}

void UpdateGhostInWorldView(WidgetGhost& ghost) {
    ToWorldView([&ghost](WorldFrame& view) { view.RefreshGhost(ghost); });
}

// --- Messages -----------------------------------------------------------------------------------

bool FloatingTextShown() {
    const GameUI* const root = Root();
    return root != nullptr && root->inputEnabled();
}

// Refuses with 0 only when a root exists and its input is off; without a root the text is still
// added and 1 returned, unlike FloatingTextShown, which answers false then.
std::int32_t ShowFloatingText(const float values[8]) {
    const GameUI* const root = Root();
    if (root != nullptr && !root->inputEnabled()) return 0;
    WorldAddFloatingText(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                         values[7]);
    return 1;
}

void FilterWords(char* const text) {
    if (text == nullptr) return;
    std::vector<std::string> words;
    // Reads entries 0, 1, 2 and so on until one yields no text. The first missing index ends the
    // list, so entries after a gap are not seen.
    for (int index = 0;; ++index) {
        char word[128] = {};
        if (GetGameConstText(game_ui_names::kWordFilterSection, game_ui_names::kWordFilterKey, word,
                             sizeof word, index) == 0) {
            break;
        }
        words.emplace_back(word);
    }
    FilterTextWords(text, words);
}

// --- Options ------------------------------------------------------------------------------------

namespace {
// The options reach the root; false without one.
template <typename Apply>
bool ApplyToRoot(Apply apply) {
    // The result tells the caller whether a root took the option; on false nothing was stored
    // here, so the value has to be applied again once a root exists.
    GameUI* const root = Root();
    if (root == nullptr) return false;
    apply(*root);
    return true;
}
}  // namespace

bool ApplyMouseScrollOption(const float fraction) {
    return ApplyToRoot([fraction](GameUI& root) { root.view().camera().SetMouseScrollFactor(fraction); });
}

bool ApplyEdgeScrollOption(const std::int32_t off) {
    // The option counts as "off": non-zero disables edge scrolling and 0 enables it.
    return ApplyToRoot([off](GameUI& root) { root.view().camera().SetEdgeScrollOff(off != 0); });
}

bool ApplyKeyScrollOption(const float fraction) {
    return ApplyToRoot([fraction](GameUI& root) { root.view().camera().SetKeyScrollFactor(fraction); });
}

bool ApplyTooltipOption(const std::int32_t value) {
    return ApplyToRoot([value](GameUI& root) { root.SetOption34(value); });
}

// --- What the units code tells the interface ----------------------------------------------------

namespace {

// The lists show the machine's own player's units. A unit that leaves goes by its handle alone:
// by the drain it may already belong to another player, be dead or gone.
void UpdateUnitList(const ObjectHandle handle, Unit* const unit, const bool remove) {
    GameUI* const root = Root();
    if (root == nullptr || root->panels().unitList() == nullptr) return;
    if (remove) {
        // Removal comes before the owner and null checks, since those would drop the very units
        // that have to leave the list.
        root->panels().unitList()->RemoveUnit(handle);
        return;
    }
    const Game* const game = GetGame();
    if (unit == nullptr || game == nullptr ||
        unit->OwnerPlayerIndex() != static_cast<std::int32_t>(game->LocalPlayerIndex()))
        return;
    root->panels().unitList()->UpdateUnit(*unit, false);
}

void UpdateTrackedUnit(const ObjectHandle handle, Unit* const unit, const bool remove) {
    GameUI* const root = Root();
    if (root == nullptr) return;
    if (remove) {
        // Works by handle, so tracking ends even when the unit can no longer be resolved.
        root->view().camera().UntrackUnit(handle);
    } else if (unit != nullptr) {
        root->view().camera().SetUnitTracked(*unit, false);
    }
}

}  // namespace

// Two passes over the part: the list and camera parts come first because they must also handle a
// unit that is gone, with a non-zero mode meaning removal. The remaining parts need the unit
// itself and are skipped when it does not resolve.
void ShowUnitInterfaceRefresh(const UnitInterfaceRefreshDue& due) {
    Unit* const unit = ResolvedUnit(due.unit);
    switch (due.part) {
        case UnitShownPart::kListPanel:
            UpdateUnitList(due.unit, unit, due.mode != 0);
            return;
        case UnitShownPart::kCameraTracking:
            UpdateTrackedUnit(due.unit, unit, due.mode != 0);
            return;
        default:
            break;
    }
    if (unit == nullptr) return;
    switch (due.part) {
        case UnitShownPart::kAbilityButtons:
        case UnitShownPart::kUnitPanels:
        case UnitShownPart::kSelectedUnitAbility:
            MarkUnitPanelsDirty(*unit);
            break;
        case UnitShownPart::kWorldView:
            UpdateUnitInWorldFrame(*unit);
            break;
        // A selected unit's card shows what changed on it (its attack's damage, its owner).
        case UnitShownPart::kActiveUnit:
            RefreshIfUnitSelected(*unit);
            break;
        case UnitShownPart::kHover:
            WorldViewNotify(*unit);
            break;
        // The interface has no view of its own of these.
        default:
            break;
    }
}

// Only the local player's selection is on display, so changes for other players are ignored. The
// request carries no mask bits.
void RefreshSelectionPanels(const std::int32_t player) {
    const Game* const game = GetGame();
    if (game != nullptr && player == static_cast<std::int32_t>(game->LocalPlayerIndex())) RequestUIRefresh(0);
}

}  // namespace tessera
