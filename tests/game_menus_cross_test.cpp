// The in-game menus on a running single-player game, driven as a player drives them: the menu
// key or the menu bar's button opens the in-game menu on the game menu page, its buttons open
// the save and load dialog and the options menu pages, a typed name saves the game into the
// saves folder, and a listed file loads.

#include <gtest/gtest.h>

#include "saved_game_fixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/option_store.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/support/errors.h"
#include "sound/sound_manager.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu.h"
#include "ui/game/menu/game_menu_keys.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/menu_frame_parts.h"
#include "ui/game/menu/options_menu.h"
#include "ui/game/menu/save_load_dialog.h"
#include "ui/game/menu/save_name.h"
#include "ui/game/menu/saved_game_names.h"
#include "ui/game/panels/menu_button_bar.h"

namespace tessera {
namespace {

namespace names = game_menu_names;

// The tests send this code in both directions: from the running game it opens the in-game menu,
// and with the menu open it closes it or leaves the dialog's current question.
constexpr std::uint32_t kMenuKey = 777;

// Every command of an action the session delivers.
class CommandsHeard final : public platform::objects::EventListener {
  public:
    // The action is not looked at here. Which commands are counted depends on the action given to
    // RegisterCommandListener, so a test that tells pauses from resumes needs one listener for
    // each. Events that are not command messages leave the count alone.
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (AsCommandMessage(event) != nullptr) ++count;
        return 0;
    }
    // Nothing resets this. A listener that lives across several passes of a loop holds the running
    // total, so its expected value must grow with the passes.
    int count = 0;
};

// The controller's pages as the menus' classes.
struct MenuPages {
    // Mode() builds this struct anew for each call and it holds just the reference. Pages are
    // looked up and cast on each access, so a page replaced by the controller is seen at the next
    // call.
    InGameMenu& controller;
    // The cast gives null when another kind of frame sits in the page's place, as it does when the
    // real page failed to load. Tests that dereference the result rely on the first test's check
    // that it is not null.
    GameMenu* menu() const { return dynamic_cast<GameMenu*>(controller.page(InGameMenu::kMainPage)); }
    SaveLoadDialog* dialog() const { return dynamic_cast<SaveLoadDialog*>(controller.page(InGameMenu::kThirdPage)); }
    OptionsMenu* options() const { return dynamic_cast<OptionsMenu*>(controller.page(InGameMenu::kOptionsPage1)); }
    bool IsMenuCurrent() const { return controller.IsMenuCurrent(); }
};

class GameMenusCrossTest : public testing::SavedGameTest {
  protected:
    // Both root_ and its in-game menu are dereferenced without a check, so this may be called only
    // while the game that root_ belongs to is running with its menu.
    MenuPages Mode() { return MenuPages{*root_->dialogs().inGameMenu()}; }
    // The press and the release are dispatched one after the other with no frame between them.
    // Changes of mode and page can be checked straight after the call, but a command the key
    // causes reaches the session only once frames have run.
    static void Key(const std::uint32_t key) {
        FrameKeyEvent down(kKeyDownEvent, key);
        DispatchFrameEvent(down);
        FrameKeyEvent up(kKeyUpEvent, key);
        DispatchFrameEvent(up);
    }
    // A click on the named button, as the player can give one: shown and enabled.
    static void Click(const char* const name) {
        // A fatal assertion in a helper returns from the helper and not from the test. After a
        // failed Click the test body goes on, which is why steps that build on a click often
        // assert the resulting state themselves.
        auto* const button = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsVisible()) << name;
        ASSERT_TRUE(button->IsEnabled()) << name;
        // The click is fired on the control itself, without pointer events, so unlike the
        // fixture's ClickMiddleOf it needs neither a layout rectangle nor a frame in between.
        button->FireClick(1);
    }
    // A name with no frame, or with a frame that is not a control, also reads as not enabled. A
    // false result therefore says nothing about whether the button exists.
    static bool Enabled(const char* const name) {
        auto* const button = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0));
        return button != nullptr && button->IsEnabled();
    }
    // Must be called with the menu closed and with the name of a button on the menu's main page:
    // the key toggles, so with the menu already open it would close it or step back.
    void OpenDialog(const char* const button) {
        Key(kMenuKey);
        ASSERT_TRUE(Mode().IsMenuCurrent());
        Click(button);
    }
    // Replaces the whole text of the edit box instead of adding to it. The dialog reacts within
    // the call, so the buttons' enabled state and the selected row can be checked without running
    // a frame.
    void Type(const char* const name) { Mode().dialog()->nameEdit()->SetText(name, true); }
    // Whether a line among the game's messages shows the text.
    bool GameMessageShows(const std::string& text) const {
        // The text may stand anywhere within a line, so a prefix or suffix added to the message
        // does not matter. An empty text is found in the first line there is, so the answer means
        // something only for a text that is not empty.
        for (const std::string& line : root_->chatMessages()->DisplayedTexts()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// The errors the engine reports while it is installed, as the error log would take them.
class ReportedErrors {
  public:
    // The list is static and outlives each instance, so entries left by an earlier one are dropped
    // before listening starts. Two instances alive at once would share the one list.
    ReportedErrors() {
        Heard().clear();
        platform::support::AddErrorListener(&Listen);
    }
    ~ReportedErrors() { platform::support::RemoveErrorListener(&Listen); }
    // The listener is registered as a plain function and has no instance to write to, so what it
    // hears goes into this function-local list.
    static std::vector<std::pair<std::uint32_t, std::string>>& Heard() {
        static std::vector<std::pair<std::uint32_t, std::string>> heard;
        return heard;
    }

  private:
    static int Listen(const std::uint32_t code, const std::uintptr_t text, std::uintptr_t, std::uintptr_t,
                      std::uintptr_t) {
        // The argument is an integer that is read as a C string only for codes that carry a text,
        // and only when it is not zero. For other codes it need not be an address, so an empty
        // string is recorded. The text is copied, so the entry does not depend on the caller's
        // buffer.
        Heard().emplace_back(code, platform::support::IsLibraryTextError(code) && text != 0
                                       ? std::string(reinterpret_cast<const char*>(text))
                                       : std::string());
        return 1;
    }
};

TEST_F(GameMenusCrossTest, EveryNameTheMenusBindIsInTheDemoData) {
    // Checked first and fatally, because Mode() dereferences this pointer.
    ASSERT_NE(root_->dialogs().inGameMenu(), nullptr) << "the running game has its menu";
    // A page whose required child is missing does not load, and a stand-in frame takes its place.
    EXPECT_NE(Mode().menu(), nullptr);
    EXPECT_NE(Mode().dialog(), nullptr);
    EXPECT_NE(Mode().options(), nullptr);
    const char* const strings[] = {
        names::kPauseString,      names::kResumeString,      names::kBackString,
        names::kCancelString,     names::kOverwriteQuestion, names::kDeleteQuestion,
        names::kLoadFailedString, names::kMapMissingString,  names::kMapMismatchString,
        names::kSaveFailedString, names::kSavedString,       names::kSpeedStrings[0],
        names::kSpeedStrings[1],  names::kSpeedStrings[2],   names::kSpeedUnknownString,
        names::kLevelStrings[0],  names::kLevelStrings[1],   names::kLevelStrings[2],
    };
    char text[256];
    for (const char* const name : strings) EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    EXPECT_GT(Mode().menu()->tipCount(), 0) << "the tips file is read";
}

TEST_F(GameMenusCrossTest, TheMenuKeyOpensTheMenuAndTheEscapeLikeKeysCloseIt) {
    EXPECT_FALSE(Mode().IsMenuCurrent());
    // The menu is opened again for each closing key, so the second pass also shows that a menu
    // closed by escape can be reopened.
    for (const std::uint32_t closer : {kKeyEscape, kMenuKey}) {
        Key(kMenuKey);
        ASSERT_TRUE(Mode().IsMenuCurrent());
        EXPECT_TRUE(Mode().menu()->IsVisible());
        EXPECT_EQ(Mode().menu()->page(), GameMenu::kMain);
        Key(closer);
        EXPECT_FALSE(Mode().IsMenuCurrent()) << closer;
        EXPECT_TRUE(root_->IsStandardModeCurrent());
        EXPECT_FALSE(Mode().menu()->IsVisible());
    }
    // A page opened from the main page goes back to it on its key.
    Key(kMenuKey);
    Click(names::kHelpButton);
    EXPECT_EQ(Mode().menu()->page(), GameMenu::kHelp);
    // Escape goes back one level at a time: from the help page it reaches the main page and the
    // menu stays current, where on the main page the same key closed it.
    Key(kKeyEscape);
    EXPECT_EQ(Mode().menu()->page(), GameMenu::kMain);
    EXPECT_TRUE(Mode().IsMenuCurrent());
}

TEST_F(GameMenusCrossTest, TheMenuKeyAndTheMenuBarOpenTheOneMenuAndEachOpeningPausesOnce) {
    InGameMenu& controller = *root_->dialogs().inGameMenu();
    ASSERT_NE(root_->panels().menuBar(), nullptr);
    // Declared outside the loop, so the counts add up over both passes: 1 and 1 after the opening
    // by key, 2 and 2 after the opening by the bar, which is what openings holds.
    CommandsHeard pauses;
    CommandsHeard resumes;
    RegisterCommandListener(action::kPause, 0, &pauses, kGameRecord);
    RegisterCommandListener(action::kResume, 0, &resumes, kGameRecord);
    int openings = 0;
    for (const bool byBar : {false, true}) {
        if (byBar) {
            root_->panels().menuBar()->Press(MenuButtonBar::kMenuButton);
            EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarGameMenu);
        } else {
            Key(kMenuKey);
        }
        ++openings;
        ASSERT_TRUE(controller.IsMenuCurrent()) << byBar;
        EXPECT_TRUE(controller.container()->IsVisible());
        EXPECT_EQ(controller.shownPage(), Mode().menu());
        EXPECT_EQ(Mode().menu()->page(), GameMenu::kMain);
        // While it is open neither the bar nor the quest key opens anything over it.
        root_->panels().menuBar()->Press(MenuButtonBar::kMenuButton);
        Key(static_cast<std::uint32_t>(root_->menuKeys()[2]));
        EXPECT_TRUE(controller.IsMenuCurrent());
        // Pausing is a command that travels through the session, so the record shows it only after
        // some frames, although the menu itself opened within the key press.
        HostFrames(30);
        EXPECT_TRUE(session_->Record(kGameRecord).IsPaused()) << byBar;
        // Laid out on the screen, where it can be drawn and clicked.
        UpdateFrames(0.02f);
        UIRect rect;
        ASSERT_TRUE(Mode().menu()->GetRect(rect));
        EXPECT_GT(rect.right - rect.left, 0.3f);
        Key(kKeyEscape);
        EXPECT_TRUE(root_->IsStandardModeCurrent()) << byBar;
        EXPECT_FALSE(controller.container()->IsVisible());
        HostFrames(30);
        EXPECT_FALSE(session_->Record(kGameRecord).IsPaused()) << byBar;
        // The bar press and the quest key sent while the menu was open would show up here as extra
        // pauses if either had opened something.
        EXPECT_EQ(pauses.count, openings) << "one pause per opening";
        EXPECT_EQ(resumes.count, openings);
    }
    // The listeners are locals of this test, so they are taken off the session before they go out
    // of scope.
    UnregisterCommandListener(action::kPause, &pauses, kGameRecord);
    UnregisterCommandListener(action::kResume, &resumes, kGameRecord);
}

TEST_F(GameMenusCrossTest, AQuitRequestDuringTheGameAsksOnTheMenusQuitPage) {
    EXPECT_EQ(HandleQuitRequestInGame(nullptr), 0) << "the quit waits for the answer";
    ASSERT_TRUE(Mode().IsMenuCurrent());
    EXPECT_EQ(Mode().menu()->page(), GameMenu::kQuit);
    Click(names::kQuitBackButton);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "back from a quit asked directly leaves the menu";

    // Asked from the menu, back goes to the end-game page instead.
    Key(kMenuKey);
    Click(names::kEndGameButton);
    Click(names::kQuitButton);
    Click(names::kQuitBackButton);
    EXPECT_EQ(Mode().menu()->page(), GameMenu::kEndGame);
    EXPECT_TRUE(Mode().IsMenuCurrent());
}

TEST_F(GameMenusCrossTest, FunctionKeySixSavesQuicklyAndTheQuickLoadLoadsThatFile) {
    const std::string path = QuickSavePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(QuickLoadGame(), SavedGameLoad::kLoadFailed) << "nothing saved yet";
    Key(773);
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(SaveNameOfPath(path), "QuickSave");
    // kStarted means that the file was tested and its path kept as pending. The load itself runs
    // in the next host frame, so the path can still be read before HostFrames and the provider
    // game is checked after it.
    ASSERT_EQ(QuickLoadGame(), SavedGameLoad::kStarted);
    EXPECT_EQ(frontend::PendingSavedGameLoad(), path) << "the file it tested";
    HostFrames(1);
    EXPECT_TRUE(frontend::IsProviderGameRunning());
}

TEST_F(GameMenusCrossTest, TheTipsWrapBothWays) {
    Key(kMenuKey);
    Click(names::kTipsButton);
    GameMenu& menu = *Mode().menu();
    // The steps below depend on exactly three tips, with indices 0 to 2: back from 0 gives 2, and
    // forward from 2 gives 0.
    ASSERT_EQ(menu.tipCount(), 3);
    EXPECT_EQ(menu.tipIndex(), 0);
    Click(names::kPreviousTipButton);
    EXPECT_EQ(menu.tipIndex(), 2) << "before the first tip comes the last";
    Click(names::kNextTipButton);
    EXPECT_EQ(menu.tipIndex(), 0) << "after the last tip comes the first";

    // A menu without tips steps nowhere.
    const platform::objects::RefPtr<GameMenu> bare(new GameMenu(root_));
    // With a count of 0 there is no last tip to wrap to, so the index has to stay 0 in both
    // directions and not become -1 or be divided by the count.
    ASSERT_EQ(bare->tipCount(), 0);
    for (const std::int32_t step : {GameMenu::kNextTip, GameMenu::kPreviousTip}) {
        bare->HandleEvent(step);
        EXPECT_EQ(bare->tipIndex(), 0);
    }
    bare->Close(true);
}

TEST_F(GameMenusCrossTest, ATypedNameSavesTheGameAndTheDialogClosesAfterTheResult) {
    OpenDialog(names::kSaveButton);
    SaveLoadDialog& dialog = *Mode().dialog();
    ASSERT_EQ(dialog.state(), SaveLoadDialog::kSavePage);
    // A name that would leave the saves folder saves nothing.
    Type("../outside");
    EXPECT_FALSE(Enabled(names::kDialogSaveButton));
    // The event is handed to the dialog directly, past the disabled button, to show that the
    // dialog refuses the name by itself. Busy would be true had a save begun.
    dialog.HandleEvent(SaveLoadDialog::kSave);
    EXPECT_FALSE(dialog.busy());

    Type("Evening");
    ASSERT_TRUE(Enabled(names::kDialogSaveButton));
    EXPECT_FALSE(Enabled(names::kDialogDeleteButton)) << "no saved game has the name yet";
    Click(names::kDialogSaveButton);
    EXPECT_TRUE(dialog.busy());
    const std::string path = SavedGamePathOf("Evening");
    // No frame has run since the click, so the file is written within the click. The dialog stays
    // busy afterwards to show the result.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    // The path is spelled out here so that the folder and the extension are tested too, and not
    // merely compared with what SavedGamePathOf returns.
    EXPECT_TRUE(std::filesystem::is_regular_file(data_ / "saves/Evening.tsav"));
    frontend::SavedGameFile file;
    ASSERT_EQ(file.ReadHeader(path.c_str()), 1);
    EXPECT_EQ(file.mapPath(), "maps\\demo.tmap");
    EXPECT_EQ(file.description(), "Evening");
    EXPECT_TRUE(frontend::CheckSavedGameMap(file.mapPath().c_str(), file.mapCheckValue()));

    // The result shows for a moment, then the dialog and the menus close; the game says so.
    HostFrames(1);
    EXPECT_TRUE(Mode().IsMenuCurrent());
    HostFrames(10);
    EXPECT_FALSE(Mode().IsMenuCurrent());
    EXPECT_FALSE(dialog.busy());
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kClosed);
    EXPECT_TRUE(GameMessageShows(MenuString(names::kSavedString)));
}

