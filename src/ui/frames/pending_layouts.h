#pragma once
// The one queue of layouts waiting for their rectangle. A layout is at most once in it, ahead of
// the queued layouts anchored to it; each pass tries every entry once, and a layout queued during
// a pass behind the current entry is reached in the same pass. A layout leaves the queue when it
// resolves or after its sixth failed pass.
//
// Anchors that form a cycle whose rectangles keep moving would requeue each other for ever within
// one pass; a layout is therefore resolved at most kMaxLayoutResolvesPerPass times per pass, and
// further work waits for the next pass.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera {

class FrameLayout;

inline constexpr std::uint32_t kMaxLayoutResolvesPerPass = 16;

// With tryFirst a layout that resolves at once is not queued. An already queued layout keeps its
// place and gets its attempts back.
void QueueFrameLayout(FrameLayout& layout, bool tryFirst);
void ResolvePendingLayouts();
// Empties the queue (the frame layer's stop).
void ClearPendingLayouts();
// Takes the layout out of the queue when it is queued.
void RemovePendingLayout(FrameLayout& layout);

std::size_t PendingLayoutCount();
// The queued layouts, front first.
std::vector<const FrameLayout*> PendingLayoutOrder();

}  // namespace tessera
