// Agents whose members name engine objects that their own saved state does not write (the
// position of a destructable or of a point effect, a missile's target and path points, a
// tracker's value, the blight spreader's centre) get those objects back from a saved game: the
// engine's save passes number the members and attach the restored objects to them again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "entry/game_classes.h"
#include "object/agent.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/linear_value_ref.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/value_tracker.h"
#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

struct RefMemberSaveTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterAgentClasses();
        ASSERT_TRUE(ReadPathMap({0, 0, 2048, 2048}, nullptr, 49.0f, 1));
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

    template <typename T>
    T* Make(TypeCode code) {
        return dynamic_cast<T*>(CreateAgent(code));
    }

    // A committed body of the agent's own at the point.
    static void Place(MovingPointRef& ref, Agent* owner, Vector2 at) {
        ref.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(owner), true));
        ref.PlaceAt(at, 1);
    }

    template <typename T>
    static T* After(ObjectHandle handle) {
        return dynamic_cast<T*>(ResolveHandle(handle));
    }

    static void SaveAndLoad() {
        MemoryStream out;
        SaveObjectModel(out);
        MemoryStream in(out.Data(), out.Length());
        LoadObjectModel(in);
        ASSERT_FALSE(in.Failed());
    }
};

void ExpectAt(const MovingPointRef& ref, Real x, Real y) {
    ASSERT_NE(ref.ResolveBody(), nullptr);
    EXPECT_EQ(ref.GetPosition().x, x);
    EXPECT_EQ(ref.GetPosition().y, y);
}

TEST_F(RefMemberSaveTest, MembersNameTheirRestoredEngineObjectsAgain) {
    auto* const destructable = Make<Destructable>(kDestructableCode);
    auto* const effect = Make<TwoPointEffect>(kTwoPointEffectCode);
    auto* const missile = Make<ArcLineMissile>(kArcLineMissileCode);
    auto* const tracker = Make<ValueTracker>(kValueTrackerCode);
    auto* const spreader = Make<BlightSpreader>(kBlightSpreaderCode);
    Agent* const target = CreateAgent(kDestructableCode);
    ASSERT_TRUE(destructable && effect && missile && tracker && spreader && target);

    Place(destructable->position, destructable, {300, 400});
    Place(effect->position, effect, {500, 600});
    Place(effect->sourcePoint, effect, {520, 640});
    missile->targetRef.SetFromLink(GetAgentLink(target));
    Place(missile->pathStart, missile, {700, 100});
    Place(missile->pathEnd, missile, {900, 150});
    ASSERT_TRUE(tracker->value.Create(tracker, 40.0f, 0.0f, -100.0f, 100.0f));
    Place(spreader->center, spreader, {1200, 1300});

    const ObjectHandle ids[] = {destructable->Handle(), effect->Handle(), missile->Handle(),
                                tracker->Handle(), spreader->Handle()};
    const ObjectHandle targetLink = missile->targetRef.Handle();
    const ObjectHandle startBody = missile->pathStart.Handle();
    SaveAndLoad();

    // The agents are made anew: each member names its own object again.
    const auto* const d = After<Destructable>(ids[0]);
    const auto* const e = After<TwoPointEffect>(ids[1]);
    const auto* const m = After<ArcLineMissile>(ids[2]);
    const auto* const t = After<ValueTracker>(ids[3]);
    const auto* const s = After<BlightSpreader>(ids[4]);
    ASSERT_TRUE(d && e && m && t && s);
    ExpectAt(d->position, 300, 400);
    ExpectAt(e->position, 500, 600);
    ExpectAt(e->sourcePoint, 520, 640);
    EXPECT_EQ(m->targetRef.Handle(), targetLink);
    EXPECT_EQ(m->pathStart.Handle(), startBody);
    ExpectAt(m->pathStart, 700, 100);
    ExpectAt(m->pathEnd, 900, 150);
    ASSERT_NE(t->value.ResolveValue(), nullptr);
    EXPECT_EQ(t->value.GetValue(), 40.0f);
    ExpectAt(s->center, 1200, 1300);

    // A second round gives the same bytes: what was attached is saved again.
    MemoryStream first;
    SaveObjectModel(first);
    SaveAndLoad();
    MemoryStream second;
    SaveObjectModel(second);
    EXPECT_EQ(std::vector<std::uint8_t>(first.Data(), first.Data() + first.Length()),
              std::vector<std::uint8_t>(second.Data(), second.Data() + second.Length()));
}

TEST_F(RefMemberSaveTest, MembersWithoutObjectsStayEmpty) {
    auto* const effect = Make<PointEffect>(kPointEffectCode);
    auto* const missile = Make<ArcLineMissile>(kArcLineMissileCode);
    ASSERT_TRUE(effect && missile);
    // A target that is gone by the save names nothing after the load.
    Agent* const gone = CreateAgent(kDestructableCode);
    missile->targetRef.SetFromLink(GetAgentLink(gone));
    RemoveAgent(gone);
    const ObjectHandle ids[] = {effect->Handle(), missile->Handle()};
    SaveAndLoad();
    const auto* const e = After<PointEffect>(ids[0]);
    const auto* const m = After<ArcLineMissile>(ids[1]);
    ASSERT_TRUE(e && m);
    EXPECT_EQ(e->position.Handle(), kNoHandle);
    EXPECT_EQ(m->targetRef.Handle(), kNoHandle);
    EXPECT_EQ(m->pathStart.Handle(), kNoHandle);
}

}  // namespace
}  // namespace tessera
