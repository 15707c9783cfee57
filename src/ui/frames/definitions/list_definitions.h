#pragma once
// The definitions of composite list controls: the check-box list's named check boxes, the list
// box's items and scroll bar, the menu's items and display values, and the popup menu's text
// button, button and menu children.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frames/definitions/control_definitions.h"
#include "ui/frames/definitions/definition_values.h"

namespace tessera {

class CheckBoxListDefinition : public DefinitionClass<CheckBoxListDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    // The named check boxes are not taken over: they name children of this definition.
    void CopyValuesFrom(const CheckBoxListDefinition& other);
    void InheritValuesFrom(const CheckBoxListDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return checkBoxes; }
    const auto& own() const { return checkBoxes; }

    // Names of check-box children, in the order given, each once.
    std::vector<std::string> checkBoxes;
};

class ListBoxDefinition : public DefinitionClass<ListBoxDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void CopyValuesFrom(const ListBoxDefinition& other);
    void InheritValuesFrom(const ListBoxDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return listBox; }
    const auto& own() const { return listBox; }

    struct Item {
        std::string child;  // a coloured text child
        std::int32_t kind = 0;
        bool operator==(const Item&) const = default;
    };
    struct Values {
        std::uint32_t setFlags = 0;  // 0x2 item height, 0x8 item gap
        std::uint32_t options = 0;
        float itemHeight = 0.0f;
        float itemGap = 0.0f;
        std::string scrollBarChild;
        std::vector<Item> items;
        bool operator==(const Values&) const = default;
    } listBox;
};

class MenuDefinition : public DefinitionClass<MenuDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return menu; }
    const auto& own() const { return menu; }

    struct Item {
        std::string text;
        std::int32_t value = 0;
        bool operator==(const Item&) const = default;
    };
    struct Values {
        // 0x1 item height, 0x2 colour, 0x4 inset; the border sets 0x1 and 0x2.
        std::uint32_t setFlags = 0;
        std::vector<Item> items;
        float itemHeight = 0.0f;
        DefinitionColour colour;
        float border = 0.025f;
        float inset = 0.0f;
        bool operator==(const Values&) const = default;
    } menu;
};

class PopupMenuDefinition : public DefinitionClass<PopupMenuDefinition, ControlDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return popup; }
    const auto& own() const { return popup; }

    struct Values {
        bool offsetGiven = false;
        std::string textButtonChild;
        std::string buttonChild;
        std::string menuChild;
        float buttonOffset = 0.0f;
        bool operator==(const Values&) const = default;
    } popup;
};

bool ReadListAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
