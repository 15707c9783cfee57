// The one resizable array of the base: capacity, count, element block and growth step.
//
// Growth is explicit and exact: `Reserve` with rounding sizes the block to a multiple of the
// growth step, which the array fixes for good once a need reaches its step cap (256 bytes of
// elements by default). The block comes from tagged memory under the array's tag; a resize first
// tries to extend the block where it lies and only then moves the elements to a new one.
// Allocation failures leave the array as it was and return false (or null).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "base/container_allocator.h"

namespace tessera {

template <typename T, typename Allocator = TaggedAllocator>
class GrowableArray {
    static_assert(alignof(T) <= 16, "element blocks are 16-byte aligned");

    static constexpr int kTypeLine = platform::support::kMemLineTypeTag;
    static constexpr uint32_t kInPlace = platform::support::kMemResizeInPlace;

  public:
    // The automatic growth step never exceeds 256 bytes of elements.
    static constexpr uint32_t kDefaultStepCap = sizeof(T) >= 256 ? 1 : 256 / sizeof(T);

    explicit GrowableArray(const char* tag = ContainerTypeTag<T>(), const uint32_t stepCap = kDefaultStepCap)
        : tag_(tag), stepCap_(stepCap == 0 ? 1 : stepCap) {}
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;
    GrowableArray(GrowableArray&& other) noexcept
        : capacity_(std::exchange(other.capacity_, 0)),
          count_(std::exchange(other.count_, 0)),
          items_(std::exchange(other.items_, nullptr)),
          step_(other.step_),
          tag_(other.tag_),
          stepCap_(other.stepCap_) {}
    GrowableArray& operator=(GrowableArray&& other) noexcept {
        if (this == &other) return *this;
        SetCapacity(0);
        capacity_ = std::exchange(other.capacity_, 0);
        count_ = std::exchange(other.count_, 0);
        items_ = std::exchange(other.items_, nullptr);
        step_ = other.step_;
        tag_ = other.tag_;
        stepCap_ = other.stepCap_;
        return *this;
    }
    ~GrowableArray() { SetCapacity(0); }

    uint32_t Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }
    // 0 until the automatic rule fixes it (or `SetStep` does).
    uint32_t Step() const { return step_; }
    void SetStep(const uint32_t step) { step_ = step; }
    const char* Tag() const { return tag_; }

    T* Data() { return items_; }
    const T* Data() const { return items_; }
    T& operator[](const uint32_t i) { return items_[i]; }
    const T& operator[](const uint32_t i) const { return items_[i]; }
    T& Last() { return items_[count_ - 1]; }
    const T& Last() const { return items_[count_ - 1]; }
    T* begin() { return items_; }
    T* end() { return items_ + count_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + count_; }

    // The step `Reserve` rounds to: the stored step, else the cap (stored for good once `needed`
    // reaches it), else the highest power of two not above `needed` (1 for 0).
    uint32_t DefaultGrowthStep(const uint32_t needed) {
        if (step_ != 0) return step_;
        if (needed >= stepCap_) {
            step_ = stepCap_;
            return step_;
        }
        return needed == 0 ? 1 : std::bit_floor(needed);
    }

    // Makes room for count + n elements; `count` does not change.
    bool Reserve(const uint32_t n, const bool round = true) {
        if (n > UINT32_MAX - count_) return Fail(UINT32_MAX);
        uint32_t need = count_ + n;
        if (need <= capacity_) return true;
        if (round) {
            const uint32_t step = DefaultGrowthStep(need);
            const uint64_t rounded = (static_cast<uint64_t>(need) + step - 1) / step * step;
            if (rounded > UINT32_MAX) return Fail(UINT32_MAX);
            need = static_cast<uint32_t>(rounded);
        }
        return SetCapacity(need);
    }

    // Resizes the block to `capacity` elements; elements beyond it are destroyed first.
    bool SetCapacity(const uint32_t capacity) {
        if (capacity == capacity_) return true;
        DestroyFrom(std::min(count_, capacity));
        if (capacity == 0) {
            if (items_ != nullptr) Allocator::Free(items_, tag_, kTypeLine);
            items_ = nullptr;
            capacity_ = 0;
            return true;
        }
        const uint64_t bytes = static_cast<uint64_t>(capacity) * sizeof(T);
        if (bytes > SIZE_MAX / 2) return Fail(SIZE_MAX);
        if (items_ != nullptr && Allocator::Realloc(items_, static_cast<std::size_t>(bytes), tag_, kTypeLine,
                                                    kInPlace) != nullptr) {
            capacity_ = capacity;
            return true;
        }
        void* const block = Allocator::Alloc(static_cast<std::size_t>(bytes), tag_, kTypeLine, 0);
        if (block == nullptr) return Fail(static_cast<std::size_t>(bytes));
        T* const moved = static_cast<T*>(block);
        for (uint32_t i = 0; i < count_; ++i) {
            new (moved + i) T(std::move(items_[i]));
            items_[i].~T();
        }
        if (items_ != nullptr) Allocator::Free(items_, tag_, kTypeLine);
        items_ = moved;
        capacity_ = capacity;
        return true;
    }

    // Constructs one element at the end (growing with rounding); null when out of memory.
    // The arguments may refer to an element of this array.
    template <typename... Args>
    T* Emplace(Args&&... args) {
        if (count_ < capacity_) {
            T* const item = new (items_ + count_) T(std::forward<Args>(args)...);
            ++count_;
            return item;
        }
        T value(std::forward<Args>(args)...);
        if (!Reserve(1, true)) return nullptr;
        T* const item = new (items_ + count_) T(std::move(value));
        ++count_;
        return item;
    }
    bool Append(const T& item) { return Emplace(item) != nullptr; }
    bool Append(T&& item) { return Emplace(std::move(item)) != nullptr; }
    // Appends copies of `n` elements (growing with rounding).
    // `items` may point into this array.
    bool Append(const T* items, const uint32_t n) {
        if (n == 0) return true;
        const bool inside = items >= items_ && items < items_ + count_;
        const std::ptrdiff_t offset = inside ? items - items_ : 0;
        if (!Reserve(n, true)) return false;
        if (inside) items = items_ + offset;
        for (uint32_t i = 0; i < n; ++i) new (items_ + count_ + i) T(items[i]);
        count_ += n;
        return true;
    }

    // Sets the count, value-initialising new elements (growing without rounding).
    bool Resize(const uint32_t count) {
        if (count < count_) {
            DestroyFrom(count);
            return true;
        }
        if (!Reserve(count - count_, false)) return false;
        for (uint32_t i = count_; i < count; ++i) new (items_ + i) T();
        count_ = count;
        return true;
    }

    void RemoveLast() {
        if (count_ != 0) DestroyFrom(count_ - 1);
    }
    // Destroys every element and keeps the block.
    void RemoveAll() { DestroyFrom(0); }

  private:
    void DestroyFrom(const uint32_t first) {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (uint32_t i = count_; i > first; --i) items_[i - 1].~T();
        }
        count_ = first;
    }

    bool Fail(const std::size_t bytes) const {
        Allocator::ReportFailure(tag_, bytes);
        return false;
    }

    uint32_t capacity_ = 0;
    uint32_t count_ = 0;
    T* items_ = nullptr;
    uint32_t step_ = 0;
    const char* tag_;
    uint32_t stepCap_;
};

// The byte instance, used as an output buffer.
template <typename Allocator = TaggedAllocator>
using BasicByteArray = GrowableArray<uint8_t, Allocator>;
using ByteArray = BasicByteArray<>;

}  // namespace tessera
