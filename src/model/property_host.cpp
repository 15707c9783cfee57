/*
 * Keeps a table of numbered slots that point at nodes, and threads the nodes needing regular
 * evaluation on an intrusive list sorted by priority. Attaching fills a slot, binding gives its
 * node a getter and a place in the list, and Update walks that list. Typed reads first settle a
 * node still marked pending, so a new binding is visible before the next update. Typed writes drop
 * the binding before storing. The host does not own its nodes, so either side may go first, and
 * both destructors unlink.
 */
#include "model/property_host.h"

#include <cmath>
#include <numbers>

namespace tessera {
namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

}  // namespace

// The neighbours and the list head hold raw pointers to a listed node, so it has to leave before
// its memory goes.
PropertyNode::~PropertyNode() {
    PropertyHost::Unlink(*this);
}

// Unbound, the clock adds the step: 1.0 with step 0.5 becomes 1.5. A typed read passes step 0, so
// evaluating again on each read, as the lasting pending flag causes, adds nothing.
void TimeNode::Evaluate(const float step) {
    if (binding().getter != nullptr) {
        FloatNode::Evaluate(step);
        return;
    }
    // Without a getter the pending flag stays: only evaluation through a getter settles it.
    Set(value_ + step);
}

// The base call runs any getter on a throwaway copy, so the clock advances by its step even while
// bound.
void TimeNode::Notify(const float step) {
    FloatNode::Notify(step);
    Set(value_ + step);
}

AngleNode::AngleNode(const float initial) : FloatValueNode(Wrap(initial)) {
    cosine_ = std::cos(value_);
    sine_ = std::sin(value_);
}

// trunc rounds towards zero, so the remainder keeps the sign of the angle. 5π is 2.5 turns; taking
// off 2 leaves π. -π/2 loses no whole turn and gains one, giving 3π/2.
float AngleNode::Wrap(const float angle) {
    const float wrapped = angle - std::trunc(angle / kFullTurn) * kFullTurn;
    return angle < 0.0f ? wrapped + kFullTurn : wrapped;
}

// Wrapping comes before the base comparison, so an angle that wraps to the held value marks no
// change. Evaluate stores through this virtual Set, so a getter's angle is wrapped too.
void AngleNode::Set(const float& value) {
    FloatValueNode::Set(Wrap(value));
    cosine_ = std::cos(value_);
    sine_ = std::sin(value_);
}

// A negative count becomes an empty table; cast directly to size_t it would ask for an enormous
// one.
PropertyHost::PropertyHost(const int propertyCount)
    : slots_(static_cast<std::size_t>(propertyCount > 0 ? propertyCount : 0), nullptr) {}

// Unlinking the first node moves firstListed_ to the next, which ends the loop. Nodes that outlive
// the host are left with no pointers into it.
PropertyHost::~PropertyHost() {
    while (firstListed_ != nullptr) Unlink(*firstListed_);
}

PropertyNode* PropertyHost::Node(const int index) const {
    if (index < 0 || index >= PropertyCount()) return nullptr;
    return slots_[static_cast<std::size_t>(index)];
}

// The storage tag stands in for a runtime type check and makes the cast valid. Colour and integer
// nodes share the word storage, so the accessors of either reach both.
template <typename NodeType>
NodeType* PropertyHost::Typed(const int index) const {
    PropertyNode* const node = Node(index);
    if (node == nullptr || node->storage() != NodeType::kNodeStorage) return nullptr;
    return static_cast<NodeType*>(node);
}

// The node of the index with a pending evaluation done first.
template <typename NodeType>
NodeType* PropertyHost::Current(const int index) {
    NodeType* const node = Typed<NodeType>(index);
    if (node == nullptr || (node->flags() & kPropertyPending) == 0) return node;
    // Step 0 settles the binding without moving time on. A notification-only node has its getter
    // called but keeps its held value.
    if ((node->flags() & kPropertyNotifyOnly) != 0) {
        node->Notify(0.0f);
    } else {
        node->Evaluate(0.0f);
    }
    return node;
}

void PropertyHost::AttachProperty(PropertyNode& node, const int index, const std::uint8_t flags,
                                  const std::uint8_t kind) {
    if (index < 0 || index >= PropertyCount()) return;
    node.kind_ = kind;
    node.flags_ = flags;
    slots_[static_cast<std::size_t>(index)] = &node;
    // Link overwrites the node's pointers without looking at them, so a node that is already
    // listed must leave first.
    Unlink(node);
    if ((flags & kPropertyAlwaysListed) != 0) Link(node);
}

// Walks the links rather than the nodes, so inserting at the head needs no special case. With
// priorities 5 and 1 listed, a new 1 stops at the old 1 and goes between them.
void PropertyHost::Link(PropertyNode& node) {
    // Before the first node whose priority is not greater, so the newest of equal priorities
    // comes first; a NaN comparison stops the walk as well.
    PropertyNode** link = &firstListed_;
    while (*link != nullptr && (*link)->binding_.priority > node.binding_.priority) link = &(*link)->next_;
    node.next_ = *link;
    node.prevLink_ = link;
    if (node.next_ != nullptr) node.next_->prevLink_ = &node.next_;
    *link = &node;
    node.host_ = this;
}