// A saves folder that cannot take the file (here a file stands where the folder would be, which
// stops a writer whatever its rights): the dialog stays on its page with the typed name and the
// failure, the game's messages say it, and the error log names the file.
TEST_F(GameMenusCrossTest, ASaveThatCannotBeWrittenSaysSoAndTheDialogStays) {
    const std::filesystem::path saves = data_ / saved_game_names::kSavesFolder;
    // The folder has to go first, since a file cannot be created under a name that a directory
    // holds. The stream is a temporary, so the file is written and closed by the end of its
    // statement.
    std::filesystem::remove_all(saves);
    std::ofstream(saves) << "not a folder";
    // Listening starts before the dialog opens, so the later count of exactly one error also
    // covers the opening and the typing.
    const ReportedErrors errors;
    OpenDialog(names::kSaveButton);
    SaveLoadDialog& dialog = *Mode().dialog();
    Type("Evening");
    Click(names::kDialogSaveButton);
    // A successful save has closed the dialog after 1 + 10 = 11 frames in the test above, so 12
    // frames are enough to tell a dialog that stays from one that is merely late.
    HostFrames(12);
    EXPECT_TRUE(Mode().IsMenuCurrent()) << "the dialog did not close as if it had saved";
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kSavePage);
    EXPECT_FALSE(dialog.busy());
    EXPECT_EQ(dialog.nameEdit()->GetText(), "Evening");
    EXPECT_EQ(dialog.message(), MenuString(names::kSaveFailedString));
    EXPECT_TRUE(GameMessageShows(MenuString(names::kSaveFailedString)));
    ASSERT_EQ(ReportedErrors::Heard().size(), 1u);
    EXPECT_EQ(ReportedErrors::Heard()[0].first, kSavedGameNotWrittenError);
    EXPECT_NE(ReportedErrors::Heard()[0].second.find("Evening.tsav"), std::string::npos)
        << ReportedErrors::Heard()[0].second;
    EXPECT_TRUE(std::filesystem::is_regular_file(saves)) << "nothing was written in its place";
}

