/*
 * Checks the creation functions by making real effects in the test registry while a recording
 * model port notes each lookup, attach and detach in order. Two tests run tables of cases and
 * compare type code, stored values, flags and visibility with each row. The third makes effects
 * whose creators return nothing, finds them by walking the registry and moves one to another
 * widget. The tests remove the effects they make, and the recorded calls must be cleared before a
 * sequence is compared.
 */
#include "sim/units/widgets/widget_effects.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "sim/units/records/record_services.h"
#include "sim/units/visuals/effect_objects.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// A widget whose model-kind test answers yes; made on the stack, outside the registry.
class DetachingWidget : public Item {
  public:
    // Answers yes for 1 alone, the argument MakeWidgetEffect passes.
    std::int32_t ModelKindTest(std::int32_t argument) const override { return argument == 1 ? 1 : 0; }
};

// The model side: attachment points are found at 7 for any names, attachments succeed, and what
// is asked is written down.
class RecordingModels : public UnitView {
  public:
    bool AttachEffectModel(EffectObject&, const Agent&) override {
        calls.push_back("attach");
        // Reports success, so an effect's set-up goes on as if a model had been attached.
        return true;
    }
    void DetachEffectModel(EffectObject&) override { calls.push_back("detach"); }
    std::int32_t FindAttachmentPoint(const Agent&, const std::uint32_t*, std::int32_t count) override {
        // Records the count, not the tokens, so "find 2" shows how many names reached the lookup.
        calls.push_back("find " + std::to_string(count));
        // 7 differs from the indices 3 and 5 that the tests pass, so a stored 7 can only have come
        // from the lookup.
        return 7;
    }
    std::vector<std::string> calls;
};

struct WidgetEffectsTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        // The port is installed before any effect is made, so the calls of every set-up land in
        // models.
        UnitViewPort::Install(models);
        widget = Make<Item>(kItemCode);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the port is taken back before the base fixture is torn down. As
        // a member, models outlives both steps.
        UnitViewPort::TakeBack();
        ClassRegistryTest::TearDown();
    }
    // The cast is unchecked, so the agent passed in must really be a GameAgent.
    static bool Hidden(const Agent& effect) {
        return (static_cast<const GameAgent&>(effect).Flags() & GameAgent::kFlagHidden) != 0;
    }

    RecordingModels models;
    Item* widget = nullptr;
    // Tests vary the count against this one array: 2 or 1 for a lookup, 0 to fall back on the
    // index although the pointer is set.
    const std::uint32_t names[2] = {0x41, 0x42};
};

