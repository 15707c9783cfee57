/*
 * Checks two pieces of input logic against tables of cases: the filter that turns a list of
 * candidate units into the units to select, and the mapping from order modifiers to command flags.
 * The selection cases are written as strings of letters; Make turns each letter into a candidate
 * and List numbers them by position, so an expected result reads as positions in the string.
 * FilterSelectable changes the list in place, which is why the test compares the list after the
 * call as well as the returned mode.
 */
#include "ui/game/input/selection_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/game/input/order_modifiers.h"
#include "sim/units/orders/order_commands.h"

namespace tessera {
namespace {

constexpr std::int32_t kMe = 0;
constexpr TypeCode kFootman = 1;
constexpr TypeCode kTower = 2;
constexpr TypeCode kFarm = 3;

// Units by a letter: o own ordinary, s shared-control ordinary, e enemy, T own tower (in play),
// F own farm (in play, other type), f own flagged, g own flagged of the tower type.
SelectCandidate Make(const char kind, const int n) {
    SelectCandidate c;
    c.handle = ObjectHandle{n, n};
    c.type = kFootman;
    switch (kind) {
        case 'o': c.owner = kMe; c.controlled = c.selectable = true; break;
        case 's': c.owner = 3; c.controlled = c.selectable = true; break;
        // An enemy sets no flag here, so it keeps the defaults of SelectCandidate.
        case 'e': c.owner = 5; break;
        case 'T': c.owner = kMe; c.controlled = c.selectable = c.inPlay = true; c.type = kTower; break;
        case 'F': c.owner = kMe; c.controlled = c.selectable = c.inPlay = true; c.type = kFarm; break;
        case 'f': c.owner = kMe; c.controlled = c.selectable = c.flagged = true; break;
        case 'g': c.owner = kMe; c.controlled = c.selectable = c.flagged = true; c.type = kTower; break;
        default: break;
    }
    return c;
}

std::vector<SelectCandidate> List(const char* kinds) {
    std::vector<SelectCandidate> list;
    // Numbers start at 1 because 0 is kept for the reference: with "TF" added to an 'F' lead, the
    // expected {0, 2} means the lead itself and then the second letter.
    for (int i = 0; kinds[i] != 0; ++i) list.push_back(Make(kinds[i], i + 1));
    return list;
}

std::vector<int> Indexes(const std::vector<SelectCandidate>& list) {
    std::vector<int> out;
    for (const SelectCandidate& c : list) out.push_back(c.handle.index);
    return out;
}

TEST(SelectionRulesTest, TheRulesKeepOneKindOfUnitAndSayWhetherToAddOrReplace) {
    struct Case {
        const char* name;
        const char* list;
        bool add;
        char reference;  // 0: none
        std::uint32_t space;
        std::vector<int> kept;
        std::uint8_t mode;
    };
    // In "sToe" the own unit stands third and the shared one first, so {3, 1} shows own units
    // going before shared ones, while the in-play tower and the enemy drop out. The
    // thirteen-letter case passes a space of 1 and still expects twelve units, so replacing is not
    // cut to the free space.
    const Case cases[] = {
        {"4: nobody selectable gives the first alone", "ee", false, 0, 12, {1}, kSelectReplace},
        {"4: also when adding", "ee", true, 'o', 12, {1}, kSelectReplace},
        {"5: in-play units keep the first one's type", "TFT", false, 0, 12, {1, 3}, kSelectReplace},
        {"5: added to an in-play lead, the lead heads", "TF", true, 'F', 12, {0, 2}, kSelectAdd},
        {"6: flagged units keep the first one's type", "fgf", false, 0, 12, {1, 3}, kSelectReplace},
        {"7: in-play and flagged keep the flagged", "TfgT", false, 0, 12, {2, 3}, kSelectReplace},
        {"8: ordinary units, own first, then shared", "sToe", false, 0, 12, {3, 1}, kSelectReplace},
        {"8: an in-play lead turns adding into replacing", "oo", true, 'T', 12, {1, 2}, kSelectReplace},
        {"3: adding to a controlled lead adds", "oo", true, 'o', 12, {1, 2}, kSelectAdd},
        {"9: adding is cut to the free space", "ooo", true, 'o', 2, {1, 2}, kSelectAdd},
        {"9: replacing has room for twelve", "ooooooooooooo", false, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         kSelectReplace},
    };
    for (const Case& c : cases) {
        std::vector<SelectCandidate> list = List(c.list);
        std::optional<SelectCandidate> reference;
        if (c.reference != 0) reference = Make(c.reference, 0);
        const std::uint8_t mode = FilterSelectable(kMe, list, c.add, c.space, reference);
        EXPECT_EQ(Indexes(list), c.kept) << c.name;
        EXPECT_EQ(mode, c.mode) << c.name;
    }
}

TEST(OrderModifiersTest, TheModifiersBecomeTheCommandFlagsOfEachForm) {
    namespace om = order_modifiers;
    namespace cf = command_flags;
    struct Case {
        const char* name;
        std::uint32_t modifiers;
        std::uint32_t targetFlags;
        OrderForm form;
        CommandFlags flags;
    };
    // Flags are compared as a whole, so a stray extra bit fails a case just as a lacking one does.
    // The immediate group move expects exactly 0 for that reason.
    const Case cases[] = {
        {"queue", om::kQueue, 0, OrderForm::kTargeted, cf::kQueue},
        {"whole selection", om::kWholeSelection, 0, OrderForm::kTargeted, cf::kWholeSelection},
        {"group move in formation", om::kGroupMove | om::kFormation, 0, OrderForm::kTargeted,
         cf::kGroupMove | cf::kGroupFlag},
        {"no group move for immediate orders", om::kGroupMove | om::kFormation, 0, OrderForm::kImmediate, 0},
        {"an instant unit-argument order (unload)", om::kInstant, target_flags::kUnitArgumentInstant,
         OrderForm::kUnitArgument, cf::kOutsideQueue},
        {"an instant immediate order", om::kInstant, target_flags::kInstant, OrderForm::kImmediate, cf::kOutsideQueue},
        {"the button's one-unit and interrupt bits", 0, target_flags::kOneUnit | target_flags::kInterrupt,
         OrderForm::kTargeted, cf::kOneUnit | cf::kInterrupt},
    };
    for (const Case& c : cases) EXPECT_EQ(ToCommandFlags(c.modifiers, c.targetFlags, c.form), c.flags) << c.name;
}

}  // namespace
}  // namespace tessera
