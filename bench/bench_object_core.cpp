// Object-model core: handle resolution, IsA, timers and listener dispatch. Where a plain
// std::unordered_map answers the same question, the benchmark times it on the same keys in the
// same run and reports our time over its time as `ours_per_peer` (below 1: ours is faster).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "object/agent.h"
#include "object/class_pool.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "peer_comparison.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

namespace po = platform::objects;

constexpr int kAgents = 100000;
constexpr int kTimers = 100000;
constexpr int kClasses = 606;

// The class an agent is made for next: one C++ type stands in for every registered class.
TypeCode gNextCode = 0;

// The constructor takes its code from gNextCode, so that must be set before an agent is created; 0
// falls back to kTypeCode. The code is then fixed for the object's life.
class BenchAgent : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bnch");
    static constexpr const char* kClassName = "BenchAgent";
    BenchAgent() : code_(gNextCode != 0 ? gNextCode : kTypeCode) {}
    TypeCode GetTypeCode() const override { return code_; }
    // Delivery only counts, so the listener benchmark measures the dispatch and not the work of a
    // handler.
    void DeliverEvent(po::Event&) override { ++events; }
    std::uint64_t events = 0;

  private:
    TypeCode code_;
};

using BenchPool = ClassPool<BenchAgent, 256>;

// Adds to the packed number and not to the text, which gives consecutive, distinct codes:
// ClassCode(5) is ClassCode(0) + 5.
TypeCode ClassCode(int i) {
    return CodeFromString("C000") + static_cast<TypeCode>(i);
}

// A registry with 606 classes in a tree of depth about ten (each class's parent is an earlier
// one), and the agents of the test spread over them.
struct World {
    World() {
        CreateTypeRegistry();
        // BenchAgent goes in first because class 0 below names it as its parent.
        RegisterPooledClass<BenchAgent, 256>(kAgentCode);
        std::mt19937 random(606);
        for (int i = 0; i < kClasses; ++i) {
            // Halving gives a parent that is already registered, as i / 2 < i for every i above 0.
            // The last class climbs 605, 302, 151, 75, 37, 18, 9, 4, 2, 1, 0 and then reaches
            // BenchAgent.
            const TypeCode parent = i == 0 ? BenchAgent::kTypeCode : ClassCode(i / 2);
            gNextCode = ClassCode(i);
            RegisterType(ClassCode(i), parent, &BenchPool::Create, &BenchPool::Destroy, &BenchPool::Purge);
        }
        gNextCode = 0;
    }
    ~World() {
        // These are plain pointers, so clearing the vector destroys no agent; it only drops them
        // before the registry goes.
        agents.clear();
        DestroyTypeRegistry();
        po::DestroySubscriptionTable();
    }
    // The fixed seed repeats the same mix of classes on each run. gNextCode is set before
    // CreateAgent because the BenchAgent constructor reads it, and is put back to 0 afterwards.
    void MakeAgents(int count) {
        std::mt19937 random(1);
        std::uniform_int_distribution<int> pick(0, kClasses - 1);
        for (int i = 0; i < count; ++i) {
            gNextCode = ClassCode(pick(random));
            agents.push_back(CreateAgent(gNextCode));
        }
        gNextCode = 0;
    }
    std::vector<Agent*> agents;
};

// Index in the high half, serial in the low: index 2 with serial 5 gives 0x0000000200000005. The
// casts to 32 unsigned bits keep a negative serial from spreading its sign over the index.
std::uint64_t KeyOf(ObjectHandle handle) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(handle.index)) << 32) |
           static_cast<std::uint32_t>(handle.serial);
}

void ResolveHandleVsStdUnorderedMap(benchmark::State& state) {
    World world;
    world.MakeAgents(kAgents);
    // Some handles are stale: their agents were removed and the entries reused.
    for (int i = 0; i < kAgents; i += 10) RemoveAgent(world.agents[static_cast<std::size_t>(i)]);
    std::vector<ObjectHandle> handles;
    std::unordered_map<std::uint64_t, Agent*> map;
    for (Agent* agent : world.agents) {
        const ObjectHandle h = agent->Handle().IsNone() ? ObjectHandle{0, 0} : agent->Handle();
        handles.push_back(h);
        if (!agent->Handle().IsNone()) map.emplace(KeyOf(h), agent);
    }
    // The handles were collected in creation order; shuffling stops both sides from gaining by
    // walking memory in sequence.
    std::shuffle(handles.begin(), handles.end(), std::mt19937(7));

    const auto ours = [&] {
        // The sum has no meaning of its own. It uses every lookup result, so the compiler can't
        // discard the loop.
        std::uintptr_t sum = 0;
        for (const ObjectHandle h : handles) sum += reinterpret_cast<std::uintptr_t>(ResolveHandle(h));
        benchmark::DoNotOptimize(sum);
    };
    const auto theirs = [&] {
        std::uintptr_t sum = 0;
        for (const ObjectHandle h : handles) {
            const auto it = map.find(KeyOf(h));
            sum += it != map.end() ? reinterpret_cast<std::uintptr_t>(it->second) : 0;
        }
        benchmark::DoNotOptimize(sum);
    };
    bench::CompareWithPeer(state, ours, theirs);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(handles.size()));
}
// Manual time makes the library report the time set for each iteration instead of its own clock's
// reading.
BENCHMARK(ResolveHandleVsStdUnorderedMap)->UseManualTime()->Unit(benchmark::kMillisecond);

