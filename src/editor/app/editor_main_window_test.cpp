/*
 * Drives a real EditorMainWindow through commands, clock ticks and widget events, and checks the
 * maps, menus, preferences and module windows that result. Each test runs on one fixture, which
 * builds the window over a toolkit whose message boxes, file dialogs and clock come from
 * ScriptedDesktop. A test queues its answers or sets a path before the command that will ask, then
 * reads back the recorded questions. Toolkit, placement slots, script check and sound are shared
 * by the whole process, so whatever a test sets up there has to be taken down before the next one.
 */
#include "editor/app/editor_main_window.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>

#include "base/editor_support/editor_preferences.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_menu_tables.h"
#include "editor/app/editor_sound.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/framed_module_window.h"
#include "editor/app/module_window.h"
#include "editor/app/status_bar.h"
#include "editor/app/views/editor_minimap.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/camera_layer_editor.h"
#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/placed_layer_editor.h"
#include "editor/document/region_layer_editor.h"
#include "editor/document/undo_list.h"
#include "editor/triggers/script_check.h"
#include "platform/app/application.h"
#include "platform/sound/recording_sound_library.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widget_window.h"
#include "world/editing/terrain_grid_overlay.h"
#include "world/terrain/terrain.h"
#include "world/view/view_camera.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
using namespace command_ids;

