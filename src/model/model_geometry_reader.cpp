/*
 * Reads a model file by name and passes its geometry to a function given by the caller.
 * Registration installs a factory at the port, and the readers it makes load through
 * ReadModelFileByName and copy the records with GeometryOf.
 */
#include "model/model_geometry_reader.h"

#include <memory>

#include "gfx/mesh_sets.h"
#include "model/model_file.h"
#include "model/model_load_log.h"
#include "model/model_loader.h"

namespace tessera {
namespace {

Vector3 ToVector(const Float3& p) {
    return {p[0], p[1], p[2]};
}

// Records are copied in order and none is skipped, so a geoset's material number still counts into
// materials as it did in the loader.
ModelGeometry GeometryOf(const ModelLoader& loader) {
    ModelGeometry model;
    for (const GeosetRecord& record : loader.geosets) {
        ModelGeometry::Geoset geoset;
        for (const Float3& p : record.positions) geoset.positions.push_back(ToVector(p));
        for (const Float3& n : record.normals) geoset.normals.push_back(ToVector(n));
        geoset.coordinateSets = record.coordinateSets;
        for (const PrimitiveGroupRecord& group : record.groups) geoset.groups.push_back({group.type, group.indexCount});
        geoset.indices = record.indices;
        geoset.material = record.material;
        model.geosets.push_back(std::move(geoset));
    }
    for (const MaterialRecord& material : loader.materials) {
        std::vector<ModelGeometry::Layer> layers;
        for (const LayerRecord& layer : material.layers) layers.push_back({layer.texture, layer.coordinateSet});
        model.materials.push_back(std::move(layers));
    }
    for (const TextureRecord& texture : loader.textures) model.textures.push_back({texture.replaceableId, texture.fileName});
    return model;
}

class FileGeometryReader final : public ModelGeometryReader {
  public:
    // Returns what convert returns. On a failed read the log's messages go to the sink and the
    // result is 0 without convert being called.
    int Read(const char* path, ReportSink& sink, const std::function<int(const ModelGeometry&)>& convert) override {
        ModelLoader loader;
        ModelLoadLog log;
        if (!ReadModelFileByName(path, loader, log)) {
            for (const auto& [level, text] : log.Messages()) sink.Report(level, text.c_str());
            return 0;
        }
        // The geometry is a temporary that ends with this statement, so convert must copy whatever
        // it wants to keep.
        return convert(GeometryOf(loader));
    }
};

class FileGeometryReading final : public ModelGeometryReading {
  public:
    std::unique_ptr<ModelGeometryReader> MakeReader() const override {
        return std::make_unique<FileGeometryReader>();
    }
};

}  // namespace

void RegisterModelGeometryReader() {
    // Static, so the installed object still exists after this function returns.
    static const FileGeometryReading reading;
    ModelGeometryReaderPort::Install(reading);
}

void UnregisterModelGeometryReader() {
    ModelGeometryReaderPort::TakeBack();
}

}  // namespace tessera
