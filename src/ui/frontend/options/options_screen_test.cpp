// The options screen built from the demo data's definitions, on a stand-in display-mode list.
#include "ui/frontend/options/options_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/option_store.h"
#include "platform/support/test_settings.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/options/countdown_dialog.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

using testing::DemoFrames;

// Stands in for the display hardware: it serves a fixed mode list and logs each switch asked of
// it. A test steers it through the public fields, and a current of -1 means the program runs in a
// window.
class FakeModes final : public DisplayModeSource {
  public:
    std::vector<DisplayMode> Modes() override { return modes; }
    int CurrentIndex() override { return current; }
    // The request is logged before the refusal is decided, so switches also holds refused
    // attempts. Only an accepted switch moves current.
    bool SetMode(const int index) override {
        switches.push_back(index);
        if (refuse) return false;
        current = index;
        return true;
    }
    // A width of 0 means there is no window and leaves the caller's mode untouched. Otherwise only
    // the size is written; bits and rate stay as the caller had them.
    bool WindowMode(DisplayMode& mode) override {
        if (window.width == 0) return false;
        mode.width = window.width;
        mode.height = window.height;
        return true;
    }
    // The window's size while windowed; none (0 x 0) without a window.
    DisplayMode window;
    // The first number of an entry is its adapter and the second its position in this list. The
    // entry at position 2 belongs to another adapter, so a popup limited to adapter 0 shows
    // positions 0, 1 and 3, and popup entry 2 means list position 3. Several tests below rely on
    // that gap.
    std::vector<DisplayMode> modes = {{0, 0, 800, 600, 32, 60},
                                      {0, 1, 1024, 768, 32, 75},
                                      {1, 2, 640, 480, 16, 60},
                                      {0, 3, 1280, 1024, 32, 60}};
    int current = 0;
    bool refuse = false;
    std::vector<int> switches;
};

// The recorder's hook is const and has no link to the fixture, so the calls go to a static vector.
// It outlives each test, which is why SetUp empties it.
std::vector<float>& GammaCalls() {
    static std::vector<float> calls;
    return calls;
}

// Gives each test a fresh option store over its own settings folder, a recorder for gamma calls
// and a scripted mode list, then loads just enough definitions for the options screen, its
// countdown dialog and a minimal main menu.
class OptionsScreenTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        ASSERT_FALSE(settings_.path().empty());
        // The store is global, so values left by an earlier test would otherwise be taken for this
        // test's starting values.
        DestroyOptionStore();
        GammaCalls().clear();
        struct GammaRecorder final : OptionApplyHooks {
            void SetGamma(const float gamma) const override { GammaCalls().push_back(gamma); }
        };
        // Static because the port is handed the object itself and goes on using it after SetUp has
        // returned.
        static const GammaRecorder hooks;
        OptionApplyPort::Install(hooks);
        DisplayModePort::Install(modes_);
        RegisterFrontEndControlTypes();
        LoadFrameDefinitionFiles(&sink);
        // Drops what was reported while the definition files loaded, so that the text printed by a
        // failed Open comes from this test's own definitions and screen.
        sink.reports.clear();
        RegisterScreenCreators();
        // One text: a later text of the same file name would replace the first.
        // The main menu both buttons lead back to: the least that loads.
        Load((DemoFrames("options_screen.frames") + DemoFrames("countdown_dialog.frames") +
              R"(Define "Panel" "MainMenu" { Define "Button" "QuitButton" { Width 0.1, Height 0.03, } })")
                 .c_str());
    }
    void TearDown() override {
        FrontEndFixture::TearDown();
        // The port was given modes_, a member that dies with the fixture object right after
        // TearDown, so it has to be taken back here.
        DisplayModePort::TakeBack();
        OptionApplyPort::TakeBack();
        DestroyOptionStore();
    }
    // Yields null when the switch fails or leads to another kind of screen, so callers assert on
    // the result before using it. The pointer is good only until the screen is left through Accept
    // or Cancel.
    OptionsScreen* Open() {
        GetScreenManager()->SwitchTo(kOptionsRow, 1);
        return dynamic_cast<OptionsScreen*>(GetScreenManager()->currentScreen());
    }
    // Reads the live store, including values that were set but not yet saved. The -1 remains if
    // GetNumber writes nothing.
    static std::int32_t Stored(const int option) {
        std::int32_t value = -1;
        GetOptionStore()->GetNumber(option, value);
        return value;
    }
    // What a later run reads: only what reached the settings file.
    std::int32_t Saved(const int option) {
        // Dropping the store first throws away everything that was never saved. The reloaded store
        // then stays in place, so a Stored call that follows a Saved call also sees file contents
        // only.
        DestroyOptionStore();
        settings_.Restart();
        GetOptionStore()->Load(OptionStore::kAllOptions);
        return Stored(option);
    }

    platform::support::TestSettingsFolder settings_;
    FakeModes modes_;
};

