/*
 * Turns an existing unit into another type in place by moving each type-dependent value from the
 * old type's data to the new one's. The new type's record is filled before anything is touched,
 * then counts and supply are moved, and the old type's tags and upgrade effects are taken off
 * while the unit still carries its old code. The widget step swaps the code itself and sends the
 * change event; flags, abilities, upgrades and visuals for the new type follow. Values that can
 * carry bonuses, such as armor, maximum life and sight, are shifted by the difference between the
 * types and not overwritten.
 */
#include "sim/units/lifecycle/unit_type_change.h"

#include "game/game.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_pool.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "sim/units/visuals/unit_scale.h"
#include "sim/units/visuals/unit_visuals.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The interface record's level lists that a change may add an ability for.
constexpr int kTrainsList = 1;
constexpr int kResearchesList = 3;
constexpr int kUpgradesToList = 4;
constexpr std::int32_t kUndeadRace = 4;

Player* OwnerOf(const Unit& unit) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
}

// Null both for an empty slot and for a handle whose agent is gone, so callers treat a stale slot
// like an empty one and make a new ability.
Agent* SlotAbility(const AgentHandleField& slot) {
    return slot.IsEmpty() ? nullptr : ResolveHandle(slot.Handle());
}

void SetSlot(AgentHandleField& slot, const Agent* ability) {
    const ObjectHandle handle = ability != nullptr ? ability->Handle() : kNoHandle;
    slot.index = handle.index;
    slot.serial = handle.serial;
}

// Through the ability list, which tells the other abilities; one the list does not hold goes all
// the same.
void RemoveUnitAbility(Unit& unit, Agent* ability) {
    if (ability == nullptr) return;
    // The handle is read while the pointer is still good. After RemoveAbility the agent is looked
    // up afresh through the handle, since the pointer may no longer be usable.
    const ObjectHandle handle = ability->Handle();
    if (auto* const owned = dynamic_cast<UnitOwnedAgent*>(ability)) RemoveAbility(unit, owned);
    RemoveAgent(ResolveHandle(handle));
}

// Empties the slot even when it held nothing that could be resolved, so no stale handle is left
// behind.
void RemoveSlotAbility(Unit& unit, AgentHandleField& slot) {
    RemoveUnitAbility(unit, SlotAbility(slot));
    SetSlot(slot, nullptr);
}

// The unit's countFlags record which of the owner's counts it stands in, so only a count that was
// really booked is taken back. The new type is then booked by the caller's flags, not by what the
// old type had: a unit that was counted drops out of the counts when neither flag is given.
void MoveTypeCounts(Unit& unit, Player& owner, const TypeCode oldCode, const TypeCode newCode,
                    const std::uint32_t flags) {
    if ((unit.countFlags & 0x8) != 0) {
        owner.RemoveTypeCount1(oldCode);
        unit.countFlags &= ~kCountFinished;
    } else if ((unit.countFlags & 0x10) != 0) {
        owner.RemoveTypeCount2(oldCode);
        unit.countFlags &= ~kCountUnfinished;
    }
    // Finished wins when both flags are passed; a unit is booked in one of the two counts at most.
    if ((flags & kCreateCountFinished) != 0) {
        owner.AddTypeCount1(newCode);
        unit.countFlags |= kCountFinished;
    } else if ((flags & kCreateCountUnfinished) != 0) {
        owner.AddTypeCount2(newCode);
        unit.countFlags |= kCountUnfinished;
    }
}

