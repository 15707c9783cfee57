/*
 * Turns a named row of the textured-effect table into a running effect, and passes updates,
 * drawing and floating texts on to two managers. A creation call looks up the definition, which
 * BuildDefinition fills from its row, and hands the values to the effect manager. Both managers
 * live in the world record and are reached through getters that make them when the record holds
 * none. Even an update, draw or destroy call can therefore make a manager, and a call after a
 * release makes a new one.
 */
#include "world/effects/textured_effects.h"

#include <string>

#include "base/graphics_hooks.h"
#include "base/ini_registry.h"
#include "world/effects/world_effect_tables.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

// Positions in the column-name list given to Definitions(), so the two must keep the same order.
// Counting starts at 2, as the first two columns are not read here, and runs to 12 for kValueE,
// the last of the 13.
enum Column : std::size_t {
    kTextureDir = 2,
    kTextureFile,
    kValueA,
    kValueB,
    kAlpha,
    kRed,
    kGreen,
    kBlue,
    kValueC,
    kValueD,
    kValueE,
};

// One row in the form that the manager's Create takes it. The valid flag stays false until
// BuildDefinition has run to its end, and CreateTexturedEffect refuses an entry without it.
struct TexturedEffectDefinition {
    float a = 0.0f;
    float b = 0.0f;
    std::uint32_t colour = 0;
    float c = 0.0f;
    float d = 0.0f;
    float e = 0.0f;
    std::string file;
    std::string folder;
    TextureRef texture;
    bool valid = false;
};

EffectDefinitions<TexturedEffectDefinition>& Definitions() {
    static EffectDefinitions<TexturedEffectDefinition> definitions(names::kTexturedEffectTableFile,
                                                                   names::kTexturedEffectColumns, 13);
    return definitions;
}

void BuildDefinition(EffectTable& table, const DataTableRowHandle& row, TexturedEffectDefinition& out) {
    const auto getFloat = [&](const std::size_t c) { return DataTableFile::GetFloat(&row, table.Column(c)); };
    const char* const folder = DataTableFile::GetText(&row, table.Column(kTextureDir));
    const char* const file = DataTableFile::GetText(&row, table.Column(kTextureFile));
    // A missing folder is replaced here, so the stored folder is already the one used in the
    // texture path.
    out.folder = folder != nullptr ? folder : names::kDefaultTexturedEffectFolder;
    // Without a file name no load is tried and the texture stays null, yet the row still becomes
    // valid.
    if (file != nullptr) {
        out.file = file;
        // An effect whose texture cannot be loaded still draws, untextured.
        out.texture =
            graphics::LoadTextureByBaseName((out.folder + names::kEffectPathSeparator + out.file).c_str());
    }
    out.a = getFloat(kValueA);
    out.b = getFloat(kValueB);
    out.colour = ReadPackedColour(table, row, kAlpha, kRed, kGreen, kBlue);
    out.c = getFloat(kValueC);
    out.d = getFloat(kValueD);
    out.e = getFloat(kValueE);
    out.valid = true;
}

}  // namespace

TexturedEffectManager* GetTexturedEffectManager() {
    WorldRecord& record = GetWorldRecord();
    if (record.texturedEffects == nullptr)
        record.texturedEffects = GetWorldEffectServices().CreateTexturedEffectManager();
    return record.texturedEffects.get();
}

// Fails with -1 before the manager is asked for, so an unknown name does not cause one to be made.
// The values go over in the order a, b, colour, c, d, e, with the colour in the middle as in the
// table.
std::int32_t CreateTexturedEffect(const Vector3& from, const Vector3& to, const char* const name) {
    const TexturedEffectDefinition* const definition = Definitions().Find(name, BuildDefinition);
    if (definition == nullptr || !definition->valid) return -1;
    TexturedEffectManager* const manager = GetTexturedEffectManager();
    if (manager == nullptr) return -1;
    return manager->Create(from, to, definition->a, definition->b, definition->colour, definition->c,
                           definition->d, definition->e, definition->texture);
}

void SetTexturedEffectCallback(const std::int32_t id, const TexturedEffectCallback callback,
                               void* const context) {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager())
        manager->SetCallback(id, callback, context);
}

void DestroyTexturedEffect(const std::int32_t id) {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager()) manager->Destroy(id);
}

void TexturedEffectOperation(const std::int32_t id) {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager()) manager->Operation(id);
}

void TexturedEffectOperation3(const float a, const float b, const float c) {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager()) manager->Operation3(a, b, c);
}

void UpdateTexturedEffects(const float elapsed) {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager()) manager->Update(elapsed);
}

void DrawTexturedEffects() {
    if (TexturedEffectManager* const manager = GetTexturedEffectManager()) manager->Draw();
}

// Drops the manager first and then the definitions. The record's pointer is null afterwards, which
// is what lets the getter build a new manager later.
void ReleaseTexturedEffects() {
    GetWorldRecord().texturedEffects.reset();
    Definitions().Release();
}

WorldTextManager* GetWorldTextManager() {
    WorldRecord& record = GetWorldRecord();
    if (record.worldText == nullptr) {
        // The font is read only when the manager is made, so a changed setting takes effect after
        // ReleaseWorldText and the next use. A null lookup result is replaced so that the services
        // get a real string pointer.
        const char* const font = GetIniRegistry().Lookup(names::kWorldTextFontKey);
        record.worldText = GetWorldEffectServices().CreateWorldTextManager(font != nullptr ? font : "",
                                                                           names::kWorldTextHeight);
    }
    return record.worldText.get();
}

// Called with 1, 2, 3, 4 as its first values, this gives Create 3, 2, 1, 4; the fourth to eighth
// keep their places.
void WorldAddFloatingText(const float first, const float second, const float third, const float fourth,
                          const float fifth, const float sixth, const float seventh, const float eighth) {
    if (WorldTextManager* const manager = GetWorldTextManager())
        manager->Create(third, second, first, fourth, fifth, sixth, seventh, eighth);
}

void WorldAddText(const WorldFloatingText& text) {
    if (WorldTextManager* const manager = GetWorldTextManager()) manager->Add(text);
}

void UpdateWorldText(const float elapsed) {
    if (WorldTextManager* const manager = GetWorldTextManager()) manager->Update(elapsed);
}

void DrawWorldText() {
    if (WorldTextManager* const manager = GetWorldTextManager()) manager->Draw();
}

void ReleaseWorldText() {
    GetWorldRecord().worldText.reset();
}

}  // namespace tessera
