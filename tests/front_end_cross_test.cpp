// The game on the demo data starts into the front end's first screen, with the backdrop models
// and the sequences its screens play, and the screen's Quit (a button with a tooltip) leaves
// through its backdrop animation and ends the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "entry/entry_test_support.h"
#include "model/scene_camera_elements.h"
#include "model/scene_model_instance.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/model_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/interface_fonts.h"
#include "ui/frontend/loading/loading_names.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/online/gateway_list.h"
#include "ui/frontend/screen_names.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace fs = std::filesystem;

// A step function run on the elapsed-time event examines the front end from inside the running
// game and leaves its findings in a global record, which the tests check once the program has
// ended. Frame 1 checks the bound names, and frame 2 samples the screen, its backdrop and its
// server list before clicking Quit. The frames after that only watch for the animated leave. The
// limit here is a ceiling for a run that fails to quit, not the expected length.
constexpr int kFrameLimit = 4000;

// Filled by StepFrames and CheckBoundNames, and reset in SetUp. The defaults stand for "not seen",
// so if frame 2 finds no screen manager, the expectations on the sampled values fail.
struct FrontEndRun {
    int frames = 0;
    int firstRow = -1;
    bool menuShown = false;
    int backdropModels = 0;
    // The backdrop scene's camera, and the side frames seen through it.
    bool sceneCamera = false;
    int sideFramesOnSceneCamera = 0;
    bool sceneFog = false;
    bool quitClicked = false;
    bool waitedForBackdrop = false;
    std::string quitTooltip;
    // Collects each name that fails its lookup instead of stopping at the first, so one run
    // gathers them all.
    std::vector<std::string> missing;
    // The online service's servers the menu read.
    std::uint32_t gatewayVersion = 0;
    std::vector<std::string> gateways;
};
FrontEndRun gRun;

// Every name the front end binds is in the demo data: INI keys, game constants, definition
// strings and the definitions of the rows the program shows.
void CheckBoundNames() {
    namespace names = screen_names;
    // The lookups signal absence in two ways: the INI registry and the definitions return null,
    // while the constants and strings return 0.
    for (const char* const key : {names::kBackdropModelKeys[0], names::kBackdropModelKeys[1],
                                  names::kBackdropModelKeys[2], names::kTooltipFontKey,
                                  names::kTooltipBackground, names::kTooltipEdge, names::kListFontKey, "FrontEndMusic"})
        if (GetIniRegistry().Lookup(key, names::kIniSection) == nullptr) gRun.missing.push_back(key);
    // One scratch buffer serves all the text lookups; for most of them only the returned result
    // counts, not the text left in it.
    char text[64];
    for (const char* const key : {names::kFadeTimeKey, names::kTooltipFontSizeKey, names::kTooltipMarginKey,
                                  names::kTooltipWidthKey, names::kListFontSizeKey, names::kPopupMarginKey,
                                  names::kPopupMinHeightKey, names::kBackdropFogStyleKey, names::kBackdropFogColorKey,
                                  names::kBackdropFogDensityKey, names::kBackdropFogStartKey, names::kBackdropFogEndKey})
        if (GetGameConstText(names::kConstSection, key, text, sizeof text) == 0) gRun.missing.push_back(key);
    if (GetDefinitionString(names::kAnyKeyText, text, sizeof text) == 0) gRun.missing.push_back(names::kAnyKeyText);
    for (const char* const key : {loading_names::kProgressBarModelKey, loading_names::kBackgroundModelKey})
        if (GetIniRegistry().Lookup(key, names::kIniSection) == nullptr) gRun.missing.push_back(key);
    for (const char* const name : {loading_names::kPlayerRowDefinition, loading_names::kPanelDefinition})
        if (FindDefinition(name) == nullptr) gRun.missing.push_back(name);
    for (const char* const name : {loading_names::kLoadingString, loading_names::kPressKeyString,
                                   loading_names::kWaitingString, loading_names::kForceFormatString,
                                   loading_names::kUnreadableString})
        if (GetDefinitionString(name, text, sizeof text) == 0) gRun.missing.push_back(name);
    for (const char* const name :
         {main_menu_names::kGatewayNoneString, main_menu_names::kGatewaySelectedString})
        if (GetDefinitionString(name, text, sizeof text) == 0) gRun.missing.push_back(name);
    if (FindDefinition(MainMenuScreen::kGatewayListDefinition) == nullptr)
        gRun.missing.push_back(MainMenuScreen::kGatewayListDefinition);
    // Goes from the row number through the screen table to a definition name, so a table entry
    // whose definition is absent from the data is reported by that name.
    for (const int row : {kAnyKeyRow, kGameLaunchRow, kFirstScreenRow, kMessagePopupRow})
        if (FindDefinition(GetScreenTableRow(row).name) == nullptr) gRun.missing.push_back(GetScreenTableRow(row).name);
    if (GetFrontEndFadeTime() <= 0.0f) gRun.missing.push_back("a fade time above 0");
    if (GetInterfaceFontCount() <= 0) gRun.missing.push_back("the interface fonts");
    // With no fonts the loop does not run, which is why the count has a check of its own above.
    for (int n = 0; n < GetInterfaceFontCount(); ++n)
        if (GetInterfaceFontLabel(n, text, sizeof text) == 0) gRun.missing.push_back("an interface font's label");
    GetInterfaceFontName(text, sizeof text);
    if (text[0] == '\0') gRun.missing.push_back("the interface font's name");
}

