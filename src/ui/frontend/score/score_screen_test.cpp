/*
 * Drives the score screen the way the end of a game does: the fixture hands a ScoreSnapshot to
 * ReturnToFrontEndAfterGame, and the tests read the resulting frames by name or through the
 * screen's accessors. Most definitions are built as text from the name arrays of score_names, so a
 * test can leave out one child by its name. A return row has to be set before each showing,
 * because without one no score appears and leaving the screen spends it. Presses are played by
 * calling OnEvent with a handler number.
 */
#include "ui/frontend/score/score_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/player.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/score/score_names.h"
#include "ui/frontend/score/score_snapshot.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

namespace names = score_names;
using frontend::ScorePlayer;

// Decides by name alone: the rfind calls match only at the start, while Button may stand anywhere.
// ScoreTab2 becomes a Button, ScoreHeader4 a CheckBox, and a name that fits no rule, such as
// ScoreRowCell4, a TextFrame. A new child of another kind needs its own rule here.
std::string KindOf(const std::string& child) {
    if (child.rfind("ScoreTab", 0) == 0 || child.find("Button") != std::string::npos) return "Button";
    if (child.rfind("ScoreHeader", 0) == 0 || child == "ScoreTeamOrder") return "CheckBox";
    if (child == "ScoreRowArea") return "Frame";
    if (child == "ScoreRowColour") return "Backdrop";
    return "TextFrame";
}

// The screen's and the row's definitions with a child of its kind for each name, less the one left out.
template <std::size_t N>
std::string Definition(const char* const name, const char* const (&children)[N], const std::string& without) {
    std::string text = std::string("Define \"Frame\" \"") + name + "\" { Width 0.7, Height 0.03,\n";
    for (const char* const child : children) {
        // The text stays well formed without the child, so a load can fail only over the missing
        // frame and not over the syntax.
        if (without == child) continue;
        text += "Define \"" + KindOf(child) + "\" \"" + child + "\" { Width 0.1, Height 0.03, }\n";
    }
    return text + "}\n";
}

// The name to leave out goes to both definitions, so one argument can thin either the screen or
// the player row.
std::string Screens(const std::string& without) {
    return "Strings { ScoreTimeFormat \"%d:%02d:%02d\", ScoreVictory \"Victory\", ScoreDefeat \"Defeat\", "
           "ScoreTwoNumberFormat \"%d of %d\", ScorePage1Column2 \"Third\", "
           "ScoreWon \"won\", ScoreLost \"lost\", }\n"
           "Define \"Frame\" \"AnyKeyScreen\" { }\n" +
           Definition(names::kScreenDefinition, names::kScreenChildren, without) +
           Definition(names::kRowDefinition, names::kRowChildren, without);
}

// The total lands where three pages read it: column 3 of page 0, column 2 of page 1 and, through
// group4[5], column 2 of page 3, whose second number is the fixed 4. It is not summed from the
// other cells, so a test picks its sort key freely.
ScorePlayer Player(const char* const name, const std::uint32_t total, const std::int32_t team, const bool won) {
    ScorePlayer player;
    player.name = name;
    player.team = team;
    player.won = won;
    player.group1 = {1, 0, 0, total};
    player.group2 = {0, 0, total, 0, 0};
    player.group4 = {0, 0, 4, 0, 0, total};
    return player;
}

// A test calls Load before ShowScore or ShowSnapshot, since the screen is built from the
// definitions present at that moment.
class ScoreScreenTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        RegisterScreenCreators();
    }
    // The screen after a game of the players, shown as the game's end shows it.
    ScoreScreen* ShowScore(std::vector<ScorePlayer> players, const int local, const std::uint32_t timeMs) {
        auto score = std::make_unique<frontend::ScoreSnapshot>();
        score->players = std::move(players);
        score->localPlayer = local;
        score->gameTimeMs = timeMs;
        return ShowSnapshot(std::move(score));
    }
    // The cast yields null when the current screen is another one or none, which is how a failed
    // load reaches the tests.
    ScoreScreen* ShowSnapshot(std::unique_ptr<frontend::ScoreSnapshot> score) {
        // Has to come before the call below, which drops the score and restores the front end when
        // no return row is set.
        SetReturnScreenRow(kAnyKeyRow);
        frontend::ReturnToFrontEndAfterGame(*GetScreenManager(), std::move(score));
        return dynamic_cast<ScoreScreen*>(GetScreenManager()->currentScreen());
    }
    // A missing cell reads as (none), distinct from a cell with empty text, so the comparison
    // fails instead of dereferencing null.
    static std::string CellText(const ScoreScreen& screen, const int player, const int column) {
        const TextFrame* const cell = screen.Cell(player, column);
        return cell != nullptr ? cell->GetText(false) : "(none)";
    }
    static std::string Text(const char* const name) {
        auto* const text = dynamic_cast<TextFrame*>(GetFrameByName(name, 0));
        return text != nullptr ? text->GetText(false) : "(none)";
    }
};

