// The minimap of a game on the demo map started as the program starts it: presses and drags on
// it reach the interface through the frame layer's input routing as world points, the standard
// mode moves the camera or orders the selection there, the outline follows the camera and pings
// come from the facade.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "minimap_test_support.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/fixed_names.h"
#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "base/tga_writer.h"
#include "game/game.h"
#include "game/player.h"
#include "game/simulation_events.h"
#include "model/model.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/archives.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/game_ui_names.h"
#include "ui/game/minimap/minimap_colours.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/minimap/minimap_names.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// Plays a user at the minimap of a running game: synthetic mouse and key events go through the
// frame layer, and the tests then read the camera, the unit orders, the ping slots, the picture's
// pixels and the ping markers. A recorder hears the press and drag events where a test asks for
// it. Places are given as shares of the minimap's rectangle and turned into world points by its
// own layout, so expectations and code share one conversion. Frames must run between an input and
// its effect, and waits are computed at 0.02 seconds a frame.
class ClickRecorder final : public platform::objects::EventListener {
  public:
    struct Heard {
        std::uint32_t code;
        std::uint32_t buttons;
        float x;
        float y;
    };
    // Copies the values out of the event instead of keeping its pointer, so a test can compare
    // them after the dispatch is over. Events of other types are passed over, with the same
    // result.
    int OnEvent(std::int32_t, platform::objects::Event* const event) override {
        if (const auto* const click = dynamic_cast<const MinimapClickEvent*>(event)) {
            heard.push_back({click->code, click->buttons, click->worldX, click->worldY});
        }
        return 1;
    }
    std::vector<Heard> heard;
};

class GameMinimapTest : public testing::GameInterfaceTest {
  protected:
    // The base set-up comes first, as it provides the root. The minimap is then given two frames
    // to be built, and its rectangle is read last because At and WorldAt depend on it.
    void SetUp() override {
        GameInterfaceTest::SetUp();
        minimap_ = root_->panels().minimap();
        ASSERT_NE(minimap_, nullptr);
        Run(2);
        ASSERT_TRUE(minimap_->built());
        ASSERT_TRUE(minimap_->GetRect(rect_));
    }
    // The recorder is a member of this fixture, so its subscriptions must go before it does. The
    // registry is loaded afresh before each game and is destroyed last, after the base has taken
    // the game down.
    void TearDown() override {
        platform::objects::GetSubscriptionTable().DropListener(&recorder_);
        GameInterfaceTest::TearDown();
        DestroyIniRegistry();
    }
    // The interface settings name the ping marker's model, as at the program's start.
    void BeforeGameStarts() override { ASSERT_TRUE(GetIniRegistry().Load(fixed_names::kIniRegistryFile)); }
    // The interface point of a share (0..1) of the minimap's width and height.
    Vector3 At(const float u, const float v) const {
        // Shares count from the lower left corner, so At(0.25, 0.75) lies in the upper left
        // quarter.
        return {rect_.left + u * rect_.Width(), rect_.bottom + v * rect_.Height(), 0.0f};
    }
    // The world point the minimap gives for that interface point.
    Vector3 WorldAt(const Vector3& at) const {
        Vector3 world;
        // The layout works in coordinates relative to the minimap's lower left corner, hence the
        // subtraction; passing interface points unchanged would shift the result by the minimap's
        // own place.
        minimap_->layout()->FrameToWorld(at.x - rect_.left, at.y - rect_.bottom, world.x, world.y);
        return world;
    }
    // The frame under the mouse is found in the frame pass after the move.
    void Press(const Vector3& at, const std::uint32_t button) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        Run(1);
        // The button stays down: the caller sends the release, which lets a test put a drag in
        // between.
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, button);
    }
    // Subscribes to the two codes by the recorder's address. TearDown drops it again whether or
    // not a test called this.
    void Record() {
        minimap_->RegisterHandler(kMinimapPressEvent, &recorder_, 0);
        minimap_->RegisterHandler(kMinimapDragEvent, &recorder_, 0);
    }

    Minimap* minimap_ = nullptr;
    UIRect rect_;
    ClickRecorder recorder_;
};

