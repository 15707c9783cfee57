#pragma once
// The ramp shapes the grid points spell: ramp corners carry flag 0x02, and from them and their
// levels every corner gets a letter (L low, R on the slope, H on top, S a corner of a bend, A and
// B plain ground below and on top, '!' outside the grid). A square whose letters match a ramp
// pattern is drawn as a ramp piece in place of a cliff piece, and ramp corners lift the ground by
// a share of a level. These are questions about the grid alone; the terrain builds the pieces.

#include <cstdint>
#include <vector>

namespace tessera {

class TerrainGrid;

// Corner letters kept while a pass over many chunks reads a grid whose levels and ramp flags stand
// still: one a grid point, 0 until it is first asked for. Each square asks for its four corners
// and each corner is asked for by its four squares, which made the letters most of a map's chunk
// build.
using RampLetterMemo = std::vector<char>;

class TerrainRamps {
  public:
    // With a memo (one entry a grid point), each letter is worked out once.
    explicit TerrainRamps(const TerrainGrid& grid, RampLetterMemo* letters = nullptr)
        : grid_(grid), letters_(letters) {}

    char GetCornerLetter(std::int32_t x, std::int32_t y) const;
    // Letters of corners (x, y + 1), (x + 1, y + 1), (x + 1, y), (x, y); '!' for a missing one.
    void GetSquareLetters(std::int32_t x, std::int32_t y, char out[4]) const;
    // A square with a corner on the slope or in a bend.
    bool IsRampSquare(std::int32_t x, std::int32_t y) const;
    // A ramp square with more than one corner on the slope: no ramp piece fits it.
    bool IsRampSquareBlocked(std::int32_t x, std::int32_t y) const;
    // The first square of a ramp's 2 x 2 block, and which of the four patterns it is.
    bool MatchRampPattern(std::int32_t x, std::int32_t y, int& pattern) const;
    // The first square of a ramp or one of the other three squares of its block.
    bool IsRampSquareValid(std::int32_t x, std::int32_t y) const;
    // The first of the corner's four squares that is a ramp square (and with validOnly, not blocked).
    bool FindRampSquareAtCorner(std::int32_t x, std::int32_t y, bool validOnly, std::int32_t& squareX,
                                std::int32_t& squareY) const;
    // The cliff type of the highest corner of the square and its four neighbours that are ramp
    // squares; kNoCliff for a square that is none or is blocked.
    int GetRampCliffType(std::int32_t x, std::int32_t y) const;
    // The lift of a corner: half a level on the slope, the bend's share in a bend, a whole level on
    // top when countTop is set.
    float GetRampHeightOffset(std::int32_t x, std::int32_t y, bool countTop) const;

  private:
    char WorkOutCornerLetter(std::int32_t x, std::int32_t y) const;
    bool IsRampTop(std::int32_t x, std::int32_t y) const;
    // For a corner that is no ramp top: 0 a foot corner, 1 on a straight slope, 2 in a bend; -1 no
    // ramp corner.
    int ClassifyRampCorner(std::int32_t x, std::int32_t y) const;
    // The bend an S corner sits in: 0 mostly low, 1 mostly high, 2 a saddle; -1 none.
    int GetRampShape(std::int32_t x, std::int32_t y) const;

    const TerrainGrid& grid_;
    RampLetterMemo* letters_;
};

}  // namespace tessera
