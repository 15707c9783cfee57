#pragma once
// The computer players' tests: the game's classes with the computer players' bound, a running
// game, units made where the test puts them, and scripts of the test's own, compiled after the
// bundled declarations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/ai_computer_players.h"
#include "ai/ai_guard_post.h"
#include "ai/ai_player.h"
#include "ai/ai_script.h"
#include "ai/ai_town_sites.h"
#include "game/game.h"
#include "game/player.h"
#include "object/agent_link.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/timer.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/support/archives.h"
#include "script/script_context.h"
#include "script/script_program.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera::testing {

// Keeps every request for a unit, in order.
class RecordedProduction final : public AIProductionRequests {
  public:
    bool PlaceBuilding(std::int32_t /*playerIndex*/, TypeCode type, Unit* /*builder*/,
                       std::int32_t /*townSlot*/) override {
        requested.push_back(type);
        return true;
    }
    std::vector<TypeCode> requested;
};

// Every order a unit starts, as the unit's order events tell them (an order no ability takes is
// over at once, so the queue cannot show it).
class StartedOrders final : public UnitEventObserver {
  public:
    struct Started {
        const Unit* unit;
        OrderId orderId;
        const Agent* target;
        Real x;
        Real y;
    };
    StartedOrders() { AddUnitEventObserver(this); }
    ~StartedOrders() { RemoveUnitEventObserver(this); }
    StartedOrders(const StartedOrders&) = delete;
    StartedOrders& operator=(const StartedOrders&) = delete;

    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) override {
        if (code != unit_event::kOrder && code != unit_event::kPointOrder && code != unit_event::kTargetOrder)
            return;
        const auto* const order = dynamic_cast<const Order*>(ResolveHandle(fields.third));
        if (order == nullptr) return;
        Started started{&unit, order->orderId, nullptr, 0, 0};
        if (const auto* const point = dynamic_cast<const PointOrder*>(order)) {
            started.x = point->x.Value();
            started.y = point->y.Value();
        }
        if (const auto* const targeted = dynamic_cast<const TargetOrder*>(order);
            targeted != nullptr && !targeted->target.IsEmpty())
            started.target = ResolveHandle(targeted->target.Handle());
        log.push_back(started);
    }
    // The unit's last started order; an order id of 0 when it started none.
    Started LastOf(const Unit& unit) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->unit == &unit) return *it;
        return {&unit, 0, nullptr, 0, 0};
    }

    std::vector<Started> log;
};

struct ComputerPlayerTest : OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        // A world to stand in: the units' points and the searches around them need one.
        ASSERT_TRUE(ReadPathMap({-4096, -4096, 4096, 4096}, nullptr, 0.49f, 1));
        AIProductionPort::Install(production);
    }
    void TearDown() override {
        EndComputerPlayers();
        AIProductionPort::TakeBack();
        ResetComputerScriptEngine();
        for (const platform::support::ArchiveHandle handle : archives_)
            platform::support::CloseArchive(handle);
        if (!scriptFolder_.empty()) std::filesystem::remove_all(scriptFolder_);
        OrderRoadTest::TearDown();
    }

    Unit* UnitAt(const std::int32_t owner, const Real x, const Real y, const char* type = "hfoo") {
        Unit* const unit = NewUnit(owner);
        if (unit == nullptr) return nullptr;
        unit->typeRecord = static_cast<std::uint32_t>(CodeFromString(type));
        MovingPointRef& position = unit->position;
        if (position.ResolveBody() == nullptr)
            position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
        position.SetPosition({x, y});
        return unit;
    }

    // A computer player on the seat, with the bundled declarations open and gold and lumber to
    // spare, so that no cost stands in a test's way.
    AIPlayer* WealthyComputer(const std::int32_t seat) {
        OpenScripts({});
        AIPlayer* const made = CreateAIPlayer(seat);
        if (made == nullptr) return nullptr;
        GetGame()->GetPlayer(seat)->SetStat(kStatGold, 100000);
        GetGame()->GetPlayer(seat)->SetStat(kStatLumber, 100000);
        return made;
    }

    // The bundled declarations and the test's scripts (name, text) in an archive of their own.
    void OpenScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::string base = std::string(source != nullptr ? source : ".") + "/data/base";
        scriptFolder_ =
            std::filesystem::temp_directory_path() /
            ("tessera_ai_scripts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(scriptFolder_ / "scripts");
        for (const auto& [name, text] : scripts) std::ofstream(scriptFolder_ / "scripts" / name) << text;
        platform::support::ArchiveHandle handle = 0;
        ASSERT_TRUE(platform::support::OpenArchive(base.c_str(), 0, 2, &handle));
        archives_.push_back(handle);
        ASSERT_TRUE(platform::support::OpenArchive(scriptFolder_.c_str(), 5, 2, &handle));
        archives_.push_back(handle);
    }

    // A global of the computer player's running script.
    static std::uint32_t Global(const AIPlayer& player, const char* const name) {
        const ScriptProgram& program = player.script.context->Program();
        for (std::uint32_t i = 0; i < program.globals.size(); ++i)
            if (program.globals[i].name == name) return player.script.context->Global(i);
        ADD_FAILURE() << "no global " << name;
        return 0;
    }

    RecordedProduction production;
    std::vector<platform::support::ArchiveHandle> archives_;
    std::filesystem::path scriptFolder_;
};

}  // namespace tessera::testing
