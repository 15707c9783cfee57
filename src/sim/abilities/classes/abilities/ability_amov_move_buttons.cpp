// The move ability's buttons on the command card: move, stop, patrol and hold position.

#include <string>

#include "game/game.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_queries.h"

namespace tessera {

namespace mp = move_plan;

namespace {

// Keeps the four buttons in one table and feeds them to the command card in three separate steps:
// definition with icon and place, tooltip and hotkey texts for one order, and the refresh of a
// single unit's button states. Definitions and texts leave as game events, while the refresh calls
// the card's query interface directly and hands back its answer. The refresh picks rows by
// position, so moving a row in the table also means changing the state array and the index list
// there.
constexpr OrderId kStopOrder = 0xD0004;
// The "no second order" of a button update.
constexpr std::uint32_t kNoSecondOrder = 0xD0142;
constexpr TypeCode kMeldAbility = CodeFromString("Ashm");
constexpr std::uint32_t kMelded = 0x400;
constexpr std::size_t kIconPathSize = 260;

struct ButtonRow {
    OrderId orderId;
    std::uint32_t targetKinds;
    // The profile section that icon, place, tooltips and hotkey are read from.
    const char* section;
};
// In the order the card takes them.
constexpr ButtonRow kButtons[] = {
    {mp::kMove, 12, mp::kMoveButtonSection},
    {kStopOrder, 1, mp::kStopButtonSection},
    {mp::kPatrol, 4, mp::kPatrolButtonSection},
    {mp::kHoldPosition, 1, mp::kHoldButtonSection},
};

std::string TextOrEmpty(const char* const text) {
    return text != nullptr ? text : "";
}

// Gives null for an order without a row, which callers take as "not one of ours".
const ButtonRow* RowOf(const OrderId orderId) {
    for (const ButtonRow& row : kButtons) {
        if (row.orderId == orderId) return &row;
    }
    return nullptr;
}

}  // namespace

void AbilityAmov::RegisterMoveButtons() {
    for (const ButtonRow& row : kButtons) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        GetTypeProfileIntPair(row.section, object_data_names::kAbilityButtonKey, 0, x, y);
        // Zero-filled, so the event gets an empty path if nothing is written into the buffer.
        char icon[kIconPathSize] = {};
        GetTypeIconPath(row.section, icon, sizeof icon);
        AppendGameEvent(CommandButtonDefined{row.orderId, icon, x, y, row.targetKinds, 1});
    }
}

void AbilityAmov::SetMoveButtonTexts(const OrderId orderId) {
    const ButtonRow* const row = RowOf(orderId);
    if (row == nullptr) return;
    AppendGameEvent(CommandTooltipDefined{
        orderId, TextOrEmpty(GetTypeProfileString(row->section, object_data_names::kTooltipKey)),
        TextOrEmpty(GetTypeProfileString(row->section, object_data_names::kTooltipSecondKey))});
    AppendGameEvent(
        CommandHotkeyDefined{orderId, GetTypeProfileInt(row->section, object_data_names::kTypeHotkeyKey)});
}

std::int32_t AbilityAmov::AddMoveButtons(const std::int32_t status) {
    // A status other than 0 is handed back before the card or the owner is touched.
    if (status != 0) return status;
    Unit* const owner = OwnerUnitOf();
    if (owner == nullptr) return 0;
    UnitInterfaceQueries& card = GetUnitInterfaceQueries();
    // The cast of a null result is null too, so a unit without the ability counts as not melded.
    const auto* const meld = dynamic_cast<const GameAgent*>(FindAbility(*owner, kMeldAbility));
    const bool melded = meld != nullptr && (meld->Flags() & kMelded) != 0;
    const bool usable = disableCount <= 0;
    const bool idle = owner->kindWord == 0;
    const bool holding = Has(kHoldingPosition);
    // Indexed like kButtons, not in display order. Stop and hold position need kindWord 0 and
    // exclude each other through the hold flag; a melded unit lights neither.
    const bool active[] = {Has(kMoveMark), idle && !holding && !melded, Has(kPatrolMark),
                           idle && holding && !melded};
    // The card shows them in its own order: move, patrol, stop, hold position.
    std::int32_t result = 0;
    // Each answer overwrites the one before, so the hold-position button's is returned.
    for (const std::size_t i : {0u, 2u, 1u, 3u})
        result = card.UpdateOwnerCommandButton(*owner, kButtons[i].orderId, kButtons[i].targetKinds,
                                               kNoSecondOrder, usable, active[i]);
    return result;
}

}  // namespace tessera
