/*
 * Fills the command card with the production buttons of a unit and sends the cancel for an entry
 * of its build queue. Each report function walks what one ability offers, finds or adds the button
 * under that order, writes its texts, and then counts the unit as a provider and merges whether
 * the button can be used. Several units may report to the same card, so a button that already
 * exists is shared, not added again. The abilities decide whether an order is accepted, and the
 * status they return also picks the tool tip: costs, or what is still missing.
 */
#include "ui/game/command/production_commands.h"

#include <string>

#include "game/player.h"
#include "objectdata/profile_store.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/placement/build_commands.h"

namespace tessera {
namespace {

// The requirement lines' room, as the tool tips of the other abilities have it.
constexpr std::size_t kRequirementsTextSize = 128;

// The type's cost line for the player: gold, lumber and food (a hero paid with a free hero
// costs nothing).
std::string CostLine(const TypeCode type, const Player* const player) {
    // Without a player the plain costs of the type are used and the free hero is not considered.
    // ReportUpgradeCommands relies on this by passing null.
    const TrainingCost cost =
        player != nullptr ? AbilityATrn::CostFor(*player, type)
                          : TrainingCost{GetUnitTypeGoldCost(type), GetUnitTypeLumberCost(type), false};
    return std::to_string(cost.gold) + " gold, " + std::to_string(cost.lumber) + " lumber, " +
           std::to_string(GetUnitTypeStat5Value(type)) + " food";
}

// What the code still needs before the player may use it, in place of its costs.
std::string RequirementsLine(const TypeCode code, const std::int32_t level) {
    char text[kRequirementsTextSize];
    BuildRequirementsText(text, sizeof text, code, level);
    return text;
}

// The research's buttons follow the trained types' on the card.
constexpr std::int32_t kResearchRow = 1;

// Returns the button already on the card for this order, or adds one. A found button keeps the
// place and icon it was first given, while the callers write its other fields again, so the last
// unit to report leaves its ability's handle as the argument. Callers finish with the reference
// before they add the next button.
CommandRecord& AddOnce(CommandCard& card, const OrderId order, const std::int32_t column,
                       const std::int32_t row, const char* const icon) {
    if (CommandRecord* const found = card.FindCommand(order)) return *found;
    return card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, column, row, icon, false);
}

}  // namespace

// The abilities are asked in a fixed order, training, revival, then research, and the first with
// an entry at the slot sends its cancel. A unit that trains but has nothing at the slot falls
// through to the next ability.
bool SendQueueEntryCancel(const Unit& unit, const std::int32_t slot) {
    if (const auto* const training =
            dynamic_cast<const AbilityATrn*>(FindAbility(unit, AbilityATrn::kTypeCode));
        training != nullptr && training->IsSlotOccupied(slot))
        return SendValueOrder(static_cast<std::uint8_t>(slot), training->SlotType(slot));
    // A revival entry is named by its slot and the hero's type, in the same form as a training
    // entry.
    if (const auto* const revival =
            dynamic_cast<const AbilityArev*>(FindAbility(unit, AbilityArev::kTypeCode))) {
        if (const Unit* const hero = revival->HeroAt(slot))
            return SendValueOrder(static_cast<std::uint8_t>(slot), hero->typeRecord);
    }
    const auto* const research = dynamic_cast<const AbilityARes*>(FindAbility(unit, AbilityARes::kTypeCode));
    // A research has no queue behind it, so it can only be the work in progress at slot 0 and its
    // cancel order needs no slot.
    if (slot == 0 && research != nullptr && research->IsResearching())
        return SendImmediateOrder(AbilityARes::kCancelOrder, 0);
    return false;
}

// Buttons fill the card row by row in the order of the trainable types. On a card four columns
// wide, the type at index 5 would stand in column 1 of row 1.
void ReportTrainCommands(Unit& unit, AbilityATrn& queue, const bool subgroup, CommandCard& card) {
    std::int32_t slot = 0;
    for (const TypeCode type : queue.TrainableTypes()) {
        const std::int32_t column = slot % CommandCard::kColumns;
        const std::int32_t row = slot / CommandCard::kColumns;
        // The slot advances even when the button was already on the card, so a type's place
        // depends only on its index in this list.
        ++slot;
        CommandRecord* const record = &AddOnce(card, type, column, row, CommandTypeIcon(type));
        record->targetFlags = target_flags::kImmediate;
        record->argument = queue.Handle();
        const std::string name = CommandTypeName(type);
        // The first byte of the name is the hotkey, and 0 means none. The cast through unsigned
        // char keeps a byte above 127 from turning negative.
        record->hotkey = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        record->title = "Train " + name;
        const OrderCheckStatus status = queue.CheckTraining(type, unit.ownerIndex);
        const Player* const player = GetOwnerPlayer(unit);
        std::string missing;
        // Only a refusal for requirements replaces the costs. If the hero type is still free, the
        // text lists what its level needs, otherwise the player already has that hero and the
        // one-at-a-time line is shown. A refusal for another reason leaves this empty, so the
        // costs stay in the tool tip while the button is unusable.
        if (status == AbilityATrn::kStatusRequirements && player != nullptr) {
            missing = AbilityATrn::HeroTypeFree(*player, type)
                          ? RequirementsLine(type, AbilityATrn::RequirementLevel(*player, type))
                          : "One " + name + " at a time";
        }
        record->tooltip = !missing.empty() ? missing : CostLine(type, player);
        card.CountProvider(type, subgroup);
        card.MergeUsable(type, !queue.AbilityIsUsable() || status != order_status::kAccepted);
    }
}