TEST_F(GameMinimapTest, AMapsOwnPictureOfTheRightSizeStandsInForTheTerrainPicture) {
    // The middle pixel as the terrain gives it, kept before any picture is put in. The mask drops
    // the alpha byte, here and in the comparisons below.
    const std::uint32_t terrainPixel = minimap_->image().At(128, 128) & 0xFFFFFFu;
    struct Case {
        const char* what;
        int size;
        bool used;
    };
    const Case cases[] = {
        {"a 256 x 256 picture", 256, true},
        {"a picture of another size", 128, false},
    };
    for (const Case& c : cases) {
        platform::support::TestTempDir folder;
        // Blue, green, red and alpha bytes: a colour no demo tile has.
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.size) * c.size * 4, 0x3C);
        const std::vector<std::uint8_t> bytes = EncodeTga32(c.size, c.size, pixels.data());
        folder.Write("map_minimap.tga", std::string(bytes.begin(), bytes.end()));
        platform::support::ArchiveHandle archive = 0;
        // Opening the folder as an archive is what lets Build find the picture inside it. Each
        // case has its own folder and archive, so the picture of one case cannot serve the next.
        ASSERT_TRUE(platform::support::OpenArchive(folder.path().c_str(), 1000, 0, &archive));
        ASSERT_TRUE(minimap_->Build()) << c.what;
        platform::support::CloseArchive(archive);
        // Read after the archive is closed: the image must stand on its own once Build has
        // returned.
        const std::uint32_t shown = minimap_->image().At(128, 128) & 0xFFFFFFu;
        // With all bytes at 0x3C the colour is 0x3C3C3C in whatever order the channels are read.
        // The 128 picture has the same bytes, so the terrain's pixel there shows that it was
        // turned down for its size.
        EXPECT_EQ(shown, c.used ? 0x3C3C3Cu : terrainPixel) << c.what;
    }
    // Without the picture the terrain's comes back.
    ASSERT_TRUE(minimap_->Build());
    EXPECT_EQ(minimap_->image().At(128, 128) & 0xFFFFFFu, terrainPixel);
}

TEST_F(GameMinimapTest, EveryConstantTheMinimapAndTheRootsKeysReadIsInTheDemoData) {
    namespace mn = minimap_names;
    namespace gn = game_ui_names;
    struct Entry {
        const char* section;
        const char* key;
    };
    std::vector<Entry> entries = {
        {mn::kSection, mn::kPingDurationKey},
        {mn::kSection, mn::kPingColourKey},
        {mn::kSection, mn::kSpecialPingColourKey},
        {mn::kSection, mn::kSpecialPingDurationKey},
        {mn::kSection, mn::kOwnColourKey},
        {mn::kSection, mn::kAllyColourKey},
        {mn::kSection, mn::kEnemyColourKey},
        {mn::kSection, mn::kNeutralColourKey},
        {mn::kSection, mn::kBorderColourKey},
        {mn::kSection, mn::kBlinkColourKey},
        {mn::kSection, mn::kTintColourKey},
        {mn::kSection, mn::kMineIconKey},
        {mn::kSection, mn::kMarkedIconKey},
        {mn::kSection, mn::kPowerIconKey},
        {gn::kInterfaceSection, gn::kMinimapTerrainKey},
        {gn::kInterfaceSection, gn::kMinimapColoursKey},
        {gn::kWarningSection, gn::kWarningRangeKey},
        {gn::kWarningSection, gn::kWarningIntervalKey},
        {gn::kWarningSection, gn::kWarningPingColourKey},
        {gn::kWarningSection, gn::kUnitPingColourKey},
    };
    // The menu keys are taken from the array itself, so one added there is checked here without
    // touching this list.
    for (const char* const key : gn::kMenuKeys) entries.push_back({gn::kInterfaceSection, key});
    char text[64];
    for (const Entry& entry : entries) {
        // An expectation rather than an assertion, so a single run names all the constants that
        // are missing.
        EXPECT_EQ(GetGameConstText(entry.section, entry.key, text, sizeof text), 1)
            << entry.section << " " << entry.key;
    }
    // The ping model is named in the registry file loaded before the game starts, not in the game
    // constants, and so needs its own lookup.
    EXPECT_NE(GetIniRegistry().Lookup(mn::kPingModelKey), nullptr) << mn::kPingModelKey;
}

TEST_F(GameMinimapTest, PressesAndDragsBecomeWorldPointsForTheButtonsTheyMeet) {
    Record();
    struct Case {
        const char* what;
        std::uint32_t clickButtons;
        std::uint32_t dragButtons;
        std::uint32_t button;
        bool lockCamera;
        // The codes heard for a press, a move and a release.
        std::vector<std::uint32_t> heard;
    };
    // The two numbers are masks of button bits, for clicks and for drags. In the first row 3 takes
    // both buttons and 1 the left one alone. In the third row the left press misses the click mask
    // 2, but the move that follows meets the drag mask 1, so just a drag is heard.
    const Case cases[] = {
        {"a left press, then a drag", 3, 1, kLeftMouseButton, false, {kMinimapPressEvent, kMinimapDragEvent}},
        {"a right press does not drag", 3, 1, kRightMouseButton, false, {kMinimapPressEvent}},
        {"a drag button outside the click buttons", 2, 1, kLeftMouseButton, false, {kMinimapDragEvent}},
        {"a camera locked onto a unit", 3, 1, kLeftMouseButton, true, {}},
    };
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    for (const Case& c : cases) {
        // One recorder serves all the rows, so what the row before left must go first.
        recorder_.heard.clear();
        minimap_->SetButtons(c.clickButtons, c.dragButtons);
        // Set for each row: a unit locks the camera onto it, and null undoes a lock.
        root_->view().camera().SetTargetUnit(c.lockCamera ? unit : nullptr, 0.0f, 0.0f, false, false);
        const Vector3 down = At(0.25f, 0.75f);
        const Vector3 moved = At(0.6f, 0.4f);
        // The press comes at one point and the move and release at another, so a drag reporting
        // the place of the press would be caught below.
        Press(down, c.button);
        testing::SendMouseEvent(kMouseMoveEvent, moved.x, moved.y, c.button);
        testing::SendMouseEvent(kMouseUpEvent, moved.x, moved.y, c.button);
        std::vector<std::uint32_t> codes;
        for (const ClickRecorder::Heard& h : recorder_.heard) codes.push_back(h.code);
        EXPECT_EQ(codes, c.heard) << c.what;
        // Checked for the rows that heard nothing as well: a capture left over would carry into
        // the next row.
        EXPECT_EQ(minimap_->capturedButtons(), 0u) << c.what << ": the release lets go";
        for (const ClickRecorder::Heard& h : recorder_.heard) {
            // A press must carry the point where the button went down, a drag the point the mouse
            // moved to.
            const Vector3 expected = WorldAt(h.code == kMinimapPressEvent ? down : moved);
            EXPECT_NEAR(h.x, expected.x, 1.0f) << c.what;
            EXPECT_NEAR(h.y, expected.y, 1.0f) << c.what;
            EXPECT_EQ(h.buttons, c.button) << c.what;
        }
    }
    root_->view().camera().SetTargetUnit(nullptr, 0.0f, 0.0f, false, false);
}

