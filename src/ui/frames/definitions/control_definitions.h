#pragma once
// The model frame definition and the control-based definitions: the model file and scale, the
// control's file, behaviours, hot key and the names of the children that become its state
// backdrops and highlights, the text button's text child, the check box's checked state and
// check marks, and the value control's value.

#include <cstdint>
#include <string>

#include "ui/frames/definitions/frame_definition.h"

namespace tessera {

class ModelFrameDefinition : public DefinitionClass<ModelFrameDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void InheritValuesFrom(const ModelFrameDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return model; }
    const auto& own() const { return model; }

    struct Values {
        std::string modelFile;
        float scale = 1.0f;
        std::int32_t sequence = -1;
        bool scaleGiven = false;
        bool operator==(const Values&) const = default;
    } model;
};

// Also the button definition (type 3), which adds nothing.
class ControlDefinition : public DefinitionClass<ControlDefinition, ModelFrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void CopyValuesFrom(const ControlDefinition& other);
    void InheritValuesFrom(const ControlDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return control; }
    const auto& own() const { return control; }

    struct Values {
        std::string controlFile;
        std::string stateBackdrops[4];  // normal, pushed, disabled, disabled and pushed
        std::string highlights[2];      // with the focus, under the mouse
        std::uint32_t hotKey = 0;
        std::uint32_t behaviour = 0;
        bool operator==(const Values&) const = default;
    } control;

  protected:
    // Only the control's own part, for classes that skip the model's.
    void WriteControlPart(DefinitionWriter& writer) const;
};

class TextButtonDefinition : public DefinitionClass<TextButtonDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return textButton; }
    const auto& own() const { return textButton; }

    struct Values {
        std::string textChild;
        float textOffset[2] = {0.0f, 0.0f};
        bool operator==(const Values&) const = default;
    } textButton;
};

class CheckBoxDefinition : public DefinitionClass<CheckBoxDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void InheritValuesFrom(const CheckBoxDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return checkBox; }
    const auto& own() const { return checkBox; }

    struct Values {
        bool checked = false;
        std::string checkMarks[2];  // enabled, disabled
        bool operator==(const Values&) const = default;
    } checkBox;
};

class ValueControlDefinition : public DefinitionClass<ValueControlDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return valueControl; }
    const auto& own() const { return valueControl; }

    struct Values {
        float value = 0.01f;
        bool valueGiven = false;
        bool operator==(const Values&) const = default;
    } valueControl;
};

bool ReadControlAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
