// Illusions in a game on the demo map: the wand of mirrors makes an illusion of a footman that
// copies its life and mana, keeps only its movement and attack, takes double damage and is gone
// when its time is up; the commander's mirror host hides him and sends him and two illusions to
// three points on a circle, one of them his own; a game saved while the images fly plays on bit
// for bit, and two games fed the same orders stay alike.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "demo_map_fixture.h"
#include "regeneration_off.h"
#include "saved_game_support.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_aomi_decoy_images.h"
#include "sim/abilities/classes/buffs/buff_biil_item_illusion.h"
#include "sim/abilities/classes/buffs/buff_bomi_illusion.h"
#include "sim/abilities/classes/illusions/illusions.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/abilities/classes/missiles/missile_mmir_image_carrier.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr Real kSlice = 0.025f;
constexpr int kStepsPerSecond = 40;
constexpr OrderId kAttackOrder = 0xD000F;
constexpr OrderId kStopOrder = 0xD0004;

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

// The live units of the type other than the one given, in the object model's order.
std::vector<Unit*> OthersOfType(TypeCode type, const Unit* besides) {
    struct Search {
        TypeCode type;
        const Unit* besides;
        std::vector<Unit*> found;
    } search{type, besides, {}};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& s = *static_cast<Search*>(context);
            auto* const unit = static_cast<Unit*>(agent);
            if (unit != s.besides && static_cast<TypeCode>(unit->typeRecord) == s.type &&
                (unit->unitFlags & Unit::kFlagRefusesOrders) == 0)
                s.found.push_back(unit);
            return 1;
        },
        &search, true);
    return search.found;
}

template <typename T>
T* Owned(const Unit& unit, TypeCode code) {
    return dynamic_cast<T*>(FindAbility(unit, code, false, false, true, true));
}

class DemoIllusionsTest : public testing::DemoMapGameTest {
  protected:
    DemoIllusionsTest() : DemoMapGameTest(true) {}

    Unit* Make(const char* type, std::int32_t player, Real dx, Real dy) {
        Real x = midX_ + dx;
        Real y = midY_ + dy;
        Real facing = 0;
        Unit* const unit = CreateUnit(player, Code(type), x, y, facing, 0, 0, 0);
        if (unit != nullptr) testing::StopRegeneration(*unit);
        return unit;
    }
    void Steps(int count) {
        for (int n = 0; n < count; ++n) StepSimulation(kSlice);
    }

    // The commander carrying the wand of mirrors in his first slot, and a footman beside him.
    void GiveWand(Unit*& hero, Unit*& footman, Item*& wand) {
        hero = Make("Kcmd", 0, 0, 0);
        footman = Make("kfot", 0, 120, 0);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(footman, nullptr);
        wand = CreateItemAtPoint(Code("iwnd"), midX_, midY_);
        ASSERT_NE(wand, nullptr);
        ASSERT_NE(PutItemInSlot(*hero, *wand, 0, 0), 0);
    }

    // The commander with the mirror host and mana for it, cast at once.
    Unit* CastMirrorHost() {
        Unit* const hero = Make("Kcmd", 0, 0, 0);
        if (hero == nullptr) return nullptr;
        CreateAbilityById(*hero, Code("Aomi"));
        hero->mana.SetValue(hero->mana.GetMaximum());
        QueueUnitOrder(*hero, CreateOrder(AbilityAOmi::kOrderId, 0), true, true);
        return hero;
    }
};

