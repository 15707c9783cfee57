#pragma once
// The movie window's subtitle font: an outline font file rasterised straight into the window's
// picture, since the movie plays while the rendering device (and with it the text engine's
// drawing) is shut down.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace tessera::movie {

class SubtitleFont {
  public:
    // The file is read through the archives, then as a plain path; empty() when it gives no face.
    SubtitleFont(const std::string& file, int pixelHeight);
    ~SubtitleFont();
    SubtitleFont(const SubtitleFont&) = delete;
    SubtitleFont& operator=(const SubtitleFont&) = delete;

    bool empty() const { return face_ == nullptr; }
    // Pixels from the left of the first glyph to the advance of the last.
    int Measure(std::u32string_view text) const;
    // Draws the line in opaque white, centred across the picture, its cell's top at `top`;
    // whatever falls outside the picture is clipped.
    void DrawCentered(std::u32string_view text, int top, std::uint8_t* rgba, int width, int height) const;

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    char* data_ = nullptr;
};

}  // namespace tessera::movie
