/*
 * Drives the scenario dialog the way a user would: a command sent to the main window opens it,
 * page controls are clicked or selected, and OK or Cancel closes it. The checks then read the
 * page's own state, the map document or the undo list. The settings read before each test are the
 * baseline for "nothing changed" and for undo. Order matters inside a test: controllers are set on
 * the players page before another tab is selected, since the other pages work from those players,
 * and a page's custom box is clicked before its greyed controls are used.
 */
#include "editor/dialogs/scenario_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/editor_support/editor_preferences.h"
#include "base/game_text.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_desktop.h"
#include "editor/app/editor_main_window.h"
#include "editor/app/editor_test_fixture.h"
#include "editor/app/views/model_preview.h"
#include "editor/app/window_placement.h"
#include "editor/dialogs/main_window_dialog_test_fixture.h"
#include "editor/dialogs/preferences_dialog.h"
#include "editor/dialogs/scenario_ally_page.h"
#include "editor/dialogs/scenario_availability_page.h"
#include "editor/dialogs/scenario_forces_page.h"
#include "editor/dialogs/scenario_player_page.h"
#include "editor/dialogs/scenario_upgrade_page.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_object_changes.h"
#include "editor/document/object_change_list.h"
#include "editor/document/undo_list.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/object_mod_store.h"
#include "objectdata/unit_data_table.h"
#include "platform/app/window_geometry.h"
#include "platform/support/test_temp_dir.h"
#include "platform/toolkit/toolkit.h"
#include "world/placed/placed_test_support.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

// Queued on desktop_.answers before the click that asks, so that the question finds its answer
// waiting.
constexpr int kYes = 0;
constexpr std::int32_t kCommandPreferencesId = command_ids::kCommandPreferences;

// The demo map open in the editor's main window, whose commands open the real dialogs.
class ScenarioDialogTest : public testing_support::MainWindowDialogTest {
  protected:
    // The baseline is read after the base set-up, once there is a document, and before the test
    // body can edit it.
    void SetUp() override {
        MainWindowDialogTest::SetUp();
        before_ = ReadScenarioSettings(Document());
    }
    // Looked up again on each call from the current workspace, and dereferenced without a check,
    // so a map must be open.
    UndoList& Undo() { return *main_->GetCurrentWorkspace()->GetUndoList(kWorldViewSlot); }
    // The main window holds the dialog, so the returned reference is good only until OK, Cancel or
    // EndModelessDialog closes it.
    ScenarioDialog& Open(const std::int32_t command) { return OpenDialog<ScenarioDialog>(command); }
    void Ok(ScenarioDialog& dialog) { dialog.OkButton()->UserClick(); }
    void Cancel(ScenarioDialog& dialog) { dialog.CancelButton()->UserClick(); }
    static void Choose(tk::ItemListControl& list, const int entry) { list.UserSelect(entry); }
    // Players 0 to 5 all users, as the players page shows them.
    static void SixUsers(PlayerSettingsPage& players) {
        // Call this before selecting another tab: the ally, forces and availability tests need
        // these players in use when their page comes up.
        for (int p = 0; p < 6; ++p) players.ControllerList(p).UserSelect(kUserControllerKind);
    }

    // The settings as the map was opened. Tests compare whole structures with it, so a change on a
    // page the test never looked at also shows.
    ScenarioSettings before_;
};

