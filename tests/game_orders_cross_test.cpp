// Orders from the mouse and keys in a single-player game on the demo map started as the program
// starts it: presses and keys reach the interface through the frame layer's input routing, the
// commands they send are heard where the session delivers them, and the units carry them out.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>
#include <vector>

#include "base/option_store.h"
#include "game/game.h"
#include "game/player.h"
#include "model/model_resources.h"
#include "model/scene_model_instance.h"
#include "net/net_session.h"
#include "object/classes/visible_model.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_test_support.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/visuals/unit_selection_circle.h"
#include "sim/units/visuals/unit_sounds.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/root_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/input_mode_support.h"
#include "ui/game/input/order_confirmations.h"
#include "ui/game/input/order_modifiers.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/world/world_events.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_decals.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// The selection and order commands as the session delivers them.
class CommandRecorder final : public platform::objects::EventListener {
  public:
    struct Heard {
        std::uint8_t action;
        CommandPayload payload;
    };
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (const CommandMessage* const message = AsCommandMessage(event)) heard.push_back({message->actionId, message->payload});
        return 0;
    }
    std::vector<const OrderPayload*> Orders(const std::uint8_t action) const {
        std::vector<const OrderPayload*> out;
        for (const Heard& h : heard) {
            if (h.action == action) out.push_back(std::get_if<OrderPayload>(&h.payload));
        }
        return out;
    }
    std::vector<Heard> heard;
};

constexpr std::uint8_t kOrderActions[] = {16, 17, 18, 20, 22, 23, 24, 33};

Unit* ResolveUnit(const ObjectHandle handle) {
    return AsUnit(ResolveHandle(handle));
}

