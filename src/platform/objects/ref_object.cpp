/*
 * Counts references with plain integer steps and no locking, so holders on several threads must
 * synchronise among themselves.
 */
#include "platform/objects/ref_object.h"

namespace tessera::platform::objects {

RefObject::~RefObject() = default;

RefObject* RefObject::AddRef(const char* /*tag*/) {
    ++refCount_;
    return this;
}

void RefObject::Release() {
    if (refCount_ <= 0) return;
    if (--refCount_ == 0) LastRelease();
}

void RefObject::LastRelease() {
    delete this;
}

}  // namespace tessera::platform::objects
