#pragma once
// The simulation's one-way notices to the view side: typed records appended while a step runs
// and drained after it by the view side (the model, the sound manager and the in-game interface
// show and play them). Nothing the simulation computes reads them, so every machine, a replay
// and a headless run step alike whether or not anyone drains them; they are neither saved nor
// hashed. Each game holds its own queue (Game::Events).

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "object/object_handle.h"

namespace tessera {

// A unit's model, shadow and second decal are shown again (shown) or hidden.
struct UnitDisplayChanged {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitDisplayChanged&, const UnitDisplayChanged&) = default;
};
// A unit's shadow, and its second decal, are shown again (shown) or hidden.
struct UnitShadowShown {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitShadowShown&, const UnitShadowShown&) = default;
};
struct UnitSecondDecalShown {
    ObjectHandle unit;
    bool shown = false;
    friend bool operator==(const UnitSecondDecalShown&, const UnitSecondDecalShown&) = default;
};
// A hit's impact sound at a widget the local player sees: the hit's sound word and attack type.
struct ImpactSoundDue {
    ObjectHandle widget;
    std::uint32_t soundWord = 0;
    std::int32_t attackType = 0;
    friend bool operator==(const ImpactSoundDue&, const ImpactSoundDue&) = default;
};
// A destructable fell where the local player sees it: its death sound at the point.
struct DestructableDeathSoundDue {
    ObjectHandle destructable;
    std::string sound;
    Vector3 point;
    friend bool operator==(const DestructableDeathSoundDue&, const DestructableDeathSoundDue&) = default;
};
// A destructable left play: the interface drops it from the local selection.
struct DestructableLeftPlay {
    ObjectHandle destructable;
    friend bool operator==(const DestructableLeftPlay&, const DestructableLeftPlay&) = default;
};
// A new destructable: the minimap shows it.
struct DestructableMade {
    ObjectHandle destructable;
    friend bool operator==(const DestructableMade&, const DestructableMade&) = default;
};
// The interface lets go of a unit (it leaves its panels and the hover).
struct UnitForgotten {
    ObjectHandle unit;
    friend bool operator==(const UnitForgotten&, const UnitForgotten&) = default;
};

// Before a unit's leave-play notice (0xD01A0) and its return-to-play notice (0xD01A7) go out,
// the local player object hears of the unit.
struct UnitLeftPlay {
    ObjectHandle unit;
    friend bool operator==(const UnitLeftPlay&, const UnitLeftPlay&) = default;
};
struct UnitReturnedToPlay {
    ObjectHandle unit;
    friend bool operator==(const UnitReturnedToPlay&, const UnitReturnedToPlay&) = default;
};

// A unit was made for its owner: the interface defines the command button of the order the new
// unit's panel offers (kUnitMadeButtonOrder) and, when the owner is the machine's own player,
// hears the new unit's type.
inline constexpr std::uint32_t kUnitMadeButtonOrder = 0xD000B;
struct UnitMade {
    ObjectHandle unit;
    TypeCode type = 0;
    std::int32_t owner = 0;
    friend bool operator==(const UnitMade&, const UnitMade&) = default;
};

// A hero came back with its show: the revive effect of the revive ability's art at the hero, its
// ping on its owner's minimap and its sound of kind kHeroRevivedSoundKind.
inline constexpr std::int32_t kHeroRevivedSoundKind = 4;
struct HeroRevivalShown {
    ObjectHandle hero;
    std::int32_t owner = 0;
    friend bool operator==(const HeroRevivalShown&, const HeroRevivalShown&) = default;
};

// A unit died: the sound manager plays its death sound where it stood and lets go of the sounds
// bound to it (its type names the death sound).
struct UnitSoundsReleased {
    ObjectHandle unit;
    TypeCode type = 0;
    Vector3 point;
    friend bool operator==(const UnitSoundsReleased&, const UnitSoundsReleased&) = default;
};

// A dead hero's dying ended: the interface refreshes its display (the hero bar and its panels).
struct HeroDisplayRefreshDue {
    ObjectHandle hero;
    friend bool operator==(const HeroDisplayRefreshDue&, const HeroDisplayRefreshDue&) = default;
};
// The interface refreshes what the bits name (a dead hero's body left the world, a unit it held
// left the selections).
struct InterfaceRefreshDue {
    std::uint32_t bits = 0;
    friend bool operator==(const InterfaceRefreshDue&, const InterfaceRefreshDue&) = default;
};
// A kill paid the gainer a bounty: where floating texts are shown, the bounty effect plays at the
// point and, for the machine's own player, "+N" floats there.
struct BountyShown {
    Vector3 point;
    std::int32_t bounty = 0;
    std::int32_t gainer = 0;
    friend bool operator==(const BountyShown&, const BountyShown&) = default;
};

// An attack missed: where floating texts are shown, the miss text rises over the attacker.
struct MissTextShown {
    ObjectHandle unit;
    friend bool operator==(const MissTextShown&, const MissTextShown&) = default;
};