class GameOrdersCrossTest : public testing::GameInterfaceTest {
  protected:
    void SetUp() override {
        GameInterfaceTest::SetUp();
        for (const std::uint8_t action : kOrderActions) RegisterCommandListener(action, 0, &recorder_, kGameRecord);
        Run(5);
    }
    void TearDown() override {
        for (const std::uint8_t action : kOrderActions) UnregisterCommandListener(action, &recorder_, kGameRecord);
        GameInterfaceTest::TearDown();
    }
    // Where a unit's body shows on the screen.
    Vector3 ScreenOf(const Unit& unit) const {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->view().worldView()->ProjectToScreen({feet.x, feet.y, feet.z + 40.0f}, x, y));
        return {x, y, 0.0f};
    }
    static void Mouse(const std::uint32_t code, const float x, const float y, const std::uint32_t button) {
        testing::SendMouseEvent(code, x, y, button);
    }
    static void Click(const Vector3& at, const std::uint32_t button) {
        Mouse(kMouseMoveEvent, at.x, at.y, 0);
        Mouse(kMouseDownEvent, at.x, at.y, button);
        Mouse(kMouseUpEvent, at.x, at.y, button);
    }
    static void Key(const std::uint32_t code, const std::uint32_t key) {
        FrameKeyEvent event(code, key);
        DispatchFrameEvent(event);
    }
    Selection& LocalSelectionOf() { return GetGame()->GetPlayer(0)->GetSelection(); }
    void SelectByClick(Unit& unit) {
        Click(ScreenOf(unit), kLeftMouseButton);
        ASSERT_TRUE(RunUntilHeard(22));
        RunTurns();
        ASSERT_EQ(recorder_.heard.size(), 1u) << "the click and the release send one selection";
        ASSERT_TRUE(LocalSelectionOf().Contains(unit.Handle()));
        recorder_.heard.clear();
    }
    // Runs until the session delivers a command of the action (a turn or a few).
    bool RunUntilHeard(const std::uint8_t action) {
        for (int frame = 0; frame < 50; ++frame) {
            for (const CommandRecorder::Heard& h : recorder_.heard) {
                if (h.action == action) return true;
            }
            Run(1);
        }
        return false;
    }
    // Frames enough for a turn that would carry a command.
    void RunTurns() { Run(12); }
    // A ground point on the screen, a little below the middle of the world view.
    Vector3 GroundPoint() const {
        UIRect rect;
        EXPECT_TRUE(root_->view().worldView()->GetRect(rect));
        return {rect.left + 0.7f * rect.Width(), rect.bottom + 0.35f * rect.Height(), 0.0f};
    }

    // Where a unit's model is drawn: the screen rectangle of its box's corners as placed now,
    // {low x, low y, high x, high y}.
    std::array<float, 4> DrawnRect(const Unit& unit) const {
        std::array<float, 4> rect{1.0f, 1.0f, 0.0f, 0.0f};
        const auto* const model = dynamic_cast<const SceneModelInstance*>(unit.GetShownModel());
        EXPECT_NE(model, nullptr);
        if (model == nullptr) return rect;
        Float3 max{};
        Float3 min{};
        model->GetInstanceBoundingBox(max, min);
        const Matrix4 turn = model->GetOrientation();
        const Vector3 at = model->GetPosition();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1) != 0 ? max[0] : min[0], (corner & 2) != 0 ? max[1] : min[1],
                                (corner & 4) != 0 ? max[2] : min[2]};
            const Vector3 turned = TransformPoint(local, turn);
            float x = 0.0f;
            float y = 0.0f;
            EXPECT_TRUE(root_->view().worldView()->ProjectToScreen(
                {at.x + turned.x, at.y + turned.y, at.z + turned.z}, x, y));
            rect = {std::min(rect[0], x), std::min(rect[1], y), std::max(rect[2], x), std::max(rect[3], y)};
        }
        return rect;
    }
    // A drag from one corner of the rectangle to the other, the heard selection command's units.
    std::vector<ObjectHandle> DragBox(const std::array<float, 4>& rect) {
        recorder_.heard.clear();
        Mouse(kMouseMoveEvent, rect[0], rect[1], 0);
        Mouse(kMouseDownEvent, rect[0], rect[1], kLeftMouseButton);
        Mouse(kMouseMoveEvent, rect[2], rect[3], 0);
        Mouse(kMouseUpEvent, rect[2], rect[3], kLeftMouseButton);
        std::vector<ObjectHandle> units;
        if (!RunUntilHeard(22)) return units;
        const auto* const selection = std::get_if<SelectionPayload>(&recorder_.heard.back().payload);
        if (selection == nullptr) return units;
        for (std::uint8_t i = 0; i < selection->count; ++i) units.push_back(selection->agents[i]);
        return units;
    }

    // A box from below-left of the units to above-right of them.
    void BoxSelect(const std::vector<Unit*>& units) {
        float lowX = 1.0f;
        float lowY = 1.0f;
        float highX = 0.0f;
        float highY = 0.0f;
        for (const Unit* unit : units) {
            const Vector3 at = ScreenOf(*unit);
            lowX = std::min(lowX, at.x);
            lowY = std::min(lowY, at.y);
            highX = std::max(highX, at.x);
            highY = std::max(highY, at.y);
        }
        constexpr float kMargin = 0.03f;
        Mouse(kMouseMoveEvent, lowX - kMargin, lowY - kMargin, 0);
        Mouse(kMouseDownEvent, lowX - kMargin, lowY - kMargin, kLeftMouseButton);
        Mouse(kMouseMoveEvent, highX + kMargin, highY + kMargin, 0);
        Mouse(kMouseUpEvent, highX + kMargin, highY + kMargin, kLeftMouseButton);
    }
    // Two units of the player's side by side, boxed; the box's command is heard.
    void BoxTwoUnits() {
        Unit* const a = MakeUnit(0, -80, 0);
        Unit* const b = MakeUnit(0, 80, 0);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        Run(3);
        BoxSelect({a, b});
        ASSERT_TRUE(RunUntilHeard(22));
    }
    // Ctrl+1 pressed and released; the grouping command it sent.
    const SelectionPayload* CtrlOne() {
        Key(kKeyDownEvent, 1);
        Key(kKeyDownEvent, '1');
        Key(kKeyUpEvent, '1');
        Key(kKeyUpEvent, 1);
        if (!RunUntilHeard(23)) {
            ADD_FAILURE() << "no grouping command";
            return nullptr;
        }
        return std::get_if<SelectionPayload>(&recorder_.heard.back().payload);
    }
    // A footman of the player in the middle, the selection's only unit.
    Unit* SelectOwnUnit() {
        Unit* const own = MakeUnit(0, 0, 0);
        EXPECT_NE(own, nullptr);
        if (own == nullptr) return nullptr;
        Run(3);
        SelectByClick(*own);
        return own;
    }
    void SendButton(const OrderId order, const std::uint32_t targetFlags) {
        CommandButtonEvent button;
        button.order = order;
        button.targetFlags = targetFlags;
        root_->OnEvent(0, &button);
    }

    CommandRecorder recorder_;
};

TEST_F(GameOrdersCrossTest, AClickSelectsAUnitAndARightClickOnTheGroundMovesIt) {
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(3);
    SelectByClick(*unit);

    const Vector3 start = unit->GetPositionRef()->GetPosition();
    Click(GroundPoint(), kRightMouseButton);
    ASSERT_TRUE(RunUntilHeard(18));
    const auto orders = recorder_.Orders(18);
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_NE(orders[0], nullptr);
    EXPECT_EQ(orders[0]->orderId, 0xD0003u);
    EXPECT_TRUE(orders[0]->target.IsNone());
    EXPECT_EQ(orders[0]->flags, 0x40) << "a right click orders the whole selection";
    EXPECT_NE(ResolveHandle(unit->currentOrder.Handle()), nullptr) << "the unit took the order";
    Run(100);
    const Vector3 now = unit->GetPositionRef()->GetPosition();
    EXPECT_GT(std::fabs(now.x - start.x) + std::fabs(now.y - start.y), 50.0f) << "the unit walked";
}