// Answers message boxes from a queue (then the second button) and file dialogs with a path.
class ScriptedDesktop final : public tk::DesktopServices {
  public:
    // The result is the index of the pressed button, counted from 0: in the save question 0 saves,
    // 1 declines and 2 cancels. The text is recorded before the queue is looked at, so questions
    // also counts boxes nobody queued an answer for.
    int ShowMessageBox(int /*style*/, std::string_view text, std::string_view /*caption*/) override {
        questions.emplace_back(text);
        if (answers.empty()) return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // An empty chosenPath stands for a cancelled dialog: the result is false and *chosen is left
    // as it was.
    bool ShowFileDialog(const tk::FileDialogAsk& /*ask*/, std::string* chosen) override {
        if (chosenPath.empty()) return false;
        *chosen = chosenPath;
        return true;
    }
    std::uint32_t NowMilliseconds() override { return now; }
    // Time stands still unless a test adds to this, so timers and intervals run out at exact,
    // repeatable moments.
    std::uint32_t now = 5000;
    std::deque<int> answers;
    std::vector<std::string> questions;
    std::string chosenPath;
};

class EditorMainWindowTest : public testing_support::DemoDocumentTest {
  protected:
    // The desktop services go in before the window is made, so that any box, dialog or clock
    // reading from its constructor on reaches desktop_.
    void SetUp() override {
        DemoDocumentTest::SetUp();
        testing_support::InstallDesktopBridges();
        tk::GetToolkit().SetDesktopServices(&desktop_);
        // Static, because its address is handed over and has to stay valid after SetUp returns.
        static const platform::app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
        main_ = std::make_unique<EditorMainWindow>();
        main_->Window().Show(true);
        demoMap_ = testing_support::SourcePath("data/maps/demo.tmap");
    }
    void TearDown() override {
        // The window goes first, while the toolkit, the bridges and the desktop it was built on
        // still exist. Resetting the toolkit earlier would leave the window's destructor without
        // them.
        main_.reset();
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        testing_support::RemoveDesktopBridges();
        tk::ResetToolkit();
        // A save checks the map's script, and the check keeps its list and name.
        ResetScriptCheck();
        DemoDocumentTest::TearDown();
    }
    // A copy of the demo map in the settings folder, which the test may save over.
    std::string CopyOfDemoMap(const std::string& name) {
        // Tests that save must work on such a copy, since saving to demoMap_ would change the map
        // in the source tree for every later run.
        const std::string path = settings_ / name;
        std::filesystem::copy_file(demoMap_, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // Declared before main_, so it also outlives the window when the fixture's members are
    // destroyed in reverse order.
    ScriptedDesktop desktop_;
    std::unique_ptr<EditorMainWindow> main_;
    std::string demoMap_;
};

TEST_F(EditorMainWindowTest, WithoutAMapOnlyTheCommandsThatNeedNoneAreEnabled) {
    // The ids that stay enabled with no map open. The comparison below is for equality, so a new
    // command that works without a map has to be added here, and one that needs a map must report
    // itself disabled.
    std::set<std::int32_t> expected = {23, 26, 29, 31, 115, 116, 117};
    for (std::int32_t id = 144; id <= 147; ++id) expected.insert(id);
    for (std::int32_t id = 201; id <= 212; ++id) expected.insert(id);
    std::set<std::int32_t> enabled;
    // Sweeps the whole id range, including ids that may belong to no command. A check mark is
    // allowed on the expected ids alone, since some of them are toggles that can be on without a
    // map.
    for (std::int32_t id = 0; id <= kCommandLast; ++id) {
        const CommandState state = main_->GetCommandState(id);
        if (state.enabled) enabled.insert(id);
        if (expected.count(id) == 0) {
            EXPECT_FALSE(state.checked) << id;
        }
    }
    EXPECT_EQ(enabled, expected);
    // Sent anyway, a command that needs a map is taken and does nothing.
    EXPECT_TRUE(main_->Dispatcher().SendCommand(kCommandSave));
    EXPECT_TRUE(main_->Dispatcher().SendCommand(kCommandTerrainMode));
    EXPECT_EQ(main_->WorkspaceCount(), 0);
}

TEST_F(EditorMainWindowTest, TheBrushCommandsSetTheWorldViewsBrushOnceAMapIsOpen) {
    EXPECT_FALSE(main_->GetCommandState(163).enabled);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    ASSERT_EQ(main_->WorkspaceCount(), 1);
    // 163 is the brush size choice a new map starts with. It shares a group with 167, so choosing
    // 167 below takes the check mark away from it.
    EXPECT_TRUE(main_->GetCommandState(163).checked);
    EXPECT_TRUE(main_->Dispatcher().SendCommand(167));
    EXPECT_TRUE(main_->Dispatcher().SendCommand(172));
    // 167 set the size and 172 the shape; the second command must leave the first one's value
    // alone.
    EXPECT_EQ(main_->WorldView().Tool().brushSize, 5);
    EXPECT_EQ(main_->WorldView().Tool().brushShape, 1);
    EXPECT_TRUE(main_->GetCommandState(167).checked);
    EXPECT_FALSE(main_->GetCommandState(163).checked);
}

TEST_F(EditorMainWindowTest, AMapOpenAlreadyIsNotLoadedTwice) {
    ASSERT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    ASSERT_EQ(main_->WorkspaceCount(), 1);
    // Kept to compare identity later: an equal count alone would not show whether the map had been
    // closed and loaded again.
    EditorWorkspace* const first = main_->GetCurrentWorkspace();
    EXPECT_NE(main_->Title().find("demo.tmap"), std::string::npos);
    // The same path in other letter case: told it is open, nothing loaded.
    std::string upper = demoMap_;
    // "demo.tmap" is 9 characters long, so just the file name changes case and the folder part
    // stays. Where file names are case-sensitive the new path names no file, so success has to
    // come from the comparison with the open maps.
    upper.replace(upper.size() - 9, 9, "DEMO.TMAP");
    EXPECT_TRUE(main_->OpenMapFile(upper.c_str()));
    EXPECT_EQ(main_->WorkspaceCount(), 1);
    EXPECT_EQ(main_->GetCurrentWorkspace(), first);
    // The one question is the notice that the map is open already; the first, real load asked
    // nothing.
    EXPECT_EQ(desktop_.questions.size(), 1u);
    // From another map it is switched to.
    main_->Dispatcher().SendCommand(kCommandNewMap);
    ASSERT_EQ(main_->WorkspaceCount(), 2);
    EXPECT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    EXPECT_EQ(main_->WorkspaceCount(), 2);
    EXPECT_EQ(main_->GetCurrentWorkspace(), first);
}

TEST_F(EditorMainWindowTest, AMapThatDoesNotReadIsRefusedWithAMessage) {
    const std::string damaged = settings_.Write("damaged.tmap", "not a map at all");
    // Two different failures: a file that exists but holds no map, and a path with no file behind
    // it. Both return false and add no workspace.
    EXPECT_FALSE(main_->OpenMapFile(damaged.c_str()));
    EXPECT_FALSE(main_->OpenMapFile((settings_ / "missing.tmap").c_str()));
    EXPECT_EQ(main_->WorkspaceCount(), 0);
    // -1 is the index for no current map.
    EXPECT_EQ(main_->CurrentIndex(), -1);
    // One message for each refusal. ASSERT rather than EXPECT, because the next line indexes the
    // vector.
    ASSERT_EQ(desktop_.questions.size(), 2u);
    EXPECT_NE(desktop_.questions[0].find("damaged.tmap"), std::string::npos);
}

TEST_F(EditorMainWindowTest, TwoQuitRequestsWithinOneCommandAskEachModifiedMapOnce) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    // Maps 0 and 2 are modified and map 1 is not, so a round of questions asks twice, not three
    // times.
    main_->WorkspaceAt(0)->MarkModified();
    main_->WorkspaceAt(2)->MarkModified();
    // "No" to each: the maps are left as they are and quitting is allowed.
    desktop_.answers = {1, 1};
    // The first request uses up both queued answers. The second would get 1 from the empty queue
    // as well, so its result proves little; the question count staying at 2 shows that the earlier
    // answer was reused.
    EXPECT_EQ(EditorMainWindow::OnQuitRequest(main_.get()), 1);
    EXPECT_EQ(EditorMainWindow::OnQuitRequest(main_.get()), 1);
    EXPECT_EQ(desktop_.questions.size(), 2u);
    // The next command forgets the answer.
    main_->Dispatcher().SendCommand(kCommandShowMinimap);
    // 2 is Cancel. It ends the round at map 0, so the total rises from 2 to 3 and map 2 is not
    // asked about, and the request returns 0 to refuse the quit.
    desktop_.answers = {2};
    EXPECT_EQ(EditorMainWindow::OnQuitRequest(main_.get()), 0);
    EXPECT_EQ(desktop_.questions.size(), 3u);
}

TEST_F(EditorMainWindowTest, SavingFromTheQuestionSavesTheMapAndAllowsTheQuit) {
    const std::string path = CopyOfDemoMap("kept.tmap");
    ASSERT_TRUE(main_->OpenMapFile(path.c_str()));
    main_->GetCurrentWorkspace()->MarkModified();
    desktop_.answers = {0};
    // ConfirmClose is true when closing may go on. Here it gets there by saving first, which is
    // why the modified mark is gone afterwards.
    EXPECT_TRUE(main_->ConfirmClose(false));
    EXPECT_FALSE(main_->GetCurrentWorkspace()->IsModified());
}

TEST_F(EditorMainWindowTest, SaveOfAMapWithoutAPathAsksForOneAndCancellingKeepsItModified) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    EditorWorkspace* const workspace = main_->GetCurrentWorkspace();
    workspace->MarkModified();
    // The new map's player has no start location: each save asks first, and is told to go on.
    desktop_.answers = {0};
    // The queued 0 goes to the start location question. The file dialog then finds chosenPath
    // empty and counts as cancelled, so the map keeps its modified mark and gets no path.
    main_->Dispatcher().SendCommand(kCommandSave);
    EXPECT_TRUE(workspace->IsModified());
    EXPECT_TRUE(workspace->MapFileName().empty());
    desktop_.chosenPath = settings_ / "new map.txt";
    // The first save emptied the queue. Without a fresh 0 the start location question would get
    // the default 1 and the save would stop before the file dialog.
    desktop_.answers = {0};
    main_->Dispatcher().SendCommand(kCommandSave);
    EXPECT_FALSE(workspace->IsModified());
    // The extension is replaced, not appended: the chosen "new map.txt" becomes "new map.tmap".
    EXPECT_EQ(std::filesystem::path(workspace->MapFileName()).filename(), "new map.tmap");
}

// The map is saved whatever its script holds, and the user is told the game cannot start it.
TEST_F(EditorMainWindowTest, ASaveWhoseScriptDoesNotCompileSavesAndSaysSo) {
    char message[512];
    // Read from the string table, so the comparison below holds whatever wording the table has.
    StringTable::GetString("EDITOR_SAVED_WITH_SCRIPT_ERRORS", message, sizeof message);
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "a faulty script" : "the demo's script");
        // Each pass needs its own name. The first map is still open in the second pass, and
        // opening its path again would switch to it instead of loading a fresh copy.
        const std::string path = CopyOfDemoMap(faulty ? "faulty.tmap" : "sound.tmap");
        ASSERT_TRUE(main_->OpenMapFile(path.c_str()));
        MapDocument& document = *main_->GetCurrentWorkspace()->GetDocument();
        if (faulty) {
            // A copy of the script that came with the map; at() throws if the map has none, so the
            // demo map has to keep one.
            std::string script = document.KeptParts().at(document_names::kScriptSuffix);
            // The appended function calls a name nothing declares. The leading line break keeps it
            // apart from the script's last line, so the unknown call is the fault that gets
            // reported.
            script +=
                "\r\nfunction Broken takes nothing returns nothing\r\n    call "
                "NoSuchNative()\r\nendfunction\r\n";
            document.SetKeptPart(document_names::kScriptSuffix, script);
        }
        main_->GetCurrentWorkspace()->MarkModified();
        // Drops the questions of the earlier pass, so back() below can only be something this save
        // asked.
        desktop_.questions.clear();
        main_->Dispatcher().SendCommand(kCommandSave);
        EXPECT_FALSE(main_->GetCurrentWorkspace()->IsModified());
        // rfind with position 0 tests for a prefix, since more text may follow the message in the
        // box. The empty() check has to come first, as back() on an empty vector is undefined.
        const bool told = !desktop_.questions.empty() && desktop_.questions.back().rfind(message, 0) == 0;
        EXPECT_EQ(told, faulty);
    }
}