TEST_F(GameMenusCrossTest, WhileASaveIsBeingWrittenNeitherClosingKeyCancelsIt) {
    OpenDialog(names::kSaveButton);
    SaveLoadDialog& dialog = *Mode().dialog();
    Type("Busy");
    Click(names::kDialogSaveButton);
    ASSERT_TRUE(dialog.busy());
    // Escape is not heard at all; the menu key is, but the cancel it stands for waits too.
    for (const std::uint32_t key : {kKeyEscape, kMenuKey}) {
        Key(key);
        EXPECT_TRUE(dialog.busy()) << key;
        EXPECT_EQ(dialog.state(), SaveLoadDialog::kSavePage) << key;
        EXPECT_TRUE(Mode().IsMenuCurrent()) << key;
    }
    HostFrames(12);
    EXPECT_FALSE(dialog.busy());
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kClosed) << "the save ends as it would have";
}

TEST_F(GameMenusCrossTest, AnExistingNameAsksBeforeItIsOverwrittenOrDeleted) {
    const std::string path = SavedGamePathOf("Evening");
    // Saved through the service and not the dialog, so the file is there before the dialog builds
    // its listing.
    ASSERT_TRUE(GetGameMenuServices().SaveGame(path.c_str(), "Evening"));
    const auto written = std::filesystem::last_write_time(path);
    OpenDialog(names::kSaveButton);
    SaveLoadDialog& dialog = *Mode().dialog();
    ASSERT_EQ(dialog.listing().size(), 1u);
    // The lower-case spelling differs from the saved "Evening", so row 0 being selected shows that
    // names are matched without regard to case. Otherwise the save would go ahead without asking.
    Type("evening");
    EXPECT_EQ(dialog.selected(), 0) << "the typed name selects the listed file";
    EXPECT_TRUE(Enabled(names::kDialogDeleteButton));
    Click(names::kDialogSaveButton);
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kOverwriteQuestion);
    Click(names::kOverwriteNoButton);
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kSavePage);
    EXPECT_EQ(std::filesystem::last_write_time(path), written) << "no is no save";

    // While a save is written the escape key is ignored; the menu key still leaves a question.
    Type("Evening");
    Click(names::kDialogSaveButton);
    ASSERT_EQ(dialog.state(), SaveLoadDialog::kOverwriteQuestion);
    // Called directly to have the overlay up while the question is still open; answering yes would
    // have left the question.
    dialog.ShowSavingOverlay();
    Key(kKeyEscape);
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kOverwriteQuestion);
    Key(kMenuKey);
    EXPECT_EQ(dialog.state(), SaveLoadDialog::kSavePage);
    // Ends the saving state by hand, and the frames that follow let the menus close. OpenDialog
    // below needs them closed, since its menu key would otherwise not open the menu.
    dialog.FinishSaving(true, true);
    HostFrames(10);

    OpenDialog(names::kSaveButton);
    Type("Evening");
    Click(names::kDialogDeleteButton);
    EXPECT_EQ(Mode().dialog()->state(), SaveLoadDialog::kDeleteQuestion);
    Click(names::kDeleteYesButton);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Mode().dialog()->state(), SaveLoadDialog::kSavePage);
    EXPECT_TRUE(Mode().dialog()->listing().empty());
}

