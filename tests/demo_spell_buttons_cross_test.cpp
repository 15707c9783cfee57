// Spells cast from the command card in a single-player game on the demo map, as the player's
// clicks send them through the session: the Ember Adept's veil button switches the veil on and
// then sends its off order from the same place, and his smoulder's button aims, so that a click
// on a foe sets it smouldering; the Commander's hailstorm aims at the ground and the adept's arc
// bolt at a foe, and the Commander's titan form casts at once; the Feeding Ghast's feast aims,
// and a click on a corpse feeds it on the corpse; the Marshal's curse, updraft and binding aim at
// a foe and his cinder rain at the ground; the Smith's pack call and golem fall and the Dryad's
// crawler swarm aim at the ground and summon there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "command_card_test_support.h"
#include "game_interface_fixture.h"
#include "recorded_sound.h"
#include "regeneration_off.h"

#include "model/scene_model_instance.h"
#include "object/command_message.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/abilities/ability_acri_slowing_spell.h"
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"
#include "sim/abilities/classes/abilities/ability_ahav_timed_transformation.h"
#include "sim/abilities/classes/auras/ability_alsh_area_damage_spell.h"
#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"
#include "sim/abilities/classes/corpses/ability_aacs_corpse_target_spell.h"
#include "sim/abilities/classes/drain_areas/ability_aeim_draining_toggle.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/abilities/classes/rains/ability_ahbz_wave_rain_spell.h"
#include "sim/abilities/classes/strikes/ability_anfd_direct_damage.h"
#include "sim/abilities/classes/strikes/ability_aocl_chain_bolt_spell.h"
#include "sim/abilities/classes/summons/ability_andp_delayed_unit_drop.h"
#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"
#include "sim/abilities/classes/summons/ability_anrc_channelled_summoning.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/visuals/effect_objects.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/command/command_button.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/targeting_mode.h"
#include "ui/game/world/world_events.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

// The live units of the type that the player owns.
std::vector<Unit*> UnitsOf(const std::int32_t player, const TypeCode type) {
    struct Query {
        std::int32_t player;
        TypeCode type;
        std::vector<Unit*> found;
    } query{player, type, {}};
    ForEachAgentOfType(
        kUnitCode,
        [](Agent* agent, void* context) {
            auto& q = *static_cast<Query*>(context);
            auto* const unit = static_cast<Unit*>(agent);
            if (!unit->IsDead() && unit->OwnerPlayerIndex() == q.player && unit->typeRecord == q.type)
                q.found.push_back(unit);
            return 1;
        },
        &query, true);
    return query.found;
}

int CountUnitsOf(const std::int32_t player, const TypeCode type) {
    return static_cast<int>(UnitsOf(player, type).size());
}

// Whether an effect of the art (a part of its model's name) stands on the unit, or, without one,
// at a point within the reach of the place.
bool ArtShown(const char* art, const Unit* on, const Vector3& place, const Real reach) {
    struct Query {
        std::string art;
        const Unit* on;
        Vector3 place;
        Real reach;
        bool found;
    } query{art, on, place, reach, false};
    ForEachAgentOfType(
        EffectObject::kTypeCode,
        [](Agent* agent, void* context) {
            auto& q = *static_cast<Query*>(context);
            const auto* const effect = dynamic_cast<const EffectObject*>(agent);
            const auto* const model =
                effect != nullptr ? dynamic_cast<const SceneModelInstance*>(effect->GetModel()) : nullptr;
            if (model == nullptr || model->GetModelName().find(q.art) == std::string::npos) return 1;
            if (q.on != nullptr) {
                if (effect->target.Handle() == q.on->Handle()) q.found = true;
                return 1;
            }
            const auto* const point = dynamic_cast<const PointEffect*>(effect);
            if (point != nullptr &&
                std::hypot(point->point.x - q.place.x, point->point.y - q.place.y) <= q.reach)
                q.found = true;
            return 1;
        },
        &query, true);
    return query.found;
}