TEST_F(DemoIllusionsTest, TheWandMakesAnIllusionThatCopiesItsTargetAndKeepsOnlyItsMovesAndAttack) {
    Unit* hero = nullptr;
    Unit* footman = nullptr;
    Item* wand = nullptr;
    GiveWand(hero, footman, wand);
    if (HasFatalFailure()) return;
    footman->SetLife(footman->GetLifeMaximum() - 100);
    const Real life = footman->GetLife();

    OrderTargetArgs target;
    target.target = footman;
    EXPECT_EQ(CheckTargetOrder(*hero, kItemUseFirstOrder + 0, 0, footman), order_status::kAccepted);
    QueueUnitOrder(*hero, CreateTargetOrder(kItemUseFirstOrder + 0, 0, target), true, true);
    Steps(kStepsPerSecond);

    const std::vector<Unit*> copies = OthersOfType(Code("kfot"), footman);
    ASSERT_EQ(copies.size(), 1u) << "one use, one illusion";
    Unit& illusion = *copies[0];
    EXPECT_EQ(wand->charges, 1) << "the use spends a charge";
    EXPECT_EQ(illusion.ownerIndex, hero->ownerIndex);
    EXPECT_EQ(illusion.GetLife(), life);
    EXPECT_EQ(illusion.GetLifeMaximum(), footman->GetLifeMaximum());
    EXPECT_EQ(illusion.mana.GetMaximum(), footman->mana.GetMaximum());
    ForEachAbility(illusion, [](UnitOwnedAgent& a, AbilityOperations&) {
        char c[5] = {};
        CodeToString(a.GetTypeCode(), c);
        return true;
    });
    ForEachAbility(*footman, [](UnitOwnedAgent& a, AbilityOperations&) {
        char c[5] = {};
        CodeToString(a.GetTypeCode(), c);
        return true;
    });
    auto* const buff = Owned<BuffBIil>(illusion, BuffBIil::kTypeCode);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->disableCount, 0) << "the buff works under the illusion's disable";
    EXPECT_EQ(buff->factor.Value(), 0.0f);
    EXPECT_EQ(buff->secondValue.Value(), 2.0f);

    // Movement and attack are kept; the footman's defend is disabled on the copy only.
    const struct {
        const char* code;
        bool usable;
    } abilities[] = {{"Amov", true}, {"Aatk", true}, {"Adef", false}};
    for (const auto& row : abilities) {
        auto* onCopy =
            dynamic_cast<Ability*>(FindAbility(illusion, Code(row.code), false, true, true, false));
        auto* onSource =
            dynamic_cast<Ability*>(FindAbility(*footman, Code(row.code), false, true, true, false));
        if (onCopy == nullptr) {
            // The attack and move abilities sit in their slots under their class codes.
            onCopy = dynamic_cast<Ability*>(FindAbility(illusion, Code(row.code)));
            onSource = dynamic_cast<Ability*>(FindAbility(*footman, Code(row.code)));
        }
        ASSERT_NE(onCopy, nullptr) << row.code;
        ASSERT_NE(onSource, nullptr) << row.code;
        EXPECT_EQ(onCopy->disableCount == 0, row.usable) << row.code;
        EXPECT_EQ(onSource->disableCount, 0) << row.code;
    }
}