TEST_F(ScenarioDialogTest, EachCommandOpensItsTabAndShowsOnlyThatPage) {
    struct Case {
        std::int32_t command;
        int tab;
    };
    // The commands run in tab order, so 105 is the players tab and 110 the upgrades tab.
    const Case cases[] = {{105, kPlayersTab}, {106, kForcesTab},    {107, kAllyPrioritiesTab},
                          {108, kUnitsTab},   {109, kAbilitiesTab}, {110, kUpgradesTab}};
    for (const Case& c : cases) {
        ScenarioDialog& dialog = Open(c.command);
        EXPECT_EQ(dialog.CurrentTab(), c.tab) << c.command;
        for (int page = 0; page < kScenarioPageCount; ++page) {
            // The controls with ids (the ally page hides the icons of rows without a priority).
            for (const tk::Control* const control : dialog.Page(page)->Controls()) {
                if (control->Id() < 0) continue;
                EXPECT_EQ(control->IsVisible(), page == c.tab) << c.command << " page " << page;
            }
        }
        // The one page button is shared by all tabs, and its text names the tab it acts on.
        EXPECT_NE(dialog.PageButton().Text().find(dialog.TabControl().ItemText(c.tab)), std::string::npos);
        // A second dialog command while one is open leaves the open one.
        main_->Dispatcher().SendCommand(105);
        // Comparing addresses shows that the same dialog is still there, not a new one opened in
        // its place. In the first round the second command is the very one that opened it.
        EXPECT_EQ(main_->ModelessDialog(), &dialog);
        Cancel(dialog);
        EXPECT_EQ(main_->ModelessDialog(), nullptr);
    }
    // Six rounds of opening and cancelling must leave the map unmodified.
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(ScenarioDialogTest, CancelAfterEditsOnSeveralPagesChangesNothing) {
    ScenarioDialog& dialog = Open(105);
    PlayerSettingsPage& players = *dialog.GetPlayerPage();
    players.ControllerList(3).UserSelect(2);
    players.RaceList(0).UserSelect(2);
    dialog.SelectTab(kForcesTab);
    ForcesPage& forces = *dialog.GetForcesPage();
    forces.CustomBox().UserClick();
    forces.NewButton().UserClick();
    // Proves that the edit reached the page. Without it, the unchanged map further down could just
    // mean that the clicks did nothing.
    ASSERT_EQ(forces.Forces().size(), before_.forces.size() + 1);
    Cancel(dialog);
    EXPECT_TRUE(ReadScenarioSettings(Document()) == before_);
    EXPECT_FALSE(Document().IsModified());
    // An empty undo list shows that the edits were never applied, rather than applied and then
    // taken back.
    EXPECT_FALSE(Undo().CanUndo());
}

TEST_F(ScenarioDialogTest, OkAppliesEveryPageAsOneUndoStep) {
    ScenarioDialog& dialog = Open(105);
    PlayerSettingsPage& players = *dialog.GetPlayerPage();
    // The two tabs change different parts of the settings, so a single undo can restore them only
    // if OK wrote both in one step.
    players.ControllerList(4).UserSelect(2);
    players.NameEdit(4).UserSetText("The North");
    dialog.SelectTab(kForcesTab);
    dialog.GetForcesPage()->CustomBox().UserClick();
    dialog.GetForcesPage()->NewButton().UserClick();
    Ok(dialog);
    // Kept for the redo check at the end, which must give back exactly this state.
    const ScenarioSettings after = ReadScenarioSettings(Document());
    EXPECT_TRUE(Document().IsModified());
    const auto added = Document().FindPlayer(4);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->type, 2);
    EXPECT_EQ(PlayerName(*added), "The North");
    EXPECT_NE(after.flags & kMapFlagCustomForces, 0u);
    EXPECT_EQ(after.forces.size(), before_.forces.size() + 1);
    ASSERT_TRUE(Undo().CanUndo());
    ASSERT_TRUE(Undo().Undo());
    // One Undo call has to bring back the players and the forces together. If each page made its
    // own step, the forces or the players would still differ here.
    EXPECT_TRUE(ReadScenarioSettings(Document()) == before_);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_TRUE(ReadScenarioSettings(Document()) == after);
}

TEST_F(ScenarioDialogTest, AStartLocationShowsTheHallOfItsPlayersRaceAndUndoBringsTheOldOneBack) {
    // Records the path of each model asked for, so the test can name the building without real
    // model files.
    testing_support::SphereLoader loader;
    UnitLayer& units = Document().Units();
    ASSERT_GE(units.FindStartLocation(0), 0) << "the demo map places player 0's start location";
    ASSERT_GE(units.FindStartLocation(1), 0);
    const auto player = Document().FindPlayer(0);
    ASSERT_TRUE(player.has_value());
    // The player has to start on race 1, or the choice of another race below might change nothing.
    ASSERT_EQ(player->race, 1);
    // The model the view loads for the player's start location as it stands now.
    const auto shown = [&](const int number) {
        // The start location is found again on each call, and the last recorded path is the
        // answer. If no model results or nothing was loaded, the text is empty and the comparison
        // fails.
        PlacedObject& start = units.At(units.FindStartLocation(number));
        units.LoadModel(start, false);
        return start.model != nullptr && !loader.loaded.empty() ? loader.loaded.back() : std::string();
    };
    // Refreshing first makes the next call load anew through the recording loader, so that there
    // is a path to read.
    units.RefreshType(units.FindStartLocation(0));
    EXPECT_EQ(shown(0), "units\\kindred\\khal");
    // Gives player 1's start location a model too. The later check that it is still there would
    // mean nothing if it had never been loaded.
    shown(1);

    ScenarioDialog& dialog = Open(105);
    // The list counts from 0 and races from 1, so entry 2 is race 3, the number passed to the
    // preview check at the end.
    dialog.GetPlayerPage()->RaceList(0).UserSelect(2);
    Ok(dialog);
    // Only the start location of the player whose race changed is made again.
    EXPECT_NE(units.At(units.FindStartLocation(1)).model, nullptr);
    // A null model marks the start location as waiting to be loaded again, which the next call to
    // shown does with the new race.
    EXPECT_EQ(units.At(units.FindStartLocation(0)).model, nullptr);
    EXPECT_EQ(shown(0), "units\\sylvan\\sgro");
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(shown(0), "units\\kindred\\khal");

    // A race with no hall of its own (chosen in the game) shows the common marker.
    char model[260];
    GetStartLocationModel(6, model, sizeof model);
    EXPECT_STREQ(model, "models\\editor\\start_location");
    GetStartLocationModel(4, model, sizeof model);
    EXPECT_STREQ(model, "units\\hollow\\hgrh");
    // The preview pane shows the same building for the player's race.
    PreviewObjectInfo info;
    // The last argument is the race, 3, so the preview must agree with the model the map view
    // loaded after the change.
    ASSERT_TRUE(GatherPreviewInfo(kStartLocationCode, true, 0, 0, info, 3));
    EXPECT_EQ(info.modelPath, "units\\sylvan\\sgro");
}

