#pragma once
// Shared pieces of the object model's tests: a registry made and torn down per test and a probe
// agent class that records what reaches it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "object/agent.h"
#include "object/agent_event.h"
#include "object/class_pool.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::testing {

// Everything a probe saw, in order, as short texts ("event 5", "removed", "before-removal").
inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tprb");
    static constexpr const char* kClassName = "Probe";

    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    void DeliverEvent(platform::objects::Event& event) override {
        delivered.push_back(event.code);
        ProbeLog().push_back(name + " event " + std::to_string(event.code));
        if (onDeliver) onDeliver(event);
    }
    void HandleEvent(platform::objects::Event& event) override {
        ProbeLog().push_back(name + " handle " + std::to_string(event.code) +
                             (HasListenerTable() ? " with listeners" : ""));
    }
    void OnBeforeRemoval() override { ProbeLog().push_back(name + " before-removal"); }
    void SetClassInfo(ClassInfo* info) override {
        ++classInfoCalls;
        (void)info;
    }

    std::string name = "probe";
    std::vector<std::uint32_t> delivered;
    std::function<void(platform::objects::Event&)> onDeliver;
    static inline int classInfoCalls = 0;
};

// A class below Probe, to see subclass visits and IsA chains.
class SubProbe : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tsub");
    static constexpr const char* kClassName = "SubProbe";
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

using ProbePool = ClassPool<Probe, 16>;
using SubProbePool = ClassPool<SubProbe, 1>;

struct RegistryTest : ::testing::Test {
    void SetUp() override {
        ProbeLog().clear();
        Probe::classInfoCalls = 0;
        CreateTypeRegistry();
        ASSERT_NE(GetTypeRegistry(), nullptr);
        RegisterPooledClass<Probe, 16>(kAgentCode);
        RegisterPooledClass<SubProbe, 1>(Probe::kTypeCode);
    }
    void TearDown() override {
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        EXPECT_EQ(ProbePool::Pool().LiveCount(), 0u) << "probes leaked";
        EXPECT_EQ(SubProbePool::Pool().LiveCount(), 0u) << "sub-probes leaked";
    }
};

}  // namespace tessera::testing
