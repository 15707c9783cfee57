#pragma once
// The online service's banner pictures: a small still or animated picture of the game's own
// format, decoded frame by frame into 32-bit pixels. The file (little-endian):
//   "TBNR", version u16 (1), width u16 (1..468), height u16 (1..60), frame count u16 (1..256);
//   per frame: its delay in milliseconds u16, then runs until the frame's width x height pixels
//   are covered: the run's length less one u8, then its pixel u32 (0xAARRGGBB).
// A run past the frame's end, a frame cut short or bytes after the last frame are refused.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera::frontend {

inline constexpr std::uint16_t kBannerMaxWidth = 468;
inline constexpr std::uint16_t kBannerMaxHeight = 60;
inline constexpr std::uint16_t kBannerMaxFrames = 256;

enum class BannerStep : std::uint8_t {
    // A frame was decoded and another follows.
    kContinue,
    // The last frame was decoded: the picture stays on it.
    kLastFrame,
    // Nothing more: a frame does not read, or the picture was never opened.
    kError,
};

class BannerPicture {
  public:
    // Takes a copy of the bytes. False (with the reason) when the header does not read, the
    // picture is larger than 468 by 60, or it holds no frame.
    bool Open(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);
    bool IsOpen() const { return open_; }
    std::uint16_t width() const { return width_; }
    std::uint16_t height() const { return height_; }
    std::uint16_t frameCount() const { return frameCount_; }

    // Decodes the next frame into rows of rowWidth words (row r at buffer + r * rowWidth); the
    // columns and rows past the picture are left alone. A frame that does not read leaves the
    // buffer as the last good frame left it. The buffer must hold height rows of rowWidth words,
    // with rowWidth at least the width; else nothing is written and the answer is kError.
    BannerStep DecodeNext(std::span<std::uint32_t> buffer, std::size_t rowWidth, std::uint32_t& delayMs);

  private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint32_t> scratch_;
    std::size_t position_ = 0;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::uint16_t frameCount_ = 0;
    std::uint16_t framesRead_ = 0;
    bool open_ = false;
};

struct BannerFrameData {
    std::uint16_t delayMs = 0;
    std::vector<std::uint32_t> pixels;  // width x height, top row first
};
// The file of the frames (for the tests; the data's banners are written by tools/make-banner).
std::vector<std::uint8_t> WriteBannerPicture(std::uint16_t width, std::uint16_t height,
                                             const std::vector<BannerFrameData>& frames);

}  // namespace tessera::frontend