TEST_F(DemoIllusionsTest, AnIllusionDealsItsShareTakesDoubleDamageAndGoesWhenItsTimeIsUp) {
    Unit* hero = nullptr;
    Unit* footman = nullptr;
    Item* wand = nullptr;
    GiveWand(hero, footman, wand);
    if (HasFatalFailure()) return;
    OrderTargetArgs target;
    target.target = footman;
    QueueUnitOrder(*hero, CreateTargetOrder(kItemUseFirstOrder + 0, 0, target), true, true);
    Steps(kStepsPerSecond);
    const std::vector<Unit*> copies = OthersOfType(Code("kfot"), footman);
    ASSERT_EQ(copies.size(), 1u);
    Unit& illusion = *copies[0];
    const ObjectHandle handle = illusion.Handle();

    const Real before = footman->GetLife();
    const Real copyBefore = illusion.GetLife();
    DamageInfo onSource = InitDamageInfo(30, kDamageKindArmored, hero, kDamageFlagNoAlert, 0);
    DamageInfo onCopy = InitDamageInfo(30, kDamageKindArmored, hero, kDamageFlagNoAlert, 0);
    ApplyDamageToUnit(*footman, onSource);
    ApplyDamageToUnit(illusion, onCopy);
    const Real taken = before - footman->GetLife();
    ASSERT_GT(taken, Real(0));
    EXPECT_FLOAT_EQ(copyBefore - illusion.GetLife(), 2 * taken);

    // Its blows deal its share of the footman's damage: none. The target is a footman far off,
    // out of the others' sight, that strikes nobody back.
    Unit* const enemy = Make("kfot", 1, 1500, 0);
    ASSERT_NE(enemy, nullptr);
    DisableUnitAttack(*enemy, 1);
    const Real enemyLife = enemy->GetLife();
    OrderTargetArgs victim;
    victim.target = enemy;
    QueueUnitOrder(illusion, CreateTargetOrder(kAttackOrder, 0, victim), true, true);
    Steps(10 * kStepsPerSecond);
    EXPECT_EQ(enemy->GetLife(), enemyLife) << "the wand's illusion deals no damage";
    QueueUnitOrder(*footman, CreateTargetOrder(kAttackOrder, 0, victim), true, true);
    Steps(10 * kStepsPerSecond);
    EXPECT_LT(enemy->GetLife(), enemyLife) << "the real footman's blows land";
    QueueUnitOrder(*footman, CreateOrder(kStopOrder, 0), true, true);
    QueueUnitOrder(illusion, CreateOrder(kStopOrder, 0), true, true);
    enemy->SetLife(enemy->GetLifeMaximum());

    // 40 seconds of life in all, then the death animation and the removal.
    Steps(18 * kStepsPerSecond);
    ASSERT_EQ(ResolveHandle(handle), &illusion) << "still there before its time";
    EXPECT_FALSE(illusion.IsDead());
    Steps(10 * kStepsPerSecond);
    const auto* const gone = dynamic_cast<Unit*>(ResolveHandle(handle));
    EXPECT_TRUE(gone == nullptr || gone->IsDead()) << "gone when its time is up";
    EXPECT_EQ(OthersOfType(Code("kfot"), footman), std::vector<Unit*>{enemy}) << "no footman but the enemy";
    EXPECT_FALSE(footman->IsDead()) << "the source stays";
}

TEST_F(DemoIllusionsTest, TheMirrorHostSendsTheCasterAndTwoIllusionsToThreePointsOfItsCircle) {
    Unit* const hero = CastMirrorHost();
    ASSERT_NE(hero, nullptr);
    const Vector3 start = hero->position.GetPosition();
    auto* const spell = Owned<AbilityAOmi>(*hero, AbilityAOmi::kTypeCode);
    ASSERT_NE(spell, nullptr);

    Steps(4);
    EXPECT_GT(hero->hideCount, 0) << "hidden from the cast on";
    EXPECT_TRUE(OthersOfType(Code("Kcmd"), hero).empty()) << "nothing before the delay";

    Steps(3 * kStepsPerSecond);
    EXPECT_EQ(hero->hideCount, 0) << "the caster is back where his missile landed";
    EXPECT_TRUE(spell->HasLiveImages());
    const std::vector<Unit*> images = OthersOfType(Code("Kcmd"), hero);
    ASSERT_EQ(images.size(), 2u);

    // Three points 120 degrees apart at 150 from the start; the caster is on one of them.
    std::vector<Real> angles;
    for (const Unit* unit : {hero, images[0], images[1]}) {
        const Vector3 at = unit->position.GetPosition();
        const Real dx = at.x - start.x;
        const Real dy = at.y - start.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 150.0f, 40.0f);
        angles.push_back(std::atan2(dy, dx));
        EXPECT_EQ(unit->hideCount, 0);
        EXPECT_EQ(unit->Flags() & kAgentFlagOutOfWorld, 0u) << "shown";
    }
    for (std::size_t a = 0; a < angles.size(); ++a) {
        for (std::size_t b = a + 1; b < angles.size(); ++b) {
            Real apart = std::fabs(angles[a] - angles[b]);
            if (apart > Real(kPi)) apart = Real(2 * kPi) - apart;
            EXPECT_GT(apart, 1.6f) << "evenly spread";
        }
    }
    EXPECT_EQ(Owned<BuffBOmi>(*hero, BuffBOmi::kTypeCode), nullptr) << "the real caster carries no buff";
    for (Unit* const image : images) {
        const auto* const buff = Owned<BuffBOmi>(*image, BuffBOmi::kTypeCode);
        ASSERT_NE(buff, nullptr);
        EXPECT_FLOAT_EQ(buff->factor.Value(), 0.33f);
        EXPECT_FLOAT_EQ(buff->secondValue.Value(), 2.0f);
    }
    auto* const again = Owned<AbilityAOmi>(*hero, AbilityAOmi::kTypeCode);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->disableCount, 0) << "the caster's abilities are usable again";
}

