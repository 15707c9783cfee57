/*
 * Drives the properties dialog through a real doodad layer, from opening it on placed objects to
 * the values the layer holds after OK or Cancel. The fixture writes small object tables, installs
 * the dialog maker in its port and builds the layer on a fake terrain and editor. Place adds an
 * object and selects it, Open has the layer edit the selection and returns the window just made,
 * and the tests then fill in fields and click the buttons. Expected angles are in radians, as the
 * layer stores them, while the dialog works in degrees.
 */
#include "editor/dialogs/doodad_properties_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/editor_mode.h"
#include "base/game_text.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/value_field.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_data_test_support.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/placed_test_support.h"

namespace tessera {
namespace {

namespace names = object_data_names;
namespace tk = platform::toolkit;

constexpr float kRadiansPerDegree = 0.017453292519943295f;

struct PropertiesDialogTest : testing::ObjectDataTest {
    void SetUp() override {
        ObjectDataTest::SetUp();
        SetEditorModeFlag(1);
        const std::string layout = testing_support::kEditorLayoutFixture;
        // Loads the layout texts before any dialog is made, since the window resolves its title
        // and labels in its constructor.
        StringTable::Get()->Parse(layout.data(), layout.size());
        // The crate is the only destructable: one variation, a scale range of 0.8 to 1.2 and 50
        // hit points.
        WriteTable(names::kDestructableFile,
                   {{"destructableId", "category", "modelDir", "modelFile", "displayName", "variations",
                     "minScale", "maxScale", "hitPoints"},
                    {"BCrt", "B", "destructables", "crate", "Crate", "1", "0.8", "1.2", "50"}});
        // The two doodads cover opposite cases: the tree has three variations and a wide scale
        // range, the rock one variation and equal limits, so its scale cannot be edited.
        WriteTable(names::kDoodadFile, {{"doodadId", "category", "modelDir", "modelFile", "displayName",
                                         "variations", "minScale", "maxScale"},
                                        {"DTre", "T", "doodads", "tree", "Tree", "3", "0.5", "2.0"},
                                        {"DRck", "R", "doodads", "rock", "Rock", "1", "1.0", "1.0"}});
        DoodadPropertiesDialogPort::Install(DoodadPropertiesDialogMaker());
        // The layer finds its tables when made: after the test's tables.
        layer_ = std::make_unique<DoodadLayer>(&terrain_);
        layer_->SetClient(&editor_);
    }
    void TearDown() override {
        // The layer goes while the port and toolkit are still in place, because a dialog hold that
        // is still alive ends its window in its destructor.
        layer_.reset();
        DoodadPropertiesDialogPort::TakeBack();
        tk::ResetToolkit();
        SetEditorModeFlag(0);
        ObjectDataTest::TearDown();
    }
    // The reference is good only until the dialog closes; after a successful OK or a Cancel the
    // tests look at the layer instead.
    DoodadPropertiesWindow& Open(DoodadLayer& layer) {
        layer.EditSelectedProperties();
        DoodadPropertiesDialogHold* const hold = LastDoodadPropertiesDialog();
        EXPECT_NE(hold, nullptr);
        EXPECT_NE(hold->Window(), nullptr);
        return *hold->Window();
    }
    PlacedObject* Place(const char* code, const float x, const float facingDegrees,
                        const float scale = 1.0f) {
        PlacementKey key = testing_support::Key(code, x, 100, facingDegrees * kRadiansPerDegree);
        key.scaleX = key.scaleY = key.scaleZ = scale;
        PlacedObject* const object = layer_->PlaceObject(key, nullptr, false);
        // The new object is selected by index, taking it to be the last in the layer. Tests that
        // call Place twice therefore open the dialog on both objects.
        if (object != nullptr) editor_.selected.push_back(layer_->Count() - 1);
        return object;
    }
    testing_support::FakeTerrain terrain_;  // 0 to 2048 on both axes
    testing_support::RecordingEditor editor_;
    std::unique_ptr<DoodadLayer> layer_;
};

// The facings differ, so that field is empty and OK must keep 10 and 20 degrees apart. The scales
// agree, so theirs is filled.
TEST_F(PropertiesDialogTest, DifferingAnglesStayEmptyAndOkLeavesThem) {
    ASSERT_NE(Place("DTre", 100, 10), nullptr);
    ASSERT_NE(Place("DTre", 300, 20), nullptr);
    DoodadPropertiesWindow& dialog = Open(*layer_);
    EXPECT_TRUE(dialog.Angle().GetText().empty());
    EXPECT_FALSE(dialog.Scale(0).GetText().empty()) << "both scales are 1";
    EXPECT_FALSE(dialog.LifeShown());
    EXPECT_NE(dialog.NameLine().Text().find("Tree"), std::string::npos) << dialog.NameLine().Text();
    dialog.OkButton()->UserClick();
    EXPECT_NEAR(layer_->At(0).key.facing, 10 * kRadiansPerDegree, 1e-4);
    EXPECT_NEAR(layer_->At(1).key.facing, 20 * kRadiansPerDegree, 1e-4);
    EXPECT_EQ(layer_->PropertiesDialog(), nullptr);
}

// The second axis is not touched and shows the common 1.0, so storing it changes nothing; this
// also shows that a doodad's axes are independent.
TEST_F(PropertiesDialogTest, ATypedAngleAndScaleReachEveryObject) {
    ASSERT_NE(Place("DTre", 100, 10), nullptr);
    ASSERT_NE(Place("DTre", 300, 20), nullptr);
    DoodadPropertiesWindow& dialog = Open(*layer_);
    dialog.Angle().SetValue(90.0f);
    dialog.Scale(0).SetValue(1.5f);
    dialog.Scale(2).SetValue(0.75f);
    dialog.OkButton()->UserClick();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(layer_->At(i).key.facing, 90 * kRadiansPerDegree, 1e-4);
        EXPECT_FLOAT_EQ(layer_->At(i).key.scaleX, 1.5f);
        EXPECT_FLOAT_EQ(layer_->At(i).key.scaleY, 1.0f);
        EXPECT_FLOAT_EQ(layer_->At(i).key.scaleZ, 0.75f);
    }
}

TEST_F(PropertiesDialogTest, ATypeWithoutAScaleRangeKeepsItsScale) {
    ASSERT_NE(Place("DRck", 100, 0, 1.0f), nullptr);
    DoodadPropertiesWindow& dialog = Open(*layer_);
    for (int axis = 0; axis < 3; ++axis) EXPECT_FALSE(dialog.Scale(axis).Edit()->IsEnabled()) << axis;
    // Puts text in the disabled field directly, to prove that StoreRecords checks the type's range
    // and does not rely on the field being locked.
    dialog.Scale(0).SetText("3");
    dialog.OkButton()->UserClick();
    EXPECT_FLOAT_EQ(layer_->At(0).key.scaleX, 1.0f);
}

TEST_F(PropertiesDialogTest, MixedObjectsShowLifeAndTakeOnlyWhatTheirTypesAllow) {
    ASSERT_NE(Place("DTre", 100, 0), nullptr);
    ASSERT_NE(Place("BCrt", 300, 0), nullptr);
    DoodadPropertiesWindow& dialog = Open(*layer_);
    EXPECT_TRUE(dialog.LifeShown());
    EXPECT_NE(dialog.NameLine().Text().find("(2)"), std::string::npos);
    ASSERT_EQ(dialog.Variation().Count(), 3) << "the tree's three";
    // Valid for the tree, but the crate has a single variation, so its share is cut to min(2, 0) =
    // 0.
    dialog.Variation().SetValue(2);
    dialog.Life().SetValue(40.0f);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(layer_->GetLife(1), 40);
    // The life typed for the crate must not reach the tree, which stays at full life.
    EXPECT_EQ(layer_->GetLife(0), kFullLife);
    EXPECT_EQ(layer_->At(0).key.variation, 2);
    EXPECT_EQ(layer_->At(1).key.variation, 0) << "the crate has one variation";
}

TEST_F(PropertiesDialogTest, ARevivalThatCannotStandKeepsTheDialogOpenAndCancelEndsIt) {
    // x = -50 lies outside the terrain, which begins at 0. The crate is then given life 0, so
    // raising its life means reviving it where it cannot stand.
    ASSERT_NE(layer_->PlaceObject(testing_support::Key("BCrt", -50, 100, 0.0f), nullptr, true), nullptr);
    layer_->SetLife(layer_->At(0), 0, true, false);
    // Opens the dialog by index, without a selection in the editor.
    layer_->EditProperties(0);
    DoodadPropertiesDialogHold* const hold = LastDoodadPropertiesDialog();
    ASSERT_NE(hold, nullptr);
    DoodadPropertiesWindow& dialog = *hold->Window();
    // The dead crate outside the map cannot come back to life there.
    dialog.Life().SetValue(100.0f);
    dialog.OkButton()->UserClick();
    EXPECT_EQ(layer_->GetLife(0), 0);
    // The layer refused the change, so the dialog and the edit selection both remain until Cancel.
    EXPECT_NE(layer_->PropertiesDialog(), nullptr);
    EXPECT_EQ(layer_->EditSelection().size(), 1u);
    dialog.CancelButton()->UserClick();
    EXPECT_TRUE(layer_->EditSelection().empty());
    EXPECT_EQ(layer_->PropertiesDialog(), nullptr);
}

}  // namespace
}  // namespace tessera
