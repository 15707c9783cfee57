// Placing a building in a single-player game on the demo map, through the console as a player
// does it: the worker's build button opens the build menu, a structure's button enters the
// placement mode, the preview model and its footprint cells follow the pointer in their colours,
// a left click sends the build order through the command stream and the worker puts the
// structure up; a right click or the cancel key ends the placement without an order, and with
// Shift held the placing goes on.

#include <gtest/gtest.h>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "live_unit_search.h"
#include "recorded_sound.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "objectdata/object_data_services.h"
#include "objectdata/type_ui_records.h"
#include "pathing/vector2.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/types/unit_type_services.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/command/command_entry.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/input/command_events.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/placement/build_commands.h"
#include "ui/game/world/world_frame.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The tests drive the console with synthetic mouse and key events and judge the outcome by what
// the interface shows and by what a recorder hears on the command stream. The fixture selects a
// worker with ample gold and lumber; its helpers build on each other, from a press at a screen
// point to a click on a card button or on a point of the ground. Nothing takes effect at once:
// events, selections and orders need frames to pass, so the helpers run some after each step, and
// the tests run more where the worker has to walk or build.
const TypeCode kBarracks = CodeFromString("kbar");
// The build menu as a first-race worker's card shows it.
constexpr OrderId kLaborerBuildMenu = 0xD001B;

