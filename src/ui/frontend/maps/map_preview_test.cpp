#include "ui/frontend/maps/map_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "model/model_instance_stand_in.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frontend/loading/loading_names.h"

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

std::vector<std::string> gTexturesAsked;
// Borrowed from the fixture's picture_, which holds the reference; TearDown clears this pointer
// before it lets the picture go.
RefObject* gDefaultPicture = nullptr;

// Each name gets the same picture, so the tests tell requests apart by the recorded names and not
// by the texture.
TextureRef RecordTexture(const char* const name) {
    gTexturesAsked.emplace_back(name);
    return TextureRef(gDefaultPicture);
}

class MapPreviewTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        InstallStandInModelServices();
        GraphicsServicePort::Install(graphics_);
        picture_ = RefPtr<RefObject>(new RefObject());
        gDefaultPicture = picture_.Get();
        gTexturesAsked.clear();
        frame_ = RefPtr<FittedModelFrame>::Adopt(new FittedModelFrame(root_.Get()));
        frame_->AddRef();
        // The width 0.24 and the offsets 0.1 and 0.05 come back in the rectangle test as the
        // quad's scale and position.
        SetFrameWidth(*frame_, 0.24f);
        SetFrameHeight(*frame_, 0.2f);
        SetFramePoint(*frame_, 6, *root_, 6, 0.1f, 0.05f, true);
        // The layout is resolved here so that the frame has a rectangle to fit its model to.
        ResolvePendingLayouts();
    }
    void TearDown() override {
        // The frame is let go while the model services and the graphics port are still in place;
        // the base fixture, set up first, is torn down last.
        frame_ = nullptr;
        gDefaultPicture = nullptr;
        picture_ = nullptr;
        GraphicsServicePort::TakeBack();
        RemoveStandInModelServices();
        FrameFixture::TearDown();
    }
    StandInModelInstance* Quad() const { return static_cast<StandInModelInstance*>(frame_->GetModelFrameInstance()); }

    struct TextureRecorder final : GraphicsServiceHooks {
        TextureRef LoadTextureByBaseName(const char* name) const override { return RecordTexture(name); }
    } graphics_;
    RefPtr<RefObject> picture_;
    RefPtr<FittedModelFrame> frame_;
};

// Without a map to read, every case comes to the default picture; a null path shows nothing.
TEST_F(MapPreviewTest, TheDefaultPictureStandsInForEveryMapThatGivesNone) {
    struct Case {
        const char* path;
        int shown;
        int hide;
    };
    // The first three cases are turned away before a map is read: by the empty path, by shown 0
    // and by the hide flag. The fourth passes those checks and falls back only because the absent
    // map yields no picture.
    for (const Case c : {Case{"", 1, 0}, Case{"maps\\absent.tmap", 0, 0}, Case{"maps\\absent.tmap", 1, 1},
                         Case{"maps\\absent.tmap", 1, 0}}) {
        // Emptied for each case, so the comparison below also proves that exactly one texture was
        // asked for.
        gTexturesAsked.clear();
        ShowMapPreview(*frame_, c.path, c.shown, c.hide);
        ASSERT_NE(Quad(), nullptr) << c.path;
        EXPECT_EQ(Quad()->path, loading_names::kPreviewQuadModel);
        EXPECT_EQ(Quad()->replaceableTexture, picture_.Get()) << c.path << " " << c.shown << c.hide;
        EXPECT_EQ(Quad()->replaceableTextureId, loading_names::kPreviewTextureId);
        EXPECT_EQ(gTexturesAsked, std::vector<std::string>{loading_names::kDefaultMapPreview});
    }
    ShowMapPreview(*frame_, nullptr, 1, 0);
    EXPECT_EQ(frame_->GetModelFrameInstance(), nullptr);
}

// The flat model of one unit square lies on the frame: its corner at the frame's bottom-left and
// its scale the frame's width, also after the frame moves.
TEST_F(MapPreviewTest, ThePictureLiesOnTheFramesRectangle) {
    ShowMapPreview(*frame_, "", 1, 0);
    ASSERT_NE(Quad(), nullptr);
    EXPECT_FLOAT_EQ(Quad()->position.x, 0.1f);
    EXPECT_FLOAT_EQ(Quad()->position.y, 0.05f);
    ASSERT_FALSE(Quad()->floatProperties.empty());
    // The scale is written twice, by ShowMapPreview and then by FitModelToFrame; the last entry is
    // the one that counts.
    EXPECT_EQ(Quad()->floatProperties.back().first, kModelScaleProperty);
    EXPECT_FLOAT_EQ(Quad()->floatProperties.back().second, 0.24f);
    SetFramePoint(*frame_, 6, *root_, 6, 0.3f, 0.2f, true);
    SetFrameWidth(*frame_, 0.1f);
    ResolvePendingLayouts();
    UIRect rect;
    ASSERT_TRUE(frame_->GetRect(rect));
    // Resolving the layout moves the frame only; it is PreDraw that carries the quad to the new
    // corner and sets the scale to the new width of 0.1.
    frame_->PreDraw(0.0f, 0.0f, rect);
    EXPECT_FLOAT_EQ(Quad()->position.x, 0.3f);
    EXPECT_FLOAT_EQ(Quad()->position.y, 0.2f);
    EXPECT_FLOAT_EQ(Quad()->floatProperties.back().second, 0.1f);
}

}  // namespace
}  // namespace tessera
