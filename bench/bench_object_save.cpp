// Saving and loading the object model: 10,000 agents, each with listeners, a pending timer and a
// handle reference to another agent. Reports the bytes per agent and the throughput in MB/s.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

namespace po = platform::objects;

// Builds a linked world in a fresh type registry, then times SaveObjectModel and LoadObjectModel
// over it. SavedAgent supplies the custom bytes through paired write and read methods that must
// agree on order and width. World wires the agents to each other and owns the registry's lifetime,
// so each benchmark keeps one alive around its timed loop. Both pass the stream's length to
// ReportSize, which turns it into rates and a size per agent.
constexpr int kAgents = 10000;

class SavedAgent : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bsav");
    static constexpr const char* kClassName = "SavedAgent";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
    void SaveFields(po::MemoryStream& stream) override {
        stream.WriteUInt32(word);
        stream.WriteInt32(other.index);
        stream.WriteInt32(other.serial);
        stream.WriteFloat(value);
    }
    // Reads in the order SaveFields writes: word, index, serial, value. No field is tagged, so one
    // added to a single method, or at another place, shifts the values after it.
    void LoadFields(po::MemoryStream& stream) override {
        word = stream.ReadUInt32();
        other.index = stream.ReadInt32();
        other.serial = stream.ReadInt32();
        value = stream.ReadFloat();
    }
    // The base part goes first, then the timer, then the handle reference; LoadState must repeat
    // this sequence.
    void SaveState(po::MemoryStream& stream) override {
        Agent::SaveState(stream);
        timer.Save(stream);
        WriteHandleRefPtr(stream, ref.Get());
    }
    void LoadState(po::MemoryStream& stream) override {
        Agent::LoadState(stream);
        timer.Load(stream);
        ReadHandleRefPtr(stream, ref);
    }

    std::uint32_t word = 0;
    ObjectHandle other;
    Real value = 0;
    TimerMember timer;
    po::RefPtr<HandleRef> ref;
};

struct World {
    World() {
        CreateTypeRegistry();
        RegisterPooledClass<SavedAgent, 256>(kAgentCode);
        std::vector<SavedAgent*> agents;
        agents.reserve(kAgents);
        for (int i = 0; i < kAgents; ++i)
            agents.push_back(static_cast<SavedAgent*>(CreateAgent(SavedAgent::kTypeCode)));
        // A second pass, because agents refer to ones with higher indexes, which must exist before
        // their handles and links are taken. Agent 9999 wraps: next is 0 and far is (69993 + 3) %
        // 10000 = 9996.
        for (int i = 0; i < kAgents; ++i) {
            SavedAgent* const agent = agents[static_cast<std::size_t>(i)];
            SavedAgent* const next = agents[static_cast<std::size_t>((i + 1) % kAgents)];
            // Never the agent itself: that would need 6i + 3 to be a multiple of 10000, but it is
            // odd.
            SavedAgent* const far = agents[static_cast<std::size_t>((i * 7 + 3) % kAgents)];
            agent->word = static_cast<std::uint32_t>(i);
            agent->value = static_cast<Real>(i) * 0.5f;
            agent->other = next->Handle();
            agent->AddListener(1, i, next);
            agent->AddListener(2, i, far);
            agent->timer.Start(static_cast<Real>(1 + i % 200), static_cast<std::uint32_t>(i), next,
                               i % 3 == 0, i % 2 == 0);
            agent->ref = po::RefPtr<HandleRef>(new HandleRef());
            agent->ref->SetFromLink(GetAgentLink(far));
        }
    }
    ~World() { DestroyTypeRegistry(); }
};

void ReportSize(benchmark::State& state, std::uint32_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["bytes_per_agent"] = static_cast<double>(bytes) / kAgents;
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * bytes / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_SaveObjectModel(benchmark::State& state) {
    World world;
    std::uint32_t bytes = 0;
    for (auto _ : state) {
        po::MemoryStream stream;
        SaveObjectModel(stream);
        // Kept outside the loop because the stream dies with each iteration.
        bytes = stream.Length();
        benchmark::DoNotOptimize(stream.Data());
    }
    ReportSize(state, bytes);
}
BENCHMARK(BM_SaveObjectModel)->Unit(benchmark::kMillisecond);

void BM_LoadObjectModel(benchmark::State& state) {
    World world;
    po::MemoryStream saved;
    SaveObjectModel(saved);
    for (auto _ : state) {
        // A new stream makes every load start at the first saved byte; the world itself is not
        // rebuilt between loads.
        po::MemoryStream in(saved.Data(), saved.Length());
        LoadObjectModel(in);
        if (in.Failed()) state.SkipWithError("load failed");
    }
    ReportSize(state, saved.Length());
}
BENCHMARK(BM_LoadObjectModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