class DemoSpellButtonsCrossTest : public testing::WithRecordedSound<testing::GameInterfaceTest> {
  protected:
    void BeforeGameStarts() override {
        WithRecordedSound::BeforeGameStarts();
        ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    }
    // Whether the sound library opened the file since the calls were last cleared.
    static bool Opened(const char* file) {
        const auto& calls = testing::RecordedSound().calls;
        return std::any_of(calls.begin(), calls.end(), [file](const std::string& call) {
            return call.rfind("open ", 0) == 0 && call.find(file) != std::string::npos;
        });
    }
    void SetUp() override {
        GameInterfaceTest::SetUp();
        panel_ = testing::FindCommandCardPanel(*root_);
        ASSERT_NE(panel_, nullptr);
    }
    // The caster of the type at the centre, selected, his mana kept from growing back.
    Unit* Caster(const char* type) {
        Unit* const caster = MakeUnit(0, 0.0f, 0.0f, type);
        EXPECT_NE(caster, nullptr) << type;
        if (caster == nullptr) return nullptr;
        testing::StopRegeneration(*caster);
        std::vector<Unit*> selection{caster};
        EXPECT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
        Run(15);
        return caster;
    }
    Vector3 ScreenOf(const Unit& unit) const {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        float x = 0.0f;
        float y = 0.0f;
        EXPECT_TRUE(root_->view().worldView()->ProjectToScreen(feet, x, y));
        return {x, y, 0.0f};
    }
    void Press(const Vector3& at, const std::uint32_t mouse) {
        testing::SendMouseEvent(kMouseMoveEvent, at.x, at.y, 0);
        Run(1);
        testing::SendMouseEvent(kMouseDownEvent, at.x, at.y, mouse);
        testing::SendMouseEvent(kMouseUpEvent, at.x, at.y, mouse);
    }
    // Clicks the button of the order, which must stand at the place given (a column of -1: where
    // the card shows it).
    void PressButton(const OrderId order, const int column, const int row) {
        const CommandButton* const button = testing::ShownCommandButton(*panel_, order);
        ASSERT_NE(button, nullptr) << "no button sends " << order;
        if (column >= 0) {
            EXPECT_EQ(button, panel_->ButtonAt(column, row));
        }
        UIRect rect;
        ASSERT_TRUE(button->GetRect(rect));
        Press({0.5f * (rect.left + rect.right), 0.5f * (rect.bottom + rect.top), 0.0f}, kLeftMouseButton);
        Run(12);
    }
    // The order's button (at its place) aims; a click on the foe, or on the ground where he
    // stands, casts; the spell's art shows on the caster given, or without one within 250 of
    // where the click landed, in the frames that follow, and its sound file plays; the cursor is
    // back to its standard mode.
    void AimAndCastAt(const Unit& foe, const OrderId order, const int column, const int frames,
                      const char* art, const Unit* artOn, const char* sound) {
        testing::RecordedSound().calls.clear();
        ASSERT_NO_FATAL_FAILURE(PressButton(order, column, 2));
        ASSERT_TRUE(root_->IsTargetingModeCurrent());
        EXPECT_EQ(root_->input().targetingMode().order(), order);
        const Vector3 landing = foe.position.GetPosition();
        Press(ScreenOf(foe), kLeftMouseButton);
        bool artShown = false;
        for (int frame = 0; frame < frames; ++frame) {
            Run(1);
            artShown = artShown || ArtShown(art, artOn, landing, 250);
        }
        EXPECT_TRUE(artShown) << art;
        EXPECT_TRUE(Opened(sound)) << sound;
        EXPECT_TRUE(root_->IsStandardModeCurrent()) << "error " << root_->lastOrderError();
    }
    bool Carries(const Unit& unit, const char* code) const {
        return FindAbility(unit, CodeFromString(code)) != nullptr;
    }

    CommandCardPanel* panel_ = nullptr;
};