TEST_F(GameMinimapTest, ALeftPressOrDragMovesTheCameraAndARightPressOrdersTheSelectionThere) {
    // Left of the middle, where the demo map has ground.
    const Vector3 left = At(0.3f, 0.5f);
    Press(left, kLeftMouseButton);
    Run(2);
    const Vector3 jumped = WorldAt(left);
    // The tolerance of two world units leaves room for rounding on the way from the interface
    // point to the world.
    EXPECT_NEAR(root_->view().camera().GetTarget().x, jumped.x, 2.0f);
    EXPECT_NEAR(root_->view().camera().GetTarget().y, jumped.y, 2.0f);
    const Vector3 dragged = At(0.45f, 0.55f);
    // The button has been down since the press above, so this move counts as a drag and not as a
    // plain move of the mouse.
    testing::SendMouseEvent(kMouseMoveEvent, dragged.x, dragged.y, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, dragged.x, dragged.y, kLeftMouseButton);
    Run(2);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, WorldAt(dragged).x, 2.0f) << "the drag follows";

    // No selection: the right press gives no order and the camera stays.
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    Run(3);
    const Vector3 goal = At(0.55f, 0.5f);
    // Taken after the drag, as the place the camera must keep through all the steps that follow.
    const Vector3 before = root_->view().camera().GetTarget();
    Press(goal, kRightMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, goal.x, goal.y, kRightMouseButton);
    // An order needs some frames to come back through the session, so the absence is judged after
    // twelve and not at once.
    Run(12);
    // With no order the handle resolves to null; the loop further down uses the same test to wait
    // for the order.
    EXPECT_EQ(ResolveHandle(unit->currentOrder.Handle()), nullptr);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, before.x, 0.5f);

    // The selection belongs to the player, and the right press orders what is in it. This is the
    // one difference from the press before, which gave no order.
    ASSERT_TRUE(GetGame()->GetPlayer(0)->GetSelection().Add(unit->Handle(), 0));
    // Start and goal are fixed before the press, so the distance walked is measured from where the
    // unit stood when it was ordered.
    const Vector3 start = unit->GetPositionRef()->GetPosition();
    const Vector3 world = WorldAt(goal);
    Press(goal, kRightMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, goal.x, goal.y, kRightMouseButton);
    // Polls frame by frame for at most 50 frames, as the order takes effect when the session
    // brings it back and not at the press.
    for (int frame = 0; frame < 50 && ResolveHandle(unit->currentOrder.Handle()) == nullptr; ++frame) Run(1);
    ASSERT_NE(ResolveHandle(unit->currentOrder.Handle()), nullptr) << "the order arrived through the session";
    Run(100);
    const Vector3 now = unit->GetPositionRef()->GetPosition();
    const auto distance = [&world](const Vector3& p) { return std::hypot(p.x - world.x, p.y - world.y); };
    // After 100 frames, two seconds of game time, the unit must be at least 50 units nearer.
    // Arrival is not asked for, so the test does not depend on the exact path or speed.
    EXPECT_LT(distance(now), distance(start) - 50.0f) << "the unit walks toward the point";
    EXPECT_NEAR(root_->view().camera().GetTarget().x, before.x, 0.5f) << "an order moves no camera";

    // With input off the minimap's presses do nothing.
    root_->SetInputEnabled(false, false, false);
    // This is the point that moved the camera at the start of the test, and it lies away from
    // where the camera stands now, so a press that still worked would show.
    Press(left, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, left.x, left.y, kLeftMouseButton);
    Run(2);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, before.x, 0.5f);
}