TEST_F(GameOrdersCrossTest, ARightClickOnAUnitAimsTheSmartOrderAtItAndTheKeysSetTheCommandFlags) {
    Unit* const own = MakeUnit(0, 0, 0);
    Unit* const other = MakeUnit(1, 160, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    Run(3);
    SelectByClick(*own);

    Click(ScreenOf(*other), kRightMouseButton);
    ASSERT_TRUE(RunUntilHeard(18));
    ASSERT_EQ(recorder_.Orders(18).size(), 1u);
    EXPECT_EQ(recorder_.Orders(18)[0]->orderId, 0xD0003u);
    EXPECT_EQ(recorder_.Orders(18)[0]->target, other->Handle());
    recorder_.heard.clear();

    struct Case {
        const char* name;
        std::int32_t modifier;
        CommandFlags flags;
    };
    // A right click always orders the whole selection (0x40).
    const Case cases[] = {{"none", -1, 0x40}, {"Shift", 0, 0x41}, {"Ctrl", 1, 0x40}};
    for (const Case& c : cases) {
        if (c.modifier >= 0) Key(kKeyDownEvent, static_cast<std::uint32_t>(c.modifier));
        Click(GroundPoint(), kRightMouseButton);
        if (c.modifier >= 0) Key(kKeyUpEvent, static_cast<std::uint32_t>(c.modifier));
        ASSERT_TRUE(RunUntilHeard(18)) << c.name;
        ASSERT_EQ(recorder_.Orders(18).size(), 1u) << c.name;
        EXPECT_EQ(recorder_.Orders(18)[0]->flags, c.flags) << c.name;
        EXPECT_TRUE(recorder_.Orders(18)[0]->target.IsNone()) << c.name;
        recorder_.heard.clear();
    }
}

TEST_F(GameOrdersCrossTest, ABoxSelectsTwoUnitsThatThenWalkAsAGroup) {
    ASSERT_NO_FATAL_FAILURE(BoxTwoUnits());
    const auto* const selection = std::get_if<SelectionPayload>(&recorder_.heard.back().payload);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->count, 2);
    Run(1);
    EXPECT_EQ(LocalSelectionOf().Count(), 2u);
    recorder_.heard.clear();

    // Alt held inverts the option's meaning.
    constexpr std::uint32_t kAltKey = 2;
    for (const bool alt : {false, true}) {
        if (alt) Key(kKeyDownEvent, kAltKey);
        for (const std::int32_t formation : {0, 1}) {
            ASSERT_NE(GetOptionStore(), nullptr);
            GetOptionStore()->SetNumber(kFormationOption, formation);
            const bool inFormation = (formation != 0) != alt;
            EXPECT_EQ(IsOptionInverted(), !inFormation) << formation << " alt " << alt;
            Click(GroundPoint(), kRightMouseButton);
            ASSERT_TRUE(RunUntilHeard(18));
            EXPECT_EQ(recorder_.Orders(18)[0]->flags, inFormation ? 0x58 : 0x48)
                << formation << " alt " << alt;
            recorder_.heard.clear();
        }
        if (alt) Key(kKeyUpEvent, kAltKey);
    }
    GetOptionStore()->SetNumber(kFormationOption, 0);
}

// A box drawn around the units as they are drawn selects exactly them, and one drawn over the
// ground just above their heads selects nobody, whatever the camera's zoom and turn.
TEST_F(GameOrdersCrossTest, ABoxAroundTheDrawnUnitsSelectsExactlyThemAtEveryZoomAndTurn) {
    Unit* const a = MakeUnit(0, -60, 0);
    Unit* const b = MakeUnit(0, 60, 0);
    Unit* const away = MakeUnit(0, 0, 420);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(away, nullptr);
    struct Case {
        int zoom;
        int turn;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {5, 0}, {0, 1}, {3, 2}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << ", turn " << c.turn);
        root_->view().camera().SetZoomLevel(c.zoom);
        root_->view().camera().SetRotationPreset(c.turn, 0.0f);
        root_->view().camera().JumpTo(centre_.x, centre_.y);
        // The zoom runs over a second.
        Run(70);
        const std::array<float, 4> ra = DrawnRect(*a);
        const std::array<float, 4> rb = DrawnRect(*b);
        constexpr float kMargin = 0.004f;
        const std::array<float, 4> both{std::min(ra[0], rb[0]) - kMargin, std::min(ra[1], rb[1]) - kMargin,
                                        std::max(ra[2], rb[2]) + kMargin, std::max(ra[3], rb[3]) + kMargin};
        std::vector<ObjectHandle> taken = DragBox(both);
        std::sort(taken.begin(), taken.end());
        std::vector<ObjectHandle> expected{a->Handle(), b->Handle()};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(taken, expected);
        // Above their heads by their own height neither of them is drawn: a box there takes
        // neither (it may take another unit that stands there).
        const float height = both[3] - both[1];
        const std::vector<ObjectHandle> over =
            DragBox({both[0], both[3] + 0.25f * height, both[2], both[3] + 1.25f * height});
        EXPECT_EQ(std::count(over.begin(), over.end(), a->Handle()), 0);
        EXPECT_EQ(std::count(over.begin(), over.end(), b->Handle()), 0);
    }
}

