#include "editor/dialogs/doodad_properties_dialog.h"

#include <gtest/gtest.h>

#include "base/editor_mode.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "world/placed/placed_test_support.h"

namespace tessera {
namespace {

namespace names = object_data_names;

struct PropertiesDialogTest : testing::ObjectDataTest {
    void SetUp() override {
        ObjectDataTest::SetUp();
        SetEditorModeFlag(1);
        WriteTable(names::kDestructableFile,
                   {{"destructableId", "category", "modelDir", "modelFile", "displayName", "variations"},
                    {"BCrt", "B", "destructables", "crate", "Crate", "1"}});
        RegisterDoodadPropertiesDialog();
    }
    void TearDown() override {
        DoodadPropertiesDialogPort::TakeBack();
        SetEditorModeFlag(0);
        ObjectDataTest::TearDown();
    }
};

TEST_F(PropertiesDialogTest, OkAppliesTheRecordsAndARevivalThatCannotStandKeepsTheDialogOpen) {
    testing_support::FakeTerrain terrain;  // 0 to 2048 on both axes
    DoodadLayer layer(&terrain);
    ASSERT_NE(layer.PlaceObject(testing_support::Key("BCrt", -50, 100, 0.0f), nullptr, true), nullptr);
    ASSERT_NE(layer.PlaceObject(testing_support::Key("BCrt", 100, 100, 0.0f), nullptr, false), nullptr);

    layer.EditProperties(1);
    DoodadPropertiesDialogStandIn* dialog = LastDoodadPropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShown());
    ASSERT_EQ(dialog->Records().size(), 1u);
    EXPECT_EQ(dialog->Records()[0].life, 100);
    dialog->Records()[0].life = 0;
    dialog->Records()[0].x = 300.0f;
    EXPECT_EQ(dialog->Close(true), 1);
    EXPECT_EQ(layer.GetLife(1), 0);
    EXPECT_FLOAT_EQ(layer.At(1).key.x, 300.0f);
    EXPECT_TRUE(layer.EditSelection().empty());
    EXPECT_EQ(layer.PropertiesDialog(), nullptr);

    // The dead crate outside the map cannot come back to life there.
    layer.EditProperties(0);
    dialog = LastDoodadPropertiesDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Records()[0].life = 100;
    EXPECT_EQ(dialog->Close(true), 0);
    EXPECT_EQ(layer.GetLife(0), 0);
    EXPECT_NE(layer.PropertiesDialog(), nullptr);
    EXPECT_EQ(layer.EditSelection().size(), 1u);
    EXPECT_EQ(dialog->Close(false), 1) << "cancel";
    EXPECT_TRUE(layer.EditSelection().empty());
    EXPECT_EQ(layer.PropertiesDialog(), nullptr);
}

}  // namespace
}  // namespace tessera
