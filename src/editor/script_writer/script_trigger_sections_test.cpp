// The triggers' part of the map script: their code, the function that sets up every enabled one,
// and the function that runs the map-start ones; the placed objects they name become globals.
// And a script that does not compile: the triggers that fail alone are disabled and the script is
// written again.
#include <gtest/gtest.h>

#include <string>

#include "editor/document/map_document.h"
#include "editor/script_writer/map_script_source.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// Supplies a small map source and a set of five triggers that fit together: the wolf's code and id
// 4 produce the global name gg_unit_nwlf_0004, which is the default that the "Wolf Falls" event
// names. Changing the id in one place breaks the link, and the wolf would then be written as an
// object no trigger uses.
class ScriptTriggerSectionsTest : public testing_support::ScriptWriterTest {
  protected:
    // A wolf of the hostile player (id 4) and a footman of player 0 (id 7) that no trigger names.
    static MapScriptSource Source(TriggerSet& set) {
        MapScriptSource source;
        source.mapName = "Wolf Hunt";
        source.info.tilesetLetter = 'L';
        source.bounds = WorldRect{-1024.0f, -1024.0f, 1024.0f, 1024.0f};
        MapPlayer player;
        player.type = 1;
        player.race = 1;
        source.info.players = {player};
        for (const auto& [code, id, owner] : {std::tuple{"nwlf", 4, 12}, std::tuple{"kfot", 7, 0}}) {
            ScriptPlacedObject unit;
            unit.key.code = CodeFromString(code);
            unit.id = id;
            unit.index = id;
            unit.settings.owner = static_cast<std::int16_t>(owner);
            unit.kind = GetPlacedCodeKind(unit.key.code);
            unit.globalName = FormatUnitGlobalName(unit.key.code, id);
            source.units.push_back(unit);
        }
        // The source keeps only a pointer, so the caller's set must outlive it.
        source.triggers = &set;
        return source;
    }
    // The wolf's death shows a text; after two seconds a quest is given; a welcome at the start;
    // a start trigger that begins off; a disabled one.
    void MakeTriggers(TriggerSet& set, const char* const wolf = "gg_unit_nwlf_0004") {
        set.Variables().Add("DenQuest", "quest", true, false);
        set.Variables().Add("Kills", "integer", true, false);
        Trigger& falls = AddTrigger(set, "Wolf Falls");
        AddItem(falls, kTriggerAction, "DisplayText", {"PlayerRed", "A wolf has fallen", "10"});
        AddItem(falls, kTriggerEvent, "UnitDies", {wolf});
        Trigger& quest = AddTrigger(set, "Den Quest");
        // Added as not enabled, and switched on below once its value parameter holds the quest
        // call.
        TriggerItem& give = AddItem(quest, kTriggerAction, "SetVariable", {"DenQuest"}, false);
        TriggerItem call(kTriggerCall, &set);
        call.SetName("MakeQuest");
        call.ApplyDefaults();
        call.Parameter(0)->SetText("Clear the den", true);
        call.Parameter(1)->SetText("The wolves must go.", true);
        call.Parameter(2)->SetText("BoolFalse", true);
        give.Parameter(1)->SetCall(&call, &set);
        give.SetEnabled(true);
        AddItem(quest, kTriggerEvent, "TimerElapsed", {"2"});
        Trigger& welcome = AddTrigger(set, "Welcome");
        AddItem(welcome, kTriggerAction, "DisplayText", {"PlayerRed", "Welcome", "5"});
        AddItem(welcome, kTriggerEvent, "MapStarts", {});
        Trigger& later = AddTrigger(set, "Later");
        AddItem(later, kTriggerAction, "DisplayText", {"PlayerRed", "Later", "5"});
        AddItem(later, kTriggerEvent, "MapStarts", {});
        // Stays enabled, so its code and its set-up call are expected, but no run at the start.
        later.SetInitiallyOff(true);
        Trigger& old = AddTrigger(set, "Old");
        AddItem(old, kTriggerAction, "DisplayText", {"PlayerRed", "Old", "5"});
        // The one disabled trigger of the five, so its name must be absent from the script.
        old.SetEnabledFlag(false);
    }
};

