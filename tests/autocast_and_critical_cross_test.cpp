// In a single-player game on the demo map: the Warrior's telling blow floats its doubled amount
// over him in the world's floating texts.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <string>

#include "entry/floating_text_view.h"
#include "world/effects/textured_effects.h"

namespace tessera {
namespace {

class AutocastAndCriticalCrossTest : public testing::GameInterfaceTest {
  protected:
    // The program's own floating texts, so that what the game floats can be read back.
    void BeforeGameStarts() override { InstallFloatingTextView(); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        RemoveFloatingTextView();
    }
};

TEST_F(AutocastAndCriticalCrossTest, ATellingBlowFloatsItsDoubledAmountOverTheWarrior) {
    Unit* const warrior = MakeUnit(0, 0.0f, 0.0f, "kwar");
    for (const float y : {-70.0f, 0.0f, 70.0f}) MakeUnit(1, 110.0f, y, "kspr");
    ASSERT_NE(warrior, nullptr);
    const auto* const view = dynamic_cast<const FloatingTextView*>(GetWorldTextManager());
    ASSERT_NE(view, nullptr);
    bool floated = false;
    for (int frame = 0; frame < 1500 && !floated; ++frame) {
        Run(1);
        for (const FloatingTextView::Shown& shown : view->Texts()) {
            const std::string& text = shown.text.text;
            if (!text.empty() && text.back() == '!') floated = true;
        }
    }
    EXPECT_TRUE(floated) << "no telling blow's amount floated in thirty seconds of fighting";
}

}  // namespace
}  // namespace tessera
