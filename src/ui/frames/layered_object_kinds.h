#pragma once
// The kinds of layered objects besides the plain one: a value object, a state object (three or
// four state images and three labels), a single-image object and a text style. Each takes what its
// definition kind adds; the drawing of the states is the owner's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/layered_object.h"

namespace tessera {

class LayeredValueObject : public LayeredObject {
  public:
    using LayeredObject::LayeredObject;
    void SetValues(const std::int32_t a, const std::int32_t b) { values = {a, b}; }
    void SetRange(const float* const numbers) { std::copy(numbers, numbers + 4, range.begin()); }

    std::array<std::int32_t, 2> values{};
    std::array<float, 4> range{};

  protected:
    ~LayeredValueObject() override = default;
};

class LayeredStateObject : public LayeredObject {
  public:
    static constexpr int kStateCount = 4;
    using LayeredObject::LayeredObject;
    void SetOffset(const float* const pair) { offset = {pair[0], pair[1]}; }
    // A state out of range, or a label index, is ignored.
    void SetStateTexture(LayerTexture& texture, int state);
    void SetLabel(LayerText& text, int index);
    LayerTexture* stateTexture(const int state) const { return stateTextures_[state].Get(); }
    LayerText* label(const int index) const { return labels_[index].Get(); }

    std::array<float, 2> offset{};

  protected:
    ~LayeredStateObject() override = default;

  private:
    std::array<platform::objects::RefPtr<LayerTexture>, kStateCount> stateTextures_;
    std::array<platform::objects::RefPtr<LayerText>, 3> labels_;
};

class LayeredFourStateObject : public LayeredStateObject {
  public:
    using LayeredStateObject::LayeredStateObject;
    bool fourStates = false;

  protected:
    ~LayeredFourStateObject() override = default;
};

class LayeredSingleTextureObject : public LayeredObject {
  public:
    using LayeredObject::LayeredObject;
    void SetTexture(LayerTexture& item, const int value) {
        texture_ = platform::objects::RefPtr<LayerTexture>(&item);
        textureValue = value;
    }
    LayerTexture* texture() const { return texture_.Get(); }
    int textureValue = 0;

  protected:
    ~LayeredSingleTextureObject() override = default;

  private:
    platform::objects::RefPtr<LayerTexture> texture_;
};

// Only a creator registered for a definition's name makes one; there is no default.
class LayeredTextStyleObject : public LayeredObject {
  public:
    using LayeredObject::LayeredObject;
    std::array<float, 4> numbers{};
    std::string fontFile;
    float fontSize = 0.0f;
    std::int32_t setting = 0;
    std::uint32_t shadowColour = 0;
    std::array<float, 2> shadowOffset{};
    int justify = 0;

  protected:
    ~LayeredTextStyleObject() override = default;
};

// The default creator of a definition type (27 to 31); null for the others.
FrameCreator DefaultLayeredObjectCreator(int typeIndex);
// What the definition's kind adds, given to the object when it is of that kind.
void ApplyLayeredObjectKind(const ObjectDefinition& definition, LayeredObject& object, std::int32_t context);

}  // namespace tessera
