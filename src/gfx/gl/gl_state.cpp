// The OpenGL device's state application: the initial state of a new context, the apply step
// before every draw, and the immediate matrix and viewport operations.
#include <cmath>

#include "gfx/gl/gl_render_device.h"

namespace tessera::gl {
namespace {

// Indexed by the fog mode. Users of the table check the range first and fall back to entry 0,
// linear fog.
constexpr GLenum kFogModes[] = {GL_LINEAR, GL_EXP, GL_EXP2};
// Source and destination factors of blend modes 0 to 5: opaque, alpha-keyed, alpha blended,
// additive, alpha-additive, modulating.
constexpr GLenum kBlendFactors[6][2] = {
    {GL_ONE, GL_ZERO}, {GL_ONE, GL_ZERO},      {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE},  {GL_SRC_ALPHA, GL_ONE}, {GL_ZERO, GL_SRC_COLOR}};
// Compared with the squared length, so vectors within about 0.00005 of unit length are sent
// without a square root.
constexpr float kLightDirectionTolerance = 1e-4f;
constexpr float kNeutralDepthBias = 0.0f;
constexpr float kDepthBiasScale = 1.0f;
// Perspective projections shrink to a fifth in the diagnostic view (render flag 6 clear).
constexpr float kDiagnosticScale = 0.2f;
// Bits 0 to 5 map to OpenGL switches in ApplyGlFlags. Bit 6 has no switch of its own;
// LoadProjection reads it when it builds the matrix.
constexpr int kFlagBitsApplied = 6;

// Splits packed ARGB into OpenGL's red, green, blue, alpha order. The scale applies to alpha too
// and nothing is clamped: 0xFF808080 at scale 1 gives 0.502, 0.502, 0.502, 1, and at scale 2 it
// gives 1.004, 1.004, 1.004, 2.
void ToRgba(const std::uint32_t argb, const float scale, GLfloat out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFFu) / 255.0f * scale;
    out[1] = static_cast<float>((argb >> 8) & 0xFFu) / 255.0f * scale;
    out[2] = static_cast<float>(argb & 0xFFu) / 255.0f * scale;
    out[3] = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f * scale;
}

// A render flag as it takes effect: set in the flags and not masked off by the blend record (the
// buffer choice is never masked).
bool Effective(const std::uint32_t flags, const std::uint32_t mask, const int bit) {
    const bool set = (flags >> bit & 1u) != 0;
    return bit == kRenderFlagDoubleBuffer ? set : set && (mask >> bit & 1u) == 0;
}

// The kind counts as part of the position because it decides whether SendLightPosition sends a
// point or a reversed direction. Colours and the enabled state are compared elsewhere.
bool SamePosition(const LightRecord& a, const LightRecord& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void GlRenderDevice::LoadModelView(const Matrix4& matrix) {
    // With the projection's negated z column this keeps the transform, while the eye space that
    // OpenGL lights and fogs in has its z axis reversed.
    Matrix4 m = matrix;
    // These four elements produce the eye-space z. Under an identity matrix a point at z 0.5 gets
    // eye z -0.5, and the projection's negated column turns it back to 0.5. Changing one side
    // without the other would mirror the depth.
    m.m[2] = -m.m[2];
    m.m[6] = -m.m[6];
    m.m[10] = -m.m[10];
    m.m[14] = -m.m[14];
    gl_.MatrixMode(GL_MODELVIEW);
    gl_.LoadMatrixf(m.m);
}

// World comes first, then view. This must follow any sending of light positions, which need the
// view alone, and it is the step that settles the pending matrix change.
void GlRenderDevice::LoadWorldView() {
    Matrix4 worldView;
    MultiplyMatrix4(world_, view_, worldView);
    LoadModelView(worldView);
    modelViewDirty_ = false;
}

// Elements 8 to 11 are the z column, the counterpart of the row negated in LoadModelView. The
// diagnostic shrink skips matrices whose element 15 is 1, such as orthographic ones. It scales
// clip x, y and z but not w, so the picture contracts around its centre.
void GlRenderDevice::LoadProjection() {
    Matrix4 m = projection_;
    for (int i = 8; i < 12; ++i) m.m[i] = -m.m[i];
    if (!IsRenderFlagSet(kRenderFlagNormalView) && projection_.m[15] != 1.0f) {
        Matrix4 shrink = Matrix4::Identity();
        shrink.m[0] = shrink.m[5] = shrink.m[10] = kDiagnosticScale;
        MultiplyMatrix4(m, shrink, m);
    }
    gl_.MatrixMode(GL_PROJECTION);
    gl_.LoadMatrixf(m.m);
}

// OpenGL transforms a light position by the model-view matrix current at the time of the call, so
// the caller must have loaded the view matrix first.
void GlRenderDevice::SendLightPosition(const int index, const LightRecord& light) {
    GLfloat position[4] = {light.x, light.y, light.z, 1.0f};
    if (light.kind == 0) {
        // A direction points away from the light: OpenGL wants the way towards it.
        position[0] = -light.x;
        position[1] = -light.y;
        position[2] = -light.z;
        position[3] = 0.0f;
        // Example: direction (0, 3, 4) has squared length 25, so s is 0.2 and (0, -0.6, -0.8) is
        // sent. A zero vector fails the second condition and goes out as it is, which avoids
        // dividing by zero.
        const float squared = light.x * light.x + light.y * light.y + light.z * light.z;
        if (std::fabs(squared - 1.0f) > kLightDirectionTolerance && squared > 0.0f) {
            const float s = 1.0f / std::sqrt(squared);
            for (int i = 0; i < 3; ++i) position[i] *= s;
        }
    }
    gl_.Lightfv(GL_LIGHT0 + static_cast<GLenum>(index), GL_POSITION, position);
}

// Sends both colours without comparing them, as a new context requires; ApplyGlLights sends only
// the ones that changed.
void GlRenderDevice::SendLight(const int index, const LightRecord& light) {
    const GLenum name = GL_LIGHT0 + static_cast<GLenum>(index);
    GLfloat color[4];
    ToRgba(light.ambientColor, light.ambientIntensity, color);
    gl_.Lightfv(name, GL_AMBIENT, color);
    ToRgba(light.diffuseColor, light.diffuseIntensity, color);
    gl_.Lightfv(name, GL_DIFFUSE, color);
}

// Brings a new context in line with applied_, the record of what OpenGL holds, rather than with
// current_. The next draw can then compare the two and send only the differences. The view is
// loaded first because the light positions are transformed by it.
void GlRenderDevice::InitGlState() {
    LoadModelView(view_);
    // Black, so there is no ambient light beyond that of the individual lights. The same array
    // serves as their specular colour and thereby rules out highlights.
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 255.0f};
    gl_.LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    for (int i = 0; i < kDeviceLightCount; ++i) {
        const LightRecord& light = applied_.lights[static_cast<std::size_t>(i)];
        const GLenum name = GL_LIGHT0 + static_cast<GLenum>(i);
        gl_.Lightfv(name, GL_SPECULAR, ambient);
        SendLightPosition(i, light);
        if (light.enabled != 0) {
            gl_.Enable(name);
        } else {
            gl_.Disable(name);
        }
        SendLight(i, light);
        // Marks the light for comparison at the next draw, since the current record may have moved
        // on while the applied one was being sent.
        applied_.lightFlags[static_cast<std::size_t>(i)] = 1;
        gl_.Lightf(name, GL_CONSTANT_ATTENUATION, applied_.attenuationConstant);
        gl_.Lightf(name, GL_LINEAR_ATTENUATION, applied_.attenuationLinear);
    }
    LoadWorldView();
    // A new context starts from OpenGL's own defaults: the projection is given again.
    LoadProjection();

    const FogSettings& fog = applied_.fog;
    gl_.Fogi(GL_FOG_MODE, static_cast<GLint>(kFogModes[fog.mode >= 0 && fog.mode < 3 ? fog.mode : 0]));
    gl_.Fogf(GL_FOG_START, fog.start);
    gl_.Fogf(GL_FOG_END, fog.end);
    gl_.Fogf(GL_FOG_DENSITY, fog.density);
    GLfloat fogColor[4];
    ToRgba(fog.color, 1.0f, fogColor);
    gl_.Fogfv(GL_FOG_COLOR, fogColor);

    const std::uint32_t flags = applied_.renderFlags;
    const std::uint32_t mask = applied_.blend.flagMask;
    const auto enable = [this](const GLenum cap, const bool on) { on ? gl_.Enable(cap) : gl_.Disable(cap); };
    enable(GL_LIGHTING, Effective(flags, mask, kRenderFlagLighting));
    enable(GL_FOG, Effective(flags, mask, kRenderFlagFog));
    gl_.DepthFunc(Effective(flags, mask, kRenderFlagDepthTest) ? GL_LEQUAL : GL_ALWAYS);
    enable(GL_CULL_FACE, Effective(flags, mask, kRenderFlagCulling));
    gl_.DepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    gl_.DrawBuffer(Effective(flags, mask, kRenderFlagDoubleBuffer) ? GL_BACK : GL_FRONT);

    // Depth testing stays on for good. Disabling it would also stop depth writes, so switching the
    // flag off selects GL_ALWAYS instead, which passes each fragment and still lets the depth mask
    // decide about writing.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.EnableClientState(GL_VERTEX_ARRAY);
    gl_.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    gl_.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    // Vertex colours drive the ambient and diffuse material, while emission remains with the
    // render state.
    gl_.Enable(GL_COLOR_MATERIAL);
    gl_.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);

