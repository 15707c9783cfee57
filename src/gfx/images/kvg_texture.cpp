/*
 * Reads KVG images from a file or from memory and decodes their levels to 32-bit pixels or, for
 * the palette kind, to 16-bit ones as well. Opening keeps a copy of the bytes, with the header
 * held apart, and checks the sides and the place of the levels. Decoding checks a level again,
 * because the setters can change header words after that. Pixels given to SetLevelPixels live in a
 * separate store that decoding does not read. The free functions at the end combine these steps
 * for callers that want a whole chain.
 */
#include "gfx/images/kvg_texture.h"

#include <algorithm>
#include <cstring>

#include "platform/codec/texture_codec.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

// A 4-bit value times 17, so 0 stays 0 and 15 becomes exactly 255.
constexpr std::uint8_t kAlpha4[16] = {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255};
constexpr std::uint8_t kAlpha1[2] = {0, 255};
// One bit of alpha widened to the top four bits of a 4444 pixel.
constexpr std::uint16_t kAlpha1As4444[2] = {0x0000, 0xF000};
// Counts the end mark, so at most 259 characters of a name are kept.
constexpr std::size_t kNameLimit = 260;

// Bytes of alpha data that follow n index bytes.
std::uint64_t AlphaBytes(const std::uint32_t bits, const std::uint64_t n) {
    // Packed alpha is rounded up to whole bytes: 5 pixels take 3 bytes at 4 bits and 1 byte at 1
    // bit. Other widths, such as 2, count as no alpha data.
    switch (bits) {
        case 8:
            return n;
        case 4:
            return (n + 1) / 2;
        case 1:
            return (n + 7) / 8;
        default:
            return 0;
    }
}

// The alpha value of pixel i scaled to 8 bits; 255 without alpha data.
std::uint8_t Alpha8(const std::uint32_t bits, const std::uint8_t* const alpha, const std::uint64_t i) {
    // The lower bits of a byte belong to the earlier pixel: at 4 bits, pixel 0 is the low half of
    // byte 0 and pixel 1 the high half.
    switch (bits) {
        case 8:
            return alpha[i];
        case 4:
            return kAlpha4[(alpha[i / 2] >> (4 * (i % 2))) & 0x0F];
        case 1:
            return kAlpha1[(alpha[i / 8] >> (i % 8)) & 1];
        default:
            return 0xFF;
    }
}