TEST_F(EditorMainWindowTest, DecliningToSaveAMapWithoutAStartLocationSavesNothing) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    EditorWorkspace* const workspace = main_->GetCurrentWorkspace();
    workspace->MarkModified();
    // The file dialog would succeed if it were reached, so the missing file at the end shows that
    // the refusal stopped the save and not a cancelled dialog.
    desktop_.chosenPath = settings_ / "declined.tmap";
    // No answer is queued, so the start location question gets the default 1, which declines.
    main_->Dispatcher().SendCommand(kCommandSave);
    char question[256];
    StringTable::GetString(document_names::kMissingStartKey, question, sizeof question);
    ASSERT_EQ(desktop_.questions.size(), 1u);
    EXPECT_EQ(desktop_.questions.back(), question);
    // Declining is the user's choice and is not recorded as a failed check.
    EXPECT_EQ(workspace->GetDocument()->LastFailedCheck(), 0);
    EXPECT_TRUE(workspace->IsModified());
    EXPECT_TRUE(workspace->MapFileName().empty());
    EXPECT_FALSE(std::filesystem::exists(desktop_.chosenPath));
}

TEST_F(EditorMainWindowTest, AutosaveSavesTheModifiedMapsThatHaveAFileOnceItsIntervalPassed) {
    const std::string path = CopyOfDemoMap("autosaved.tmap");
    ASSERT_TRUE(main_->OpenMapFile(path.c_str()));
    EditorWorkspace* const named = main_->GetCurrentWorkspace();
    main_->Dispatcher().SendCommand(kCommandNewMap);
    EditorWorkspace* const untitled = main_->GetCurrentWorkspace();
    // Marks both maps, so that the one difference between them is whether they have a file.
    const auto modifyBoth = [&] {
        named->MarkModified();
        untitled->MarkModified();
    };
    // An interval of 0 (the default) never saves.
    modifyBoth();
    // Update takes the time passed in seconds, so this is an hour in one step.
    main_->Update(3600.0f);
    EXPECT_TRUE(named->IsModified());

    SetEditorPrefInt(kEditorPrefAutosaveMinutes, 2);
    // Setting the preference marks it as changed; the window takes up the new interval when the
    // preferences are applied.
    main_->ApplyPreferences(true);
    main_->Update(100.0f);
    EXPECT_TRUE(named->IsModified()) << "saved before its interval";
    // 2 minutes are 120 seconds. The step of 100 stays below that, and 100 + 21 = 121 passes it,
    // so the save falls in this update.
    main_->Update(21.0f);
    EXPECT_FALSE(named->IsModified());
    EXPECT_TRUE(untitled->IsModified()) << "a map without a file is only saved by asking for one";
    EXPECT_TRUE(untitled->MapFileName().empty());
    // The count starts again after a save.
    named->MarkModified();
    // 100 seconds on a count begun afresh are below 120. Had the count run on from 121 it would
    // stand at 221 and the map would have been saved.
    main_->Update(100.0f);
    EXPECT_TRUE(named->IsModified());

    // Back to 0 with 100 seconds already counted: the hour below must not complete the old
    // interval.
    SetEditorPrefInt(kEditorPrefAutosaveMinutes, 0);
    main_->ApplyPreferences(true);
    main_->Update(3600.0f);
    EXPECT_TRUE(named->IsModified());
}

TEST_F(EditorMainWindowTest, OnlyTheChangedPreferencesApplyAndTheirMarksAreCleared) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    UndoList& list = *main_->GetCurrentWorkspace()->GetUndoList(0);
    SetEditorPrefInt(kEditorPrefUndoLevels, 3);
    // Takes away the mark that setting the value left, so the new level is stored but passes for
    // unchanged. The autosave preference keeps its mark for comparison.
    ClearEditorPrefChanged(kEditorPrefUndoLevels);
    SetEditorPrefInt(kEditorPrefAutosaveMinutes, 4);
    // With true only marked preferences are applied and their marks cleared; with false, further
    // down, they are applied whatever their marks, and the undo limit becomes 3.
    main_->ApplyPreferences(true);
    EXPECT_NE(list.Limit(), 3) << "the undo levels were not marked changed";
    EXPECT_FALSE(IsEditorPrefChanged(kEditorPrefAutosaveMinutes));
    main_->ApplyPreferences(false);
    EXPECT_EQ(list.Limit(), 3);
}

