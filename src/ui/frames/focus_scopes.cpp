/*
 * Holds a stack of scopes, each with a tab order and a hot-key table, and mirrors membership in
 * every listed frame's focusLinks. Those links point at the very list or table that holds the
 * frame, so each move between containers has to update them. Pushing moves a frame's own
 * containers into a new scope and popping moves them back, while adding, linking, binding and
 * lookup work on the top scope. The Frame methods at the end tie this to kFrameScopeOnStack, which
 * records whether the frame has a scope to pop.
 */
#include "ui/frames/focus_scopes.h"

#include <algorithm>
#include <list>

#include "ui/frames/frame_input.h"

namespace tessera {
namespace {

// The scope stores plain pointers and owns no frame, so a dying frame has to leave through
// UnlinkFocusLinks.
struct FocusScope {
    TabOrderList tabs;
    HotKeyTable hotKeys;
    Frame* owner = nullptr;
};

// A list keeps each scope's address while others are pushed, so the frames' links stay good.
std::list<FocusScope>& Stack() {
    static std::list<FocusScope> stack;
    return stack;
}

FocusScope* Top() {
    return Stack().empty() ? nullptr : &Stack().back();
}

// Positions count from 1; 0 marks a frame that is in no list. This has to run after every change
// to a list, because LinkFrames compares the stored positions.
void Renumber(TabOrderList& tabs) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->focusLinks().tabList = &tabs;
        tabs[i]->focusLinks().tabIndex = static_cast<int>(i) + 1;
    }
}

void MoveTabs(TabOrderList& from, TabOrderList& to) {
    to.insert(to.end(), from.begin(), from.end());
    from.clear();
    Renumber(to);
}

// An entry already in `to` under the same key would be overwritten with its frame's link left
// behind. Both callers pass an empty target, so this doesn't arise.
void MoveHotKeys(HotKeyTable& from, HotKeyTable& to) {
    for (const auto& [key, frame] : from) {
        to[key] = frame;
        frame->focusLinks().hotKeyTable = &to;
    }
    from.clear();
}

// The frame's place in its tab list, or the list's end.
TabOrderList::iterator Place(TabOrderList& tabs, const Frame& frame) {
    return std::find(tabs.begin(), tabs.end(), &frame);
}

// The frame may sit in any list, on the stack or off it; the frames left there are renumbered to
// close the gap.
void Unlink(Frame& frame) {
    FrameFocusLinks& links = frame.focusLinks();
    if (links.tabList == nullptr) return;
    TabOrderList& tabs = *links.tabList;
    const auto at = Place(tabs, frame);
    if (at != tabs.end()) tabs.erase(at);
    links.tabList = nullptr;
    links.tabIndex = 0;
    Renumber(tabs);
}

// The frame's tabIndex is out of date until the caller renumbers the list.
void Insert(TabOrderList& tabs, const TabOrderList::iterator at, Frame& frame) {
    tabs.insert(at, &frame);
    frame.focusLinks().tabList = &tabs;
}

// Leaves whatever list holds the frame and goes to the top scope's list before `before` (the end
// when null).
void MoveInto(FocusScope& scope, Frame& frame, const Frame* before) {
    // Unlinking comes first because erasing from the same list would invalidate a position looked
    // up earlier.
    Unlink(frame);
    const auto at = before != nullptr ? Place(scope.tabs, *before) : scope.tabs.end();
    Insert(scope.tabs, at, frame);
}

bool IsListed(const FocusScope& scope, const Frame& frame) {
    return frame.focusLinks().tabList == &scope.tabs;
}

template <typename Step>
Frame* WalkFrom(const Frame& frame, Step step) {
    const TabOrderList* const tabs = frame.focusLinks().tabList;
    if (tabs == nullptr || tabs->empty()) return nullptr;
    const auto at = std::find(tabs->begin(), tabs->end(), &frame);
    if (at == tabs->end()) return nullptr;
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(tabs->size());
    const std::ptrdiff_t start = at - tabs->begin();
    for (std::ptrdiff_t i = 1; i < size; ++i) {
        // The remainder of a negative number is negative in C++, so size is added before the
        // second remainder. From index 0 of 3 with step -1: (-1 % 3 + 3) % 3 = 2, the last frame.
        // Since i stops below size, the walk never returns the starting frame.
        Frame* const candidate = (*tabs)[static_cast<std::size_t>(((start + step * i) % size + size) % size)];
        if (candidate->IsVisible()) return candidate;
    }
    return nullptr;
}

}  // namespace

