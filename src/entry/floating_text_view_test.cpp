// The floating texts the player sees: what is kept, how a text fades and rises on the screen,
// and the miss text a missed attack hands to the world.

#include "entry/floating_text_view.h"

#include <gtest/gtest.h>

#include "world/effects/textured_effects.h"

namespace tessera {
namespace {

WorldFloatingText Text(const char* shown, float lifetime = 2.0f, float fadeStart = 1.0f) {
    WorldFloatingText text;
    text.text = shown;
    text.color = 0xFF204060u;
    text.lifetime = lifetime;
    text.fadeStart = fadeStart;
    return text;
}

TEST(FloatingTextView, ATextStaysForItsLifetimeAndAnEmptyOrLifelessOneIsNotKept) {
    FloatingTextView view;
    view.Add(Text("miss"));
    view.Add(Text(""));
    view.Add(Text("gone", 0.0f));
    ASSERT_EQ(view.Texts().size(), 1u);
    view.Update(1.5f);
    EXPECT_EQ(view.Texts().size(), 1u);
    view.Update(0.5f);
    EXPECT_TRUE(view.Texts().empty());
}

TEST(FloatingTextView, TheAlphaFallsFromTheFadeStartToTheEndOfTheLife) {
    struct Case {
        float age;
        float fadeStart;
        std::uint32_t color;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 0xFF204060u},  // before the fade
        {1.5f, 1.0f, 0x7F204060u},  // half way through it
        {2.0f, 1.0f, 0x00204060u},  // at the end
        {1.5f, 2.0f, 0xFF204060u},  // a fade that starts at the end never fades
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        const FloatingTextView::Shown shown{Text("miss", 2.0f, c.fadeStart), c.age};
        EXPECT_EQ(FloatingTextView::FadedColor(shown), c.color);
    }
}

TEST(FloatingTextView, ATextRisesByItsDriftFromWhereItsPointProjectsAndNoneBehindTheCamera) {
    FloatingTextView::Shown shown{Text("miss"), 2.0f};
    shown.text.drift = Vector3{0.0f, 0.03f, 0.0f};
    float x = 0.0f;
    float y = 0.0f;
    // The identity projection puts the origin in the middle of the 0.8 by 0.6 screen.
    ASSERT_TRUE(FloatingTextView::ScreenPoint(shown, Matrix4::Identity(), x, y));
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_FLOAT_EQ(y, 0.3f + 0.06f);
    Matrix4 behind = Matrix4::Identity();
    behind.m[15] = -1.0f;
    EXPECT_FALSE(FloatingTextView::ScreenPoint(shown, behind, x, y));
}

TEST(FloatingTextView, InstalledItIsTheWorldsTextManager) {
    ReleaseWorldText();
    WorldEffectPort::Install(FloatingTextServices());
    WorldAddText(Text("miss"));
    const auto* const view = dynamic_cast<const FloatingTextView*>(GetWorldTextManager());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Texts().size(), 1u);
    ReleaseWorldText();
    WorldEffectPort::TakeBack();
}

}  // namespace
}  // namespace tessera
