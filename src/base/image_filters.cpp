/*
 * Picks texture sizes, blends images and runs the median, blur and noise filters on packed 32-bit
 * pixels. The filter entry point checks the image and passes it through the enabled filters in
 * turn, so each works on the result of the one before. Median and blur share one window walker,
 * which gathers the neighbours of a pixel and leaves the new colour to a callable; noise needs no
 * neighbours and goes straight through the array. Progress goes to a replaceable callback held in
 * one static variable, or to the wait panel when none is set.
 */
#include "base/image_filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/c_random.h"
#include "base/option_store.h"
#include "base/editor_support/wait_panels.h"

namespace tessera {
namespace {

constexpr int kMinTextureSide = 8;
constexpr int kMaxTextureSide = 512;
// The blur window reaches three widths out; farther weights are negligible.
constexpr float kBlurRadiusFactor = 3.0f;
// The exponent's constant: a plain Gaussian with the amount as its standard deviation.
constexpr double kBlurExponentConstant = 1.0;
constexpr float kAlphaScale = 1.0f / 255.0f;
// No image of the editor is wider; a larger window sees nothing more.
constexpr int kMaxFilterRadius = 4096;

// Returns a reference to the single static slot, so the setter assigns through it and the filters
// read the same variable.
FilterProgress& Progress() {
    static FilterProgress progress = nullptr;
    return progress;
}

void ShowProgress(const int percent, const char* const detail) {
    const FilterProgress progress = Progress();
    if (progress != nullptr) {
        progress(kFilterProgressTitle, percent, detail);
        return;
    }
    LoadingProgress(kFilterProgressTitle, percent, detail);
}

// Doubles from 8 until the value is covered or 512 is reached: 300 gives 512, 600 also gives 512,
// and zero or a negative value gives 8.
int PowerOfTwoSide(const int value) {
    int side = kMinTextureSide;
    while (side < value && side < kMaxTextureSide) side *= 2;
    return side;
}

std::uint32_t Channel(const std::uint32_t pixel, const int channel) {
    return (pixel >> (8 * channel)) & 0xFFu;
}

// Each channel must already be at most 255; a larger value would spill into the next channel or
// into alpha.
std::uint32_t WithChannels(const std::uint32_t pixel, const std::array<std::uint32_t, 3>& channels) {
    return (pixel & 0xFF000000u) | channels[2] << 16 | channels[1] << 8 | channels[0];
}

std::uint32_t ToByte(const double value) {
    return static_cast<std::uint32_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

// Runs `compute` for every pixel over the window of radius r clipped to the image, on a copy of
// the image as it was; `compute` gets the valid neighbours (without the centre unless asked) and
// answers the new colour channels.
template <typename Compute>
void FilterNeighbourhood(std::uint32_t* const pixels, const int width, const int height, const int radius,
                         const bool withCentre, Compute compute) {
    // Without this copy, the pixels above and to the left would already be filtered when they are
    // read as neighbours.
    const std::vector<std::uint32_t> source(pixels, pixels + static_cast<std::size_t>(width) * height);
    struct Neighbour {
        std::uint32_t pixel;
        int distanceSquared;
    };
    // Declared outside the loops so that its storage is reused from pixel to pixel.
    std::vector<Neighbour> window;
    ShowProgress(0, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            window.clear();
            const int y0 = std::max(0, y - radius);
            const int y1 = std::min(height - 1, y + radius);
            const int x0 = std::max(0, x - radius);
            const int x1 = std::min(width - 1, x + radius);
            for (int ny = y0; ny <= y1; ++ny) {
                for (int nx = x0; nx <= x1; ++nx) {
                    if (!withCentre && nx == x && ny == y) continue;
                    const int dx = nx - x;
                    const int dy = ny - y;
                    window.push_back({source[static_cast<std::size_t>(ny) * width + nx], dx * dx + dy * dy});
                }
            }
            std::uint32_t& pixel = pixels[static_cast<std::size_t>(y) * width + x];
            // Happens in a one-pixel image when the centre is left out. Skipping it keeps the
            // pixel and means that the callables never see an empty window, on which they rely.
            if (window.empty()) continue;
            pixel = WithChannels(pixel, compute(window));
        }
        // With a height of 20 this reports 40 after row 8 and 80 after row 16; 100 appears just
        // when the height is a multiple of 8.
        if ((y + 1) % kFilterProgressRows == 0) ShowProgress((y + 1) * 100 / height, "");
    }
}

void ApplyMedian(std::uint32_t* const pixels, const int width, const int height, const int radius) {
    std::vector<std::uint32_t> values;
    // The window parameter is generic because its element type is local to the walker and cannot
    // be named here.
    FilterNeighbourhood(pixels, width, height, radius, false, [&values](const auto& window) {
        std::array<std::uint32_t, 3> result{};
        for (int channel = 0; channel < 3; ++channel) {
            values.clear();
            for (const auto& neighbour : window) values.push_back(Channel(neighbour.pixel, channel));
            // For an even count this is the upper of the two middle values: eight neighbours of
            // 10, 20, ... 80 give 50. Each channel is handled alone, so the resulting colour need
            // not occur in any neighbour.
            const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
            std::nth_element(values.begin(), middle, values.end());
            result[channel] = *middle;
        }
        return result;
    });
}

void ApplyBlur(std::uint32_t* const pixels, const int width, const int height, const float amount) {
    const int radius = std::min(BlurRadius(amount), std::max(width, height));
    // The weights by squared distance, computed once.
    std::vector<double> weights(static_cast<std::size_t>(2 * radius * radius) + 1);
    for (std::size_t d2 = 0; d2 < weights.size(); ++d2)
        weights[d2] = BlurWeight(static_cast<int>(d2), amount);
    FilterNeighbourhood(pixels, width, height, radius, true, [&weights](const auto& window) {
        std::array<double, 3> sums{};
        double total = 0.0;
        for (const auto& neighbour : window) {
            const double weight = weights[static_cast<std::size_t>(neighbour.distanceSquared)];
            total += weight;
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += weight * Channel(neighbour.pixel, channel);
        }
        std::array<std::uint32_t, 3> result{};
        // The total is never zero: the centre is part of the window and its weight is exp(0) = 1.
        // Dividing by the weights actually met also keeps the brightness right at the borders,
        // where the window is cut off.
        for (int channel = 0; channel < 3; ++channel) result[channel] = ToByte(sums[channel] / total);
        return result;
    });
}

// Draws one random factor per pixel, in row order, and applies it to all three channels, which
// changes brightness rather than hue until a channel is clamped. Fractions are cut off here, not
// rounded: 105.9 becomes 105. A spread above 1 can give a negative factor, which clamps to black.
void ApplyNoise(std::uint32_t* const pixels, const std::size_t count, const float amount) {
    const float spread = amount * kOptionScaleFactor;
    for (std::size_t i = 0; i < count; ++i) {
        const float factor = CRandomFloatInRange(1.0f - spread, 1.0f + spread);
        std::array<std::uint32_t, 3> channels{};
        for (int channel = 0; channel < 3; ++channel) {
            const float scaled = static_cast<float>(Channel(pixels[i], channel)) * factor;
            channels[channel] = static_cast<std::uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
        }
        pixels[i] = WithChannels(pixels[i], channels);
    }
}

}  // namespace

void ChooseTextureSize(const int width, const int height, int& outWidth, int& outHeight) {
    // A 10 x 300 image starts as 16 x 512. The width then doubles to 32 and 64, where 64 x 8 = 512
    // is no longer below the height, and the result is 64 x 512.
    int w = PowerOfTwoSide(width);
    int h = PowerOfTwoSide(height);
    while (w * kTextureAspectLimit < h) w *= 2;
    while (w > h * kTextureAspectLimit) h *= 2;
    outWidth = w;
    outHeight = h;
}

void BlendImageOver(const int dstWidth, const int dstHeight, std::uint32_t* const dst, const int srcWidth,
                    const int srcHeight, const std::uint32_t* const src) {
    if (dst == nullptr || src == nullptr) return;
    const int width = std::min(dstWidth, srcWidth);
    const int height = std::min(dstHeight, srcHeight);
    for (int y = 0; y < height; ++y) {
        // Each image steps by its own full width, although just the common part is blended.
        std::uint32_t* const dstRow = dst + static_cast<std::size_t>(y) * dstWidth;
        const std::uint32_t* const srcRow = src + static_cast<std::size_t>(y) * srcWidth;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t s = srcRow[x];
            const float alpha = static_cast<float>(s >> 24) * kAlphaScale;
            std::array<std::uint32_t, 3> channels{};
            for (int channel = 0; channel < 3; ++channel) {
                // With source alpha 128, a source channel of 200 over a destination of 100 gives
                // about 0.502 x 200 + 0.498 x 100 = 150.2, stored as 150.
                const float value = alpha * static_cast<float>(Channel(s, channel)) +
                                    (1.0f - alpha) * static_cast<float>(Channel(dstRow[x], channel));
                channels[channel] = ToByte(value);
            }
            dstRow[x] = WithChannels(dstRow[x], channels);
        }
    }
}

