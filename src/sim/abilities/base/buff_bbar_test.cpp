// The bar buff's end, which every other ability of its owner hears (the unit card's cross test
// shows its text).

#include <gtest/gtest.h>

#include <vector>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

struct BarBuffTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        unit = PlacedUnit({512, 512}, 0);
    }
    // A timed life of the seconds on the unit.
    BuffBTLF* TimedLife(Real seconds) {
        auto* const buff = Make<BuffBTLF>(BuffBTLF::kTypeCode);
        buff->TimedLifeAttach(*unit, seconds);
        AddAbility(*unit, *buff);
        return buff;
    }
    Unit* unit = nullptr;
};

TEST_F(BarBuffTest, ItsEndIsHeardWithNoValueByTheOwnersOtherAbilitiesOnly) {
    testing::TestAbility* const first = testing::GiveTestAbility(*unit, "first");
    TimedLife(1.0f);
    testing::TestAbility* const last = testing::GiveTestAbility(*unit, "last");
    Unit* const bystander = PlacedUnit({900, 900}, 0);
    testing::TestAbility* const elsewhere = testing::GiveTestAbility(*bystander, "elsewhere");
    Seconds(0.9f);
    EXPECT_TRUE(first->notifications.empty()) << "nothing while it lasts";
    Seconds(0.3f);
    EXPECT_EQ(first->notifications, (std::vector<Agent*>{nullptr}));
    EXPECT_EQ(last->notifications, (std::vector<Agent*>{nullptr}));
    EXPECT_TRUE(elsewhere->notifications.empty());
}

}  // namespace
}  // namespace tessera
