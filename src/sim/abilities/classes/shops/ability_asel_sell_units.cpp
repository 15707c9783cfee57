#include "sim/abilities/classes/shops/ability_asel_sell_units.h"

#include <algorithm>

#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"

namespace tessera {
namespace {

// The Sells list of a type's interface record.
constexpr int kSellsList = 2;
// How far beyond the building's footprint a bought unit is put down (before the search for free
// ground).
constexpr Real kSpawnMargin = 48.0f;
// A bought unit counts for its buyer as a finished unit with its food.
constexpr std::uint32_t kBoughtUnitOptions = kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply;

}  // namespace

std::vector<TypeCode> AbilityAsel::SoldTypes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    std::vector<TypeCode> types = TypeUI::GetLevelCodes(owner->typeRecord, kSellsList, 0);
    // The list may name item types too: those are another class's to sell.
    std::erase_if(types, [](const TypeCode code) { return GetUnitTypeBaseLife(code) <= kRealZero; });
    return types;
}

Real AbilityAsel::ReplenishInterval(const TypeCode code) const {
    return GetUnitTypeStockRegen(code);
}

std::int32_t AbilityAsel::MaximumStock(const TypeCode code) const {
    return GetUnitTypeStockMax(code);
}

Real AbilityAsel::StartDelay(const TypeCode code) const {
    return GetUnitTypeStockInitial(code);
}

std::int32_t AbilityAsel::GoldCost(const TypeCode code) const {
    return GetUnitTypeGoldCost(code);
}

std::int32_t AbilityAsel::LumberCost(const TypeCode code) const {
    return GetUnitTypeLumberCost(code);
}

OrderCheckStatus AbilityAsel::CheckSoldType(const TypeCode code, const std::int32_t player) const {
    const Player* const buyer = PlayerAt(player);
    if (buyer == nullptr) return kStatusNotSold;
    const std::int32_t food = GetUnitTypeStat5Value(code);
    if (food != 0 && buyer->Stat(kStatSupplyUsed) + food > kFoodCap) return kStatusFoodCap;
    if (!PlayerMeetsRequirements(*buyer, code, 0)) return kStatusRequirements;
    return order_status::kAccepted;
}

bool AbilityAsel::Sell(const TypeCode code, const std::int32_t player) {
    Unit* const shop = OwnerUnitOfAbility();
    Player* const buyer = PlayerAt(player);
    if (shop == nullptr || buyer == nullptr) return false;
    const Vector3 centre = shop->position.GetPosition();
    Real x = centre.x;
    Real y = centre.y;
    Real facing = kRealZero;
    Unit* const bought = CreateUnit(player, code, x, y, facing, kBoughtUnitOptions, 1, -1);
    if (bought == nullptr) {
        // Nothing is paid for a unit that could not come out.
        TellOwnerPlayer(*shop, kMessageNoRoom);
        return false;
    }
    buyer->AddResource(kStatGold, -GoldCost(code));
    buyer->AddResource(kStatLumber, -LumberCost(code));
    // Out below the building, on the nearest free ground.
    const GridRect rect = GetWidgetFootprintRect(*shop);
    const Real reach = 0.5f * std::max(rect.x1 - rect.x0, rect.y1 - rect.y0) + kSpawnMargin;
    Real toX = centre.x;
    Real toY = centre.y - reach;
    PlaceUnitAtPoint(*bought, toX, toY, 1, true, -1);
    SellOne(code);
    return true;
}

TESSERA_BIND_CLASS(AbilityAsel, "Asel")

}  // namespace tessera
