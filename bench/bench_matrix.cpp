// The matrix work a frame does: composing transforms, inverting them (the determinant first, as
// every caller does) and moving many points through one transform.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/matrix4.h"

namespace tessera {
namespace {

// No scale factor is zero, so the result can be inverted. The skewed axis and uneven scale fill
// the matrix with general values instead of a near-identity.
Matrix4 ModelTransform(const float angle) {
    Matrix4 m;
    MakeAxisRotation(m, {0.3f, -0.4f, 0.5f}, angle, false);
    PreScaleMatrix4(m, {2, 0.5f, 3});
    PreTranslateMatrix4(m, {4, -5, 6});
    return m;
}

void BM_MultiplyMatrix4(benchmark::State& state) {
    const Matrix4 a = ModelTransform(0.7f);
    const Matrix4 b = ModelTransform(-1.3f);
    Matrix4 out;
    for (auto _ : state) {
        MultiplyMatrix4(a, b, out);
        // The inputs are the same on every pass, so without these two barriers the compiler could
        // drop the product or compute it just once.
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MultiplyMatrix4);

void BM_InvertMatrix4(benchmark::State& state) {
    const Matrix4 m = ModelTransform(0.7f);
    Matrix4 out;
    for (auto _ : state) {
        // The determinant is worked out inside the loop, so its cost is part of the measured time.
        InvertMatrix4(m, Matrix4Determinant(m), out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InvertMatrix4);

void BM_TransformPoints(benchmark::State& state) {
    const Matrix4 m = ModelTransform(0.7f);
    std::vector<Vector3> points(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float f = static_cast<float>(i);
        points[i] = {f, f * 0.5f, -f};
    }
    // Results go to a second buffer, allocated before timing. Writing back into `points` would
    // transform them again on each pass and let the values drift.
    std::vector<Vector3> out(points.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < points.size(); ++i) out[i] = TransformPoint(points[i], m);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // An item is one point, so Arg(1024) counts 1024 items per pass.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformPoints)->Arg(1024)->Arg(65536);

}  // namespace
}  // namespace tessera