TEST_F(GameMinimapTest, TheOutlineFollowsTheCameraAndStopsAtTheFramesEdges) {
    root_->view().camera().JumpTo(centre_.x, centre_.y);
    // The outline is read after 30 frames, so that it belongs to the place jumped to.
    Run(30);
    MinimapViewOutline outline;
    ASSERT_TRUE(minimap_->ViewOutline(outline));
    float cx = 0.0f;
    float cy = 0.0f;
    minimap_->layout()->WorldToFrame(centre_.x, centre_.y, cx, cy);
    // The middle between left and right must fall on the camera's target in the minimap's own
    // coordinates, which start at 0 on its left edge.
    EXPECT_NEAR(0.5f * (outline.left + outline.right), cx, 0.002f);
    EXPECT_LT(outline.left, outline.right);
    EXPECT_LT(outline.bottom, outline.top);
    EXPECT_EQ(outline.drawn, (std::array<bool, 4>{true, true, true, true})) << "wholly inside: a closed loop";

    // At the bounds' left side the outline's left side lies on the frame's edge and is left out.
    root_->view().camera().JumpTo(box_.minX, centre_.y);
    Run(30);
    ASSERT_TRUE(minimap_->ViewOutline(outline));
    // The view reaches past the map's left bound here, so the outline must be cut at 0 and not run
    // out of the frame.
    EXPECT_GE(outline.left, 0.0f);
    // Index 0 is the left side, the one lying on the frame's edge; the side at index 2 is away
    // from that edge and is still drawn.
    EXPECT_FALSE(outline.drawn[0]);
    EXPECT_TRUE(outline.drawn[2]);
}

TEST_F(GameMinimapTest, PingsTakeTheNextOfEightSlotsAndEndAfterTheirTime) {
    Unit* const unit = MakeUnit(0, 100.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    Run(2);
    // The facade's unit ping marks the unit's place.
    PingUnit(*unit, nullptr, nullptr, false);
    // The counter is the index of the slot the latest ping took, which is how the other tests find
    // their ping as well.
    const std::uint32_t first = minimap_->pingCounter();
    // A reference to the slot and not a copy: the later check of the colour sees what the ninth
    // ping wrote there.
    const MinimapPing& ping = minimap_->pings()[first];
    ASSERT_TRUE(ping.active);
    float fx = 0.0f;
    float fy = 0.0f;
    // The expected place comes from the unit's view position, run through the same layout the
    // minimap uses.
    const Vector3 at = GetUnitViewPosition(*unit).point;
    minimap_->layout()->WorldToFrame(at.x, at.y, fx, fy);
    EXPECT_NEAR(ping.x, fx, 1e-4f);
    EXPECT_NEAR(ping.y, fy, 1e-4f);

    const std::uint32_t red = 0xFFFF0000u;
    // Seven more fill the other slots. If the first were 3, they would take 4 to 7 and then 0 to
    // 2, so the counter stands just short of the first again.
    for (int i = 0; i < 7; ++i) minimap_->Ping(at.x, at.y, 1.0f, &red, 0);
    EXPECT_NE(minimap_->pingCounter(), first);
    // This overwrites the facade's ping, which came without a duration of the test's choosing.
    // From here all eight last one second, and the wait below can cover them all.
    minimap_->Ping(at.x, at.y, 1.0f, &red, 0);
    EXPECT_EQ(minimap_->pingCounter(), first) << "the ninth ping reuses the first one's slot";
    EXPECT_EQ(ping.colour, red);
    int active = 0;
    for (const MinimapPing& p : minimap_->pings()) active += p.active ? 1 : 0;
    EXPECT_EQ(active, 8);

    // A second of its own, then the fading: all gone after both.
    Run(static_cast<int>((1.0f + Minimap::kPingFadeSeconds) / 0.02f) + 5);
    for (const MinimapPing& p : minimap_->pings()) EXPECT_FALSE(p.active);
}

TEST_F(GameMinimapTest, ThePictureIsRedrawnOncePerRefreshPeriodWhileTheInterfaceShows) {
    const int before = minimap_->refreshCount();
    // One period and two frames over: long enough for one refresh to fall due, too short for a
    // second.
    Run(static_cast<int>(Minimap::kRefreshSeconds / 0.02f) + 2);
    EXPECT_EQ(minimap_->refreshCount(), before + 1);
    root_->SetInterfaceShown(false, 0.0f);
    const int hidden = minimap_->refreshCount();
    // Three periods, in which a shown minimap would have been redrawn several times.
    Run(static_cast<int>(3.0f * Minimap::kRefreshSeconds / 0.02f));
    EXPECT_EQ(minimap_->refreshCount(), hidden) << "a hidden interface's minimap is not redrawn";
    root_->SetInterfaceShown(true, 0.0f);
    // A single frame, so the redraw comes from the showing and not from waiting out another
    // period.
    Run(1);
    EXPECT_EQ(minimap_->refreshCount(), hidden + 1) << "shown again, it is redrawn at once";
}

TEST_F(GameMinimapTest, AMineShowsItsIconAndAStructureSeenOnceItsGhostUnderTheFog) {
    // Far from what the player has at the map's middle.
    const float dx = box_.minX + 400.0f - centre_.x;
    // MakeUnit takes its place relative to the middle of the map, so the middle is subtracted: the
    // point meant is 400 units in from the lower left corner.
    const float dy = box_.minY + 400.0f - centre_.y;
    Unit* const mine = MakeUnit(15, 0.0f, 300.0f, "ngol");
    // Stands 150 units beside the barracks, as the local player's eyes on it.
    Unit* const scout = MakeUnit(0, dx - 150.0f, dy);
    Unit* const barracks = MakeUnit(1, dx, dy, "kbar");
    ASSERT_TRUE(mine != nullptr && scout != nullptr && barracks != nullptr);
    ASSERT_TRUE(mine->IsMine());
    // Goes from the world point to a cell of the vision grid and from there to a pixel of the
    // picture, as the layout places pixels by cell.
    const auto pixelOf = [&](const Vector3& at) {
        std::uint32_t column = 0;
        std::uint32_t row = 0;
        GetGame()->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
        int px = 0;
        int py = 0;
        minimap_->layout()->PixelOfCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), px,
                                        py);
        return std::pair<int, int>{px, py};
    };
    // The minimap draws the world view's roster: taken anew, it holds the units just made.
    const auto redraw = [&] {
        root_->view().worldView()->GetUnitRoster(true);
        minimap_->MarkDirty();
        // Refreshes directly, without waiting for the period; the roster must be renewed before
        // this and the picture marked as out of date.
        minimap_->RefreshImage();
    };
    Run(5);
    redraw();
    const auto [mx, my] = pixelOf(GetUnitViewPosition(*mine).point);
    constexpr std::uint32_t kMineIconGold = 0xF4CC38u;
    EXPECT_EQ(minimap_->image().At(mx, my) & 0xFFFFFFu, kMineIconGold)
        << "the mine is its icon, not a square";

    // The fog comes on while the scout still lives, and the frames that follow let the player see
    // the barracks under it. Removing the scout first would leave nothing to remember.
    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    RemoveAgent(scout);
    Run(10);
    redraw();
    // Worked out while the barracks still exists and used again after it is removed, when there is
    // no unit left to ask for its place.
    const auto [bx, by] = pixelOf(GetUnitViewPosition(*barracks).point);
    EXPECT_EQ(minimap_->image().At(bx, by) & 0xFFFFFFu, minimap_->slotColours()[1] & 0xFFFFFFu)
        << "the barracks' ghost stands where the player saw it, in its owner's colour";
    // Removed while out of the player's sight. The memory must outlast the unit itself, so the
    // same pixel keeps the owner's colour.
    RemoveAgent(barracks);
    Run(10);
    redraw();
    EXPECT_EQ(minimap_->image().At(bx, by) & 0xFFFFFFu, minimap_->slotColours()[1] & 0xFFFFFFu)
        << "gone unseen, the player still remembers it";
}

