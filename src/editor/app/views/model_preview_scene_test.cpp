#include "editor/app/views/model_preview_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/game_text.h"
#include "base/graphics_hooks.h"
#include "base/shared_constants.h"
#include "editor/app/palettes/palette_test_fixture.h"
#include "editor/app/value_field.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/app/views/model_preview.h"
#include "editor/app/views/model_preview_animations.h"
#include "editor/app/views/model_preview_test_support.h"
#include "editor/app/views/object_preview_panel.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "model/model_loader.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/scripted_input.h"
#include "platform/toolkit/text_controls.h"
#include "world/editor_tool_names.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

class ModelPreviewSceneTest : public testing_support::PaletteWindowTest {
  protected:
    void SetUp() override {
        // The editor's own texts (the preview's captions, animation names and day) as it runs.
        SetLoadAllStringFiles(1);
        PaletteWindowTest::SetUp();
        // The model layer's instances, as the program's start installs them.
        InstallSceneModelServices();
    }
    void TearDown() override {
        RemoveSceneModelServices();
        PaletteWindowTest::TearDown();
        SetLoadAllStringFiles(0);
    }
    ModelPreview& Model() { return main_->Preview().Model(); }
    // The field's spin pressed steps times (down for a negative count).
    void Spin(ValueField& field, const int steps) {
        tk::ScriptedInput input(&main_->Window());
        for (int i = 0; i < std::abs(steps); ++i) input.Spin(field.Spin().Id(), steps > 0 ? 1 : -1);
    }
    void ChooseUnit(const char* const code, const std::int32_t player) {
        ChoiceRecord choice;
        choice.kind = kChoiceUnit;
        choice.values[0] = static_cast<std::int32_t>(CodeFromString(code));
        choice.values[1] = player;
        main_->Preview().Refresh(choice);
    }
};