    // A new context has no textures bound, so the stages must be set at the next draw even if the
    // blend record is unchanged. In the same way the render states are invalidated before they are
    // applied.
    applied_.blendDirty = 1;
    InvalidateRenderStates();
    ApplyRenderStates();
    ClearWholeWindow();
}

// Flags have to go before the texture stages. ApplyGlFlags compares the old flag mask with the new
// one, and ApplyGlTextureStages overwrites the whole applied blend record, mask included; in the
// opposite order a change of the mask alone would look already applied.
void GlRenderDevice::ApplyGlState() {
    ApplyGlLights();
    ApplyGlFog();
    ApplyGlFlags();
    ApplyGlTextureStages();
    ApplyRenderStates();
}

// Sends the differences between the current and applied lights. OpenGL stores positions in eye
// space, so a changed matrix makes each position due again, even for lights whose own record is
// unchanged.
void GlRenderDevice::ApplyGlLights() {
    const bool attenuationChanged = applied_.attenuationConstant != current_.attenuationConstant ||
                                    applied_.attenuationLinear != current_.attenuationLinear;
    // The attenuation is one pair of values shared by the lights. It is recorded before the loop
    // because the loop sends it to each light from the applied record.
    if (attenuationChanged) {
        applied_.attenuationConstant = current_.attenuationConstant;
        applied_.attenuationLinear = current_.attenuationLinear;
    }
    bool viewLoaded = false;
    for (int i = 0; i < kDeviceLightCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const LightRecord& light = current_.lights[at];
        LightRecord& applied = applied_.lights[at];
        std::int32_t& dirty = applied_.lightFlags[at];
        // Positions are given in world space: the view matrix is the model-view while they go.
        if (modelViewDirty_ || (dirty != 0 && !SamePosition(light, applied))) {
            // The view is loaded at most once, however many lights need it, and remembered so that
            // the world-view is put back after the loop.
            if (!viewLoaded) {
                LoadModelView(view_);
                viewLoaded = true;
            }
            SendLightPosition(i, light);
        }
        const GLenum name = GL_LIGHT0 + static_cast<GLenum>(i);
        // A dirty mark means only that the light was set. The field comparisons below decide what
        // is sent, so setting an equal record costs no call.
        if (dirty != 0) {
            if (light.enabled != applied.enabled) {
                if (light.enabled != 0) {
                    gl_.Enable(name);
                } else {
                    gl_.Disable(name);
                }
            }
            GLfloat color[4];
            if (light.ambientColor != applied.ambientColor ||
                light.ambientIntensity != applied.ambientIntensity) {
                ToRgba(light.ambientColor, light.ambientIntensity, color);
                gl_.Lightfv(name, GL_AMBIENT, color);
            }
            if (light.diffuseColor != applied.diffuseColor ||
                light.diffuseIntensity != applied.diffuseIntensity) {
                ToRgba(light.diffuseColor, light.diffuseIntensity, color);
                gl_.Lightfv(name, GL_DIFFUSE, color);
            }
            // Copied only now, because the comparisons above need the previous values.
            applied = light;
            dirty = 0;
        }
        if (attenuationChanged) {
            gl_.Lightf(name, GL_CONSTANT_ATTENUATION, applied_.attenuationConstant);
            gl_.Lightf(name, GL_LINEAR_ATTENUATION, applied_.attenuationLinear);
        }
    }
    // A position sent for a changed light leaves the view matrix loaded even when no matrix
    // changed; without this reload the vertices would miss their world transform.
    if (modelViewDirty_ || viewLoaded) LoadWorldView();
}

