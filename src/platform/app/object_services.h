#pragma once

#include <cstdint>
#include <memory>

namespace tessera::platform::objects {
class MemoryStream;
class RefObject;
}  // namespace tessera::platform::objects

namespace tessera::platform::app {

// One 32-bit value, little-endian, on a save stream. The read gives 0 and marks the stream failed
// when the stream has no four bytes left; returns false then.
// The write is false only when memory runs out.
bool StreamWriteUInt32(objects::MemoryStream& stream, std::uint32_t value);
bool StreamReadUInt32(objects::MemoryStream& stream, std::uint32_t* value);

// Drops one reference; the object is destroyed at zero. Null is ignored.
void ReleaseRef(objects::RefObject* object);

// The framework's object base; objects derived from it end through LibraryObjectDestroy.
class LibraryObject {
  public:
    LibraryObject();
    LibraryObject(const LibraryObject&) = delete;
    LibraryObject& operator=(const LibraryObject&) = delete;
    virtual ~LibraryObject();
    // Objects alive now (a leak shows as a count that does not return to its old value).
    static unsigned LiveCount();
};
void LibraryObjectDestroy(std::unique_ptr<LibraryObject> object);

}  // namespace tessera::platform::app
