#include "platform/objects/ref_string.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/support/memory.h"

namespace tessera::platform::objects {

namespace {
constexpr const char* kTag = "RefString";
}

// One shared, immutable text; the characters follow the header in the same block.
struct RefString::Rep {
    std::int32_t shares;
    std::size_t length;
    char* Chars() { return reinterpret_cast<char*>(this + 1); }
};

RefString::RefString(const RefString& other) : rep_(other.rep_) {
    if (rep_) ++rep_->shares;
}

RefString::RefString(RefString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}

RefString& RefString::operator=(const RefString& other) {
    // Share first: other may be the last holder of what this one drops.
    Rep* const incoming = other.rep_;
    if (incoming) ++incoming->shares;
    Release();
    rep_ = incoming;
    return *this;
}

RefString& RefString::operator=(RefString&& other) noexcept {
    if (this == &other) return *this;
    Rep* const incoming = std::exchange(other.rep_, nullptr);
    Release();
    rep_ = incoming;
    return *this;
}

bool RefString::Assign(const char* text) {
    return Assign(text, text ? std::strlen(text) : 0);
}

bool RefString::Assign(const char* text, std::size_t length) {
    if (!text) {
        Release();
        return true;
    }
    // Build the new text before dropping the old: text may point into it.
    void* const block = support::MemAlloc(sizeof(Rep) + length + 1, kTag, support::kMemLineTypeTag);
    if (!block) {
        Release();
        return false;
    }
    Rep* const rep = new (block) Rep{1, length};
    std::memcpy(rep->Chars(), text, length);
    rep->Chars()[length] = '\0';
    Release();
    rep_ = rep;
    return true;
}

const char* RefString::Text() const {
    return rep_ ? rep_->Chars() : nullptr;
}

std::size_t RefString::Length() const {
    return rep_ ? rep_->length : 0;
}

std::int32_t RefString::ShareCount() const {
    return rep_ ? rep_->shares : 0;
}

void RefString::Release() {
    Rep* const rep = std::exchange(rep_, nullptr);
    if (rep && --rep->shares == 0) {
        rep->~Rep();
        support::MemFree(rep, kTag, support::kMemLineTypeTag);
    }
}

}  // namespace tessera::platform::objects
