#pragma once
// The definitions of range and scrolling frames: the slider's range, step, value, orientation,
// file and thumb button; the scroll bar's two files and buttons; the value pair's pair; the
// scrolling edit box's and the text area's children and values.

#include <cstdint>
#include <string>

#include "ui/frames/definitions/control_definitions.h"

namespace tessera {

class SliderDefinition : public DefinitionClass<SliderDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return slider; }
    const auto& own() const { return slider; }

    struct Values {
        std::string sliderFile;
        std::string thumbButton;
        std::uint32_t setFlags = 0;  // 0x1 minimum, 0x2 maximum, 0x4 step, 0x8 value
        float minimum = 0.0f;
        float maximum = 10.0f;
        float step = 1.0f;
        float value = 5.0f;
        std::int32_t orientation = 0;  // 0 horizontal, 1 vertical
        bool marked = false;
        bool operator==(const Values&) const = default;
    } slider;
};

class ScrollBarDefinition : public DefinitionClass<ScrollBarDefinition, SliderDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return scrollBar; }
    const auto& own() const { return scrollBar; }

    struct Values {
        std::string trackFile;
        std::string thumbFile;
        std::string decreaseButton;
        std::string increaseButton;
        bool operator==(const Values&) const = default;
    } scrollBar;
};

class ValuePairFrameDefinition : public DefinitionClass<ValuePairFrameDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return valuePair; }
    const auto& own() const { return valuePair; }

    struct Values {
        float second[2] = {0.0f, 0.0f};  // keyword SecondPair, set-flag 0x1
        float first[2] = {0.0f, 0.0f};   // keyword FirstPair, set-flag 0x2
        std::uint32_t setFlags = 0;
        bool operator==(const Values&) const = default;
    } valuePair;
};

class ScrollEditDefinition : public DefinitionClass<ScrollEditDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return scrollEdit; }
    const auto& own() const { return scrollEdit; }

    struct Values {
        std::string scrollBarChild;
        std::string editBoxChild;
        float scrollStep = 0.01f;
        float scrollDelay = 0.01f;
        std::uint32_t setFlags = 0;  // 0x1 step, 0x2 delay
        bool operator==(const Values&) const = default;
    } scrollEdit;
};

class TextAreaDefinition : public DefinitionClass<TextAreaDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return textArea; }
    const auto& own() const { return textArea; }

    struct Values {
        std::string scrollBarChild;
        float lineGap = 0.0f;     // 0x2
        float textInset = 0.0f;   // 0x4
        float textMargin = 0.0f;  // 0x1
        std::int32_t maxLines = 0;  // 0x8
        std::uint32_t setFlags = 0;
        bool operator==(const Values&) const = default;
    } textArea;
};

bool ReadRangeAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
