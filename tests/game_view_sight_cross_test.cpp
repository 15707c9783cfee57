// What the world view draws of the units in a single-player game on the demo map started as the
// program starts it: with the fog on, the local player's draw list keeps his own units and drops
// the enemies he cannot see; a cursor circle moves the units inside it to the highlight list.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "game/game.h"
#include "model/model_resources.h"
#include "model/scene_model_instance.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget_ghost.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frames/root_frame.h"
#include "ui/game/game_ui.h"
#include "ui/game/player_colours.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_overlay_facade.h"
#include "world/world_rect.h"

namespace tessera {
namespace {

// Runs the whole game with its interface and checks which agents and model instances the world
// view has listed after some frames. Each test places objects near the camera's middle or in a far
// corner of the map, changes the fog, the camera, the cursor or the local player, and runs frames
// so that the view fills its lists anew. Two helpers read the result: one looks for an agent's
// handle among the drawn agents, the other for a model instance in draw list 0. Draw list 1 holds
// the highlighted units. Places given to MakeUnit are offsets from centre_, while the camera, the
// vision queries and the other creation calls take world coordinates.
class GameViewSightCrossTest : public testing::GameInterfaceTest {
  protected:
    // Compares handles, not pointers, against the list of agents the view drew. The list tells of
    // the frames already run, so a test runs some after each change before it asks.
    bool Drawn(const Agent& agent) const {
        const std::vector<ObjectHandle>& drawn = root_->view().worldView()->DrawnAgents();
        return std::find(drawn.begin(), drawn.end(), agent.Handle()) != drawn.end();
    }
    // The pointer moves to where the ground point shows; false when it does not show.
    bool MoveCursorTo(const Vector3& ground) const {
        float x = 0.0f;
        float y = 0.0f;
        // A point that does not project sends no event, so the pointer stays where it was; callers
        // assert the result before they rely on the cursor.
        if (!root_->view().worldView()->ProjectToScreen(ground, x, y)) return false;
        // The projected coordinates go into the event unchanged: ProjectToScreen and the mouse
        // events share one coordinate system.
        FrameMouseEvent move(kMouseMoveEvent);
        move.x = x;
        move.y = y;
        DispatchFrameEvent(move);
        return true;
    }
    // Finds things that are drawn without being pickable, such as projectiles and point effects,
    // which have no entry among the drawn agents. Only list 0 is searched, so a model in the
    // highlight list is not found. The instance is compared by address and never dereferenced.
    bool InDrawList(const ModelInstance* const instance) const {
        const ModelInstanceList& list = root_->view().worldView()->drawList(0);
        for (std::uint32_t i = 0; i < list.GetUsedCount(); ++i) {
            if (list.GetEntries()[i].instance.Get() == instance) return true;
        }
        return false;
    }
};

TEST_F(GameViewSightCrossTest, WithTheFogOnTheViewDropsTheEnemiesTheLocalPlayerCannotSee) {
    Unit* const own = MakeUnit(0, 0.0f, 0.0f);
    Unit* const near = MakeUnit(1, 100.0f, 0.0f);
    // Subtracting the centre turns a world position into an offset. With a box starting at -1000
    // and a centre at 200 the offset is -1000 + 64 - 200 = -1136, and the unit lands at 200 - 1136
    // = -936, which is 64 inside the edge.
    Unit* const far = MakeUnit(1, box_.minX + 64.0f - centre_.x, box_.minY + 64.0f - centre_.y);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Run(5);
    EXPECT_TRUE(Drawn(*own) && Drawn(*near)) << "with the fog off every unit is drawn";
    EXPECT_FALSE(Drawn(*far)) << "but only in the ground the camera shows";
    // Used once with the fog off and once with it on. The camera stands on the far unit both
    // times, so the fog is the only thing that can change the result.
    const auto lookAtFar = [&] {
        root_->view().camera().JumpTo(box_.minX + 64.0f, box_.minY + 64.0f);
        Run(5);
    };
    lookAtFar();
    EXPECT_TRUE(Drawn(*far)) << "with the fog off every unit is drawn";

    root_->view().camera().JumpTo(centre_.x, centre_.y);
    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    // Guards the last expectation: if some unit of player 0 saw the corner, the far enemy would
    // rightly be drawn.
    ASSERT_FALSE(GetGame()->PlayerSeesPoint(0, Real(box_.minX + 64.0f), Real(box_.minY + 64.0f)));
    EXPECT_TRUE(Drawn(*own));
    EXPECT_TRUE(Drawn(*near)) << "an enemy in the own unit's sight shows";
    lookAtFar();
    EXPECT_FALSE(Drawn(*far)) << "an enemy out of sight is not drawn";
}

TEST_F(GameViewSightCrossTest, UnderTheFogADestructableShowsOnlyOnGroundTheLocalPlayerExplored) {
    Unit* const own = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(own, nullptr);
    const TypeCode gate = CodeFromString("BGgt");
    // Takes world coordinates, so the centre is added here, unlike in the offsets given to
    // MakeUnit.
    Destructable* const nearGate =
        CreateDestructableOnGround(gate, Real(centre_.x), Real(centre_.y + 200.0f), 0, 1.0f, 0);
    Destructable* const farGate =
        CreateDestructableOnGround(gate, Real(box_.minX + 96.0f), Real(box_.minY + 96.0f), 0, 1.0f, 0);
    ASSERT_TRUE(nearGate != nullptr && farGate != nullptr);
    Run(5);
    EXPECT_TRUE(Drawn(*nearGate)) << "with the fog off a destructable the camera looks at is drawn";
    EXPECT_FALSE(Drawn(*farGate)) << "outside the camera's rectangle nothing is drawn";
    root_->view().camera().JumpTo(box_.minX + 96.0f, box_.minY + 96.0f);
    Run(5);
    EXPECT_TRUE(Drawn(*farGate)) << "with the fog off every destructable is drawn where the camera looks";

    // The camera still looks at the far gate, so its leaving the list can only come from the fog.
    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    EXPECT_FALSE(Drawn(*farGate)) << "on ground never explored";
    root_->view().camera().JumpTo(centre_.x, centre_.y);
    Run(5);
    // This gate stands 200 from the player's own unit, on ground which that unit has explored.
    EXPECT_TRUE(Drawn(*nearGate));
}

TEST_F(GameViewSightCrossTest, UnderTheFogAProjectileShowsOnlyWhereTheLocalPlayerSees) {
    // The missile is created bare, with no launch and no target; the test gives it a model and
    // places that model itself.
    auto* const missile = dynamic_cast<MissileBase*>(CreateAgent(kBasicMissileCode));
    ASSERT_NE(missile, nullptr);
    missile->model = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    auto* const instance = dynamic_cast<SceneModelInstance*>(missile->model.Get());
    ASSERT_NE(instance, nullptr);
    instance->SetModel("effects\\brazier.model", nullptr, nullptr, nullptr, 0);
    instance->SetSharedAdvance(true);
    // The model is placed directly at the middle of the view, on ground height zero, and the sight
    // checks below ask about this same point.
    instance->SetPosition({centre_.x, centre_.y, 0.0f});
    const auto inDrawList = [&] { return InDrawList(instance); };
    // The local player's only unit stands far from the flight.
    ASSERT_NE(MakeUnit(0, box_.minX + 96.0f - centre_.x, box_.minY + 96.0f - centre_.y), nullptr);
    Run(5);
    EXPECT_TRUE(inDrawList()) << "with the fog off a projectile is drawn";
    const std::vector<ObjectHandle>& agents = root_->view().worldView()->DrawnAgents();
    EXPECT_EQ(std::find(agents.begin(), agents.end(), missile->Handle()), agents.end())
        << "but is not picked";

    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    // Makes sure that the unit in the corner does not see the middle, which the next expectation
    // rests on.
    ASSERT_FALSE(GetGame()->PlayerSeesPoint(0, Real(centre_.x), Real(centre_.y)));
    EXPECT_FALSE(inDrawList()) << "out of the local player's sight";
    // The camera and the missile stay as they are; only the new unit's sight brings the projectile
    // back.
    ASSERT_NE(MakeUnit(0, 60.0f, 0.0f), nullptr);
    Run(5);
    EXPECT_TRUE(inDrawList()) << "in sight of a unit of his";
    // The missile gives up its reference to the model. The plain pointer in instance holds none,
    // so nothing may use it after this line.
    missile->model = nullptr;
}

TEST_F(GameViewSightCrossTest, UnderTheFogAPointEffectShowsOnlyWhereTheLocalPlayerSees) {
    auto* const effect = dynamic_cast<PointEffect*>(CreateAgent(kPointEffectCode));
    ASSERT_NE(effect, nullptr);
    effect->InitAtPoint({centre_.x, centre_.y, 0.0f}, 0, "effects\\brazier.model", true, 0);
    ASSERT_NE(effect->GetModel(), nullptr);
    // Kept as a plain pointer to recognise the same instance in the draw list through all the
    // steps below.
    ModelInstance* const model = effect->GetModel();
    ASSERT_NE(MakeUnit(0, box_.minX + 96.0f - centre_.x, box_.minY + 96.0f - centre_.y), nullptr);
    Run(5);
    EXPECT_TRUE(InDrawList(model)) << "with the fog off a point effect is drawn";
    const std::vector<ObjectHandle>& agents = root_->view().worldView()->DrawnAgents();
    EXPECT_EQ(std::find(agents.begin(), agents.end(), effect->Handle()), agents.end()) << "but is not picked";

    GetGame()->Vision().SetFogSwitches(true, false);
    Run(5);
    ASSERT_FALSE(GetGame()->PlayerSeesPoint(0, Real(centre_.x), Real(centre_.y)));
    EXPECT_FALSE(InDrawList(model)) << "out of the local player's sight";
    ASSERT_NE(MakeUnit(0, 60.0f, 0.0f), nullptr);
    Run(5);
    EXPECT_TRUE(InDrawList(model)) << "in sight of a unit of his";
    // The unit beside the effect still sees the point, so only the hiding can take the model out
    // of the list.
    effect->Hide();
    Run(2);
    EXPECT_FALSE(InDrawList(model)) << "a hidden effect is not drawn";
}

TEST_F(GameViewSightCrossTest, ADetachedEffectTakesTheSightOfTheWidgetItBelongsTo) {
    ASSERT_NE(MakeUnit(0, 0.0f, 0.0f), nullptr);
    Unit* const near = MakeUnit(1, 60.0f, 0.0f);
    Unit* const far = MakeUnit(1, box_.minX + 96.0f - centre_.x, box_.minY + 96.0f - centre_.y);
    ASSERT_TRUE(near != nullptr && far != nullptr);
    GetGame()->Vision().SetFogSwitches(true, false);
    // Makes an effect that belongs to the host and then gives it a model. The early exit returns
    // the null effect instead of a bare nullptr, so that both returns deduce the same pointer
    // type; the caller asserts the result.
    const auto makeEffect = [](Unit& host) {
        auto* const effect = dynamic_cast<DetachedModelEffect*>(CreateAgent(DetachedModelEffect::kTypeCode));
        if (effect == nullptr) return effect;
        SetEffectTarget(*effect, &host, nullptr, 0);
        effect->SetModelByPath("effects\\brazier.model", 0);
        return effect;
    };
    DetachedModelEffect* const seen = makeEffect(*near);
    DetachedModelEffect* const unseen = makeEffect(*far);
    ASSERT_TRUE(seen != nullptr && unseen != nullptr);
    ASSERT_TRUE(seen->GetModel() != nullptr && unseen->GetModel() != nullptr);
    Run(5);
    // The view mask has one bit for each player: local player 0 gives the mask 1, player 3 would
    // give 8.
    const std::uint16_t local = 1u << GetGame()->LocalPlayerIndex();
    EXPECT_NE(seen->viewMask & local, 0) << "the local player sees the widget";
    EXPECT_EQ(unseen->viewMask & local, 0) << "a widget out of his sight";
    // A separate question from the view mask: the mask follows what a player sees now, while the
    // hidden flag follows whether the ground was ever explored.
    const auto hidden = [](const DetachedModelEffect& effect) {
        const auto* const instance = dynamic_cast<const SceneModelInstance*>(effect.GetModel());
        return instance != nullptr && instance->IsHidden();
    };
    EXPECT_FALSE(hidden(*seen)) << "on explored ground";
    EXPECT_TRUE(hidden(*unseen)) << "on ground the local player never explored";
    GetGame()->Vision().SetFogSwitches(false, false);
    Run(2);
    // 0xFFF is twelve set bits, players 0 to 11; the bits above them are left out of the
    // comparison.
    EXPECT_EQ(unseen->viewMask & 0xFFF, 0xFFF) << "with the fog off every player sees it";
    EXPECT_FALSE(hidden(*unseen)) << "and nothing is unexplored";
}

// The ghosts standing for the unit.
std::vector<WidgetGhost*> GhostsOf(const Unit& unit) {
    // Carries the unit and the results through the data pointer of the walk, since the callback
    // below captures nothing.
    struct Search {
        const Unit* unit;
        std::vector<WidgetGhost*> found;
    } search{&unit, {}};
    ForEachAgentOfType(
        kWidgetGhostCode,
        [](Agent* agent, void* data) {
            // The data is the address of search passed at the end of the call; it lives on this
            // stack frame, which is enough because the results are read right after the walk.
            auto& s = *static_cast<Search*>(data);
            auto* const ghost = dynamic_cast<WidgetGhost*>(agent);
            // The ghost names its unit by handle, so the handle is resolved before it is compared
            // with the unit's address.
            if (ghost != nullptr && ResolveHandle(ghost->source.Handle()) == s.unit) s.found.push_back(ghost);
            return 1;
        },
        &search, false);
    return search.found;
}

TEST_F(GameViewSightCrossTest, AStructureSeenOnceStaysAsAGhostUnderTheFogUntilItIsSeenAgain) {
    // The fog is on before anything is made, so the barracks becomes known to the player only
    // through the scout.
    GetGame()->Vision().SetFogSwitches(true, false);
    // In a corner of the map, far from what the player has at its middle.
    const float dx = box_.minX + 400.0f - centre_.x;
    const float dy = box_.minY + 400.0f - centre_.y;
    // The scout stands 150 to the side of the barracks, near enough to see it, and is the player's
    // only eye in this corner.
    Unit* const scout = MakeUnit(0, dx - 150.0f, dy);
    Unit* const barracks = MakeUnit(1, dx, dy, "kbar");
    Unit* const footman = MakeUnit(1, dx, dy + 150.0f);
    root_->view().camera().JumpTo(centre_.x + dx, centre_.y + dy);
    ASSERT_NE(scout, nullptr);
    ASSERT_NE(barracks, nullptr);
    Run(5);
    ASSERT_TRUE(Drawn(*barracks)) << "in the scout's sight";
    ASSERT_TRUE(GhostsOf(*barracks).empty());

    // The scout goes: the player keeps a ghost of the barracks where it stood.
    RemoveAgent(scout);
    // Gives the sight of the removed scout time to lapse and the ghost time to appear.
    Run(10);
    // The result has a bit for each player, and the lowest one is player 0.
    ASSERT_EQ(GetGame()->Vision().PlayersSeeingPoint(Real(centre_.x + dx), Real(centre_.y + dy)) & 1, 0);
    EXPECT_FALSE(Drawn(*barracks));
    const std::vector<WidgetGhost*> ghosts = GhostsOf(*barracks);
    ASSERT_EQ(ghosts.size(), 1u);
    // Saved by value because the ghost is gone by the end of the test; the pointers in ghosts must
    // not be used after the barracks is seen again.
    const ObjectHandle ghostHandle = ghosts[0]->Handle();
    // Accepts a footman with a ghost as well as one without: what matters is that no such ghost is
    // drawn.
    for (const WidgetGhost* const walker : GhostsOf(*footman))
        EXPECT_FALSE(Drawn(*walker)) << "a unit that walks leaves nothing to see where it was";
    ASSERT_NE(ghosts[0]->model, nullptr) << "the ghost has a copy of the model";
    // The ghost must own a separate instance, so that it can be shown while the barracks' own
    // model is not.
    EXPECT_NE(ghosts[0]->model.Get(), barracks->GetModel());
    EXPECT_TRUE(Drawn(*ghosts[0])) << "and it is drawn, and picked, in the barracks' place";
    // Held as a reference, because the same list is read again after its refresh at the end.
    const std::vector<ObjectHandle>& listed = root_->view().worldView()->GetGhostList();
    EXPECT_NE(std::find(listed.begin(), listed.end(), ghosts[0]->Handle()), listed.end());

    // An observer sees the barracks itself; the ghost stands for nobody on this machine.
    GetGame()->SetLocalPlayerIndex(12);
    Run(2);
    EXPECT_FALSE(Drawn(*ghosts[0]));
    // Back to player 0 before the next step, which relies on a new unit of that player giving
    // sight to the local player.
    GetGame()->SetLocalPlayerIndex(0);

    // Seen again: the ghost goes and the barracks shows.
    ASSERT_NE(MakeUnit(0, dx - 150.0f, dy), nullptr);
    Run(10);
    EXPECT_TRUE(GhostsOf(*barracks).empty());
    EXPECT_TRUE(Drawn(*barracks));
    // The ghost list is renewed only from time to time, so a gone ghost's handle may stay in it
    // until then. Frames are 0.02 seconds long: a period of 0.5 seconds would give about 25
    // frames, and the 3 extra ones cover the truncation of the cast and the refresh itself.
    Run(static_cast<int>(WorldFrame::kRosterRefreshSeconds / 0.02f) + 3);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), ghostHandle), listed.end())
        << "the refresh of the list leaves the gone ghost out";
}