TEST_F(ScenarioDialogTest, AtLeastOnePlayerKeepsTheUserController) {
    ScenarioDialog& dialog = Open(105);
    PlayerSettingsPage& players = *dialog.GetPlayerPage();
    // Starts from the default players, where player 0 is the only user, so that removing that one
    // is the case under test.
    players.FillFromPlayers(DefaultMapPlayers());
    // The only user player set to none: refused with a message, back to 1.
    players.ControllerList(0).UserSelect(0);
    EXPECT_EQ(players.ControllerList(0).GetValue(), kUserControllerKind);
    // The count is checked again after the next change. It stays at 1 there, which shows that the
    // second removal was accepted without a message.
    EXPECT_EQ(desktop_.messages.size(), 1u);
    // With a second user first, the first may go; its row greys.
    players.ControllerList(1).UserSelect(kUserControllerKind);
    players.ControllerList(0).UserSelect(0);
    EXPECT_EQ(players.ControllerList(0).GetValue(), 0);
    EXPECT_FALSE(players.NameEdit(0).IsEnabled());
    EXPECT_EQ(desktop_.messages.size(), 1u);
    // The page button's defaults, after yes: player 0 alone, races cycling down the unused rows.
    desktop_.answers.push_back(kYes);
    dialog.PageButton().UserClick();
    const std::vector<MapPlayer> collected = players.CollectPlayers();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].number, 0);
    EXPECT_EQ(collected[0].type, kUserControllerKind);
    EXPECT_EQ(collected[0].race, 1);
    for (int p = 1; p < kMapPlayerSlots; ++p) {
        // The four entries repeat down the rows: row 3 shows entry 3, row 4 starts over at entry 0
        // and row 5 shows entry 1.
        EXPECT_EQ(players.RaceList(p).GetValue(), p % 4);
        EXPECT_FALSE(players.RaceList(p).IsEnabled());
    }
    // A race not in the first four is shown as the fifth entry and kept.
    MapPlayer other = collected[0];
    other.race = 6;
    players.FillFromPlayers({other});
    // Race 6 has no entry of its own, so it falls to index 4, the fifth. Collecting must still
    // return 6 and not a race worked out from the index.
    EXPECT_EQ(players.RaceList(0).GetValue(), 4);
    EXPECT_EQ(players.CollectPlayers()[0].race, 6);
    // Names keep at most 32 characters.
    players.NameEdit(0).UserSetText(std::string(40, 'a'));
    // Forty characters go in and the edit box keeps 32 of them, so the limit acts on entry and not
    // only when the players are collected.
    EXPECT_EQ(players.NameEdit(0).Text().size(), kPlayerNameLimit);
}