TEST_F(EditorMainWindowTest, ChangedViewAndTerrainPreferencesReachEveryOpenMap) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    ASSERT_EQ(main_->WorkspaceCount(), 2);
    // Gathers chunks of both maps in one vector. The checks below use index i for map i, which
    // relies on the call appending and on cell (0, 0) yielding one chunk for each map.
    std::vector<TerrainChunk*> chunks;
    for (int i = 0; i < 2; ++i) {
        Terrain& terrain = main_->WorkspaceAt(i)->GetDocument()->GetTerrain();
        terrain.CollectCellChunks(0, 0, chunks);
        ASSERT_FALSE(chunks.empty());
        // Makes a grid before the colour changes, so that its absence afterwards means it was
        // dropped. Without it the later check would pass on a grid that had not existed at all.
        terrain.GridOverlay().GetGridOverlay(*chunks.back(), true);
    }
    SetEditorPrefInt(kEditorPrefInvertDrag, 1);
    SetEditorPrefInt(kEditorPrefTerrainDisplayMode, 3);
    SetEditorPrefInt(kEditorPrefGridCellColour, 5);
    main_->ApplyPreferences(true);
    for (int i = 0; i < 2; ++i) {
        EditorWorkspace& workspace = *main_->WorkspaceAt(i);
        // The camera holds the preference as a sign: 1.0 when the drag is inverted and -1.0 when
        // it is not, as the second round shows.
        EXPECT_EQ(workspace.GetViewCamera()->Invert(), 1.0f) << i;
        Terrain& terrain = workspace.GetDocument()->GetTerrain();
        EXPECT_EQ(terrain.DisplayMode(), 6) << "preference 3 is display mode 6";
        // A grid of the old colours is made again at its next draw.
        EXPECT_FALSE(terrain.GridOverlay().HasGridOverlay(*chunks[static_cast<std::size_t>(i)])) << i;
    }
    SetEditorPrefInt(kEditorPrefInvertDrag, 0);
    // The preference is an index into a table of display modes: 3 leads to mode 6, while 99 lies
    // past the end and gives -1 instead of reading beyond the table.
    SetEditorPrefInt(kEditorPrefTerrainDisplayMode, 99);
    main_->ApplyPreferences(true);
    EXPECT_EQ(main_->WorkspaceAt(0)->GetViewCamera()->Invert(), -1.0f);
    EXPECT_EQ(main_->WorkspaceAt(1)->GetDocument()->GetTerrain().DisplayMode(), -1) << "out of the table";
}

TEST_F(EditorMainWindowTest, TheShownPartsAndModuleWindowsComeBackInTheNextRun) {
    EXPECT_TRUE(main_->IsToolbarShown());
    EXPECT_TRUE(main_->IsMinimapShown());
    // The toolbar is on at first, so this one toggle hides it. Together with the shown window of
    // kind 3 it gives a state that differs from the default.
    main_->Dispatcher().SendCommand(kCommandShowToolbar);
    main_->ShowModuleWindow(3, false);
    ASSERT_TRUE(main_->ConfirmClose(false));
    // The mask has been written by the time ConfirmClose returns, which is how the choice outlives
    // the window. Bits 1, 2, 3 and 6 are set, 78 in decimal.
    EXPECT_EQ(GetEditorPrefInt(kEditorPrefVisibleWindows, false), 0b1001110);

    // Destroyed explicitly, because assigning the new window directly would construct it while the
    // old one still existed.
    main_.reset();
    main_ = std::make_unique<EditorMainWindow>();
    EXPECT_FALSE(main_->IsToolbarShown());
    EXPECT_TRUE(main_->IsMinimapShown());
    // The false asks for the window only if it exists, so a result here means the constructor
    // brought it back. Kind 2 was not shown in the first run and stays unmade.
    ASSERT_NE(main_->GetModuleWindow(3, false), nullptr);
    EXPECT_TRUE(main_->GetModuleWindow(3, false)->IsShown());
    EXPECT_EQ(main_->GetModuleWindow(2, false), nullptr);
    main_->Layout(1024, 768);
    // A hidden toolbar gives up its height to the rest of the layout.
    EXPECT_EQ(main_->CurrentLayout().toolbar.height, 0);
}

TEST_F(EditorMainWindowTest, CyclingAndClosingMaps) {
    // Cycling needs no map: with none the index stays -1, and with a single one it stays 0.
    main_->CycleWorkspace(false);
    EXPECT_EQ(main_->CurrentIndex(), -1);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->CycleWorkspace(false);
    EXPECT_EQ(main_->CurrentIndex(), 0);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    EXPECT_EQ(main_->CurrentIndex(), 2);
    // Both directions wrap around: with three maps, next goes from 2 to 0 and previous from 0 back
    // to 2.
    main_->Dispatcher().SendCommand(kCommandNextMap);
    EXPECT_EQ(main_->CurrentIndex(), 0);
    main_->Dispatcher().SendCommand(kCommandPreviousMap);
    EXPECT_EQ(main_->CurrentIndex(), 2);
    // With maps open but none selected, cycling backwards starts from the end and lands on the
    // last map, index 2.
    main_->SelectWorkspace(-1);
    main_->CycleWorkspace(true);
    EXPECT_EQ(main_->CurrentIndex(), 2);
    // Each close takes away the current map and leaves another one current for the next round, so
    // the count runs 2, 1, 0 without any selection in between.
    for (int left = 2; left >= 0; --left) {
        main_->Dispatcher().SendCommand(kCommandCloseMap);
        EXPECT_EQ(main_->WorkspaceCount(), left);
    }
    EXPECT_EQ(main_->CurrentIndex(), -1);
    // The dispatcher must let go of the undo list along with the last map, or a later command
    // would record into a list that no longer exists.
    EXPECT_EQ(main_->Dispatcher().GetUndoList(), nullptr);
}

// The layer editors whose commands (selection, nudges, Return) the main window's keys reach.
std::vector<const DispatcherClient*> LayerEditorsOf(const EditorWorkspace& workspace) {
    // The pointers belong to the workspace and are good only while its map stays open.
    return {workspace.UnitEditor(), workspace.DoodadEditor(), workspace.RegionEditor(),
            workspace.CameraEditor()};
}

TEST_F(EditorMainWindowTest, OnlyTheCurrentMapsLayerEditorsHearTheMainWindowsCommands) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    ASSERT_EQ(main_->CurrentIndex(), 1);
    const EditorDispatcher* const dispatcher = &main_->Dispatcher();
    // An editor hears commands while it is attached to the dispatcher, and a null dispatcher means
    // it is detached. If the editors of two maps were attached at once, a single Delete would
    // reach both.
    auto expectHearing = [&](const int index, const bool hears) {
        for (const DispatcherClient* const editor : LayerEditorsOf(*main_->WorkspaceAt(index))) {
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->Dispatcher(), hears ? dispatcher : nullptr) << "map " << index;
        }
    };
    expectHearing(0, false);
    expectHearing(1, true);
    main_->SelectWorkspace(0);
    expectHearing(0, true);
    expectHearing(1, false);
}

