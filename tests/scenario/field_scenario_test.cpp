// Channelled fields in a game, cast from the command card without a target: the Warden's healing
// field counts the units of his side within 300 of him while he channels, the Smith's falling
// embers strike the enemies within 250 of him. Ending the channel early with another order takes
// the field and what it gave away at once; each plays through a save taken while its field lies.
// While a field lies its art stands on the ground and its sound loops there, a saved one too.

#include <gtest/gtest.h>

#include <vector>

#include "scenario_fixture.h"
#include "step_watch.h"

#include "model/model_instance_stand_in.h"
#include "object/type_registry.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/areas/ability_aetq_field_channel.h"
#include "sim/abilities/classes/areas/ability_aoeq_earthquake.h"
#include "sim/abilities/classes/areas/effect_xetq_field.h"
#include "sound/agent_sounds.h"

namespace tessera {
namespace {

using namespace scenario;

using FieldScenarioTest = testing::ScenarioTest;

// The near soldier is counted while the Warden channels and let go the moment a move order ends
// the channel; the far one never is.
TEST_F(FieldScenarioTest, AMoveOrderEndsTheHealingFieldAndItsHealingAtOnce) {
    const Scenario scenario{
        .name = "the Warden channels a healing field, then walks off",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}},
                  {.name = "near", .type = "kspr", .at = {150, 0}},
                  {.name = "far", .type = "kspr", .at = {900, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"warden"}, .order = AbilityAEtq::kOrderId},
             {.step = Seconds(4), .select = {"warden"}, .order = move_plan::kMove, .point = Point{-600, 0}}},
        .expectations = {{.step = Seconds(2.5), .unit = "near", .carries = {"AEtr"}},
                         {.step = Seconds(2.5), .unit = "far", .lacks = {"AEtr"}},
                         {.step = Seconds(2.5),
                          .unit = "warden",
                          .carries = {"AEtr"},
                          .order = AbilityAEtq::kOrderId,
                          .live = LiveAgents{"XEtq", Exactly(1)}},
                         {.step = Seconds(4.2), .unit = "near", .lacks = {"AEtr"}},
                         {.step = Seconds(4.2),
                          .unit = "warden",
                          .lacks = {"AEtr"},
                          .live = LiveAgents{"XEtq", Exactly(0)}}},
        .steps = Seconds(6),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// After every step: how many fields lie, whether each shows its model, and how many places loop the
// healing field's sound.
class FieldPresentationWatch final : public StepWatch {
  public:
    int stepsWithAField = 0;
    int stepsAfterTheField = 0;
    int unshownFields = 0;
    int wrongLoops = 0;

  protected:
    void Check() override {
        // The loaded game starts again from the save's step.
        const auto now = NetGetGameTime();
        if (now < lastTime_) loaded_ = true;
        lastTime_ = now;
        const std::vector<FieldXEtq*> fields = CollectAgentsOfType<FieldXEtq>(FieldXEtq::kTypeCode, false);
        const int loops = GetAgentSoundEmitterCount(kSound);
        if (fields.empty()) {
            if (stepsWithAField > 0) ++stepsAfterTheField;
            if (loops != 0) ++wrongLoops;
            return;
        }
        ++stepsWithAField;
        // A loaded field's model comes back through the model layer's own records, which the
        // stand-ins do not keep: its model is looked at before the load only.
        for (const FieldXEtq* const field : fields) {
            const auto* const shown = dynamic_cast<const StandInModelInstance*>(field->GetShownModel());
            if (!loaded_ && (shown == nullptr || shown->path != kArt)) ++unshownFields;
        }
        if (loops != 1) ++wrongLoops;
    }

  private:
    // The demo's healing field's effect art and sound.
    static constexpr const char* kArt = "effects\\healingfield";
    static constexpr const char* kSound = "AbilityCast";
    decltype(NetGetGameTime()) lastTime_ = 0;
    bool loaded_ = false;
};

// The models the game's objects take, standing in for the view's: each keeps the path it was given.
struct StandInModels {
    StandInModels() { InstallStandInModelServices(); }
    ~StandInModels() { RemoveStandInModelServices(); }
    StandInModels(const StandInModels&) = delete;
    StandInModels& operator=(const StandInModels&) = delete;
};

// The Warden's healing field runs its 10 seconds: its model stands and its sound loops at its place
// every step it lies, the loop before and after a save in its middle, and the loop ends with it.
TEST_F(FieldScenarioTest, TheFieldShowsItsArtAndLoopsItsSoundWhileItLies) {
    const Scenario scenario{
        .name = "the Warden's healing field runs out",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}},
                  {.name = "near", .type = "kspr", .at = {150, 0}}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = AbilityAEtq::kOrderId}},
        .expectations = {{.step = Seconds(2), .unit = "near", .carries = {"AEtr"}},
                         {.step = Seconds(12.5), .unit = "near", .lacks = {"AEtr"}}},
        .steps = Seconds(13),
        .saveAt = Seconds(5),
    };
    const StandInModels models;
    FieldPresentationWatch watch;
    Run(scenario);
    // Its 10 seconds in the first game, and the 6 after the save in the loaded one.
    EXPECT_GT(watch.stepsWithAField, Seconds(15.5));
    EXPECT_GT(watch.stepsAfterTheField, 0);
    EXPECT_EQ(watch.unshownFields, 0) << "steps whose field showed no model";
    EXPECT_EQ(watch.wrongLoops, 0) << "steps whose sound did not loop once while a field lay, or after";
}

