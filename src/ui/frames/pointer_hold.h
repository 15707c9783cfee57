#pragma once
// The interface's shared hold on the pointer: drags and modal modes raise it while they own the
// pointer and lower it when they end. Each kind counts on its own, so holds of one kind nest and
// a stray lower never takes another holder's raise away.

#include <array>
#include <cstdint>

namespace tessera {

class PointerHold {
  public:
    // The kind of the camera drag, the drag box and the modal modes.
    static constexpr int kDragKind = 4;
    static constexpr int kKinds = 8;

    void Raise(const int kind) {
        if (kind >= 0 && kind < kKinds) ++counts_[kind];
    }
    // A lower without a raise of its kind changes nothing.
    void Lower(const int kind) {
        if (kind >= 0 && kind < kKinds && counts_[kind] > 0) --counts_[kind];
    }
    bool IsHeld(const int kind) const { return kind >= 0 && kind < kKinds && counts_[kind] > 0; }
    bool IsHeld() const {
        for (const std::uint32_t count : counts_) {
            if (count != 0) return true;
        }
        return false;
    }

  private:
    std::array<std::uint32_t, kKinds> counts_{};
};

}  // namespace tessera
