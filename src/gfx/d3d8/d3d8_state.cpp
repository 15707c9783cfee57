// The Direct3D-8-shaped device's state application: lights, fog, render flags, texture stages and
// the render-state table, all through the caches; and what a new or reset device is given.
#include <algorithm>
#include <bit>
#include <cmath>

#include "gfx/d3d8/d3d8_render_device.h"

namespace tessera::d3d8 {
namespace {

// Scales a colour byte to the 0 to 1 range: 255 gives 1.0 and 51 gives 0.2.
constexpr float kByteToUnit = 1.0f / 255.0f;
constexpr float kLightRange = 100000.0f;
// One adapter vendor's drivers misbehave with a large quadratic attenuation.
constexpr std::uint16_t kAttenuationLimitedVendor = 0x1002;
constexpr float kAttenuation2Limit = 1.0f;
constexpr float kDepthBiasFactor = 16.0f;
// Compared with the distance of the squared length from 1, so a direction that is only a rounding
// error off unit length is sent unchanged.
constexpr float kLightDirectionTolerance = 1e-4f;
constexpr std::uint32_t kMipLodBias = 0xBF004189u;  // -0.501
// D3d8ApplyRenderFlags walks bits 0 to 4; higher bits are recorded in applied_ but cause no device
// call there.
constexpr int kFlagBitsApplied = 5;

// By the base's fog mode 0 to 2.
constexpr std::uint32_t kFogModes[3] = {api::kFogLinear, api::kFogExp, api::kFogExp2};
// By stage operation 0 to 6: off, the texture modulated by the colour, and a decal (the texture over
// the colour by its alpha, the colour's alpha kept), as the OpenGL device draws them.
constexpr std::uint32_t kColorOps[7] = {api::kTopDisable,           api::kTopModulate,
                                        api::kTopBlendTextureAlpha, api::kTopBlendTextureAlpha,
                                        api::kTopBlendTextureAlpha, api::kTopBlendTextureAlpha,
                                        api::kTopBlendTextureAlpha};
// SelectArg2 hands on the incoming alpha, because D3d8ApplyTextureStages sets the second alpha
// argument to kTaCurrent.
constexpr std::uint32_t kAlphaOps[7] = {api::kTopDisable,    api::kTopModulate,   api::kTopSelectArg2,
                                        api::kTopSelectArg2, api::kTopSelectArg2, api::kTopSelectArg2,
                                        api::kTopSelectArg2};
// By filter kind: magnification, minification, mip filter.
constexpr std::uint32_t kFilters[4][3] = {{api::kFilterPoint, api::kFilterPoint, api::kFilterNone},
                                          {api::kFilterLinear, api::kFilterLinear, api::kFilterNone},
                                          {api::kFilterLinear, api::kFilterLinear, api::kFilterPoint},
                                          {api::kFilterLinear, api::kFilterLinear, api::kFilterLinear}};
// Indexed by a test of a repeat flag: false picks clamp, true picks wrap.
constexpr std::uint32_t kAddress[2] = {api::kAddressClamp, api::kAddressWrap};
// By blend mode 0 to 5: opaque, alpha-keyed, alpha blended, additive, alpha-additive, modulating.
constexpr std::uint32_t kBlendFactors[6][2] = {{api::kBlendOne, api::kBlendZero},
                                               {api::kBlendOne, api::kBlendZero},
                                               {api::kBlendSrcAlpha, api::kBlendInvSrcAlpha},
                                               {api::kBlendOne, api::kBlendOne},
                                               {api::kBlendSrcAlpha, api::kBlendOne},
                                               {api::kBlendZero, api::kBlendSrcColor}};

// The factor scales alpha as well as the colours, and nothing is clamped, so a light intensity
// above 1 gives channels above 1. With kByteToUnit, 0xFF804000 becomes red 0.502, green 0.251,
// blue 0 and alpha 1.
api::ColorValue ToColor(const std::uint32_t argb, const float factor) {
    return api::ColorValue{static_cast<float>(argb >> 16 & 0xFFu) * factor,
                           static_cast<float>(argb >> 8 & 0xFFu) * factor, static_cast<float>(argb & 0xFFu) * factor,
                           static_cast<float>(argb >> 24) * factor};
}

// Render states travel as 32-bit words, so a float goes as its bit pattern and not as a converted
// integer: 1.0f is sent as 0x3F800000.
std::uint32_t Bits(const float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A set mask bit switches its flag off: flags 0b101 with mask 0b100 leaves only bit 0 in effect.
bool Effective(const std::uint32_t flags, const std::uint32_t mask, const int bit) {
    return (flags >> bit & 1u) != 0 && (mask >> bit & 1u) == 0;
}

bool LayoutHasColor(const int layout) {
    return layout == 1 || layout == 3 || layout == 5;
}

}  // namespace

// Position and direction share the record's x, y and z; a non-zero kind makes them a position. The
// attenuation comes from current_ and not from the record, so a light built earlier is out of date
// once that changes.
api::Light D3d8RenderDevice::BuildLight(const LightRecord& record) const {
    api::Light light;
    light.type = record.kind != 0 ? api::kLightPoint : api::kLightDirectional;
    light.diffuse = ToColor(record.diffuseColor, kByteToUnit * record.diffuseIntensity);
    light.ambient = ToColor(record.ambientColor, kByteToUnit * record.ambientIntensity);
    if (record.kind != 0) {
        light.position = api::Vector3{record.x, record.y, record.z};
    } else {
        api::Vector3 d{record.x, record.y, record.z};
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // The second test leaves a zero vector alone, which would otherwise divide by zero. For
        // (0, 3, 4) the squared length is 25, s is 0.2 and the result is (0, 0.6, 0.8).
        if (std::fabs(squared - 1.0f) >= kLightDirectionTolerance && squared > 0.0f) {
            const float s = 1.0f / std::sqrt(squared);
            d = api::Vector3{d.x * s, d.y * s, d.z * s};
        }
        light.direction = d;
    }
    light.range = kLightRange;
    light.falloff = 1.0f;
    light.attenuation0 = 1.0f;
    light.attenuation1 = current_.attenuationConstant;
    light.attenuation2 = current_.attenuationLinear;
    // On this vendor 3.0 is sent as 1.0, while 0.2 stays as it is.
    if (vendorId_ == kAttenuationLimitedVendor) light.attenuation2 = std::min(light.attenuation2, kAttenuation2Limit);
    return light;
}

// The flags must go before the texture stages. The stages copy the whole blend record, flagMask
// included, into applied_, and after that D3d8ApplyRenderFlags would no longer see that the mask
// had changed.
void D3d8RenderDevice::D3d8ApplyState() {
    D3d8ApplyLights();
    D3d8ApplyFog();
    D3d8ApplyRenderFlags(false);
    // As the OpenGL device does: the stages go again only when their blend record, a texture they
    // draw or the vertex layout (the material's colour source) changed.
    if (applied_.blendDirty != 0 || NeedsTextureUpload(current_.blend) || appliedLayout_ != vertexLayout_)
        D3d8ApplyTextureStages();
    ApplyRenderStateTable();
}

void D3d8RenderDevice::ApplyRenderStateTable() {
    // Opens a new pass: without this the material would be held back as already sent, and later
    // colour changes would not reach the device.
    materialSent_ = false;
    ApplyRenderStates();
}

void D3d8RenderDevice::D3d8ApplyLights() {
    // A new attenuation is part of every light.
    const bool attenuationChanged = applied_.attenuationConstant != current_.attenuationConstant ||
                                    applied_.attenuationLinear != current_.attenuationLinear;
    applied_.attenuationConstant = current_.attenuationConstant;
    applied_.attenuationLinear = current_.attenuationLinear;
    for (int i = 0; i < kDeviceLightCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A new attenuation rebuilds every light, flagged or not; the cache then drops those whose
        // built values come out the same.
        if (applied_.lightFlags[at] == 0 && !attenuationChanged) continue;
        const LightRecord& record = current_.lights[at];
        caches_.SetLight(*device_, i, BuildLight(record), record.enabled != 0);
        // D3d8RestoreDeviceState rebuilds the lights from this copy, so it has to follow what was
        // sent.
        applied_.lights[at] = record;
        applied_.lightFlags[at] = 0;
    }
}

// Shared by the change check in D3d8ApplyFog and by the restore, so it compares nothing itself and
// leaves repeated values to the cache. Just one of the two mode states is set, table fog where the
// device has it and vertex fog otherwise.
void D3d8RenderDevice::SendFog(const FogSettings& fog) {
    const std::uint32_t modeState =
        (deviceCaps_.rasterCaps & api::kRasterCapsFogTable) != 0 ? api::kRsFogTableMode : api::kRsFogVertexMode;
    // A mode outside 0 to 2 falls back to linear, which also keeps the table index in range.
    caches_.SetRenderState(*device_, modeState, kFogModes[fog.mode >= 0 && fog.mode < 3 ? fog.mode : 0]);
    caches_.SetRenderState(*device_, api::kRsFogStart, Bits(fog.start));
    caches_.SetRenderState(*device_, api::kRsFogEnd, Bits(fog.end));
    caches_.SetRenderState(*device_, api::kRsFogDensity, Bits(fog.density));
    caches_.SetRenderState(*device_, api::kRsFogColor, fog.color);
}

void D3d8RenderDevice::D3d8ApplyFog() {
    // A new device is sent the applied fog when it is restored.
    if (current_.fog == applied_.fog) return;
    SendFog(current_.fog);
    applied_.fog = current_.fog;
}

// With always set, the applied values are sent again for a restored device, and current_ is left
// for the next D3d8ApplyState to compare. Otherwise only bits whose effective value changed are
// sent.
void D3d8RenderDevice::D3d8ApplyRenderFlags(const bool always) {
    const std::uint32_t flags = always ? applied_.renderFlags : current_.renderFlags;
    const std::uint32_t mask = always ? applied_.blend.flagMask : current_.blend.flagMask;
    const std::uint32_t oldFlags = applied_.renderFlags;
    const std::uint32_t oldMask = applied_.blend.flagMask;
    if (!always && flags == oldFlags && mask == oldMask) return;
    for (int bit = 0; bit < kFlagBitsApplied; ++bit) {
        const bool on = Effective(flags, mask, bit);
        // Compares the masked results, not the raw flags. If bit 2 stays set while its mask bit
        // goes from 0 to 1, the result turns from on to off and is sent; setting a flag that is
        // masked before and after sends nothing.
        if (!always && on == Effective(oldFlags, oldMask, bit)) continue;
        switch (bit) {
            case kRenderFlagLighting:
                caches_.SetRenderState(*device_, api::kRsLighting, on ? 1 : 0);
                break;
            case kRenderFlagFog:
                caches_.SetRenderState(*device_, api::kRsFogEnable, on ? 1 : 0);
                break;
            case kRenderFlagDepthTest:
                // Off means a comparison that passes every pixel; depth testing itself stays
                // enabled from the restore, so depth writes remain under their own flag.
                caches_.SetRenderState(*device_, api::kRsZFunc, on ? api::kCmpLessEqual : api::kCmpAlways);
                break;
            case kRenderFlagDepthWrite:
                caches_.SetRenderState(*device_, api::kRsZWriteEnable, on ? 1 : 0);
                break;
            default:
                caches_.SetRenderState(*device_, api::kRsCullMode, on ? api::kCullCw : api::kCullNone);
                break;
        }
    }
    applied_.renderFlags = flags;
    // The mask is stored here as well, because D3d8ApplyTextureStages, which copies the whole
    // blend record, does not run on each pass.
    applied_.blend.flagMask = mask;
}

// Sends the full stage and blend setup without looking for differences; the caches drop what the
// device already has. A layout that is neither coloured nor valid leaves the material sources as
// they were.
void D3d8RenderDevice::D3d8ApplyTextureStages() {
    if (LayoutHasColor(vertexLayout_)) {
        caches_.SetRenderState(*device_, api::kRsDiffuseMaterialSource, api::kMaterialSourceColor1);
        caches_.SetRenderState(*device_, api::kRsAmbientMaterialSource, api::kMaterialSourceColor1);
    } else if (CurrentLayoutValid()) {
        caches_.SetRenderState(*device_, api::kRsDiffuseMaterialSource, api::kMaterialSourceMaterial);
        caches_.SetRenderState(*device_, api::kRsAmbientMaterialSource, api::kMaterialSourceMaterial);
    }
    const TextureBlendState& blend = current_.blend;
    // Stages beyond what the device reports are not touched.
    const int stages = std::min(static_cast<int>(caps_[kCapTextureStages]), kTextureStageCount);
    for (int i = 0; i < stages; ++i) {
        const auto stage = static_cast<std::uint32_t>(i);
        const std::int32_t rawOperation = i == 0 ? blend.stage0Operation : blend.stage1Operation;
        // An operation outside 0 to 6 is drawn as a decal: 9 becomes 2. This also keeps both
        // operation tables in range.
        const int op = rawOperation >= 0 && rawOperation <= 6 ? rawOperation : 2;
        DeviceTexture* const texture = i == 0 ? blend.stage0Texture : blend.stage1Texture;
        caches_.SetTextureStageState(*device_, stage, api::kTssColorOp, kColorOps[op]);
        caches_.SetTextureStageState(*device_, stage, api::kTssAlphaOp, kAlphaOps[op]);
        if (op != 0) {
            // The upload may create the Direct3D texture, so it has to come before the lookup on
            // the next line.
            UploadDeviceTexture(texture);
            caches_.SetStageTexture(*device_, i, GetDirect3DTexture(texture));
            caches_.SetTextureStageState(*device_, stage, api::kTssColorArg1, api::kTaTexture);
            caches_.SetTextureStageState(*device_, stage, api::kTssColorArg2, api::kTaCurrent);
            caches_.SetTextureStageState(*device_, stage, api::kTssAlphaArg1, api::kTaTexture);
            caches_.SetTextureStageState(*device_, stage, api::kTssAlphaArg2, api::kTaCurrent);
            if (op == 5) caches_.SetTextureStageState(*device_, stage, api::kTssAlphaArg1, api::kTaTexture | api::kTaComplement);
            if (op == 6) caches_.SetTextureStageState(*device_, stage, api::kTssAlphaArg1, api::kTaDiffuse);
            caches_.SetTextureStageState(*device_, stage, api::kTssMipMapLodBias, kMipLodBias);
            // A missing texture counts as flags 0, which gives point filtering and clamped
            // addressing.
            const std::uint32_t flags = texture != nullptr ? texture->desc.flags : 0;
            const std::uint32_t* const filter = kFilters[flags & kTextureFilterMask];
            caches_.SetTextureStageState(*device_, stage, api::kTssMagFilter, filter[0]);
            caches_.SetTextureStageState(*device_, stage, api::kTssMinFilter, filter[1]);
            caches_.SetTextureStageState(*device_, stage, api::kTssMipFilter, filter[2]);
            caches_.SetTextureStageState(*device_, stage, api::kTssAddressU, kAddress[(flags & kTextureRepeatS) != 0]);
            caches_.SetTextureStageState(*device_, stage, api::kTssAddressV, kAddress[(flags & kTextureRepeatT) != 0]);
        } else {
            // Unbinds the texture, so a disabled stage does not keep hold of one.
            caches_.SetStageTexture(*device_, i, nullptr);
        }
        // Set for disabled stages too: stage 0 reads coordinate set 0 and stage 1 reads set 1.
        caches_.SetTextureStageState(*device_, stage, api::kTssTexCoordIndex, stage);
        caches_.SetTextureStageState(*device_, stage, api::kTssTextureTransformFlags,
                                     op != 0 ? api::kTextureTransformCount2 : api::kTextureTransformDisable);
    }
    // Mode 0 and unknown modes draw opaque. Mode 1 has blending on, but its factors one and zero
    // pass the source through unchanged, so only the alpha test shapes the picture.
    if (blend.blendMode > 0 && blend.blendMode < 6) {
        const std::uint32_t* const factors = kBlendFactors[blend.blendMode];
        caches_.SetRenderState(*device_, api::kRsAlphaBlendEnable, 1);
        caches_.SetRenderState(*device_, api::kRsSrcBlend, factors[0]);
        caches_.SetRenderState(*device_, api::kRsDestBlend, factors[1]);
        caches_.SetRenderState(*device_, api::kRsAlphaTestEnable, 1);
        caches_.SetRenderState(*device_, api::kRsAlphaFunc, api::kCmpGreaterEqual);
        caches_.SetRenderState(*device_, api::kRsAlphaRef, GetBlendAlphaRef(blend.blendMode));
    } else {
        caches_.SetRenderState(*device_, api::kRsAlphaBlendEnable, 0);
        caches_.SetRenderState(*device_, api::kRsAlphaTestEnable, 0);
    }
    // Recorded last, as this is what D3d8ApplyState checks to decide whether the stages can be
    // skipped.
    applied_.blend = blend;
    applied_.blendDirty = 0;
    appliedLayout_ = vertexLayout_;
}

// Handles one entry of the render-state table; entries without a case here have no effect on the
// device.
void D3d8RenderDevice::ApplyRenderState(const int entry) {
    if (device_ == nullptr) return;
    switch (entry) {
        case kRenderStateDepthBias:
            // The scaled bias is cut to a whole number, not rounded: 0.5 gives 8, and 0.3 gives
            // 4.8 and so 4.
            caches_.SetRenderState(*device_, api::kRsZBias,
                                   static_cast<std::uint32_t>(
                                       static_cast<std::int32_t>(GetRenderStateFloat(entry) * kDepthBiasFactor)));
            return;
        case kRenderStateMaterialColor:
        case kRenderStateEmissiveColor: {
            // Both entries make one material: it is sent once when both changed.
            api::Material material;
            material.diffuse = material.ambient = ToColor(GetRenderStateColor(kRenderStateMaterialColor), kByteToUnit);
            material.emissive = ToColor(GetRenderStateColor(kRenderStateEmissiveColor), kByteToUnit);
            // Whichever colour entry comes first sends both colours, and the other finds the flag
            // set. The material goes straight to the device, past the caches.
            if (!materialSent_) device_->SetMaterial(material);
            materialSent_ = true;
            return;
        }
        case kRenderStateNormalize:
            caches_.SetRenderState(*device_, api::kRsNormalizeNormals, GetRenderStateValue(entry) != 0 ? 1 : 0);
            return;
        case kRenderStatePatchSubdivision: {
            if ((deviceCaps_.devCaps & api::kDevCapsNPatches) == 0) return;
            const std::uint32_t value = GetRenderStateValue(entry);
            // The segment count is a float sent by its bits: value 0 gives 1.0, 1 gives 2.0, and 2
            // or more gives 3.0.
            caches_.SetRenderState(*device_, api::kRsPatchSegments, Bits(value <= 1 ? static_cast<float>(value + 1) : 3.0f));
            return;
        }
        default:
            return;
    }
}

// Brings a new or reset device to the state in applied_, which is what the last device had been
// given, and marks lights and stages so that the next D3d8ApplyState goes through them again. It
// needs a device, since device_ is used unchecked.
void D3d8RenderDevice::D3d8RestoreDeviceState() {
    caches_.SetRenderState(*device_, api::kRsZEnable, 1);
    caches_.SetRenderState(*device_, api::kRsLocalViewer, 0);
    caches_.SetRenderState(*device_, api::kRsDitherEnable, 1);
    for (int i = 0; i < kDeviceLightCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        caches_.SetLight(*device_, i, BuildLight(applied_.lights[at]), applied_.lights[at].enabled != 0);
        // current_ may have moved on from the applied record, so the next D3d8ApplyLights has to
        // look at this light again.
        applied_.lightFlags[at] = 1;
    }
    SendFog(applied_.fog);
    D3d8ApplyRenderFlags(true);
    applied_.blendDirty = 1;
    // Calls above whose value a cache already held did not reach the device. These passes send
    // everything held without comparing.
    caches_.ReapplyRenderStates(*device_);
    caches_.ReapplyStageTextures(*device_);
    caches_.ReapplyStageStates(*device_);
    caches_.ReapplyLights(*device_);
    // The transforms of a new device are the interface's defaults: the stored ones go again.
    const Matrix4 projection = projection_;
    projection_ = Matrix4{};
    SetProjectionMatrix(projection);
    const Matrix4 view = view_;
    view_ = Matrix4{};
    SetViewMatrix(view);
    SetWorldMatrix(world_);
    for (int stage = 0; stage < kTextureStageCount; ++stage) SetTextureMatrix(stage, textureMatrices_[static_cast<std::size_t>(stage)]);
    InvalidateRenderStates();
    // The material is in none of the caches, so the passes above cannot bring it back; it returns
    // through this table.
    ApplyRenderStateTable();
    SetGamma(gamma_, true);
    D3d8ClearAndBeginScene();
}

// Forgetting the caches makes the next value of each state go out even if it equals the old one.
// Textures are created in the managed pool, which survives a device reset, so they need not be
// released for one.
void D3d8RenderDevice::D3d8ReleaseResources(const bool withTextures) {
    caches_.Clear();
    if (withTextures) D3d8ReleaseAllTextures();
    dynamicIndices_.reset();
    for (auto& buffer : dynamicVertices_) buffer.reset();
    // These positions point into the buffers just dropped and would be meaningless in new ones.
    verticesUsed_.fill(0);
    batchFirstVertex_.fill(0);
    indicesUsed_ = 0;
    batchFirstIndex_ = 0;
}

void D3d8RenderDevice::D3d8ReleaseAllTextures() {
    const auto& textures = GetDeviceTextures();
    for (auto it = textures.rbegin(); it != textures.rend(); ++it) {
        DeviceTexture* const texture = it->get();
        if (texture == nullptr || GetDirect3DTexture(texture) == nullptr) continue;
        // The stages must not keep a texture that is gone.
        if (device_ != nullptr) caches_.ForgetTexture(*device_, GetDirect3DTexture(texture));
        // The slot needs no range check here: GetDirect3DTexture returned a texture, which it does
        // only for a slot inside textures_.
        textures_[static_cast<std::size_t>(texture->slot)].reset();
        texture->backEndHandle = 0;
        // UploadDeviceTexture rebuilds only a dirty texture, so the released one has to be
        // invalidated to come back.
        InvalidateTextureRect(texture, 0, 0, 0, 0);
    }
    // Makes the next D3d8ApplyState run the stages, which upload and bind their textures again.
    applied_.blendDirty = 1;
}

}  // namespace tessera::d3d8
