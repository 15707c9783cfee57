// A custom unit type made in the editor's object editor reaches the game: the demo map opened in
// the editor's main window, the object editor opened by its command, a custom type made from the
// footman by the custom object dialog, its hit points edited in its value editor, one unit of it
// placed, the map saved as the editor program saves. The game started on the saved map reads the
// map's change file: the custom type is a unit type with the edited hit points, and the placed
// unit stands in the game with them. The editor half runs in a second process (the editor and the
// game each own the process's tables).

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/module_window_makers.h"
#include "editor/app/value_field.h"
#include "editor/app/window_placement.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_script_maker.h"
#include "editor/object_editor/custom_object_dialog.h"
#include "editor/object_editor/object_editor_window.h"
#include "editor/object_editor/object_editor_windows.h"
#include "editor/object_editor/value_editor_kinds.h"
#include "editor/script_writer/map_script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "entry/game_start.h"
#include "object/type_registry.h"
#include "objectdata/map_object_data.h"
#include "objectdata/object_data_services.h"
#include "platform/app/window_geometry.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "second_process.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/types/unit_type_services.h"
#include "world/map/object_data_map_strings.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;
namespace app = platform::app;
namespace cmd = object_editor_commands;

constexpr const char* kMapOutputVariable = "TESSERA_EDITOR_OBJECT_DATA_MAP";
constexpr TypeCode kFootman = CodeFromString("kfot");
constexpr TypeCode kHitPoints = CodeFromString("uhpm");
// The first custom type made from a footman.
constexpr TypeCode kCustom = CodeFromString("k000");
constexpr int kEditedHitPoints = 777;

class EditorObjectDataSaveTest : public testing_support::ScriptWriterTest {
  protected:
    void SetUp() override {
        ScriptWriterTest::SetUp();
        MapScriptMakerPort::Install(DocumentScriptWriter());
        ModuleWindowMakerPort::Install(ObjectEditorWindows());
        testing_support::InstallDesktopBridges();
        static const app::WindowRect screen{0, 0, 1024, 768};
        SetPlacementWorkAreaForTests(&screen);
    }
    void TearDown() override {
        SetPlacementWorkAreaForTests(nullptr);
        ResetPlacementSlots();
        testing_support::RemoveDesktopBridges();
        tk::ResetToolkit();
        ModuleWindowMakerPort::TakeBack();
        MapScriptMakerPort::TakeBack();
        ForgetLastMapScriptWrite();
        ScriptWriterTest::TearDown();
    }
};

// Run by the road below, which names the map file to write.
TEST_F(EditorObjectDataSaveTest, TheEditorSavesACustomUnitItsObjectEditorMade) {
    const char* const output = std::getenv(kMapOutputVariable);
    if (output == nullptr) GTEST_SKIP() << "run by EditorObjectDataRoadCrossTest";
    EditorMainWindow main;
    main.Window().Show(true);
    ASSERT_TRUE(main.OpenMapFile(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    ASSERT_TRUE(main.Dispatcher().SendCommand(command_ids::kCommandShowObjectEditor));
    auto* const editor = dynamic_cast<ObjectEditorWindow*>(main.GetModuleWindow(1, false));
    ASSERT_NE(editor, nullptr);
    editor->Activate();

    // A custom type from the marked footman, named in the dialog.
    editor->SelectCode(kFootman);
    editor->Tree().SetFocus();
    ASSERT_TRUE(main.Dispatcher().SendCommand(cmd::kCreateCustom));
    CustomObjectDialog* const dialog = editor->CustomDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetBaseCode(), kFootman);
    dialog->NameEdit().UserSetText("Iron Guard");
    dialog->OkButton()->UserClick();
    ASSERT_EQ(editor->GetSelectedCode(), kCustom);

    // Its hit points in the field's number editor.
    editor->SelectField(kHitPoints);
    editor->FieldList().SetFocus();
    ASSERT_TRUE(main.Dispatcher().SendCommand(cmd::kEditField));
    auto* const number = dynamic_cast<NumberValueEditor*>(editor->ValueEditor());
    ASSERT_NE(number, nullptr);
    number->Number().Edit()->UserSetText(std::to_string(kEditedHitPoints));
    number->OkButton()->UserClick();
    ASSERT_EQ(editor->GetIntValue(kHitPoints), kEditedHitPoints);

    // One unit of the type beside the first placed footman, for the same player.
    MapDocument& document = *main.GetCurrentWorkspace()->GetDocument();
    UnitLayer& units = document.Units();
    std::int32_t footman = -1;
    for (std::int32_t i = 0; i < units.Count() && footman < 0; ++i) {
        if (units.At(i).key.code == kFootman && units.At(i).settings.owner == 0) footman = i;
    }
    ASSERT_GE(footman, 0);
    PlacementKey key = units.At(footman).key;
    key.code = kCustom;
    key.x += 96.0f;
    const PlacedObjectSettings settings = units.At(footman).settings;
    ASSERT_NE(units.AddObject(key, nullptr, true, &settings, 0), nullptr);
    units.SetModified(true);
    ASSERT_TRUE(main.GetCurrentWorkspace()->SaveMapAs(output));
}

// The game's object data services as the program's start fills them: the map's change file is
// read by the map's part name.
class EditorObjectDataRoadCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        FillWorldObjectDataServices(services_);
        FillUnitTypeServices(services_);
        ObjectDataPort::Install(services_);
    }
    void TearDown() override {
        SinglePlayerGameTest::TearDown();
        ObjectDataPort::TakeBack();
    }
    ObjectDataServiceParts services_;
};

TEST_F(EditorObjectDataRoadCrossTest, ACustomUnitMadeInTheObjectEditorPlaysWithItsEditedValues) {
    const platform::support::TestTempDir folder;
    const std::string map = folder / "played.tmap";
    {
        const std::string saved = folder / "custom_unit.tmap";
        ::tessera::testing::SecondProcess editor(
            "EditorObjectDataSaveTest.TheEditorSavesACustomUnitItsObjectEditorMade", kMapOutputVariable,
            saved);
        ASSERT_TRUE(editor.Started());
        ASSERT_TRUE(editor.Passed()) << "the editor made the type, placed a unit of it and saved the map";
        // The second process's output goes with it.
        std::ifstream made(saved, std::ios::binary);
        std::ofstream(map, std::ios::binary) << made.rdbuf();
    }
    ASSERT_TRUE(StartSinglePlayerGame(map.c_str()));
    Frames(5);
    ASSERT_NE(GetMapObjectData()->GetStore(), nullptr) << "the map's change file was read";
    EXPECT_EQ(GetUnitTypeBaseLife(kCustom), static_cast<float>(kEditedHitPoints));
    EXPECT_NE(GetUnitTypeBaseLife(kFootman), static_cast<float>(kEditedHitPoints)) << "its base is untouched";
    int placed = 0;
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            const auto* const unit = static_cast<Unit*>(agent);
            if (unit->typeRecord == kCustom) {
                ++*static_cast<int*>(context);
                EXPECT_EQ(static_cast<float>(unit->GetLifeMaximum()), static_cast<float>(kEditedHitPoints));
            }
            return 1;
        },
        &placed, true);
    EXPECT_EQ(placed, 1) << "the placed unit of the custom type stands in the game";
}

}  // namespace
}  // namespace tessera
