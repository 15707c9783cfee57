/*
 * Fills the command card for one unit. The standard orders are reported first, then the unit's
 * abilities are walked once and each is handed to the first reporter whose type and menu
 * conditions fit; plain abilities end in ReportAbility. Buttons are found by order id, so the
 * first ability to offer an order creates the record and later ones merge their provider count,
 * usability and cooldown into it. An open build or learn menu shuts out the other reporters,
 * except the one for construction.
 */
#include "ui/game/command/ability_command_reporter.h"

#include <string>

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/profile_store.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/call_to_arms/ability_amic_call_to_arms.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/abilities/classes/construction/ability_arev_hero_revival.h"
#include "sim/abilities/classes/construction/ability_atrn_train_units.h"
#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/abilities/classes/economy/ability_aaha_enter_and_work.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/merge/ability_acou_merge.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"
#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "ui/game/command/attack_ground_command.h"
#include "ui/game/command/autocast_tooltip.h"
#include "ui/game/command/call_to_arms_commands.h"
#include "ui/game/command/command_entry.h"
#include "ui/game/command/gathering_commands.h"
#include "ui/game/command/learn_skill_commands.h"
#include "ui/game/command/production_commands.h"
#include "ui/game/command/shop_commands.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/input/targeting_indicator.h"
#include "ui/game/placement/build_commands.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// The order target kinds that name a unit and a point.
constexpr std::uint32_t kUnitKinds = 0x8;
// Two bits, 0x10 and 0x4; either one alone is enough to make the order aim at a point.
constexpr std::uint32_t kPointKinds = 0x14;

// Works out what a button's click has to pick. The two special types are tested first, so their
// order kinds are never read. For the rest, kinds 0x8 gives kUnit, 0x4 gives kPoint and 0xC gives
// both.
std::uint32_t TargetFlagsOf(const Ability& ability) {
    // The work order is aimed at the mine to work in.
    if (dynamic_cast<const AbilityAaha*>(&ability) != nullptr) return tf::kUnit;
    // A merge is aimed at the one partner it walks to.
    if (dynamic_cast<const AbilityAcou*>(&ability) != nullptr) return tf::kUnit | tf::kOneUnit;
    const auto* const targeted = dynamic_cast<const AbilityAAsm*>(&ability);
    // An ability outside this family names no target here, so its button acts on the click itself.
    if (targeted == nullptr) return tf::kImmediate;
    const std::uint32_t kinds = ability.GetOrderTargetKinds();
    std::uint32_t flags = 0;
    if ((kinds & kUnitKinds) != 0) flags |= tf::kUnit;
    if ((kinds & kPointKinds) != 0) flags |= tf::kPoint;
    // A targeted ability whose kinds hold none of the known bits still aims at a unit, so the
    // result is never without a target. The indicator flags are added on top and do not count for
    // that fallback.
    return (flags != 0 ? flags : tf::kUnit) | IndicatorTargetFlags(ability);
}

// ReportAbility gives no button to an ability whose order is one of these, since the standard
// reporter has charge of such orders.
bool IsStandardOrder(const OrderId order) {
    switch (order) {
        case interface_orders::kMove:
        case interface_orders::kStop:
        case interface_orders::kAttack:
        case interface_orders::kSmart:
        case 0xD0016:
        case 0xD0019:
            return true;
        default:
            return false;
    }
}

// An autocast spell's button casts with the left button and switches autocast with the right
// one, at once and beside the unit's orders; it is lit while autocast is on.
constexpr std::uint32_t kAutocastLit = 0xFFFFCC40u;
constexpr std::uint32_t kAutocastUnlit = 0xFFFFFFFFu;

// A spell counts as autocast when it has a second order and a real cast order that differs from
// both of its switch orders: the left button needs an id of its own beside the two the right
// button sends. The result always comes from an AbilityAAsp, which is what lets ReportAbility cast
// it back statically.
const AbilityAAbt* AsAutocastSpell(const Ability& ability) {
    const auto* const spell = dynamic_cast<const AbilityAAsp*>(&ability);
    if (spell == nullptr || !spell->HasSecondOrder()) return nullptr;
    const OrderId cast = spell->GetCastOrderId();
    return cast != spell->GetOrderId() && cast != spell->GetSecondOrderId() && cast != kNoOrderId ? spell
                                                                                                  : nullptr;
}

// The data may have no text, and building a std::string from a null pointer is undefined, so null
// becomes the empty text.
const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The requirement lines' room, as the other tool tips have it.
constexpr std::size_t kRequirementsTextSize = 128;

// The buffer lives only for this call, so the text goes back as a copy.
std::string RequirementsText(const TypeCode code, const int level) {
    char text[kRequirementsTextSize];
    BuildRequirementsText(text, sizeof text, code, level);
    return text;
}

// A switched spell's button sends the order that changes its state: its off order while it is on.
OrderId ShownOrderId(const Ability& ability) {
    const auto* const switched = dynamic_cast<const AbilityAEim*>(&ability);
    return switched != nullptr && switched->SwitchedOn() ? switched->GetSecondOrderId()
                                                         : ability.GetOrderId();
}