// Takes out the amounts that countFlags say were booked for the old type and adds the new type's
// amounts the flags ask for. With 1 supply used before and 5 for the new type, the owner's
// statistic goes 1, 6, 5. Without the use flag it ends at 0 and the mark is cleared.
void MoveSupply(Unit& unit, const TypeCode oldCode, const TypeCode newCode, const std::uint32_t flags) {
    std::uint32_t clear = 0;
    std::uint32_t set = 0;
    const std::int32_t owner = unit.ownerIndex;
    if ((unit.countFlags & 0x800) != 0) {
        AddTypeSupply(owner, kStatSupplyProvided, -GetUnitTypeStat4Value(oldCode));
        clear |= kCountSupplyProvided;
    }
    if ((flags & kCreateUseSupply) != 0) {
        AddTypeSupply(owner, kStatSupplyUsed, GetUnitTypeStat5Value(newCode));
        set |= kCountSupplyUsed;
    }
    if ((unit.countFlags & 0x200) != 0) {
        AddTypeSupply(owner, kStatSupplyUsed, -GetUnitTypeStat5Value(oldCode));
        clear |= kCountSupplyUsed;
    }
    if ((flags & kCreateProvideSupply) != 0) {
        AddTypeSupply(owner, kStatSupplyProvided, GetUnitTypeStat4Value(newCode));
        set |= kCountSupplyProvided;
    }
    // Clearing comes before setting, so a mark that is both taken back and booked anew stays set.
    // The tests above read the old marks, which is why they are written only here.
    unit.countFlags = (unit.countFlags & ~clear) | set;
}

// The type's sight by the time of day: the day sight while the game's day state is set.
Real TypeSight(const TypeCode code) {
    Game* const game = GetGame();
    // Without a game the night sight is used.
    const bool day = game != nullptr && game->DayState() != 0;
    return day ? GetUnitTypeSightRadius(code) : GetUnitTypeSightRadiusAlt(code);
}

// Each bound re-clamps the value before the next is set.
void ChangeFlyHeight(Unit& unit, const UnitInitData& record) {
    // The new maximum is set against the old minimum first, and the new minimum follows. Writing
    // the value back after each step makes it pass through the current bounds, and the last line
    // puts the unit at the new type's height.
    Real low = unit.flyHeightMember.Minimum();
    Real high = record.flyHeight;
    unit.flyHeightMember.InitBounds(&low, &high);
    unit.flyHeightMember.SetValue(unit.flyHeightMember.Value());
    low = record.minFlyHeight;
    unit.flyHeightMember.InitBounds(&low, &high);
    unit.flyHeightMember.SetValue(unit.flyHeightMember.Value());
    unit.flyHeightMember.SetValue(record.flyHeight);
}

// The widget's part: the model and its settings, life maximum, widget values, footprint and type
// code; the game's structure tracking hears of a structure, and the unit is told last.
void ChangeWidgetType(Unit& unit, const TypeCode oldCode, const TypeCode newCode, const UnitInitData& record,
                      const bool structure, const bool lifeFlag, const std::int32_t lifeMode,
                      const bool modelFlag) {
    // The path is empty when the caller found that both types share a model; the current model
    // instance then stays and just takes the settings below.
    if (!record.modelPath.empty()) unit.SetModelByPath(record.modelPath.c_str(), record.playerIndex);
    unit.SetPlayerColour(static_cast<std::uint32_t>(record.playerIndex), false);
    if (ModelInstance* const model = unit.GetModel()) {
        if (modelFlag) model->SetTimeScale(record.modelFloat);
        if (record.optionalModelValue != kUnsetReal) model->SetScaledSetting(record.optionalModelValue);
        if (record.modelVariation != -1) model->SetColor(static_cast<std::uint32_t>(record.modelVariation));
    }
    // The unit still has the old type here, so what its bonuses add stays.
    if (lifeFlag) AdjustUnitMaxLife(unit, record.maxLife - GetUnitBaseMaxLife(unit), lifeMode);
    ApplyWidgetValues(unit, record);
    // The old type's cells go and the new type's are stamped at the point snapped anew; units
    // standing on them are ordered off.
    if (unit.footprintBlocker != nullptr) ClearWidgetFootprintCells(unit);
    // The code changes between clearing and stamping: the clearing needs the old type's footprint,
    // the stamping the new one's. Moving this line would leave cells of the old type blocked or
    // clear cells that were never stamped.
    unit.typeRecord = newCode;
    if (unit.footprintBlocker != nullptr) StampWidgetFootprintCells(unit);
    if (structure) TrackStructure(unit, 0);
    // The unit already carries the new code when it hears this, so the event is where listeners
    // get the old one. The air and structure flags and the default abilities are still those of
    // the old type at this point.
    UnitTypeChangeEvent event(oldCode, newCode);
    unit.DeliverEvent(event);
}