TEST_F(DemoSpellButtonsCrossTest, TheVeilsButtonSwitchesItOnAndThenOffFromTheSamePlace) {
    Unit* const adept = Caster("kemb");
    ASSERT_NE(adept, nullptr);
    const Real manaBefore = adept->mana.GetValue();
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAEim::kOnOrderId, 0, 2));
    EXPECT_TRUE(Carries(*adept, "BEim"));
    EXPECT_NEAR(manaBefore - adept->mana.GetValue(), 20.0f, 2.0f) << "its cost and a little of the drain";
    EXPECT_EQ(testing::ShownCommandButton(*panel_, AbilityAEim::kOnOrderId), nullptr);

    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAEim::kOffOrderId, 0, 2));
    EXPECT_FALSE(Carries(*adept, "BEim"));
    EXPECT_NE(testing::ShownCommandButton(*panel_, AbilityAEim::kOnOrderId), nullptr)
        << "it can be switched on again";
}

TEST_F(DemoSpellButtonsCrossTest, TheSmouldersButtonAimsAndAClickOnAFoeSetsItSmouldering) {
    ASSERT_NE(Caster("kemb"), nullptr);
    Unit* const foe = MakeUnit(1, 300.0f, 0.0f, "kspr");
    ASSERT_NE(foe, nullptr);
    Run(5);
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAlsh::kOrderId, 1, 2));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->input().targetingMode().order(), AbilityAlsh::kOrderId);
    Press(ScreenOf(*foe), kLeftMouseButton);
    Run(50);
    EXPECT_TRUE(root_->IsStandardModeCurrent());
    EXPECT_TRUE(Carries(*foe, "Blsh"));
}

// The Commander's hailstorm's button aims; a click on the ground where a foe stands rains on him
// while he channels. The Ember Adept's arc bolt's button aims; a click on a foe strikes him for
// its 100, less his armor.
TEST_F(DemoSpellButtonsCrossTest, TheCommandersHailstormAimsAtTheGroundAndTheArcBoltAtAFoe) {
    struct Case {
        const char* what;
        const char* caster;
        OrderId order;
        int column;
        Real manaCost;
        Real leastHurt;
        const char* art;  // where the hail lands, or on the caster
        bool onCaster;
        const char* sound;
    };
    const Case cases[] = {
        {"hailstorm", "Kcmd", AbilityAHbz::kOrderId, 2, 75, 10, "hailimpact", false, "patter.wav"},
        {"arc bolt", "kemb", AbilityAOcl::kOrderId, 3, 60, 80, "arcflash", true, "crack.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = Caster(c.caster);
        ASSERT_NE(caster, nullptr);
        caster->mana.SetValue(caster->mana.GetMaximum());
        Unit* const foe = MakeUnit(1, 400.0f, 0.0f, "kwar");
        ASSERT_NE(foe, nullptr);
        Run(5);
        const Real manaBefore = caster->mana.GetValue();
        const Real lifeBefore = foe->GetLife();
        ASSERT_NO_FATAL_FAILURE(
            AimAndCastAt(*foe, c.order, c.column, 50 * 3, c.art, c.onCaster ? caster : nullptr, c.sound));
        EXPECT_NEAR(manaBefore - caster->mana.GetValue(), c.manaCost, 1.0f);
        EXPECT_LE(foe->GetLife(), lifeBefore - c.leastHurt);
        RemoveAgent(caster);
        if (!foe->IsDead()) RemoveAgent(foe);
        Run(5);
    }
}

// The feast's button aims; a click on a fallen foe's corpse sends the wounded ghast to feed on the
// corpse: its life climbs while it channels and the corpse is marked as consumed.
TEST_F(DemoSpellButtonsCrossTest, TheFeastsButtonAimsAndAClickOnACorpseFeedsTheGhast) {
    Unit* const ghast = Caster("hgsf");
    ASSERT_NE(ghast, nullptr);
    ghast->SetLife(250);
    Unit* const meal = MakeUnit(1, 200.0f, 0.0f, "kspr");
    ASSERT_NE(meal, nullptr);
    meal->SetLife(0);
    Run(50);
    ASSERT_TRUE(meal->IsDead());
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAcan::kOrderId, 1, 2));
    ASSERT_TRUE(root_->IsTargetingModeCurrent());
    EXPECT_EQ(root_->input().targetingMode().order(), AbilityAcan::kOrderId);
    // On the corpse: the click counts on the ground beneath it, and the feast finds it there.
    Press(ScreenOf(*meal), kLeftMouseButton);
    Run(50 * 3);
    EXPECT_TRUE(root_->IsStandardModeCurrent()) << "error " << root_->lastOrderError();
    EXPECT_GE(ghast->GetLife(), 265.0f) << "a second of feeding at least";
    EXPECT_NE(meal->unitFlags & AbilityAcan::kUnitFlagConsumed, 0u);
    EXPECT_TRUE(ArtShown("healingfield", meal, {}, 0)) << "the feast's art stands on the corpse";
}

