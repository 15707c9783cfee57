#pragma once
// The cursor's numbered state (0..17): which animation the cursor model plays and which colour it
// takes, with a stack of saved states that the world view pushes when the pointer leaves it and
// pops when it comes back. While locked (the camera's edge scrolling owns the cursor) nothing is
// pushed, popped or applied.

#include <cstdint>
#include <string>
#include <vector>

#include "object/classes/visible_model.h"

namespace tessera {

inline constexpr std::int32_t kCursorStateCount = 18;
// The state that shows the local player's colour; the others take theirs from a table.
inline constexpr std::int32_t kCursorStatePlayerColour = 8;
// The state whose cursor shows a named texture (replaceable texture 21 of the cursor model).
inline constexpr std::int32_t kCursorStateTexture = 9;
inline constexpr std::int32_t kCursorTextureId = 21;

// The animation tokens of a state (none above 17).
std::vector<std::uint32_t> CursorStateTokens(std::int32_t state);
// The colour (0xAARRGGBB, alpha 0xFF) of a state other than kCursorStatePlayerColour.
std::uint32_t CursorStateColour(std::int32_t state);

// What applying a state needs of the world around it.
class CursorStateTarget {
  public:
    // The root model frame's cursor instance, or null.
    virtual ModelInstance* CursorInstance() = 0;
    virtual std::uint32_t LocalPlayerColour() = 0;
    // State 0 ends the world view's hover first.
    virtual void EndHover() {}
    // The texture of state 9, loaded by base name (null when it cannot be).
    virtual const platform::objects::RefObject* LoadCursorTexture(const std::string& /*name*/) { return nullptr; }

  protected:
    ~CursorStateTarget() = default;
};

class CursorStates {
  public:
    explicit CursorStates(CursorStateTarget& target) : target_(target) {}

    void SetLocked(bool on) { locked_ = on; }
    bool locked() const { return locked_; }
    std::int32_t state() const { return state_; }
    const std::string& textureName() const { return textureName_; }
    const std::vector<std::int32_t>& stack() const { return stack_; }

    // Shows the state on the cursor model; nothing without a cursor instance or while locked.
    void Set(std::int32_t state, const char* textureName);
    // Saves the given state (or the current one); unless forced nothing is saved while locked or
    // when it is already on top. Answers the new count, or the unchanged count.
    std::size_t Push(bool force, bool useGiven, std::int32_t state);
    // Unless locked, shows the top state again and removes it.
    void Pop();
    void Clear() { std::vector<std::int32_t>().swap(stack_); }
    // The cursor model's colour for the current state.
    void ApplyColour();

  private:
    CursorStateTarget& target_;
    std::int32_t state_ = 0;
    bool locked_ = false;
    std::string textureName_;
    std::vector<std::int32_t> stack_;
};

}  // namespace tessera