// Brings the abilities that depend on the type in line with the new record. The move and attack
// abilities live in slots and are altered in place when they exist, made when they are missing,
// and removed when the type has no speed or no weapons. The others are looked up by code first, so
// that none is added twice.
void ChangeDefaultAbilities(Unit& unit, const TypeCode newCode, const UnitInitData& record) {
    if (record.moveSpeed != 0.0f) {
        if (Agent* const move = SlotAbility(unit.moveAbility)) {
            GetUnitAbilitySetup().ChangeMoveSpeed(*move, record.moveSpeed);
        } else if (Agent* const made = MakeAbilityOfClass(Code("Amov"))) {
            // The ability is set up before the unit is told of it, and the slot is filled last. If
            // none could be made the slot stays as it is.
            GetUnitAbilitySetup().SetUpMove(*made, unit, record.moveSpeed);
            GetUnitServices().AddAbilityAndNotify(unit, *made);
            SetSlot(unit.moveAbility, made);
        }
    } else {
        RemoveSlotAbility(unit, unit.moveAbility);
    }
    if (!RecordHasWeapons(record)) {
        RemoveSlotAbility(unit, unit.attackAbility);
    } else if (Agent* const attack = SlotAbility(unit.attackAbility)) {
        GetUnitAbilitySetup().ChangeWeapons(*attack, MakeAttackWeaponBlocks(record));
    } else if (Agent* const made = MakeAbilityOfClass(Code("Aatk"))) {
        GetUnitAbilitySetup().SetUpAttack(*made, unit, MakeAttackWeaponBlocks(record));
        GetUnitServices().AddAbilityAndNotify(unit, *made);
        SetSlot(unit.attackAbility, made);
    }
    const TypeUIRecord* const ui = GetTypeUIRecord(newCode);
    struct Listed {
        const char* code;
        int list;
    };
    // These three are only ever added here: one the unit already has stays, even if the new type's
    // list is empty.
    for (const Listed listed :
         {Listed{"ATrn", kTrainsList}, Listed{"ARes", kResearchesList}, Listed{"Aupg", kUpgradesToList}}) {
        if (TypeHasLevelList(ui, listed.list) &&
            GetUnitServices().FindAbility(unit, Code(listed.code)) == nullptr)
            AddDefaultAbility(unit, Code(listed.code));
    }
    const bool building = TypeIsBuilding(newCode);
    if (GetUnitTypeRace(newCode) == kUndeadRace && !building &&
        GetUnitServices().FindAbility(unit, Code("Ault")) == nullptr)
        AddDataRowAbility(unit, Code("Ault"));
    Agent* const spawner = GetUnitServices().FindAbility(unit, Code("ACsp"));
    // Granting adds the ability to a building that lacks it. A type that does not grant it loses
    // it whether it is a building or not.
    if (GetUnitTypeGrantsACspAbility(newCode) != 0) {
        if (spawner == nullptr && building) AddDataRowAbility(unit, Code("ACsp"));
    } else {
        RemoveUnitAbility(unit, spawner);
    }
}

}  // namespace

UnitTypeChangeEvent::UnitTypeChangeEvent(const TypeCode from, const TypeCode to)
    : Event(kUnitTypeChangeEvent), oldCode(from), newCode(to) {}

