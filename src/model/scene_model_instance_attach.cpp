// Instances attached to the sub-model attachment points of a full instance's model: the parent's
// model carries the child's model in the point's slot and draws it, and the child keeps its
// parent and point. Points are found by name tokens with the animation requests' scoring.
#include <algorithm>
#include <cmath>

#include "model/scene_model_instance.h"

namespace tessera {

namespace po = platform::objects;

namespace {

// The node of an attachment point (the point's slot), or -1.
std::int32_t PointNode(const Model& model, const std::int32_t point) {
    if (point < 0 || static_cast<std::size_t>(point) >= model.extent->slots.size()) return -1;
    return model.extent->slots[static_cast<std::size_t>(point)].node;
}

}  // namespace

// Shared by attachment points and nodes, which differ just in the table passed in. The first
// candidate is taken as the best, and -1 covers both bad arguments and no match.
std::int32_t SceneModelInstance::SearchPoint(const NameTokenTable* const table, const std::uint32_t* const tokens,
                                             const std::int32_t n, const std::uint32_t flags) const {
    if (table == nullptr || tokens == nullptr || n <= 0 || n > 32) return -1;
    const std::vector<std::int32_t> candidates = ChooseRowCandidates(*table, tokens, n, (flags & kAttachExact) != 0);
    return candidates.empty() ? -1 : candidates.front();
}

std::int32_t SceneModelInstance::FindAttachmentPoint(const std::uint32_t* const tokens, const std::int32_t n,
                                                     const std::uint32_t flags) const {
    return SearchPoint(attachmentNames_, tokens, n, flags);
}

// A result of 1 means that a point was settled on, not that the child now hangs there:
// AttachAtPoint may still refuse and its answer is not passed on. Callers that need to know must
// look at the child's parent. Without a name table or tokens, point 0 is used even for an exact
// search.
int SceneModelInstance::AttachToPoint(const std::uint32_t* const tokens, const std::int32_t n,
                                      SceneModelInstance* const child, const std::uint32_t flags) {
    if (attachmentNames_ == nullptr || tokens == nullptr || n == 0) {
        AttachAtPoint(0, child);
        return 1;
    }
    const std::int32_t point = FindAttachmentPoint(tokens, n, flags);
    if (point < 0 && (flags & kAttachExact) != 0) return 0;
    // A loose search that finds nothing gives -1, which becomes point 0.
    AttachAtPoint(std::max(point, 0), child);
    return 1;
}

// Climbs from this instance to the root. If a carries b and b carries c, asking c about a checks
// c, b, then a, and returns true.
bool SceneModelInstance::IsSelfOrAncestor(const SceneModelInstance* const other) const {
    for (const SceneModelInstance* at = this; at != nullptr; at = at->parent_) {
        if (at == other) return true;
    }
    return false;
}

// Every refusal comes before Detach, so a child that cannot be attached keeps its old parent and
// point.
bool SceneModelInstance::AttachAtPoint(const std::int32_t point, SceneModelInstance* const child) {
    if (child == nullptr || !model_ || !child->model_ || !IsFull()) return false;
    const std::int32_t node = PointNode(*model_, point);
    if (!model_->HasSubModelSlot(node)) return false;
    // A loop would draw and visit for ever.
    if (IsSelfOrAncestor(child)) return false;
    // Detach removes the old parent's entry, which may hold the last reference, and the new entry
    // is made only afterwards.
    const po::RefPtr<SceneModelInstance> hold(child);
    Detach(*child);
    // The negative key makes VisitInstanceTree reach an attached child before its parent. It also
    // puts the newest attached child ahead of earlier ones with the same key.
    SetParentInstance(*child, this, -1.0f);
    child->flags_ |= kInstanceAttached;
    child->attachmentIndex_ = static_cast<std::uint16_t>(point);
    model_->AttachSubModel(node, child->model_);
    // If either side lacks kInstancePosed, the parent is rendered once with zero time, so the
    // animation does not advance.
    if ((flags_ & kInstancePosed) == 0 || (child->flags_ & kInstancePosed) == 0) Render(0, nullptr, 0, true);
    return true;
}

// Does nothing unless the flag, the parent and the point all agree. A child linked through
// SetParentInstance alone, without kInstanceAttached, is therefore left in place, also when called
// through Detach.
void SceneModelInstance::DetachFromPoint(const std::int32_t point, SceneModelInstance& child) {
    if ((child.flags_ & kInstanceAttached) == 0 || child.parent_ != this || child.attachmentIndex_ != point) return;
    const po::RefPtr<SceneModelInstance> hold(&child);
    SetParentInstance(child, nullptr, 0);
    child.flags_ &= ~kInstanceAttached;
    child.attachmentIndex_ = kNoAttachmentIndex;
    if (model_ && child.model_) model_->DetachSubModel(PointNode(*model_, point), child.model_.Get());
    if (child.IsFull()) child.colourChanged_ = child.alphaChanged_ = true;
}

void SceneModelInstance::Detach(SceneModelInstance& child) {
    if (child.parent_ != nullptr) child.parent_->DetachFromPoint(child.attachmentIndex_, child);
}

void SceneModelInstance::DetachAllAtPoint(const std::int32_t point) {
    if (!model_) return;
    std::vector<AttachedChild> kept;
    // These references outlive the loop and the model call below, so no child is destroyed while
    // the list is being taken apart or before its model has left the slot.
    std::vector<po::RefPtr<SceneModelInstance>> released;
    for (AttachedChild& entry : children_) {
        if (entry.child && entry.child->attachmentIndex_ == point) {
            entry.child->flags_ &= ~kInstanceAttached;
            entry.child->parent_ = nullptr;
            entry.child->attachmentIndex_ = kNoAttachmentIndex;
            released.push_back(std::move(entry.child));
        } else {
            // Kept entries stay in their old order, so the list remains sorted by key as
            // SetParentInstance expects.
            kept.push_back(std::move(entry));
        }
    }
    children_ = std::move(kept);
    model_->DetachAddedSubModels(PointNode(*model_, point));
}

// Chooses the point by the same fallback as AttachToPoint, so a loose name that matched nothing
// there leads to the same point 0 here.
int SceneModelInstance::DetachAllAtNamedPoint(const std::uint32_t* const tokens, const std::int32_t n,
                                              const std::uint32_t flags) {
    if (attachmentNames_ == nullptr || tokens == nullptr || n == 0) {
        DetachAllAtPoint(0);
        return 1;
    }
    const std::int32_t point = FindAttachmentPoint(tokens, n, flags);
    if (point < 0 && (flags & kAttachExact) != 0) return 0;
    DetachAllAtPoint(std::max(point, 0));
    return 1;
}

std::int32_t SceneModelInstance::GetAttachmentPointCount() const {
    return model_ ? model_->GetSubModelSlotCount() : 0;
}

po::RefPtr<SceneModelInstance> SceneModelInstance::GetAttachedInstance(const std::size_t n) const {
    if (!IsFull() || n >= children_.size()) return {};
    return children_[n].child;
}

// Changes just the parent link and the child lists. The attached flag, the point index and the
// sub-model in the parent's model are the caller's part. A null parent leaves the child as a root.
void SceneModelInstance::SetParentInstance(SceneModelInstance& child, SceneModelInstance* const parent,
                                           const float key) {
    // The child may hold its last reference through the old parent's entry.
    const po::RefPtr<SceneModelInstance> hold(&child);
    if (SceneModelInstance* const old = child.parent_) {
        auto& list = old->children_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const AttachedChild& e) { return e.child.Get() == &child; }),
                   list.end());
        child.parent_ = nullptr;
    }
    child.parent_ = parent;
    if (parent == nullptr) return;
    // Before the first entry whose key is not smaller.
    auto& list = parent->children_;
    // With keys {-1, 0, 2}, a new 0 goes to index 1, ahead of the equal one.
    const auto at = std::find_if(list.begin(), list.end(), [&](const AttachedChild& e) { return !(e.key < key); });
    list.insert(at, AttachedChild{hold, key});
}

