#pragma once
// A set of game objects kept in handle order (the order every visit of the rules takes), saved
// with the game state.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

class TrackedHandles {
  public:
    // Objects one set may keep; a load refuses more.
    static constexpr std::uint32_t kMaxHandles = 1u << 20;

    bool Contains(const ObjectHandle handle) const {
        return std::binary_search(handles_.begin(), handles_.end(), handle);
    }
    // Nothing for none, for one already kept, or beyond kMaxHandles.
    void Add(const ObjectHandle handle) {
        const auto at = std::lower_bound(handles_.begin(), handles_.end(), handle);
        if (handle.IsNone() || (at != handles_.end() && *at == handle) || handles_.size() >= kMaxHandles) return;
        handles_.insert(at, handle);
    }
    void Remove(const ObjectHandle handle) {
        const auto at = std::lower_bound(handles_.begin(), handles_.end(), handle);
        if (at != handles_.end() && *at == handle) handles_.erase(at);
    }
    // Remove when it leaves, else Add.
    void Track(const ObjectHandle handle, const bool leaves) {
        if (leaves) {
            Remove(handle);
        } else {
            Add(handle);
        }
    }
    const std::vector<ObjectHandle>& Handles() const { return handles_; }

    // Saved form: the count, then each handle in handle order.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self) {
        auto count = static_cast<std::uint32_t>(self.handles_.size());
        io.Count(count, kMaxHandles, 8);
        if constexpr (Io::kLoading) self.handles_.resize(count);
        const ObjectHandle* previous = nullptr;
        for (auto& handle : self.handles_) {
            io.Handle(handle);
            io.Require(!handle.IsNone() && (previous == nullptr || *previous < handle));
            previous = &handle;
        }
    }

  private:
    std::vector<ObjectHandle> handles_;
};

}  // namespace tessera
