/*
 * Fills the command card with a worker's build buttons or with the cancel button of a job under
 * way. ReportBuildCommands asks the card which submenu is open: outside the build menu it reports
 * just the button that opens it, inside it one button per buildable type and a cancel button. Each
 * button is made the same way: AddOnce finds or adds the record of the order, its fields are
 * written, then the card counts the provider and merges whether it can use the order. Providers
 * reporting the same order thus share one button.
 */
#include "ui/game/placement/build_commands.h"

#include <string>

#include "base/type_code.h"
#include "game/game.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/units/core/unit.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// The build menu's button stands in the bottom row; in the menu the cancel button takes the last
// slot.
constexpr std::int32_t kMenuColumn = 0;
constexpr std::int32_t kMenuRow = 2;
constexpr std::int32_t kCancelColumn = 3;
constexpr std::int32_t kCancelRow = 2;
// A structure's button outlines it on the ground (placement flag 0x10).
constexpr std::uint32_t kPlaceStructure = 0x10;

// The title of each race's build menu (races 1 to 4), and of a worker of no playing race.
const char* BuildMenuTitle(const std::int32_t race) {
    static constexpr const char* kTitles[] = {"Build Structure", "Build Kindred Structure",
                                              "Build Forgeborn Structure", "Build Sylvan Structure",
                                              "Build Hollow Structure"};
    // Entry 0 is the plain title, so a race is its own index; 0, as RaceOfMenuOrder gives for the
    // plain menu order, and anything above 4 fall back to it.
    return race >= 1 && race <= 4 ? kTitles[race] : kTitles[0];
}

// The icon a profile section names; empty (the hot key's letter) when none.
const char* IconOf(const char* const section) {
    const char* const icon = GetProfileString(section, object_data_names::kIconKey);
    return icon != nullptr ? icon : "";
}

// Column, row and icon matter only when the order is new to the card: a record already there keeps
// its place and icon, while callers overwrite the fields they set on the returned reference.
CommandRecord& AddOnce(CommandCard& card, const OrderId order, const std::int32_t column,
                       const std::int32_t row, const char* const icon) {
    if (CommandRecord* const found = card.FindCommand(order)) return *found;
    return card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, column, row, icon, false);
}

}  // namespace

std::string CommandTypeName(const TypeCode type) {
    // An empty name counts as none, so the button shows the type's code instead of a blank.
    if (const char* const name = AbilityUI::GetName(type, 0); name != nullptr && *name != '\0') return name;
    char text[kTypeCodeTextSize] = {};
    CodeToString(type, text);
    return text;
}

const char* CommandTypeIcon(const TypeCode type) {
    char section[kTypeCodeTextSize] = {};
    // The type's code as text is also the name of its profile section.
    CodeToString(type, section);
    return IconOf(section);
}

bool BuildMenuOpen(const CommandCard& card) {
    const OrderId open = card.OpenSubmenuOrder();
    // The plain menu order needs its own test, since RaceOfMenuOrder searches only races 1 to 4.
    return open == AbilityABbs::kMenuOrder || RaceOfMenuOrder(open) != 0;
}

std::int32_t RaceOfMenuOrder(const OrderId order) {
    // Inverts MenuOrderOfRace by trying each race, so the mapping is kept in one place.
    for (std::int32_t race = 1; race <= 4; ++race) {
        if (AbilityABbs::MenuOrderOfRace(AbilityABbs::kMenuOrder, race) == order) return race;
    }
    return 0;
}

void ReportBuildCommands(Unit& unit, AbilityABld& ability, const bool subgroup, CommandCard& card) {
    if (!BuildMenuOpen(card)) {
        // Each race's workers open their own menu.
        const OrderId menuOrder = ability.MenuOrderShown(AbilityABbs::kMenuOrder);
        CommandRecord& menu = AddOnce(card, menuOrder, kMenuColumn, kMenuRow, IconOf("CmdBuild"));
        menu.targetFlags = tf::kSubmenu;
        menu.argument = ability.Handle();
        menu.hotkey = 'B';
        menu.title = BuildMenuTitle(RaceOfMenuOrder(menuOrder));
        card.CountProvider(menuOrder, subgroup);
        // The second argument is true when this provider can not use the order, hence the negation
        // here and below.
        card.MergeUsable(menuOrder, !ability.AbilityIsUsable());
        return;
    }
    const Game* const game = GetGame();
    // Without a game or a player the structures are still listed, but each is merged as unusable.
    const Player* const player = game != nullptr ? game->GetPlayer(unit.ownerIndex) : nullptr;
    std::int32_t slot = 0;
    for (const TypeCode type : ability.BuildableTypes()) {
        // Slots fill row by row: with four columns, slot 5 lands in column 1 of row 1. The slot
        // advances even for a record already on the card, so a type's place follows its position
        // in the ability's list.
        CommandRecord& record = AddOnce(card, type, slot % CommandCard::kColumns,
                                        slot / CommandCard::kColumns, CommandTypeIcon(type));
        ++slot;
        // The mine structure is aimed at the gold mine it goes up over, every other one placed.
        record.targetFlags = type == AbilityABld::kMineStructureType ? tf::kUnit : kPlaceStructure;
        record.argument = unit.Handle();
        const std::string name = CommandTypeName(type);
        // The cast keeps a byte above 127 from turning into a negative key.
        record.hotkey = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        record.title = "Build " + name;
        card.CountProvider(type, subgroup);
        // The player is tested first because both checks take it by reference.
        const bool affordable = player != nullptr && ability.AbilityIsUsable() &&
                                ability.BuildCheck(*player, type) == order_status::kAccepted &&
                                ability.AffordCheck(*player, type) == order_status::kAccepted;
        card.MergeUsable(type, !affordable);
    }
    CommandRecord& cancel = AddOnce(card, kCloseBuildMenuOrder, kCancelColumn, kCancelRow, IconOf("CmdCancel"));
    cancel.targetFlags = tf::kSubmenu;
    cancel.title = "Cancel";
    card.CountProvider(kCloseBuildMenuOrder, subgroup);
    // Closing the menu depends on neither the ability nor the player, so it is always reported
    // usable.
    card.MergeUsable(kCloseBuildMenuOrder, false);
}

void ReportJobCancelCommand(Ability& job, const OrderId order, const bool subgroup, CommandCard& card) {
    CommandRecord& cancel = AddOnce(card, order, kCancelColumn, kCancelRow, IconOf("CmdCancel"));
    cancel.targetFlags = tf::kImmediate;
    // The job's own handle is the argument, not the unit's, which ties the button to this job.
    cancel.argument = job.Handle();
    cancel.title = "Cancel";
    card.CountProvider(order, subgroup);
    card.MergeUsable(order, !job.AbilityIsUsable());
}

void ReportConstructionCommands(AbilityAInP& construction, const bool subgroup, CommandCard& card) {
    ReportJobCancelCommand(construction, AbilityAInP::kCancelOrder, subgroup, card);
}

}  // namespace tessera
