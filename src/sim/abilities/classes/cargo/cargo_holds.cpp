/*
 * Connects the move ability and the units code to the cargo holds through two adapters. One
 * receives a plain agent, casts it to the hold or waygate it should be and forwards the call; the
 * other passes carried-unit questions to the mark's functions. Neither adapter holds state, so one
 * shared instance of each serves every caller.
 */
#include "sim/abilities/classes/cargo/cargo_holds.h"

#include "sim/abilities/base/framework_ports.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/ability_acrg_riding_mark.h"
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The move ability's partners with the holds' and the waygates' answers; the others stay the
// defaults.
class CargoMovePartners final : public MovePartners {
  public:
    // An agent that is no hold answers kNobody instead of a load status.
    OrderCheckStatus CargoEntryTest(Agent& cargo, Unit& passenger) override {
        auto* const hold = dynamic_cast<AbilityAcar*>(&cargo);
        return hold != nullptr ? hold->CheckLoad(&passenger) : order_status::kNobody;
    }
    // Asks about the passenger's size alone, where 0 from RoomCheck means it fits; CheckLoad above
    // gives the status for the unit itself.
    bool CargoHasRoom(Agent& cargo, Unit& passenger) override {
        const auto* const hold = dynamic_cast<const AbilityAcar*>(&cargo);
        return hold != nullptr && hold->RoomCheck(GetUnitTransportSize(passenger)) == 0;
    }
    // Puts the passenger on the hold's boarding list; DropCargoReservation is the way back for a
    // walk that is given up.
    bool ReserveCargoPlace(Agent& cargo, Unit& passenger) override {
        auto* const hold = dynamic_cast<AbilityAcar*>(&cargo);
        return hold != nullptr && hold->AddBoarding(passenger);
    }
    void DropCargoReservation(Agent& cargo, Unit& passenger) override {
        if (auto* const hold = dynamic_cast<AbilityAcar*>(&cargo)) hold->CancelBoarding(passenger);
    }
    // LoadUnit's result is not passed on, so a caller that must know whether the unit got in has
    // to ask the hold.
    void TakeIntoCargo(Agent& cargo, Unit& passenger) override {
        if (auto* const hold = dynamic_cast<AbilityAcar*>(&cargo)) hold->LoadUnit(passenger);
    }
    // The destination is written only when the answer is true; for a disabled gate or another
    // agent it keeps the caller's value.
    bool WaygateDestination(Agent& waygate, Vector2& destination) override {
        const auto* const gate = dynamic_cast<const AbilityAwrp*>(&waygate);
        if (gate == nullptr || !gate->IsWarpEnabled()) return false;
        destination = gate->GetWarpDestination();
        return true;
    }
};

// The carried-unit mark ("Acrg") answers for the units code.
class CargoMarks final : public CarriedUnits {
  public:
    void AddMark(Unit& unit, const ObjectHandle carrier) override { AddCarriedMark(unit, carrier); }
    void RemoveMark(Unit& unit) override { RemoveCarriedMark(unit); }
    ObjectHandle CarrierOf(const Unit& unit) override { return CarrierOfMark(unit); }
    std::uint32_t PassengerShareMask(Agent& hold) override { return HoldPassengerShareMask(hold); }
};

// Built on the first call and kept until the program ends, so the reference stays valid for
// whoever installs it.
CargoMovePartners& Partners() {
    static CargoMovePartners partners;
    return partners;
}

}  // namespace

MovePartners& CargoHoldPartners() {
    return Partners();
}

CarriedUnits& CargoCarriedUnits() {
    static CargoMarks marks;
    return marks;
}

// The cast lets a failed search through as null, so callers have one null test for both a missing
// ability and one of another class.
AbilityAcar* FindCargoHold(const Unit& unit) {
    return dynamic_cast<AbilityAcar*>(FindAbility(unit, AbilityAcar::kTypeCode, true, false, true, true));
}

}  // namespace tessera
