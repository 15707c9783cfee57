/*
 * Gives all artillery units that report to a card one shared attack-ground button: the first
 * creates the record, and each one adds its count and usability.
 */
#include "ui/game/command/attack_ground_command.h"

#include "base/game_text.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"

namespace tessera {
namespace {

// Beside patrol, under hold position.
constexpr std::int32_t kColumn = 1;
constexpr std::int32_t kRow = 1;
// Place and key are fixed here; only the icon and the name are looked up.
constexpr char kHotkey = 'G';
constexpr const char* kNameKey = "ORDER_ATTACKGROUND";
constexpr const char* kIconSection = "CmdAttackGround";

}  // namespace

void ReportAttackGroundCommand(Unit& unit, const AttackAbility& attack, const bool subgroup,
                               CommandCard& card) {
    // Leaving this early keeps a unit without artillery from being counted as a provider of a
    // button others have made.
    if (!attack.AttackHasArtillery(false)) return;
    constexpr OrderId order = AttackAbility::kOrderAttackPoint;
    CommandRecord* record = card.FindCommand(order);
    if (record == nullptr) {
        const char* const icon = GetProfileString(kIconSection, object_data_names::kIconKey);
        record = &card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, kColumn, kRow,
                                  icon != nullptr ? icon : "", false);
        record->targetFlags = target_flags::kPoint;
        record->hotkey = kHotkey;
        // The buffer ends with this block, so the title has to hold its own copy.
        char name[96];
        StringTable::GetString(kNameKey, name, sizeof name);
        record->title = name;
    }
    card.CountProvider(order, subgroup);
    const OrderCheckStatus status = CheckOrderWithAbilities(unit, order, LocalPlayerIndex());
    // True means refused; kTargetFlagged passes as usable because the point is chosen after the
    // click.
    card.MergeUsable(order, status != order_status::kAccepted && status != order_status::kTargetFlagged);
}

}  // namespace tessera
