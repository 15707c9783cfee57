/*
 * Checks how a parameter classifies and stores a text, and how an item builds its parameters from
 * a vocabulary definition, fills, retypes, copies and displays them. The functions, types and
 * presets named here come from the fixture, which also collects the shown messages in messages_. A
 * test that needs a TriggerSet makes its own, with the variables or map strings of its case, and
 * declares it before the items and parameters that point to it, so that it outlives them.
 */
#include "editor/triggers/trigger_item.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/triggers/trigger_names.h"
#include "editor/triggers/trigger_test_fixture.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

using TriggerItemTest = testing_support::TriggerTest;

TEST_F(TriggerItemTest, EveryTypeNameHasItsClass) {
    for (std::int32_t i = 0; i < trigger_names::kTypeClassCount; ++i)
        EXPECT_EQ(TriggerParameter::ClassOfType(trigger_names::kTypeClassNames[i]), i) << i;
    // The comparison is exact, so a capital letter is enough to miss. A type without a class, such
    // as player, gives -1 as well.
    EXPECT_EQ(TriggerParameter::ClassOfType("Integer"), -1);
    EXPECT_EQ(TriggerParameter::ClassOfType("player"), -1);
}

// The order is variable, preset, function, literal. Hero is a variable only while variables are
// asked for; without them it ends as a literal. For the typename parameter the type names
// themselves are the presets, so unit is one and PlayerRed is not.
TEST_F(TriggerItemTest, TextsAreClassifiedFirstMatchFirst) {
    TriggerSet set;
    set.Variables().Add("Hero", "unit", true, false);
    const TriggerParameter player(&set, "player");
    const TriggerParameter type(&set, "typename");
    struct Case {
        const TriggerParameter* parameter;
        const char* text;
        bool withVariables;
        std::int32_t kind;
    };
    for (const Case& c : {
             Case{&player, "", true, kValueLiteral},
             Case{&player, "Hero", true, kValueVariable},
             Case{&player, "Hero", false, kValueLiteral},
             Case{&player, "PlayerRed", true, kValuePreset},
             // A preset of another type is no preset here.
             Case{&player, "OperatorEqual", true, kValueLiteral},
             Case{&player, "RandomInteger", true, kValueCall},
             Case{&player, "anything", true, kValueLiteral},
             Case{&type, "unit", true, kValuePreset},
             Case{&type, "PlayerRed", true, kValueLiteral},
         })
        EXPECT_EQ(c.parameter->Classify(c.text, c.withVariables), c.kind) << c.text;
}

TEST_F(TriggerItemTest, ValuesOfTheFourKinds) {
    TriggerSet set;
    set.Variables().Add("Heroes", "unit", true, false);
    set.Variables().SetArray(set.Variables().Find("Heroes"), true);
    TriggerParameter unit(&set, "unit");
    // A new parameter has no value and so is not valid either; IsValid accepts a null reason.
    EXPECT_FALSE(unit.HasValue(true));
    EXPECT_FALSE(unit.IsValid(nullptr));

    // A variable that is an array gets an unset index, and counts as set only with it.
    unit.SetText("Heroes", true);
    EXPECT_EQ(unit.ValueKind(), kValueVariable);
    ASSERT_NE(unit.Index(), nullptr);
    EXPECT_EQ(unit.Index()->TypeClass(), trigger_names::kTypeInteger);
    EXPECT_TRUE(unit.HasValue(false));
    EXPECT_FALSE(unit.HasValue(true));
    // The index is a parameter of its own. Once it holds 2 the deep test passes, and the display
    // puts it in brackets.
    unit.Index()->SetText("2", true);
    EXPECT_TRUE(unit.IsValid(nullptr));
    EXPECT_EQ(unit.GetDisplayText(true), "Heroes[2]");

    // The 'nothing' type's name stands for no value.
    unit.SetValue(kValueLiteral, "nothing");
    EXPECT_EQ(unit.Value(), "");
    EXPECT_EQ(unit.Index(), nullptr);

    // A variable that goes away leaves the parameter invalid, naming it.
    unit.SetText("Heroes", true);
    // The index must be set here: without it IsValid stops at the incomplete value and gives no
    // reason, so the variable's name would not be reported.
    unit.Index()->SetText("1", true);
    set.Variables().Remove("Heroes");
    std::string reason;
    EXPECT_FALSE(unit.IsValid(&reason));
    EXPECT_EQ(reason, "Heroes");
}

