// A headless game builds a dialog from the demo definitions in its interface layer: every frame
// class the demo data uses builds its frame, the definitions written back read back the same, and
// the screenshot matches the golden image. A second run feeds the dialog input through the
// program's input events: the slider and the edit box answer, and draw their thumb, caret and
// selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "entry/entry_test_support.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "platform/app/input_events.h"
#include "posted_frame_input.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/definitions/definition_compare.h"
#include "ui/frames/definitions/definition_files.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/root_frame.h"
#include "ui/frames/value_bar_frame.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace objects = platform::objects;
namespace fs = std::filesystem;

constexpr int kScreenshotFrame = 4;

struct DialogRun {
    int frames = 0;
    bool built = false;
    // Type indices of the frame definitions in the demo data, and of those whose frames were made.
    std::set<int> defined;
    std::set<int> made;
    bool readsBackTheSame = false;
    std::string why;
};
DialogRun gRun;

constexpr std::int32_t kScratchContext = 7;
constexpr int kListBoxType = 16;
constexpr int kColouredTextType = 15;

// The frame definitions of a tree written in it (not cloned from a base, whose own count).
void CollectTypes(const DefinitionBase& definition, std::set<int>& types) {
    if (definition.IsFrame() && !definition.inherited) types.insert(definition.TypeIndex());
    for (const auto& child : definition.Children()) {
        // A list box's coloured-text children are the rows of its items, not frames.
        if (definition.TypeIndex() == kListBoxType && child->TypeIndex() == kColouredTextType) continue;
        CollectTypes(*child, types);
    }
}

// The nested definitions whose frames exist under their names.
void CollectMade(const DefinitionBase& definition, std::set<int>& types) {
    for (const auto& child : definition.Children()) {
        if (child->IsFrame() && !child->inherited && GetFrameByName(child->Name().c_str(), kScratchContext) != nullptr) {
            types.insert(child->TypeIndex());
        }
        CollectMade(*child, types);
    }
}

// Every top-level frame definition built once under the root in a scratch context, then closed.
void BuildEveryDefinition(LayoutFrame& root) {
    for (auto* node = RegistryDefinitions().Entries().First(); node != nullptr;
         node = RegistryDefinitions().Entries().Next(node)) {
        const DefinitionBase& definition = *node->value;
        if (!definition.IsFrame()) continue;
        CollectTypes(definition, gRun.defined);
        const LayoutFramePtr frame = CreateFrameFromDefinition(node->Key(), &root, 0, kScratchContext);
        if (frame == nullptr) continue;
        gRun.made.insert(definition.TypeIndex());
        CollectMade(definition, gRun.made);
        frame->Close(true);
    }
}

void CheckWriteBack() {
    DefinitionWriter writer;
    writer.WriteStringBlock(RegistryStrings());
    writer.WriteDefinitions(RegistryDefinitions());
    DefinitionStringTable strings;
    DefinitionTable definitions;
    if (!LoadDefinitionText(writer.Text().c_str(), "written.frames", &strings, &definitions, nullptr)) {
        gRun.why = "the written text does not load";
        return;
    }
    gRun.readsBackTheSame =
        SameDefinitionTables(RegistryStrings(), RegistryDefinitions(), strings, definitions, &gRun.why);
}

int StepFrames(std::int32_t, objects::Event*) {
    ++gRun.frames;
    if (gRun.frames == 1) {
        LayoutFrame* const root = testing::ActivateInterfaceRoot();
        if (root == nullptr) return 1;
        BuildEveryDefinition(*root);
        CheckWriteBack();
        const LayoutFramePtr screen = CreateFrameFromDefinition("DemoScreen", root, 0, 0);
        gRun.built = screen != nullptr;
        if (auto* const pushed = dynamic_cast<ButtonFrame*>(GetFrameByName("DemoApplyButton", 0))) {
            pushed->SetStateBits(kControlPushed);
        }
        if (auto* const disabled = dynamic_cast<ButtonFrame*>(GetFrameByName("DemoCancelButton", 0))) {
            disabled->SetEnabled(false);
        }
        if (auto* const volume = dynamic_cast<ValueBarFrame*>(GetFrameByName("DemoVolume", 0))) volume->SetValue(70);
    }
    if (gRun.frames == kScreenshotFrame) app::PostScreenshotKey();
    return 1;
}

struct InputRun {
    int frames = 0;
    float sliderValue = 0.0f;
    std::string text;
    std::string selected;
    bool focused = false;
};
InputRun gInput;

