/*
 * Holds the fields and the owned child tree shared by all definitions, and copies, inherits and
 * writes them. Copying at this level empties the children; inheriting appends clones of the
 * base's, each made through CloneDefinition and the clone's own CopyFrom.
 */
#include "ui/frames/definitions/definition_base.h"

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_writer.h"

namespace tessera {

DefinitionBase::DefinitionBase(const int typeIndex, const std::uint32_t classFlags)
    : typeIndex_(typeIndex), classFlags_(classFlags) {}

DefinitionBase::~DefinitionBase() = default;

// Type 32 has no class bit of its own, so any base would pass the bit test: only another type-32
// definition fits it.
bool DefinitionBase::FitsAsBaseOf(const int typeIndex) const {
    // Type 3 tests bit 3. The remainder maps type 32 to bit 0, since shifting a 32-bit value by 32
    // is undefined.
    if ((classFlags_ & (1u << (typeIndex % 32))) == 0) return false;
    return typeIndex != 32 || typeIndex_ == 32;
}

void DefinitionBase::AddChild(std::unique_ptr<DefinitionBase> child) {
    if (child) children_.push_back(std::move(child));
}

// Type index, class bits, the included mark and the children stay as they are.
void DefinitionBase::CopyBaseFields(const DefinitionBase& source) {
    name_ = source.name_;
    identifier = source.identifier;
    typeNameHash_ = source.typeNameHash_;
    inheritChildren = source.inheritChildren;
    inherited = source.inherited;
    localNames = source.localNames;
}

bool DefinitionBase::CopyFrom(const DefinitionBase& source) {
    CopyBaseFields(source);
    ClearChildren();
    return true;
}

bool DefinitionBase::CloneChildrenOf(const DefinitionBase& source) {
    for (const auto& child : source.children_) {
        std::unique_ptr<DefinitionBase> clone = CloneDefinition(*child);
        // Clones added before a failure remain in place.
        if (!clone) return false;
        // Set after cloning, because the copy brings along the source's own mark.
        clone->inherited = true;
        AddChild(std::move(clone));
    }
    return true;
}

bool DefinitionBase::InheritFrom(const DefinitionBase& base) {
    // Cloning from itself would grow the child list while the loop walks it.
    if (!inheritChildren || &base == this) return true;
    return CloneChildrenOf(base);
}

void DefinitionBase::WriteBaseAttributes(DefinitionWriter& writer) const {
    // Zero and false are defaults, so they are omitted.
    if (identifier != 0) writer.WriteInteger(kTokId, identifier);
    if (inherited) writer.WriteFlag(kTokInherited);
    if (localNames) writer.WriteFlag(kTokLocalNames);
    for (const auto& child : children_) {
        writer.AppendLine("%s", definition_names::kWriterSeparator);
        writer.Indent();
        writer.WriteDefinition(*child);
        writer.Outdent();
    }
}

void DefinitionBase::WriteBody(DefinitionWriter& writer) const {
    WriteBaseAttributes(writer);
}

// Made by the type the child was written with: a name declared elsewhere with another type must
// not change the class of the clone.
std::unique_ptr<DefinitionBase> CloneDefinition(const DefinitionBase& source) {
    std::unique_ptr<DefinitionBase> clone = CreateBuiltInDefinition(source.TypeIndex());
    // A clone whose copy fails is destroyed here, so callers don't get a half-filled one.
    if (!clone || !clone->CopyFrom(source)) return nullptr;
    return clone;
}

}  // namespace tessera
