#include "sim/units/lifecycle/unit_owner_change.h"

#include "game/computer_players.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_unit_display.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {

namespace {

constexpr OrderId kStopOrder = 0xD0004;
constexpr std::uint32_t kAgentFlagDead = 0x1;
constexpr std::int32_t kLastOwner = 15;
constexpr std::int32_t kNeutralOwner = 15;
constexpr std::int32_t kPassiveOwner = 12;
// Unit flags the change sets from the new owner.
constexpr std::uint32_t kFlagNeutralRace = 0x80000;
constexpr std::uint32_t kFlagNeutralStructure = 0x40000;
constexpr std::uint32_t kInterfaceNeutralStructure = 0x100;
constexpr std::int32_t kNeutralRace = 10;
// A unit whose look the interface keeps apart (its appearance is refreshed after the change).
constexpr std::uint32_t kFlagOwnLook = 0x40000000;
// The interface bits of a unit shown in the unit list and of one the camera may follow, and the
// unit flags that keep a unit out of the lists.
constexpr std::uint32_t kListedInterfaceBit = 0x10;
constexpr std::uint32_t kCameraInterfaceBit = 0x40;
constexpr std::uint32_t kUnlistedUnitFlags = 0xC0000100;
constexpr std::uint32_t kAllPlayers = 0xFFFF;
// The buff of a transformed unit, which keeps the type the unit counts as.
constexpr TypeCode kTransformBuff = CodeFromString("Bply");

// The count-flag pairs: what the unit adds to its owner and what is taken back from the one that
// loses it.
constexpr std::uint32_t kGivesFinished = 0x1;
constexpr std::uint32_t kGivesUnfinished = 0x2;
constexpr std::uint32_t kTakesFinished = 0x8;
constexpr std::uint32_t kTakesUnfinished = 0x10;
constexpr std::uint32_t kGivesSupplyUsed = 0x100;
constexpr std::uint32_t kTakesSupplyUsed = 0x200;
constexpr std::uint32_t kGivesSupplyProvided = 0x400;
constexpr std::uint32_t kTakesSupplyProvided = 0x800;

void SetUnitFlag(Unit& unit, const std::uint32_t flag, const bool on) {
    unit.unitFlags = on ? unit.unitFlags | flag : unit.unitFlags & ~flag;
}

// The type whose supply and upgrades the unit carries: the kept type of a transformed unit.
TypeCode SupplyType(const Unit& unit) {
    UnitOwnedAgent* const buff = FindAbility(unit, kTransformBuff, false, false, true, true);
    AbilityOperations* const ops = buff != nullptr ? buff->AsAbility() : nullptr;
    const TypeCode kept = ops != nullptr ? ops->KeptUnitType() : 0;
    return kept != 0 ? kept : unit.typeRecord;
}

// The unit's sight of the time of day.
Real SightOfTheDay(const Unit& unit) {
    const Game* const game = GetGame();
    const bool day = game != nullptr && game->DayState() != 0;
    return day ? GetUnitTypeSightRadius(unit.typeRecord) : GetUnitTypeSightRadiusAlt(unit.typeRecord);
}

// The interface of the machine whose player loses (mode 1) or gains (mode 0) the unit: its hero
// bar, the unit list (a unit leaving is taken out whatever its flags) and the camera.
void UpdateLocalPanels(Unit& unit, const std::int32_t mode) {
    if (IsUnitHero(unit)) NotifyUnitInterface(unit, UnitShownPart::kHeroBar, mode);
    const bool listed = (unit.interfaceBits & kListedInterfaceBit) != 0 &&
                        (mode == 1 || (unit.unitFlags & kUnlistedUnitFlags) == 0);
    if (listed) NotifyUnitInterface(unit, UnitShownPart::kListPanel, mode);
    if ((unit.interfaceBits & kCameraInterfaceBit) != 0)
        NotifyUnitInterface(unit, UnitShownPart::kCameraTracking, mode);
}

}  // namespace