// Runs once per elapsed-time event. The order of the early returns matters: the names are checked
// even without a screen manager, and the pending leave is looked at on every frame that has one,
// before the return that limits the sampling to frame 2.
int StepFrames(std::int32_t, objects::Event*) {
    ++gRun.frames;
    if (gRun.frames == 1) CheckBoundNames();
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr) return 1;
    // Quit is clicked at the end of frame 2, after this line has run, so the click's effect can be
    // seen here from frame 3 on.
    if (manager->pending().code == FrontEndScreen::kLeaveAnimated) gRun.waitedForBackdrop = true;
    if (gRun.frames != 2) return 1;
    gRun.firstRow = manager->currentRow();
    gRun.menuShown = dynamic_cast<MainMenuScreen*>(manager->currentScreen()) != nullptr;
    if (const auto* const menu = dynamic_cast<MainMenuScreen*>(manager->currentScreen())) {
        // Copied into the record now, because the tests read it only after the game has ended.
        gRun.gatewayVersion = menu->gateways().Version();
        for (std::uint32_t n = 0; n < menu->gateways().GetCount(); ++n)
            gRun.gateways.push_back(menu->gateways().GetEntry(static_cast<std::int32_t>(n))->name);
    }
    for (int index = 0; index < kBackgroundFrameCount; ++index) {
        const ModelFrame* const frame = manager->GetBackgroundFrame(index);
        const auto* const instance =
            frame != nullptr ? dynamic_cast<SceneModelInstance*>(frame->GetModelFrameInstance()) : nullptr;
        // A frame counts only if it holds a scene model instance that has a model; an instance
        // without one does not count.
        if (instance != nullptr && instance->GetModel() != nullptr) ++gRun.backdropModels;
    }
    if (ModelFrame* const scene = manager->GetBackgroundFrame(0)) {
        gRun.sceneCamera = scene->GetCamera() != nullptr;
        SceneElement* fog = nullptr;
        // Both parts are needed: the search must succeed and must also have set the pointer.
        gRun.sceneFog = scene->FindSceneObject(fog, 1) && fog != nullptr;
        // Frame 0 is the scene that owns the camera; frames 1 and 2 should share that very camera
        // object, so the pointers are compared.
        for (const int side : {1, 2}) {
            const ModelFrame* const frame = manager->GetBackgroundFrame(side);
            // Without the sceneCamera test, a side frame with no camera would equal a scene with
            // no camera, null to null, and be counted.
            if (gRun.sceneCamera && frame != nullptr && frame->GetCamera() == scene->GetCamera())
                ++gRun.sideFramesOnSceneCamera;
        }
    }
    // The same button is looked up twice under different types: here as the kind that has a
    // tooltip, below as any control that can be clicked. If it lost its tooltip type, the click
    // would still work and only the tooltip expectation would fail.
    if (auto* const tipped = dynamic_cast<TooltipButtonFrame*>(GetFrameByName(MainMenuScreen::kQuitButtonName, 0)))
        gRun.quitTooltip = tipped->tooltipText();
    if (auto* const quit = dynamic_cast<ControlFrame*>(GetFrameByName(MainMenuScreen::kQuitButtonName, 0))) {
        // Comes last in the frame, since it starts the leave and everything above has to be
        // sampled from the screen as it stood.
        quit->FireClick(1);
        gRun.quitClicked = true;
    }
    return 1;
}

