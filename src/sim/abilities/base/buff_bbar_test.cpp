// The bar buff's attach and end, which every other ability of its owner hears (the unit card's
// cross test shows its text).

#include <gtest/gtest.h>

#include <vector>

#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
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

// A marker attached through its own attach has its owner and expires off the owner's list: one
// after another, the list never grows, so no hit walks the markers of the hits before it.
TEST_F(BarBuffTest, MarkersAttachedOneAfterAnotherEachExpireOffTheirOwnersList) {
    const auto listLength = [this] {
        int count = 0;
        ForEachAbility(*unit, [&](UnitOwnedAgent&, AbilityOperations&) {
            ++count;
            return true;
        });
        return count;
    };
    const int before = listLength();
    for (int hit = 0; hit < 20; ++hit) {
        auto* const marker = Make<BuffBBAR>(BuffBBAR::kTypeCode);
        marker->BuffAttachTo(*unit, 0.1f);
        AddAbility(*unit, *marker);
        EXPECT_EQ(marker->OwnerUnitOfAbility(), unit) << hit;
        EXPECT_EQ(marker->barValue.Value(), 0.1f);
        EXPECT_EQ(listLength(), before + 1) << hit;
        Seconds(0.2f);
        EXPECT_EQ(FindAbility(*unit, BuffBBAR::kTypeCode), nullptr) << "expired at hit " << hit;
        EXPECT_EQ(listLength(), before) << hit;
    }
}

}  // namespace
}  // namespace tessera