TEST_F(GameMenusCrossTest, AListedSaveLoadsAndAChangedMapIsRefusedWithoutEndingTheGame) {
    const std::string good = SavedGamePathOf("Good");
    ASSERT_TRUE(GetGameMenuServices().SaveGame(good.c_str(), "Good"));
    // The same game claiming another map's check value.
    frontend::SavedGameFile file;
    ASSERT_EQ(file.ReadHeader(good.c_str()), 1);
    frontend::SavedGameHeader header;
    header.mapPath = file.mapPath();
    header.setupRecord = file.setupRecord();
    header.slotBytes.assign(file.slotBytes().begin(), file.slotBytes().end());
    // One more than the true value: the map is still found under its path but its check value
    // differs, so the refusal is the mismatch message and not the one for a missing map.
    header.mapCheckValue = file.mapCheckValue() + 1;
    ASSERT_TRUE(frontend::WriteSavedGameFile(SavedGamePathOf("Changed").c_str(), header, file.Body()));

    // A file cut short is refused before the running game is ended.
    const std::vector<std::uint8_t> body(file.Body().begin(), file.Body().end() - 1);
    // The true check value is put back, so the body, one byte short, is the single thing wrong
    // with this file.
    header.mapCheckValue = file.mapCheckValue();
    const std::string cut = SavedGamePathOf("Cut");
    ASSERT_TRUE(frontend::WriteSavedGameFile(cut.c_str(), header, body));
    EXPECT_EQ(GetGameMenuServices().LoadSavedGame(cut.c_str()), SavedGameLoad::kLoadFailed);
    EXPECT_TRUE(frontend::PendingSavedGameLoad().empty());
    // Removed so that the dialog lists two files, "Changed" in row 0 and "Good" in row 1, which
    // the row clicks below count on.
    std::filesystem::remove(cut);

    OpenDialog(names::kLoadButton);
    SaveLoadDialog& dialog = *Mode().dialog();
    ASSERT_EQ(dialog.state(), SaveLoadDialog::kLoadPage);
    EXPECT_FALSE(Enabled(names::kDialogLoadButton)) << "nothing chosen yet";
    ASSERT_EQ(dialog.listing().size(), 2u);
    EXPECT_EQ(dialog.listing()[0].name, "Changed");
    Click("SaveListRow0");
    Click(names::kDialogLoadButton);
    EXPECT_EQ(dialog.message(), MenuString(names::kMapMismatchString));
    EXPECT_TRUE(frontend::PendingSavedGameLoad().empty());
    EXPECT_TRUE(Mode().IsMenuCurrent());

    Click("SaveListRow1");
    Click(names::kDialogLoadButton);
    EXPECT_FALSE(Mode().IsMenuCurrent()) << "the menus close for the load";
    // The path is compared before the host frame runs, while the old game and its dialog still
    // exist.
    EXPECT_EQ(frontend::PendingSavedGameLoad(), dialog.listing()[1].path);
    HostFrames(1);
    EXPECT_TRUE(frontend::IsProviderGameRunning());
    // The interface is looked up afresh from here on. root_ still holds the address from the ended
    // game, so it may be compared but not dereferenced, and Mode() may not be used.
    ASSERT_NE(GetGameUI(), nullptr);
    EXPECT_NE(GetGameUI(), root_) << "the loaded game has an interface of its own";
    ASSERT_NE(GetGameUI()->dialogs().inGameMenu(), nullptr) << "and its menu";
    EXPECT_NE(GetQuestDialogMode(), nullptr);
}

