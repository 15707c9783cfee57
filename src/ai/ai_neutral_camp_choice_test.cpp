// The camp an attack captain goes for: the nearest at the preferred level, else the nearest below
// it, never one above the highest level, hidden from the captain's side or, unless asked, with a
// flyer among its members.

#include <gtest/gtest.h>

#include "ai/ai_captain.h"
#include "ai/ai_handles.h"
#include "ai/ai_neutral_camps.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_unit_adoption.h"
#include "game/game.h"
#include "game/script_handle_table.h"
#include "sim/units/abilities/hero_functions.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_detection.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kNeutral = 12;
constexpr std::uint32_t kUnitFlagAir = 0x20000000;
// Of the demo data: level 2.
constexpr const char* kCampType = "kfot";

struct CampChoiceTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        OpenScripts({});
        ASSERT_NE(CreateAIPlayer(kNeutral), nullptr);
        captain = CreateAICaptain(kComputer, AICaptain::kModeAttack, 0, 0);
        ASSERT_NE(captain, nullptr);
        // Level sums 2 at 1,000 east, 6 at 2,000 east and 4 at 1,500 west.
        near = Camp(1, 1000);
        strong = Camp(3, 2000);
        west = Camp(2, -1500);
        ASSERT_EQ(NeutralCampCount(), 3);
        ASSERT_EQ(GetUnitLevel(*near), 2) << "the demo footman's level";
    }
    // A camp of count neutral units about the point on the x axis; its first member.
    Unit* Camp(const int count, const Real x) {
        Unit* first = nullptr;
        for (int n = 0; n < count; ++n) {
            Unit* const unit = UnitAt(kNeutral, x + static_cast<Real>(n * 20), 0, kCampType);
            AIAdoptUnit(unit);
            if (first == nullptr) first = unit;
        }
        return first;
    }
    AICaptain* captain = nullptr;
    Unit* near = nullptr;
    Unit* strong = nullptr;
    Unit* west = nullptr;
};

TEST_F(CampChoiceTest, TheNearestCampAtThePreferredLevelWinsElseTheNearestBelowIt) {
    struct Case {
        const char* what;
        std::int32_t preferred;
        std::int32_t highest;
        Unit* CampChoiceTest::*chosen;
    };
    const Case cases[] = {
        {"two at the level: the nearer", 4, 10, &CampChoiceTest::west},
        {"one at the level, farther than those below", 5, 10, &CampChoiceTest::strong},
        {"none at the level: the nearest below", 7, 10, &CampChoiceTest::near},
        {"the strongest above the highest level", 5, 5, &CampChoiceTest::near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseNeutralCamp(*captain, c.preferred, c.highest, false), this->*c.chosen);
    }
    EXPECT_EQ(ChooseNeutralCamp(*captain, 1, 1, true), nullptr) << "every camp above the highest level";
}

TEST_F(CampChoiceTest, AHiddenCampAndUnlessAskedForOneWithAFlyerArePassedOver) {
    // The west camp faded and undetected: its side cannot find it.
    for (std::int32_t i = 0; i < AINeutralCamp::kMemberSlots; ++i)
        if (Unit* const member = ResolveAs<Unit>(GetNeutralCamp(2)->slots[i]))
            member->unitFlags |= Unit::kFlagFaded;
    EXPECT_EQ(ChooseNeutralCamp(*captain, 4, 10, false), strong);
    // Seen by the captain's side, it is a camp like any other.
    CreateDetectionRecord(*west, kComputer);
    EXPECT_EQ(ChooseNeutralCamp(*captain, 4, 10, false), west);

    // A flyer in the near camp: only a choice that takes flyers goes there; a flyer held to the
    // ground is none.
    near->unitFlags |= kUnitFlagAir;
    EXPECT_EQ(ChooseNeutralCamp(*captain, 7, 10, false), west);
    EXPECT_EQ(ChooseNeutralCamp(*captain, 7, 10, true), near);
    near->heightLockCount = 1;
    EXPECT_EQ(ChooseNeutralCamp(*captain, 7, 10, false), near);

    // A camp whose members all died is never chosen again.
    GetNeutralCamp(0)->RemoveMember(*near);
    EXPECT_EQ(ChooseNeutralCamp(*captain, 7, 10, false), west);
}

TEST_F(CampChoiceTest, ACampIsNearAGoldMineWithin800OfItsFirstLiveMember) {
    constexpr std::int32_t kPassive = 15;
    EXPECT_FALSE(GetNeutralCamp(0)->IsNearGoldMine()) << "no mine on the map";
    // A mine 850 east of the near camp's member, and another unit nearer that is no mine.
    UnitAt(kPassive, 1850, 0, "ngol");
    UnitAt(kPassive, 1100, 0, kCampType);
    EXPECT_FALSE(GetNeutralCamp(0)->IsNearGoldMine());
    EXPECT_TRUE(GetNeutralCamp(1)->IsNearGoldMine()) << "the strong camp's first member, 150 from it";
    UnitAt(kPassive, 1000, 750, "ngol");
    EXPECT_TRUE(GetNeutralCamp(0)->IsNearGoldMine()) << "a mine 750 from the member";
    EXPECT_FALSE(GetNeutralCamp(2)->IsNearGoldMine()) << "the west camp";
    // With its only member gone the camp stands near nothing.
    GetNeutralCamp(0)->RemoveMember(*near);
    EXPECT_FALSE(GetNeutralCamp(0)->IsNearGoldMine());
}

// The script asks through its native for the attack captain of its own player.
TEST_F(CampChoiceTest, TheScriptsChoiceIsTheCampsFirstMember) {
    OpenScripts({{"camps.tsl", R"(
unit Chosen = none
unit NoneChosen = none

routine ComputerMain()
    set Chosen = AIChooseCamp(5, 10, false)
    set NoneChosen = AIChooseCamp(1, 1, false)
    do AISleepFor(1000.0)
end routine
)"}});
    AIPlayer* const player = CreateAIPlayer(kComputer);
    ASSERT_NE(player, nullptr);
    SetToLiveAgent(player->attackCaptain, captain);
    player->StartScript("camps.tsl");
    AdvanceFirstClock(0.5f);
    ASSERT_NE(player->script.context, nullptr);
    const std::uint32_t strongHandle =
        GetGame()->Scripts().Handles().ObjectToScriptHandle(ScriptObject::Agent(strong->Handle()));
    EXPECT_EQ(Global(*player, "Chosen"), strongHandle);
    EXPECT_EQ(Global(*player, "NoneChosen"), 0u);
}

}  // namespace
}  // namespace tessera
