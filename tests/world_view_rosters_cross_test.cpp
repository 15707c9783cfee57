// The world view's rosters in a single-player game on the demo map started as the program starts
// it: the unit roster takes the units the game tells it of at once, follows its refresh timer and
// leaves out the units flagged to stay off it, the minimap draws from it, a structure records
// whether the local player explored its ground, and the units off screen are animated an eighth of the roster
// per frame, undrawn; destructables and items are drawn only inside the camera's rectangle; the kept objects
// hold one reference each in reusable slots.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/game.h"
#include "model/model_instance_list.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/widgets/destructable.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/minimap/minimap_frame.h"
#include "ui/game/observe_player.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

constexpr std::uint32_t kOffRosterFlag = 0x80000;

// Hands everything to the scene the program installed, counting the renders and the undrawn
// advances of each instance.
class CountingScene final : public ModelInstanceScene {
  public:
    explicit CountingScene(ModelInstanceScene& inner) : inner_(inner) {}
    void UpdateFrustumPlanes() override { inner_.UpdateFrustumPlanes(); }
    bool Render(ModelInstance& instance, SceneCamera* camera, float step, int cameraIndex) override {
        ++renders[&instance];
        return inner_.Render(instance, camera, step, cameraIndex);
    }
    void Advance(ModelInstance& instance, float step) override {
        ++advances[&instance];
        inner_.Advance(instance, step);
    }
    void VisitTree(ModelInstance& root, void (*visit)(ModelInstance&, void*), void* context) override {
        inner_.VisitTree(root, visit, context);
    }
    void QueueDraw(ModelInstance& instance) override { inner_.QueueDraw(instance); }
    void FlushDraws() override { inner_.FlushDraws(); }
    bool HitTestSegment(ModelInstance& instance, const Vector3& start, const Vector3& end,
                        std::uint32_t flags, float* distance) override {
        return inner_.HitTestSegment(instance, start, end, flags, distance);
    }
    std::uint32_t HitTest(ModelInstance& instance, const Vector3& start, const Vector3& end,
                          std::uint32_t flags, float distances[3]) override {
        return inner_.HitTest(instance, start, end, flags, distances);
    }
    bool GetBoundingBox(const ModelInstance& instance, Vector3& minimum, Vector3& maximum) override {
        return inner_.GetBoundingBox(instance, minimum, maximum);
    }
    SceneCamera* GetCamera(ModelInstance& instance, int index) override {
        return inner_.GetCamera(instance, index);
    }

    std::map<const ModelInstance*, int> renders;
    std::map<const ModelInstance*, int> advances;

  private:
    ModelInstanceScene& inner_;
};

class WorldViewRostersCrossTest : public testing::GameInterfaceTest {
  protected:
    WorldFrame& View() const { return *root_->view().worldView(); }
    bool OnRoster(const Unit& unit) const {
        const std::vector<ObjectHandle>& roster = View().GetUnitRoster();
        return std::find(roster.begin(), roster.end(), unit.Handle()) != roster.end();
    }
    // Frames enough for the roster's refresh to come due and run.
    void RunPastRefresh() { Run(static_cast<int>(WorldFrame::kRosterRefreshSeconds / 0.02f) + 3); }
    // Footmen of player 0 in the map's far corner, away from the camera at the middle.
    std::vector<Unit*> MakeFarUnits(const int count) {
        std::vector<Unit*> units;
        for (int i = 0; i < count; ++i) {
            units.push_back(MakeUnit(0, box_.minX + 96.0f + 40.0f * static_cast<float>(i % 5) - centre_.x,
                                     box_.minY + 96.0f + 40.0f * static_cast<float>(i / 5) - centre_.y));
        }
        return units;
    }
    // Whether the unit stands outside the ground the view draws.
    bool OffScreen(const Unit& unit) const {
        const Vector3 at = GetUnitViewPosition(unit).point;
        const std::array<float, 4>& rect = View().visibleRect();
        return !(at.x > rect[1] && at.x < rect[3] && at.y > rect[0] && at.y < rect[2]);
    }
};

TEST_F(WorldViewRostersCrossTest, ANewUnitJoinsTheRosterAtOnceAndAFlaggedOneLeavesAtTheRefresh) {
    Run(2);
    // The game tells the world view of the unit it made: listed at the next frame, before any refresh.
    Unit* const made = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(made, nullptr);
    Run(1);
    EXPECT_TRUE(OnRoster(*made));
    EXPECT_EQ(std::count(View().GetUnitRoster().begin(), View().GetUnitRoster().end(), made->Handle()), 1)
        << "told again (it is placed anew), it is still listed once";

    // Flagged to stay off: until the roster is refreshed it stays as it was.
    for (int i = 0; i < 100 && View().GetUnitRoster().empty(); ++i) Run(1);
    Run(1);
    made->unitFlags |= kOffRosterFlag;
    Run(2);
    EXPECT_TRUE(OnRoster(*made)) << "between refreshes the roster stays as it was";
    RunPastRefresh();
    EXPECT_FALSE(OnRoster(*made)) << "the timer's refresh leaves it out";

    Unit* const second = MakeUnit(1, 100.0f, 0.0f);
    ASSERT_NE(second, nullptr);
    second->unitFlags |= kOffRosterFlag;
    made->unitFlags &= ~kOffRosterFlag;
    View().GetUnitRoster(true);
    EXPECT_TRUE(OnRoster(*made)) << "a rebuild collects at once";
    EXPECT_FALSE(OnRoster(*second)) << "flagged to stay off the roster";

    // An item the game changed joins the item roster.
    Item* const item = CreateItemAtPoint(CodeFromString("ihpt"), Real(centre_.x + 60.0f), Real(centre_.y));
    ASSERT_NE(item, nullptr);
    UpdateItemInWorldView(*item);
    EXPECT_EQ(View().GetItemRoster(false), std::vector<ObjectHandle>{item->Handle()});
}