TEST_F(EditorMainWindowTest, TheMenusFollowTheMaps) {
    main_->UpdateMenuState();
    tk::WidgetMenu& window = main_->TopMenu(kWindowMenu);
    // Counted after an update with no maps open, so it covers the menu's fixed items; each open
    // map then adds one.
    const std::size_t fixed = window.Items().size();
    tk::WidgetMenu& file = main_->TopMenu(kFileMenu);
    ASSERT_NE(file.FindCommand(kCommandSave), nullptr);
    EXPECT_FALSE(file.FindCommand(kCommandSave)->enabled);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->UpdateMenuState();
    EXPECT_EQ(window.Items().size(), fixed + 2);
    // A map's menu item carries kWorkspaceItemCommand plus the map's index, so + 1 is the second
    // map, the current one.
    EXPECT_TRUE(window.FindCommand(kWorkspaceItemCommand + 1)->checked);
    EXPECT_FALSE(window.FindCommand(kWorkspaceItemCommand)->checked);
    // Choosing a map in the list selects it.
    window.UserChoose(kWorkspaceItemCommand);
    EXPECT_EQ(main_->CurrentIndex(), 0);
    // An edit mode adds its items to the edit menu and is checked in the layer menu.
    tk::WidgetMenu& edit = main_->TopMenu(kEditMenu);
    // Taken before the mode changes, as the baseline for the items the unit mode adds.
    const std::size_t editItems = edit.Items().size();
    main_->Dispatcher().SendCommand(kCommandUnitMode);
    main_->UpdateMenuState();
    EXPECT_GT(edit.Items().size(), editItems);
    EXPECT_TRUE(main_->GetCommandState(kCommandUnitMode).checked);
    EXPECT_FALSE(main_->GetCommandState(kCommandTerrainMode).checked);
    // The shortcut of a key binding is shown.
    EXPECT_EQ(main_->TopMenu(kFileMenu).FindCommand(kCommandSave)->shortcut, "Ctrl+S");
}

TEST_F(EditorMainWindowTest, EditsReachTheMapsUndoListAndPasteOfNothingRecordsNothing) {
    ASSERT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    EditorWorkspace& workspace = *main_->GetCurrentWorkspace();
    main_->Dispatcher().SendCommand(kCommandUnitMode);
    UndoList* const undo = workspace.GetUndoList(kWorldViewSlot);
    // The dispatcher holds the workspace's own list for the world view, not a copy, so counts read
    // through undo show what commands recorded.
    ASSERT_EQ(main_->Dispatcher().GetUndoList(), undo);
    main_->Dispatcher().SendCommand(kCommandPaste);
    // Nothing has been copied yet, so the paste must not leave an empty step for the user to undo.
    EXPECT_EQ(undo->Count(), 0u);
    EXPECT_FALSE(main_->GetCommandState(kCommandPaste).enabled);

    // Select every unit, delete them as one step, and take the step back.
    ASSERT_NE(workspace.CurrentLayerEditor(), nullptr);
    const std::int32_t units = workspace.CurrentLayerEditor()->GetItemCount();
    ASSERT_GT(units, 0);
    main_->Dispatcher().SendCommand(kCommandSelectAll);
    EXPECT_TRUE(main_->GetCommandState(kCommandDelete).enabled);
    // Has to come before the delete, which empties the selection. It also fills the clipboard that
    // makes Paste available further down.
    main_->Dispatcher().SendCommand(kCommandCopy);
    main_->Dispatcher().SendCommand(kCommandDelete);
    EXPECT_EQ(workspace.CurrentLayerEditor()->GetItemCount(), 0);
    EXPECT_TRUE(workspace.IsModified());
    ASSERT_TRUE(main_->GetCommandState(kCommandUndo).enabled);
    std::string text;
    EXPECT_TRUE(main_->GetCommandText(kCommandUndo, &text));
    EXPECT_FALSE(text.empty());
    main_->Dispatcher().SendCommand(kCommandUndo);
    // One undo brings all the units back, which shows that the delete was recorded as a single
    // step however many units it covered.
    EXPECT_EQ(workspace.CurrentLayerEditor()->GetItemCount(), units);
    EXPECT_TRUE(main_->GetCommandState(kCommandPaste).enabled);
    // In terrain mode the object clipboard stays out of it.
    main_->Dispatcher().SendCommand(kCommandTerrainMode);
    EXPECT_FALSE(main_->GetCommandState(kCommandPaste).enabled);
}

TEST_F(EditorMainWindowTest, TheEditCommandsCutCopyAndPasteRegionsInTheRegionMode) {
    ASSERT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    EditorWorkspace& workspace = *main_->GetCurrentWorkspace();
    main_->Dispatcher().SendCommand(kCommandRegionMode);
    RegionLayer& regions = workspace.GetDocument()->Regions();
    // false counts the regions that are put down and true adds the floating ones, which is what
    // the last check relies on.
    const std::int32_t count = regions.CountRegions(false);
    ASSERT_GT(count, 0);
    EXPECT_FALSE(main_->GetCommandState(kCommandCut).enabled) << "nothing selected";
    main_->Dispatcher().SendCommand(kCommandSelectAll);
    ASSERT_TRUE(main_->GetCommandState(kCommandCut).enabled);
    main_->Dispatcher().SendCommand(kCommandCut);
    EXPECT_EQ(regions.CountRegions(false), 0);
    EXPECT_TRUE(main_->GetCommandState(kCommandPaste).enabled);
    main_->Dispatcher().SendCommand(kCommandUndo);
    // Undoing the cut restores the regions but leaves the clipboard filled, so the paste below has
    // a full set to bring in.
    EXPECT_EQ(regions.CountRegions(false), count);
    // The paste floats until a click puts it down.
    main_->Dispatcher().SendCommand(kCommandPaste);
    EXPECT_TRUE(workspace.GetDocument()->HasFloatingObjects());
    // The restored regions and the floating copies together: with 3 regions in the map this would
    // be 6.
    EXPECT_EQ(regions.CountRegions(true), 2 * count);
}

