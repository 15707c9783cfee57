/*
 * Checks how a settings word maps to the panel's check boxes and to the summary's lines, using the
 * frame definitions of the demo data. The fixture registers the screen creators, loads the adapted
 * definitions and gets the screen manager; each test then makes its frame by name. The data is
 * found through TESSERA_SOURCE_DIR or, without it, below the current directory.
 */
#include "ui/frontend/game_settings_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/frames/button_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

// The demo data's own definitions of the panel and the summary.
std::string SinglePlayerFrames() {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") +
                       "/data/base/ui/frames/single_player.frames");
    std::stringstream text;
    text << file.rdbuf();
    // The program's own control types are not known to the bare parser; the panels use none.
    std::string frames = text.str();
    // The name with its quotes is 15 characters long, and the quotes keep longer names that
    // contain it from matching. The replacement holds no match, so searching again from the same
    // place moves on.
    for (std::size_t at = frames.find("\"TooltipButton\""); at != std::string::npos;
         at = frames.find("\"TooltipButton\"", at))
        frames.replace(at, 15, "\"Button\"");
    return frames;
}

class GameSettingsPanelTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        // Has to come before Load, since it clears the definition registry.
        FrontEndFixture::SetUp();
        RegisterScreenCreators();
        Load(SinglePlayerFrames().c_str());
        manager_ = GetScreenManager();
    }
    // Null when the frame is of another type. The list keeps the frame for the rest of the test,
    // as the returned pointer does not own it.
    template <typename Type>
    Type* Make(const char* const name) {
        frames_.push_back(CreateFrameFromDefinition(name, manager_, 0, 0));
        return dynamic_cast<Type*>(frames_.back().Get());
    }
    // Boxes count from 0, so box 2 is the frame "SettingsCheck2"; it must exist, as the result of
    // the cast is used directly.
    bool Checked(int box) const {
        const std::string name = "SettingsCheck" + std::to_string(box);
        return dynamic_cast<CheckBoxFrame*>(GetFrameByName(name.c_str(), 0))->IsChecked();
    }

    ScreenManager* manager_ = nullptr;
    std::vector<LayoutFramePtr> frames_;
};

// 1608 is 0x648, the default settings word. The first box is checked for 0x600 and not for 0x400,
// so bit 0x200 makes the difference between them.
TEST_F(GameSettingsPanelTest, ThePanelShowsAndGivesBackTheSettingsWord) {
    GameSettingsPanel* const panel = Make<GameSettingsPanel>("GameSettingsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetFlags(), 1608u) << "the default word after loading";
    EXPECT_TRUE(Checked(0) && Checked(1) && !Checked(2));
    panel->SetFlags(0x600);
    EXPECT_TRUE(Checked(0)) << "0x600 checks box 1";
    panel->SetFlags(0x400);
    EXPECT_FALSE(Checked(0)) << "0x400 alone does not";
    panel->SetFlags(0x10000 | 0x30 | 0x4);
    EXPECT_EQ(panel->GetFlags(), 0x10000u | 0x30u | 0x4u);
    panel->EnableSetting(5, false);
    EXPECT_FALSE(panel->IsSettingEnabled(5));
    EXPECT_TRUE(panel->IsSettingEnabled(3));
    EXPECT_TRUE(panel->IsSettingEnabled(9)) << "a setting outside the panel counts as enabled";
}

// 0x649 differs from the standard 0x648 in its lowest bit alone, which is enough to bring the
// summary up.
TEST_F(GameSettingsPanelTest, TheSummaryStaysHiddenForTheStandardWord) {
    GameSettingsSummary* const summary = Make<GameSettingsSummary>("GameSettingsSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->IsVisible());
    summary->Show(0x649);
    ASSERT_TRUE(summary->IsVisible());
    EXPECT_EQ(summary->line(0)->GetText(false), "Yes");
    EXPECT_EQ(summary->line(1)->GetText(false), "Yes");
    EXPECT_EQ(summary->line(2)->GetText(false), "No");
    EXPECT_EQ(summary->line(6)->GetText(false), "Hide terrain");
    summary->Show(0x648);
    EXPECT_FALSE(summary->IsVisible()) << "hidden again though it was shown";
}

}  // namespace
}  // namespace tessera