TEST_F(GameViewSightCrossTest, AnOccluderBeforeTheLocalPlayersUnitIsMarkedButNotOneBeforeAnEnemy) {
    // The enemy on the side away from the map's own units, whose lines to the eye pass elsewhere.
    Unit* const own = MakeUnit(0, 300.0f, 0.0f);
    Unit* const enemy = MakeUnit(1, -300.0f, 0.0f);
    ASSERT_TRUE(own != nullptr && enemy != nullptr);
    Run(3);
    WorldSetOccluderSource(1);
    WorldEnableOccluders(1);
    const Vector3 eye = root_->view().camera().GetEye();
    // A tall occluder on the ground just before each unit, on the side of the eye.
    const auto before = [&](const Unit& unit) {
        const Vector3 at = GetUnitViewPosition(unit).point;
        // Picks the side of the unit on which the eye lies along y. For a unit at y 500 and an eye
        // at y -800 this is -1, so the strip runs from 452 to 340.
        const float toward = eye.y < at.y ? -1.0f : 1.0f;
        const float nearY = at.y + toward * 48.0f;
        const float farY = at.y + toward * 160.0f;
        // The rectangle takes its values in the order lowest y, lowest x, highest y, highest x.
        // The near edge is the higher one when the eye lies at lower y, hence the min and max. The
        // great height keeps the line from eye to unit from passing over the top.
        return WorldAddOccluder(
            WorldRect{std::min(nearY, farY), at.x - 64.0f, std::max(nearY, farY), at.x + 64.0f},
            at.z + 5000.0f);
    };
    const std::int32_t ownOccluder = before(*own);
    const std::int32_t enemyOccluder = before(*enemy);
    // The occluders are checked at most every tenth of a second of the clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // One frame is enough once the real time has passed; more frames without the wait might all
    // fall before the next check is due.
    Run(1);
    EXPECT_EQ(WorldIsOccluding(ownOccluder), 1) << "it hides a unit of the local player: it fades";
    EXPECT_EQ(WorldIsOccluding(enemyOccluder), 0);
    // The switch was set through a free function and not on the fixture, so the test turns it off
    // itself.
    WorldEnableOccluders(0);
}

