// Saved object models: arbitrary bytes loaded into a fresh world of a few classes. A load that
// succeeds must save again and load to the same bytes; any load, whole or failed, must leave a
// world that resets cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/class_pool.h"
#include "object/field_dump.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/timer.h"
#include "object/type_registry.h"
#include "object/watch_requests.h"
#include "object/watcher_ref.h"
#include "pathing/watcher_objects.h"
#include "platform/objects/memory_stream.h"

namespace fuzz_object_load {

using namespace tessera;
namespace po = platform::objects;

// One member of each saved kind.
class Member : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Fmem");
    static constexpr const char* kClassName = "FuzzMember";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
    std::int32_t CountFields(std::int32_t) const override { return 2; }
    void SaveFields(po::MemoryStream& stream) override {
        stream.WriteUInt32(word);
        stream.WriteFloat(value);
    }
    void LoadFields(po::MemoryStream& stream) override {
        word = stream.ReadUInt32();
        value = stream.ReadFloat();
    }
    void DumpFields(DumpSink& sink) const override {
        DumpInt(sink, "word", static_cast<std::int32_t>(word));
        DumpReal(sink, "value", value);
    }
    void SaveState(po::MemoryStream& stream) override {
        Agent::SaveState(stream);
        timer.Save(stream);
        longTimer.Save(stream);
        WriteHandleRefPtr(stream, watch.Get());
    }
    void LoadState(po::MemoryStream& stream) override {
        Agent::LoadState(stream);
        timer.Load(stream);
        longTimer.Load(stream);
        ReadThresholdListenerRefPtr(stream, watch);
    }

    std::uint32_t word = 0;
    Real value = 0;
    TimerMember timer;
    LongTimerMember longTimer;
    po::RefPtr<ThresholdListenerRef> watch;
};

class Other : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Foth");
    static constexpr const char* kClassName = "FuzzOther";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }
};

void EnsureWorld() {
    if (GetTypeRegistry() != nullptr) return;
    CreateTypeRegistry();
    RegisterPooledClass<Member, 8>(kAgentCode);
    RegisterPooledClass<Other, 8>(Member::kTypeCode);
    RegisterWatcherSaveHooks();
}

// A small world of every saved kind: the seed corpus is saved from it.
void BuildSeedWorld(int variant) {
    EnsureWorld();
    ResetObjectWorld(nullptr);
    Member* const a = static_cast<Member*>(CreateAgent(Member::kTypeCode));
    Agent* const b = CreateAgent(Other::kTypeCode);
    Member* const c = static_cast<Member*>(CreateAgent(Member::kTypeCode));
    a->word = 5;
    a->value = 2.5f;
    a->AddListener(3, 1, b);
    c->AddListener(4, 2, a);
    b->SetOwner(a);
    b->SubscribeEngineEvent(0x40190066, 9, c);
    AdvanceFirstClock(1.25f);
    a->timer.Start(3.0f, 7, c, variant != 0, false);
    c->longTimer.Schedule(a, 500.0f, 8, false, true);
    if (variant != 0) {
        HandleRef target;
        target.SetFromLink(GetAgentLink(c));
        a->watch = po::RefPtr<ThresholdListenerRef>(new ThresholdListenerRef());
        a->watch->Register(a, &target, 1.0f, 0.5f);
        ListenerRef listener;
        HandleObject* const watcher = listener.Register(c, &target, 0, 0, 4, a, 0);
        WatchBinding binding;
        MakeListenerRequest(&binding, watcher, 1.5f, 3);
        MakeThresholdRequest(&binding, watcher, 2.0f, 0, 6);
        RemoveAgent(CreateAgent(Other::kTypeCode));
    }
}

// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes the seed corpus of the current format and exits, so
// the seeds follow the saved format when it grows.
void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    for (int variant = 0; variant < 2; ++variant) {
        BuildSeedWorld(variant);
        po::MemoryStream out;
        SaveObjectModel(out);
        std::ofstream file(std::string(folder) + "/world_" + std::to_string(variant) + ".bin",
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.Data()), out.Length());
        po::MemoryStream in(out.Data(), out.Length());
        LoadObjectModel(in);
        if (in.Failed()) std::abort();  // a seed that does not load exercises only the first reads
    }
    ResetObjectWorld(nullptr);
    std::exit(0);
}

}  // namespace fuzz_object_load

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_object_load::WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_object_load;
    EnsureWorld();
    po::MemoryStream in(data, static_cast<std::uint32_t>(size));
    LoadObjectModel(in);
    if (!in.Failed()) {
        po::MemoryStream first;
        SaveObjectModel(first);
        po::MemoryStream again(first.Data(), first.Length());
        LoadObjectModel(again);
        if (again.Failed()) std::abort();
        po::MemoryStream second;
        SaveObjectModel(second);
        if (second.Length() != first.Length() ||
            std::memcmp(second.Data(), first.Data(), first.Length()) != 0) {
            std::abort();
        }
    }
    ResetObjectWorld(nullptr);
    return 0;
}