// An ability's effect art shows on the unit it is put on when the data has its model, at its
// level's entry; art that names a model nobody made makes no object at all.
TEST_F(DemoSpellButtonsCrossTest, AnAbilitysEffectArtShowsOnItsUnitOnlyWhenTheDataHasItsModel) {
    struct Case {
        const char* caster;
        const char* spellClass;  // the caster's spell of the class: its data names the art
        const char* art;         // or null: its data names a model nobody made
    };
    const Case cases[] = {
        {"hgsf", "Acan", "healingfield"}, {"Kmar", "Acri", nullptr}, {"Kmar", "Acyc", nullptr}};
    const auto effectsOn = [](const Unit& unit) {
        std::pair<const Unit*, std::vector<const EffectObject*>> found{&unit, {}};
        ForEachAgentOfType(
            EffectObject::kTypeCode,
            [](Agent* agent, void* context) {
                auto& q = *static_cast<std::pair<const Unit*, std::vector<const EffectObject*>>*>(context);
                const auto* const effect = dynamic_cast<const EffectObject*>(agent);
                if (effect != nullptr && effect->target.Handle() == q.first->Handle())
                    q.second.push_back(effect);
                return 1;
            },
            &found, true);
        return found.second;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spellClass);
        Unit* const caster = MakeUnit(0, 0.0f, 0.0f, c.caster);
        ASSERT_NE(caster, nullptr);
        Unit* const on = MakeUnit(1, 200.0f, 0.0f, "kwar");
        ASSERT_NE(on, nullptr);
        Run(5);
        auto* const ability = dynamic_cast<Ability*>(FindAbility(*caster, CodeFromString(c.spellClass)));
        ASSERT_NE(ability, nullptr);
        const std::size_t before = effectsOn(*on).size();
        GetAbilityServices().AttachAbilityEffectToUnit(*ability, *on);
        EXPECT_EQ(effectsOn(*on).size(), before + (c.art != nullptr ? 1 : 0));
        if (c.art != nullptr) {
            EXPECT_TRUE(ArtShown(c.art, on, {}, 0));
            // A shared effect stands 5 seconds, then plays its death for 2.
            Run(50 * 8);
            EXPECT_EQ(effectsOn(*on).size(), before) << "it plays once and goes";
        }
        RemoveAgent(caster);
        RemoveAgent(on);
        Run(5);
    }
}