class BuildingPlacementCrossTest : public testing::GameInterfaceTest {
  protected:
    // The base set-up comes first because the listener, the command card and the worker all need
    // the running game. The order recorder is registered before the test's first click, so it
    // hears each point order the test sends.
    void SetUp() override {
        GameInterfaceTest::SetUp();
        RegisterCommandListener(action::kPointOrder, 0, &orders_, kGameRecord);
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
        Real x = centre_.x;
        Real y = centre_.y;
        Real facing = 0;
        worker_ = CreateUnit(0, CodeFromString("kwkr"), x, y, facing, kCreateCountFinished, 0, 0);
        ASSERT_NE(worker_, nullptr);
        // Enough for each structure built here, so that a refusal never comes from the price.
        GetGame()->GetPlayer(0)->SetStat(kStatGold, 20000);
        GetGame()->GetPlayer(0)->SetStat(kStatLumber, 20000);
        Unit* const selected[] = {worker_};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        // The selection travels as a command; these frames let it arrive and the card fill with
        // the worker's buttons.
        Run(15);
    }
    // The recorder is a member of the fixture, so it is unregistered before the base ends the
    // game. The sound, hooks and services that BeforeGameStarts put in place are taken down last,
    // when the game no longer runs.
    void TearDown() override {
        UnregisterCommandListener(action::kPointOrder, &orders_, kGameRecord);
        GameInterfaceTest::TearDown();
        ResetSoundManager();
        RemoveGameHooks();
        ObjectDataPort::TakeBack();
    }
    // As the program's start-up: buildings get their footprints and units their abilities' set-up.
    void BeforeGameStarts() override {
        // The services are filled before they are installed, and both they and the hooks are in
        // place before the game creates its first unit.
        objectData_ = ObjectDataServiceParts{};
        FillUnitTypeServices(objectData_);
        ObjectDataPort::Install(objectData_);
        InstallGameHooks();
        testing::StartRecordedSound();
    }
    // How often the sound file was opened on the sound library.
    static int TimesHeard(const char* file) {
        // Counts the recorded calls that begin with "open " and hold the file name anywhere, so a
        // name with folders before it matches too. The count runs from the start of the recording;
        // for a sound that may have played before, compare the counts before and after.
        const auto& calls = testing::RecordedSound().calls;
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [file](const std::string& call) {
            return call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos;
        }));
    }
    static int ClicksHeard() { return TimesHeard("click.wav"); }

    // Null when the card shows no button for the order, which the tests use to prove that a button
    // is absent.
    const CommandButton* ButtonOf(const OrderId order) const {
        return testing::ShownCommandButton(*panel_, order);
    }
    // The pointer moves first and a frame passes, so that the press meets what lies under the new
    // position. Button 1 is the left one and 2 the right one.
    void Press(const float x, const float y, const std::uint32_t mouse) {
        testing::SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, x, y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, x, y, mouse);
        Run(2);
    }
    // Presses the middle of the button's rectangle and gives the card ten frames to change. A
    // failed ASSERT in here leaves only this helper; the calling test carries on with its next
    // line.
    void ClickButton(const OrderId order) {
        const CommandButton* const button = ButtonOf(order);
        ASSERT_NE(button, nullptr) << std::hex << order;
        UIRect rect;
        ASSERT_TRUE(button->GetRect(rect));
        Press(0.5f * (rect.left + rect.right), 0.5f * (rect.bottom + rect.top), 1);
        Run(10);
    }
    // The build menu's button, then the barracks' button: the placement mode is current.
    void BeginPlacing() {
        // The order matters: the worker's card has no barracks button until the build menu is
        // open.
        ClickButton(kLaborerBuildMenu);
        ClickButton(kBarracks);
        ASSERT_TRUE(IsPlacementModeCurrent());
    }
    // The interface point of the ground at (x, y).
    void ScreenOf(const float x, const float y, float& sx, float& sy) {
        // The ground's height goes into the projection, because on raised ground a point taken at
        // height zero would land on a different spot of the screen.
        const float z = GetGroundHeight(-1, nullptr, x, y, 1);
        ASSERT_TRUE(root_->view().worldView()->ProjectToScreen({x, y, z}, sx, sy));
    }
    // Moves the pointer without pressing; two frames let the preview follow.
    void PointAt(const float x, const float y) {
        float sx = 0.0f;
        float sy = 0.0f;
        ScreenOf(x, y, sx, sy);
        testing::SendMouseEvent(kMouseMoveEvent, sx, sy, 0);
        Run(2);
    }
    void ClickGround(const float x, const float y, const std::uint32_t mouse) {
        float sx = 0.0f;
        float sy = 0.0f;
        ScreenOf(x, y, sx, sy);
        Press(sx, sy, mouse);
        // The session delivers what was sent.
        Run(10);
    }
    // Null while no placement is going on, which the tests take as the sign that the preview is
    // gone. Fetch it again after the placement ends instead of keeping the pointer.
    const PlacementFootprint* Footprint() { return root_->input().placementMode().preview().footprint(); }
    // Every texel of the footprint's cells has the colour.
    bool AllCells(const std::uint32_t colour) {
        // A missing or empty footprint counts as a failure; otherwise the loops would find no
        // wrong cell and report success.
        const PlacementFootprint* const footprint = Footprint();
        if (footprint == nullptr || footprint->width() == 0) return false;
        for (std::int32_t row = 0; row < footprint->height(); ++row) {
            for (std::int32_t column = 0; column < footprint->width(); ++column)
                if (footprint->PixelAt(column, row) != colour) return false;
        }
        return true;
    }
    static Unit* Barracks() { return testing::FindLiveUnitOfType(kBarracks); }

    ObjectDataServiceParts objectData_;
    testing::OrderPayloadRecorder orders_;
    CommandCardPanel* panel_ = nullptr;
    Unit* worker_ = nullptr;
};

