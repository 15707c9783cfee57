/*
 * Test fixture in which a map of loaders takes the place of model files: Load goes through
 * ModelCache to the installed function, which looks the name up in files.
 */
#pragma once
// Model tests over a file system of loaders by name that counts its reads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "model/model_test_support.h"

namespace tessera::testing {

class ModelFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearModelCache();
        InstallModelFileFunction([this](const char* name, ModelLoader& loader, ModelLoadLog& log) {
            // Counted before the lookup, so a missing name counts as a read too.
            ++reads[name];
            const auto found = files.find(name);
            if (found == files.end()) return log.Add(3, std::string("missing ") + name), false;
            loader = found->second;
            return true;
        });
    }
    void TearDown() override {
        // The installed function captures this fixture, so it must be gone before the fixture is.
        ModelFileReaderPort::TakeBack();
        ClearModelCache();
    }
    ModelRef Load(const char* name, std::uint32_t flags = 0) {
        ModelLoadOptions options{flags};
        return ModelCache::Load(name, &options, &log);
    }
    std::map<std::string, ModelLoader> files;
    std::map<std::string, int> reads;
    ModelLoadLog log;
};

}  // namespace tessera::testing
