/*
 * Maps a numbered cursor state to animation tokens and a tint and applies both to the cursor
 * model. Set is the one place that changes the current state; Push records a state, and Pop sends
 * the recorded one back through Set. The model is asked of the target on each call, so it may come
 * and go between calls.
 */
#include "ui/game/world/cursor_states.h"

#include <array>

namespace tessera {
namespace {

// Three colour bytes (red, green, blue) per state: the neutral states white, the hostile target
// states red, the friendly ones green, the spell and item states blue-white.
constexpr std::array<std::array<std::uint8_t, 3>, kCursorStateCount> kStateColours = {{
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 64, 64},
    {64, 255, 64},   {255, 255, 64},  {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 64, 64},   {64, 255, 64},   {255, 64, 64},   {64, 255, 64},
}};

}  // namespace

std::vector<std::uint32_t> CursorStateTokens(const std::int32_t state) {
    switch (state) {
        case 0: return {0};
        case 1: case 2: case 3: return {1};
        case 4: return {2};
        case 5: case 6: case 7: case 8: return {3};
        case 9: return {5};
        case 10: return {6, 7};
        case 11: return {6, 8};
        case 12: return {6, 9};
        case 13: return {6, 10};
        case 14: return {6, 9, 7};
        case 15: return {6, 9, 8};
        case 16: return {6, 10, 7};
        case 17: return {6, 10, 8};
        default: return {};
    }
}

std::uint32_t CursorStateColour(const std::int32_t state) {
    if (state < 0 || state >= kCursorStateCount) return 0xFFFFFFFFu;
    const auto& c = kStateColours[static_cast<std::size_t>(state)];
    // State 5, with the bytes 255, 64, 64, packs to 0xFFFF4040.
    return 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

void CursorStates::Set(const std::int32_t state, const char* const textureName) {
    ModelInstance* const cursor = target_.CursorInstance();
    if (cursor == nullptr || locked_) return;
    if (state == 0) target_.EndHover();
    if (state == kCursorStateTexture) {
        // The name is kept even when the load yields null and the model's texture is left alone.
        // Pop passes this stored name when it brings state 9 back.
        textureName_ = textureName != nullptr ? textureName : "";
        if (const auto* texture = target_.LoadCursorTexture(textureName_)) {
            cursor->SetReplaceableTexture(texture, kCursorTextureId);
        }
    }
    const std::vector<std::uint32_t> tokens = CursorStateTokens(state);
    // A state without tokens, such as 18, starts no animation but is still stored and coloured
    // opaque white.
    if (!tokens.empty()) cursor->PlayAnimation(tokens.data(), static_cast<std::int32_t>(tokens.size()), 0);
    state_ = state;
    ApplyColour();
}

std::size_t CursorStates::Push(const bool force, const bool useGiven, const std::int32_t state) {
    const std::int32_t saved = useGiven ? state : state_;
    // Force skips both tests, the lock included.
    if (!force && (locked_ || (!stack_.empty() && stack_.back() == saved))) return stack_.size();
    stack_.push_back(saved);
    return stack_.size();
}

void CursorStates::Pop() {
    if (locked_ || stack_.empty()) return;
    const std::int32_t top = stack_.back();
    // Set runs before the entry is removed; without a cursor model it returns early, yet the entry
    // is still dropped.
    Set(top, textureName_.c_str());
    stack_.pop_back();
}

void CursorStates::ApplyColour() {
    ModelInstance* const cursor = target_.CursorInstance();
    if (cursor == nullptr) return;
    cursor->SetColor(state_ == kCursorStatePlayerColour ? target_.LocalPlayerColour() : CursorStateColour(state_));
}

}  // namespace tessera
