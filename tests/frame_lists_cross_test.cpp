// A headless game builds the list controls of the demo definitions in its interface layer: the
// list box takes its items and scroll bar, the popup its menu, the text area wraps the lines it is
// given, and the screenshot matches the golden image. A second run feeds them input through the
// program's input events: a press and the arrows select in the list, the wheel scrolls it and the
// text area, and the popup opens its menu over the screen and takes a choice from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "entry/entry_test_support.h"
#include "gfx/golden_image.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/input_events.h"
#include "platform/app/windows.h"
#include "posted_frame_input.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/list_frames.h"
#include "ui/frames/root_frame.h"
#include "ui/frames/text_area_frame.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace objects = platform::objects;
namespace fs = std::filesystem;

// The game's elapsed-time event drives both tests: each registers one step function, runs the game
// for a fixed number of frames, and then checks what the steps recorded. The steps build the
// screen on frame 1 and work on the controls in later frames, so the frame counter in the global
// record orders everything. StepInput takes its pointer positions from the rectangles of the
// frames themselves. SetUp resets both records, because the step functions are plain functions
// that reach the tests only through these globals. The two literals in parentheses below join into
// one entry, so the array holds seven lines.
constexpr const char* kLogLines[] = {
    "Canyon: two players, a river through the middle",
    ("Delta: four players on islands joined by shallow fords that the tide covers and uncovers twice a day, "
     "so that an army caught on a ford at the turn of the tide is cut off from its base"),
    "Fjord: two players",
    "Marsh: three players",
    "Plateau: six players",
    "Tundra: two players",
    "Glacier: eight players",
};

// The cast gives null for a frame of another kind and passes a null lookup on as null, so a single
// null test at the caller covers both cases.
template <typename Kind>
Kind* Named(const char* name) {
    return dynamic_cast<Kind*>(GetFrameByName(name, 0));
}

// A frame that is not found leaves the default-built rectangle, so callers that need a real
// position must know that the frame exists.
UIRect RectOf(const char* name) {
    UIRect rect;
    if (auto* const frame = Named<LayoutFrame>(name)) frame->GetRect(rect);
    return rect;
}

// The middle of a list row of 0.022 from the list's top.
float ListRowY(const int row) {
    // Y grows upwards, so rows lie below the top: half a row first, then whole rows. Row 2 gives
    // top - 0.011 - 0.044 = top - 0.055, halfway between the row's edges at top - 0.044 and top -
    // 0.066.
    return RectOf("DemoMapList").top - 0.011f - 0.022f * static_cast<float>(row);
}

// The root has to be active first, since the screen is created as its child. The log lines are
// appended last, once the definition has produced the text area.
bool BuildScreen() {
    LayoutFrame* const root = testing::ActivateInterfaceRoot();
    if (root == nullptr || CreateFrameFromDefinition("DemoListsScreen", root, 0, 0) == nullptr) return false;
    auto* const log = Named<TextAreaFrame>("DemoLog");
    if (log == nullptr) return false;
    for (const char* line : kLogLines) log->AppendLine(line);
    return true;
}

struct BuildRun {
    int frames = 0;
    bool built = false;
    std::size_t items = 0;
    std::size_t menuItems = 0;
    std::size_t wrappedRows = 0;
};
BuildRun gBuild;

// One frame after StepBuild selects the popup's item, so that selection is made before the key is
// posted.
constexpr int kScreenshotFrame = 4;

int StepBuild(std::int32_t, objects::Event*) {
    ++gBuild.frames;
    if (gBuild.frames == 1) gBuild.built = BuildScreen();
    if (gBuild.frames == 3) {
        if (auto* const list = Named<ListBoxFrame>("DemoMapList")) gBuild.items = list->items().size();
        if (auto* const popup = Named<PopupMenuFrame>("DemoColourPicker")) {
            gBuild.menuItems = popup->GetMenuPart()->items().size();
            popup->SelectItem(1, false);
        }
        if (auto* const log = Named<TextAreaFrame>("DemoLog")) gBuild.wrappedRows = log->wrappedRows().size();
    }
    if (gBuild.frames == kScreenshotFrame) app::PostScreenshotKey();
    return 1;
}

// The indexes start at -1, which no expectation accepts, so a step that is never reached fails the
// test instead of passing on a default.
struct InputRun {
    int frames = 0;
    std::int32_t clicked = -1;
    std::int32_t afterDown = -1;
    std::int32_t listTop = -1;
    std::int32_t logTop = -1;
    // The log's top row just before the wheel is turned, not the number of its last row.
    std::int32_t logLast = -1;
    bool opened = false;
    bool onTopLayer = false;
    std::int32_t highlighted = -1;
    std::int32_t chosen = -1;
    std::string shown;
};
InputRun gInput;

// The sign gives the direction: -120 moves the list on to a later row, and 120 takes the text area
// back by one.
void WheelHere(const float x, const float y, const std::int32_t movement) {
    app::PostMouseInput(app::kInputMouseWheel, 0, 0, x, y, movement);
}

// Used as a case label together with its successor, so a value from 2 to 7 would collide with the
// numbered cases and not compile.
constexpr int kInputScreenshotFrame = 8;