// A right click on the ground orders every unit of a mixed selection that takes the order, not
// only the current subgroup, also after Tab made the other kind current.
TEST_F(GameOrdersCrossTest, ARightClickMovesEveryKindOfAMixedSelectionWhicheverSubgroupIsCurrent) {
    Unit* const footman = MakeUnit(0, -60, 0);
    Unit* const archer = MakeUnit(0, 60, 0, "karc");
    ASSERT_NE(footman, nullptr);
    ASSERT_NE(archer, nullptr);
    Run(3);
    BoxSelect({footman, archer});
    ASSERT_TRUE(RunUntilHeard(22));
    RunTurns();
    ASSERT_EQ(LocalSelectionOf().Count(), 2u);
    for (const bool tab : {false, true}) {
        SCOPED_TRACE(tab ? "after Tab" : "first subgroup");
        if (tab) {
            Key(kKeyDownEvent, kKeyTab);
            Key(kKeyUpEvent, kKeyTab);
            RunTurns();
        }
        recorder_.heard.clear();
        const Vector3 footmanStart = footman->GetPositionRef()->GetPosition();
        const Vector3 archerStart = archer->GetPositionRef()->GetPosition();
        // Each time another point, so that neither stands there already.
        UIRect rect;
        ASSERT_TRUE(root_->view().worldView()->GetRect(rect));
        Click({rect.left + (tab ? 0.3f : 0.7f) * rect.Width(), rect.bottom + 0.35f * rect.Height(), 0.0f},
              kRightMouseButton);
        ASSERT_TRUE(RunUntilHeard(18));
        Run(60);
        const Vector3 footmanNow = footman->GetPositionRef()->GetPosition();
        const Vector3 archerNow = archer->GetPositionRef()->GetPosition();
        EXPECT_GT(std::fabs(footmanNow.x - footmanStart.x) + std::fabs(footmanNow.y - footmanStart.y), 30.0f)
            << "the footman walked";
        EXPECT_GT(std::fabs(archerNow.x - archerStart.x) + std::fabs(archerNow.y - archerStart.y), 30.0f)
            << "the archer walked";
    }
}

// A unit the local player selects stands in its selection circle: a ground decal under it with
// the circle's image, shown while it is selected and hidden once it is not.
TEST_F(GameOrdersCrossTest, ASelectedUnitStandsInItsSelectionCircle) {
    Unit* const unit = SelectOwnUnit();
    ASSERT_NE(unit, nullptr);
    const std::int32_t circle = OwnSelectionCircle(*unit);
    ASSERT_GE(circle, 0) << "the selection made the circle";
    const auto& decals = GetWorld()->Decals().Decals();
    ASSERT_LT(static_cast<std::size_t>(circle), decals.size());
    const GroundDecal& decal = decals[static_cast<std::size_t>(circle)];
    EXPECT_NE(decal.texture, nullptr) << "the circle's image loaded";
    EXPECT_TRUE(decal.Has(kDecalShown));
    EXPECT_TRUE(decal.Has(kDecalDrawnThisFrame)) << "drawn with the unit the view shows";
    const Vector3 at = unit->GetPositionRef()->GetPosition();
    EXPECT_NEAR(decal.position.x, at.x, 1.0f);
    EXPECT_NEAR(decal.position.y, at.y, 1.0f);
    // The circle goes with its unit.
    recorder_.heard.clear();
    Click(GroundPoint(), kRightMouseButton);
    ASSERT_TRUE(RunUntilHeard(18));
    Run(100);
    const Vector3 walked = unit->GetPositionRef()->GetPosition();
    ASSERT_GT(std::fabs(walked.x - at.x) + std::fabs(walked.y - at.y), 50.0f);
    EXPECT_NEAR(GetWorld()->Decals().Decals()[static_cast<std::size_t>(circle)].position.x, walked.x, 2.0f);
    EXPECT_NEAR(GetWorld()->Decals().Decals()[static_cast<std::size_t>(circle)].position.y, walked.y, 2.0f);
    // Another unit's selection hides it.
    Unit* const other = MakeUnit(0, -300, 0);
    ASSERT_NE(other, nullptr);
    Run(3);
    recorder_.heard.clear();
    SelectByClick(*other);
    EXPECT_FALSE(GetWorld()->Decals().Decals()[static_cast<std::size_t>(circle)].Has(kDecalShown));
}

