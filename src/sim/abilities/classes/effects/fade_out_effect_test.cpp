// The fade-out effect on a unit of a running game: whole until the last 2.5 seconds, then fading
// with its countdown, and whole again whenever it ends.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "game/simulation_events.h"
#include "game/simulation_events_test_support.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

// Gives each test one unit and one effect not yet started. The handle is kept because the effect
// can end in the middle of a test; EffectLives then asks by handle instead of touching the raw
// pointer.
struct FadeOutEffectTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        target = NewUnit(0);
        effect = Make<FadeOutEffect>(FadeOutEffect::kTypeCode);
        ASSERT_TRUE(target != nullptr && effect != nullptr);
        handle = effect->Handle();
    }
    static void RunFor(Real seconds) {
        // Time runs in slices of 0.025 seconds, 40 to the second; adding 0.5 rounds to the nearest
        // slice, so 7.4 seconds give 296.
        const int slices = static_cast<int>(seconds * 40.0f + 0.5f);
        for (int i = 0; i < slices; ++i) AdvanceFirstClock(0.025f);
    }
    bool EffectLives() const { return ResolveHandle(handle) != nullptr; }
    // What the model layer has been told of fades so far, in order: the binding with its first
    // alpha, and the alphas given.
    const std::vector<std::string>& Told() {
        // Other kinds of event are dropped, and the texts add up over calls until told is cleared.
        for (const SimulationEvent& event : testing::TakeGameEvents()) {
            if (const auto* const bound = std::get_if<FadeOutAlphaBound>(&event)) {
                told.push_back("bind " + std::to_string(bound->alpha));
            } else if (const auto* const set = std::get_if<FadeOutAlphaSet>(&event)) {
                told.push_back("alpha " + std::to_string(set->alpha));
            }
        }
        return told;
    }

    std::vector<std::string> told;
    Agent* target = nullptr;
    FadeOutEffect* effect = nullptr;
    ObjectHandle handle{};
};

// The fade starts at 10 - 2.5 = 7.5 seconds, so the checks at 7.4 and 7.6 enclose it.
TEST_F(FadeOutEffectTest, ATenSecondFadeStartsAtSevenAndAHalfAndEndsWhole) {
    effect->StartFadeOut(target, 10.0f);
    RunFor(7.4f);
    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(effect->FadeAlpha(), 255);
    RunFor(0.2f);
    EXPECT_EQ(Told(), (std::vector<std::string>{"bind 255"})) << "bound as the fade starts, still whole";
    EXPECT_TRUE(effect->Fading());
    // At 8.75 seconds 1.25 of the last 2.5 are left, hence an alpha near half of 255.
    RunFor(1.15f);
    EXPECT_NEAR(effect->FadeAlpha(), 127, 3) << "halfway through the fade";
    RunFor(1.5f);
    EXPECT_FALSE(EffectLives()) << "the countdown's end ends the effect";
    EXPECT_EQ(Told().back(), "alpha 255");
}

TEST_F(FadeOutEffectTest, AStoppedFadeLeavesItsTargetWholeAndAGoneTargetIsNotBound) {
    effect->StartFadeOut(target, 10.0f);
    // Eight seconds lie inside the fade, so the alpha is already bound when the stop comes.
    RunFor(8.0f);
    effect->StopFadeOut();
    EXPECT_EQ(Told(), (std::vector<std::string>{"bind 255", "alpha 255"}));
    EXPECT_FALSE(EffectLives());

    // Collects what is still pending, then empties the list for the second effect.
    Told();
    told.clear();
    auto* const second = Make<FadeOutEffect>(FadeOutEffect::kTypeCode);
    Agent* const goes = NewUnit(0);
    second->StartFadeOut(goes, 4.0f);
    // The target goes before the fade would start at 1.5 seconds; the run then passes the
    // countdown's end too.
    RemoveAgent(goes);
    RunFor(5.0f);
    EXPECT_TRUE(Told().empty()) << "nothing to bind or give back for a target that went";
}

}  // namespace
}  // namespace tessera
