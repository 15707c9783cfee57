// The demo map's script as the editor writes it on a save: from the map's triggers, players,
// placed objects and random groups, compiled as the game compiles it.
#include <gtest/gtest.h>

#include <string>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"

namespace tessera {
namespace {

class DemoMapScriptTest : public testing_support::ScriptWriterTest {};

// The demo's script was written by its tools: a save keeps that script. Written by the editor from
// the document, which holds the map's region and sound, every trigger compiles and stays enabled, and
// the script makes the region and the sound the triggers use.
TEST_F(DemoMapScriptTest, TheToolsScriptIsKeptAndTheEditorsOwnCompilesWithEveryTrigger) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    EXPECT_FALSE(WritesDocumentScript(document));
    document.DropKeptPart(document_names::kScriptSuffix);
    EXPECT_TRUE(WritesDocumentScript(document));

    MapScriptWriteReport report;
    const std::string script = WriteDocumentScript(document, "demo.tsl", report);
    EXPECT_FALSE(report.firstCheckFailed);
    EXPECT_EQ(report.rewrites, 0);
    EXPECT_EQ(ScriptCheck(script, "demo.tsl"), 1);
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    for (const char* const name :
         {"Welcome", "Den Warning", "Reinforcements", "Wolves Slain", "Help Line", "Opponent Leaves"}) {
        const int index = set->FindTriggerByName(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(set->TriggerAt(index)->IsEnabled()) << name;
    }
    EXPECT_NE(script.find("set gg_rct_Wolf_Den = "), std::string::npos);
    EXPECT_NE(script.find("set gg_snd_QuestChime = "), std::string::npos);
    // The placed units the triggers name are made into their globals.
    EXPECT_NE(script.find("set gg_unit_nwlf_0017 = MakeUnit("), std::string::npos);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace tessera
