/*
 * Puts a map's picture on a model frame by way of a textured quad. ShowMapPreview first settles
 * the texture, the map's own or the default, then builds a new quad, gives it the texture and
 * hands it to the frame. FitModelToFrame then lays the quad on the frame's rectangle, and
 * FittedModelFrame repeats that at each PreDraw.
 */
#include "ui/frontend/maps/map_preview.h"

#include "base/graphics_hooks.h"
#include "base/vector3.h"
#include "object/classes/visible_model.h"
#include "ui/frontend/loading/loading_names.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

// Maps whose information sets this ask that their preview is not shown.
constexpr std::uint32_t kMapHidesPreview = 0x1;

RefPtr<RefObject> MapOwnPreview(const char* const mapPath) {
    RefPtr<RefObject> texture;
    // A failed load is turned into null, which the caller takes as the sign to use the default
    // picture.
    if (LoadMapPreview(mapPath, 1, &texture) == 0) texture = nullptr;
    return texture;
}

}  // namespace

void ShowMapPreview(ModelFrame& frame, const char* const mapPath, const int shown, const int hidePreview) {
    if (mapPath == nullptr) {
        frame.SetModel(nullptr, kNoModelCamera);
        return;
    }
    RefPtr<RefObject> texture;
    if (mapPath[0] != '\0' && shown != 0 && hidePreview == 0) {
        MapInfo info;
        // A map whose information cannot be read still shows the picture its file holds.
        if (GetCachedMapInfo(mapPath, &info, nullptr, nullptr, nullptr) == 0 || (info.flags & kMapHidesPreview) == 0)
            texture = MapOwnPreview(mapPath);
    }
    // An empty path, shown 0, a hidden preview and a map without a picture all arrive here with no
    // texture.
    if (texture == nullptr) texture = graphics::LoadTextureByBaseName(loading_names::kDefaultMapPreview);
    const RefPtr<ModelInstance> quad = GetVisibleModelServices().CreateModelInstance(kFullModelInstance);
    // Without an instance the frame keeps the model it had.
    if (quad == nullptr) return;
    LoadFrameModel(*quad, loading_names::kPreviewQuadModel, nullptr);
    quad->SetReplaceableTexture(texture.Get(), loading_names::kPreviewTextureId);
    // This scale stays in force while the frame's rectangle is unknown, since FitModelToFrame then
    // changes nothing.
    quad->SetFloatProperty(kModelScaleProperty, frame.GetWidth());
    frame.SetModel(quad.Get(), kNoModelCamera);
    FitModelToFrame(frame);
}

void FitModelToFrame(ModelFrame& frame) {
    ModelInstance* const model = frame.GetModelFrameInstance();
    UIRect rect;
    if (model == nullptr || !frame.GetRect(rect)) return;
    model->SetPosition(Vector3{rect.left, rect.bottom, 0.0f});
    // A rectangle from 0.3 to 0.4 across gives a scale of 0.1.
    model->SetFloatProperty(kModelScaleProperty, rect.right - rect.left);
}

bool FittedModelFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    FitModelToFrame(*this);
    return ModelFrame::PreDraw(elapsedSeconds, depth, clip);
}

}  // namespace tessera
