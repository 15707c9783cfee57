// Every unit type and every item of the demo data keeps its command buttons on the card: made in
// a single-player game on the demo map, each unit reports its commands through the program's own
// reporter, and every command asks for a place of the 4 x 3 card that no other command of the
// unit asks for. A command whose place is taken slides on to the next free one, and past the
// last it is not shown at all. A hero is asked with every skill learned to its highest level and
// a point left, so that the skill menu shows beside them; a worker's build menu and a hero's
// skill menu are asked as they open. A trained, built or researched type's button is placed by
// its list's order, not by the data, and is not asked here. Each item's commands are asked on a
// hero that carries it, against the standard commands and the skill menu. No two abilities of a
// unit answer the same order (they would share one button).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game_interface_fixture.h"

#include "base/type_code.h"
#include "object/handle_table.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/object_data_table.h"
#include "objectdata/type_ui_records.h"
#include "objectdata/unit_data_table.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "ui/game/command/ability_command_reporter.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {
namespace {

std::string CodeText(const TypeCode code) {
    return CodeChars(code).c_str();
}

std::string OrderText(const OrderId order) {
    // A type's or an ability's code stands for its own command; the others are order ids.
    if ((order >> 24) >= 'A' && (order >> 24) <= 'z') return CodeText(static_cast<TypeCode>(order));
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", order);
    return text;
}

// The places of one card: the command that asks for each.
using Places = std::map<std::pair<int, int>, std::string>;

// The standard commands and the skill menu, where the card has them.
const Places& FixedPlaces() {
    static const Places places = {{{0, 0}, "move"},   {{1, 0}, "stop"},   {{2, 0}, "hold"},
                                  {{3, 0}, "attack"}, {{0, 1}, "patrol"}, {{3, 1}, "the skill menu"}};
    return places;
}

class DemoCommandCardTest : public testing::GameInterfaceTest {
  protected:
    // A trained, built, researched, upgraded-to or sold type's button is placed by its list's
    // order, not by the data: a place of its own is no question of the data.
    static bool PlacedByTheData(const CommandRecord& record) {
        const auto code = static_cast<TypeCode>(record.order);
        return !GetUnitDataTable()->HasCode(code, 0) && !GetUpgradeTypeDataTable()->HasCode(code, 0) &&
               !GetItemDataTable()->HasCode(code, 0);
    }

    // The commands the unit reports on a card with the submenu open (none: the main card).
    static std::vector<const CommandRecord*> Reported(Unit& unit, CommandCard& card, const OrderId submenu) {
        if (submenu != 0) card.OpenSubmenu(submenu);
        AbilityCommandReporter reporter;
        reporter.Report(unit, false, false, card);
        std::vector<const CommandRecord*> records;
        for (const auto& record : card.Records())
            if (PlacedByTheData(*record)) records.push_back(record.get());
        return records;
    }

    // Each command asks for a place of the card that nothing in `taken` asks for; what it asks
    // for is taken in turn.
    static void ExpectOwnPlaces(const std::vector<const CommandRecord*>& records, Places& taken,
                                const std::string& what) {
        for (const CommandRecord* const record : records) {
            const std::string command = OrderText(record->order) + " \"" + record->title + "\"";
            EXPECT_TRUE(record->column >= 0 && record->column < CommandCard::kColumns && record->row >= 0 &&
                        record->row < CommandCard::kRows)
                << what << ": " << command << " asks for " << record->column << "," << record->row
                << ", off the card";
            const auto [at, placed] = taken.emplace(std::pair{record->column, record->row}, command);
            EXPECT_TRUE(placed) << what << ": " << command << " and " << at->second << " both ask for "
                                << record->column << "," << record->row;
        }
    }

    void Select(Unit& unit) {
        Unit* const selected[] = {&unit};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(3);
    }

