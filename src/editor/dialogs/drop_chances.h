#pragma once
// The chances of a list of weighted entries (item drops, random choices) kept within 100 percent:
// the chance offered for a new entry, and the rescale of the others around one fixed entry.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

// 100 for an empty list, what is left below 100 while the sum is below it, else an even share.
std::uint32_t DefaultDropChance(const std::vector<std::uint32_t>& chances);
// When the fixed entry and the others pass 100, the others are scaled into what the fixed one
// leaves and the rounding is spread one point at a time (to the smallest while short, from the
// largest while over; the last of equal ones). A list within 100 stays as it is.
void NormalizeDropChances(std::vector<std::uint32_t>& chances, std::size_t fixed);

}  // namespace tessera