// A soldier in the Warden's field that goes over to the foe leaves it at once: the field takes only
// units of the Warden's side. The field goes on for the soldier who stays.
TEST_F(FieldScenarioTest, AUnitThatChangesSidesLeavesTheHealingFieldAtOnce) {
    const Scenario scenario{
        .name = "a soldier in the Warden's field goes over to the foe",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}},
                  {.name = "turncoat", .type = "kspr", .at = {150, 0}},
                  {.name = "loyal", .type = "kspr", .at = {-150, 0}}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = AbilityAEtq::kOrderId}},
        .handovers = {{.step = Seconds(3), .unit = "turncoat", .owner = 1}},
        .expectations = {{.step = Seconds(2.9), .unit = "turncoat", .carries = {"AEtr"}},
                         {.step = Seconds(3), .unit = "turncoat", .lacks = {"AEtr"}, .owner = 1},
                         {.step = Seconds(3.5), .unit = "loyal", .carries = {"AEtr"}},
                         {.step = Seconds(3.5), .unit = "warden", .order = AbilityAEtq::kOrderId}},
        .steps = Seconds(4),
        .saveAt = Seconds(3.2),
    };
    Run(scenario);
}

// The embers strike the foe (100 life) within the field for 20 every two seconds for the six
// seconds of the channel, and the field goes when the channel runs out.
Scenario FallingEmbers() {
    return Scenario{
        .name = "the Smith channels falling embers over a foe",
        .units = {{.name = "smith", .type = "Fsmt", .at = {0, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {150, 0}},
                  {.name = "second foe", .type = "kspr", .owner = 1, .at = {0, -150}}},
        .commands = {{.step = Seconds(1), .select = {"smith"}, .order = AbilityAEsf::kOrderId}},
        .expectations =
            {{.step = Seconds(2), .unit = "foe", .carries = {"AEsd"}, .live = LiveAgents{"XEsf", Exactly(1)}},
             {.step = Seconds(5.5), .unit = "foe", .life = Between(1, 80)},
             {.step = Seconds(5.5), .unit = "second foe", .life = Between(1, 80)},
             {.step = Seconds(5.5), .unit = "smith", .order = AbilityAEsf::kOrderId},
             {.step = Seconds(8.5),
              .unit = "foe",
              .lacks = {"AEsd"},
              .live = LiveAgents{"XEsf", Exactly(0)}}},
        .steps = Seconds(9),
        .saveAt = Seconds(3),
    };
}

TEST_F(FieldScenarioTest, FallingEmbersStrikeTheFoesUntilTheChannelRunsOut) {
    Run(FallingEmbers());
}

// Each struck unit draws its own moments from the game's stream: a second game and a second
// process fed the same commands strike alike.
TEST_F(FieldScenarioTest, TheSameEmbersFallInASecondGameAndASecondProcess) {
    Scenario scenario = FallingEmbers();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "FieldScenarioTest.TheSameEmbers*", "TESSERA_FIELD_DIGEST");
}

// The Marshal's earthquake of 3.5 seconds a second after the cast: three shakes of 40 on the
// foe's cottage (1200 life; it is marked while shaken), the foe's swordsman slowed and unhurt; the quake goes
// after the third shake and the swordsman's slow two seconds later.
TEST_F(FieldScenarioTest, TheEarthquakeShakesThreeTimesHurtingBuildingsAndSlowingUnits) {
    const Scenario scenario{
        .name = "the Marshal's earthquake among a foe's cottage and swordsman",
        .units = {{.name = "commander", .type = "Kmar", .at = {0, 0}},
                  {.name = "cottage", .type = "kcot", .owner = 1, .at = {500, 0}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {500, 150}}},
        .commands = {{.step = Seconds(1),
                      .select = {"commander"},
                      .order = AbilityAOeq::kOrderId,
                      .point = Point{500, 64}}},
        .expectations = {{.step = Seconds(1), .unit = "cottage", .life = Exactly(1200)},
                         {.step = Seconds(4),
                          .unit = "cottage",
                          .carries = {"BOea"},
                          .live = LiveAgents{"XOeq", Exactly(1)}},
                         {.step = Seconds(4), .unit = "foe", .life = Exactly(100), .carries = {"BOeq"}},
                         {.step = Seconds(7),
                          .unit = "cottage",
                          .life = Exactly(1080),
                          .lacks = {"BOea"},
                          .live = LiveAgents{"XOeq", Exactly(0)}},
                         {.step = Seconds(9), .unit = "foe", .life = Exactly(100), .lacks = {"BOeq"}}},
        .steps = Seconds(10),
        .saveAt = Seconds(3.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