void PushFocusScope(Frame* const owner, TabOrderList* const tabs, HotKeyTable* const hotKeys) {
    FocusScope& scope = Stack().emplace_back();
    scope.owner = owner;
    scope.hotKeys.reserve(4);
    if (tabs != nullptr) MoveTabs(*tabs, scope.tabs);
    if (hotKeys != nullptr) MoveHotKeys(*hotKeys, scope.hotKeys);
    Renumber(scope.tabs);
    if (Frame* const focus = GetFocusFrame()) SetFocus(focus, false, 0, nullptr);
}

void PopFocusScope(TabOrderList* const tabs, HotKeyTable* const hotKeys) {
    FocusScope* const scope = Top();
    if (scope == nullptr) return;
    if (tabs != nullptr) {
        // Frames now in the given list are unlinked before it is cleared, because the scope's
        // contents replace them.
        for (Frame* const frame : *tabs) {
            frame->focusLinks().tabList = nullptr;
            frame->focusLinks().tabIndex = 0;
        }
        tabs->clear();
        MoveTabs(scope->tabs, *tabs);
    }
    if (hotKeys != nullptr) {
        for (const auto& [key, frame] : *hotKeys) frame->focusLinks().hotKeyTable = nullptr;
        hotKeys->clear();
        MoveHotKeys(scope->hotKeys, *hotKeys);
    }
    // Whatever the scope still holds is unlinked with it.
    for (Frame* const frame : scope->tabs) {
        frame->focusLinks().tabList = nullptr;
        frame->focusLinks().tabIndex = 0;
    }
    for (const auto& [key, frame] : scope->hotKeys) frame->focusLinks().hotKeyTable = nullptr;
    Stack().pop_back();
}

std::size_t FocusScopeDepth() {
    return Stack().size();
}

Frame* TopFocusScopeOwner() {
    const FocusScope* const scope = Top();
    return scope != nullptr ? scope->owner : nullptr;
}

// Popping one by one unlinks the frames of each scope, which clearing the stack directly would not
// do.
void ClearFocusScopes() {
    while (!Stack().empty()) PopFocusScope(nullptr, nullptr);
}

void AddToTabOrder(Frame& frame) {
    if (FocusScope* const scope = Top()) {
        MoveInto(*scope, frame, nullptr);
        Renumber(scope->tabs);
    }
}

void LinkFrames(Frame& first, Frame& second) {
    FocusScope* const scope = Top();
    if (scope == nullptr || &first == &second) return;
    TabOrderList& tabs = scope->tabs;
    const bool firstListed = IsListed(*scope, first);
    const bool secondListed = IsListed(*scope, second);
    if (!firstListed && !secondListed) {
        MoveInto(*scope, first, nullptr);
        MoveInto(*scope, second, nullptr);
    } else if (firstListed && !secondListed) {
        // A second frame from another list leaves it first, then goes in right behind first.
        Unlink(second);
        Insert(tabs, Place(tabs, first) + 1, second);
    } else if (!firstListed) {
        MoveInto(*scope, first, &second);
    } else if (second.focusLinks().tabIndex < first.focusLinks().tabIndex) {
        // First moves, not second: linking C to A in A B C D gives C A B D.
        MoveInto(*scope, first, &second);
    } else {
        // The frames between the two go to the end, so second directly follows first.
        const auto from = Place(tabs, first) + 1;
        const auto to = Place(tabs, second);
        // The frames are copied out before the erase destroys their places. Linking A to C in A B
        // C D gives A C D B; if the two are already neighbours the range is empty and nothing
        // moves.
        TabOrderList between(from, to);
        tabs.erase(from, to);
        tabs.insert(tabs.end(), between.begin(), between.end());
    }
    Renumber(tabs);
}

Frame* NextTabStop(const Frame& frame) {
    return WalkFrom(frame, 1);
}

Frame* PrevTabStop(const Frame& frame) {
    return WalkFrom(frame, -1);
}