TEST_F(GameOrdersCrossTest, CtrlAndADigitMakeAGroupAndTheDigitTwiceCentresTheCameraOnIt) {
    ASSERT_NO_FATAL_FAILURE(BoxTwoUnits());
    Run(1);
    recorder_.heard.clear();

    const SelectionPayload* const group = CtrlOne();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->mode, 0) << "group 0 is the key 1";
    EXPECT_EQ(group->count, 2);
    Run(1);
    ASSERT_EQ(LocalSelectionOf().GroupUnits(0).size(), 2u);
    // The game keeps ten groups: the numbers past the digit keys' are refused.
    EXPECT_FALSE(root_->input().selectionController().SelectGroup(10));
    EXPECT_FALSE(root_->input().selectionController().SelectGroup(11));

    root_->view().camera().JumpTo(centre_.x + 1500.0f, centre_.y + 1500.0f);
    Run(3);
    Key(kKeyDownEvent, '1');
    Key(kKeyDownEvent, '1');
    const Vector3 lead = GetUnitViewPosition(*ResolveUnit(LocalSelectionOf().GroupUnits(0)[0])).point;
    Run(3);
    const Vector3 target = root_->view().camera().TargetPoint();
    EXPECT_NEAR(target.x, lead.x, 1.0f);
    EXPECT_NEAR(target.y, lead.y, 1.0f);
    ASSERT_TRUE(RunUntilHeard(24));
}

TEST_F(GameOrdersCrossTest, CtrlAndADigitSendsTwelveHandlesAtMost) {
    std::vector<Unit*> units;
    for (int i = 0; i < 14; ++i) {
        units.push_back(MakeUnit(0, -210.0f + 60.0f * static_cast<float>(i % 7), i < 7 ? -40.0f : 40.0f));
        ASSERT_NE(units.back(), nullptr);
    }
    Run(3);
    BoxSelect(units);
    ASSERT_TRUE(RunUntilHeard(22));
    RunTurns();
    recorder_.heard.clear();

    const SelectionPayload* const group = CtrlOne();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count, 12) << "fourteen boxed units, twelve in the command";
}

TEST_F(GameOrdersCrossTest, AnUnloadPortraitSendsTheUnloadOrderOutsideTheQueue) {
    testing::RegisterTestAbilityClass();
    Unit* const carrier = MakeUnit(0, 0, 0);
    Unit* const passenger = MakeUnit(0, 160, 0);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(passenger, nullptr);
    testing::TestAbility* const hold = testing::GiveTestAbility(*carrier, "hold");
    ASSERT_NE(hold, nullptr);
    hold->orderId = interface_orders::kUnload;
    hold->targetAnswer = order_status::kAccepted;
    Run(3);
    SelectByClick(*carrier);

    struct Case {
        const char* name;
        std::int32_t modifier;  // a key held while the portrait is pressed, or -1
    };
    // Shift does not queue an unload: it is always given at once.
    for (const Case& c : {Case{"no key", -1}, Case{"Shift", 0}}) {
        if (c.modifier >= 0) Key(kKeyDownEvent, static_cast<std::uint32_t>(c.modifier));
        CargoButtonEvent portrait;
        portrait.unit = passenger->Handle();
        root_->OnEvent(0, &portrait);
        if (c.modifier >= 0) Key(kKeyUpEvent, static_cast<std::uint32_t>(c.modifier));
        ASSERT_TRUE(RunUntilHeard(18)) << c.name << ": refused with " << root_->lastOrderError();
        ASSERT_EQ(recorder_.Orders(18).size(), 1u) << c.name;
        EXPECT_EQ(recorder_.Orders(18)[0]->orderId, 0xD004Fu) << c.name;
        EXPECT_EQ(recorder_.Orders(18)[0]->flags, 0x02) << c.name;
        EXPECT_EQ(recorder_.Orders(18)[0]->target, passenger->Handle()) << c.name;
        recorder_.heard.clear();
    }

    // A right press on a portrait unloads nothing.
    CargoButtonEvent right;
    right.unit = passenger->Handle();
    right.button = kRightMouseButton;
    root_->OnEvent(0, &right);
    RunTurns();
    EXPECT_TRUE(recorder_.Orders(18).empty());
}

TEST_F(GameOrdersCrossTest, TwoClicksWithin500MsSelectTheClickedTypeWithin2000) {
    Unit* const clicked = MakeUnit(0, 0, 0);
    Unit* const near = MakeUnit(0, 200, 0);
    Unit* const far = MakeUnit(0, -2100, 0);
    Unit* const otherType = MakeUnit(0, -200, 0, "nwgt");
    ASSERT_TRUE(clicked != nullptr && near != nullptr && far != nullptr && otherType != nullptr);
    Run(3);
    const Vector3 at = ScreenOf(*clicked);
    const Vector3 ground = GetUnitViewPosition(*clicked).point;
    Mouse(kMouseMoveEvent, at.x, at.y, 0);
    SelectionController& controller = root_->input().selectionController();
    struct Case {
        const char* name;
        std::uint32_t gapMs;
        bool typeSelected;
    };
    const Case cases[] = {{"499 ms apart", 499, true}, {"500 ms apart", 500, false}};
    std::uint32_t now = 100000;
    for (const Case& c : cases) {
        for (const std::uint32_t t : {now, now + c.gapMs}) {
            ASSERT_TRUE(controller.BeginDrag(at.x, at.y, ground, t));
            ASSERT_TRUE(controller.EndDrag(true));
        }
        ASSERT_TRUE(RunUntilHeard(22)) << c.name;
        RunTurns();
        const Selection& selection = LocalSelectionOf();
        EXPECT_TRUE(selection.Contains(clicked->Handle())) << c.name;
        EXPECT_EQ(selection.Contains(near->Handle()), c.typeSelected) << c.name;
        EXPECT_FALSE(selection.Contains(far->Handle())) << c.name << ": beyond 2,000";
        EXPECT_FALSE(selection.Contains(otherType->Handle())) << c.name << ": another type";
        recorder_.heard.clear();
        now += 10000;
    }
}