// Hands the event to the frame layer directly, so a key takes effect within the call and no frame
// needs to run first.
void SendKey(const std::uint32_t code, const std::uint32_t key) {
    FrameKeyEvent event(code, key);
    DispatchFrameEvent(event);
}

// The key with Alt held, as the window layer delivers it: Alt's own key first.
void PressWithAlt(const std::uint32_t key) {
    // The modifier has to be down before the letter arrives, or the letter counts as pressed
    // alone. It is let go last, so that no held modifier carries over into later input.
    SendKey(kKeyDownEvent, kKeyModifier2);
    SendKey(kKeyDownEvent, key);
    SendKey(kKeyUpEvent, key);
    SendKey(kKeyUpEvent, kKeyModifier2);
}

// Key codes are read from the demo data, so the tests follow the data if a key is changed there. A
// missing entry gives 0.
std::uint32_t InterfaceKey(const char* const name) {
    return static_cast<std::uint32_t>(GetGameConstInt(game_ui_names::kInterfaceSection, name, 0));
}

TEST_F(GameMinimapTest, TheAltKeysSwitchTheTerrainPictureAndThePlayerColours) {
    Unit* const own = MakeUnit(0, 0.0f, 0.0f);
    Unit* const enemy = MakeUnit(1, 200.0f, 0.0f);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The roster is taken anew so that it holds the units just made, and the mark lets the frame
    // that follows redraw the picture.
    const auto redraw = [this] {
        root_->view().worldView()->GetUnitRoster(true);
        minimap_->MarkDirty();
        Run(1);
    };
    // Reads the colour at the unit's own pixel; the alpha byte is masked off, as it is on the
    // expected colours.
    const auto pixelOf = [this](const Unit& unit) {
        return testing::MinimapPixelOfUnit(*minimap_->layout(), minimap_->image(), unit) & 0xFFFFFFu;
    };
    redraw();
    const MinimapRelationColours relation = LoadMinimapRelationColours();
    // The player's own units keep this colour in both modes, so the enemy is the one that tells
    // the modes apart.
    EXPECT_EQ(pixelOf(*own), relation.own & 0xFFFFFFu);
    EXPECT_EQ(pixelOf(*enemy), GetPlayerColor(1) & 0xFFFFFFu) << "a new game shows the players' colours";
    // A corner of the map area, far from both units.
    const int corner = minimap_->layout()->marginX() + 2;
    const std::uint32_t ground = minimap_->image().At(corner, 128) & 0xFFFFFFu;
    // The ground must not be black to begin with, or the check for black with the terrain switched
    // off would prove nothing.
    ASSERT_NE(ground, 0u);

    PressWithAlt(InterfaceKey(game_ui_names::kMinimapColoursKey));
    redraw();
    EXPECT_FALSE(minimap_->playerColours());
    EXPECT_EQ(pixelOf(*enemy), relation.enemy & 0xFFFFFFu) << "without player colours an enemy is red";
    EXPECT_EQ(pixelOf(*own), relation.own & 0xFFFFFFu);

    PressWithAlt(InterfaceKey(game_ui_names::kMinimapTerrainKey));
    redraw();
    EXPECT_FALSE(minimap_->showTerrain());
    EXPECT_EQ(minimap_->image().At(corner, 128) & 0xFFFFFFu, 0u) << "without the terrain the ground is black";
    PressWithAlt(InterfaceKey(game_ui_names::kMinimapTerrainKey));
    redraw();
    // The second press brings back the very colour noted at the start, so the switch hides the
    // terrain picture and does not lose it.
    EXPECT_EQ(minimap_->image().At(corner, 128) & 0xFFFFFFu, ground);

    // The same letter without Alt is no toggle.
    SendKey(kKeyDownEvent, InterfaceKey(game_ui_names::kMinimapTerrainKey));
    // The terrain is showing at this point, so a letter wrongly taken as the toggle would have
    // turned it off.
    EXPECT_TRUE(minimap_->showTerrain());
}