void ChangeUnitType(Unit& unit, const TypeCode newCode, const std::uint32_t flags, const bool lifeFlag,
                    const bool manaFlag, const std::int32_t lifeMode, const bool modelFlag) {
    // Kept as a copy because the widget step overwrites typeRecord, while the sight and the event
    // still need the old code.
    const auto oldCode = static_cast<TypeCode>(unit.typeRecord);
    if (newCode == oldCode) return;
    UnitInitData record;
    InitUnitInitData(record);
    // Filled first: a code that is no unit type changes nothing.
    if (!FillUnitInitData(newCode, unit.ownerIndex, record)) return;
    // This notice and the one at the end, with 1 and then 0, enclose the whole change. The early
    // returns therefore stand before it, so that it is never sent without its partner.
    NotifyUnitListsAndCamera(unit, 1);
    if (const TypeUIRecord* const old = GetTypeUIRecord(oldCode);
        old != nullptr && old->modelPath == record.modelPath)
        record.modelPath.clear();

    if (Player* const owner = OwnerOf(unit)) MoveTypeCounts(unit, *owner, oldCode, newCode, flags);
    // Skipping this leaves both the statistics and the unit's supply marks alone, so the old
    // type's amount stays booked.
    if ((flags & kChangeKeepSupply) == 0) MoveSupply(unit, oldCode, newCode, flags);

    // The old type's tags and upgrade effects go while the unit still has that type.
    RemoveTypeAnimTags(unit);
    RemoveUpgradesFromUnit(unit);
    ChangeFlyHeight(unit, record);
    unit.movementType = GetUnitTypeMoveType(newCode);
    // The old type decides: a hero keeps its maximum life and mana whatever it becomes, while an
    // ordinary unit turned into a hero type can take the new ones.
    const bool hero = IsHeroTypeCode(oldCode);
    if (!hero && manaFlag) unit.mana.SetMaximum(record.maxMana);
    unit.baseValue = record.baseValue;
    unit.baseVector = record.baseVector;
    // The armor keeps what was added to the old type's.
    unit.armor.SetValue(unit.armor.Value() + (record.armor - GetUnitTypeArmor(oldCode)));
    unit.armorType = record.armorType;
    unit.interfaceBits = record.classificationBits;
    unit.animSpeedA = record.animSpeedA;
    unit.animSpeedB = record.animSpeedB;
    unit.manaRegenRate.SetValue(GetUnitTypeManaRegen(newCode));
    UpdateUnitPoolRegeneration(unit);
    unit.lifeRegenRate.SetValue(GetUnitTypeLifeRegen(newCode));
    ApplyLifeRegenKind(unit, GetUnitTypeLifeRegenKind(newCode));
    RefreshUnitLifeState(unit);
    unit.classBits = static_cast<std::uint32_t>(record.typeFlags);

    const Real sightBefore = TypeSight(oldCode);
    // The structure test runs here, before the structure flag is brought up to date below, so the
    // tracking hears of units that were structures already and not of one that is just becoming a
    // building.
    ChangeWidgetType(unit, oldCode, newCode, record, IsUnitStructure(unit, true), lifeFlag && !hero, lifeMode,
                     modelFlag);
    // The sight grows or shrinks to the new type's over a few seconds; bonuses stay as they were.
    const Real sightDelta = TypeSight(newCode) - sightBefore;
    if (sightDelta != kRealZero) GetUnitServices().StartUnitValueRamp(unit, sightDelta);
    ApplyTypeFlags(unit, record);
    const TypeUIRecord* const ui = GetTypeUIRecord(newCode);
    if (ui != nullptr && ui->elevationPoints > 1.0f) {
        unit.statusWord |= kStatusSampleGround;
    } else {
        unit.statusWord &= ~kStatusSampleGround;
    }
    // The flag is cleared as well as set, since the unit may come from a flying type. The occupant
    // reset below reads the result.
    if (unit.movementType == 2) {
        unit.unitFlags |= kUnitFlagAir;
    } else {
        unit.unitFlags &= ~kUnitFlagAir;
    }
    const bool building = TypeIsBuilding(newCode);
    if (building) {
        unit.unitFlags |= Unit::kFlagStructure;
    } else {
        unit.unitFlags &= ~Unit::kFlagStructure;
    }
    const bool air = (unit.unitFlags & kUnitFlagAir) != 0;
    // Needs the air and structure flags of the new type, so it must stay below both updates. The
    // argument is 1 only for a unit that neither flies nor is a structure.
    unit.position.OccupantOpReset(!air && !IsUnitStructure(unit, true) ? 1 : 0);
    ChangeDefaultAbilities(unit, newCode, record);
    // The counterpart of RemoveUpgradesFromUnit above. It runs once the new code, values and
    // abilities are in place, so that the upgrades act on those.
    ApplyUpgradesToUnit(unit);
    if (building) unit.flags &= ~kAgentFlagOnGroundCell;
    BindUnitModel(unit, record.moveSpeed);
    // The new type's scale, once its abilities are in place.
    RefreshUnitScale(unit);
    // A unit that refuses orders, as a dead one does, gets no type visuals.
    if ((unit.unitFlags & Unit::kFlagRefusesOrders) == 0) ApplyTypeVisuals(unit, true, true);
    NotifyUnitListsAndCamera(unit, 0);
}

}  // namespace tessera
