/*
 * Checks the tasks that a unit stacks up: the items each class counts and saves, how creators
 * push, how held references are released, and what a recycled object starts with. The fixture
 * registers StackOwner with the test registry and makes one unit, whose taskTop field is the head
 * of the stack. Tests build tasks either with the CreateUnit functions, which also push them onto
 * that unit, or with Make, which is given no unit. Tear-down then expects the agent pool and the
 * tagged handle references to be back at zero, so a leak fails the test that caused it.
 */
#include "sim/units/orders/task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
using platform::objects::RefPtr;
using testing::Concat;
using testing::DumpLabels;
using testing::LastWords;
using testing::WordsFrom;

using testing::kNone;

// The tests push onto StackOwner only, so the real unit's fitness for the creators is checked here
// at compile time.
static_assert(TaskStackOwner<Unit>, "the game's unit carries a task stack");

// Stands for a unit: an agent with a task stack and nothing else.
class StackOwner : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tstk");
    static constexpr const char* kClassName = "StackOwner";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    // Handle of the topmost task, none while the stack is empty. A push replaces the handle but
    // must leave the field's extra word alone.
    AgentHandleField taskTop;
};
using StackOwnerPool = ClassPool<StackOwner, 4>;

// Gives each test a fresh registry and one unit with an empty stack. Tests do not destroy the unit
// or the tasks they push; the base fixture's tear-down has to clear them.
struct TaskTest : testing::ClassRegistryTest {
    void SetUp() override {
        testing::ClassRegistryTest::SetUp();
        RegisterPooledClass<StackOwner, 4>(kAgentCode);
        unit = Make<StackOwner>(StackOwner::kTypeCode);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // the unit without checking it again.
        ASSERT_NE(unit, nullptr);
    }
    void TearDown() override {
        // The base tear-down must come first: the unit and its tasks are still alive until then,
        // and the two counts below would not be zero.
        testing::ClassRegistryTest::TearDown();
        EXPECT_EQ(StackOwnerPool::Pool().LiveCount(), 0u);
        EXPECT_EQ(platform::support::GetMemTagCounts(OrderHandleRef::kAllocationTag).liveBlocks, 0u);
    }

    // A reference naming the link of a fresh agent.
    RefPtr<HandleRef> RefToNewObject(Agent** agentOut = nullptr) {
        Agent* const agent = CreateAgent(StackOwner::kTypeCode);
        RefPtr<HandleRef> ref(new HandleRef());
        // The reference names the agent's link and does not keep the agent alive. After
        // RemoveAgent the reference still exists but counts as gone, which several tests rely on.
        ref->SetFromLink(GetAgentLink(agent));
        if (agentOut != nullptr) *agentOut = agent;
        return ref;
    }
    // The unit's moving point: here a reference to another agent's link, which the held objects
    // hang under while they are tied to the unit.
    void MakeBody() { body = RefToNewObject(); }
    // Needs MakeBody to have run, since body is null before that. The held object's link becomes
    // the child and the body's link its owner, which is what TiedToBody looks for.
    void TieToBody(const RefPtr<HandleRef>& held) {
        GetTypeRegistry()->Engine()->AttachLink(held->Resolve(), body->Resolve());
    }
    // A reference that resolves to nothing counts as not tied, so the owner is read only from a
    // link that exists.
    bool TiedToBody(const RefPtr<HandleRef>& held) const {
        return held->Resolve() != nullptr && held->Resolve()->owner == body->Resolve();
    }

    StackOwner* unit = nullptr;
    // Null until a test calls MakeBody; only the tests that release held references need it.
    RefPtr<HandleRef> body;
};

const std::vector<std::string> kTaskItems = {"flags", "nextInOwnerList", "eventCode"};
const std::vector<std::string> kRecordItems = {"targetRecord.id",    "targetRecord.bits",
                                               "targetRecord.extra", "targetRecord.owner",
                                               "targetRecord.x",     "targetRecord.y"};

