// A map saved by the editor plays in the game: the demo map loaded into the editor's workspace,
// one of its units moved by the unit layer's move, saved as a map file and started with
// -launch-text; the game places the unit where the editor put it. Once with the document alone
// (the map's script is left out: the game places the units part's objects), once as the editor
// program runs, with its trigger set and script writer (the script is written afresh).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor_program_fixture.h"
#include "host_process.h"
#include "platform/support/test_temp_dir.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::HostProcess;

// Moves player 0's first unit 512 to the west, saves the map and plays it: the game's log names
// the unit at its new place, as the units part placed it or as the map's script made it.
void MoveAUnitSaveAndPlay(const char* const madeBy) {
    EditorWorkspace workspace;
    ASSERT_TRUE(workspace.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    MapDocument& document = *workspace.GetDocument();
    UnitLayer& units = document.Units();
    std::int32_t moved = -1;
    for (std::int32_t i = 0; i < units.Count() && moved < 0; ++i) {
        const PlacedObject& object = units.At(i);
        if (GetPlacedCodeKind(object.key.code) == kPlacedUnit && !IsRandomPlaceholderCode(object.key.code) &&
            object.settings.owner == 0)
            moved = i;
    }
    ASSERT_GE(moved, 0);
    const PlacementKey before = units.At(moved).key;
    ASSERT_TRUE(workspace.RunEdit(kWorldViewSlot, kNoUndoKind, [&](MapDocument&, CompoundUndoAction& g) {
        workspace.UnitEditor()->MoveItem(moved, -512.0f, 0.0f, &g);
    }));
    // The layer keeps its objects in its own order: the moved one is the one of its type at a new spot.
    PlacementKey key;
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        const PlacementKey& candidate = units.At(i).key;
        if (candidate.code == before.code && candidate.y == before.y && candidate.x < before.x - 256.0f)
            key = candidate;
    }
    ASSERT_EQ(key.code, before.code) << "the unit moved";
    char code[kTypeCodeTextSize];
    CodeToString(key.code, code);

    const platform::support::TestTempDir folder;
    const std::string map = folder / "moved.tmap";
    ASSERT_TRUE(workspace.SaveMapAs(map.c_str()));
    EXPECT_FALSE(workspace.IsModified());

    HostProcess program;
    ASSERT_EQ(program.Run(TESSERA_HOST_PATH, {"-datadir", testing::DemoDataFolder(), "-launch-text", map,
                                              "-frames", "30", "-loglevel", "debug"}),
              app::kExitNormal)
        << program.Stderr();
    const std::string log = program.Stderr();
    char placed[128];
    std::snprintf(placed, sizeof placed, "game start: %s %s of player 0 at (%.1f, %.1f)", madeBy, code,
                  static_cast<double>(key.x), static_cast<double>(key.y));
    EXPECT_NE(log.find(placed), std::string::npos) << placed << "\n" << log;
    EXPECT_NE(log.find("step: OnGameLaunched"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

class EditorSavedMapHostTest : public testing_support::DemoDocumentTest {};

TEST_F(EditorSavedMapHostTest, AUnitMovedInTheEditorStandsWhereItWasPutInTheGame) {
    MoveAUnitSaveAndPlay("placed");
}

class EditorProgramSavedMapHostTest : public testing_support::EditorProgramTest {};

TEST_F(EditorProgramSavedMapHostTest, AUnitMovedInTheEditorStandsWhereItWasPutInTheGameByTheNewScript) {
    MoveAUnitSaveAndPlay("the script made");
    // The other tool's script gave way to the editor's, which keeps the triggers: nothing to tell.
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

}  // namespace
}  // namespace tessera