// The sequence the marker plays now.
std::string PlayingSequence(const SceneModelInstance& marker) {
    SequenceInfo info;
    // A marker without a model, or whose current sequence the model does not know, gives an empty
    // name, which fails the comparisons with the expected sequence names.
    if (marker.GetModel() == nullptr ||
        !marker.GetModel()->GetSequenceInfo(marker.GetCurrentSequence(), info)) {
        return {};
    }
    return info.name;
}

TEST_F(GameMinimapTest, ASignalPlaysThePingMarkerAtItsPlaceInItsColourUntilItEnds) {
    // Looks for this very instance in the list of ping draws, by pointer, so the marker of another
    // ping does not count.
    const auto collected = [this](const ModelInstance* const marker) {
        const ModelInstanceList& draws = minimap_->pingDraws();
        for (std::uint32_t i = 0; i < draws.GetUsedCount(); ++i) {
            if (draws.GetEntries()[i].instance.Get() == marker) return true;
        }
        return false;
    };
    const Vector3 point = At(0.7f, 0.4f);
    // Alt is held over the whole click, press and release, which makes it a signal instead of a
    // camera move.
    SendKey(kKeyDownEvent, kKeyModifier2);
    Press(point, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, point.x, point.y, kLeftMouseButton);
    SendKey(kKeyUpEvent, kKeyModifier2);
    const MinimapPing& ping = minimap_->pings()[minimap_->pingCounter()];
    ASSERT_TRUE(ping.active);
    // The slot holds a plain model instance; the cast reaches the scene instance, which has the
    // colour, place and sequence checked below.
    auto* const marker = dynamic_cast<SceneModelInstance*>(ping.model.Get());
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->GetModel(), nullptr) << "the settings' ping model loads";
    EXPECT_EQ(marker->GetColor(), ping.colour);

    // The draws are looked at after a frame has run, as the marker is placed and collected while
    // the minimap is drawn.
    Run(1);
    ASSERT_TRUE(collected(marker)) << "the live ping's marker is drawn with the minimap";
    // A ping's place is relative to the minimap, the marker's is in interface coordinates, so the
    // corner of the rectangle is added.
    EXPECT_NEAR(marker->GetPosition().x, rect_.left + ping.x, 1e-4f);
    EXPECT_NEAR(marker->GetPosition().y, rect_.bottom + ping.y, 1e-4f);
    EXPECT_NEAR(marker->GetPosition().x, point.x, 1e-3f) << "at the signalled point";
    EXPECT_EQ(PlayingSequence(*marker), "Birth Alternate") << "a signal's marker has the special look";
    // Thirty frames, enough for the birth to have ended.
    Run(static_cast<int>(0.6f / 0.02f));
    EXPECT_EQ(PlayingSequence(*marker), "Stand Alternate") << "its birth gives way to the queued stand";

    // The ping's own time, then the marker's death sets the fading's length.
    const float duration = GetGameConstFloat("Minimap", "PingDuration");
    // The 0.6 seconds already played are taken off, and two frames are added to step over the end
    // into the fading.
    Run(static_cast<int>((duration - 0.6f) / 0.02f) + 2);
    ASSERT_TRUE(ping.active);
    // Phase 1 is the fading: the ping is still active and still drawn, but plays its death.
    EXPECT_EQ(ping.phase, 1);
    EXPECT_EQ(PlayingSequence(*marker), "Death Alternate");
    // The length now belongs to the fading and no longer to the ping's first phase, so the wait
    // below is computed from it: 0.5 seconds make 25 frames, and three are added.
    EXPECT_NEAR(ping.length, 0.5f, 0.01f) << "the length of the model's death";
    EXPECT_TRUE(collected(marker));
    Run(static_cast<int>(ping.length / 0.02f) + 3);
    EXPECT_FALSE(ping.active);
    EXPECT_FALSE(collected(marker)) << "an ended ping draws nothing";
}