TEST_F(GameOrdersCrossTest, EveryClickOnASelectedUnitIsSentAndTheFortySecondOnAMarkedUnitExplodesIt) {
    // A unit with the special-clicks flag answers the 42nd click in a row with command 33, which
    // kills it; an unmarked one clicked as often stays.
    // Of two types: a quick second click selects the clicked unit's type, which is one unit here.
    Unit* const plain = MakeUnit(0, -150, 0, "nwgt");
    Unit* const marked = MakeUnit(0, 150, 0);
    ASSERT_TRUE(plain != nullptr && marked != nullptr);
    marked->unitFlags |= kUnitFlagSpecialClicks;
    const ObjectHandle markedHandle = marked->Handle();
    Run(3);
    for (Unit* const unit : {plain, marked}) {
        const ObjectHandle handle = unit->Handle();
        const Vector3 at = ScreenOf(*unit);
        for (int click = 1; click <= kSpecialClickThreshold; ++click) {
            Click(at, kLeftMouseButton);
            Run(30);
            std::size_t selections = 0;
            for (const CommandRecorder::Heard& h : recorder_.heard) selections += h.action == 22 ? 1 : 0;
            ASSERT_EQ(selections, 1u)
                << "click " << click << ": the click and its release send one selection";
            const bool exploded = ResolveHandle(handle) == nullptr;
            const bool due = handle == markedHandle && click == kSpecialClickThreshold;
            ASSERT_EQ(exploded, due) << "click " << click;
            ASSERT_EQ(recorder_.heard.size(), due ? 2u : 1u) << "click " << click;
            recorder_.heard.clear();
        }
    }
}

TEST_F(GameOrdersCrossTest, AButtonThatWantsAUnitAimsUntilALeftClickSendsItOrACancelDropsIt) {
    Unit* const own = MakeUnit(0, 0, 0);
    Unit* const other = MakeUnit(0, 160, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    Run(3);
    SelectByClick(*own);
    constexpr OrderId kMove = 0xD0012;

    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "refused with " << root_->lastOrderError();
    Click(ScreenOf(*other), kRightMouseButton);
    EXPECT_FALSE(root_->IsTargetingModeCurrent());
    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    Key(kKeyDownEvent, kCancelKey);
    Key(kKeyUpEvent, kCancelKey);
    EXPECT_FALSE(root_->IsTargetingModeCurrent());
    RunTurns();
    EXPECT_TRUE(recorder_.heard.empty()) << "a cancelled aim sends nothing";

    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    Click(ScreenOf(*other), kLeftMouseButton);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    ASSERT_TRUE(RunUntilHeard(18));
    ASSERT_EQ(recorder_.Orders(18).size(), 1u);
    EXPECT_EQ(recorder_.Orders(18)[0]->orderId, kMove);
    EXPECT_EQ(recorder_.Orders(18)[0]->target, other->Handle());
    EXPECT_TRUE(recorder_.Orders(22).empty()) << "the aimed click selects nothing";
}

// A click on a remembered enemy (its ghost) sends the order on the ghost's record, a right-click
// the smart order and a left-click of the attack button the attack; the footman walks to the
// record's point and fights the enemy it finds there.
TEST_F(GameOrdersCrossTest, AnOrderOnARememberedEnemysGhostIsSentAsItsRecordAndFightsWhatStandsThere) {
    constexpr OrderId kSmart = 0xD0003;
    constexpr OrderId kAttack = 0xD000F;
    struct Case {
        const char* name;
        OrderId order;
        std::uint32_t button;
    };
    const Case cases[] = {{"a right-click", kSmart, kRightMouseButton},
                          {"the attack button", kAttack, kLeftMouseButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* const own = MakeUnit(0, 0, 0);
        Unit* const enemy = MakeUnit(1, 700, 0);
        ASSERT_TRUE(own != nullptr && enemy != nullptr);
        // Neither looks for the other: only the order brings them together.
        for (Unit* const unit : {own, enemy})
            dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit))->AttackSuspendAcquire();
        Run(3);
        SelectByClick(*own);
        auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
        ASSERT_NE(ghost, nullptr);
        const Vector3 at = enemy->GetPositionRef()->GetPosition();
        InitWidgetGhost(*ghost, *enemy, at, 0x1);

        if (c.order == kAttack) {
            SendButton(kAttack, 0x2800C);
            ASSERT_TRUE(root_->IsTargetingModeCurrent()) << "refused with " << root_->lastOrderError();
        }
        WorldClickEvent click(kWorldObjectClickEvent);
        click.agent = ghost->Handle();
        click.button = c.button;
        click.ground = at;
        root_->OnEvent(0, &click);
        ASSERT_TRUE(RunUntilHeard(20));
        const std::vector<const OrderPayload*> sent = recorder_.Orders(20);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->orderId, c.order);
        EXPECT_TRUE(sent[0]->target.IsNone()) << "a ghost is no widget";
        EXPECT_EQ(sent[0]->record.words[0], CodeFromString("kfot"));
        EXPECT_EQ(sent[0]->record.byte, 1u) << "the remembered owner";
        EXPECT_EQ(sent[0]->record.x, at.x);
        EXPECT_EQ(sent[0]->record.y, at.y);
        EXPECT_TRUE(root_->IsStandardModeCurrent());
        recorder_.heard.clear();

        const Real full = enemy->GetLife();
        Run(50 * 8);
        auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*own));
        EXPECT_TRUE(attack->CurrentTarget() == enemy || enemy->IsDead()) << "it found the enemy at the point";
        EXPECT_LT(enemy->GetLife(), full) << "and fights it";
        RemoveAgent(ghost);
        for (Unit* const unit : {own, enemy}) RemoveAgent(unit);
        Run(3);
    }
}