TEST_F(EditorMainWindowTest, ACommandThatChangesTheMapRemakesTheMinimapAtOnceAndTwoTogglesServeTheViews) {
    ASSERT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    EditorMinimap& minimap = main_->Minimap();
    // Within the minimap's interval an update alone only waits, a command that changes the map
    // (through undo or not) does not; one that changes nothing leaves the picture.
    main_->Dispatcher().SendCommand(kCommandUnitMode);
    const int before = minimap.RefreshCount();
    // The clock has not moved since the last picture, so this request is held back and left
    // pending.
    minimap.Refresh(false, desktop_.now);
    EXPECT_EQ(minimap.RefreshCount(), before);
    main_->Dispatcher().SendCommand(kCommandSelectAll);
    main_->Dispatcher().SendCommand(kCommandUnitMode);
    // Neither selecting nor choosing the mode that is already on changes the map, so the request
    // stays pending and the picture is not remade.
    EXPECT_EQ(minimap.RefreshCount(), before);
    main_->Dispatcher().SendCommand(kCommandDelete);
    EXPECT_EQ(minimap.RefreshCount(), before + 1);
    main_->Dispatcher().SendCommand(kCommandUndo);
    EXPECT_EQ(minimap.RefreshCount(), before + 2);
    main_->Dispatcher().SendCommand(kCommandRedo);
    EXPECT_EQ(minimap.RefreshCount(), before + 3);
    // The remakes above also settled the request left waiting earlier, so no further picture is
    // due.
    EXPECT_FALSE(minimap.RefreshPending());

    EXPECT_FALSE(main_->WorldView().KeepAspect());
    main_->Dispatcher().SendCommand(122);
    EXPECT_TRUE(main_->WorldView().KeepAspect());
    EXPECT_TRUE(main_->GetCommandState(122).checked);
    EXPECT_EQ(minimap.OutlineMode(), EditorMinimap::kOutlineGround);
    main_->Dispatcher().SendCommand(136);
    EXPECT_EQ(minimap.OutlineMode(), EditorMinimap::kOutlineTarget);
    main_->Dispatcher().SendCommand(136);
    EXPECT_EQ(minimap.OutlineMode(), EditorMinimap::kOutlineGround);

    // 126 shows the terrain's pathing display (and the brush's footprint in it), checked while on.
    const Terrain& terrain = main_->GetCurrentWorkspace()->GetDocument()->GetTerrain();
    // Options is a set of bits, so the mask picks out the pathing one and leaves the others out of
    // the comparison.
    EXPECT_EQ(terrain.Options() & kOptionPathingOverlay, 0u);
    EXPECT_FALSE(main_->GetCommandState(126).checked);
    const int refreshes = minimap.RefreshCount();
    main_->Dispatcher().SendCommand(126);
    EXPECT_NE(terrain.Options() & kOptionPathingOverlay, 0u);
    EXPECT_TRUE(main_->GetCommandState(126).checked);
    // The pathing display shows in the minimap too, so the toggle has to remake it. At least one
    // more picture is required here, not exactly one.
    EXPECT_GT(minimap.RefreshCount(), refreshes);
    main_->Dispatcher().SendCommand(126);
    EXPECT_EQ(terrain.Options() & kOptionPathingOverlay, 0u);
}

TEST_F(EditorMainWindowTest, AnInactiveModuleWindowIgnoresItsUndoCommands) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandShowKind3Window);
    ModuleWindow* const notes = main_->GetModuleWindow(3, false);
    ASSERT_NE(notes, nullptr);
    // Showing a module window also makes it the active one, which the undo commands below depend
    // on.
    EXPECT_EQ(main_->GetActiveModuleWindow(), 3);
    EXPECT_TRUE(notes->GetCommandState(kCommandShowKind3Window).checked);
    // Active: 214 is its own, even with nothing to undo.
    std::unique_ptr<UndoAction> none;
    // 1 means the command was taken and 0 that it was left for others. Taking it with nothing to
    // undo keeps it from being passed on.
    EXPECT_EQ(notes->HandleCommand(kCommandModuleUndo, nullptr, none), 1);
    // The main window in front: the module window takes neither 214 nor 215.
    main_->ShowModuleWindow(0, true);
    // Kind 0 stands for the main window in ShowModuleWindow, and with it in front no module window
    // is active, reported as -1.
    EXPECT_EQ(main_->GetActiveModuleWindow(), -1);
    EXPECT_EQ(notes->HandleCommand(kCommandModuleUndo, nullptr, none), 0);
    EXPECT_EQ(notes->HandleCommand(kCommandModuleRedo, nullptr, none), 0);
    // Its close box hides it and keeps it.
    main_->ShowModuleWindow(3, true);
    notes->Window().UserClose();
    EXPECT_FALSE(notes->Window().IsShown());
    // The same pointer as before: closing hides the window, so its state is still there when it is
    // shown again.
    EXPECT_EQ(main_->GetModuleWindow(3, false), notes);
}

TEST_F(EditorMainWindowTest, TheStatusBarIsEmptyWithoutAMapAndItsLastPaneReachesTheEdge) {
    main_->Layout(1000, 700);
    // A step of 0 seconds refreshes the panes without moving any timer on.
    main_->Update(0.0f);
    StatusBar& bar = main_->GetStatusBar();
    for (int i = 0; i < kStatusPaneCount; ++i) EXPECT_TRUE(bar.PaneText(i).empty()) << i;
    const auto& last = bar.Pane(kStatusPaneCount - 1).Bounds();
    // The last pane takes whatever width the others leave, so its right edge has to meet the
    // client area's.
    EXPECT_EQ(last.x + last.width, main_->Window().ClientWidth());
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Update(0.0f);
    EXPECT_FALSE(bar.PaneText(3).empty());
    EXPECT_EQ(bar.PaneTip(3), bar.PaneText(3));
}

TEST_F(EditorMainWindowTest, EveryModuleWindowKindIsMadeOnDemandWithItsOwnSlots) {
    struct Case {
        int kind;
        std::int32_t showCommand;
        int undoSlot;
        int placementSlot;
    };
    // The undo slot equals the kind but the placement slot does not: kind 1 is placed in slot 4
    // and kind 3 in slot 2. Using one number for the other would store a window's position under
    // another window.
    const Case cases[] = {{1, kCommandShowObjectEditor, 1, 4},
                          {3, kCommandShowKind3Window, 3, 2},
                          {4, kCommandShowSoundEditor, 4, 3},
                          {5, kCommandShowContents, 5, 5}};
    main_->Dispatcher().SendCommand(kCommandNewMap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Asked with false, so the question itself does not create the window and the null shows
        // that nothing has made it yet.
        EXPECT_EQ(main_->GetModuleWindow(c.kind, false), nullptr);
        main_->Dispatcher().SendCommand(c.showCommand);
        ModuleWindow* const window = main_->GetModuleWindow(c.kind, false);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(main_->GetActiveModuleWindow(), c.kind);
        EXPECT_EQ(window->GetUndoSlot(), c.undoSlot);
        EXPECT_NE(GetPlacementWindow(c.placementSlot), nullptr);
        EXPECT_TRUE(window->GetCommandState(c.showCommand).checked);
        EXPECT_EQ(window->Workspace(), main_->GetCurrentWorkspace());
        // Hidden by 213, kept, and the same window comes back.
        main_->Dispatcher().SendCommand(kCommandHideModuleWindow);
        EXPECT_FALSE(window->IsShown());
        main_->Dispatcher().SendCommand(c.showCommand);
        // Hiding must not destroy the window, or the pointer taken above would dangle and its
        // position and contents would be lost.
        EXPECT_EQ(main_->GetModuleWindow(c.kind, false), window);
        EXPECT_TRUE(window->IsShown());
    }
    // Each placement slot holds its own window.
    std::set<const void*> slots;
    // A set drops duplicates, so two slots that held the same window would leave fewer entries
    // than there are cases.
    for (const Case& c : cases) slots.insert(GetPlacementWindow(c.placementSlot));
    EXPECT_EQ(slots.size(), std::size(cases));
}