int StepInput(std::int32_t, objects::Event*) {
    ++gInput.frames;
    if (gInput.frames == 1) {
        BuildScreen();
        return 1;
    }
    auto* const list = Named<ListBoxFrame>("DemoMapList");
    auto* const popup = Named<PopupMenuFrame>("DemoColourPicker");
    auto* const log = Named<TextAreaFrame>("DemoLog");
    // The result of BuildScreen is not kept on frame 1. If building failed, each later frame
    // returns here and the untouched record fails the expectations.
    if (list == nullptr || popup == nullptr || log == nullptr) return 1;
    const UIRect listRect = RectOf("DemoMapList");
    const float listX = listRect.left + 0.05f;
    const UIRect picker = RectOf("DemoColourPicker");
    const float pickerX = picker.left + 0.05f;
    const UIRect logRect = RectOf("DemoLog");
    switch (gInput.frames) {
        case 3: testing::PostMouseMove(listX, ListRowY(2)); break;
        case 4:
            // "Delta", then the arrow down to "Fjord"; the wheel shows one row further.
            testing::PostClick(listX, ListRowY(2));
            // Read straight after the post, so this relies on the click having been handled by the
            // time PostClick returns. The key and wheel results below rely on the same.
            gInput.clicked = list->selectedIndex();
            testing::PostKeyPress(kKeyDown);
            gInput.afterDown = list->selectedIndex();
            WheelHere(listX, ListRowY(2), -120);
            gInput.listTop = list->topIndex();
            testing::PostMouseMove(logRect.left + 0.1f, logRect.bottom + 0.05f);
            break;
        case 5:
            // Must be read before the wheel event, as the test compares the two values.
            gInput.logLast = log->topRow();
            WheelHere(logRect.left + 0.1f, logRect.bottom + 0.05f, 120);
            gInput.logTop = log->topRow();
            testing::PostMouseMove(pickerX, (picker.bottom + picker.top) * 0.5f);
            break;
        case 6:
            testing::PostClick(pickerX, (picker.bottom + picker.top) * 0.5f);
            gInput.opened = popup->IsOpen();
            if (RootFrame* const root = GetCurrentRootFrameObject()) {
                gInput.onTopLayer = root->GetLayer(1, false) != nullptr &&
                                    root->GetLayer(1, false)->IsAdopted(*popup->GetMenuPart());
            }
            break;
        case 7: {
            // Over the third item, "Blue".
            UIRect menu;
            popup->GetMenuPart()->GetRect(menu);
            // A margin of 0.005, then two and a half items of 0.025: top - 0.0675 is the middle of
            // the item with index 2.
            testing::PostMouseMove(pickerX, menu.top - 0.005f - 0.025f * 2.5f);
            break;
        }
        case kInputScreenshotFrame:
            // The pointer was moved in the frame before; the choice is clicked only in the next
            // one, so the menu is still open here.
            gInput.highlighted = popup->GetMenuPart()->highlighted();
            app::PostScreenshotKey();
            break;
        case kInputScreenshotFrame + 1: {
            const float y = RectOf("DemoColourMenu").top - 0.005f - 0.025f * 2.5f;
            testing::PostClick(pickerX, y);
            gInput.chosen = popup->selectedValue();
            gInput.shown = popup->GetTextButtonPart()->GetTextPart()->GetText(false);
            break;
        }
        default: break;
    }
    return 1;
}

class FrameListsCrossTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        testing::CopyDemoData(fs::path(data_.path()), {"base/ui", "base/textures/tiles", "fonts"});
        // Both tests may run in one process, where the globals would otherwise keep the frame
        // count of the earlier run and skip the building on frame 1.
        gBuild = BuildRun{};
        gInput = InputRun{};
    }
    void ExpectScreenshot(const char* golden) {
        const fs::path shot = userData_ / "tessera/screenshots/screenshot_0001.tga";
        ASSERT_TRUE(fs::exists(shot));
        DeviceScreenshot image;
        ASSERT_TRUE(testing::ReadGoldenImage(shot.string(), &image));
        EXPECT_TRUE(testing::MatchesGoldenImage(image, golden, 2));
    }
};

TEST_F(FrameListsCrossTest, TheListControlsAreBuiltFromTheirDefinitions) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepBuild);
    // The key is posted on frame 4 of 7, which leaves frames for the screenshot to be written
    // before the program ends.
    ASSERT_EQ(RunGameMain({"-window", "-frames", "7"}), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(gBuild.built);
    EXPECT_EQ(gBuild.items, 8u);
    EXPECT_EQ(gBuild.menuItems, 4u);
    // The long second line takes more than one row.
    EXPECT_GT(gBuild.wrappedRows, std::size(kLogLines));
    ExpectScreenshot("frame_lists_from_definitions");
}

TEST_F(FrameListsCrossTest, TheListControlsAnswerInputEvents) {
    TESSERA_SKIP_WITHOUT_EGL();
    app::SetWindowSystem(std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true}));
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepInput);
    ASSERT_EQ(RunGameMain({"-window", "-frames", "12"}), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(gInput.clicked, 2);
    EXPECT_EQ(gInput.afterDown, 3);
    EXPECT_EQ(gInput.listTop, 1);
    // The text area showed its last rows; the wheel took it back one.
    EXPECT_GT(gInput.logLast, 0);
    // Holds only if the text overflows the area: from a top row of 0 there would be nothing to go
    // back to, hence the check above.
    EXPECT_EQ(gInput.logTop, gInput.logLast - 1);
    EXPECT_TRUE(gInput.opened);
    EXPECT_TRUE(gInput.onTopLayer);
    EXPECT_EQ(gInput.highlighted, 2);
    // The item's value, not its index: the highlighted item has index 2 and carries the value 3.
    EXPECT_EQ(gInput.chosen, 3);
    EXPECT_EQ(gInput.shown, "Blue");
    ExpectScreenshot("frame_lists_input");
}

}  // namespace
}  // namespace tessera
