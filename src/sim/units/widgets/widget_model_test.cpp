// The widget layer's model values and hits, on an item of the marks tests' world.
#include "sim/units/widgets/widget_model.h"

#include <gtest/gtest.h>

#include "objectdata/type_ui_records.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/visuals/unit_marks_fixture.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using WidgetModelTest = testing::UnitMarksTest;

// The cases share one model and run in order: 1.7 is clamped to 1, 0.4 is stored, and the last two
// only switch the value off. The 0.4 expected from them is what the second case left, so
// reordering the rows changes the expected values.
TEST_F(WidgetModelTest, TheOptionalValueIsClampedAndSwitchedOffNearZero) {
    Widget* const item = Place("item", kItemCode, 0, 0);
    SetWidgetModelOptionalValue(*item, 0.5f);  // no model yet: nothing to set
    item->SetModelByPath("items\\flag", 0);
    auto* const model = dynamic_cast<StandInModelInstance*>(item->GetModel());
    ASSERT_NE(model, nullptr);
    const struct {
        float given;
        bool on;
        float value;
    } cases[] = {{1.7f, true, 1.0f}, {0.4f, true, 0.4f}, {-0.2f, false, 0.4f}, {0.0005f, false, 0.4f}};
    for (const auto& c : cases) {
        SetWidgetModelOptionalValue(*item, c.given);
        EXPECT_EQ(model->optionalValueEnabled, c.on) << c.given;
        EXPECT_EQ(model->optionalValue, c.value) << c.given << ": a value switched off stays as it was";
    }
}

// A hit of 30 on a life of 100 answers the change, -30, and not the 70 that remain.
TEST_F(WidgetModelTest, AHitTakesItsAmountAndTheSelectionSizeFollowsTheTypesScale) {
    auto* const item = static_cast<Item*>(Place("item", kItemCode, 0, 0));
    item->typeRecord = CodeFromString("ratf");
    item->SetLifeMaximum(100.0f);
    item->SetLife(100.0f);
    DamageInfo hit;
    hit.amount = 30.0f;
    EXPECT_EQ(ApplyWidgetDamage(*item, hit), -30.0f);
    EXPECT_EQ(item->GetLife(), 70.0f);

    EXPECT_EQ(GetWidgetSelectionSize(*item), 4.0f) << "scale 1 x SelectionCircleScale 2 x 2";
    // The scale is set on the type, not on the item, and the next call already sees it: 1.5 x 2 x
    // 2 = 6.
    TypeUIRecord::SetScale(item->typeRecord, 1.5f);
    EXPECT_EQ(GetWidgetSelectionSize(*item), 6.0f);
}

}  // namespace
}  // namespace tessera