TEST_F(ScenarioDialogTest, SettingPlayerThreesPriorityOfPlayerFiveChangesOnlyRowThree) {
    ScenarioDialog& dialog = Open(105);
    // Players 3 and 5 must both be in use, or there would be no row to select and no priority to
    // set.
    SixUsers(*dialog.GetPlayerPage());
    dialog.SelectTab(kAllyPrioritiesTab);
    AllyPriorityPage& page = *dialog.GetAllyPriorityPage();
    // Worked out from the starts, the priorities show greyed until the box is checked.
    ASSERT_EQ(page.PlayerList().Count(), 6);
    page.CustomBox().UserClick();
    std::vector<AllyPriorityPage::Row> before;
    // Copies of the rows, taken after the custom box is checked, so that only the priority change
    // can make the masks differ.
    for (int k = 0; k < kMapPlayerSlots; ++k) before.push_back(page.RowOf(k));
    int row3 = -1;
    for (int r = 0; r < page.PlayerList().Count(); ++r) {
        // A list row is not assumed to be the player number; the page is asked which player each
        // row stands for.
        if (page.PlayerOfListRow(r) == 3) row3 = r;
    }
    ASSERT_GE(row3, 0);
    page.PlayerList().UserSelect(row3);
    // The priority boxes have local ids from 2 upwards, one for each slot, so player 5's box is 7
    // and player 3's is 5.
    tk::WidgetComboBox& priorityOfFive =
        static_cast<tk::WidgetComboBox&>(*dialog.Window().FindControl(page.ToControlId(2 + 5)));
    ASSERT_TRUE(priorityOfFive.IsEnabled());
    // The selected player's own row shows nothing.
    EXPECT_EQ(
        static_cast<tk::WidgetComboBox&>(*dialog.Window().FindControl(page.ToControlId(2 + 3))).GetValue(),
        tk::kNoSelection);
    // Each priority shows its own picture; the selected player's row none.
    const auto iconPixels = [&](const int slot) {
        // Returns a copy of the pixels, so the low picture can still be compared after the icon
        // has changed to the high one.
        const auto image = page.RowOf(slot).icon->Image();
        return image != nullptr ? image->pixels : std::vector<std::uint32_t>();
    };
    // Low comes first only to capture its picture. High is chosen last and is what the mask checks
    // below expect.
    priorityOfFive.UserSelect(kPriorityLow);
    const std::vector<std::uint32_t> low = iconPixels(5);
    priorityOfFive.UserSelect(kPriorityHigh);
    ASSERT_FALSE(low.empty());
    // If every pixel had the colour of the first one, the count would equal the size, so a
    // difference means that something is drawn.
    EXPECT_NE(std::count(low.begin(), low.end(), low.front()), static_cast<std::ptrdiff_t>(low.size()))
        << "a drawn icon, not a plain square";
    EXPECT_FALSE(iconPixels(5).empty());
    EXPECT_NE(iconPixels(5), low);
    EXPECT_FALSE(page.RowOf(3).icon->IsVisible());
    for (int k = 0; k < kMapPlayerSlots; ++k) {
        const AllyPriorityPage::Row& row = page.RowOf(k);
        if (k == 3) {
            EXPECT_NE(row.highMask & (1u << 5), 0u);
            EXPECT_EQ(row.lowMask & (1u << 5), 0u);
            // With bit 5 (value 32) masked out on both sides, the rest of row 3 must be as before:
            // the change may touch no other player's priority.
            EXPECT_EQ(row.highMask & ~(1u << 5), before[3].highMask & ~(1u << 5));
            EXPECT_EQ(row.lowMask & ~(1u << 5), before[3].lowMask & ~(1u << 5));
        } else {
            EXPECT_EQ(row.highMask, before[static_cast<std::size_t>(k)].highMask) << k;
            EXPECT_EQ(row.lowMask, before[static_cast<std::size_t>(k)].lowMask) << k;
        }
    }
    Ok(dialog);
    const auto three = Document().FindPlayer(3);
    ASSERT_TRUE(three.has_value());
    // On OK the page's high mask goes to the player's nearPlayerMask, and the map flag marks the
    // priorities as custom.
    EXPECT_NE(three->nearPlayerMask & (1u << 5), 0u);
    EXPECT_NE(Document().Info().flags & kMapFlagCustomAllyPriorities, 0u);
}

TEST_F(ScenarioDialogTest, APlayerLeavingDropsItsBitsEverywhere) {
    ScenarioDialog& dialog = Open(105);
    SixUsers(*dialog.GetPlayerPage());
    dialog.SelectTab(kAllyPrioritiesTab);
    AllyPriorityPage& page = *dialog.GetAllyPriorityPage();
    EXPECT_TRUE(page.RowOf(4).hasData);
    // Going back to the players page and then to the priorities again lets the page see the new
    // set of players.
    dialog.SelectTab(kPlayersTab);
    dialog.GetPlayerPage()->ControllerList(4).UserSelect(0);
    dialog.SelectTab(kAllyPrioritiesTab);
    EXPECT_FALSE(page.RowOf(4).hasData);
    for (int k = 0; k < kMapPlayerSlots; ++k) {
        // Player 4 is bit 4, value 16. It must be gone from both masks of every slot, including
        // those of players who stay.
        EXPECT_EQ(page.RowOf(k).lowMask & (1u << 4), 0u);
        EXPECT_EQ(page.RowOf(k).highMask & (1u << 4), 0u);
    }
}