TEST_F(GameMenusCrossTest, TheVideoPageNamesTheLevelsAndTheGameplayPageKeepsOption38Hidden) {
    OptionStore& store = *GetOptionStore();
    struct Level {
        int option;
        std::int32_t value;
        const char* name;
    };
    // Values 0 and 2 name their own level. The 9 for option 8 lies past the last level, 2, and is
    // expected to show that level's name.
    const Level levels[] = {
        {6, 0, names::kLevelStrings[0]}, {7, 2, names::kLevelStrings[2]}, {8, 9, names::kLevelStrings[2]}};
    for (const Level& level : levels) ASSERT_EQ(store.SetNumber(level.option, level.value), 1);
    Key(kMenuKey);
    Click(names::kOptionsButton);
    OptionsMenu& options = *Mode().options();
    Click(names::kVideoButton);
    ASSERT_EQ(options.page(), OptionsMenu::kVideo);
    for (const Level& level : levels) {
        TextFrame* const text = options.levelText(level.option);
        ASSERT_NE(text, nullptr) << level.option;
        EXPECT_EQ(text->GetText(false), MenuString(level.name)) << level.option;
    }
    // If both lookups gave the same text, the comparisons above could pass without telling the
    // levels apart.
    EXPECT_NE(MenuString(names::kLevelStrings[0]), MenuString(names::kLevelStrings[2]))
        << "the names are in the data";
    Key(kKeyEscape);
    Click(names::kGameplayButton);
    ASSERT_EQ(options.page(), OptionsMenu::kGameplay);
    ASSERT_NE(options.control(names::kHiddenGameplayOption), nullptr);
    EXPECT_FALSE(options.control(names::kHiddenGameplayOption)->IsVisible());
    // A visible neighbour shows that the page itself is up, so the control above is hidden on its
    // own account.
    EXPECT_TRUE(options.control(34)->IsVisible());
}