    // The main card, then each submenu its buttons open (a submenu opens for a unit selected
    // alone, as a player selects it).
    void ExpectEveryCardOfTheUnit(Unit& unit, const std::string& what) {
        Select(unit);
        CommandCard card;
        const std::vector<const CommandRecord*> main = Reported(unit, card, 0);
        Places taken;
        ExpectOwnPlaces(main, taken, what);
        for (const CommandRecord* const record : main) {
            if ((record->targetFlags & target_flags::kSubmenu) == 0) continue;
            CommandCard menu;
            Places menuTaken;
            ExpectOwnPlaces(Reported(unit, menu, record->order), menuTaken,
                            what + ", menu " + OrderText(record->order));
        }
    }

    // Two abilities of one unit with the same order share one button, and only the first of them
    // is ever cast.
    static void ExpectOneAbilityAnOrder(const Unit& unit, const std::string& what) {
        std::map<OrderId, TypeCode> byOrder;
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            const auto* const ability = dynamic_cast<const Ability*>(&agent);
            if (ability == nullptr || ability->hideCount > 0 || ability->GetOrderId() == kNoOrderId)
                return true;
            const auto [at, first] = byOrder.emplace(ability->GetOrderId(), ability->code);
            EXPECT_TRUE(first) << what << ": " << CodeText(ability->code) << " and " << CodeText(at->second)
                               << " both answer order " << OrderText(ability->GetOrderId());
            return true;
        });
    }

    // The card above shows only what the reporter makes a button of today, and it leaves off a
    // spell its owner casts only by itself (its cast order is not the shown one). Such a spell
    // still has the place its data gives it, and its autocast switch lands there; a passive
    // without any order has no button. So every ability that answers an order, or casts by
    // itself, asks for a place of its own among them and the standard commands.
    static void ExpectDataPlacesOfTheirOwn(const Unit& unit, const std::string& what) {
        Places taken = FixedPlaces();
        taken.erase({3, 1});  // the skill menu is a hero's, and the card above checks it
        ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            const auto* const ability = dynamic_cast<const Ability*>(&agent);
            if (ability == nullptr || ability->hideCount > 0 || !HasAButton(*ability)) return true;
            const AbilityUIRecord* const ui = GetAbilityUIRecord(ability->code);
            if (ui == nullptr) return true;
            const std::string command = CodeText(ability->code);
            const auto [at, placed] = taken.emplace(std::pair{ui->buttonPos[0], ui->buttonPos[1]}, command);
            EXPECT_TRUE(placed) << what << ": " << command << " and " << at->second << " both have the place "
                                << ui->buttonPos[0] << "," << ui->buttonPos[1] << " in the data";
            return true;
        });
    }

    // Buffs, the move and attack abilities and a hero's skills have no place of their own.
    static bool HasAButton(const Ability& ability) {
        if (!GetAbilityDataTable()->HasCode(ability.code, 0) ||
            dynamic_cast<const AttackAbility*>(&ability) || dynamic_cast<const AbilityAmov*>(&ability) ||
            dynamic_cast<const AbilityAHer*>(&ability))
            return false;
        return ability.GetOrderId() != kNoOrderId || dynamic_cast<const AbilityAAat*>(&ability) != nullptr;
    }

    // Every skill to its highest level, then a point to spend.
    static void LearnEverySkill(AbilityAHer& hero) {
        hero.AddHeroExperience(AbilityAHer::GetHeroXpForLevel(AbilityAHer::kLastLevelWithPoint * 2), false,
                               true, false);
        for (std::int32_t position = 0; position < AbilityAHer::kSkillSlots; ++position) {
            const auto code = static_cast<TypeCode>(hero.skillCodes[position]);
            // A skill whose class cannot be made is never learned, and shows no button.
            while (code != 0 && hero.LearnedLevel(position) < hero.skillMaxLevels[position]) {
                hero.skillPoints = 2;
                if (!hero.LearnSkill(code)) break;
            }
        }
        hero.skillPoints = 1;
    }
};