// Each parameter is compared and sent separately, and the record is copied once all comparisons
// are done. A mode outside 0 to 2 is sent as GL_LINEAR.
void GlRenderDevice::ApplyGlFog() {
    const FogSettings& fog = current_.fog;
    FogSettings& applied = applied_.fog;
    if (fog.mode != applied.mode) {
        gl_.Fogi(GL_FOG_MODE, static_cast<GLint>(kFogModes[fog.mode >= 0 && fog.mode < 3 ? fog.mode : 0]));
    }
    if (fog.start != applied.start) gl_.Fogf(GL_FOG_START, fog.start);
    if (fog.end != applied.end) gl_.Fogf(GL_FOG_END, fog.end);
    if (fog.density != applied.density) gl_.Fogf(GL_FOG_DENSITY, fog.density);
    if (fog.color != applied.color) {
        GLfloat color[4];
        ToRgba(fog.color, 1.0f, color);
        gl_.Fogfv(GL_FOG_COLOR, color);
    }
    applied = fog;
}

void GlRenderDevice::ApplyGlFlags() {
    const std::uint32_t flags = current_.renderFlags;
    const std::uint32_t mask = current_.blend.flagMask;
    const std::uint32_t oldFlags = applied_.renderFlags;
    const std::uint32_t oldMask = applied_.blend.flagMask;
    if (flags == oldFlags && mask == oldMask) return;
    for (int bit = 0; bit < kFlagBitsApplied; ++bit) {
        const bool on = Effective(flags, mask, bit);
        // The effects are compared, not the raw bits. Newly masking a lighting flag that is set
        // goes from true to false and disables lighting once, while toggling a flag that stays
        // masked is false on both sides and sends nothing.
        if (on == Effective(oldFlags, oldMask, bit)) continue;
        switch (bit) {
            case kRenderFlagLighting:
                on ? gl_.Enable(GL_LIGHTING) : gl_.Disable(GL_LIGHTING);
                break;
            case kRenderFlagFog:
                on ? gl_.Enable(GL_FOG) : gl_.Disable(GL_FOG);
                break;
            case kRenderFlagDepthTest:
                gl_.DepthFunc(on ? GL_LEQUAL : GL_ALWAYS);
                break;
            case kRenderFlagDepthWrite:
                // Checked against depthMask_ as well, because nested drawing sets the mask without
                // going through the flags.
                if (on != depthMask_) {
                    gl_.DepthMask(on ? GL_TRUE : GL_FALSE);
                    depthMask_ = on;
                }
                break;
            case kRenderFlagCulling:
                on ? gl_.Enable(GL_CULL_FACE) : gl_.Disable(GL_CULL_FACE);
                break;
            case kRenderFlagDoubleBuffer:
                gl_.DrawBuffer(on ? GL_BACK : GL_FRONT);
                break;
            default:
                break;
        }
    }
    // Recorded even if no effect changed, so that the early return recognises these words at the
    // next draw.
    applied_.renderFlags = flags;
    applied_.blend.flagMask = mask;
}

