// The console of a game on the demo map, built from the demo's in-game definitions: its frames
// and the minimap are drawn (golden image), the resource bar shows the local player's values, the menu bar's
// buttons reach the root, the screen's edges scroll the camera, and every name the code binds
// resolves in the demo data.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "offscreen_gl_fixture.h"
#include "single_player_game_fixture.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "base/game_constants.h"
#include "game/game.h"
#include "game/player.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/graphics_services.h"
#include "gfx/text/text_engine.h"
#include "gfx/textures.h"
#include "model/model_resources.h"
#include "object/classes/visible_model.h"
#include "object/type_registry.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_notices.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/widget.h"
#include "sound/sound_manager.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_base.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/layered_object.h"
#include "ui/frames/message_frame.h"
#include "ui/frames/text_area_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/command/tooltip_frame.h"
#include "ui/game/dialogs/waiting_players_dialog.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/menu/log_dialog_mode.h"
#include "ui/game/panels/edge_scroll_frame.h"
#include "ui/game/panels/menu_button_bar.h"
#include "ui/game/panels/message_log_panel.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/panels/unit_list_panel.h"
#include "ui/game/player_colours.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/unit_info_card.h"
#include "ui/game/world/hover_bars.h"
#include "ui/game/world/world_events.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;

// A game on the demo map whose interface is built from the demo's definition files.
class GameConsoleTest : public testing::SinglePlayerGameTest {
  protected:
    // The order matters: the definition files are read last, once the frame tree runs. A failed
    // read is a fatal failure here, so gtest skips the test's body but still calls TearDown. No
    // game is started yet, which lets a test look at the bare definitions or set global state
    // first and call StartGame itself.
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        StartModelResources();
        StartFrameTree();
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    }
    void StartGame() {
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
        // The interface belongs to the running game and is just borrowed here. Once
        // EndSinglePlayerGame has run, root_ is not reset and must not be used again.
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override {
        // The game goes first, because its interface still uses the definitions and the frame tree
        // released below. This call also comes when no game is running: the listener test has
        // already ended its own. The model resources stop after the base fixture's teardown, so
        // they outlive whatever that teardown lets go.
        EndSinglePlayerGame();
        ReleaseUIDefinitions();
        StopFrameTree();
        SinglePlayerGameTest::TearDown();
        StopModelResources();
    }
    // One pass gives the interface 0.02 seconds and then runs one frame of the program, so 50
    // passes make one second of interface time: Run(100) lasts two seconds and Run(600) twelve.
    // Tests that set player values by hand call UpdateFrames alone, because a game step could
    // overwrite what they set.
    void Run(const int frames) {
        for (int i = 0; i < frames; ++i) {
            UpdateFrames(0.02f);
            Frames(1);
        }
    }
    static std::string Text(const char* const name) {
        // A frame that does not exist and one that is no text frame both give the marker text, so
        // a comparison fails with the frame's name in its message instead of following a null
        // pointer.
        auto* const text = dynamic_cast<TextFrame*>(GetFrameByName(name, 0));
        return text != nullptr ? text->GetText(false) : "<missing " + std::string(name) + ">";
    }
    // A definition of that name, nested at any depth.
    static const DefinitionBase* FindNested(const char* const name) {
        if (const DefinitionBase* const top = FindDefinition(name)) return top;
        // A lambda cannot name itself, so it receives itself as the first argument. The search
        // goes depth first and tests a child before that child's own children; the first match
        // wins. The written return type lets the pointer returns and the nullptr at the end agree.
        const auto search = [name](const auto& self,
                                   const DefinitionBase& definition) -> const DefinitionBase* {
            for (const auto& child : definition.Children()) {
                if (child->Name() == name) return child.get();
                if (const DefinitionBase* const found = self(self, *child)) return found;
            }
            return nullptr;
        };
        // Nested names are looked for below these five definitions and nowhere else. A name that
        // sits under another top definition comes back as null until its parent is added to this
        // list; a listed parent that is not loaded is skipped.
        for (const char* const top :
             {game_ui_names::kConsoleLayersDefinition, game_ui_names::kScreenLayersDefinition,
              message_log_names::kDefinition, waiting_dialog_names::kDefinition,
              waiting_dialog_names::kRowDefinition}) {
            if (const DefinitionBase* const definition = FindDefinition(top)) {
                if (const DefinitionBase* const found = search(search, *definition)) return found;
            }
        }
        return nullptr;
    }
    // A unit of the player's at the middle of the map's camera bounds, shifted by dx.
    static Unit* MakeUnitAtMiddle(const int player, const char* const code, const float dx = 0.0f) {
        // The shift applies to x alone. With bounds from -1000 to 3000 the middle is 1000, so a dx
        // of 300 puts the unit at 1300, at the same y as one made without a shift.
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        Real x = 0.5f * (box.minX + box.maxX) + dx;
        Real y = 0.5f * (box.minY + box.maxY);
        Real facing = 0;
        return CreateUnit(player, CodeFromString(code), x, y, facing, 0, 0, 0);
    }
    Player& LocalPlayer() { return *GetGame()->GetPlayer(GetGame()->LocalPlayerIndex()); }
    // The first live destructable of the map that shows a model.
    static Destructable* FirstShownDestructable() {
        // The callback captures nothing and reaches this variable through the context pointer. It
        // returns 1 after a match as well, so the test for null is what keeps the first
        // destructable and lets later ones pass. The result stays null when nothing on the map
        // qualifies, which callers assert on.
        Destructable* found = nullptr;
        ForEachAgentOfType(
            kDestructableCode,
            [](Agent* agent, void* context) -> int {
                auto*& first = *static_cast<Destructable**>(context);
                auto* const d = dynamic_cast<Destructable*>(agent);
                if (first == nullptr && d != nullptr && !d->IsDead() && d->GetShownModel() != nullptr)
                    first = d;
                return 1;
            },
            &found, true);
        return found;
    }

    GameUI* root_ = nullptr;
};