TEST_F(GameViewSightCrossTest, TheCursorModelFollowsTheCursorOverTheGroundAndTakesTheDecalsPlace) {
    Unit* const unit = MakeUnit(0, 0.0f, 0.0f);
    ASSERT_NE(unit, nullptr);
    Run(3);
    WorldFrame& view = *root_->view().worldView();
    const Vector3 ground = GetUnitViewPosition(*unit).point;
    ASSERT_TRUE(MoveCursorTo(ground));
    view.ShowCursorDecal("textures\\decals\\shadow_small", 150.0f, 0xFF00FF00u);
    // The value -1 stands for no decal.
    ASSERT_NE(view.cursorDecal(), -1);

    view.ShowCursorModel("effects\\brazier.model");
    ModelInstance* const model = view.cursorModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(view.cursorDecal(), -1) << "the model takes the decal's place";
    Run(3);
    EXPECT_TRUE(InDrawList(model));
    const auto* const scene = dynamic_cast<const SceneModelInstance*>(model);
    ASSERT_NE(scene, nullptr);
    // The tolerance allows for the trip of the point to the screen and back to the ground.
    EXPECT_NEAR(scene->GetPosition().x, ground.x, 8.0f) << "under the cursor";
    EXPECT_NEAR(scene->GetPosition().y, ground.y, 8.0f);

    // Called directly instead of moving the pointer out. The model is kept meanwhile, as the same
    // instance is listed again after the pointer enters.
    view.OnMouseLeave();
    Run(2);
    EXPECT_FALSE(InDrawList(model)) << "not drawn while the cursor is outside the view";
    view.OnMouseEnter();
    Run(2);
    EXPECT_TRUE(InDrawList(model));

    view.ShowCursorDecal("textures\\decals\\shadow_small", 150.0f, 0xFF00FF00u);
    EXPECT_EQ(view.cursorModel(), nullptr) << "the decal takes the model's place";
    view.ShowCursorModel("effects\\brazier.model");
    view.ShowCursorModel(nullptr);
    EXPECT_EQ(view.cursorModel(), nullptr);
    EXPECT_EQ(view.cursorDecal(), -1) << "none removes both";
    Run(2);
    // By now the view has let go of this model, so the pointer serves only as an address to look
    // for.
    EXPECT_FALSE(InDrawList(model));
}