// The server unit takes textures and environments, the client unit the coordinate arrays, so the
// two move together. With a single unit the ARB functions are not called, and the driver need not
// offer them.
void GlRenderDevice::SelectTextureUnit(const int unit) {
    if (textureUnits_ <= 1) return;
    gl_.ActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    gl_.ClientActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
}

// Runs when the blend record is marked dirty or when one of its textures needs uploading, so a
// dropped texture is restored even though the record itself did not change.
void GlRenderDevice::ApplyGlTextureStages() {
    const TextureBlendState& blend = current_.blend;
    if (applied_.blendDirty == 0 && !NeedsTextureUpload(blend)) return;
    // The texture coordinate arrays stay with the vertex arrays, which know the layout.
    bindingStages_ = true;
    const int stages = static_cast<int>(caps_[kCapTextureStages]);
    for (int i = 0; i < stages && i < kTextureStageCount; ++i) {
        SelectTextureUnit(i);
        const std::int32_t operation = i == 0 ? blend.stage0Operation : blend.stage1Operation;
        DeviceTexture* const texture = i == 0 ? blend.stage0Texture : blend.stage1Texture;
        // A stage without an operation is switched off and its texture is neither uploaded nor
        // bound.
        if (operation == 0) {
            gl_.Disable(GL_TEXTURE_2D);
            continue;
        }
        // The upload comes before the bind because it can give the texture a new handle, which the
        // bind then reads.
        UploadDeviceTexture(texture);
        gl_.Enable(GL_TEXTURE_2D);
        gl_.BindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->backEndHandle : 0);
        gl_.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, operation == 1 ? GL_MODULATE : GL_DECAL);
    }
    bindingStages_ = false;
    // The range check also keeps the table index in bounds. Modes 1 to 5 turn on blending and the
    // alpha test together; mode 0 and values outside the range turn both off.
    if (blend.blendMode > 0 && blend.blendMode < 6) {
        const GLenum* const factors = kBlendFactors[blend.blendMode];
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(factors[0], factors[1]);
        gl_.Enable(GL_ALPHA_TEST);
        // Fragments equal to the reference are dropped too: a reference of 128 becomes about
        // 0.502, so alpha 128 fails and 129 passes.
        gl_.AlphaFunc(GL_GREATER, static_cast<float>(GetBlendAlphaRef(blend.blendMode)) / 255.0f);
    } else {
        gl_.Disable(GL_BLEND);
        gl_.Disable(GL_ALPHA_TEST);
    }
    applied_.blend = blend;
    applied_.blendDirty = 0;
}

