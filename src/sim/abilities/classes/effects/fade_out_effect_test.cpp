// The fade-out effect on a unit of a running game: whole until the last 2.5 seconds, then fading
// with its countdown, and whole again whenever it ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/effects/fade_out_view.h"
#include "sim/abilities/classes/two_listener_tracker.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

struct FadeLog final : FadeOutView {
    void BindFadeOutAlpha(Agent&, TwoListenerTracker& effect) override {
        calls.push_back("bind " + std::to_string(effect.FadeAlpha()));
    }
    void SetTargetAlpha(Agent&, std::int32_t alpha) override { calls.push_back("alpha " + std::to_string(alpha)); }
    std::vector<std::string> calls;
};

struct FadeOutEffectTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        FadeOutViewPort::Install(view);
        target = NewUnit(0);
        effect = Make<FadeOutEffect>(FadeOutEffect::kTypeCode);
        ASSERT_TRUE(target != nullptr && effect != nullptr);
        handle = effect->Handle();
    }
    void TearDown() override {
        FadeOutViewPort::TakeBack();
        OrderRoadTest::TearDown();
    }
    static void RunFor(Real seconds) {
        const int slices = static_cast<int>(seconds * 40.0f + 0.5f);
        for (int i = 0; i < slices; ++i) AdvanceFirstClock(0.025f);
    }
    bool EffectLives() const { return ResolveHandle(handle) != nullptr; }

    FadeLog view;
    Agent* target = nullptr;
    FadeOutEffect* effect = nullptr;
    ObjectHandle handle{};
};

TEST_F(FadeOutEffectTest, ATenSecondFadeStartsAtSevenAndAHalfAndEndsWhole) {
    effect->StartFadeOut(target, 10.0f);
    RunFor(7.4f);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(effect->FadeAlpha(), 255);
    RunFor(0.2f);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bind 255"})) << "bound as the fade starts, still whole";
    EXPECT_TRUE(effect->Fading());
    RunFor(1.15f);
    EXPECT_NEAR(effect->FadeAlpha(), 127, 3) << "halfway through the fade";
    RunFor(1.5f);
    EXPECT_FALSE(EffectLives()) << "the countdown's end ends the effect";
    EXPECT_EQ(view.calls.back(), "alpha 255");
}

TEST_F(FadeOutEffectTest, AStoppedFadeLeavesItsTargetWholeAndAGoneTargetIsNotBound) {
    effect->StartFadeOut(target, 10.0f);
    RunFor(8.0f);
    effect->StopFadeOut();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bind 255", "alpha 255"}));
    EXPECT_FALSE(EffectLives());

    view.calls.clear();
    auto* const second = Make<FadeOutEffect>(FadeOutEffect::kTypeCode);
    Agent* const goes = NewUnit(0);
    second->StartFadeOut(goes, 4.0f);
    RemoveAgent(goes);
    RunFor(5.0f);
    EXPECT_TRUE(view.calls.empty()) << "nothing to bind or give back for a target that went";
}

}  // namespace
}  // namespace tessera
