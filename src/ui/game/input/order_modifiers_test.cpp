/*
 * Checks ToCommandFlags with a table of modifiers, target flags and order forms against literal
 * flag values, so a changed bit in the command flags shows up here as well as a changed rule.
 */
#include "ui/game/input/order_modifiers.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

namespace om = order_modifiers;
namespace tf = target_flags;

TEST(OrderFlagsByteTest, EachFormTakesItsOwnBitsOfTheClickAndTheButton) {
    struct Case {
        const char* name;
        std::uint32_t input;
        std::uint32_t button;
        OrderForm form;
        CommandFlags flags;
    };
    // The instant and group rows repeat the same input with different forms, so only the form can
    // explain the different result: instant gives 0x02 for an immediate order but 0 for a targeted
    // one.
    const Case cases[] = {
        {"button bits 20 and 21 alone", 0, tf::kOneUnit | tf::kInterrupt, OrderForm::kImmediate, 0x24},
        {"queue and whole selection", om::kQueue | om::kWholeSelection, 0, OrderForm::kTargeted, 0x41},
        {"instant reaches an immediate order", om::kInstant, 0, OrderForm::kImmediate, 0x02},
        {"instant reaches a unit-argument order", om::kInstant, 0, OrderForm::kUnitArgument, 0x02},
        {"instant never reaches a point order", om::kInstant, 0, OrderForm::kTargeted, 0x00},
        {"group bits never reach an immediate order", om::kGroupMove | om::kFormation, 0, OrderForm::kImmediate, 0},
        {"group bits reach a targeted order", om::kGroupMove | om::kFormation, 0, OrderForm::kTargeted, 0x18},
    };
    // The name identifies the failing row, and the loop goes on to the others.
    for (const Case& c : cases) EXPECT_EQ(ToCommandFlags(c.input, c.button, c.form), c.flags) << c.name;
}

}  // namespace
}  // namespace tessera
