/*
 * Reads a banner's bytes frame by frame into pixels, and writes such bytes from frames. Open
 * checks the header, copies the bytes and sets the position from which DecodeNext reads, so a
 * picture has to be opened first and its frames come in file order only. Each frame is unpacked
 * into a scratch frame and copied to the caller's buffer once it is whole. The picture closes
 * itself after its last frame or a frame that does not read; another Open starts it from the first
 * frame.
 */
#include "ui/frontend/online/banner_picture.h"

#include <algorithm>
#include <cstring>

namespace tessera::frontend {
namespace {

constexpr char kMagic[4] = {'T', 'B', 'N', 'R'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 12;
// A run's length is stored less one, so one byte covers 1 to 256 pixels: 0 means 1 and 255 means
// 256.
constexpr std::size_t kMaxRun = 256;

std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void PutU16(std::vector<std::uint8_t>& out, const std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, const std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool Refuse(std::string* const reason, const char* const why) {
    if (reason != nullptr) *reason = why;
    return false;
}

}  // namespace

bool BannerPicture::Open(const std::span<const std::uint8_t> bytes, std::string* const reason) {
    // Closed until every check has passed, so a refused Open also ends the picture that was open
    // before.
    open_ = false;
    if (bytes.size() < kHeaderBytes) return Refuse(reason, "the banner's header is cut short");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return Refuse(reason, "not a banner picture");
    if (ReadU16(bytes.data() + 4) != kVersion) return Refuse(reason, "a banner of another version");
    width_ = ReadU16(bytes.data() + 6);
    height_ = ReadU16(bytes.data() + 8);
    frameCount_ = ReadU16(bytes.data() + 10);
    if (width_ == 0 || height_ == 0) return Refuse(reason, "a banner without pixels");
    if (width_ > kBannerMaxWidth || height_ > kBannerMaxHeight)
        return Refuse(reason, "a banner larger than 468 by 60");
    if (frameCount_ == 0 || frameCount_ > kBannerMaxFrames)
        return Refuse(reason, "a banner's frame count out of range");
    bytes_.assign(bytes.begin(), bytes.end());
    // At most 468 x 60 = 28080 words, because the size has been checked by now.
    scratch_.assign(std::size_t{width_} * height_, 0);
    position_ = kHeaderBytes;
    framesRead_ = 0;
    open_ = true;
    return true;
}

BannerStep BannerPicture::DecodeNext(const std::span<std::uint32_t> buffer, const std::size_t rowWidth,
                                     std::uint32_t& delayMs) {
    if (!open_ || framesRead_ >= frameCount_) return BannerStep::kError;
    // The last row needs only the picture's width: 3 by 2 in rows of 8 fits in 8 + 3 = 11 words. A
    // refusal here leaves the picture open and the position where it was, so the call can be
    // repeated with a buffer that fits.
    if (rowWidth < width_ || buffer.size() < (std::size_t{height_} - 1) * rowWidth + width_)
        return BannerStep::kError;
    const auto fail = [this] {
        open_ = false;
        return BannerStep::kError;
    };
    // The position moves only after a check like this one, so it never passes the end and the
    // subtraction cannot wrap.
    if (bytes_.size() - position_ < 2) return fail();
    const std::uint32_t delay = ReadU16(bytes_.data() + position_);
    position_ += 2;
    // Into the scratch frame first: a frame that breaks off does not reach the buffer.
    std::size_t filled = 0;
    while (filled < scratch_.size()) {
        if (bytes_.size() - position_ < 5) return fail();
        const std::size_t run = std::size_t{bytes_[position_]} + 1;
        const std::uint32_t pixel = ReadU32(bytes_.data() + position_ + 1);
        position_ += 5;
        if (run > scratch_.size() - filled) return fail();
        std::fill_n(scratch_.begin() + static_cast<std::ptrdiff_t>(filled), run, pixel);
        filled += run;
    }
    ++framesRead_;
    const bool last = framesRead_ == frameCount_;
    // Checked before the copy, so bytes after the last frame cost that frame too, and the buffer
    // keeps the one before it.
    if (last && position_ != bytes_.size()) return fail();
    for (std::size_t row = 0; row < height_; ++row)
        std::copy_n(scratch_.begin() + static_cast<std::ptrdiff_t>(row * width_), width_,
                    buffer.begin() + static_cast<std::ptrdiff_t>(row * rowWidth));
    delayMs = delay;
    if (last) open_ = false;
    return last ? BannerStep::kLastFrame : BannerStep::kContinue;
}

// Sizes are written as given, without the limits that Open sets; the caller sees to it that each
// frame holds width x height pixels. Runs end with their frame: 300 equal pixels become a run of
// 256 and one of 44, with length bytes 255 and 43.
std::vector<std::uint8_t> WriteBannerPicture(const std::uint16_t width, const std::uint16_t height,
                                             const std::vector<BannerFrameData>& frames) {
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutU16(out, kVersion);
    PutU16(out, width);
    PutU16(out, height);
    PutU16(out, static_cast<std::uint16_t>(frames.size()));
    for (const BannerFrameData& frame : frames) {
        PutU16(out, frame.delayMs);
        for (std::size_t at = 0; at < frame.pixels.size();) {
            std::size_t run = 1;
            while (run < kMaxRun && at + run < frame.pixels.size() &&
                   frame.pixels[at + run] == frame.pixels[at])
                ++run;
            out.push_back(static_cast<std::uint8_t>(run - 1));
            PutU32(out, frame.pixels[at]);
            at += run;
        }
    }
    return out;
}

}  // namespace tessera::frontend
