#pragma once
// Two lookups that find frames without walking the tree: key codes bound to frames (a screen
// hears a key wherever the focus is, and the key-capture frame answers every key), and frames by
// name within an integer context. Neither holds references: closing a frame removes its keys,
// and a layout frame's close and destruction remove its name.

#include <cstddef>
#include <cstdint>

namespace tessera {

class Frame;

namespace FrameRegistry {
// A key has at most one frame; a later binding moves the key. No frame: nothing happens.
void Register(Frame* frame, std::uint32_t key);
// Clears the key capture when it is this frame, then drops every key bound to it.
void Unregister(Frame* frame);
// The key-capture frame while one is set, else the frame bound to the key, else null.
Frame* Find(std::uint32_t key);
void Clear();
}  // namespace FrameRegistry

// Always 1. A name already in the context warns once and then names the new frame.
int RegisterFrameName(const char* name, Frame* frame, std::int32_t context);
// Null for an unknown name or context (nothing is created).
Frame* GetFrameByName(const char* name, std::int32_t context);
// Removes the name's entry whichever frame it names; unknown names change nothing.
void UnregisterFrameName(const char* name, std::int32_t context);
std::size_t NamedFrameCount();
// Declared in frame_runtime.h: void ClearNamedFrames();

}  // namespace tessera
