/*
 * Turns one row of the weather table into a particle emitter and keeps that emitter placed over a
 * ground rectangle. The constructor reads the row once; later calls work from the values it kept.
 * A change of rectangle or base height rebuilds the transform, which Update hands to the emitter
 * at each step. The emitter starts switched off over a rectangle of zero size, so an owner has to
 * place it and switch it on.
 */
#include "world/effects/environment_effect_emitter.h"

#include <algorithm>

#include "base/game_text.h"
#include "gfx/textures.h"
#include "objectdata/weather_data_table.h"
#include "world/table_blend_mode.h"

namespace tessera {

namespace {

// The table's columns: 3 blend mode, 4 lifespan, 5 emission, 6 speed, 8 variance, 9 latitude,
// 10 gravity, 12 and 13 the texture's rows and columns, 15 and 16 the tail mode and length, 17 the
// middle time, 42 the priority; the three phases' colour, scale and head cells.
void ApplyRow(const WeatherDataTable& table, const TypeCode code, ParticleEmitter& emitter) {
    char path[kGameTextSize] = {};
    table.GetTexturePath(code, path, sizeof path);
    TextureBlendState blend;
    blend.blendMode = DeviceBlendModeOfTableField(table.GetIntField3(code));
    blend.stage0Operation = 1;
    emitter.SetTexture(blend, path[0] != '\0' ? LoadTextureByBaseName(path) : TextureRef());
    emitter.SetLifetime(table.GetFloatField4(code));
    emitter.SetSpeed(table.GetFloatField6(code));
    emitter.SetVariation(table.GetFloatField8(code));
    emitter.SetLatitude(table.GetFloatField9(code) * kEffectAngleFactor);
    emitter.SetGravity(table.GetFloatField10(code));
    emitter.SetCells(table.GetIntField12(code), table.GetIntField13(code));
    // Mode 0 gives heads without tails, 1 tails without heads, and 2 both.
    const std::int32_t tailMode = table.GetIntField15(code);
    emitter.SetHeadTail(tailMode != 1, tailMode >= 1, table.GetFloatField16(code));
    emitter.SetSortPriority(table.GetIntField42(code));
    const float lifetime = emitter.GetLifetime();
    // The middle time must lie within the lifetime, or the segments would overlap or run
    // backwards. With a lifetime of 4 and a middle of 6 it becomes 4, and the second segment has
    // no length.
    const float middle = std::clamp(table.GetFloatField17(code), 0.0f, lifetime);
    // Two segments join three phases: segment 0 runs from phase 0 to 1 and segment 1 from 1 to 2,
    // so colour and scale meet at the middle time.
    for (int i = 0; i < 2; ++i) {
        ParticleSegment segment;
        segment.SetTimeRange(i == 0 ? 0.0f : middle, i == 0 ? middle : lifetime, 1.0f);
        segment.SetColorRange(table.GetPhaseColor(code, i), table.GetPhaseColor(code, i + 1));
        segment.SetSizeRange(table.GetPhaseFloat(code, i), table.GetPhaseFloat(code, i + 1));
        segment.SetHeadCellRange(table.GetPhaseInt1(code, i), table.GetPhaseInt2(code, i));
        emitter.SetSegment(static_cast<std::size_t>(i), segment);
    }
}

}  // namespace

EnvironmentEffectEmitter::EnvironmentEffectEmitter(const TypeCode code, const WeatherDataTable* const table)
    : emitter_(new ParticleEmitter()), code_(code), category_(CategoryOf(code)) {
    emitter_->SetEmitting(false);
    if (table != nullptr && table->HasCode(code, 0)) {
        ApplyRow(*table, code, *emitter_);
        height_ = table->GetFloatField11(code);
        tiltX_ = table->GetFloatField18(code) * kEffectAngleFactor;
        tiltY_ = table->GetFloatField19(code) * kEffectAngleFactor;
        rowRate_ = table->GetFloatField5(code);
    }
    // Set outside the branch: without a row the rate is 0, whatever the emitter's own default.
    emitter_->SetEmissionRate(rowRate_);
}

std::int32_t EnvironmentEffectEmitter::CategoryOf(const TypeCode code) {
    // Codes hold their first character in the highest byte.
    switch (static_cast<char>((code >> 24) & 0xFFu)) {
        case 'R':
            return 0;
        case 'S':
            return 1;
        case 'W':
            return 2;
        default:
            return -1;
    }
}

void EnvironmentEffectEmitter::SetRect(const WorldRect& rect) {
    rect_ = rect;
    UpdateTransform();
}

void EnvironmentEffectEmitter::SetBaseHeight(const float height) {
    baseHeight_ = height;
    UpdateTransform();
}

// Starts from identity each time, so repeated calls do not add up the tilts. A rectangle from x
// 100 to 300 gives a width of 200 and a centre at 200.
void EnvironmentEffectEmitter::UpdateTransform() {
    emitter_->SetWidth(rect_.maxX - rect_.minX);
    emitter_->SetLength(rect_.maxY - rect_.minY);
    transform_ = Matrix4::Identity();
    transform_.m[12] = (rect_.minX + rect_.maxX) * 0.5f;
    transform_.m[13] = (rect_.minY + rect_.maxY) * 0.5f;
    transform_.m[14] = Height();
    PreRotateMatrix4(transform_, tiltX_, {1.0f, 0.0f, 0.0f}, true);
    PreRotateMatrix4(transform_, tiltY_, {0.0f, 1.0f, 0.0f}, true);
}

// Scales the stored row rate and not the current one, so calls do not compound: a rate of 200 with
// factor 0.5 gives 100 however often it is set.
void EnvironmentEffectEmitter::SetRateScale(const float factor) {
    emitter_->SetEmissionRate(rowRate_ * factor);
}

void EnvironmentEffectEmitter::Update(const float dt) {
    emitter_->SetFlag(kParticleUpdatedThisFrame, true);
    // Must come before UpdateAt, which would otherwise step with the flag already dropped by the
    // last step.
    emitter_->SetEmitting(emitting_);
    emitter_->UpdateAt(dt, transform_);
}

}  // namespace tessera
