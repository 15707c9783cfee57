#pragma once
// Lattice hashes: integer grid coordinates (one to four) to well-mixed 32-bit values through
// RandomTable, and batch forms over a cell's corners or a 3x3(x3) neighbourhood. All arithmetic is
// 32-bit unsigned and wraps, so negative coordinates are passed as their two's-complement words.

#include <array>
#include <cstdint>

namespace tessera {

uint32_t LatticeHash1(uint32_t x);
uint32_t LatticeHash2(uint32_t x, uint32_t y);
uint32_t LatticeHash3(uint32_t x, uint32_t y, uint32_t z);
uint32_t LatticeHash4(uint32_t x, uint32_t y, uint32_t z, uint32_t w);

// The first coordinate varies fastest in every batch.
// H1(x), H1(x + 1).
std::array<uint32_t, 2> LatticeHashPair1(uint32_t x);
// H1(x - 1), H1(x), H1(x + 1).
std::array<uint32_t, 3> LatticeHashTriple1(uint32_t x);
// H2 at (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1).
std::array<uint32_t, 4> LatticeHashCell2(uint32_t x, uint32_t y);
// H2(x + i, y + j), i and j in -1..1.
std::array<uint32_t, 9> LatticeHashBlock2(uint32_t x, uint32_t y);
// H3(x + i, y + j, z + k), i, j, k in 0..1.
std::array<uint32_t, 8> LatticeHashCell3(uint32_t x, uint32_t y, uint32_t z);
// H3(x + i, y + j, z + k), i, j, k in -1..1; [13] is the centre.
std::array<uint32_t, 27> LatticeHashBlock3(uint32_t x, uint32_t y, uint32_t z);

}  // namespace tessera