TEST_F(BuildingPlacementCrossTest, TheBuildButtonOpensTheMenuAndTheStructuresButtonThePlacement) {
    ASSERT_NE(ButtonOf(kLaborerBuildMenu), nullptr) << "the worker's card offers its race's build menu";
    // The worker offers the menu under its race's order, not under the general menu order of the
    // ability.
    EXPECT_EQ(ButtonOf(AbilityABbs::kMenuOrder), nullptr);
    EXPECT_EQ(ButtonOf(kLaborerBuildMenu)->icon()->fileName(), "icons\\cmd_build");
    EXPECT_EQ(ButtonOf(kBarracks), nullptr);
    ClickButton(kLaborerBuildMenu);
    ASSERT_NE(ButtonOf(kBarracks), nullptr) << "the menu lists the structure";
    EXPECT_EQ(ButtonOf(kBarracks)->icon()->fileName(), "icons\\kbar") << "the structure's own picture";
    ASSERT_NE(ButtonOf(kCloseBuildMenuOrder), nullptr);
    EXPECT_EQ(ButtonOf(kCloseBuildMenuOrder)->icon()->fileName(), "icons\\cmd_cancel");
    EXPECT_EQ(ButtonOf(interface_orders::kMove), nullptr) << "the menu holds the card alone";
    ClickButton(kCloseBuildMenuOrder);
    EXPECT_NE(ButtonOf(interface_orders::kMove), nullptr) << "closed again";

    BeginPlacing();
    // 320 to the side of the worker, clear of the ground it stands on.
    const float x = centre_.x + 320.0f;
    const float y = centre_.y;
    PointAt(x, y);
    PlacementPreview& preview = root_->input().placementMode().preview();
    ASSERT_NE(preview.model(), nullptr) << "the structure's model follows the pointer";
    const PlacementFootprint* const footprint = Footprint();
    ASSERT_NE(footprint, nullptr);
    EXPECT_GT(footprint->width(), 0);
    // The footprint snaps to the grid, so its point may differ from the pointer's by up to a cell,
    // which is 32 wide.
    EXPECT_NEAR(footprint->point().x, x, 32.0f);
    EXPECT_NEAR(footprint->point().y, y, 32.0f);
    EXPECT_TRUE(AllCells(PlacementFootprint::kAllowedColour))
        << "open ground: every cell allows the building";
    EXPECT_GT(footprint->invalidations(), 0u) << "the texture is uploaded again as the cells change";

    // A right click on the ground ends the placement without an order, closing the menu level.
    ClickGround(x, y, 2);
    EXPECT_FALSE(IsPlacementModeCurrent());
    EXPECT_TRUE(orders_.orders.empty());
    EXPECT_EQ(Footprint(), nullptr);
}

TEST_F(BuildingPlacementCrossTest, AMinimapRightClickMovesTheCameraAndTheCancelKeyEndsThePlacement) {
    BeginPlacing();
    ASSERT_NE(root_->panels().minimap(), nullptr);
    UIRect rect;
    ASSERT_TRUE(root_->panels().minimap()->GetRect(rect));
    // Read before the press, to measure how far the camera travels.
    const Vector3 before = root_->view().camera().GetTarget();
    // A quarter across the minimap from its lower left corner: far from where the camera looks.
    Press(rect.left + 0.25f * rect.Width(), rect.bottom + 0.25f * rect.Height(), 2);
    // Gives the camera a few frames to get there.
    Run(5);
    const Vector3 after = root_->view().camera().GetTarget();
    // Adds up the movement along both axes, so a shift mostly along one of them counts as well: 90
    // across and 20 up make 110 and pass.
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 100.0f) << "the camera went there";
    EXPECT_TRUE(IsPlacementModeCurrent()) << "the placement goes on";
    EXPECT_TRUE(orders_.orders.empty()) << "no move order for the worker";

    // Sent through the general frame dispatch, so this also covers the key's way to the placement
    // mode.
    FrameKeyEvent down(kKeyDownEvent, kCancelKey);
    DispatchFrameEvent(down);
    EXPECT_FALSE(IsPlacementModeCurrent());
    EXPECT_EQ(Footprint(), nullptr);
    EXPECT_TRUE(orders_.orders.empty());
}

