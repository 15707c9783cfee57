/*
 * Checks the script text that variables, triggers and parameters turn into. The tests build a
 * TriggerSet by hand, have a part of it written into a ScriptTextSink and compare the sink's whole
 * text, so a changed space, blank line or order of functions makes them fail. One fixture supplies
 * a ready trigger with an event, a condition and two actions, which the tests of trigger functions
 * start from. Its item order matters, because the names of the generated functions carry the
 * item's position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "editor/triggers/script_text_sink.h"
#include "editor/triggers/trigger_set.h"
#include "editor/triggers/trigger_test_fixture.h"

namespace tessera {
namespace {

using TriggerScriptTextTest = testing_support::TriggerTest;

// Ends the lines with CR LF, as the sink does, so an empty string stands for a blank line and a
// list that closes with "" expects a blank line at the end.
std::string Lines(const std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* const line : lines) text += std::string(line) + "\r\n";
    return text;
}

TEST_F(TriggerScriptTextTest, DeclarationsArePaddedToTheirColumnsAndValuesComeFromTheInitialTexts) {
    TriggerSet set;
    TriggerVariableList& variables = set.Variables();
    // Add returns the index that SetInitialValue takes. Its third argument decides the block and
    // the name: true puts the variable under User-defined with the prefix udg_, false under
    // Generated with its name unchanged.
    variables.SetInitialValue(variables.Add("Count", "integer", true, false), "3");
    // This text must not turn up in the script: Heroes becomes an array, which gets neither "=
    // none" in its declaration nor a line in InitGlobals.
    variables.SetInitialValue(variables.Add("Heroes", "unit", true, false), "nothing here");
    variables.SetArray(variables.Find("Heroes"), true);
    variables.SetInitialValue(variables.Add("Greeting", "maptext", true, false), "Say \"hi\"");
    // Without an initial value the declaration itself ends in "= none" and InitGlobals leaves the
    // variable out. Count and Greeting show the opposite case: a bare declaration and a set line.
    variables.Add("Leader", "player", true, false);
    // Longer lines are not cut: the type fills its column, the name reaches past the value's.
    variables.Add("aVeryLongNameOfAVariable", "aLongTypeOfNoVocabulary", true, false);
    // The type column is 20 wide and the name column 26. The 23 characters of the long type above
    // still get one space after them, while its 28-character name runs straight into the equals
    // sign.
    variables.Add("gg_trg_Start", "trigger", false, false);
    variables.Add("gg_rct_Arena", "region", false, false);
    ScriptTextSink sink;
    variables.WriteDeclarations(sink, &set);
    EXPECT_EQ(sink.Text(), Lines({
                               "shared",
                               "    // User-defined",
                               "    integer             udg_Count",
                               "    unit array          udg_Heroes",
                               "    text                udg_Greeting",
                               "    player              udg_Leader                = none",
                               "    aLongTypeOfNoVocabulary udg_aVeryLongNameOfAVariable= none",
                               "",
                               "    // Generated",
                               "    trigger             gg_trg_Start              = none",
                               "    region              gg_rct_Arena              = none",
                               "end shared",
                               "",
                               "routine InitGlobals()",
                               "    set udg_Count                                 = 3",
                               "    set udg_Greeting                              = \"Say \\\"hi\\\"\"",
                               "end routine",
                               "",
                           }));
    EXPECT_EQ(sink.LineCount(), 18U);
}

// Gives the tests one trigger whose items cover the three kinds: event, condition and action.
class TriggerFunctionsTest : public testing_support::TriggerTest {
  protected:
    // "Gate": when the hero dies and the count is 3, the hero is killed and the count set to 5.
    Trigger& Gate(TriggerSet& set) {
        set.Variables().Add("Hero", "unit", true, false);
        set.Variables().Add("Count", "integer", true, false);
        Trigger& gate = Add(set, "Gate", set.AddCategory());
        // SetVariable is added before KillUnit, yet the expected script runs KillUnit first: a new
        // action goes ahead of the earlier ones. Swapping the two additions would swap the lines
        // and the function numbers.
        TriggerItem& assign = AddItem(gate, kTriggerAction, "SetVariable");
        assign.Parameter(0)->SetText("Count", true);
        // The variable is chosen first, then the operand types are refreshed, and the value 5 is
        // set last, when its parameter fits the variable.
        assign.RefreshOperandTypes(true);
        assign.Parameter(1)->SetText("5", true);
        TriggerItem& kill = AddItem(gate, kTriggerAction, "KillUnit");
        kill.Parameter(0)->SetText("Hero", true);
        TriggerItem& compare = AddItem(gate, kTriggerCondition, "CompareIntegers");
        // Just the left operand is set here; the "==" and the 3 in the expected condition are what
        // the item already holds.
        compare.Parameter(0)->SetText("Count", true);
        TriggerItem& dies = AddItem(gate, kTriggerEvent, "UnitDies");
        dies.Parameter(0)->SetText("Hero", true);
        for (int i = 0; i < gate.ItemCount(); ++i) gate.GetItem(i)->SetEnabled(true);
        return gate;
    }
};

// Function numbers are item positions counted from one: the event is 001 and gets no function, the
// condition is 002, KillUnit 003 and SetVariable 004. The suffix is C for a condition and A for an
// action.
TEST_F(TriggerFunctionsTest, ATriggerWritesItsConditionsActionsAndInitFunction) {
    TriggerSet set;
    Trigger& gate = Gate(set);
    // The blank line in the middle is there to be dropped: the expected header has the two lines
    // of text directly below each other.
    gate.SetDescription("Opens the gate\r\n\r\nwhen the hero falls");
    // Accounts for the DisableTrigger line, which has to follow MakeTrigger because it needs the
    // trigger just made.
    gate.SetInitiallyOff(true);
    ScriptTextSink sink;
    gate.WriteScript(sink);
    const std::string rule = "//===========================================================================";
    EXPECT_EQ(sink.Text(), Lines({
                               rule.c_str(),
                               "// Trigger: Gate",
                               "//",
                               "// Opens the gate",
                               "// when the hero falls",
                               rule.c_str(),
                               "routine Trig_Gate_Func002C() gives boolean",
                               "    answer (udg_Count == 3)",
                               "end routine",
                               "",
                               "routine Trig_Gate_Conditions() gives boolean",
                               "    when not (udg_Count == 3) then",
                               "        answer false",
                               "    end when",
                               "    answer true",
                               "end routine",
                               "",
                               "routine Trig_Gate_Func003A()",
                               "    do KillUnit(udg_Hero)",
                               "end routine",
                               "",
                               "routine Trig_Gate_Func004A()",
                               "    set udg_Count = 5",
                               "end routine",
                               "",
                               "routine Trig_Gate_Actions()",
                               "    do KillUnit(udg_Hero)",
                               "    set udg_Count = 5",
                               "end routine",
                               "",
                               rule.c_str(),
                               "routine InitTrig_Gate()",
                               "    set gg_trg_Gate = MakeTrigger()",
                               "    do DisableTrigger(gg_trg_Gate)",
                               "    do TriggerOnUnitDies(gg_trg_Gate, udg_Hero)",
                               "    do TriggerAddCondition(gg_trg_Gate, ConditionOf(@Trig_Gate_Conditions))",
                               "    do TriggerAddAction(gg_trg_Gate, @Trig_Gate_Actions)",
                               "end routine",
                               "",
                           }));
}

TEST_F(TriggerFunctionsTest, DisabledTriggersWriteNothingAndCustomTextsThemselves) {
    TriggerSet set;
    Trigger& gate = Gate(set);
    gate.SetEnabledFlag(false);
    ScriptTextSink nothing;
    set.WriteScript(nothing);
    EXPECT_EQ(nothing.Text(), "");

    gate.SetEnabledFlag(true);
    EXPECT_FALSE(gate.HasMapInitEvent());
    // UnitDies alone does not count as a map start event, so the answer changes with this item.
    AddItem(gate, kTriggerEvent, "MapStarts");
    EXPECT_TRUE(gate.HasMapInitEvent());

    Trigger& custom = Add(set, "Custom", set.CategoryAt(0));
    custom.SetCustomTextFlag(true);
    // Custom text is expected byte for byte below the header, with no generated functions around
    // it.
    const char* const text = "routine InitTrig_Custom()\r\nend routine\r\n";
    custom.SetCustomText(text, std::strlen(text));
    ScriptTextSink sink;
    custom.WriteScript(sink);
    const std::string rule = "//===========================================================================";
    EXPECT_EQ(sink.Text(), rule + "\r\n// Trigger: Custom\r\n" + rule + "\r\n" + text);
    EXPECT_FALSE(custom.HasMapInitEvent());
    // The custom trigger has no items, so here the flag takes the place of a MapStarts event.
    custom.SetRunOnMapInit(true);
    EXPECT_TRUE(custom.HasMapInitEvent());
}

TEST_F(TriggerFunctionsTest, ParameterValuesBecomeScriptTexts) {
    TriggerSet set;
    set.Variables().Add("Heroes", "unit", true, false);
    set.Variables().SetArray(0, true);
    struct Case {
        const char* type;
        const char* text;
        const char* script;
    };
    for (const Case& c :
         {Case{"player", "PlayerRed", "PlayerOf(0)"}, Case{"maptext", "a \\ b", "\"a \\\\ b\""},
          Case{"unitcode", "hfoo", "'hfoo'"}, Case{"integer", "", "none"},
          Case{"integer", "RandomInteger", "none"}, Case{"real", "2.5", "2.5"}}) {
        TriggerParameter parameter(&set, c.type);
        // The case with the empty text skips SetText and so tests a parameter as it was
        // constructed. A function name given as plain text, like RandomInteger, also yields none,
        // since no call is attached.
        if (c.text[0] != '\0') parameter.SetText(c.text, true);
        EXPECT_EQ(parameter.GetScriptText(), c.script) << c.type << " " << c.text;
    }
    TriggerParameter unit(&set, "unit");
    unit.SetText("Heroes", true);
    unit.Index()->SetText("RandomInteger", true);
    TriggerItem random(kTriggerCall, &set);
    random.SetName("RandomInteger");
    random.ApplyDefaults();
    // The name alone would be written as none, as the table shows; the attached call supplies
    // RandomInteger with its default arguments 1 and 6, written inside the brackets of the array
    // index.
    unit.Index()->SetCall(&random, &set);
    ScriptTextSink sink;
    unit.WriteScript(sink, "Trig_X", 0, kTriggerAction);
    EXPECT_EQ(sink.Text(), "udg_Heroes[RandomInteger(1, 6)]");
}

}  // namespace
}  // namespace tessera