TEST_F(GameMinimapTest, ASignalPingsThePointOnceEveryQuietTime) {
    // Counts the slots in use, fading ones included, as a ping stays active until its fading is
    // over.
    const auto activePings = [this] {
        int active = 0;
        for (const MinimapPing& p : minimap_->pings()) active += p.active ? 1 : 0;
        return active;
    };
    const std::uint32_t own = GetPlayerColor(static_cast<int>(GetGame()->LocalPlayerIndex()));
    const Vector3 point = At(0.3f, 0.6f);
    const Vector3 before = root_->view().camera().GetTarget();

    // Alt with a left press signals instead of moving the camera; a second press too soon does not.
    SendKey(kKeyDownEvent, kKeyModifier2);
    Press(point, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, point.x, point.y, kLeftMouseButton);
    // The same click again with Alt still held, only moments after the first: the quiet time must
    // swallow it, leaving one active ping and not two.
    Press(point, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, point.x, point.y, kLeftMouseButton);
    SendKey(kKeyUpEvent, kKeyModifier2);
    EXPECT_EQ(activePings(), 1);
    const MinimapPing& ping = minimap_->pings()[minimap_->pingCounter()];
    EXPECT_EQ(ping.colour, own);
    EXPECT_NE(ping.kind, 0) << "a signal's ping is the kind that sounds";
    float fx = 0.0f;
    float fy = 0.0f;
    const Vector3 world = WorldAt(point);
    // The expected place goes from the interface point to the world and back, the way the signal
    // itself travels, so any rounding is the same on both sides.
    minimap_->layout()->WorldToFrame(world.x, world.y, fx, fy);
    EXPECT_NEAR(ping.x, fx, 1e-4f);
    EXPECT_NEAR(root_->view().camera().GetTarget().x, before.x, 0.5f) << "the signal moves no camera";

    // The signal key's mode: a right click ends it and sends nothing, a left click signals.
    Run(static_cast<int>(2.0f * Minimap::kPingFadeSeconds / 0.02f) +
        static_cast<int>(GetGameConstFloat("Minimap", "PingDuration") / 0.02f) + 5);
    // The wait must leave no ping behind, as the counts below start from none. It also has to
    // outlast the quiet time, or the signal at the end would be dropped like the second click
    // above.
    ASSERT_EQ(activePings(), 0);
    PressWithAlt(InterfaceKey(game_ui_names::kMenuKeys[4]));
    // The mode is compared by address with the root's own signal mode, so being in some other mode
    // would not pass.
    ASSERT_TRUE(root_->input().IsCurrentInputMode(&root_->input().signalMode()));
    // Alt is up again by now: in this mode a bare click is enough, and the button alone decides
    // between ending and signalling.
    Press(point, kRightMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, point.x, point.y, kRightMouseButton);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_EQ(activePings(), 0);
    // The right click ended the mode, so it has to be entered again before the left click can
    // signal.
    PressWithAlt(InterfaceKey(game_ui_names::kMenuKeys[4]));
    Press(point, kLeftMouseButton);
    testing::SendMouseEvent(kMouseUpEvent, point.x, point.y, kLeftMouseButton);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_EQ(activePings(), 1);
}