TEST_F(OptionsScreenTest, OkKeepsThePortOnlyInsideItsRangeAndWritesTheSettings) {
    struct Case {
        const char* text;
        std::int32_t stored;
    };
    const std::int32_t untouched = Stored(37);
    // Both ends of the range count as inside: 1024 and 49151 are stored, while their outer
    // neighbours 1023 and 49152 leave the old port alone. Text that is not a plain number, or no
    // text at all, does the same, and OK still leads to the main menu.
    for (const Case& c : {Case{"1023", untouched}, Case{"1024", 1024}, Case{"49151", 49151},
                          Case{"49152", untouched}, Case{"12x", untouched}, Case{"", untouched}}) {
        OptionsScreen* const screen = Open();
        ASSERT_NE(screen, nullptr) << sink.All();
        static_cast<EditBoxFrame*>(screen->control(37))->SetText(c.text, false);
        screen->Accept();
        EXPECT_EQ(Saved(37), c.stored) << c.text;
        EXPECT_EQ(GetScreenManager()->currentRow(), kMainMenuRow) << c.text;
        // Puts the starting port back in the file for the next round. Without it the 49152 case
        // would find the 49151 stored just before it and fail although nothing was written.
        GetOptionStore()->SetNumber(37, untouched);
        GetOptionStore()->Save(OptionStore::kAllOptions);
    }
}

TEST_F(OptionsScreenTest, OkStoresTheControlsAndTheTextureRuleOfTheDetailChoice) {
    struct Case {
        std::int32_t index;
        std::int32_t quality;
        std::int32_t bits;
    };
    // Option 8 is the detail choice, and OK derives options 9 and 10 from it: choice 0 gives 1 and
    // 16, choice 1 gives 0 and 16, choice 2 gives 0 and 32.
    for (const Case& c : {Case{0, 1, 16}, Case{1, 0, 16}, Case{2, 0, 32}}) {
        OptionsScreen* const screen = Open();
        ASSERT_NE(screen, nullptr);
        static_cast<PopupMenuFrame*>(screen->control(8))->SelectItem(c.index, true);
        static_cast<SliderFrame*>(screen->control(33))->SetValue(70.0f, true);
        // Popup entry 2 is list position 3, hence the 1280 and 1024 expected in options 0 and 1
        // below.
        screen->displayModes()->SelectItem(2, false);  // the third mode of the first adapter
        screen->Accept();
        // Saved comes first because it reloads the store from the file; the Stored checks after it
        // therefore prove that those values were written too.
        EXPECT_EQ(Saved(8), c.index);
        EXPECT_EQ(Stored(9), c.quality) << c.index;
        EXPECT_EQ(Stored(10), c.bits) << c.index;
        EXPECT_EQ(Stored(33), 70);
        EXPECT_EQ(Stored(0), 1280);
        EXPECT_EQ(Stored(1), 1024);
    }
}

TEST_F(OptionsScreenTest, CancelPutsThePreviewedGammaBackAndStoresNothing) {
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::int32_t gamma = Stored(5);
    static_cast<SliderFrame*>(screen->control(5))->SetValue(static_cast<float>(gamma + 40), true);
    // The count runs from SetUp, so exactly one call also shows that opening the screen and
    // loading its slider applies no gamma.
    ASSERT_EQ(GammaCalls().size(), 1u) << "the slider previews at once";
    // Goes through the key handler rather than calling Cancel, so the test covers Escape as a way
    // to cancel as well.
    FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
    screen->OnKeyDown(escape);
    ASSERT_EQ(GammaCalls().size(), 2u);
    EXPECT_NE(GammaCalls()[0], GammaCalls()[1]) << "the stored gamma came back";
    EXPECT_EQ(Saved(5), gamma);
    EXPECT_EQ(GetScreenManager()->currentRow(), kMainMenuRow);
}

