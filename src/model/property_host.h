#pragma once
// A property host is a reference-counted object whose visible state is a fixed, numbered set of
// typed properties. Each property is a node embedded in the owning object: it holds a value that
// callers set, or it is bound to a getter that the host evaluates during its update. The nodes
// that are evaluated at every update are kept in one list in descending priority, the newest of
// equal priorities first, so that a binding made later runs before an older one of its rank.

#include <array>
#include <cstdint>
#include <vector>

#include "base/vector3.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// (getter data, the value to fill in and out, step). The value points at the node's value type:
// std::uint32_t for colour and integer nodes, float, Vector3 or Matrix3.
using PropertyGetter = void (*)(void* data, void* value, float step);

// Nine floats, rows in order.
using Matrix3 = std::array<float, 9>;
inline constexpr Matrix3 kIdentityMatrix3{1, 0, 0, 0, 1, 0, 0, 0, 1};

// Descriptive kinds of a property.
enum PropertyKind : std::uint8_t {
    kPropertyColor = 1,
    kPropertyColor3 = 2,
    kPropertyVector3 = 3,
    kPropertyMatrix = 4,
    kPropertyInt = 5,
    kPropertyFloat = 6,
};

// Node flags.
inline constexpr std::uint8_t kPropertyAlwaysListed = 0x01;
inline constexpr std::uint8_t kPropertyNotifyOnly = 0x02;
inline constexpr std::uint8_t kPropertyPending = 0x04;
// Set by a Set that changed the value; the consumer of the value clears it.
inline constexpr std::uint8_t kPropertyChanged = 0x08;

struct PropertyBinding {
    PropertyGetter getter = nullptr;
    void* data = nullptr;
    float priority = 0.0f;
};

class PropertyHost;

class PropertyNode {
  public:
    // How the value is held: the host's typed accessors reach only nodes of their storage.
    enum class Storage : std::uint8_t { kWord, kFloat, kTriple, kMatrix };

    PropertyNode(const PropertyNode&) = delete;
    PropertyNode& operator=(const PropertyNode&) = delete;
    // A listed node leaves its host's list.
    virtual ~PropertyNode();

    // With a getter, the getter fills a copy of the value, which is stored; clears the pending flag.
    virtual void Evaluate(float step) = 0;
    // With a getter, calls it on a copy that is thrown away; clears the pending flag.
    virtual void Notify(float step) = 0;

    Storage storage() const { return storage_; }
    std::uint8_t kind() const { return kind_; }
    std::uint8_t flags() const { return flags_; }
    void ClearFlags(std::uint8_t bits) { flags_ = static_cast<std::uint8_t>(flags_ & ~bits); }
    const PropertyBinding& binding() const { return binding_; }
    bool IsListed() const { return host_ != nullptr; }

  protected:
    explicit PropertyNode(Storage storage) : storage_(storage) {}
    void MarkChanged() { flags_ |= kPropertyChanged; }
    void ClearPending() { ClearFlags(kPropertyPending); }

  private:
    friend class PropertyHost;

    Storage storage_;
    std::uint8_t kind_ = 0;
    std::uint8_t flags_ = 0;
    PropertyBinding binding_;
    // The host's list, while listed: the next node and the link that points at this one.
    PropertyHost* host_ = nullptr;
    PropertyNode* next_ = nullptr;
    PropertyNode** prevLink_ = nullptr;
};

// A node of one value type; Store holds the type's rule for taking a new value.
template <typename T, PropertyNode::Storage kStorage>
class ValueNode : public PropertyNode {
  public:
    using Value = T;
    static constexpr Storage kNodeStorage = kStorage;

    const T& value() const { return value_; }
    // Stores the value when it differs from the held one (a NaN differs from everything), and then
    // marks the node changed.
    virtual void Set(const T& value) {
        if (value == value_) return;
        value_ = value;
        MarkChanged();
    }
    void Evaluate(const float step) override {
        if (binding().getter != nullptr) {
            T copy = value_;
            binding().getter(binding().data, &copy, step);
            Set(copy);
        }
        ClearPending();
    }
    void Notify(const float step) override {
        if (binding().getter != nullptr) {
            T copy = value_;
            binding().getter(binding().data, &copy, step);
        }
        ClearPending();
    }

  protected:
    explicit ValueNode(const T& initial) : PropertyNode(kStorage), value_(initial) {}
    T value_;
};

using WordValueNode = ValueNode<std::uint32_t, PropertyNode::Storage::kWord>;
using FloatValueNode = ValueNode<float, PropertyNode::Storage::kFloat>;
using TripleValueNode = ValueNode<Vector3, PropertyNode::Storage::kTriple>;
using MatrixValueNode = ValueNode<Matrix3, PropertyNode::Storage::kMatrix>;

