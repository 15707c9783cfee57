#include "editor/app/views/model_preview_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/shared_constants.h"
#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/app/views/model_preview.h"
#include "editor/app/views/object_preview_panel.h"
#include "model/model_loader.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/pictures.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

class ModelPreviewSceneTest : public testing_support::PaletteWindowTest {
  protected:
    void SetUp() override {
        PaletteWindowTest::SetUp();
        // The model layer's instances, as the program's start installs them.
        InstallSceneModelServices();
    }
    void TearDown() override {
        RemoveSceneModelServices();
        PaletteWindowTest::TearDown();
    }
    ModelPreview& Model() { return main_->Preview().Model(); }
    void ChooseUnit(const char* const code, const std::int32_t player) {
        ChoiceRecord choice;
        choice.kind = kChoiceUnit;
        choice.values[0] = static_cast<std::int32_t>(CodeFromString(code));
        choice.values[1] = player;
        main_->Preview().Refresh(choice);
    }
};

TEST_F(ModelPreviewSceneTest, AChosenUnitsModelIsShownTurnedByItsFacingAndFramedWhole) {
    ChooseUnit("kbar", 0);
    ASSERT_TRUE(Model().Scene().HasModel());
    ModelPreviewScene& scene = Model().Scene();
    // The default facing 270 turns the model half round, towards the camera.
    EXPECT_EQ(Model().Facing(), 270);
    EXPECT_EQ(scene.Rotation(), 180);
    Model().SetFacing(90);
    EXPECT_EQ(scene.Rotation(), 0);

    // The camera looks down at the middle of the model's height from far enough for its
    // bounding sphere, from the side the model faces at 270.
    Float3 maximum{};
    Float3 minimum{};
    scene.Instance()->GetInstanceBoundingBox(maximum, minimum);
    const float dx = maximum[0] - minimum[0];
    const float dy = maximum[1] - minimum[1];
    const float dz = maximum[2] - minimum[2];
    ASSERT_GT(dz, 0.0f);
    const float radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0f;
    EXPECT_NEAR(scene.Target().z, (maximum[2] + minimum[2]) / 2.0f, 1e-3f);
    EXPECT_GE(scene.Distance() * std::sin(ModelPreviewScene::kFieldOfView * kDegreesToRadians / 2.0f),
              radius);
    EXPECT_LE(scene.Distance(), ModelPreviewScene::kFarthestDistance);
    const Vector3 eye = scene.EyePosition();
    EXPECT_LT(eye.x, 0.0f);
    EXPECT_GT(eye.z, scene.Target().z);
    EXPECT_NEAR(std::hypot(eye.x - scene.Target().x, eye.z - scene.Target().z), scene.Distance(), 1e-2f);

    // The picture's turn draws the model; an empty picture draws nothing.
    const tk::SceneDrawing& draw = Model().Picture().GetSceneDrawing();
    ASSERT_TRUE(draw);
    draw({10, 20, 180, 120, 800, 600});
    EXPECT_EQ(scene.DrawCount(), 1);
    draw({10, 20, 0, 120, 800, 600});
    EXPECT_EQ(scene.DrawCount(), 1);
    EXPECT_TRUE(scene.HasLight());
    // Hidden (a tile chosen), the preview keeps neither model nor lights; shown again, the model
    // comes back.
    Model().Show(false);
    EXPECT_FALSE(scene.HasModel());
    EXPECT_FALSE(scene.HasLight());
    Model().Show(true);
    EXPECT_TRUE(scene.HasModel());

    // Another object shows its own model; nothing chosen shows none.
    ChooseUnit("kfot", 3);
    EXPECT_TRUE(scene.HasModel());
    main_->Preview().Refresh(ChoiceRecord{});
    EXPECT_FALSE(scene.HasModel());
}

TEST_F(ModelPreviewSceneTest, ADestructableCarriesItsReplaceableTextureAndAUnitItsScale) {
    PreviewObjectInfo info;
    ASSERT_TRUE(GatherPreviewInfo(CodeFromString("BTwl"), false, 0, 0, info));
    EXPECT_EQ(info.textureId, 11);
    EXPECT_EQ(info.texturePath, "textures\\trees\\willow_bark");
    // A destructable whose texture file is empty carries none.
    ASSERT_TRUE(GatherPreviewInfo(CodeFromString("BBcr"), false, 0, 0, info));
    EXPECT_EQ(info.textureId, 0);
    EXPECT_TRUE(info.texturePath.empty());

    ASSERT_TRUE(GatherPreviewInfo(CodeFromString("kbar"), true, 2, 0, info));
    const float scale =
        GetUnitDataTable()->GetFloatField(CodeFromString("kbar"), UnitDataTable::kModelScaleSlot);
    EXPECT_FLOAT_EQ(info.scale, scale > 0.0f ? scale : 1.0f);
    EXPECT_EQ(info.playerColour, 2);
}

}  // namespace
}  // namespace tessera