TEST_F(GameMinimapTest, APingInTheSpecialColourIsBornBeforeItStandsAndLastsItsOwnTime) {
    namespace mn = minimap_names;
    const std::uint32_t special = GetGameConstColor(mn::kSection, mn::kSpecialPingColourKey);
    const std::uint32_t fallbackColour = GetGameConstColor(mn::kSection, mn::kPingColourKey);
    const std::uint32_t other = 0xFF102030u;
    const float normalTime = GetGameConstFloat(mn::kSection, mn::kPingDurationKey);
    const float specialTime = GetGameConstFloat(mn::kSection, mn::kSpecialPingDurationKey);
    // The rows below tell the cases apart by these colours and times. If the data made two of them
    // equal, a wrong choice could pass, so the test stops here.
    ASSERT_NE(special, fallbackColour);
    ASSERT_NE(special, other);
    ASSERT_GT(specialTime, 0.0f);
    ASSERT_NE(specialTime, normalTime);
    struct Case {
        const char* what;
        const std::uint32_t* colour;
        float duration;
        std::uint32_t shown;
        float length;
        const char* now;
        const char* later;
    };
    // A duration of 0 or less asks for a default, and the colour picks which one; a positive
    // duration such as 2.0 is kept as it is. The special colour also decides the marker's start:
    // it is born and then stands, while another colour stands from the first frame.
    const Case cases[] = {
        {"the special colour: its own default time", &special, 0.0f, special, specialTime, "Birth", "Stand"},
        {"the special colour: the caller's time", &special, 2.0f, special, 2.0f, "Birth", "Stand"},
        {"another colour: the normal default time", &other, 0.0f, other, normalTime, "Stand", "Stand"},
        {"no colour: the default colour", nullptr, -1.0f, fallbackColour, normalTime, "Stand", "Stand"},
    };
    const Vector3 at = WorldAt(At(0.5f, 0.5f));
    for (const Case& c : cases) {
        // Each row takes a new slot while earlier pings may still be running, so the counter is
        // read again after the call.
        minimap_->Ping(at.x, at.y, c.duration, c.colour, 0);
        const MinimapPing& ping = minimap_->pings()[minimap_->pingCounter()];
        ASSERT_TRUE(ping.active) << c.what;
        EXPECT_EQ(ping.colour, c.shown) << c.what;
        // Read before any frame has run, while the length is still that of the ping's first phase.
        EXPECT_FLOAT_EQ(ping.length, c.length) << c.what;
        const auto* const marker = dynamic_cast<const SceneModelInstance*>(ping.model.Get());
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetColor(), c.shown) << c.what;
        // The marker takes its sequence when it is first drawn.
        Run(1);
        EXPECT_EQ(PlayingSequence(*marker), c.now) << c.what;
        // Past the end of the birth; the rows that started standing must simply go on standing.
        Run(static_cast<int>(0.6f / 0.02f));
        EXPECT_EQ(PlayingSequence(*marker), c.later) << c.what;
    }
}

// An enemy's hit in the game reaches the interface as a record of the step: the warning pings
// where the unit stood at the hit, in the warning colour, once the step's records are drained.
TEST_F(GameMinimapTest, AnAttackWarningPingsTheUnitInTheWarningColour) {
    // The place is given relative to the map's middle, which puts the unit 96 units in from the
    // lower left corner, far from where the camera looks.
    Unit* const unit = MakeUnit(0, box_.minX + 96.0f - centre_.x, box_.minY + 96.0f - centre_.y);
    Unit* const enemy = MakeUnit(1, 0.0f, 0.0f);
    ASSERT_TRUE(unit != nullptr && enemy != nullptr);
    // The hit must come from an enemy to count as an attack, so the relation is made sure of
    // before the damage is dealt.
    ASSERT_TRUE(IsUnitEnemyOf(*enemy, *unit));
    Run(2);
    // Kept from before the hit, because the unit is moved away later and its place could then no
    // longer be asked for.
    const Vector3 at = GetUnitViewPosition(*unit).point;
    const Vector3 target = root_->view().camera().GetTarget();
    ASSERT_GT(std::hypot(at.x - target.x, at.y - target.y),
              GetGameConstFloat(game_ui_names::kWarningSection, game_ui_names::kWarningRangeKey))
        << "the unit stands beyond the warnings' range of the camera";
    // Any ping changes this counter, so it shows both that the hit alone pings nothing and that
    // draining the records does.
    const std::uint32_t before = minimap_->pingCounter();
    DamageInfo hit = InitDamageInfo(Real(1), 0, enemy, 0, 0);
    ApplyDamageToUnit(*unit, hit);
    EXPECT_EQ(minimap_->pingCounter(), before) << "the warning waits for the step's records";
    // The unit moves on before the records go out: the ping keeps the place of the hit.
    unit->GetPositionRef()->SetPosition(Vector2{centre_.x, centre_.y});
    // Drained by hand and without running a frame, so nothing but the records themselves can have
    // caused the ping.
    GetGame()->Events().DrainAll();
    ASSERT_NE(minimap_->pingCounter(), before);
    const MinimapPing& ping = minimap_->pings()[minimap_->pingCounter()];
    EXPECT_EQ(ping.colour,
              GetGameConstColor(game_ui_names::kWarningSection, game_ui_names::kWarningPingColourKey));
    // The demo data gives the warning the special colour: it lasts the special time.
    EXPECT_FLOAT_EQ(ping.length,
                    GetGameConstFloat(minimap_names::kSection, minimap_names::kSpecialPingDurationKey));
    // Where a ping at the place of the hit stands on the minimap.
    const float warnedX = ping.x;
    const float warnedY = ping.y;
    // A second ping at the noted place goes through the same conversion, so the two can be
    // compared closely. Had the warning used the unit's new place in the middle, the coordinates
    // would differ.
    minimap_->Ping(at.x, at.y, 0.0f, nullptr, 0);
    const MinimapPing& atHit = minimap_->pings()[minimap_->pingCounter()];
    EXPECT_FLOAT_EQ(warnedX, atHit.x);
    EXPECT_FLOAT_EQ(warnedY, atHit.y);
}

}  // namespace
}  // namespace tessera