UIRect RectOf(const char* name) {
    UIRect rect;
    if (auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(name, 0))) frame->GetRect(rect);
    return rect;
}

float AlongX(const UIRect& rect, const float along) {
    return rect.left + rect.Width() * along;
}

float MiddleY(const UIRect& rect) {
    return (rect.bottom + rect.top) * 0.5f;
}

void MoveMouse(const UIRect& rect, const float along) {
    testing::PostMouseMove(AlongX(rect, along), MiddleY(rect));
}

void ClickAt(const UIRect& rect, const float along) {
    testing::PostClick(AlongX(rect, along), MiddleY(rect));
}

constexpr int kInputScreenshotFrame = 6;
constexpr float kSliderPoint = 0.75f;
constexpr float kBoxPoint = 0.99f;

int StepInputFrames(std::int32_t, objects::Event*) {
    ++gInput.frames;
    if (gInput.frames == 1) {
        LayoutFrame* const root = testing::ActivateInterfaceRoot();
        if (root != nullptr) CreateFrameFromDefinition("DemoScreen", root, 0, 0);
        return 1;
    }
    auto* const slider = dynamic_cast<SliderFrame*>(GetFrameByName("DemoSpeed", 0));
    auto* const box = dynamic_cast<EditBoxFrame*>(GetFrameByName("DemoNameBox", 0));
    if (slider == nullptr || box == nullptr) return 1;
    if (gInput.frames == 2) MoveMouse(RectOf("DemoSpeed"), kSliderPoint);
    if (gInput.frames == 3) {
        // The slider runs 1 to 5: three quarters along is 4, two right arrows make it 5, and a
        // left arrow 4 again.
        ClickAt(RectOf("DemoSpeed"), kSliderPoint);
        testing::PostKeyPress(kKeyRight);
        testing::PostKeyPress(kKeyRight);
        testing::PostKeyPress(kKeyLeft);
        gInput.sliderValue = slider->value();
        MoveMouse(RectOf("DemoNameBox"), kBoxPoint);
    }
    if (gInput.frames == 4) {
        // "Player": a click at the box's right end, a Backspace, "ers" typed, and the last two
        // characters selected with Shift and the left arrow.
        box->look().cursorBlink = 0.0f;
        ClickAt(RectOf("DemoNameBox"), kBoxPoint);
        testing::PostKeyPress(kKeyBackspace);
        for (const char c : std::string("ers")) app::PostKeyInput(app::kInputCharacter, static_cast<unsigned char>(c));
        app::PostKeyInput(app::kInputKeyDown, app::kInterfaceKeyShift);
        testing::PostKeyPress(kKeyLeft);
        testing::PostKeyPress(kKeyLeft);
        app::PostKeyInput(app::kInputKeyUp, app::kInterfaceKeyShift);
        gInput.text = box->GetText();
        gInput.selected = box->GetSelectedText();
        gInput.focused = box->HasStateBits(kControlFocused);
    }
    if (gInput.frames == kInputScreenshotFrame) app::PostScreenshotKey();
    return 1;
}

class FrameDialogCrossTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        testing::CopyDemoData(fs::path(data_.path()),
                              {"base/ui", "base/textures/tiles", "base/textures/players", "fonts"});
        gRun = DialogRun{};
        gInput = InputRun{};
    }
};

TEST_F(FrameDialogCrossTest, TheDemoDialogIsBuiltFromItsDefinitions) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "7"}), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(gRun.built);
    EXPECT_EQ(gRun.made, gRun.defined);
    EXPECT_TRUE(gRun.readsBackTheSame) << gRun.why;

    const fs::path shot = userData_ / "tessera/screenshots/screenshot_0001.tga";
    ASSERT_TRUE(fs::exists(shot));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "frame_dialog_from_definitions", 2));
}

TEST_F(FrameDialogCrossTest, TheDemoDialogAnswersInputEvents) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepInputFrames);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "9"}), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_FLOAT_EQ(gInput.sliderValue, 4.0f);
    EXPECT_TRUE(gInput.focused);
    EXPECT_EQ(gInput.text, "Playeers");
    EXPECT_EQ(gInput.selected, "rs");

    const fs::path shot = userData_ / "tessera/screenshots/screenshot_0001.tga";
    ASSERT_TRUE(fs::exists(shot));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "frame_dialog_input", 2));
}

}  // namespace
}  // namespace tessera