TEST_F(BuildingPlacementCrossTest, TheFootprintsCellsTakeTheColoursOfTheSpotsAnswer) {
    // The footprint is built by hand here, without a placement mode, so that its two flags can be
    // set directly.
    const Vector3 at{centre_.x + 320.0f, centre_.y, 0.0f};
    PlacementFootprint footprint(at, kBarracks, worker_->Handle(), 0);
    ASSERT_EQ(footprint.width(), GetLivingFootprint(kBarracks)->Width()) << "the type's footprint image";
    struct Case {
        const char* what;
        bool valid;
        bool blocked;
        std::uint32_t colour;
    };
    // The valid flag comes first: without it each cell is refused. With it, blocked accepts the
    // spot as a whole, and without blocked each cell is judged on its own, which on this open
    // ground gives the same colour.
    const Case cases[] = {
        {"a refused spot", false, false, PlacementFootprint::kRefusedColour},
        {"a spot accepted as a whole", true, true, PlacementFootprint::kAllowedColour},
        {"open ground, cell by cell", true, false, PlacementFootprint::kAllowedColour},
    };
    for (const Case& c : cases) {
        footprint.SetValid(c.valid);
        footprint.SetBlocked(c.blocked);
        // The setters come before the update, and the pixels are read after it.
        footprint.UpdateCells();
        for (std::int32_t row = 0; row < footprint.height(); ++row) {
            for (std::int32_t column = 0; column < footprint.width(); ++column)
                EXPECT_EQ(footprint.PixelAt(column, row), c.colour) << c.what;
        }
        // Columns count from zero, so the column numbered by the width is the first one outside
        // the cells.
        EXPECT_EQ(footprint.PixelAt(footprint.width(), 0), GroundCellGrid::kClearPixel)
            << "texels past the cells";
    }
    // The corners lie on the ground around the snapped point.
    const float half = 16.0f * static_cast<float>(footprint.width());
    // Each cell is 32 wide, so half the footprint is 16 times its cell count: 4 cells reach 64 to
    // each side of the point. Corner 0 lies on the low x side and corner 3 on the high y side.
    EXPECT_FLOAT_EQ(footprint.positions()[0].x, footprint.point().x - half);
    EXPECT_FLOAT_EQ(footprint.positions()[3].y, footprint.point().y + half);

    // A type without a footprint has an empty grid, never drawn.
    PlacementFootprint none(at, CodeFromString("kwkr"), worker_->Handle(), 0);
    EXPECT_EQ(none.width(), 0);
    // Updating and drawing an empty grid must simply do nothing; the test passes if both calls
    // return.
    none.UpdateCells();
    none.Draw();
}

