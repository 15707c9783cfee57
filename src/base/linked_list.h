// Intrusive doubly linked lists.
//
// An element embeds one `ListHook<Tag>` per list it can belong to (derive from it; the tag tells
// the hooks apart when there are several). A hooked element can be unlinked in constant time
// without knowing its list, and destroying an element unlinks it. The list never owns its
// elements: destroying a list head unlinks every element still in it and frees nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessera {

// Two links per hook: the neighbours in a ring closed by the list head's terminator link.
// Both are null while the element is in no list.
class ListLink {
  public:
    ListLink() = default;
    ListLink(const ListLink&) = delete;
    ListLink& operator=(const ListLink&) = delete;
    ~ListLink() { Unlink(); }

    bool IsLinked() const { return prev_ != nullptr; }

    // Leaves the list the link is in; does nothing when it is in none.
    void Unlink() {
        if (prev_ == nullptr) return;
        prev_->next_ = next_;
        next_->prev_ = prev_;
        prev_ = nullptr;
        next_ = nullptr;
    }

  private:
    template <typename, typename>
    friend class LinkedList;

    // Links this (unlinked) link between `before` and `before->next_`.
    void LinkAfter(ListLink* before) {
        prev_ = before;
        next_ = before->next_;
        next_->prev_ = this;
        before->next_ = this;
    }

    ListLink* prev_ = nullptr;
    ListLink* next_ = nullptr;
};

// The hook an element derives from, once per list kind it can be in.
template <typename Tag = void>
class ListHook : public ListLink {};

// How `LinkedList::Insert` places an element relative to its reference element.
enum class ListInsert : int32_t {
    kAfter = 1,   // after the reference; at the front when there is none
    kBefore = 2,  // before the reference; at the back when there is none
};

template <typename T, typename Tag = void>
class LinkedList {
    using Hook = ListHook<Tag>;

  public:
    LinkedList() { Reset(); }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    // Moving a head takes its elements along, so a head may live in a resizable array.
    LinkedList(LinkedList&& other) noexcept {
        Reset();
        TakeFrom(other);
    }
    LinkedList& operator=(LinkedList&& other) noexcept {
        if (this != &other) {
            UnlinkAll();
            TakeFrom(other);
        }
        return *this;
    }
    ~LinkedList() { UnlinkAll(); }

    bool IsEmpty() const { return end_.next_ == &end_; }

    T* First() const { return FromLink(end_.next_); }
    T* Last() const { return FromLink(end_.prev_); }
    // The neighbours of an element of this list; null past either end.
    T* Next(const T* element) const { return FromLink(HookOf(element)->next_); }
    T* Prev(const T* element) const { return FromLink(HookOf(element)->prev_); }

    // Links `element` after or before `reference` (see `ListInsert`); an element already in a list
    // of this kind leaves it first.
    void Insert(T* element, T* reference, const ListInsert mode) {
        if (element == reference) return;
        Hook* const hook = HookOf(element);
        hook->Unlink();
        if (mode == ListInsert::kAfter) {
            hook->LinkAfter(reference != nullptr ? HookOf(reference) : &end_);
        } else {
            ListLink* const at = reference != nullptr ? HookOf(reference) : &end_;
            hook->LinkAfter(at->prev_);
        }
    }
    void PushFront(T* element) { Insert(element, nullptr, ListInsert::kAfter); }
    void PushBack(T* element) { Insert(element, nullptr, ListInsert::kBefore); }

    static void Unlink(T* element) { HookOf(element)->Unlink(); }
    static bool IsLinked(const T* element) { return HookOf(element)->IsLinked(); }

    // Unlinks and returns the first element, or null when the list is empty.
    T* PopFront() {
        T* const first = First();
        if (first != nullptr) Unlink(first);
        return first;
    }

    void UnlinkAll() {
        while (end_.next_ != &end_) end_.next_->Unlink();
    }

    // Moves every element of `other` to the back of this list, keeping their order, in constant
    // time; `other` ends empty.
    void SpliceBack(LinkedList& other) {
        if (&other == this || other.IsEmpty()) return;
        ListLink* const first = other.end_.next_;
        ListLink* const last = other.end_.prev_;
        ListLink* const tail = end_.prev_;
        tail->next_ = first;
        first->prev_ = tail;
        last->next_ = &end_;
        end_.prev_ = last;
        other.Reset();
    }

    // Empties the list front to back, handing each element, already unlinked, to `take` (which
    // may link it anywhere). Cheaper than popping one by one: no neighbour is rewritten.
    template <typename Take>
    void TakeEach(Take&& take) {
        ListLink* link = end_.next_;
        Reset();
        while (link != &end_) {
            ListLink* const next = link->next_;
            link->prev_ = nullptr;
            link->next_ = nullptr;
            take(static_cast<T*>(static_cast<Hook*>(link)));
            link = next;
        }
    }

    // Forward iteration. The iterator reads the next element before the body runs, so the current
    // element may be unlinked (or deleted) while iterating; other elements may not.
    class Iterator {
      public:
        explicit Iterator(ListLink* at) : at_(at), next_(at->next_) {}
        T* operator*() const { return static_cast<T*>(static_cast<Hook*>(at_)); }
        Iterator& operator++() {
            at_ = next_;
            next_ = at_->next_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

      private:
        ListLink* at_;
        ListLink* next_;
    };
    Iterator begin() const { return Iterator(end_.next_); }
    Iterator end() const { return Iterator(&end_); }

  private:
    static Hook* HookOf(T* element) { return static_cast<Hook*>(element); }
    static const Hook* HookOf(const T* element) { return static_cast<const Hook*>(element); }

    T* FromLink(ListLink* link) const {
        if (link == &end_) return nullptr;
        return static_cast<T*>(static_cast<Hook*>(link));
    }

    void Reset() {
        end_.prev_ = &end_;
        end_.next_ = &end_;
    }

    void TakeFrom(LinkedList& other) {
        if (other.IsEmpty()) return;
        end_.next_ = other.end_.next_;
        end_.prev_ = other.end_.prev_;
        end_.next_->prev_ = &end_;
        end_.prev_->next_ = &end_;
        other.Reset();
    }

    // The terminator: prev is the last element's link, next the first's; itself when empty.
    // `mutable` because the ring passes through it when elements are linked or unlinked.
    mutable ListLink end_;
};

}  // namespace tessera
