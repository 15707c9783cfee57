#pragma once
// The interface's frame tree as the screen layer runs it: one root frame covering the screen
// (0 to 0.8 by 0 to 0.6) is the root that the interface's frames anchor to, and each
// drawn frame lays out the pending layouts and releases the frames closed since the last one.

namespace tessera {

class RootFrame;

inline constexpr float kInterfaceWidth = 0.8f;
inline constexpr float kInterfaceHeight = 0.6f;

// Makes the root (a second start keeps the first root) and lets the loading screen's refresh
// update the tree.
void StartFrameTree();
// Closes every frame, releases them and empties the pending layouts.
void StopFrameTree();
// Null while the tree is stopped.
RootFrame* GetInterfaceRoot();
// One interface update: pending layouts first, then the deferred releases.
void UpdateFrameTree(float elapsedSeconds);

}  // namespace tessera