// The expected counts add up along the class chain. For tskg that is 3 base items, 1 param and 6
// record items, so 10; for tk.2 it is 3 + 3 + 2 = 8. Held references are not among the items: tsk.
// can hold one and still counts 6.
TEST_F(TaskTest, EachClassCountsAndDumpsTheItemsOfItsFieldBlockInOrder) {
    struct Case {
        const char* code;
        std::int32_t count;
        std::vector<std::string> items;
    };
    const std::vector<std::string> point = Concat(kTaskItems, {"x", "y", "z"});
    const std::vector<std::string> target = Concat(kTaskItems, {"target", "value"});
    const Case cases[] = {
        {"task", 3, kTaskItems},
        {"tskP", 4, Concat(kTaskItems, {"param"})},
        {"tskO", 4, Concat(kTaskItems, {"param"})},
        {"tskA", 4, Concat(kTaskItems, {"param"})},
        {"tskg", 10, Concat(Concat(kTaskItems, {"param"}), kRecordItems)},
        {"tskR", 4, Concat(kTaskItems, {"value"})},
        {"tsk.", 6, point},
        {"tk.2", 8, Concat(point, {"x2", "y2"})},
        {"tk.t", 7, Concat(point, {"target"})},
        {"tskt", 5, target},
        {"tkt2", 6, Concat(target, {"target2"})},
    };
    for (const Case& c : cases) {
        Task* const task = Make<Task>(CodeFromString(c.code));
        ASSERT_NE(task, nullptr) << c.code;
        EXPECT_EQ(task->CountFields(0), c.count) << c.code;
        EXPECT_EQ(DumpLabels(*task), c.items) << c.code;
    }
}

// Three items make five words because the list link takes three of them. A task that was never
// pushed saves that link's handle as two none words, and everything else as zero.
TEST_F(TaskTest, AFreshTaskSavesFiveWords) {
    Task* const task = Make<Task>(Task::kTypeCode);
    ASSERT_NE(task, nullptr);
    MemoryStream stream;
    task->SaveFields(stream);
    EXPECT_EQ(WordsFrom(stream, 0), (std::vector<std::uint32_t>{0, kNone, kNone, 0, 0}));
}

