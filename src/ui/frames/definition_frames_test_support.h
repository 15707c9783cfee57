#pragma once
// Test support: a frame fixture whose definition registry starts and ends empty, with the texts
// it loads checked for errors.

#include <gtest/gtest.h>

#include "base/message_log.h"
#include "ui/frames/definitions/definition_test_support.h"

namespace tessera::testing {

template <typename Fixture>
class DefinitionFramesFixture : public Fixture {
  protected:
    void SetUp() override {
        ClearDefinitionRegistry();
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        ClearDefinitionRegistry();
        // Missing anchor targets are logged; the lines must not reach a later test's console.
        ClearMessageLog();
    }
    // Loads the text into the registry; any report fails the test.
    void Load(const char* text) {
        ASSERT_TRUE(LoadDefinitionText(text, "test.frames", &RegistryStrings(), &RegistryDefinitions(), &sink))
            << sink.All();
        ASSERT_TRUE(sink.reports.empty()) << sink.All();
    }

    definition_test::RecordingSink sink;
};

}  // namespace tessera::testing