TEST_F(ScriptTriggerSectionsTest, EnabledTriggersAreWrittenSetUpAndTheMapStartOnesRun) {
    TriggerSet set;
    MakeTriggers(set);
    const MapScriptSource source = Source(set);
    const std::string script = ScriptWriter(source).WriteText();
    // The stored text covers the whole script; the searches below single out the lines that
    // matter, so a failure says which rule broke.
    ExpectGolden(script, "triggers");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages_.empty()) << messages_.front();

    // Checks the fixed columns: the name starts after 24 characters and the equals sign after 50.
    EXPECT_NE(script.find("    unit                gg_unit_nwlf_0004         = none\r\n"), std::string::npos);
    EXPECT_NE(script.find("set gg_unit_nwlf_0004 = MakeUnit(p, 'nwlf'"), std::string::npos);
    // An object without a global goes into the creating function's local u, while the wolf above
    // is assigned to its global.
    EXPECT_NE(script.find("set u = MakeUnit(p, 'kfot'"), std::string::npos) << "no trigger names the footman";
    EXPECT_EQ(script.find("Trig_Old"), std::string::npos);
    for (const char* init :
         {"InitTrig_Wolf_Falls", "InitTrig_Den_Quest", "InitTrig_Welcome", "InitTrig_Later"})
        EXPECT_EQ(CountLines(script, std::string("    do ") + init + "()\r\n"), 1) << init;
    // Two triggers have a map-start event, but "Later" begins off, which leaves one call.
    EXPECT_EQ(CountLines(script, "do RunTriggerAtStart("), 1);
    EXPECT_NE(script.find("do RunTriggerAtStart(gg_trg_Welcome)"), std::string::npos);
    // Searching for both calls as one text also proves their order: set-up comes directly before
    // the run.
    EXPECT_NE(script.find("    do InitCustomTriggers()\r\n    do RunInitializationTriggers()\r\n"),
              std::string::npos);
    // Only user variables get values; the integer starts at its type's value, declared plainly.
    EXPECT_NE(script.find("    integer             udg_Kills\r\n"), std::string::npos);
}

TEST_F(ScriptTriggerSectionsTest, WithEveryTriggerDisabledThereIsNoTriggerSectionAndMainCallsNone) {
    TriggerSet set;
    MakeTriggers(set);
    for (int i = 0; i < set.TriggerCount(); ++i) set.TriggerAt(i)->SetEnabledFlag(false);
    const MapScriptSource source = Source(set);
    const std::string script = ScriptWriter(source).WriteText();
    // Both function names searched for below contain this word as well, so its absence covers the
    // banner and the calls together.
    EXPECT_EQ(script.find("Triggers"), std::string::npos);
    EXPECT_EQ(script.find("InitCustomTriggers"), std::string::npos);
    EXPECT_EQ(script.find("RunInitializationTriggers"), std::string::npos);
    // Only an enabled trigger earns a placed object its global. With "Wolf Falls" disabled the
    // wolf falls back to the local u, as the footman does.
    EXPECT_NE(script.find("set u = MakeUnit(p, 'nwlf'"), std::string::npos)
        << "no enabled trigger names the wolf";
    // A result of 1 stands for a script that compiles, so dropping the trigger section leaves no
    // dangling call behind.
    EXPECT_EQ(ScriptCheck(script, "disabled"), 1) << FirstError();
}

// Runs the whole route on a loaded document: write, check, find the trigger that fails, disable it
// and write again.
TEST_F(ScriptTriggerSectionsTest, ATriggerThatFailsAloneIsDisabledAndTheScriptWrittenAgain) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    // Removes the demo map's own triggers, so that the ones made here are the only possible cause
    // of an error.
    set->Clear(false);
    // The wolf is named by its id in the demo map, 17, since the units come from the document here
    // and not from Source.
    MakeTriggers(*set, "gg_unit_nwlf_0017");
    // A custom text that calls what no script declares.
    Trigger& broken = AddTrigger(*set, "Broken");
    broken.SetCustomTextFlag(true);
    const std::string text = "routine InitTrig_Broken()\r\n    do NoSuchNative(1)\r\nend routine\r\n";
    // The length includes the terminating zero that c_str() guarantees.
    broken.SetCustomText(text.c_str(), text.size() + 1);

    MapScriptWriteReport report;
    const std::string script = WriteDocumentScript(document, "broken.tsl", report);
    EXPECT_TRUE(report.firstCheckFailed);
    // One rewrite is enough because a single trigger is at fault.
    EXPECT_EQ(report.rewrites, 1);
    EXPECT_EQ(report.checkedName, "broken.tsl") << "the first check's errors, under the map's name";
    ASSERT_FALSE(report.errors.empty());
    EXPECT_EQ(report.errors.front().secondText, "NoSuchNative");

    // The change is made to the document's own trigger and not just to the written text, so it is
    // still in force after the call.
    EXPECT_FALSE(broken.IsEnabled());
    // The event refers to gg_unit_nwlf_0017, so checking this trigger alone can succeed only if
    // that global is declared for the check too.
    EXPECT_TRUE(set->TriggerAt(set->FindTriggerByName("Wolf Falls"))->IsEnabled())
        << "a trigger that compiles alone stays, though it names a placed unit";
    EXPECT_EQ(script.find("NoSuchNative"), std::string::npos);
    EXPECT_NE(script.find("InitTrig_Wolf_Falls"), std::string::npos);
    // The text returned must itself compile, not merely lack the unknown call.
    EXPECT_EQ(ScriptCheck(script, "rewritten"), 1) << FirstError();
    EXPECT_EQ(messages_.size(), 1u) << "the disabled trigger is named";
}

}  // namespace
}  // namespace tessera