// Each of the other spells from its button (the Ember Adept's dart and the Feeding Ghast's bone
// rise among them): the button at its place starts aiming with its order, a click on the foe (or
// on the ground where the foe stands) casts it, its mana goes, its art shows and its sound plays,
// and it does what it is for: the foe carries the spell's buff, or the spell's summons stand on
// the caster's side, or the foe is hurt.
TEST_F(DemoSpellButtonsCrossTest, EveryTargetedSpellAndSummonIsCastByAClickFromItsButton) {
    struct Case {
        const char* what;
        const char* caster;
        OrderId order;
        int column;
        Real manaCost;
        const char* foeType;
        const char* buffOnFoe;  // or null
        const char* summoned;   // or null: the type that comes on the caster's side
        int leastSummoned;
        Real leastHurt;
        int seconds;
        const char* art;
        bool artOnCaster;  // or where the spell lands
        const char* sound;
    };
    const Case cases[] = {
        {"sapping curse", "Kmar", AbilityAcri::kAnswers[0], 2, 40, "kwar", "Bcri", nullptr, 0, 0, 1,
         "sapflash", true, "sap.wav"},
        {"updraft", "Kmar", AbilityAcyc::kAnswers[0], 3, 50, "kwar", "Bcyc", nullptr, 0, 0, 1, "updraft",
         true, "gust.wav"},
        {"binding", "Kmar", AbilityANsl::kOrderId, 1, 60, "nwlf", nullptr, "nwlf", 1, 0, 5, "binding", true,
         "sap.wav"},
        {"cinder rain", "Kmar", AbilityANrf::kOrderId, 0, 75, "kwar", nullptr, nullptr, 0, 20, 3,
         "cinderimpact", false, "patter.wav"},
        {"pack call", "Fsmt", AbilityANdp::kOrderId, 0, 50, "kwar", nullptr, "nwlf", 2, 0, 3, "summonflash",
         true, "call.wav"},
        {"golem fall", "Fsmt", AbilityANin::kOrderId, 1, 75, "kwar", "BPSE", "fgol", 1, 40, 2, "summonflash",
         true, "call.wav"},
        {"ember dart", "kemb", AbilityANfd::kOrderId, 2, 30, "kwar", nullptr, nullptr, 0, 50, 1, "arcflash",
         true, "crack.wav"},
        {"bone rise", "hgsf", AbilityAUin::kOrderId, 2, 0, "kwar", "BPSE", "hbon", 1, 15, 2, "summonflash",
         true, "call.wav"},
        // The Dryad's card is crowded: her swarm is shown away from its own place.
        {"crawler swarm", "sdry", AbilityANrc::kOrderId, -1, 60, "kwar", nullptr, "fcrw", 3, 0, 4,
         "summonflash", true, "call.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit* const caster = Caster(c.caster);
        ASSERT_NE(caster, nullptr);
        caster->mana.SetValue(caster->mana.GetMaximum());
        ASSERT_GE(caster->mana.GetValue(), c.manaCost);
        Unit* const foe = MakeUnit(1, 350.0f, 0.0f, c.foeType);
        ASSERT_NE(foe, nullptr);
        Run(5);
        const int summonedBefore = c.summoned != nullptr ? CountUnitsOf(0, CodeFromString(c.summoned)) : 0;
        const Real manaBefore = caster->mana.GetValue();
        const Real lifeBefore = foe->GetLife();
        ASSERT_NO_FATAL_FAILURE(AimAndCastAt(*foe, c.order, c.column, 15 + 50 * c.seconds, c.art,
                                             c.artOnCaster ? caster : nullptr, c.sound));
        EXPECT_NEAR(manaBefore - caster->mana.GetValue(), c.manaCost, 1.0f);
        if (c.buffOnFoe != nullptr) {
            EXPECT_TRUE(Carries(*foe, c.buffOnFoe)) << c.buffOnFoe;
        }
        if (c.summoned != nullptr) {
            EXPECT_GE(CountUnitsOf(0, CodeFromString(c.summoned)) - summonedBefore, c.leastSummoned);
        }
        if (c.leastHurt > 0) {
            EXPECT_LE(foe->GetLife(), lifeBefore - c.leastHurt);
        }
        // The next case starts clean: the caster, the foe and the summons go.
        RemoveAgent(caster);
        if (!foe->IsDead()) RemoveAgent(foe);
        if (c.summoned != nullptr)
            for (Unit* const summon : UnitsOf(0, CodeFromString(c.summoned))) RemoveAgent(summon);
        Run(5);
    }
}

// The Commander's titan form, learned at his sixth level, from its button, which casts at once:
// through a second of growth he grows into it, with more life and armor, and a foe's curse no
// longer takes on him; when it ends he is himself again and takes spells as before.
TEST_F(DemoSpellButtonsCrossTest, TheCommandersTitanFormGrowsHimAndKeepsTheFoesSpellsOff) {
    Unit* const commander = Caster("Kcmd");
    ASSERT_NE(commander, nullptr);
    auto* const hero = dynamic_cast<AbilityAHer*>(ResolveHandle(commander->heroAbility.Handle()));
    ASSERT_NE(hero, nullptr);
    hero->AddHeroExperience(AbilityAHer::GetHeroXpForLevel(6), false, true, false);
    hero->skillPoints = 1;
    ASSERT_TRUE(hero->LearnSkill(CodeFromString("AKtf")));
    commander->mana.SetValue(commander->mana.GetMaximum());
    Run(5);
    auto* const form = dynamic_cast<AbilityAHav*>(FindAbility(*commander, AbilityAHav::kTypeCode));
    ASSERT_NE(form, nullptr);
    const Real lifeBefore = commander->GetLifeMaximum();
    const Real armorBefore = commander->armor.Value();
    const Real manaBefore = commander->mana.GetValue();
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAHav::kCastOrderId, 1, 2));
    Run(50 * 2);
    ASSERT_NE(FindAbility(*commander, BuffBHav::kTypeCode), nullptr);
    EXPECT_FALSE(form->InTransition());
    // Less what his sixth level's intelligence gives back in the two seconds.
    EXPECT_NEAR(manaBefore - commander->mana.GetValue(), 150, 3.0f);
    EXPECT_FLOAT_EQ(commander->GetLifeMaximum(), lifeBefore + 200);
    EXPECT_FLOAT_EQ(commander->armor.Value(), armorBefore + 5);
    Unit* const marshal = MakeUnit(1, 300.0f, 0.0f, "Kmar");
    ASSERT_NE(marshal, nullptr);
    auto* const curse = dynamic_cast<Ability*>(FindAbility(*marshal, AbilityAcri::kTypeCode));
    ASSERT_NE(curse, nullptr);
    EXPECT_EQ(DispatchToAbilities(*commander, 0xD007F, curse), kStatusSpellBlocked);
    RemoveAgent(marshal);
    Run(50 * 30);
    EXPECT_EQ(FindAbility(*commander, BuffBHav::kTypeCode), nullptr);
    EXPECT_FLOAT_EQ(commander->GetLifeMaximum(), lifeBefore);
}

