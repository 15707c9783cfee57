#pragma once
// The definition of a frame (type 1) and the frame part of every frame definition class: size,
// anchors, alpha, model, font, camera, lights, fog, focus marks and two name-list bit sets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/hash_table.h"
#include "ui/frames/definitions/definition_anchor.h"
#include "ui/frames/definitions/definition_base.h"
#include "ui/frames/definitions/definition_factory.h"

namespace tessera {

struct DefinitionCamera {
    static constexpr std::uint32_t kPositionGiven = 0x1;
    static constexpr std::uint32_t kAngleGiven = 0x2;
    static constexpr std::uint32_t kFarClipGiven = 0x4;
    std::uint32_t setFlags = 0;
    float position[3] = {0, 0, 0};
    float angle = 0.0f;
    float target[3] = {0, 0, 0};
    float rotation = 0.0f;   // keyword CameraRotation
    float distance = 0.0f;   // keyword CameraDistance
    float farClip = 10000.0f;
    int mode = 0;            // 1 when Target came last, 2 when CameraRotation or CameraDistance did
    bool operator==(const DefinitionCamera&) const = default;
};

struct DefinitionLight {
    std::uint32_t setFlags = 0;
    float intensity = 0.0f;    // 0x1
    float attenuation = 0.0f;  // 0x2 (and 0x8)
    float position[3] = {0, 0, 0};   // 0x4
    float direction[3] = {0, 0, 0};  // 0x8
    float ambient[3] = {0, 0, 0};    // 0x10, kept last component first
    float diffuse[3] = {0, 0, 0};    // 0x20 (and 0x8), kept last component first
    std::int32_t slots = 0;
    bool operator==(const DefinitionLight&) const = default;
};

struct DefinitionFog {
    std::string name;
    std::uint32_t setFlags = 0;  // 0x1 end, 0x2 start, 0x4 colour
    float end = 0.0f;
    float start = 0.0f;
    float colour[3] = {0, 0, 0};
    std::int32_t slots = 0;
    bool operator==(const DefinitionFog&) const = default;
};

// Texts by key, found without regard to case: what the text pass replaces file names with.
using StringKeyTable = TextHashTable<std::string>;

class FrameDefinition : public DefinitionBase {
  public:
    static constexpr std::uint32_t kWidthGiven = 0x1;
    static constexpr std::uint32_t kHeightGiven = 0x2;
    static constexpr std::uint32_t kFontGiven = 0x4;
    static constexpr std::uint32_t kAlphaGiven = 0x8;

    FrameDefinition(int typeIndex, std::uint32_t classFlags) : DefinitionBase(typeIndex, classFlags) {}

    bool CopyFrom(const DefinitionBase& source) override;
    bool InheritFrom(const DefinitionBase& base) override;
    void WriteBody(DefinitionWriter& writer) const override;

    // The values frames are made from, compared field by field (children aside).
    bool SameFrameValues(const FrameDefinition& other) const;
    // The values of the definition's class beyond the frame's (the other is of the same type).
    virtual bool SameClassValues(const FrameDefinition& /*other*/) const { return true; }

    // The text pass over a tree of definitions: the file names the definitions hold are
    // collected, and a name found as a key of the table is replaced by its value. A frame
    // definition only passes both on to its frame-definition children; the classes that hold
    // file names handle theirs first.
    virtual void CollectStringKeys(std::vector<std::string>& keys) const;
    virtual void ApplyStringTable(const StringKeyTable& table);

    std::uint32_t setFlags = 0;
    bool decorateFileNames = false;
    std::uint32_t styleBits = 0;
    std::string modelName;
    std::string tooltipName;
    std::string fontName;
    bool allPoints = false;
    float width = 0.0f;
    float height = 0.0f;
    float fontSize = 0.0f;
    std::uint32_t optionBits = 0;
    std::uint32_t fontFlags = 0;
    std::optional<DefinitionCamera> camera;
    std::uint32_t alpha = 255;
    bool focusCycle = false;
    bool takeFocus = false;
    std::string nextFocusName;
    bool focusGroup = false;
    std::vector<DefinitionLight> lights;
    std::vector<DefinitionAnchor> anchors;
    std::vector<DefinitionFog> fog;
    // Set when the definition was made through a frame type alias with a creator of its own.
    FrameCreator frameCreator = nullptr;

  private:
    void TakeInheritable(const FrameDefinition& base);
};

// A definition class that adds a block of values, `own()`, to its base class: the block is
// copied and compared whole, and inherited whole unless the class has an InheritValuesFrom of
// its own (and a CopyValuesFrom for a copy that keeps something back).
template <typename Self, typename Base>
class DefinitionClass : public Base {
  public:
    using Base::Base;

    bool CopyFrom(const DefinitionBase& source) override {
        if (!Base::CopyFrom(source)) return false;
        if (const auto* const other = dynamic_cast<const Self*>(&source)) self().CopyValuesFrom(*other);
        return true;
    }
    bool InheritFrom(const DefinitionBase& base) override {
        if (!Base::InheritFrom(base)) return false;
        if (const auto* const other = dynamic_cast<const Self*>(&base)) self().InheritValuesFrom(*other);
        return true;
    }
    bool SameClassValues(const FrameDefinition& other) const override {
        const auto* const same = dynamic_cast<const Self*>(&other);
        return same != nullptr && self().own() == same->own() && Base::SameClassValues(other);
    }

    void CopyValuesFrom(const Self& other) { self().own() = other.own(); }
    void InheritValuesFrom(const Self& other) { self().own() = other.own(); }

  private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

// The attribute readers of the frame definition, for the attribute table.
class DefinitionTable;
bool ReadFrameAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
