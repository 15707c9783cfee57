// The demo map's script as the editor writes it on a save: from the map's triggers, players,
// placed objects and random groups, compiled as the game compiles it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editor/document/document_names.h"
#include "editor/document/map_document.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"

namespace tessera {
namespace {

class DemoMapScriptTest : public testing_support::ScriptWriterTest {};

// The demo's script was written by its tools, with a sound and a region that the document does
// not hold: a save keeps that script. Written by the editor, the triggers that need them fail
// alone and are disabled; the rest compiles.
TEST_F(DemoMapScriptTest, TheToolsScriptIsKeptAndTheEditorsOwnLosesOnlyWhatItCannotHold) {
    MapDocument document;
    ASSERT_TRUE(document.Load(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    EXPECT_FALSE(WritesDocumentScript(document));
    document.DropKeptPart(document_names::kScriptSuffix);
    EXPECT_TRUE(WritesDocumentScript(document));

    MapScriptWriteReport report;
    const std::string script = WriteDocumentScript(document, "demo.tsl", report);
    EXPECT_TRUE(report.firstCheckFailed);
    EXPECT_EQ(report.rewrites, 1);
    EXPECT_EQ(ScriptCheck(script, "demo.tsl"), 1);
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    for (const auto& [name, enabled] : {std::pair{"Welcome", false}, std::pair{"Den Warning", false},
                                        std::pair{"Reinforcements", true}, std::pair{"Wolves Slain", true},
                                        std::pair{"Help Line", true}, std::pair{"Opponent Leaves", true}}) {
        const int index = set->FindTriggerByName(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(set->TriggerAt(index)->IsEnabled(), enabled) << name;
    }
    // The placed units the remaining triggers name are made into their globals.
    EXPECT_NE(script.find("set gg_unit_nwlf_0017 = MakeUnit("), std::string::npos);
    EXPECT_EQ(messages_.size(), 2u) << "one message for each disabled trigger";
}

}  // namespace
}  // namespace tessera
