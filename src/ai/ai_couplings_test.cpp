// The script's request for merged pairs: the demo's Twin Hunters of a computer player are ordered
// to merge with its Twin Archers, which come to them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "sim/abilities/classes/merge/ability_acou_merge.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr TypeCode kArcher = CodeFromString("earc");
constexpr TypeCode kHunter = CodeFromString("ehip");
constexpr TypeCode kMerged = CodeFromString("ehpr");

struct CouplingTest : ComputerPlayerTest {
    // A failed creation is only recorded as an expectation, so the null unit still goes back to
    // the caller.
    Unit* Make(const std::int32_t seat, const TypeCode type, const Real x, const Real y) {
        Real atX = x;
        Real atY = y;
        Real facing = 0;
        Unit* const unit = CreateUnit(seat, type, atX, atY, facing, kCreateCountFinished, 0, 0);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    // The unit's current order and its target, or 0 and null.
    static std::pair<OrderId, const Agent*> OrderOf(const Unit& unit) {
        // A current order that is no TargetOrder fails the cast just as a missing one does, so a
        // unit under a plain order also reads as 0 and null.
        const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(unit.currentOrder));
        if (order == nullptr) return {0, nullptr};
        return {order->orderId, ResolveHandle(order->target.Handle())};
    }
};

TEST_F(CouplingTest, PairsAreOrderedToMergeUntilTheCountIsReached) {
    // Pairs is not declared here: each case puts its own declaration in front. The long sleep
    // keeps the routine from ending before the test reads Answer.
    const char* const script = R"(
integer Answer = 7

routine ComputerMain()
    when AICoupleUnits(Pairs, 'earc', 'ehip', 'ehpr') then
        set Answer = 1
    otherwise
        set Answer = 0
    end when
    do AISleepFor(1000.0)
end routine
)";
    struct Case {
        const char* what;
        std::int32_t pairs;
        std::int32_t archers;
        std::int32_t hunters;
        std::int32_t merged;
        bool answer;
        std::int32_t ordered;
    };
    // In the second case the one pair there is is still ordered, though the answer is false. In
    // the last, the merged unit meets the request of 1, so the waiting archer and hunter get no
    // order.
    const Case cases[] = {
        {"one pair asked, one there", 1, 1, 1, 0, true, 1},
        {"two asked, one there", 2, 1, 1, 0, false, 1},
        {"no hunter", 1, 2, 0, 0, false, 0},
        {"a merged unit already counts", 1, 1, 1, 1, true, 0},
    };
    std::vector<std::pair<std::string, std::string>> scripts;
    // The size is read before the entry is added, so the names run from pairs1.tsl to pairs4.tsl
    // in the order of the cases.
    for (const Case& c : cases)
        scripts.emplace_back("pairs" + std::to_string(scripts.size() + 1) + ".tsl",
                             "fixed integer Pairs = " + std::to_string(c.pairs) + "\n" + script);
    OpenScripts(scripts);
    // The seat goes up by one per case, so case n plays on seat n and its script is at index seat
    // - 1.
    std::int32_t seat = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each seat has its own row, 600 apart: 600, 1200, 1800 and 2400.
        const Real y = 600.0f * static_cast<Real>(seat);
        std::vector<Unit*> archers;
        std::vector<Unit*> hunters;
        for (std::int32_t i = 0; i < c.archers; ++i) archers.push_back(Make(seat, kArcher, 0, y));
        for (std::int32_t i = 0; i < c.hunters; ++i) hunters.push_back(Make(seat, kHunter, 60, y));
        for (std::int32_t i = 0; i < c.merged; ++i) Make(seat, kMerged, -300, y);
        AIPlayer* const player = CreateAIPlayer(seat);
        ASSERT_NE(player, nullptr);
        for (const std::vector<Unit*>* const units : {&archers, &hunters})
            for (Unit* const unit : *units) player->AdoptUnit(*unit);
        player->StartScript(scripts[static_cast<std::size_t>(seat - 1)].first.c_str());
        AdvanceFirstClock(0.2f);
        ASSERT_NE(player->script.context, nullptr);
        EXPECT_EQ(Global(*player, "Answer"), c.answer ? 1u : 0u);
        std::int32_t ordered = 0;
        // Pairs are matched by index and the loop ends with the shorter list, so without hunters
        // nothing is compared and the count stays 0.
        for (std::size_t i = 0; i < archers.size() && i < hunters.size(); ++i) {
            // The hunter merges onto the archer, which comes to it.
            const auto [hunterOrder, hunterTarget] = OrderOf(*hunters[i]);
            // A hunter without the merge order is no failure by itself; it shows in the count
            // compared below.
            if (hunterOrder != AbilityAcoh::kOrderId) continue;
            EXPECT_EQ(hunterTarget, archers[i]);
            EXPECT_EQ(OrderOf(*archers[i]),
                      std::make_pair(AbilityAcou::kComeOrder, static_cast<const Agent*>(hunters[i])));
            ++ordered;
        }
        EXPECT_EQ(ordered, c.ordered);
        // On their way, the pairs count for the request.
        EXPECT_EQ(player->CountCoupling(kArcher), c.ordered);
        ++seat;
    }
}

}  // namespace
}  // namespace tessera
