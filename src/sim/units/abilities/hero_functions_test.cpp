// The hero functions: attribute totals and changes, levels and thresholds, the worth of a kill,
// the bounty roll, and the revival with its supply check; a unit without a hero ability answers 0.
#include "sim/units/abilities/hero_functions.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/game_constants.h"
#include "game/game_random.h"
#include "game/simulation_events.h"
#include "game/simulation_events_messages.h"
#include "game/simulation_events_panels.h"
#include "object/handle_table.h"
#include "sim/units/abilities/hero_ability_access.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_creation_fixture.h"
#include "sim/units/lifecycle/unit_revival.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// Keeps each hero ability's values and the calls it gets.
class FakeHeroAccess final : public HeroAbilityAccess {
  public:
    // A hero ability without an entry in the map reads as one that keeps no values, so a test
    // chooses this case by not filling one in.
    bool Read(const Agent& hero, HeroValues& out) override {
        const auto found = values.find(&hero);
        if (found == values.end()) return false;
        out = found->second;
        return true;
    }
    void ChangeAttribute(Agent& hero, int attribute, std::int32_t delta, std::int32_t /*flag*/) override {
        // The hero functions read the values before they change an attribute, so the entry exists
        // by the time this indexes the map.
        values[&hero].base[attribute] += delta;
    }
    void LearnSkill(Agent& /*hero*/, TypeCode skill) override { learned.push_back(skill); }
    // One level answers for whatever ability is asked about.
    std::int32_t AbilityLevel(const Agent& /*ability*/) override { return skillLevel; }
    std::map<const Agent*, HeroValues> values;
    std::vector<TypeCode> learned;
    std::int32_t skillLevel = 0;
};

// Whether an effect object holds the hero back, and who heard of the revival in which order.
// What the ability framework's port says of a revival, and whom it told.
struct FakeWatchers {
    // The hooks below are const and have no members, so what they answer and record lives in this
    // one shared object. It outlasts a test and has to be reset by the test that uses it.
    static FakeWatchers& Current() {
        static FakeWatchers watchers;
        return watchers;
    }
    bool held = false;
    std::vector<std::string> told;
};
class WatcherHooks final : public UnitAbilityHooks {
  public:
    // Read at the time of the call, so a test can switch the hold between cases without installing
    // the hooks again.
    bool ReviveHeld(const Unit&) const override { return FakeWatchers::Current().held; }
    void NotifyReviveAbilities(Unit&) const override { FakeWatchers::Current().told.push_back("Arev"); }
    void NotifyReviveTrackers(Unit&) const override { FakeWatchers::Current().told.push_back("Xdis"); }
};
// Static storage keeps the hooks alive beyond any test that installs them.
const WatcherHooks kWatcherHooks;

// What a revival told the view and the interface, in order.
std::vector<std::string>& RevivalShown() {
    // The drain is a free function registered with a null context, so it needs a record it can
    // reach without a fixture. Tests clear it before they look.
    static std::vector<std::string> shown;
    return shown;
}
void RecordRevivalShown(const SimulationEvent& event, void* /*context*/) {
    // get_if gives null for another kind of event, so unrelated events leave no trace in the
    // record.
    if (const auto* const shown = std::get_if<HeroRevivalShown>(&event))
        RevivalShown().push_back("shown for " + std::to_string(shown->owner));
    if (const auto* const due = std::get_if<UnitInterfaceRefreshDue>(&event);
        due != nullptr && due->part == UnitShownPart::kHeroBar)
        RevivalShown().push_back("hero bar " + std::to_string(due->mode));
}

// The codes of the unit events this machine's view hears.
struct Heard final : UnitEventObserver {
    // Codes are kept in order of arrival, which lets a test compare the sequence and not just the
    // set.
    void OnUnitEvent(Unit& /*unit*/, std::uint32_t code, const UnitEventFields& /*fields*/) override {
        codes.push_back(code);
    }
    std::vector<std::uint32_t> codes;
};

