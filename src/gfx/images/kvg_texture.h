#pragma once
// The "KVG1" texture file: a 1180-byte header (magic, kind, alpha bits, size, preferred format,
// level offsets and sizes, a 256-entry palette or the codec's shared header) followed by up to 16
// mip levels, stored as palette indices with optional alpha data or as codec streams. The reader
// holds the whole file in memory and decodes any level to 32-bit or 16-bit pixels. A header whose
// sizes, offsets or lengths do not fit the file is refused at open.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/images/mip_chain.h"

namespace tessera {

inline constexpr char kKvgMagic[] = "KVG1";
inline constexpr std::size_t kKvgHeaderSize = 1180;
inline constexpr int kKvgMaxLevels = 16;
inline constexpr std::uint32_t kKvgMaxSide = 32768;
inline constexpr std::uint32_t kKvgMaxCodecHeader = 1020;
// Compression word: the palette kind; any other value is the codec kind.
inline constexpr std::uint32_t kKvgPaletteKind = 1;
// Offsets of the header's words and areas.
inline constexpr std::size_t kKvgLevelOffsetsAt = 28;
inline constexpr std::size_t kKvgLevelSizesAt = 92;
inline constexpr std::size_t kKvgPaletteAt = 156;

// Decoding targets: 2 blue, green, red, alpha bytes; 3 16-bit 1-5-5-5; 4 16-bit 4-4-4-4; 5 16-bit 5-6-5.
inline constexpr int kKvgFormat32 = 2;
inline constexpr int kKvgFormat1555 = 3;
inline constexpr int kKvgFormat4444 = 4;
inline constexpr int kKvgFormat565 = 5;
// Bytes per pixel of a target format; 0 for one that is refused.
int KvgFormatBytes(int format);

class KvgTexture {
  public:
    KvgTexture();

    // Loads the whole file (data archives first, then plain paths) and checks its header.
    bool Open(const char* name, int loadFlag);
    bool OpenMemory(const void* bytes, std::size_t size);
    void Close();
    bool IsOpen() const { return !file_.empty(); }

    std::uint32_t Compression() const { return Word(4); }
    std::uint32_t AlphaBits() const { return Word(8); }
    std::uint32_t Width() const { return Word(12); }
    std::uint32_t Height() const { return Word(16); }
    std::uint32_t PreferredFormat() const { return Word(20); }
    std::uint32_t GetHasLevels() const { return Word(24); }
    void SetHasLevels(std::uint32_t word);
    // 0 to 8 accepted.
    bool SetAlphaBits(std::uint32_t bits);
    int LevelCount() const { return levelCount_; }
    std::uint32_t LevelWidth(int level) const;
    std::uint32_t LevelHeight(int level) const;
    bool HasLevel(int level) const;
    const std::string& Name() const { return name_; }

    // Decodes one level into out, which holds LevelWidth x LevelHeight x KvgFormatBytes(format)
    // bytes; pitch is the level width in bytes. The codec kind decodes only to format 2.
    bool DecodeLevel(int format, int level, std::uint8_t* out, int* pitch);
    // A chain of the format whose level 0 is the file's level `first`; null on any failure.
    std::unique_ptr<MipChain> DecodeLevels(int format, int first);

    // 32-bit pixels held by the reader for each level, apart from the file: what was set for a
    // level, or null. Setting level 0 first takes its size and alpha bits into the header (a
    // size of 1 to 32768 each way); a level past the count or a size other than the level's is
    // refused. The store is a chain of the header's size, made again when that size changes.
    const std::uint32_t* GetLevelPixels(int level) const;
    bool SetLevelPixels(const std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                        std::uint32_t alphaBits, int level);
    // Takes the other reader's pixels of the level, at that level's size, with its alpha bits;
    // false when it holds none there.
    bool CopyLevelFrom(const KvgTexture& other, int level);

  private:
    std::uint32_t Word(std::size_t at) const;
    void SetWord(std::size_t at, std::uint32_t value);
    // Whether the level's stored bytes lie in the file (the header may have changed since open).
    bool LevelInFile(int level) const;
    bool CheckHeader();
    bool DecodePaletteLevel(int format, int level, std::uint8_t* out);
    bool DecodeCodecLevel(int level, std::uint8_t* out);

    std::array<std::uint8_t, kKvgHeaderSize> header_{};
    std::vector<std::uint8_t> file_;
    // Codec input: the shared header, then one level's bytes; kept between levels.
    std::vector<std::uint8_t> scratch_;
    int levelCount_ = 0;
    std::string name_;
    std::unique_ptr<MipChain> levelPixels_;
    // Bit i: level i of levelPixels_ was set.
    std::uint32_t levelsSet_ = 0;
};

// How many times the sides are halved together (each clamped at 1) before both fit `limit`.
int FitToDeviceTextureSize(std::uint32_t& width, std::uint32_t& height, std::uint32_t limit);

// The 32-bit chain of an open file from level `first`; noAlpha when the file has no alpha bits.
std::unique_ptr<MipChain> DecodeKvgImage(KvgTexture& reader, int first, bool* noAlpha);
// Opens, decodes from level 0 and closes.
std::unique_ptr<MipChain> LoadKvgImage(const char* name, std::uint32_t* width, std::uint32_t* height,
                                       bool* noAlpha);

}  // namespace tessera
