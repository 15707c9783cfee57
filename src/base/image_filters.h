#pragma once
// Pixel-array routines of the editor: choosing a texture size, blending one image over another,
// and the median, blur and noise filters. Pixels are 32-bit words with blue, green and red in the
// three low bytes (lowest first) and alpha in the top byte; rows follow each other without gaps.

#include <cstdint>

namespace tessera {

// Each side becomes the smallest power of two at least the value and 8, at most 512; then the
// width doubles while it is below height / kTextureAspectLimit and the height doubles while the
// width is above height x kTextureAspectLimit.
inline constexpr int kTextureAspectLimit = 8;
void ChooseTextureSize(int width, int height, int& outWidth, int& outHeight);

// Over the common rectangle each destination colour channel becomes a x src + (1 - a) x dst,
// a = source alpha / 255, rounded to the nearest value; the destination alpha stays.
void BlendImageOver(int dstWidth, int dstHeight, std::uint32_t* dst, int srcWidth, int srcHeight,
                    const std::uint32_t* src);

struct ImageFilterParameters {
    // The median runs with a radius of 1 or more.
    std::int32_t medianRadius = 0;
    // The blur and the noise run with an amount above 0.
    float blurAmount = 0.0f;
    // Brightness noise in percent: each pixel is scaled by a factor within 1 +- amount / 100.
    float noiseAmount = 0.0f;
};

// The median, then the blur, then the noise, each over the whole image in place; alpha is kept.
// The median and the blur compute every pixel from the image as it was before that filter, and
// show their progress every 8 rows. The median of a pixel without neighbours (a one-pixel image)
// is the pixel itself.
void ApplyImageFilters(std::uint32_t* pixels, int width, int height, const ImageFilterParameters& parameters);

// The blur's window radius for an amount, and the weight of an offset of squared distance d2.
int BlurRadius(float amount);
double BlurWeight(int distanceSquared, float amount);

// Where the filters show progress (null: the loading progress of the wait panel).
using FilterProgress = void (*)(const char* title, int percent, const char* detail);
void SetFilterProgress(FilterProgress progress);
inline constexpr const char kFilterProgressTitle[] = "Filtering image";
inline constexpr int kFilterProgressRows = 8;

}  // namespace tessera