struct HeroFunctionsTest : testing::UnitCreationTest {
    void SetUp() override {
        // The base fixture comes first, and the constants file has to be written before
        // LoadGameConstants can read it.
        UnitCreationTest::SetUp();
        // Each table has ten entries to match MaxHeroLevel=10, so the clamped index 9 is the last
        // one. The values differ from level to level, so a lookup that is off by one shows.
        WriteFile("constants/misc.txt",
                  "[Limits]\nMaxHeroLevel=10\n"
                  "[Heroes]\nHeroXpThresholds=200,500,900,1400,2000,2700,3500,4400,5400,6500\n"
                  "HeroKillXpTable=100,120,160,220,300,400,520,660,820,1000\n"
                  "UnitKillXpTable=25,40,60,85,115,150,190,235,285,340\n"
                  "KillXpFactor=0.5\nAttribute3ValueFactor=15\n");
        ASSERT_GE(LoadGameConstants(), 1);
        // The access is a member of the fixture, so each test starts with an empty map of values.
        HeroAbilityAccessPort::Install(access);
    }
    void TearDown() override {
        // The ports are given back before the fixture and its access are destroyed. The ability
        // port is taken back here as well, though just one test installs it.
        HeroAbilityAccessPort::TakeBack();
        UnitAbilityPort::TakeBack();
        ReleaseGameConstants();
        UnitCreationTest::TearDown();
    }
    Unit* Make(const char* type, std::int32_t owner = 1) {
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(owner, Code(type), x, y, facing, 0, 0, 0);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_NE(unit, nullptr);
        if (unit != nullptr) made.push_back(unit);
        return unit;
    }
    // The hero made with the values of a level-5 hero.
    Unit* MakeHero(std::int32_t owner = 1) {
        Unit* const hero = Make("Hpal", owner);
        // The key is the resolved ability agent, the same object the hero functions hand to Read.
        // The unit itself would not be found.
        HeroValues& values = access.values[ResolveHandle(hero->heroAbility.Handle())];
        values.level = 4;
        values.base = {20, 13, 17};
        values.gain = {2.5f, 1.5f, 2.0f};
        values.experience = 1234;
        return hero;
    }
    FakeHeroAccess access;
};

TEST_F(HeroFunctionsTest, AttributeTotalsGrowWithTheLevelAndSettingChangesTheBase) {
    Unit* const hero = MakeHero();
    EXPECT_EQ(GetHeroAttribute(*hero, 0), 30) << "20 + int(4 x 2.5)";
    EXPECT_EQ(GetHeroAttribute(*hero, 1), 19) << "13 + int(4 x 1.5)";
    // 17 + int(4 x 2.0) is 25.
    EXPECT_EQ(GetHeroAttribute(*hero, 2), 25);
    SetHeroAttribute(*hero, 0, 35, 0);
    // The total was 30, so asking for 35 sends a difference of 5 and the base goes from 20 to 25.
    EXPECT_EQ(access.values[ResolveHandle(hero->heroAbility.Handle())].base[0], 25) << "5 added to the base";
    AddHeroAttribute(*hero, 2, -3, 0);
    // The base falls from 17 to 14, and the growth of 8 is unchanged.
    EXPECT_EQ(GetHeroAttribute(*hero, 2), 22);
    EXPECT_EQ(GetHeroAttribute3Value(*hero), 22.0f * 15.0f);
    EXPECT_EQ(GetUnitLevel(*hero), 5);
    EXPECT_EQ(GetHeroExperience(*hero), 1234);
    EXPECT_FALSE(IsHeroAtMaxLevel(*hero));
    // Level value 9 is level 10, the highest level in the constants.
    access.values[ResolveHandle(hero->heroAbility.Handle())].level = 9;
    EXPECT_TRUE(IsHeroAtMaxLevel(*hero));
}

TEST_F(HeroFunctionsTest, AUnitWithoutAHeroAbilityAnswersZeroAndItsTypesLevel) {
    Unit* const peon = Make("hpea");
    EXPECT_EQ(GetHeroAttribute(*peon, 0), 0);
    EXPECT_EQ(GetHeroExperience(*peon), 0);
    EXPECT_EQ(GetHeroXpSuspended(*peon), 0);
    EXPECT_FALSE(IsHeroAtMaxLevel(*peon));
    SetHeroAttribute(*peon, 0, 35, 0);
    AddHeroExperience(*peon, 100, false, false, false);
    LearnHeroSkillOnce(*peon, Code("AHbz"));
    // The fake records learned skills, so an empty list shows that the call ended before it
    // reached the access.
    EXPECT_TRUE(access.learned.empty());
    EXPECT_EQ(GetUnitLevel(*peon), GetUnitTypeLevel(Code("hpea")));
    // A hero ability that keeps no values is no better.
    Unit* const hero = Make("Hpal");
    EXPECT_EQ(GetHeroAttribute(*hero, 1), 0);
    EXPECT_EQ(GetHeroAttribute(*hero, 7), 0) << "no such attribute";
}