// A passive in its active form neither adds nor updates its buttons.
constexpr TypeCode kPassiveCode = CodeFromString("APas");

// On a true answer ReportAbility leaves before it looks for a record, so a button made by another
// ability gets no provider count, usability or cooldown from this one either.
bool HoldsBackItsButtons(const Ability& ability) {
    const auto* const family = dynamic_cast<const AbilityAAbt*>(&ability);
    return family != nullptr && IsA(ability.GetTypeCode(), kPassiveCode) && family->GetActiveState() != 0;
}

// Finds or creates the record of the ability's order, then merges this ability into it. Place,
// icon, hot key, target flags and argument are set only at creation, so the first ability to offer
// the order decides them. Autocast words, light and cost, and a merge's tooltip, are written again
// on each report because they change with the ability's state.
void ReportAbility(Unit& unit, Ability& ability, const bool subgroup, CommandCard& card) {
    if (HoldsBackItsButtons(ability)) return;
    const AbilityAAbt* const autocast = AsAutocastSpell(ability);
    const OrderId order = autocast != nullptr ? static_cast<const AbilityAAsp*>(autocast)->GetCastOrderId()
                                              : ShownOrderId(ability);
    // For an autocast spell the order tested here is its cast order, not the one that switches
    // autocast.
    if (order == kNoOrderId || IsStandardOrder(order) || ability.hideCount > 0) return;
    if (const auto* const rooting = dynamic_cast<const AbilityAroo*>(&ability);
        rooting != nullptr && !rooting->OffersButton())
        return;
    const TypeCode code = ability.code;
    const int level = ability.level;
    // The pointer is used until the end of the function, after several calls on the card, so those
    // calls must not move the record.
    CommandRecord* record = card.FindCommand(order);
    if (record == nullptr) {
        // Without interface data the button goes to column 0, row 0.
        const AbilityUIRecord* const ui = GetAbilityUIRecord(code);
        const std::int32_t column = ui != nullptr ? ui->buttonPos[0] : 0;
        const std::int32_t row = ui != nullptr ? ui->buttonPos[1] : 0;
        record = &card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, column, row,
                                  AbilityUI::GetIconPath(code, level), false);
        record->targetFlags = TargetFlagsOf(ability);
        record->argument = ability.Handle();
        record->hotkey = AbilityUI::GetHotkey(code, level);
        // The title falls back to the ability's name, and to the empty text if that is missing
        // too.
        const char* const title = AbilityUI::GetTooltipTitle(code, level);
        record->title = title != nullptr ? title : OrEmpty(AbilityUI::GetName(code, level));
        record->tooltip = OrEmpty(AbilityUI::GetTooltipText(code, level));
        record->cost = ability.LevelCost();
    }
    if (autocast != nullptr) {
        // The right button sends the opposite of the present state: the second order while
        // autocast is on, the first while it is off.
        record->alternateOrder =
            autocast->AutocastOn() ? autocast->GetSecondOrderId() : autocast->GetOrderId();
        record->alternateFlags = tf::kImmediate | tf::kInstant;
        // One unit able to take the switch is enough: once true, the flag is kept and the order
        // check is skipped. Only kAccepted counts here, as this order is immediate and has no
        // target still to pick.
        record->alternateUsable = record->alternateUsable ||
                                  CheckOrderWithAbilities(unit, record->alternateOrder, LocalPlayerIndex()) ==
                                      order_status::kAccepted;
        // The light is merged before the tooltip is built, because the tooltip reads the record's
        // highlightState and not this spell's own switch.
        card.MergeHighlight(order, autocast->AutocastOn() ? kAutocastLit : kAutocastUnlit);
        // The record outlives a refresh: its words follow the switch as its light does. While the
        // spell's cost check fails, the button says what it still needs under its title instead.
        record->tooltip =
            ability.AbilityCostCheck(nullptr)
                ? AutocastTooltip(AbilityUI::GetTooltipText(code, level),
                                  AbilityUI::GetAltTooltipTitle(code, level),
                                  AbilityUI::GetAltTooltipText(code, level), record->highlightState == 1)
                : RequirementsText(code, level);
        // What a cast takes from the pool, as its pool test counts it.
        record->cost =
            ability.LevelCost() +
            static_cast<std::int32_t>(static_cast<const AbilityAAsp*>(autocast)->CostAdjustment(false));
    }
    // A merge not yet available is greyed and says what it still needs in place of its text.
    const bool waiting =
        dynamic_cast<const AbilityAcou*>(&ability) != nullptr && !ability.AbilityIsAvailable(nullptr);
    // Written on each report, not just at creation, so that the requirements give way to the
    // normal text once the merge becomes available.
    if (dynamic_cast<const AbilityAcou*>(&ability) != nullptr)
        record->tooltip =
            waiting ? RequirementsText(code, level) : OrEmpty(AbilityUI::GetTooltipText(code, level));
    // The record exists by now, found or just added, so the merging calls below have one to work
    // on.
    card.CountProvider(order, subgroup);
    // The check is given no target. An aimed order can therefore answer kTargetFlagged, which
    // still leaves the button usable, as the target is picked after the click.
    const OrderCheckStatus status = CheckOrderWithAbilities(unit, order, LocalPlayerIndex());
    // The flag is true when the order is refused, not when it is usable. A waiting merge passes
    // true whatever the order check says.
    card.MergeUsable(
        order, waiting || (status != order_status::kAccepted && status != order_status::kTargetFlagged));
    MergeCooldownAbility(*record, ability);
}

}  // namespace

