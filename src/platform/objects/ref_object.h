#pragma once
// The reference-counted root of every shared object, and the intrusive pointer that holds it.

#include <cstdint>
#include <utility>

namespace tessera::platform::objects {

class RefObject {
  public:
    RefObject() = default;
    // A copy is a new object: it starts with no references of its own.
    RefObject(const RefObject&) : refCount_(0), libraryWord_(0) {}
    RefObject& operator=(const RefObject&) { return *this; }

    // Adds one reference and returns the object. The tag names the holder (diagnostics only).
    RefObject* AddRef(const char* tag = nullptr);
    // Drops one reference; the release that brings the count to zero calls LastRelease(). A release
    // of an object that holds no reference is a holder's fault and is ignored, so it can never
    // destroy an object twice.
    void Release();

    std::int32_t RefCount() const { return refCount_; }
    std::int32_t LibraryWord() const { return libraryWord_; }
    void SetLibraryWord(std::int32_t word) { libraryWord_ = word; }

  protected:
    // The first virtual operation: what the object does when its last reference goes. The default
    // deletes it; pooled classes give their memory back to their pool instead.
    virtual void LastRelease();
    // The library's base destructor runs last in every derived destructor.
    virtual ~RefObject();

  private:
    std::int32_t refCount_ = 0;
    std::int32_t libraryWord_ = 0;
};

// Intrusive shared pointer over RefObject (or anything with AddRef/Release of the same meaning).
// Construction from a raw pointer adds a reference; Adopt() takes over one the caller holds.
template <typename T>
class RefPtr {
  public:
    constexpr RefPtr() noexcept = default;
    constexpr RefPtr(std::nullptr_t) noexcept {}
    explicit RefPtr(T* object) : ptr_(object) {
        if (ptr_) ptr_->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.Get()) {}
    template <typename U>
    RefPtr(RefPtr<U>&& other) noexcept : ptr_(other.Detach()) {}
    ~RefPtr() {
        if (ptr_) ptr_->Release();
    }

    // Takes over a reference the caller already holds (no AddRef).
    static RefPtr Adopt(T* object) {
        RefPtr result;
        result.ptr_ = object;
        return result;
    }

    // The new reference is taken before the old one is dropped: the old object may hold the last
    // reference to the new one (or `other` may live inside the old object).
    RefPtr& operator=(const RefPtr& other) {
        Reset(other.ptr_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        T* const incoming = std::exchange(other.ptr_, nullptr);
        T* const old = std::exchange(ptr_, incoming);
        if (old) old->Release();
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // Points at object (adding a reference), then drops the old one.
    void Reset(T* object = nullptr) {
        if (object) object->AddRef();
        T* const old = std::exchange(ptr_, object);
        if (old) old->Release();
    }
    // Gives up the reference without releasing it.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(ptr_, nullptr); }

    T* Get() const noexcept { return ptr_; }
    T* operator->() const noexcept { return ptr_; }
    T& operator*() const noexcept { return *ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) noexcept { return a.ptr_ == b.ptr_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) noexcept { return a.ptr_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) noexcept { return a.ptr_ == b; }

  private:
    T* ptr_ = nullptr;
};

}  // namespace tessera::platform::objects