TEST_F(WorldViewRostersCrossTest,
       AStructureRecordsWhetherTheLocalPlayerExploredItsGroundOutsideTheSavedGame) {
    GetGame()->Vision().SetFogSwitches(true, false);
    // An enemy barracks in a corner the local player never explored.
    Unit* const barracks =
        MakeUnit(1, box_.minX + 400.0f - centre_.x, box_.minY + 400.0f - centre_.y, "kbar");
    Unit* const footman = MakeUnit(1, box_.minX + 400.0f - centre_.x, box_.minY + 550.0f - centre_.y);
    ASSERT_TRUE(barracks != nullptr && footman != nullptr);
    ASSERT_TRUE(UnitShowsWhenExplored(*barracks));
    ASSERT_FALSE(UnitShowsWhenExplored(*footman)) << "a unit that walks is not remembered where it stood";
    RunPastRefresh();
    const auto localBit = [](const Unit& unit) { return (unit.visibleMask & kLocalViewBit) != 0; };
    EXPECT_FALSE(localBit(*barracks)) << "unexplored by the local player";
    const auto saved = [](Unit& unit) {
        platform::objects::MemoryStream stream;
        unit.SaveState(stream);
        return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Length());
    };
    const std::vector<std::uint8_t> before = saved(*barracks);

    // Watching its owner: the owner's ground is explored, at once.
    ObservePlayer(*root_, 1);
    EXPECT_TRUE(localBit(*barracks));
    EXPECT_FALSE(localBit(*footman)) << "only what shows where it was seen is recorded for the whole map";
    EXPECT_EQ(saved(*barracks), before) << "this machine's record is no part of the saved game";

    ObservePlayer(*root_, 0);
    EXPECT_FALSE(localBit(*barracks)) << "back to the local player, who never went there";
}

TEST_F(WorldViewRostersCrossTest, TheMinimapDrawsTheRostersUnits) {
    Run(2);
    Minimap* const minimap = root_->panels().minimap();
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(minimap->built());
    Unit* const unit = MakeUnit(0, 300.0f, 300.0f);
    ASSERT_NE(unit, nullptr);
    Run(2);
    const Vector3 at = GetUnitViewPosition(*unit).point;
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    GetGame()->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
    int px = 0;
    int py = 0;
    minimap->layout()->PixelOfCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), px, py);
    const auto square = [&] { return minimap->image().At(px, py) & 0xFFFFFFu; };
    const std::uint32_t own = minimap->slotColours()[0] & 0xFFFFFFu;

    View().GetUnitRoster(true);
    minimap->MarkDirty();
    minimap->RefreshImage();
    EXPECT_EQ(square(), own) << "on the roster: its square in its owner's colour";

    // Off the roster it is gone from the picture at the next rebuild.
    unit->unitFlags |= kOffRosterFlag;
    View().GetUnitRoster(true);
    minimap->MarkDirty();
    minimap->RefreshImage();
    EXPECT_NE(square(), own);
}

TEST_F(WorldViewRostersCrossTest, TenUnitsOffScreenAreAnimatedOneAFrameThenThreeOnTheEighth) {
    Run(2);
    // Every unit of the map but ours stays off the roster, so that it holds exactly ten.
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* const agent, void*) {
            if (Unit* const unit = AsUnit(agent)) unit->unitFlags |= kOffRosterFlag;
            return 1;
        },
        nullptr, true);
    const std::vector<Unit*> units = MakeFarUnits(10);
    for (const Unit* const unit : units) ASSERT_NE(unit, nullptr);
    View().GetUnitRoster(true);
    ASSERT_EQ(View().GetUnitRoster().size(), 10u);
    for (const Unit* const unit : units) {
        ASSERT_NE(unit->GetShownModel(), nullptr);
        ASSERT_TRUE(OffScreen(*unit));
    }

    ModelInstanceScene& installed = GetModelInstanceScene();
    CountingScene counting(installed);
    SetModelInstanceScene(&counting);
    // Frames until the counter stands at an eighth's start, so that eight frames walk k = 0..7.
    while (View().offscreenFrame() % 8 != 0) Run(1);
    counting.advances.clear();
    counting.renders.clear();
    std::vector<int> perFrame;
    for (int frame = 0; frame < 8; ++frame) {
        std::map<const ModelInstance*, int> before = counting.advances;
        Run(1);
        int advanced = 0;
        for (const Unit* const unit : units)
            advanced += counting.advances[unit->GetModel()] - before[unit->GetModel()];
        perFrame.push_back(advanced);
    }
    SetModelInstanceScene(&installed);
    EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 3}));
    for (std::size_t i = 0; i < units.size(); ++i) {
        const ModelInstance* const model = units[i]->GetModel();
        EXPECT_EQ(counting.advances[model], 1) << "unit " << i << " once in eight frames";
        EXPECT_EQ(counting.renders[model], 0) << "unit " << i << " is neither drawn nor posed off screen";
    }
}