Frame* FirstTabStop() {
    const FocusScope* const scope = Top();
    if (scope == nullptr) return nullptr;
    const auto found = std::find_if(scope->tabs.begin(), scope->tabs.end(),
                                    [](const Frame* frame) { return frame->IsVisible(); });
    return found != scope->tabs.end() ? *found : nullptr;
}

void BindHotKey(Frame* const frame, const std::uint32_t key) {
    if (frame == nullptr || key == 0) return;
    // A frame holds one key at a time, so its old binding goes first, even if there is then no
    // scope to bind in.
    UnbindHotKey(*frame);
    FocusScope* const scope = Top();
    if (scope == nullptr) return;
    const auto held = scope->hotKeys.find(key);
    // The former holder keeps its key number but loses its table, so unbinding it later can't
    // remove the new binding.
    if (held != scope->hotKeys.end()) held->second->focusLinks().hotKeyTable = nullptr;
    scope->hotKeys[key] = frame;
    frame->focusLinks().hotKey = key;
    frame->focusLinks().hotKeyTable = &scope->hotKeys;
}

void UnbindHotKey(Frame& frame) {
    if (Stack().empty()) return;
    FrameFocusLinks& links = frame.focusLinks();
    if (links.hotKeyTable != nullptr) {
        const auto at = links.hotKeyTable->find(links.hotKey);
        // The entry is erased only if it still belongs to this frame.
        if (at != links.hotKeyTable->end() && at->second == &frame) links.hotKeyTable->erase(at);
    }
    links.hotKeyTable = nullptr;
    links.hotKey = 0;
}

Frame* LookupHotKey(const std::uint32_t key) {
    const FocusScope* const scope = Top();
    if (scope == nullptr) return nullptr;
    const auto found = scope->hotKeys.find(key);
    return found != scope->hotKeys.end() ? found->second : nullptr;
}

void UnlinkFocusLinks(Frame& frame) {
    Unlink(frame);
    FrameFocusLinks& links = frame.focusLinks();
    // Unlike UnbindHotKey, this also works with an empty stack, when the frame may still be in
    // another frame's own table.
    if (links.hotKeyTable != nullptr) {
        const auto at = links.hotKeyTable->find(links.hotKey);
        if (at != links.hotKeyTable->end() && at->second == &frame) links.hotKeyTable->erase(at);
        links.hotKeyTable = nullptr;
    }
    // These lists belong to the dying frame, so the frames in them must not keep links to them.
    for (Frame* const listed : links.ownTabs) listed->focusLinks().tabList = nullptr;
    links.ownTabs.clear();
    for (const auto& [key, bound] : links.ownHotKeys) bound->focusLinks().hotKeyTable = nullptr;
    links.ownHotKeys.clear();
}

void Frame::PushFocusScope() {
    if (focus_.ownTabs.empty() && focus_.ownHotKeys.empty()) return;
    // The qualified name is needed because the member function of the same name hides the free
    // one.
    tessera::PushFocusScope(this, &focus_.ownTabs, &focus_.ownHotKeys);
    SetFlagBits(kFrameScopeOnStack, true);
}

void Frame::PopFocusScope() {
    if (GetFocusFrame() == this) SetFocus(this, false, 0, nullptr);
    // A frame whose push was skipped for want of contents has no flag, and so doesn't pop another
    // frame's scope.
    if ((flags() & kFrameScopeOnStack) == 0) return;
    tessera::PopFocusScope(&focus_.ownTabs, &focus_.ownHotKeys);
    SetFlagBits(kFrameScopeOnStack, false);
}

// The new scope starts empty even if the frame has contents of its own. Frames added or bound
// while it is on top collect in it, and EndFocusScope stores them as the frame's own for later
// pushes.
void Frame::BeginFocusScope() {
    SetFlagBits(kFrameScopeOnStack, true);
    tessera::PushFocusScope(this, nullptr, nullptr);
}

void Frame::EndFocusScope() {
    SetFlagBits(kFrameScopeOnStack, false);
    // The pop takes whatever scope is on top without comparing owners, so scopes opened after this
    // one must be closed first.
    tessera::PopFocusScope(&focus_.ownTabs, &focus_.ownHotKeys);
}

}  // namespace tessera