void Put16(std::uint8_t* const out, const std::uint64_t i, const std::uint16_t v) {
    out[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

int KvgFormatBytes(const int format) {
    switch (format) {
        case kKvgFormat32:
            return 4;
        case kKvgFormat1555:
        case kKvgFormat4444:
        case kKvgFormat565:
            return 2;
        default:
            return 0;
    }
}

KvgTexture::KvgTexture() {
    Close();
}

// Put together byte by byte, so neither alignment nor the machine's byte order matters.
std::uint32_t KvgTexture::Word(const std::size_t at) const {
    return header_[at] | std::uint32_t{header_[at + 1]} << 8 | std::uint32_t{header_[at + 2]} << 16 |
           std::uint32_t{header_[at + 3]} << 24;
}

void KvgTexture::SetWord(const std::size_t at, const std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) header_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The level count depends on this word and on the sides, so it has to be worked out again whenever
// one of them changes.
void KvgTexture::SetHasLevels(const std::uint32_t word) {
    SetWord(24, word);
    levelCount_ = word != 0 ? MipLevelCountFor(Width(), Height()) : 1;
}

bool KvgTexture::SetAlphaBits(const std::uint32_t bits) {
    if (bits > 8) return false;
    SetWord(8, bits);
    return true;
}

// The store has room for levels that were never given, so the bit in levelsSet_ decides whether
// there is anything to return. The pointer belongs to the store and ends with it.
const std::uint32_t* KvgTexture::GetLevelPixels(const int level) const {
    if (!levelPixels_ || level < 0 || level >= levelPixels_->LevelCount() || (levelsSet_ >> level & 1u) == 0)
        return nullptr;
    return levelPixels_->Level32(level);
}

// Level 0 sets the sides and the alpha width in the header. A higher level must match the halved
// sides, 8 x 4 for level 1 of a 16 x 8 image, and lie below levelCount_, so the has-levels word
// has to be set before it is given.
bool KvgTexture::SetLevelPixels(const std::uint32_t* const pixels, const std::uint32_t width,
                                const std::uint32_t height, const std::uint32_t alphaBits, const int level) {
    if (pixels == nullptr || level < 0) return false;
    if (level == 0) {
        if (width < 1 || width > kKvgMaxSide || height < 1 || height > kKvgMaxSide || alphaBits > 8)
            return false;
        // A level 0 of another size starts the store afresh; a refused one changes nothing.
        if (!levelPixels_ || levelPixels_->width != width || levelPixels_->height != height) {
            std::unique_ptr<MipChain> store = AllocMipChainBlock(kKvgFormat32, width, height);
            if (!store) return false;
            levelPixels_ = std::move(store);
            levelsSet_ = 0;
        }
        SetWord(12, width);
        SetWord(16, height);
        SetAlphaBits(alphaBits);
        // Writes the same word back in order to bring levelCount_ into line with the new sides.
        SetHasLevels(GetHasLevels());
    }
    if (level >= levelCount_ || width != LevelWidth(level) || height != LevelHeight(level)) return false;
    // Reached without a fitting store when, for example, an image was opened from a file and a
    // level above 0 is given first. The new store is still unfilled, so the marks start from zero.
    if (!levelPixels_ || levelPixels_->width != Width() || levelPixels_->height != Height()) {
        levelPixels_ = AllocMipChainBlock(kKvgFormat32, Width(), Height());
        levelsSet_ = 0;
        if (!levelPixels_) return false;
    }
    std::copy_n(pixels, std::size_t{width} * height, levelPixels_->Level32(level));
    levelsSet_ |= 1u << level;
    return true;
}

// Level 0 has to be copied first if the sides differ, as a higher level does not change them and
// would be refused. The has-levels word is not copied along.
bool KvgTexture::CopyLevelFrom(const KvgTexture& other, const int level) {
    const std::uint32_t* const pixels = other.GetLevelPixels(level);
    if (pixels == nullptr) return false;
    return SetLevelPixels(pixels, other.levelPixels_->LevelWidth(level),
                          other.levelPixels_->LevelHeight(level), other.AlphaBits(), level);
}

// Also gives the constructor its starting state: a header with the magic and the preferred format
// in place but zero sides, ready for the setters.
void KvgTexture::Close() {
    file_.clear();
    file_.shrink_to_fit();
    // Has to be emptied: DecodeCodecLevel takes a long enough buffer as already holding this
    // image's shared header, and would otherwise decode with that of the image before.
    scratch_.clear();
    scratch_.shrink_to_fit();
    header_.fill(0);
    std::memcpy(header_.data(), kKvgMagic, 4);
    // The low byte is enough, as the rest of the word has just been zeroed.
    header_[20] = kKvgFormat32;
    levelCount_ = 0;
    name_.clear();
    levelPixels_.reset();
    levelsSet_ = 0;
}

bool KvgTexture::Open(const char* const name, int /*loadFlag*/) {
    Close();
    if (name == nullptr) return false;
    char* data = nullptr;
    std::size_t size = 0;
    if (!platform::support::LoadFile(name, &data, &size)) return false;
    const bool opened = OpenMemory(data, size);
    // OpenMemory has made its own copy, so the buffer can go whether or not the image was
    // accepted.
    platform::support::FreeFileData(data);
    // Only now, because OpenMemory calls Close, which clears the name.
    if (opened) name_.assign(name, std::min(std::strlen(name), kNameLimit - 1));
    return opened;
}

bool KvgTexture::OpenMemory(const void* const bytes, const std::size_t size) {
    Close();
    if (bytes == nullptr || size < kKvgHeaderSize) return false;
    const auto* const from = static_cast<const std::uint8_t*>(bytes);
    std::copy_n(from, kKvgHeaderSize, header_.begin());
    // The header is kept in here too, because level offsets count from the start of the file.
    file_.assign(from, from + size);
    if (!CheckHeader()) {
        Close();
        return false;
    }
    return true;
}

// The order matters: the sides are bounded before the level count is taken from them, and the
// count is bounded before it indexes the offset and size tables.
bool KvgTexture::CheckHeader() {
    if (std::memcmp(header_.data(), kKvgMagic, 4) != 0) return false;
    if (Width() < 1 || Width() > kKvgMaxSide || Height() < 1 || Height() > kKvgMaxSide) return false;
    levelCount_ = GetHasLevels() != 0 ? MipLevelCountFor(Width(), Height()) : 1;
    if (levelCount_ > kKvgMaxLevels) return false;
    // In the codec kind this word is the length of the shared header; in the palette kind it is
    // the first palette entry, so it has no limit there.
    if (Compression() != kKvgPaletteKind && Word(kKvgPaletteAt) > kKvgMaxCodecHeader) return false;
    // Decoding allocates from the sides: they must fit the cap, and a palette level must hold its
    // indices and alpha data.
    if (std::uint64_t{Width()} * Height() * 4 > kMaxMipChainBytes) return false;
    for (int i = 0; i < levelCount_; ++i) {
        const std::uint64_t offset = Word(kKvgLevelOffsetsAt + 4 * std::size_t(i));
        const std::uint64_t length = Word(kKvgLevelSizesAt + 4 * std::size_t(i));
        // Both are 32-bit words held in 64 bits, so the sum cannot wrap: 0xFFFFFFF0 plus 0x20
        // stays large instead of turning into 0x10.
        if (offset + length > file_.size()) return false;
        const std::uint64_t n = std::uint64_t{LevelWidth(i)} * LevelHeight(i);
        // A 4 x 4 palette level with 4-bit alpha needs 16 + 8 = 24 bytes.
        if (Compression() == kKvgPaletteKind && length < n + AlphaBytes(AlphaBits(), n)) return false;
    }
    return true;
}

// Shifting a 32-bit value by 32 or more is undefined, hence the test. The floor of 1 keeps a long,
// thin image going: a side of 4 runs 4, 2, 1, 1.
std::uint32_t KvgTexture::LevelWidth(const int level) const {
    return std::max<std::uint32_t>(level < 32 ? Width() >> level : 0, 1);
}

std::uint32_t KvgTexture::LevelHeight(const int level) const {
    return std::max<std::uint32_t>(level < 32 ? Height() >> level : 0, 1);
}

bool KvgTexture::LevelInFile(const int level) const {
    const std::uint64_t offset = Word(kKvgLevelOffsetsAt + 4 * std::size_t(level));
    const std::uint64_t length = Word(kKvgLevelSizesAt + 4 * std::size_t(level));
    return offset + length <= file_.size();
}

bool KvgTexture::HasLevel(const int level) const {
    return level >= 0 && level < levelCount_ && (GetHasLevels() != 0 || level == 0);
}

bool KvgTexture::DecodeLevel(const int format, const int level, std::uint8_t* const out, int* const pitch) {
    const int bytes = KvgFormatBytes(format);
    if (!IsOpen() || bytes == 0 || out == nullptr || !HasLevel(level)) return false;
    if (Compression() != kKvgPaletteKind && format != kKvgFormat32) return false;
    // Opening checked the levels then present; a level the has-levels word added since was not.
    if (!LevelInFile(level)) return false;
    if (pitch != nullptr) *pitch = static_cast<int>(LevelWidth(level)) * bytes;
    return Compression() == kKvgPaletteKind ? DecodePaletteLevel(format, level, out) : DecodeCodecLevel(level, out);
}

bool KvgTexture::DecodePaletteLevel(const int format, const int level, std::uint8_t* const out) {
    const std::uint64_t n = std::uint64_t{LevelWidth(level)} * LevelHeight(level);
    const std::uint32_t bits = AlphaBits();
    const std::uint64_t length = Word(kKvgLevelSizesAt + 4 * std::size_t(level));
    // SetAlphaBits may have raised the width since opening: 100 pixels need 100 bytes without
    // alpha but 200 at 8 bits.
    if (length < n + AlphaBytes(bits, n)) return false;
    const std::uint8_t* const index = file_.data() + Word(kKvgLevelOffsetsAt + 4 * std::size_t(level));
    const std::uint8_t* const alpha = index + n;
    const std::uint8_t* const palette = header_.data() + kKvgPaletteAt;
    if (format == kKvgFormat32) {
        // The alpha width chosen once, outside the pixel loop.
        const auto decode = [&](auto alphaOf) {
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint8_t* const entry = palette + 4 * index[i];
                std::uint8_t* const to = out + 4 * i;
                // A palette entry holds blue, green and red in that order. Its fourth byte is
                // skipped, as alpha comes from the level's own data.
                to[0] = entry[0];
                to[1] = entry[1];
                to[2] = entry[2];
                to[3] = alphaOf(i);
            }
        };
        if (bits == 8)
            decode([alpha](const std::uint64_t i) { return alpha[i]; });
        else if (bits == 4 || bits == 1)
            decode([bits, alpha](const std::uint64_t i) { return Alpha8(bits, alpha, i); });
        else
            decode([](std::uint64_t) { return std::uint8_t{0xFF}; });
        return true;
    }
    // 16-bit targets go through a table of the palette in the target's layout.
    std::array<std::uint16_t, 256> table{};
    for (std::size_t e = 0; e < table.size(); ++e) {
        const std::uint32_t b = palette[4 * e];
        const std::uint32_t g = palette[4 * e + 1];
        const std::uint32_t r = palette[4 * e + 2];
        // The low bits of a channel are cut off, not rounded. Red 0xFF, green 0x80 and blue 0 give
        // 31 << 11 | 32 << 5 = 0xFC00 in 565.
        if (format == kKvgFormat1555) table[e] = static_cast<std::uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        if (format == kKvgFormat4444) table[e] = static_cast<std::uint16_t>((r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
        if (format == kKvgFormat565) table[e] = static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }
    // Without alpha data the alpha bits of a 16-bit pixel stay clear, whereas the 32-bit path
    // writes 255.
    const bool hasAlpha = bits == 8 || bits == 4 || bits == 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint16_t v = table[index[i]];
        if (format == kKvgFormat1555 && hasAlpha) {
            // A single bit is left for alpha, so values from 128 up set it: a 4-bit 7 becomes 119
            // and does not, an 8 becomes 136 and does.
            if (Alpha8(bits, alpha, i) & 0x80) v |= 0x8000;
        } else if (format == kKvgFormat4444 && hasAlpha) {
            v |= bits == 1 ? kAlpha1As4444[(alpha[i / 8] >> (i % 8)) & 1]
                           : static_cast<std::uint16_t>((Alpha8(bits, alpha, i) >> 4) << 12);
        }
        Put16(out, i, v);
    }
    return true;
}

bool KvgTexture::DecodeCodecLevel(const int level, std::uint8_t* const out) {
    const std::size_t headerLength = Word(kKvgPaletteAt);
    const std::size_t length = Word(kKvgLevelSizesAt + 4 * std::size_t(level));
    const std::size_t offset = Word(kKvgLevelOffsetsAt + 4 * std::size_t(level));
    // The shared header is put in place only when the buffer grows. With a header of 500 bytes, a
    // level of 4000 makes it 4500 long, and a later level of 1000 overwrites only bytes 500 to
    // 1499.
    if (scratch_.size() < headerLength + length) {
        scratch_.assign(header_.begin() + kKvgPaletteAt + 4,
                        header_.begin() + static_cast<std::ptrdiff_t>(kKvgPaletteAt + 4 + headerLength));
        scratch_.resize(headerLength + length);
    }
    std::copy_n(file_.data() + offset, length, scratch_.data() + headerLength);
    platform::codec::CodecRecord record;
    if (platform::codec::CodecInit(record) != 0) return false;
    record.output = out;
    record.width = static_cast<int>(LevelWidth(level));
    record.height = static_cast<int>(LevelHeight(level));
    record.input = scratch_.data();
    // The exact length and not the buffer's size, since the bytes of a larger level decoded
    // earlier may follow.
    record.inputSize = headerLength + length;
    // The result is held so that the record is freed after a failed read too.
    const bool decoded = platform::codec::CodecRead(record, platform::codec::kCodecReadWholeImage) == 0;
    platform::codec::CodecFree(record);
    return decoded;
}

// The chain begins at the level asked for, so with first = 2 the file's level 2 lands in
// levels[0]. One level that fails to decode discards the whole chain.
std::unique_ptr<MipChain> KvgTexture::DecodeLevels(const int format, const int first) {
    if (!IsOpen() || first < 0 || first >= levelCount_ || (first != 0 && GetHasLevels() == 0)) return nullptr;
    // A chain of 16-bit or 32-bit pixels only: the chain sizes give format 4 no size.
    if (KvgFormatBytes(format) * 8 != TextureFormatBits(format)) return nullptr;
    std::unique_ptr<MipChain> chain = AllocMipChainBlock(format, LevelWidth(first), LevelHeight(first));
    if (!chain) return nullptr;
    const int last = GetHasLevels() != 0 ? levelCount_ : first + 1;
    for (int level = first; level < last && level - first < chain->LevelCount(); ++level) {
        if (!DecodeLevel(format, level, chain->levels[level - first], nullptr)) return nullptr;
    }
    return chain;
}

// Halves both sides together until neither is above the limit, and returns the number of halvings:
// 4096 x 16 with a limit of 1024 becomes 1024 x 4 and gives 2. A limit of 0 means no limit.
int FitToDeviceTextureSize(std::uint32_t& width, std::uint32_t& height, const std::uint32_t limit) {
    int halvings = 0;
    while (limit > 0 && (width > limit || height > limit)) {
        width = std::max<std::uint32_t>(width >> 1, 1);
        height = std::max<std::uint32_t>(height >> 1, 1);
        ++halvings;
    }
    return halvings;
}

std::unique_ptr<MipChain> DecodeKvgImage(KvgTexture& reader, const int first, bool* const noAlpha) {
    // Filled in before decoding, so the caller gets it even when that fails.
    if (noAlpha != nullptr) *noAlpha = reader.AlphaBits() == 0;
    return reader.DecodeLevels(kKvgFormat32, first);
}

std::unique_ptr<MipChain> LoadKvgImage(const char* const name, std::uint32_t* const width,
                                       std::uint32_t* const height, bool* const noAlpha) {
    KvgTexture reader;
    if (!reader.Open(name, 1)) return nullptr;
    std::unique_ptr<MipChain> chain = DecodeKvgImage(reader, 0, noAlpha);
    if (chain) {
        // The sides are written only on success; after a failure the caller's values are
        // unchanged.
        if (width != nullptr) *width = chain->width;
        if (height != nullptr) *height = chain->height;
    }
    return chain;
}

}  // namespace tessera
