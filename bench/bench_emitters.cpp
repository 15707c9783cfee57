// Effects: one frame of 100 particle emitters that hold 500 live particles each, updated and
// batched (the quads written into a vertex and index batch, as a draw fills the device's).
#include <benchmark/benchmark.h>

#include <vector>

#include "model/emitter_manager.h"
#include "model/particle_emitter.h"

namespace {

using tessera::ParticleEmitterRef;

struct Fountains {
    Fountains() {
        // A fixed seed, set before any emitter exists, so that runs start from the same state.
        tessera::SeedEmitterSeedSource(1);
        for (int i = 0; i < 100; ++i) {
            ParticleEmitterRef e = tessera::GetEmitterManager().CreateParticleEmitter();
            // 250 a second for 2 seconds: 500 live once running; a long last segment keeps them.
            e->SetEmissionRate(250);
            e->SetLifetime(2);
            e->SetSpeed(100);
            e->SetGravity(50);
            e->SetLatitude(0.5f);
            e->SetLongitude(3.14159f);
            e->SetWidth(20);
            e->SetLength(20);
            tessera::ParticleSegment segment;
            segment.SetTimeRange(0, 3, 1);
            segment.SetColorRange(0xFFFFC040u, 0x00FF2000u);
            segment.SetSizeRange(4, 1);
            e->SetSegment(0, segment);
            e->SetSegment(1, segment);
            tessera::Matrix4 at = tessera::Matrix4::Identity();
            // A ten by ten grid 100 units apart: emitter 37 stands at 700, 300.
            at.m[12] = static_cast<float>(i % 10) * 100;
            at.m[13] = static_cast<float>(i / 10) * 100;
            matrices.push_back(at);
            emitters.push_back(e);
        }
        // 80 steps of 1/40 second make 2 seconds, one full particle lifetime, so emission has
        // caught up with expiry before timing begins.
        for (int frame = 0; frame < 80; ++frame) Step();
        // Four vertices of nine floats a particle, with room for twice the expected 500: 36,000
        // floats. The indices, six a particle, have the same margin.
        vertices.resize(500 * 4 * 9 * 2);
        indices.resize(500 * 6 * 2);
    }
    ~Fountains() { tessera::DestroyEmitterManager(); }
    void Step() {
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            emitters[i]->SetEmitting(true);
            emitters[i]->UpdateAt(1.0f / 40, matrices[i]);
        }
    }
    std::vector<ParticleEmitterRef> emitters;
    // Runs parallel to emitters: entry i places emitter i.
    std::vector<tessera::Matrix4> matrices;
    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
};

void BM_UpdateAndBatchHundredEmitters(benchmark::State& state) {
    Fountains f;
    std::size_t live = 0;
    // Counted once after the warm-up, so the reported figure is the total at the start of timing,
    // not an average over the frames.
    for (const ParticleEmitterRef& e : f.emitters) live += e->LiveCount();
    for (auto _ : state) {
        f.Step();
        for (const ParticleEmitterRef& e : f.emitters) {
            // Both buffers hold 1,000 particles, so this test on the vertices bounds the indices
            // as well. Each emitter writes from the start of the buffers, over the one before, so
            // the room needed is for one emitter, not a hundred.
            if (e->LiveCount() * 4 * 9 > f.vertices.size()) continue;
            e->FillBatch(tessera::Matrix4::Identity(), f.vertices.data(), f.indices.data());
        }
        benchmark::DoNotOptimize(f.vertices.data());
    }
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(BM_UpdateAndBatchHundredEmitters)->Unit(benchmark::kMicrosecond);

}  // namespace