// The caster's own image carrier (the one that brings him back), or null before it is sent.
const MissileMmir* RealCarrier() {
    const MissileMmir* found = nullptr;
    ForEachAgentOfType(
        MissileMmir::kTypeCode,
        [](Agent* agent, void* context) {
            const auto* const missile = static_cast<const MissileMmir*>(agent);
            if (missile->isLast != 0) *static_cast<const MissileMmir**>(context) = missile;
            return 1;
        },
        &found, true);
    return found;
}

// From the cast on, the caster stays hidden, his abilities disabled and at his start, until he
// comes back in one step at the point his own carrier flew to.
TEST_F(DemoIllusionsTest, TheCasterStaysHiddenUntilHisOwnCarrierLands) {
    Unit* const hero = CastMirrorHost();
    ASSERT_NE(hero, nullptr);
    const Vector3 start = hero->position.GetPosition();
    Steps(4);
    ASSERT_GT(hero->hideCount, 0);
    Vector3 aim{};
    bool sent = false;
    int hiddenSteps = 0;
    for (int step = 0; step < 3 * kStepsPerSecond && hero->hideCount > 0; ++step) {
        const auto* const spell = Owned<AbilityAOmi>(*hero, AbilityAOmi::kTypeCode);
        ASSERT_NE(spell, nullptr);
        EXPECT_GT(spell->disableCount, 0) << step;
        const Vector3 at = hero->position.GetPosition();
        EXPECT_NEAR(at.x, start.x, 1.0f) << step;
        EXPECT_NEAR(at.y, start.y, 1.0f) << step;
        if (const MissileMmir* const carrier = RealCarrier()) {
            sent = true;
            aim = carrier->aimPoint;
        }
        Steps(1);
        ++hiddenSteps;
    }
    ASSERT_TRUE(sent) << "his carrier was sent while he was hidden";
    EXPECT_EQ(hero->hideCount, 0);
    EXPECT_GT(hiddenSteps, 2) << "the carrier takes its flight time";
    const Vector3 back = hero->position.GetPosition();
    EXPECT_NEAR(back.x, aim.x, 40.0f);
    EXPECT_NEAR(back.y, aim.y, 40.0f);
}

// Where the source's body finds no room, no illusion is made and its player is told why (66).
TEST_F(DemoIllusionsTest, AnIllusionWithoutRoomIsNotMadeAndItsPlayerSeesMessage66) {
    Unit* const footman = Make("kfot", 0, 0, 0);
    ASSERT_NE(footman, nullptr);
    std::vector<JobMessageDue> told;
    auto capture = [](const SimulationEvent& event, void* context) {
        if (const auto* const message = std::get_if<JobMessageDue>(&event))
            static_cast<std::vector<JobMessageDue>*>(context)->push_back(*message);
    };
    SimulationEventQueue& events = GetGame()->Events();
    events.AddDrain(capture, &told);
    EXPECT_EQ(CreateIllusion(3, *footman, -1.0e6f, -1.0e6f, 0), nullptr);
    events.DrainAll();
    events.RemoveDrain(capture, &told);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].player, 3);
    EXPECT_EQ(told[0].message, kMessageNoRoomForIllusion);
    EXPECT_TRUE(OthersOfType(Code("kfot"), footman).empty());
}