TEST_F(ModelPreviewSceneTest, AChosenUnitsModelIsShownTurnedByItsFacingFromTheChosenDistance) {
    ChooseUnit("kbar", 0);
    ASSERT_TRUE(Model().Scene().HasModel());
    ModelPreviewScene& scene = Model().Scene();
    // The default facing 270 turns the model half round, towards the camera.
    EXPECT_EQ(Model().Facing(), 270);
    EXPECT_EQ(scene.Rotation(), 180);
    Model().SetFacing(90);
    EXPECT_EQ(scene.Rotation(), 0);

    // The camera looks down at the origin from the distance field's 500, from the side the model
    // faces at 270; the field takes steps of 50 within 50..2500.
    EXPECT_EQ(Model().Distance(), 500);
    EXPECT_FLOAT_EQ(scene.Distance(), 500.0f);
    EXPECT_FLOAT_EQ(scene.Target().x, 0.0f);
    EXPECT_FLOAT_EQ(scene.Target().z, 0.0f);
    Vector3 eye = scene.EyePosition();
    EXPECT_LT(eye.x, 0.0f);
    EXPECT_GT(eye.z, 0.0f);
    EXPECT_NEAR(std::hypot(eye.x, eye.z), 500.0f, 1e-2f);
    Spin(Model().DistanceField(), 14);
    EXPECT_EQ(Model().Distance(), 1200);
    EXPECT_NEAR(std::hypot(scene.EyePosition().x, scene.EyePosition().z), 1200.0f, 1e-2f);
    Model().SetDistance(20);
    EXPECT_FLOAT_EQ(scene.Distance(), 50.0f);
    Model().SetDistance(9000);
    EXPECT_FLOAT_EQ(scene.Distance(), 2500.0f);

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

TEST_F(ModelPreviewSceneTest, TheTimeOfDayLightsTheModelAtItsHourAndNamesIt) {
    EditorWorkspace& workspace = Workspace();
    // Noon after construction.
    EXPECT_EQ(Model().TimeOfDay(), 1);
    EXPECT_FLOAT_EQ(Model().Scene().LightTime(), SceneModelTime(workspace.TimeOfDayValue(1)));
    EXPECT_GT(Model().Scene().LightTime(), 0.0f);
    struct Case {
        int index;
        int shown;
        const char* name;
    };
    const Case cases[] = {{0, 0, "Dawn"}, {2, 2, "Dusk"}, {3, 3, "Midnight"}, {7, 3, "Midnight"}};
    for (const Case& c : cases) {
        Model().SetTimeOfDay(c.index);
        EXPECT_EQ(Model().TimeOfDay(), c.shown);
        EXPECT_FLOAT_EQ(Model().Scene().LightTime(), SceneModelTime(workspace.TimeOfDayValue(c.shown)));
        EXPECT_NE(Model().TimeOfDayLabel().Text().find(c.name), std::string::npos) << c.index;
    }
    // The light made with the first picture starts at the chosen time.
    ChooseUnit("kbar", 0);
    Model().SetTimeOfDay(1);
    Spin(Model().TimeOfDayField(), -1);
    EXPECT_EQ(Model().TimeOfDay(), 0);
    Model().Picture().GetSceneDrawing()({10, 20, 180, 120, 800, 600});
    ASSERT_TRUE(Model().Scene().HasLight());
    EXPECT_GT(Model().Scene().LightTime(), 0.0f);
}

TEST(ModelPreviewAnimationsTest, TheOfferedSequencesBeginWithAListedNameAndGoByName) {
    const std::vector<std::string> names = {"Stand",       "walk",  "",         "Portrait",
                                            "Attack Slam", "Death", "Stand Two"};
    const std::vector<std::int32_t> offered = OfferedAnimations(names, {"Stand", "Walk", "Attack", "Death"});
    EXPECT_EQ(offered, (std::vector<std::int32_t>{4, 5, 0, 6, 1}));
}

TEST(ModelPreviewAnimationsTest, TheKeptNameThenItsFirstWordThenTheDefaultThenTheFirst) {
    const std::vector<std::string> names = {"Attack", "Stand", "Stand Ready", "Walk Fast"};
    const std::vector<std::int32_t> offered = {0, 1, 2, 3};
    struct Case {
        const char* kept;
        const char* fallback;
        std::int32_t position;
    };
    const Case cases[] = {
        {"Stand Ready", "Stand", 2},  // the whole name
        {"Walk Slow", "Stand", 3},    // its first word
        {"Spell Throw", "Stand", 1},  // the default
        {"Spell Throw", "Birth", 0},  // the first
        {"", "Stand", 1},             // nothing kept: the default
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptAnimationPosition(offered, names, c.kept, c.fallback), c.position)
            << c.kept << "/" << c.fallback;
}

TEST_F(ModelPreviewSceneTest, TheAnimationPlayedIsKeptByNameWhenAnotherObjectIsShown) {
    // A building offers Birth, Death and Stand, sorted, and starts on Stand.
    ChooseUnit("kbar", 0);
    ASSERT_TRUE(Model().Scene().HasModel());
    const std::vector<std::string> names = Model().Scene().SequenceNames();
    ASSERT_EQ(Model().Animations().size(), 3u);
    auto playing = [this] {
        return Model().Scene().SequenceNames()[static_cast<std::size_t>(
            Model().Animations()[static_cast<std::size_t>(Model().AnimationPosition())])];
    };
    EXPECT_EQ(playing(), "Stand");
    EXPECT_TRUE(Model().AnimationField().Spin().IsVisible());
    // The field picks Death; the model plays it and the label names it.
    Spin(Model().AnimationField(), -1);
    EXPECT_EQ(playing(), "Death");
    EXPECT_EQ(Model().AnimationNameLabel().Text(), "Death");
    // The model poses it from the next picture on.
    Model().Picture().GetSceneDrawing()({10, 20, 180, 120, 800, 600});
    EXPECT_EQ(Model().Scene().Instance()->GetCurrentSequence(), Model().Animations()[1]);
    // A unit has Death too and plays it; one with no Birth plays Stand.
    ChooseUnit("kfot", 0);
    EXPECT_EQ(playing(), "Death");
    ChooseUnit("kbar", 1);
    Model().PlayAnimation(0);
    EXPECT_EQ(playing(), "Birth");
    ChooseUnit("kfot", 1);
    EXPECT_EQ(playing(), "Stand");
    EXPECT_EQ(Model().KeptAnimationName(), "Stand");
    // A position beyond the list plays the last.
    Model().PlayAnimation(99);
    EXPECT_EQ(Model().AnimationPosition(), static_cast<int>(Model().Animations().size()) - 1);
}

TEST_F(ModelPreviewSceneTest, ARandomPlaceholderWearsItsOwnersTint) {
    EXPECT_EQ(MultiplyColours(0xFFFFFFFFu, 0x80C04020u), 0x80C04020u);
    EXPECT_EQ(MultiplyColours(0x80808080u, 0xFF00FF7Fu), 0x8000803Fu);
    PreviewObjectInfo info;
    ASSERT_TRUE(GatherPreviewInfo(kRandomUnitCode, true, 2, 0, info));
    EXPECT_EQ(info.tint, MultiplyColours(0xFFFFFFFFu, UnitLayer::PlaceholderColour(2)));
    EXPECT_NE(info.tint, 0xFFFFFFFFu);
    // A start location and a unit keep their data's colour.
    ASSERT_TRUE(GatherPreviewInfo(kStartLocationCode, true, 2, 0, info));
    EXPECT_EQ(info.tint, 0xFFFFFFFFu);
    // A placeholder of no player keeps it too.
    ASSERT_TRUE(GatherPreviewInfo(kRandomUnitCode, true, 20, 0, info));
    EXPECT_EQ(info.tint, 0xFFFFFFFFu);
}

TEST_F(ModelPreviewSceneTest, ACliffsideDoodadWearsTheMapsFirstCliffTexture) {
    // Chosen on the doodad page, as a map maker does; the pane follows on the next frame.
    DoodadPalettePanel& page = DoodadPage();
    const TypeCode spur = CodeFromString("DCsp");
    const auto entry = std::find(page.Types().begin(), page.Types().end(), spur);
    ASSERT_NE(entry, page.Types().end()) << "the cliffside doodad is on the page";
    page.List().UserSelect(static_cast<int>(entry - page.Types().begin()));
    main_->Update(0.05f);
    ASSERT_EQ(Model().Code(), spur);
    ASSERT_TRUE(Model().Scene().HasModel());
    const platform::objects::RefObject* const cliff =
        Workspace().GetDocument()->GetTerrain().Cliffs().Texture(0).Get();
    ASSERT_NE(cliff, nullptr);
    ASSERT_NE(cliff, GetSolidColorTexture(0xFFFFFFFFu).Get()) << "the cliff's own texture, not the stand-in";
    EXPECT_EQ(testing_support::ShownReplaceableTexture(Model().Scene(), 11), cliff);

    // The cliffside group by its own letter or by its code's; another group carries none.
    const struct {
        const char* code;
        bool cliff;
    } cases[] = {{"DCsp", true}, {"DCls", true}, {"DRbd", false}, {"DTas", false}};
    for (const auto& c : cases) {
        PreviewObjectInfo info;
        ASSERT_TRUE(GatherPreviewInfo(CodeFromString(c.code), false, 0, 0, info)) << c.code;
        EXPECT_EQ(info.cliffTexture, c.cliff) << c.code;
        EXPECT_EQ(info.textureId, c.cliff ? 11 : 0) << c.code;
        EXPECT_FLOAT_EQ(info.scale, 1.0f) << c.code << ": the demo doodads' default scale";
    }
}

}  // namespace
}  // namespace tessera