TEST_F(GameConsoleTest, EveryNameTheConsoleBindsResolvesInTheDemoData) {
    const char* const definitions[] = {
        game_ui_names::kConsoleDefinition,     game_ui_names::kCinematicDefinition,
        game_ui_names::kResourceBarDefinition, game_ui_names::kMenuBarDefinition,
        resource_bar_names::kGoldText,         resource_bar_names::kLumberText,
        resource_bar_names::kFoodText,         resource_bar_names::kUpkeepText,
        message_log_names::kDefinition,        message_log_names::kTextArea,
        message_log_names::kCloseButton,       waiting_dialog_names::kDefinition,
        waiting_dialog_names::kRowDefinition,  waiting_dialog_names::kTitleText,
        waiting_dialog_names::kCountdownText,  waiting_dialog_names::kDropButton,
        waiting_dialog_names::kRowSwatch,      waiting_dialog_names::kRowName,
    };
    // EXPECT rather than ASSERT, with the name streamed in, so one run reports each name that
    // fails to resolve.
    for (const char* const name : definitions) EXPECT_NE(FindNested(name), nullptr) << name;
    for (const char* const name :
         {game_ui_names::kConsoleLayersDefinition, game_ui_names::kScreenLayersDefinition,
          game_ui_names::kUnitListDefinition, game_ui_names::kEdgeScrollDefinition}) {
        EXPECT_NE(FindNested(name), nullptr) << name;
    }
    for (const char* const name : menu_bar_names::kButtons) EXPECT_NE(FindNested(name), nullptr) << name;
    char text[512];
    for (const char* const name :
         {resource_bar_names::kUpkeepLow, resource_bar_names::kUpkeepHigh, resource_bar_names::kUpkeepNone,
          resource_bar_names::kGoldLabel, resource_bar_names::kLumberLabel, resource_bar_names::kFoodLabel,
          resource_bar_names::kGoldDescription, resource_bar_names::kLumberDescription,
          resource_bar_names::kFoodDescription, resource_bar_names::kUpkeepDescription,
          resource_bar_names::kUpkeepIncomeLabel, waiting_dialog_names::kDefaultNameFormat}) {
        EXPECT_EQ(GetDefinitionString(name, text, sizeof text), 1) << name;
    }
    // The two thresholds part the used food into three upkeep levels. Other tests count on the
    // demo's values: 50 and 60 food must fall on level 2, and 80 on level 3.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(
            GetGameConstInt(resource_bar_names::kUpkeepSection, resource_bar_names::kUpkeepThresholdsKey, i),
            0);
    }
    for (const char* const key : {resource_bar_names::kHoverWidthKey, resource_bar_names::kHoverHeightKey}) {
        EXPECT_GT(GetGameConstFloat(resource_bar_names::kUpkeepSection, key), 0.0f) << key;
    }
    for (const char* const key :
         {waiting_dialog_names::kRowSpacingKey, waiting_dialog_names::kRowTopMarginKey}) {
        EXPECT_GT(GetGameConstFloat(waiting_dialog_names::kSection, key), 0.0f) << key;
    }
    // The game starts after the name checks, so a missing definition is reported by its name
    // before an interface is built from it.
    StartGame();
    EXPECT_NE(root_->panels().resourceBar(), nullptr);
    EXPECT_NE(root_->panels().menuBar(), nullptr);
}

TEST_F(GameConsoleTest, TheBarsTheIdleButtonAndTheEdgeScrollingAreLayeredObjectsOfTheDemosHosts) {
    StartGame();
    Run(2);
    struct Case {
        LayeredObject* object;
        LayoutFrame* host;
        const char* hostName;
        const char* name;
    };
    const Case cases[] = {
        {root_->panels().resourceBar(), root_->panels().consoleLayers(),
         game_ui_names::kConsoleLayersDefinition, game_ui_names::kResourceBarDefinition},
        {root_->panels().menuBar(), root_->panels().consoleLayers(), game_ui_names::kConsoleLayersDefinition,
         game_ui_names::kMenuBarDefinition},
        {root_->panels().unitList(), root_->panels().consoleLayers(), game_ui_names::kConsoleLayersDefinition,
         game_ui_names::kUnitListDefinition},
        {root_->edgeScroll(), root_->screenLayers(), game_ui_names::kScreenLayersDefinition,
         game_ui_names::kEdgeScrollDefinition},
    };
    constexpr int kLayeredHostType = 26;
    constexpr int kLayeredType = 27;
    for (const Case& c : cases) {
        // The assertions in this loop are fatal and end the test at the first bad case, so the
        // trace is what tells which of the four objects it was.
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.object, nullptr);
        ASSERT_NE(c.host, nullptr);
        EXPECT_EQ(c.object->parent(), c.host) << "made by its host, not in place of one";
        const DefinitionBase* const host = FindDefinition(c.hostName);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->TypeIndex(), kLayeredHostType);
        const DefinitionBase* own = nullptr;
        // The host's direct children alone are searched here, unlike in FindNested: a definition
        // nested deeper would leave own null and fail, since the object has to be made by this
        // very host.
        for (const auto& child : host->Children()) {
            if (child->Name() == c.name) own = child.get();
        }
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->IsObject());
        EXPECT_EQ(own->TypeIndex(), kLayeredType);
    }
    // An object's frame children join its host, and still answer to the object.
    Frame* const gold = GetFrameByName(resource_bar_names::kGoldText, 0);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->parent(), root_->panels().consoleLayers());

    // The hosts let the mouse through to the world; the bar takes it over its own area, also
    // where no text of it lies (its right end), and the edge scrolling never does.
    UIRect rect;
    ASSERT_TRUE(root_->panels().resourceBar()->GetRect(rect));
    // The event is handed straight to the hit test and is never sent, so these checks move no
    // hover and press nothing. The first point lies 0.01 inside the bar's right edge, at half its
    // height.
    FrameMouseEvent at(kMouseMoveEvent);
    at.x = rect.right - 0.01f;
    at.y = 0.5f * (rect.bottom + rect.top);
    EXPECT_EQ(FindFrameAt(*root_, at), root_->panels().resourceBar());
    ASSERT_TRUE(root_->view().worldView()->GetRect(rect));
    // The same event is used again at the middle of the world view. Getting the world view back
    // shows that neither the layers nor the edge scrolling above it claimed the point.
    at.x = 0.5f * (rect.left + rect.right);
    at.y = 0.5f * (rect.bottom + rect.top);
    EXPECT_EQ(FindFrameAt(*root_, at), root_->view().worldView());
}

TEST_F(GameConsoleTest, TheCommandCardsTwelveButtonsLieInsideTheConsoleBandAndItsBorder) {
    StartGame();
    Run(2);
    ASSERT_NE(root_->consoleFrame(), nullptr);
    auto* const band = FindPart<BackdropFrame>(*root_->consoleFrame(), "ConsoleBottomPanel");
    ASSERT_NE(band, nullptr);
    const CommandCardPanel* card = nullptr;
    // The card is looked for among the console's direct children, and the first one of its class
    // is kept. If a layout change nests the card deeper, the assertion below fails although the
    // card still exists.
    for (const auto& child : root_->consoleFrame()->children()) {
        if (card == nullptr) card = dynamic_cast<const CommandCardPanel*>(child.Get());
    }
    ASSERT_NE(card, nullptr);
    UIRect inside;
    ASSERT_TRUE(band->GetRect(inside));
    // The corner pieces are the border's widest part.
    const float border = band->geometry().cornerSize;
    EXPECT_GT(border, 0.0f);
    // The braces fill a UIRect in the order bottom, left, top, right, and y grows upward, so the
    // border is added to the bottom and left and taken from the top and right. A band of 0, 0.2,
    // 0.15, 0.6 with a border of 0.01 becomes 0.01, 0.21, 0.14, 0.59.
    inside = {inside.bottom + border, inside.left + border, inside.top - border, inside.right - border};
    for (int row = 0; row < CommandCardPanel::kRows; ++row) {
        for (int column = 0; column < CommandCardPanel::kColumns; ++column) {
            UIRect rect;
            // ButtonAt takes the column first, while the loops run through the rows outside; the
            // failure text below uses the same order of column and row.
            ASSERT_TRUE(card->ButtonAt(column, row)->GetRect(rect));
            EXPECT_GE(rect.left, inside.left) << column << "," << row;
            EXPECT_LE(rect.right, inside.right) << column << "," << row;
            EXPECT_GE(rect.bottom, inside.bottom) << column << "," << row;
            EXPECT_LE(rect.top, inside.top) << column << "," << row;
        }
    }
}