// Sends one entry of the render state table; an entry without an OpenGL counterpart here is
// ignored.
void GlRenderDevice::ApplyRenderState(const int entry) {
    switch (entry) {
        case kRenderStateDepthBias: {
            const float bias = GetRenderStateFloat(entry);
            if (bias == kNeutralDepthBias) {
                gl_.Disable(GL_POLYGON_OFFSET_FILL);
            } else {
                // The bias is the slope factor. The constant part is always -1 unit, which draws
                // the surface slightly towards the viewer.
                gl_.PolygonOffset(bias * kDepthBiasScale, -1.0f);
                gl_.Enable(GL_POLYGON_OFFSET_FILL);
            }
            return;
        }
        case kRenderStateMaterialColor:
        case kRenderStateEmissiveColor: {
            GLfloat color[4];
            ToRgba(GetRenderStateColor(entry), 1.0f, color);
            gl_.Materialfv(GL_FRONT_AND_BACK,
                           entry == kRenderStateMaterialColor ? GL_AMBIENT_AND_DIFFUSE : GL_EMISSION, color);
            return;
        }
        case kRenderStateNormalize:
            GetRenderStateValue(entry) != 0 ? gl_.Enable(GL_NORMALIZE) : gl_.Disable(GL_NORMALIZE);
            return;
        default:
            return;
    }
}

