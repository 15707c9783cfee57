/*
 * Lets a pilot enter a vehicle, either by its own Atpi cast or when the vehicle calls it with
 * Atlp. The call changes nothing itself: it queues the pilot's entry order with the vehicle as
 * target, so the type change and the pilot's removal happen only in the entry's SpellEffect. Both
 * target checks end in CheckPilotForVehicle, and the entry's also compares the vehicle's type with
 * the one loaded from the data row.
 */
#include "sim/abilities/classes/markers/ability_atpi_pilots.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

// The change of type a pilot's entry makes.
constexpr std::uint32_t kEntryTypeChange = 0x502;

// A missing text becomes code 0, so CodeFromString never receives null.
TypeCode CodeOfText(const char* text) {
    return text != nullptr ? CodeFromString(text) : 0;
}

}  // namespace

// The first refusal wins: another player's vehicle answers 97 even if the pilot's entry is also
// disabled.
std::int32_t CheckPilotForVehicle(const Unit& vehicle, const Unit& pilot) {
    if (vehicle.OwnerPlayerIndex() != pilot.OwnerPlayerIndex()) return kStatusOtherPlayersVehicle;
    // Joining the flags lets one test refuse when either unit carries the bit.
    if (((vehicle.unitFlags | pilot.unitFlags) & kUnitFlagNoHero) != 0) return kStatusCountsAsNone;
    const auto* const entry = dynamic_cast<const AbilityAtpi*>(FindAbility(pilot, AbilityAtpi::kTypeCode));
    if (entry == nullptr) return kStatusNoVehicle;
    return entry->disableCount > 0 ? kStatusPilotDisabled : 0;
}

void AbilityAtpi::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    vehicleType = CodeOfText(row.GetString(ability_columns::kDataA[0]));
    newType = CodeOfText(row.GetString(ability_columns::kDataB[0]));
}

std::int32_t AbilityAtpi::CheckUnitTarget(Agent& target) {
    const auto* const vehicle = dynamic_cast<const Unit*>(&target);
    const Unit* const pilot = OwnerUnitOfAbility();
    // The null tests must come first, as the later conditions read through vehicle.
    if (vehicle == nullptr || pilot == nullptr || vehicle->typeRecord != vehicleType ||
        FindAbility(*vehicle, AbilityAttu::kTypeCode) == nullptr)
        return kStatusNoVehicle;
    return CheckPilotForVehicle(*vehicle, *pilot);
}

void AbilityAtpi::SpellEffect() {
    auto* const vehicle = dynamic_cast<Unit*>(CastTarget());
    Unit* const pilot = OwnerUnitOfAbility();
    // The target is checked again because its owner, type or mark may have changed since the order
    // was given; on a refusal both units stay as they are.
    if (vehicle == nullptr || pilot == nullptr || CheckUnitTarget(*vehicle) != 0) return;
    ChangeUnitType(*vehicle, newType, kEntryTypeChange, true, true);
    // The new type may bring its own marks: only the old ones of a vehicle go.
    for (const TypeCode mark : {AbilityAtlp::kTypeCode, AbilityAttu::kTypeCode}) {
        if (UnitOwnedAgent* const ability = FindAbility(*vehicle, mark)) RemoveAbility(*vehicle, ability);
    }
    // The pilot is inside for good: out of the game without a corpse.
    PushOutOfPlayTasks(*pilot, true, false);
}

std::int32_t AbilityAtlp::CheckUnitTarget(Agent& target) {
    const auto* const pilot = dynamic_cast<const Unit*>(&target);
    const Unit* const vehicle = OwnerUnitOfAbility();
    if (pilot == nullptr || vehicle == nullptr) return kStatusNoVehicle;
    return CheckPilotForVehicle(*vehicle, *pilot);
}

void AbilityAtlp::SpellEffect() {
    auto* const pilot = dynamic_cast<Unit*>(CastTarget());
    Unit* const vehicle = OwnerUnitOfAbility();
    if (pilot == nullptr || vehicle == nullptr) return;
    // The entry supplies the order id, so a pilot without one cannot be sent.
    auto* const entry = dynamic_cast<AbilityAtpi*>(FindAbility(*pilot, AbilityAtpi::kTypeCode));
    if (entry == nullptr) return;
    OrderTargetArgs args;
    args.target = vehicle;
    if (Order* const order = CreateTargetOrder(entry->GetCastOrderId(), vehicle->OwnerPlayerIndex(), args))
        QueueUnitOrder(*pilot, order, true, true);
}

TESSERA_BIND_CLASS(AbilityAttu, "Attu")
TESSERA_BIND_CLASS(AbilityAtdp, "Atdp")
TESSERA_BIND_CLASS(AbilityAtpi, "Atpi")
TESSERA_BIND_CLASS(AbilityAtlp, "Atlp")

}  // namespace tessera