TEST_F(WidgetEffectsTest, WidgetEffectsTakeTheirClassAndStartingValues) {
    const struct {
        const char* what;
        std::int32_t kind;
        // Chooses between the two started forms; a row with started false takes the attached form
        // whatever this says.
        bool byNames;
        bool started;
        TypeCode code;
        // Expected first extra value: 7 where the lookup supplies it, 3 where the given index is
        // kept.
        std::uint32_t index;
        std::vector<std::string> calls;
    } cases[] = {
        {"by names", 0, true, true, CodeFromString("+EIm"), 7, {"find 2", "attach"}},
        {"by index", 0, false, true, CodeFromString("+EIm"), 3, {"attach"}},
        {"detached kind", 1, true, true, CodeFromString("+EIf"), 7, {"find 2", "attach", "detach"}},
        {"attached form", 0, false, false, CodeFromString("+EIm"), 3, {"attach"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        models.calls.clear();
        // Declared before the effect reference, so it is destroyed after it.
        DetachingWidget detaching;
        // The cast gives both arms a common type, so the reference binds to the object itself
        // without a copy.
        Widget& on = c.kind != 0 ? static_cast<Widget&>(detaching) : *widget;
        platform::objects::RefPtr<EffectObject> effect;
        if (!c.started) {
            effect = CreateAttachedEffectAtIndex(on, "art.mdl", 3, 0x55, names, 0);
        } else if (c.byNames) {
            effect = CreateWidgetEffectRef(on, "art.mdl", names, 2, 0x55);
        } else {
            effect = CreateWidgetEffectAtIndexRef(on, "art.mdl", 3, 0x55, names, 0);
        }
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTypeCode(), c.code);
        EXPECT_EQ(models.calls, c.calls);
        // The handle is compared just for the widget made through the registry; the one on the
        // stack lives outside it.
        if (c.kind == 0) {
            EXPECT_EQ(effect->target.Handle(), widget->Handle());
        }
        EXPECT_EQ(effect->effectState, 0x55u);
        EXPECT_EQ(effect->extraValues[0], c.index);
        EXPECT_EQ(effect->attachTags.count, c.byNames ? 2 : 0);
        EXPECT_EQ((effect->Flags() & EffectObject::kFlagAttached) != 0, c.kind == 0)
            << "a detached one is not";
        EXPECT_EQ(Hidden(*effect), !c.started);
        // Start is called on every row, which also shows that an effect already started stays
        // visible.
        effect->Start();
        EXPECT_FALSE(Hidden(*effect));
        // The local reference still holds the effect here and lets go at the end of the iteration.
        RemoveAgent(effect.Get());
    }
}

TEST_F(WidgetEffectsTest, ThePlainFormsLiveOnByThemselvesAndAnEffectMovesToAnotherWidget) {
    CreateWidgetEffect(*widget, "art.mdl", names, 2, 1);
    CreateWidgetEffectAtIndex(*widget, "art.mdl", 5, 2, nullptr, 0);
    std::vector<EffectObject*> made;
    // The visitor captures nothing, so the list travels through the void pointer. The downcast
    // relies on the type code filter, and returning 1 lets the walk go on to the second effect.
    ForEachAgentOfType(
        CodeFromString("+EIm"),
        [](Agent* agent, void* list) {
            static_cast<std::vector<EffectObject*>*>(list)->push_back(static_cast<EffectObject*>(agent));
            return 1;
        },
        &made, true);
    // Stops the test here if the count is wrong, because made[1] is used below.
    ASSERT_EQ(made.size(), 2u);
    auto* const other = Make<Item>(kItemCode);
    models.calls.clear();
    AttachEffectToWidget(*made[1], *other, names, 1);
    // The move records one lookup and one attach, and no detach from the first widget.
    EXPECT_EQ(models.calls, (std::vector<std::string>{"find 1", "attach"}));
    EXPECT_EQ(made[1]->target.Handle(), other->Handle());
    // Slot 0 held 7 or 5 before the move, depending on which effect the walk met second; now the
    // lookup has filled it.
    EXPECT_EQ(made[1]->extraValues[0], 7u);
    for (EffectObject* effect : made) RemoveAgent(effect);
}

TEST_F(WidgetEffectsTest, PointEffectFormsPassTheirFlagsValueAndPoint) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and carry their
        // arguments as literals.
        PointEffect* (*make)(const char* art);
        Real z;
        Real value;
        bool started;
        bool secondArray;
    } cases[] = {
        {"general", [](const char* a) { return CreatePointEffect(1, 2, 3, Real(0.5f), a, true, true, 9); }, 3,
         Real(0.5f), true, true},
        {"on the ground", [](const char* a) { return CreatePointEffectOnGround(1, 2, a, 9); }, 0, 0, true,
         false},
        {"at", [](const char* a) { return CreatePointEffectAt(1, 2, 3, a, 9); }, 3, 0, true, false},
        {"on the ground B", [](const char* a) { return CreatePointEffectOnGroundB(1, 2, a, 9); }, 0, 0, false,
         true},
        {"at B", [](const char* a) { return CreatePointEffectAtB(1, 2, 3, a, 9); }, 3, 0, false, true},
        {"at with value B", [](const char* a) { return CreatePointEffectAtValueB(1, 2, 3, Real(4), a, 9); },
         3, Real(4), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PointEffect* const effect = c.make("point.mdl");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTypeCode(), kPointEffectCode);
        EXPECT_EQ(effect->point, (Vector3{1, 2, c.z}));
        // The value is stored as its bit pattern. A numeric conversion would turn 0.5 into 0 and
        // fail the first row.
        EXPECT_EQ(effect->effectState, std::bit_cast<std::uint32_t>(c.value));
        EXPECT_EQ(effect->extraValues[0], 9u);
        EXPECT_EQ(Hidden(*effect), !c.started);
        // A handle index from the second array has its top bit set, so the index is made unsigned
        // and masked with 0x80000000.
        EXPECT_EQ((static_cast<std::uint32_t>(effect->Handle().index) & 0x80000000u) != 0, c.secondArray);
        RemoveAgent(effect);
    }
}

}  // namespace
}  // namespace tessera