TEST_F(WorldViewRostersCrossTest, AUnitOnScreenIsDrawnAndNotAdvancedByTheRoster) {
    Run(2);
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    View().GetUnitRoster(true);
    ASSERT_FALSE(OffScreen(*unit));
    ModelInstanceScene& installed = GetModelInstanceScene();
    CountingScene counting(installed);
    SetModelInstanceScene(&counting);
    Run(8);
    SetModelInstanceScene(&installed);
    EXPECT_EQ(counting.advances[unit->GetModel()], 0);
    EXPECT_EQ(counting.renders[unit->GetModel()], 8) << "posed with each frame's drawing";
    const std::vector<ObjectHandle> drawn = View().GetDrawnUnits();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), unit->Handle()), drawn.end());
}

TEST_F(WorldViewRostersCrossTest, DestructablesAndItemsAreDrawnOnlyInsideTheCamerasRectangle) {
    const Real farX(box_.minX + 96.0f);
    const Real farY(box_.minY + 96.0f);
    Destructable* const nearGate = CreateDestructableOnGround(CodeFromString("BGgt"), Real(centre_.x),
                                                              Real(centre_.y + 200.0f), 0, 1.0f, 0);
    Destructable* const farGate = CreateDestructableOnGround(CodeFromString("BGgt"), farX, farY, 0, 1.0f, 0);
    Item* const nearItem =
        CreateItemAtPoint(CodeFromString("ihpt"), Real(centre_.x + 100.0f), Real(centre_.y));
    Item* const farItem = CreateItemAtPoint(CodeFromString("ihpt"), farX + Real(100.0f), farY);
    ASSERT_TRUE(nearGate != nullptr && farGate != nullptr && nearItem != nullptr && farItem != nullptr);
    const auto drawn = [&](const Widget& widget) {
        const std::vector<ObjectHandle>& agents = View().DrawnAgents();
        return std::find(agents.begin(), agents.end(), widget.Handle()) != agents.end();
    };
    Run(3);
    // The fog is off: only the camera's rectangle decides.
    for (const Widget* const near :
         {static_cast<const Widget*>(nearGate), static_cast<const Widget*>(nearItem)})
        EXPECT_TRUE(drawn(*near));
    for (const Widget* const far :
         {static_cast<const Widget*>(farGate), static_cast<const Widget*>(farItem)}) {
        ASSERT_NE(far->GetShownModel(), nullptr);
        EXPECT_FALSE(drawn(*far)) << "away from the camera: not collected at all";
    }
    const std::vector<ObjectHandle> items = View().GetShownItems();
    EXPECT_EQ(items, std::vector<ObjectHandle>{nearItem->Handle()});

    root_->view().camera().JumpTo(static_cast<float>(farX), static_cast<float>(farY));
    Run(3);
    EXPECT_TRUE(drawn(*farGate) && drawn(*farItem)) << "the camera moved to them";
    EXPECT_FALSE(drawn(*nearGate) || drawn(*nearItem));
}

TEST_F(WorldViewRostersCrossTest, KeptObjectsHoldOneReferenceEachInReusableSlots) {
    WorldFrame& view = View();
    Unit* const a = MakeUnit(0, 0.0f, 0.0f);
    Unit* const b = MakeUnit(0, 40.0f, 0.0f);
    Unit* const c = MakeUnit(0, 80.0f, 0.0f);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    const std::int32_t refs = a->RefCount();
    const std::size_t slotA = view.AddKeptInstance(a);
    const std::size_t slotB = view.AddKeptInstance(b);
    EXPECT_NE(slotA, slotB);
    EXPECT_EQ(a->RefCount(), refs + 1);
    EXPECT_EQ(view.AddKeptInstance(a), slotA) << "kept already: its slot again";
    EXPECT_EQ(a->RefCount(), refs + 1) << "and no second reference";
    view.RemoveKeptInstance(a);
    EXPECT_EQ(a->RefCount(), refs);
    EXPECT_EQ(view.AddKeptInstance(c), slotA) << "the first free slot is taken again";
    EXPECT_EQ(view.AddKeptInstance(nullptr), WorldFrame::kNoKeptSlot);
    view.RemoveKeptInstance(b);
    view.RemoveKeptInstance(c);
    view.RemoveKeptInstance(a);
    EXPECT_EQ(a->RefCount(), refs) << "an object not kept changes nothing";
}

}  // namespace
}  // namespace tessera