TEST_F(GameConsoleTest, TheResourceBarShowsTheLocalPlayersValuesAsTheyChange) {
    StartGame();
    // The values are set between two frames of the interface: a step of the game would count
    // the supply anew from the units.
    Player& player = LocalPlayer();
    // Gold and lumber are held in tenths and shown as whole units with the rest cut off: 5000
    // shows as 500 and 1234 as 123. The supply stats are not scaled, so 12 used of 20 provided
    // reads 12/20.
    player.SetStat(kStatGold, 5000);
    player.SetStat(kStatLumber, 1234);
    player.SetStat(kStatSupplyProvided, 20);
    player.SetStat(kStatSupplyUsed, 12);
    UpdateFrames(0.02f);
    EXPECT_EQ(Text(resource_bar_names::kGoldText), "500");
    EXPECT_EQ(Text(resource_bar_names::kLumberText), "123");
    EXPECT_EQ(Text(resource_bar_names::kFoodText), "12/20");
    auto* const food = dynamic_cast<TextFrame*>(GetFrameByName(resource_bar_names::kFoodText, 0));
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetColor(), ResourceBar::kTextColour);

    // More food used than provided shows red; none provided shows the used amount alone.
    player.SetStat(kStatSupplyUsed, 60);
    UpdateFrames(0.02f);
    EXPECT_EQ(Text(resource_bar_names::kFoodText), "60/20");
    EXPECT_EQ(food->GetColor(), ResourceBar::kOverLimitColour);
    // With nothing provided the comparison with the limit does not apply: 60 used against 0 goes
    // back to the normal colour instead of staying red.
    player.SetStat(kStatSupplyProvided, 0);
    UpdateFrames(0.02f);
    EXPECT_EQ(Text(resource_bar_names::kFoodText), "60");
    EXPECT_EQ(food->GetColor(), ResourceBar::kTextColour);

    char expected[64];
    // The expected words are built from the level the bar itself reports, so this comparison shows
    // just that the text follows the level. The check after it fixes the level: 60 is past the
    // first threshold of 40 and short of the second of 70, which makes it 2.
    ResourceBar::GetUpkeepText(root_->panels().resourceBar()->UpkeepLevel(), expected, sizeof expected);
    EXPECT_EQ(Text(resource_bar_names::kUpkeepText), expected);
    EXPECT_EQ(root_->panels().resourceBar()->UpkeepLevel(), 2)
        << "60 food lies between the demo's two thresholds";
}

TEST_F(GameConsoleTest, PointingAtAResourceShowsItsTooltipExceptToAnObserver) {
    StartGame();
    ResourceBar* const bar = root_->panels().resourceBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->tooltip(), nullptr);
    Player& player = LocalPlayer();
    player.SetStat(kStatGold, 5000);
    player.SetStat(kStatSupplyUsed, 50);
    player.SetStat(kStatSupplyProvided, 60);
    UpdateFrames(0.02f);
    const auto title = [bar] { return bar->tooltip()->title()->GetText(false); };

    // The hover is set directly on the bar's area, so the test does not depend on where the area
    // lies. The tooltip has to be up at once, as no interface frame runs between the hover and the
    // checks.
    SetHoveredFrame(bar->area(ResourceKind::kGold));
    ASSERT_TRUE(bar->tooltipShown());
    EXPECT_TRUE(bar->tooltip()->IsVisible());
    EXPECT_EQ(title(), PanelString(resource_bar_names::kGoldLabel) + " 500");
    EXPECT_FALSE(bar->tooltip()->description()->GetText(false).empty());
    // A change while it shows is followed.
    player.SetStat(kStatGold, 6000);
    UpdateFrames(0.02f);
    EXPECT_EQ(title(), PanelString(resource_bar_names::kGoldLabel) + " 600");

    // The upkeep tooltip: the demo takes 30 percent at the second level.
    SetHoveredFrame(bar->area(ResourceKind::kUpkeep));
    // 50 food used lies between 40 and 70, so the title is the text of level 2. The second line
    // tells what is left of the income: 100 less the 30 percent taken gives 70%.
    char level[128] = {};
    ResourceBar::GetUpkeepText(2, level, sizeof level);
    EXPECT_EQ(title(), level);
    EXPECT_EQ(bar->tooltip()->secondLine()->GetText(false),
              PanelString(resource_bar_names::kUpkeepIncomeLabel) + " 70%");
    SetHoveredFrame(nullptr);
    EXPECT_FALSE(bar->tooltipShown());
    EXPECT_FALSE(bar->tooltip()->IsVisible());

    // Switched off by the user option, and never for an observer.
    root_->SetOption34(0);
    SetHoveredFrame(bar->area(ResourceKind::kFood));
    EXPECT_FALSE(bar->tooltipShown());
    // The hover is taken away before the option changes, so that pointing at the food area a
    // second time is again a change of the hovered frame. Without it the observer check would ask
    // about a hover that had already been handled.
    SetHoveredFrame(nullptr);
    root_->SetOption34(1);
    player.SetObserver(true);
    SetHoveredFrame(bar->area(ResourceKind::kFood));
    EXPECT_FALSE(bar->tooltipShown());
    SetHoveredFrame(nullptr);
    player.SetObserver(false);
}

TEST_F(GameConsoleTest, AnUpkeepChangeShowsItsTextAtTheTopUnlessTheNoticesAreHeld) {
    StartGame();
    Player& local = LocalPlayer();
    // Each call runs one interface frame before it reads the lines, so a stat set just before the
    // call has had its chance to be noticed. No game step runs in between, and the supply set by
    // hand stays as it is.
    const auto top = [this] {
        UpdateFrames(0.02f);
        return root_->topMessages()->DisplayedTexts();
    };
    const auto upkeepText = [](const int level) {
        char text[260] = {};
        ResourceBar::GetUpkeepText(level, text, sizeof text);
        return std::string(text);
    };
    ASSERT_NE(root_->panels().resourceBar(), nullptr);
    EXPECT_TRUE(top().empty()) << "the level a game starts with is no news";
    // The demo's thresholds: upkeep starts at 40 food and rises at 70.
    local.SetStat(kStatSupplyUsed, 50);
    EXPECT_EQ(top(), std::vector<std::string>{upkeepText(2)});
    local.SetStat(kStatSupplyUsed, 80);
    EXPECT_EQ(top(), std::vector<std::string>{upkeepText(3)}) << "one line at a time";

    root_->SetGameUIActiveValue(1, true);
    // The line about level 3 would still be on screen, so it is cleared first; the empty result
    // below then really means that the change to level 1 was held back.
    root_->topMessages()->ClearAll();
    local.SetStat(kStatSupplyUsed, 10);
    EXPECT_TRUE(top().empty()) << "held";
    root_->SetGameUIActiveValue(0, true);
    EXPECT_EQ(top(), std::vector<std::string>{upkeepText(1)}) << "the change while held is told on release";
}