TEST_F(ScenarioDialogTest, ForcesStopAtSixAndAForceWithPlayersStays) {
    ScenarioDialog& dialog = Open(106);
    ForcesPage& forces = *dialog.GetForcesPage();
    // Greyed until the map uses custom forces.
    EXPECT_FALSE(forces.Tree().IsEnabled());
    EXPECT_FALSE(forces.NewButton().IsEnabled());
    forces.CustomBox().UserClick();
    EXPECT_TRUE(forces.Tree().IsEnabled());
    // The number of forces the map came with. Those from this index on are the ones added by the
    // button and are checked as new.
    const std::size_t first = forces.Forces().size();
    while (forces.NewButton().IsEnabled()) forces.NewButton().UserClick();
    ASSERT_EQ(forces.Forces().size(), static_cast<std::size_t>(kMaxMapForces));
    // Called directly, because the button is greyed by now and would not reach the limit inside
    // NewForce itself.
    forces.NewForce();
    EXPECT_EQ(forces.Forces().size(), static_cast<std::size_t>(kMaxMapForces));
    // New forces: the first free numbered names, flags 9.
    for (std::size_t f = first; f < forces.Forces().size(); ++f) {
        EXPECT_EQ(forces.Forces()[f].entry.flags, kNewForceFlags);
        // Each new force is compared with all those before it, so both the map's own names and the
        // names just given count as taken.
        for (std::size_t g = 0; g < f; ++g)
            EXPECT_NE(ForceName(forces.Forces()[f].entry), ForceName(forces.Forces()[g].entry));
    }
    // The first force holds players: refused, with the message.
    ASSERT_NE(forces.Forces()[0].entry.playerMask, 0u);
    // The delete button acts on the tree's selection, so the force is selected first.
    forces.Tree().UserSelect(forces.Forces()[0].node);
    forces.DeleteButton().UserClick();
    EXPECT_EQ(forces.Forces().size(), static_cast<std::size_t>(kMaxMapForces));
    ASSERT_FALSE(desktop_.messages.empty());
    // A player dragged onto a force moves there; a force cannot be dragged.
    const tk::TreeNode player = forces.PlayerNode(0);
    ASSERT_NE(player, tk::kNoNode);
    EXPECT_FALSE(forces.Tree().UserBeginDrag(forces.Forces()[0].node));
    ASSERT_TRUE(forces.Tree().UserBeginDrag(player));
    // Nodes are read from Forces() at each use, since a drop rebuilds the tree and gives every
    // force a new node.
    forces.Tree().UserDrop(forces.Forces()[2].node, 0);
    EXPECT_NE(forces.Forces()[2].entry.playerMask & 1u, 0u);
    // Bit 0 must be set in the third force and gone from the first, so the player has moved and is
    // not in two forces.
    EXPECT_EQ(forces.Forces()[0].entry.playerMask & 1u, 0u);
    // The last, empty force goes; the one before it is marked.
    forces.Tree().UserSelect(forces.Forces().back().node);
    forces.DeleteButton().UserClick();
    ASSERT_EQ(forces.Forces().size(), static_cast<std::size_t>(kMaxMapForces - 1));
    // With six forces, the last at index 5 goes and index 4, the new last one, becomes current.
    EXPECT_EQ(forces.CurrentForce(), kMaxMapForces - 2);
    EXPECT_TRUE(forces.NewButton().IsEnabled());
}

TEST_F(ScenarioDialogTest, AColumnWhoseDependencyIsClearedIsClearedAndGreyed) {
    ScenarioDialog& dialog = Open(106);
    ForcesPage& forces = *dialog.GetForcesPage();
    forces.CustomBox().UserClick();
    forces.NewButton().UserClick();
    const int f = static_cast<int>(forces.Forces().size()) - 1;
    // Finds the box by the id the page gives it: five columns a force, so column 1 of force 1 is
    // the first column id plus 6. It is looked up at each call, so no pointer is kept across a
    // change of the page.
    auto box = [&](const int column) -> tk::WidgetCheckBox& {
        return static_cast<tk::WidgetCheckBox&>(
            *dialog.Window().FindControl(forces.ToControlId(ForcesPage::kFirstColumnLocal + 5 * f + column)));
    };
    // A new force has column 0 on and column 1 off, so one click sets column 1 and one click on
    // column 0 then clears it.
    box(1).UserClick();
    ASSERT_NE(forces.Forces()[static_cast<std::size_t>(f)].entry.flags & kForceColumnBits[1], 0u);
    // Column 1 depends on column 0.
    box(0).UserClick();
    // Both bits are tested together, because the page must drop the dependent flag from the data
    // and not merely grey its box.
    EXPECT_EQ(forces.Forces()[static_cast<std::size_t>(f)].entry.flags &
                  (kForceColumnBits[0] | kForceColumnBits[1]),
              0u);
    EXPECT_FALSE(box(1).IsEnabled());
    EXPECT_EQ(box(1).GetValue(), tk::kUnchecked);
}

TEST_F(ScenarioDialogTest, TheAbilityCategoriesSplitHeroesFromUnitsAndLeaveItemAbilitiesOut) {
    ScenarioDialog& dialog = Open(109);
    // The abilities tab is built from the same page class as the units tab, which is what makes
    // this cast valid.
    auto& abilities = *static_cast<UnitAvailabilityPage*>(dialog.Page(kAbilitiesTab));
    const AbilityDataTable& table = *GetAbilityDataTable();
    for (int category = 0; category < 2; ++category) {
        abilities.CategoryList().UserSelect(category);
        ASSERT_FALSE(abilities.Rows().empty()) << category;
        for (const auto& row : abilities.Rows()) {
            char race[64] = {};
            table.GetStringField4(row.code, race, sizeof race);
            EXPECT_STRNE(race, "relics") << "an item's ability in category " << category;
            // The field must be true for every row of category 0 and false for every row of
            // category 1, so no ability can be in both.
            EXPECT_EQ(table.GetBoolField2(row.code), category == 0);
        }
    }
}