// Visits children with negative keys, then this instance, then the rest, each child with its whole
// subtree. A visitor returning 0 ends the walk, and the instance it stopped at is returned; a
// complete walk returns null.
SceneModelInstance* SceneModelInstance::VisitInstanceTree(const InstanceVisitor visitor, void* const data) {
    // A copy: a visitor may change the list.
    const std::vector<AttachedChild> entries = children_;
    for (const AttachedChild& e : entries) {
        if (!(e.key < 0) || !e.child) continue;
        if (SceneModelInstance* const found = e.child->VisitInstanceTree(visitor, data)) return found;
    }
    if (visitor(*this, data) == 0) return this;
    for (const AttachedChild& e : entries) {
        if (e.key < 0 || !e.child) continue;
        if (SceneModelInstance* const found = e.child->VisitInstanceTree(visitor, data)) return found;
    }
    return nullptr;
}

// Flattens the tree: each descendant's clone is offered to this instance directly, at the point
// index it had on its own parent. A clone that AttachAtPoint refuses, for instance because the
// point does not exist here, is dropped. The lambda captures nothing so that it converts to a
// plain visitor pointer, and its context travels through data.
void SceneModelInstance::CopyAttachments(SceneModelInstance& source) {
    struct Copying {
        SceneModelInstance* destination;
        SceneModelInstance* source;
    } copying{this, &source};
    source.VisitInstanceTree(
        [](SceneModelInstance& visited, void* data) {
            auto& c = *static_cast<Copying*>(data);
            if (&visited == c.source) return 1;
            const po::RefPtr<SceneModelInstance> clone = visited.Clone();
            c.destination->AttachAtPoint(visited.attachmentIndex_, clone.Get());
            return 1;
        },
        &copying);
}

void SceneModelInstance::SetAimNode(const std::uint32_t* const tokens, const std::int32_t n,
                                    const std::uint32_t flags) {
    // The old node must be released before its index is overwritten, as no other record of it is
    // kept here. A search without a match leaves -1, and the next call then has nothing to
    // release.
    if (model_ && aimNode_ >= 0) model_->ReleaseNodeAim(aimNode_);
    aimNode_ = SearchPoint(nodeNames_, tokens, n, flags);
}

}  // namespace tessera
