// The subgroups of a selection of footmen and laborers in a single-player game on the demo map:
// a click on a unit button of the other kind makes its subgroup the current one, Ctrl selects
// that subgroup alone, a click within the current subgroup selects the unit, the cycle key moves
// to the next subgroup; and a click on the portrait centres the camera on the unit it shows.

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "game_interface_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/layout_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/command_events.h"
#include "ui/game/input/subgroup_clicks.h"
#include "ui/game/panels/unit_list_panel.h"
#include "ui/game/selection/unit_portrait.h"

namespace tessera {
namespace {

constexpr std::uint8_t kSelectAction = 22;
constexpr std::uint8_t kSubgroupAction = 25;
// The modifier key codes: 0 Shift, 1 Ctrl.
constexpr std::uint32_t kCtrlKey = 1;

UnitPortrait* FindPortrait(Frame& frame) {
    if (auto* const portrait = dynamic_cast<UnitPortrait*>(&frame)) return portrait;
    for (const auto& child : frame.children()) {
        if (UnitPortrait* const found = FindPortrait(*child)) return found;
    }
    return nullptr;
}

class SubgroupClicksCrossTest : public testing::GameInterfaceTest {
  protected:
    // The game's panels and strings, as the program loads them.
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        for (const std::uint8_t action : {kSelectAction, kSubgroupAction})
            RegisterCommandListener(action, 0, &recorder_, kGameRecord);
        for (int i = 0; i < 2; ++i) {
            footmen_.push_back(MakeUnit(0, -100.0f + 60.0f * static_cast<float>(i), 0.0f, "kfot"));
            laborers_.push_back(MakeUnit(0, 100.0f + 60.0f * static_cast<float>(i), 0.0f, "kwkr"));
        }
        std::vector<Unit*> all{footmen_[0], footmen_[1], laborers_[0], laborers_[1]};
        for (const Unit* unit : all) ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(SendSelectionChange(all, selection_mode::kReplace));
        Run(15);
        ASSERT_EQ(Local().Count(), 4u);
        ASSERT_EQ(Local().SubgroupCount(), 2u);
        recorder_.actions.clear();
    }
    void TearDown() override {
        for (const std::uint8_t action : {kSelectAction, kSubgroupAction})
            UnregisterCommandListener(action, &recorder_, kGameRecord);
        GameInterfaceTest::TearDown();
    }
    Selection& Local() { return GetGame()->GetPlayer(0)->GetSelection(); }
    // The subgroup of the footmen and of the laborers, as the selection orders them.
    std::uint32_t SubgroupOf(const Unit& unit) { return SubgroupOfUnit(Local(), unit.Handle()).value_or(99); }
    int ClickButton(const Unit& unit) {
        ButtonUnitEvent click(kSelectionButtonEvent);
        click.unit = unit.Handle();
        const int used = root_->OnEvent(0, &click);
        Run(15);
        return used;
    }
    static void Key(const std::uint32_t code, const std::uint32_t key) {
        FrameKeyEvent event(code, key);
        DispatchFrameEvent(event);
    }

