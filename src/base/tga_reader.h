#pragma once
// The engine's one reader of TGA images: uncompressed and run-length-encoded true-colour and
// colour-mapped files, with an optional 8-bit alpha channel. Every refusal sets a component error
// code through the support library's last-error code and answers false; the two warnings set their
// code and let the read go on. The open "file" is held whole in memory (files come out of the data
// archives), so every read below is bounded by its bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

// Component error codes.
inline constexpr std::uint32_t kTgaErrorRunOverflow = 0xF7200077;    // a packet overruns the image or file
inline constexpr std::uint32_t kTgaErrorNoImageData = 0xF7200078;    // image type 0
inline constexpr std::uint32_t kTgaErrorGreyscale = 0xF720007A;      // types 3 and 11
inline constexpr std::uint32_t kTgaErrorBadType = 0xF720007B;        // any other type (or palette kind)
inline constexpr std::uint32_t kTgaError16Bit = 0xF720007C;          // 16-bit true colour
inline constexpr std::uint32_t kTgaErrorColourBits = 0xF720007D;     // colour bits other than 24
inline constexpr std::uint32_t kTgaErrorNotOpen = 0xF720007E;        // pixels before a file was opened
inline constexpr std::uint32_t kTgaErrorNoPixels = 0xF720007F;       // pixel access without pixels
inline constexpr std::uint32_t kTgaErrorColourMapType = 0xF7200080;  // colour-map type above 1
inline constexpr std::uint32_t kTgaErrorNothingToWrite = 0xF7200081;
inline constexpr std::uint32_t kTgaErrorAlphaNot8 = 0xF7200082;
inline constexpr std::uint32_t kTgaErrorStillEncoded = 0xF7200083;
inline constexpr std::uint32_t kTgaErrorNoColourMap = 0xF7200084;    // colour-mapped type without a map
inline constexpr std::uint32_t kTgaWarningAlphaAssumed = 0x8720012D;
inline constexpr std::uint32_t kTgaWarningAlphaCleared = 0x8720012E;

// Image types.
inline constexpr std::uint8_t kTgaColourMapped = 1;
inline constexpr std::uint8_t kTgaTrueColour = 2;
inline constexpr std::uint8_t kTgaRunLengthColourMapped = 9;
inline constexpr std::uint8_t kTgaRunLengthTrueColour = 10;

// Flags of TgaReadPixels.
inline constexpr int kTgaAddOpaqueAlpha = 1;
inline constexpr int kTgaExpandColourMap = 2;

// Descriptor bit 5: the first row in the file is the top row.
inline constexpr std::uint8_t kTgaTopLeftOrigin = 0x20;
inline constexpr std::size_t kTgaHeaderSize = 18;
inline constexpr std::size_t kTgaFooterSize = 26;
// Decoded pixel data above this many bytes is refused like a failed allocation: a header of 16-bit
// sides can ask for 16 GiB, and a run-length file for 128 times its size.
inline constexpr std::uint64_t kTgaMaxPixelBytes = 256ull << 20;

struct TgaImage {
    // The bytes of the open file; `open` says whether there is one.
    std::vector<std::uint8_t> file;
    bool open = false;
    std::vector<std::uint8_t> pixels;
    std::array<std::uint8_t, kTgaHeaderSize> header{};
    std::vector<std::uint8_t> imageId;
    std::uint32_t extensionOffset = 0;
    std::uint32_t developerOffset = 0;
    std::array<char, 18> signature{};
    // Bytes of pixel data held (the encoded size while run-length encoded).
    std::size_t size = 0;
    std::vector<std::uint8_t> palette;

    std::uint8_t IdLength() const { return header[0]; }
    std::uint8_t ColourMapType() const { return header[1]; }
    std::uint8_t ImageType() const { return header[2]; }
    std::uint32_t FirstEntry() const { return Word(3); }
    std::uint32_t ColourMapLength() const { return Word(5); }
    std::uint8_t EntryBits() const { return header[7]; }
    std::uint32_t Width() const { return Word(12); }
    std::uint32_t Height() const { return Word(14); }
    std::uint8_t Depth() const { return header[16]; }
    std::uint8_t Descriptor() const { return header[17]; }
    std::uint8_t AlphaBits() const { return header[17] & 0x0F; }
    bool TopFirst() const { return (header[17] & kTgaTopLeftOrigin) != 0; }
    std::uint32_t BytesPerPixel() const { return (header[16] + 7u) / 8u; }
    void SetWord(std::size_t at, std::uint32_t value) {
        header[at] = static_cast<std::uint8_t>(value & 0xFF);
        header[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }

  private:
    std::uint32_t Word(std::size_t at) const { return header[at] | (std::uint32_t{header[at + 1]} << 8); }
};

// Opens the file by name (data archives first, then plain paths) and reads header, image ID and
// palette. The second form opens a copy of bytes already in memory.
bool TgaReadHeader(TgaImage& image, const char* path);
bool TgaReadHeader(TgaImage& image, const void* bytes, std::size_t size);
// Reads the pixel data; flags kTgaAddOpaqueAlpha and kTgaExpandColourMap.
bool TgaReadPixels(TgaImage& image, int flags);
// Replaces the alpha channel by one byte per pixel of `plane` (255 when null): 32 bits, 8 alpha bits.
bool TgaSetAlphaChannel(TgaImage& image, const std::uint8_t* plane);
// Reorders the rows so that descriptor bit 5 equals topToBottom.
bool TgaSetOrigin(TgaImage& image, bool topToBottom);
// The pixels, or null; the second only for 32 bits per pixel.
const std::uint8_t* TgaGetPixels(const TgaImage& image);
const std::uint8_t* TgaGetPixels32(const TgaImage& image);
// Frees pixels, image ID and palette and closes the file.
void TgaClose(TgaImage& image);
// 18 + ID length + palette bytes.
std::size_t TgaPixelDataOffset(const TgaImage& image);

}  // namespace tessera