// An illusion keeps the twenty kept abilities usable (by class, or below the class where the table
// says so) and loses every other: a hero given one ability of each kept code and two that are not.
TEST_F(DemoIllusionsTest, AnIllusionKeepsTheTwentyKeptAbilitiesAndLosesTheRest) {
    Unit* const hero = Make("Kcmd", 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    // "Apiv" and "Apoi" are kept with the classes below them: those are given in their place.
    const struct {
        const char* given;
        bool kept;
    } rows[] = {{"Ashm", true}, {"Agho", true}, {"Amim", true},  {"AOcr", true}, {"AHbh", true},
                {"Afrz", true}, {"Acor", true}, {"Aapl", true},  {"Acha", true}, {"AIfb", true},
                {"AIob", true}, {"AIzb", true}, {"AIlb", true},  {"AIlp", true}, {"AIva", true},
                {"AIcf", true}, {"Apoi", true}, {"Ahea", false}, {"Aloa", false}};
    std::vector<Ability*> given;
    for (const auto& row : rows) {
        auto* const ability = dynamic_cast<Ability*>(CreateAgent(Code(row.given)));
        ASSERT_NE(ability, nullptr) << row.given;
        ability->AttachAbilityToOwner(*hero);
        AddAbility(*hero, *ability);
        given.push_back(ability);
    }
    DisableAbilitiesAnIllusionLoses(*hero);
    for (std::size_t i = 0; i < given.size(); ++i)
        EXPECT_EQ(given[i]->disableCount <= 0, rows[i].kept) << rows[i].given;
    for (const char* slot : {"AHer", "Amov", "Aatk"}) {
        const auto* const ability = dynamic_cast<const Ability*>(FindAbility(*hero, Code(slot)));
        ASSERT_NE(ability, nullptr) << slot;
        EXPECT_LE(ability->disableCount, 0) << slot;
    }
}

// A game saved while the images fly: the loaded game goes on as the saved one did, and a second
// game fed the same orders from the start stays alike step by step.
TEST_F(DemoIllusionsTest, ImagesSavedInFlightPlayOnBitForBitAndTwoGamesStayAlike) {
    constexpr int kSaveAt = 16;
    constexpr int kSteps = 200;
    auto play = [&](int from, int to) {
        std::vector<std::uint32_t> digests;
        for (int step = from + 1; step <= to; ++step) {
            StepSimulation(kSlice);
            digests.push_back(testing::GameAndObjectsDigest());
        }
        return digests;
    };
    ASSERT_NE(CastMirrorHost(), nullptr);
    ASSERT_NE(Make("kfot", 1, 400, 0), nullptr);
    play(0, kSaveAt);
    bool inFlight = false;
    ForEachAgentOfType(
        Code("Mmir"),
        [](Agent*, void* context) {
            *static_cast<bool*>(context) = true;
            return 1;
        },
        &inFlight, true);
    ASSERT_TRUE(inFlight) << "saved while the images fly";
    const testing::SavedGame saved = testing::SaveRunningGame();
    const std::uint32_t atSave = testing::GameAndObjectsDigest();
    const std::vector<std::uint32_t> after = play(kSaveAt, kSteps);
    EXPECT_EQ(OthersOfType(Code("Kcmd"), nullptr).size(), 3u);

    RemoveGameHooks();
    testing::LoadIntoFreshGame(saved, map_);
    if (HasFatalFailure()) return;
    InstallGameHooks();
    EXPECT_EQ(testing::GameAndObjectsDigest(), atSave) << "the load gives the saved game back";
    EXPECT_EQ(play(kSaveAt, kSteps), after);
    EXPECT_EQ(OthersOfType(Code("Kcmd"), nullptr).size(), 3u);

    // A second game from the start, fed the same orders.
    RemoveGameHooks();
    testing::StartFreshGame(map_);
    if (HasFatalFailure()) return;
    InstallGameHooks();
    ASSERT_NE(CastMirrorHost(), nullptr);
    ASSERT_NE(Make("kfot", 1, 400, 0), nullptr);
    play(0, kSaveAt);
    EXPECT_EQ(testing::GameAndObjectsDigest(), atSave) << "a second game reaches the same state";
    EXPECT_EQ(play(kSaveAt, kSteps), after);
}

}  // namespace
}  // namespace tessera
