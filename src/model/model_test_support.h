#pragma once
// Small loaders for the model tests and the fuzz seeds: a textured quad, and a loader that uses
// every section once.
#include <functional>
#include <initializer_list>
#include <utility>

#include "model/model_cache.h"
#include "model/model_loader.h"

namespace tessera::testing {

// Installs the function as the model file reader, until ModelFileReaderPort::TakeBack.
inline void InstallModelFileFunction(
    std::function<bool(const char* name, ModelLoader& loader, ModelLoadLog& log)> read) {
    class FunctionReader final : public ModelFileReader {
      public:
        bool Read(const char* name, ModelLoader& loader, ModelLoadLog& log) override {
            return function && function(name, loader, log);
        }
        std::function<bool(const char*, ModelLoader&, ModelLoadLog&)> function;
    };
    static FunctionReader reader;
    reader.function = std::move(read);
    ModelFileReaderPort::Install(reader);
}

// One geoset of two triangles over a replaceable texture.
inline ModelLoader QuadLoader(const char* name = "quad") {
    ModelLoader l;
    l.name = name;
    l.boxMin = {0, 0, 0};
    l.boxMax = {1, 1, 0};
    l.radius = 1;
    l.textures.push_back({1, "", 0});
    l.materials.push_back({0, 0, {LayerRecord{}}});
    GeosetRecord g;
    g.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    g.normals.assign(4, {0, 0, 1});
    g.coordinateSets = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    g.vertexGroups.assign(4, 0);
    g.groups = {{4, 3}, {4, 3}};
    g.indices = {0, 1, 2, 2, 1, 3};
    g.groupSizes = {1};
    g.groupNodes = {0};
    g.boxMax = {1, 1, 0};
    l.geosets.push_back(g);
    NodeRecord bone;
    bone.name = "root";
    l.bones.push_back({bone, 0, -1});
    l.nodeTable.push_back({0, 0});
    l.nodePositions.push_back({0, 0, 0});
    l.sequences.push_back({"Stand", 0, 1000, 0, 0, 0, {0, 0, 0}, {1, 1, 0}, 1});
    return l;
}

// Every section holds at least one record with values other than the defaults.
inline ModelLoader FullLoader() {
    ModelLoader l = QuadLoader("full");
    NodeRecord node;
    node.name = "node";
    node.id = 1;
    node.parent = 0;
    node.translation = {3, {0, 500}, {0, 0, 0, 1, 2, 3}};
    l.globalSequences.push_back({1200});
    l.eventTracks.push_back({"mark", {10, 20}});
    l.textureAnimations.push_back({node.translation, {}, {}});
    l.geosetAnimations.push_back({0.5f, {0.25f, 0.5f, 0.75f}, 0, {1, {0}, {0.5f}}, {}});
    l.lights.push_back({node, 0, 0, {1, 0.5f, 0.25f}, 2, {0.1f, 0.1f, 0.1f}, 0.5f});
    l.plainNodes.push_back(node);
    l.nodesA.push_back({node, {1, {0}, {1}}});
    l.subModelSlots.push_back({node, ""});
    l.modelEmitters.push_back({node, 1, 0, 0, 0, "quad", 1, 1});
    l.cameras.push_back({"view", {0, -500, 300}, 0.8f, 5000, 10, {0, 0, 0}});
    l.nodesB.push_back({node, {1, {5}, {0}}});
    ParticleEmitterRecord particle;
    particle.node = node;
    particle.rate = 10;
    l.particleEmitters.push_back(particle);
    l.collisionShapes.push_back({node, 2, {0, 0, 50, 40, 0, 0}});
    RibbonEmitterRecord ribbon;
    ribbon.node = node;
    l.ribbonEmitters.push_back(ribbon);
    return l;
}

// Sub-model attachment points under the root node, named in order and numbered from 1.
inline void AddAttachmentPoints(ModelLoader& loader, const std::initializer_list<const char*> names) {
    std::int32_t id = 0;
    for (const char* const name : names) {
        NodeRecord node;
        node.name = name;
        node.id = ++id;
        node.parent = 0;
        loader.subModelSlots.push_back({node, ""});
        loader.nodeTable.push_back({13, id - 1});
    }
}

}  // namespace tessera::testing