TEST_F(HeroFunctionsTest, ThresholdsAreReadWithinTheLevels) {
    struct Case {
        std::int32_t level, need;
    };
    // 0 is raised to level 1 and 15 is lowered to 10; the three between read their own entries.
    for (const Case c : {Case{0, 200}, Case{1, 200}, Case{3, 900}, Case{10, 6500}, Case{15, 6500}})
        EXPECT_EQ(GetHeroXpThreshold(c.level), c.need) << c.level;
}

TEST_F(HeroFunctionsTest, AKillIsWorthTheTableEntryOfTheVictimsLevel) {
    Unit* const hero = MakeHero(1);
    // A computer owner keeps the factor out, so the plain table entries can be compared.
    GetGame()->GetPlayer(1)->SetController(Controller::kComputer);
    EXPECT_EQ(GetUnitKillExperience(*hero), 300) << "a level-5 hero";
    access.values[ResolveHandle(hero->heroAbility.Handle())].level = 11;
    EXPECT_EQ(GetUnitKillExperience(*hero), 1000) << "level 12 counts as 10";
    // Level value -1 gives level 0, which returns before the table is read.
    access.values[ResolveHandle(hero->heroAbility.Handle())].level = -1;
    EXPECT_EQ(GetUnitKillExperience(*hero), 0) << "level 0";
    GetGame()->GetPlayer(1)->SetController(Controller::kUser);
    access.values[ResolveHandle(hero->heroAbility.Handle())].level = 0;
    // The level-1 entry of 100 times 0.5.
    EXPECT_EQ(GetUnitKillExperience(*hero), 50) << "a user's hero: scaled";
    // The flag moves the same unit to the unit table: 25 x 0.5 is 12.5, cut to 12.
    hero->unitFlags |= kUnitFlagSecondRecord;
    EXPECT_EQ(GetUnitKillExperience(*hero), 12) << "no hero then: the unit table, scaled";
}

TEST_F(HeroFunctionsTest, TheBountyRollsItsDiceOnStreamZeroOnlyWhenThereAreDice) {
    Unit* const wolf = Make("ulst");  // 2 dice of 6 and 25
    Unit* const peon = Make("hpea");  // no dice
    GetGameRandom()->SeedAll(3);
    // A copy taken before any roll; its hash is compared later to tell whether the stream has
    // moved.
    const RandomStream before = GetGameRandom()->Stream(0);
    // Its base bounty is 0 too, so the result alone would not prove that no dice were rolled. The
    // hash check does.
    EXPECT_EQ(RollUnitBounty(*peon), 0);
    EXPECT_EQ(HashStreamState(GetGameRandom()->Stream(0)), HashStreamState(before)) << "no draw";
    const std::int32_t bounty = RollUnitBounty(*wolf);
    // Two dice of 6 give 2 to 12, and the base of 25 makes that 27 to 37.
    EXPECT_GE(bounty, 27);
    EXPECT_LE(bounty, 37);
    EXPECT_NE(HashStreamState(GetGameRandom()->Stream(0)), HashStreamState(before));
}