// What the world view was asked to show for the orders given.
struct ShownMark {
    ObjectHandle target;
    float x;
    float y;
    OrderId order;
};
std::vector<ShownMark>& ShownMarks() {
    static std::vector<ShownMark> marks;
    return marks;
}

TEST_F(GameOrdersCrossTest, AnAcceptedOrderMarksItsTargetOrShowsItsGroundPointAndARefusedOneShowsNothing) {
    ShownMarks().clear();
    struct Shown final : OrderMarks {
        void MarkTarget(const ObjectHandle& target, OrderId order) const override {
            ShownMarks().push_back({target, 0, 0, order});
        }
        void ShowAtPoint(float x, float y, OrderId order) const override {
            ShownMarks().push_back({kNoHandle, x, y, order});
        }
    };
    static const Shown kShown;
    OrderMarkPort::Install(kShown);
    struct Restore {
        ~Restore() { OrderMarkPort::TakeBack(); }
    } restore;
    constexpr OrderId kMove = 0xD0012;
    Unit* const own = MakeUnit(0, 0, 0);
    Unit* const friendOne = MakeUnit(0, 160, 0);
    // The other player's unit is a passive neutral's: a hostile one so near draws the footmen to
    // it, and the clicks would meet them on their way.
    Unit* const enemy = MakeUnit(kPassiveNeutralPlayer, -160, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(friendOne, nullptr);
    ASSERT_NE(enemy, nullptr);
    Run(3);

    // Nothing selected: the ground order is refused, and nothing shows.
    Click(GroundPoint(), kRightMouseButton);
    RunTurns();
    EXPECT_TRUE(ShownMarks().empty());

    SelectByClick(*own);
    struct Case {
        const char* name;
        const Unit* target;  // null: the ground
        OrderId shown;
    };
    // The demo footmen carry an attack that an explicit attack order may aim at any unit, own ones
    // too: a right click on a unit shows an attack's mark, on the ground a move's.
    constexpr OrderId kAttack = 0xD000F;
    // The ground last: the unit walks there, where it could stand in front of a target.
    const Case cases[] = {
        {"own unit", friendOne, kAttack}, {"other player's", enemy, kAttack}, {"ground", nullptr, kMove}};
    for (const Case& c : cases) {
        ShownMarks().clear();
        recorder_.heard.clear();
        Click(c.target != nullptr ? ScreenOf(*c.target) : GroundPoint(), kRightMouseButton);
        ASSERT_TRUE(RunUntilHeard(18)) << c.name;
        ASSERT_EQ(ShownMarks().size(), 1u) << c.name;
        EXPECT_EQ(ShownMarks()[0].order, c.shown) << c.name;
        if (c.target != nullptr) {
            EXPECT_EQ(ShownMarks()[0].target, c.target->Handle()) << c.name;
        } else {
            const OrderPayload* const sent = recorder_.Orders(18).at(0);
            EXPECT_TRUE(ShownMarks()[0].target.IsNone());
            EXPECT_FLOAT_EQ(ShownMarks()[0].x, static_cast<float>(sent->x)) << "at the point the order went to";
            EXPECT_FLOAT_EQ(ShownMarks()[0].y, static_cast<float>(sent->y));
        }
    }

    // An aimed order shows its own order on the target it was aimed at.
    ShownMarks().clear();
    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    Click(ScreenOf(*friendOne), kLeftMouseButton);
    ASSERT_EQ(ShownMarks().size(), 1u);
    EXPECT_EQ(ShownMarks()[0].target, friendOne->Handle());
    EXPECT_EQ(ShownMarks()[0].order, kMove);
}

// The minimap's drag and a hero button reach the camera from every mode that does not take them
// itself; a button whose unit has gone does nothing.
TEST_F(GameOrdersCrossTest, AMinimapDragAndAHeroButtonMoveTheCameraFromTheModes) {
    Unit* const far = MakeUnit(0, 1200, 900);
    ASSERT_NE(far, nullptr);
    ASSERT_NO_FATAL_FAILURE(SelectOwnUnit());
    constexpr OrderId kMove = 0xD0012;
    for (const bool aiming : {false, true}) {
        if (aiming) {
            SendButton(kMove, 8);
            ASSERT_TRUE(root_->IsTargetingModeCurrent());
        }
        MinimapClickEvent drag(kMinimapDragEvent);
        drag.buttons = kLeftMouseButton;
        drag.worldX = centre_.x - 700.0f;
        drag.worldY = centre_.y + 400.0f;
        EXPECT_EQ(root_->OnEvent(0, &drag), 1) << aiming;
        Run(3);
        const Vector3 target = root_->view().camera().TargetPoint();
        EXPECT_NEAR(target.x, drag.worldX, 1.0f) << aiming;
        EXPECT_NEAR(target.y, drag.worldY, 1.0f) << aiming;
        EXPECT_EQ(root_->IsTargetingModeCurrent(), aiming) << "a drag keeps the aim";
    }
    root_->input().PopInputMode();
    ASSERT_TRUE(root_->IsStandardModeCurrent());

    ButtonUnitEvent hero(kHeroButtonEvent);
    hero.unit = far->Handle();
    EXPECT_EQ(root_->OnEvent(0, &hero), 1);
    Run(3);
    const Vector3 at = GetUnitViewPosition(*far).point;
    const Vector3 target = root_->view().camera().TargetPoint();
    EXPECT_NEAR(target.x, at.x, 1.0f);
    EXPECT_NEAR(target.y, at.y, 1.0f);
    hero.unit = kNoHandle;
    EXPECT_EQ(root_->OnEvent(0, &hero), 0) << "a button without a unit";
    RunTurns();
    EXPECT_TRUE(recorder_.Orders(18).empty()) << "moving the camera sends nothing";
}

// A unit button of the selection panel selects its unit; while aiming, a hero button's unit is
// the target, at the unit's own position.
TEST_F(GameOrdersCrossTest, AUnitButtonSelectsItsUnitOrIsTheTargetWhileAiming) {
    Unit* const other = MakeUnit(0, 160, 0);
    ASSERT_NE(other, nullptr);
    Unit* own = nullptr;
    ASSERT_NO_FATAL_FAILURE(own = SelectOwnUnit());
    ASSERT_NE(own, nullptr);

    ButtonUnitEvent panel(kSelectionButtonEvent);
    panel.unit = other->Handle();
    EXPECT_EQ(root_->OnEvent(0, &panel), 1);
    ASSERT_TRUE(RunUntilHeard(22));
    RunTurns();
    ASSERT_TRUE(LocalSelectionOf().Contains(other->Handle()));
    EXPECT_FALSE(LocalSelectionOf().Contains(own->Handle()));
    recorder_.heard.clear();

    constexpr OrderId kMove = 0xD0012;
    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    ButtonUnitEvent hero(kHeroButtonEvent);
    hero.unit = own->Handle();
    EXPECT_EQ(root_->OnEvent(0, &hero), 1);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    ASSERT_TRUE(RunUntilHeard(18));
    const OrderPayload* const order = recorder_.Orders(18).back();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->orderId, kMove);
    EXPECT_EQ(order->target, own->Handle());
}

