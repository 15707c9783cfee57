// What the editor's properties dialog sets reaches the game: the demo map's hero of player 0 is
// raised to level 2 and given an item in its first slot (chosen in the item type dialog) through
// the unit layer's dialog, the map is saved as a map file and started with -launch-text; the
// game's hero starts so.

#include <gtest/gtest.h>

#include <string>

#include "editor/dialogs/item_chooser_test_support.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "host_process.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace tk = platform::toolkit;
using testing::HostProcess;

constexpr TypeCode kHero = CodeFromString("Kpal");
constexpr TypeCode kPotion = CodeFromString("ihpt");

class EditorHeroPropertiesHostTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        SetLoadAllStringFiles(1);
        DemoDocumentTest::SetUp();
        UnitPropertiesDialogPort::Install(ObjectPropertiesDialogs());
    }
    void TearDown() override {
        UnitPropertiesDialogPort::TakeBack();
        tk::ResetToolkit();
        DemoDocumentTest::TearDown();
        SetLoadAllStringFiles(0);
    }
};

TEST_F(EditorHeroPropertiesHostTest, AHeroPlacedAtLevelTwoWithAnItemStartsTheGameSo) {
    EditorWorkspace workspace;
    ASSERT_TRUE(workspace.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    UnitLayer& units = workspace.GetDocument()->Units();
    std::int32_t hero = -1;
    for (std::int32_t i = 0; i < units.Count() && hero < 0; ++i) {
        if (units.At(i).key.code == kHero && units.At(i).settings.owner == 0) hero = i;
    }
    ASSERT_GE(hero, 0);
    UnitLayerEditing& editor = *workspace.UnitEditor();
    editor.OpenPropertiesFor(hero);
    auto* const dialog = static_cast<ObjectPropertiesDialog*>(editor.PropertiesDialog());
    ASSERT_NE(dialog, nullptr);
    tk::ScriptedInput input(&dialog->Window());
    ASSERT_TRUE(dialog->SelectTabGroup(1));
    ASSERT_TRUE(input.Retype(kHeroLevelPage * 10 + 13, "2"));
    ASSERT_TRUE(input.LeaveFocus());
    ASSERT_TRUE(dialog->SelectTabGroup(4));
    // The potion is chosen in the item type dialog the slot opens.
    ASSERT_TRUE(input.Click(kInventoryPage * 10 + 13));
    testing_support::ChooseItemInOpenChooser(kPotion);
    ASSERT_TRUE(input.Click(kOkButtonId));
    ASSERT_EQ(editor.PropertiesDialog(), nullptr);
    EXPECT_EQ(units.At(hero).settings.level, 2);
    ASSERT_EQ(units.At(hero).settings.inventory.size(), 1u);
    EXPECT_EQ(units.At(hero).settings.inventory[0].item, kPotion);
    EXPECT_TRUE(workspace.IsModified());

    const platform::support::TestTempDir folder;
    const std::string map = folder / "hero.tmap";
    ASSERT_TRUE(workspace.SaveMapAs(map.c_str()));
    HostProcess program;
    ASSERT_EQ(program.Run(TESSERA_HOST_PATH, {"-datadir", testing::DemoDataFolder(), "-launch-text", map,
                                              "-frames", "30", "-loglevel", "debug"}),
              app::kExitNormal)
        << program.Stderr();
    const std::string log = program.Stderr();
    EXPECT_NE(log.find("game start: hero Kpal is level 2, carrying 0:ihpt"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

}  // namespace
}  // namespace tessera