// Over a structure that stands there the footprint shows red where the new one may not stand:
// every cell of the barracks laid squarely over the Great Hall.
TEST_F(BuildingPlacementCrossTest, OverAStructureTheFootprintsCellsAreRed) {
    Real x = centre_.x + 640.0f;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const hall = CreateUnit(0, CodeFromString("khal"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(hall, nullptr);
    Run(5);
    BeginPlacing();
    // The hall's own position is asked for, not the one requested, so that the pointer goes
    // exactly to where it stands.
    const Vector3 at = hall->GetPositionRef()->GetPosition();
    PointAt(at.x, at.y);
    const PlacementFootprint* const footprint = Footprint();
    ASSERT_NE(footprint, nullptr);
    ASSERT_GT(footprint->width(), 0);
    // Counts the refused cells; one is enough to pass, so the check does not depend on how far the
    // two footprints overlap.
    int refused = 0;
    for (std::int32_t row = 0; row < footprint->height(); ++row) {
        for (std::int32_t column = 0; column < footprint->width(); ++column)
            refused += footprint->PixelAt(column, row) == PlacementFootprint::kRefusedColour ? 1 : 0;
    }
    EXPECT_GT(refused, 0) << "the cells the hall takes refuse the barracks";
    // The order is refused as its cells are: a click there sends nothing.
    EXPECT_NE(root_->input().placementMode().preview().CheckSpot(), placement_status::kAccepted);
    // Beside it, on open ground, every cell allows it again.
    PointAt(centre_.x + 320.0f, centre_.y);
    EXPECT_TRUE(AllCells(PlacementFootprint::kAllowedColour));
}

TEST_F(BuildingPlacementCrossTest, ALeftClickSendsTheBuildOrderAndTheWorkerPutsTheBarracksUp) {
    // Read before the order, so that the payment shows as a drop whatever the barracks costs.
    const std::int32_t gold = GetGame()->GetPlayer(0)->Stat(kStatGold);
    // Shortens the construction, so that it ends within the frames the last loop allows.
    SetGameSetting(kSettingFastBuild, true);
    BeginPlacing();
    const float x = centre_.x + 320.0f;
    const float y = centre_.y;
    PointAt(x, y);
    ClickGround(x, y, 1);
    // Checked before more frames run: exactly one order, carrying the structure's type as its
    // order id and a point within one cell of the pointer.
    ASSERT_EQ(orders_.orders.size(), 1u) << "one order through the command stream";
    EXPECT_EQ(orders_.orders[0].orderId, kBarracks);
    EXPECT_NEAR(orders_.orders[0].x, x, 32.0f);
    EXPECT_NEAR(orders_.orders[0].y, y, 32.0f);
    EXPECT_FALSE(IsPlacementModeCurrent());

    Run(20);
    EXPECT_LT(GetGame()->GetPlayer(0)->Stat(kStatGold), gold) << "the player paid";
    // Up to 400 frames for the walk, left as soon as the site exists.
    for (int i = 0; i < 40 && Barracks() == nullptr; ++i) Run(10);
    Unit* const barracks = Barracks();
    ASSERT_NE(barracks, nullptr) << "the worker walked there and built";
    EXPECT_TRUE(IsStructureUnderConstruction(*barracks));
    // The notice belongs to the end of the work, so it must not have been heard while the site is
    // still going up.
    EXPECT_EQ(TimesHeard("done.wav"), 0);

    // Finished, the structure's notice is heard, once.
    for (int i = 0; i < 200 && IsStructureUnderConstruction(*barracks); ++i) Run(10);
    ASSERT_FALSE(IsStructureUnderConstruction(*barracks));
    Run(2);
    // More frames than the notice needs, so that a second playing would be counted too.
    Run(20);
    EXPECT_EQ(TimesHeard("done.wav"), 1);
}

TEST_F(BuildingPlacementCrossTest, AWorkerOfEachRaceBuildsItsStructureFromItsOwnBuildMenu) {
    struct Case {
        const char* worker;
        OrderId menu;
        const char* structure;
        // Where it goes, from the middle of the view.
        float dx;
        float dy;
    };
    // The sites lie in three directions from the middle of the view, because the structures of
    // earlier rows are still standing when the next one is placed.
    const Case cases[] = {
        {"fwkr", 0xD001C, "fwks", 320.0f, 0.0f},
        {"swkr", 0xD001E, "sgro", -320.0f, 0.0f},
        {"hwkr", 0xD001D, "hgrh", 0.0f, 320.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worker);
        Real x = centre_.x;
        Real y = centre_.y;
        Real facing = 0;
        Unit* const worker =
            CreateUnit(0, CodeFromString(c.worker), x, y, facing, kCreateCountFinished, 0, 0);
        ASSERT_NE(worker, nullptr);
        // Replaces the selection, so the card belongs to this row's worker and no longer to the
        // one from the set-up.
        Unit* const selected[] = {worker};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(15);
        EXPECT_EQ(ButtonOf(kLaborerBuildMenu), nullptr) << "not the laborer's menu";
        const TypeCode structure = CodeFromString(c.structure);
        ClickButton(c.menu);
        ClickButton(structure);
        ASSERT_TRUE(IsPlacementModeCurrent());
        PointAt(centre_.x + c.dx, centre_.y + c.dy);
        ClickGround(centre_.x + c.dx, centre_.y + c.dy, 1);
        Unit* site = nullptr;
        // At most 600 frames for the walk. The search goes by type, and each row has a structure
        // of its own, so an earlier row's site can't be taken for this one.
        for (int i = 0; i < 60 && site == nullptr; ++i) {
            Run(10);
            site = testing::FindLiveUnitOfType(structure);
        }
        ASSERT_NE(site, nullptr) << "the worker walked there and put it up";
        EXPECT_TRUE(IsStructureUnderConstruction(*site));
    }
}

TEST_F(BuildingPlacementCrossTest, EachRacesMenuHasItsTitleAndTheMineStructureIsAimedAtAFreeGoldMine) {
    struct Title {
        const char* worker;
        OrderId menu;
        const char* title;
    };
    const Title titles[] = {
        {"kwkr", kLaborerBuildMenu, "Build Kindred Structure"},
        {"fwkr", 0xD001C, "Build Forgeborn Structure"},
        {"swkr", 0xD001E, "Build Sylvan Structure"},
        {"hwkr", 0xD001D, "Build Hollow Structure"},
    };
    // Ends up as the worker of the last row, the hollow one, which also stays selected for the
    // mine below. That row has to remain last.
    Unit* hollow = nullptr;
    for (const Title& t : titles) {
        SCOPED_TRACE(t.worker);
        Real x = centre_.x;
        Real y = centre_.y;
        Real facing = 0;
        Unit* const worker =
            CreateUnit(0, CodeFromString(t.worker), x, y, facing, kCreateCountFinished, 0, 0);
        ASSERT_NE(worker, nullptr);
        Unit* const selected[] = {worker};
        ASSERT_TRUE(SendSelectionChange(selected, selection_mode::kReplace));
        Run(15);
        const CommandButton* const menu = ButtonOf(t.menu);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->entry(), nullptr);
        EXPECT_EQ(menu->entry()->title, t.title);
        hollow = worker;
    }

    // The hollow's worker aims its mine at the gold mine: a target order, and the mine goes up
    // over it.
    Real x = centre_.x + 400.0f;
    Real y = centre_.y;
    Real facing = 0;
    // The mine belongs to player 15, not to the player who builds.
    Unit* const goldMine = CreateUnit(15, CodeFromString("ngol"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(goldMine, nullptr);
    // The fixture's recorder listens to point orders and would not hear a target order, so this
    // one gets its own. It is a local variable and has to be unregistered before the function
    // ends, hence before the first ASSERT that could leave it.
    testing::OrderPayloadRecorder aimed;
    RegisterCommandListener(action::kTargetOrder, 0, &aimed, kGameRecord);
    ClickButton(0xD001D);
    ClickButton(AbilityABld::kMineStructureType);
    EXPECT_FALSE(IsPlacementModeCurrent()) << "aimed, not placed";
    // Pointing at the mine's own position makes the click land on the unit, which the order then
    // names as its target.
    const Vector3 at = goldMine->position.GetPosition();
    PointAt(at.x, at.y);
    ClickGround(at.x, at.y, 1);
    UnregisterCommandListener(action::kTargetOrder, &aimed, kGameRecord);
    // One order, and its target is the mine's handle, not a point on the ground.
    ASSERT_EQ(aimed.orders.size(), 1u);
    EXPECT_EQ(aimed.orders[0].orderId, AbilityABld::kMineStructureType);
    EXPECT_EQ(aimed.orders[0].target, goldMine->Handle());
    Unit* site = nullptr;
    for (int i = 0; i < 60 && site == nullptr; ++i) {
        Run(10);
        site = testing::FindLiveUnitOfType(AbilityABld::kMineStructureType);
    }
    ASSERT_NE(site, nullptr) << "the worker walked to the mine and put its own up";
    EXPECT_TRUE(IsStructureUnderConstruction(*site));
    EXPECT_NE(hollow, nullptr);
}

TEST_F(BuildingPlacementCrossTest, WithShiftHeldThePlacementGoesOnAndTheOrdersQueue) {
    BeginPlacing();
    const float x = centre_.x + 320.0f;
    const float y = centre_.y;
    PointAt(x, y);
    // Shift has to be down before the click and is released only after the frames ClickGround
    // runs, so it is held while the order is made and sent.
    FrameKeyEvent shiftDown(kKeyDownEvent, kKeyModifier0);
    DispatchFrameEvent(shiftDown);
    ClickGround(x, y, 1);
    FrameKeyEvent shiftUp(kKeyUpEvent, kKeyModifier0);
    DispatchFrameEvent(shiftUp);
    ASSERT_EQ(orders_.orders.size(), 1u);
    EXPECT_NE(orders_.orders[0].flags & command_flags::kQueue, 0u) << "queued after the worker's orders";
    EXPECT_TRUE(IsPlacementModeCurrent()) << "placing goes on";
    EXPECT_NE(Footprint(), nullptr);
    // The cancel key ends it without another order, with the interface's click.
    const int clicks = ClicksHeard();
    FrameKeyEvent escape(kKeyDownEvent, kCancelKey);
    // Handed straight to the current input mode, not through the general dispatch.
    root_->input().CurrentInputMode()->HandleEvent(escape);
    EXPECT_FALSE(IsPlacementModeCurrent());
    EXPECT_EQ(orders_.orders.size(), 1u);
    EXPECT_EQ(ClicksHeard(), clicks + 1);
}

}  // namespace
}  // namespace tessera
