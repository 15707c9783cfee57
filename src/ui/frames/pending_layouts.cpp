#include "ui/frames/pending_layouts.h"

#include <iterator>
#include <list>

#include "ui/frames/frame_layout.h"

namespace tessera {

// Each entry carries a key that grows from the front to the back, so that the queued layouts
// anchored to a layout (its dependants) are compared by place without walking the queue.
//
// The entry a pass is resolving is left empty when it is removed meanwhile and erased when the
// pass moves on, so the pass's place in the list stays valid whatever its resolves do to the
// queue; every other entry is erased at once.
class PendingLayoutQueue {
  public:
    using Entries = std::list<PendingLayoutEntry>;

    static PendingLayoutQueue& Get() {
        static PendingLayoutQueue queue;
        return queue;
    }

    void Queue(FrameLayout& layout) {
        if (layout.queued_) {
            layout.pendingAttempts_ = kPendingLayoutAttempts;
            return;
        }
        // Just before the last queued layout anchored to this one, else at the end.
        auto place = entries_.end();
        for (const LayoutDependant& dependant : layout.dependants_) {
            const FrameLayout& other = *dependant.layout;
            if (!other.queued_ || !other.HasAnchorRelativeTo(layout)) continue;
            if (place == entries_.end() || other.queueEntry_->key > place->key) place = other.queueEntry_;
        }
        layout.queueEntry_ = entries_.insert(place, {&layout, KeyBefore(place)});
        layout.queued_ = true;
        layout.pendingAttempts_ = kPendingLayoutAttempts;
    }

    void Remove(FrameLayout& layout) {
        if (!layout.queued_) return;
        layout.queued_ = false;
        if (passing_ && layout.queueEntry_ == current_) {
            current_->layout = nullptr;
        } else {
            entries_.erase(layout.queueEntry_);
        }
    }

    void Resolve() {
        if (passing_) return;
        passing_ = true;
        ++serial_;
        for (current_ = entries_.begin(); current_ != entries_.end();) {
            FrameLayout* const layout = current_->layout;
            if (layout->passSerial_ != serial_) {
                layout->passSerial_ = serial_;
                layout->passResolves_ = 0;
            }
            if (layout->passResolves_ < kMaxLayoutResolvesPerPass) {
                ++layout->passResolves_;
                const bool resolved = layout->Resolve();
                // The resolve may have closed the layout's owner, which takes it out of the queue.
                if (current_->layout != nullptr && (resolved || --layout->pendingAttempts_ == 0)) Remove(*layout);
            }
            const auto done = current_++;
            if (done->layout == nullptr) entries_.erase(done);
        }
        passing_ = false;
    }

    void Clear() {
        for (const PendingLayoutEntry& entry : entries_) {
            if (entry.layout != nullptr) entry.layout->queued_ = false;
        }
        if (!passing_) {
            entries_.clear();
            return;
        }
        // The pass keeps its own entry and ends at its next step.
        for (auto it = entries_.begin(); it != entries_.end();) {
            it = it == current_ ? std::next(it) : entries_.erase(it);
        }
        current_->layout = nullptr;
    }

    std::vector<const FrameLayout*> Order() const {
        std::vector<const FrameLayout*> order;
        for (const PendingLayoutEntry& entry : entries_) {
            if (entry.layout != nullptr) order.push_back(entry.layout);
        }
        return order;
    }

  private:
    // A key between the entry before `place` and `place`; the keys are dealt out again when the
    // gap has closed.
    double KeyBefore(const Entries::iterator place) {
        if (entries_.empty()) return 0.0;
        if (place == entries_.end()) return std::prev(place)->key + 1.0;
        const double high = place->key;
        const double low = place == entries_.begin() ? high - 2.0 : std::prev(place)->key;
        const double key = 0.5 * (low + high);
        if (key > low && key < high) return key;
        Renumber();
        return KeyBefore(place);
    }

    void Renumber() {
        double key = 0.0;
        for (PendingLayoutEntry& entry : entries_) {
            entry.key = key;
            key += 1.0;
        }
    }

    Entries entries_;
    bool passing_ = false;
    Entries::iterator current_;
    std::uint32_t serial_ = 0;
};

void QueueFrameLayout(FrameLayout& layout, const bool tryFirst) {
    if (tryFirst && layout.Resolve()) return;
    PendingLayoutQueue::Get().Queue(layout);
}

void ResolvePendingLayouts() {
    PendingLayoutQueue::Get().Resolve();
}

void ClearPendingLayouts() {
    PendingLayoutQueue::Get().Clear();
}

void RemovePendingLayout(FrameLayout& layout) {
    PendingLayoutQueue::Get().Remove(layout);
}

std::size_t PendingLayoutCount() {
    return PendingLayoutQueue::Get().Order().size();
}

std::vector<const FrameLayout*> PendingLayoutOrder() {
    return PendingLayoutQueue::Get().Order();
}

}  // namespace tessera
