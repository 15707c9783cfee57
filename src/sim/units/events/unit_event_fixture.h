#pragma once
// For the tests of unit events and their dispatch: a registry with the folder's classes and a
// listener class that records what it hears, a running game with its players, and unit
// services that record the hits the unit's damage operation receives.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "game/game.h"
#include "object/class_pool.h"
#include "object/classes/class_test_fixture.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/message_buffer.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_routines.h"
#include "sim/units/orders/order.h"

namespace tessera::testing {

// Takes what is queued on the outgoing turn.
class CapturingTransport final : public CommandTransport {
  public:
    void QueueCommand(MessageBuffer& buffer, int /*recordIndex*/) override {
        commands.emplace_back(buffer.Data(), buffer.Data() + buffer.Length());
    }
    void SendToPlayers(MessageBuffer&, std::span<const std::uint8_t>, int) override {}
    std::vector<std::vector<std::uint8_t>> commands;
};

// An agent that listens: it keeps every event it hears.
class EventProbe : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tevp");
    static constexpr const char* kClassName = "EventProbe";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    struct Heard {
        std::uint32_t code;
        // The data agent's class and handle while it was delivered; 0 and none without one.
        TypeCode dataClass;
        ObjectHandle dataHandle;
        const Unit* unit;
        UnitEventFields fields;
    };
    void DeliverEvent(platform::objects::Event& event) override {
        const auto* const message = dynamic_cast<const UnitEventMessage*>(&event);
        Agent* const data = message != nullptr ? message->data.Get() : nullptr;
        heard.push_back(Heard{event.code, data != nullptr ? data->GetTypeCode() : 0,
                              data != nullptr ? data->Handle() : kNoHandle, message ? message->unit : nullptr,
                              message ? message->fields : UnitEventFields{}});
    }
    std::vector<Heard> heard;
};
using EventProbePool = ClassPool<EventProbe, 4>;

// Records the hits the unit's damage operation receives.
class RecordingUnits : public UnitServices {
  public:
    Real DamageUnit(Unit& unit, DamageInfo& damage) override {
        hits.push_back({&unit, damage});
        return kRealZero;
    }
    struct Hit {
        Unit* unit;
        DamageInfo damage;
    };
    std::vector<Hit> hits;
};

struct UnitEventTest : ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        RegisterPooledClass<EventProbe, 4>(kAgentCode);
        CreateGameContext();
        StartGame();
        UnitServicesPort::Install(units);
    }
    void TearDown() override {
        UnitServicesPort::TakeBack();
        ClearUnitEventObservers();
        for (Agent* agent : made) RemoveAgent(agent);
        EndGame();
        DestroyGameContext();
        ClassRegistryTest::TearDown();
        EXPECT_EQ(EventProbePool::Pool().LiveCount(), 0u);
    }
    Unit* NewUnit(std::int32_t owner = 0) {
        Unit* const unit = Make<Unit>(kUnitCode);
        if (unit != nullptr) unit->ownerIndex = owner;
        made.push_back(unit);
        return unit;
    }
    EventProbe* NewProbe() {
        EventProbe* const probe = Make<EventProbe>(EventProbe::kTypeCode);
        made.push_back(probe);
        return probe;
    }
    Player& PlayerAt(int index) { return *GetGame()->GetPlayer(index); }

    RecordingUnits units;
    std::vector<Agent*> made;
};

}  // namespace tessera::testing
