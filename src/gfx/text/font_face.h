#pragma once
// Outline faces shared by file name: each file is loaded once (archives first, then plain paths)
// and opened with its Unicode character map; fonts of any size share the face.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>

namespace tessera::text {

class FontFace {
  public:
    FontFace(std::string name, char* data, std::size_t size, FT_Face face);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    FT_Face face() const { return face_; }
    int references() const { return references_; }

  private:
    friend FontFace* FontFaceCache(const char* name, FT_Library library);
    friend void ReleaseFontFace(FontFace* face);

    std::string name_;
    // The whole file; the outline-font library reads it for as long as the face lives.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    FT_Face face_ = nullptr;
    int references_ = 0;
};

// The face of a file with one reference for the caller; null for a null library, an empty name,
// a file that cannot be read or opened, or one without a Unicode map.
FontFace* FontFaceCache(const char* name, FT_Library library);
// Drops a reference; the last one destroys the face. Null is ignored.
void ReleaseFontFace(FontFace* face);
// Faces alive (tests).
std::size_t CountFontFaces();

}  // namespace tessera::text
