#pragma once
// Objects attached to an owner, kept in ascending order of a float priority; among equal
// priorities the most recently attached comes first. Each attached object points back to the
// list it is in, and the list holds one reference on it.

#include "base/linked_list.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class AttachmentList;

// An object that can be attached to an owner.
class Attachable : public platform::objects::RefObject {
  public:
    // The list this object is attached to, or null.
    AttachmentList* Owner() const { return owner_; }

  protected:
    ~Attachable() override = default;

  private:
    friend class AttachmentList;
    friend void SetAttachmentOwner(Attachable* item, AttachmentList* owner, float priority);
    AttachmentList* owner_ = nullptr;
};

struct AttachmentNode : ListHook<> {
    platform::objects::RefPtr<Attachable> item;
    float priority = 0.0f;
};

class AttachmentList {
  public:
    AttachmentList() = default;
    AttachmentList(const AttachmentList&) = delete;
    AttachmentList& operator=(const AttachmentList&) = delete;
    // Detaches everything still attached.
    ~AttachmentList();

    // Links the item before the first node of a priority greater than or equal to `priority`.
    // Does not touch the item's owner (`SetAttachmentOwner` does). False when memory runs out.
    bool Insert(Attachable* item, float priority);
    // The first node from the front holding `item`, or null.
    AttachmentNode* Find(const Attachable* item) const;
    // Detaches the item: its owner becomes null and the list's reference goes (which may destroy
    // it). Nothing happens when it is not in this list.
    void Remove(Attachable* item);

    bool IsEmpty() const { return nodes_.IsEmpty(); }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

  private:
    LinkedList<AttachmentNode> nodes_;
};

// Moves `item` from its current owner (if any) to `owner` (none: just detaches) at `priority`.
void SetAttachmentOwner(Attachable* item, AttachmentList* owner, float priority);

}  // namespace tessera