// The argument is the handle of the ability that created the record. If it no longer resolves, or
// names something other than a spell, the cast gives null and the icon keeps its plain tint.
std::uint32_t CommandIconTint(const CommandRecord& record) {
    const auto* const spell = dynamic_cast<const AbilityAAsp*>(ResolveHandle(record.argument));
    return spell != nullptr ? spell->AbilityButtonTint() : AbilityAAsp::kButtonTintPlain;
}

// The held ability is replaced only by one with strictly less cooldown left: with 5 held, a
// newcomer at 3 takes over and one at 5 does not. A handle that no longer resolves gives way to
// any newcomer, so a dead ability cannot keep its place.
void MergeCooldownAbility(CommandRecord& record, Agent& ability) {
    Agent* const held = ResolveHandle(record.cooldownAbility);
    if (held != nullptr && CooldownRemaining(ability) >= CooldownRemaining(*held)) return;
    record.cooldownAbility = ability.Handle();
}

// With cancelOnly set, both menu flags are false, so the standard reporter is certain to run and
// the abilities are not walked at all.
void AbilityCommandReporter::Report(Unit& unit, const bool subgroup, const bool cancelOnly,
                                    CommandCard& card) {
    // The open build menu holds the card alone, and so does the open learn menu.
    const bool buildMenu = !cancelOnly && BuildMenuOpen(card);
    const bool learnMenu = !cancelOnly && LearnMenuOpen(card);
    if (!buildMenu && !learnMenu) standard_.Report(unit, subgroup, cancelOnly, card);
    if (cancelOnly) return;
    // The order of the tests matters: an agent taken by an earlier branch does not reach the
    // general Ability branch, which would give it an ordinary button. A branch whose menu
    // condition fails passes the agent on instead of ending the chain, so the later branches
    // repeat the condition. With the build menu open, for example, a hero fails the first test and
    // is then turned away by the Ability branch as well.
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        // Only the build menu is tested, since the hero's own reporter must still run while the
        // learn menu is open. The builder's branch mirrors this.
        if (auto* const hero = dynamic_cast<AbilityAHer*>(&agent); hero != nullptr && !buildMenu) {
            ReportLearnSkillCommands(unit, *hero, subgroup, card);
        } else if (auto* const builder = dynamic_cast<AbilityABld*>(&agent);
                   builder != nullptr && !learnMenu) {
            ReportBuildCommands(unit, *builder, subgroup, card);
        } else if (auto* const construction = dynamic_cast<AbilityAInP*>(&agent)) {
            // The one branch without a menu condition: construction commands are reported even
            // while a menu is open.
            ReportConstructionCommands(*construction, subgroup, card);
        } else if (auto* const trainer = dynamic_cast<AbilityATrn*>(&agent);
                   trainer != nullptr && !buildMenu && !learnMenu) {
            ReportTrainCommands(unit, *trainer, subgroup, card);
        } else if (auto* const revival = dynamic_cast<AbilityArev*>(&agent);
                   revival != nullptr && !buildMenu && !learnMenu) {
            ReportRevivalCommands(unit, *revival, subgroup, card);
        } else if (auto* const research = dynamic_cast<AbilityARes*>(&agent);
                   research != nullptr && !buildMenu && !learnMenu) {
            ReportResearchCommands(unit, *research, subgroup, card);
        } else if (auto* const upgrade = dynamic_cast<AbilityAupg*>(&agent);
                   upgrade != nullptr && !buildMenu && !learnMenu) {
            ReportUpgradeCommands(unit, *upgrade, subgroup, card);
        } else if (auto* const shop = dynamic_cast<AbilityASbs*>(&agent);
                   shop != nullptr && !buildMenu && !learnMenu) {
            ReportShopCommands(unit, *shop, subgroup, card);
        } else if (auto* const gathering = dynamic_cast<AbilityAhrb*>(&agent);
                   gathering != nullptr && !buildMenu && !learnMenu) {
            ReportGatheringCommands(*gathering, subgroup, card);
        } else if (auto* const call = dynamic_cast<AbilityAmic*>(&agent);
                   call != nullptr && !buildMenu && !learnMenu) {
            ReportCallToArmsCommands(unit, *call, subgroup, card);
        } else if (auto* const ability = dynamic_cast<Ability*>(&agent);
                   ability != nullptr && !buildMenu && !learnMenu) {
            // The attack-ground button is an extra one. The attack still goes on to ReportAbility,
            // which drops it if its own order is a standard one.
            if (const auto* const attack = dynamic_cast<const AttackAbility*>(ability))
                ReportAttackGroundCommand(unit, *attack, subgroup, card);
            ReportAbility(unit, *ability, subgroup, card);
        }
        return true;
    });
}

}  // namespace tessera