TEST_F(ScenarioDialogTest, AvailabilityBoxesShowAStateOnlyWhenThePlayersAgree) {
    ScenarioDialog& dialog = Open(105);
    SixUsers(*dialog.GetPlayerPage());
    dialog.SelectTab(kUnitsTab);
    UnitAvailabilityPage& page = *dialog.GetUnitAvailabilityPage();
    ASSERT_FALSE(page.Rows().empty()) << "the first race lists its units";
    // The rows are listed even before the map uses custom availability; their boxes just cannot be
    // changed.
    EXPECT_FALSE(page.Rows().front().box->IsEnabled());
    page.CustomBox().UserClick();
    const TypeCode code = page.Rows().front().code;
    tk::WidgetCheckBox& box = *page.Rows().front().box;
    EXPECT_EQ(box.GetValue(), tk::kChecked);
    // Disallowed for player 0 alone: one entry with only its bit.
    box.UserClick();
    // Entries hold only what is disallowed. A type that all players may use has none, so the first
    // click creates one.
    ASSERT_EQ(page.Entries().size(), 1u);
    EXPECT_EQ(page.Entries()[0].playerMask, 1u);
    EXPECT_EQ(page.Entries()[0].code, code);
    // Players 0 and 1 disagree: undetermined; a click sets both.
    page.PlayerList().UserToggleRow(1);
    EXPECT_EQ(box.GetValue(), tk::kUndetermined);
    box.UserClick();
    EXPECT_EQ(box.GetValue(), tk::kUnchecked);
    EXPECT_FALSE(page.IsAllowed(0, code));
    EXPECT_FALSE(page.IsAllowed(1, code));
    ASSERT_EQ(page.Entries().size(), 1u);
    // The players share one entry: bit 0 and bit 1 give 1 + 2 = 3, not two entries with the same
    // code.
    EXPECT_EQ(page.Entries()[0].playerMask, 3u);
    box.UserClick();
    // Allowing the type for both clears the last bits, and an entry with no players left is
    // removed.
    EXPECT_TRUE(page.Entries().empty());
    // Select all, then one player: the race follows that player.
    page.PlayerList().UserSelect(0);
    EXPECT_EQ(page.RaceList().GetValue(), RaceEntry(dialog.GetPlayerPage()->CollectPlayers()[0].race));
}

// Looks only at the rows listed now, so the page must already be on the wanted race and category.
bool Lists(const UnitAvailabilityPage& page, const TypeCode code) {
    return std::any_of(page.Rows().begin(), page.Rows().end(),
                       [code](const UnitAvailabilityPage::Row& row) { return row.code == code; });
}

// The units page on a race (its race number) and category.
UnitAvailabilityPage& UnitsPage(ScenarioDialog& dialog, const std::int32_t race, const int category) {
    // The tab comes first, then race and category, as the rows depend on both lists. A race number
    // is not a list index, so RaceEntry converts it.
    dialog.SelectTab(kUnitsTab);
    UnitAvailabilityPage& page = *dialog.GetUnitAvailabilityPage();
    page.RaceList().UserSelect(RaceEntry(race));
    page.CategoryList().UserSelect(category);
    return page;
}

// The units page on the kindred's heroes (a custom hero is a hero as its base is).
UnitAvailabilityPage& HeroesPage(ScenarioDialog& dialog) {
    return UnitsPage(dialog, 1, 1);
}

// A custom hero is offered once some type trains it: the map's Great Hall takes it into its
// Trains field, as a map maker does in the object editor.
void TrainAtTheHall(ObjectModStore& store, const TypeCode hero) {
    const TypeCode hall = CodeFromString("khal");
    char trains[256] = {};
    // The present list is read first because the store sets the field as a whole. Writing the hero
    // alone would take away everything the hall already trains.
    GetUnitDataTable()->GetStringField(hall, object_data_names::UnitSlot("trains"), trains, sizeof trains);
    char code[kTypeCodeTextSize] = {};
    CodeToString(hero, code);
    // The new code goes at the end after a comma, so "a,b" becomes "a,b,hero". Only the map's own
    // changes are written; an open page needs a notice to see them.
    store.SetStringField(hall, CodeFromString("utra"), (std::string(trains) + "," + code).c_str());
}

TEST_F(ScenarioDialogTest, EachCategoryListsWhatItsRacesPlayersCanMake) {
    ScenarioDialog& dialog = Open(108);
    // Category 0 units some type trains or sells, 1 heroes some type trains, 2 buildings some type
    // builds or upgrades into, 3 the special types only; a type no one makes is in none.
    struct Case {
        const char* code;
        std::int32_t race;
        int category;
    };
    const Case cases[] = {
        {"kwkr", 1, 0},   // the hall trains the laborer
        {"ksws", 1, 0},   // the hiring post sells the sellsword
        {"Kpal", 1, 1},   // the hall trains the warden
        {"khal", 1, 2},   // the laborer builds a second hall
        {"kkep", 1, 2},   // the hall upgrades into the keep
        {"fwks", 2, 2},   // the tinker builds the workshop
        {"uske", 4, -1},  // summoned, trained by no one
        {"nwlf", 6, -1},  // a neutral beast placed on maps
    };
    for (const Case& c : cases) {
        const TypeCode code = CodeFromString(c.code);
        for (int category = 0; category < 4; ++category) {
            // Every category is tried for each type, so a type must be in its own one and absent
            // from the other three. With -1 no category matches, and all four must leave it out.
            EXPECT_EQ(Lists(UnitsPage(dialog, c.race, category), code), category == c.category)
                << c.code << " in category " << category;
        }
    }
}