TEST_F(TriggerItemTest, TheDefinitionGivesTheParameters) {
    TriggerSet set;
    TriggerItem item(kTriggerAction, &set);
    item.SetName("DisplayText");
    ASSERT_EQ(item.ParameterCount(), 3);
    EXPECT_EQ(item.Parameter(0)->TypeName(), "player");
    EXPECT_EQ(item.Parameter(1)->TypeClass(), trigger_names::kTypeMapText);
    EXPECT_EQ(item.Parameter(2)->TypeClass(), trigger_names::kTypeReal);
    EXPECT_EQ(item.Parameter(0)->ValueKind(), kValueUnset);

    // A function of another kind's list is unknown here.
    item.SetName("UnitDies");
    // The three parameters of DisplayText are gone: an unknown name leaves none rather than the
    // old ones.
    EXPECT_EQ(item.ParameterCount(), 0);
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0], "There is no function UnitDies.");
}

TEST_F(TriggerItemTest, DefaultsBuildCallsOfTheRightTypeOnly) {
    TriggerSet set;
    TriggerItem compare(kTriggerCondition, &set);
    compare.SetName("CompareIntegers");
    compare.ApplyDefaults();
    ASSERT_EQ(compare.Parameter(0)->ValueKind(), kValueCall);
    // The default is a function, so the parameter owns an item, and that item's arguments are
    // filled too: the second one holds 6.
    ASSERT_NE(compare.Parameter(0)->Call(), nullptr);
    EXPECT_EQ(compare.Parameter(0)->Call()->Parameter(1)->Value(), "6");
    EXPECT_EQ(compare.Parameter(1)->ValueKind(), kValuePreset);
    EXPECT_TRUE(compare.AreParametersValid(nullptr));
    // Counted from 0, the operator stands at 1, between the two operands.
    EXPECT_EQ(compare.OperatorIndex(), 1);
    EXPECT_EQ(compare.GetDisplayText(), "(Random number from 1 to 6) is equal to 3");

    // The call returns a whole number; the wait wants a real one.
    TriggerItem wait(kTriggerAction, &set);
    wait.SetName("Wait");
    wait.ApplyDefaults();
    // The unsuitable default leaves neither a value nor a call, and the sentence shows Time in the
    // value's place.
    EXPECT_FALSE(wait.Parameter(0)->HasValue(true));
    EXPECT_EQ(wait.Parameter(0)->Call(), nullptr);
    EXPECT_EQ(wait.GetDisplayText(), "Wait Time seconds");
}

TEST_F(TriggerItemTest, AnAssignmentsValueTakesTheVariablesType) {
    TriggerSet set;
    set.Variables().Add("Count", "integer", true, false);
    set.Variables().Add("Hero", "unit", true, false);
    TriggerItem assign(kTriggerAction, &set);
    assign.SetName("SetVariable");
    ASSERT_EQ(assign.SpecialKind(), trigger_names::kSpecialAssignment);
    assign.Parameter(0)->SetText("Count", true);
    assign.RefreshOperandTypes(true);
    EXPECT_EQ(assign.Parameter(1)->TypeName(), "integer");
    assign.Parameter(1)->SetText("5", true);

    assign.Parameter(0)->SetText("Hero", true);
    assign.RefreshOperandTypes(true);
    EXPECT_EQ(assign.Parameter(1)->TypeName(), "unit");
    // The old text is tried again under the new type, and 5 survives although the type is now
    // unit.
    EXPECT_EQ(assign.Parameter(1)->Value(), "5");
    assign.Parameter(0)->SetText("Count", true);
    // Without keepValue the retype from unit back to integer leaves the value unset.
    assign.RefreshOperandTypes(false);
    EXPECT_FALSE(assign.Parameter(1)->HasValue(true));
}

