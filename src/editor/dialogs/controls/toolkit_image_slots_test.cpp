/*
 * Checks that image operations addressed by a control's slot handle reach the control's own
 * picture, at the right size and in the toolkit's byte order. The fixture writes one small green
 * picture to a temporary directory and opens a real widget window. Each test puts controls in that
 * window, runs an operation and reads the pixels back from the control. The second test goes
 * through the list box and image button wrappers instead of the slot interface.
 */
#include "editor/dialogs/controls/toolkit_image_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/app/editor_test_fixture.h"
#include "editor/dialogs/controls/editor_list_box.h"
#include "editor/dialogs/controls/editor_table.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// 0xAARRGGBB as the toolkit keeps it: red, green, blue, alpha bytes in memory order.
constexpr std::uint32_t kGreenArgb = 0xFF00FF00u;
// Equal to the ARGB form because only red and blue trade places and both are zero here, so green
// alone would not reveal a wrong channel order.
constexpr std::uint32_t kGreenRgba = 0xFF00FF00u;
constexpr std::uint32_t kOrangeArgb = 0xFFFF8000u;
// Orange does reveal the order: red FF moves to the lowest byte and blue 00 takes its place,
// turning 0xFFFF8000 into 0xFF0080FF.
constexpr std::uint32_t kOrangeRgba = 0xFF0080FFu;

class ToolkitImageSlotsTest : public testing_support::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Two pixels wide and one high, so a picture fitted to a control can be told from one that
        // keeps its own size.
        dir_.Write("green.tga", testing::MakeTga(2, 1, {kGreenArgb, kGreenArgb}));
        window_ = std::make_unique<tk::WidgetWindow>(nullptr, 0u);
        window_->Resize(300, 300, 1);
    }
    void TearDown() override {
        // The window and its controls go first, then the image system, then the base fixture, in
        // the reverse order of their creation.
        window_.reset();
        StopImages();
        EditorTest::TearDown();
    }
    std::string Path(const char* name) const { return dir_ / name; }
    template <typename ControlType>
    ControlType* Sized(const int id, const int width, const int height) {
        // The window keeps the control; the returned pointer is good until TearDown resets
        // window_.
        auto* control = window_->Create<ControlType>(id, 0u);
        control->SetSize(width, height);
        return control;
    }

    const platform::support::TestTempDir dir_;
    std::unique_ptr<tk::WidgetWindow> window_;
};

TEST_F(ToolkitImageSlotsTest, ThePictureOperationsReachPicturesAndPictureButtonsAtTheirSize) {
    ToolkitImageSlots& slots = GetToolkitImageSlots();
    auto* picture = Sized<tk::WidgetPicture>(1, 4, 2);
    auto* button = Sized<tk::WidgetImageButton>(2, 3, 3);
    auto* label = Sized<tk::WidgetStatic>(3, 20, 20);

    FillWidgetImage(slots, ImageSlot(*picture), kOrangeArgb);
    ASSERT_NE(picture->Image(), nullptr);
    EXPECT_EQ(picture->Image()->width, 4);
    // The 4 x 2 control yields 8 pixels, already converted from ARGB.
    EXPECT_EQ(picture->Image()->pixels, std::vector<std::uint32_t>(8, kOrangeRgba));

    // The name has no extension. With fit set, the 2 x 1 file is stretched to the button's 3 x 3,
    // which makes 9 pixels.
    ASSERT_TRUE(LoadImageIntoWidget(slots, Path("green").c_str(), ImageSlot(*button), {.fit = true}));
    ASSERT_NE(button->Image(), nullptr);
    EXPECT_EQ(button->Image()->height, 3);
    EXPECT_EQ(button->Image()->pixels, std::vector<std::uint32_t>(9, kGreenRgba));
    // A picture that does not load leaves the button empty, not with the old picture.
    EXPECT_FALSE(LoadImageIntoWidget(slots, Path("missing").c_str(), ImageSlot(*button), {}));
    EXPECT_EQ(button->Image(), nullptr);

    int width = -1;
    int height = -1;
    EXPECT_FALSE(slots.ImageSize(ImageSlot(*label), width, height)) << "a label has no image slot";
    // Nothing can be read back from a label; the fill only has to return without harm.
    FillWidgetImage(slots, ImageSlot(*label), kOrangeArgb);
    EXPECT_FALSE(slots.State(ImageSlot(*button)));
    button->SetState(1);
    EXPECT_TRUE(slots.State(ImageSlot(*button)));
}

TEST_F(ToolkitImageSlotsTest, PictureListItemsAndImageButtonsShowTheirPictures) {
    window_->Show(true);
    EditorListBox list(*window_, 0, 0, 4, 4, 2, 1);
    list.Show(true);
    EditorListBox::Item& named = list.AddImageItem("by name", Path("green"), false);
    ASSERT_NE(named.button->Image(), nullptr);
    EXPECT_EQ(named.button->Image()->width, 2) << "a named image keeps its own size";

    const TextureRef texture = LoadTextureByBaseName(Path("green").c_str(), nullptr, 0);
    ASSERT_TRUE(texture);
    // The 2 x 1 texture fills a 4 x 4 item, hence the 16 pixels expected below.
    EditorListBox::Item& textured = list.AddItem("textured", texture, nullptr);
    ASSERT_NE(textured.button->Image(), nullptr);
    EXPECT_EQ(textured.button->Image()->pixels, std::vector<std::uint32_t>(16, kGreenRgba))
        << "a texture is read at the item's size";

    ImageButton button(*window_, 9, 0u);
    button.Button().SetSize(2, 1);
    EXPECT_TRUE(button.SetImage(Path("green"), false));
    ASSERT_NE(button.Button().Image(), nullptr);
    EXPECT_EQ(button.Button().Image()->pixels, std::vector<std::uint32_t>(2, kGreenRgba));
}

}  // namespace
}  // namespace tessera