TEST_F(GameConsoleTest, TheMenuBarsButtonsReachTheRootWhereTheyAreEnabled) {
    StartGame();
    Run(2);
    MenuButtonBar* const bar = root_->panels().menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->button(MenuButtonBar::kAlliesButton)->IsEnabled())
        << "no allies outside a network game";
    EXPECT_FALSE(bar->button(MenuButtonBar::kQuestsButton)->IsEnabled())
        << "no quests until they are available";
    bar->SetQuestsAvailable(true);
    EXPECT_TRUE(bar->button(MenuButtonBar::kQuestsButton)->IsEnabled());

    // A click on the menu button, through the frame input.
    UIRect rect;
    ASSERT_TRUE(bar->button(MenuButtonBar::kMenuButton)->GetRect(rect));
    const float x = 0.5f * (rect.left + rect.right);
    const float y = 0.5f * (rect.bottom + rect.top);
    // The pointer moves and the interface gets a frame before the press, so the button is under
    // the pointer when the click comes. The action is read right after the release: the click
    // reaches the root without another frame.
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    UpdateFrames(0.02f);
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarGameMenu);
    // The open menu holds the screen: the bar's buttons wait until it closes.
    ASSERT_TRUE(root_->input().IsCurrentInputMode(root_->dialogs().inGameMenu()));
    EXPECT_FALSE(bar->button(MenuButtonBar::kMenuButton)->IsEnabled());
    EXPECT_FALSE(bar->button(MenuButtonBar::kLogButton)->IsEnabled());
    // Press on a disabled button must not reach the root, so the last action is still the one that
    // opened the menu. The same call further down, with the button enabled, does change it, which
    // shows that this result is not just a Press that never works.
    bar->Press(MenuButtonBar::kLogButton);
    EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarGameMenu);
    root_->input().PopInputMode();
    EXPECT_TRUE(bar->button(MenuButtonBar::kMenuButton)->IsEnabled());
    EXPECT_TRUE(bar->button(MenuButtonBar::kQuestsButton)->IsEnabled()) << "the quests stay available";

    // A disabled button posts nothing; with input off the root takes no action.
    bar->Press(MenuButtonBar::kAlliesButton);
    EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarGameMenu);
    bar->Press(MenuButtonBar::kLogButton);
    EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarLog);
    // With input off, the last action must stay the log button's from the press before.
    root_->SetInputEnabled(false, false, false);
    bar->Press(MenuButtonBar::kQuestsButton);
    EXPECT_EQ(root_->lastMenuBarAction(), kMenuBarLog);
}

TEST_F(GameConsoleTest, TheLogButtonOpensTheMessageLogOfTheLinesTheGameShowed) {
    StartGame();
    Run(2);
    LogDialogMode* const mode = root_->dialogs().logDialogMode();
    ASSERT_NE(mode, nullptr);
    MessageLogPanel* const panel = mode->panel();
    ASSERT_NE(panel, nullptr) << "the demo's definition makes the panel's class";
    EXPECT_FALSE(panel->IsVisible());
    // Lines logged before the log is opened are in it, shown on screen or not (after what the map
    // told as the game started).
    const std::size_t before = panel->history().lines.size();
    root_->AddEventLine(nullptr, "first", 5.0f, false, true);
    root_->AddEventLine(nullptr, "second", 5.0f, false, false);
    root_->ShowPlayerChatLine(0, "gg");
    ASSERT_EQ(panel->history().lines.size(), before + 3u);
    EXPECT_NE(panel->history().lines[before].find("first"), std::string::npos);
    EXPECT_NE(panel->history().lines[before + 1].find("second"), std::string::npos);
    EXPECT_NE(panel->history().lines[before + 2].find("gg"), std::string::npos);
    // The text area and the history are filled side by side, so they must agree line for line,
    // including the line that was not shown on screen.
    EXPECT_EQ(panel->textArea()->lines(),
              std::vector<std::string>(panel->history().lines.begin(), panel->history().lines.end()));

    root_->panels().menuBar()->Press(MenuButtonBar::kLogButton);
    EXPECT_TRUE(root_->input().IsCurrentInputMode(mode));
    UpdateFrames(0.02f);
    EXPECT_TRUE(panel->IsVisible());

    // The close button, clicked through the frame input, leaves the mode and hides the panel.
    UIRect rect;
    ASSERT_TRUE(panel->closeButton()->GetRect(rect));
    const float x = 0.5f * (rect.left + rect.right);
    const float y = 0.5f * (rect.bottom + rect.top);
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    UpdateFrames(0.02f);
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    // The release alone closes the log; no frame runs before these checks. The input must be back
    // in the standard mode, not merely out of the log's.
    EXPECT_FALSE(root_->input().IsCurrentInputMode(mode));
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(root_->input().IsCurrentInputMode(root_->input().standardMode()));
}

TEST_F(GameConsoleTest, TheMessageLogKeepsItsLastLinesAndHandsOnOnlyTheStoredOnes) {
    StartGame();
    MessageLogPanel* const panel = root_->dialogs().logDialogMode()->panel();
    ASSERT_NE(panel, nullptr);
    for (std::size_t i = 0; i < kMessageLogLines + 3; ++i) panel->AddLine(std::to_string(i).c_str(), true);
    ASSERT_EQ(panel->history().lines.size(), kMessageLogLines);
    EXPECT_EQ(panel->history().lines.front(), "3") << "the oldest lines go first";
    EXPECT_EQ(panel->textArea()->lines().size(), kMessageLogLines);
    EXPECT_EQ(panel->textArea()->lines().front(), "3");
    panel->AddLine("shown only", false);
    EXPECT_EQ(panel->textArea()->lines().back(), "shown only");

    // A rebuilt interface's panel takes the stored lines, in their order, and not the other.
    MessageLogHistory saved;
    // The history starts with a line of its own to show that SaveHistory replaces what it is
    // given. If it appended, the stale line would turn up among the lines restored below.
    saved.lines = {"stale"};
    panel->SaveHistory(saved);
    // made keeps the frame, and rebuilt is the same frame seen as its class, so rebuilt must not
    // be used after made is closed at the end of the test.
    auto made = CreateFrameFromDefinition(message_log_names::kDefinition, root_, 0, 0);
    auto* const rebuilt = dynamic_cast<MessageLogPanel*>(made.Get());
    ASSERT_NE(rebuilt, nullptr);
    MessageLogHistory small;
    small.lines = {"a", "b"};
    // Restoring fills both the history and the text area. If it went through the storing path as
    // well, the history would read a, b, a, b.
    rebuilt->RestoreHistory(small);
    EXPECT_EQ(rebuilt->history().lines, small.lines) << "restored lines are not stored again";
    // The text area still shows a and b from the first restore. It is emptied so that the lines
    // counted below come from the second restore alone.
    rebuilt->textArea()->ClearLines();
    rebuilt->RestoreHistory(saved);
    EXPECT_EQ(rebuilt->history().lines, panel->history().lines);
    const std::vector<std::string>& shown = rebuilt->textArea()->lines();
    ASSERT_EQ(shown.size(), kMessageLogLines);
    EXPECT_EQ(shown.front(), "3");
    EXPECT_EQ(shown.back(), std::to_string(kMessageLogLines + 2));
    made->Close(true);
}