TEST_F(EditorMainWindowTest, TheContentsWindowRefreshesOnceAtTheTimersNextTickWhateverTheChanges) {
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandShowContents);
    // Gives null if kind 5 were another type of window; the refresh counter is reached through
    // FramedModuleWindow.
    auto* const contents = dynamic_cast<FramedModuleWindow*>(main_->GetModuleWindow(5, false));
    ASSERT_NE(contents, nullptr);
    // Runs whatever showing the window has made due, so that the count below starts from a settled
    // state.
    tk::GetToolkit().RunDueTimers();
    const int before = contents->ContentsRefreshes();
    // Each command marks the contents as out of date, and the marks do not add up: the three of
    // them lead to one refresh.
    for (int i = 0; i < 3; ++i) main_->Dispatcher().SendCommand(kCommandShowToolbar);
    // Not before the period is over.
    desktop_.now += kRefreshTimerMs / 2;
    tk::GetToolkit().RunDueTimers();
    EXPECT_EQ(contents->ContentsRefreshes(), before);
    // Together with the half period above, one and a half periods have passed, so the timer is
    // due.
    desktop_.now += kRefreshTimerMs;
    tk::GetToolkit().RunDueTimers();
    EXPECT_EQ(contents->ContentsRefreshes(), before + 1);
    // A tick without a change refreshes nothing.
    desktop_.now += kRefreshTimerMs;
    tk::GetToolkit().RunDueTimers();
    EXPECT_EQ(contents->ContentsRefreshes(), before + 1);
}

TEST_F(EditorMainWindowTest, PickModeSwitchesToTheKindsModeShowsItsTextAndEndsInTheTriggerEditor) {
    // With no map there is nothing to pick from, so the call must leave the mode off.
    main_->StartPickMode(2);
    EXPECT_FALSE(main_->IsPickMode()) << "nothing without a map";
    main_->Dispatcher().SendCommand(kCommandNewMap);
    main_->Dispatcher().SendCommand(kCommandShowTriggerEditor);
    ASSERT_EQ(main_->GetActiveModuleWindow(), 2);
    // Pairs of pick kind and expected edit mode. Kinds 0 and 1 both use the unit mode; with kind 2
    // between them, the second and third passes each start in the other mode and have to switch.
    const std::pair<int, std::int32_t> modes[] = {
        {0, kEditModeUnits}, {2, kEditModeDoodads}, {1, kEditModeUnits}};
    for (const auto& [kind, mode] : modes) {
        main_->StartPickMode(kind);
        EXPECT_TRUE(main_->IsPickMode());
        EXPECT_EQ(main_->PickKind(), kind);
        EXPECT_EQ(main_->GetCurrentWorkspace()->GetEditMode(), mode);
        EXPECT_EQ(main_->GetActiveModuleWindow(), -1) << "the main window is in front";
        // The status message is worked out during an update, so one is needed after the pick
        // starts and another after it ends.
        main_->Update(0.0f);
        EXPECT_FALSE(main_->StatusMessage().empty());
        // Command 74 ends it and brings the trigger editor back.
        main_->Dispatcher().SendCommand(74);
        EXPECT_FALSE(main_->IsPickMode());
        EXPECT_EQ(main_->GetActiveModuleWindow(), 2);
        main_->Update(0.0f);
        EXPECT_TRUE(main_->StatusMessage().empty());
    }
    // Activating a module window ends the pick as well.
    main_->StartPickMode(0);
    // The trigger editor still exists at this point, as the pick only put the main window in front
    // of it.
    main_->GetModuleWindow(2, false)->Window().UserActivate();
    EXPECT_FALSE(main_->IsPickMode());
}

TEST_F(EditorMainWindowTest, TheConfirmSoundAlternatesBetweenANamedSoundAndAStream) {
    auto library = std::make_unique<platform::sound::RecordingSoundLibrary>();
    // Ownership moves to the editor sound in the next line, so this pointer only looks at the
    // recorded calls and must not be used after StopEditorSound.
    platform::sound::RecordingSoundLibrary* const calls = library.get();
    ASSERT_NE(StartEditorSound(std::move(library)), 0u);
    main_->Dispatcher().SendCommand(kCommandNewMap);
    const auto opened = [calls] {
        std::vector<std::string> paths;
        for (const std::string& call : calls->calls) {
            // Keeps the calls that open a sound on a channel, by prefix and by the word inside,
            // and so leaves out the library's other recorded calls.
            if (call.rfind("open ", 0) == 0 && call.find(" channel ") != std::string::npos)
                paths.push_back(call);
        }
        return paths;
    };
    // Three sends give named sound, file, named sound, so the third shows that the order
    // alternates rather than moving on once.
    for (int i = 0; i < 3; ++i) main_->Dispatcher().SendCommand(kCommandConfirmSound);
    const std::vector<std::string> paths = opened();
    ASSERT_EQ(paths.size(), 3u);
    // The sound table's entry plays from its folder as a plain voice; the file streams. Each of
    // them counts as a playing preview until it ends.
    EXPECT_NE(paths[0].find("sound\\effects\\crate_break.wav"), std::string::npos) << paths[0];
    EXPECT_NE(paths[1].find("click.wav"), std::string::npos) << paths[1];
    EXPECT_EQ(GetSoundStreamCount(), 3);
    EXPECT_NE(paths[2].find("crate_break.wav"), std::string::npos) << paths[2];
    // The sound system outlives the fixture's window, so a test that starts it has to stop it.
    StopEditorSound();
}

