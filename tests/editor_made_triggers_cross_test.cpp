// Triggers made in the editor fire in the game: the demo map opened in the editor's workspace,
// its script and triggers replaced by two triggers made item by item (a wolf's death shows a
// text; after two seconds a quest is given), saved with the editor's script writer as a map
// file, then played as a single-player game. The editor half runs in a second process (the
// editor and the game each own the process's tables).

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "second_process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/document/document_names.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "editor/triggers/script_check.h"
#include "editor/triggers/trigger_set.h"
#include "game/game.h"
#include "net/net_session.h"
#include "object/type_registry.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "ui/frames/message_frame.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

constexpr const char* kMapOutputVariable = "TESSERA_EDITOR_MADE_MAP";
constexpr const char* kWolfGlobal = "gg_unit_nwlf_0017";

class EditorMadeTriggersTest : public testing_support::ScriptWriterTest {
  protected:
    void SetUp() override {
        ScriptWriterTest::SetUp();
        MapScriptMakerPort::Install(DocumentScriptWriter());
    }
    void TearDown() override {
        MapScriptMakerPort::TakeBack();
        ForgetLastMapScriptWrite();
        ScriptWriterTest::TearDown();
    }
};

// Run by the game's test below, which names the map file to write.
TEST_F(EditorMadeTriggersTest, TheEditorSavesAMapWithItsOwnTriggers) {
    const char* const output = std::getenv(kMapOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by EditorMadeTriggersCrossTest";
    EditorWorkspace workspace;
    ASSERT_TRUE(workspace.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    MapDocument& document = *workspace.GetDocument();
    // The map's own script goes: the editor writes one from what it holds.
    document.DropKeptPart(document_names::kScriptSuffix);
    TriggerSet* const set = GetTriggerSet(document.Triggers());
    ASSERT_NE(set, nullptr);
    set->Clear(false);
    set->Variables().Add("HuntQuest", "quest", true, false);

    Trigger& falls = AddTrigger(*set, "Wolf Falls");
    AddItem(falls, kTriggerAction, "DisplayText", {"PlayerRed", "A wolf has fallen", "10"});
    AddItem(falls, kTriggerEvent, "UnitDies", {kWolfGlobal});

    Trigger& hunt = AddTrigger(*set, "Hunt");
    AddItem(hunt, kTriggerAction, "DisplayText", {"PlayerRed", "The hunt begins", "10"});
    TriggerItem& give = AddItem(hunt, kTriggerAction, "SetVariable", {"HuntQuest"}, false);
    TriggerItem quest(kTriggerCall, set);
    quest.SetName("MakeQuest");
    quest.ApplyDefaults();
    quest.Parameter(0)->SetText("Hunt the wolves", true);
    quest.Parameter(1)->SetText("Both wolves of the den must fall.", true);
    quest.Parameter(2)->SetText("BoolFalse", true);
    give.Parameter(1)->SetCall(&quest, set);
    give.SetEnabled(true);
    AddItem(hunt, kTriggerEvent, "TimerElapsed", {"2"});

    ASSERT_TRUE(workspace.SaveMapAs(output));
    EXPECT_FALSE(LastMapScriptWrite().firstCheckFailed)
        << (LastMapScriptWrite().errors.empty() ? std::string() : LastMapScriptWrite().errors[0].secondText);
    const auto script = document.KeptParts().find(document_names::kScriptSuffix);
    ASSERT_NE(script, document.KeptParts().end());
    EXPECT_NE(script->second.find("set gg_unit_nwlf_0017 = MakeUnit("), std::string::npos);
    EXPECT_NE(script->second.find("MakeQuest(\"Hunt the wolves\""), std::string::npos);
}

class EditorMadeTriggersCrossTest : public testing::GameInterfaceTest {
  protected:
    void BeforeGameStarts() override {
        const std::string made = folder_ / "made.tmap";
        testing::SecondProcess editor("EditorMadeTriggersTest.TheEditorSavesAMapWithItsOwnTriggers",
                                      kMapOutputVariable, made);
        ASSERT_TRUE(editor.Started());
        ASSERT_TRUE(editor.Passed()) << "the editor made and saved the map";
        // The second process's output file goes with it: the game plays a copy.
        const std::string played = folder_ / "hunt.tmap";
        std::filesystem::copy_file(made, played);
        map_ = played;
    }
    bool Shown(const std::string& text) const {
        const std::vector<std::string> lines = root_->eventMessages()->DisplayedTexts();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    static std::vector<Unit*> Wolves() {
        std::vector<Unit*> found;
        ForEachAgentOfType(
            kUnitCode,
            [](Agent* agent, void* context) {
                auto* const unit = static_cast<Unit*>(agent);
                if (unit->OwnerPlayerIndex() == kHostileNeutralPlayer &&
                    unit->typeRecord == CodeFromString("nwlf") && !unit->IsDead())
                    static_cast<std::vector<Unit*>*>(context)->push_back(unit);
                return 1;
            },
            &found, true);
        return found;
    }

    platform::support::TestTempDir folder_;
};

TEST_F(EditorMadeTriggersCrossTest, TheTriggersMadeInTheEditorFireInTheGame) {
    Game* const game = GetGame();
    ASSERT_TRUE(game->Scripts().HasScript()) << "the editor's script compiled in the game";
    Run(5);
    EXPECT_TRUE(game->Quests().Book().quests.empty());
    for (int frame = 0; frame < 400 && game->Quests().Book().quests.empty(); ++frame) Run(1);
    ASSERT_EQ(game->Quests().Book().quests.size(), 1u) << "the timer's trigger gave the quest";
    EXPECT_EQ(game->Quests().Book().quests[0].title, "Hunt the wolves");
    EXPECT_TRUE(Shown("The hunt begins"));
    EXPECT_GE(NetGetGameTime(), 2000u);

    EXPECT_FALSE(Shown("A wolf has fallen"));
    // The map's two wolves (the den guard its random group chose may be a third): the one the
    // trigger names is among them.
    const std::vector<Unit*> wolves = Wolves();
    ASSERT_GE(wolves.size(), 2u) << "the script made the map's wolves";
    for (Unit* const wolf : wolves) KillUnit(*wolf);
    Run(5);
    EXPECT_TRUE(Shown("A wolf has fallen")) << "the unit's death fired its trigger";
}

}  // namespace
}  // namespace tessera