TEST_F(ScoreScreenTest, AScreenOrRowWithoutOneOfItsChildrenIsNotMade) {
    // The names cover both definitions: three children of the screen and two of the player row.
    // The snapshot below lists a player so that a row has to be built at all.
    for (const char* const without : {"ScoreRowArea", "ScoreHeader4", "ScoreContinueButton", "ScoreRowCell4",
                                      "ScoreRowTeam"}) {
        // Drops the previous round's definitions, which could otherwise still supply the child
        // left out in this one.
        ClearDefinitionRegistry();
        RegisterScreenCreators();
        Load(Screens(without).c_str());
        EXPECT_EQ(ShowScore({Player("a", 1, 0, true)}, 0, 0), nullptr) << "without " << without;
        EXPECT_NE(GetScreenManager()->currentRow(), kPostGameRow);
    }
}

TEST_F(ScoreScreenTest, TheRowsStandByTheColumnWithTiesInSlotOrderAndByTeamOnTheBox) {
    Load(Screens("").c_str());
    // Totals 5, 9, 5 and teams 1, none, 0 give different orders by column and by team, so a press
    // without effect would show. The time of 3,725,000 ms is 3725 s, or 1 hour, 2 minutes and 5
    // seconds.
    ScoreScreen* const screen =
        ShowScore({Player("first", 5, 1, false), Player("second", 9, frontend::kScoreNoTeam, true), Player("third", 5, 0, false)},
                  1, 3'725'000);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetScreenManager()->currentRow(), kPostGameRow);
    EXPECT_EQ(Text("ScoreGameTime"), "1:02:05");
    EXPECT_EQ(Text("ScoreBanner"), "Victory") << "the local player won";
    // Page 0 opens ordered by its total: 9 first, the two 5s in slot order.
    EXPECT_EQ(screen->positions(), (std::vector<int>{1, 0, 2}));
    // The total column highlights its largest value only; the first column's equal 1s all light.
    EXPECT_EQ(screen->Cell(1, 3)->GetColor(), 0xFFFFDB47u);
    EXPECT_EQ(screen->Cell(0, 3)->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(screen->Cell(2, 0)->GetColor(), 0xFFFFDB47u);
    EXPECT_FALSE(screen->Cell(0, 4)->IsVisible()) << "page 0 has four columns";
    EXPECT_FALSE(screen->TeamText(1)->IsVisible()) << "no team, no team text";
    // Teams are shown counting from one, so team 1 reads 2.
    EXPECT_EQ(screen->TeamText(0)->GetText(false), std::string("2"));

    screen->OnEvent(ScoreScreen::kTeamOrderHandler, nullptr);
    EXPECT_EQ(screen->positions(), (std::vector<int>{1, 2, 0})) << "team 0, team 1, then no team";
    EXPECT_TRUE(dynamic_cast<CheckBoxFrame*>(GetFrameByName("ScoreTeamOrder", 0))->IsChecked());

    // A header orders by its column of the current page; page 3's third cell shows two numbers.
    screen->OnEvent(ScoreScreen::kFirstTabHandler + 3, nullptr);
    EXPECT_EQ(screen->page(), 3);
    screen->OnEvent(ScoreScreen::kFirstHeaderHandler + 2, nullptr);
    // Column 2 of page 3 sorts by group4[5], again 5, 9 and 5, which replaces the team order {1,
    // 2, 0}.
    EXPECT_EQ(screen->positions(), (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(dynamic_cast<CheckBoxFrame*>(GetFrameByName("ScoreHeader2", 0))->IsChecked());
    EXPECT_FALSE(dynamic_cast<CheckBoxFrame*>(GetFrameByName("ScoreTeamOrder", 0))->IsChecked());
    EXPECT_EQ(screen->Cell(1, 2)->GetText(false), std::string("9 of 4"));
    screen->OnEvent(ScoreScreen::kFirstTabHandler + 1, nullptr);
    EXPECT_EQ(Text("ScoreColumnTitle2"), "Third");
    // Page 1 has five columns, so the cell that page 0 hides has to come back.
    EXPECT_TRUE(screen->Cell(0, 4)->IsVisible());
}

// The demo data names every column of every page: no placeholder and no missing text.
TEST_F(ScoreScreenTest, EveryColumnOfTheDemoScreenHasARealTitle) {
    // The demo's own frames are loaded here in place of the built text; only the screen to return
    // to is added.
    Load((testing::DemoFrames("score_screen.frames") + "Define \"Frame\" \"AnyKeyScreen\" { }\n").c_str());
    ScoreScreen* const screen = ShowScore({Player("a", 1, 0, true)}, 0, 0);
    ASSERT_NE(screen, nullptr) << sink.All();
    for (int page = 0; page < 4; ++page) {
        screen->OnEvent(ScoreScreen::kFirstTabHandler + page, nullptr);
        // Bounded by the page's own column count, so page 0 is not asked for a fifth title.
        for (int column = 0; column < frontend::ScorePageColumns(page); ++column) {
            const std::string name = "ScoreColumnTitle" + std::to_string(column);
            const std::string title = Text(name.c_str());
            SCOPED_TRACE(::testing::Message() << "page " << page << ", column " << column);
            EXPECT_FALSE(title.empty());
            EXPECT_EQ(title.find("Statistic"), std::string::npos) << title;
            EXPECT_EQ(title.find("ScorePage"), std::string::npos) << title;
        }
    }
}

TEST_F(ScoreScreenTest, EscapeOrContinueReturnsToTheReturnRowOnce) {
    Load(Screens("").c_str());
    for (const bool byKey : {true, false}) {
        // Showing the score sets the return row again, which the round before has spent.
        ScoreScreen* const screen = ShowScore({Player("a", 1, 0, false)}, 0, 0);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Text("ScoreBanner"), "Defeat");
        if (byKey) {
            // Finding the frame through the registry tests that Escape is bound to the screen,
            // which a direct call to OnKeyDown would not.
            Frame* const bound = FrameRegistry::Find(kKeyEscape);
            ASSERT_EQ(bound, screen);
            FrameKeyEvent escape(kKeyDownEvent, kKeyEscape);
            bound->OnKeyDown(escape);
        } else {
            screen->OnEvent(ScoreScreen::kContinueHandler, nullptr);
        }
        EXPECT_EQ(GetScreenManager()->currentRow(), kAnyKeyRow);
        EXPECT_EQ(GetReturnScreenRow(), kNoScreenRow) << "the return row is spent";
    }
}

// A game's own players, taken as the game's end takes them: the gold and lumber they hold (kept
// in tenths) show whole, and each row shows the player's result, none for a player whose game
// ended undecided.
TEST_F(ScoreScreenTest, TheGamesPlayersShowWholeGoldAndLumberAndTheResultTheyHave) {
    Load(Screens("").c_str());
    struct Seat {
        const char* name;
        std::int32_t gold;
        std::int32_t lumber;
        GameOutcome result;
        const char* word;
        const char* banner;
    };
    // A null word means that the row's result text must be hidden and empty; the banner is what
    // the same player sees as the local one.
    const Seat seats[] = {{"winner", 250, 75, GameOutcome::kWon, "won", "Victory"},
                          {"loser", 9, 0, GameOutcome::kLost, "lost", "Defeat"},
                          {"stayed", 0, 31, GameOutcome::kUndecided, nullptr, ""}};
    Game game;
    for (int p = 0; p < 3; ++p) {
        const Seat& seat = seats[p];
        auto& player = *game.GetPlayer(p);
        player.SetPlayingState(PlayingState::kPlaying);
        // A user and a computer both count as having taken part, so all three seats are listed and
        // list index equals slot.
        player.SetController(p == 0 ? Controller::kUser : Controller::kComputer);
        player.SetName(seat.name);
        // For the cell to read 250, the result record has to hold 2500 tenths, which
        // ScorePlayerFromResult divides by ten.
        player.AddResource(kStatGold, seat.gold);
        player.AddResource(kStatLumber, seat.lumber);
        player.DecideResult(seat.result);
    }
    game.GetPlayer(0)->SetStat(0, 4);
    // Each seat is the local player once, so the banner runs through all three results while the
    // rows stay the same.
    for (int local = 0; local < 3; ++local) {
        SCOPED_TRACE(seats[local].name);
        game.SetLocalPlayerIndex(static_cast<std::uint16_t>(local));
        ScoreScreen* const screen = ShowSnapshot(frontend::CaptureScoreSnapshot(game, 0, 0));
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->players().size(), 3u);
        EXPECT_EQ(Text("ScoreBanner"), seats[local].banner) << "the local player's result";
        for (int p = 0; p < 3; ++p) {
            const Seat& seat = seats[p];
            SCOPED_TRACE(seat.name);
            EXPECT_EQ(CellText(*screen, p, 1), std::to_string(seat.gold));
            EXPECT_EQ(CellText(*screen, p, 2), std::to_string(seat.lumber));
            TextFrame* const result = screen->ResultText(p);
            EXPECT_EQ(result->IsVisible(), seat.word != nullptr);
            EXPECT_EQ(result->GetText(false), seat.word != nullptr ? seat.word : "");
        }
        // The 4 set as stat 0, plus 250 gold and 75 lumber.
        EXPECT_EQ(CellText(*screen, 0, 3), "329") << "the total adds what shows";
        screen->SelectPage(2);
        EXPECT_EQ(CellText(*screen, 0, 4), "250") << "page 2's whole gold";
        screen->Leave();
    }
}

// Without a front end to return to, the game's end shows no score and leaves the rows alone.
TEST_F(ScoreScreenTest, WithoutAReturnRowTheGamesEndShowsNothing) {
    // With the definitions loaded, a missing screen cannot be the reason that nothing shows.
    Load(Screens("").c_str());
    auto score = std::make_unique<frontend::ScoreSnapshot>();
    score->players.push_back(Player("a", 1, 0, true));
    // Called directly, because ShowScore would set a return row first.
    frontend::ReturnToFrontEndAfterGame(*GetScreenManager(), std::move(score));
    EXPECT_EQ(GetScreenManager()->currentRow(), kNoScreenRow);
}

}  // namespace
}  // namespace tessera