TEST_F(OptionsScreenTest, CancelLeavesEvenWithoutAnyDisplayMode) {
    // CurrentIndex still answers 0 here, a position the empty list does not have, so the screen
    // must check the list before it uses the index.
    modes_.modes.clear();
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->displayModes()->GetMenuPart()->items().size(), 0u);
    screen->Cancel();
    EXPECT_EQ(GetScreenManager()->currentRow(), kMainMenuRow);
    EXPECT_TRUE(modes_.switches.empty());
}

TEST_F(OptionsScreenTest, TheModePopupOffersTheConfirmedModesAdapterOnly) {
    // The values are set but not saved: the screen reads the live store when it opens. The fake
    // still reports mode 0 as current, so a confirmed mode of 1 can only come from the stored 1024
    // x 768.
    GetOptionStore()->SetNumber(0, 1024);
    GetOptionStore()->SetNumber(1, 768);
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    const auto& items = screen->displayModes()->GetMenuPart()->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].text, "1280 x 1024, 32 bits");
    EXPECT_EQ(screen->confirmedMode(), 1) << "the stored mode is the one in force";
    EXPECT_EQ(screen->displayModes()->selectedIndex(), 1);
}

TEST_F(OptionsScreenTest, ANewModeComesBackUnlessConfirmedInTime) {
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->displayModes()->SelectItem(1, true);
    // The switch happens on selection, before any confirmation; the dialog only decides whether it
    // stays.
    EXPECT_EQ(modes_.switches, std::vector<int>{1});
    CountdownDialog* const dialog = screen->confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    dialog->Advance(15.0f);
    EXPECT_EQ(modes_.switches, (std::vector<int>{1, 0})) << "the timeout reverts";
    EXPECT_EQ(screen->displayModes()->selectedIndex(), 0);
    EXPECT_FALSE(dialog->IsVisible());

    // The first dialog is used again, so its countdown has to start afresh. Entry 2 stands for
    // list position 3, which is what the confirmed mode and the last switch show.
    screen->displayModes()->SelectItem(2, true);
    ASSERT_TRUE(dialog->IsVisible()) << "shown again, counting from 15";
    EXPECT_EQ(dialog->secondsLeft(), CountdownDialog::kSeconds);
    dialog->Accept();
    EXPECT_EQ(screen->confirmedMode(), 3);
    // Time that passes after the answer must not bring the old mode back, so the list of switches
    // ends with 3.
    dialog->Advance(20.0f);
    EXPECT_EQ(modes_.switches, (std::vector<int>{1, 0, 3}));
}

TEST_F(OptionsScreenTest, ARefusedOrWindowedSwitchShowsNoDialog) {
    modes_.refuse = true;
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->displayModes()->SelectItem(1, true);
    EXPECT_EQ(screen->confirmation(), nullptr);
    EXPECT_EQ(screen->displayModes()->selectedIndex(), 0) << "the confirmed mode is selected again";

    modes_.refuse = false;
    // The screen is already open when the fake turns windowed, so this passes only if the screen
    // asks for the current mode at each change instead of remembering the answer from when it
    // opened.
    modes_.current = -1;
    // The refused attempt above was logged too and would spoil the check for an empty list.
    modes_.switches.clear();
    screen->displayModes()->SelectItem(1, true);
    EXPECT_TRUE(modes_.switches.empty()) << "a window keeps its size until OK";
    screen->Accept();
    EXPECT_EQ(Saved(0), 1024) << "OK still stores the chosen mode";
}

TEST_F(OptionsScreenTest, TabsShowOnePageAndATabPressedAgainChangesNothing) {
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    const char* const pages[] = {"OptionsInterfacePage", "OptionsDisplayPage", "OptionsSoundPage"};
    const auto shown = [&] {
        std::vector<int> visible;
        for (int p = 0; p < 3; ++p) {
            if (GetFrameByName(pages[p], 0)->IsVisible()) visible.push_back(p);
        }
        return visible;
    };
    // The screen opens on its first page, not on an empty panel.
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_EQ(screen->currentPage(), 0);
    // The repeated 2 is the tab pressed again, which must neither hide the page nor show a second
    // one; the final 0 checks the way back to a page that was hidden.
    for (const int page : {2, 2, 0}) {
        screen->SelectPage(page);
        EXPECT_EQ(shown(), std::vector<int>{page});
    }
}

TEST_F(OptionsScreenTest, TheSoundSwitchesEnableTheirVolumes) {
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    // Option 21 switches the sound, whose volume is option 22.
    auto* const sound = static_cast<CheckBoxFrame*>(screen->control(21));
    ASSERT_TRUE(sound->IsChecked());
    EXPECT_TRUE(screen->control(22)->IsEnabled());
    // Changing the state bit and announcing the change are separate steps; the screen's handler,
    // which disables the volume, depends on the second.
    sound->ClearStateBits(kControlChecked);
    sound->FireCheckChanged();
    EXPECT_FALSE(screen->control(22)->IsEnabled());
}