TEST_F(EditorMainWindowTest, TheCornerButtonCountsItsTogglesWithinTenSecondsAndPlaysOnTheTwentyFirst) {
    auto library = std::make_unique<platform::sound::RecordingSoundLibrary>();
    ASSERT_NE(StartEditorSound(std::move(library)), 0u);
    // The toggle is off at first, so setting it to false changes nothing and must not count.
    main_->SetCornerToggle(false);
    EXPECT_EQ(main_->CornerToggleCount(), 0) << "no change, nothing counted";
    // Twenty toggles, then a pause past the window: the count starts again at the next one.
    for (int i = 0; i < 20; ++i) {
        main_->SetCornerToggle(!main_->CornerToggle());
        desktop_.now += 100;
    }
    EXPECT_EQ(main_->CornerToggleCount(), 20);
    // The next toggle now falls outside the window, so it counts as the first of a new series and
    // not as the twenty-first.
    desktop_.now += kCornerCountWindowMs;
    main_->SetCornerToggle(!main_->CornerToggle());
    EXPECT_EQ(main_->CornerToggleCount(), 1);
    EXPECT_EQ(GetSoundStreamCount(), 0);
    // Twenty-one within the window play one sound and start the count again.
    for (int i = 1; i < kCornerCountForSound; ++i) main_->SetCornerToggle(!main_->CornerToggle());
    EXPECT_EQ(GetSoundStreamCount(), 1);
    EXPECT_EQ(main_->CornerToggleCount(), 0);
    // The button reaches it too.
    const bool state = main_->CornerToggle();
    // 17 is the id the corner button's click arrives with; the event flips the toggle just as
    // SetCornerToggle does.
    main_->OnEvent({17, tk::kEventClick, 0});
    EXPECT_NE(main_->CornerToggle(), state);
    StopEditorSound();
}

TEST_F(EditorMainWindowTest, TheStartRunsTheFirstStartDialogsOnceAndOpensANewMapWhenAsked) {
    struct Case {
        const char* name;
        bool firstStartDone;
        bool agrees;
        bool newMapAtStart;
        bool mapGiven;
        bool starts;
        int agreementAsked;
        int workspaces;
    };
    // In the declined case a new map at start is asked for and still none is opened, because the
    // refusal ends the start first. In the last case the given map takes the new map's place, and
    // Start leaves opening it to its caller.
    const Case cases[] = {
        {"first start, agreed", false, true, false, false, true, 1, 0},
        {"first start, declined", false, false, true, false, false, 1, 0},
        {"later start", true, false, false, false, true, 0, 0},
        {"later start, new map", true, false, true, false, true, 0, 1},
        {"later start, a map given", true, false, true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main_.reset();
        // Preference 36 records that the first start is done and 12 asks for a new map at start.
        // Both are set before the window is built, so it sees them from its constructor on.
        SetEditorPrefInt(36, c.firstStartDone ? 1 : 0);
        SetEditorPrefInt(12, c.newMapAtStart ? 1 : 0);
        main_ = std::make_unique<EditorMainWindow>();
        int asked = 0;
        std::vector<bool> splashes;
        StartDialogs dialogs;
        // The callbacks capture this pass's locals by reference, so dialogs must not be used once
        // the pass is over.
        dialogs.firstStartAgreement = [&] {
            ++asked;
            return c.agrees;
        };
        dialogs.splash = [&](const bool first) { splashes.push_back(first); };
        EXPECT_EQ(main_->Start(dialogs, c.mapGiven), c.starts);
        EXPECT_EQ(asked, c.agreementAsked);
        EXPECT_EQ(main_->WorkspaceCount(), c.workspaces);
        if (c.starts) {
            ASSERT_EQ(splashes.size(), 1u);
            // The splash is told whether this is the first start, the opposite of the stored mark,
            // and runs once in each start that goes ahead.
            EXPECT_EQ(splashes[0], !c.firstStartDone);
            // An agreed first start sets the mark, so the agreement is not asked for again; a
            // later start leaves it at 1.
            EXPECT_EQ(GetEditorPrefInt(36, false), 1);
        } else {
            EXPECT_TRUE(splashes.empty());
            EXPECT_EQ(GetEditorPrefInt(36, false), 0) << "a declined first start comes back";
        }
    }
}

TEST_F(EditorMainWindowTest, ThePointersMapPositionAndTileShowInTheFirstPaneAndTheDebugLine) {
    ASSERT_TRUE(main_->OpenMapFile(demoMap_.c_str()));
    main_->Layout(1000, 740);
    const ViewRect rect = main_->WorldView().GetScreenRect();
    const float height = static_cast<float>(main_->Window().ClientHeight() + 40);
    const float centreX = 0.5f * (rect.left + rect.right);
    // The view's rectangle and the pointer measure y from opposite edges, so the middle is taken
    // from the height: a middle of 400 in a height of 740 would give 340.
    const float centreY = height - 0.5f * (rect.bottom + rect.top);
    // Needed before the move counts: with the pointer outside, the pane stays empty, as the end of
    // the test shows.
    main_->SetPointerInside(true);
    main_->Dispatcher().OnMouseMove(centreX, centreY);
    main_->Update(0.0f);
    // The view's centre looks at the camera's target: its position leads the pane.
    StatusBar& bar = main_->GetStatusBar();
    const Vector3& target = main_->GetCurrentWorkspace()->GetViewCamera()->Target();
    char position[64];
    // Whole numbers, and the text stops after the second comma because the pane goes on with a
    // further value. A target at (128, -64) would give "(128, -64,".
    std::snprintf(position, sizeof position, "(%.0f, %.0f,", target.x, target.y);
    EXPECT_NE(bar.PaneText(0).find(position), std::string::npos)
        << bar.PaneText(0) << " against " << position;
    EXPECT_TRUE(main_->DebugLine().empty());
    main_->Dispatcher().SendCommand(kCommandDebugLine);
    // Switching the line on takes an update to fill it, while switching it off below clears it at
    // once, with no update between.
    main_->Update(0.0f);
    EXPECT_FALSE(main_->DebugLine().empty());
    main_->Dispatcher().SendCommand(kCommandDebugLine);
    EXPECT_TRUE(main_->DebugLine().empty());
    // The pointer off the window: no position.
    main_->SetPointerInside(false);
    main_->Update(0.0f);
    EXPECT_TRUE(bar.PaneText(0).empty());
}

}  // namespace
}  // namespace tessera