// IsA from the ancestor table against a map that already holds every answer.
void IsAVsStdUnorderedMapOfAnswers(benchmark::State& state) {
    World world;
    world.MakeAgents(kAgents);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, kClasses - 1);
    struct Query {
        TypeCode code;
        TypeCode base;
    };
    std::vector<Query> queries;
    // Each query pairs an agent's own class with a randomly picked one, and is true only where the
    // pick is that class or one of its ancestors.
    for (Agent* agent : world.agents) queries.push_back({agent->GetTypeCode(), ClassCode(pick(random))});
    std::unordered_map<std::uint64_t, bool> map;
    // IsA itself fills the map, and emplace ignores a repeated pair. Every query has an entry,
    // which is why the timed lookup reads the result of find without comparing it with end().
    for (const Query& q : queries) map.emplace((std::uint64_t{q.code} << 32) | q.base, IsA(q.code, q.base));

    const auto ours = [&] {
        std::uint32_t hits = 0;
        for (const Query& q : queries) hits += IsA(q.code, q.base) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    };
    const auto theirs = [&] {
        std::uint32_t hits = 0;
        for (const Query& q : queries)
            hits += map.find((std::uint64_t{q.code} << 32) | q.base)->second ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    };
    bench::CompareWithPeer(state, ours, theirs);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(queries.size()));
}
BENCHMARK(IsAVsStdUnorderedMapOfAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);

// Timers: schedule 100,000, then fire them all, or cancel them all.
enum class TimerWork { kSchedule, kFire, kCancel };

// All three modes share one setup and differ in which step runs with the clock on. Each pass must
// leave no timer pending and the timing resumed, since the next pass starts all the timers again.
void RunTimers(benchmark::State& state, TimerWork work) {
    World world;
    world.MakeAgents(1000);
    // Declared after `world`, so the timers are destroyed before the registry and subscription
    // table are.
    std::vector<std::unique_ptr<TimerMember>> timers;
    for (int i = 0; i < kTimers; ++i) timers.push_back(std::make_unique<TimerMember>());
    std::mt19937 random(5);
    // Every delay is below 250, so a single advance of 260 passes them all.
    std::uniform_real_distribution<float> delay(0.0f, 250.0f);
    std::vector<Real> delays;
    for (int i = 0; i < kTimers; ++i) delays.push_back(delay(random));
    const auto schedule = [&] {
        // The timers share 1000 agents, 100 to each: timers 0, 1000 and 2000 all go to agent 0.
        for (int i = 0; i < kTimers; ++i) {
            timers[static_cast<std::size_t>(i)]->Start(delays[static_cast<std::size_t>(i)], 1,
                                                       world.agents[static_cast<std::size_t>(i % 1000)],
                                                       false, false);
        }
    };
    for (auto _ : state) {
        if (work == TimerWork::kSchedule) {
            schedule();
            // Clean-up stays out of the scheduling time. Moving the clock past the longest delay
            // also puts behind it anything the cancelled timers may have left queued.
            state.PauseTiming();
            for (auto& t : timers) t->Cancel();
            AdvanceFirstClock(260.0f);
            state.ResumeTiming();
        } else {
            // Here scheduling is the preparation, so it is the part left untimed.
            state.PauseTiming();
            schedule();
            state.ResumeTiming();
            if (work == TimerWork::kFire) {
                AdvanceFirstClock(260.0f);
            } else {
                for (auto& t : timers) t->Cancel();
                // Only the cancelling is timed; the advance that follows readies the clock for the
                // next pass.
                state.PauseTiming();
                AdvanceFirstClock(260.0f);
                state.ResumeTiming();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kTimers);
}

void BM_TimerSchedule(benchmark::State& state) {
    RunTimers(state, TimerWork::kSchedule);
}
void BM_TimerFire(benchmark::State& state) {
    RunTimers(state, TimerWork::kFire);
}
void BM_TimerCancel(benchmark::State& state) {
    RunTimers(state, TimerWork::kCancel);
}
BENCHMARK(BM_TimerSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerFire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerCancel)->Unit(benchmark::kMillisecond);

void BM_ListenerDispatch(benchmark::State& state) {
    World world;
    const int listeners = static_cast<int>(state.range(0));
    // One agent more than the listeners, because agent 0 is the subject and agents 1 to
    // `listeners` subscribe to it.
    world.MakeAgents(listeners + 1);
    Agent* const subject = world.agents[0];
    for (int i = 1; i <= listeners; ++i)
        subject->AddListener(0xD0196, 0, world.agents[static_cast<std::size_t>(i)]);
    // One event object serves every pass, so building it is not timed. Its number must match the
    // one subscribed to above.
    po::Event event(0xD0196);
    for (auto _ : state) benchmark::DoNotOptimize(subject->NotifyListeners(0xD0196, event));
    // An item is one delivery, so Arg(64) counts 64 per notification and the rates of the three
    // sizes can be compared.
    state.SetItemsProcessed(state.iterations() * listeners);
    // The subscriptions are dropped while the agents and the subscription table still exist;
    // `world` takes the table down on leaving the function.
    subject->ClearListeners();
}
BENCHMARK(BM_ListenerDispatch)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
}  // namespace tessera
