/*
 * Makes one white light with a weaker ambient share of 0.33, points it along a fixed direction and
 * adds it to the portrait; when no light can be created, the portrait is left as it was.
 */
#include "ui/frames/portrait_light.h"

#include "model/scene_camera_elements.h"
#include "ui/frames/model_frame.h"

namespace tessera {

void LightPortrait(ModelFrame& portrait) {
    const auto light = platform::objects::RefPtr<SceneLight>::Adopt(CreateSceneLight());
    if (light == nullptr) return;
    light->SetFloatProperty(kLightAmbientIntensity, 0.33f);
    light->SetColor3Property(kLightAmbientColor, Vector3{1.0f, 1.0f, 1.0f});
    light->SetFloatProperty(kLightIntensity, 1.0f);
    light->SetColor3Property(kLightColor, Vector3{1.0f, 1.0f, 1.0f});
    light->SetVector3PropertyMasked(kLightDirection, Vector3{-1.0f, 0.8f, -1.0f});
    portrait.AddSceneLight(light.Get(), 0);
}

}  // namespace tessera