class FrontEndCrossTest : public testing::LifeCycleTest {
  protected:
    void SetUp() override {
        LifeCycleTest::SetUp();
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        // Without the variable the path is relative to the working directory, so the tests must
        // then be started from the folder that holds "data". A missing folder makes the copy below
        // throw.
        const fs::path demo = fs::path(source != nullptr ? source : ".") / "data";
        for (const char* part : {"base", "fonts"})
            fs::copy(demo / part, fs::path(data_.path()) / part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The record outlives a test; an old frame count would make the next run miss frames 1 and
        // 2, and with them all the checks.
        gRun = FrontEndRun{};
    }
};

TEST_F(FrontEndCrossTest, TheGameStartsIntoTheFirstScreenAndItsQuitLeavesThroughTheBackdrop) {
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(gRun.missing.empty()) << gRun.missing.front();
    EXPECT_EQ(gRun.firstRow, kFirstScreenRow);
    EXPECT_TRUE(gRun.menuShown);
    EXPECT_EQ(gRun.backdropModels, kBackgroundFrameCount);
    EXPECT_TRUE(gRun.sceneCamera);
    EXPECT_EQ(gRun.sideFramesOnSceneCamera, 2);
    EXPECT_TRUE(gRun.sceneFog);
    EXPECT_TRUE(gRun.quitClicked);
    EXPECT_EQ(gRun.quitTooltip, "Leave the game");
    EXPECT_TRUE(gRun.waitedForBackdrop);
    // The leave ended the program well before the frame limit: the backdrop's animation ended.
    EXPECT_LT(gRun.frames, kFrameLimit);
    // Nothing in the settings: the data's list of servers.
    EXPECT_EQ(gRun.gatewayVersion, 1001u);
    // The order counts too: the names are compared in the order in which the menu's list returns
    // them.
    EXPECT_EQ(gRun.gateways, (std::vector<std::string>{"West", "Central", "East"}));
}

// The version decides which list wins: the settings hold 1002 and the demo data 1001, so the menu
// must show the one stored server and none of the three from the data.
TEST_F(FrontEndCrossTest, TheMenuKeepsTheServersOfTheSettingsWhenTheDataHoldAnOlderList) {
    frontend::GatewayList stored;
    // The numbered entry names a section, and that section holds the server's details. The name
    // expected at the end is "Kept", from the Name key, not the section's title.
    const std::string text =
        "[Gateways]\nVersion=1002\n[GatewayList]\n1=kept.example\n"
        "[kept.example]\nZone=2\nName=Kept\n";
    ASSERT_TRUE(stored.LoadFromMemory(text.data(), text.size()));
    // Must be saved before the game starts, as the menu has already read its servers by frame 2.
    ASSERT_TRUE(stored.SaveToSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue));
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, StepFrames);
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_EQ(gRun.gatewayVersion, 1002u);
    EXPECT_EQ(gRun.gateways, (std::vector<std::string>{"Kept"}));
}

}  // namespace
}  // namespace tessera
