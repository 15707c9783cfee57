#pragma once
// The definitions of frames that show images: the file frame's image file, colour and choices,
// the model list's file, the backdrop's background and border pieces, the value bar's range,
// mode and bar model, and the names of the backdrop and buttons of a backdrop with buttons.

#include <cstdint>
#include <string>

#include "ui/frames/definitions/control_definitions.h"
#include "ui/frames/definitions/definition_values.h"

namespace tessera {

class FileFrameDefinition : public DefinitionClass<FileFrameDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void InheritValuesFrom(const FileFrameDefinition& other);
    void WriteBody(DefinitionWriter& writer) const override;
    void CollectStringKeys(std::vector<std::string>& keys) const override;
    void ApplyStringTable(const StringKeyTable& table) override;
    auto& own() { return file; }
    const auto& own() const { return file; }

    struct Values {
        std::uint32_t setFlags = 0;  // 0x1 colour, 0x2 outset, 0x4 depth, 0x8 outline thickness
        DefinitionColour colour;
        std::int32_t mode = definition_names::kDefaultFileMode;
        float outset = 0.0f;
        float depth = 0.0f;
        std::int32_t outlineThickness = 0;
        std::string fileName;
        std::int32_t blend = definition_names::kDefaultFileBlend;
        bool operator==(const Values&) const = default;
    } file;
};

class ModelListDefinition : public DefinitionClass<ModelListDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return listFile; }
    const auto& own() const { return listFile; }

    std::string listFile;
};

class BackdropDefinition : public DefinitionClass<BackdropDefinition, ModelListDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    // The background, corner, four edge pieces and combined edge file, in that order.
    void CollectStringKeys(std::vector<std::string>& keys) const override;
    void ApplyStringTable(const StringKeyTable& table) override;
    auto& own() { return backdrop; }
    const auto& own() const { return backdrop; }

    struct Values {
        std::uint32_t setFlags = 0;  // 0x1 corner size, 0x2 tile size
        std::uint32_t edgeBits = 0;
        bool tileBackground = false;
        float cornerSize = 0.0f;
        float tileSize = 0.0f;
        float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::string background;
        std::string cornerFile;
        std::string edgeFiles[4];  // edge bits 0x1, 0x4, 0x2, 0x8
        std::string edgeFile;      // the combined edge file
        bool splitEdges = false;
        bool joinedEdgeFile = false;
        bool mirrorEdges = false;
        bool operator==(const Values&) const = default;
    } backdrop;
};

class ValueBarDefinition : public DefinitionClass<ValueBarDefinition, ModelFrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return valueBar; }
    const auto& own() const { return valueBar; }

    struct Values {
        std::uint32_t setFlags = 0;  // 0x1 range, 0x4 mode
        float range[2] = {0.0f, 0.0f};
        std::int32_t mode = definition_names::kDefaultBarMode;
        std::string barModel;
        bool operator==(const Values&) const = default;
    } valueBar;
};

class BackdropWithButtonsDefinition : public DefinitionClass<BackdropWithButtonsDefinition, FrameDefinition> {
  public:
    using DefinitionClass::DefinitionClass;
    void WriteBody(DefinitionWriter& writer) const override;
    auto& own() { return buttonBox; }
    const auto& own() const { return buttonBox; }

    struct Values {
        std::string backdropChild;
        std::string buttonChildren[2];
        bool operator==(const Values&) const = default;
    } buttonBox;
};

bool ReadImageAttribute(int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table);

}  // namespace tessera
