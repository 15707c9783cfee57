/*
 * Applies a parsed definition to a live frame. ApplyFrameDefinition sets the frame's own
 * properties, builds the child frames and then does the work that relies on them, such as tooltip,
 * style and focus. A caller may first use ClaimChild and ApplyChildToPart to put child definitions
 * onto parts that already exist; the claim marks in FrameBuild stop InstantiateChildren from
 * building those again. Links to the next focus frame are collected by name in the build's shared
 * list.
 */
#include "ui/frames/frame_apply.h"

#include <array>
#include <cstdio>

#include "base/hash_table.h"
#include "base/message_log.h"
#include "base/vector3.h"
#include "model/scene_camera.h"
#include "model/scene_camera_elements.h"
#include "object/classes/visible_model.h"
#include "ui/frames/definitions/definition_names.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/model_frame.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr int kMissingAnchorLevel = 3;
// Counts the terminator, so a resolved name has at most 259 characters.
constexpr std::size_t kFileNameLimit = 260;

// The style names of a definition that mean something to a frame.
constexpr std::uint32_t kStyleHidden = 0x1;
constexpr std::uint32_t kStyleNoInput = 0x2;
constexpr std::uint32_t kStyleClipped = 0x4;

// Names are resolved in context 0 unless the definition asks for local ones.
std::int32_t ScopedContext(const FrameDefinition& definition, const FrameBuild& build) {
    return definition.localNames ? build.context : 0;
}

Vector3 VectorOf(const float* const values) {
    return Vector3{values[0], values[1], values[2]};
}
// Light colours are kept last component first.
Vector3 ReversedVectorOf(const float* const values) {
    return Vector3{values[2], values[1], values[0]};
}

// The model ends up as the frame's cursor model. With no name or no instance the frame keeps what
// it had.
void ApplyModel(const FrameDefinition& definition, LayoutFrame& frame) {
    if (definition.modelName.empty()) return;
    const RefPtr<ModelInstance> instance = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    if (instance == nullptr) return;
    LoadFrameModel(*instance, HookedFileName(definition, definition.modelName).c_str(), nullptr);
    frame.SetCursorModel(instance.Get());
}

// Explicit anchors win over allPoints, which is looked at only when the list is empty. It then
// fills the build parent, or the current root if that parent is not a LayoutFrame, and does
// nothing when neither exists.
void ApplyAnchors(const FrameDefinition& definition, LayoutFrame& frame, const FrameBuild& build) {
    if (definition.anchors.empty()) {
        if (!definition.allPoints) return;
        FrameLayout* relative = dynamic_cast<LayoutFrame*>(build.parent);
        if (relative == nullptr) relative = GetCurrentRootFrame();
        if (relative != nullptr) SetFrameAllPoints(frame, *relative, true);
        return;
    }
    const std::int32_t context = ScopedContext(definition, build);
    for (const DefinitionAnchor& anchor : definition.anchors) {
        // The target has to be findable by now. A missing one costs only its own anchor: it is
        // logged and the remaining anchors are still set.
        FrameLayout* const relative = FindLayoutByName(anchor.relativeTo.c_str(), context);
        if (relative == nullptr) {
            char text[512];
            std::snprintf(text, sizeof text, "Frame \"%s\" is anchored to \"%s\", which does not exist",
                          definition.Name().c_str(), anchor.relativeTo.c_str());
            LogMessage(text, kMissingAnchorLevel);
            continue;
        }
        SetFramePoint(frame, anchor.point, *relative, anchor.relativePoint, anchor.x, anchor.y, true);
    }
}

// Far clip, position and angle are set only when the definition gave them, so the camera's
// defaults stand otherwise. Mode 1 aims at a target point; any other mode uses distance and yaw,
// and these values are written without a check of setFlags.
void ApplyCamera(const DefinitionCamera& record, LayoutFrame& frame) {
    const RefPtr<SceneCamera> camera = RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
    if (camera == nullptr) return;
    if ((record.setFlags & DefinitionCamera::kFarClipGiven) != 0) camera->SetFloatProperty(kCameraFar, record.farClip);
    if ((record.setFlags & DefinitionCamera::kPositionGiven) != 0) {
        camera->SetVector3PropertyMasked(kCameraEye, VectorOf(record.position));
    }
    // The files give the field of view in radians.
    if ((record.setFlags & DefinitionCamera::kAngleGiven) != 0) {
        camera->SetFloatProperty(kCameraFieldOfView, record.angle);
    }
    if (record.mode == 1) {
        camera->SetVector3PropertyMasked(kCameraTarget, VectorOf(record.target));
    } else {
        camera->SetFloatProperty(kCameraDistance, record.distance);
        camera->SetFloatProperty(kCameraYaw, record.rotation);
    }
    frame.SetStateBits(kLayoutAppliesSceneItself);
    frame.SetCamera(camera.Get());
}