TEST_F(GameViewSightCrossTest, TheCursorCircleDrawsTheUnitsInsideItInTheHighlightList) {
    Unit* const inside = MakeUnit(0, 0.0f, 0.0f);
    // Far beyond the circle of 150 around the cursor, yet still within the ground the camera
    // shows, so that both units are drawn.
    Unit* const outside = MakeUnit(0, 1200.0f, 0.0f);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(outside, nullptr);
    Run(3);
    WorldFrame& view = *root_->view().worldView();
    ASSERT_TRUE(MoveCursorTo(GetUnitViewPosition(*inside).point));
    view.ShowCursorDecal("textures\\decals\\shadow_small", 150.0f, 0xFF00FF00u);
    ASSERT_NE(view.cursorDecal(), -1);
    Run(3);
    EXPECT_EQ(view.drawList(1).GetUsedCount(), 1u) << "only the unit inside the circle";
    // Being highlighted does not take a unit out of the drawn agents: they cover both draw lists.
    EXPECT_TRUE(Drawn(*inside) && Drawn(*outside));

    // A null texture removes the decal, and with it the circle that fills the highlight list.
    view.ShowCursorDecal(nullptr, 0.0f, 0);
    EXPECT_EQ(view.cursorDecal(), -1);
    Run(2);
    EXPECT_EQ(view.drawList(1).GetUsedCount(), 0u);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(GameViewSightCrossTest, TheCursorShowsTheLocalPlayersColourAndKeepsItsStateWhileOutside) {
    // The test holds its own reference, so the cursor model outlives each use of the plain pointer
    // passed on below.
    const platform::objects::RefPtr<ModelInstance> cursor =
        GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    ASSERT_NE(cursor, nullptr);
    ShowCursorModel(cursor.Get());
    Run(1);
    WorldFrame& view = *root_->view().worldView();
    view.cursorStates().Set(kCursorStatePlayerColour, nullptr);
    // No frame is run between setting the state and reading the colour: the change reaches the
    // cursor model at once.
    EXPECT_EQ(cursor->GetColor(), GetPlayerColor(0));

    view.OnMouseLeave();
    // Set while the pointer is outside, state 1 colours the cursor but does not replace the state
    // the view remembers from the moment of leaving.
    view.cursorStates().Set(1, nullptr);
    EXPECT_EQ(cursor->GetColor(), CursorStateColour(1));
    view.OnMouseEnter();
    EXPECT_EQ(view.cursorStates().state(), kCursorStatePlayerColour) << "entering shows the state it left with";
    EXPECT_EQ(cursor->GetColor(), GetPlayerColor(0));
    // Takes the model off the cursor before the test's reference to it ends.
    ShowCursorModel(nullptr);
}

}  // namespace
}  // namespace tessera
