/*
 * Gives the framework small helpers for streams, reference counts and object lifetime; the
 * LibraryObject constructor and destructor keep an atomic count of live objects, so objects may
 * come and go on several threads.
 */
#include "platform/app/object_services.h"

#include <atomic>

#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"

namespace tessera::platform::app {
namespace {

std::atomic<unsigned> gLiveObjects{0};

}  // namespace

bool StreamWriteUInt32(objects::MemoryStream& stream, const std::uint32_t value) {
    return stream.WriteUInt32(value);
}

bool StreamReadUInt32(objects::MemoryStream& stream, std::uint32_t* value) {
    // The four bytes are consumed even when value is null, so a caller can skip a field.
    const std::uint32_t read = stream.ReadUInt32();
    if (value != nullptr) {
        *value = read;
    }
    return !stream.Failed();
}

void ReleaseRef(objects::RefObject* object) {
    if (object != nullptr) {
        object->Release();
    }
}

LibraryObject::LibraryObject() {
    ++gLiveObjects;
}

LibraryObject::~LibraryObject() {
    --gLiveObjects;
}

unsigned LibraryObject::LiveCount() {
    return gLiveObjects.load();
}

void LibraryObjectDestroy(std::unique_ptr<LibraryObject> object) {
    object.reset();
}

}  // namespace tessera::platform::app