// Bits 0x1, 0x2 and 0x4 of setFlags guard end, start and colour. Unlike the light colours, these
// components are kept red first: {1, 0.5, 0} becomes 0xFFFF7F00.
void ApplyFog(const FrameDefinition& definition, LayoutFrame& frame) {
    for (const DefinitionFog& entry : definition.fog) {
        const RefPtr<SceneFog> fog = RefPtr<SceneFog>::Adopt(CreateSceneFog());
        if (fog == nullptr) continue;
        if ((entry.setFlags & 0x1) != 0) fog->SetFloatProperty(kFogEnd, entry.end);
        if ((entry.setFlags & 0x2) != 0) fog->SetFloatProperty(kFogStart, entry.start);
        if ((entry.setFlags & 0x4) != 0) fog->SetColorProperty(kFogColor, PackedColour(1.0f, entry.colour[0], entry.colour[1], entry.colour[2]));
        frame.SetSceneObject(fog.Get(), static_cast<std::uint32_t>(entry.slots));
    }
}

void ApplyLights(const FrameDefinition& definition, LayoutFrame& frame) {
    for (const DefinitionLight& record : definition.lights) {
        RefPtr<SceneLight> light;
        // A direction (0x8) wins over a position (0x4), and a point light is made only for a
        // position alone. So 0x0C gives a directional light and ignores the position, 0x04 gives a
        // point light, and 0 gives a scene light with its default direction.
        if ((record.setFlags & 0x8) != 0 || (record.setFlags & 0x4) == 0) {
            light = RefPtr<SceneLight>::Adopt(CreateSceneLight());
            if (light == nullptr) continue;
            if ((record.setFlags & 0x8) != 0) {
                light->SetVector3PropertyMasked(kLightDirection, VectorOf(record.direction));
                // Diffuse colour and attenuation are used only together with a direction. The
                // attenuation value sets the light's intensity, while the record's intensity below
                // sets the ambient one.
                if ((record.setFlags & 0x20) != 0) light->SetColor3Property(kLightColor, ReversedVectorOf(record.diffuse));
                if ((record.setFlags & 0x2) != 0) light->SetFloatProperty(kLightIntensity, record.attenuation);
            }
        } else {
            light = RefPtr<SceneLight>::Adopt(CreatePointLight());
            if (light == nullptr) continue;
            light->SetVector3PropertyMasked(kLightPosition, VectorOf(record.position));
        }
        if ((record.setFlags & 0x10) != 0) light->SetColor3Property(kLightAmbientColor, ReversedVectorOf(record.ambient));
        if ((record.setFlags & 0x1) != 0) light->SetFloatProperty(kLightAmbientIntensity, record.intensity);
        frame.AddSceneLight(light.Get(), static_cast<std::uint32_t>(record.slots));
    }
}

// The claim marks run parallel to Children(), so build.claimed needs an entry for each child.
// Children that are not frames are passed over, and the new frames share this build's context and
// link list.
void InstantiateChildren(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    const auto& children = definition.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (build.claimed[i]) continue;
        const auto* const child = dynamic_cast<const FrameDefinition*>(children[i].get());
        if (child == nullptr || !child->IsFrame()) continue;
        InstantiateFrameDefinition(*child, &frame, 0, build.context, *build.links);
    }
}

// Definition bits differ from frame bits and are translated: 0x6 becomes 0x02 | 0x01 = 0x03, while
// 0x1 alone just hides the frame.
void ApplyStyle(const std::uint32_t style, LayoutFrame& frame) {
    if ((style & kStyleHidden) != 0) frame.Hide();
    const std::uint32_t own = ((style & kStyleNoInput) != 0 ? kFrameStyleMouseTransparent : 0) |
                              ((style & kStyleClipped) != 0 ? kFrameStyleClipsChildren : 0);
    if (own == 0) return;
    // The frame already has its parent, so own style alone would take effect only at the next
    // reparenting; AddStyle applies the bits now.
    frame.SetOwnStyle(frame.ownStyle() | own);
    frame.AddStyle(own);
}

}  // namespace

// Packs alpha in the top byte, then red, green and blue. Fractions are cut, so 0.5 gives 127, and
// values above 1 wrap instead of clamping: 1.5 gives 382, which is masked to 126. The step through
// a signed integer keeps small negative values defined.
std::uint32_t PackedColour(const float alpha, const float red, const float green, const float blue) {
    const auto byte = [](const float value) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 255.0f)) & 0xFFu; };
    return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

