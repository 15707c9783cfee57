/*
 * Builds the loading screen and the map information panel from definitions written as text and
 * checks how they are made and what they show. Definition produces the text, with one child left
 * out on request; Load hands it to the registry, and CreateFrameFromDefinition then makes the
 * frame. The creators must be registered before that, which the fixture does and which has to be
 * repeated whenever the registry is cleared.
 */
#include "ui/frontend/loading/loading_screen_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/loading/loading_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

namespace names = loading_names;

// A definition of the name with a child of the type for each name, less the one left out.
template <std::size_t N>
std::string Definition(const char* const name, const char* const (&children)[N], const std::string& without) {
    // An empty last argument matches no child name, so the definition comes out complete.
    std::string text = std::string("Define \"Frame\" \"") + name + "\" { Width 0.4, Height 0.3,\n";
    for (const char* const child : children) {
        if (without == child) continue;
        // The screen's loading fails if its bar, background or preview is not a model frame, so
        // these names get that kind; LoadingMapPreview is caught by the word Preview.
        const std::string kind = std::string(child).find("Preview") != std::string::npos ||
                                         std::string(child) == "LoadingBackground" ||
                                         std::string(child) == "LoadingProgressBar"
                                     ? "ModelFrame"
                                     : "TextFrame";
        text += "Define \"" + kind + "\" \"" + child + "\" { Width 0.1, Height 0.02, }\n";
    }
    return text + "}\n";
}

class LoadingFramesTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up first, then the creators are added to what it prepared.
        FrontEndFixture::SetUp();
        RegisterScreenCreators();
    }
};

// The incomplete cases come first, then a complete screen shows that the missing child was what
// made them fail.
TEST_F(LoadingFramesTest, AScreenOrPanelWithoutOneOfItsChildrenIsNotMade) {
    struct Case {
        const char* name;
        std::string without;
    };
    for (const Case& c : {Case{"LoadingScreen", "LoadingPlayerList"}, Case{"LoadingScreen", "LoadingMapPreview"},
                          Case{"MapInformationPanel", "MapInfoDescription"}}) {
        // Drops the definitions of the round before, since two cases define the same name with
        // different children; the creators are then registered anew.
        ClearDefinitionRegistry();
        RegisterScreenCreators();
        const std::string text = std::string(c.name) == "LoadingScreen"
                                     ? Definition(c.name, names::kLoadingChildren, c.without)
                                     : Definition(c.name, names::kPanelChildren, c.without);
        Load(text.c_str());
        EXPECT_EQ(CreateFrameFromDefinition(c.name, nullptr, 0, 0), nullptr) << c.name << " without " << c.without;
    }
    // With every child the screen is made, and is the current loading screen until it goes.
    ClearDefinitionRegistry();
    RegisterScreenCreators();
    Load(Definition("LoadingScreen", names::kLoadingChildren, "").c_str());
    LayoutFramePtr screen = CreateFrameFromDefinition("LoadingScreen", nullptr, 0, 0);
    ASSERT_NE(screen, nullptr);
    // LoadFromDefinition makes the screen current as part of creating it, with no further call.
    EXPECT_EQ(GetCurrentLoadingScreen(), screen.Get());
    EXPECT_EQ(GetCurrentLoadingScreen()->state(), frontend::LoadingState::kLoading);
    // Close takes the screen out of gCurrent through Release, even while this reference still
    // holds the frame.
    screen->Close(true);
    screen = nullptr;
    EXPECT_EQ(GetCurrentLoadingScreen(), nullptr);
}

// A map that cannot be read shows its file's name and the panel's word for it.
TEST_F(LoadingFramesTest, ThePanelOfAnUnreadableMapNamesItsFile) {
    // The string stands in the same text as the panel, so the message expected below comes from
    // this test and not from a data file.
    Load((std::string("Strings { MapInfoUnreadable \"cannot be read\", }\n") +
          Definition("MapInformationPanel", names::kPanelChildren, ""))
             .c_str());
    const LayoutFramePtr made = CreateFrameFromDefinition("MapInformationPanel", nullptr, 0, 0);
    auto* const panel = dynamic_cast<MapInfoPanelFrame*>(made.Get());
    ASSERT_NE(panel, nullptr);
    // Static, so the lambda can read it without a capture; it stays at 5000, so no time passes for
    // the panel.
    static std::uint32_t now = 5000;
    panel->SetClock([] { return now; });
    panel->SetMapPath("maps\\gone\\lost.tmap");
    // Setting a path only marks the load as due; the Load call below carries it out.
    EXPECT_TRUE(panel->loadPending());
    panel->Load();
    const auto text = [](const char* const name) {
        auto* const frame = dynamic_cast<TextFrame*>(GetFrameByName(name, 0));
        // A missing frame answers "(none)", so it cannot be taken for the empty text expected of
        // the player count.
        return frame != nullptr ? frame->GetText(false) : std::string("(none)");
    };
    // Only the part after the last backslash is shown, without the folders.
    EXPECT_EQ(text("MapInfoName"), "lost.tmap");
    EXPECT_EQ(text("MapInfoPlayers"), "cannot be read");
    EXPECT_EQ(text("MapInfoPlayerCount"), "");
    made->Close(true);
}

}  // namespace
}  // namespace tessera