// Takes effect at once instead of at the next draw. Without a context only the base class stores
// the matrix, and InitGlState loads it when a context arrives.
void GlRenderDevice::SetProjectionMatrix(const Matrix4& matrix) {
    if (Matrix4::Equals(matrix, projection_)) return;
    RenderDevice::SetProjectionMatrix(matrix);
    if (context_ != nullptr) LoadProjection();
}

// Makes no OpenGL call: the light positions and the world-view follow together at the next draw,
// so several matrix changes in between cost one update.
void GlRenderDevice::SetViewMatrix(const Matrix4& matrix) {
    RenderDevice::SetViewMatrix(matrix);
    modelViewDirty_ = true;
}

void GlRenderDevice::SetWorldMatrix(const Matrix4& matrix) {
    RenderDevice::SetWorldMatrix(matrix);
    modelViewDirty_ = true;
}

void GlRenderDevice::SetTextureMatrix(const int stage, const Matrix4& matrix) {
    RenderDevice::SetTextureMatrix(stage, matrix);
    if (context_ == nullptr || stage < 0 || stage >= kTextureStageCount) return;
    if (textureUnits_ > 1) gl_.ActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(stage));
    // The texture matrix mode is left selected. That works because LoadModelView and
    // LoadProjection each select their own mode before loading.
    gl_.MatrixMode(GL_TEXTURE);
    gl_.LoadMatrixf(matrix.m);
}

void GlRenderDevice::SetViewport(const DeviceViewport& viewport) {
    RenderDevice::SetViewport(viewport);
    if (context_ == nullptr) return;
    // OpenGL counts y from the bottom edge, as the viewport's top does.
    const float w = clientArea_[3];
    const float h = clientArea_[2];
    const auto x = static_cast<GLint>(viewport.left * w);
    const auto y = static_cast<GLint>(viewport.top * h);
    // Subtracting the truncated origin makes neighbouring viewports meet. With a width of 801, the
    // left half gets x 0 and width 400, the right half x 400 and width 801 - 400 = 401, leaving no
    // gap.
    const auto width = static_cast<GLsizei>(viewport.right * w - static_cast<float>(x));
    const auto height = static_cast<GLsizei>(viewport.bottom * h - static_cast<float>(y));
    gl_.Viewport(x, y, width, height);
    gl_.DepthRange(viewport.nearZ, viewport.farZ);
    // The scissor test is always on and also limits clears, so a clear stays within the viewport.
    gl_.Scissor(x, y, width, height);
}

// Remembers the recorded depth mask and starts the nested drawing with depth writes on, whatever
// the flags said before. There is one slot for the saved value, so a second begin before the end
// would overwrite it.
void GlRenderDevice::BeginNestedDrawing() {
    RenderDevice::BeginNestedDrawing();
    nestedDepthMask_ = depthMask_;
    // Known again: the mask as the flags next ask for it.
    gl_.DepthMask(GL_TRUE);
    depthMask_ = true;
    modelViewDirty_ = true;
}

void GlRenderDevice::EndNestedDrawing() {
    RenderDevice::EndNestedDrawing();
    depthMask_ = nestedDepthMask_;
    // The nested drawing may have left another matrix loaded. This makes the next draw send the
    // light positions under the view and load the world-view again.
    modelViewDirty_ = true;
}

}  // namespace tessera::gl