// A box that waits on the sound switch is shown disabled but still shows what the settings hold.
TEST_F(OptionsScreenTest, ABoxThatWaitsOnTheSoundSwitchStillShowsItsTick) {
    // The sound is off while the box that depends on it is ticked, the one combination in which
    // disabled and unticked can be told apart.
    GetOptionStore()->SetNumber(21, 0);
    GetOptionStore()->SetNumber(23, 1);
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    // Brings the sound page to the front first, so that the visibility checks on the tick marks
    // are made on the page being shown.
    screen->SelectPage(2);
    auto* const streamed = static_cast<CheckBoxFrame*>(screen->control(23));
    EXPECT_FALSE(streamed->IsEnabled());
    EXPECT_TRUE(streamed->IsChecked());
    EXPECT_TRUE(streamed->GetCheckMark(false)->IsVisible()) << "the disabled box's tick";
    EXPECT_FALSE(streamed->GetCheckMark(true)->IsVisible());
}

// Every option the screen offers comes back through it: a box shows what the settings hold, and a
// value set through its control is what OK writes.
TEST_F(OptionsScreenTest, EveryOptionGoesThroughTheScreenAndBack) {
    // One option's round trip: shown is stored before the screen opens and must appear in the
    // control, chosen is then set through the control and must reach the file. The two have to
    // differ, or the last check would pass without OK writing anything.
    struct Planned {
        int option;
        std::int32_t shown;
        std::int32_t chosen;
    };
    std::vector<Planned> plan;
    {
        // The controls' kinds and ranges, from a first opening.
        OptionsScreen* const screen = Open();
        ASSERT_NE(screen, nullptr) << sink.All();
        for (const int option : {31, 32, 33, 34, 48, 38, 5,  6,  7,  8,  11, 12, 14,
                                 15, 21, 19, 23, 24, 25, 26, 18, 17, 22, 20, 16}) {
            ControlFrame* const control = screen->control(option);
            ASSERT_NE(control, nullptr) << option;
            if (const auto* const slider = dynamic_cast<const SliderFrame*>(control)) {
                const auto low = static_cast<std::int32_t>(slider->minimum());
                const auto high = static_cast<std::int32_t>(slider->maximum());
                // Takes the points a quarter of the way in from each end, so a range of 0 to 100
                // gives 25 and 75. They differ for any range of at least 1, and neither is an end
                // value unless the range is under 4.
                plan.push_back({option, low + (high - low) / 4, high - (high - low) / 4});
            } else if (auto* const popup = dynamic_cast<PopupMenuFrame*>(control)) {
                const auto count = static_cast<std::int32_t>(popup->GetMenuPart()->items().size());
                // A popup without a choice (no fonts, one sound provider) has nothing to round-trip.
                if (count >= 2) plan.push_back({option, count - 1, 0});
            } else {
                plan.push_back({option, 0, 1});
            }
        }
        screen->Cancel();
    }
    // Guards against a hollow pass: of the 25 options listed, at most five may drop out as popups
    // without a choice.
    ASSERT_GE(plan.size(), 20u);
    // All options are stored together before a single opening, so one control that disturbs
    // another while loading or changing shows up as a mismatch.
    for (const Planned& p : plan) GetOptionStore()->SetNumber(p.option, p.shown);
    GetOptionStore()->Save(OptionStore::kAllOptions);
    OptionsScreen* const screen = Open();
    ASSERT_NE(screen, nullptr);
    for (const Planned& p : plan) {
        ControlFrame* const control = screen->control(p.option);
        if (auto* const slider = dynamic_cast<SliderFrame*>(control)) {
            EXPECT_EQ(static_cast<std::int32_t>(slider->value()), p.shown) << "slider " << p.option;
            slider->SetValue(static_cast<float>(p.chosen), true);
        } else if (auto* const popup = dynamic_cast<PopupMenuFrame*>(control)) {
            EXPECT_EQ(popup->selectedIndex(), p.shown) << "popup " << p.option;
            popup->SelectItem(p.chosen, true);
        } else {
            auto* const check = static_cast<CheckBoxFrame*>(control);
            EXPECT_EQ(check->IsChecked(), p.shown != 0) << "box " << p.option;
            check->SetStateBits(kControlChecked);
            check->FireCheckChanged();
        }
    }
    screen->Accept();
    for (const Planned& p : plan) EXPECT_EQ(Saved(p.option), p.chosen) << "option " << p.option;
}

