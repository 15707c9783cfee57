/*
 * Builds and evaluates four kinds of temporary ground deformation: crater, ripple, moving wave and
 * random. The Add functions pack their arguments as float bits into a request and hand it to the
 * world with the area it touches; the matching Offset function later unpacks them by index and
 * returns the height change for one sample point. The order of values in each Add function is
 * therefore a contract with its Offset function, and changing one side alone misreads the numbers.
 * RegisterDeformationKinds ties each kind to its Offset function and seeds the random stream that
 * the random kind draws from.
 */
#include "world/terrain/deformation_kinds.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "base/random_stream.h"
#include "base/real_math.h"
#include "world/world_facade.h"
#include "world/world_names.h"
#include "world/world_overlay_facade.h"

namespace tessera {
namespace {

namespace names = world_names;

// The ground a deformation shows is the view's alone, so its random values come from a view
// stream: no draw of the simulation moves because a crater was drawn.
RandomStream& DeformationRandom() {
    static RandomStream stream(RandomStreamKind::View);
    return stream;
}

// The parameters are stored as raw 32-bit words, so the bits are reinterpreted, not converted. An
// index past the end or a null array reads as 0, and the Offset functions have to cope with that,
// for instance as a zero radius.
float Parameter(const DeformationSample& sample, const std::uint32_t n) {
    return n < sample.parameterCount && sample.parameters != nullptr
               ? std::bit_cast<float>(sample.parameters[n])
               : 0.0f;
}

float Clamp01(const float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Distance(const float ax, const float ay, const float bx, const float by) {
    const float dx = ax - bx;
    const float dy = ay - by;
    return RealSqrt(dx * dx + dy * dy);
}

// The fraction of a fade that starts at `from` of the way (0 before it, 1 at the end).
float FadeFrom(const float value, const float from) {
    // Gives a weight that stays at 1 up to `from` and then falls in a straight line to 0 at value
    // 1. With from 0.75 and value 0.875 it is 1 - 0.125 / 0.25 = 0.5. For values up to 1, a `from`
    // of 1 never reaches the division.
    return value > from ? 1.0f - (value - from) / (1.0f - from) : 1.0f;
}

DeformationRequest MakeRequest(const TypeCode kind, const std::initializer_list<float> values,
                               const std::int32_t duration, const std::uint32_t interval,
                               const std::int32_t cycles, const std::int32_t permanent) {
    DeformationRequest request;
    request.kind = kind;
    request.parameters.reserve(values.size());
    // The reverse of Parameter: the position in the list becomes the index it is read by.
    for (const float v : values) request.parameters.push_back(std::bit_cast<std::uint32_t>(v));
    request.duration = duration;
    request.interval = interval;
    request.cycles = cycles;
    request.permanent = permanent;
    return request;
}

}  // namespace

void RegisterDeformationKinds() {
    Terrain* const world = GetWorld();
    if (world == nullptr) return;
    TerrainDeformations& set = world->GetDeformations();
    set.RegisterKind(names::kCraterKind, CraterOffset);
    set.RegisterKind(names::kRippleKind, RippleOffset);
    set.RegisterKind(names::kMovingWaveKind, MovingWaveOffset);
    set.RegisterKind(names::kRandomKind, RandomOffset);
    // Restarts the view stream, so each registration begins the same sequence of draws. Without a
    // world neither the kinds nor the seed are set.
    DeformationRandom().Seed(0);
}

std::int32_t AddCraterDeformation(const Vector3& centre, const std::int32_t duration, const float radius,
                                  const float depth, const std::int32_t permanent) {
    const DeformationRequest request =
        MakeRequest(names::kCraterKind, {centre.x, centre.y, radius, depth}, duration, 0, 1, permanent);
    return WorldAddDeformation(centre, request, radius);
}

std::int32_t AddRippleDeformation(const Vector3& centre, const std::int32_t duration, const float radius,
                                  const float amplitude, const std::int32_t cycles,
                                  const float spatialFrequency, const float temporalFrequency,
                                  const float startFraction) {
    const DeformationRequest request =
        MakeRequest(names::kRippleKind,
                    {centre.x, centre.y, radius, amplitude, names::kHalfTurn * spatialFrequency,
                     names::kHalfTurn * temporalFrequency, startFraction},
                    duration, 0, cycles, 0);
    return WorldAddDeformation(centre, request, radius);
}

std::int32_t AddMovingWaveDeformation(const Vector3& start, const float directionX, const float directionY,
                                      const float distance, const float speed, const float width,
                                      const float amplitude, const std::int32_t lag,
                                      const std::int32_t cycles) {
    // The direction may have any length other than zero, as only its heading is used. Direction
    // (3, 4) with distance 100 ends at the start plus (60, 80), and the side vector is (-0.8,
    // 0.6), of length 1.
    const float length = RealSqrt(directionX * directionX + directionY * directionY);
    // A wave that cannot move would divide by zero below.
    if (!(length > 0.0f) || !(distance > 0.0f) || !(speed > 0.0f)) return -1;
    const float endX = start.x + directionX / length * distance;
    const float endY = start.y + directionY / length * distance;
    const float sideX = -(endY - start.y) / distance;
    const float sideY = (endX - start.x) / distance;
    // Distance 500 at speed 250 gives a travel time of 2000. With a lag of 500 the duration is
    // 2500, and the shares below are a = 0.2 and b = 0.8.
    const std::int32_t travel = RealToInt32(distance / speed * 1000.0f);
    const std::int32_t duration = std::max(lag, 0) + std::max(travel, 0);
    // The front arrives at share b of the duration, and the back leaves the start at share a. A
    // negative lag counts as 0.
    const float a = duration > 0 ? static_cast<float>(std::max(lag, 0)) / static_cast<float>(duration) : 0.0f;
    const float b =
        duration > 0 ? static_cast<float>(std::max(travel, 0)) / static_cast<float>(duration) : 1.0f;
    // Ordered as lowest y, lowest x, highest y, highest x. It is widened by the wave's width on
    // each side because MovingWaveOffset reaches that far from the travel line.
    const WorldRect area{std::min(start.y, endY) - width, std::min(start.x, endX) - width,
                         std::max(start.y, endY) + width, std::max(start.x, endX) + width};
    const DeformationRequest request = MakeRequest(
        names::kMovingWaveKind, {start.x, start.y, endX, endY, width, amplitude, a, b, sideX, sideY},
        duration, 0, cycles, 0);
    return WorldAddDeformationInRect(area, request);
}

std::int32_t AddRandomDeformation(const Vector3& centre, const std::int32_t duration, const float radius,
                                  const float minimum, const float maximum, const std::int32_t interval) {
    const DeformationRequest request =
        MakeRequest(names::kRandomKind, {centre.x, centre.y, radius, minimum, maximum}, duration,
                    static_cast<std::uint32_t>(std::max(interval, 0)), 1, 0);
    return WorldAddDeformation(centre, request, radius);
}

float CraterOffset(const DeformationSample& sample) {
    const float radius = Parameter(sample, 2);
    const float depth = Parameter(sample, 3);
    const float dist = Distance(sample.x, sample.y, Parameter(sample, 0), Parameter(sample, 1));
    // Past the radius the share stays at 1, so such points get the rim's value, and a radius of 0
    // treats the whole area as rim. At the centre the share is 0 and the offset is -depth *
    // progress: depth 100 at progress 0.5 gives -50.
    const float d = radius > 0.0f ? Clamp01(dist / radius) : 1.0f;
    return -(depth * RealCos(d * names::kHalfTurn * names::kDeformationHalf) * sample.progress);
}

float RippleOffset(const DeformationSample& sample) {
    const float radius = Parameter(sample, 2);
    const float amplitude = Parameter(sample, 3);
    const float spatial = Parameter(sample, 4);
    const float temporal = Parameter(sample, 5);
    const float start = Parameter(sample, 6);
    // Two clocks are in use: overallProgress widens the front and fades the ripple out, while
    // progress drives the phase of the sine.
    const float q = sample.overallProgress;
    const float dist = Distance(sample.x, sample.y, Parameter(sample, 0), Parameter(sample, 1));
    // The front grows from the start fraction to the full radius: radius 400 and start 0.25 at q =
    // 0.5 reach 100 + 300 * 0.5 = 250. Ground beyond it is untouched.
    const float front = start * radius + (radius - start * radius) * q;
    if (dist > front) return 0.0f;
    const float d = radius > 0.0f ? Clamp01(dist / radius) : 0.0f;
    const float v = -(amplitude * RealSin(spatial * d + temporal * sample.progress)) * (1.0f - q);
    // The ripple only lowers the ground.
    return v < 0.0f ? v : 0.0f;
}

// The nearest point of the wave is taken along the travel line by its share of the way (0 at the
// start, 1 at the end), which is the same as comparing x along a line that is not vertical and
// stays sound on one that is.
float MovingWaveOffset(const DeformationSample& sample) {
    const float sx = Parameter(sample, 0);
    const float sy = Parameter(sample, 1);
    const float ex = Parameter(sample, 2);
    const float ey = Parameter(sample, 3);
    const float width = Parameter(sample, 4);
    const float amplitude = Parameter(sample, 5);
    const float a = Parameter(sample, 6);
    const float b = Parameter(sample, 7);
    const float nx = Parameter(sample, 8);
    const float ny = Parameter(sample, 9);
    const float p = sample.progress;
    // Q: the point moved onto the travel line along the side vector.
    const float rx = sample.x - sx;
    const float ry = sample.y - sy;
    // Removing the part along the side vector leaves the point on the travel line; this needs a
    // side vector of length 1. For a line from (0, 0) to (100, 0), the point (30, 10) has 10 along
    // the side, so Q is (30, 0) and its share of the way is 0.3.
    const float along = rx * nx + ry * ny;
    const float qx = sx + (rx - along * nx);
    const float qy = sy + (ry - along * ny);
    const float tx = ex - sx;
    const float ty = ey - sy;
    const float length2 = tx * tx + ty * ty;
    const float tq = length2 > 0.0f ? ((qx - sx) * tx + (qy - sy) * ty) / length2 : 0.0f;
    // The wave covers the stretch from tail to head. With a = 0.2 and b = 0.8, p = 0.4 puts the
    // head halfway with the tail still at the start, and p = 0.6 puts the tail halfway with the
    // head at 0.75. The tests on a and b also avoid dividing by zero.
    const float head = b > 0.0f && p <= b ? p / b : 1.0f;
    const float tail = p < a || !(a < 1.0f) ? 0.0f : (p - a) / (1.0f - a);
    float px = qx;
    float py = qy;
    // Q is pulled back to the nearer end of that stretch. Measuring the distance from there gives
    // the wave rounded ends.
    if (tq > head) {
        px = sx + tx * head;
        py = sy + ty * head;
    } else if (tq < tail) {
        px = sx + tx * tail;
        py = sy + ty * tail;
    }
    const float dist = Distance(sample.x, sample.y, px, py);
    if (dist > width) return 0.0f;
    const float d = width > 0.0f ? Clamp01(dist / width) : 0.0f;
    // A cosine bell: the bracket is 2 on the line and 0 at the full width, so the trough meets the
    // surrounding ground without a step.
    float k = (RealCos(d * names::kHalfTurn) + 1.0f) * amplitude * names::kDeformationHalf;
    k *= FadeFrom(p, names::kMovingWaveEndFade);
    // A positive amplitude lowers the ground.
    return -k;
}

float RandomOffset(const DeformationSample& sample) {
    const float radius = Parameter(sample, 2);
    const float minimum = Parameter(sample, 3);
    const float maximum = Parameter(sample, 4);
    const float dist = Distance(sample.x, sample.y, Parameter(sample, 0), Parameter(sample, 1));
    // Returning before the draw means points outside the radius do not advance the stream.
    if (dist > radius) return 0.0f;
    const float e = radius > 0.0f ? Clamp01(dist / radius) : 0.0f;
    // Random bits fill the mantissa under the exponent of 1.0, which gives an evenly spread float
    // from 1 up to but not including 2. Each call draws anew, so the same point gets another value
    // when sampled again.
    const std::uint32_t bits = 0x3F800000u | (DeformationRandom().Next() & 0x7FFFFFu);
    const float u = std::bit_cast<float>(bits);
    float value = minimum + (maximum - minimum) * (names::kRandomSpan - u);
    // Both fades scale toward 0, which is level ground, and not toward the minimum: one near the
    // rim and one near the end of progress.
    value *= FadeFrom(e, names::kRandomEdgeFade);
    value *= FadeFrom(sample.progress, names::kRandomEndFade);
    return value;
}

}  // namespace tessera
