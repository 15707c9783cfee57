#pragma once
// The root of the definition classes: what every definition has (name, type, class bits, the
// identifier, a few marks) and its children in file order. Each class copies, inherits and writes
// its own fields through the three virtual operations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessera {

class DefinitionWriter;
class TokenReader;

inline constexpr std::uint32_t kFrameDefinitionBit = 1u << 1;
inline constexpr std::uint32_t kObjectDefinitionBit = 1u << 27;
inline constexpr int kDefinitionTypeCount = 33;

class DefinitionBase {
  public:
    DefinitionBase(int typeIndex, std::uint32_t classFlags);
    virtual ~DefinitionBase();
    DefinitionBase(const DefinitionBase&) = delete;
    DefinitionBase& operator=(const DefinitionBase&) = delete;

    int TypeIndex() const { return typeIndex_; }
    std::uint32_t ClassFlags() const { return classFlags_; }
    bool IsFrame() const { return (classFlags_ & kFrameDefinitionBit) != 0; }
    bool IsObject() const { return (classFlags_ & kObjectDefinitionBit) != 0; }
    // Whether a definition of `typeIndex` may take this one as its base.
    bool FitsAsBaseOf(int typeIndex) const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The hash of the type name the definition was written with (a built-in name or an alias):
    // written back as it came.
    std::uint32_t TypeNameHash() const { return typeNameHash_; }
    void SetTypeNameHash(const std::uint32_t hash) { typeNameHash_ = hash; }

    const std::vector<std::unique_ptr<DefinitionBase>>& Children() const { return children_; }
    void AddChild(std::unique_ptr<DefinitionBase> child);
    void ClearChildren() { children_.clear(); }

    // Replaces every value by the source's (the same class), name and children included; the
    // cloned children are marked inherited. False when the load's definition budget runs out.
    virtual bool CopyFrom(const DefinitionBase& source);
    // Takes over the base's inheritable values (with the inherit-children mark, also clones of its
    // children). False when the budget runs out.
    virtual bool InheritFrom(const DefinitionBase& base);
    // Writes the class's attributes, then the base attributes and the children.
    virtual void WriteBody(DefinitionWriter& writer) const;

    std::int32_t identifier = 0;
    bool inheritChildren = false;
    bool inherited = false;
    bool included = false;
    bool localNames = false;

  protected:
    // Clones the source's children into this one, each marked inherited.
    bool CloneChildrenOf(const DefinitionBase& source);
    // Only the base fields (the type-0 copy).
    void CopyBaseFields(const DefinitionBase& source);
    void WriteBaseAttributes(DefinitionWriter& writer) const;

  private:
    int typeIndex_;
    std::uint32_t classFlags_;
    std::uint32_t typeNameHash_ = 0;
    std::string name_;
    std::vector<std::unique_ptr<DefinitionBase>> children_;
};

// A new definition of the source's own type with every value copied (null when the budget runs
// out or the type cannot be made).
std::unique_ptr<DefinitionBase> CloneDefinition(const DefinitionBase& source);

}  // namespace tessera