// An empty name never reaches the port. The zeroed buffer makes the result empty if nothing is
// written, and the forced last terminator bounds a name that fills it.
std::string HookedFileName(const DefinitionBase& definition, const std::string& fileName) {
    if (fileName.empty()) return fileName;
    std::array<char, kFileNameLimit> chosen{};
    DefinitionFileNamePort::Get().Resolve(definition.Name().c_str(), fileName.c_str(), chosen.data(),
                                          chosen.size());
    chosen.back() = '\0';
    return chosen.data();
}

// Text that names no definition string is returned unchanged, so callers can pass either a key or
// literal text.
std::string ResolvedText(const std::string& text) {
    std::array<char, 1024> value{};
    if (!text.empty() && GetDefinitionString(text.c_str(), value.data(), value.size()) != 0) return value.data();
    return text;
}

// Names match without regard to case. The last fitting child is returned, but each match is
// claimed, so earlier duplicates are neither returned nor instantiated later. A child that is not
// a FrameDefinition stays unclaimed.
const FrameDefinition* ClaimChild(const FrameDefinition& definition, FrameBuild& build, const std::string& name,
                                  bool (*const fits)(const DefinitionBase& child)) {
    if (name.empty()) return nullptr;
    const FrameDefinition* found = nullptr;
    const auto& children = definition.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const DefinitionBase& child = *children[i];
        if (!hash_keys::TextEqualNoCase(child.Name().c_str(), name.c_str()) || !fits(child)) continue;
        const auto* const frameChild = dynamic_cast<const FrameDefinition*>(&child);
        if (frameChild == nullptr) continue;
        found = frameChild;
        build.claimed[i] = true;
    }
    return found;
}

// Accepts null for both, so a ClaimChild result can be passed on without a check. The owning frame
// acts as the part's parent for the build.
void ApplyChildToPart(const FrameDefinition* const child, LayoutFrame* const part, LayoutFrame& frame,
                      FrameBuild& build) {
    if (child == nullptr || part == nullptr) return;
    ApplyDefinitionToFrame(*child, &frame, build.context, *part, *build.links);
}

// The steps depend on their order: values that children inherit come before InstantiateChildren,
// and steps that need the children come after it. Do not return early between BeginFocusScope and
// EndFocusScope, or the scope stays open.
void ApplyFrameDefinition(const FrameDefinition& definition, LayoutFrame& frame, FrameBuild& build) {
    // Frames that join the focus cycle while the subtree is built join this frame's scope.
    if (definition.focusGroup) frame.BeginFocusScope();
    ApplyModel(definition, frame);
    ApplyAnchors(definition, frame, build);
    if ((definition.setFlags & FrameDefinition::kWidthGiven) != 0) SetFrameWidth(frame, definition.width);
    if ((definition.setFlags & FrameDefinition::kHeightGiven) != 0) SetFrameHeight(frame, definition.height);
    if (definition.camera) ApplyCamera(*definition.camera, frame);
    ApplyFog(definition, frame);
    // Set before the children exist, because each child copies its parent's alpha when it is
    // attached.
    if ((definition.setFlags & FrameDefinition::kAlphaGiven) != 0) {
        frame.SetAlpha(static_cast<std::uint8_t>(definition.alpha), false);
    }
    ApplyLights(definition, frame);
    if ((definition.setFlags & FrameDefinition::kFontGiven) != 0) {
        frame.SetFont(HookedFileName(definition, definition.fontName).c_str(), definition.fontSize,
                      definition.fontFlags);
    }
    InstantiateChildren(definition, frame, build);
    // Looked up after the children are built, so one of them can serve as the tooltip. An unknown
    // name is ignored.
    if (!definition.tooltipName.empty()) {
        if (Frame* const tooltip = GetFrameByName(definition.tooltipName.c_str(), build.context)) {
            frame.SetTooltip(tooltip);
        }
    }
    if (definition.styleBits != 0) ApplyStyle(definition.styleBits, frame);
    // Children that join the same scope did so during their own build, so they come before this
    // frame in the tab order.
    if (definition.focusCycle) AddToTabOrder(frame);
    if (definition.takeFocus) SetFocus(&frame, true, 0, nullptr);
    // Stored as names because the next frame may not have been built yet.
    if (!definition.nextFocusName.empty()) {
        build.links->push_back({definition.Name(), definition.nextFocusName, ScopedContext(definition, build)});
    }
    if (definition.focusGroup) frame.EndFocusScope();
}

}  // namespace tessera