void ReportRevivalCommands(Unit& unit, AbilityArev& revival, const bool subgroup, CommandCard& card) {
    const Player* const player = GetOwnerPlayer(unit);
    // The heroes are looked up through the owner, so a unit without one gets no revival buttons.
    if (player == nullptr) return;
    for (std::int32_t k = 0; k < AbilityArev::kHeroButtons; ++k) {
        const Unit* const hero = AbilityArev::ListedHero(*player, k);
        // A living or missing hero is skipped but keeps its index. If only the hero at index 2 is
        // dead, its order is the first button order plus 2 and the places before it stay free.
        if (hero == nullptr || !hero->IsDead()) continue;
        const OrderId order = AbilityArev::kFirstHeroButtonOrder + static_cast<OrderId>(k);
        const auto type = static_cast<TypeCode>(hero->typeRecord);
        CommandRecord& record =
            AddOnce(card, order, k % CommandCard::kColumns, k / CommandCard::kColumns, CommandTypeIcon(type));
        record.targetFlags = target_flags::kImmediate;
        record.argument = revival.Handle();
        record.title =
            "Revive " + CommandTypeName(type) + " (level " + std::to_string(GetUnitLevel(*hero)) + ")";
        record.tooltip = std::to_string(AbilityArev::GoldCost(*hero)) + " gold, " +
                         std::to_string(AbilityArev::LumberCost(*hero)) + " lumber, " +
                         std::to_string(GetUnitTypeStat5Value(type)) + " food";
        card.CountProvider(order, subgroup);
        card.MergeUsable(order, !revival.AbilityIsUsable() ||
                                    revival.CheckRevival(*hero, unit.ownerIndex) != order_status::kAccepted);
    }
}

void ReportResearchCommands(Unit& unit, AbilityARes& research, const bool subgroup, CommandCard& card) {
    // While a research runs, the cancel button takes the place of all the upgrade buttons, because
    // the function returns before listing them.
    if (research.IsResearching()) {
        ReportJobCancelCommand(research, AbilityARes::kCancelOrder, subgroup, card);
        return;
    }
    std::int32_t column = 0;
    for (const TypeCode upgrade : research.ResearchCodes()) {
        // This is the level the player already holds. Icon, name and requirements are looked up
        // with it, while the costs are those of the next level: a player at level 1 sees the costs
        // of level 2.
        const std::int32_t level = GetPlayerUpgradeLevel(upgrade, unit.ownerIndex);
        CommandRecord& record =
            AddOnce(card, upgrade, column % CommandCard::kColumns,
                    kResearchRow + column / CommandCard::kColumns, AbilityUI::GetIconPath(upgrade, level));
        ++column;
        record.targetFlags = target_flags::kImmediate;
        record.argument = research.Handle();
        const char* const name = AbilityUI::GetName(upgrade, level);
        // The name may be null, and appending a null pointer to a string is undefined, so an empty
        // text stands in for it.
        record.title = std::string("Research ") + (name != nullptr ? name : "");
        record.hotkey = name != nullptr && *name != '\0' ? static_cast<unsigned char>(name[0]) : 0;
        const OrderCheckStatus status = research.CheckResearch(upgrade, unit.ownerIndex);
        record.tooltip = status == AbilityARes::kStatusRequirements
                             ? RequirementsLine(upgrade, level)
                             : std::to_string(AbilityARes::GoldCost(upgrade, level + 1)) + " gold, " +
                                   std::to_string(AbilityARes::LumberCost(upgrade, level + 1)) + " lumber";
        card.CountProvider(upgrade, subgroup);
        card.MergeUsable(upgrade, !research.AbilityIsUsable() || status != order_status::kAccepted);
    }
}

void ReportUpgradeCommands(Unit& unit, AbilityAupg& upgrade, const bool subgroup, CommandCard& card) {
    // The upgrades share their row with the first research buttons. Those grow from the left, so
    // these start at the last column and move left.
    std::int32_t column = CommandCard::kColumns - 1;
    for (const TypeCode type : upgrade.UpgradeTypes()) {
        // Once the row is used up, the remaining types get no button.
        if (column < 0) break;
        CommandRecord& record = AddOnce(card, type, column--, kResearchRow, CommandTypeIcon(type));
        record.targetFlags = target_flags::kImmediate;
        record.argument = upgrade.Handle();
        const std::string name = CommandTypeName(type);
        record.title = "Upgrade to " + name;
        record.hotkey = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        const OrderCheckStatus status = upgrade.CanDoOrder(type, unit.ownerIndex);
        // The costs are asked for without a player, so they are the plain costs of the type.
        // Requirements are taken at level 0.
        record.tooltip =
            status == AbilityAupg::kStatusRequirements ? RequirementsLine(type, 0) : CostLine(type, nullptr);
        card.CountProvider(type, subgroup);
        card.MergeUsable(type, !upgrade.AbilityIsUsable() || status != order_status::kAccepted);
    }
}

}  // namespace tessera
