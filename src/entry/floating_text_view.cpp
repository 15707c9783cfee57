/*
 * Keeps the floating texts with their ages and draws them over the world. The world makes the
 * manager through the services and hands texts to Add; Update ages and drops them, and Draw works
 * out place and colour afresh from the age and the current camera.
 */
#include "entry/floating_text_view.h"

#include <algorithm>

#include "gfx/device_facade.h"
#include "gfx/text/default_fonts.h"
#include "gfx/text/fonts.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"

namespace tessera {

namespace {

constexpr float kInterfaceWidth = 0.8f;
constexpr float kInterfaceHeight = 0.6f;
// Wide enough for a short word, centred on the point.
constexpr float kTextBoxWidth = 0.2f;

class FloatingTextViewServices final : public WorldEffectServices {
  public:
    // Font and height go unused: Draw takes the default font and each text's own size.
    std::unique_ptr<WorldTextManager> CreateWorldTextManager(const char* /*font*/,
                                                             float /*height*/) override {
        return std::make_unique<FloatingTextView>();
    }
};

FloatingTextViewServices& Services() {
    static FloatingTextViewServices services;
    return services;
}

}  // namespace

void FloatingTextView::Add(const WorldFloatingText& text) {
    // Written as a negation so that a NaN lifetime is refused too; Update's age test would never
    // remove such a text.
    if (text.text.empty() || !(text.lifetime > 0.0f)) return;
    texts_.push_back(Shown{text, 0.0f});
}

void FloatingTextView::Update(const float elapsed) {
    for (Shown& shown : texts_) shown.age += elapsed;
    std::erase_if(texts_, [](const Shown& shown) { return shown.age >= shown.text.lifetime; });
}

std::uint32_t FloatingTextView::FadedColor(const Shown& shown) {
    const WorldFloatingText& text = shown.text;
    const float fadeLength = text.lifetime - text.fadeStart;
    // The second test also keeps a zero or negative fade length out of the division below.
    if (shown.age <= text.fadeStart || !(fadeLength > 0.0f)) return text.color;
    const float left = std::clamp(1.0f - (shown.age - text.fadeStart) / fadeLength, 0.0f, 1.0f);
    // With lifetime 2, fade start 1 and age 1.5, left is 0.5; an alpha of 255 gives 127.5, cut to
    // 127 (0x7F).
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(text.color >> 24) * left);
    return (alpha << 24) | (text.color & 0x00FFFFFFu);
}

bool FloatingTextView::ScreenPoint(const Shown& shown, const Matrix4& viewProjection, float& x, float& y) {
    const Vector3& p = shown.text.point;
    const Vector4 clip = TransformVector4(Vector4{p.x, p.y, p.z, 1.0f}, viewProjection);
    // Tested before the divisions by w; x and y keep their old values on false.
    if (clip.w <= 0.0f) return false;
    // Clip -1 to 1 becomes 0 to 0.8. The drift is added after the projection, so its speed on the
    // screen does not depend on distance.
    x = (clip.x / clip.w + 1.0f) * 0.5f * kInterfaceWidth + shown.text.drift.x * shown.age;
    y = (clip.y / clip.w + 1.0f) * 0.5f * kInterfaceHeight + shown.text.drift.y * shown.age;
    return true;
}

void FloatingTextView::Draw() {
    text::TextFont* const font = GetTextFont(GetDefaultFont(0));
    if (texts_.empty() || font == nullptr) return;
    const Matrix4 viewProjection = GetViewProjectionMatrix();
    for (const Shown& shown : texts_) {
        float x = 0.0f;
        float y = 0.0f;
        if (!ScreenPoint(shown, viewProjection, x, y)) continue;
        const float position[3] = {x - kTextBoxWidth * 0.5f, y, 0.0f};
        text::DrawTextImmediate(font, shown.text.text.c_str(), shown.text.size, position, FadedColor(shown),
                                kTextBoxWidth, shown.text.size, 0, 1, text::kTextShadow, 0.0f, 0.0f);
    }
}

WorldEffectServices& FloatingTextServices() {
    return Services();
}

}  // namespace tessera
