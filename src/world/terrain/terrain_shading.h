#pragma once
// The visibility shading's own state: one level per cell (0 plain .. 255 masked) with the level
// each moves toward, the clock and rate of that move, the colour ramps that turn levels into
// tints (32-bit and 16-bit forms), and the game's record of what the local player sees. The
// terrain owns one TerrainShading (terrain.Shading()); which cells are stepped (the chunks around
// the view) and the texels made from the levels stay with the terrain.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

struct VisibilitySource;

class TerrainShading {
  public:
    // Zeroes the clock and builds the ramps.
    void Init();
    void BuildRamps();
    std::uint32_t RampEntry(int ramp, int level) const;
    std::uint16_t RampEntry16(int ramp, int level) const;
    // The levels of every cell: plain in the editor, masked in the game.
    void Alloc(std::size_t cells, bool editor);
    void Clear();
    // Each switch rebuilds what depends on it; false when it was already so.
    bool SetAltRampEnds(bool on);
    void SetShadowPalette(bool on) { shadowPalette_ = on; }
    bool Set16Bit(bool on);
    bool AltRampEnds() const { return altRampEnds_; }
    bool ShadowPalette() const { return shadowPalette_; }
    bool Is16Bit() const { return sixteenBit_; }
    // Not owned.
    void SetSource(const VisibilitySource* source) { source_ = source; }
    const VisibilitySource* Source() const { return source_; }
    // The level a cell moves toward: from the source, plain without one or while shading is off.
    int TargetOfCell(std::int32_t col, std::int32_t row, bool enabled) const;
    // Advances the clock; true when, without a source, the targets are due to be asked again.
    bool Advance(float elapsed, std::uint32_t nowMs);
    float Clock() const { return clock_; }
    // The steps a level moves now since the last move (at least one), and the clock noted.
    int StepSince(float& lastMove) const;
    bool Sized(std::size_t cells) const { return current_.size() == cells; }
    void SetTarget(std::size_t cell, int level) { target_[cell] = static_cast<std::uint8_t>(level); }
    // The cell's level moved toward its target by step.
    void MoveLevel(std::size_t cell, int step);
    const std::vector<std::uint8_t>& Current() const { return current_; }
    const std::vector<std::uint8_t>& Target() const { return target_; }

  private:
    const VisibilitySource* source_ = nullptr;
    float clock_ = 0.0f;
    float duration_ = 1.0f;
    float rate_ = 255.0f;
    std::vector<std::uint8_t> target_;
    std::vector<std::uint8_t> current_;
    std::array<std::array<std::uint32_t, 256>, 4> ramps_{};
    std::array<std::array<std::uint16_t, 256>, 4> ramps16_{};
    bool altRampEnds_ = false;
    bool shadowPalette_ = false;
    bool sixteenBit_ = false;
    std::uint32_t lastTargetMarking_ = 0;
};

}  // namespace tessera
