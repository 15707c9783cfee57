// A headless game builds a dialog from the demo definitions in its interface layer: every frame
// class the demo data uses builds its frame, the definitions written back read back the same, and
// the screenshot matches the golden image.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "entry/entry_test_support.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "ui/frames/button_frame.h"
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

// The frame definitions of a tree written in it (not cloned from a base, whose own count).
void CollectTypes(const DefinitionBase& definition, std::set<int>& types) {
    if (definition.IsFrame() && !definition.inherited) types.insert(definition.TypeIndex());
    for (const auto& child : definition.Children()) CollectTypes(*child, types);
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

class FrameDialogCrossTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const fs::path demo = fs::path(source != nullptr ? source : ".") / "data";
        const fs::path to = fs::path(data_.path());
        for (const char* part : {"base/ui", "base/textures/tiles", "base/textures/players", "fonts"}) {
            fs::create_directories(to / part);
            fs::copy(demo / part, to / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        gRun = DialogRun{};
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

    const fs::path shot = data_ / "screenshots/screenshot_0001.tga";
    ASSERT_TRUE(fs::exists(shot));
    DeviceScreenshot image;
    ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
    EXPECT_TRUE(testing::MatchesGoldenImage(image, "frame_dialog_from_definitions", 2));
}

}  // namespace
}  // namespace tessera