int BlurRadius(const float amount) {
    // Written as a negated comparison so that a NaN also gives 0. Small amounts can give 0 as
    // well: 0.3 x 3 = 0.9 is cut to 0, which leaves the centre alone in the window and the image
    // unchanged.
    if (!(amount > 0.0f)) return 0;
    return static_cast<int>(std::min(amount * kBlurRadiusFactor, static_cast<float>(kMaxFilterRadius)));
}

// For amount 2 the factor b is 1 / (2 x 4) = 0.125, so an offset with squared distance 4 weighs
// exp(-0.5), about 0.61. The amount must not be zero, as it is a divisor.
double BlurWeight(const int distanceSquared, const float amount) {
    const double b = kBlurExponentConstant / (2.0 * static_cast<double>(amount) * amount);
    return std::exp(-static_cast<double>(distanceSquared) * b);
}

void ApplyImageFilters(std::uint32_t* const pixels, const int width, const int height,
                       const ImageFilterParameters& parameters) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // A window wider than the image sees nothing more.
    const int maxRadius = std::max(width, height);
    if (parameters.medianRadius >= 1) {
        // Limiting the radius also keeps sums such as y + radius within int when a caller passes a
        // huge value.
        ApplyMedian(pixels, width, height, std::min(parameters.medianRadius, maxRadius));
    }
    if (parameters.blurAmount > 0.0f) ApplyBlur(pixels, width, height, parameters.blurAmount);
    if (parameters.noiseAmount > 0.0f) {
        ApplyNoise(pixels, static_cast<std::size_t>(width) * height, parameters.noiseAmount);
    }
}

void SetFilterProgress(const FilterProgress progress) {
    Progress() = progress;
}

}  // namespace tessera
