#pragma once
// The per-frame pass of the interface: pending layouts, deferred releases, then one walk from the
// root that gives every frame its viewport, clip rectangle, scroll offset and slice of the depth
// range and calls its draw hooks; last, the frame under the mouse becomes the hovered frame.

#include "base/ui_rect.h"

namespace tessera {

class Frame;

struct UpdateRecord {
    float elapsed = 0.0f;
    float depth = 0.0f;
    UIRect viewport;
    UIRect clip;
    bool insideOwnSpace = false;
};

// The pass outside the screen layer (loading screens, the front end); nothing while disabled.
void UpdateFrames(float elapsedSeconds);
void SetUIEnabled(int value);
int GetUIEnabled();
// Any structural change of the tree: the next pass recounts the depth ranges.
void MarkDepthRecount();
float GetDepthStep();
// The depth bookkeeping: count grows by one per frame; the result is the running value after
// the frame's subtree plus its weight.
float AssignDepthRanges(Frame& frame, int& count, float start);
// The frame's depth range [near, far] of the last count.
void GetFrameDepthRange(const Frame& frame, float& nearValue, float& farValue);
// The scroll offset of the innermost own-space frame being drawn.
void GetCurrentScrollOffset(float out[2]);
// Interface units to the normalised screen (0..1, y up).
UIRect InterfaceToNormalisedRect(const UIRect& rect);
void ResetFrameUpdate();

}  // namespace tessera
