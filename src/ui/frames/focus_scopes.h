#pragma once
// The stack of focus scopes: each screen, dialog or panel owns a tab order and a set of hot keys,
// and only the top scope is live. A frame keeps its own tab order and hot keys while its scope is
// off the stack; pushing moves them onto it, popping moves them back.

#include <cstddef>
#include <cstdint>

#include "ui/frames/frame.h"

namespace tessera {

// Pushes a scope owned by the frame; the given list and table (either may be null) move into it
// and end empty. The keyboard focus is dropped.
void PushFocusScope(Frame* owner, TabOrderList* tabs, HotKeyTable* hotKeys);
// Pops the top scope; its contents move into the given list and table (emptied first). An empty
// stack changes nothing.
void PopFocusScope(TabOrderList* tabs, HotKeyTable* hotKeys);
std::size_t FocusScopeDepth();
Frame* TopFocusScopeOwner();
// Destroys every scope (the frame layer's stop).
void ClearFocusScopes();

// On the top scope; with an empty stack they do nothing and the queries answer null.
void AddToTabOrder(Frame& frame);
// Makes second the stop directly after first.
void LinkFrames(Frame& first, Frame& second);
Frame* NextTabStop(const Frame& frame);
Frame* PrevTabStop(const Frame& frame);
Frame* FirstTabStop();
// Takes the key over from another frame of the top scope; key 0 binds nothing.
void BindHotKey(Frame* frame, std::uint32_t key);
void UnbindHotKey(Frame& frame);
Frame* LookupHotKey(std::uint32_t key);

// Takes the frame out of whatever tab order and hot-key table hold it (its destruction).
void UnlinkFocusLinks(Frame& frame);

}  // namespace tessera