// OK writes what the player changed and nothing else: the texture settings that follow the
// detail choice and the display mode's rate keep what the settings held.
TEST_F(OptionsScreenTest, OkWritesOnlyWhatChanged) {
    // These values go against the texture rule on purpose: detail choice 1 would give 0 in option
    // 9 and 16 in option 10. If OK applied the rule without a change of option 8, the 2 and the 32
    // would be lost. Likewise no mode in the fake list has the rate 85, so rewriting the mode
    // would show in option 4.
    GetOptionStore()->SetNumber(10, 32);
    GetOptionStore()->SetNumber(9, 2);
    GetOptionStore()->SetNumber(4, 85);
    GetOptionStore()->SetNumber(8, 1);
    GetOptionStore()->Save(OptionStore::kAllOptions);
    std::vector<std::int32_t> before;
    // The snapshot is read back from the file, in option order, so an option's number is its index
    // in before.
    for (int option = 0; option < OptionStore::kOptionCount; ++option) before.push_back(Saved(option));
    OptionsScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->SelectPage(1);
    screen->SelectPage(2);
    screen->Accept();
    for (int option = 0; option < OptionStore::kOptionCount; ++option)
        EXPECT_EQ(Saved(option), before[static_cast<std::size_t>(option)]) << "option " << option;

    // One change writes that one option.
    screen = Open();
    ASSERT_NE(screen, nullptr);
    // Picks 60 when the settings already hold 70, because a slider left at its loaded value counts
    // as unchanged and would not be written.
    static_cast<SliderFrame*>(screen->control(33))
        ->SetValue(static_cast<float>(before[33] == 70 ? 60 : 70), true);
    screen->Accept();
    for (int option = 0; option < OptionStore::kOptionCount; ++option) {
        if (option == 33) continue;
        EXPECT_EQ(Saved(option), before[static_cast<std::size_t>(option)]) << "option " << option;
    }
    EXPECT_NE(Saved(33), before[33]);
}

// In a window the resolution shows the window's own size, listed or not, and OK without a choice
// keeps the stored mode.
TEST_F(OptionsScreenTest, InAWindowTheResolutionIsTheWindowsSize) {
    GetOptionStore()->SetNumber(0, 1280);
    GetOptionStore()->SetNumber(1, 1024);
    GetOptionStore()->Save(OptionStore::kAllOptions);
    // Windowed, with a stored mode that matches neither window size below, so showing the stored
    // mode in place of the window's size would be noticed.
    modes_.current = -1;
    struct Case {
        int width;
        int height;
        const char* shown;
        std::size_t items;
    };
    for (const Case& c :
         {Case{1024, 768, "1024 x 768, 32 bits", 3}, Case{900, 700, "900 x 700, 32 bits", 4}}) {
        // The size has to be set before Open, since the popup is filled while the screen loads.
        // 1024 x 768 is already listed and is simply selected among the three entries; 900 x 700
        // is not, so it gets a fourth entry of its own.
        modes_.window.width = c.width;
        modes_.window.height = c.height;
        OptionsScreen* const screen = Open();
        ASSERT_NE(screen, nullptr);
        const auto& items = screen->displayModes()->GetMenuPart()->items();
        ASSERT_EQ(items.size(), c.items) << c.shown;
        const std::int32_t selected = screen->displayModes()->selectedIndex();
        // Stops the test on a popup without a selection, as -1 cast to an unsigned index would
        // read far outside the items.
        ASSERT_GE(selected, 0);
        EXPECT_EQ(items[static_cast<std::size_t>(selected)].text, c.shown);
        screen->Accept();
        EXPECT_EQ(Saved(0), 1280) << c.shown;
        EXPECT_EQ(Saved(1), 1024) << c.shown;
    }
}

TEST_F(OptionsScreenTest, AScreenWithoutOneOfItsControlsDoesNotOpen) {
    // From here on the screen's definition is a bare panel without pages, buttons or controls.
    // Loading must then fail as a whole, leaving the manager with no current screen rather than a
    // partly built one.
    Load(R"(Define "Panel" "OptionsScreen" { AllPoints, })");
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(GetScreenManager()->currentRow(), kNoScreenRow);
}

}  // namespace
}  // namespace tessera