TEST_F(ScenarioDialogTest, TheUnitsPageFollowsTheMapsCustomTypesAsTheyComeAndGo) {
    // The dialog stays open throughout, so each later check shows what a notice does to rows
    // already on screen.
    UnitAvailabilityPage& page = HeroesPage(Open(105));
    ASSERT_FALSE(page.Rows().empty());
    ObjectModStore& store = Document().ObjectChanges().Store();
    const TypeCode custom = store.AddCustom(page.Rows().front().code);
    ASSERT_NE(custom, 0u);
    store.SetStringField(custom, CodeFromString("unam"), "Iron Guard");
    // The first list of the notice names added or changed types and the second removed ones. The
    // new hero is announced here, but nothing trains it so far.
    main_->NotifyObjectDataChanged(ObjectChangeList{{custom}, {}});
    EXPECT_FALSE(Lists(page, custom)) << "no type trains it yet";
    TrainAtTheHall(store, custom);
    EXPECT_FALSE(Lists(page, custom)) << "not before the notice";
    // The notice names only the hall, yet the hero must appear: a change to the trainer alters
    // what can be made.
    main_->NotifyObjectDataChanged(ObjectChangeList{{CodeFromString("khal")}, {}});
    EXPECT_TRUE(Lists(page, custom));
    store.RemoveCustom(custom);
    // The type leaves the store first and is then announced as removed, so the page rebuilds from
    // data that no longer has it.
    main_->NotifyObjectDataChanged(ObjectChangeList{{}, {custom}});
    EXPECT_FALSE(Lists(page, custom));
}

TEST_F(ScenarioDialogTest, AMapsCustomTypesAreListedFromItsOpening) {
    const UnitAvailabilityPage& first = HeroesPage(Open(105));
    ASSERT_FALSE(first.Rows().empty());
    // Copied out before the dialog closes, since the page and its rows go with it.
    const TypeCode base = first.Rows().front().code;
    main_->EndModelessDialog();
    const TypeCode custom = Document().ObjectChanges().Store().AddCustom(base);
    TrainAtTheHall(Document().ObjectChanges().Store(), custom);
    // The edits are committed before the map is saved, so that the file carries the custom hero
    // and the hall's changed list.
    ASSERT_TRUE(Document().ObjectChanges().Commit());
    // Lives to the end of the test, so the saved map is still there when it is opened again.
    const platform::support::TestTempDir folder;
    const std::string map = folder / "custom.tmap";
    ASSERT_TRUE(main_->GetCurrentWorkspace()->SaveMapAs(map.c_str()));
    main_->CloseCurrentWorkspace();
    // Shows that closing took the type out of the shared table. Finding it after the reopening
    // then proves that it came from the file.
    EXPECT_FALSE(GetUnitDataTable()->HasType(custom, true)) << "no map, no custom types";
    // Opened again, without the object editor: every list knows the map's own types at once.
    ASSERT_TRUE(main_->OpenMapFile(map.c_str()));
    EXPECT_TRUE(GetUnitDataTable()->HasType(custom, true));
    EXPECT_TRUE(Lists(HeroesPage(Open(105)), custom));
}

TEST_F(ScenarioDialogTest, EachAvailabilityPageKeepsTheOthersEntries) {
    const TypeCode unit = CodeFromString("kfot");
    const TypeCode ability = CodeFromString("AHbz");
    ScenarioSettings settings = before_;
    // One list serves all the availability pages. Mask 1 bars player 0 from the ability, and mask
    // 2 bars player 1 from the unit.
    settings.techs = {{1u, ability}, {2u, unit}};
    // Written to the map before the dialog opens, because the pages take their entries from the
    // settings at that point.
    WriteScenarioSettings(Document(), settings);
    ScenarioDialog& dialog = Open(108);
    UnitAvailabilityPage& units = *dialog.GetUnitAvailabilityPage();
    ASSERT_EQ(units.Entries().size(), 1u);
    EXPECT_EQ(units.Entries()[0].code, unit);
    // Player 1 was the only one in the unit's entry, so allowing it again removes the entry from
    // this page.
    units.SetAllowed(1, unit, true);
    Ok(dialog);
    const std::vector<MapCodeEntryB> techs = Document().Info().codeListB;
    // The ability's entry belongs to another page and was never shown. It must come through OK
    // unchanged while the unit's is gone.
    ASSERT_EQ(techs.size(), 1u);
    EXPECT_EQ(techs[0].code, ability);
    EXPECT_EQ(techs[0].playerMask, 1u);
}

