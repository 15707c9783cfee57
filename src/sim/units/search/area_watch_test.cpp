/*
 * Drives a probe effect through simulated time and compares the log of its enter and leave calls.
 * The fixture places units with real path bodies and advances the clock in small slices, which
 * lets the engine's range reports and the effect's timer arrive. One test moves units across the
 * edge of the circle; the other follows the delayed start and the end.
 */
#include "sim/units/search/area_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// The probe writes to this list and the fixture reads it; it outlives a single test, so SetUp
// clears it.
std::vector<std::string>& WatchLog() {
    static std::vector<std::string> log;
    return log;
}

// Accepts the units whose owner is not 9 and writes down who came and went.
class WatchProbe : public AgentClass<WatchProbe, AreaWatchEffect> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tawp");
    static constexpr const char* kClassName = "Tawp";

    bool OnUnitEnter(Unit& unit) override {
        const bool accept = unit.ownerIndex != 9;
        WatchLog().push_back((accept ? "enter " : "refuse ") + std::to_string(unit.ownerIndex));
        return accept;
    }
    void OnUnitLeave(Unit& unit) override {
        WatchLog().push_back("leave " + std::to_string(unit.ownerIndex));
    }
};

struct AreaWatchTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        RegisterPooledClass<WatchProbe, 4>(kPointEffectCode);
        TypeRegistry* const registry = GetTypeRegistry();
        registry->mapMaxX = 2048;
        registry->mapMaxY = 2048;
        GetPathGrid()->Resize(64, 64, 0);
        WatchLog().clear();
    }
    // A unit of the owner with a body at (x, y).
    Unit* Place(std::int32_t owner, Real x, Real y) {
        Unit* const unit = NewUnit(owner);
        // The unit needs a body before it can be given a position here; it is made the same way as
        // the effect's own.
        unit->position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), false));
        unit->position.SetPosition({x, y});
        return unit;
    }
    WatchProbe* MakeEffect(Real delay) {
        auto* const effect = static_cast<WatchProbe*>(CreateAgent(WatchProbe::kTypeCode));
        // Centre (1000, 1000), duration 2 and radius 300 are the numbers that the distances and
        // times in the tests rest on.
        if (effect != nullptr) effect->InitAreaWatch(1000, 1000, 2.0f, 0, 300, delay);
        return effect;
    }
    static void RunFor(Real seconds) {
        // Adding a half rounds to the nearest slice of 0.025 s, so that float error cannot drop
        // one: 0.05 s gives 2 slices and 0.45 s gives 18.
        const int slices = static_cast<int>(seconds * 40.0f + 0.5f);
        for (int i = 0; i < slices; ++i) AdvanceFirstClock(0.025f);
    }
    static std::vector<std::string> TakeWatchLog() {
        std::vector<std::string> log;
        // The swap empties the shared log, so each check sees only what happened since the one
        // before.
        log.swap(WatchLog());
        return log;
    }
};

TEST_F(AreaWatchTest, UnitsInRangeAreAskedKeptUntilTheyLeaveAndAskedAgainWhenTheyComeBack) {
    // The distances from the centre are 100, 200 and 500 against a radius of 300, so the first two
    // units are reported and the third is not.
    Unit* const near = Place(1, 1100, 1000);
    Unit* const refused = Place(9, 1000, 1200);
    Place(2, 1500, 1000);  // out of range
    WatchProbe* const effect = MakeEffect(0);
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->watch) << "no start delay: the watch starts at once";
    RunFor(0.05f);
    EXPECT_EQ(TakeWatchLog(), (std::vector<std::string>{"enter 1", "refuse 9"}));
    EXPECT_TRUE(effect->watch->ContainsRef(&near->position));
    EXPECT_FALSE(effect->watch->ContainsRef(&refused->position));

    // Both units now stand 400 away, outside the radius.
    near->position.SetPosition({1400, 1000});
    refused->position.SetPosition({1000, 1400});
    RunFor(0.05f);
    EXPECT_EQ(TakeWatchLog(), (std::vector<std::string>{"leave 1"})) << "only a kept unit leaves";
    refused->position.SetPosition({1000, 1100});
    RunFor(0.05f);
    EXPECT_EQ(TakeWatchLog(), (std::vector<std::string>{"refuse 9"})) << "asked again on coming back";
}

TEST_F(AreaWatchTest, TheEndComesATenthAfterTheDurationAndLetsEveryWatchedUnitLeaveOnce) {
    Place(1, 1100, 1000);
    Place(3, 1000, 900);
    // The handle is kept instead of the pointer because the effect removes itself at its end, and
    // the handle can still be asked about it then.
    const ObjectHandle effect = MakeEffect(0.5f)->Handle();
    RunFor(0.45f);
    EXPECT_TRUE(TakeWatchLog().empty()) << "waiting for its start";
    RunFor(0.1f);
    EXPECT_EQ(TakeWatchLog(), (std::vector<std::string>{"enter 1", "enter 3"}));
    // The clock goes from 0.55 s to 2.55 s, just short of the end; the next 0.1 s crosses 2.6 s.
    RunFor(2.0f);
    EXPECT_NE(ResolveHandle(effect), nullptr) << "started at 0.5 s, it ends at 2.6 s";
    EXPECT_TRUE(TakeWatchLog().empty());
    RunFor(0.1f);
    EXPECT_EQ(TakeWatchLog(), (std::vector<std::string>{"leave 1", "leave 3"}));
    EXPECT_EQ(ResolveHandle(effect), nullptr);
}

}  // namespace
}  // namespace tessera
