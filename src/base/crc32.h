#pragma once
// Table-driven CRC-32 (the reflected standard polynomial, the same values as zlib's crc32) over
// bytes, 16-bit and 32-bit elements, with optional masks. The caller holds the state, the CRC value
// itself, so calls chain over pieces of data: start from 0 for a fresh CRC. Long runs of bytes use
// carry-less multiplication where the processor has it (checked once at run time) and table
// lookups elsewhere; both give the same values.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessera {

// The standard reflected CRC-32 table (polynomial 0xEDB88320), built at compile time.
extern const std::array<uint32_t, 256> Crc32Table;

void TableCrc32(const void* bytes, std::size_t count, uint32_t& state);

// The two ways the byte form can run, so that tests and benchmarks can hold them side by side.
enum class Crc32Path { kSlicingTable, kCarrylessMultiply };
bool IsCrc32PathAvailable(Crc32Path path);
// TableCrc32 through the given path; an unavailable path (and short data) falls back to the table.
void Crc32Through(Crc32Path path, const void* bytes, std::size_t count, uint32_t& state);
// Each byte AND mask.
void TableCrc32Masked(const void* bytes, std::size_t count, uint8_t mask, uint32_t& state);
// Each element's bytes, lowest first, whatever the machine's byte order.
void TableCrc32Words16(const uint16_t* elements, std::size_t count, uint32_t& state);
void TableCrc32Words16Masked(const uint16_t* elements, std::size_t count, uint16_t mask, uint32_t& state);
void TableCrc32Words32(const uint32_t* elements, std::size_t count, uint32_t& state);
void TableCrc32Words32Masked(const uint32_t* elements, std::size_t count, uint32_t mask, uint32_t& state);
// Each address as its distance from a fixed object of this library (Crc32Table itself),
// truncated to 32 bits, lowest byte first: addresses of the library's own objects give the same
// CRC wherever the library is loaded.
void TableCrc32Addresses(const void* const* elements, std::size_t count, uint32_t& state);

}  // namespace tessera
