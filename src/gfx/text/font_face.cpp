/*
 * Opens font files through FreeType and shares each opened face under its file name. A reference
 * count decides when an entry leaves the map, and the entry owns both the face and the bytes
 * behind it. Callers pair each successful FontFaceCache with one ReleaseFontFace.
 */
#include "gfx/text/font_face.h"

#include <memory>
#include <unordered_map>

#include "platform/support/files.h"

namespace tessera::text {
namespace {

namespace support = platform::support;

std::unordered_map<std::string, std::unique_ptr<FontFace>>& Faces() {
    static std::unordered_map<std::string, std::unique_ptr<FontFace>> faces;
    return faces;
}

}  // namespace

FontFace::FontFace(std::string name, char* const data, const std::size_t size, const FT_Face face)
    : name_(std::move(name)), data_(data), size_(size), face_(face) {}

FontFace::~FontFace() {
    // The face is closed before its bytes are freed, since FreeType may still read them until
    // then.
    if (face_ != nullptr) FT_Done_Face(face_);
    support::FreeFileData(data_);
}

FontFace* FontFaceCache(const char* const name, const FT_Library library) {
    if (library == nullptr || name == nullptr || name[0] == '\0') return nullptr;
    auto& faces = Faces();
    if (const auto found = faces.find(name); found != faces.end()) {
        // A hit only counts up; the library argument plays no part in the lookup.
        ++found->second->references_;
        return found->second.get();
    }
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(name, &data, &size) || data == nullptr || size == 0) {
        support::FreeFileData(data);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), 0, &face) !=
            0 ||
        face == nullptr) {
        support::FreeFileData(data);
        return nullptr;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        support::FreeFileData(data);
        return nullptr;
    }
    // From here the entry owns face and data; the failures above had to free them by hand.
    auto entry = std::make_unique<FontFace>(name, data, size, face);
    entry->references_ = 1;
    FontFace* const result = entry.get();
    faces.emplace(name, std::move(entry));
    return result;
}

void ReleaseFontFace(FontFace* const face) {
    if (face == nullptr || --face->references_ > 0) return;
    Faces().erase(face->name_);
}

std::size_t CountFontFaces() {
    return Faces().size();
}

}  // namespace tessera::text