void ChangeUnitOwner(Unit& unit, const std::int32_t newOwner, const bool recolour) {
    const std::int32_t oldOwner = unit.ownerIndex;
    if (newOwner == oldOwner || newOwner < 0 || newOwner > kLastOwner) return;
    Game* const game = GetGame();
    Player* const oldPlayer = game != nullptr ? game->GetPlayer(oldOwner) : nullptr;
    Player* const newPlayer = game != nullptr ? game->GetPlayer(newOwner) : nullptr;
    // Only the view of this machine's player reads it; the simulation's steps never do.
    const std::int32_t localPlayer = game != nullptr ? game->LocalPlayerIndex() : -1;

    // The path grid keeps the units of user players apart.
    unit.position.SetOccupantFlag23(newPlayer != nullptr && newPlayer->GetController() == Controller::kUser);

    // The unit drops what it was doing for its old owner.
    if ((unit.Flags() & kAgentFlagDead) == 0 && unit.RefusesOrders() == 0) {
        QueueUnitOrder(unit, CreateOrder(kStopOrder, oldOwner), true, true);
    } else {
        DropQueuedOrders(unit);
    }

    // The type counts go by the unit's own type, the supply and upgrade levels by the type it
    // counts as.
    const TypeCode code = unit.typeRecord;
    const std::uint32_t flags = unit.countFlags;
    if (oldPlayer != nullptr) {
        if ((flags & kTakesFinished) != 0) {
            oldPlayer->RemoveTypeCount1(code);
        } else if ((flags & kTakesUnfinished) != 0) {
            oldPlayer->RemoveTypeCount2(code);
        }
    }
    if (newPlayer != nullptr) {
        if ((flags & kGivesFinished) != 0) {
            newPlayer->AddTypeCount1(code);
        } else if ((flags & kGivesUnfinished) != 0) {
            newPlayer->AddTypeCount2(code);
        }
    }
    const TypeCode supplyType = SupplyType(unit);
    if ((flags & kTakesSupplyProvided) != 0)
        AddTypeSupply(oldOwner, kStatSupplyProvided, -GetUnitTypeStat4Value(supplyType));
    if ((flags & kTakesSupplyUsed) != 0)
        AddTypeSupply(oldOwner, kStatSupplyUsed, -GetUnitTypeStat5Value(supplyType));
    if ((flags & kGivesSupplyUsed) != 0)
        AddTypeSupply(newOwner, kStatSupplyUsed, GetUnitTypeStat5Value(supplyType));
    if ((flags & kGivesSupplyProvided) != 0)
        AddTypeSupply(newOwner, kStatSupplyProvided, GetUnitTypeStat4Value(supplyType));

    RemoveUpgradesFromUnit(unit);
    if (oldOwner == localPlayer) UpdateLocalPanels(unit, 1);
    const Real sightBefore = SightOfTheDay(unit);
    TransferUpgradeLevels(oldOwner, newOwner, supplyType);
    unit.ownerIndex = newOwner;
    unit.position.OccupantOpWithArg(newOwner);
    ApplyUpgradesToUnit(unit);
    GetUnitServices().StartUnitValueRamp(unit, SightOfTheDay(unit) - sightBefore);

    if (newOwner == localPlayer) {
        UpdateLocalPanels(unit, 0);
    } else {
        NotifyUnitInterface(unit, UnitShownPart::kWorldView);
        NotifyUnitInterface(unit, UnitShownPart::kActiveUnit);
        NotifyUnitInterface(unit, UnitShownPart::kUnitPanels);
    }

    SetUnitFlag(unit, kFlagNeutralRace, GetUnitTypeRace(code) == kNeutralRace && newOwner == kNeutralOwner);
    if ((unit.unitFlags & Unit::kFlagFaded) != 0) UpdateUnitFadeAlpha(unit);
    if ((unit.unitFlags & kFlagOwnLook) != 0) NotifyUnitInterface(unit, UnitShownPart::kAppearance);
    if (IsUnitStructure(unit) && (newOwner == kNeutralOwner || newOwner == kPassiveOwner) &&
        (unit.interfaceBits & kInterfaceNeutralStructure) != 0) {
        SetUnitFlag(unit, kFlagNeutralStructure, newOwner == kNeutralOwner);
    }
    if (recolour) unit.SetPlayerColour(static_cast<std::uint32_t>(newOwner), false);
    if (newOwner != localPlayer) AppendGameEvent(UnitPlayerMaskChanged{unit.Handle(), kAllPlayers, 0});
    const Player* const viewer = game != nullptr ? game->GetPlayer(localPlayer) : nullptr;
    if (viewer != nullptr && viewer->GetSelection().Contains(unit.Handle()))
        NotifyUnitInterface(unit, UnitShownPart::kSelectionState);

    OwnerChangeEvent event(&unit, oldOwner, newOwner);
    unit.NotifyListeners(kOwnerChangeEvent, event);
    FireUnitAlert(unit);
    SetAbilitiesActive(unit, false);

    // The new owner's computer player, when it has one, takes the unit up again.
    unit.unitFlags &= ~Unit::kFlagComputerControlled;
    if (newPlayer != nullptr) GetComputerPlayers().AdoptUnit(*newPlayer, unit);

    NotifyUnitInterface(unit, UnitShownPart::kOwnerDisplay, 0);
    NotifyUnitInterface(unit, UnitShownPart::kSelectedUnitAbility, 1);
    NotifyUnitInterface(unit, UnitShownPart::kWorldView);
    NotifyUnitInterface(unit, UnitShownPart::kHover);
}

void ListenForOwnerChange(Unit& unit, Agent& listener, const bool add) {
    if (add) {
        unit.AddListener(kOwnerChangeEvent, 0, &listener);
    } else {
        unit.RemoveListener(kOwnerChangeEvent, &listener);
    }
}

}  // namespace tessera