TEST_F(GameConsoleTest, TheLagDialogListsTheLaggingPlayersPackedAtTheTop) {
    StartGame();
    auto made = CreateFrameFromDefinition(waiting_dialog_names::kDefinition, root_, 0, 0);
    auto* const dialog = dynamic_cast<WaitingPlayersDialog*>(made.Get());
    ASSERT_NE(dialog, nullptr) << "the demo's definition makes the dialog of its class";
    dialog->SetSeconds(125);
    // 125 seconds are 2 minutes and 5 seconds, and the seconds are padded to two digits.
    EXPECT_EQ(dialog->countdownText()->GetText(false), "2:05");
    for (const int player : {3, 5, 7}) dialog->AddPlayer(player);
    ASSERT_NE(dialog->row(0), nullptr);
    // Player numbers count from 0 and the shown ones from 1, so player 3 without a name is called
    // Player 4.
    EXPECT_EQ(dialog->row(0)->nameText()->GetText(false), "Player 4") << "a player without a name";
    // The dialog's own anchors are dropped before it is tied to the root; after that and two
    // passes the rows have rectangles to compare. As y grows upward, the lower row has the smaller
    // top.
    ClearFramePoints(*dialog, false);
    SetFramePoint(*dialog, 4, *root_, 4, 0.0f, 0.0f, true);
    dialog->Show();
    Run(2);
    UIRect first;
    UIRect second;
    ASSERT_TRUE(dialog->row(0)->GetRect(first));
    ASSERT_TRUE(dialog->row(1)->GetRect(second));
    EXPECT_LT(second.top, first.top) << "each row stands below the one before";

    // Removing the second of three moves the third up; a player without a row changes nothing.
    dialog->RemovePlayer(5);
    EXPECT_EQ(dialog->row(0)->player(), 3);
    EXPECT_EQ(dialog->row(1)->player(), 7);
    EXPECT_TRUE(dialog->row(2)->IsFree());
    dialog->RemovePlayer(9);
    EXPECT_FALSE(dialog->row(1)->IsFree());
    EXPECT_EQ(dialog->row(1)->player(), 7);
    EXPECT_TRUE(dialog->row(2)->IsFree());
    made->Close(true);
}

TEST_F(GameConsoleTest, TheMouseAtTheScreensEdgeScrollsTheCameraWithinItsBounds) {
    StartGame();
    const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
    // The camera starts from the middle so that it has room to go left; near a bound it could stop
    // before it has covered the 50 units asked for below.
    root_->view().camera().JumpTo(0.5f * (box.minX + box.maxX), 0.5f * (box.minY + box.maxY));
    Run(5);
    const Vector3 before = root_->view().camera().GetTarget();
    testing::SendMouseEvent(kMouseMoveEvent, 0.0f, 0.3f, 0);
    Run(60);
    const Vector3 left = root_->view().camera().GetTarget();
    EXPECT_LT(left.x, before.x - 50.0f) << "the left edge scrolls left";
    EXPECT_NEAR(left.y, before.y, 1.0f);
    EXPECT_EQ(root_->edgeScroll()->edgeBits(), EdgeScrollFrame::kLeft);

    // Back in the middle the scrolling stops.
    testing::SendMouseEvent(kMouseMoveEvent, 0.4f, 0.3f, 0);
    // The position to compare with is taken after 20 passes in the middle, so movement that is
    // still running out does not count. The next 20 passes must then leave the camera where it is.
    Run(20);
    const Vector3 stopped = root_->view().camera().GetTarget();
    Run(20);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, stopped.x, 0.5f);

    // Held at the edge long enough, the camera stops at its bounds.
    testing::SendMouseEvent(kMouseMoveEvent, 0.0f, 0.3f, 0);
    Run(600);
    const Vector3 far = root_->view().camera().GetTarget();
    // Clamping a position that is already inside the bounds gives it back unchanged, so an exact
    // comparison is right here. Twelve seconds at the edge come before it.
    EXPECT_EQ(root_->view().camera().ClampToBounds(far).x, far.x) << "within the camera bounds";
}

// The console of the running game drawn off-screen on the OpenGL device.
class GameConsoleGoldenTest : public GameConsoleTest {
  protected:
    void SetUp() override {
        // Without an EGL display this leaves SetUp before anything has been started. gtest still
        // calls TearDown, which is why that one looks at whether the device was opened.
        TESSERA_SKIP_WITHOUT_EGL();
        // The device is installed before the base fixture starts the program and opened after it;
        // the text engine comes last, on the open device.
        device_.Install();
        GameConsoleTest::SetUp();
        // The texts' fonts lie beside the base data.
        ASSERT_TRUE(platform::support::OpenArchive(testing::SourcePath("data").c_str(), 0, 0, &rootData_));
        device_.Open(640, 480);
        text::StartTextEngine();
    }
    void TearDown() override {
        if (!device_.open()) return;
        // The game, its interface and the frame tree go while the text engine and the device are
        // still up, since they may hold fonts and textures of both. The archive with the fonts is
        // closed once the text engine has stopped.
        GameConsoleTest::TearDown();
        text::StopTextEngine();
        platform::support::CloseArchive(rootData_);
        device_.Close();
    }
    // Inside this fixture and its tests the name Frame means this function and hides the
    // interface's Frame class.
    static DeviceScreenshot Frame(const float seconds, const bool capture) {
        return testing::OffscreenGlDevice::DrawInterfaceFrame(seconds, capture);
    }
    testing::OffscreenGlDevice device_;
    platform::support::ArchiveHandle rootData_ = 0;
};

