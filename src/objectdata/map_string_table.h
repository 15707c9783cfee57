#pragma once
// The map's numbered texts as the object-type data sees them. The world layer, which reads and
// writes the map strings file, implements it and registers a maker (object_data_services.h); the
// change store keeps text fields that may hold map string references in step with it.

#include <cstddef>
#include <cstdint>

namespace tessera {

class MapStringTable {
  public:
    virtual ~MapStringTable() = default;
    // Adds the entries of the map strings file of baseName from the open archives; 0 when there is
    // none.
    virtual int Load(const char* baseName) = 0;
    // A text that is a reference gets the referenced entry's text, bounded by size.
    virtual void ResolveReference(char* text, std::size_t size) const = 0;
    // Stores a non-empty text (reusing the entry oldValue refers to, or one with the same text
    // unless alwaysNew); with wantReference the text becomes the entry's reference. The id, or -1.
    virtual std::int32_t Store(char* text, const char* oldValue, bool wantReference, std::size_t size,
                               bool alwaysNew) = 0;
    virtual void SetInUse(std::int32_t id, std::int32_t value) = 0;
    // The id a reference names, -1 for a text that is none.
    virtual std::int32_t ParseReference(const char* text) const = 0;
    virtual void FormatReference(std::int32_t id, char* buffer, std::size_t size) const = 0;
};

}  // namespace tessera