// A float; a NaN on either side counts as different, so setting NaN always marks a change.
class FloatNode : public FloatValueNode {
  public:
    explicit FloatNode(float initial = 0.0f) : FloatValueNode(initial) {}
};

// A clock: without a getter every update adds its step.
class TimeNode final : public FloatNode {
  public:
    TimeNode() : FloatNode(0.0f) {}
    void Evaluate(float step) override;
    void Notify(float step) override;
};

// An angle kept to one turn, with its cosine and sine.
class AngleNode final : public FloatValueNode {
  public:
    explicit AngleNode(float initial = 0.0f);
    void Set(const float& value) override;
    float cosine() const { return cosine_; }
    float sine() const { return sine_; }
    // In [0, 2π), or 2π for a negative whole number of turns.
    static float Wrap(float angle);

  private:
    float cosine_ = 1.0f;
    float sine_ = 0.0f;
};

class IntNode final : public WordValueNode {
  public:
    explicit IntNode(std::int32_t initial = 0) : WordValueNode(static_cast<std::uint32_t>(initial)) {}
    std::int32_t Get() const { return static_cast<std::int32_t>(value_); }
};

// 0xAARRGGBB.
class ColorNode final : public WordValueNode {
  public:
    explicit ColorNode(std::uint32_t initial = 0) : WordValueNode(initial) {}
};

// Red, green and blue in 0..1.
class Color3Node final : public TripleValueNode {
  public:
    explicit Color3Node(const Vector3& initial = {}) : TripleValueNode(initial) {}
};

class Vector3Node final : public TripleValueNode {
  public:
    explicit Vector3Node(const Vector3& initial = {}) : TripleValueNode(initial) {}
};

class MatrixNode final : public MatrixValueNode {
  public:
    explicit MatrixNode(const Matrix3& initial = kIdentityMatrix3) : MatrixValueNode(initial) {}
};

class PropertyHost : public platform::objects::RefObject {
  public:
    explicit PropertyHost(int propertyCount);
    PropertyHost(const PropertyHost&) = delete;
    PropertyHost& operator=(const PropertyHost&) = delete;

    int PropertyCount() const { return static_cast<int>(slots_.size()); }
    // Puts the node in slot index with its kind and flags; with kPropertyAlwaysListed it joins the
    // update list. An index outside the table is ignored.
    void AttachProperty(PropertyNode& node, int index, std::uint8_t flags, std::uint8_t kind);

    // Evaluates every listed node in list order (notification-only nodes are notified).
    void Update(float step);

    // The getters first evaluate a pending node with step 0. A missing slot, or one of another
    // storage, answers the type's zero (identity for a matrix) and leaves an output alone.
    std::uint32_t GetColorProperty(int index, std::uint32_t* out = nullptr);
    std::int32_t GetIntProperty(int index);
    float GetFloatProperty(int index);
    // False (out unchanged) when the host has no 3-vector or RGB property there.
    bool GetVector3Property(int index, Vector3& out);
    Matrix3 GetMatrixProperty(int index);
    // The binding as it stands, without evaluating; false without such a property.
    bool GetPropertyBinding(int index, PropertyBinding& out) const;

    // Each setter drops the binding and then sets the value; list membership and the pending flag
    // stay as they are.
    void SetColorValueProperty(int index, std::uint32_t value);
    void SetColorProperty(int index, const std::uint32_t& value) { SetColorValueProperty(index, value); }
    void SetColor3Property(int index, const Vector3& rgb);
    // Mask bit 1 keeps the current x, 2 the current y and 4 the current z.
    void SetVector3PropertyMasked(int index, const Vector3& value, std::uint32_t mask = 0);
    void SetMatrixProperty(int index, const Matrix3& value);
    void SetIntProperty(int index, std::int32_t value);
    void SetFloatProperty(int index, float value);

    // Binds a getter, or unbinds with a null one, and marks the node pending. A node without
    // kPropertyAlwaysListed is listed exactly while it has a getter.
    void BindProperty(int index, PropertyGetter getter, void* data, float priority);

    PropertyNode* Node(int index) const;

  protected:
    ~PropertyHost() override;

  private:
    friend class PropertyNode;

    template <typename NodeType>
    NodeType* Typed(int index) const;
    template <typename NodeType>
    NodeType* Current(int index);
    void Link(PropertyNode& node);
    static void Unlink(PropertyNode& node);

    std::vector<PropertyNode*> slots_;
    PropertyNode* firstListed_ = nullptr;
};

}  // namespace tessera
