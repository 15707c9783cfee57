/*
 * Averages in two stages: AverageModelTextureColor hands a Sums to the model's material walk,
 * AddLayers adds one averaged colour per named texture to it, and the totals are then divided by
 * the count.
 */
#include "model/model_texture_colour.h"

#include <vector>

#include "gfx/textures.h"
#include "gfx/textures_by_name.h"
#include "model/model.h"

namespace tessera {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

struct Sums {
    bool bypassCache = false;
    std::uint64_t channels[3] = {0, 0, 0};
    std::uint64_t count = 0;
};

int AddLayers(std::size_t /*material*/, const std::vector<MaterialTextureRecord>& layers, void* const data) {
    Sums& sums = *static_cast<Sums*>(data);
    for (const MaterialTextureRecord& layer : layers) {
        const auto* const texture = dynamic_cast<const Texture*>(layer.textures[0].Get());
        if (texture == nullptr || texture->name().empty()) continue;
        const std::uint32_t colour = AverageTextureColor(texture, nullptr, sums.bypassCache);
        // Sums keep the packed order, lowest byte first, and leave out the top byte, since the
        // result's alpha is fixed.
        for (int c = 0; c < 3; ++c) sums.channels[c] += (colour >> (8 * c)) & 0xFFu;
        ++sums.count;
    }
    return 1;
}

}  // namespace

std::uint32_t AverageModelTextureColor(const Model* const model, const bool bypassCache) {
    if (model == nullptr) return kWhite;
    Sums sums;
    sums.bypassCache = bypassCache;
    model->ForEachMaterialTextures(&AddLayers, &sums);
    if (sums.count == 0) return kWhite;
    std::uint32_t colour = 0xFF000000u;
    // Integer division rounds down: two layers with 10 and 13 in a channel give 23 / 2 = 11.
    for (int c = 0; c < 3; ++c) colour |= static_cast<std::uint32_t>(sums.channels[c] / sums.count) << (8 * c);
    return colour;
}

}  // namespace tessera