TEST_F(HeroFunctionsTest, ARevivalNeedsSupplyAndNoHoldBeforeAnybodyHearsOfIt) {
    struct Case {
        std::int32_t supplyUsed;
        bool held;
        std::int32_t revived;
    };
    FakeWatchers& watchers = FakeWatchers::Current();
    // The watchers are shared static state, so whatever was left in them is wiped first.
    watchers = FakeWatchers{};
    UnitAbilityPort::Install(kWatcherHooks);
    // With a hero that costs 5, 88 would reach 93 and fails on supply alone. The held case uses
    // 85, which supply would allow, so only the hold can refuse it. The last case lands exactly on
    // the limit of 90.
    for (const Case c : {Case{88, false, 0}, Case{85, true, 0}, Case{85, false, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.supplyUsed << (c.held ? " held" : ""));
        Unit* const hero = MakeHero(1);
        hero->unitFlags |= Unit::kFlagRefusesOrders;  // dead, out of play
        // The owner has to list the hero as fallen first, so that the state check below can tell a
        // revival from a refusal.
        GetGame()->GetPlayer(1)->ReportDeadHero(HeroListEntry(*hero), 0);
        // Set after the hero is made, so anything its creation booked does not count.
        GetGame()->GetPlayer(1)->SetStat(kStatSupplyUsed, c.supplyUsed);
        watchers.held = c.held;
        watchers.told.clear();
        Heard heard;
        AddUnitEventObserver(&heard);
        EXPECT_EQ(ReviveHero(*hero, 300, 400, false), c.revived);
        // The observer is local to this pass of the loop and must be removed before it goes out of
        // scope.
        RemoveUnitEventObserver(&heard);
        if (c.revived != 0) {
            EXPECT_EQ(heard.codes,
                      (std::vector<std::uint32_t>{unit_event::kReviveStarted, unit_event::kReviveFinished}));
            EXPECT_EQ(watchers.told, (std::vector<std::string>{"Arev", "Xdis"}));
        } else {
            EXPECT_TRUE(heard.codes.empty()) << "a refused revival is told to nobody";
            EXPECT_TRUE(watchers.told.empty());
        }
        // A revival books the hero's supply of 5 again; a refusal must leave the number as it was.
        EXPECT_EQ(GetGame()->GetPlayer(1)->Stat(kStatSupplyUsed),
                  c.revived != 0 ? c.supplyUsed + 5 : c.supplyUsed);
        EXPECT_EQ((hero->unitFlags & Unit::kFlagRefusesOrders) == 0, c.revived != 0);
        EXPECT_EQ(GetGame()->GetPlayer(1)->StateOfHero(HeroListEntry(*hero)),
                  c.revived != 0 ? HeroState::kAlive : HeroState::kFallen);
    }
    // The last two cases each miss one half of the first check: this hero lacks the dead flag, and
    // the peon has the flag but is no hero.
    Unit* const living = MakeHero(1);
    EXPECT_EQ(ReviveHero(*living, 0, 0, false), 0) << "not dead";
    Unit* const peon = Make("hpea");
    peon->unitFlags |= Unit::kFlagRefusesOrders;
    EXPECT_EQ(ReviveHero(*peon, 0, 0, false), 0) << "no hero";
}

TEST_F(HeroFunctionsTest, ARevivalShowsItsEffectPingAndSoundOnlyWhenAsked) {
    GetGame()->Events().AddDrain(&RecordRevivalShown, nullptr);
    for (const bool showEffect : {false, true}) {
        SCOPED_TRACE(showEffect);
        Unit* const hero = MakeHero(3);
        hero->unitFlags |= Unit::kFlagRefusesOrders;
        // Making the hero may have raised events of its own. Draining them and then clearing the
        // record leaves just what the revival raises.
        GetGame()->Events().DrainAll();
        RevivalShown().clear();
        ASSERT_EQ(ReviveHero(*hero, 300, 400, showEffect), 1);
        GetGame()->Events().DrainAll();
        // The view hears both after the step, in the order they were raised.
        const std::vector<std::string> quiet = {"hero bar 0"};
        const std::vector<std::string> shownSteps = {"shown for 3", "hero bar 0"};
        EXPECT_EQ(RevivalShown(), showEffect ? shownSteps : quiet);
    }
    Unit* const living = MakeHero(3);
    GetGame()->Events().DrainAll();
    RevivalShown().clear();
    // The effect is asked for here, so an empty record shows that the refusal comes before any
    // event is raised.
    EXPECT_EQ(ReviveHero(*living, 0, 0, true), 0);
    GetGame()->Events().DrainAll();
    EXPECT_TRUE(RevivalShown().empty()) << "a refused revival shows nothing";
    // The drain is removed with the same function and context it was added with, so it does not go
    // on recording after this test.
    GetGame()->Events().RemoveDrain(&RecordRevivalShown, nullptr);
}

}  // namespace
}  // namespace tessera
