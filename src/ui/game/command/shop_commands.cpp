#include "ui/game/command/shop_commands.h"

#include <array>
#include <cstddef>
#include <string>

#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/unit_type_cache.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/placement/build_commands.h"

namespace tessera {
namespace {

// The price line: gold, lumber and, for a unit, its food.
std::string PriceLine(const AbilityASbs& shop, const TypeCode code) {
    std::string line =
        std::to_string(shop.GoldCost(code)) + " gold, " + std::to_string(shop.LumberCost(code)) + " lumber";
    if (const std::int32_t food = GetUnitTypeStat5Value(code); food != 0)
        line += ", " + std::to_string(food) + " food";
    return line;
}

bool SoldHere(const AbilityASbs& shop, const OrderId order) {
    for (std::int32_t index = 0; index < AbilityASbs::kSlots; ++index)
        if (shop.Slot(index).code != 0 && static_cast<OrderId>(shop.Slot(index).code) == order) return true;
    return false;
}

// The places that the commands reported so far this refresh ask for (the standard commands come
// first), leaving out the shop's own, which another selected shop of the same kind reported.
std::array<bool, CommandCard::kColumns * CommandCard::kRows> TakenPlaces(const CommandCard& card,
                                                                         const AbilityASbs& shop) {
    std::array<bool, CommandCard::kColumns * CommandCard::kRows> taken{};
    for (const auto& record : card.Records()) {
        if (record->selectedCount == 0 && record->subgroupCount == 0) continue;
        if (SoldHere(shop, record->order)) continue;
        if (record->column < 0 || record->column >= CommandCard::kColumns || record->row < 0 ||
            record->row >= CommandCard::kRows)
            continue;
        taken[static_cast<std::size_t>(record->row * CommandCard::kColumns + record->column)] = true;
    }
    return taken;
}

}  // namespace

void ReportShopCommands(Unit& /*unit*/, AbilityASbs& shop, const bool subgroup, CommandCard& card) {
    const std::int32_t buyer = LocalPlayerIndex();
    // Each sold type takes the next place that no other command asks for, in slot order; with the
    // card full it asks for none and is not shown.
    const auto taken = TakenPlaces(card, shop);
    std::size_t place = 0;
    for (std::int32_t index = 0; index < AbilityASbs::kSlots; ++index) {
        const TypeCode code = shop.Slot(index).code;
        if (code == 0) continue;
        while (place < taken.size() && taken[place]) ++place;
        CommandRecord* record = card.FindCommand(code);
        if (record == nullptr)
            record = &card.AddCommand(code, 0, interface_orders::kEmptySlot, 0, 0, 0, CommandTypeIcon(code),
                                      false);
        record->column = static_cast<std::int32_t>(place % CommandCard::kColumns);
        record->row = static_cast<std::int32_t>(place / CommandCard::kColumns);
        ++place;
        record->targetFlags = target_flags::kImmediate;
        record->argument = shop.Handle();
        const std::string name = CommandTypeName(code);
        record->hotkey = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        record->title = "Buy " + name + " (" + std::to_string(shop.StockCount(code)) + " in stock)";
        const OrderCheckStatus status = shop.CheckPurchase(code, buyer);
        std::string tooltip = PriceLine(shop, code);
        if (status == AbilityASbs::kStatusNotYetAvailable) tooltip += "|nNot available yet";
        if (status == AbilityASbs::kStatusSoldOut) tooltip += "|nSold out: more comes in time";
        record->tooltip = tooltip;
        card.CountProvider(code, subgroup);
        card.MergeUsable(code, !shop.AbilityIsUsable() || status != order_status::kAccepted);
    }
}

}  // namespace tessera