// The three classes must write identical words, so the saved state says nothing about which of
// them wrote it. Whoever loads it has to create the object of the right class first.
TEST_F(TaskTest, OrderIdAndAnimationTasksSaveAsParamTasks) {
    std::vector<std::vector<std::uint32_t>> saved;
    for (const char* code : {"tskP", "tskO", "tskA"}) {
        auto* const task = Make<ParamTask>(CodeFromString(code));
        ASSERT_NE(task, nullptr);
        task->flags = 3;
        task->eventCode = 0xD0100;
        task->param = 0xD0042;
        MemoryStream stream;
        task->SaveState(stream);
        saved.push_back(WordsFrom(stream, 0));
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
}

// The creators set owner, event code and parameters and push; every class then survives a save
// and load into a fresh object, held references included.
TEST_F(TaskTest, CreatedTasksOfEveryClassSurviveSaveAndLoad) {
    Agent* targetA = nullptr;
    Agent* targetB = nullptr;
    RefPtr<HandleRef> held = RefToNewObject(&targetA);
    RefPtr<HandleRef> held2 = RefToNewObject(&targetB);
    // Each field gets a different value, so that two fields swapped on the way into the task
    // cannot pass unnoticed. The owner and y are read back from the goto task below.
    OrderTarget record;
    record.id = 1;
    record.bits = 2;
    record.extra = 3;
    record.owner = 4;
    record.x.SetValue(5.5f);
    record.y.SetValue(-6.5f);

    // The checks after the loop pick tasks by position (3, 4, 8 and 10) and cast them without a
    // test. A new entry belongs at the end, or those indexes must move with it.
    std::vector<Task*> tasks = {
        CreateUnitTask(*unit, 0xD0100),
        CreateUnitParamTask(*unit, 0xD0101, 17),
        CreateUnitOrderIdTask(*unit, 0xD0102, 0xD0003),
        CreateUnitGotoTask(*unit, 0xD0004, record),
        CreateUnitAnimTask(*unit, 12),
        CreateUnitRealTask(*unit, 0xD0103, 2.5f),
        CreateUnitPointTask(*unit, 0xD0104, 1.0f, 2.0f, 3.0f, held.Get()),
        CreateUnitTwoPointTask(*unit, 0xD0105, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, held.Get()),
        CreateUnitPointTargetTask(*unit, 0xD0106, 1.0f, 2.0f, 3.0f, targetA, held.Get(), held2.Get()),
        CreateUnitTargetTask(*unit, 0xD0107, targetA, 7.5f, held.Get()),
        CreateUnitTwoTargetTask(*unit, 0xD0108, targetA, targetB, 8.5f, held2.Get()),
    };
    for (Task* task : tasks) {
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(GetOwnerAgent(task), unit) << task->GetClassName();
        Task* const copy = Make<Task>(task->GetTypeCode());
        ASSERT_NE(copy, nullptr);
        testing::ExpectFieldBlockRoundTrip(*task, *copy);
        // The whole state goes into a second new object, so that nothing left by the field block
        // load above can hide a value the state load misses.
        Task* const whole = Make<Task>(task->GetTypeCode());
        testing::ExpectStateRoundTrip(*task, *whole);
    }
    auto* const gotoTask = static_cast<GotoTask*>(tasks[3]);
    // The goto creator sets its own event code. The order id passed to it, 0xD0004, ends up in
    // param instead.
    EXPECT_EQ(gotoTask->eventCode, 0xD0161u);
    EXPECT_EQ(gotoTask->param, 0xD0004u);
    EXPECT_EQ(gotoTask->targetRecord.owner, 4);
    EXPECT_EQ(gotoTask->targetRecord.y.Value(), -6.5f);
    auto* const animTask = static_cast<AnimTask*>(tasks[4]);
    // The animation creator also supplies the event code itself, and its only argument, 12,
    // becomes param.
    EXPECT_EQ(animTask->eventCode, 0xD0162u);
    EXPECT_EQ(animTask->param, 12u);
    auto* const pointTarget = static_cast<PointTargetTask*>(tasks[8]);
    EXPECT_EQ(pointTarget->target.Handle(), targetA->Handle());
    EXPECT_EQ(pointTarget->z.Value(), 3.0f);
    // The pointers are equal, so the task shares the caller's reference object and does not make
    // its own.
    EXPECT_EQ(pointTarget->heldRef2.Get(), held2.Get());
    auto* const twoTarget = static_cast<TwoTargetTask*>(tasks[10]);
    EXPECT_EQ(twoTarget->target2.Handle(), targetB->Handle());
    EXPECT_EQ(twoTarget->value.Value(), 8.5f);
}

TEST_F(TaskTest, PushingLinksTheStackFromTheTop) {
    Task* const first = CreateUnitTask(*unit, 1);
    // Written after the first push, so the two later pushes have the chance to overwrite it; the
    // check below shows that they don't.
    unit->taskTop.extra = 42;
    Task* const second = CreateUnitAnimTask(*unit, 2);
    Task* const third = CreateUnitRealTask(*unit, 3, 0.5f);
    ASSERT_TRUE(first && second && third);
    EXPECT_TRUE(first->nextInOwnerList.Handle().IsNone());
    EXPECT_EQ(second->nextInOwnerList.Handle(), first->Handle());
    EXPECT_EQ(third->nextInOwnerList.Handle(), second->Handle());
    EXPECT_EQ(unit->taskTop.Handle(), third->Handle());
    EXPECT_EQ(unit->taskTop.extra, 42) << "the top's extra word is the unit's";

    // Walking the stack by handle visits the tasks from the top down.
    std::vector<Agent*> walked;
    // The walk ends at the first task, whose next handle is none and resolves to null. The cast
    // holds because only tasks are pushed onto the stack.
    for (Agent* at = ResolveHandle(unit->taskTop.Handle()); at != nullptr;
         at = ResolveHandle(static_cast<Task*>(at)->nextInOwnerList.Handle())) {
        walked.push_back(at);
    }
    EXPECT_EQ(walked, (std::vector<Agent*>{third, second, first}));
}

TEST_F(TaskTest, ACreatorOfAnUnregisteredClassPushesNothing) {
    // Copies the whole field, so the comparison at the end covers more than the handle.
    const AgentHandleField before = unit->taskTop;
    EXPECT_EQ(CreateTaskObject(CodeFromString("tsk?"), *unit, 1), nullptr);
    // A registered class that is no task is refused and leaves nothing behind.
    EXPECT_EQ(CreateTaskObject(CodeFromString("+ord"), *unit, 1), nullptr);
    EXPECT_EQ(unit->taskTop, before);
}

TEST_F(TaskTest, LiveHeldReferenceAnswersSkipGoneObjects) {
    Agent* goneObject = nullptr;
    RefPtr<HandleRef> live = RefToNewObject();
    RefPtr<HandleRef> gone = RefToNewObject(&goneObject);
    // Removed before any task holds it: the reference object lives on, but what it names is gone.
    RemoveAgent(goneObject);
    struct Case {
        const char* code;
        RefPtr<HandleRef> first;
        RefPtr<HandleRef> second;
        bool expected;
    };
    // One live reference is enough, in either slot. For tk.t the pairs gone and live, and live and
    // gone, both answer true, while gone twice answers false, as does a null reference.
    const Case cases[] = {
        {"tsk.", nullptr, nullptr, false}, {"tsk.", gone, nullptr, false}, {"tsk.", live, nullptr, true},
        {"tk.2", live, nullptr, true},     {"tk.t", gone, live, true},     {"tk.t", live, gone, true},
        {"tk.t", gone, gone, false},
    };
    for (const Case& c : cases) {
        auto* const task = Make<PointTask>(CodeFromString(c.code));
        ASSERT_NE(task, nullptr);
        task->heldRef = c.first;
        // Only the point target class has a second slot. For the other codes the cast gives null
        // and the table's second entry is ignored, so it is left null there.
        if (auto* const both = dynamic_cast<PointTargetTask*>(task)) both->heldRef2 = c.second;
        EXPECT_EQ(task->HasLiveHeldReference(), c.expected) << c.code;
    }
}

TEST_F(TaskTest, ReleasingAHeldReferenceUntiesItFromTheUnitAndDropsIt) {
    MakeBody();
    RefPtr<HandleRef> held = RefToNewObject();
    TieToBody(held);
    // Taken before the task exists. Finding the same count after the release proves that the task
    // gave back exactly what it took.
    const std::int32_t count = held->RefCount();

    PointTask* const point = CreateUnitPointTask(*unit, 1, 0, 0, 0, held.Get());
    point->ReleaseHeldReference(*body);
    EXPECT_FALSE(point->heldRef);
    EXPECT_FALSE(TiedToBody(held));
    EXPECT_EQ(held->RefCount(), count);

    // Null stays null.
    point->ReleaseHeldReference(*body);
    EXPECT_FALSE(point->heldRef);

    // A target task does the same with or without the signal.
    for (const std::int32_t signal : {0, 1}) {
        // The previous release untied the object, so it has to be tied again before each round;
        // otherwise the untying check would pass without the release doing anything.
        TieToBody(held);
        TargetTask* const target = CreateUnitTargetTask(*unit, 2, nullptr, 0, held.Get());
        target->ReleaseHeldReference(*body, signal);
        EXPECT_FALSE(target->heldRef) << signal;
        EXPECT_FALSE(TiedToBody(held)) << signal;
    }
    TargetTask* const empty = CreateUnitTargetTask(*unit, 2, nullptr, 0);
    empty->ReleaseHeldReference(*body, 1);
    EXPECT_FALSE(empty->heldRef);

    // An object tied elsewhere stays where it hangs.
    RefPtr<HandleRef> elsewhere = RefToNewObject();
    // Now the held object hangs under another link than the body. The release must still drop the
    // task's reference, but may only detach an object that the given body owns.
    GetTypeRegistry()->Engine()->AttachLink(held->Resolve(), elsewhere->Resolve());
    PointTask* const other = CreateUnitPointTask(*unit, 1, 0, 0, 0, held.Get());
    other->ReleaseHeldReference(*body);
    EXPECT_FALSE(other->heldRef);
    EXPECT_EQ(held->Resolve()->owner, elsewhere->Resolve());
}

TEST_F(TaskTest, PointTargetReleasesOnlyLiveReferencesInEitherOrder) {
    MakeBody();
    Agent* goneObject = nullptr;
    RefPtr<HandleRef> live = RefToNewObject();
    RefPtr<HandleRef> gone = RefToNewObject(&goneObject);
    RemoveAgent(goneObject);

    using Release = void (PointTargetTask::*)(const HandleRef&);
    // Runs both release orders against both placements of the live reference, four cases in all,
    // so neither order may depend on which slot is live.
    for (const Release release :
         {&PointTargetTask::ReleaseHeldReferences, &PointTargetTask::ReleaseHeldReferencesReversed}) {
        TieToBody(live);
        PointTargetTask* const task =
            CreateUnitPointTargetTask(*unit, 1, 0, 0, 0, nullptr, live.Get(), gone.Get());
        (task->*release)(*body);
        EXPECT_FALSE(task->heldRef);
        EXPECT_FALSE(TiedToBody(live));
        EXPECT_EQ(task->heldRef2.Get(), gone.Get()) << "a reference that is not live stays set";

        TieToBody(live);
        // The same pair with the slots exchanged: the gone reference comes first and must not stop
        // the release from reaching the live one.
        PointTargetTask* const swapped =
            CreateUnitPointTargetTask(*unit, 1, 0, 0, 0, nullptr, gone.Get(), live.Get());
        (swapped->*release)(*body);
        EXPECT_EQ(swapped->heldRef.Get(), gone.Get());
        EXPECT_FALSE(swapped->heldRef2);
        EXPECT_FALSE(TiedToBody(live));
    }
}

TEST_F(TaskTest, HeldReferencesOfGoneObjectsSaveAsNone) {
    Agent* goneObject = nullptr;
    RefPtr<HandleRef> live = RefToNewObject();
    RefPtr<HandleRef> gone = RefToNewObject(&goneObject);
    RemoveAgent(goneObject);
    PointTargetTask* const task =
        CreateUnitPointTargetTask(*unit, 1, 0, 0, 0, nullptr, live.Get(), gone.Get());
    MemoryStream stream;
    task->SaveState(stream);
    const ObjectHandle handle = live->Handle();
    // The two held references close the saved state, two words each. The live one writes its index
    // and serial, the gone one writes none twice, although its slot in the task is still set.
    EXPECT_EQ(LastWords(stream, 4),
              (std::vector<std::uint32_t>{static_cast<std::uint32_t>(handle.index),
                                          static_cast<std::uint32_t>(handle.serial), kNone, kNone}));
    auto* const loaded = Make<PointTargetTask>(PointTargetTask::kTypeCode);
    MemoryStream reader(stream.Data(), stream.Length());
    loaded->LoadState(reader);
    // The loader must consume exactly what was written, also for the reference saved as none.
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_TRUE(loaded->heldRef);
    EXPECT_EQ(loaded->heldRef->Handle(), handle);
    EXPECT_FALSE(loaded->heldRef2) << "a reference saved as none leaves a fresh task's null";
}

// Memory a pool gives again holds only constructed defaults: every saved field starts at zero
// (or its empty handle), whatever the object before it held.
TEST_F(TaskTest, RecycledObjectsOfEveryClassStartFromTheirDefaults) {
    for (const char* code : {"+ord", "ord.", "or.2", "ordt", "ort2", "+otc", "task", "tskP", "tskO", "tskg",
                             "tskA", "tskR", "tsk.", "tk.2", "tk.t", "tskt", "tkt2"}) {
        const TypeRecord* const record = FindTypeRecordByCode(CodeFromString(code));
        ASSERT_NE(record, nullptr) << code;
        Agent* const first = record->create();
        MemoryStream fresh;
        first->SaveFields(fresh);
        // Filling exactly as many bytes as the field block saves lets the load overwrite each
        // saved field with 0x5A5A5A5A words, which no default of zero can be mistaken for.
        std::vector<std::uint8_t> junk(fresh.Length(), 0x5A);
        MemoryStream junkReader(junk.data(), static_cast<std::uint32_t>(junk.size()));
        first->LoadFields(junkReader);
        // Gives the memory back to the pool, so that the next create can receive the same block
        // with the junk still in it unless construction resets it.
        record->destroy(first);

        Agent* const second = record->create();
        MemoryStream again;
        second->SaveFields(again);
        EXPECT_EQ(WordsFrom(again, 0), WordsFrom(fresh, 0)) << code;
        record->destroy(second);
    }
}

}  // namespace
}  // namespace tessera