TEST_F(GameMenusCrossTest, OptionsApplyAtOnceOkStoresThemAndCancelRestoresTheStoredValues) {
    OptionStore& store = *GetOptionStore();
    // Stored before the menu opens, so the page starts with box 21 checked and slider 22 at 60,
    // the values that Cancel must bring back.
    ASSERT_EQ(store.SetNumber(21, 1), 1);
    ASSERT_EQ(store.SetNumber(22, 60), 1);
    Key(kMenuKey);
    Click(names::kOptionsButton);
    OptionsMenu& options = *Mode().options();
    ASSERT_TRUE(options.IsVisible());
    Click(names::kSoundButton);
    ASSERT_EQ(options.page(), OptionsMenu::kSound);
    auto* const volume = dynamic_cast<SliderFrame*>(options.control(22));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->value(), 60.0f);
    EXPECT_TRUE(volume->IsEnabled()) << "the music box is checked";
    // The slider moves to 15 while the store keeps 60. Cancel therefore has a value to return to,
    // and the slider reads 60 again afterwards.
    volume->SetValue(15.0f, true);
    std::int32_t stored = 0;
    store.GetNumber(22, stored);
    EXPECT_EQ(stored, 60) << "a change is applied, not stored";
    Click(names::kCancelButton);
    EXPECT_EQ(options.page(), OptionsMenu::kMain);
    EXPECT_EQ(volume->value(), 60.0f) << "Cancel puts the stored volume back";

    // Unchecking the music box disables its volume at once; OK stores both.
    Click(names::kSoundButton);
    auto* const music = dynamic_cast<CheckBoxFrame*>(options.control(21));
    ASSERT_NE(music, nullptr);
    // The box was checked, so this one click unchecks it and OK stores 0 for option 21. Slider 22
    // is disabled by then, yet the 30 set on it is stored as well.
    music->OnClick(FrameMouseEvent(kMouseUpEvent));
    EXPECT_FALSE(volume->IsEnabled());
    volume->SetValue(30.0f, true);
    Click(names::kOkButton);
    store.GetNumber(21, stored);
    EXPECT_EQ(stored, 0);
    store.GetNumber(22, stored);
    EXPECT_EQ(stored, 30);

    // The current speed and OK send no speed command.
    CommandsHeard heard;
    RegisterCommandListener(action::kSetSpeed, 0, &heard, kGameRecord);
    Click(names::kGameplayButton);
    Click(names::kOkButton);
    // A speed command would need frames to reach the listener, so a count of 0 proves something
    // only after the session has run.
    HostFrames(5);
    EXPECT_EQ(heard.count, 0);
    UnregisterCommandListener(action::kSetSpeed, &heard, kGameRecord);
    Click(names::kOptionsBackButton);
    EXPECT_TRUE(Mode().menu()->IsVisible()) << "back from the options is the game menu";
}