TEST_F(ScenarioDialogTest, UpgradeLevelsStayInOrder) {
    const TypeCode upgrade = CodeFromString("Rkrg");
    // The cases below set exactly three levels, numbered 0 to 2, so another level count would make
    // them meaningless.
    ASSERT_EQ(UpgradeAvailabilityPage::LevelCount(upgrade), 3);
    ScenarioDialog& dialog = Open(110);
    UpgradeAvailabilityPage& page = *dialog.GetUpgradePage();
    struct Case {
        const char* what;
        std::vector<std::int32_t> start;
        int level;
        std::int32_t state;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"the top level researched researches those below", {1, 1, 1}, 2, kUpgradeResearched, {2, 2, 2}},
        {"the first level unavailable takes those above", {1, 1, 1}, 0, kUpgradeUnavailable, {0, 0, 0}},
        {"the middle level available frees below and unresearches above",
         {0, 0, 2},
         1,
         kUpgradeAvailable,
         {1, 1, 1}},
        {"the middle level researched keeps the top", {1, 1, 0}, 1, kUpgradeResearched, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that each one starts from its own three states.
        page.RestoreDefaults();
        for (int j = 0; j < 3; ++j) page.SetState(0, upgrade, j, c.start[static_cast<std::size_t>(j)]);
        page.SetState(0, upgrade, c.level, c.state);
        // SetState changes one level only. FixLevels then holds that level and adjusts the others:
        // from 0, 0, 2 with level 1 made available, level 0 rises to 1 and level 2 falls to 1.
        page.FixLevels(0, upgrade, c.level);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(page.GetState(0, upgrade, j), c.expected[static_cast<std::size_t>(j)])
                << c.what << " level " << j;
        for (const MapCodeEntryA& entry : page.Entries()) {
            // Available is the default and needs no entry, so only unavailable and researched
            // levels are stored, and each entry must name at least one player.
            EXPECT_NE(entry.levelKind, kUpgradeAvailable) << c.what;
            EXPECT_NE(entry.playerMask, 0u) << c.what;
        }
    }
}

TEST_F(ScenarioDialogTest, TwoPlayersDifferingOnALevelShowNoState) {
    ScenarioDialog& dialog = Open(105);
    SixUsers(*dialog.GetPlayerPage());
    dialog.SelectTab(kUpgradesTab);
    UpgradeAvailabilityPage& page = *dialog.GetUpgradePage();
    page.CustomBox().UserClick();
    ASSERT_FALSE(page.Rows().empty());
    // A copy of the row with its control pointers, so the same controls can be watched through the
    // changes below.
    const UpgradeAvailabilityPage::Row row = page.Rows().front();
    // Set for player 0 alone, so that adding player 1 to the selection brings in a different
    // state.
    page.SetState(0, row.code, row.level, kUpgradeUnavailable);
    page.PlayerList().UserToggleRow(1);
    EXPECT_EQ(row.state->GetValue(), tk::kNoSelection);
    EXPECT_TRUE(row.name->IsEnabled());
    EXPECT_EQ(row.name->TextColor(), 0u);
    // Choosing a state applies it to every selected player, which ends the disagreement.
    row.state->UserSelect(kUpgradeResearched);
    EXPECT_EQ(page.GetState(0, row.code, row.level), kUpgradeResearched);
    EXPECT_EQ(page.GetState(1, row.code, row.level), kUpgradeResearched);
    EXPECT_EQ(row.name->TextColor(), kResearchedUpgradeColor);
    row.state->UserSelect(kUpgradeUnavailable);
    EXPECT_FALSE(row.name->IsEnabled());
    EXPECT_EQ(row.name->TextColor(), 0u);
}

TEST_F(ScenarioDialogTest, ThePreferencesOfCommand31TakeEffectOnOk) {
    ASSERT_TRUE(main_->Dispatcher().SendCommand(kCommandPreferencesId));
    auto* const dialog = dynamic_cast<PreferencesDialog*>(main_->ModelessDialog());
    ASSERT_NE(dialog, nullptr);
    // The first page is the options page, which holds the undo limit. The control takes a float,
    // while the preference is read back as an integer.
    static_cast<OptionsPage&>(*dialog->Page(0)).UndoLevels().SetValue(7.0f);
    dialog->OkButton()->UserClick();
    EXPECT_EQ(main_->ModelessDialog(), nullptr);
    EXPECT_EQ(GetEditorPrefInt(0, false), 7);
    // The main window took the new limit at once.
    EXPECT_EQ(Undo().Limit(), 7);
    // Preferences outlast the dialog, so both are deleted to keep the limit of 7 and the
    // remembered tab from reaching other tests.
    DeleteEditorPref(0);
    DeleteEditorPref(kEditorPrefPreferencesTab);
}

}  // namespace
}  // namespace tessera