// Aiming shows the targeting cursor over a fresh stack of saved states; leaving the aim takes the
// ground indicator away.
TEST_F(GameOrdersCrossTest, AimingShowsTheTargetingCursorAndLeavingItRemovesTheIndicator) {
    ASSERT_NO_FATAL_FAILURE(SelectOwnUnit());
    const platform::objects::RefPtr<ModelInstance> cursor =
        GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    ASSERT_NE(cursor, nullptr);
    ShowCursorModel(cursor.Get());
    const Vector3 ground = GroundPoint();
    Mouse(kMouseMoveEvent, ground.x, ground.y, 0);
    Run(1);
    WorldFrame& view = *root_->view().worldView();
    view.cursorStates().Push(true, true, 2);
    constexpr OrderId kMove = 0xD0012;
    SendButton(kMove, 8);
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_TRUE(view.cursorStates().stack().empty());
    EXPECT_EQ(view.cursorStates().state(), TargetingMode::kTargetingCursorState);

    view.ShowCursorDecal("textures\\decals\\shadow_small", 100.0f, 0xFF00FF00u);
    ASSERT_NE(view.cursorDecal(), -1);
    Key(kKeyDownEvent, kCancelKey);
    Key(kKeyUpEvent, kCancelKey);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_EQ(view.cursorDecal(), -1);
    EXPECT_EQ(view.cursorModel(), nullptr);
    ShowCursorModel(nullptr);
}

}  // namespace
}  // namespace tessera
