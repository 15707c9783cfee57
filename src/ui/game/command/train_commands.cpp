/*
 * Puts one button on the command card for each type a training queue offers, with its place,
 * hotkey, title and cost line. A type already on the card keeps its record, so several structures
 * reported in turn share one button, and CountProvider and MergeUsable are called for each of
 * them.
 */
#include "ui/game/command/train_commands.h"

#include <string>

#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_type_cache.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/placement/build_commands.h"

namespace tessera {
namespace {

// The type's cost line: gold, lumber and food.
std::string CostLine(const TypeCode type) {
    return std::to_string(GetUnitTypeGoldCost(type)) + " gold, " +
           std::to_string(GetUnitTypeLumberCost(type)) + " lumber, " +
           std::to_string(GetUnitTypeStat5Value(type)) + " food";
}

}  // namespace

void ReportTrainCommands(Unit& unit, AbilityATrn& queue, const bool subgroup, CommandCard& card) {
    // Counts places in the queue's list, and moves on even when the button already exists, so a
    // type's place depends only on its position: with four columns, slot 5 would be column 1 of
    // row 1.
    std::int32_t slot = 0;
    for (const TypeCode type : queue.TrainableTypes()) {
        const std::int32_t column = slot % CommandCard::kColumns;
        const std::int32_t row = slot / CommandCard::kColumns;
        ++slot;
        CommandRecord* record = card.FindCommand(type);
        if (record == nullptr)
            record = &card.AddCommand(type, 0, interface_orders::kEmptySlot, 0, column, row,
                                      CommandTypeIcon(type), false);
        record->targetFlags = target_flags::kImmediate;
        // Written for found records too, so the queue reported last is the one the button keeps.
        record->argument = queue.Handle();
        const std::string name = CommandTypeName(type);
        // The cast keeps a first byte above 127 from becoming a negative hotkey; an empty name
        // gives 0.
        record->hotkey = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        record->title = "Train " + name;
        record->tooltip = CostLine(type);
        card.CountProvider(type, subgroup);
        card.MergeUsable(type, !queue.AbilityIsUsable() ||
                                   queue.CheckTraining(type, unit.ownerIndex) != order_status::kAccepted);
    }
}

}  // namespace tessera