    testing::ActionRecorder recorder_;
    std::vector<Unit*> footmen_;
    std::vector<Unit*> laborers_;
};

TEST_F(SubgroupClicksCrossTest, AClickOnTheOtherKindMakesItsSubgroupCurrentAndWithinItSelectsTheUnit) {
    Unit& other = SubgroupOf(*footmen_[0]) == Local().ActiveSubgroup() ? *laborers_[1] : *footmen_[1];
    const std::uint32_t target = SubgroupOf(other);
    ASSERT_NE(target, Local().ActiveSubgroup());

    EXPECT_EQ(ClickButton(other), 1);
    EXPECT_EQ(recorder_.actions, std::vector<std::uint8_t>{kSubgroupAction}) << "no new selection";
    EXPECT_EQ(Local().ActiveSubgroup(), target);
    EXPECT_EQ(Local().Count(), 4u);

    // Now within the current subgroup: the click selects the unit alone.
    recorder_.actions.clear();
    EXPECT_EQ(ClickButton(other), 1);
    EXPECT_EQ(recorder_.actions, std::vector<std::uint8_t>{kSelectAction});
    EXPECT_EQ(Local().Count(), 1u);
    EXPECT_TRUE(Local().Contains(other.Handle()));
}

TEST_F(SubgroupClicksCrossTest, ACtrlClickSelectsTheClickedUnitsSubgroupAlone) {
    Key(kKeyDownEvent, kCtrlKey);
    EXPECT_EQ(ClickButton(*laborers_[0]), 1);
    Key(kKeyUpEvent, kCtrlKey);
    EXPECT_EQ(recorder_.actions, std::vector<std::uint8_t>{kSelectAction});
    ASSERT_EQ(Local().Count(), 2u);
    EXPECT_TRUE(Local().Contains(laborers_[0]->Handle()));
    EXPECT_TRUE(Local().Contains(laborers_[1]->Handle()));
}

TEST_F(SubgroupClicksCrossTest, TheCycleKeyMovesToTheNextSubgroupAndOneSubgroupHasNoCycle) {
    const std::uint32_t first = Local().ActiveSubgroup();
    for (const std::uint32_t expected : {(first + 1) % 2, first}) {
        Key(kKeyDownEvent, kKeyTab);
        Key(kKeyUpEvent, kKeyTab);
        Run(15);
        EXPECT_EQ(Local().ActiveSubgroup(), expected);
    }
    EXPECT_EQ(recorder_.actions, (std::vector<std::uint8_t>{kSubgroupAction, kSubgroupAction}));

    std::vector<Unit*> one{footmen_[0]};
    ASSERT_TRUE(SendSelectionChange(one, selection_mode::kReplace));
    Run(15);
    recorder_.actions.clear();
    EXPECT_FALSE(CycleSubgroup(*root_));
    Run(15);
    EXPECT_TRUE(recorder_.actions.empty()) << "a single subgroup sends nothing";
}

// A user's click in the middle of the portrait and of the idle workers' button, through the
// interface's mouse dispatch: each frame takes the clicks on its own rectangle only (the idle
// workers' button once covered the whole console while laborers were idle).
TEST_F(SubgroupClicksCrossTest, AClickOnThePortraitOrTheIdleWorkersButtonReachesThatFrame) {
    struct Case {
        const char* frame;
        // The units the camera may end at.
        std::vector<Unit*> camera;
        int glideFrames;
    };
    // The button goes to one of the idle workers it lists: the map's own come first.
    std::vector<Unit*> listed;
    for (const ObjectHandle handle : root_->panels().unitList()->slots()) {
        if (auto* const unit = dynamic_cast<Unit*>(ResolveHandle(handle))) listed.push_back(unit);
    }
    ASSERT_FALSE(listed.empty());
    const Case cases[] = {
        {"UnitPortrait", {footmen_[1]}, 50},
        {"UnitListButton", listed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        std::vector<Unit*> one{footmen_[1]};
        ASSERT_TRUE(SendSelectionChange(one, selection_mode::kReplace));
        Run(15);
        ASSERT_EQ(FindPortrait(*root_)->unit(), footmen_[1]);
        root_->view().camera().JumpTo(centre_.x - 1500.0f, centre_.y - 1500.0f);
        Run(2);

        auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(c.frame, 0));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->IsVisible());
        ASSERT_TRUE(ClickMiddleOf(*frame));
        Run(c.glideFrames);

        const Vector3 target = root_->view().camera().GetTarget();
        bool atExpected = false;
        for (const Unit* unit : c.camera) {
            const Vector3 at = GetUnitViewPosition(*unit).point;
            atExpected =
                atExpected || (std::fabs(target.x - at.x) < 1.0f && std::fabs(target.y - at.y) < 1.0f);
        }
        EXPECT_TRUE(atExpected) << "camera at " << target.x << ", " << target.y;
    }
}

}  // namespace
}  // namespace tessera
