/*
 * Keeps reference-counted objects in a linked list sorted by priority, with nodes taken from the
 * tagged allocator. SetAttachmentOwner drives a move: it pins the item, removes it from its old
 * list, sets the back pointer and inserts it into the new list. Remove clears the back pointer and
 * Insert leaves it alone, so the pointer must be set between the two.
 */
#include "base/attachment_list.h"

#include <new>

#include "base/container_allocator.h"

namespace tessera {

namespace {

constexpr const char* kTag = "AttachmentNode";

// The node was built with placement new, so its destructor is called by hand; that releases the
// item's reference before the memory goes back.
void DeleteNode(AttachmentNode* node) {
    node->~AttachmentNode();
    TaggedAllocator::Free(node, kTag, platform::support::kMemLineTypeTag);
}

}  // namespace

AttachmentList::~AttachmentList() {
    while (AttachmentNode* const node = nodes_.First()) Remove(node->item.Get());
}

bool AttachmentList::Insert(Attachable* item, const float priority) {
    if (item == nullptr) return false;
    void* const memory =
        TaggedAllocator::Alloc(sizeof(AttachmentNode), kTag, platform::support::kMemLineTypeTag, 0);
    if (memory == nullptr) {
        TaggedAllocator::ReportFailure(kTag, sizeof(AttachmentNode));
        return false;
    }
    auto* const node = new (memory) AttachmentNode;
    node->item.Reset(item);
    node->priority = priority;
    // Stops at the first priority not below the new one: a new 1 goes in front of an old 1. Past
    // the last node `at` is null and the new node becomes the last.
    AttachmentNode* at = nodes_.First();
    while (at != nullptr && !(at->priority >= priority)) at = nodes_.Next(at);
    nodes_.Insert(node, at, ListInsert::kBefore);
    return true;
}

AttachmentNode* AttachmentList::Find(const Attachable* item) const {
    for (AttachmentNode* node : nodes_) {
        if (node->item.Get() == item) return node;
    }
    return nullptr;
}

void AttachmentList::Remove(Attachable* item) {
    AttachmentNode* const node = Find(item);
    // Covers a null item too, since Insert never stores one.
    if (node == nullptr) return;
    item->owner_ = nullptr;
    LinkedList<AttachmentNode>::Unlink(node);
    DeleteNode(node);  // drops the list's reference last: the item may go with it
}

void SetAttachmentOwner(Attachable* item, AttachmentList* owner, const float priority) {
    if (item == nullptr) return;
    // The old list may hold the only reference; keep the item alive across the move.
    const platform::objects::RefPtr<Attachable> keep(item);
    if (item->owner_ != nullptr) item->owner_->Remove(item);
    item->owner_ = owner;
    // Without a node the item is in neither list, so the back pointer set above is taken back.
    if (owner != nullptr && !owner->Insert(item, priority)) item->owner_ = nullptr;
}

}  // namespace tessera
