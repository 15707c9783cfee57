/*
 * Turns a font file into white text blended into an RGBA buffer by way of FreeType. The
 * constructor either ends with a usable face or leaves it null, and Measure and DrawCentered test
 * for that and then do nothing. Both load glyphs into the face's single glyph slot, so even these
 * const methods change shared state and one font must not be used from two threads at once.
 */
#include "gfx/movie/subtitle_font.h"

#include <algorithm>

#include "platform/support/files.h"

namespace tessera::movie {

SubtitleFont::SubtitleFont(const std::string& file, const int pixelHeight) {
    std::size_t size = 0;
    if (pixelHeight <= 0 || !platform::support::LoadFile(file.c_str(), &data_, &size)) return;
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    // FreeType does not copy the buffer, so data_ has to stay allocated for as long as the face
    // exists.
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(data_), static_cast<FT_Long>(size), 0,
                           &face_) != 0) {
        face_ = nullptr;
        return;
    }
    // The text is given as Unicode code points, so a face without a Unicode map is dropped like
    // one that cannot be sized, and empty() covers both.
    if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
        FT_Done_Face(face_);
        face_ = nullptr;
    }
}

// The order matters: the face goes before its library, and the file data last because the face
// reads from it.
SubtitleFont::~SubtitleFont() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
    platform::support::FreeFileData(data_);
}

namespace {

// Metrics are in 1/64 pixel and the shift rounds down: for a picture 64 wide, 4159 still passes as
// 64 and 4160 fails as 65.
bool FitsPicture(const FT_Glyph_Metrics& metrics, const int width, const int height) {
    return metrics.width >= 0 && metrics.height >= 0 && (metrics.width >> 6) <= width &&
           (metrics.height >> 6) <= height;
}

}  // namespace

// Sums the advances in 1/64 pixel and rounds once at the end, so fractions do not add up to an
// error over a long line.
int SubtitleFont::Measure(const std::u32string_view text) const {
    if (face_ == nullptr) return 0;
    long advance = 0;
    for (const char32_t point : text) {
        if (FT_Load_Char(face_, point, FT_LOAD_DEFAULT) != 0) continue;
        advance += face_->glyph->advance.x;
    }
    return static_cast<int>(advance >> 6);
}

void SubtitleFont::DrawCentered(const std::u32string_view text, const int top, std::uint8_t* const rgba,
                                const int width, const int height) const {
    if (face_ == nullptr || rgba == nullptr) return;
    const int baseline = top + static_cast<int>(face_->size->metrics.ascender >> 6);
    // The pen runs in 1/64 pixel: text 20 wide in a picture of 64 starts at pixel 22, which is
    // 1408. Glyphs that fail to load are skipped here as in Measure, which keeps the line centred.
    long penX = static_cast<long>(width - Measure(text)) / 2 * 64;
    for (const char32_t point : text) {
        if (FT_Load_Char(face_, point, FT_LOAD_DEFAULT) != 0) continue;
        const FT_GlyphSlot glyph = face_->glyph;
        // A damaged font can give a glyph a box of millions of pixels, whose rendering took tens of
        // seconds; one larger than the whole picture cannot be drawn into it anyway.
        if (!FitsPicture(glyph->metrics, width, height) ||
            FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) {
            penX += glyph->advance.x;
            continue;
        }
        const FT_Bitmap& bitmap = glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0) {
            penX += glyph->advance.x;
            continue;
        }
        const int left = static_cast<int>(penX >> 6) + glyph->bitmap_left;
        const int glyphTop = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = glyphTop + static_cast<int>(row);
            if (y < 0 || y >= height) continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column);
                if (x < 0 || x >= width) continue;
                const int coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                std::uint8_t* const pixel = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
                for (int channel = 0; channel < 3; ++channel) {
                    // Moves the channel towards 255 by the glyph's coverage: 55 under coverage 128
                    // becomes 55 + 200 * 128 / 255 = 155.
                    pixel[channel] =
                        static_cast<std::uint8_t>(pixel[channel] + (255 - pixel[channel]) * coverage / 255);
                }
                pixel[3] = 255;
            }
        }
        penX += glyph->advance.x;
    }
}

}  // namespace tessera::movie
