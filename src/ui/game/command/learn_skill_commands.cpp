/*
 * Puts a hero's skill buttons on the command card, either the button that opens the learn menu or
 * the contents of that menu, depending on which submenu the card has open. Several heroes may
 * report to one card: the first to report an order creates its button, and later ones find it and
 * only add to its provider count and usability. The flag given to MergeUsable is true when this
 * hero cannot carry out the order. Texts and places come from the object data, with fallbacks
 * where the data is empty.
 */
#include "ui/game/command/learn_skill_commands.h"

#include <cstdio>
#include <string>

#include "base/type_code.h"
#include "objectdata/object_data_names.h"
#include "objectdata/profile_store.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/units/core/unit.h"
#include "ui/game/input/command_card.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/order_modifiers.h"

namespace tessera {
namespace {

namespace tf = target_flags;

// The profile sections of the menu's two buttons: their icon, title and hot key.
constexpr const char* kOpenSection = "CmdSelectSkill";
constexpr const char* kCloseSection = "CmdCancel";
constexpr const char* kTitleKey = "Tip";
constexpr const char* kHotkeyKey = "Hotkey";
// The open button's place; in the menu the close button takes the last slot.
constexpr std::int32_t kOpenColumn = 3;
constexpr std::int32_t kOpenRow = 1;
constexpr std::int32_t kCloseColumn = 3;
constexpr std::int32_t kCloseRow = 2;
// A hero whose level index has reached this one gets no further points: without points left he
// keeps no learn button.
constexpr std::int32_t kLastLevelIndexWithPoint = 9;
// The unit flag of a unit that counts as none: it offers no skills.
constexpr std::uint32_t kCountsAsNone = 0x40000000u;

// Turns a missing entry into an empty string, so callers can read the first character without a
// null test.
const char* ProfileText(const char* const section, const char* const key) {
    const char* const text = GetProfileString(section, key);
    return text != nullptr ? text : "";
}

CommandRecord& AddMenuButton(CommandCard& card, const OrderId order, const std::int32_t column,
                             const std::int32_t row, const char* const section,
                             const char* const fallbackTitle) {
    // An existing button is returned unchanged, so its title and hot key stay as the first hero
    // set them.
    if (CommandRecord* const found = card.FindCommand(order)) return *found;
    CommandRecord& record = card.AddCommand(order, 0, interface_orders::kEmptySlot, 0, column, row,
                                            ProfileText(section, object_data_names::kIconKey), false);
    record.targetFlags = tf::kSubmenu;
    const char* const title = ProfileText(section, kTitleKey);
    record.title = *title != '\0' ? title : fallbackTitle;
    const char* const hotkey = ProfileText(section, kHotkeyKey);
    // Only the first byte counts, and an empty text gives 0, no hot key. The cast keeps bytes
    // above 127 from becoming negative.
    record.hotkey = static_cast<unsigned char>(hotkey[0]);
    return record;
}

// "Learn X - Level %d" of the skill's learn title with the level it would reach.
std::string LearnTitle(const AbilityUIRecord* const ui, const TypeCode code, const std::int32_t nextLevel) {
    if (ui != nullptr && !ui->expandedTexts.empty() && !ui->expandedTexts.front().empty()) {
        // The title is cut to 255 characters. For a skill learned to level 1 the caller passes 2,
        // so "Learn X - Level %d" becomes "Learn X - Level 2".
        char text[256];
        std::snprintf(text, sizeof text, ui->expandedTexts.front().c_str(), nextLevel);
        return text;
    }
    // Without a learn title the skill's name is used and no level is given.
    const char* const name = AbilityUI::GetName(code, 0);
    return std::string("Learn ") + (name != nullptr ? name : "");
}

void ReportSkill(AbilityAHer& hero, const std::int32_t position, const bool subgroup, CommandCard& card) {
    const auto code = static_cast<TypeCode>(hero.skillCodes[position]);
    bool shown = false;
    // Two answers come back: shown says whether the skill appears at all, the result whether the
    // hero may learn it now. A skill that is shown but not learnable still gets a button, which is
    // blocked and names the hero level required.
    const bool learnable = hero.CanLearnSkill(position, &shown);
    if (code == 0 || !shown) return;
    const std::int32_t learned = hero.LearnedLevel(position);
    const AbilityUIRecord* const ui = GetAbilityUIRecord(code);
    // The skill's code is the order id, so heroes with the same skill share one button.
    CommandRecord* record = card.FindCommand(code);
    if (record == nullptr) {
        // Skills without a place of their own fill the top row in their order.
        const bool placed = ui != nullptr && (ui->researchButtonPos[0] != 0 || ui->researchButtonPos[1] != 0);
        // A data position of column 0, row 0 counts as no place. Such a skill takes its slot from
        // its index: position 2 goes to column 2, row 0.
        const std::int32_t column = placed ? ui->researchButtonPos[0] : position % CommandCard::kColumns;
        const std::int32_t row = placed ? ui->researchButtonPos[1] : position / CommandCard::kColumns;
        record = &card.AddCommand(code, 0, interface_orders::kEmptySlot, 0, column, row,
                                  AbilityUI::GetIconPath(code, learned), false);
        record->targetFlags = tf::kImmediate;
        record->argument = hero.Handle();
        record->hotkey = ui != nullptr && !ui->researchHotkeys.empty() ? ui->researchHotkeys.front() : 0;
        // The icon and tooltip are looked up with the level already learned, the title with the
        // one above it.
        record->title = LearnTitle(ui, code, learned + 1);
        const char* const text = AbilityUI::GetTooltipText(code, learned);
        record->tooltip = text != nullptr ? text : "";
        // Written only when the button is created, so on a shared button the level named is the
        // first hero's. The "|n" line break is added only when there is text above it.
        if (!learnable) {
            char line[128];
            std::snprintf(line, sizeof line, "Requires hero level %d",
                          static_cast<int>(hero.SkillRequiredLevel(position, learned)));
            record->tooltip += record->tooltip.empty() ? line : std::string("|n") + line;
        }
    }
    card.CountProvider(code, subgroup);
    // Blocked unless the skill is learnable, the hero ability is usable and a point is left. A
    // learnable skill without a point therefore keeps its button, with no level line.
    card.MergeUsable(code, !(learnable && hero.AbilityIsUsable() && hero.skillPoints > 0));
}

}  // namespace

bool LearnMenuOpen(const CommandCard& card) {
    // The card alone decides, so every hero reporting to it sees the same state.
    return card.OpenSubmenuOrder() == AbilityAHer::kOpenSkillMenuOrder;
}

void ReportLearnSkillCommands(Unit& unit, AbilityAHer& hero, const bool subgroup, CommandCard& card) {
    if ((unit.unitFlags & kCountsAsNone) != 0) return;
    if (!LearnMenuOpen(card)) {
        // Both conditions must hold. At level index 9 with 2 points the button stays until they
        // are spent; at index 3 with 0 points it stays too, without a number.
        if (hero.heroLevel >= kLastLevelIndexWithPoint && hero.skillPoints == 0) return;
        // Asked before AddMenuButton, which creates the button; asked afterwards, it would always
        // be found. Without this test each further hero would append its own number to a title
        // such as "Hero Skills (2)".
        const bool first = card.FindCommand(AbilityAHer::kOpenSkillMenuOrder) == nullptr;
        CommandRecord& menu = AddMenuButton(card, AbilityAHer::kOpenSkillMenuOrder, kOpenColumn, kOpenRow,
                                            kOpenSection, "Hero Skills");
        if (first) {
            menu.argument = hero.Handle();
            // The points left to spend, as the button's number.
            if (hero.skillPoints > 0) menu.title += " (" + std::to_string(hero.skillPoints) + ")";
        }
        card.CountProvider(AbilityAHer::kOpenSkillMenuOrder, subgroup);
        card.MergeUsable(AbilityAHer::kOpenSkillMenuOrder, !hero.AbilityIsUsable());
        // While the menu is closed the open button is all that is reported; the skills below
        // belong to the open menu.
        return;
    }
    // Slots without a skill, and skills not to be shown, are skipped inside ReportSkill.
    for (std::int32_t position = 0; position < AbilityAHer::kSkillSlots; ++position)
        ReportSkill(hero, position, subgroup, card);
    AddMenuButton(card, AbilityAHer::kCloseSkillMenuOrder, kCloseColumn, kCloseRow, kCloseSection, "Cancel");
    card.CountProvider(AbilityAHer::kCloseSkillMenuOrder, subgroup);
    // Closing is never blocked, even when the hero ability is not usable, so the menu can be left.
    card.MergeUsable(AbilityAHer::kCloseSkillMenuOrder, false);
}

}  // namespace tessera