TEST_F(DemoCommandCardTest, EveryUnitsCommandsAskForPlacesOfTheirOwnOnTheCard) {
    const UnitDataTable& units = *GetUnitDataTable();
    ASSERT_GT(units.GetRowCount(), 10);
    for (int n = 0; n < units.GetRowCount(); ++n) {
        const TypeCode type = units.GetCodeAt(n);
        Unit* const unit = MakeUnit(0, 0, 0, CodeText(type).c_str());
        ASSERT_NE(unit, nullptr) << CodeText(type);
        if (auto* const hero = dynamic_cast<AbilityAHer*>(ResolveHandle(unit->heroAbility.Handle())))
            LearnEverySkill(*hero);
        ExpectEveryCardOfTheUnit(*unit, CodeText(type));
        ExpectOneAbilityAnOrder(*unit, CodeText(type));
        ExpectDataPlacesOfTheirOwn(*unit, CodeText(type));
    }
}

// A shop's wares are placed by the shop, not by the data: each asks for a place that no other
// command of the building asks for, where the card would slide one over onto the next's place and
// drop the last past the card's end.
TEST_F(DemoCommandCardTest, EveryShopsWaresAskForPlacesOfTheirOwnOnTheCard) {
    const UnitDataTable& units = *GetUnitDataTable();
    int shops = 0;
    for (int n = 0; n < units.GetRowCount(); ++n) {
        const TypeCode type = units.GetCodeAt(n);
        Unit* const unit = MakeUnit(0, 0, 0, CodeText(type).c_str());
        ASSERT_NE(unit, nullptr) << CodeText(type);
        const AbilityASbs* shop = nullptr;
        ForEachAbility(*unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
            if (shop == nullptr) shop = dynamic_cast<const AbilityASbs*>(&agent);
            return true;
        });
        if (shop == nullptr) continue;
        ++shops;
        Select(*unit);
        CommandCard card;
        AbilityCommandReporter reporter;
        reporter.Report(*unit, false, false, card);
        std::vector<const CommandRecord*> records;
        int wares = 0;
        for (const auto& record : card.Records()) {
            bool sold = false;
            for (std::int32_t slot = 0; slot < AbilityASbs::kSlots; ++slot)
                sold = sold || (shop->Slot(slot).code != 0 && record->order == shop->Slot(slot).code);
            wares += sold ? 1 : 0;
            if (sold || PlacedByTheData(*record)) records.push_back(record.get());
        }
        EXPECT_GT(wares, 0) << CodeText(type) << " sells nothing";
        Places taken;
        ExpectOwnPlaces(records, taken, CodeText(type));
    }
    EXPECT_GE(shops, 2) << "the Market and the Hiring Post";
}

// An item's commands join its carrier's card: they keep off the standard commands and the skill
// menu and off each other (the carrier's own abilities are the carrier's question).
TEST_F(DemoCommandCardTest, EveryItemsCommandsKeepOffTheStandardCommandsAndEachOther) {
    Unit* const bearer = MakeUnit(0, 0, 0, "Kcmd");
    ASSERT_NE(bearer, nullptr);
    Select(*bearer);
    CommandCard bare;
    std::vector<OrderId> own;
    for (const CommandRecord* const record : Reported(*bearer, bare, 0)) own.push_back(record->order);
    const ItemDataTable& items = *GetItemDataTable();
    ASSERT_GT(items.GetRowCount(), 0);
    for (int n = 0; n < items.GetRowCount(); ++n) {
        const TypeCode type = items.GetCodeAt(n);
        const Vector3 at = bearer->position.GetPosition();
        Item* const item = CreateItemAtPoint(type, at.x, at.y);
        ASSERT_NE(item, nullptr) << CodeText(type);
        ASSERT_TRUE(GiveItemToUnit(*bearer, *item)) << CodeText(type);
        CommandCard card;
        std::vector<const CommandRecord*> ofTheItem;
        for (const CommandRecord* const record : Reported(*bearer, card, 0))
            if (std::ranges::find(own, record->order) == own.end()) ofTheItem.push_back(record);
        Places taken = FixedPlaces();
        ExpectOwnPlaces(ofTheItem, taken, "the item " + CodeText(type));
        DropUnitItem(*bearer, *item);
    }
}

}  // namespace
}  // namespace tessera