// An attack struck a multiplied blow: where floating texts are shown and the attacker is seen,
// the multiplied amount rises over it.
struct CriticalHitTextShown {
    ObjectHandle unit;
    std::int32_t amount = 0;
    friend bool operator==(const CriticalHitTextShown&, const CriticalHitTextShown&) = default;
};

// A beam burned a unit's mana: where floating texts are shown and the unit is seen, the amount
// rises over it.
struct ManaBurnTextShown {
    ObjectHandle unit;
    std::int32_t amount = 0;
    friend bool operator==(const ManaBurnTextShown&, const ManaBurnTextShown&) = default;
};

// An item changed hands: the pick-up sound (for the local player's own unit) or the drop sound
// where the item now lies.
enum class ItemSound : std::uint8_t { kPickUp, kDrop };
struct ItemSoundDue {
    ItemSound sound = ItemSound::kPickUp;
    Vector3 point;
    friend bool operator==(const ItemSoundDue&, const ItemSoundDue&) = default;
};

// A structure's construction finished: its owner's minimap pings it and the notice of its race
// is heard.
struct ConstructionNoticeDue {
    ObjectHandle structure;
    const char* notice = nullptr;
    friend bool operator==(const ConstructionNoticeDue&, const ConstructionNoticeDue&) = default;
};

// A map script's text for the players of the mask (bit p: player p), shown for the duration.
struct ScriptTextShown {
    std::uint16_t players = 0;
    std::string text;
    Real duration = 0;
    friend bool operator==(const ScriptTextShown&, const ScriptTextShown&) = default;
};
// A map script's sound plays its file at its volume (0 to 127) and pitch, a positional one at
// the point.
struct ScriptSoundDue {
    std::string path;
    bool positional = false;
    Vector3 point;
    std::int32_t volume = 127;
    Real pitch = 1;
    friend bool operator==(const ScriptSoundDue&, const ScriptSoundDue&) = default;
};
// The game cameras of the players of the mask pan to the point.
struct CameraPanDue {
    std::uint16_t players = 0;
    Real x = 0;
    Real y = 0;
    friend bool operator==(const CameraPanDue&, const CameraPanDue&) = default;
};

// A worker took the last gold of a mine (171) or brought it to the low-gold warning (172): its
// owner's machine shows the message of the worker's race and pings the mine.
struct MineGoldMessageDue {
    ObjectHandle mine;
    std::int32_t player = 0;
    std::int32_t message = 0;
    std::int32_t race = 0;
    friend bool operator==(const MineGoldMessageDue&, const MineGoldMessageDue&) = default;
};

// A worker could not put its structure up (the answer of the placement, 61 when the spot stayed
// taken through every try): its owner's machine shows the answer for the worker's race and pings
// the worker.
struct PlacementRefusedDue {
    ObjectHandle worker;
    std::int32_t player = 0;
    std::int32_t answer = 0;
    std::int32_t race = 0;
    friend bool operator==(const PlacementRefusedDue&, const PlacementRefusedDue&) = default;
};

// A worker's load was credited to its player: the player's machine floats the amount over the
// worker.
struct ResourceTextDue {
    ObjectHandle worker;
    std::int32_t player = 0;
    std::int32_t amount = 0;
    bool lumber = false;
    friend bool operator==(const ResourceTextDue&, const ResourceTextDue&) = default;
};

// --- What the units code tells the in-game interface (which shows only what the machine's own
// player sees; nothing here feeds back into the simulation) ---