TEST_F(GameMenusCrossTest, TheSoundPageFollowsTheSoundSystemSwitchingMusicOrSoundItself) {
    OptionStore& store = *GetOptionStore();
    ASSERT_EQ(store.SetNumber(19, 1), 1);
    ASSERT_EQ(store.SetNumber(21, 1), 1);
    Key(kMenuKey);
    Click(names::kOptionsButton);
    Click(names::kSoundButton);
    OptionsMenu& options = *Mode().options();
    ASSERT_EQ(options.page(), OptionsMenu::kSound);
    const auto checked = [&](const int option) {
        return options.control(option)->HasStateBits(kControlChecked);
    };
    const auto enabled = [&](const int option) { return options.control(option)->IsEnabled(); };
    ASSERT_TRUE(checked(19) && checked(21));
    ASSERT_TRUE(enabled(20) && enabled(22) && enabled(23));

    struct Case {
        std::uint32_t feature;
        int box;
        std::vector<int> dependents;
        std::vector<int> untouched;
    };
    // Each row names the box that follows the feature, the controls that go with it and those that
    // must not. Switching kSoundMusic off unchecks 19 and disables 20, while 22 to 25 stay
    // enabled.
    const Case cases[] = {
        {kSoundMusic, 19, {20}, {22, 23, 24, 25}},
        {kSoundOn, 21, {22, 23, 24, 25}, {20}},
    };
    for (const Case& c : cases) {
        SetSoundFeature(c.feature, 1, 1);
        SetSoundFeature(c.feature, 0, 0);
        EXPECT_FALSE(checked(c.box)) << c.box;
        for (const int option : c.dependents) EXPECT_FALSE(enabled(option)) << c.box << " " << option;
        for (const int option : c.untouched) EXPECT_TRUE(enabled(option)) << c.box << " " << option;
        // Switching the feature on again checks the way back and also restores the start for the
        // next row, which expects control 20 to be enabled.
        SetSoundFeature(c.feature, 1, 0);
        EXPECT_TRUE(checked(c.box)) << c.box;
        for (const int option : c.dependents) EXPECT_TRUE(enabled(option)) << c.box << " " << option;
    }
    Click(names::kCancelButton);
}