TEST_F(GameConsoleGoldenTest, TheConsoleOfAGameOnTheDemoMapIsDrawn) {
    StartGame();
    // With gold and lumber held in tenths, these stats show as 750 and 250.
    LocalPlayer().SetStat(kStatGold, 7500);
    LocalPlayer().SetStat(kStatLumber, 2500);
    LocalPlayer().SetStat(kStatSupplyProvided, 12);
    LocalPlayer().SetStat(kStatSupplyUsed, 5);
    // The minimap shows the fog and a square for each unit in sight.
    GetGame()->Vision().SetFogSwitches(true, false);
    // One unit for each of two players, 300 apart, so that both are near enough to be in sight and
    // still stand apart on the minimap.
    ASSERT_NE(MakeUnitAtMiddle(0, "kfot"), nullptr);
    ASSERT_NE(MakeUnitAtMiddle(1, "kfot", 300.0f), nullptr);
    // Long enough for the minimap's picture to be redrawn once the units see.
    for (int frame = 0; frame < 30; ++frame) {
        // 30 frames of 0.05 seconds give the interface a second and a half. None of them is
        // captured; just the frame after the loop is read back. The units, the stats and the
        // number of frames can all change the picture, so changing them may call for a new golden
        // image.
        Frame(0.05f, false);
        Frames(1);
    }
    const DeviceScreenshot shot = Frame(0.02f, true);
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "demo_game_console", 8));
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameConsoleTest, DraggingTheGroundWithTheMiddleButtonKeepsTheGrabbedPointUnderTheCursor) {
    StartGame();
    const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
    root_->view().camera().JumpTo(0.5f * (box.minX + box.maxX), 0.5f * (box.minY + box.maxY));
    Run(30);
    UIRect rect;
    ASSERT_TRUE(root_->view().worldView()->GetRect(rect));
    // The middle is taken from the world view's own rectangle, so the press lands on the ground
    // whatever size the view has.
    const float x0 = rect.left + 0.5f * rect.Width();
    const float y0 = rect.bottom + 0.5f * rect.Height();
    constexpr std::uint32_t kMiddle = 4;
    testing::SendMouseEvent(kMouseMoveEvent, x0, y0, 0);
    testing::SendMouseEvent(kMouseDownEvent, x0, y0, kMiddle);
    ASSERT_TRUE(root_->view().groundDrag().IsDragging());
    const Vector3 grabbed = root_->view().groundDrag().grabPoint();
    const Vector3 before = root_->view().camera().GetTarget();

    // No move, no scroll.
    Run(3);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, before.x, 0.01f);

    // The cursor a tenth of the view to the right: the ground follows it, the camera goes left.
    const float x1 = x0 + 0.1f * rect.Width();
    // The move names the middle button as held, unlike the plain moves elsewhere that pass 0,
    // because the drag goes on while the button is down.
    testing::SendMouseEvent(kMouseMoveEvent, x1, y0, kMiddle);
    Run(1);
    const Vector3 after = root_->view().camera().GetTarget();
    EXPECT_LT(after.x, before.x - 10.0f);
    EXPECT_NEAR(after.y, before.y, 5.0f);
    // The grab point is asked for again because the drag moves it along with the camera. If the
    // camera went from 1000 to 940 in x, the grab point must have gone 60 the other way, to within
    // one unit.
    const Vector3 moved = root_->view().groundDrag().grabPoint();
    EXPECT_NEAR(before.x - after.x, moved.x - grabbed.x, 1.0f) << "the camera moved by what the ground moved";

    // Released, the drag ends and the edge scroll may take the mouse again.
    testing::SendMouseEvent(kMouseUpEvent, x1, y0, kMiddle);
    EXPECT_FALSE(root_->view().groundDrag().IsDragging());
    testing::SendMouseEvent(kMouseMoveEvent, x0, y0, 0);
    Run(3);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, after.x, 0.5f);

    // A left press during a drag ends it, and is still the standard mode's press: it starts a
    // selection box.
    testing::SendMouseEvent(kMouseDownEvent, x0, y0, kMiddle);
    ASSERT_TRUE(root_->view().groundDrag().IsDragging());
    testing::SendMouseEvent(kMouseDownEvent, x0, y0, kLeftMouseButton);
    EXPECT_FALSE(root_->view().groundDrag().IsDragging());
    // The press may have reached either stage of the selection: a live box in the controller, or
    // the drag select mode already current. Either one shows that the press got through to the
    // standard mode.
    EXPECT_TRUE(root_->input().selectionController().boxLive() || root_->IsDragSelectModeCurrent());
    testing::SendMouseEvent(kMouseUpEvent, x0, y0, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, x0, y0, kMiddle);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameConsoleTest, TheGameCameraIsTheSoundListenerWhileTheInterfaceRuns) {
    // The listener mode is global and could be left over from elsewhere. Starting from -1 makes
    // sure that the 0 read below was set by the running interface.
    SetListenerMode(-1);
    StartGame();
    Run(1);
    EXPECT_EQ(GetListenerMode(), 0) << "the game camera hears";
    // The camera's mode is carried over to the listener when a frame runs, so the new mode is read
    // after Run(1) and not right away.
    root_->view().camera().SetMode(1);
    Run(1);
    EXPECT_EQ(GetListenerMode(), 1) << "a model's camera hears";
    EndSinglePlayerGame();
    EXPECT_EQ(GetListenerMode(), -1) << "no interface, no listener";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// The map's own laborers were made before the interface: the button counts them from the start.
TEST_F(GameConsoleTest, TheIdleWorkersButtonCountsTheMapsOwnWorkersFromTheStart) {
    StartGame();
    UnitListPanel* const list = root_->panels().unitList();
    ASSERT_NE(list, nullptr);
    Run(2);
    EXPECT_FALSE(list->slots().empty()) << "the map's workers are listed";
    // How many workers there are is the map's affair, so the test asks for more than none and then
    // checks that the shown count agrees with the list.
    EXPECT_GT(list->idleCount(), 0);
    EXPECT_EQ(Text(unit_list_names::kCount), std::to_string(list->idleCount()));
}

// What the units code tells the interface within a step waits for the step's end and reaches the
// interface in the frame that ran the step.
TEST_F(GameConsoleTest, AUnitListedDuringAStepIsOnTheListInTheFrameThatRanTheStep) {
    StartGame();
    UnitListPanel* const list = root_->panels().unitList();
    ASSERT_NE(list, nullptr);
    list->Clear();
    Unit* const worker = MakeUnitAtMiddle(static_cast<int>(GetGame()->LocalPlayerIndex()), "kwkr", 0.0f);
    ASSERT_NE(worker, nullptr);
    worker->interfaceBits |= 0x10;  // a kind the lists show
    // What its making told the interface shows at the next frame; the list starts empty again.
    Run(1);
    list->Clear();
    // Stands in for the script step of the simulation. It runs the map's own step first, so the
    // game goes on as usual, and then reports the worker once, on its first run. A local struct
    // cannot use the test's local variables, so the worker and the list are handed over as
    // members.
    struct ListInStep final : SimulationScriptStep {
        static bool Holds(const UnitListPanel& panel, const Unit& unit) {
            const auto& slots = panel.slots();
            return std::find(slots.begin(), slots.end(), unit.Handle()) != slots.end();
        }
        void Step(const Real elapsed) override {
            if (map != nullptr) map->Step(elapsed);
            if (ran) return;
            ran = true;
            NotifyUnitListsAndCamera(*worker, 0);
            // The list is looked at while the step is still running, right after the notice, to
            // show that the notice is queued and does not reach the interface yet.
            heldWithinStep = Holds(*list, *worker);
        }
        SimulationScriptStep* map = nullptr;
        Unit* worker = nullptr;
        const UnitListPanel* list = nullptr;
        bool ran = false;
        bool heldWithinStep = false;
    } step;
    // The step that was installed before is kept so that it can be called from the new one and put
    // back afterwards. It is null when the port held nothing but its default.
    step.map = SimulationScriptStepPort::IsDefault() ? nullptr : &SimulationScriptStepPort::Get();
    step.worker = worker;
    step.list = list;
    SimulationScriptStepPort::Install(step);
    // A frame need not run a step, so up to 50 are tried. The loop stops at the first frame in
    // which one ran, so the last check looks at the list as that very frame left it.
    for (int frame = 0; frame < 50 && !step.ran; ++frame) Run(1);
    // This must come before the assertion below: the step lives on the test's stack, and a fatal
    // failure would return with the port still pointing at it.
    SimulationScriptStepPort::Set(step.map);
    ASSERT_TRUE(step.ran) << "no step ran";
    EXPECT_FALSE(step.heldWithinStep) << "the list hears of it after the step";
    EXPECT_TRUE(ListInStep::Holds(*list, *worker)) << "in the frame that ran the step";
}

TEST_F(GameConsoleTest, TheIdleWorkersButtonCountsThemAndEachClickSelectsTheNext) {
    StartGame();
    UnitListPanel* const list = root_->panels().unitList();
    ASSERT_NE(list, nullptr);
    // Only the workers made here: the map's own are counted by the test above (what the game's start
    // told the interface shows at the first frame).
    Run(1);
    list->Clear();
    const auto make = [](const char* code, const float dx) {
        return MakeUnitAtMiddle(static_cast<int>(GetGame()->LocalPlayerIndex()), code, dx);
    };
    // The three are reported in this order to an emptied list, so workers[0], workers[1] and
    // workers[2] take the slots 0, 1 and 2 that the picks below go by.
    Unit* const workers[3] = {make("kwkr", -300.0f), make("kwkr", 0.0f), make("kwkr", 300.0f)};
    // The demo's unit table names no classes: the workers are marked as the lists' kind here and
    // reported as the units code reports a new unit.
    constexpr std::uint32_t kListedClass = 0x10;
    for (Unit* const worker : workers) {
        ASSERT_NE(worker, nullptr);
        worker->interfaceBits |= kListedClass;
        NotifyUnitListsAndCamera(*worker, 0);
    }
    Unit* const footman = make("kfot", 100.0f);
    ASSERT_NE(footman, nullptr);
    // The footman is reported just as the workers are but lacks the class bit, so the count stays
    // at 3: the bit decides, not the report.
    NotifyUnitListsAndCamera(*footman, 0);
    Run(2);
    EXPECT_EQ(list->idleCount(), 3) << "the footman is not listed";
    EXPECT_EQ(Text(unit_list_names::kCount), "3");

    // Clicks close together go round the idle workers in slot order and wrap.
    const Selection& selection = LocalPlayer().GetSelection();
    const auto selected = [&selection]() {
        std::vector<ObjectHandle> units;
        selection.ForEachUnit(true, [&units](const ObjectHandle& unit) {
            units.push_back(unit);
            return true;
        });
        return units;
    };
    // The selection is a command of the session: it takes a turn or a few.
    const auto runUntilSelected = [&](const Unit& unit) {
        // The wait gives up after 50 frames without a failure of its own; the comparison that
        // follows the call reports a selection that never came.
        for (int frame = 0; frame < 50 && selected() != std::vector<ObjectHandle>{unit.Handle()}; ++frame)
            Run(1);
    };
    // PickNext goes by the time it is given, so the test keeps its own clock. The picks at 100.1,
    // 100.2, 100.3 and 100.4 are close enough to count as one series and give the workers 0, 1, 2
    // and then 0 again.
    float now = 100.0f;
    for (const int expected : {0, 1, 2, 0}) {
        now += 0.1f;
        ASSERT_TRUE(list->PickNext(now));
        runUntilSelected(*workers[expected]);
        EXPECT_EQ(selected(), std::vector<ObjectHandle>{workers[expected]->Handle()}) << expected;
        const Vector3 target = root_->view().camera().GetTarget();
        EXPECT_NEAR(target.x, GetUnitViewPosition(*workers[expected]).point.x, 1.0f)
            << "the camera looks at it";
    }
    // After a pause the first idle worker is picked again.
    ASSERT_TRUE(list->PickNext(now + 0.1f));
    runUntilSelected(*workers[1]);
    ASSERT_TRUE(list->PickNext(now + 0.1f + UnitListPanel::kRepickSeconds + 1.0f));
    runUntilSelected(*workers[0]);
    EXPECT_EQ(selected(), std::vector<ObjectHandle>{workers[0]->Handle()});

    // A worker that leaves the lists frees its slot for the next one.
    list->UpdateUnit(*workers[1], true);
    Run(1);
    EXPECT_EQ(list->idleCount(), 2);
    list->UpdateUnit(*workers[1], false);
    EXPECT_EQ(list->slots()[1], workers[1]->Handle()) << "the lowest free slot";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameConsoleTest, TheUnitUnderThePointerShowsItsHoverBarsAboveIt) {
    StartGame();
    Unit* const unit = MakeUnitAtMiddle(0, "kfot");
    ASSERT_NE(unit, nullptr);
    const Vector3 middle = GetUnitViewPosition(*unit).point;
    root_->view().camera().JumpTo(middle.x, middle.y);
    Run(30);
    ASSERT_TRUE(root_->view().hoverBars().made());
    float sx = 0.0f;
    float sy = 0.0f;
    ASSERT_TRUE(root_->view().worldView()->ProjectToScreen(GetUnitViewPosition(*unit).point, sx, sy));
    testing::SendMouseEvent(kMouseMoveEvent, sx, sy, 0);
    // Sending the same move again on each pass keeps the pointer's position fresh until the hover
    // is noticed. The loop ends after 20 passes at the latest, and the assertion below tells
    // whether it worked.
    for (int frame = 0; frame < 20 && root_->view().hoverBars().shown() == kNoHandle; ++frame) {
        Run(1);
        testing::SendMouseEvent(kMouseMoveEvent, sx, sy, 0);
    }
    ASSERT_EQ(root_->view().hoverBars().shown(), unit->Handle());
    Run(1);
    EXPECT_NEAR(root_->view().hoverBars().placedX(), sx, 0.002f);
    // y grows upward, so a bar above the unit has the larger y: at least the unit's screen height
    // plus kRaise, with a little room for rounding.
    EXPECT_GE(root_->view().hoverBars().placedY(), sy + HoverBars::kRaise - 0.002f) << "above the unit";
    auto* const bar = dynamic_cast<LayoutFrame*>(GetFrameByName(hover_bar_names::kBar, 0));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    const auto lifeText = [](const Widget& widget) {
        char text[48];
        // Both numbers are rounded to whole ones: a life of 249.6 out of 420 reads 250 / 420.
        std::snprintf(text, sizeof text, "%.0f / %.0f", static_cast<double>(widget.GetLife()),
                      static_cast<double>(widget.GetLifeMaximum()));
        return std::string(text);
    };
    EXPECT_EQ(root_->view().hoverBars().infoText(), UnitDisplayName(*unit) + "\n" + lifeText(*unit))
        << "its name and life";

    // A destructable has no bar, only its details.
    Destructable* const tree = FirstShownDestructable();
    ASSERT_NE(tree, nullptr);
    // The world view tells its listeners the pointer left the unit and rests on the tree.
    const auto hover = [this](const ObjectHandle& agent, const bool entering) {
        WorldHoverEvent event(kWorldObjectHoverEvent);
        event.agent = agent;
        event.entering = entering;
        root_->view().worldView()->FireEvent(event);
    };
    // The unit is left before the tree is entered, in the order a moving pointer would cause. The
    // events are fired on the world view itself, so the test need not find a spot on the screen
    // where the tree can be hit.
    hover(unit->Handle(), false);
    hover(tree->Handle(), true);
    ASSERT_EQ(root_->view().hoverBars().shown(), tree->Handle());
    Run(1);
    EXPECT_FALSE(root_->view().hoverBars().barBound());
    EXPECT_FALSE(bar->IsVisible());
    // A unit's details are its name and, on the next line, its life; a destructable's are the life
    // line alone.
    EXPECT_EQ(root_->view().hoverBars().infoText(), lifeText(*tree));
    auto* const info = dynamic_cast<LayoutFrame*>(GetFrameByName(hover_bar_names::kInfo, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsVisible());

    // Input off hides the pair at once.
    root_->SetInputEnabled(false, false, false);
    EXPECT_EQ(root_->view().hoverBars().shown(), kNoHandle);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(info->IsVisible());
}

// The hover pair follows its unit as the camera moves, and goes once the unit is no longer under
// the resting pointer: the pointer need not move for the hover to end.
TEST_F(GameConsoleTest, TheHoverBarsFollowTheirUnitAndGoWhenItLeavesTheRestingPointer) {
    StartGame();
    Unit* const unit = MakeUnitAtMiddle(0, "kfot");
    ASSERT_NE(unit, nullptr);
    const Vector3 middle = GetUnitViewPosition(*unit).point;
    root_->view().camera().JumpTo(middle.x, middle.y);
    Run(30);
    float sx = 0.0f;
    float sy = 0.0f;
    // The pointer aims 60 units above the unit's position, at its body and not at the ground it
    // stands on, so that it rests on the unit without further moves.
    ASSERT_TRUE(root_->view().worldView()->ProjectToScreen({middle.x, middle.y, middle.z + 60.0f}, sx, sy));
    testing::SendMouseEvent(kMouseMoveEvent, sx, sy, 0);
    for (int frame = 0; frame < 20 && root_->view().hoverBars().shown() == kNoHandle; ++frame) Run(1);
    ASSERT_EQ(root_->view().hoverBars().shown(), unit->Handle()) << "a resting pointer finds the unit";
    Run(1);
    const float firstX = root_->view().hoverBars().placedX();
    // The camera slides a little: the pair goes along with the unit on the screen.
    root_->view().camera().JumpTo(middle.x + 20.0f, middle.y);
    Run(5);
    // The slide of 20 units may already take the unit from under the pointer, and that is allowed.
    // Where the bars still show, they must have gone left, since the camera went right.
    if (root_->view().hoverBars().shown() == unit->Handle()) {
        EXPECT_LT(root_->view().hoverBars().placedX(), firstX);
    }
    // Far away: the unit left the pointer, and with it the pair.
    root_->view().camera().JumpTo(middle.x + 2000.0f, middle.y);
    for (int frame = 0; frame < 20 && root_->view().hoverBars().shown() != kNoHandle; ++frame) Run(1);
    EXPECT_EQ(root_->view().hoverBars().shown(), kNoHandle);
    auto* const info = dynamic_cast<LayoutFrame*>(GetFrameByName(hover_bar_names::kInfo, 0));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsVisible());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameConsoleTest, AnOrdersTargetBlinksUnderTheUnitOnTheWorldsDecals) {
    StartGame();
    Unit* const unit = MakeUnitAtMiddle(1, "kfot");
    ASSERT_NE(unit, nullptr);
    Run(2);
    root_->view().worldView()->MarkOrderTarget(unit->Handle());
    const TargetMarkRing& ring = root_->view().worldView()->targetMarks();
    // The cursor stands on the record written last. No other mark is made in this test, so the
    // same record is read again after the wait to see its decal set back to -1, which means none.
    const TargetMark& mark = ring.records()[ring.cursor()];
    ASSERT_EQ(mark.agent, unit->Handle());
    EXPECT_NE(mark.decal, -1) << "a world decal";
    Run(100);
    EXPECT_EQ(ring.records()[ring.cursor()].decal, -1) << "gone at the end of its life";
}

TEST_F(GameConsoleTest, AMarkedDestructableBlinksItsModelInTheTintColourAndGetsItsOwnColourBack) {
    StartGame();
    Run(2);
    Destructable* const tree = FirstShownDestructable();
    ASSERT_NE(tree, nullptr) << "the demo map places destructables";
    const std::uint32_t own = tree->GetShownModel()->GetColor();
    const std::uint32_t tint = GetGameConstColor("Interface", "TargetTintColor");
    // If the model already had the tint's colour, the checks below could not tell a tinted model
    // from an untouched one.
    ASSERT_NE(tint, own);
    root_->view().worldView()->MarkOrderTarget(tree->Handle());
    const TargetMarkRing& ring = root_->view().worldView()->targetMarks();
    const std::size_t decalRecord = ring.cursor();
    EXPECT_NE(ring.records()[decalRecord].decal, -1) << "the mark under it";
    // Marking a destructable writes two records: the tint first and then the decal, on which the
    // cursor stands. The tint is one place back around the ring. The size is added before the 1 is
    // taken off because the index is unsigned: in a ring of 8 with the cursor at 0, (0 + 8 - 1) %
    // 8 gives 7.
    const TargetMark& tinted =
        ring.records()[(decalRecord + TargetMarkRing::kSize - 1) % TargetMarkRing::kSize];
    ASSERT_TRUE(tinted.isTint);
    EXPECT_EQ(tinted.savedColour, own);
    // Just the low 24 bits are compared, as the tint need not carry the top byte over. The check
    // after the wait compares the whole value, so the model's own colour must come back with that
    // byte too.
    EXPECT_EQ(tree->GetShownModel()->GetColor() & 0xFFFFFFu, tint & 0xFFFFFFu);
    Run(100);
    EXPECT_EQ(tree->GetShownModel()->GetColor(), own) << "its own colour once the mark ends";
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameConsoleTest, TheMiddleButtonDragIsAModeThatEndsOnReleaseOrHandsAPressToTheModeBelow) {
    StartGame();
    Run(30);
    UIRect rect;
    ASSERT_TRUE(root_->view().worldView()->GetRect(rect));
    const float x = rect.left + 0.5f * rect.Width();
    const float y = rect.bottom + 0.5f * rect.Height();
    constexpr std::uint32_t kMiddle = 4;
    CursorStates& cursor = root_->view().worldView()->cursorStates();
    // The depth of the cursor's state stack before the drag. The drag pushes a state and must take
    // it off again, so the depth has to be the same after the release.
    const std::size_t savedStates = cursor.stack().size();

    // Pressed: the drag's mode is current over the standard mode, the cursor held in state 0.
    testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
    testing::SendMouseEvent(kMouseDownEvent, x, y, kMiddle);
    ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().cameraDragMode()));
    EXPECT_EQ(root_->input().GetStackedInputMode(), root_->input().standardMode());
    EXPECT_EQ(cursor.state(), 0);
    EXPECT_TRUE(cursor.locked());
    EXPECT_TRUE(root_->input().pointerHold().IsHeld(PointerHold::kDragKind));
    // Released: back to the standard mode, the cursor's state given back.
    testing::SendMouseEvent(kMouseUpEvent, x, y, kMiddle);
    EXPECT_FALSE(root_->view().groundDrag().IsDragging());
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_FALSE(cursor.locked());
    EXPECT_EQ(cursor.stack().size(), savedStates);
    EXPECT_FALSE(root_->input().pointerHold().IsHeld());

    // A left press during the drag is the standard mode's: its selection box mode comes over the
    // standard mode, and its release leaves no drag mode behind.
    testing::SendMouseEvent(kMouseDownEvent, x, y, kMiddle);
    ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().cameraDragMode()));
    // The left press ends the drag and is then handled by the mode below it. The drag mode has to
    // leave the stack before the box mode goes on; left underneath, it would become current again
    // when the box is released.
    testing::SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
    EXPECT_FALSE(root_->view().groundDrag().IsDragging());
    ASSERT_TRUE(root_->IsDragSelectModeCurrent());
    EXPECT_TRUE(root_->input().pointerHold().IsHeld(PointerHold::kDragKind))
        << "the box holds the pointer now";
    EXPECT_EQ(root_->input().GetStackedInputMode(), root_->input().standardMode());
    EXPECT_FALSE(root_->input().IsInputModeStacked(&root_->input().cameraDragMode()));
    testing::SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    // The drag and the box hold the pointer under the same kind, so a hold that was let go once
    // too seldom would still show here.
    EXPECT_FALSE(root_->input().pointerHold().IsHeld()) << "the drag and the box each let go of it once";
    // The middle button has been down since the drag that the left press ended, so its release
    // arrives late and finds the standard mode current, which it must not take off.
    testing::SendMouseEvent(kMouseUpEvent, x, y, kMiddle);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "a release with no drag running changes nothing";
}

}  // namespace
}  // namespace tessera