void PropertyHost::Unlink(PropertyNode& node) {
    // A null prevLink_ means not listed, so unlinking twice does no harm.
    if (node.prevLink_ == nullptr) {
        node.host_ = nullptr;
        return;
    }
    *node.prevLink_ = node.next_;
    // prevLink_ may point at the host's head or at another node's next_; both are repaired alike,
    // which is why no host is needed here.
    if (node.next_ != nullptr) node.next_->prevLink_ = node.prevLink_;
    node.next_ = nullptr;
    node.prevLink_ = nullptr;
    node.host_ = nullptr;
}

void PropertyHost::Update(const float step) {
    // A getter may rebind or unbind its own node; the next node is taken first.
    for (PropertyNode* node = firstListed_; node != nullptr;) {
        // The node read ahead must still be listed when its turn comes, so a getter may move its
        // own node but must leave this neighbour linked.
        PropertyNode* const next = node->next_;
        if ((node->flags() & kPropertyNotifyOnly) != 0) {
            node->Notify(step);
        } else {
            node->Evaluate(step);
        }
        node = next;
    }
}

std::uint32_t PropertyHost::GetColorProperty(const int index, std::uint32_t* const out) {
    WordValueNode* const node = Current<WordValueNode>(index);
    if (node == nullptr) return 0;
    if (out != nullptr) *out = node->value();
    return node->value();
}

// The stored word is read as signed: 0xFFFFFFFF comes back as -1.
std::int32_t PropertyHost::GetIntProperty(const int index) {
    WordValueNode* const node = Current<WordValueNode>(index);
    return node != nullptr ? static_cast<std::int32_t>(node->value()) : 0;
}

float PropertyHost::GetFloatProperty(const int index) {
    FloatValueNode* const node = Current<FloatValueNode>(index);
    return node != nullptr ? node->value() : 0.0f;
}

bool PropertyHost::GetVector3Property(const int index, Vector3& out) {
    TripleValueNode* const node = Current<TripleValueNode>(index);
    if (node == nullptr) return false;
    out = node->value();
    return true;
}

Matrix3 PropertyHost::GetMatrixProperty(const int index) {
    MatrixValueNode* const node = Current<MatrixValueNode>(index);
    return node != nullptr ? node->value() : kIdentityMatrix3;
}

bool PropertyHost::GetPropertyBinding(const int index, PropertyBinding& out) const {
    const PropertyNode* const node = Node(index);
    if (node == nullptr) return false;
    out = node->binding_;
    return true;
}

namespace {

// The binding is passed in because it is private to the node and only PropertyHost is a friend. It
// is cleared whole, priority included.
template <typename NodeType>
void SetUnbound(NodeType* const node, PropertyBinding& binding, const typename NodeType::Value& value) {
    if (node == nullptr) return;
    binding = {};
    node->Set(value);
}

}  // namespace

void PropertyHost::SetColorValueProperty(const int index, const std::uint32_t value) {
    WordValueNode* const node = Typed<WordValueNode>(index);
    if (node != nullptr) SetUnbound(node, node->binding_, value);
}

void PropertyHost::SetIntProperty(const int index, const std::int32_t value) {
    SetColorValueProperty(index, static_cast<std::uint32_t>(value));
}

void PropertyHost::SetColor3Property(const int index, const Vector3& rgb) {
    TripleValueNode* const node = Typed<TripleValueNode>(index);
    if (node != nullptr) SetUnbound(node, node->binding_, rgb);
}

void PropertyHost::SetVector3PropertyMasked(const int index, const Vector3& value, const std::uint32_t mask) {
    Vector3 result = value;
    Vector3 current;
    // Reading first runs a pending getter, so the kept components are its latest. Returning here
    // also guarantees that Typed below finds a node. With 1,2,3 held, setting 7,8,9 under mask 5
    // gives 1,8,3.
    if (!GetVector3Property(index, current)) return;
    if ((mask & 1u) != 0) result.x = current.x;
    if ((mask & 2u) != 0) result.y = current.y;
    if ((mask & 4u) != 0) result.z = current.z;
    TripleValueNode* const node = Typed<TripleValueNode>(index);
    SetUnbound(node, node->binding_, result);
}

void PropertyHost::SetMatrixProperty(const int index, const Matrix3& value) {
    MatrixValueNode* const node = Typed<MatrixValueNode>(index);
    if (node != nullptr) SetUnbound(node, node->binding_, value);
}

void PropertyHost::SetFloatProperty(const int index, const float value) {
    FloatValueNode* const node = Typed<FloatValueNode>(index);
    if (node != nullptr) SetUnbound(node, node->binding_, value);
}

void PropertyHost::BindProperty(const int index, const PropertyGetter getter, void* const data,
                                const float priority) {
    PropertyNode* const node = Node(index);
    if (node == nullptr) return;
    // The new priority has to be stored before Link, which sorts by it.
    node->binding_ = {getter, data, priority};
    node->flags_ |= kPropertyPending;
    Unlink(*node);
    if ((node->flags_ & kPropertyAlwaysListed) != 0 || getter != nullptr) Link(*node);
}

}  // namespace tessera
