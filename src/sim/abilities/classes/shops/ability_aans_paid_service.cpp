/*
 * Sells a building's service for gold and lumber, and builds two exchanges on it that trade one
 * for the other. Prices are signed: a positive amount is taken from the player and a negative one
 * is paid out, so a single Pay serves both directions. An order is checked for its form, the
 * player's hero and the purse when it is asked for; on delivery the hero and the purse are checked
 * again before the service runs and pays. The derived classes differ mainly in where their amounts
 * come from and which of them is negated.
 */
#include "sim/abilities/classes/shops/ability_aans_paid_service.h"

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/classes/shops/ability_aneu_hero_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"

namespace tessera {
namespace {

// Null when no game is running, which the callers turn into a refusal or into no payment.
Player* PlayerOf(const std::int32_t index) {
    Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(index) : nullptr;
}

// The cast drops the fraction toward zero, so a price of 99.9 charges 99.
std::int32_t WholePart(const RealMember& value) {
    return static_cast<std::int32_t>(value.Value());
}

}  // namespace

void AbilityAAns::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    RealMember* const values[] = {&serviceValue1, &serviceValue2, &serviceValue3,
                                  &serviceValue4, &serviceValue5, &serviceValue6};
    const char* const columns[] = {ability_columns::kDuration[0], ability_columns::kCastRange[0],
                                   ability_columns::kDataA[0],    ability_columns::kDataB[0],
                                   ability_columns::kDataC[0],    ability_columns::kDataD[0]};
    // The two arrays are matched by position, so a change of order in one must be made in the
    // other.
    for (int i = 0; i < 6; ++i) values[i]->SetValue(row.GetReal(columns[i]));
}

std::int32_t AbilityAAns::CanAfford(const std::int32_t player) const {
    const Player* const payer = PlayerOf(player);
    if (payer == nullptr) return kStatusRefused;
    // Both this check and Pay take the gold price from GoldAmountFor, so a service that prices by
    // buyer charges the amount it checked.
    return CheckPurse(*payer, GoldAmountFor(player), GetLumberAmount());
}

void AbilityAAns::Pay(const std::int32_t player) const {
    Player* const payer = PlayerOf(player);
    if (payer == nullptr) return;
    payer->AddResource(kStatGold, -GoldAmountFor(player));
    payer->AddResource(kStatLumber, -GetLumberAmount());
}

// A building without a registry sells to everyone. With one, a player number outside 0 to 11 is
// refused before the registry is asked.
std::int32_t AbilityAAns::CheckHero(const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    const AbilityAneu* const registry = FindHeroRegistry(*owner);
    if (registry == nullptr) return 0;
    const bool held = player >= 0 && player < AbilityAneu::kSeats && registry->HasHeroForPlayer(player);
    return held ? 0 : kStatusRefused;
}

// Kinds 0x4 gives true, while 0x5 gives false because the no-target bit wins.
bool AbilityAAns::TakesPoint() const {
    const std::uint32_t kinds = GetOrderTargetKinds();
    return (kinds & kTargetPointBit) != 0 && (kinds & kTargetNoneBit) == 0;
}

OrderCheckStatus AbilityAAns::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    if (!UsesOrder(orderId) || TakesPoint()) return kStatusRefused;
    return CanSell(player);
}

OrderCheckStatus AbilityAAns::CanDoPointOrder(const OrderId orderId, const std::int32_t player, Real /*x*/,
                                              Real /*y*/) {
    if (!UsesOrder(orderId) || !TakesPoint()) return kStatusRefused;
    return CanSell(player);
}

std::int32_t AbilityAAns::CanSell(const std::int32_t player) const {
    // The hero check comes first, so a player with neither hero nor gold is told of the missing
    // hero.
    if (const std::int32_t status = CheckHero(player); status != 0) return status;
    return CanAfford(player);
}

// Returns 1 for this service's order even when DeliverOrder then refuses it, since the order has
// been dealt with either way.
std::int32_t AbilityAAns::TakeOrderWhileBusy(Order& order) {
    if (!UsesOrder(order.orderId)) return 0;
    DeliverOrder(order.orderId, order);
    return 1;
}

void AbilityAAns::DeliverOrder(const OrderId orderId, Order& order) {
    if (!UsesOrder(orderId)) return;
    const std::int32_t player = order.GetIssuingPlayer();
    // A failed check ends the order silently, with nothing paid and nothing done.
    if (CanAfford(player) != 0 || CheckHero(player) != 0) return;
    if (!TakesPoint()) {
        ExecuteNoTarget(player);
        return;
    }
    // An order of another form has no point to serve.
    if (const auto* const point = dynamic_cast<const PointOrder*>(&order))
        ExecuteOnPoint(player, point->x.Value(), point->y.Value());
}

void AbilityANgl::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAns::AbilityLoadData(unit, row);
    serviceValue3.SetValue(row.GetReal(ability_columns::kDataA[0]));
    serviceValue4.SetValue(row.GetReal(ability_columns::kDataB[0]));
    // The opposite exchange is created here from the same row. If it can't be created, the
    // building keeps this one alone.
    auto* const back = dynamic_cast<AbilityANlg*>(CreateAgent(AbilityANlg::kTypeCode));
    if (back == nullptr) return;
    // Lumber is passed before gold, so dataD comes before dataC.
    back->AttachWithAmounts(unit, row.GetReal(ability_columns::kDataD[0]),
                            row.GetReal(ability_columns::kDataC[0]));
    AddAbility(unit, *back);
}

std::int32_t AbilityANgl::GetGoldAmount() const {
    return WholePart(serviceValue3);
}

// Negative because lumber is given: with dataA 200 and dataB 100, Pay adds -200 gold and 100
// lumber.
std::int32_t AbilityANgl::GetLumberAmount() const {
    return -WholePart(serviceValue4);
}

// The amounts come from the caller, not from a data row of this ability's own, and are set before
// the caller adds the ability to the building's list.
void AbilityANlg::AttachWithAmounts(Unit& unit, const Real lumber, const Real gold) {
    AttachAbilityToOwner(unit);
    serviceValue3.SetValue(gold);
    serviceValue4.SetValue(lumber);
}

// The mirror of the other exchange: here the gold is negated, as it is what the player receives.
std::int32_t AbilityANlg::GetGoldAmount() const {
    return -WholePart(serviceValue3);
}

std::int32_t AbilityANlg::GetLumberAmount() const {
    return WholePart(serviceValue4);
}

TESSERA_BIND_CLASS(AbilityAAns, "AAns")
TESSERA_BIND_CLASS(AbilityANgl, "ANgl")
TESSERA_BIND_CLASS(AbilityANlg, "ANlg")

}  // namespace tessera
