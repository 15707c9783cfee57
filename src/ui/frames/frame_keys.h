#pragma once
// The frame layer's key codes of the named keys the controls and screens answer; a printable key
// is its upper-case character.

#include <cstdint>

namespace tessera {

inline constexpr std::uint32_t kKeySpace = 32;
inline constexpr std::uint32_t kKeyEscape = 512;
inline constexpr std::uint32_t kKeyEnter = 513;
inline constexpr std::uint32_t kKeyBackspace = 514;
inline constexpr std::uint32_t kKeyLeft = 516;
inline constexpr std::uint32_t kKeyUp = 517;
inline constexpr std::uint32_t kKeyRight = 518;
inline constexpr std::uint32_t kKeyDown = 519;
inline constexpr std::uint32_t kKeyDelete = 521;
inline constexpr std::uint32_t kKeyHome = 522;
inline constexpr std::uint32_t kKeyEnd = 523;
inline constexpr std::uint32_t kKeyPageUp = 524;
inline constexpr std::uint32_t kKeyPageDown = 525;
inline constexpr std::uint32_t kKeyPause = 527;

}  // namespace tessera