// A ghast only a little hurt fills its life within a second or two of feeding: its cast ends then,
// as the channel's own end would (it no longer channels, and its card is free again), its life
// is full, no more, and the corpse is gone.
TEST_F(DemoSpellButtonsCrossTest, AGhastWhoseLifeFillsEndsItsFeastAndTheCorpseGoes) {
    Unit* const ghast = Caster("hgsf");
    ASSERT_NE(ghast, nullptr);
    auto* const feast = dynamic_cast<AbilityAcan*>(FindAbility(*ghast, AbilityAcan::kTypeCode));
    ASSERT_NE(feast, nullptr);
    ghast->SetLife(ghast->GetLifeMaximum() - 20);
    Unit* const meal = MakeUnit(1, 150.0f, 0.0f, "kspr");
    ASSERT_NE(meal, nullptr);
    const ObjectHandle mealHandle = meal->Handle();
    meal->SetLife(0);
    Run(50);
    ASSERT_NO_FATAL_FAILURE(PressButton(AbilityAcan::kOrderId, 1, 2));
    Press(ScreenOf(*meal), kLeftMouseButton);
    bool fed = false;
    for (int frame = 0; frame < 50 * 2 && !fed; ++frame) {
        Run(1);
        fed = feast->IsConsuming();
    }
    ASSERT_TRUE(fed) << "error " << root_->lastOrderError();
    EXPECT_TRUE(feast->IsCasting());
    Run(50 * 4);
    EXPECT_FALSE(feast->IsConsuming());
    EXPECT_FALSE(feast->IsCasting()) << "the cast ended with the feast, not 20 seconds on";
    EXPECT_FALSE(feast->finishTimer.IsScheduled());
    EXPECT_EQ(feast->blockCount, 0);
    EXPECT_FLOAT_EQ(ghast->GetLife(), ghast->GetLifeMaximum());
    EXPECT_EQ(ResolveHandle(mealHandle), nullptr) << "the corpse is gone";
}

}  // namespace
}  // namespace tessera