// What of a unit the interface shows again.
enum class UnitShownPart : std::uint8_t {
    kAbilityButtons,  // its command buttons, after a change of its abilities
    kUnitState,       // its interface state, after SetUnitFlag2 cleared the flag
    // The unit list panel and the camera's followed units: mode 0 when the unit was made or took
    // its new type or owner, 1 before its type or owner changes.
    kListPanel,
    kCameraTracking,
    kHeroBar,  // the hero bar gains (0) or loses (1) a hero of the machine's player
    // The world view places and shows the unit again (it moved, was made, or changed owner).
    kWorldView,
    kActiveUnit,            // the active-unit panel, when it shows the unit
    kUnitPanels,            // the unit's panels
    kAppearance,            // its look (model, tint) follows its state again
    kSelectionState,        // a unit in the machine's player's selection shows its selection again
    kOwnerDisplay,          // the owner shown for the unit (with the mode of the change)
    kSelectedUnitAbility,   // the selected unit's ability buttons (with the mode of the change)
    kHover,                 // a hovered unit is dropped and taken again
    kLeavesSelections,      // the unit leaves the selections
    kCurrentUnitForgotten,  // the interface forgets it when it is its current unit
};
struct UnitInterfaceRefreshDue {
    ObjectHandle unit;
    UnitShownPart part = UnitShownPart::kUnitState;
    std::int32_t mode = 0;
    friend bool operator==(const UnitInterfaceRefreshDue&, const UnitInterfaceRefreshDue&) = default;
};
// The players whose view shows the unit's model changed (mask of players 0 to 15).
struct UnitPlayerMaskChanged {
    ObjectHandle unit;
    std::uint32_t players = 0;
    std::int32_t mode = 0;
    friend bool operator==(const UnitPlayerMaskChanged&, const UnitPlayerMaskChanged&) = default;
};
// A selection command of the player: its selection panels show the selection again.
struct SelectionRefreshDue {
    std::int32_t player = 0;
    friend bool operator==(const SelectionRefreshDue&, const SelectionRefreshDue&) = default;
};
// The local player selected a unit: the panel of the first unit of its selection is shown again.
struct FirstSelectedPanelRefreshDue {
    friend bool operator==(const FirstSelectedPanelRefreshDue&,
                           const FirstSelectedPanelRefreshDue&) = default;
};
// The local player, out of play, selected a unit of the owner.
struct OutOfPlayViewerSelected {
    std::int32_t owner = 0;
    friend bool operator==(const OutOfPlayViewerSelected&, const OutOfPlayViewerSelected&) = default;
};
// The command card learns an order's button (icon, position, the kinds of targets it takes), its
// texts and its hot key.
struct CommandButtonDefined {
    std::uint32_t orderId = 0;
    std::string icon;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t targetKinds = 0;
    std::int32_t flag = 0;
    friend bool operator==(const CommandButtonDefined&, const CommandButtonDefined&) = default;
};
struct CommandTooltipDefined {
    std::uint32_t orderId = 0;
    std::string tooltip;
    std::string extended;
    friend bool operator==(const CommandTooltipDefined&, const CommandTooltipDefined&) = default;
};
struct CommandHotkeyDefined {
    std::uint32_t orderId = 0;
    std::int32_t hotkey = 0;
    friend bool operator==(const CommandHotkeyDefined&, const CommandHotkeyDefined&) = default;
};
// The widget under the pointer is made (on) or no longer (off) the interface's hovered one.
struct WidgetHoverChanged {
    ObjectHandle widget;
    bool on = false;
    friend bool operator==(const WidgetHoverChanged&, const WidgetHoverChanged&) = default;
};

// A worked mine's work is heard at the mine: its first worker took a place (the ability's loop
// sound), its last worker left, or the mine went (its effect sound).
enum class MineSound : std::uint8_t { kWorkStarts, kWorkStops, kMineGone };
struct MineSoundDue {
    MineSound sound = MineSound::kWorkStarts;
    ObjectHandle mine;
    TypeCode ability = 0;
    Vector3 point;
    friend bool operator==(const MineSoundDue&, const MineSoundDue&) = default;
};

// An enemy's hit on a unit: its owner's machine flashes the hero's button and, unless the camera
// looks near or a warning was heard lately, pings the unit's place on the ground at the hit (the
// unit may have moved or left by the time the queue is drained).
struct UnitAttackedAlertDue {
    ObjectHandle unit;
    std::int32_t owner = 0;
    bool inPlay = false;
    Vector3 point;
    friend bool operator==(const UnitAttackedAlertDue&, const UnitAttackedAlertDue&) = default;
};

// A structure's job (training, research, revival) is held up: its owner's machine shows the
// message of the structure's race, with no place pinged.
struct JobMessageDue {
    std::int32_t player = 0;
    std::int32_t message = 0;
    std::int32_t race = 0;
    friend bool operator==(const JobMessageDue&, const JobMessageDue&) = default;
};

using SimulationEvent =
    std::variant<UnitDisplayChanged, UnitShadowShown, UnitSecondDecalShown, ImpactSoundDue, UnitForgotten,
                 UnitMade, DestructableDeathSoundDue, DestructableLeftPlay, DestructableMade, UnitLeftPlay,
                 UnitReturnedToPlay, HeroRevivalShown, UnitSoundsReleased, HeroDisplayRefreshDue,
                 InterfaceRefreshDue, BountyShown, MissTextShown, CriticalHitTextShown, ItemSoundDue,
                 ConstructionNoticeDue, ScriptTextShown, ScriptSoundDue, CameraPanDue, MineGoldMessageDue,
                 ResourceTextDue, PlacementRefusedDue,
                 // What the units code tells the in-game interface.
                 UnitInterfaceRefreshDue, UnitPlayerMaskChanged, SelectionRefreshDue,
                 FirstSelectedPanelRefreshDue, OutOfPlayViewerSelected, CommandButtonDefined,
                 CommandTooltipDefined, CommandHotkeyDefined, WidgetHoverChanged,
                 // What the beams tell the view.
                 ManaBurnTextShown,
                 // What the worked mines tell the sound.
                 MineSoundDue,
                 // What the structures' jobs tell their owners.
                 JobMessageDue,
                 // What the hits tell the interface.
                 UnitAttackedAlertDue>;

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
