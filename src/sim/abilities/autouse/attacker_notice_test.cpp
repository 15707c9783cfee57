// Whose attack the abilities of a computer player's units hear of: a hit unit's own abilities hear
// of the attack on itself, and the friends that hear its call for help hear of the attack on it,
// so a support rule looks at the friend in need rather than at the helper.

#include <gtest/gtest.h>

#include <vector>

#include "object/object_creation.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/abilities/ability_arej_heal_over_time.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/attacker_notice_rules.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

class RecordedNotices final : public AttackerNoticeRules {
  public:
    struct Notice {
        const Agent* ability;
        const Agent* attacker;
        const Unit* victim;
    };
    void AbilityHeardAttacker(UnitOwnedAgent& ability, Agent* const attacker, Unit& victim) override {
        notices.push_back({&ability, attacker, &victim});
    }
    // The victim the ability heard of; null when it heard nothing.
    const Unit* VictimHeardBy(const Agent& ability) const {
        for (const Notice& notice : notices)
            if (notice.ability == &ability) return notice.victim;
        return nullptr;
    }
    std::vector<Notice> notices;
};

struct AttackerNoticeTest : testing::AbilityWorldTest {
    Unit* ComputersUnit(const Vector2 at, AbilityArej** ability) {
        Unit* const unit = PlacedUnit(at, 0);
        unit->unitFlags |= Unit::kFlagComputerControlled;
        *ability = dynamic_cast<AbilityArej*>(CreateAgent(AbilityArej::kTypeCode));
        (*ability)->SetOwnerUnit(unit, nullptr);
        AddAbility(*unit, **ability);
        return unit;
    }
};

TEST_F(AttackerNoticeTest, HelpersHearOfTheAttackOnTheFriendThatCalled) {
    struct Case {
        const char* what;
        bool areaAlert;
        // Each case out of the other's reach.
        Real y;
    };
    for (const Case& c : {Case{"a call for help", false, 300}, Case{"an alert around a hit", true, 1700}}) {
        SCOPED_TRACE(c.what);
        AbilityArej* calling = nullptr;
        AbilityArej* helping = nullptr;
        Unit* const victim = ComputersUnit({500, c.y}, &calling);
        ComputersUnit({700, c.y}, &helping);
        Unit* const attacker = PlacedUnit({560, c.y}, 1);
        RecordedNotices recorded;
        AttackerNoticePort::Install(recorded);
        if (c.areaAlert) {
            Unit* hit[kAlertPlayerSlots] = {};
            hit[0] = victim;
            AlertAlliesAround(*attacker, hit, 500, c.y, 100);
        } else {
            UnitAlertAllies(*victim, *attacker);
        }
        AttackerNoticePort::TakeBack();
        EXPECT_EQ(recorded.VictimHeardBy(*helping), victim);
        EXPECT_EQ(recorded.VictimHeardBy(*calling), victim);
        for (const RecordedNotices::Notice& notice : recorded.notices) EXPECT_EQ(notice.attacker, attacker);
    }
}

}  // namespace
}  // namespace tessera
