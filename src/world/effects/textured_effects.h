#pragma once
// Textured effects stretched between two points (abilities link a source and a target and keep
// the end points current through a callback), defined by name in the textured-effect table, and
// the floating texts of the world. The world owns both managers (world_effect_services.h): made
// on first use, advanced every frame, drawn in their layers, destroyed with the map.

#include <cstdint>

#include "base/vector3.h"
#include "world/effects/world_effect_services.h"

namespace tessera {

class TexturedEffectManager;
class WorldTextManager;

// The manager, made on first use.
TexturedEffectManager* GetTexturedEffectManager();
// The effect's id; -1 when the name has no valid definition.
std::int32_t CreateTexturedEffect(const Vector3& from, const Vector3& to, const char* name);
void SetTexturedEffectCallback(std::int32_t id, TexturedEffectCallback callback, void* context);
void DestroyTexturedEffect(std::int32_t id);
void TexturedEffectOperation(std::int32_t id);
void TexturedEffectOperation3(float a, float b, float c);
void UpdateTexturedEffects(float elapsed);
void DrawTexturedEffects();
void ReleaseTexturedEffects();

// Made on first use with the font that the INI registry names.
WorldTextManager* GetWorldTextManager();
// The eight values of a floating text; the first three reach the manager in reverse order.
void WorldAddFloatingText(float first, float second, float third, float fourth, float fifth, float sixth,
                          float seventh, float eighth);
void WorldAddText(const WorldFloatingText& text);
void UpdateWorldText(float elapsed);
void DrawWorldText();
void ReleaseWorldText();

}  // namespace tessera