// Parameter 0 holds the type name, and 1 and 3 are the operands. They change type only when
// RefreshOperandTypes runs, so it follows each change of parameter 0.
TEST_F(TriggerItemTest, ATypeNameRetypesBothOperands) {
    TriggerSet set;
    TriggerItem compare(kTriggerCondition, &set);
    compare.SetName("CompareValues");
    compare.Parameter(0)->SetText("integer", true);
    compare.RefreshOperandTypes(true);
    EXPECT_EQ(compare.Parameter(1)->TypeName(), "integer");
    EXPECT_EQ(compare.Parameter(3)->TypeName(), "integer");
    compare.Parameter(1)->SetText("4", true);
    // An operand never given a value stays unset through a retype.
    compare.Parameter(0)->SetText("real", true);
    compare.RefreshOperandTypes(true);
    EXPECT_EQ(compare.Parameter(1)->TypeName(), "real");
    EXPECT_EQ(compare.Parameter(1)->Value(), "4");
    EXPECT_EQ(compare.Parameter(3)->ValueKind(), kValueUnset);
}

TEST_F(TriggerItemTest, MapTextsMoveIntoTheMapStringsAndCopyAsNewStrings) {
    MapStrings strings;
    TriggerSet set(&strings);
    TriggerItem show(kTriggerAction, &set);
    show.SetName("DisplayText");
    // Variables are left out of the classification. The text ends as a literal, the kind that
    // BindStrings moves into the map strings.
    show.Parameter(1)->SetText("Welcome, hero", false);
    show.BindStrings();
    const std::int32_t id = MapStrings::ParseReference(show.Parameter(1)->Value().c_str());
    ASSERT_GE(id, 0);
    EXPECT_STREQ(strings.GetText(id), "Welcome, hero");
    EXPECT_EQ(show.Parameter(1)->GetDisplayText(true), "Welcome, hero");

    MapStrings otherStrings;
    TriggerSet other(&otherStrings);
    // An id has a meaning only within its own map strings, so a copy for another set adds the text
    // there and refers to it by the id it gets.
    std::unique_ptr<TriggerItem> copy = show.Duplicate(false, &other);
    const std::int32_t copied = MapStrings::ParseReference(copy->Parameter(1)->Value().c_str());
    ASSERT_GE(copied, 0);
    EXPECT_STREQ(otherStrings.GetText(copied), "Welcome, hero");
    // Equals compares the stored reference, not the text it leads to; keepStrings carries the
    // reference over unchanged.
    EXPECT_TRUE(show.Duplicate(true, nullptr)->Equals(show));

    // Marking only sets flags, so old ones are cleared first. Parameter 1 holds the sole
    // reference, which makes the count 1.
    strings.ClearInUse();
    show.MarkStringsInUse();
    EXPECT_EQ(strings.CountInUse(), 1);
}

TEST_F(TriggerItemTest, ALongMapStringShowsItsStartOnOneLine) {
    MapStrings strings;
    TriggerSet set(&strings);
    TriggerParameter text(&set, "maptext");
    text.SetText("First line of the text\r\nand more", false);
    text.BindStrings();
    // The cut falls after 20 characters, "First line of the te", and the dots are added to them.
    EXPECT_EQ(text.GetDisplayText(true), "First line of the te...");
}

TEST_F(TriggerItemTest, BlocksOfTheControlItems) {
    TriggerSet set;
    struct Case {
        const char* name;
        int blocks;
        std::int32_t firstKind;
    };
    for (const Case& c : {Case{"IfThenElse", 3, kTriggerCondition}, Case{"ForLoopA", 1, kTriggerAction},
                          Case{"KillUnit", 0, -1}}) {
        // KillUnit has no block 0, which is why its expected kind is -1.
        TriggerItem item(kTriggerAction, &set);
        item.SetName(c.name);
        EXPECT_EQ(item.GetBlockCount(), c.blocks) << c.name;
        EXPECT_EQ(item.GetBlockKind(0), c.firstKind) << c.name;
    }
}

}  // namespace
}  // namespace tessera