TEST_F(GameMenusCrossTest, TheQuestDialogPausesASinglePlayerGameOnly) {
    const std::uint32_t questKey = static_cast<std::uint32_t>(root_->menuKeys()[2]);
    for (const bool network : {false, true}) {
        // The function tells the dialog whether the game is a network game. The unary plus turns
        // each lambda into a plain function pointer, so both arms of the conditional have the same
        // type.
        InstallQuestDialog(
            *root_, network ? +[] { return true; } : +[] { return false; });
        // New listeners for each pass, so the counts start from 0 and are compared with 0 or 1
        // instead of a running total.
        CommandsHeard pauses;
        CommandsHeard resumes;
        RegisterCommandListener(action::kPause, 0, &pauses, kGameRecord);
        RegisterCommandListener(action::kResume, 0, &resumes, kGameRecord);
        // Fetched after the install in each pass, so that it refers to the mode just installed.
        ModalDialogMode& quests = *GetQuestDialogMode();
        Key(questKey);
        ASSERT_TRUE(root_->input().IsCurrentInputMode(&quests)) << network;
        ASSERT_NE(quests.dialog(), nullptr);
        EXPECT_TRUE(quests.dialog()->IsVisible());
        EXPECT_FALSE(root_->panels().menuBar()->enabled()) << "the menu buttons wait for the dialog";
        EXPECT_TRUE(root_->input().pointerHold().IsHeld(PointerHold::kDragKind));
        HostFrames(30);
        // In the network pass the dialog opens and takes the input just the same, but no pause is
        // sent and the game runs on. In the single-player pass there is one pause, and one resume
        // after closing.
        EXPECT_EQ(pauses.count, network ? 0 : 1) << network;
        EXPECT_EQ(session_->Record(kGameRecord).IsPaused(), !network) << network;
        Key(kKeyEscape);
        EXPECT_TRUE(root_->IsStandardModeCurrent()) << network;
        EXPECT_FALSE(quests.dialog()->IsVisible());
        EXPECT_TRUE(root_->panels().menuBar()->enabled());
        EXPECT_FALSE(root_->input().pointerHold().IsHeld());
        HostFrames(30);
        EXPECT_EQ(resumes.count, network ? 0 : 1) << network;
        EXPECT_FALSE(session_->Record(kGameRecord).IsPaused()) << network;
        UnregisterCommandListener(action::kPause, &pauses, kGameRecord);
        UnregisterCommandListener(action::kResume, &resumes, kGameRecord);
    }
}

}  // namespace
}  // namespace tessera
